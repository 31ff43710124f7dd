// -u:SCHEMA: a DBA images any schema through the DBA_ views, the schema
// bound to :owner; the files are those of the owner's own run.
#include <unistd.h>

#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"
#include "schema_aleatoire.h"

namespace {

// Checks that a run with -u: on another schema gives the same result as the owner's run, and what
// happens when the role, the schema or a library function is missing. MemeImage makes both runs on
// copies of the same generated database in two folders and compares consoles and files. The Dba
// tests use one small database with these accounts and look at one behaviour each: console text,
// failing sections, the calls traced from the OCI library, and file names. The accounts matter:
// DBA_USER holds the DBA role, SANS_ROLE does not.
const char kComptes[] =
    "insert into dba_users values ('DBA_USER', 'dba'), ('AUTRE', 'x'), ('SANS_ROLE', 'x');"
    "insert into dba_role_privs values ('DBA_USER', 'DBA'), ('SANS_ROLE', 'CONNECT');";

// The console without the lines that name who connected.
std::string sans_connexion(const std::string& console) {
  // These lines differ by design between the two runs; the rest of the console must be equal.
  return sans_lignes(console, {"Connexion sur : ", "Sch\xC3\xA9ma : "});
}

// The default image name of a schema typed `tape` on base.db.
std::string nom_image(const std::string& tape) {
  // Knows just the two spellings used by the cases below. In "Mixed" each double quote becomes
  // "_", and one more joins the database name, hence the two in a row after MIXED. A new case
  // needs its own branch.
  return tape == "scott" ? "SCOTT_BASE.DB.TXT" : "_MIXED__BASE.DB.TXT";
}

struct cas_dba {
  const char* proprietaire;  // as the dictionary holds it
  const char* tape;          // as typed in the connect string and after -u:
};

class MemeImage : public testing::TestWithParam<cas_dba> {};

TEST_P(MemeImage, ADbaRunWritesTheOwnersFiles) {
  const std::string proprietaire = GetParam().proprietaire;
  const std::string tape = GetParam().tape;
  // The number is both the seed of the schema and the choice of options: -x for even numbers, -s
  // unless the remainder by 3 is 2. Numbers 0 to 5 thus cover the four combinations, for instance
  // both options at 0 and none at 5.
  for (unsigned int essai = 0; essai < 12; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    dossier_temporaire proprio, dba;
    const std::string comptes = std::string(kComptes) + "insert into dba_users values (" +
                                sql_texte(proprietaire) + ", 'pw');";
    // Last week's schema, imaged by its owner; then this week's.
    creer_base(proprio / "base.db", comptes + generateur(essai + 1000, proprietaire).sql());
    std::vector<std::string> options;
    if (essai % 2 == 0) options.push_back("-x");
    if (essai % 3 != 2) options.push_back("-s");
    std::vector<std::string> args = {tape + "/pw@base.db", "-o:old.txt"};
    // The earlier image is taken with the same options as the later one, so both hold the same
    // sections and definitions.
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(lancer(args, proprio.chemin).statut, 0);
    creer_base(proprio / "base.db", comptes + generateur(essai, proprietaire).sql());
    // The database and the earlier image are copied, not made again, so the two final runs differ
    // in nothing but who connects. old_SRC.txt exists when -s was given, hence the test for it.
    ecrire_fichier(dba / "base.db", lire_fichier(proprio / "base.db"));
    ecrire_fichier(dba / "old.txt", lire_fichier(proprio / "old.txt"));
    if (existe(proprio / "old_SRC.txt")) ecrire_fichier(dba / "old_SRC.txt", lire_fichier(proprio / "old_SRC.txt"));

    options.push_back("-d:old.txt");
    std::vector<std::string> a = {tape + "/pw@base.db"};
    a.insert(a.end(), options.begin(), options.end());
    std::vector<std::string> b = {"dba_user/dba@base.db", "-u:" + tape};
    b.insert(b.end(), options.begin(), options.end());
    const resultat ra = lancer(a, proprio.chemin);
    const resultat rb = lancer(b, dba.chemin);
    ASSERT_EQ(ra.statut, 0) << ra.sortie;
    ASSERT_EQ(rb.statut, 0) << rb.sortie;
    EXPECT_EQ(sans_connexion(rb.sortie), sans_connexion(ra.sortie));
    // Fatal on a mismatch, because the loop below reads each of the owner's files in the other
    // folder too.
    ASSERT_EQ(lister(dba.chemin), lister(proprio.chemin));
    // The schema's objects are there, and none of AUTRE's.
    const std::string image = lire_fichier(dba / (nom_image(tape)));
    // Two equally empty images would satisfy the comparisons, so the size is checked as well.
    EXPECT_GT(image.size(), image_attendue({}).size() + 100);
    for (const std::string& f : lister(proprio.chemin)) {
      // The database is the input of the runs, not one of their results.
      if (f == "base.db") continue;
      EXPECT_EQ(lire_fichier(dba / f), lire_fichier(proprio / f)) << f;
    }
  }
}

// An unquoted name is held in capitals in the dictionary, a quoted one keeps its case; the two
// need different matching.
INSTANTIATE_TEST_SUITE_P(Cas, MemeImage,
                         testing::Values(cas_dba{"SCOTT", "scott"}, cas_dba{"Mixed", "\"Mixed\""}));

class Dba : public testing::Test {
 protected:
  void SetUp() override {
    creer_base(dossier_ / "base.db", std::string(kComptes) + fixture("emp"));
  }
  resultat lancer_ici(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}) {
    return lancer(args, dossier_.chemin, env);
  }
  dossier_temporaire dossier_;
};

// The console of a run with no object from its information lines on.
std::string sections_vides(int nombre) {
  std::string s;
  for (int i = 0; i < nombre; ++i) s += fin_section(kSections[i], 0);
  return s;
}

TEST_F(Dba, ConsoleNamesTheConnectedUserAndTheSchema) {
  const resultat r = lancer_ici({"dba_user/dba@base.db", "-u:scott"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // TABLE is written out because it holds the one object, EMP; the loop therefore starts at 1.
  std::string sections = progression("TABLE", "EMP") + fin_section("TABLE", 1);
  for (int i = 1; i < kNombreSectionsDeBase; ++i) sections += fin_section(kSections[i], 0);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + "Connexion sur : dba_user@base.db\n"
                          "Sch\xC3\xA9ma : scott\nFichier r\xC3\xA9sultat : SCOTT_BASE.DB.TXT\n" + sections);
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
}

TEST_F(Dba, ASchemaThatDoesNotExistGivesAnEmptyImage) {
  // Quotes, semicolons and SQL words are plain characters of a name here. No schema bears these
  // names, so the run succeeds with an empty image instead of failing or returning SCOTT's rows.
  for (const std::string& schema : {"nobody", "x' or '1'='1", "scott'; drop table dba_tables; --",
                                    "\"SCOTT\" or 1=1", "sc\"ott"}) {
    const resultat r = lancer_ici({"dba_user/dba@base.db", "-u:" + schema, "-x", "-o:image.txt"});
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(lire_fichier(dossier_ / "image.txt"), image_attendue_x({})) << schema;
  }
  // The table is still there.
  EXPECT_EQ(lancer_ici({"scott/tiger@base.db", "-o:image.txt"}).statut, 0);
  EXPECT_EQ(lire_fichier(dossier_ / "image.txt"), image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
}

TEST_F(Dba, WithoutTheRoleEverySectionFails) {
  // Content to be found again at the end: a run with failed sections must leave an earlier image
  // as it was.
  ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "avant");
  const resultat r = lancer_ici({"sans_role/x@base.db", "-u:scott"});
  EXPECT_EQ(r.statut, 1);
  std::string sections;
  for (int i = 0; i < kNombreSectionsDeBase; ++i) {
    // Oracle answers 942 for views the user may not see, as if they did not exist. The 100 spaces
    // and "\r" blank the progress line before the error. Each failed section still prints its zero
    // count, and the section at index 1 has no "(S)".
    sections += std::string(100, ' ') + "\rErreur de lecture de la section " + kSections[i] +
                " 942 : ORA-00942: table or view does not exist\n" +
                std::string(kSections[i]) + (i == 1 ? " : 0\n" : "(S) : 0\n");
  }
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + "Connexion sur : sans_role@base.db\n"
                          "Sch\xC3\xA9ma : scott\nFichier r\xC3\xA9sultat : SCOTT_BASE.DB.TXT\n" + sections +
                          "Image incompl\xC3\xA8te, fichier SCOTT_BASE.DB.TXT non \xC3\xA9" "crit\n");
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), "avant");
}

TEST_F(Dba, TheSchemaIsBoundNeverPutIntoTheSql) {
  const std::string trace = dossier_ / "trace";
  ASSERT_EQ(lancer_ici({"dba_user/dba@base.db", "-u:\"Sc'o;tt\"", "-x"}, {{"KELVANE_STANDIN_TRACE", trace}}).statut, 0);
  std::vector<std::string> preparees, liaisons;
  std::istringstream flux(lire_fichier(trace));
  std::string ligne;
  while (std::getline(flux, ligne)) {
    if (ligne.rfind("OCI_Prepare\t", 0) == 0) preparees.push_back(ligne);
    if (ligne.rfind("OCI_BindString\t", 0) == 0) liaisons.push_back(ligne);
    // The queries must go through prepare and bind; a select executed directly as text would show
    // up here.
    EXPECT_NE(ligne.rfind("OCI_ExecuteStmt\t select", 0), 0u) << ligne;
  }
  // One prepared statement for each section, checked first since the loop below indexes by section
  // number.
  ASSERT_EQ(preparees.size(), static_cast<size_t>(kNombreSectionsX));
  for (int i = 0; i < kNombreSectionsX; ++i) {
    const char* dba = requete_de(kSections[i]).dba;
    // A section whose table entry has no DBA text is skipped here, but the next loop still
    // requires :owner in its statement.
    if (dba != nullptr) EXPECT_EQ(preparees[static_cast<size_t>(i)], std::string("OCI_Prepare\t") + dba) << kSections[i];
  }
  for (const std::string& p : preparees) {
    EXPECT_NE(p.find(":owner"), std::string::npos) << p;
    EXPECT_EQ(p.find("Sc'o"), std::string::npos) << p;
  }
  // Quoted: as written, without its quotes; its length in characters.
  EXPECT_EQ(liaisons, std::vector<std::string>(static_cast<size_t>(kNombreSectionsX), "OCI_BindString\t:owner\tSc'o;tt\t7"));
}

TEST_F(Dba, ALibraryWithoutBindsFailsOnlyARunOnTheDbaViews) {
  // This copy of the library lacks OCI_Prepare. The owner's run does not need it and must still
  // succeed; with -u: the missing function is reported before any connection line.
  const std::map<std::string, std::string> env = {{"LD_LIBRARY_PATH", dossier_build() + "/standin-sans-liaison"}};
  EXPECT_EQ(lancer_ici({"scott/tiger@base.db"}, env).statut, 0);
  const resultat r = lancer_ici({"dba_user/dba@base.db", "-u:scott"}, env);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) +
                          "Erreur d'initialisation OCI, votre client oracle est-il bien install\xC3\xA9 ?\n"
                          "Cause : point d'entr\xC3\xA9" "e OCI_Prepare absent de la biblioth\xC3\xA8que OCILIB\n");
}

TEST_F(Dba, TheDifferenceFileIsNamedAfterTheSchema) {
  ecrire_fichier(dossier_ / "old.txt", "");
  // The last -u: decides, so the empty one in the middle has no effect. The heading and the file
  // name carry scott, not dba_user.
  const resultat r = lancer_ici({"dba_user/dba@base.db", "-u:scott", "-d:old.txt", "-u:", "-u:scott"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\n"
            "\r\n\r\n[TABLE]\r\n\r\n"
            "EMP\t" + crc_hexa("EMPNONUMBER2240N") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n1 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
  // An empty last -u: brings the connected user back.
  const resultat r2 = lancer_ici({"dba_user/dba@base.db", "-u:scott", "-u:"});
  ASSERT_EQ(r2.statut, 0) << r2.sortie;
  // DBA_USER owns nothing, so its own image is empty, and it is filed under its own name.
  EXPECT_EQ(lire_fichier(dossier_ / "DBA_USER_BASE.DB.TXT"), image_attendue({}));
  EXPECT_EQ(r2.sortie.find("Sch\xC3\xA9ma"), std::string::npos);
}

}  // namespace
