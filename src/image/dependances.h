// What the way back (-b) reads of the database besides the sections: its
// global name, and which types and tables stand on the schema's types.
#ifndef KELVANE_IMAGE_DEPENDANCES_H_
#define KELVANE_IMAGE_DEPENDANCES_H_

#include <string>
#include <vector>

#include "image/contexte_section.h"
#include "image/lecture_oci.h"

// One row of the dictionary's dependencies: the object `proprietaire`.`nom`
// of kind `type` (TYPE or TABLE) depends on the schema's type `reference`.
struct dependance {
  std::string proprietaire, nom, type, reference;
};

struct base_du_retour {
  std::string nom_global;  // GLOBAL_NAME, as the database gives it
  std::vector<dependance> dependances;  // in the order of the query
};

// Sends the two queries, in this order, on `contexte`'s connection (the
// dependencies in their USER_ or DBA_ form). False, with the error printed
// as a section's read error ("GLOBAL_NAME" or "DEPENDENCIES"), when either
// fails.
bool lire_base_du_retour(const contexte_section& contexte, base_du_retour& base);

#endif  // KELVANE_IMAGE_DEPENDANCES_H_
