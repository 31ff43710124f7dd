// Which object of the dictionary an entry of the image names, for its time
// of last change.
#ifndef KELVANE_COMPARAISON_DDL_ENTREE_H_
#define KELVANE_COMPARAISON_DDL_ENTREE_H_

#include <string>
#include <string_view>

#include "image/dernieres_ddl.h"

// The last change of the object that the entry `nom` of `section` names
// ("YYYY-MM-DD HH:MM:SS"), empty when `ddl` has none: the object of the
// section's own type; for an index or an index expression (TABLE.INDEX)
// the index; for a status (KIND NAME) that object, KIND the longest type
// that begins the entry before a blank; for a constraint, a check, a
// column default, a comment, a partitioning or a grant, the object named
// up to the first "." (the whole name without one), the first found among
// tables, views, materialized views, sequences, packages, procedures,
// functions, types and synonyms.
std::string ddl_de_l_entree(const dernieres_ddl& ddl, int section, std::string_view nom);

#endif  // KELVANE_COMPARAISON_DDL_ENTREE_H_
