/*
 * Runs the output functions against real files in a fresh folder under /tmp, checking both the
 * content of the target and the names left in the folder. The cases cover replacement,
 * abandonment, links, a pipe, write errors and names that cannot be opened. The name list is what
 * reveals a forgotten temporary file.
 */
#include "plateforme/fichier_sortie.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Gives each test its own folder, and empties and removes it afterwards, whatever files the test
// left.
class FichierSortie : public testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/kelvane-sortie-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    dossier_ = modele;
  }
  void TearDown() override {
    for (const std::string& nom : noms()) unlink((dossier_ + "/" + nom).c_str());
    rmdir(dossier_.c_str());
  }
  std::string chemin(const std::string& nom) const { return dossier_ + "/" + nom; }
  // Sorted, since readdir gives no fixed order; names starting with a dot are kept, so temporary
  // files show up.
  std::vector<std::string> noms() const {
    std::vector<std::string> n;
    if (DIR* d = opendir(dossier_.c_str())) {
      while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) n.push_back(e->d_name);
      }
      closedir(d);
    }
    std::sort(n.begin(), n.end());
    return n;
  }
  static std::string lire(const std::string& c) {
    std::ifstream f(c, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static void ecrire(const std::string& c, const std::string& contenu) {
    std::ofstream(c, std::ios::binary) << contenu;
  }
  std::string dossier_;
};

TEST_F(FichierSortie, WritesCrLfAndReplacesTheTargetOnlyWhenInstalled) {
  ecrire(chemin("image.txt"), "ancien");
  // 0640 differs from the 0600 of mkstemp, so the last check proves that the mode was copied.
  chmod(chemin("image.txt").c_str(), 0640);
  {
    fichier_sortie f;
    ASSERT_TRUE(sortie_ouvrir(f, chemin("image.txt")));
    sortie_ecrire(f, "a\nb\n\nc");
    ASSERT_EQ(noms().size(), 2u);  // the target and the temporary file
    // The old content must still be there while the new text sits in the temporary file.
    EXPECT_EQ(lire(chemin("image.txt")), "ancien");
    ASSERT_TRUE(sortie_installer(f));
  }
  EXPECT_EQ(lire(chemin("image.txt")), "a\r\nb\r\n\r\nc");
  EXPECT_EQ(noms(), std::vector<std::string>{"image.txt"});
  struct stat st;
  ASSERT_EQ(stat(chemin("image.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions are kept
}

TEST_F(FichierSortie, AbandonedOrDestroyedLeavesTheTargetAndNoTemporaryFile) {
  ecrire(chemin("image.txt"), "ancien");
  {
    fichier_sortie f;
    ASSERT_TRUE(sortie_ouvrir(f, chemin("image.txt")));
    sortie_ecrire(f, "nouveau\n");
    sortie_abandonner(f);
  }
  {
    fichier_sortie f;
    ASSERT_TRUE(sortie_ouvrir(f, chemin("image.txt")));
    // Leaving the scope without installing must have the same effect as the explicit abandonment
    // above.
    sortie_ecrire(f, "nouveau\n");
  }  // never installed
  EXPECT_EQ(lire(chemin("image.txt")), "ancien");
  EXPECT_EQ(noms(), std::vector<std::string>{"image.txt"});
}

TEST_F(FichierSortie, FollowsASymbolicLinkAndKeepsIt) {
  ecrire(chemin("vrai.txt"), "ancien");
  ASSERT_EQ(symlink("vrai.txt", chemin("lien.txt").c_str()), 0);
  // This link's target does not exist yet: the output must create "absent.txt" rather than replace
  // the link.
  ASSERT_EQ(symlink("absent.txt", chemin("pendant.txt").c_str()), 0);
  for (const char* nom : {"lien.txt", "pendant.txt"}) {
    fichier_sortie f;
    ASSERT_TRUE(sortie_ouvrir(f, chemin(nom)));
    sortie_ecrire(f, std::string(nom) + "\n");
    ASSERT_TRUE(sortie_installer(f));
  }
  struct stat st;
  // lstat looks at the link itself, where stat would follow it.
  ASSERT_EQ(lstat(chemin("lien.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(lire(chemin("vrai.txt")), "lien.txt\r\n");
  ASSERT_EQ(lstat(chemin("pendant.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(lire(chemin("absent.txt")), "pendant.txt\r\n");
}

TEST_F(FichierSortie, WritesInPlaceWhatIsNotARegularFile) {
  ASSERT_EQ(mkfifo(chemin("tube").c_str(), 0600), 0);
  std::string lu;
  // Opening a pipe for writing blocks until a reader opens it, so the reader needs its own thread.
  std::thread lecteur([&] { lu = lire(chemin("tube")); });
  {
    fichier_sortie f;
    EXPECT_TRUE(sortie_ouvrir(f, chemin("tube")));
    sortie_ecrire(f, "x\ny\n");
    EXPECT_TRUE(sortie_installer(f));
  }
  // lu belongs to the reader until the join; it reaches the end of the pipe once the writer has
  // closed it.
  lecteur.join();
  EXPECT_EQ(lu, "x\r\ny\r\n");
  struct stat st;
  ASSERT_EQ(lstat(chemin("tube").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(noms(), std::vector<std::string>{"tube"});
}

TEST_F(FichierSortie, AWriteErrorIsReportedAndTheTargetKept) {
  fichier_sortie plein;
  // Each write to /dev/full fails for lack of space. Three bytes stay in stdio's buffer at first,
  // so the error may only appear when the output is installed.
  ASSERT_TRUE(sortie_ouvrir(plein, "/dev/full"));
  sortie_ecrire(plein, "x\n");
  EXPECT_FALSE(sortie_installer(plein));

  // A file size limit makes the disk full for a regular file.
  ecrire(chemin("image.txt"), "ancien");
  struct rlimit avant;
  getrlimit(RLIMIT_FSIZE, &avant);
  struct rlimit limite = avant;
  // The 100000 bytes written below go well past this limit.
  limite.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  // By default SIGXFSZ would kill the test; ignored, it lets the write fail with an error instead.
  auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
  bool installe = true;
  {
    fichier_sortie f;
    ASSERT_TRUE(sortie_ouvrir(f, chemin("image.txt")));
    sortie_ecrire(f, std::string(100000, 'x'));
    installe = sortie_installer(f);
  }
  // Limit and signal are put back before the checks, so that the test's own output is not
  // affected.
  setrlimit(RLIMIT_FSIZE, &avant);
  std::signal(SIGXFSZ, ancien_signal);
  EXPECT_FALSE(installe);
  EXPECT_EQ(lire(chemin("image.txt")), "ancien");
  EXPECT_EQ(noms(), std::vector<std::string>{"image.txt"});
}

TEST_F(FichierSortie, CannotOpenInAMissingFolderOrAFolder) {
  fichier_sortie f;
  // The temporary file cannot be created, its folder being absent.
  EXPECT_FALSE(sortie_ouvrir(f, chemin("absent/image.txt")));
  // A folder is not a regular file, so it goes to fopen, which refuses to write to it.
  EXPECT_FALSE(sortie_ouvrir(f, dossier_));
  EXPECT_FALSE(sortie_ouvrir(f, ""));
  EXPECT_TRUE(noms().empty());
}

}  // namespace
