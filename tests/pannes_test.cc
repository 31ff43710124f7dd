// The fault matrix: what the user sees and what stays on disk when the
// database, the disk or the input files fail.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Two objects in every section.
const std::string kSchema = fixture("sections");

// The literal is cut in two after \xA9 because a hex escape takes in every hex digit that follows:
// joined to "crit", its "c" would become part of the escape.
const char kIncomplete[] = "Image incompl\xC3\xA8te, fichier SCOTT_BASE.DB.TXT non \xC3\xA9" "crit\n";
// Permission bits do not hold root back, so the tests of unreadable files and read-only folders
// have the program run as this other user. Giving a folder to it with chown needs a privileged
// test run.
const uid_t kPersonne = 65534;

// Each test starts from a folder that already holds the results of an earlier run, with contents
// no real run would write, so an overwritten, emptied or deleted file shows at once.
class Pannes : public testing::Test {
 protected:
  void SetUp() override {
    // Other users may enter and read the folder but not write in it. The runs made as kPersonne
    // count on exactly this.
    chmod(dossier_.chemin.c_str(), 0755);
    creer_base(dossier_ / "base.db", kSchema);
    ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "previous image");
    ecrire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT", "previous differences");
    ecrire_fichier(dossier_ / "old.txt", "[TABLE]\nA\t00000001\n");
  }
  resultat lancer_ici(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    return lancer(args, dossier_.chemin, env);
  }
  // The files of SetUp, as they were.
  void fichiers_intacts() {
    // The listing matters as much as the contents: a temporary file left behind makes it differ.
    // The names are in byte order, so "." comes before "_" and capitals before small letters.
    EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), "previous image");
    EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT"), "previous differences");
    EXPECT_EQ(lister(dossier_.chemin),
              (std::vector<std::string>{"SCOTT_BASE.DB.TXT", "SCOTT_BASE.DB_DIFF.TXT", "base.db", "old.txt"}));
  }
  // The sizes are compared first because the subtraction is unsigned: with a text shorter than
  // `fin` it would wrap round and compare would throw.
  static bool finit_par(const std::string& texte, const std::string& fin) {
    return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
  }
  // Googletest builds a new fixture object for each test, so no test sees the files of another.
  dossier_temporaire dossier_;
};

struct cas_section {
  const char* section;
  const char* sql;  // found only in that section's query
};

// The fragments are pasted inside an SQL string literal, hence the doubled quotes: ''PACKAGE'' is
// stored as 'PACKAGE'. Its closing quote also keeps it from matching the query for 'PACKAGE BODY'.
const cas_section kSectionsEnPanne[] = {
    {"TABLE", "user_tab_columns"},          {"INDEX", "user_ind_columns"},
    {"PROCEDURE", "type = ''PROCEDURE''"},  {"FUNCTION", "type = ''FUNCTION''"},
    {"PACKAGE", "type = ''PACKAGE''"},      {"PACKAGE BODY", "type = ''PACKAGE BODY''"},
    {"TRIGGER", "user_triggers"},           {"VIEW", "user_views"}};

// Both TEST_P below run once for each entry of kSectionsEnPanne, which makes 16 tests.
class SectionEnPanne : public Pannes, public testing::WithParamInterface<cas_section> {};

TEST_P(SectionEnPanne, AFailingStatementLeavesEveryFileAsItWas) {
  // The database is made again with the whole schema plus one fault, so the seven other sections
  // can still be read and only the failing one can spoil the image.
  creer_base(dossier_ / "base.db", std::string(kSchema) + "insert into standin_faults values ('execute', '" +
                                       GetParam().sql + "', 0, 942, 'ORA-00942: table or view does not exist');");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt"});
  EXPECT_EQ(r.statut, 1);
  // The hundred spaces and the carriage return wipe the progress line before the error is written
  // over it. The section's count still follows, at zero; INDEX is the one label without "(S)", so
  // TABLE ends with "TABLE(S) : 0" and INDEX with "INDEX : 0".
  EXPECT_NE(r.sortie.find(std::string(100, ' ') + "\rErreur de lecture de la section " + GetParam().section +
                          " 942 : ORA-00942: table or view does not exist\n" + GetParam().section +
                          (std::string(GetParam().section) == "INDEX" ? " : 0\n" : "(S) : 0\n")),
            std::string::npos)
      << r.sortie;
  EXPECT_TRUE(finit_par(r.sortie, kIncomplete)) << r.sortie;
  fichiers_intacts();
}

TEST_P(SectionEnPanne, AFetchThatFailsMidwayLeavesEveryFileAsItWas) {
  creer_base(dossier_ / "base.db", std::string(kSchema) + "insert into standin_faults values ('fetch', '" +
                                       GetParam().sql + "', 1, 3113, 'ORA-03113: end-of-file on communication channel');");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt"});
  EXPECT_EQ(r.statut, 1);
  // The expected text stops at the section's name: the count printed after a partly read section
  // is not checked here.
  EXPECT_NE(r.sortie.find(std::string("\rErreur de lecture de la section ") + GetParam().section +
                          " 3113 : ORA-03113: end-of-file on communication channel\n" + GetParam().section),
            std::string::npos)
      << r.sortie;
  EXPECT_TRUE(finit_par(r.sortie, kIncomplete));
  fichiers_intacts();
}

// The number in a test's name is the entry's place in the table, from 0: the one ending in /1 is
// INDEX.
INSTANTIATE_TEST_SUITE_P(Cas, SectionEnPanne, testing::ValuesIn(kSectionsEnPanne));

// Three faults give six errors, since the four kinds of stored source are all read from
// user_source. TABLE and INDEX come first and keep their counts of 2; after the loss the run still
// tries and reports each remaining section.
TEST_F(Pannes, TheConnectionLostBetweenSections) {
  std::string fautes;
  for (const char* sql : {"user_source", "user_triggers", "user_views"})
    fautes += std::string("insert into standin_faults values ('execute', '") + sql +
              "', 0, 3114, 'ORA-03114: not connected to ORACLE');";
  creer_base(dossier_ / "base.db", kSchema + fautes);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_NE(r.sortie.find("TABLE(S) : 2\n"), std::string::npos);
  EXPECT_NE(r.sortie.find("INDEX : 2\n"), std::string::npos);
  for (const char* section : {"PROCEDURE", "FUNCTION", "PACKAGE", "PACKAGE BODY", "TRIGGER", "VIEW"})
    EXPECT_NE(r.sortie.find(std::string("section ") + section + " 3114 : ORA-03114: not connected to ORACLE\n"),
              std::string::npos)
        << section;
  EXPECT_TRUE(finit_par(r.sortie, kIncomplete));
  fichiers_intacts();
}

TEST_F(Pannes, TheConnectionRefused) {
  // A wrong password, then a database that does not exist. The listing in fichiers_intacts also
  // shows that the second attempt did not create absent.db.
  for (const char* connexion : {"scott/wrong@base.db", "scott/tiger@absent.db"}) {
    const resultat r = lancer_ici({connexion, "-d:old.txt"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find("Erreur de connexion "), std::string::npos);
    fichiers_intacts();
  }
}

TEST_F(Pannes, ADifferenceFileOnAFullDisk) {
  // symlink fails when the name is taken, so the file made by SetUp has to go first.
  unlink((dossier_ / "SCOTT_BASE.DB_DIFF.TXT").c_str());
  // /dev/full can be opened but refuses every write for lack of space, so the failure comes while
  // writing and not at the opening.
  ASSERT_EQ(symlink("/dev/full", (dossier_ / "SCOTT_BASE.DB_DIFF.TXT").c_str()), 0);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(finit_par(r.sortie, "Erreur d'\xC3\xA9" "criture dans le fichier SCOTT_BASE.DB_DIFF.TXT\n")) << r.sortie;
  // The image is finished before the comparison, so a failed difference file does not bring the
  // old image back.
  EXPECT_NE(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), "previous image");  // the image is in place
  EXPECT_EQ(lister(dossier_.chemin),
            (std::vector<std::string>{"SCOTT_BASE.DB.TXT", "SCOTT_BASE.DB_DIFF.TXT", "base.db", "old.txt"}));
}

TEST_F(Pannes, AReadOnlyFolderForTheImageAndForTheDifferenceFile) {
  // The old image must be readable by kPersonne whatever the umask, or the run could fail on it
  // instead of on the folder.
  chmod((dossier_ / "old.txt").c_str(), 0644);
  resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt"}, {{"uid", std::to_string(kPersonne)}});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(finit_par(r.sortie, "Erreur : impossible d'ouvrir le fichier SCOTT_BASE.DB.TXT en \xC3\xA9" "criture\n"))
      << r.sortie;
  fichiers_intacts();

  // The image may go elsewhere; the difference file is always made here.
  mkdir((dossier_ / "ecrivable").c_str(), 0755);
  ASSERT_EQ(chown((dossier_ / "ecrivable").c_str(), kPersonne, kPersonne), 0);
  // With the image sent to a folder that kPersonne owns, the run gets past the first failure and
  // reaches the second one, on the difference file.
  r = lancer_ici({"scott/tiger@base.db", "-d:old.txt", "-o:ecrivable/image.txt"}, {{"uid", std::to_string(kPersonne)}});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(finit_par(r.sortie, "Erreur d'ouverture du fichier SCOTT_BASE.DB_DIFF.TXT\n")) << r.sortie;
  EXPECT_EQ(lister(dossier_ / "ecrivable"), std::vector<std::string>{"image.txt"});
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT"), "previous differences");
}

TEST_F(Pannes, APreviousImageThatCannotBeRead) {
  // With no permission bits at all, kPersonne cannot open the file, while root still could.
  chmod((dossier_ / "old.txt").c_str(), 0);
  mkdir((dossier_ / "ecrivable").c_str(), 0755);
  ASSERT_EQ(chown((dossier_ / "ecrivable").c_str(), kPersonne, kPersonne), 0);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt", "-o:ecrivable/image.txt"},
                                {{"uid", std::to_string(kPersonne)}});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(finit_par(r.sortie, "Erreur d'ouverture du fichier \xC3\xA0 comparer old.txt\nComparaison impossible\n"));
  // The old differences survive: the file to compare has to be opened before the difference file
  // is touched.
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT"), "previous differences");
}

// The difference file of the schema against a previous image that matches
// none of its objects.
std::string tout_le_schema(const std::string& ancienne) {
  // The file is in a single-byte encoding with CR LF line ends, so its "é" is \xE9, where the
  // console messages have the two bytes \xC3\xA9.
  std::string d = "Comparaison BDD scott@base.db   par rapport au fichier " + ancienne + "\r\n";
  // Each object is paired with its canonical text, of which only the CRC-32 reaches the file. K1
  // and K2 stand in two sections with different texts, so their checksums differ there.
  const std::vector<std::pair<const char*, std::vector<std::pair<std::string, std::string>>>> sections = {
      {"TABLE", {{"A", "CCHAR100Y"}, {"B", "CCHAR100Y"}}},
      {"INDEX", {{"A.IA", "UNIQUECASC"}, {"B.IB", "UNIQUECASC"}}},
      {"PROCEDURE", {{"P1", "P"}, {"P2", "P"}}},
      {"FUNCTION", {{"F1", "F"}, {"F2", "F"}}},
      {"PACKAGE", {{"K1", "K"}, {"K2", "K"}}},
      {"PACKAGE BODY", {{"K1", "B"}, {"K2", "B"}}},
      {"TRIGGER", {{"T1", "A-B-C-D-E-FX"}, {"T2", "A-B-C-D-E-FY"}}},
      {"VIEW", {{"V1", "SELECT1FROMDUAL"}, {"V2", "SELECT2FROMDUAL"}}}};
  for (const auto& [section, objets] : sections) {
    d += std::string("\r\n\r\n[") + section + "]\r\n\r\n";
    for (const auto& [nom, texte] : objets) d += nom + "\t" + crc_hexa(texte) + "\t(pas dans fichier)\r\n";
  }
  // Eight sections of two objects make 16. The literal is cut before "e(s)" because "e" is a hex
  // digit; "rence" needs no cut.
  return d + "\r\n\r\n16 diff\xE9rence(s) trouv\xE9" "e(s)\r\n";
}

TEST_F(Pannes, PreviousImagesOfGarbageOrOtherLineEndsAreReadWithoutHarm) {
  // A fixed seed gives the same megabyte of bytes on every run, so a failure can be reproduced.
  std::mt19937 alea(99);
  std::string binaire(1 << 20, '\0');
  // A "[TABLE]" formed by chance could open a section, so the next line breaks up any that turns
  // up.
  for (char& c : binaire) c = static_cast<char>(alea() & 0xFF);
  while (binaire.find("[TABLE]") != std::string::npos) binaire.replace(binaire.find("[TABLE]"), 1, "(");
  ecrire_fichier(dossier_ / "binaire.txt", binaire);
  // CR alone ends no line: the whole file is one line that begins with "[".
  ecrire_fichier(dossier_ / "cr.txt", "[TABLE]\rA\t" + crc_hexa("CCHAR100Y") + "\r");
  for (const char* ancienne : {"binaire.txt", "cr.txt"}) {
    const resultat r = lancer_ici({"scott/tiger@base.db", std::string("-d:") + ancienne});
    EXPECT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT"), tout_le_schema(ancienne)) << ancienne;
  }
  // CR LF and LF alike.
  for (const char* fin : {"\r\n", "\n"}) {
    // Both tables are given their true checksums, so TABLE must vanish from the differences. A CR
    // kept at a line's end would spoil the header or the checksums and bring the section back.
    std::string ancienne = std::string("[TABLE]") + fin + "A\t" + crc_hexa("CCHAR100Y") + fin + "B\t" +
                           crc_hexa("CCHAR100Y") + fin;
    ecrire_fichier(dossier_ / "fins.txt", ancienne);
    const resultat r = lancer_ici({"scott/tiger@base.db", "-d:fins.txt"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT").find("[TABLE]"), std::string::npos) << fin;
  }
}

TEST_F(Pannes, AHundredMegabyteLineAndAMillionEntries) {
  // 100 << 20 is 104,857,600 characters: a name that must come out of the comparison whole,
  // neither cut nor split.
  const std::string nom(100 << 20, 'N');
  ecrire_fichier(dossier_ / "long.txt", "[TABLE]\n" + nom + "\t0000000a\n");
  resultat r = lancer_ici({"scott/tiger@base.db", "-d:long.txt"});
  EXPECT_EQ(r.statut, 0);
  std::string diff = lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT");
  EXPECT_NE(diff.find("\r\n" + nom + "\t0000000a\t(pas dans BDD)\r\n"), std::string::npos);
  diff.clear();

  std::string million = "[VIEW]\n";
  for (int i = 0; i < 1000000; ++i) million += "W" + std::to_string(i) + "\t00000001\n";
  ecrire_fichier(dossier_ / "million.txt", million);
  r = lancer_ici({"scott/tiger@base.db", "-d:million.txt"});
  EXPECT_EQ(r.statut, 0);
  // The million W entries are missing from the database and the schema's 16 objects are missing
  // from the file: 1,000,016 in all.
  EXPECT_TRUE(finit_par(r.sortie, "1000016 diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s), voir le fichier SCOTT_BASE.DB_DIFF.TXT\n"))
      << r.sortie.substr(r.sortie.size() - 200);
}

TEST_F(Pannes, AConnectStringOfAHundredThousandCharacters) {
  // 50,000 + 1 + 10 + 1 + 49,988 = 100,000 characters, counting the "/" and the "@". The console
  // must show the string without its password.
  const std::string chaine = std::string(50000, 'u') + "/" + std::string(10, 'p') + "@" + std::string(49988, 't');
  ASSERT_EQ(chaine.size(), 100000u);
  const resultat r = lancer_ici({chaine});
  EXPECT_EQ(r.statut, 1);
  EXPECT_NE(r.sortie.find("Connexion sur : " + std::string(50000, 'u') + "@" + std::string(49988, 't') + "\n"),
            std::string::npos);
  EXPECT_TRUE(finit_par(r.sortie, "Erreur de connexion 12154 : ORA-12154: TNS:could not resolve the connect identifier specified\n"));
  fichiers_intacts();
}

TEST_F(Pannes, AViewTextOfFiftyMegabytes) {
  const std::string texte(50 << 20, 'v');
  creer_base(dossier_ / "base.db", "insert into dba_users values ('SCOTT', 'tiger');"
                                   "insert into dba_views values ('SCOTT', 'GRANDE', '" + texte + "');");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-o:image.txt"});
  ASSERT_EQ(r.statut, 0);
  // The canonical text is in upper case, so every "v" stored comes back as "V", with no loss over
  // 52,428,800 characters.
  EXPECT_EQ(lire_fichier(dossier_ / "image.txt"), image_attendue({{"VIEW", {{"GRANDE", std::string(50 << 20, 'V')}}}}));
}

// A recursive query makes 200,000 procedures, P1 to P200000, so that writing the image lasts long
// enough to be caught midway.
const char kGrandSchema[] =
    "insert into dba_users values ('SCOTT', 'tiger');"
    "insert into dba_source with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000)"
    " select 'SCOTT', 'P' || i, 'PROCEDURE', 1, 'p' from n;";

// Runs kelvane with -d:old.txt in `dossier` and sends it `signal_envoye` as
// soon as a temporary file shows in the folder and `pret` holds. Its console
// is read all along, or the run would wait on a full pipe.
resultat interrompre(const dossier_temporaire& dossier, int signal_envoye, const std::function<bool()>& pret,
                     bool& vu) {
  processus p = demarrer({"scott/tiger@base.db", "-d:old.txt"}, dossier.chemin);
  resultat r;
  // The thread fills `r` through a reference, so the result may be read only after the join below.
  std::thread lecteur([&] { r = attendre(p); });
  vu = false;
  // If the awaited moment never comes, the signal is still sent after a minute, so the join can
  // end; `vu` stays false and tells the caller.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!vu && std::chrono::steady_clock::now() < limite) {
    // `pret` is asked only once a temporary file's name has been seen, and no more after `vu` has
    // become true.
    for (const std::string& nom : lister(dossier.chemin)) vu = vu || (nom.rfind(".kelvane-", 0) == 0 && pret());
  }
  kill(p.pid, signal_envoye);
  lecteur.join();
  return r;
}

// Killed while the image, then while the difference file is written.
TEST_F(Pannes, KilledWhileWritingThePreviousFilesStayWhole) {
  // A million entries absent from the database make a difference file long enough to be caught
  // while it is written.
  std::string ancienne = "[TABLE]\n";
  for (int i = 0; i < 1000000; ++i) ancienne += "GONE_" + std::to_string(i) + "\t00000001\n";
  ecrire_fichier(dossier_ / "old.txt", ancienne);
  creer_base(dossier_ / "base.db", kGrandSchema);
  struct stat avant;
  ASSERT_EQ(stat((dossier_ / "SCOTT_BASE.DB.TXT").c_str(), &avant), 0);
  // The image is put in place by a rename: another inode.
  auto image_en_place = [&] {
    struct stat image;
    return stat((dossier_ / "SCOTT_BASE.DB.TXT").c_str(), &image) == 0 && image.st_ino != avant.st_ino;
  };
  for (int tue = 0; tue < 2; ++tue) {
    bool vu = false;
    // Run 0 is killed while the old image is still in place, so during the image; run 1 once the
    // new one has replaced it, so during the difference file.
    const resultat r = interrompre(dossier_, SIGKILL, tue == 0 ? std::function<bool()>([&] { return !image_en_place(); })
                                                                 : std::function<bool()>(image_en_place),
                                   vu);
    EXPECT_TRUE(vu) << "run " << tue;
    // A run ended by a signal is reported as 128 plus its number, as a shell does: 137 for
    // SIGKILL.
    EXPECT_EQ(r.statut, 128 + SIGKILL);
    EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT"), "previous differences");
    // Checked for run 0 only, since by the time run 1 is killed the new image has taken the old
    // one's place.
    if (tue == 0) EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), "previous image");
    for (const std::string& nom : lister(dossier_.chemin)) {
      // SIGKILL cannot be caught, so the program has no chance to clean up. Left there, the file
      // would pass for the next run's own and set off its kill too early.
      if (nom.rfind(".kelvane-", 0) == 0) unlink((dossier_ / nom).c_str());  // what a kill leaves
    }
  }
}

// An interruption (Ctrl-C, a stop by the scheduler) is a way out like any
// other: the temporary file goes with the run.
TEST_F(Pannes, InterruptedTheRunLeavesNoTemporaryFile) {
  creer_base(dossier_ / "base.db", kGrandSchema);
  struct stat avant;
  ASSERT_EQ(stat((dossier_ / "SCOTT_BASE.DB.TXT").c_str(), &avant), 0);
  // While the image is written, before it is put in place.
  auto image_en_cours = [&] {
    struct stat image;
    return stat((dossier_ / "SCOTT_BASE.DB.TXT").c_str(), &image) == 0 && image.st_ino == avant.st_ino;
  };
  // The expected statuses are 130, 143 and 129. As no run gets to replace the image, the inode
  // noted in `avant` stays good for all three.
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    bool vu = false;
    const resultat r = interrompre(dossier_, s, image_en_cours, vu);
    EXPECT_TRUE(vu);
    EXPECT_EQ(r.statut, 128 + s);
    fichiers_intacts();
  }
}

}  // namespace
