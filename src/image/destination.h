// Where every object read from the database goes, once its section
// extractor has named and checksummed it: the image file, the definitions
// file with -s, and in comparison mode the comparison. The rules of -f:
// are applied here, so that an object they leave out goes into no file,
// and into the comparison only as a mark of its place.
#ifndef KELVANE_IMAGE_DESTINATION_H_
#define KELVANE_IMAGE_DESTINATION_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "image/filtre.h"
#include "plateforme/fichier_sortie.h"

struct destination {
  fichier_sortie* image = nullptr;
  fichier_sortie* definitions = nullptr;  // -s; null otherwise
  const filtre* regles = nullptr;         // -f:; null for none
  // In comparison mode, given each object, `laisse` for those the rules
  // leave out; empty otherwise.
  std::function<void(int section, std::string_view nom, uint32_t crc, bool laisse)> comparaison;
  int laisses = 0;  // the objects that the rules left out
};

// Whether the object `nom` of `section` is to be written; when it is not,
// it is counted among those left out. To be asked once for each object,
// before its progress line.
bool destination_garder(destination& d, int section, std::string_view nom);

// Writes the header lines of `section` into the image.
void destination_section(destination& d, int section);

// Writes an object that destination_garder kept (`garde`): its entry line,
// with -s its definition (`corps`, made by ajouter_lignes); hands every
// object to the comparison, in the order of the image. Every object of a
// section passes here, kept or not, in that order.
void destination_ecrire(destination& d, int section, std::string_view nom, uint32_t crc,
                        std::string_view corps, bool garde);

#endif  // KELVANE_IMAGE_DESTINATION_H_
