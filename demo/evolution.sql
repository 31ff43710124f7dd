-- A week in the life of the demo schema: one column widened, one procedure
-- edited, one view dropped, one table added.
update dba_tab_columns set data_length = 150
  where owner = 'DEMO' and table_name = 'CLIENTS' and column_name = 'NOM';
update dba_source set text = '  delete from journal where horodatage < systimestamp - numtodsinterval(p_jours, ''DAY'');'
  where owner = 'DEMO' and name = 'PURGER_JOURNAL' and line = 3;
delete from dba_views where owner = 'DEMO' and view_name = 'V_STOCK_PRODUITS';
insert into dba_tables values ('DEMO', 'PROMOTIONS');
insert into dba_tab_columns values
  ('DEMO', 'PROMOTIONS', 'ID_PROMOTION', 'NUMBER', 22, 8, 0, 'N', 1),
  ('DEMO', 'PROMOTIONS', 'ID_PRODUIT', 'NUMBER', 22, 10, 0, 'N', 2),
  ('DEMO', 'PROMOTIONS', 'REMISE_PCT', 'NUMBER', 22, 5, 2, 'N', 3);
