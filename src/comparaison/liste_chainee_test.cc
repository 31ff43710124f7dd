#include "comparaison/liste_chainee.h"
#include "comparaison/reference_test.h"

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct entree {
  const char* nom;
  uint32_t crc;
  int index;
};

struct cas_liste {
  std::vector<entree> entrees;
  std::vector<vue_element> attendu;
  const char* dernier;
};

class Liste : public testing::TestWithParam<cas_liste> {};

TEST_P(Liste, MergesAsTheWalkFromTheFirstElementWould) {
  liste l;
  for (const entree& e : GetParam().entrees) liste_ajouter(l, e.nom, e.crc, static_cast<origine>(e.index));
  liste_terminer_fusion(l);
  EXPECT_EQ(chaine(l), GetParam().attendu);
  if (GetParam().dernier == nullptr) {
    EXPECT_EQ(l.dernier, nullptr);
  } else {
    ASSERT_NE(l.dernier, nullptr);
    EXPECT_EQ(l.dernier->nom, GetParam().dernier);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Liste,
    testing::Values(
        cas_liste{{}, {}, nullptr},
        // Database B, D; file c, A, E, d.
        cas_liste{{{"B", 1, 1}, {"D", 2, 1}, {"c", 3, 2}, {"A", 4, 2}, {"E", 5, 2}, {"d", 6, 2}},
                  {{"A", 2, 0, 4}, {"B", 1, 1, 0}, {"c", 2, 0, 3}, {"D", 3, 2, 6}, {"E", 2, 0, 5}},
                  "D"},
        // Database D, B (not sorted); file C goes first, E after B.
        cas_liste{{{"D", 1, 1}, {"B", 2, 1}, {"C", 3, 2}, {"E", 4, 2}},
                  {{"C", 2, 0, 3}, {"D", 1, 1, 0}, {"B", 1, 2, 0}, {"E", 2, 0, 4}},
                  "B"},
        // The underscore sorts before the small letters.
        cas_liste{{{"AAB", 1, 1}, {"A_B", 2, 2}}, {{"A_B", 2, 0, 2}, {"AAB", 1, 1, 0}}, "AAB"},
        // A file name merges into the database's spelling.
        cas_liste{{{"EMP", 1, 1}, {"emp", 2, 2}}, {{"EMP", 3, 1, 2}}, "EMP"},
        // The same name twice in the file: seen more than once.
        cas_liste{{{"X", 1, 1}, {"X", 2, 2}, {"X", 3, 2}, {"Y", 4, 2}, {"Y", 5, 2}},
                  {{"X", 5, 1, 3}, {"Y", 4, 0, 5}},
                  "X"},
        // Names of the file that differ in case only: once the database's
        // spelling is named exactly, the other is an object of its own, as
        // is each spelling of a name the database does not hold.
        cas_liste{{{"X", 1, 1}, {"x", 2, 2}, {"X", 3, 2}, {"Y", 4, 2}, {"y", 5, 2}},
                  {{"X", 3, 1, 3}, {"x", 2, 0, 2}, {"Y", 2, 0, 4}, {"y", 2, 0, 5}},
                  "X"},
        // Twins of the database (JOURNAL and "Journal") meet their own
        // spelling, whatever the file's order.
        cas_liste{{{"JOURNAL", 1, 1}, {"Journal", 2, 1}, {"Journal", 4, 2}, {"JOURNAL", 3, 2}},
                  {{"JOURNAL", 3, 1, 3}, {"Journal", 3, 2, 4}},
                  "Journal"},
        // One twin gone from the database, then the other.
        cas_liste{{{"JOURNAL", 1, 1}, {"Journal", 2, 2}, {"JOURNAL", 3, 2}},
                  {{"JOURNAL", 3, 1, 3}, {"Journal", 2, 0, 2}},
                  "JOURNAL"},
        cas_liste{{{"Journal", 2, 1}, {"Journal", 4, 2}, {"JOURNAL", 3, 2}},
                  {{"Journal", 3, 2, 4}, {"JOURNAL", 2, 0, 3}},
                  "Journal"},
        // A twin new in the database.
        cas_liste{{{"JOURNAL", 1, 1}, {"Journal", 2, 1}, {"JOURNAL", 3, 2}},
                  {{"JOURNAL", 3, 1, 3}, {"Journal", 1, 2, 0}},
                  "Journal"},
        // Both twins gone.
        cas_liste{{{"JOURNAL", 3, 2}, {"Journal", 4, 2}}, {{"JOURNAL", 2, 0, 3}, {"Journal", 2, 0, 4}}, "JOURNAL"},
        // A spelling that neither twin bears goes to the first that the file
        // does not name exactly.
        cas_liste{{{"JOURNAL", 1, 1}, {"Journal", 2, 1}, {"journal", 5, 2}},
                  {{"JOURNAL", 3, 1, 5}, {"Journal", 1, 2, 0}},
                  "Journal"},
        cas_liste{{{"JOURNAL", 1, 1}, {"Journal", 2, 1}, {"journal", 5, 2}, {"JOURNAL", 3, 2}},
                  {{"JOURNAL", 3, 1, 3}, {"Journal", 3, 2, 5}},
                  "Journal"},
        // Without database entries: the first file entry is premier and dernier.
        cas_liste{{{"M", 1, 2}, {"B", 2, 2}, {"Z", 3, 2}, {"C", 4, 2}},
                  {{"B", 2, 0, 2}, {"C", 2, 0, 4}, {"M", 2, 0, 1}, {"Z", 2, 0, 3}},
                  "M"},
        // Two database entries of one name: the file's goes to the first.
        cas_liste{{{"A", 1, 1}, {"a", 2, 1}, {"A", 3, 2}},
                  {{"A", 3, 1, 3}, {"a", 1, 2, 0}},
                  "a"},
        // A database entry after file entries goes right after dernier.
        cas_liste{{{"K", 1, 1}, {"B", 2, 2}, {"Z", 3, 2}, {"L", 4, 1}, {"l", 5, 2}},
                  {{"B", 2, 0, 2}, {"K", 1, 1, 0}, {"L", 3, 4, 5}, {"Z", 2, 0, 3}},
                  "L"}));

TEST(Liste, AgreesWithThePlainWalkOnRandomEntries) {
  std::mt19937 alea(424242);
  const std::string lettres = "AaBb_1";
  auto nom_au_hasard = [&] {
    std::string nom(alea() % 4, ' ');
    for (char& c : nom) c = lettres[alea() % lettres.size()];
    return nom;
  };
  for (int essai = 0; essai < 3000; ++essai) {
    liste l;
    liste_simple attendu;
    const int base = static_cast<int>(alea() % 30);
    const int fichier = static_cast<int>(alea() % 30);
    // Now and then a database entry comes after the file's, which the run
    // never does but the lists still handle as the walk would.
    const bool melange = essai % 10 == 0;
    for (int i = 0; i < base + fichier; ++i) {
      const int index = melange ? static_cast<int>(alea() % 2) + 1 : (i < base ? 1 : 2);
      const std::string nom = nom_au_hasard();
      const uint32_t crc = static_cast<uint32_t>(alea());
      liste_ajouter(l, nom, crc, static_cast<origine>(index));
      attendu.ajouter(nom, crc, index);
    }
    liste_terminer_fusion(l);
    attendu.terminer();
    ASSERT_EQ(chaine(l), attendu.elements) << "essai " << essai;
    if (attendu.dernier == SIZE_MAX) {
      ASSERT_EQ(l.dernier, nullptr);
    } else {
      size_t position = 0;
      for (const element* e = l.premier; e != l.dernier; e = e->suivant) ++position;
      ASSERT_EQ(position, attendu.dernier) << "essai " << essai;
    }
  }
}

TEST(Liste, NamesOfEveryLengthAreKeptWhole) {
  liste l;
  std::vector<std::string> noms;
  for (size_t longueur : std::vector<size_t>{0, 1, 15, 16, 70000, 3, 65536, 65535, 200000, 2, 40000, 40000}) {
    noms.push_back(std::string(longueur, 'a') + std::to_string(noms.size()));
    liste_ajouter(l, noms.back(), 0, origine::base);
  }
  size_t i = 0;
  for (const element* e = l.premier; e != nullptr; e = e->suivant, ++i) {
    ASSERT_LT(i, noms.size());
    EXPECT_EQ(e->nom, noms[i]);
  }
  EXPECT_EQ(i, noms.size());
}

TEST(Liste, FreeingLeavesItEmptyAndUsable) {
  liste l;
  liste_liberer(l);
  liste_ajouter(l, "A", 1, origine::base);
  liste_ajouter(l, "B", 2, origine::fichier);
  liste_terminer_fusion(l);
  liste_liberer(l);
  EXPECT_EQ(l.premier, nullptr);
  liste_ajouter(l, "C", 3, origine::fichier);
  liste_terminer_fusion(l);
  EXPECT_EQ(chaine(l), (std::vector<vue_element>{{"C", 2, 0, 3}}));
}

TEST(ComparerNoms, AsStrcmpiInTheCLocale) {
  EXPECT_EQ(comparer_noms("emp", "EMP"), 0);
  EXPECT_LT(comparer_noms("A_B", "AAB"), 0);
  EXPECT_LT(comparer_noms("AB", "ABC"), 0);
  EXPECT_GT(comparer_noms("\xE9", "z"), 0);  // unsigned bytes
  EXPECT_NE(comparer_noms("\xC9", "\xE9"), 0);  // accented letters are not folded
}

}  // namespace
