/*
 * Checks niveau_de against a table of hand-built differences, each made from a section, a presence
 * and column gravities, without reading an image or a database.
 */
#include "comparaison/niveaux.h"

#include <string>

#include <gtest/gtest.h>

#include "image/section_image.h"

namespace {

// An element in the state that `presence` gives: 1 only in the database, 2
// only in the file, 3 changed.
element objet(int32_t presence) {
  element e;
  e.nom = "X";
  e.presence = presence;
  // Two different checksums, as a changed object has, whatever the presence.
  e.crc_base = 1;
  e.crc_fichier = 2;
  return e;
}

// `colonnes` counts only for a TABLE with presence 3 and `colonnes_lues` true; the other cases
// leave it empty.
struct cas_niveau {
  const char* nom;
  int section;
  int32_t presence;
  bool colonnes_lues;
  std::vector<gravite_colonne> colonnes;
  niveau attendu;
};

TEST(Niveaux, EachDifferenceItsLevel) {
  using g = gravite_colonne;
  // The last two TABLE cases put the harmless column first, so a loop that stopped there would
  // return info and fail them.
  const cas_niveau cas[] = {
      {"a dropped table takes its rows", TABLE, 2, false, {}, niveau::danger},
      {"a new table", TABLE, 1, false, {}, niveau::info},
      {"a table whose definitions are not known", TABLE, 3, false, {}, niveau::attention},
      {"a table widened and given a nullable column", TABLE, 3, true, {g::sans_effet, g::sans_effet}, niveau::info},
      {"a table with one column narrowed among widened ones", TABLE, 3, true, {g::sans_effet, g::donnees}, niveau::danger},
      {"a table with a column moved", TABLE, 3, true, {g::sans_effet, g::comportement}, niveau::attention},
      {"a dropped sequence", SEQUENCE, 2, false, {}, niveau::danger},
      {"a changed sequence", SEQUENCE, 3, false, {}, niveau::attention},
      {"a new sequence", SEQUENCE, 1, false, {}, niveau::attention},
      {"become invalid", STATUS, 1, false, {}, niveau::alerte},
      {"still invalid, other errors", STATUS, 3, false, {}, niveau::alerte},
      {"no longer invalid", STATUS, 2, false, {}, niveau::info},
      {"a comment dropped", COMMENT, 2, false, {}, niveau::info},
      {"a procedure edited", PROCEDURE, 3, false, {}, niveau::attention},
      {"an index dropped", INDEX, 2, false, {}, niveau::attention},
      {"a grant", GRANT, 2, false, {}, niveau::attention},
      {"a partitioning", PARTITION, 3, false, {}, niveau::attention},
  };
  for (const cas_niveau& c : cas) {
    const element e = objet(c.presence);
    difference_detaillee d;
    d.section = c.section;
    // `d` holds only the address of `e`, which must therefore outlive the call below.
    d.e = &e;
    d.colonnes_lues = c.colonnes_lues;
    // The text is a filler: niveau_de looks only at the gravity.
    for (const gravite_colonne x : c.colonnes) d.colonnes.push_back({{"colonne"}, x});
    // A mismatch prints the case's name, and the loop goes on to the next case.
    EXPECT_EQ(niveau_de(d), c.attendu) << c.nom;
  }
}

}  // namespace
