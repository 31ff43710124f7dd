// -x: the STATUS, COMMENT and PARTITION sections, after INDEX EXPRESSION:
// invalid objects with their compile errors, the comments of tables and
// columns, how tables are partitioned.
#include <gtest/gtest.h>

#include "outils.h"

namespace {

// The tests that need other data append statements to this text instead of editing the fixture, so
// they all start from the same rows.
const std::string kSchema = fixture("statut");

// Each error is written line-position-text, and the errors follow one another with no separator:
// the adjacent literals join as "...ignored12-5-PLS-00201...". The line feed inside the second
// message belongs to the checksum text.
const char kErreurs[] = "10-3-PL/SQL: Statement ignored" "12-5-PLS-00201: identifier 'TAUX' must be\ndeclared";
// Partitioning kind, subpartitioning kind and interval, each followed by a dash. This prefix is
// repeated before each key column, so the checksum text of VENTES contains it twice.
const char kIntervalle[] = "RANGE-HASH-NUMTOYMINTERVAL(1,'MONTH')-";

// The three sections of the fixture, each object with the text its
// checksum covers, derived from it: errors as Oracle writes them, comments
// without their final blanks, partitioning as stored.
std::map<std::string, objets> sections_attendues() {
  // A table's text joins name, type, length, precision, scale and nullable for each column, with 0
  // for a missing number: NOM, VARCHAR2, 100, 0, 0, N gives NOMVARCHAR210000N. An invalid object
  // without errors is "--", the two dashes with nothing around them. A missing interval likewise
  // leaves two dashes, as in LIST-NONE--. In key columns, P marks the partition key and S the
  // subpartition key.
  return {
      {"TABLE",
       {{"CLIENTS", "NOMVARCHAR210000NPRENOMVARCHAR210000Y"},
        {"CLIENTS_PAYS", "PAYSCHAR200NREGIONCHAR300N"},
        {"VENTES", "DATE_VENTEDATE700NID_CLIENTNUMBER22100N"}}},
      {"VIEW", {{"V_CLIENTS", "SELECTNOMFROMCLIENTS"}}},
      {"STATUS", {{"PACKAGE BODY PKG_FACTURATION", kErreurs}, {"VIEW V_CLIENTS", "--"}}},
      {"COMMENT",
       {{"CLIENTS", "Les clients de l'agence"},
        {"CLIENTS.NOM", "Nom d'usage\nou raison sociale"},
        {"JOB_HISTORY", "Historique"},
        {"JOBS", "Les m\xE9tiers"},
        {"V_CLIENTS", "Vue \"publique\" des clients"},
        {"V_CLIENTS.NOM", "Le nom"}}},
      {"PARTITION",
       {{"CLIENTS_PAYS", "LIST-NONE--P-PAYSLIST-NONE--P-REGION"},
        {"VENTES", std::string(kIntervalle) + "P-DATE_VENTE" + kIntervalle + "S-ID_CLIENT"}}},
  };
}

class Statut : public test_dossier {
 protected:
  // Runs before each test, so what one test changes in its base does not reach the next.
  void SetUp() override { creer_base(dossier_ / "base.db", kSchema); }
};

TEST_F(Statut, ThreeSectionsAfterTheIndexExpressions) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue_x(sections_attendues()));
  // The expected end of the output starts at INDEX EXPRESSION, which has no object here. Each new
  // section then adds a progress text per object and closes with its count: 2, 6 and 2.
  std::string fin = fin_section("INDEX EXPRESSION", 0);
  for (const char* s : {"STATUS", "COMMENT", "PARTITION"}) {
    const objets o = sections_attendues().at(s);
    for (const auto& objet : o) fin += progression(s, objet.first);
    fin += fin_section(s, static_cast<int>(o.size()));
  }
  fin += sections_vides_apres("PARTITION");
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  // Their definitions: an error a line (its own line feeds kept), INVALID
  // alone without errors; a comment's lines without their final blanks; the
  // partitioning clause.
  const auto c = [](const std::string& t) { return crc_hexa(t); };
  // Each block has a header with section, name and checksum, then the definition with "|" before
  // each line. The checksum covers the text of sections_attendues, not the lines shown: V_CLIENTS
  // displays INVALID but carries the checksum of "--". The partitioning clause gathers the key
  // columns, so CLIENTS_PAYS shows (PAYS, REGION) once.
  const std::string definitions = crlf(
      "\n= STATUS\tPACKAGE BODY PKG_FACTURATION\t" + c(kErreurs) +
      "\n|10:3 PL/SQL: Statement ignored\n|12:5 PLS-00201: identifier 'TAUX' must be\n|declared\n"
      "\n= STATUS\tVIEW V_CLIENTS\t" + c("--") + "\n|INVALID\n"
      "\n= COMMENT\tCLIENTS\t" + c("Les clients de l'agence") + "\n|Les clients de l'agence\n"
      "\n= COMMENT\tCLIENTS.NOM\t" + c("Nom d'usage\nou raison sociale") + "\n|Nom d'usage\n|ou raison sociale\n"
      "\n= COMMENT\tJOB_HISTORY\t" + c("Historique") + "\n|Historique\n"
      "\n= COMMENT\tJOBS\t" + c("Les m\xE9tiers") + "\n|Les m\xE9tiers\n"
      "\n= COMMENT\tV_CLIENTS\t" + c("Vue \"publique\" des clients") + "\n|Vue \"publique\" des clients\n"
      "\n= COMMENT\tV_CLIENTS.NOM\t" + c("Le nom") + "\n|Le nom\n"
      "\n= PARTITION\tCLIENTS_PAYS\t" + c("LIST-NONE--P-PAYSLIST-NONE--P-REGION") +
      "\n|PARTITION BY LIST (PAYS, REGION)\n"
      "\n= PARTITION\tVENTES\t" + c(std::string(kIntervalle) + "P-DATE_VENTE" + kIntervalle + "S-ID_CLIENT") +
      "\n|PARTITION BY RANGE (DATE_VENTE) SUBPARTITION BY HASH (ID_CLIENT) INTERVAL (NUMTOYMINTERVAL(1,'MONTH'))\n");
  const std::string src = fichier("SCOTT_BASE.DB_SRC.TXT");
  EXPECT_EQ(fin_de(src, definitions), definitions);
}

TEST_F(Statut, WithoutTheSwitchNothingOfThem) {
  const std::string trace = dossier_ / "trace";
  const resultat r = lancer_ici({"scott/tiger@base.db"}, {{"KELVANE_STANDIN_TRACE", trace}});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // A copy of the full expectation with the three sections taken out; the rest must be unchanged
  // without -x.
  std::map<std::string, objets> base = sections_attendues();
  for (const char* s : {"STATUS", "COMMENT", "PARTITION"}) base.erase(s);
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue(base));
  // The result file alone could not tell a section that was never queried from one that was read
  // and dropped. The trace shows that no statement named these views.
  const std::string t = lire_fichier(trace);
  for (const char* vue : {"user_objects", "user_errors", "user_tab_comments", "user_part_tables"})
    EXPECT_EQ(t.find(vue), std::string::npos) << vue;
}

// An object that became invalid, one repaired since, one invalid both times
// for other errors; a comment edited, one given final blanks; an interval
// changed and a partition added.
TEST_F(Statut, TheThreeWaysAnObjectShowsInTheDifferenceFile) {
  // This run writes the reference file and must come before the base is changed, or there would be
  // nothing to compare.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-o:hier.txt"}).statut, 0);
  // Five of these changes must show. The blanks and the tab added to the JOBS comment must not, as
  // final blanks are outside its checksum, nor must the key row of kind TABLE PARTITION, since it
  // does not describe a table's own partitioning.
  creer_base(dossier_ / "base.db",
             kSchema +
                 "update dba_objects set status = 'VALID' where object_name = 'PKG_FACTURATION';"
                 "delete from dba_errors where name = 'PKG_FACTURATION';"
                 "insert into dba_objects values ('SCOTT', 'P_NEW', 'PROCEDURE', 'INVALID', '2026-12-24 17:05:00');"
                 "insert into dba_errors values ('SCOTT', 'V_CLIENTS', 'VIEW', 1, 0, 0,"
                 " 'ORA-00904: \"NOM\": invalid identifier', 'ERROR', 904);"
                 "update dba_col_comments set comments = 'Nom d''usage' where column_name = 'NOM' and"
                 " table_name = 'CLIENTS';"
                 "update dba_tab_comments set comments = comments || '  ' || char(9) where table_name = 'JOBS';"
                 "update dba_part_tables set interval = 'NUMTOYMINTERVAL(3,''MONTH'')' where table_name = 'VENTES';"
                 "insert into dba_part_key_columns values ('SCOTT', 'SYS_P1234', 'TABLE PARTITION', 'X', 1);");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt", "-e", "-q"});
  // Status 2 reports that the run succeeded and found differences; the failing runs below end with
  // 1.
  EXPECT_EQ(r.statut, 2) << r.sortie;
  // The interval is part of the repeated prefix, so going from 1 to 3 months alters the text of
  // VENTES in two places but counts as one difference.
  const std::string trois = "RANGE-HASH-NUMTOYMINTERVAL(3,'MONTH')-";
  // Three lines under STATUS, one under COMMENT and one under PARTITION make the total of 5. The
  // last literal is split after \xE9 because a hexadecimal escape takes in all the hex digits that
  // follow, and the next letter is an e.
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n"
            "\r\n\r\n[STATUS]\r\n\r\n"
            "PACKAGE BODY PKG_FACTURATION\t" + crc_hexa(kErreurs) + "\t(pas dans BDD)\r\n"
            "PROCEDURE P_NEW\t" + crc_hexa("--") + "\t(pas dans fichier)\r\n"
            "VIEW V_CLIENTS\t" + crc_hexa("0-0-ORA-00904: \"NOM\": invalid identifier") + " (BDD)\t" +
            crc_hexa("--") + " (Fichier)\r\n"
            "\r\n\r\n[COMMENT]\r\n\r\n"
            "CLIENTS.NOM\t" + crc_hexa("Nom d'usage") + " (BDD)\t" + crc_hexa("Nom d'usage\nou raison sociale") +
            " (Fichier)\r\n"
            "\r\n\r\n[PARTITION]\r\n\r\n"
            "VENTES\t" + crc_hexa(trois + "P-DATE_VENTE" + trois + "S-ID_CLIENT") + " (BDD)\t" +
            crc_hexa(std::string(kIntervalle) + "P-DATE_VENTE" + kIntervalle + "S-ID_CLIENT") + " (Fichier)\r\n"
            "\r\n\r\n5 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
}

TEST_F(Statut, AFailingQueryFailsTheRun) {
  // One view from each of the three sections, so that a failure is tried in STATUS, COMMENT and
  // PARTITION.
  for (const char* vue : {"user_errors", "user_col_comments", "user_subpart_key_columns"}) {
    SCOPED_TRACE(vue);
    creer_base(dossier_ / "base.db", kSchema + "insert into standin_faults values ('execute', '" + vue +
                                         "', null, 942, 'ORA-00942: table or view does not exist');");
    // Puts a known text where the result goes. Finding it intact after the run shows that a failed
    // extraction does not overwrite an earlier result.
    ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "avant");
    const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find(" 942 : ORA-00942: table or view does not exist\n"), std::string::npos) << r.sortie;
    EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), "avant");
  }
}

TEST_F(Statut, ADictionaryFileWithoutTheViewsFailsOnlyWithTheSwitch) {
  // Starts from another fixture and drops the seven tables behind the three sections. The plain
  // run must still end with 0, which shows that it does not need them; with -x the error names
  // STATUS, the first of the three to be read.
  creer_base(dossier_ / "base.db",
             fixture("emp") + "drop table dba_objects; drop table dba_errors; drop table dba_tab_comments;"
                              "drop table dba_col_comments; drop table dba_part_tables;"
                              "drop table dba_part_key_columns; drop table dba_subpart_key_columns;");
  EXPECT_EQ(lancer_ici({"scott/tiger@base.db", "-q"}).statut, 0);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_NE(r.sortie.find("Erreur de lecture de la section STATUS"), std::string::npos) << r.sortie;
}

}  // namespace
