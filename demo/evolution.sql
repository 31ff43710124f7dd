-- A week in the life of the demo schema: one column widened, one procedure
-- edited, one view dropped, one table added;
update dba_tab_columns set data_length = 150
  where owner = 'DEMO' and table_name = 'CLIENTS' and column_name = 'NOM';
update dba_source set text = '  delete from journal where horodatage < systimestamp - numtodsinterval(p_jours, ''DAY'');'
  where owner = 'DEMO' and name = 'PURGER_JOURNAL' and line = 3;
delete from dba_views where owner = 'DEMO' and view_name = 'V_STOCK_PRODUITS';
insert into dba_tables values ('DEMO', 'PROMOTIONS');
insert into dba_tab_columns values
  ('DEMO', 'PROMOTIONS', 'ID_PROMOTION', 'NUMBER', 22, 8, 0, 'N', 1, null),
  ('DEMO', 'PROMOTIONS', 'ID_PRODUIT', 'NUMBER', 22, 10, 0, 'N', 2, null),
  ('DEMO', 'PROMOTIONS', 'REMISE_PCT', 'NUMBER', 22, 5, 2, 'N', 3, null);
-- and with -x: a grant forgotten, a job moved to another hour, the default
-- status of an order changed; the sequences moved on, which is no change.
delete from dba_tab_privs where owner = 'DEMO' and table_name = 'CLIENTS';
update dba_scheduler_jobs set repeat_interval = 'FREQ=DAILY;BYHOUR=5', last_start_date = '2026-12-28 05:00:00'
  where owner = 'DEMO' and job_name = 'J_PURGE_JOURNAL';
update dba_sequences set last_number = '1187' where sequence_owner = 'DEMO' and sequence_name = 'SEQ_FACTURES';
update dba_tab_columns set data_default = '''A'''
  where owner = 'DEMO' and table_name = 'COMMANDES' and column_name = 'STATUT';
-- The release left the invoicing package body INVALID, with two compile
-- errors, and the email column's comment was edited.
update dba_objects set status = 'INVALID'
  where owner = 'DEMO' and object_name = 'PKG_FACTURATION' and object_type = 'PACKAGE BODY';
insert into dba_errors values
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 1, 7, 5, 'PL/SQL: SQL Statement ignored', 'ERROR', 0),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 2, 8, 12, 'PL/SQL: ORA-00942: table or view does not exist',
   'ERROR', 942);
update dba_col_comments set comments = 'Adresse de contact'
  where owner = 'DEMO' and table_name = 'CLIENTS' and column_name = 'EMAIL';
-- Each change moved the changed object's time of last DDL (on a real
-- server, a grant or a comment moves it too).
update dba_objects set last_ddl_time = '2026-12-15 08:31:04' where object_name = 'CLIENTS' and object_type = 'TABLE';
update dba_objects set last_ddl_time = '2026-12-14 22:06:12' where object_name = 'COMMANDES' and object_type = 'TABLE';
update dba_objects set last_ddl_time = '2026-12-14 22:05:40' where object_name = 'PURGER_JOURNAL';
update dba_objects set last_ddl_time = '2026-12-15 07:55:00' where object_name = 'J_PURGE_JOURNAL';
update dba_objects set last_ddl_time = '2026-12-14 22:10:45'
  where object_name = 'PKG_FACTURATION' and object_type = 'PACKAGE BODY';
delete from dba_objects where object_name = 'V_STOCK_PRODUITS';
insert into dba_objects values ('DEMO', 'PROMOTIONS', 'TABLE', 'VALID', '2026-12-14 22:04:00');
-- What only the last sections of -x see: the trigger on orders now fires
-- for two statuses only, the view of orders names its client's column
-- otherwise, and the products' table was created again from a script in
-- bytes: its label holds 200 bytes again, not 50 characters.
update dba_source set text = 'WHEN (new.statut IN (''P'', ''A''))' || char(10)
  where owner = 'DEMO' and name = 'TRG_COMMANDES_AU' and type = 'TRIGGER' and line = 4;
update dba_tab_columns set column_name = 'NOM_CLIENT'
  where owner = 'DEMO' and table_name = 'V_COMMANDES_CLIENTS' and column_name = 'CLIENT';
update dba_tab_cols set column_name = 'NOM_CLIENT'
  where owner = 'DEMO' and table_name = 'V_COMMANDES_CLIENTS' and column_name = 'CLIENT';
delete from dba_tab_columns where owner = 'DEMO' and table_name = 'V_STOCK_PRODUITS';
delete from dba_tab_cols where owner = 'DEMO' and table_name = 'V_STOCK_PRODUITS';
update dba_tab_cols set char_used = 'B', char_length = 200
  where owner = 'DEMO' and table_name = 'PRODUITS' and column_name = 'LIBELLE';
insert into dba_tab_cols values
  ('DEMO', 'PROMOTIONS', 'ID_PROMOTION', 'NUMBER', 22, 1, null, 0, 'NO', 'YES', 'NO', 'NO', null),
  ('DEMO', 'PROMOTIONS', 'ID_PRODUIT', 'NUMBER', 22, 2, null, 0, 'NO', 'YES', 'NO', 'NO', null),
  ('DEMO', 'PROMOTIONS', 'REMISE_PCT', 'NUMBER', 22, 3, null, 0, 'NO', 'YES', 'NO', 'NO', null);
update dba_objects set last_ddl_time = '2026-12-14 22:07:30' where object_name = 'TRG_COMMANDES_AU';
update dba_objects set last_ddl_time = '2026-12-14 22:08:05' where object_name = 'V_COMMANDES_CLIENTS';
update dba_objects set last_ddl_time = '2026-12-14 22:03:10' where object_name = 'PRODUITS' and object_type = 'TABLE';
