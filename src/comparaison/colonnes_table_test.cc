/*
 * Checks changements_colonnes through its results alone. A table of cases gives two definitions of
 * a table and expects the exact lines, in order, with the gravest cost among them. A second test
 * feeds it lines that cannot be parsed and expects a refusal with no output. textes flattens the
 * pieces of each line, so that a case can state its result as plain strings.
 */
#include "comparaison/colonnes_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The lines as the page shows them, the arrow written "->".
std::vector<std::string> textes(const std::vector<changement_colonne>& lignes) {
  std::vector<std::string> v;
  for (const changement_colonne& l : lignes) {
    std::string t;
    // The arrow goes before each piece but the first, so a line of one piece, such as a dropped
    // column's, shows none.
    for (size_t i = 0; i < l.morceaux.size(); ++i) t += (i > 0 ? " -> " : "") + l.morceaux[i];
    v.push_back(t);
  }
  return v;
}

// The definitions before and after, the lines expected in order, and in pire the highest gravity
// among those lines. nom only labels a failure.
struct cas_colonnes {
  const char* nom;
  std::vector<std::string> avant, apres, lignes;
  gravite_colonne pire;
};

TEST(ChangementsColonnes, EachKindInWordsWithItsCost) {
  using g = gravite_colonne;
  // The cases that compare NUMBER with NUMBER or FLOAT with FLOAT keep the length at 22 on both
  // sides, so precision and scale alone decide. The column both widened and moved gives one line
  // of sans_effet and one of comportement, hence comportement as its worst.
  const cas_colonnes cas[] = {
      {"a precision that NUMBER left unsaid is the greatest: giving one narrows", {"N NUMBER 22 0 0 Y"},
       {"N NUMBER 22 10 0 Y"}, {"colonne N r\xE9tr\xE9" "cie : NUMBER -> NUMBER(10)"}, g::donnees},
      {"a float's binary precision", {"F FLOAT 22 63 0 Y"}, {"F FLOAT 22 126 0 Y"},
       {"colonne F \xE9largie : FLOAT(63) -> FLOAT(126)"}, g::sans_effet},
      {"a scale without precision", {"N NUMBER 22 0 2 Y"}, {"N NUMBER 22 0 3 Y"},
       {"colonne N \xE9largie : NUMBER(*,2) -> NUMBER(*,3)"}, g::sans_effet},
      {"precision up, scale down: narrowed", {"N NUMBER 22 10 4 Y"}, {"N NUMBER 22 12 2 Y"},
       {"colonne N r\xE9tr\xE9" "cie : NUMBER(10,4) -> NUMBER(12,2)"}, g::donnees},
      {"a type of several words, a name with blanks", {"DATE DE FIN TIMESTAMP(6) WITH TIME ZONE 13 0 6 Y"},
       {"DATE DE FIN TIMESTAMP(6) WITH TIME ZONE 13 0 6 N"}, {"colonne DATE DE FIN : NULL -> NOT NULL"}, g::donnees},
      {"an interval to another type", {"D INTERVAL DAY(2) TO SECOND(6) 11 2 6 Y"}, {"D NUMBER 22 0 0 Y"},
       {"colonne D : type INTERVAL DAY(2) TO SECOND(6) -> NUMBER"}, g::donnees},
      {"a long raw named LONG", {"LONG LONG RAW 0 0 0 Y"}, {"LONG BLOB 4000 0 0 Y"},
       {"colonne LONG : type LONG RAW -> BLOB"}, g::donnees},
      {"a NOT NULL column added changes behaviour, a nullable one nothing", {"A DATE 7 0 0 Y"},
       {"A DATE 7 0 0 Y", "B RAW 16 0 0 N", "C NVARCHAR2 40 0 0 Y"},
       {"colonne B ajout\xE9" "e : RAW(16 octets) NOT NULL", "colonne C ajout\xE9" "e : NVARCHAR2(40 octets)"},
       g::comportement},
      {"a dropped column where it stood; the others have not moved", {"A DATE 7 0 0 Y", "B DATE 7 0 0 Y", "C DATE 7 0 0 Y"},
       {"A DATE 7 0 0 Y", "C DATE 7 0 0 N"},
       {"colonne B supprim\xE9" "e", "colonne C : NULL -> NOT NULL"}, g::donnees},
      {"the first column dropped", {"A DATE 7 0 0 Y", "B DATE 7 0 0 Y"}, {"B DATE 7 0 0 Y"},
       {"colonne A supprim\xE9" "e"}, g::donnees},
      {"a column moved to the front", {"A DATE 7 0 0 Y", "B DATE 7 0 0 Y", "C DATE 7 0 0 Y"},
       {"C DATE 7 0 0 Y", "A DATE 7 0 0 Y", "B DATE 7 0 0 Y"}, {"colonne C d\xE9plac\xE9" "e : 3 -> 1"},
       g::comportement},
      {"widened and moved: two lines", {"A VARCHAR2 10 0 0 Y", "B DATE 7 0 0 Y", "C DATE 7 0 0 Y"},
       {"B DATE 7 0 0 Y", "C DATE 7 0 0 Y", "A VARCHAR2 20 0 0 Y"},
       {"colonne A \xE9largie : VARCHAR2(10 -> 20 octets)", "colonne A d\xE9plac\xE9" "e : 1 -> 3"}, g::comportement},
  };
  for (const cas_colonnes& c : cas) {
    std::vector<changement_colonne> lignes;
    // A refusal here ends the whole test, as there would be no lines to compare; the EXPECTs below
    // let the remaining cases run.
    ASSERT_TRUE(changements_colonnes(c.avant, c.apres, lignes)) << c.nom;
    EXPECT_EQ(textes(lignes), c.lignes) << c.nom;
    gravite_colonne pire = g::sans_effet;
    // std::max ranks the costs by the order in which gravite_colonne declares them, from
    // sans_effet up to donnees; reordering the enumerators would break this.
    for (const changement_colonne& l : lignes) pire = std::max(pire, l.gravite);
    EXPECT_EQ(pire, c.pire) << c.nom;
  }
}

// The old definition is valid each time, so the refusal must come from the new one. In turn: only
// five words, a length that is no number, a last field neither Y nor N, an empty line, and a line
// one word short because name and type are not both there.
TEST(ChangementsColonnes, ALineThatIsNoColumnsTellsNothing) {
  std::vector<changement_colonne> lignes;
  for (const std::vector<std::string>& autre :
       {std::vector<std::string>{"A DATE 7 0 0"}, {"A DATE x 0 0 Y"}, {"A DATE 7 0 0 Z"}, {""}, {"DATE 7 0 0 Y"}}) {
    EXPECT_FALSE(changements_colonnes({"A DATE 7 0 0 Y"}, autre, lignes)) << autre[0];
    // Both definitions are parsed before the first change is put into words, so a refusal leaves
    // no partial result.
    EXPECT_TRUE(lignes.empty());
  }
}

}  // namespace
