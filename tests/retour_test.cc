// -b: the SQL*Plus script that puts the schema's stored code back as the
// previous image holds it, and lists what it leaves to the DBA; run on the
// stand-in by its own SQL*Plus.
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "outils.h"
#include "retour_outils.h"
#include "schema_aleatoire.h"

namespace {

const std::string kLongue = "  x := '" + std::string(3000, 'x') + "';";

// Last week: a table, an index, a view and a trigger; stored code of each
// kind, one unit in small letters holding a "&" and a blank line, one
// holding a line "/" alone, one a line of 3,000 bytes; a package body whose
// package is not there yet.
std::string avant() {
  return "insert into dba_users values ('SCOTT', 'tiger');"
         "insert into dba_tables values ('SCOTT', 'EMP');"
         "insert into dba_tab_columns values ('SCOTT', 'EMP', 'EMPNO', 'NUMBER', 22, 4, 0, 'N', 1, null);"
         "insert into dba_indexes values ('SCOTT', 'PK_EMP', 'EMP', 'UNIQUE');"
         "insert into dba_ind_columns values ('SCOTT', 'PK_EMP', 'EMP', 'EMPNO', 1, 'ASC');"
         "insert into dba_views values ('SCOTT', 'V_EMP', 'select empno from emp');"
         "insert into dba_triggers values ('SCOTT', 'TRG_EMP', 'BEFORE EACH ROW', 'INSERT', 'TABLE',"
         " 'REFERENCING NEW AS NEW OLD AS OLD', 'EMP', 'ENABLED', 'begin null; end;');"
         "insert into dba_source values"
         " ('SCOTT', 'PKG', 'PACKAGE', 1, 'package pkg is' || char(10)), ('SCOTT', 'PKG', 'PACKAGE', 2, 'end;'),"
         " ('SCOTT', 'PKG', 'PACKAGE BODY', 1, 'package body pkg is' || char(10)),"
         " ('SCOTT', 'PKG', 'PACKAGE BODY', 2, '  x := 1;' || char(10)),"
         " ('SCOTT', 'PKG', 'PACKAGE BODY', 3, 'end;'),"
         " ('SCOTT', 'PKG_N', 'PACKAGE BODY', 1, 'package body pkg_n is end;'),"
         " ('SCOTT', 'pkg_n', 'PACKAGE BODY', 1, 'package body \"pkg_n\" is end;'),"
         " ('SCOTT', 'P_CR', 'PROCEDURE', 1, 'procedure p_cr is' || char(13) || char(10)),"
         " ('SCOTT', 'P_CR', 'PROCEDURE', 2, '  s varchar2(20) := ''a' || char(13) || char(10)),"
         " ('SCOTT', 'P_CR', 'PROCEDURE', 3, 'b'';' || char(13) || char(10)),"
         " ('SCOTT', 'P_CR', 'PROCEDURE', 4, 'begin null; end;'),"
         " ('SCOTT', 'P_SLASH_CR', 'PROCEDURE', 1, 'procedure p_slash_cr is' || char(10)),"
         " ('SCOTT', 'P_SLASH_CR', 'PROCEDURE', 2, '/' || char(13) || char(10)),"
         " ('SCOTT', 'P_SLASH_CR', 'PROCEDURE', 3, 'begin null; end;'),"
         " ('SCOTT', 'T_PT', 'TYPE', 1, 'type t_pt as object (x number);'),"
         " ('SCOTT', 'T_PTS', 'TYPE', 1, 'type t_pts as table of t_pt;'),"
         " ('SCOTT', 'F_GONE', 'FUNCTION', 1, 'function f_gone return number is begin return 1; end;'),"
         " ('SCOTT', 'T_ADR', 'TYPE', 1, 'type t_adr as object (x number);'),"
         " ('SCOTT', 'T_ADR', 'TYPE BODY', 1, 'type body t_adr is end;'),"
         " ('SCOTT', 'p_amp', 'PROCEDURE', 1, 'procedure \"p_amp\" is' || char(10)),"
         " ('SCOTT', 'p_amp', 'PROCEDURE', 2, '  s varchar2(9) := ''a&b'';' || char(10)),"
         " ('SCOTT', 'p_amp', 'PROCEDURE', 3, char(10)),"
         " ('SCOTT', 'p_amp', 'PROCEDURE', 4, 'begin null; end;'),"
         " ('SCOTT', 'P_SLASH', 'PROCEDURE', 1, 'procedure p_slash is' || char(10)),"
         " ('SCOTT', 'P_SLASH', 'PROCEDURE', 2, ' / ' || char(10)),"
         " ('SCOTT', 'P_SLASH', 'PROCEDURE', 3, 'begin null; end;'),"
         " ('SCOTT', 'P_LONG', 'PROCEDURE', 1, 'procedure p_long is' || char(10)),"
         " ('SCOTT', 'P_LONG', 'PROCEDURE', 2, " + sql_texte(kLongue) + " || char(10)),"
         " ('SCOTT', 'P_LONG', 'PROCEDURE', 3, 'begin null; end;');"
         "insert into dba_dependencies values ('SCOTT', 'T_PTS', 'TYPE', 'SCOTT', 'T_PT', 'TYPE');";
}

// This week: the package body edited, two procedures added (one in small
// letters), the function and five procedures dropped (one whose lines end
// in CR LF), the type and its body changed, the package of PKG_N added; the
// table, an index, the view and the trigger changed too. And types: a
// collection of an object type, both new; a new type that a new table
// uses; T_PT changed, which T_PTS stands on; two new types that stand on
// each other.
const char kApres[] =
    "update dba_source set text = '  x := 2;' || char(10) where name = 'PKG' and type = 'PACKAGE BODY' and line = 2;"
    "insert into dba_source values ('SCOTT', 'P_NEW', 'PROCEDURE', 1, 'procedure p_new is begin null; end;'),"
    " ('SCOTT', 'p_low', 'PROCEDURE', 1, 'procedure \"p_low\" is begin null; end;'),"
    " ('SCOTT', 'PKG_N', 'PACKAGE', 1, 'package pkg_n is end;');"
    "delete from dba_source where name in ('F_GONE', 'p_amp', 'P_SLASH', 'P_LONG', 'P_CR', 'P_SLASH_CR');"
    "insert into dba_source values ('SCOTT', 'T_A_OBJ', 'TYPE', 1, 'type t_a_obj as object (x number);'),"
    " ('SCOTT', 'T_B_TAB', 'TYPE', 1, 'type t_b_tab as table of t_a_obj;'),"
    " ('SCOTT', 'T_LIEU', 'TYPE', 1, 'type t_lieu as object (rue varchar2(40));'),"
    " ('SCOTT', 'T_X', 'TYPE', 1, 'type t_x as object (y ref t_y);'),"
    " ('SCOTT', 'T_Y', 'TYPE', 1, 'type t_y as object (x ref t_x);');"
    "update dba_source set text = 'type t_pt as object (x number, y number);' where name = 'T_PT';"
    "insert into dba_tables values ('SCOTT', 'CLIENTS');"
    "insert into dba_tab_columns values ('SCOTT', 'CLIENTS', 'ADR', 'T_LIEU', 1, null, null, 'Y', 1, null);"
    "insert into dba_dependencies values ('SCOTT', 'T_B_TAB', 'TYPE', 'SCOTT', 'T_A_OBJ', 'TYPE'),"
    " ('SCOTT', 'CLIENTS', 'TABLE', 'SCOTT', 'T_LIEU', 'TYPE'), ('SCOTT', 'T_Y', 'TYPE', 'SCOTT', 'T_X', 'TYPE'),"
    " ('SCOTT', 'T_X', 'TYPE', 'SCOTT', 'T_Y', 'TYPE');"
    "update dba_source set text = 'type t_adr as object (x number, y number);' where name = 'T_ADR' and type = 'TYPE';"
    "update dba_source set text = 'type body t_adr is /* 2 */ end;' where name = 'T_ADR' and type = 'TYPE BODY';"
    "update dba_tab_columns set data_length = 5;"
    "insert into dba_indexes values ('SCOTT', 'IX_NEW', 'EMP', 'NONUNIQUE');"
    "insert into dba_ind_columns values ('SCOTT', 'IX_NEW', 'EMP', 'EMPNO', 1, 'DESC');"
    "update dba_views set text = 'select empno, 1 from emp';"
    "delete from dba_triggers;";

// The drops of the units only in the database: the procedures, then the
// collection before the type it is made of.
const char kSuppressions[] =
    "PROMPT DROP PROCEDURE \"p_low\"\nDROP PROCEDURE \"p_low\";\n"
    "PROMPT DROP PROCEDURE \"P_NEW\"\nDROP PROCEDURE \"P_NEW\";\n"
    "PROMPT DROP TYPE \"T_B_TAB\"\nDROP TYPE \"T_B_TAB\";\n"
    "PROMPT DROP TYPE \"T_A_OBJ\"\nDROP TYPE \"T_A_OBJ\";\n";

// The re-creations of the fixture's units, from last week's definitions, in
// kind order (P_CR with its CRs), and the compilation after them.
const std::string kRecreations =
    "PROMPT CREATE OR REPLACE TYPE \"T_ADR\"\n"
    "CREATE OR REPLACE type t_adr as object (x number);\n/\nSHOW ERRORS\n"
    "PROMPT CREATE OR REPLACE PROCEDURE \"p_amp\"\n"
    "CREATE OR REPLACE procedure \"p_amp\" is\n  s varchar2(9) := 'a&b';\n\nbegin null; end;\n/\nSHOW ERRORS\n"
    "PROMPT CREATE OR REPLACE PROCEDURE \"P_CR\"\n"
    "CREATE OR REPLACE procedure p_cr is\r\n  s varchar2(20) := 'a\r\nb';\r\nbegin null; end;\n/\nSHOW ERRORS\n"
    "PROMPT CREATE OR REPLACE FUNCTION \"F_GONE\"\n"
    "CREATE OR REPLACE function f_gone return number is begin return 1; end;\n/\nSHOW ERRORS\n"
    "PROMPT CREATE OR REPLACE TYPE BODY \"T_ADR\"\n"
    "CREATE OR REPLACE type body t_adr is end;\n/\nSHOW ERRORS\n"
    "PROMPT CREATE OR REPLACE PACKAGE BODY \"PKG\"\n"
    "CREATE OR REPLACE package body pkg is\n  x := 1;\nend;\n/\nSHOW ERRORS\n";

// After the code, the index only in the database dropped.
const char kIndex[] = "PROMPT DROP INDEX \"IX_NEW\"\nDROP INDEX \"IX_NEW\";\n";

const char kCompilation[] =
    "EXEC DBMS_UTILITY.COMPILE_SCHEMA(schema => 'SCOTT', compile_all => FALSE, reuse_settings => TRUE)\n"
    "SELECT object_type, object_name FROM all_objects WHERE owner = 'SCOTT' AND status = 'INVALID'"
    " ORDER BY object_type, object_name;\n";

const char kFin[] = "SPOOL OFF\nEXIT\n";

// The line of a script that drops or creates types, run without -u:.
const char kAutresSchemas[] =
    "-- D\xE9pendants des autres sch\xE9mas non lus : relancer avec -u: depuis un compte DBA\n";

// What the fixture's script lists, with its definitions and rules.
std::string liste(const std::string& pkg_n) {
  return "-- Non repris : TABLE CLIENTS (nouveau)\n"
         "-- Non repris : TABLE EMP (modifi\xE9)\n"
         "-- Non repris : PROCEDURE P_LONG (supprim\xE9 ; ligne trop longue pour SQL*Plus)\n"
         "-- Non repris : PROCEDURE P_SLASH (supprim\xE9 ; ligne que SQL*Plus lirait comme une commande)\n"
         "-- Non repris : PROCEDURE P_SLASH_CR (supprim\xE9 ; ligne que SQL*Plus lirait comme une commande)\n" +
         pkg_n +
         "-- Non repris : TRIGGER TRG_EMP (supprim\xE9 ; source inconnue)\n"
         "-- Non repris : VIEW V_EMP (modifi\xE9 ; colonnes inconnues)\n"
         "-- Non repris : TYPE T_LIEU (nouveau ; utilis\xE9 par TABLE CLIENTS)\n"
         "-- Non repris : TYPE T_PT (modifi\xE9 ; utilis\xE9 par TYPE T_PTS)\n"
         "-- Non repris : TYPE T_X (nouveau ; utilis\xE9 par TYPE T_Y)\n"
         "-- Non repris : TYPE T_Y (nouveau ; utilis\xE9 par TYPE T_X)\n";
}

// The dictionary's source of SCOTT's unit `nom`, its lines in order.
std::string source_de(const std::string& base, const std::string& nom) {
  sqlite3* db = nullptr;
  std::string texte;
  if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select text from dba_source where owner = 'SCOTT' and name = ? order by line", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, nom.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW) texte += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return texte;
}

class Retour : public test_dossier {
 protected:
  void SetUp() override {
    creer_base(dossier_ / "base.db", avant());
    ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
    creer_base(dossier_ / "base.db", avant() + kApres);
  }
  // Runs the script on the dictionary file with the stand-in's SQL*Plus, in
  // the test's folder.
  resultat sqlplus(const std::string& script, const std::string& utilisateur = "SCOTT") {
    return lancer_sqlplus(dossier_ / "base.db", utilisateur, script, dossier_.chemin);
  }
};

TEST_F(Retour, TheScriptOfEveryCase) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("D\xC3\xA9tail des diff\xC3\xA9rences dans le fichier SCOTT_BASE.DB_DETAIL.DIFF\n"
                          "Script de retour dans le fichier SCOTT_BASE.DB_RETOUR.SQL\n"),
            std::string::npos)
      << r.sortie;
  const std::string attendu =
      entete("scott@base.db", "old.txt", "old_SRC.txt") + kAutresSchemas +
      liste("-- Non repris : PACKAGE PKG_N (nouveau ; corps encore dans le fichier)\n") +
      reglages() + kSuppressions + kRecreations + kIndex + kCompilation + kFin;
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")), attendu);
  // The definitions keep the CRs of stored code.
  EXPECT_NE(fichier("old_SRC.txt").find("|procedure p_cr is\\r\r\n|  s varchar2(20) := 'a\\r\r\n|b';\\r\r\n"),
            std::string::npos);

  // Run, it brings the code back but for what it lists, byte for byte, and
  // its log names each statement.
  const resultat run = sqlplus("SCOTT_BASE.DB_RETOUR.SQL");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  EXPECT_EQ(source_de(dossier_ / "base.db", "P_CR"),
            "procedure p_cr is\r\n  s varchar2(20) := 'a\r\nb';\r\nbegin null; end;");
  const std::string journal = fichier("SCOTT_BASE.DB_RETOUR.LOG");
  EXPECT_NE(journal.find("DROP TYPE \"T_B_TAB\"\nDROP TYPE \"T_A_OBJ\"\nCREATE OR REPLACE TYPE \"T_ADR\"\n"),
            std::string::npos)
      << journal;
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:old.txt", "-o:apres.txt"}).statut, 0);
  std::vector<std::string> restent;
  for (const ligne_differences& l : lignes_du_fichier_differences(fichier("SCOTT_BASE.DB_DIFF.TXT")))
    restent.push_back(l.section + " " + l.nom);
  EXPECT_EQ(restent, (std::vector<std::string>{"TABLE CLIENTS", "TABLE EMP", "PROCEDURE P_LONG",
                                               "PROCEDURE P_SLASH", "PROCEDURE P_SLASH_CR", "PACKAGE PKG_N",
                                               "TRIGGER TRG_EMP", "VIEW V_EMP", "TYPE T_LIEU",
                                               "TYPE T_PT", "TYPE T_X", "TYPE T_Y"}));
}

TEST_F(Retour, AnotherSchemaTheRulesAndAPreviousImageWithoutDefinitions) {
  // -u: the same script, on the DBA_ views.
  creer_base(dossier_ / "base.db", avant() + kApres +
                                       "insert into dba_users values ('DBA_USER', 'dba');"
                                       "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  ecrire_fichier(dossier_ / "regles", "PROCEDURE:P_NEW\nPACKAGE BODY:PKG_N\n");
  const resultat r =
      lancer_ici({"dba_user/dba@base.db", "-u:scott", "-x", "-s", "-q", "-b", "-d:old.txt", "-f:regles"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string attendu =
      entete("scott@base.db", "old.txt", "old_SRC.txt") +
      liste("-- Non repris : PACKAGE PKG_N (nouveau ; corps laiss\xE9 de c\xF4t\xE9 par -f:)\n") + reglages() +
      "PROMPT DROP PROCEDURE \"p_low\"\nDROP PROCEDURE \"p_low\";\n"
      "PROMPT DROP TYPE \"T_B_TAB\"\nDROP TYPE \"T_B_TAB\";\n"
      "PROMPT DROP TYPE \"T_A_OBJ\"\nDROP TYPE \"T_A_OBJ\";\n" +
      kRecreations + kIndex + kCompilation + kFin;
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")), attendu);
  const resultat run = sqlplus("SCOTT_BASE.DB_RETOUR.SQL", "DBA_USER");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:old.txt", "-o:apres.txt", "-f:regles"}).statut, 0);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT").find("\r\n[FUNCTION]"), std::string::npos);

  // Without the previous definitions: every re-creation listed, the drops
  // still written.
  std::remove((dossier_ / "old_SRC.txt").c_str());
  creer_base(dossier_ / "base.db", avant() + kApres);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt", "-o:sans.txt"}).statut, 0);
  const std::string inconnue = "d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue";
  const std::string supprime = " (supprim\xE9 ; " + inconnue + ")\n";
  const std::string modifie = " (modifi\xE9 ; " + inconnue;
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt", "old_SRC.txt") + kAutresSchemas +
                "-- Non repris : TABLE CLIENTS (nouveau)\n"
                "-- Non repris : TABLE EMP (modifi\xE9)\n"
                "-- Non repris : PROCEDURE p_amp" + supprime +
                "-- Non repris : PROCEDURE P_CR" + supprime +
                "-- Non repris : PROCEDURE P_LONG" + supprime +
                "-- Non repris : PROCEDURE P_SLASH" + supprime +
                "-- Non repris : PROCEDURE P_SLASH_CR" + supprime +
                "-- Non repris : FUNCTION F_GONE" + supprime +
                "-- Non repris : PACKAGE PKG_N (nouveau ; corps encore dans le fichier)\n"
                "-- Non repris : PACKAGE BODY PKG" + modifie + ")\n"
                "-- Non repris : TRIGGER TRG_EMP (supprim\xE9 ; source inconnue)\n"
                "-- Non repris : VIEW V_EMP (modifi\xE9 ; colonnes inconnues)\n"
                "-- Non repris : TYPE T_ADR" + modifie + " ; corps laiss\xE9 de c\xF4t\xE9)\n"
                "-- Non repris : TYPE T_LIEU (nouveau ; utilis\xE9 par TABLE CLIENTS)\n"
                "-- Non repris : TYPE T_PT" + modifie + ")\n"
                "-- Non repris : TYPE T_X (nouveau ; utilis\xE9 par TYPE T_Y)\n"
                "-- Non repris : TYPE T_Y (nouveau ; utilis\xE9 par TYPE T_X)\n"
                "-- Non repris : TYPE BODY T_ADR" + modifie + " ; sp\xE9" "cification laiss\xE9" "e de c\xF4t\xE9)\n" +
                reglages() + kSuppressions + kIndex + kCompilation + kFin);
}

// With -b the run asks, after the sections, the database's global name and
// the dependencies on the schema's types, in their USER_ or DBA_ form.
TEST_F(Retour, TheTwoQueriesComeAfterTheSections) {
  creer_base(dossier_ / "base.db", avant() + kApres +
                                       "insert into dba_users values ('DBA_USER', 'dba');"
                                       "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  const std::string nom_global = "OCI_ExecuteStmt\tselect global_name from global_name";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cas = {
      {{"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"},
       "OCI_ExecuteStmt\tselect user, name, type, referenced_name from user_dependencies where referenced_owner "
       "= user and referenced_type = 'TYPE' and type in ('TYPE', 'TABLE') order by referenced_name, type, name"},
      {{"dba_user/dba@base.db", "-u:scott", "-x", "-s", "-q", "-b", "-d:old.txt"},
       "OCI_Prepare\tselect owner, name, type, referenced_name from dba_dependencies where referenced_owner = "
       ":owner and referenced_type = 'TYPE' and type in ('TYPE', 'TABLE') order by referenced_name, owner, type, "
       "name"},
  };
  for (const auto& [args, dependances] : cas) {
    SCOPED_TRACE(args[0]);
    const resultat r = lancer_ici(args, {{"KELVANE_STANDIN_TRACE", dossier_ / "trace"}});
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> requetes = requetes_de_la_trace(fichier("trace"));
    ASSERT_GE(requetes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(requetes.end() - 3, requetes.end()),
              (std::vector<std::string>{nom_global, dependances, "OCI_ConnectionFree"}));
  }
}

// Either query failing, the run stops as on a section it cannot read: the
// earlier files untouched, no script.
TEST_F(Retour, EitherQueryFailingStopsTheRun) {
  const std::string ancienne = fichier("old.txt");
  for (const auto& [vue, quoi] : std::vector<std::pair<std::string, std::string>>{
           {"global_name", "GLOBAL_NAME"}, {"user_dependencies", "DEPENDENCIES"}}) {
    SCOPED_TRACE(vue);
    creer_base(dossier_ / "base.db", avant() + kApres + "insert into standin_faults values ('execute', '" + vue +
                                         "', null, 942, 'ORA-00942: table or view does not exist');");
    const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt", "-o:old.txt"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find("Erreur de lecture de la section " + quoi + " 942 : ORA-00942: table or view does not "
                            "exist\nImage incompl\xC3\xA8te, fichier old.txt non \xC3\xA9" "crit\n"),
              std::string::npos)
        << r.sortie;
    EXPECT_EQ(fichier("old.txt"), ancienne);
    EXPECT_FALSE(existe(dossier_ / "SCOTT_BASE.DB_RETOUR.SQL"));
  }
}

// Taken on RECETTE, the script stops at its guard on PROD, before anything
// is touched, and says why in its log.
TEST_F(Retour, TheGuardStopsItOnAnotherDatabase) {
  creer_base(dossier_ / "base.db", avant() + kApres + "insert into global_name values ('RECETTE.EXAMPLE.COM');");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt", "-o:avant.txt"}).statut, 0);
  const std::string script = fichier("SCOTT_BASE.DB_RETOUR.SQL");
  EXPECT_NE(script.find(reglages("RECETTE.EXAMPLE.COM")), std::string::npos) << script;
  creer_base(dossier_ / "base.db", avant() + kApres + "insert into global_name values ('PROD.EXAMPLE.COM');");
  const resultat run = sqlplus("SCOTT_BASE.DB_RETOUR.SQL");
  EXPECT_NE(run.statut, 0);
  EXPECT_NE(fichier("SCOTT_BASE.DB_RETOUR.LOG")
                .find("ORA-20001: Script pour RECETTE.EXAMPLE.COM, lanc\xE9 sur PROD.EXAMPLE.COM\n"),
            std::string::npos)
      << fichier("SCOTT_BASE.DB_RETOUR.LOG");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:apres.txt"}).statut, 0);
  EXPECT_EQ(fichier("apres.txt"), fichier("avant.txt"));
}

// Run by another account, the script works on its own schema, never on
// that account's namesakes.
TEST_F(Retour, RunByAnotherAccountItTouchesNothingOfThatAccount) {
  const std::string autre =
      "insert into dba_users values ('AUTRE', 'autre');"
      "insert into dba_source values ('AUTRE', 'p_low', 'PROCEDURE', 1, 'procedure \"p_low\" is begin null; end;'),"
      " ('AUTRE', 'P_NEW', 'PROCEDURE', 1, 'procedure p_new is begin null; end;'),"
      " ('AUTRE', 'PKG', 'PACKAGE BODY', 1, 'package body pkg is begin null; end;');";
  creer_base(dossier_ / "base.db", avant() + kApres + autre);
  ASSERT_EQ(lancer_ici({"autre/autre@base.db", "-x", "-s", "-q", "-o:autre.txt"}).statut, 0);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  const resultat run = sqlplus("SCOTT_BASE.DB_RETOUR.SQL", "AUTRE");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  ASSERT_EQ(lancer_ici({"autre/autre@base.db", "-x", "-s", "-q", "-d:autre.txt", "-o:autre2.txt"}).statut, 0);
  EXPECT_NE(fichier("AUTRE_BASE.DB_DIFF.TXT").find("Aucune diff"), std::string::npos)
      << fichier("AUTRE_BASE.DB_DIFF.TXT");
  EXPECT_EQ(source_de(dossier_ / "base.db", "P_NEW"), "");
}

TEST_F(Retour, WithTheReportTheScriptComesLast) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-r", "-d:old.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string fin = "D\xC3\xA9tail des diff\xC3\xA9rences dans le fichier SCOTT_BASE.DB_DETAIL.DIFF\n"
                          "Rapport dans le fichier SCOTT_BASE.DB_RAPPORT.HTML\n"
                          "Script de retour dans le fichier SCOTT_BASE.DB_RETOUR.SQL\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  // The report and the script tell of the same differences.
  EXPECT_NE(fichier("SCOTT_BASE.DB_RAPPORT.HTML").find("<b>PROCEDURE</b> P_SLASH"), std::string::npos);
  EXPECT_NE(fichier("SCOTT_BASE.DB_RETOUR.SQL").find("-- Non repris : PROCEDURE P_SLASH ("), std::string::npos);
}

TEST_F(Retour, NoDifferenceAtAll) {
  creer_base(dossier_ / "base.db", avant());
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  // The bodies PKG_N and pkg_n each compare with their own: no difference,
  // nothing in the script.
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt", "old_SRC.txt") + reglages() + kFin);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\nAucune diff\xE9rence constat\xE9" "e\r\n");
}

TEST_F(Retour, RefusedWithoutDefinitionsOrAComparison) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"scott/tiger@base.db", "-b", "-d:old.txt"},
        std::vector<std::string>{"scott/tiger@base.db", "-b", "-s"},
        std::vector<std::string>{"scott/tiger@base.db", "-b"}}) {
    dossier_temporaire d;
    const resultat r = lancer(args, d.chemin);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie,
              "kelvane v0.6 - r\xC3\xA9" "alisation d'image texte d'une BDD\n\n"
              "L'option -b va avec -s et -d:\n"
              "Usage : kelvane user/pwd@TNS [-o:nom_fichier_resultat] [-d:nom_fichier_a_comparer]\n"
              "si -d alors r\xC3\xA9sultat dans fichier [user_tns_DIFF.TXT]\n");
    EXPECT_TRUE(lister(d.chemin).empty());
  }
}

// The stand-in's SQL*Plus stops at the first line it cannot take, naming
// it, with what came before done and nothing after; where Oracle refuses a
// statement, with Oracle's error.
TEST_F(Retour, TheStandInsSqlPlusStopsAtALineItCannotTake) {
  const std::string debut =
      "SET DEFINE OFF\nSET SQLBLANKLINES ON\nWHENEVER SQLERROR EXIT FAILURE\nDROP PROCEDURE \"p_low\";\n";
  const std::string suite = "DROP PROCEDURE \"P_NEW\";\n";
  struct cas {
    std::string mauvaise;
    int numero;
    std::string message;
  };
  const std::vector<cas> mauvaises = {
      {"SELECT 1 FROM dual;\n", 5, "not a statement"},
      {"DROP VIEW V_EMP;\n", 5, "no unit"},
      {"CREATE OR REPLACE procedure q is\n.\nbegin null; end;\n/\n", 6, "command"},
      {"CREATE OR REPLACE procedure q is\n  @x\nbegin null; end;\n/\n", 6, "command"},
      {"CREATE OR REPLACE type body t_lieu is end;\n/\nDROP TYPE BODY \"T_LIEU\";\n", 7, "ORA-02303"},
      {"CREATE OR REPLACE type t_sous under t_lieu (z number);\n/\nDROP TYPE \"T_SOUS\";\n", 7,
       "subtype T_SOUS dropped without VALIDATE while table CLIENTS"},
      {"BEGIN\n  null;\nEND;\n/\n", 5, "not the guard"},
      {"CREATE OR REPLACE procedure q is\n" + std::string(2500, '-') + "\n/\n", 6, "too long"},
      {"CREATE OR REPLACE procedure q is\n" + std::string(2499, '-') + "\r\n/\n", 6, "too long"},
      {"DROP PROCEDURE \"P_NONE\";\n", 5, "ORA-04043"},
      {"DROP TYPE \"T_A_OBJ\";\n", 5, "ORA-02303"},
      {"DROP TYPE \"T_LIEU\";\n", 5, "ORA-02303"},
      {"CREATE OR REPLACE type t_pt as object (z number);\n/\n", 5, "ORA-02303"},
      {garde("PROD"), 13, "ORA-20001: Script pour PROD, lanc\xE9 sur STANDIN"},
      {"DECLARE\n  x number;\nBEGIN\n  null;\nEND;\n/\n", 5, "not the guard"},
  };
  for (const cas& c : mauvaises) {
    SCOPED_TRACE(c.mauvaise.substr(0, 40));
    creer_base(dossier_ / "base.db", avant() + kApres);
    ecrire_fichier(dossier_ / "script.sql", debut + "SPOOL script.log\n" + c.mauvaise + suite);
    const resultat run = sqlplus("script.sql");
    EXPECT_NE(run.statut, 0);
    const std::string erreur = "script.sql:" + std::to_string(c.numero + 1) + ": ";
    EXPECT_NE(run.sortie.find(erreur), std::string::npos) << run.sortie;
    EXPECT_NE(run.sortie.find(c.message), std::string::npos) << run.sortie;
    EXPECT_NE(fichier("script.log").find(erreur), std::string::npos);
    ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-o:apres.txt"}).statut, 0);
    const std::string image = fichier("apres.txt");
    EXPECT_EQ(image.find("\r\np_low\t"), std::string::npos);
    EXPECT_NE(image.find("\r\nP_NEW\t"), std::string::npos);
  }
}

// A unit whose name stands on the line after its kind; PROMPT, the
// dependencies a drop takes away, a line "." once BLOCKTERMINATOR is off,
// a subtype dropped with VALIDATE, the body of a type nothing stands on,
// EXIT.
TEST_F(Retour, TheStandInsSqlPlusTakesWhatOracleTakes) {
  ecrire_fichier(dossier_ / "script.sql",
                 "SPOOL s.log\nPROMPT un\nDROP TYPE \"T_B_TAB\";\nDROP TYPE \"T_A_OBJ\";\n"
                 "CREATE OR REPLACE procedure\n  p_next is begin null; end;\n/\n"
                 "WHENEVER OSERROR EXIT FAILURE\nSET BLOCKTERMINATOR OFF\n"
                 "CREATE OR REPLACE procedure p_point is\n.\nbegin null; end;\n/\n"
                 "CREATE OR REPLACE type t_sous under t_lieu (z number);\n/\nDROP TYPE \"T_SOUS\" VALIDATE;\n"
                 "CREATE OR REPLACE type body t_adr is end;\n/\nDROP TYPE BODY \"T_ADR\";\n"
                 "SPOOL OFF\nPROMPT deux\nEXIT\n"
                 "DROP PROCEDURE \"P_NONE\";\n");
  const resultat run = sqlplus("script.sql");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  EXPECT_EQ(fichier("s.log"), "un\n");
  EXPECT_EQ(source_de(dossier_ / "base.db", "P_NEXT"), "procedure\n  p_next is begin null; end;");
  EXPECT_EQ(source_de(dossier_ / "base.db", "P_POINT"), "procedure p_point is\n.\nbegin null; end;");
  EXPECT_EQ(source_de(dossier_ / "base.db", "T_A_OBJ"), "");
  EXPECT_EQ(source_de(dossier_ / "base.db", "T_SOUS"), "");
  EXPECT_EQ(source_de(dossier_ / "base.db", "T_ADR"), "type t_adr as object (x number, y number);");
}

// The units' and types' cases, last week: a type and its body kept for the
// table on it; a package whose body has a line "#"; a procedure with a
// line "." alone and one with a line "@" first; a type that a table uses,
// and three that stand on one another (its comment naming the subtype is no
// reference); a type that 80 tables use; a type with a method and no body
// yet; an invalid procedure and an invalid package body.
std::string avant_unites() {
  std::string sql =
      "insert into dba_users values ('SCOTT', 'tiger');"
      "insert into dba_tables values ('SCOTT', 'TAB_B'), ('SCOTT', 'TAB_G');"
      "insert into dba_tab_columns values ('SCOTT', 'TAB_B', 'A', 'T_BASE', 1, null, null, 'Y', 1, null),"
      " ('SCOTT', 'TAB_G', 'A', 'T_GARDE', 1, null, null, 'Y', 1, null);"
      "insert into dba_source values"
      " ('SCOTT', 'T_GARDE', 'TYPE', 1, 'type t_garde as object (x number,' || char(10)),"
      " ('SCOTT', 'T_GARDE', 'TYPE', 2, '  member function f return number);'),"
      " ('SCOTT', 'T_GARDE', 'TYPE BODY', 1, 'type body t_garde is' || char(10)),"
      " ('SCOTT', 'T_GARDE', 'TYPE BODY', 2, '  member function f return number is begin return 1; end;' || char(10)),"
      " ('SCOTT', 'T_GARDE', 'TYPE BODY', 3, 'end;'),"
      " ('SCOTT', 'PKG_D', 'PACKAGE', 1, 'package pkg_d is procedure p; end;'),"
      " ('SCOTT', 'PKG_D', 'PACKAGE BODY', 1, 'package body pkg_d is' || char(10)),"
      " ('SCOTT', 'PKG_D', 'PACKAGE BODY', 2, '#if 1' || char(10)),"
      " ('SCOTT', 'PKG_D', 'PACKAGE BODY', 3, 'procedure p is begin null; end; end;'),"
      " ('SCOTT', 'P_POINT', 'PROCEDURE', 1, 'procedure p_point is' || char(10)),"
      " ('SCOTT', 'P_POINT', 'PROCEDURE', 2, '.' || char(10)),"
      " ('SCOTT', 'P_POINT', 'PROCEDURE', 3, 'begin null; end;'),"
      " ('SCOTT', 'P_AROBASE', 'PROCEDURE', 1, 'procedure p_arobase is' || char(10)),"
      " ('SCOTT', 'P_AROBASE', 'PROCEDURE', 2, '  @x' || char(10)),"
      " ('SCOTT', 'P_AROBASE', 'PROCEDURE', 3, 'begin null; end;'),"
      " ('SCOTT', 'T_BASE', 'TYPE', 1, 'type t_base as object (x number) not final;'),"
      " ('SCOTT', 'T_A_SOUS', 'TYPE', 1, 'type t_a_sous under t_c_mere (y number);'),"
      " ('SCOTT', 'T_B_COLL', 'TYPE', 1, 'type t_b_coll as table of t_c_mere;'),"
      " ('SCOTT', 'T_C_MERE', 'TYPE', 1, 'type t_c_mere /* see t_a_sous */ as object (x number) not final;'),"
      " ('SCOTT', 'T_CENT', 'TYPE', 1, 'type t_cent as object (x number);'),"
      " ('SCOTT', 'T_SEUL', 'TYPE', 1, 'type t_seul as object (x number, member function f return number);');"
      "insert into dba_dependencies values ('SCOTT', 'TAB_B', 'TABLE', 'SCOTT', 'T_BASE', 'TYPE'),"
      " ('SCOTT', 'TAB_G', 'TABLE', 'SCOTT', 'T_GARDE', 'TYPE'),"
      " ('SCOTT', 'T_A_SOUS', 'TYPE', 'SCOTT', 'T_C_MERE', 'TYPE'),"
      " ('SCOTT', 'T_B_COLL', 'TYPE', 'SCOTT', 'T_C_MERE', 'TYPE');"
      "insert into dba_objects values ('SCOTT', 'P_OK', 'PROCEDURE', 'INVALID', '2026-12-20 10:00:00'),"
      " ('SCOTT', 'PKG_E', 'PACKAGE BODY', 'INVALID', '2026-12-20 10:00:00');"
      "insert into dba_errors values ('SCOTT', 'PKG_E', 'PACKAGE BODY', 1, 3, 5, 'PLS-00201: X', 'ERROR', 201);";
  for (int k = 1; k <= 80; ++k) {
    const std::string table = (k < 10 ? "TAB_0" : "TAB_") + std::to_string(k);
    sql += "insert into dba_dependencies values ('SCOTT', '" + table + "', 'TABLE', 'SCOTT', 'T_CENT', 'TYPE');";
  }
  return sql;
}

// This week: the type T_GARDE and its body changed; a new type with a body
// and a new table using it; a body for a type nothing stands on; the package and its body changed; the two
// procedures and the three types that stand on one another dropped; a
// subtype of the type that a table uses; a procedure whose name would
// write a statement of its own and a function whose name holds a tab, the
// byte 0x01 and the byte 0x7F; T_CENT changed; P_OK no longer invalid,
// other errors in PKG_E, PKG_F become invalid.
const char kApresUnites[] =
    "update dba_source set text = 'type t_garde as object (x number, y number,' || char(10)"
    " where name = 'T_GARDE' and type = 'TYPE' and line = 1;"
    "update dba_source set text = '  member function f return number is begin return 2; end;' || char(10)"
    " where name = 'T_GARDE' and type = 'TYPE BODY' and line = 2;"
    "insert into dba_source values ('SCOTT', 'T_NEUF', 'TYPE', 1, 'type t_neuf as object (x number);'),"
    " ('SCOTT', 'T_NEUF', 'TYPE BODY', 1, 'type body t_neuf is end;'),"
    " ('SCOTT', 'T_SOUS', 'TYPE', 1, 'type t_sous under t_base (y number);'),"
    " ('SCOTT', 'T_SEUL', 'TYPE BODY', 1, 'type body t_seul is member function f return number is begin return 1; end; end;'),"
    " ('SCOTT', 'P' || char(10) || 'DROP USER APP CASCADE;' || char(10) || '--', 'PROCEDURE', 1,"
    "  'procedure x is begin null; end;'),"
    " ('SCOTT', 'F' || char(9) || char(1) || char(127), 'FUNCTION', 1, 'function x return number is begin return 1; end;');"
    "insert into dba_tables values ('SCOTT', 'TAB_N');"
    "insert into dba_tab_columns values ('SCOTT', 'TAB_N', 'A', 'T_NEUF', 1, null, null, 'Y', 1, null);"
    "insert into dba_dependencies values ('SCOTT', 'TAB_N', 'TABLE', 'SCOTT', 'T_NEUF', 'TYPE'),"
    " ('SCOTT', 'T_SOUS', 'TYPE', 'SCOTT', 'T_BASE', 'TYPE');"
    "update dba_source set text = 'package pkg_d is procedure p; procedure q; end;' where name = 'PKG_D' and type = 'PACKAGE';"
    "update dba_source set text = '' || char(10) where name = 'PKG_D' and type = 'PACKAGE BODY' and line = 2;"
    "delete from dba_source where name in ('P_POINT', 'P_AROBASE', 'T_A_SOUS', 'T_B_COLL', 'T_C_MERE');"
    "delete from dba_dependencies where name in ('T_A_SOUS', 'T_B_COLL');"
    "update dba_source set text = 'type t_cent as object (x number, y number);' where name = 'T_CENT';"
    "delete from dba_objects where object_name = 'P_OK';"
    "insert into dba_objects values ('SCOTT', 'PKG_F', 'PACKAGE BODY', 'INVALID', '2026-12-20 10:00:00');"
    "update dba_errors set line = 4;";

class RetourUnites : public test_dossier {
 protected:
  void SetUp() override {
    creer_base(dossier_ / "base.db", avant_unites());
    ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
    creer_base(dossier_ / "base.db", avant_unites() + kApresUnites);
  }
  // What is left different in the image once the script has run, by
  // SECTION NAME.
  std::vector<std::string> restent() {
    EXPECT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:old.txt", "-o:apres.txt"}).statut, 0);
    std::vector<std::string> noms;
    for (const ligne_differences& l : lignes_du_fichier_differences(fichier("SCOTT_BASE.DB_DIFF.TXT")))
      noms.push_back(l.section + " " + l.nom);
    return noms;
  }
};

TEST_F(RetourUnites, TheUnitsAndTypesCases) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  std::string cent = "-- Non repris : TYPE T_CENT (modifi\xE9 ; utilis\xE9 par 80 d\xE9pendants)\n";
  for (int k = 1; k <= 80; ++k) cent += std::string("--   utilis\xE9 par TABLE TAB_") + (k < 10 ? "0" : "") + std::to_string(k) + "\n";
  const std::string specification = "sp\xE9" "cification laiss\xE9" "e de c\xF4t\xE9";
  const std::string attendu =
      entete("scott@base.db", "old.txt", "old_SRC.txt") + kAutresSchemas +
      "-- Non repris : TABLE TAB_N (nouveau)\n"
      "-- Non repris : PROCEDURE P\\nDROP USER APP CASCADE;\\n-- (nouveau ; nom illisible par SQL*Plus)\n"
      "-- Non repris : PROCEDURE P_AROBASE (supprim\xE9 ; ligne que SQL*Plus lirait comme une commande)\n"
      "-- Non repris : FUNCTION F\\t\\x01\\x7F (nouveau ; nom illisible par SQL*Plus)\n"
      "-- Non repris : PACKAGE PKG_D (modifi\xE9 ; corps laiss\xE9 de c\xF4t\xE9)\n"
      "-- Non repris : PACKAGE BODY PKG_D (modifi\xE9 ; ligne que SQL*Plus lirait comme une commande)\n" + cent +
      "-- Non repris : TYPE T_GARDE (modifi\xE9 ; utilis\xE9 par TABLE TAB_G)\n"
      "-- Non repris : TYPE T_NEUF (nouveau ; utilis\xE9 par TABLE TAB_N ; corps laiss\xE9 de c\xF4t\xE9)\n"
      "-- Non repris : TYPE BODY T_GARDE (modifi\xE9 ; " + specification + ")\n"
      "-- Non repris : TYPE BODY T_NEUF (nouveau ; utilis\xE9 par TABLE TAB_N ; " + specification + ")\n"
      "-- Non repris : STATUS PACKAGE BODY PKG_E (autres erreurs)\n"
      "-- Non repris : STATUS PACKAGE BODY PKG_F (devenu invalide)\n"
      "-- Non repris : STATUS PROCEDURE P_OK (plus invalide)\n" + reglages() +
      "PROMPT DROP TYPE \"T_SOUS\" VALIDATE\nDROP TYPE \"T_SOUS\" VALIDATE;\n"
      "PROMPT DROP TYPE BODY \"T_SEUL\"\nDROP TYPE BODY \"T_SEUL\";\n"
      "PROMPT CREATE OR REPLACE TYPE \"T_C_MERE\"\n"
      "CREATE OR REPLACE type t_c_mere /* see t_a_sous */ as object (x number) not final;\n/\nSHOW ERRORS\n"
      "PROMPT CREATE OR REPLACE TYPE \"T_A_SOUS\"\n"
      "CREATE OR REPLACE type t_a_sous under t_c_mere (y number);\n/\nSHOW ERRORS\n"
      "PROMPT CREATE OR REPLACE TYPE \"T_B_COLL\"\n"
      "CREATE OR REPLACE type t_b_coll as table of t_c_mere;\n/\nSHOW ERRORS\n"
      "PROMPT CREATE OR REPLACE PROCEDURE \"P_POINT\"\n"
      "CREATE OR REPLACE procedure p_point is\n.\nbegin null; end;\n/\nSHOW ERRORS\n" +
      kCompilation + kFin;
  const std::string script = fichier("SCOTT_BASE.DB_RETOUR.SQL");
  EXPECT_EQ(sans_date(script), attendu);

  const resultat run = lancer_sqlplus(dossier_ / "base.db", "SCOTT", "SCOTT_BASE.DB_RETOUR.SQL", dossier_.chemin);
  ASSERT_EQ(run.statut, 0) << run.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB_RETOUR.LOG").find("Warning"), std::string::npos) << fichier("SCOTT_BASE.DB_RETOUR.LOG");
  EXPECT_EQ(source_de(dossier_ / "base.db", "P_POINT"), "procedure p_point is\n.\nbegin null; end;");
  // The difference file holds names as they are: the reader of its lines
  // takes what follows the last line feed of a name, up to its first tab.
  EXPECT_EQ(restent(), (std::vector<std::string>{
                           "TABLE TAB_N", "PROCEDURE --", "PROCEDURE P_AROBASE", "FUNCTION F", "PACKAGE PKG_D", "PACKAGE BODY PKG_D", "TYPE T_CENT", "TYPE T_GARDE",
                           "TYPE T_NEUF", "TYPE BODY T_GARDE", "TYPE BODY T_NEUF", "STATUS PACKAGE BODY PKG_E",
                           "STATUS PACKAGE BODY PKG_F", "STATUS PROCEDURE P_OK"}));
  const std::string differences = fichier("SCOTT_BASE.DB_DIFF.TXT");
  EXPECT_NE(differences.find("\r\nP\r\nDROP USER APP CASCADE;\r\n--\t"), std::string::npos) << differences;
  EXPECT_NE(differences.find("\r\nF\t\x01\x7F\t"), std::string::npos) << differences;
}

// Without -x, or on an image taken without it, the types are not compared,
// nor what the indexes, the comments and the sequences need, and the script
// says so before its list, in the sections' order.
TEST_F(RetourUnites, TypesNotComparedAreNamed) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-b", "-d:old.txt", "-o:sans_x.txt"}).statut, 0);
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt", "old_SRC.txt") +
                "-- Non compar\xE9s : INDEX, TRIGGER, VIEW, SEQUENCE, TYPE, TYPE BODY, COMMENT (relancer avec -x, "
                "sur une image prise avec -x)\n"
                "-- Non repris : TABLE TAB_N (nouveau)\n"
                "-- Non repris : PROCEDURE P\\nDROP USER APP CASCADE;\\n-- (nouveau ; nom illisible par SQL*Plus)\n"
                "-- Non repris : PROCEDURE P_AROBASE (supprim\xE9 ; ligne que SQL*Plus lirait comme une commande)\n"
                "-- Non repris : FUNCTION F\\t\\x01\\x7F (nouveau ; nom illisible par SQL*Plus)\n"
                "-- Non repris : PACKAGE PKG_D (modifi\xE9 ; corps laiss\xE9 de c\xF4t\xE9)\n"
                "-- Non repris : PACKAGE BODY PKG_D (modifi\xE9 ; ligne que SQL*Plus lirait comme une commande)\n" +
                reglages() +
                "PROMPT CREATE OR REPLACE PROCEDURE \"P_POINT\"\n"
                "CREATE OR REPLACE procedure p_point is\n.\nbegin null; end;\n/\nSHOW ERRORS\n" + kCompilation + kFin);
  // With -x on that image: the same line.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:sans_x.txt", "-o:avec_x.txt"}).statut, 0);
  EXPECT_NE(fichier("SCOTT_BASE.DB_RETOUR.SQL")
                .find("-- Non compar\xE9s : INDEX, TRIGGER, VIEW, SEQUENCE, TYPE, TYPE BODY, COMMENT (relancer "
                      "avec -x, sur une image prise avec -x)\n"),
            std::string::npos);
}

// An image that lacks a section of stored code (cut short, or edited by
// hand) compares every unit of that kind as new: the script names the kind
// as not compared and neither drops nor creates any of them.
TEST_F(RetourUnites, ASectionTheImageLacksIsNotTouched) {
  std::string sans;
  bool dans_procedures = false;
  std::istringstream lignes(fichier("old.txt"));
  for (std::string l; std::getline(lignes, l);) {
    if (!l.empty() && l[0] == '[') dans_procedures = l == "[PROCEDURE]\r";
    if (!dans_procedures) sans += l + "\n";
  }
  ASSERT_NE(sans, fichier("old.txt"));
  ecrire_fichier(dossier_ / "sans.txt", sans);
  ecrire_fichier(dossier_ / "sans_SRC.txt", fichier("old_SRC.txt"));
  creer_base(dossier_ / "base.db", avant_unites() + kApresUnites +
                                       "insert into dba_source values ('SCOTT', 'P_ICI', 'PROCEDURE', 1, "
                                       "'procedure p_ici is begin null; end;');");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:sans.txt", "-o:new.txt"}).statut, 0);
  const std::string script = fichier("SCOTT_BASE.DB_RETOUR.SQL");
  EXPECT_NE(script.find("\n-- Non compar\xE9s : PROCEDURE (relancer avec -x, sur une image prise avec -x)\n"),
            std::string::npos)
      << script;
  EXPECT_EQ(script.find("DROP PROCEDURE"), std::string::npos) << script;
  EXPECT_EQ(script.find("CREATE OR REPLACE PROCEDURE"), std::string::npos) << script;
  const resultat run = lancer_sqlplus(dossier_ / "base.db", "SCOTT", "SCOTT_BASE.DB_RETOUR.SQL", dossier_.chemin);
  ASSERT_EQ(run.statut, 0) << run.sortie;
  EXPECT_EQ(source_de(dossier_ / "base.db", "P_ICI"), "procedure p_ici is begin null; end;");
}

// A script read in another code page stops at its guard, before anything
// is touched.
TEST_F(RetourUnites, TheGuardOnTheCharacterSetStopsAnotherClient) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt", "-o:avant.txt"}).statut, 0);
  for (const std::string nls_lang : {"AMERICAN_AMERICA.AL32UTF8", "FRENCH_FRANCE.WE8PC850", ""}) {
    SCOPED_TRACE(nls_lang);
    const resultat run = lancer_sqlplus(dossier_ / "base.db", "SCOTT", "SCOTT_BASE.DB_RETOUR.SQL", dossier_.chemin, nls_lang);
    EXPECT_NE(run.statut, 0);
    EXPECT_NE(fichier("SCOTT_BASE.DB_RETOUR.LOG").find("ORA-20002: Lancer avec NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252\n"),
              std::string::npos)
        << run.sortie;
    ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:apres.txt"}).statut, 0);
    EXPECT_EQ(fichier("apres.txt"), fichier("avant.txt"));
  }
}

// On random schemas changed at random, with types standing on types and
// tables using types, hierarchies whose declarations and bodies change apart and
// whose order in the file is not that of their creation: the script, run,
// never stops, creates no type before one it names (but in a circle), and
// leaves no difference of stored code but the units it lists with a
// reason, and every other difference is one line it lists; no unit ends
// with its declaration from one image and its body from the other.
TEST(RetourAleatoire, TheScriptTakesTheCodeBackToTheImage) {
  const auto schema = [](unsigned int graine) {
    return "insert into dba_users values ('SCOTT', 'tiger');" + generateur(graine, "SCOTT").sql() +
           types_lies(graine, "SCOTT") + hierarchies_de_types(graine, "SCOTT");
  };
  for (unsigned int essai = 0; essai < 12; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    dossier_temporaire d;
    creer_base(d / "base.db", schema(essai + 500));
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-o:A.txt"}, d.chemin).statut, 0);
    creer_base(d / "base.db", schema(essai + 900));
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:A.txt", "-o:B.txt"}, d.chemin).statut, 0);
    const std::string script = lire_fichier(d / "SCOTT_BASE.DB_RETOUR.SQL");
    const resultat run = lancer_sqlplus(d / "base.db", "SCOTT", "SCOTT_BASE.DB_RETOUR.SQL", d.chemin);
    ASSERT_EQ(run.statut, 0) << run.sortie << script;
    // A type created before one it names is created with errors; only the
    // two that name each other may be.
    std::istringstream journal(lire_fichier(d / "SCOTT_BASE.DB_RETOUR.LOG"));
    std::string avant, l;
    while (std::getline(journal, l)) {
      if (l == "Warning: Type created with compilation errors.")
        EXPECT_TRUE(avant == "CREATE OR REPLACE TYPE \"TX\"" || avant == "CREATE OR REPLACE TYPE \"TY\"") << avant;
      avant = l;
    }
    // What the script lists, by SECTION NAME.
    std::set<std::string> listes;
    std::istringstream lignes(script);
    while (std::getline(lignes, l)) {
      if (l.rfind("-- Non repris : ", 0) != 0) continue;
      listes.insert(l.substr(16, l.rfind(" (") - 16));
    }
    const auto differences = [&](const std::string& image, const std::string& sortie) {
      std::set<std::string> noms;
      EXPECT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-d:" + image, "-o:" + sortie}, d.chemin).statut, 0);
      for (const ligne_differences& ld : lignes_du_fichier_differences(lire_fichier(d / "SCOTT_BASE.DB_DIFF.TXT")))
        noms.insert(ld.section + " " + ld.nom);
      return noms;
    };
    const std::set<std::string> restent = differences("A.txt", "C.txt");
    EXPECT_EQ(restent, listes);
    // A part the same as in one image only, the other part the same as in
    // the other only: a mix.
    const std::set<std::string> depuis_b = differences("B.txt", "D.txt");
    for (const std::string& nom : restent) {
      for (const auto& [declaration, corps] : {std::pair<std::string, std::string>{"PACKAGE ", "PACKAGE BODY "},
                                        {"TYPE ", "TYPE BODY "}}) {
        const size_t debut = nom.rfind(corps, 0) == 0 ? corps.size() : nom.rfind(declaration, 0) == 0 ? declaration.size() : 0;
        if (debut == 0) continue;
        const std::string unite = nom.substr(debut);
        const bool declaration_a = restent.count(declaration + unite) == 0,
                   declaration_b = depuis_b.count(declaration + unite) == 0;
        const bool corps_a = restent.count(corps + unite) == 0, corps_b = depuis_b.count(corps + unite) == 0;
        EXPECT_FALSE((declaration_a && !declaration_b && corps_b && !corps_a) ||
                     (declaration_b && !declaration_a && corps_a && !corps_b))
            << unite << "\n" << script;
      }
    }
  }
}

// A unit whose text alone changed (a literal's case, which the checksum
// folds away) is created again from the previous definitions, byte for
// byte.
TEST_F(Retour, AUnitWhoseTextAloneChangedIsCreatedAgain) {
  const std::string schema =
      "insert into dba_users values ('SCOTT', 'tiger');"
      "insert into dba_source values ('SCOTT', 'P_ETAT', 'PROCEDURE', 1, 'procedure p_etat is' || char(10)),"
      " ('SCOTT', 'P_ETAT', 'PROCEDURE', 2, 'begin update t set etat = ''abc''; end;');";
  creer_base(dossier_ / "base.db", schema);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:avant.txt"}).statut, 0);
  creer_base(dossier_ / "base.db", schema + "update dba_source set text = 'begin update t set etat = ''ABC''; end;'"
                                            " where line = 2;");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:avant.txt"}).statut, 0);
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "avant.txt", "avant_SRC.txt") + reglages() +
                "PROMPT CREATE OR REPLACE PROCEDURE \"P_ETAT\"\n"
                "CREATE OR REPLACE procedure p_etat is\nbegin update t set etat = 'abc'; end;\n/\nSHOW ERRORS\n" +
                kCompilation + kFin);
  const resultat run = sqlplus("SCOTT_BASE.DB_RETOUR.SQL");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  EXPECT_EQ(source_de(dossier_ / "base.db", "P_ETAT"), "procedure p_etat is\nbegin update t set etat = 'abc'; end;");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:avant.txt", "-o:apres.txt"}).statut, 0);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier avant.txt\r\nAucune diff\xE9rence constat\xE9" "e\r\n");
}

}  // namespace
