// The sections whose rows are lists of columns: an object's checksum runs
// over the canonical texts of its rows, a row's text being its columns after
// the name joined with "-" (a NULL column counting as empty). Consecutive
// rows of one key make one object.
#ifndef KELVANE_IMAGE_SECTION_COLONNES_H_
#define KELVANE_IMAGE_SECTION_COLONNES_H_

#include <string>

#include "image/contexte_section.h"
#include "image/destination.h"
#include "image/requetes.h"

// How a section names its objects.
enum class nommage {
  // Column 1 as fetched.
  premiere_colonne,
  // CONSTRAINT: one object per table and constraint (columns 1 and 2); a
  // generated name stands for its table, type, key columns and target.
  contrainte,
  // CHECK: one row per table and constraint; a generated NOT NULL check is
  // left out, another generated one is named after its condition.
  verification,
};

struct section_colonnes {
  int section;
  requete_section requete;
  unsigned int colonnes;              // how many the query selects
  unsigned int colonne_long;          // the LONG column, the last; 0 if none
  unsigned int colonne_proprietaire;  // a column holding an owner; 0 if none
  bool retrait_long;                  // the owner's qualifier removed from the LONG column
  nommage noms;
  // In the LONG column's canonical text, the numbers that Oracle gives the
  // sequences of identity columns taken out (see sans_numero_identite).
  bool identites = false;
};

// Writes the section `s` into `d`. An owner column that holds the connected user's own name
// counts as empty. Where derived names coincide, the objects are one,
// written where the first stands, checksummed over their rows taken in the
// byte order of each one's canonical text. False when the query could not
// be run or read to its end.
bool extraire_colonnes(const section_colonnes& s, destination& d, const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTION_COLONNES_H_
