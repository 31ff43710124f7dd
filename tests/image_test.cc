// The image file that whole runs write, and what happens to it when a run fails.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

// The account of each run that goes through `prendre`.
const char kUtilisateur[] = "insert into dba_users values ('SCOTT', 'tiger');";

class Image : public testing::Test {
 protected:
  // Runs scott on a database made of `sql`; the image goes to image.txt.
  resultat prendre(const std::string& sql, std::vector<std::string> options = {"-o:image.txt"},
                   const std::map<std::string, std::string>& env = {}) {
    creer_base(dossier_ / "base.db", kUtilisateur + sql);
    // The login goes in front, so a test passes just its options. A list of its own replaces the
    // default one, and must name image.txt again if the test reads the result through image().
    options.insert(options.begin(), "scott/tiger@base.db");
    return lancer(options, dossier_.chemin, env);
  }
  std::string image() { return lire_fichier(dossier_ / "image.txt"); }
  dossier_temporaire dossier_;
};

// The bytes are written out here instead of being built with image_attendue, so the layout is
// checked independently of that helper. The row of stars is as long as the header with its
// brackets: 7 for [TABLE], 14 for [PACKAGE BODY].
TEST_F(Image, AnEmptySchemaGivesEverySectionWithoutEntries) {
  const resultat r = prendre("");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(image(),
            "** image v0.6 **\r\n\r\n"
            "\r\n[TABLE]\r\n*******\r\n\r\n"
            "\r\n[INDEX]\r\n*******\r\n\r\n"
            "\r\n[PROCEDURE]\r\n***********\r\n\r\n"
            "\r\n[FUNCTION]\r\n**********\r\n\r\n"
            "\r\n[PACKAGE]\r\n*********\r\n\r\n"
            "\r\n[PACKAGE BODY]\r\n**************\r\n\r\n"
            "\r\n[TRIGGER]\r\n*********\r\n\r\n"
            "\r\n[VIEW]\r\n******\r\n\r\n");
}

TEST_F(Image, TablesAreTheirColumnsInOrderWithOraclesNullRules) {
  const resultat r = prendre(
      "insert into dba_tables values ('SCOTT', 'EMP'), ('SCOTT', 'emp'), ('SCOTT', 'DEPT'),"
      " ('SCOTT', 'B_1'), ('OTHER', 'SECRET');"
      "insert into dba_tab_columns values"
      " ('SCOTT', 'EMP', 'ENAME', 'VARCHAR2', 10, null, null, 'Y', 2, null),"
      " ('SCOTT', 'EMP', 'EMPNO', 'NUMBER', 22, 4, 0, 'N', 1, null),"
      " ('SCOTT', 'emp', 'x', 'DATE', 7, null, null, null, 1, null),"
      " ('SCOTT', 'DEPT', 'DEPTNO', 'NUMBER', 22, 2, null, 'N', 1, null),"
      " ('SCOTT', 'B_1', 'C', 'CHAR', 1, null, null, 'Y', 1, null),"
      // The columns of a view are not a table's.
      " ('SCOTT', 'V_EMP', 'EMPNO', 'NUMBER', 22, 4, 0, 'N', 1, null),"
      " ('OTHER', 'SECRET', 'K', 'NUMBER', 22, 1, 0, 'N', 1, null);");
  // A column adds its name, type, length, precision, scale and nullable flag, without separators.
  // A null number counts as 0 and a null flag as Y: ENAME gives ENAME, VARCHAR2, 10, 0, 0, Y. The
  // order is that of the column number, so EMPNO comes first although it was inserted second. The
  // column x is put in capitals, while the table name emp keeps its case.
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // FRENCH order: the underscore before digits before letters, case next.
  EXPECT_EQ(image(), image_attendue({{"TABLE",
                                      {{"B_1", "CCHAR100Y"},
                                       {"DEPT", "DEPTNONUMBER2220N"},
                                       {"EMP", "EMPNONUMBER2240NENAMEVARCHAR21000Y"},
                                       {"emp", "XDATE700Y"}}}}));
  EXPECT_NE(r.sortie.find(fin_section("TABLE", 4)), std::string::npos);
}

TEST_F(Image, IndexesAreTheirColumnsInPositionOrder) {
  const resultat r = prendre(
      "insert into dba_indexes values ('SCOTT', 'PK_EMP', 'EMP', 'UNIQUE'),"
      " ('SCOTT', 'IX_EMP', 'EMP', 'NONUNIQUE'), ('OTHER', 'IX_X', 'X', 'UNIQUE');"
      "insert into dba_ind_columns values ('SCOTT', 'IX_EMP', 'EMP', 'HIREDATE', 2, 'DESC'),"
      " ('SCOTT', 'IX_EMP', 'EMP', 'DEPTNO', 1, 'ASC'), ('SCOTT', 'PK_EMP', 'EMP', 'EMPNO', 1, 'ASC'),"
      " ('OTHER', 'IX_X', 'X', 'C', 1, 'ASC');");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // The uniqueness is repeated before each column, not given once per index. HIREDATE was inserted
  // first but has position 2, so it comes after DEPTNO.
  EXPECT_EQ(image(), image_attendue({{"INDEX",
                                      {{"EMP.IX_EMP", "NONUNIQUEDEPTNOASCNONUNIQUEHIREDATEDESC"},
                                       {"EMP.PK_EMP", "UNIQUEEMPNOASC"}}}}));
  EXPECT_NE(r.sortie.find(fin_section("INDEX", 2)), std::string::npos);
}

TEST_F(Image, ANameInTwoRunsOfRowsGivesTwoEntries) {
  // Two indexes named I on two tables: the rows are ordered by the index's
  // table, while the name shows the column's table, so T1.I comes twice,
  // with T2.J between.
  const resultat r = prendre(
      "insert into dba_indexes values ('SCOTT', 'I', 'T1', 'UNIQUE'), ('SCOTT', 'I', 'T3', 'NONUNIQUE'),"
      " ('SCOTT', 'J', 'T2', 'UNIQUE');"
      "insert into dba_ind_columns values ('SCOTT', 'I', 'T1', 'C1', 1, 'ASC'),"
      " ('SCOTT', 'J', 'T2', 'C2', 1, 'ASC');");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(image(), image_attendue({{"INDEX",
                                      {{"T1.I", "UNIQUEC1ASC"},
                                       {"T2.J", "UNIQUEC2ASC"},
                                       {"T1.I", "NONUNIQUEC1ASC"}}}}));
}

TEST_F(Image, StoredCodeLosesTheOwnersQualifierOnItsFirstLinesOnly) {
  const resultat r = prendre(
      "insert into dba_source values"
      // Blank lines first: the removal goes on to the first line with text.
      " ('SCOTT', 'P1', 'PROCEDURE', 1, null),"
      " ('SCOTT', 'P1', 'PROCEDURE', 2, '   '),"
      " ('SCOTT', 'P1', 'PROCEDURE', 3, '  procedure \"SCOTT\".\"P1\" is  '),"
      " ('SCOTT', 'P1', 'PROCEDURE', 4, 'x := scott.t; -- caf' || char(233)),"
      // A line that the removal empties does not end it either.
      " ('SCOTT', 'P2', 'PROCEDURE', 2, 'procedure scott.p2'),"
      " ('SCOTT', 'P2', 'PROCEDURE', 1, 'scott.'),"
      " ('SCOTT', 'P2', 'PROCEDURE', 3, 'scott.'),"
      " ('SCOTT', 'F', 'FUNCTION', 1, null),"
      " ('SCOTT', 'F', 'FUNCTION', 2, ' '),"
      " ('SCOTT', 'PK', 'PACKAGE', 1, 'package pk is end;'),"
      " ('SCOTT', 'PK', 'PACKAGE BODY', 1, 'package body scott.pk is'),"
      " ('SCOTT', 'PK', 'PACKAGE BODY', 2, 'end;'),"
      " ('OTHER', 'P3', 'PROCEDURE', 1, 'procedure p3 is');");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(image(), image_attendue({{"PROCEDURE",
                                      {{"P1", "PROCEDUREP1\"ISX:=SCOTT.T;--CAF"},
                                       {"P2", "PROCEDUREP2SCOTT."}}},
                                     {"FUNCTION", {{"F", ""}}},
                                     {"PACKAGE", {{"PK", "PACKAGEPKISEND;"}}},
                                     {"PACKAGE BODY", {{"PK", "PACKAGEBODYPKISEND;"}}}}));
  // F has nothing but a null line and a blank one. It still gets an entry, with the checksum of an
  // empty text, which is zero.
  EXPECT_NE(image().find("F\t00000000\r\n"), std::string::npos);
}

TEST_F(Image, ThePlainQualifierOfAUserTypedInSmallLetters) {
  // The login is typed as scott while the source says SCOTT, so the qualifier must be found
  // whatever its case.
  const resultat r = prendre(
      "insert into dba_source values ('SCOTT', 'P', 'PROCEDURE', 1, 'PROCEDURE SCOTT.P IS');");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(image(), image_attendue({{"PROCEDURE", {{"P", "PROCEDUREPIS"}}}}));
}

TEST_F(Image, NamesAndTextsOfAnyLengthAreTakenWhole) {
  const std::string nom(10000, 'T');
  const std::string ligne(2000000, 'x');
  // Typed in small letters while the database holds capitals: the login must find the account, and
  // the console must show the name as typed.
  const std::string utilisateur(3000, 'u');
  const std::string mot_de_passe(20000, 'p');
  creer_base(dossier_ / "base.db",
             "insert into dba_users values ('" + std::string(3000, 'U') + "', '" + mot_de_passe + "');"
             "insert into dba_tables values ('" + std::string(3000, 'U') + "', '" + nom + "');"
             "insert into dba_tab_columns values ('" + std::string(3000, 'U') + "', '" + nom +
             "', 'C', 'CHAR', 1, null, null, 'Y', 1, null);"
             "insert into dba_source values ('" + std::string(3000, 'U') + "', 'P', 'PROCEDURE', 1, '" +
             ligne + "');");
  // Calls lancer directly, because `prendre` logs in as scott.
  const resultat r =
      lancer({utilisateur + "/" + mot_de_passe + "@base.db", "-o:image.txt"}, dossier_.chemin);
  // The console holds names thousands of characters long, so a failure prints just its beginning.
  ASSERT_EQ(r.statut, 0) << r.sortie.substr(0, 500);
  EXPECT_NE(r.sortie.find("Connexion sur : " + utilisateur + "@base.db\n"), std::string::npos);
  EXPECT_NE(r.sortie.find(progression("TABLE", nom)), std::string::npos);
  EXPECT_EQ(image(), image_attendue({{"TABLE", {{nom, "CCHAR100Y"}}},
                                     {"PROCEDURE", {{"P", std::string(2000000, 'X')}}}}));
}

TEST_F(Image, ALongNameIsShownWholeInTheProgressLine) {
  const std::string nom(70, 'N');
  const resultat r = prendre("insert into dba_source values ('SCOTT', '" + nom + "', 'FUNCTION', 1, 'f');");
  // The progress text is 79 characters here (8 for FUNCTION, a space, 70 for the name), so the 100
  // spaces between the two carriage returns cover it before the count is written.
  EXPECT_NE(r.sortie.find("\nFUNCTION " + nom + "\r" + std::string(100, ' ') + "\rFUNCTION(S) : 1\n"),
            std::string::npos);
}

struct cas_nom_defaut {
  const char* fichier_base;
  const char* tns;
  const char* image;
};

// Takes the temporary folder from Image and the case from the second base. Its runs give no -o
// option, so the program has to choose the name of the image.
class NomParDefaut : public Image, public testing::WithParamInterface<cas_nom_defaut> {};

TEST_P(NomParDefaut, StaysInTheCurrentFolderWhateverTheTns) {
  // Needed by the case whose database is in this subfolder; in the other cases the folder stays
  // empty.
  mkdir((dossier_ / "sous").c_str(), 0700);
  creer_base(dossier_ / GetParam().fichier_base, kUtilisateur);
  const resultat r = lancer({std::string("scott/tiger@") + GetParam().tns}, dossier_.chemin);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lire_fichier(dossier_ / GetParam().image), image_attendue({}));
  // Nothing was written beside a database in a subfolder.
  EXPECT_EQ(lister(dossier_ / "sous").size(), std::string(GetParam().fichier_base).find('/') == std::string::npos ? 0u : 1u);
}

// The name is the user, an underscore and the TNS in capitals, with "/", ":", "*" and "?" each
// turned into an underscore. Dots stay: "./base.db" becomes "._BASE.DB". No path separator is
// left, so the file cannot land in another folder.
INSTANTIATE_TEST_SUITE_P(Cas, NomParDefaut,
                         testing::Values(cas_nom_defaut{"base.db", "./base.db", "SCOTT_._BASE.DB.TXT"},
                                         cas_nom_defaut{"sous/b.db", "sous/b.db", "SCOTT_SOUS_B.DB.TXT"},
                                         cas_nom_defaut{"b:a*s?e.db", "b:a*s?e.db", "SCOTT_B_A_S_E.DB.TXT"}));

// The console of a run in which the FUNCTION query fails and TABLE's fetch
// fails after its first row.
TEST_F(Image, ASectionThatCannotBeReadIsReportedAndThePreviousImageKept) {
  ecrire_fichier(dossier_ / "image.txt", "previous image");
  // The first fault makes the FUNCTION query fail when it is executed. The second lets one row of
  // the TABLE query through, then fails.
  const resultat r = prendre(
      "insert into dba_tables values ('SCOTT', 'A'), ('SCOTT', 'B');"
      "insert into dba_tab_columns values ('SCOTT', 'A', 'C', 'CHAR', 1, null, null, 'Y', 1, null),"
      " ('SCOTT', 'B', 'C', 'CHAR', 1, null, null, 'Y', 1, null);"
      "insert into dba_source values ('SCOTT', 'P', 'PROCEDURE', 1, 'p');"
      "insert into standin_faults values ('execute', 'type = ''FUNCTION''', 0, 942,"
      " 'ORA-00942: table or view does not exist');"
      "insert into standin_faults values ('fetch', 'user_tab_columns', 1, 3113,"
      " 'ORA-03113: end-of-file on communication channel');");
  EXPECT_EQ(r.statut, 1);
  // The progress line is wiped before each error message, and the count is that of the objects
  // read until then: 1 for TABLE, as A was complete and B did not arrive. The sections after a
  // failed one are still read, and the refusal to write the image comes once, at the end.
  EXPECT_EQ(r.sortie,
            debut_console("scott@base.db", "image.txt") + progression("TABLE", "A") +
                std::string(100, ' ') + "\r" +
                "Erreur de lecture de la section TABLE 3113 : ORA-03113: end-of-file on communication channel\n"
                "TABLE(S) : 1\n" +
                fin_section("INDEX", 0) + progression("PROCEDURE", "P") + fin_section("PROCEDURE", 1) +
                std::string(100, ' ') + "\r" +
                "Erreur de lecture de la section FUNCTION 942 : ORA-00942: table or view does not exist\n"
                "FUNCTION(S) : 0\n" +
                fin_section("PACKAGE", 0) + fin_section("PACKAGE BODY", 0) + fin_section("TRIGGER", 0) +
                fin_section("VIEW", 0) + "Image incompl\xC3\xA8te, fichier image.txt non \xC3\xA9" "crit\n");
  EXPECT_EQ(image(), "previous image");
  // No temporary file may stay beside the old image.
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"base.db", "image.txt"}));
}

TEST_F(Image, AWriteErrorEndsTheRunAndKeepsThePreviousImage) {
  // The literal is cut before "criture" because "c" would be read as one more hexadecimal digit of
  // \xA9.
  const std::string erreur = "Erreur d'\xC3\xA9" "criture dans le fichier ";
  // On Linux, writing to /dev/full fails as on a disk without space.
  resultat r = prendre("", {"-o:/dev/full"});
  EXPECT_EQ(r.statut, 1);
  // Compares the end of the console only. The 10 is the length of "/dev/full\n", and "image.txt\n"
  // below has the same length.
  EXPECT_EQ(r.sortie.substr(r.sortie.size() - erreur.size() - 10), erreur + "/dev/full\n");

  // A file size limit fills the disk for a regular file.
  ecrire_fichier(dossier_ / "image.txt", "previous image");
  // 500 procedures give nearly 12 KB of entries, each with a name, a tab, eight digits and CR LF,
  // which is more than four blocks of 512 or of 1024 bytes.
  std::string sql = "insert into dba_source values ";
  for (int i = 0; i < 500; ++i)
    sql += std::string(i ? "," : "") + "('SCOTT', 'PROCEDURE_" + std::to_string(i) + "', 'PROCEDURE', 1, 'p')";
  r = prendre(sql + ";", {"-o:image.txt"}, {{"ulimit-f", "4"}});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie.substr(r.sortie.size() - erreur.size() - 10), erreur + "image.txt\n");
  // The old image must be whole and alone: a write that fails halfway may neither shorten it nor
  // leave a partial file.
  EXPECT_EQ(image(), "previous image");
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"base.db", "image.txt"}));
}

TEST_F(Image, ALinkIsFollowedAndADeviceWrittenInPlace) {
  ecrire_fichier(dossier_ / "vrai.txt", "previous image");
  // The target is relative to the folder of the link, not to the current folder of the test.
  ASSERT_EQ(symlink("vrai.txt", (dossier_ / "lien.txt").c_str()), 0);
  resultat r = prendre("", {"-o:lien.txt"});
  EXPECT_EQ(r.statut, 0);
  struct stat st;
  // lstat looks at the link itself. Had the image replaced lien.txt instead of going through it,
  // this would be a regular file and vrai.txt would still hold the old text.
  ASSERT_EQ(lstat((dossier_ / "lien.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(lire_fichier(dossier_ / "vrai.txt"), image_attendue({}));

  // The image and the console share one stream here, so the image is searched for within the
  // output.
  r = prendre("", {"-o:/dev/stdout"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_NE(r.sortie.find(image_attendue({})), std::string::npos);
}

}  // namespace
