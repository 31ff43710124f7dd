// The part of the script of -b that puts back, after the stored code, the
// indexes, the comments and the sequences' options, and lists what it
// leaves of them to the DBA. None of these statements touches a row.
#ifndef KELVANE_COMPARAISON_RETOUR_OBJETS_H_
#define KELVANE_COMPARAISON_RETOUR_OBJETS_H_

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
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
// differ, and what demander_vues_et_declencheurs asks of this run. A
// definition is kept only where its checksum is the one the lists hold for
// that side; what cannot be read stays unknown. Reads nothing when no
// index, index expression, comment, view or trigger differs.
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
  std::string vues, declencheurs, suppressions_index, creations_index, commentaires, sequences;
  // The views the script creates, and those of them the database holds now
  // (replaced: Oracle drops their INSTEAD OF triggers), as the lists spell
  // them.
  std::set<std::string> vues_creees, vues_remplacees;
};

// Whether the section's differences are those of this part of the script:
// TRIGGER, VIEW, INDEX, INDEX EXPRESSION, COMMENT, TRIGGER SOURCE, VIEW
// COLUMNS, INDEX PROPERTIES, SEQUENCE.
bool section_objet(int section);

// The kinds this part cannot put back, because the sections they need were
// not compared (INDEX needs INDEX EXPRESSION, INDEX PROPERTIES and
// CONSTRAINT, TRIGGER needs TRIGGER SOURCE, VIEW needs VIEW COLUMNS):
// INDEX, TRIGGER, VIEW, COMMENT, SEQUENCE, or none.
std::vector<int> objets_non_compares(const sections_presentes& comparees);

// Everything this part writes, for the differences `differences` (in the
// difference file's order): a difference of a kind it cannot put back is
// left, without a reason.
script_objets preparer_objets(const std::vector<difference_detaillee>& differences, const sources_objets& sources);

// The definitions to read from one side's file, by section and name.
using demandes_definitions = std::map<std::pair<int, std::string>, const element*>;

// Asks, from this run's definitions, when a view or a trigger differs:
// every trigger's TRIGGER and TRIGGER SOURCE entries (which are INSTEAD OF
// on a view, and their source to create them again), and the VIEW and VIEW
// COLUMNS entries of the views that differ.
void demander_vues_et_declencheurs(const listes_sections& listes, demandes_definitions& de_la_base);

// Where each element of `sections` that differs stands in `differences`.
using places_objets = std::map<const element*, size_t>;
places_objets places_des(const std::vector<difference_detaillee>& differences, std::initializer_list<int> sections);

// The elements of one section by name, as the lists spell them.
using elements_nommes = std::unordered_map<std::string_view, const element*>;
elements_nommes elements_par_nom(const listes_sections& listes, int section);

// The previous image's definition of `e`: the difference's when `e`
// differs (null when unknown), this run's when it does not (the same on
// both sides), null when the previous image has no such entry.
const std::vector<std::string>* definition_precedente(const element* e, const places_objets& places,
                                                      const std::vector<difference_detaillee>& differences,
                                                      const complements_retour& complements);

// Why one of the INSTEAD OF triggers the database holds on the view `vue`
// could not be created again from this run's source once the view is
// replaced (which drops them); empty when each can.
std::string raison_declencheurs_de_vue(const listes_sections& listes, const complements_retour& complements,
                                       const std::string& vue);

// The kinds, each filling its own statements and reasons; the views before
// the triggers, which need to know the views replaced.
void preparer_vues(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                   script_objets& script);
void preparer_declencheurs(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                           script_objets& script);
void preparer_index(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                    script_objets& script);
void preparer_commentaires(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                           script_objets& script);
void preparer_sequences(const std::vector<difference_detaillee>& differences, script_objets& script);

#endif  // KELVANE_COMPARAISON_RETOUR_OBJETS_H_
