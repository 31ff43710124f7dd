// What every section extractor is given besides its own arguments.
#ifndef KELVANE_IMAGE_CONTEXTE_SECTION_H_
#define KELVANE_IMAGE_CONTEXTE_SECTION_H_

#include <string>

#include "plateforme/ocilib.h"

struct contexte_section {
  ocilib::OCI_Connection* connexion = nullptr;
  std::string utilisateur;  // the user as typed, whose qualifier is removed
  bool silencieux = false;  // no progress or clearing lines
};

#endif  // KELVANE_IMAGE_CONTEXTE_SECTION_H_
