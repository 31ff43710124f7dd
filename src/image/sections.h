// All sections of the image, in their fixed order.
#ifndef KELVANE_IMAGE_SECTIONS_H_
#define KELVANE_IMAGE_SECTIONS_H_

#include "comparaison/listes.h"
#include "image/contexte_section.h"
#include "plateforme/fichier_sortie.h"

// Writes every section into `fichier` (those of -x only when
// `contexte.etendu`), one after the other, each read even when an earlier
// one failed; in comparison mode (`listes` not null) each
// object is also appended to its section's list. False when any section
// could not be read whole.
bool extraire_sections(fichier_sortie& fichier, listes_sections* listes,
                       const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTIONS_H_
