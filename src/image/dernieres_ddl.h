// What the report (-r) reads of the database besides the sections: when
// each object's definition last changed (LAST_DDL_TIME).
#ifndef KELVANE_IMAGE_DERNIERES_DDL_H_
#define KELVANE_IMAGE_DERNIERES_DDL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/contexte_section.h"

// The times by object, for the object types an entry of the image can
// name; each as read, "YYYY-MM-DD HH:MM:SS" on the database's clock. Kept in
// about thirty bytes an object, so that a schema of a million objects costs
// no more than its lists.
class dernieres_ddl {
 public:
  // Keeps the time `quand` of the object `type` `nom`: nothing for another
  // type, or a time of another form (a NULL among them).
  void garder(std::string_view type, std::string_view nom, std::string_view quand);
  // The time of the object, empty when none was kept (of an object kept
  // twice, the last).
  std::string trouver(std::string_view type, std::string_view nom) const;

 private:
  struct fiche {
    uint64_t empreinte;    // of the type's place in the table of types and the name
    uint32_t rang;         // the order it was kept in
    uint32_t type;
    size_t debut, taille;  // its name in noms_
    uint64_t quand;        // the time's fourteen digits as one number
  };
  void ranger() const;
  mutable std::vector<fiche> fiches_;
  mutable bool rangees_ = true;  // whether fiches_ is in order of empreinte, then rang
  std::string noms_;
};

// Sends the query on `contexte`'s connection (its USER_ or DBA_ form) and
// keeps each row in `ddl`. False, with the error printed as a section's
// read error ("OBJECTS"), when it fails.
bool lire_dernieres_ddl(const contexte_section& contexte, dernieres_ddl& ddl);

#endif  // KELVANE_IMAGE_DERNIERES_DDL_H_
