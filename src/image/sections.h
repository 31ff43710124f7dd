// All sections of the image, in their fixed order.
#ifndef KELVANE_IMAGE_SECTIONS_H_
#define KELVANE_IMAGE_SECTIONS_H_

#include "image/contexte_section.h"
#include "plateforme/fichier_sortie.h"

// Writes every section into `fichier`, one after the other, each read even
// when an earlier one failed. False when any section could not be read whole.
bool extraire_sections(fichier_sortie& fichier, const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTIONS_H_
