/*
 * Routes each object to the outputs that are set: the rules are asked first, then the image and
 * definitions receive kept objects, while the comparison also hears of the others.
 */
#include "image/destination.h"

#include "image/definitions.h"
#include "image/fichier_image.h"
#include "image/section_image.h"

bool destination_garder(destination& d, int section, std::string_view nom) {
  if (d.regles == nullptr || !filtre_laisse(*d.regles, section, nom)) return true;
  ++d.laisses;
  return false;
}

void destination_section(destination& d, int section) {
  ecrire_bloc_section(*d.image, kNomsSections[section]);
}

void destination_ecrire(destination& d, int section, std::string_view nom, uint32_t crc,
                        std::string_view corps, bool garde) {
  if (garde) {
    ecrire_entree(*d.image, nom, crc);
    if (d.definitions != nullptr) ecrire_definition(*d.definitions, kNomsSections[section], nom, crc, corps);
  }
  // An empty std::function tests false, so outside comparison mode nothing is called.
  if (d.comparaison) d.comparaison(section, nom, crc, !garde);
}
