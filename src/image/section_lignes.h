// The sections whose rows count as the dictionary stores them, with no
// canonical rule (STATUS, COMMENT, PARTITION): consecutive rows of one name,
// column 1 as fetched, make one object, checksummed over its rows' texts.
#ifndef KELVANE_IMAGE_SECTION_LIGNES_H_
#define KELVANE_IMAGE_SECTION_LIGNES_H_

#include <string>
#include <vector>

#include "image/contexte_section.h"
#include "image/destination.h"
#include "image/requetes.h"

// A row as fetched: column k at index k - 1, NULL as the empty text.
using rang_lu = std::vector<std::string>;

struct section_lignes {
  int section;
  requete_section requete;
  unsigned int colonnes;  // how many the query selects
  // Appends to `texte` what the checksum covers of the row `v`.
  void (*texte)(const rang_lu& v, std::string& texte);
  // -s: the definition of an object of the rows `rangs`, as text whose
  // line feeds end its lines.
  std::string (*definition)(const std::vector<rang_lu>& rangs);
};

// Writes the section `s` into `d`. False when the query could not be run or
// read to its end.
bool extraire_lignes(const section_lignes& s, destination& d, const contexte_section& contexte);

// The three sections' rows.
extern const section_lignes kSectionStatut;
extern const section_lignes kSectionCommentaire;
extern const section_lignes kSectionPartition;

#endif  // KELVANE_IMAGE_SECTION_LIGNES_H_
