// What every section extractor is given besides its own arguments.
#ifndef KELVANE_IMAGE_CONTEXTE_SECTION_H_
#define KELVANE_IMAGE_CONTEXTE_SECTION_H_

#include <string>

#include "plateforme/ocilib.h"

struct contexte_section {
  ocilib::OCI_Connection* connexion = nullptr;
  // The schema imaged, as typed (the connected user, or that of -u:): its
  // qualifier is removed from stored code.
  std::string utilisateur;
  // Its name as the dictionary spells it (in capitals unless typed between
  // double quotes): an owner column holding it counts as empty, and with
  // -u: it is the value bound to :owner.
  std::string proprietaire;
  bool par_dba = false;     // -u: the queries' DBA_ forms
  bool silencieux = false;  // no progress or clearing lines
  bool etendu = false;      // -x: the sections of more kinds of objects too
  // Whether each object's definition is read beside its checksum (-s).
  bool definitions = false;
};

#endif  // KELVANE_IMAGE_CONTEXTE_SECTION_H_
