#include "comparaison/chemin_objet.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plateforme/dossiers.h"

namespace {

struct cas_chemin {
  std::string nom, fichier;
};

const cas_chemin kCas[] = {
    {"CLIENTS", "CLIENTS"},
    {"MY T$#", "MY T$#"},
    {"a/b\\c:d", "a%2Fb%5Cc%3Ad"},
    {"100%", "100%25"},
    {"t\tn\r\x7F", "t%09n%0D%7F"},
    {"\xE9t\xE9", "\xE9t\xE9"},
    {".", "%2E"},
    {"..", "%2E%2E"},
    {"", "%00"},
    // Windows' devices, with or without an extension, in any case.
    {"CON", "%43ON"},
    {"PRN", "%50RN"},
    {"AUX", "%41UX"},
    {"NUL", "%4EUL"},
    {"nul.txt", "%6Eul.txt"},
    {"Aux.Clients", "%41ux.Clients"},
    {"COM1.LOG", "%43OM1.LOG"},
    {"COM0", "%43OM0"},
    {"lpt9", "%6Cpt9"},
    {"COM\xB9", "%43OM\xB9"},
    {"LPT\xB2.X", "%4CPT\xB2.X"},
    {"COM\xB3", "%43OM\xB3"},
    {"CONIN$", "%43ONIN$"},
    {"conout$", "%63onout$"},
    // Final blanks before the dot, or at the end, do not hide a device.
    {"CON ", "%43ON%20"},
    {"CON  .LOG", "%43ON  .LOG"},
    {"CON.", "%43ON%2E"},
    {"CON.LOG.", "%43ON.LOG%2E"},
    // Names that are no device.
    {"COM10", "COM10"},
    {"COM", "COM"},
    {"CONS", "CONS"},
    {"XCON", "XCON"},
    {"COM\xB4", "COM\xB4"},
    {".CON", ".CON"},
    {" CON", " CON"},
    // A last dot or blank.
    {"A.", "A%2E"},
    {"B ", "B%20"},
    {"A..", "A.%2E"},
    {"...", "..%2E"},
    {" ", "%20"},
    {"A. ", "A.%20"},
    {"A.B", "A.B"},
};

TEST(CheminObjet, NamesToFileNamesAndBack) {
  for (const cas_chemin& c : kCas) {
    EXPECT_EQ(chemin_objet(c.nom), c.fichier) << c.nom;
    EXPECT_EQ(nom_objet(c.fichier), c.nom) << c.fichier;
  }
}

TEST(CheminObjet, EveryByteComesBack) {
  for (int u = 0; u < 256; ++u) {
    const std::string un(1, static_cast<char>(u));
    for (const std::string& nom : {un, "A" + un, un + "Z", "CON" + un, un + "." + un}) {
      // The empty name has the file name of a lone zero byte, which no
      // dictionary holds.
      if (nom == std::string(1, '\0')) continue;
      EXPECT_EQ(nom_objet(chemin_objet(nom)), nom) << u;
    }
  }
  // A "%" that no encoding wrote stands for itself.
  EXPECT_EQ(nom_objet("100%"), "100%");
  EXPECT_EQ(nom_objet("%ZZ%4"), "%ZZ%4");
}

// Every file name of the table is stored by the platform as written and as
// a file of its own: each file, created in one folder, is listed under its
// name by the calls the tree uses and holds what was written to it.
TEST(CheminObjet, EachNameIsAFileOfItsOwn) {
  const std::string dossier =
      (std::filesystem::temp_directory_path() / ("chemin_objet_" + std::to_string(std::rand()))).string();
  ASSERT_TRUE(dossier_creer(dossier));
  std::set<std::string> attendus;
  for (const cas_chemin& c : kCas) {
    if (!attendus.insert(c.fichier).second) continue;
    std::FILE* f = std::fopen((dossier + "/" + c.fichier).c_str(), "wb");
    ASSERT_NE(f, nullptr) << c.fichier;
    std::fputs(c.fichier.c_str(), f);
    ASSERT_EQ(std::fclose(f), 0) << c.fichier;
  }
  std::vector<std::string> fichiers;
  bool vide = true;
  ASSERT_TRUE(dossier_lister(dossier, fichiers, vide));
  EXPECT_EQ(std::set<std::string>(fichiers.begin(), fichiers.end()), attendus);
  EXPECT_EQ(fichiers.size(), attendus.size());
  for (const std::string& nom : fichiers) {
    EXPECT_TRUE(fichier_contient(dossier, nom, nom)) << nom;
    EXPECT_TRUE(fichier_effacer(dossier + "/" + nom)) << nom;
  }
  EXPECT_TRUE(dossier_effacer(dossier));
}

}  // namespace
