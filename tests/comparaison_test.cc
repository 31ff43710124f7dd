// Runs with -d: the difference file, the console and the exit status.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Runs the program on a small database file with -d and checks three things byte by byte: the
// difference file, the end of the console and the exit status. A test builds base.db, writes an
// earlier image by hand or has a first run produce it, then runs the comparison in its own
// temporary folder. Expected console text is UTF-8, while expected file text is Latin-1 with CRLF,
// so the same word is spelled with different escapes in the two. The later fixture drops the
// shared schema for one of its own with two near-identical table names.
const std::string kSchema = fixture("comparaison");

const char kDiff[] = "SCOTT_BASE.DB_DIFF.TXT";

class Comparaison : public testing::Test {
 protected:
  // Tests that need another schema call creer_base again on the same path; the later content
  // replaces this one rather than adding to it.
  void SetUp() override { creer_base(dossier_ / "base.db", kSchema); }
  // The connect string goes first and the options keep their order. Use lancer directly when the
  // database has another name, as the test on b:a.db does.
  resultat comparer(const std::vector<std::string>& options, const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> args = {"scott/tiger@base.db"};
    args.insert(args.end(), options.begin(), options.end());
    return lancer(args, dossier_.chemin, env);
  }
  // The console that ends a successful comparison with `total` differences.
  static std::string fin_console(const std::string& ancienne, int total) {
    // The "\r" lets the outcome overwrite the progress text on a terminal, so both stand on one
    // console line here. A literal is cut after \xA9 when an "e" follows: a hex escape takes in
    // every hex digit after it, and "\xA9e" would be read as one escape. No cut is needed before
    // "r".
    return "Lecture du fichier \xC3\xA0 comparer " + ancienne + "\n" +
           "Ecriture des diff\xC3\xA9rences dans le fichier " + kDiff + "\r" +
           (total ? std::to_string(total) + " diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s), voir le fichier " + kDiff + "\n"
                  : std::string("Aucune diff\xC3\xA9rence constat\xC3\xA9" "e\n"));
  }
  std::string fichier(const std::string& nom) { return lire_fichier(dossier_ / nom); }
  // GoogleTest makes a new fixture object for each test, so tests share no files.
  dossier_temporaire dossier_;
};

TEST_F(Comparaison, EachKindOfDifferenceInTheOrderOfTheLists) {
  // Each entry sets up one case: EMP and V carry the sums of the current definitions, dept differs
  // from DEPT in case and in sum, and OLD_T, f and A_F no longer exist. There is no PROCEDURE
  // section at all, so P can appear on the database side alone. FUNCTION lists f before A_F to
  // show that the result is sorted.
  ecrire_fichier(dossier_ / "old.txt",
                 "** image v0.6 **\r\n\r\n\r\n[TABLE]\r\n*******\r\n\r\n"
                 "EMP\t" + crc_hexa("EMPNONUMBER2240N") + "\r\n"
                 "dept\t00000001\r\n"
                 "OLD_T\t0000abcd\r\n"
                 "\r\n[INDEX]\r\n*******\r\n\r\n"
                 "X.Y\t00000001\r\nX.Y\t00000001\r\n"   // twice: not reported
                 "\r\n[FUNCTION]\r\n**********\r\n\r\n"
                 "f\t00000002\r\nA_F\t00000003\r\n"
                 "\r\n[VIEW]\r\n******\r\n\r\n"
                 "V\t" + crc_hexa("SELECT1FROMDUAL") + "\r\n");
  // The new image gets a name of its own, so its content and the folder list can be checked
  // separately from old.txt.
  const resultat r = comparer({"-d:old.txt", "-o:image.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // The five are DEPT, OLD_T, P, A_F and f; the repeated X.Y does not count.
  const std::string attendu_sortie_fin = fin_console("old.txt", 5);
  EXPECT_EQ(fin_de(r.sortie, attendu_sortie_fin), attendu_sortie_fin);
  // INDEX and VIEW get no heading because nothing is reported in them. The entry dept is paired
  // with DEPT in spite of its case and shown under the database's spelling, with both sums.
  // Entries found on one side carry one sum and a note saying which side lacks them.
  EXPECT_EQ(fichier(kDiff),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\n"
            "\r\n\r\n[TABLE]\r\n\r\n"
            "DEPT\t" + crc_hexa("DEPTNONUMBER2220N") + " (BDD)\t00000001 (Fichier)\r\n"
            "OLD_T\t0000abcd\t(pas dans BDD)\r\n"
            "\r\n\r\n[PROCEDURE]\r\n\r\n"
            "P\t" + crc_hexa("PROCEDUREPISBEGINNULL;END;") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n[FUNCTION]\r\n\r\n"
            "A_F\t00000003\t(pas dans BDD)\r\n"
            "f\t00000002\t(pas dans BDD)\r\n"
            "\r\n\r\n5 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
  // A canonical table text joins name, type, length, precision, scale and nullability of each
  // column: DEPTNO, NUMBER, 22, 2, 0, N gives DEPTNONUMBER2220N. What the earlier image held must
  // not leak into the new one.
  EXPECT_EQ(fichier("image.txt"),
            image_attendue({{"TABLE", {{"DEPT", "DEPTNONUMBER2220N"}, {"EMP", "EMPNONUMBER2240N"}}},
                            {"PROCEDURE", {{"P", "PROCEDUREPISBEGINNULL;END;"}}},
                            {"VIEW", {{"V", "SELECT1FROMDUAL"}}}}));
  // The exact list also shows that no working file stays behind.
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{kDiff, "base.db", "image.txt", "old.txt"}));
}

TEST_F(Comparaison, AnEmptyPreviousImageListsTheWholeSchema) {
  // An empty file is a valid earlier image with no entries, not a read error. Sections missing
  // from it count as empty, so DEPT, EMP, P and V make four differences. The status is still 0,
  // since -e is not given.
  ecrire_fichier(dossier_ / "old.txt", "");
  const resultat r = comparer({"-d:old.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier(kDiff),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\n"
            "\r\n\r\n[TABLE]\r\n\r\n"
            "DEPT\t" + crc_hexa("DEPTNONUMBER2220N") + "\t(pas dans fichier)\r\n"
            "EMP\t" + crc_hexa("EMPNONUMBER2240N") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n[PROCEDURE]\r\n\r\n"
            "P\t" + crc_hexa("PROCEDUREPISBEGINNULL;END;") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n[VIEW]\r\n\r\n"
            "V\t" + crc_hexa("SELECT1FROMDUAL") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n4 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
}

TEST_F(Comparaison, AnEmptySchemaListsThePreviousImageInAscendingOrder) {
  creer_base(dossier_ / "base.db", "insert into dba_users values ('SCOTT', 'tiger');");
  // This input has bare LF line ends, no banner, no asterisks under the title and sums of one
  // digit. It must still be read, and the sum 1 comes out padded as 00000001.
  ecrire_fichier(dossier_ / "old.txt", "[TRIGGER]\nzed\t1\nAlpha\t2\nbeta\t3\n");
  const resultat r = comparer({"-d:old.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier(kDiff),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\n"
            "\r\n\r\n[TRIGGER]\r\n\r\n"
            "Alpha\t00000002\t(pas dans BDD)\r\n"
            "beta\t00000003\t(pas dans BDD)\r\n"
            "zed\t00000001\t(pas dans BDD)\r\n"
            "\r\n\r\n3 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
}

TEST_F(Comparaison, LastRunsImageUnderTheDefaultNameIsComparedAsItWas) {
  ASSERT_EQ(comparer({}).statut, 0);
  // Kept to prove later that the third run really replaced the file.
  const std::string image_avant = fichier("SCOTT_BASE.DB.TXT");

  // Unchanged: no difference.
  resultat r = comparer({"-d:SCOTT_BASE.DB.TXT"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Without differences the sentence follows the heading directly, with no blank lines and no
  // section title.
  EXPECT_EQ(fichier(kDiff),
            "Comparaison BDD scott@base.db   par rapport au fichier SCOTT_BASE.DB.TXT\r\n"
            "Aucune diff\xE9rence constat\xE9" "e\r\n");
  EXPECT_EQ(fin_de(r.sortie, fin_console("SCOTT_BASE.DB.TXT", 0)), fin_console("SCOTT_BASE.DB.TXT", 0));

  // A new table shows against the earlier image, which is then replaced.
  creer_base(dossier_ / "base.db",
             std::string(kSchema) + "insert into dba_tables values ('SCOTT', 'NEW');"
                                    "insert into dba_tab_columns values ('SCOTT', 'NEW', 'C', 'CHAR', 1, null, null, 'Y', 1, null);");
  // The file to compare is also the one this run writes. If the new image were compared with
  // itself, NEW would be on both sides and nothing would be reported.
  r = comparer({"-d:SCOTT_BASE.DB.TXT", "-t"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier(kDiff),
            "Comparaison BDD scott@base.db   par rapport au fichier SCOTT_BASE.DB.TXT\r\n"
            "\r\n\r\n[TABLE]\r\n\r\n"
            "NEW\t" + crc_hexa("CCHAR100Y") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n1 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
  EXPECT_NE(fichier("SCOTT_BASE.DB.TXT"), image_avant);
  EXPECT_NE(fichier("SCOTT_BASE.DB.TXT").find("NEW\t"), std::string::npos);
  // The time taken varies from run to run, so the line that -t adds is searched for by its
  // beginning instead of being compared whole.
  EXPECT_NE(r.sortie.find("\nDur\xC3\xA9" "e traitement "), std::string::npos);
}

struct cas_a_comparer {
  const char* option;
  const char* nom;  // as the messages show it
};

// Comparaison already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PrecedenteIllisible : public Comparaison, public testing::WithParamInterface<cas_a_comparer> {};

TEST_P(PrecedenteIllisible, EndsWithStatus1AfterInstallingTheNewImage) {
  // Made for every case, hence its place in the folder list below. On Linux a directory can be
  // opened for reading and fails at the first read, yet the message expected is the one for a file
  // that cannot be opened.
  mkdir((dossier_ / "dossier").c_str(), 0700);
  const resultat r = comparer({GetParam().option, "-t"});
  EXPECT_EQ(r.statut, 1);
  const std::string fin = std::string("Lecture du fichier \xC3\xA0 comparer ") + GetParam().nom + "\n" +
                          "Erreur d'ouverture du fichier \xC3\xA0 comparer " + GetParam().nom +
                          "\nComparaison impossible\n";
  // The failure text must be the very end of the console, so -t adds no duration after it.
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  // The image is complete up to its VIEW section although the comparison failed, and the list
  // below shows that no difference file was started.
  EXPECT_NE(fichier("SCOTT_BASE.DB.TXT").find("[VIEW]"), std::string::npos);
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"SCOTT_BASE.DB.TXT", "base.db", "dossier"}));
}

// An empty name after -d: still asks for a comparison and fails with an empty name in the
// messages; it does not switch the option off.
INSTANTIATE_TEST_SUITE_P(Cas, PrecedenteIllisible,
                         testing::Values(cas_a_comparer{"-d:absent.txt", "absent.txt"},
                                         cas_a_comparer{"-d:dossier", "dossier"},
                                         cas_a_comparer{"-d:", ""}));

TEST_F(Comparaison, ADifferenceFileThatCannotBeOpened) {
  ecrire_fichier(dossier_ / "old.txt", "");
  // A directory under the file's name blocks the opening even for root, whom permission bits would
  // not stop.
  mkdir((dossier_ / kDiff).c_str(), 0700);
  const resultat r = comparer({"-d:old.txt"});
  EXPECT_EQ(r.statut, 1);
  const std::string fin = std::string("Ecriture des diff\xC3\xA9rences dans le fichier ") + kDiff + "\r" +
                          "Erreur d'ouverture du fichier " + kDiff + "\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  EXPECT_TRUE(existe(dossier_ / "SCOTT_BASE.DB.TXT"));
}

TEST_F(Comparaison, AWriteErrorOnTheDifferenceFileLeavesThePreviousOneWhole) {
  // Many objects of the previous image are gone: the difference file
  // outgrows a file size limit that the image fits in.
  std::string ancienne = "[TABLE]\n";
  // A reported line takes at least 32 bytes, "GONE_0" with its sum, note and CRLF, so 5000 of them
  // pass 160 000 bytes. A limit of 64 blocks is 64 KiB at most, whether the shell counts in 512 or
  // 1024 bytes.
  for (int i = 0; i < 5000; ++i) ancienne += "GONE_" + std::to_string(i) + "\t00000001\n";
  ecrire_fichier(dossier_ / "old.txt", ancienne);
  ecrire_fichier(dossier_ / kDiff, "previous differences");
  const resultat r = comparer({"-d:old.txt"}, {{"ulimit-f", "64"}});
  EXPECT_EQ(r.statut, 1);
  const std::string fin = std::string("Erreur d'\xC3\xA9" "criture dans le fichier ") + kDiff + "\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  // What was written before the limit struck must show neither under the final name nor, as the
  // list below checks, as a leftover file.
  EXPECT_EQ(fichier(kDiff), "previous differences");
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"SCOTT_BASE.DB.TXT", kDiff, "base.db", "old.txt"}));
}

TEST_F(Comparaison, ASectionThatCannotBeReadMeansNoComparison) {
  // The fault makes the query on user_views fail when executed, which leaves the VIEW section
  // unread. Comparing such an image would report existing views as gone.
  creer_base(dossier_ / "base.db",
             std::string(kSchema) + "insert into standin_faults values ('execute', 'user_views', 0, 942,"
                                    " 'ORA-00942: table or view does not exist');");
  ecrire_fichier(dossier_ / "old.txt", "");
  const resultat r = comparer({"-d:old.txt"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie.find("Lecture du fichier"), std::string::npos);
  // Neither an image nor a difference file appears, and the check above shows that the earlier
  // image was not even announced.
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"base.db", "old.txt"}));
}

TEST_F(Comparaison, TheDifferenceFileNameIsMadeSafeAndInCapitals) {
  creer_base(dossier_ / "b:a.db", kSchema);
  ecrire_fichier(dossier_ / "old.txt", "");
  const resultat r = lancer({"scott/tiger@b:a.db", "-d:old.txt"}, dossier_.chemin);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // The heading is 63 bytes long with its CRLF. It keeps the connect string as typed, while the
  // file name turns ":" into "_" and goes to capitals.
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_B_A.DB_DIFF.TXT").substr(0, 63),
            "Comparaison BDD scott@b:a.db   par rapport au fichier old.txt\r\n");
}

// Two tables whose names differ only in case, JOURNAL and "Journal": each
// compares with its own entry, and a change to either is its own.
class Jumeaux : public test_dossier {
 protected:
  // The SQL in `plus` runs after the rows are inserted, so it can delete them as well as add to
  // them.
  static std::string schema(const std::string& plus = "") {
    return "insert into dba_users values ('SCOTT', 'tiger');"
           "insert into dba_tables values ('SCOTT', 'JOURNAL'), ('SCOTT', 'Journal');"
           "insert into dba_tab_columns values ('SCOTT', 'JOURNAL', 'MSG', 'VARCHAR2', 200, null, null, 'Y', 1, null),"
           " ('SCOTT', 'Journal', 'MSG', 'VARCHAR2', 200, null, null, 'Y', 1, null);" +
           plus;
  }
  // The difference file of this week's `sql` against last week's `avant`.
  std::string differences(const std::string& avant, const std::string& sql) {
    creer_base(dossier_ / "base.db", avant);
    // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns without a value and
    // compiles only in functions returning void.
    EXPECT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-o:old.txt"}).statut, 0);
    creer_base(dossier_ / "base.db", sql);
    const resultat r = lancer_ici({"scott/tiger@base.db", "-q", "-d:old.txt", "-o:new.txt"});
    EXPECT_EQ(r.statut, 0) << r.sortie;
    return fichier("SCOTT_BASE.DB_DIFF.TXT");
  }
};

TEST_F(Jumeaux, EachComparesWithItsOwn) {
  const std::string entete = "Comparaison BDD scott@base.db   par rapport au fichier old.txt\n";
  const std::string avant = crc_hexa("MSGVARCHAR220000Y");
  // Null precision and scale count as 0: DATE_J, DATE, 7, null, null, Y gives DATE_JDATE700Y,
  // appended to the text of MSG.
  const std::string apres = crc_hexa("MSGVARCHAR220000YDATE_JDATE700Y");
  // Builds the whole file around a single line, so a match also proves that the other twin is not
  // reported.
  const auto une = [&](const std::string& ligne) {
    return crlf(entete + "\n\n[TABLE]\n\n" + ligne + "\n\n\n1 diff\xE9rence(s) trouv\xE9" "e(s)\n");
  };
  EXPECT_EQ(differences(schema(), schema()), crlf(entete + "Aucune diff\xE9rence constat\xE9" "e\n"));
  for (const std::string nom : {"JOURNAL", "Journal"}) {
    SCOPED_TRACE(nom);
    const std::string colonne =
        "insert into dba_tab_columns values ('SCOTT', '" + nom + "', 'DATE_J', 'DATE', 7, null, null, 'Y', 2, null);";
    const std::string sans = "delete from dba_tables where table_name = '" + nom + "';"
                             "delete from dba_tab_columns where table_name = '" + nom + "';";
    // Three cases for each twin: changed, gone, then new. In the last two the other twin is still
    // present under the same letters and must not be taken as its match.
    EXPECT_EQ(differences(schema(), schema(colonne)), une(nom + "\t" + apres + " (BDD)\t" + avant + " (Fichier)"));
    EXPECT_EQ(differences(schema(), schema(sans)), une(nom + "\t" + avant + "\t(pas dans BDD)"));
    EXPECT_EQ(differences(schema(sans), schema()), une(nom + "\t" + avant + "\t(pas dans fichier)"));
  }
}

// With -s both twins changed: each one's diff, from its own previous
// definition.
TEST_F(Jumeaux, EachTwinsDetailFromItsOwnDefinitions) {
  const std::string colonnes =
      "insert into dba_tab_columns values ('SCOTT', 'JOURNAL', 'DATE_J', 'DATE', 7, null, null, 'Y', 2, null),"
      " ('SCOTT', 'Journal', 'DATE_J', 'DATE', 7, null, null, 'Y', 2, null);";
  creer_base(dossier_ / "base.db", schema());
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:old.txt"}).statut, 0);
  creer_base(dossier_ / "base.db", schema(colonnes));
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-d:old.txt", "-o:new.txt"}).statut, 0);
  // Both twins have the same definition before and after, so their sums are equal and the name
  // alone tells them apart.
  const std::string sommes = crc_hexa("MSGVARCHAR220000YDATE_JDATE700Y") + " (BDD)\t" +
                             crc_hexa("MSGVARCHAR220000Y") + " (Fichier)";
  std::string attendu = "D\xE9tail des diff\xE9rences BDD scott@base.db   par rapport au fichier old.txt\n";
  // The expected detail follows the order of the lines read from the difference file, so the test
  // does not fix which twin comes first.
  const std::vector<ligne_differences> lignes = lignes_du_fichier_differences(fichier("SCOTT_BASE.DB_DIFF.TXT"));
  ASSERT_EQ(lignes.size(), 2u);
  for (const ligne_differences& l : lignes) {
    EXPECT_EQ(l.sommes, sommes);
    // In the hunk header, "-1" is the single old line, its count left out, and "+1,2" the two new
    // ones; MSG is context and DATE_J the addition.
    attendu += "diff kelvane TABLE " + l.nom + "\n" + sommes + "\n--- a/TABLE/" + l.nom + "\t\n+++ b/TABLE/" + l.nom +
               "\t\n@@ -1 +1,2 @@\n MSG VARCHAR2 200 0 0 Y\n+DATE_J DATE 7 0 0 Y\n";
  }
  // Without this check, one twin reported twice would pass.
  EXPECT_NE(lignes[0].nom, lignes[1].nom);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DETAIL.DIFF"), crlf(attendu));
}

// An image written by a newer build, with a section this one does not
// know: its entries compare with nothing, the console says so once, and
// the sections after it read as ever.
TEST_F(Jumeaux, AnImageOfANewerBuild) {
  creer_base(dossier_ / "base.db", schema());
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-o:old.txt"}).statut, 0);
  std::string image = fichier("old.txt");
  const std::string bloc = "\r\n[FUTURE SECTION]\r\n****************\r\n\r\n";
  const size_t index = image.find("\r\n[INDEX]\r\n");
  ASSERT_NE(index, std::string::npos);
  // Placed ahead of INDEX so that known sections follow the unknown one. The second block goes at
  // the end and holds the name of a real table, which must not be mixed up with the TABLE entry.
  image.insert(index, bloc + "P_X\t12345678\r\n");
  image += bloc + "JOURNAL\t00000001\r\n";
  ecrire_fichier(dossier_ / "newer.txt", image);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-e", "-d:newer.txt", "-o:new.txt"});
  // With -e a difference would change the status, so 0 shows that the unknown entries are not
  // counted.
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::string fin = "Lecture du fichier \xC3\xA0 comparer newer.txt\n"
                          "Section FUTURE SECTION inconnue dans le fichier \xC3\xA0 comparer, non compar\xC3\xA9" "e\n"
                          "Ecriture des diff\xC3\xA9rences dans le fichier SCOTT_BASE.DB_DIFF.TXT\r"
                          "Aucune diff\xC3\xA9rence constat\xC3\xA9" "e\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier newer.txt\r\nAucune diff\xE9rence constat\xE9" "e\r\n");
}

}  // namespace
