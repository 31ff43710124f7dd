// The switches of unattended runs: -e (status 2 on drift), -q (no progress
// lines), -p (the password from standard input); the client's character
// set; a console that goes away during the run.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Runs the built program as a child process against a small SQLite base and checks its exit
// status, its console bytes and the files it leaves. The fixture gives each test a fresh directory
// with a base.db; tests that need other data rebuild that file before the run starts. Most tests
// run the program to its end in one call, while those that must act during the run start it, use
// its pipe or terminal, then collect it. Expected images are computed from the object texts, so a
// changed checksum rule shows up as a different image.
const std::string kSchema = fixture("comparaison");

const char kDiff[] = "SCOTT_BASE.DB_DIFF.TXT";

// The image of kSchema.
std::string image_schema() {
  // The second string of each pair is the text that goes into the checksum, without blanks and in
  // upper case; the image itself shows only the name and the checksum. Sections not named here
  // still get a header with nothing under it.
  return image_attendue({{"TABLE", {{"DEPT", "DEPTNONUMBER2220N"}, {"EMP", "EMPNONUMBER2240N"}}},
                         {"PROCEDURE", {{"P", "PROCEDUREPISBEGINNULL;END;"}}},
                         {"VIEW", {{"V", "SELECT1FROMDUAL"}}}});
}

// The count lines of kSchema, as a -q run prints them.
const char kComptes[] =
    "TABLE(S) : 2\nINDEX : 0\nPROCEDURE(S) : 1\nFUNCTION(S) : 0\nPACKAGE(S) : 0\n"
    "PACKAGE BODY(S) : 0\nTRIGGER(S) : 0\nVIEW(S) : 1\n";

// Being a member, dossier_ exists before SetUp runs, and its destructor removes the whole tree
// after the test, files written by the program included.
class Nocturne : public testing::Test {
 protected:
  // A fatal failure in here makes googletest skip the test body, so no test runs on a base that
  // could not be built.
  void SetUp() override { creer_base(dossier_ / "base.db", kSchema); }
  // The directory becomes the program's working directory, so base.db and old.txt can be given as
  // relative names and the results land where fichiers() looks.
  resultat lancer_ici(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}) {
    return lancer(args, dossier_.chemin, env);
  }
  // A previous image that lacks the view V: one difference.
  void ancienne_sans_vue() {
    std::string image = image_schema();
    // Erasing to the end of the text removes just one line, because VIEW is the last section of
    // the image and V its only object. An object added after V in kSchema would go too and change
    // the count of differences.
    image.erase(image.find("V\t"));
    ecrire_fichier(dossier_ / "old.txt", image);
  }
  // The names come sorted by byte value, so upper case stands before lower case and
  // SCOTT_BASE.DB.TXT before SCOTT_BASE.DB_DIFF.TXT.
  std::vector<std::string> fichiers() { return lister(dossier_.chemin); }
  dossier_temporaire dossier_;
};

// -q

TEST_F(Nocturne, QuietRunPrintsOnlyWholeLines) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Equality of the whole output proves that neither a progress line nor the blanks that wipe one
  // are printed.
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") + kComptes);
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), image_schema());
}

TEST_F(Nocturne, QuietComparisonHasNoWritingLine) {
  ancienne_sans_vue();
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt", "-q"});
  // One difference is found, yet the status stays 0 because -e is not given.
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") +
                          "Puis comparaison avec le fichier : old.txt\n" + kComptes +
                          "Lecture du fichier \xC3\xA0 comparer old.txt\n"
                          "1 diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s), voir le fichier " + kDiff + "\n");
}

TEST_F(Nocturne, QuietRunKeepsSectionErrors) {
  // The added row makes the query on user_views fail with error 942 and leaves the other sections
  // readable. The schema is repeated since creer_base starts from an empty file.
  creer_base(dossier_ / "base.db",
             kSchema + "insert into standin_faults values ('execute', 'user_views', null, 942, "
                       "'ORA-00942: table or view does not exist');");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-q"});
  EXPECT_EQ(r.statut, 1);
  std::string comptes = kComptes;
  // 11 is the length of "VIEW(S) : 1". The newline behind it is kept and ends the new count line.
  comptes.replace(comptes.find("VIEW(S) : 1"), 11,
                  "Erreur de lecture de la section VIEW 942 : ORA-00942: table or view does not exist\n"
                  "VIEW(S) : 0");
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") + comptes +
                          "Image incompl\xC3\xA8te, fichier SCOTT_BASE.DB.TXT non \xC3\xA9" "crit\n");
}

// -e

struct cas_statut {
  // They follow the connect string in this order, which lets the table vary the position of -e.
  std::vector<std::string> options;
  bool ancienne_differente;  // old.txt lacks a view (else it is the same image)
  int statut;
};

// Inherits SetUp and the directory, so each row of the table starts with its own base.
class StatutDerive : public Nocturne, public testing::WithParamInterface<cas_statut> {};

// old.txt is written for every row, even when the options name another file or none; only the
// status is checked.
TEST_P(StatutDerive, TwoOnDriftZeroWithoutOneOnFailure) {
  if (GetParam().ancienne_differente) {
    ancienne_sans_vue();
  } else {
    ecrire_fichier(dossier_ / "old.txt", image_schema());
  }
  std::vector<std::string> args = {"scott/tiger@base.db"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const resultat r = lancer_ici(args);
  EXPECT_EQ(r.statut, GetParam().statut) << r.sortie;
}

// The first and third rows have the same drift and differ only by -e, giving 2 and 0. The last row
// has a real drift as well as a result path in a folder that does not exist, so its 1 shows which
// of the two statuses is kept.
INSTANTIATE_TEST_SUITE_P(
    Cas, StatutDerive,
    testing::Values(cas_statut{{"-d:old.txt", "-e"}, true, 2},
                    cas_statut{{"-e", "-d:old.txt"}, false, 0},
                    cas_statut{{"-d:old.txt"}, true, 0},
                    // Without a comparison -e changes nothing.
                    cas_statut{{"-e"}, true, 0},
                    // A failure wins over drift.
                    cas_statut{{"-e", "-d:absent.txt"}, true, 1},
                    cas_statut{{"-e", "-d:old.txt", "-o:dossier-absent/image.txt"}, true, 1}));

TEST_F(Nocturne, DriftStatusWhenTheDifferenceFileCannotBeWrittenIsOne) {
  ancienne_sans_vue();
  ASSERT_EQ(mkdir((dossier_ / kDiff).c_str(), 0755), 0);  // a folder where the file goes
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt", "-e"});
  // The drift alone would give 2; being unable to write its report turns that into 1.
  EXPECT_EQ(r.statut, 1) << r.sortie;
}

// -p

TEST_F(Nocturne, PasswordFromAPipeReplacesTheConnectStrings) {
  const std::string trace = dossier_ / "trace";
  // The first connect string has no password and the second a wrong one, so a login can succeed
  // only with the line from the input. The second line, reste, must not become part of the
  // password.
  for (const std::string& connexion : {"scott/@base.db", "scott/faux@base.db"}) {
    const resultat r = lancer_entree({connexion, "-p", "-q"}, dossier_.chemin, "tiger\nreste\n",
                                     {{"KELVANE_STANDIN_TRACE", trace}});
    ASSERT_EQ(r.statut, 0) << r.sortie;
    // No prompt when the input is not a terminal.
    EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") + kComptes);
  }
  EXPECT_EQ(lire_fichier(trace).find("tiger"), std::string::npos);
}

struct cas_entree {
  // The exact bytes sent, with or without a line end. As a C string it cannot hold a NUL byte.
  const char* entree;
  const char* mot_de_passe;  // the password in the dictionary
};

class MotDePasseEntree : public Nocturne, public testing::WithParamInterface<cas_entree> {};

// The base is rebuilt with the expected password as the only one that opens it, so status 0 means
// that the program kept exactly those bytes. The password is pasted between SQL quotes, so a row
// must not contain an apostrophe.
TEST_P(MotDePasseEntree, IsTheFirstLineWithoutItsEnd) {
  creer_base(dossier_ / "base.db",
             std::string("insert into dba_users values ('SCOTT', '") + GetParam().mot_de_passe + "');");
  const resultat r = lancer_entree({"scott/@base.db", "-p"}, dossier_.chemin, GetParam().entree);
  EXPECT_EQ(r.statut, 0) << r.sortie;
}

// The third row sends no line end, so the end of the input must close the line as well. The fifth
// has a CR in mid-line, which must stay.
INSTANTIATE_TEST_SUITE_P(Cas, MotDePasseEntree,
                         testing::Values(cas_entree{"tiger\n", "tiger"},
                                         cas_entree{"tiger\r\n", "tiger"},
                                         cas_entree{"tiger", "tiger"},
                                         // Blanks are part of it; only the CR before the LF goes.
                                         cas_entree{" ti ger \t\r\nx\n", " ti ger \t"},
                                         cas_entree{"ti\rger\n", "ti\rger"},
                                         cas_entree{"", ""},
                                         cas_entree{"\n", ""}));

TEST_F(Nocturne, WrongPasswordFromStandardInputIsRefused) {
  // The connect string holds the right password here, so the refusal proves that the program does
  // not fall back on it.
  const resultat r = lancer_entree({"scott/tiger@base.db", "-p"}, dossier_.chemin, "autre\n");
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") +
                          "Erreur de connexion 1017 : ORA-01017: invalid username/password; logon denied\n");
}

TEST_F(Nocturne, MalformedConnectStringFailsBeforeReadingThePassword) {
  // The input stays open and empty: a read would wait for ever.
  int tube[2];
  ASSERT_EQ(pipe2(tube, O_CLOEXEC), 0);
  processus p = demarrer({"scott@base.db", "-p"}, dossier_.chemin, {}, tube[0]);
  const resultat r = attendre(p);
  // Closed only after the run has ended. Closed earlier, it would give a read its end of input,
  // and the test could no longer tell that a read took place.
  close(tube[1]);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) +
                          "scott@base.db\nErreur la cha\xC3\xAEne TNS semble mal form\xC3\xA9" "e\n"
                          "Utiliser le format user/pwd@TNS\n");
}

TEST_F(Nocturne, CommandLineNeverHoldsThePasswordFromStandardInput) {
  int tube[2];
  ASSERT_EQ(pipe2(tube, O_CLOEXEC), 0);
  processus p = demarrer({"scott/@base.db", "-p"}, dossier_.chemin, {}, tube[0]);
  // While the run waits for its password.
  std::string ligne;
  // Between fork and exec, cmdline still shows the command line of the test itself, so the loop
  // waits for -p to appear. It gives up after 1000 tries of 10 ms, about 10 seconds.
  for (int essai = 0; essai < 1000 && ligne.find("-p") == std::string::npos; ++essai) {
    ligne = lire_fichier("/proc/" + std::to_string(p.pid) + "/cmdline");
    usleep(10000);
  }
  // Arguments in cmdline end with a NUL byte. Everything up to the first one, the program path, is
  // dropped; the length 18 is 14 + 1 + 2 + 1 and must be given, since the string would otherwise
  // stop at its first NUL.
  EXPECT_EQ(ligne.substr(ligne.find('\0') + 1), std::string("scott/@base.db\0-p\0", 18));
  ASSERT_EQ(write(tube[1], "tiger\n", 6), 6);
  close(tube[1]);
  // The child is not reaped before attendre, so its pid cannot have passed to another process,
  // even if the run is already over.
  const std::string apres = lire_fichier("/proc/" + std::to_string(p.pid) + "/cmdline");
  EXPECT_EQ(apres.find("tiger"), std::string::npos);
  const resultat r = attendre(p);
  EXPECT_EQ(r.statut, 0) << r.sortie;
}

// Reads from `fd` until `texte` has come or the output ends.
bool lire_jusqu_a(int fd, const std::string& texte, std::string& lu) {
  char c;
  while (lu.find(texte) == std::string::npos) {
    // Reading one byte at a time leaves everything after texte in the pipe for attendre. On a
    // false return, lu still holds what came, for the failure message.
    if (read(fd, &c, 1) != 1) return false;
    lu.push_back(c);
  }
  return true;
}

// Plays a user at a pseudo-terminal: the slave side is the program's standard input, and the
// master side types the password and sees any echo. The program's output goes through a pipe,
// apart from the terminal.
TEST_F(Nocturne, PasswordFromATerminalIsPromptedAndNotEchoed) {
  const int maitre = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(maitre, 0);
  ASSERT_EQ(grantpt(maitre), 0);
  ASSERT_EQ(unlockpt(maitre), 0);
  // O_NOCTTY keeps this from becoming the controlling terminal of the tests. The copy that
  // demarrer makes on descriptor 0 does not inherit O_CLOEXEC, so the program keeps the terminal
  // as its input.
  const int esclave = open(ptsname(maitre), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(esclave, 0);
  struct termios reglage;
  ASSERT_EQ(tcgetattr(esclave, &reglage), 0);
  ASSERT_NE(reglage.c_lflag & ECHO, 0u);  // a terminal echoes by default

  processus p = demarrer({"scott/@base.db", "-p", "-q"}, dossier_.chemin, {}, esclave);
  std::string sortie;
  ASSERT_TRUE(lire_jusqu_a(p.sortie, "Mot de passe : ", sortie)) << sortie;
  // The password is typed only after the prompt; typed sooner, it could reach a terminal that
  // still echoes.
  ASSERT_EQ(write(maitre, "tiger\n", 6), 6);
  std::string reste = attendre(p).sortie;
  sortie += reste;

  // What the terminal showed: nothing, since the program writes to its
  // standard output (a pipe here) and the echo was off.
  fcntl(maitre, F_SETFL, O_NONBLOCK);
  char tampon[256];
  // Without O_NONBLOCK this read could wait for ever. A result of -1 is the good case here, as
  // nothing was shown.
  const ssize_t n = read(maitre, tampon, sizeof tampon);
  EXPECT_TRUE(n <= 0) << std::string(tampon, static_cast<size_t>(n > 0 ? n : 0));
  // The echo is back once the password is read.
  ASSERT_EQ(tcgetattr(maitre, &reglage), 0);
  // demarrer has closed the slave descriptor in this process, so the settings are read through the
  // master, which on Linux gives those of the slave.
  EXPECT_NE(reglage.c_lflag & ECHO, 0u);
  close(maitre);

  // The newline after the prompt has to come from the program, because the Enter key is not
  // echoed.
  EXPECT_EQ(sortie, std::string(kBanniereUtf8) + "Mot de passe : \n" + "Connexion sur : scott@base.db\n" +
                        "Fichier r\xC3\xA9sultat : SCOTT_BASE.DB.TXT\n" + kComptes);
  EXPECT_EQ(sortie.find("tiger"), std::string::npos);
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), image_schema());
}

// All together.

TEST_F(Nocturne, QuietDriftCheckWithPasswordFromInputAndDuration) {
  ancienne_sans_vue();
  const resultat r = lancer_entree({"scott/@base.db", "-q", "-e", "-p", "-t", "-d:old.txt"},
                                   dossier_.chemin, "tiger\n");
  EXPECT_EQ(r.statut, 2);
  const std::string attendu = debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") +
                              "Puis comparaison avec le fichier : old.txt\n" + kComptes +
                              "Lecture du fichier \xC3\xA0 comparer old.txt\n"
                              "1 diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s), voir le fichier " + kDiff +
                              "\n\nDur\xC3\xA9" "e traitement ";
  // The duration varies, so the fixed part is compared as a prefix. This must be an ASSERT: on a
  // shorter output, the substr calls below would throw.
  ASSERT_EQ(r.sortie.substr(0, attendu.size()), attendu);
  // Three characters stand before the point, padded with blanks, as in "  0.05 secondes".
  EXPECT_TRUE(std::regex_match(r.sortie.substr(attendu.size()),
                               std::regex("[ 0-9]{2}[0-9]\\.[0-9]{2} secondes\n")))
      << r.sortie.substr(attendu.size());
  EXPECT_EQ(r.sortie.find('\r'), std::string::npos);
  // The report is in Windows-1252 with CRLF line ends, while the console is in UTF-8: the same
  // letter is E9 here and C3 A9 above.
  EXPECT_EQ(lire_fichier(dossier_ / kDiff),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\n"
            "\r\n\r\n[VIEW]\r\n\r\n"
            "V\t" + crc_hexa("SELECT1FROMDUAL") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n1 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
  EXPECT_EQ(fichiers(), (std::vector<std::string>{"SCOTT_BASE.DB.TXT", kDiff, "base.db", "old.txt"}));
}

// The client's character set.

const char kSchemaAccents[] =
    "insert into dba_users values ('SCOTT', 'tiger');"
    "insert into dba_tables values ('SCOTT', 'CAF\xC9');"
    "insert into dba_tab_columns values ('SCOTT', 'CAF\xC9', 'PR\xC9NOM', 'VARCHAR2', 30, null, null, 'Y', 1, null);"
    "insert into dba_source values ('SCOTT', 'R\xC9SUM\xC9', 'PROCEDURE', 1,"
    " 'procedure r\xE9sum\xE9 is begin null; end; -- \x80 co\xFBt \xC6');";

// The pair holds the NLS_LANG the run starts with, then the one the client library must see.
class JeuClient : public Nocturne,
                  public testing::WithParamInterface<std::pair<const char*, const char*>> {};

// The column row with VARCHAR2, 30, two nulls and Y gives PRNOMVARCHAR23000Y: the name loses its
// accented letter and each null counts as 0.
TEST_P(JeuClient, ImageIsTheSameWhateverNlsLangTheRunStartsWith) {
  creer_base(dossier_ / "base.db", kSchemaAccents);
  const std::string trace = dossier_ / "trace";
  const resultat r = lancer_ici({"scott/tiger@base.db", "-q"},
                                {{"NLS_LANG", GetParam().first}, {"KELVANE_STANDIN_TRACE", trace}});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Names as the dictionary holds them (Windows-1252); accented letters,
  // like every byte from 0x80, play no part in the checksums.
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"),
            image_attendue({{"TABLE", {{"CAF\xC9", "PRNOMVARCHAR23000Y"}}},
                            {"PROCEDURE", {{"R\xC9SUM\xC9", "PROCEDURERSUMISBEGINNULL;END;--COT"}}}}));
  // The newlines on both sides make this a whole-line match, so a longer value would not pass.
  EXPECT_NE(lire_fichier(trace).find(std::string("\nNLS_LANG\t") + GetParam().second + "\n"),
            std::string::npos);
}

// Language and territory are kept and only the part after the dot is replaced; GERMAN, which has
// no dot, gets one appended.
INSTANTIATE_TEST_SUITE_P(
    Cas, JeuClient,
    testing::Values(std::make_pair("", "AMERICAN_AMERICA.WE8MSWIN1252"),
                    std::make_pair("AMERICAN_AMERICA.US7ASCII", "AMERICAN_AMERICA.WE8MSWIN1252"),
                    std::make_pair("AMERICAN_AMERICA.AL32UTF8", "AMERICAN_AMERICA.WE8MSWIN1252"),
                    std::make_pair("FRENCH_FRANCE.WE8MSWIN1252", "FRENCH_FRANCE.WE8MSWIN1252"),
                    std::make_pair("GERMAN", "GERMAN.WE8MSWIN1252"),
                    // A character set the client would refuse.
                    std::make_pair("FRENCH_FRANCE.ZZ8NOWHERE", "FRENCH_FRANCE.WE8MSWIN1252")));

// A console that goes away.

TEST_F(Nocturne, ClosedConsoleNeitherStopsTheRunNorLeavesATemporaryFile) {
  // Builds T1 to T20000 with one column each, so that the program still has much to print when its
  // console goes away.
  creer_base(dossier_ / "base.db",
             "insert into dba_users values ('SCOTT', 'tiger');"
             "insert into dba_tables with recursive n(i) as (select 1 union all select i + 1 from n"
             " where i < 20000) select 'SCOTT', 'T' || i from n;"
             "insert into dba_tab_columns select 'SCOTT', table_name, 'C', 'CHAR', 1, null, null, 'Y', 1, null"
             " from dba_tables;");
  ecrire_fichier(dossier_ / "old.txt", "");
  processus p = demarrer({"scott/tiger@base.db", "-d:old.txt", "-e"}, dossier_.chemin);
  char debut[300];
  size_t lu = 0;
  // A read from a pipe may return fewer bytes than asked for, hence the loop. Having 300 bytes
  // proves that the run is under way.
  while (lu < sizeof debut) {
    const ssize_t n = read(p.sortie, debut + lu, sizeof debut - lu);
    ASSERT_GT(n, 0);
    lu += static_cast<size_t>(n);
  }
  close(p.sortie);
  // attendre reads and closes p.sortie, so it needs a valid descriptor; this one is at its end at
  // once, which leaves only the wait for the status. A run killed by SIGPIPE would show as 141.
  p.sortie = open("/dev/null", O_RDONLY);
  const resultat r = attendre(p);
  // Every object differs from the empty previous image.
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(fichiers(), (std::vector<std::string>{"SCOTT_BASE.DB.TXT", kDiff, "base.db", "old.txt"}));
  const std::string image = lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT");
  // T9999 is the last of the 20000 names in text order.
  EXPECT_NE(image.find("\r\nT9999\t"), std::string::npos);
  // The last 20 bytes are the empty VIEW section, the final one, so the image was written to its
  // end.
  EXPECT_EQ(image.substr(image.size() - 20), "\r\n[VIEW]\r\n******\r\n\r\n");
  const std::string diff = lire_fichier(dossier_ / kDiff);
  const std::string fin = "\r\n\r\n20000 diff\xE9rence(s) trouv\xE9" "e(s)\r\n";
  // Comparing only the tail keeps a failure message short, where the full report lists 20000
  // objects.
  EXPECT_EQ(fin_de(diff, fin), fin);
}

}  // namespace
