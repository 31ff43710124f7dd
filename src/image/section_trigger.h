// The TRIGGER section: one row of its query is one whole trigger.
#ifndef KELVANE_IMAGE_SECTION_TRIGGER_H_
#define KELVANE_IMAGE_SECTION_TRIGGER_H_

#include "comparaison/liste_chainee.h"
#include "image/contexte_section.h"
#include "plateforme/fichier_sortie.h"

// Writes the TRIGGER section into `fichier`: each trigger under its canonical
// name, checksummed over the canonical text of its description (type,
// event, base object, referencing names, table, status) followed by that of
// its body, qualifiers kept. False when the query could not be run or read
// to its end.
// In comparison mode `l` is the section's list, to which each object is
// appended.
bool section_trigger(fichier_sortie& fichier, liste* l, const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTION_TRIGGER_H_
