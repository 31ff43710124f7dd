-- The demo schema: a small order-taking application owned by DEMO
-- (password demo), as the stand-in's dictionary tables hold it.
insert into dba_users values ('DEMO', 'demo');

insert into dba_tables (owner, table_name) values
  ('DEMO', 'CLIENTS'), ('DEMO', 'ADRESSES'), ('DEMO', 'PRODUITS'), ('DEMO', 'CATEGORIES'),
  ('DEMO', 'COMMANDES'), ('DEMO', 'LIGNES_COMMANDE'), ('DEMO', 'FACTURES'),
  ('DEMO', 'PAIEMENTS'), ('DEMO', 'STOCKS'), ('DEMO', 'ENTREPOTS'), ('DEMO', 'FOURNISSEURS'),
  ('DEMO', 'JOURNAL'), ('DEMO', 'HistoriquePrix');

insert into dba_tab_columns values
  ('DEMO', 'CLIENTS', 'ID_CLIENT', 'NUMBER', 22, 10, 0, 'N', 1, null),
  ('DEMO', 'CLIENTS', 'NOM', 'VARCHAR2', 100, null, null, 'N', 2, null),
  ('DEMO', 'CLIENTS', 'PRENOM', 'VARCHAR2', 100, null, null, 'Y', 3, null),
  ('DEMO', 'CLIENTS', 'EMAIL', 'VARCHAR2', 200, null, null, 'Y', 4, null),
  ('DEMO', 'CLIENTS', 'DATE_CREATION', 'DATE', 7, null, null, 'N', 5, 'sysdate '),
  ('DEMO', 'ADRESSES', 'ID_ADRESSE', 'NUMBER', 22, 10, 0, 'N', 1, null),
  ('DEMO', 'ADRESSES', 'ID_CLIENT', 'NUMBER', 22, 10, 0, 'N', 2, null),
  ('DEMO', 'ADRESSES', 'RUE', 'VARCHAR2', 200, null, null, 'Y', 3, null),
  ('DEMO', 'ADRESSES', 'CODE_POSTAL', 'VARCHAR2', 10, null, null, 'Y', 4, null),
  ('DEMO', 'ADRESSES', 'VILLE', 'VARCHAR2', 80, null, null, 'Y', 5, null),
  ('DEMO', 'PRODUITS', 'ID_PRODUIT', 'NUMBER', 22, 10, 0, 'N', 1, null),
  ('DEMO', 'PRODUITS', 'LIBELLE', 'VARCHAR2', 200, null, null, 'N', 2, null),
  ('DEMO', 'PRODUITS', 'ID_CATEGORIE', 'NUMBER', 22, 6, 0, 'Y', 3, null),
  ('DEMO', 'PRODUITS', 'PRIX_HT', 'NUMBER', 22, 12, 2, 'N', 4, null),
  ('DEMO', 'CATEGORIES', 'ID_CATEGORIE', 'NUMBER', 22, 6, 0, 'N', 1, null),
  ('DEMO', 'CATEGORIES', 'LIBELLE', 'VARCHAR2', 100, null, null, 'N', 2, null),
  ('DEMO', 'COMMANDES', 'ID_COMMANDE', 'NUMBER', 22, 12, 0, 'N', 1, null),
  ('DEMO', 'COMMANDES', 'ID_CLIENT', 'NUMBER', 22, 10, 0, 'N', 2, null),
  ('DEMO', 'COMMANDES', 'DATE_COMMANDE', 'DATE', 7, null, null, 'N', 3, null),
  ('DEMO', 'COMMANDES', 'STATUT', 'CHAR', 1, null, null, 'N', 4, '''N'''),
  ('DEMO', 'LIGNES_COMMANDE', 'ID_COMMANDE', 'NUMBER', 22, 12, 0, 'N', 1, null),
  ('DEMO', 'LIGNES_COMMANDE', 'NUM_LIGNE', 'NUMBER', 22, 4, 0, 'N', 2, null),
  ('DEMO', 'LIGNES_COMMANDE', 'ID_PRODUIT', 'NUMBER', 22, 10, 0, 'N', 3, null),
  ('DEMO', 'LIGNES_COMMANDE', 'QUANTITE', 'NUMBER', 22, 8, 0, 'N', 4, null),
  ('DEMO', 'FACTURES', 'ID_FACTURE', 'NUMBER', 22, 12, 0, 'N', 1, null),
  ('DEMO', 'FACTURES', 'ID_COMMANDE', 'NUMBER', 22, 12, 0, 'N', 2, null),
  ('DEMO', 'FACTURES', 'MONTANT_TTC', 'NUMBER', 22, 14, 2, 'N', 3, null),
  -- A virtual column: its expression stands as its default.
  ('DEMO', 'FACTURES', 'MONTANT_HT', 'NUMBER', 22, 14, 2, 'Y', 4, 'ROUND("MONTANT_TTC"/1.2,2)'),
  -- An identity column, over the sequence Oracle made for it.
  ('DEMO', 'PAIEMENTS', 'ID_PAIEMENT', 'NUMBER', 22, 12, 0, 'N', 1, '"DEMO"."ISEQ$$_74561".nextval'),
  ('DEMO', 'PAIEMENTS', 'ID_FACTURE', 'NUMBER', 22, 12, 0, 'N', 2, null),
  ('DEMO', 'PAIEMENTS', 'MODE', 'VARCHAR2', 20, null, null, 'Y', 3, null),
  ('DEMO', 'STOCKS', 'ID_PRODUIT', 'NUMBER', 22, 10, 0, 'N', 1, null),
  ('DEMO', 'STOCKS', 'ID_ENTREPOT', 'NUMBER', 22, 4, 0, 'N', 2, null),
  ('DEMO', 'STOCKS', 'QUANTITE', 'NUMBER', 22, 10, 0, 'N', 3, null),
  ('DEMO', 'ENTREPOTS', 'ID_ENTREPOT', 'NUMBER', 22, 4, 0, 'N', 1, null),
  ('DEMO', 'ENTREPOTS', 'VILLE', 'VARCHAR2', 80, null, null, 'Y', 2, null),
  ('DEMO', 'FOURNISSEURS', 'ID_FOURNISSEUR', 'NUMBER', 22, 8, 0, 'N', 1, null),
  ('DEMO', 'FOURNISSEURS', 'RAISON_SOCIALE', 'VARCHAR2', 200, null, null, 'N', 2, null),
  ('DEMO', 'JOURNAL', 'HORODATAGE', 'TIMESTAMP(6)', 11, null, 6, 'N', 1, null),
  ('DEMO', 'JOURNAL', 'MESSAGE', 'VARCHAR2', 4000, null, null, 'Y', 2, null),
  ('DEMO', 'HistoriquePrix', 'ID_PRODUIT', 'NUMBER', 22, 10, 0, 'N', 1, null),
  ('DEMO', 'HistoriquePrix', 'DATE_EFFET', 'DATE', 7, null, null, 'N', 2, null),
  ('DEMO', 'HistoriquePrix', 'PRIX_HT', 'NUMBER', 22, 12, 2, 'N', 3, null);

insert into dba_indexes values
  ('DEMO', 'PK_CLIENTS', 'CLIENTS', 'UNIQUE'),
  ('DEMO', 'UK_CLIENTS_EMAIL', 'CLIENTS', 'UNIQUE'),
  ('DEMO', 'IX_CLIENTS_NOM_MAJ', 'CLIENTS', 'NONUNIQUE'),
  ('DEMO', 'PK_ADRESSES', 'ADRESSES', 'UNIQUE'),
  ('DEMO', 'IX_ADRESSES_CLIENT', 'ADRESSES', 'NONUNIQUE'),
  ('DEMO', 'PK_PRODUITS', 'PRODUITS', 'UNIQUE'),
  ('DEMO', 'PK_CATEGORIES', 'CATEGORIES', 'UNIQUE'),
  ('DEMO', 'PK_COMMANDES', 'COMMANDES', 'UNIQUE'),
  ('DEMO', 'IX_COMMANDES_CLIENT_DATE', 'COMMANDES', 'NONUNIQUE'),
  ('DEMO', 'PK_LIGNES_COMMANDE', 'LIGNES_COMMANDE', 'UNIQUE'),
  ('DEMO', 'PK_FACTURES', 'FACTURES', 'UNIQUE'),
  ('DEMO', 'PK_STOCKS', 'STOCKS', 'UNIQUE');

insert into dba_ind_columns values
  ('DEMO', 'PK_CLIENTS', 'CLIENTS', 'ID_CLIENT', 1, 'ASC'),
  ('DEMO', 'UK_CLIENTS_EMAIL', 'CLIENTS', 'EMAIL', 1, 'ASC'),
  ('DEMO', 'IX_CLIENTS_NOM_MAJ', 'CLIENTS', 'SYS_NC00006$', 1, 'ASC'),
  ('DEMO', 'PK_ADRESSES', 'ADRESSES', 'ID_ADRESSE', 1, 'ASC'),
  ('DEMO', 'IX_ADRESSES_CLIENT', 'ADRESSES', 'ID_CLIENT', 1, 'ASC'),
  ('DEMO', 'PK_PRODUITS', 'PRODUITS', 'ID_PRODUIT', 1, 'ASC'),
  ('DEMO', 'PK_CATEGORIES', 'CATEGORIES', 'ID_CATEGORIE', 1, 'ASC'),
  ('DEMO', 'PK_COMMANDES', 'COMMANDES', 'ID_COMMANDE', 1, 'ASC'),
  ('DEMO', 'IX_COMMANDES_CLIENT_DATE', 'COMMANDES', 'ID_CLIENT', 1, 'ASC'),
  ('DEMO', 'IX_COMMANDES_CLIENT_DATE', 'COMMANDES', 'DATE_COMMANDE', 2, 'DESC'),
  ('DEMO', 'PK_LIGNES_COMMANDE', 'LIGNES_COMMANDE', 'ID_COMMANDE', 1, 'ASC'),
  ('DEMO', 'PK_LIGNES_COMMANDE', 'LIGNES_COMMANDE', 'NUM_LIGNE', 2, 'ASC'),
  ('DEMO', 'PK_FACTURES', 'FACTURES', 'ID_FACTURE', 1, 'ASC'),
  ('DEMO', 'PK_STOCKS', 'STOCKS', 'ID_PRODUIT', 1, 'ASC'),
  ('DEMO', 'PK_STOCKS', 'STOCKS', 'ID_ENTREPOT', 2, 'ASC');
-- A function-based index: its column is hidden, its expression is here.
insert into dba_ind_expressions values
  ('DEMO', 'IX_CLIENTS_NOM_MAJ', 'DEMO', 'CLIENTS', 'UPPER("NOM")', 1);

insert into dba_source values
  ('DEMO', 'CREER_CLIENT', 'PROCEDURE', 1, 'PROCEDURE "DEMO"."CREER_CLIENT" (p_nom IN VARCHAR2, p_email IN VARCHAR2)'),
  ('DEMO', 'CREER_CLIENT', 'PROCEDURE', 2, 'IS'),
  ('DEMO', 'CREER_CLIENT', 'PROCEDURE', 3, 'BEGIN'),
  ('DEMO', 'CREER_CLIENT', 'PROCEDURE', 4, '  INSERT INTO demo.clients (id_client, nom, email, date_creation)'),
  ('DEMO', 'CREER_CLIENT', 'PROCEDURE', 5, '  VALUES (seq_clients.NEXTVAL, p_nom, p_email, SYSDATE);'),
  ('DEMO', 'CREER_CLIENT', 'PROCEDURE', 6, 'END;'),
  ('DEMO', 'PURGER_JOURNAL', 'PROCEDURE', 1, 'procedure purger_journal(p_jours in number) is'),
  ('DEMO', 'PURGER_JOURNAL', 'PROCEDURE', 2, 'begin'),
  ('DEMO', 'PURGER_JOURNAL', 'PROCEDURE', 3, '  delete from journal where horodatage < systimestamp - p_jours;'),
  ('DEMO', 'PURGER_JOURNAL', 'PROCEDURE', 4, 'end;'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 1, 'FUNCTION demo.montant_commande (p_id IN NUMBER) RETURN NUMBER'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 2, 'IS'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 3, '  v_total NUMBER;'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 4, 'BEGIN'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 5, '  SELECT SUM(l.quantite * p.prix_ht) INTO v_total'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 6, '    FROM lignes_commande l JOIN produits p ON p.id_produit = l.id_produit'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 7, '   WHERE l.id_commande = p_id;'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 8, '  RETURN NVL(v_total, 0);'),
  ('DEMO', 'MONTANT_COMMANDE', 'FUNCTION', 9, 'END;'),
  ('DEMO', 'Stock Disponible', 'FUNCTION', 1, 'FUNCTION "Stock Disponible" (p_produit IN NUMBER) RETURN NUMBER IS'),
  ('DEMO', 'Stock Disponible', 'FUNCTION', 2, '  v NUMBER;'),
  ('DEMO', 'Stock Disponible', 'FUNCTION', 3, 'BEGIN'),
  ('DEMO', 'Stock Disponible', 'FUNCTION', 4, '  SELECT NVL(SUM(quantite), 0) INTO v FROM stocks WHERE id_produit = p_produit;'),
  ('DEMO', 'Stock Disponible', 'FUNCTION', 5, '  RETURN v;'),
  ('DEMO', 'Stock Disponible', 'FUNCTION', 6, 'END;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE', 1, 'PACKAGE "DEMO"."PKG_FACTURATION" AS'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE', 2, '  TVA CONSTANT NUMBER := 0.20;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE', 3, '  FUNCTION facturer (p_commande IN NUMBER) RETURN NUMBER;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE', 4, '  PROCEDURE enregistrer_paiement (p_facture IN NUMBER, p_mode IN VARCHAR2);'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE', 5, 'END pkg_facturation;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 1, 'PACKAGE BODY "DEMO"."PKG_FACTURATION" AS'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 2, '  FUNCTION facturer (p_commande IN NUMBER) RETURN NUMBER IS'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 3, '    v_id NUMBER;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 4, '  BEGIN'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 5, '    INSERT INTO demo.factures (id_facture, id_commande, montant_ttc)'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 6, '    VALUES (seq_factures.NEXTVAL, p_commande, demo.montant_commande(p_commande) * (1 + TVA))'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 7, '    RETURNING id_facture INTO v_id;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 8, '    RETURN v_id;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 9, '  END facturer;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 10, '  PROCEDURE enregistrer_paiement (p_facture IN NUMBER, p_mode IN VARCHAR2) IS'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 11, '  BEGIN'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 12, '    INSERT INTO paiements (id_paiement, id_facture, mode) VALUES (seq_paiements.NEXTVAL, p_facture, p_mode);'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 13, '  END enregistrer_paiement;'),
  ('DEMO', 'PKG_FACTURATION', 'PACKAGE BODY', 14, 'END pkg_facturation;');

insert into dba_triggers values
  ('DEMO', 'TRG_CLIENTS_BI', 'BEFORE EACH ROW', 'INSERT', 'TABLE',
   'REFERENCING NEW AS NEW OLD AS OLD', 'CLIENTS', 'ENABLED',
   'BEGIN' || char(10) || '  :NEW.date_creation := NVL(:NEW.date_creation, SYSDATE);' || char(10) || 'END;'),
  ('DEMO', 'TRG_COMMANDES_AU', 'AFTER EACH ROW', 'UPDATE', 'TABLE',
   'REFERENCING NEW AS NEW OLD AS OLD', 'COMMANDES', 'DISABLED',
   'BEGIN' || char(10) || '  INSERT INTO demo.journal (horodatage, message)' || char(10) ||
   '  VALUES (SYSTIMESTAMP, ''commande '' || :OLD.id_commande || '' : '' || :NEW.statut);' || char(10) || 'END;');

insert into dba_views values
  ('DEMO', 'V_COMMANDES_CLIENTS',
   'SELECT c.nom, c.email, o.id_commande, o.date_commande' || char(10) ||
   '  FROM "DEMO".clients c JOIN demo.commandes o ON o.id_client = c.id_client'),
  ('DEMO', 'V_STOCK_PRODUITS',
   'SELECT p.libelle, s.id_entrepot, s.quantite FROM produits p, stocks s WHERE s.id_produit = p.id_produit');

-- The other kinds of objects, imaged with -x: keys (a primary key named by
-- Oracle, a named one, a named foreign key), checks (a named one and the one
-- Oracle makes for the NOT NULL column NOM), a sequence, a synonym to
-- another schema, a type and its body, a materialized view, grants, a
-- database link and a job.
insert into dba_constraints values
  ('DEMO', 'SYS_C0013021', 'P', 'CLIENTS', null, null, null, null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', 'GENERATED NAME'),
  ('DEMO', 'PK_COMMANDES', 'P', 'COMMANDES', null, null, null, null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', 'USER NAME'),
  ('DEMO', 'FK_COMMANDES_CLIENTS', 'R', 'COMMANDES', null, 'DEMO', 'SYS_C0013021', 'NO ACTION', 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', 'USER NAME'),
  ('DEMO', 'CK_COMMANDES_STATUT', 'C', 'COMMANDES', 'statut in (''N'', ''V'', ''A'')', null, null, null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', 'USER NAME'),
  ('DEMO', 'SYS_C0013022', 'C', 'CLIENTS', '"NOM" IS NOT NULL', null, null, null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', 'GENERATED NAME');
insert into dba_cons_columns values
  ('DEMO', 'SYS_C0013021', 'CLIENTS', 'ID_CLIENT', 1),
  ('DEMO', 'PK_COMMANDES', 'COMMANDES', 'ID_COMMANDE', 1),
  ('DEMO', 'FK_COMMANDES_CLIENTS', 'COMMANDES', 'ID_CLIENT', 1),
  ('DEMO', 'CK_COMMANDES_STATUT', 'COMMANDES', 'STATUT', null),
  ('DEMO', 'SYS_C0013022', 'CLIENTS', 'NOM', null);
insert into dba_sequences values
  ('DEMO', 'SEQ_FACTURES', '1', '9999999999999999999999999999', '1', 'N', 'N', '20', '1041'),
  ('DEMO', 'SEQ_PAIEMENTS', '1', '9999999999999999999999999999', '1', 'N', 'N', '20', '388'),
  ('DEMO', 'ISEQ$$_74561', '1', '9999999999999999999999999999', '1', 'N', 'N', '20', '1');
insert into dba_synonyms values ('DEMO', 'PAYS', 'REFERENTIEL', 'PAYS', null);
insert into dba_source values
  ('DEMO', 'T_ADRESSE', 'TYPE', 1, 'TYPE t_adresse AS OBJECT ('),
  ('DEMO', 'T_ADRESSE', 'TYPE', 2, '  rue VARCHAR2(200),'),
  ('DEMO', 'T_ADRESSE', 'TYPE', 3, '  code_postal VARCHAR2(10),'),
  ('DEMO', 'T_ADRESSE', 'TYPE', 4, '  MEMBER FUNCTION libelle RETURN VARCHAR2'),
  ('DEMO', 'T_ADRESSE', 'TYPE', 5, ');'),
  ('DEMO', 'T_ADRESSE', 'TYPE BODY', 1, 'TYPE BODY t_adresse AS'),
  ('DEMO', 'T_ADRESSE', 'TYPE BODY', 2, '  MEMBER FUNCTION libelle RETURN VARCHAR2 IS'),
  ('DEMO', 'T_ADRESSE', 'TYPE BODY', 3, '  BEGIN'),
  ('DEMO', 'T_ADRESSE', 'TYPE BODY', 4, '    RETURN rue || '' '' || code_postal;'),
  ('DEMO', 'T_ADRESSE', 'TYPE BODY', 5, '  END;'),
  ('DEMO', 'T_ADRESSE', 'TYPE BODY', 6, 'END;');
insert into dba_mviews values
  ('DEMO', 'MV_CA_MENSUEL',
   'SELECT TRUNC(f.date_facture, ''MM'') mois, SUM(f.montant_ttc) ca FROM demo.factures f GROUP BY TRUNC(f.date_facture, ''MM'')',
   'N', 'DEMAND', 'COMPLETE', 'IMMEDIATE', 'FRESH', '2026-12-21 03:00:00');
insert into dba_tab_privs values
  ('REPORTING', 'DEMO', 'COMMANDES', 'DEMO', 'SELECT', 'NO', 'NO'),
  ('REPORTING', 'DEMO', 'CLIENTS', 'DEMO', 'SELECT', 'NO', 'NO'),
  ('REPORTING', 'DEMO', 'MV_CA_MENSUEL', 'DEMO', 'SELECT', 'NO', 'NO');
insert into dba_db_links values ('DEMO', 'REFERENTIEL.EXAMPLE.COM', 'DEMO', 'referentiel', '2026-01-05 10:12:00');
insert into dba_scheduler_jobs values
  ('DEMO', 'J_PURGE_JOURNAL', 'PLSQL_BLOCK', 'BEGIN purger_journal(30); END;', 'FREQ=DAILY;BYHOUR=3',
   'TRUE', 'SCHEDULED', '2026-12-21 03:00:00');
-- What -x sees besides: the code's status, the schema's comments, how the
-- journal is partitioned (a partition a day, added as rows arrive).
-- Every object, valid, with the time its definition last changed.
insert into dba_objects select owner, table_name, 'TABLE', 'VALID', '2026-12-07 10:12:31' from dba_tables;
insert into dba_objects select owner, index_name, 'INDEX', 'VALID', '2026-12-07 10:12:33' from dba_indexes;
insert into dba_objects select distinct owner, name, type, 'VALID', '2026-12-09 16:45:02' from dba_source;
insert into dba_objects select owner, trigger_name, 'TRIGGER', 'VALID', '2026-12-09 16:45:10' from dba_triggers;
insert into dba_objects select owner, view_name, 'VIEW', 'VALID', '2026-12-09 16:46:00' from dba_views;
insert into dba_objects select sequence_owner, sequence_name, 'SEQUENCE', 'VALID', '2026-12-07 10:12:40'
  from dba_sequences;
insert into dba_objects select owner, synonym_name, 'SYNONYM', 'VALID', '2026-12-07 10:12:41' from dba_synonyms;
insert into dba_objects select owner, mview_name, 'MATERIALIZED VIEW', 'VALID', '2026-12-09 16:47:00'
  from dba_mviews;
insert into dba_objects select owner, db_link, 'DATABASE LINK', 'VALID', '2026-12-07 10:13:00' from dba_db_links;
insert into dba_objects select owner, job_name, 'JOB', 'VALID', '2026-12-09 16:50:00' from dba_scheduler_jobs;
insert into dba_tab_comments values ('DEMO', 'CLIENTS', 'TABLE', 'Les clients de la boutique, un par compte');
insert into dba_col_comments values
  ('DEMO', 'CLIENTS', 'EMAIL', 'Adresse de contact, unique par client'),
  ('DEMO', 'COMMANDES', 'STATUT', 'N : nouvelle, P : pay' || cast(x'e9' as text) || 'e, A : annul' || cast(x'e9' as text) || 'e');
insert into dba_part_tables values ('DEMO', 'JOURNAL', 'RANGE', 'NONE', 'NUMTODSINTERVAL(1,''DAY'')');
insert into dba_part_key_columns values ('DEMO', 'JOURNAL', 'TABLE', 'HORODATAGE', 1);
-- The database's global name, which the way back's guard names.
insert into global_name values ('DEMO.EXAMPLE.COM');
-- What the last sections of -x see: the triggers' source as Oracle keeps it
-- (the one on orders fires only when the status changes), the columns the
-- view of orders names itself, and every column of the tables and views as
-- Oracle 12.2 tells of it: a product's label holds 50 characters (200 bytes).
insert into dba_source values
  ('DEMO', 'TRG_CLIENTS_BI', 'TRIGGER', 1, 'TRIGGER trg_clients_bi' || char(10)),
  ('DEMO', 'TRG_CLIENTS_BI', 'TRIGGER', 2, 'BEFORE INSERT ON clients' || char(10)),
  ('DEMO', 'TRG_CLIENTS_BI', 'TRIGGER', 3, 'FOR EACH ROW' || char(10)),
  ('DEMO', 'TRG_CLIENTS_BI', 'TRIGGER', 4, 'BEGIN' || char(10)),
  ('DEMO', 'TRG_CLIENTS_BI', 'TRIGGER', 5, '  :NEW.date_creation := NVL(:NEW.date_creation, SYSDATE);' || char(10)),
  ('DEMO', 'TRG_CLIENTS_BI', 'TRIGGER', 6, 'END;'),
  ('DEMO', 'TRG_COMMANDES_AU', 'TRIGGER', 1, 'TRIGGER trg_commandes_au' || char(10)),
  ('DEMO', 'TRG_COMMANDES_AU', 'TRIGGER', 2, 'AFTER UPDATE OF statut ON commandes' || char(10)),
  ('DEMO', 'TRG_COMMANDES_AU', 'TRIGGER', 3, 'FOR EACH ROW' || char(10)),
  ('DEMO', 'TRG_COMMANDES_AU', 'TRIGGER', 4, 'WHEN (new.statut <> old.statut)' || char(10)),
  ('DEMO', 'TRG_COMMANDES_AU', 'TRIGGER', 5, 'BEGIN' || char(10)),
  ('DEMO', 'TRG_COMMANDES_AU', 'TRIGGER', 6, '  INSERT INTO demo.journal (horodatage, message)' || char(10)),
  ('DEMO', 'TRG_COMMANDES_AU', 'TRIGGER', 7,
   '  VALUES (SYSTIMESTAMP, ''commande '' || :OLD.id_commande || '' : '' || :NEW.statut);' || char(10)),
  ('DEMO', 'TRG_COMMANDES_AU', 'TRIGGER', 8, 'END;');
insert into dba_tab_columns values
  ('DEMO', 'V_COMMANDES_CLIENTS', 'CLIENT', 'VARCHAR2', 100, null, null, 'N', 1, null),
  ('DEMO', 'V_COMMANDES_CLIENTS', 'EMAIL', 'VARCHAR2', 200, null, null, 'Y', 2, null),
  ('DEMO', 'V_COMMANDES_CLIENTS', 'COMMANDE', 'NUMBER', 22, 12, 0, 'N', 3, null),
  ('DEMO', 'V_COMMANDES_CLIENTS', 'DATE_COMMANDE', 'DATE', 7, null, null, 'N', 4, null),
  ('DEMO', 'V_STOCK_PRODUITS', 'LIBELLE', 'VARCHAR2', 200, null, null, 'N', 1, null),
  ('DEMO', 'V_STOCK_PRODUITS', 'ID_ENTREPOT', 'NUMBER', 22, 6, 0, 'N', 2, null),
  ('DEMO', 'V_STOCK_PRODUITS', 'QUANTITE', 'NUMBER', 22, 10, 0, 'N', 3, null);
insert into dba_tab_cols select owner, table_name, column_name, data_type, data_length, column_id,
    case when data_type in ('VARCHAR2', 'CHAR') then 'B' end,
    case when data_type in ('VARCHAR2', 'CHAR') then data_length else 0 end, 'NO', 'YES', 'NO', 'NO',
    case when data_type in ('VARCHAR2', 'CHAR') then 'USING_NLS_COMP' end
  from dba_tab_columns;
update dba_tab_cols set char_used = 'C', char_length = 50
  where owner = 'DEMO' and table_name in ('PRODUITS', 'V_STOCK_PRODUITS') and column_name = 'LIBELLE';
