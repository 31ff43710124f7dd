/*
 * Checks the text work behind the definitions file without a database or a file: deriving its
 * name, splitting a value into lines, and escaping bytes so that they can be read back.
 */
#include "image/definitions.h"

#include <gtest/gtest.h>

namespace {

TEST(NomDefinitions, SrcBeforeTheExtensionOfTheLastComponent) {
  EXPECT_EQ(nom_definitions("SCOTT_ORCL.TXT"), "SCOTT_ORCL_SRC.TXT");
  EXPECT_EQ(nom_definitions("prod.txt"), "prod_SRC.txt");
  EXPECT_EQ(nom_definitions("images/2026-12-22"), "images/2026-12-22_SRC");
  // The dot here belongs to a directory, so nothing counts as an extension; in the next case a
  // backslash ends a component too, and the last of two dots is taken.
  EXPECT_EQ(nom_definitions("a.b/image"), "a.b/image_SRC");
  EXPECT_EQ(nom_definitions("a.b\\image.x.txt"), "a.b\\image.x_SRC.txt");
  EXPECT_EQ(nom_definitions("dossier/.cache"), "dossier/.cache_SRC");
  EXPECT_EQ(nom_definitions(""), "_SRC");
}

TEST(AjouterLignes, SplitsAtLineFeeds) {
  struct cas {
    std::string valeur;
    std::vector<std::string> lignes;
  };
  // Splitting "\n\n" gives two empty lines because just the piece after the final line feed is
  // dropped; in "a\rb\r" no CR stands before a line feed, so both stay.
  for (const cas& c : std::vector<cas>{
           {"", {""}},
           {"abc", {"abc"}},
           {"abc\n", {"abc"}},
           {"a\r\nb\r\n", {"a", "b"}},
           {"a\n\nb", {"a", "", "b"}},
           {"\n", {""}},
           {"\n\n", {"", ""}},
           {"a\rb\r", {"a\rb\r"}},
           {"  indent\t\n", {"  indent\t"}},
       }) {
    std::vector<std::string> lignes;
    ajouter_lignes(c.valeur, lignes);
    EXPECT_EQ(lignes, c.lignes) << c.valeur;
  }
}

// Stored code keeps the CR that ends a line.
TEST(AjouterLignes, KeepsTheCrsOfStoredCode) {
  std::vector<std::string> lignes;
  ajouter_lignes("a\r\n\r\nb\r\n", lignes, true);
  EXPECT_EQ(lignes, (std::vector<std::string>{"a\r", "\r", "b\r"}));
  std::string corps;
  // The CR that is kept is then escaped, so the body holds a backslash and an "r" ahead of the
  // real line feed.
  ajouter_lignes("is\r\nx", corps, true);
  EXPECT_EQ(corps, "|is\\r\n|x\n");
}

TEST(Echapper, EveryTextComesBack) {
  // The bytes "\\n" are a backslash and an "n", which must not come back as a line feed.
  for (const std::string& t : {std::string(""), std::string("plain"), std::string("a\\b\\\\"),
                               std::string("t\tab\r\n\n\r"), std::string("\xE9\x80\xFF|= \\n"),
                               std::string(3000000, '\\')}) {
    for (bool nom : {false, true}) {
      const std::string e = echapper(t, nom);
      EXPECT_EQ(e.find_first_of(nom ? "\r\n\t" : "\r\n"), std::string::npos);
      std::string retour;
      ASSERT_TRUE(desechapper(e, retour));
      EXPECT_EQ(retour, t);
    }
  }
  std::string sortie;
  // A backslash at the very end, or before a letter that echapper does not write, must be refused.
  EXPECT_FALSE(desechapper("a\\", sortie));
  EXPECT_FALSE(desechapper("a\\x", sortie));
}

}  // namespace
