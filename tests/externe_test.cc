// External credentials (/@TNS): the server names the user, and the run is
// that of the user typed; --help and --version.
#include <unistd.h>

#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"
#include "schema_aleatoire.h"

namespace {

// The console without the lines that name who connected.
std::string sans_connexion(const std::string& console) {
  // These are the lines that must differ between the two runs: the external one shows no user
  // before the @ and adds a "Utilisateur" line.
  return sans_lignes(console, {"Connexion sur : ", "Utilisateur : "});
}

// A name not all in capitals has to be typed between double quotes, or it would be compared in
// capitals; hence Mixed in the dictionary and "Mixed" in quotes on the command line.
struct cas_externe {
  const char* proprietaire;  // as the dictionary holds it
  const char* tape;          // the user part the same run would be typed with
};

class MemeRun : public testing::TestWithParam<cas_externe> {};

// Two folders get the same database and the same older image. One run types the user, the other
// uses /@, and both must leave the same files, byte for byte, and the same console apart from the
// connection lines.
TEST_P(MemeRun, AnExternalRunWritesTheFilesOfTheUserTyped) {
  const std::string proprietaire = GetParam().proprietaire;
  // The number of the attempt picks both the schema and the switches. Attempt 0 has -x and -s
  // without -d, attempt 3 has none, and attempt 4 has all three, so external runs are compared
  // with and without a previous image.
  for (unsigned int essai = 0; essai < 8; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    // Made anew in each attempt, so no file of the one before can enter the listings.
    dossier_temporaire tape, externe;
    // The account lets the typed user log in with pw; the row in standin_externe makes the same
    // owner the one that external credentials connect.
    const std::string comptes = "insert into dba_users values (" + sql_texte(proprietaire) +
                                ", 'pw'); insert into standin_externe values (" + sql_texte(proprietaire) + ");";
    std::vector<std::string> options;
    if (essai % 2 == 0) options.push_back("-x");
    if (essai % 4 < 2) options.push_back("-s");
    // The older state of the schema, from a seed 500 higher than that of the current one, so that
    // the later comparison has two different schemas to work on.
    creer_base(tape / "base.db", comptes + generateur(essai + 500, proprietaire).sql());
    // The older image is made with the same -x and -s as the runs to come, so both images cover
    // the same sections.
    std::vector<std::string> avant = {GetParam().tape + std::string("/pw@base.db"), "-o:old.txt"};
    avant.insert(avant.end(), options.begin(), options.end());
    ASSERT_EQ(lancer(avant, tape.chemin).statut, 0);
    // Replaces the database by its current state; old.txt stays as the trace of the older one.
    creer_base(tape / "base.db", comptes + generateur(essai, proprietaire).sql());
    // Copied only now, so the external folder receives the current database and the older image,
    // exactly as the typed run will find them.
    for (const std::string& f : lister(tape.chemin)) ecrire_fichier(externe / f, lire_fichier(tape / f));

    // Added after the older image was written: that run had nothing to compare with.
    if (essai % 3 != 0) options.push_back("-d:old.txt");
    std::vector<std::string> a = {GetParam().tape + std::string("/pw@base.db")};
    a.insert(a.end(), options.begin(), options.end());
    std::vector<std::string> b = {"/@base.db"};
    b.insert(b.end(), options.begin(), options.end());
    const resultat ra = lancer(a, tape.chemin);
    const resultat rb = lancer(b, externe.chemin);
    ASSERT_EQ(ra.statut, 0) << ra.sortie;
    ASSERT_EQ(rb.statut, 0) << rb.sortie;
    // The user line must stand between the connection and the result file, since the name of that
    // file depends on it. The text stops before the é of "résultat".
    EXPECT_NE(rb.sortie.find("Connexion sur : @base.db\nUtilisateur : " + proprietaire + "\nFichier r"),
              std::string::npos)
        << rb.sortie;
    EXPECT_EQ(sans_connexion(rb.sortie), sans_connexion(ra.sortie));
    // An assertion, so that the loop below compares files that exist on both sides.
    ASSERT_EQ(lister(externe.chemin), lister(tape.chemin));
    for (const std::string& f : lister(tape.chemin)) EXPECT_EQ(lire_fichier(externe / f), lire_fichier(tape / f)) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, MemeRun,
                         testing::Values(cas_externe{"SCOTT", "SCOTT"}, cas_externe{"Mixed", "\"Mixed\""}));

// External credentials connect as SCOTT here. DBA_USER, with the DBA role, is only an ordinary
// account until a test makes it the external user.
class Externe : public test_dossier {
 protected:
  void SetUp() override {
    creer_base(dossier_ / "base.db", fixture("emp") + "insert into standin_externe values ('SCOTT');"
                                                      "insert into dba_users values ('DBA_USER', 'dba');"
                                                      "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  }
};

// Index 0 is the TABLE section with its one object EMP; the loop gives the other base sections a
// count of 0.
std::string sections_emp() {
  std::string s = progression("TABLE", "EMP") + fin_section("TABLE", 1);
  for (int i = 1; i < kNombreSectionsDeBase; ++i) s += fin_section(kSections[i], 0);
  return s;
}

TEST_F(Externe, TheConsoleNamesTheUserOnceConnected) {
  // An empty previous image: EMP is then in the database only, which makes exactly one difference.
  ecrire_fichier(dossier_ / "old.txt", "");
  const resultat r = lancer_ici({"/@base.db", "-d:old.txt", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::string sections;
  // With -q a section is a single line. The section at index 1 has no "(S)" after its name, and
  // TABLE at index 0 is the one that counts 1, so the first line is "TABLE(S) : 1".
  for (int i = 0; i < kNombreSectionsDeBase; ++i)
    sections += std::string(kSections[i]) + (i == 1 ? " : " : "(S) : ") + (i == 0 ? "1" : "0") + "\n";
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) +
                          "Connexion sur : @base.db\nUtilisateur : SCOTT\n"
                          "Fichier r\xC3\xA9sultat : SCOTT_BASE.DB.TXT\n"
                          "Puis comparaison avec le fichier : old.txt\n" + sections +
                          "Lecture du fichier \xC3\xA0 comparer old.txt\n"
                          "1 diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s), voir le fichier SCOTT_BASE.DB_DIFF.TXT\n");
  // The heading must name SCOTT although the command line held only @base.db. Unlike the console,
  // this file ends its lines with CR LF and writes é as the single byte E9.
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD SCOTT@base.db   par rapport au fichier old.txt\r\n"
            "\r\n\r\n[TABLE]\r\n\r\n"
            "EMP\t" + crc_hexa("EMPNONUMBER2240N") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n1 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
}

// The image is named after the schema, not after the user who connected: SCOTT_BASE.DB.TXT, while
// DBA_USER appears only on its console line. The schema is shown as typed, in small letters, but
// raised to capitals in the file name.
TEST_F(Externe, WithASchemaTheUserIsOnlyNamed) {
  creer_base(dossier_ / "base.db", fixture("emp") + "insert into standin_externe values ('DBA_USER');"
                                                    "insert into dba_users values ('DBA_USER', 'dba');"
                                                    "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  const resultat r = lancer_ici({"/@base.db", "-u:scott"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) +
                          "Connexion sur : @base.db\nUtilisateur : DBA_USER\nSch\xC3\xA9ma : scott\n"
                          "Fichier r\xC3\xA9sultat : SCOTT_BASE.DB.TXT\n" + sections_emp());
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
}

TEST_F(Externe, RefusedOrUnnamedIsAConnectionFailure) {
  struct cas {
    const char* nom;
    std::string sql;
    std::string erreur;
  };
  // In the first case the connection itself is refused. In the second it is the query for the user
  // name that fails, and that must be reported in the same form, as a connection error.
  const std::vector<cas> cas_ = {
      {"no credential", "delete from standin_externe;",
       "Erreur de connexion 1017 : ORA-01017: invalid username/password; logon denied\n"},
      {"the statement fails",
       "insert into standin_faults values ('execute', 'select user from dual', null, 1031,"
       " 'ORA-01031: insufficient privileges');",
       "Erreur de connexion 1031 : ORA-01031: insufficient privileges\n"},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    creer_base(dossier_ / "base.db", fixture("emp") + "insert into standin_externe values ('SCOTT');" + c.sql);
    // old.txt is not created: the run must end on the connection error before it needs that file.
    const resultat r = lancer_ici({"/@base.db", "-x", "-s", "-d:old.txt"});
    EXPECT_EQ(r.statut, 1);
    // Neither a user nor a file line may appear, as the name that both depend on was never
    // obtained.
    EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + "Connexion sur : @base.db\n" + c.erreur);
    EXPECT_EQ(lister(dossier_.chemin), std::vector<std::string>{"base.db"});
  }
}

TEST_F(Externe, TheStatementIsSentOnlyInExternalRuns) {
  for (const std::string& connexion : {"/@base.db", "scott/tiger@base.db"}) {
    SCOPED_TRACE(connexion);
    // The length of the connect string, 9 or 19, gives each run its own trace, so the second check
    // cannot find calls of the first run.
    const std::string trace = dossier_ / ("trace" + std::to_string(connexion.size()));
    ASSERT_EQ(lancer_ici({connexion}, {{"KELVANE_STANDIN_TRACE", trace}}).statut, 0);
    const std::string t = lire_fichier(trace);
    const bool externe = connexion[0] == '/';
    // Comparing the two booleans checks both ways at once: the query must be there in the external
    // run and absent from the other.
    EXPECT_EQ(t.find("OCI_ExecuteStmt\tselect user from dual\n") != std::string::npos, externe) << t;
    EXPECT_EQ(t.find("\nexterne\tSCOTT\n") != std::string::npos, externe) << t;
    // The empty user and password are what is passed.
    if (externe) EXPECT_NE(t.find("OCI_ConnectionCreate\tbase.db\t\t***\t"), std::string::npos) << t;
  }
}

TEST_F(Externe, APasswordSwitchReadsNothing) {
  // An input that never ends: a run that read it would wait for ever.
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  // The read end becomes the standard input of the run, while the test keeps the write end open
  // without writing, so a read would neither get data nor reach an end.
  processus p = demarrer({"/@base.db", "-p"}, dossier_.chemin, {}, tube[0]);
  const resultat r = attendre(p);
  // Closed only after the run has ended. Closing it earlier would give a reader an end of file,
  // and a run that wrongly read its input would pass.
  close(tube[1]);
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie.find("Mot de passe"), std::string::npos);
}

// An empty password alone does not make a run external. The result file is announced before the
// connection, as for any typed user, and the refusal follows.
TEST_F(Externe, AUserWithoutPasswordIsStillOne) {
  const resultat r = lancer_ici({"scott/@base.db"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + "Connexion sur : scott@base.db\n"
                          "Fichier r\xC3\xA9sultat : SCOTT_BASE.DB.TXT\n"
                          "Erreur de connexion 1017 : ORA-01017: invalid username/password; logon denied\n");
}

TEST(AideVersion, HelpListsEverySwitchVersionTheBanner) {
  dossier_temporaire dossier;
  // Nothing is loaded: the library path leads nowhere.
  const std::map<std::string, std::string> env = {{"LD_LIBRARY_PATH", dossier.chemin}};
  // Success with this library path shows that the help is printed without OCILIB, so it works on a
  // machine where the client is not installed.
  const resultat aide = lancer({"--help"}, dossier.chemin, env);
  EXPECT_EQ(aide.statut, 0);
  // Compared in full: a switch added, removed or reworded in the help has to be changed here too.
  EXPECT_EQ(aide.sortie,
            std::string(kBanniereUtf8) +
                "Usage : kelvane user/pwd@TNS [options]\n"
                "        kelvane /@TNS [options]  (authentification externe : portefeuille Oracle, compte "
                "syst\xC3\xA8me)\n"
                "\n"
                "  -o:fichier  fichier image (par d\xC3\xA9" "faut USER_TNS.TXT)\n"
                "  -d:fichier  comparaison avec une image pr\xC3\xA9" "c\xC3\xA9" "dente, diff\xC3\xA9rences dans "
                "USER_TNS_DIFF.TXT\n"
                "  -u:sch\xC3\xA9ma   image d'un autre sch\xC3\xA9ma, par les vues DBA_\n"
                "  -f:fichier  r\xC3\xA8gles des objets laiss\xC3\xA9s de c\xC3\xB4t\xC3\xA9\n"
                "  -a:dossier  un fichier par objet, sa d\xC3\xA9" "finition, tenu \xC3\xA0 jour dans le dossier\n"
                "  -s          d\xC3\xA9" "finitions des objets, et avec -d: le d\xC3\xA9tail des diff\xC3\xA9rences\n"
                "  -x          autres sortes d'objets : cl\xC3\xA9s, contraintes, s\xC3\xA9quences, types, droits, "
                "d\xC3\xA9" "fauts...\n"
                "  -e          avec -d:, statut 2 quand une diff\xC3\xA9rence est trouv\xC3\xA9" "e\n"
                "  -q          console sans lignes de progression, pour un journal\n"
                "  -p          mot de passe lu sur l'entr\xC3\xA9" "e standard\n"
                "  -r          avec -d:, rapport des diff\xC3\xA9rences en page HTML (USER_TNS_RAPPORT.HTML)\n"
                "  -b          avec -s et -d:, script SQL*Plus qui remet le code de l'image (USER_TNS_RETOUR.SQL)\n"
                "  -t          dur\xC3\xA9" "e du traitement\n"
                "  --help      cette aide\n"
                "  --version   la version seule\n");
  const resultat version = lancer({"--version"}, dossier.chemin, env);
  EXPECT_EQ(version.statut, 0);
  EXPECT_EQ(version.sortie, kBanniereUtf8);
  // Anything else with them is a connect string and switches.
  const resultat deux = lancer({"--help", "-x"}, dossier.chemin, env);
  // With a second argument, --help is taken for the connect string; it has no slash, so it is
  // refused as malformed with status 1.
  EXPECT_EQ(deux.statut, 1);
  EXPECT_NE(deux.sortie.find("mal form"), std::string::npos);
  // Checked after all three runs: none of them may leave a file.
  EXPECT_TRUE(lister(dossier.chemin).empty());
}

}  // namespace
