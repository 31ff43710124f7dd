// What the script of -b does with each difference of stored code: carries
// it (a drop, a re-creation, or nothing where a type's drop takes its body)
// or leaves it to the DBA, with its reasons; and the order of its
// statements.
#ifndef KELVANE_COMPARAISON_RETOUR_PLAN_H_
#define KELVANE_COMPARAISON_RETOUR_PLAN_H_

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "comparaison/detail.h"
#include "comparaison/lecture_image.h"
#include "comparaison/listes.h"
#include "comparaison/retour_objets.h"
#include "image/dependances.h"

// What the script is made from besides the differences.
struct sources_retour {
  const listes_sections* listes;  // whether a body is in the database, or left out by the rules
  const noms_exacts* fichier;     // every entry of the previous image, as it spells it
  const std::vector<dependance>* dependances;  // the types and tables that stand on the schema's types
  const sections_presentes* comparees;          // the sections compared that the previous image holds
  const complements_retour* complements;        // the definitions the indexes and comments need besides
};

// The fate of one difference.
struct sort_retour {
  std::vector<std::string> raisons;  // its own reasons to be left, in Windows-1252, names unescaped
  std::string partie;                // why its other part leaves it too, empty when it does not
  // Its dependents still there when it is left for them, as the list names
  // them: "KIND NAME", "KIND OWNER.NAME".
  std::vector<std::string> utilise_par;
  bool laisse() const { return !raisons.empty() || !partie.empty(); }
};

struct plan_retour {
  std::vector<sort_retour> sorts;          // one per difference; those of other kinds stay empty
  std::vector<size_t> suppressions;        // the differences dropped, in the order of their drops
  std::vector<size_t> creations;           // those created again, in order
  std::set<size_t> valider;                // the drops of subtypes, made with VALIDATE
  bool types_touches = false;              // whether a type is dropped or created
};

// The six kinds whose definition is the unit's whole source.
bool section_de_code(int section);

// Whether `nom` holds a byte SQL*Plus would not read as part of a name in
// a comment or a PROMPT (below 0x20, or 0x7F).
bool nom_illisible(const std::string& nom);

// Decides, for the schema `schema` as the dictionary holds it: the units
// that only the database holds are dropped (packages' bodies first, the
// types after every other kind, each after what stands on it, the bodies of
// kept types last), the others created again from their previous
// definitions (the types first, each after the other types it names, then
// in the difference file's order by kind), unless a reason leaves them; the
// package or type and its body are carried or left together.
plan_retour planifier_retour(const std::vector<difference_detaillee>& differences, const sources_retour& sources,
                             const std::string& schema);

#endif  // KELVANE_COMPARAISON_RETOUR_PLAN_H_
