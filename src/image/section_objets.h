// What the sections whose query gives one whole object per row (TRIGGER,
// VIEW) have in common.
#ifndef KELVANE_IMAGE_SECTION_OBJETS_H_
#define KELVANE_IMAGE_SECTION_OBJETS_H_

#include <string>
#include <vector>

#include "image/contexte_section.h"
#include "image/destination.h"
#include "image/lecture_oci.h"
#include "image/requetes.h"

struct section_objets {
  int section;
  requete_section requete;
  // The fetch and LONG settings, in the section's own order.
  void (*regler)(ocilib::OCI_Statement* stmt);
  // The canonical text of the object of the current row.
  void (*texte)(curseur& c, const contexte_section& contexte, std::string& texte_courant);
  // -s: the lines of its definition.
  void (*definition)(curseur& c, std::string& corps);
};

// Writes the section `s` into `d`: each row's object under the canonical
// text of column 1, checksummed over its text. False when the query could
// not be run or read to its end.
bool extraire_objets(const section_objets& s, destination& d, const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTION_OBJETS_H_
