// The part of the script of -b that puts back, after the stored code, the
// indexes, the comments and the sequences' options, and lists what it
// leaves of them to the DBA. None of these statements touches a row.
#ifndef KELVANE_COMPARAISON_RETOUR_OBJETS_H_
#define KELVANE_COMPARAISON_RETOUR_OBJETS_H_

#include <map>
#include <string>
#include <vector>

#include "comparaison/detail.h"
#include "comparaison/listes.h"

// The definitions that these statements need besides the differences':
// those of the previous image (`fichier`) and of this run (`base`), by
// element.
struct complements_retour {
  std::map<const element*, std::vector<std::string>> fichier, base;
};

// Reads from the previous definitions file `anciennes` the indexes (with
// their expressions and properties) that differ, but those whose previous definition
// `differences` holds already, and from this run's `nouvelles` the tables
// those indexes and the differing comments are on, every index of those
// tables with its expressions and properties, and the keys named as the indexes that
// differ. A definition is kept only where its checksum is the one the
// lists hold for that side; what cannot be read stays unknown. Reads
// nothing when no index, index expression or comment differs.
complements_retour lire_complements_retour(const listes_sections& listes,
                                           const std::vector<difference_detaillee>& differences,
                                           const std::string& anciennes, const std::string& nouvelles);

// Whether a table's definition (its lines "NAME TYPE ...") holds the
// column `colonne`.
bool table_a_la_colonne(const std::vector<std::string>& table, const std::string& colonne);

// What the script is made from, for these kinds.
struct sources_objets {
  const listes_sections* listes;
  const sections_presentes* comparees;  // the sections compared that the previous image holds
  const complements_retour* complements;
};

// The statements of these kinds, each after its PROMPT line, and for each
// difference of their sections whether the script carries it, and if not
// why it leaves it (empty when its kind could not be compared: its state
// says enough).
struct script_objets {
  std::vector<char> repris;
  std::vector<std::string> raisons;
  std::string suppressions_index, creations_index, commentaires, sequences;
};

// Whether the section's differences are those of this part of the script:
// INDEX, INDEX EXPRESSION, INDEX PROPERTIES, COMMENT, SEQUENCE.
bool section_objet(int section);

// The kinds this part cannot put back, because the sections they need were
// not compared (INDEX needs INDEX EXPRESSION, INDEX PROPERTIES and
// CONSTRAINT): INDEX, COMMENT, SEQUENCE, in this order, or none.
std::vector<int> objets_non_compares(const sections_presentes& comparees);

// Everything this part writes, for the differences `differences` (in the
// difference file's order): a difference of a kind it cannot put back is
// left, without a reason.
script_objets preparer_objets(const std::vector<difference_detaillee>& differences, const sources_objets& sources);

// The three kinds, each filling its own statements and reasons.
void preparer_index(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                    script_objets& script);
void preparer_commentaires(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                           script_objets& script);
void preparer_sequences(const std::vector<difference_detaillee>& differences, script_objets& script);

#endif  // KELVANE_COMPARAISON_RETOUR_OBJETS_H_
