// -b beyond stored code: the indexes dropped and created again, the
// comments and the sequences' options put back, each case with the reason
// the script leaves it; run on the stand-in by its own SQL*Plus.
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "objets_aleatoires.h"
#include "outils.h"
#include "retour_outils.h"

namespace {

// Last week: three tables, a view; a key's index, plain, function-based,
// unique, bitmap and invisible, and two-column indexes, one on a table
// since dropped; comments on
// tables, a view, columns (one whose text ends a line with ";", one
// holding a line "/" alone, one on a column since dropped, one on the
// view's column); sequences, a descending one and an identity column's.
const char kAvant[] =
    "insert into dba_users values ('SCOTT', 'tiger');"
    "insert into dba_tables values ('SCOTT', 'EMP'), ('SCOTT', 'HIST'), ('SCOTT', 'CLIENTS');"
    "insert into dba_tab_columns values ('SCOTT', 'EMP', 'EMPNO', 'NUMBER', 22, 4, 0, 'N', 1, null),"
    " ('SCOTT', 'EMP', 'NOM', 'VARCHAR2', 40, null, null, 'Y', 2, null),"
    " ('SCOTT', 'EMP', 'DEPTNO', 'NUMBER', 22, 2, 0, 'Y', 3, null),"
    " ('SCOTT', 'HIST', 'ID', 'NUMBER', 22, null, null, 'N', 1, null),"
    " ('SCOTT', 'CLIENTS', 'ID', 'NUMBER', 22, null, null, 'N', 1, null),"
    " ('SCOTT', 'CLIENTS', 'ADRESSE', 'VARCHAR2', 100, null, null, 'Y', 2, null);"
    "insert into dba_views values ('SCOTT', 'V_EMP', 'select empno, nom from emp');"
    "insert into dba_indexes values ('SCOTT', 'PK_EMP', 'EMP', 'UNIQUE'), ('SCOTT', 'IX_NOM', 'EMP', 'NONUNIQUE'),"
    " ('SCOTT', 'IX_UPPER', 'EMP', 'NONUNIQUE'), ('SCOTT', 'UX_NOM_DEPT', 'EMP', 'UNIQUE'),"
    " ('SCOTT', 'IX_DEPT', 'EMP', 'NONUNIQUE'), ('SCOTT', 'IX_CHG', 'EMP', 'NONUNIQUE'),"
    " ('SCOTT', 'IX_HIST', 'HIST', 'NONUNIQUE'), ('SCOTT', 'UX_CHG', 'EMP', 'UNIQUE');"
    "alter table dba_indexes add column index_type text default 'NORMAL';"
    "alter table dba_indexes add column visibility text default 'VISIBLE';"
    "alter table dba_indexes add column status text default 'VALID';"
    "insert into dba_indexes values ('SCOTT', 'IX_BMP', 'EMP', 'NONUNIQUE', 'BITMAP', 'INVISIBLE', 'VALID'),"
    " ('SCOTT', 'IX_VIS', 'EMP', 'NONUNIQUE', 'NORMAL', 'INVISIBLE', 'VALID');"
    "insert into dba_ind_columns values ('SCOTT', 'PK_EMP', 'EMP', 'EMPNO', 1, 'ASC'),"
    " ('SCOTT', 'IX_NOM', 'EMP', 'NOM', 1, 'ASC'),"
    " ('SCOTT', 'IX_UPPER', 'EMP', 'SYS_NC00004$', 1, 'ASC'), ('SCOTT', 'IX_UPPER', 'EMP', 'DEPTNO', 2, 'DESC'),"
    " ('SCOTT', 'UX_NOM_DEPT', 'EMP', 'NOM', 1, 'ASC'), ('SCOTT', 'UX_NOM_DEPT', 'EMP', 'DEPTNO', 2, 'ASC'),"
    " ('SCOTT', 'IX_DEPT', 'EMP', 'DEPTNO', 1, 'ASC'),"
    " ('SCOTT', 'IX_CHG', 'EMP', 'EMPNO', 1, 'ASC'), ('SCOTT', 'IX_CHG', 'EMP', 'NOM', 2, 'ASC'),"
    " ('SCOTT', 'IX_HIST', 'HIST', 'ID', 1, 'ASC'),"
    " ('SCOTT', 'UX_CHG', 'EMP', 'EMPNO', 1, 'ASC'), ('SCOTT', 'UX_CHG', 'EMP', 'DEPTNO', 2, 'ASC'),"
    " ('SCOTT', 'IX_BMP', 'EMP', 'DEPTNO', 1, 'ASC'), ('SCOTT', 'IX_BMP', 'EMP', 'NOM', 2, 'ASC'),"
    " ('SCOTT', 'IX_VIS', 'EMP', 'NOM', 1, 'ASC'), ('SCOTT', 'IX_VIS', 'EMP', 'EMPNO', 2, 'ASC');"
    "insert into dba_ind_expressions values ('SCOTT', 'IX_UPPER', 'SCOTT', 'EMP', 'UPPER(\"NOM\")', 1);"
    "insert into dba_constraints values ('SCOTT', 'PK_EMP', 'P', 'EMP', null, null, null, null, 'ENABLED',"
    " 'NOT DEFERRABLE', 'IMMEDIATE', 'USER NAME');"
    "insert into dba_cons_columns values ('SCOTT', 'PK_EMP', 'EMP', 'EMPNO', 1);"
    "insert into dba_sequences values ('SCOTT', 'S_EMP', '1', '999999', '1', 'N', 'N', '20', '41'),"
    " ('SCOTT', 'S_NEG', '-1000', '-1', '-1', 'N', 'Y', '0', '-5'),"
    " ('SCOTT', 'S_OLD', '1', '100', '1', 'N', 'N', '0', '1'),"
    " ('SCOTT', 'ISEQ$$_74561', '1', '9999', '1', 'N', 'N', '20', '1');"
    "insert into dba_tab_comments values ('SCOTT', 'EMP', 'TABLE', 'Les employ\xE9s'),"
    " ('SCOTT', 'HIST', 'TABLE', 'Historique'), ('SCOTT', 'V_EMP', 'VIEW', 'Vue des employ\xE9s');"
    "insert into dba_col_comments values ('SCOTT', 'EMP', 'NOM', 'Nom d''usage' || char(10) || 'fin;'),"
    " ('SCOTT', 'EMP', 'EMPNO', 'Num\xE9ro' || char(10) || '/' || char(10) || 'fin'),"
    " ('SCOTT', 'CLIENTS', 'ADRESSE', 'Adresse postale'), ('SCOTT', 'V_EMP', 'NOM', 'Nom');";

// This week: a table and a column dropped; five indexes dropped, one of
// two columns cut to one, a unique one made not unique, an invisible one
// made visible, one added, a unique key with its index on a
// column list an index of last week covered, and an index of a generated
// name, and a domain index; sequences' options changed, one dropped, one added; comments
// rewritten, dropped, added.
const char kApres[] =
    "delete from dba_tables where table_name = 'HIST';"
    "delete from dba_tab_columns where table_name = 'HIST' or column_name = 'ADRESSE';"
    "delete from dba_indexes where index_name in ('IX_NOM', 'IX_UPPER', 'UX_NOM_DEPT', 'IX_DEPT', 'IX_HIST', 'IX_BMP');"
    "delete from dba_ind_columns where index_name in ('IX_NOM', 'IX_UPPER', 'UX_NOM_DEPT', 'IX_DEPT', 'IX_HIST',"
    " 'IX_BMP')"
    " or (index_name = 'IX_CHG' and column_name = 'NOM');"
    "delete from dba_ind_expressions;"
    "update dba_indexes set uniqueness = 'NONUNIQUE' where index_name = 'UX_CHG';"
    "update dba_indexes set visibility = 'VISIBLE' where index_name = 'IX_VIS';"
    "insert into dba_indexes (owner, index_name, table_name, uniqueness) values ('SCOTT', 'IX_NEW', 'EMP',"
    " 'NONUNIQUE'), ('SCOTT', 'UX_DEPT', 'EMP', 'UNIQUE'),"
    " ('SCOTT', 'SYS_C0042', 'EMP', 'UNIQUE');"
    "insert into dba_ind_columns values ('SCOTT', 'IX_NEW', 'EMP', 'DEPTNO', 1, 'ASC'),"
    " ('SCOTT', 'IX_NEW', 'EMP', 'NOM', 2, 'ASC'), ('SCOTT', 'UX_DEPT', 'EMP', 'DEPTNO', 1, 'ASC'),"
    " ('SCOTT', 'SYS_C0042', 'EMP', 'DEPTNO', 1, 'ASC'), ('SCOTT', 'SYS_C0042', 'EMP', 'EMPNO', 2, 'ASC');"
    "insert into dba_constraints values ('SCOTT', 'UX_DEPT', 'U', 'EMP', null, null, null, null, 'ENABLED',"
    " 'NOT DEFERRABLE', 'IMMEDIATE', 'USER NAME');"
    "insert into dba_cons_columns values ('SCOTT', 'UX_DEPT', 'EMP', 'DEPTNO', 1);"
    "insert into dba_indexes values ('SCOTT', 'IX_DOM', 'CLIENTS', 'NONUNIQUE', 'DOMAIN', 'VISIBLE', 'VALID');"
    "insert into dba_ind_columns values ('SCOTT', 'IX_DOM', 'CLIENTS', 'ID', 1, 'ASC');"
    "update dba_sequences set increment_by = '5', cycle_flag = 'Y', cache_size = '0' where sequence_name = 'S_EMP';"
    "update dba_sequences set cache_size = '10' where sequence_name in ('S_NEG', 'ISEQ$$_74561');"
    "delete from dba_sequences where sequence_name = 'S_OLD';"
    "insert into dba_sequences values ('SCOTT', 'S_NEW', '1', '100', '1', 'N', 'N', '0', '7');"
    "update dba_tab_comments set comments = 'Employ\xE9s; \xE0 revoir' where table_name = 'EMP';"
    "update dba_tab_comments set comments = 'Vue' where table_name = 'V_EMP';"
    "delete from dba_tab_comments where table_name = 'HIST';"
    "delete from dba_col_comments;"
    "insert into dba_col_comments values ('SCOTT', 'EMP', 'DEPTNO', 'ajout\xE9');";

// What the script leaves, in the difference file's order.
const char kListe[] =
    "-- Non repris : TABLE CLIENTS (modifi\xE9)\n"
    "-- Non repris : TABLE HIST (supprim\xE9)\n"
    "-- Non repris : INDEX CLIENTS.IX_DOM (nouveau ; index d'un autre genre)\n"
    "-- Non repris : INDEX EMP.IX_DEPT (supprim\xE9 ; colonnes d\xE9j\xE0 index\xE9" "es par UX_DEPT)\n"
    "-- Non repris : INDEX EMP.SYS_C0042 (nouveau ; index d'une cl\xE9)\n"
    "-- Non repris : INDEX EMP.UX_CHG (modifi\xE9 ; index unique : doublons possibles)\n"
    "-- Non repris : INDEX EMP.UX_DEPT (nouveau ; index d'une cl\xE9)\n"
    "-- Non repris : INDEX EMP.UX_NOM_DEPT (supprim\xE9 ; index unique : doublons possibles)\n"
    "-- Non repris : INDEX HIST.IX_HIST (supprim\xE9 ; table absente)\n"
    "-- Non repris : CONSTRAINT EMP.UX_DEPT (nouveau)\n"
    "-- Non repris : SEQUENCE ISEQ$$_74561 (modifi\xE9 ; s\xE9quence d'identit\xE9)\n"
    "-- Non repris : SEQUENCE S_NEW (nouveau ; la supprimer perdrait sa valeur)\n"
    "-- Non repris : SEQUENCE S_OLD (supprim\xE9 ; valeur de d\xE9part inconnue)\n"
    "-- Non repris : COMMENT CLIENTS.ADRESSE (supprim\xE9 ; table absente)\n"
    "-- Non repris : COMMENT EMP.EMPNO (supprim\xE9 ; ligne que SQL*Plus lirait comme une commande)\n"
    "-- Non repris : COMMENT HIST (supprim\xE9 ; table absente)\n"
    "-- Non repris : COMMENT V_EMP.NOM (supprim\xE9 ; colonnes inconnues)\n"
    "-- Non repris : INDEX PROPERTIES CLIENTS.IX_DOM (nouveau ; index d'un autre genre)\n";

// What it does, after its guards: the drops of the index changed and of
// the one added, the creations (the bitmap one made invisible again), the
// index made invisible again, the comments between SQLTERMINATOR OFF and
// ON, the sequences.
const char kInstructions[] =
    "PROMPT DROP INDEX \"IX_CHG\"\nDROP INDEX \"IX_CHG\";\n"
    "PROMPT DROP INDEX \"IX_NEW\"\nDROP INDEX \"IX_NEW\";\n"
    "PROMPT CREATE INDEX \"IX_BMP\"\nCREATE BITMAP INDEX \"IX_BMP\" ON \"EMP\" (\"DEPTNO\", \"NOM\");\n"
    "PROMPT ALTER INDEX \"IX_BMP\" INVISIBLE\nALTER INDEX \"IX_BMP\" INVISIBLE;\n"
    "PROMPT CREATE INDEX \"IX_CHG\"\nCREATE INDEX \"IX_CHG\" ON \"EMP\" (\"EMPNO\", \"NOM\");\n"
    "PROMPT CREATE INDEX \"IX_NOM\"\nCREATE INDEX \"IX_NOM\" ON \"EMP\" (\"NOM\");\n"
    "PROMPT CREATE INDEX \"IX_UPPER\"\nCREATE INDEX \"IX_UPPER\" ON \"EMP\" (UPPER(\"NOM\"), \"DEPTNO\" DESC);\n"
    "PROMPT ALTER INDEX \"IX_VIS\" INVISIBLE\nALTER INDEX \"IX_VIS\" INVISIBLE;\n"
    "SET SQLTERMINATOR OFF\n"
    "PROMPT COMMENT ON TABLE \"EMP\"\nCOMMENT ON TABLE \"EMP\" IS 'Les employ\xE9s'\n/\n"
    "PROMPT COMMENT ON COLUMN \"EMP\".\"DEPTNO\"\nCOMMENT ON COLUMN \"EMP\".\"DEPTNO\" IS ''\n/\n"
    "PROMPT COMMENT ON COLUMN \"EMP\".\"NOM\"\nCOMMENT ON COLUMN \"EMP\".\"NOM\" IS 'Nom d''usage\nfin;'\n/\n"
    "PROMPT COMMENT ON TABLE \"V_EMP\"\nCOMMENT ON TABLE \"V_EMP\" IS 'Vue des employ\xE9s'\n/\n"
    "SET SQLTERMINATOR ON\n"
    "PROMPT ALTER SEQUENCE \"S_EMP\"\n"
    "ALTER SEQUENCE \"S_EMP\" INCREMENT BY 1 MINVALUE 1 MAXVALUE 999999 NOCYCLE NOORDER CACHE 20;\n"
    "PROMPT ALTER SEQUENCE \"S_NEG\"\n"
    "ALTER SEQUENCE \"S_NEG\" INCREMENT BY -1 MINVALUE -1000 MAXVALUE -1 NOCYCLE ORDER NOCACHE;\n";

const char kFin[] = "SPOOL OFF\nEXIT\n";

class RetourObjets : public retour_scott {
 protected:
  void SetUp() override { preparer(kAvant, kApres); }
};

TEST_F(RetourObjets, IndexesCommentsAndSequencesPutBackButWhatIsListed) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt", "old_SRC.txt") + kListe + reglages() + kInstructions + kFin);

  const resultat run = sqlplus("SCOTT_BASE.DB_RETOUR.SQL");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  // The comment with its line feed and its ";", as it was.
  EXPECT_EQ(valeur(dossier_ / "base.db", "select comments from dba_col_comments where column_name = 'NOM'"),
            "Nom d'usage\nfin;");
  // What is left different is exactly what the script lists.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:old.txt", "-o:apres.txt"}).statut, 0);
  EXPECT_EQ(differences_de(fichier("SCOTT_BASE.DB_DIFF.TXT")),
            (std::vector<std::string>{
                "TABLE CLIENTS", "TABLE HIST", "INDEX CLIENTS.IX_DOM", "INDEX EMP.IX_DEPT", "INDEX EMP.SYS_C0042",
                "INDEX EMP.UX_CHG", "INDEX EMP.UX_DEPT", "INDEX EMP.UX_NOM_DEPT", "INDEX HIST.IX_HIST",
                "CONSTRAINT EMP.UX_DEPT", "SEQUENCE ISEQ$$_74561", "SEQUENCE S_NEW", "SEQUENCE S_OLD",
                "COMMENT CLIENTS.ADRESSE", "COMMENT EMP.EMPNO", "COMMENT HIST", "COMMENT V_EMP.NOM",
                "INDEX PROPERTIES CLIENTS.IX_DOM"}));
}

// Against an image taken without -x the script cannot tell a key's index
// nor an expression, nor compare comments and sequences: it says so and
// touches none.
TEST_F(RetourObjets, APreviousImageWithoutTheirSectionsTouchesNone) {
  creer_base(dossier_ / "base.db", kAvant);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:old.txt"}).statut, 0);
  creer_base(dossier_ / "base.db", std::string(kAvant) + kApres);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt", "old_SRC.txt") +
                "-- Non compar\xE9s : INDEX, TRIGGER, VIEW, SEQUENCE, TYPE, TYPE BODY, COMMENT (relancer avec -x, "
                "sur une image prise avec -x)\n"
                "-- Non repris : TABLE CLIENTS (modifi\xE9)\n"
                "-- Non repris : TABLE HIST (supprim\xE9)\n"
                "-- Non repris : INDEX CLIENTS.IX_DOM (nouveau)\n"
                "-- Non repris : INDEX EMP.IX_BMP (supprim\xE9)\n"
                "-- Non repris : INDEX EMP.IX_CHG (modifi\xE9)\n"
                "-- Non repris : INDEX EMP.IX_DEPT (supprim\xE9)\n"
                "-- Non repris : INDEX EMP.IX_NEW (nouveau)\n"
                "-- Non repris : INDEX EMP.IX_NOM (supprim\xE9)\n"
                "-- Non repris : INDEX EMP.IX_UPPER (supprim\xE9)\n"
                "-- Non repris : INDEX EMP.SYS_C0042 (nouveau)\n"
                "-- Non repris : INDEX EMP.UX_CHG (modifi\xE9)\n"
                "-- Non repris : INDEX EMP.UX_DEPT (nouveau)\n"
                "-- Non repris : INDEX EMP.UX_NOM_DEPT (supprim\xE9)\n"
                "-- Non repris : INDEX HIST.IX_HIST (supprim\xE9)\n" +
                reglages() + kFin);
}

// The stand-in's SQL*Plus refuses what Oracle refuses, at the statement's
// line, with what came before done and nothing after.
TEST_F(RetourObjets, TheStandInsSqlPlusRefusesWhatOracleRefuses) {
  const std::vector<refus_sqlplus> mauvaises = {
      {"DROP INDEX \"PK_EMP\";\n", 3, "ORA-02429"},
      {"DROP INDEX \"UX_DEPT\";\n", 3, "ORA-02429"},
      {"DROP INDEX \"IX_NONE\";\n", 3, "ORA-01418"},
      {"ALTER INDEX \"IX_NONE\" INVISIBLE;\n", 3, "ORA-01418"},
      {"CREATE INDEX \"IX_CHG\" ON \"EMP\" (\"EMPNO\", \"DEPTNO\");\n", 3, "ORA-00955"},
      {"CREATE INDEX \"IX_H\" ON \"HIST\" (\"ID\");\n", 3, "ORA-00942"},
      {"CREATE INDEX \"IX_Z\" ON \"EMP\" (\"ZZZ\");\n", 3, "ORA-00904"},
      {"CREATE INDEX \"IX_Z\" ON \"EMP\" (\"EMPNO\");\n", 3, "ORA-01408"},
      {"CREATE INDEX \"IX_Z\" ON \"EMP\"\n  (\"DEPTNO\",\n   \"EMPNO\");\n", 5, "ORA-01408"},
      {"COMMENT ON TABLE \"HIST\" IS 'x';\n", 3, "ORA-00942"},
      {"COMMENT ON COLUMN \"EMP\".\"ZZZ\" IS 'x';\n", 3, "ORA-00904"},
      {"ALTER SEQUENCE \"S_NONE\" NOCACHE;\n", 3, "ORA-02289"},
      {"ALTER SEQUENCE \"S_EMP\" START WITH 1;\n", 3, "ORA-02283"},
      {"ALTER SEQUENCE \"S_EMP\" MAXVALUE 10;\n", 3, "ORA-04009"},
      {"ALTER SEQUENCE \"S_NEG\" MINVALUE -2;\n", 3, "ORA-04007"},
      // A "/" after a statement that its ";" ran runs it again.
      {"DROP INDEX \"SYS_C0042\";\n/\n", 4, "ORA-01418"},
      {"/\n", 3, "ORA-01418"},
      // With SQLTERMINATOR OFF a ";" ends nothing: the statement runs on.
      {"SET SQLTERMINATOR OFF\nCOMMENT ON TABLE \"EMP\" IS 'a';\nEXIT\n", 4, "without its end"},
      {"SET SQLTERMINATOR OFF\nCOMMENT ON TABLE \"EMP\" IS 'a\n.\nb'\n/\n", 5, "command"},
      {"SET SQLTERMINATOR OFF\nCOMMENT ON TABLE \"EMP\" IS 'a\n#b'\n/\n", 5, "command"},
      {"SET SQLTERMINATOR OFF\nCOMMENT ON TABLE \"EMP\" IS 'a\n  @b'\n/\n", 5, "command"},
      {"SET BLOCKTERMINATOR OFF\nCOMMENT ON TABLE \"EMP\" IS 'a\n@b';\n", 5, "command"},
  };
  for (const refus_sqlplus& c : mauvaises) {
    SCOPED_TRACE(c.mauvaise);
    creer_base(dossier_ / "base.db", std::string(kAvant) + kApres);
    refus_attendu(std::string("DROP INDEX \"IX_NEW\";\n") + c.mauvaise + "ALTER SEQUENCE \"S_EMP\" NOCACHE;\n",
                  c.numero, c.message);
    const std::string base = dossier_ / "base.db";
    EXPECT_EQ(valeur(base, "select count(*) from dba_indexes where index_name = 'IX_NEW'"), "0");
    EXPECT_EQ(valeur(base, "select cache_size from dba_sequences where sequence_name = 'S_EMP'"), "0");
    EXPECT_EQ(valeur(base, "select cycle_flag from dba_sequences where sequence_name = 'S_EMP'"), "Y");
  }
}

// What Oracle takes: a drop that removes the index's columns and
// expressions, a creation that names its expressions' columns after the
// table's, creations of each kind, a visibility changed, a comment over several lines (a line "." among them once
// BLOCKTERMINATOR is off), one emptied by '', and a sequence's options.
TEST_F(RetourObjets, TheStandInsSqlPlusChangesTheDictionaryAsOracle) {
  ecrire_fichier(dossier_ / "script.sql",
                 "DROP INDEX \"IX_NEW\";\n"
                 "CREATE INDEX \"IX_F\" ON \"EMP\" (UPPER(\"NOM\") DESC, \"EMPNO\", LOWER(nom || ','));\n"
                 "CREATE INDEX \"IX_R\" ON \"EMP\" (\"DEPTNO\", \"NOM\") REVERSE;\nALTER INDEX \"IX_R\" INVISIBLE;\n"
                 "CREATE BITMAP INDEX \"IX_B\" ON \"CLIENTS\" (\"ID\" DESC);\n"
                 "SET BLOCKTERMINATOR OFF\nSET SQLTERMINATOR OFF\n"
                 "COMMENT ON TABLE \"EMP\" IS 'un;\n\n.\ndeux'''\n/\n"
                 "COMMENT ON COLUMN \"EMP\".\"DEPTNO\" IS ''\n/\n"
                 "SET SQLTERMINATOR ON\n"
                 "ALTER SEQUENCE \"S_NEW\" INCREMENT BY -2 MINVALUE -50 MAXVALUE 90 CYCLE ORDER CACHE 5;\nEXIT\n");
  const resultat run = sqlplus("script.sql");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  const std::string base = dossier_ / "base.db";
  EXPECT_EQ(valeur(base, "select count(*) from dba_ind_columns where index_name = 'IX_NEW'"), "0");
  EXPECT_EQ(valeur(base, "select group_concat(column_name || ' ' || descend, ',') from (select * from "
                         "dba_ind_columns where index_name = 'IX_F' order by column_position)"),
            "SYS_NC00004$ DESC,EMPNO ASC,SYS_NC00005$ ASC");
  EXPECT_EQ(valeur(base, "select group_concat(column_position || ':' || column_expression, ',') from (select * "
                         "from dba_ind_expressions where index_name = 'IX_F' order by column_position)"),
            "1:UPPER(\"NOM\"),3:LOWER(nom || ',')");
  EXPECT_EQ(valeur(base, "select group_concat(index_name || ' ' || index_type || ' ' || visibility, ',') from (select "
                         "* from dba_indexes where index_name in ('IX_F', 'IX_R', 'IX_B') order by index_name)"),
            "IX_B BITMAP VISIBLE,IX_F FUNCTION-BASED NORMAL VISIBLE,IX_R NORMAL/REV INVISIBLE");
  EXPECT_EQ(valeur(base, "select comments from dba_tab_comments where table_name = 'EMP'"), "un;\n\n.\ndeux'");
  EXPECT_EQ(valeur(base, "select comments from dba_col_comments where column_name = 'DEPTNO'"), "(null)");
  EXPECT_EQ(valeur(base, "select min_value || ' ' || max_value || ' ' || increment_by || ' ' || cycle_flag || "
                         "order_flag || ' ' || cache_size from dba_sequences where sequence_name = 'S_NEW'"),
            "-50 90 -2 YY 5");
}

// Oracle keeps a sequence's current value within its bounds and refuses
// bounds that leave it out (ORA-04007, ORA-04009): a sequence whose
// bounds were widened since, its value perhaps beyond the previous ones,
// is listed; one whose bounds were narrowed is given its previous options.
TEST_F(RetourObjets, ASequenceWhoseBoundsWereWidenedIsListed) {
  const std::string avant =
      "insert into dba_users values ('SCOTT', 'tiger');"
      "insert into dba_sequences values ('SCOTT', 'S_HAUT', '1', '100', '1', 'N', 'N', '20', '41'),"
      " ('SCOTT', 'S_BAS', '-100', '-1', '-1', 'N', 'N', '0', '-5'),"
      " ('SCOTT', 'S_OK', '1', '1000', '1', 'N', 'N', '20', '7');";
  creer_base(dossier_ / "base.db", avant);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
  creer_base(dossier_ / "base.db",
             avant + "update dba_sequences set max_value = '10000', last_number = '500' where sequence_name = "
                     "'S_HAUT';"
                     "update dba_sequences set min_value = '-10000' where sequence_name = 'S_BAS';"
                     "update dba_sequences set max_value = '500', cache_size = '0' where sequence_name = 'S_OK';");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt", "old_SRC.txt") +
                "-- Non repris : SEQUENCE S_BAS (modifi\xE9 ; valeur courante peut-\xEAtre hors des bornes "
                "pr\xE9" "c\xE9" "dentes)\n"
                "-- Non repris : SEQUENCE S_HAUT (modifi\xE9 ; valeur courante peut-\xEAtre hors des bornes "
                "pr\xE9" "c\xE9" "dentes)\n" +
                reglages() +
                "PROMPT ALTER SEQUENCE \"S_OK\"\n"
                "ALTER SEQUENCE \"S_OK\" INCREMENT BY 1 MINVALUE 1 MAXVALUE 1000 NOCYCLE NOORDER CACHE 20;\n" + kFin);
  const resultat run = sqlplus("SCOTT_BASE.DB_RETOUR.SQL");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  EXPECT_EQ(valeur(dossier_ / "base.db", "select max_value || ' ' || cache_size from dba_sequences where "
                                         "sequence_name = 'S_OK'"),
            "1000 20");
}

// An index's uniqueness and columns, a generated column's name (of
// Oracle's choosing when the index is made) left out.
std::string colonnes_index(const std::string& base, const std::string& index) {
  return valeur(base, "select max(i.uniqueness) || ':' || group_concat(case when c.column_name like 'SYS\\_NC%' "
                      "escape '\\' then 'SYS_NC' else c.column_name end || ' ' || c.descend, ',') from dba_indexes i "
                      "join (select * from dba_ind_columns order by column_position) c on c.index_name = "
                      "i.index_name where i.index_name = '" + index + "'");
}

// Random schemas drifting at random in their indexes, comments and
// sequences: the script runs to its end, and what is left different in
// those kinds is exactly what it lists, but for a function-based index it
// made again, whose generated columns Oracle names.
TEST(RetourObjetsAleatoire, TheScriptTakesIndexesCommentsAndSequencesBack) {
  const auto schema = [](unsigned int graine, unsigned int derive) {
    return "insert into dba_users values ('SCOTT', 'tiger');" + objets_aleatoires(graine, derive, "SCOTT");
  };
  const auto de_ces_genres = [](const std::string& nom) {
    return nom.rfind("INDEX ", 0) == 0 || nom.rfind("COMMENT ", 0) == 0 || nom.rfind("SEQUENCE ", 0) == 0;
  };
  for (unsigned int essai = 0; essai < 40; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    dossier_temporaire d;
    creer_base(d / "avant.db", schema(essai + 300, 0));
    creer_base(d / "base.db", schema(essai + 300, 0));
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-o:A.txt"}, d.chemin).statut, 0);
    creer_base(d / "base.db", schema(essai + 300, essai + 700));
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:A.txt", "-o:B.txt"}, d.chemin).statut, 0);
    const std::string script = lire_fichier(d / "SCOTT_BASE.DB_RETOUR.SQL");
    const resultat run = lancer_sqlplus(d / "base.db", "SCOTT", "SCOTT_BASE.DB_RETOUR.SQL", d.chemin);
    ASSERT_EQ(run.statut, 0) << run.sortie << script;
    std::set<std::string> listes, restent;
    std::istringstream lignes(script);
    for (std::string l; std::getline(lignes, l);) {
      if (l.rfind("-- Non repris : ", 0) != 0) continue;
      const std::string nom = l.substr(16, l.rfind(" (") - 16);
      if (de_ces_genres(nom)) listes.insert(nom);
    }
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-d:A.txt", "-o:C.txt"}, d.chemin).statut, 0);
    for (const std::string& nom : differences_de(lire_fichier(d / "SCOTT_BASE.DB_DIFF.TXT"))) {
      if (!de_ces_genres(nom)) continue;
      const std::string index = nom.substr(nom.find('.') + 1);
      const bool refait = nom.rfind("INDEX T", 0) == 0 && listes.count(nom) == 0 &&
                          script.find(" INDEX \"" + index + "\" ON ") != std::string::npos &&
                          colonnes_index(d / "avant.db", index) == colonnes_index(d / "base.db", index);
      if (!refait) restent.insert(nom);
    }
    EXPECT_EQ(restent, listes) << script;
  }
}

}  // namespace
