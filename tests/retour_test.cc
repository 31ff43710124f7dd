// -b: the SQL*Plus script that puts the schema's stored code back as the
// previous image holds it, and lists what it leaves to the DBA; run on the
// stand-in by its own SQL*Plus.
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"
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
         " ('SCOTT', 'P_LONG', 'PROCEDURE', 3, 'begin null; end;');";
}

// This week: the package body edited, two procedures added (one in small
// letters), the function and three procedures dropped, the type and its
// body changed, the package of PKG_N added; the table, an index, the view
// and the trigger changed too.
const char kApres[] =
    "update dba_source set text = '  x := 2;' || char(10) where name = 'PKG' and type = 'PACKAGE BODY' and line = 2;"
    "insert into dba_source values ('SCOTT', 'P_NEW', 'PROCEDURE', 1, 'procedure p_new is begin null; end;'),"
    " ('SCOTT', 'p_low', 'PROCEDURE', 1, 'procedure \"p_low\" is begin null; end;'),"
    " ('SCOTT', 'PKG_N', 'PACKAGE', 1, 'package pkg_n is end;');"
    "delete from dba_source where name in ('F_GONE', 'p_amp', 'P_SLASH', 'P_LONG');"
    "update dba_source set text = 'type t_adr as object (x number, y number);' where name = 'T_ADR' and type = 'TYPE';"
    "update dba_source set text = 'type body t_adr is /* 2 */ end;' where name = 'T_ADR' and type = 'TYPE BODY';"
    "update dba_tab_columns set data_length = 5;"
    "insert into dba_indexes values ('SCOTT', 'IX_NEW', 'EMP', 'NONUNIQUE');"
    "insert into dba_ind_columns values ('SCOTT', 'IX_NEW', 'EMP', 'EMPNO', 1, 'DESC');"
    "update dba_views set text = 'select empno, 1 from emp';"
    "delete from dba_triggers;";

// The re-creations of the fixture's units, from last week's definitions, in
// kind order, and the compilation after them.
const std::string kRecreations =
    "CREATE OR REPLACE type t_adr as object (x number);\n/\nSHOW ERRORS\n"
    "CREATE OR REPLACE procedure \"p_amp\" is\n  s varchar2(9) := 'a&b';\n\nbegin null; end;\n/\nSHOW ERRORS\n"
    "CREATE OR REPLACE function f_gone return number is begin return 1; end;\n/\nSHOW ERRORS\n"
    "CREATE OR REPLACE type body t_adr is end;\n/\nSHOW ERRORS\n"
    "CREATE OR REPLACE package body pkg is\n  x := 1;\nend;\n/\nSHOW ERRORS\n"
    "EXEC DBMS_UTILITY.COMPILE_SCHEMA(schema => 'SCOTT', compile_all => FALSE)\n";

const char kDebut[] =
    "SET DEFINE OFF\nSET SQLBLANKLINES ON\nWHENEVER SQLERROR EXIT FAILURE\n";

// The script without its date line, which must be the second, of the local
// time's form.
std::string sans_date(const std::string& script) {
  const size_t debut = script.find('\n') + 1;
  const size_t fin = script.find('\n', debut) + 1;
  const std::string date = script.substr(debut, fin - debut);
  EXPECT_TRUE(std::regex_match(date, std::regex("-- \xC9" "crit le [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}\n")))
      << date;
  return script.substr(0, debut) + script.substr(fin);
}

std::string entete(const std::string& qui, const std::string& fichier) {
  return "-- kelvane v0.6 : retour de " + qui + " \xE0 l'image " + fichier + "\n" +
         "-- \xC0 lancer avec NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252\n";
}

class Retour : public test_dossier {
 protected:
  void SetUp() override {
    creer_base(dossier_ / "base.db", avant());
    ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
    creer_base(dossier_ / "base.db", avant() + kApres);
  }
  // Runs the script on the dictionary file with the stand-in's SQL*Plus.
  int sqlplus(const std::string& script, const std::string& utilisateur = "SCOTT") {
    const std::string c = "'" + dossier_build() + "/standin/standin_sqlplus' '" + dossier_ / "base.db" + "' '" +
                          utilisateur + "' '" + dossier_ / script + "' 2> '" + dossier_ / "sqlplus.log" + "'";
    return std::system(c.c_str());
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
      entete("scott@base.db", "old.txt") + kDebut +
      "DROP PROCEDURE \"p_low\";\n"
      "DROP PROCEDURE \"P_NEW\";\n" + kRecreations +
      "-- Non repris : TABLE EMP (modifi\xE9)\n"
      "-- Non repris : INDEX EMP.IX_NEW (nouveau)\n"
      "-- Non repris : PROCEDURE P_LONG (ligne trop longue pour SQL*Plus)\n"
      "-- Non repris : PROCEDURE P_SLASH (ligne que SQL*Plus lirait comme une commande)\n"
      "-- Non repris : PACKAGE PKG_N (corps encore dans le fichier)\n"
      "-- Non repris : TRIGGER TRG_EMP (supprim\xE9)\n"
      "-- Non repris : VIEW V_EMP (modifi\xE9)\n";
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")), attendu);

  // Run, it brings the code back but for what it lists.
  ASSERT_EQ(sqlplus("SCOTT_BASE.DB_RETOUR.SQL"), 0) << fichier("sqlplus.log");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:old.txt", "-o:apres.txt"}).statut, 0);
  std::vector<std::string> restent;
  for (const ligne_differences& l : lignes_du_fichier_differences(fichier("SCOTT_BASE.DB_DIFF.TXT")))
    restent.push_back(l.section + " " + l.nom);
  EXPECT_EQ(restent, (std::vector<std::string>{"TABLE EMP", "INDEX EMP.IX_NEW", "PROCEDURE P_LONG",
                                               "PROCEDURE P_SLASH", "PACKAGE PKG_N", "TRIGGER TRG_EMP",
                                               "VIEW V_EMP"}));
}

TEST_F(Retour, AnotherSchemaTheRulesAndAPreviousImageWithoutDefinitions) {
  // -u: the schema set for the session and compiled.
  creer_base(dossier_ / "base.db", avant() + kApres +
                                       "insert into dba_users values ('DBA_USER', 'dba');"
                                       "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  ecrire_fichier(dossier_ / "regles", "PROCEDURE:P_NEW\nPACKAGE BODY:PKG_N\n");
  const resultat r =
      lancer_ici({"dba_user/dba@base.db", "-u:scott", "-x", "-s", "-q", "-b", "-d:old.txt", "-f:regles"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string attendu =
      entete("scott@base.db", "old.txt") + kDebut + "ALTER SESSION SET CURRENT_SCHEMA = \"SCOTT\";\n" +
      "DROP PROCEDURE \"p_low\";\n" + kRecreations +
      "-- Non repris : TABLE EMP (modifi\xE9)\n"
      "-- Non repris : INDEX EMP.IX_NEW (nouveau)\n"
      "-- Non repris : PROCEDURE P_LONG (ligne trop longue pour SQL*Plus)\n"
      "-- Non repris : PROCEDURE P_SLASH (ligne que SQL*Plus lirait comme une commande)\n"
      "-- Non repris : PACKAGE PKG_N (corps laiss\xE9 de c\xF4t\xE9 par -f:)\n"
      "-- Non repris : TRIGGER TRG_EMP (supprim\xE9)\n"
      "-- Non repris : VIEW V_EMP (modifi\xE9)\n";
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")), attendu);
  ASSERT_EQ(sqlplus("SCOTT_BASE.DB_RETOUR.SQL", "DBA_USER"), 0) << fichier("sqlplus.log");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:old.txt", "-o:apres.txt", "-f:regles"}).statut, 0);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT").find("\r\n[FUNCTION]"), std::string::npos);

  // Without the previous definitions: every re-creation listed, the drops
  // still written.
  std::remove((dossier_ / "old_SRC.txt").c_str());
  creer_base(dossier_ / "base.db", avant() + kApres);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt", "-o:sans.txt"}).statut, 0);
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt") + kDebut +
                "DROP PROCEDURE \"p_low\";\n"
                "DROP PROCEDURE \"P_NEW\";\n"
                "EXEC DBMS_UTILITY.COMPILE_SCHEMA(schema => 'SCOTT', compile_all => FALSE)\n"
                "-- Non repris : TABLE EMP (modifi\xE9)\n"
                "-- Non repris : INDEX EMP.IX_NEW (nouveau)\n"
                "-- Non repris : PROCEDURE p_amp (d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\n"
                "-- Non repris : PROCEDURE P_LONG (d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\n"
                "-- Non repris : PROCEDURE P_SLASH (d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\n"
                "-- Non repris : FUNCTION F_GONE (d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\n"
                "-- Non repris : PACKAGE PKG_N (corps encore dans le fichier)\n"
                "-- Non repris : PACKAGE BODY PKG (d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\n"
                "-- Non repris : TRIGGER TRG_EMP (supprim\xE9)\n"
                "-- Non repris : VIEW V_EMP (modifi\xE9)\n"
                "-- Non repris : TYPE T_ADR (d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\n"
                "-- Non repris : TYPE BODY T_ADR (d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\n");
}

TEST_F(Retour, WithTheReportTheScriptComesLast) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-r", "-d:old.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string fin = "D\xC3\xA9tail des diff\xC3\xA9rences dans le fichier SCOTT_BASE.DB_DETAIL.DIFF\n"
                          "Rapport dans le fichier SCOTT_BASE.DB_RAPPORT.HTML\n"
                          "Script de retour dans le fichier SCOTT_BASE.DB_RETOUR.SQL\n";
  ASSERT_GT(r.sortie.size(), fin.size());
  EXPECT_EQ(r.sortie.substr(r.sortie.size() - fin.size()), fin);
  // The report and the script tell of the same differences.
  EXPECT_NE(fichier("SCOTT_BASE.DB_RAPPORT.HTML").find("<b>PROCEDURE</b> P_SLASH"), std::string::npos);
  EXPECT_NE(fichier("SCOTT_BASE.DB_RETOUR.SQL").find("-- Non repris : PROCEDURE P_SLASH ("), std::string::npos);
}

TEST_F(Retour, NoDifferenceAtAll) {
  creer_base(dossier_ / "base.db", avant());
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")), entete("scott@base.db", "old.txt") + kDebut);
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
// it, with what came before done and nothing after.
TEST_F(Retour, TheStandInsSqlPlusStopsAtALineItCannotTake) {
  const std::string debut = std::string(kDebut) + "DROP PROCEDURE \"p_low\";\n";
  const std::string suite = "DROP PROCEDURE \"P_NEW\";\n";
  const std::vector<std::pair<std::string, int>> mauvaises = {
      {"SELECT 1 FROM dual;\n", 5},
      {"DROP VIEW V_EMP;\n", 5},
      {"CREATE OR REPLACE procedure q is\n.\nbegin null; end;\n/\n", 6},
      {"CREATE OR REPLACE procedure q is\n" + std::string(2500, '-') + "\n/\n", 6},
  };
  for (const auto& [mauvaise, numero] : mauvaises) {
    SCOPED_TRACE(mauvaise.substr(0, 40));
    creer_base(dossier_ / "base.db", avant() + kApres);
    ecrire_fichier(dossier_ / "script.sql", debut + mauvaise + suite);
    EXPECT_NE(sqlplus("script.sql"), 0);
    EXPECT_NE(fichier("sqlplus.log").find("script.sql:" + std::to_string(numero) + ": "), std::string::npos)
        << fichier("sqlplus.log");
    ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-o:apres.txt"}).statut, 0);
    const std::string image = fichier("apres.txt");
    EXPECT_EQ(image.find("\r\np_low\t"), std::string::npos);
    EXPECT_NE(image.find("\r\nP_NEW\t"), std::string::npos);
  }
}

// On random schemas changed at random: the script, run, leaves no
// difference of stored code but the units it lists with a reason, and every
// other difference is one line it lists.
TEST(RetourAleatoire, TheScriptTakesTheCodeBackToTheImage) {
  for (unsigned int essai = 0; essai < 8; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    dossier_temporaire d;
    const std::string compte = "insert into dba_users values ('SCOTT', 'tiger');";
    creer_base(d / "base.db", compte + generateur(essai + 500, "SCOTT").sql());
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-o:A.txt"}, d.chemin).statut, 0);
    creer_base(d / "base.db", compte + generateur(essai + 900, "SCOTT").sql());
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:A.txt", "-o:B.txt"}, d.chemin).statut, 0);
    const std::string script = lire_fichier(d / "SCOTT_BASE.DB_RETOUR.SQL");
    const std::string c = "'" + dossier_build() + "/standin/standin_sqlplus' '" + d / "base.db" + "' SCOTT '" +
                          d / "SCOTT_BASE.DB_RETOUR.SQL" + "' 2> '" + d / "sqlplus.log" + "'";
    ASSERT_EQ(std::system(c.c_str()), 0) << lire_fichier(d / "sqlplus.log");
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-d:A.txt", "-o:C.txt"}, d.chemin).statut, 0);
    // What the script lists, by SECTION NAME.
    std::set<std::string> listes;
    std::istringstream lignes(script);
    std::string l;
    while (std::getline(lignes, l)) {
      if (l.rfind("-- Non repris : ", 0) != 0) continue;
      listes.insert(l.substr(16, l.rfind(" (") - 16));
    }
    std::set<std::string> restent;
    for (const ligne_differences& ld : lignes_du_fichier_differences(lire_fichier(d / "SCOTT_BASE.DB_DIFF.TXT")))
      restent.insert(ld.section + " " + ld.nom);
    EXPECT_EQ(restent, listes);
  }
}

}  // namespace
