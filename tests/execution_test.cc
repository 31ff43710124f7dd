// The console, the exit status and the files of whole runs, failures included.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Expected right after the banner when the run has no argument. Accented letters are written as
// their UTF-8 bytes, here C3 A9, so the comparison does not depend on how the compiler reads the
// source.
const char kUsage[] =
    "Usage : kelvane user/pwd@TNS [-o:nom_fichier_resultat] [-d:nom_fichier_a_comparer]\n"
    "si -d alors r\xC3\xA9sultat dans fichier [user_tns_DIFF.TXT]\n";
// The literal is cut before the last "e" because a hexadecimal escape takes in every hexadecimal
// digit that follows: \xA9e would be read as one escape. The same cut is needed before any a to f
// or digit.
const char kMalFormee[] =
    "Erreur la cha\xC3\xAEne TNS semble mal form\xC3\xA9" "e\nUtiliser le format user/pwd@TNS\n";
const char kInitialisation[] =
    "Erreur d'initialisation OCI, votre client oracle est-il bien install\xC3\xA9 ?\n";

// Filled before main runs. SetUp builds base.db from it, and ConnexionRefusee builds its own
// database by adding SQL to it.
const std::string kSchemaEmp = fixture("emp");

// The console of a run on kSchemaEmp after its information lines.
std::string sections_emp() {
  // TABLE, the section at index 0, is the only one with an object, so it is written apart with its
  // progress and a count of 1. The loop starts at 1 to give the other base sections a count of 0.
  std::string s = progression("TABLE", "EMP") + fin_section("TABLE", 1);
  for (int i = 1; i < kNombreSectionsDeBase; ++i) s += fin_section(kSections[i], 0);
  return s;
}

// googletest makes a new fixture object for each test, so each has a folder of its own. That is
// why tests can compare the whole listing: whatever is there besides base.db comes from this test.
class Execution : public testing::Test {
 protected:
  void SetUp() override { creer_base(dossier_ / "base.db", kSchemaEmp); }
  // Runs with the test's folder as working directory, so relative names such as base.db or
  // -o:image.txt land there and show up in the listing.
  resultat lancer_ici(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}) {
    return lancer(args, dossier_.chemin, env);
  }
  dossier_temporaire dossier_;
};

TEST_F(Execution, WithoutArgumentPrintsTheUsageAndLoadsNothing) {
  // The trace file would lie in the listed folder, as it does in the test of the image that cannot
  // be opened. A listing of base.db alone therefore also shows that no call was traced.
  const resultat r = lancer_ici({}, {{"KELVANE_STANDIN_TRACE", dossier_ / "trace"}});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + kUsage);
  EXPECT_EQ(lister(dossier_.chemin), std::vector<std::string>{"base.db"});
}

struct cas_mal_forme {
  std::vector<std::string> arguments;
  const char* echo;
};

// Uses WithParamInterface, not TestWithParam, since Execution already derives from testing::Test
// and a second such base would be ambiguous.
class MalFormee : public Execution, public testing::WithParamInterface<cas_mal_forme> {};

// Stopping at the slash keeps the password off the console even when the string is refused:
// "scott/tiger" prints "scott/".
TEST_P(MalFormee, EchoesUpToTheFirstSlashAndStops) {
  const resultat r = lancer_ici(GetParam().arguments, {{"KELVANE_STANDIN_TRACE", dossier_ / "trace"}});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + GetParam().echo + "\n" + kMalFormee);
  EXPECT_EQ(lister(dossier_.chemin), std::vector<std::string>{"base.db"});
}

// The empty argument differs from no argument at all: it counts as a connect string, so an empty
// echo line and the format error are expected, not the usage.
INSTANTIATE_TEST_SUITE_P(
    Cas, MalFormee,
    testing::Values(cas_mal_forme{{"scott"}, "scott"},
                    cas_mal_forme{{"scott/tiger"}, "scott/"},
                    cas_mal_forme{{"scott@base.db/tiger"}, "scott@base.db/"},
                    cas_mal_forme{{""}, ""},
                    // A switch before the connect string is taken for it.
                    cas_mal_forme{{"-o:x.txt", "scott/tiger@base.db"}, "-o:x.txt"}));

struct cas_initialisation {
  std::map<std::string, std::string> environnement;
  std::string cause;  // the line after the initialisation error
};

class InitialisationRefusee : public Execution,
                              public testing::WithParamInterface<cas_initialisation> {};

// The comparison is on the whole console, so a "Connexion sur" line after the cause would fail it.
TEST_P(InitialisationRefusee, NamesTheCauseAndEndsBeforeTheInformationLines) {
  const resultat r = lancer_ici({"scott/tiger@base.db"}, GetParam().environnement);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + kInitialisation + GetParam().cause);
  EXPECT_EQ(lister(dossier_.chemin), std::vector<std::string>{"base.db"});
}

// With an empty LD_LIBRARY_PATH the loader still looks in its default directories, so the first
// case needs a machine with no OCILIB installed there. Its text also fixes the order of the names
// tried, libocilib.so.4 before libocilib.so.
INSTANTIATE_TEST_SUITE_P(
    Cas, InitialisationRefusee,
    testing::Values(
        // No OCILIB on the loader's path: each name tried, with the loader's message.
        cas_initialisation{{{"LD_LIBRARY_PATH", ""}},
                           "Cause : biblioth\xC3\xA8que OCILIB introuvable, fichiers essay\xC3\xA9s : "
                           "libocilib.so.4: cannot open shared object file: No such file or directory ; "
                           "libocilib.so: cannot open shared object file: No such file or directory\n"},
        // A library that lacks an entry point.
        cas_initialisation{{{"LD_LIBRARY_PATH", dossier_build() + "/standin-incomplet"}},
                           "Cause : point d'entr\xC3\xA9" "e OCI_LongGetBuffer absent de la "
                           "biblioth\xC3\xA8que OCILIB\n"},
        // A library built for the wide character set.
        cas_initialisation{{{"KELVANE_STANDIN_CHARSET", "2"}},
                           "Cause : OCILIB construite pour le jeu de caract\xC3\xA8res large (wide), "
                           "kelvane demande sa version ANSI\n"},
        // OCILIB is there, the Oracle client is not.
        cas_initialisation{{{"KELVANE_STANDIN_INIT_FAIL", "1"}},
                           "Cause : OCILIB n'a pas pu charger le client Oracle : Error occurred at "
                           "OcilibEnvironmentInitialize: Cannot load OCI shared library (libclntsh.so)\n"}));

// Counterpart of the incomplete library above: there a missing entry point ends the run with
// status 1, here the run must go through to status 0.
TEST_F(Execution, ALibraryWithTheOlderNameOfTheLongSettingIsAccepted) {
  const resultat r = lancer_ici({"scott/tiger@base.db"},
                                {{"LD_LIBRARY_PATH", dossier_build() + "/standin-ancien"}});
  EXPECT_EQ(r.statut, 0) << r.sortie;
}

struct cas_connexion {
  const char* connexion;
  const char* fautes;  // SQL run on the database first
  const char* echo;    // user@tns
  // Empty when the run announces no image name; the test then expects the console to go straight
  // from the connection line to the error.
  const char* fichier;
  const char* erreur;
};

class ConnexionRefusee : public Execution, public testing::WithParamInterface<cas_connexion> {};

TEST_P(ConnexionRefusee, PrintsTheOracleErrorAndWritesNothing) {
  const cas_connexion& c = GetParam();
  // Builds the database again after SetUp, this time with the SQL of the case added to the schema.
  creer_base(dossier_ / "base.db", std::string(kSchemaEmp) + c.fautes);
  const resultat r = lancer_ici({c.connexion});
  EXPECT_EQ(r.statut, 1);
  // With external credentials the image's name is known only once
  // connected: a refused connection names none.
  const std::string debut = *c.fichier != '\0' ? debut_console(c.echo, c.fichier)
                                               : std::string(kBanniereUtf8) + "Connexion sur : " + c.echo + "\n";
  EXPECT_EQ(r.sortie, debut + c.erreur);
  EXPECT_EQ(lister(dossier_.chemin), std::vector<std::string>{"base.db"});
}

// The image name is user and TNS in capitals, joined by an underscore, and each double quote
// becomes an underscore too: "scott" in quotes gives _SCOTT_, then the joining one, hence
// _SCOTT__BASE.DB.TXT. The number is printed without leading zeros, 1017 for ORA-01017. In the
// last case the message holds é as the single byte E9 and must reach the console as C3 A9.
INSTANTIATE_TEST_SUITE_P(
    Cas, ConnexionRefusee,
    testing::Values(
        cas_connexion{"scott/tiger@absent.db", "", "scott@absent.db", "SCOTT_ABSENT.DB.TXT",
                      "Erreur de connexion 12154 : ORA-12154: TNS:could not resolve the connect "
                      "identifier specified\n"},
        cas_connexion{"/@", "", "@", "",
                      "Erreur de connexion 12154 : ORA-12154: TNS:could not resolve the connect "
                      "identifier specified\n"},
        cas_connexion{"scott/TIGER@base.db", "", "scott@base.db", "SCOTT_BASE.DB.TXT",
                      "Erreur de connexion 1017 : ORA-01017: invalid username/password; logon denied\n"},
        cas_connexion{"adams/tiger@base.db", "", "adams@base.db", "ADAMS_BASE.DB.TXT",
                      "Erreur de connexion 1017 : ORA-01017: invalid username/password; logon denied\n"},
        // Between double quotes the name is compared as typed.
        cas_connexion{"\"scott\"/tiger@base.db", "", "\"scott\"@base.db", "_SCOTT__BASE.DB.TXT",
                      "Erreur de connexion 1017 : ORA-01017: invalid username/password; logon denied\n"},
        cas_connexion{"scott/tiger@base.db",
                      "insert into standin_faults values ('connect', null, 0, 28000, "
                      "'ORA-28000: le compte est verrouill\xE9');",
                      "scott@base.db", "SCOTT_BASE.DB.TXT",
                      "Erreur de connexion 28000 : ORA-28000: le compte est verrouill\xC3\xA9\n"}));

// Scott is raised to SCOTT and matches; the quoted SCOTT matches as it stands. The refused quoted
// "scott" among the cases above is the other half of this rule.
TEST_F(Execution, AUserNameIsComparedInCapitalsUnlessQuoted) {
  EXPECT_EQ(lancer_ici({"Scott/tiger@base.db"}).statut, 0);
  EXPECT_EQ(lancer_ici({"\"SCOTT\"/tiger@base.db"}).statut, 0);
}

// The connection comes before the opening of the image, so this failure has something to release.
// The three calls are searched as one string: nothing may be traced between them, and the password
// must appear as ***.
TEST_F(Execution, AnImageFileThatCannotBeOpenedEndsTheRunAfterFreeingTheConnection) {
  const std::string trace = dossier_ / "trace";
  const resultat r = lancer_ici({"scott/tiger@base.db", "-o:absent/image.txt"},
                                {{"KELVANE_STANDIN_TRACE", trace}});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "absent/image.txt") +
                          "Erreur : impossible d'ouvrir le fichier absent/image.txt en \xC3\xA9" "criture\n");
  const std::string t = lire_fichier(trace);
  EXPECT_NE(t.find("OCI_ConnectionCreate\tbase.db\tscott\t***\t0\nOCI_ConnectionFree\nOCI_Cleanup\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"base.db", "trace"}));
}

TEST_F(Execution, ASuccessfulRunPrintsItsProgressAndWritesTheImage) {
  // The extra word and the unknown switches must change nothing. Switches are case-sensitive: -X
  // is not -x, and the console lists the base sections alone.
  const resultat r = lancer_ici({"scott/tiger@base.db", "ignored", "-y", "-X"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") + sections_emp());
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"),
            image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"SCOTT_BASE.DB.TXT", "base.db"}));
}

TEST_F(Execution, WithTheDurationSwitchEndsWithTheElapsedTime) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-timing"});
  EXPECT_EQ(r.statut, 0);
  const std::string debut = debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") + sections_emp();
  // An assertion, because substr below throws when the console is shorter than the expected start.
  ASSERT_EQ(r.sortie.compare(0, debut.size(), debut), 0) << r.sortie;
  // The duration varies, so only its form is checked. regex_match must cover the whole remainder,
  // so nothing may follow the line.
  EXPECT_TRUE(std::regex_match(r.sortie.substr(debut.size()),
                               std::regex("\nDur\xC3\xA9" "e traitement +[0-9]+\\.[0-9]{2} secondes\n")))
      << r.sortie.substr(debut.size());
}

TEST_F(Execution, InComparisonModeNamesThePreviousImage) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:ancienne.txt", "-o:image.txt"});
  // 48 is the length in bytes of the comparison line, its newline included. The console is not
  // checked beyond it, nor is the status, since ancienne.txt does not exist; the image must be
  // written all the same.
  EXPECT_EQ(r.sortie.substr(0, debut_console("scott@base.db", "image.txt").size() + 48),
            debut_console("scott@base.db", "image.txt") + "Puis comparaison avec le fichier : ancienne.txt\n");
  EXPECT_EQ(lire_fichier(dossier_ / "image.txt"), image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
}

TEST_F(Execution, TheConsoleFollowsTheLocaleEncoding) {
  const resultat r = lancer_ici({}, {{"LANG", "fr_FR.ISO-8859-1"}});
  // In ISO-8859-1 é is one byte, so 20 bytes reach just past "ali"; in UTF-8 it would take two.
  EXPECT_EQ(r.sortie.substr(0, 20), "kelvane v0.6 - r\xE9" "ali");
}

TEST_F(Execution, ThePasswordIsShownNowhere) {
  creer_base(dossier_ / "base.db", "insert into dba_users values ('SCOTT', 'Pw0-secret');");
  const std::string trace = dossier_ / "trace";
  // The image is a pipe that nobody reads yet, so the run waits right after
  // connecting, while its command line is looked at.
  ASSERT_EQ(mkfifo((dossier_ / "tube").c_str(), 0600), 0);
  processus p = demarrer({"scott/Pw0-secret@base.db", "-o:tube"}, dossier_.chemin,
                         {{"KELVANE_STANDIN_TRACE", trace}});
  std::string commande;
  // Waits for the trace to show the connection, at most 6000 times 10 ms, about a minute. Looking
  // at the command line earlier could catch it before the run has hidden the password.
  for (int essai = 0; essai < 6000; ++essai) {
    if (lire_fichier(trace).find("OCI_ConnectionCreate") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  commande = lire_fichier("/proc/" + std::to_string(p.pid) + "/cmdline");
  // A run that ended before opening the pipe would leave the read waiting.
  int etat = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running, which is the state the pipe
  // is meant to hold it in.
  ASSERT_EQ(waitpid(p.pid, &etat, WNOHANG), 0) << attendre(p).sortie;
  // Opening the pipe for reading lets the run go on, and the read lasts until the writer closes
  // it. It must come before attendre: waiting first would block both sides for ever.
  const std::string image = lire_fichier(dossier_ / "tube");
  const resultat r = attendre(p);
  EXPECT_EQ(r.statut, 0);
  // Finding the user shows that the right command line was read; without it, the absence of the
  // password would prove nothing.
  EXPECT_NE(commande.find("scott/"), std::string::npos) << commande;
  EXPECT_EQ(commande.find("Pw0-secret"), std::string::npos) << commande;
  EXPECT_EQ(r.sortie.find("Pw0-secret"), std::string::npos);
  EXPECT_EQ(lire_fichier(trace).find("Pw0-secret"), std::string::npos);
  EXPECT_NE(image.find("** image v0.6 **"), std::string::npos);
}

}  // namespace
