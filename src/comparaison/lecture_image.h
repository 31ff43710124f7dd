// Reading a previous image file back into the lists.
#ifndef KELVANE_COMPARAISON_LECTURE_IMAGE_H_
#define KELVANE_COMPARAISON_LECTURE_IMAGE_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "comparaison/listes.h"
#include "image/filtre.h"

// The value of the hexadecimal digits 0-9 and a-f of `texte`, every other
// byte skipped, modulo 2^32 (so of more than eight digits the last eight).
uint32_t hexa_vers_entier(std::string_view texte);

using noms_exacts = std::set<std::pair<int, std::string>>;

// What a reading tells of the file besides its entries.
struct contenu_fichier {
  sections_presentes vues{};  // which section header lines it holds
  std::vector<int> ordre;     // those sections, in the file's order, each once
  std::vector<std::string> inconnues;  // the names of the headers this build does not know, each once
  bool avec_noms = false;     // whether to gather `noms`
  noms_exacts noms;           // each entry's section and name, as the file spells them
};

// Merges each entry line of the image file `nom` into the list of the
// section whose header line precedes it most closely, when that section is
// one of `actives`, marked as left out when the rules `regles` (when given)
// leave it out; the entries of the other sections are passed over, as are
// those under a header "[NAME]" of a section this build does not know, and
// lines it does not understand; a CR before a line end is dropped. An entry's name
// is all that comes before its last tab. When `contenu` is given, it tells
// what the file holds.
// Returns 1 when the file was read to its end, 0 when it could not be
// opened or read.
int lire_image(const std::string& nom, listes_sections& listes, const sections_presentes& actives,
               contenu_fichier* contenu = nullptr, const filtre* regles = nullptr);

// The same from a file already open for reading.
int lire_image_flux(std::FILE* fichier, listes_sections& listes, const sections_presentes& actives,
                    contenu_fichier* contenu = nullptr, const filtre* regles = nullptr);

#endif  // KELVANE_COMPARAISON_LECTURE_IMAGE_H_
