// -x: the COLUMN DEFAULT and INDEX EXPRESSION sections, after JOB: column
// defaults, virtual columns' expressions and function-based indexes.
#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Checks the sections that -x adds for column defaults and index expressions: their canonical
// texts, their definitions with -s and their part in a comparison. The tests start from one
// fixture, run the program, and for the comparisons change the dictionary with SQL updates before
// a second run. The expected image is written out by hand in one function, and the sums elsewhere
// are computed from the same canonical texts. The last tests cover failing queries, the DBA run
// and a dictionary with no defaults at all.
const std::string kSchema = fixture("defauts");

// The image of kSchema with -x, every canonical text derived from the fixture.
std::map<std::string, objets> sections_attendues() {
  // Two examples with the stored texts shown further down: "SCOTT"."ISEQ$$_74561".nextval loses
  // its owner, its first quote and its number, then goes to capitals as ISEQ$$".NEXTVAL. The
  // sequence numbered 80112 ends up with the same text. Entries follow the column order of the
  // table, so STATUT comes before NOM_MAJ, and NOM has none because it has no default. INDEX shows
  // just generated names such as SYS_NC00005$, which say nothing about the expression behind them.
  return {
      {"TABLE",
       {{"CLIENTS", "IDNUMBER2200NNOMVARCHAR210000NSTATUTCHAR100YNOM_MAJVARCHAR210000Y"},
        {"FACTURES", "NUMERONUMBER2200NCREE_LEDATE700YCLIENTNUMBER2200YREMISENUMBER2200Y"}}},
      {"INDEX",
       {{"CLIENTS.IX_CLIENTS_NOM", "NONUNIQUESYS_NC00005$ASC"},
        {"FACTURES.IX_FACTURES_2", "NONUNIQUESYS_NC00007$ASCNONUNIQUESYS_NC00008$ASC"},
        {"FACTURES.IX_FACTURES_DATE", "NONUNIQUESYS_NC00006$DESC"}}},
      // The owner's qualifier and the first double quote removed, as in a
      // view; the identity sequences' numbers dropped.
      {"COLUMN DEFAULT",
       {{"CLIENTS.ID", "ISEQ$$\".NEXTVAL"},
        {"CLIENTS.STATUT", "'N'"},
        {"CLIENTS.NOM_MAJ", "UPPER(NOM\")"},
        {"FACTURES.NUMERO", "ISEQ$$\".NEXTVAL"},
        {"FACTURES.CREE_LE", "SYSDATE"},
        {"FACTURES.CLIENT", "F_CLIENT_DEFAUT()"},
        {"FACTURES.REMISE", "NULL"}}},
      // Each row: its position, "-", its expression.
      {"INDEX EXPRESSION",
       {{"CLIENTS.IX_CLIENTS_NOM", "1-UPPER(NOM\")"},
        {"FACTURES.IX_FACTURES_2", "1-TRUNC(CREE_LE\")2-F\"(\"CLIENT\")"},
        {"FACTURES.IX_FACTURES_DATE", "1-CREE_LE\""}}},
  };
}

class Defauts : public test_dossier {
 protected:
  void SetUp() override { creer_base(dossier_ / "base.db", kSchema); }
};

TEST_F(Defauts, TwoSectionsAfterTheJobs) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue_x(sections_attendues()));
  // Starting from the end of JOB pins the place of the two sections. They count 7 columns and 3
  // indexes; IX_FACTURES_2 has two expressions but is one object.
  const std::string fin = fin_section("JOB", 0) + progression("COLUMN DEFAULT", "CLIENTS.ID") +
                          progression("COLUMN DEFAULT", "CLIENTS.STATUT") +
                          progression("COLUMN DEFAULT", "CLIENTS.NOM_MAJ") +
                          progression("COLUMN DEFAULT", "FACTURES.NUMERO") +
                          progression("COLUMN DEFAULT", "FACTURES.CREE_LE") +
                          progression("COLUMN DEFAULT", "FACTURES.CLIENT") +
                          progression("COLUMN DEFAULT", "FACTURES.REMISE") + fin_section("COLUMN DEFAULT", 7) +
                          progression("INDEX EXPRESSION", "CLIENTS.IX_CLIENTS_NOM") +
                          progression("INDEX EXPRESSION", "FACTURES.IX_FACTURES_2") +
                          progression("INDEX EXPRESSION", "FACTURES.IX_FACTURES_DATE") +
                          fin_section("INDEX EXPRESSION", 3) + sections_vides_apres("INDEX EXPRESSION");
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
}

TEST_F(Defauts, DefinitionsAsStored) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string definitions = fichier("SCOTT_BASE.DB_SRC.TXT");
  const auto crc = [](const std::string& texte) { return crc_hexa(texte); };
  // Definitions keep the text as stored, each line after a "|", including the blanks around 'N'
  // and the sequence number. The sum beside them is that of the canonical text, so two definitions
  // can differ and still have equal sums.
  const std::string attendu = crlf(
      "\n= COLUMN DEFAULT\tCLIENTS.ID\t" + crc("ISEQ$$\".NEXTVAL") + "\n|\"SCOTT\".\"ISEQ$$_74561\".nextval\n"
      "\n= COLUMN DEFAULT\tCLIENTS.STATUT\t" + crc("'N'") + "\n| 'N' \n"
      "\n= COLUMN DEFAULT\tCLIENTS.NOM_MAJ\t" + crc("UPPER(NOM\")") + "\n|UPPER(\"NOM\")\n"
      "\n= COLUMN DEFAULT\tFACTURES.NUMERO\t" + crc("ISEQ$$\".NEXTVAL") + "\n|\"ISEQ$$_80112\".nextval\n"
      "\n= COLUMN DEFAULT\tFACTURES.CREE_LE\t" + crc("SYSDATE") + "\n|sysdate\n"
      "\n= COLUMN DEFAULT\tFACTURES.CLIENT\t" + crc("F_CLIENT_DEFAUT()") + "\n|scott.f_client_defaut()\n"
      "\n= COLUMN DEFAULT\tFACTURES.REMISE\t" + crc("NULL") + "\n|NULL\n"
      "\n= INDEX EXPRESSION\tCLIENTS.IX_CLIENTS_NOM\t" + crc("1-UPPER(NOM\")") + "\n|1-UPPER(\"NOM\")\n"
      "\n= INDEX EXPRESSION\tFACTURES.IX_FACTURES_2\t" + crc("1-TRUNC(CREE_LE\")2-F\"(\"CLIENT\")") +
      "\n|1-TRUNC(\"CREE_LE\")\n|2-\"SCOTT\".\"F\"(\"CLIENT\")\n"
      "\n= INDEX EXPRESSION\tFACTURES.IX_FACTURES_DATE\t" + crc("1-CREE_LE\"") + "\n|1-\"CREE_LE\"\n");
  // The sections before these also have definitions, so just the end of the file is compared.
  EXPECT_EQ(fin_de(definitions, attendu), attendu);
}

TEST_F(Defauts, WhatChangesAndWhatDoesNot) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-o:hier.txt"}).statut, 0);
  // Another database: the identity sequences numbered otherwise, and
  // nothing else changed.
  creer_base(dossier_ / "base.db",
             kSchema + "update dba_tab_columns set data_default = replace(replace(data_default,"
                       " '74561', '90210'), '80112', '3');");
  // The new numbers differ in length too, 80112 becoming 3, so the digits must be dropped whatever
  // their count. With -e, status 0 means no difference.
  resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt", "-e"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\nAucune diff\xE9rence constat\xE9" "e\r\n");
  // A default edited, an index rebuilt on another expression: only the new
  // sections see them.
  creer_base(dossier_ / "base.db",
             kSchema + "update dba_tab_columns set data_default = '''A''' where column_name = 'STATUT';"
                       "update dba_ind_expressions set column_expression = 'UPPER(TRIM(\"NOM\"))'"
                       " where index_name = 'IX_CLIENTS_NOM';");
  r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt", "-e"});
  // With -e, differences give status 2; they do not mean that the run failed.
  EXPECT_EQ(r.statut, 2) << r.sortie;
  // TABLE is not listed although a default of CLIENTS changed, because the canonical text of a
  // column leaves its default out. INDEX is silent as well, since the generated column name is the
  // same.
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n"
            "\r\n\r\n[COLUMN DEFAULT]\r\n\r\n"
            "CLIENTS.STATUT\t" + crc_hexa("'A'") + " (BDD)\t" + crc_hexa("'N'") + " (Fichier)\r\n"
            "\r\n\r\n[INDEX EXPRESSION]\r\n\r\n"
            "CLIENTS.IX_CLIENTS_NOM\t" + crc_hexa("1-UPPER(TRIM(NOM\"))") + " (BDD)\t" +
            crc_hexa("1-UPPER(NOM\")") + " (Fichier)\r\n"
            "\r\n\r\n2 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
}

TEST_F(Defauts, AnEarlierImageWithoutThemComparesTheRest) {
  // An image of -x taken before the two sections existed: up to JOB.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-o:hier.txt"}).statut, 0);
  std::string hier = fichier("hier.txt");
  // Cuts from the line end before the title to the end of the file, so the JOB section stays well
  // formed.
  hier.erase(hier.find("\r\n[COLUMN DEFAULT]"));
  ecrire_fichier(dossier_ / "hier.txt", hier);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt", "-e", "-q"});
  // The database has 7 defaults and 3 expressions, yet none is reported as new: these sections,
  // absent from the earlier image, are named on the console and left out of the count. This
  // differs from a missing TABLE section, whose objects are all listed.
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::string fin =
      "Lecture du fichier \xC3\xA0 comparer hier.txt\n" +
      lignes_absentes("COLUMN DEFAULT") +
      "Aucune diff\xC3\xA9rence constat\xC3\xA9" "e\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
}

TEST_F(Defauts, AFailingQueryFailsTheRun) {
  // Each text is a piece of the query that must fail. The database is built again in each pass, so
  // the fault of the first pass is gone in the second.
  for (const char* vue : {"user_tab_columns utc, user_tables ut where ut.table_name = utc.table_name and",
                          "user_ind_expressions"}) {
    SCOPED_TRACE(vue);
    creer_base(dossier_ / "base.db", kSchema + "insert into standin_faults values ('execute', '" + vue +
                                         "', null, 942, 'ORA-00942: table or view does not exist');");
    ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "avant");
    const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find(" 942 : ORA-00942: table or view does not exist\n"), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find("Image incompl\xC3\xA8te, fichier SCOTT_BASE.DB.TXT non \xC3\xA9" "crit\n"),
              std::string::npos);
    // One failed section is enough to give up the whole image, and the earlier file keeps its
    // content.
    EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), "avant");
  }
}

TEST_F(Defauts, TheDbaFormsOnTheOwnersViews) {
  // The extra account needs its DBA role, or its sections would fail with error 942.
  creer_base(dossier_ / "base.db", kSchema + "insert into dba_users values ('DBA_USER', 'dba');"
                                             "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-o:proprio.txt"}).statut, 0);
  ASSERT_EQ(lancer_ici({"dba_user/dba@base.db", "-u:scott", "-x", "-s", "-o:dba.txt"}).statut, 0);
  EXPECT_EQ(fichier("dba.txt"), fichier("proprio.txt"));
  // With -s the definitions go beside the image under its name plus _SRC, and they must match
  // between the two runs as well.
  EXPECT_EQ(fichier("dba_SRC.txt"), fichier("proprio_SRC.txt"));
}

TEST_F(Defauts, ADictionaryFileWithoutDefaultsHasNone) {
  // A stand-in file made before the column was kept.
  creer_base(dossier_ / "base.db", fixture("emp") + "alter table dba_tab_columns drop column data_default;");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue_x({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
}

}  // namespace
