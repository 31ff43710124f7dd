// What every section extractor is given besides its own arguments.
#ifndef KELVANE_IMAGE_CONTEXTE_SECTION_H_
#define KELVANE_IMAGE_CONTEXTE_SECTION_H_

#include <string>

#include "plateforme/ocilib.h"

struct contexte_section {
  ocilib::OCI_Connection* connexion = nullptr;
  std::string utilisateur;  // the user as typed, whose qualifier is removed
  // The user's name as the dictionary spells it (in capitals unless typed
  // between double quotes): an owner column holding it counts as empty.
  std::string proprietaire;
  bool silencieux = false;  // no progress or clearing lines
  bool etendu = false;      // -x: the sections of more kinds of objects too
};

#endif  // KELVANE_IMAGE_CONTEXTE_SECTION_H_
