/*
 * Checks on Windows, in a real folder, that output goes to a temporary file and reaches its target
 * only through sortie_installer. The fixture gives a test a fresh folder under the system's
 * temporary one and removes it afterwards. Listing that folder shows whether a temporary file
 * exists or was left behind.
 */
#include "plateforme/fichier_sortie.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class FichierSortie : public testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("kelvane-sortie-" + std::to_string(std::random_device{}()));
    fs::create_directory(dossier_);
  }
  void TearDown() override { fs::remove_all(dossier_); }
  std::string chemin(const std::string& nom) const { return (dossier_ / nom).string(); }
  std::vector<std::string> noms() const {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(dossier_)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  static std::string lire(const std::string& c) {
    std::ifstream f(c, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path dossier_;
};

TEST_F(FichierSortie, WritesCrLfAndReplacesTheTargetOnlyWhenInstalled) {
  // The stream is a temporary object, so the file is closed at the end of this statement, before
  // sortie_ouvrir looks at it.
  std::ofstream(chemin("image.txt"), std::ios::binary) << "ancien";
  fichier_sortie f;
  ASSERT_TRUE(sortie_ouvrir(f, chemin("image.txt")));
  sortie_ecrire(f, "a\nb\n\nc");
  // The target and the temporary file stand side by side until the install.
  EXPECT_EQ(noms().size(), 2u);
  EXPECT_EQ(lire(chemin("image.txt")), "ancien");
  ASSERT_TRUE(sortie_installer(f));
  EXPECT_EQ(lire(chemin("image.txt")), "a\r\nb\r\n\r\nc");
  EXPECT_EQ(noms(), std::vector<std::string>{"image.txt"});
}

TEST_F(FichierSortie, AbandonedLeavesTheTargetAndNoTemporaryFile) {
  std::ofstream(chemin("image.txt"), std::ios::binary) << "ancien";
  {
    // The inner scope ends without an install, so the destructor alone has to abandon the file.
    fichier_sortie f;
    ASSERT_TRUE(sortie_ouvrir(f, chemin("image.txt")));
    sortie_ecrire(f, "nouveau\n");
  }
  EXPECT_EQ(lire(chemin("image.txt")), "ancien");
  EXPECT_EQ(noms(), std::vector<std::string>{"image.txt"});
}

TEST_F(FichierSortie, TheNulDeviceIsWrittenInPlaceAndAFolderRefused) {
  fichier_sortie f;
  ASSERT_TRUE(sortie_ouvrir(f, "NUL"));
  sortie_ecrire(f, "x\n");
  EXPECT_TRUE(sortie_installer(f));
  // The same f can be opened again because the install left it with no open stream.
  EXPECT_FALSE(sortie_ouvrir(f, dossier_.string()));
  EXPECT_FALSE(sortie_ouvrir(f, chemin("absent\\image.txt")));
  EXPECT_TRUE(noms().empty());
}

}  // namespace
