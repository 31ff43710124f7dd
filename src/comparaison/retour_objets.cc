/*
 * Gathers the definitions needed to put back indexes, comments, views, triggers and sequences, and
 * runs the step that writes each kind's statements. lire_complements_retour first builds two
 * request maps, one per definitions file, keyed by section and name; lire_demandes then goes
 * through each file and stores the accepted lines under their list element. preparer_objets hands
 * those results, through its sources, to one function per kind, all filling the same
 * script_objets. Results are keyed by element pointers, so the lists must outlive them.
 */
#include "comparaison/retour_objets.h"

#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "commun/noms.h"
#include "comparaison/lecture_definitions.h"
#include "comparaison/retour_lignes.h"

namespace {

// Whether the sections the index statements need were compared: without
// them they cannot tell a key's index, an expression, or a kind of index.
bool index_compares(const sections_presentes& comparees) {
  return comparees[INDEX] && comparees[INDEX_EXPRESSION] && comparees[CONSTRAINT] && comparees[INDEX_PROPERTIES];
}

// Every name of the TABLE and VIEW lists, as the lists spell them.
std::unordered_set<std::string_view> tables_et_vues(const listes_sections& listes) {
  // Holds views, not copies, so the set is usable only while the names it was filled from exist.
  std::unordered_set<std::string_view> noms;
  for (const int s : {static_cast<int>(TABLE), static_cast<int>(VIEW)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) noms.insert(e->nom);
  }
  return noms;
}

// Whether any index, index expression or comment differs.
bool objets_differents(const listes_sections& listes) {
  // Differing views and triggers do not count here; their definitions are requested separately, by
  // demander_vues_et_declencheurs.
  for (const int s : {static_cast<int>(INDEX), static_cast<int>(INDEX_EXPRESSION), static_cast<int>(INDEX_PROPERTIES),
                      static_cast<int>(COMMENT)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      if (element_differe(*e)) return true;
    }
  }
  return false;
}

using voulus = demandes_definitions;

// Reads from the file `nom` the definitions `demandes` names, by section
// and name (in capitals for the previous image's side, `fichier`), those
// whose checksum is the one its element holds for that side.
void lire_demandes(const std::string& nom, const voulus& demandes, bool fichier,
                   std::map<const element*, std::vector<std::string>>& definitions) {
  if (demandes.empty()) return;
  std::set<int> sections;
  for (const auto& d : demandes) sections.insert(d.first.first);
  // Carries the element from the first callback, which accepts an entry, to the second, which
  // receives its lines.
  const element* courant = nullptr;
  lire_definitions(
      nom,
      [&](int section, const std::string& n, uint32_t crc) {
        // Turns away unrequested sections before a key is built and the name possibly put in
        // capitals.
        if (sections.count(section) == 0) return false;
        const auto it = demandes.find({section, fichier ? en_capitales(n) : n});
        if (it == demandes.end()) return false;
        courant = it->second;
        // The file's last entry of a name decides, as in the lists.
        definitions.erase(courant);
        // A mismatch leaves the element with no definition, even if an earlier entry matched: with
        // an expected checksum of 5, entries of 5 then 7 store the first, erase it at the second,
        // and end with nothing.
        return crc == (fichier ? courant->crc_fichier : courant->crc_base);
      },
      [&](int, const std::string&, uint32_t, std::vector<std::string>& lignes) { definitions[courant].swap(lignes); });
}

}  // namespace

bool table_a_la_colonne(const std::vector<std::string>& table, const std::string& colonne) {
  for (const std::string& l : table) {
    // The space after the prefix makes the match a whole name: "ID" matches "ID NUMBER" but not
    // "IDX NUMBER". The strict size test keeps the index of that space within the line.
    if (l.size() > colonne.size() && l.compare(0, colonne.size(), colonne) == 0 && l[colonne.size()] == ' ')
      return true;
  }
  return false;
}

bool section_objet(int section) {
  // CONSTRAINT and TABLE are absent: they are only consulted to handle indexes and comments, and
  // their own differences do not belong here.
  return section == TRIGGER || section == VIEW || section == TRIGGER_SOURCE || section == VIEW_COLUMNS ||
         section == INDEX || section == INDEX_EXPRESSION || section == INDEX_PROPERTIES || section == COMMENT ||
         section == SEQUENCE;
}

std::vector<int> objets_non_compares(const sections_presentes& comparees) {
  std::vector<int> sections;
  // These tests are the negation of those in preparer_objets, and both must change together, or a
  // skipped kind would go unreported. INDEX also stands for expressions and properties.
  if (!index_compares(comparees)) sections.push_back(INDEX);
  if (!comparees[TRIGGER] || !comparees[TRIGGER_SOURCE]) sections.push_back(TRIGGER);
  if (!comparees[VIEW] || !comparees[VIEW_COLUMNS]) sections.push_back(VIEW);
  if (!comparees[COMMENT]) sections.push_back(COMMENT);
  if (!comparees[SEQUENCE]) sections.push_back(SEQUENCE);
  return sections;
}

script_objets preparer_objets(const std::vector<difference_detaillee>& differences, const sources_objets& sources) {
  script_objets script;
  // Both vectors run parallel to the differences and must be sized first, because the functions
  // below write at a difference's own position. A skipped kind keeps zero and an empty reason.
  script.repris.resize(differences.size());
  script.raisons.resize(differences.size());
  const sections_presentes& comparees = *sources.comparees;
  if (comparees[VIEW] && comparees[VIEW_COLUMNS]) preparer_vues(differences, sources, script);
  if (comparees[TRIGGER] && comparees[TRIGGER_SOURCE]) preparer_declencheurs(differences, sources, script);
  if (index_compares(comparees)) preparer_index(differences, sources, script);
  if (comparees[COMMENT]) preparer_commentaires(differences, sources, script);
  // Takes no sources, since a sequence's old and new options both come with its difference.
  if (comparees[SEQUENCE]) preparer_sequences(differences, script);
  return script;
}

complements_retour lire_complements_retour(const listes_sections& listes,
                                           const std::vector<difference_detaillee>& differences,
                                           const std::string& anciennes, const std::string& nouvelles) {
  complements_retour complements;
  voulus du_fichier, de_la_base;
  // Must come before the early return below, which still has to read these requests when only
  // views or triggers differ.
  demander_vues_et_declencheurs(listes, de_la_base);
  if (!objets_differents(listes)) {
    lire_demandes(nouvelles, de_la_base, false, complements.base);
    return complements;
  }
  // The previous definitions the detail has read already.
  std::map<const element*, const difference_detaillee*> lues;
  for (const difference_detaillee& d : differences) {
    // An unknown previous definition is not recorded, so it will be requested from the previous
    // file instead.
    if (d.ancienne_connue && (d.section == INDEX || d.section == INDEX_EXPRESSION || d.section == INDEX_PROPERTIES))
      lues[d.e] = &d;
  }
  const std::unordered_set<std::string_view> connues = tables_et_vues(listes);
  const auto connue = [&connues](std::string_view t) { return connues.count(t) != 0; };
  // The indexes that differ, and the tables the script may touch.
  std::set<std::string> index_differents;
  std::unordered_set<std::string_view> tables;
  for (const int s : {static_cast<int>(INDEX), static_cast<int>(INDEX_EXPRESSION),
                      static_cast<int>(INDEX_PROPERTIES)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      if (!element_differe(*e)) continue;
      // One differing section is enough to mark the name, so the entries of that name in all three
      // index sections are then requested from the previous file.
      index_differents.insert(en_capitales(e->nom));
      tables.insert(table_de(e->nom, connue));
    }
  }
  for (const element* e = listes[COMMENT].premier; e != nullptr; e = e->suivant) {
    // A comment's name may itself be a table or view, so that is tested before table_de is asked
    // to find the table.
    if (element_differe(*e)) tables.insert(connues.count(e->nom) != 0 ? e->nom : table_de(e->nom, connue));
  }
  // What each file is asked for.
  for (const int s : {static_cast<int>(INDEX), static_cast<int>(INDEX_EXPRESSION),
                      static_cast<int>(INDEX_PROPERTIES)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      // Unchanged indexes of a touched table pass too, but they are requested from this run's file
      // only.
      if (tables.count(table_de(e->nom, connue)) == 0) continue;
      const std::string cle = en_capitales(e->nom);
      if (index_differents.count(cle) != 0 && vu_dans_fichier(*e)) {
        const auto lue = lues.find(e);
        if (lue != lues.end())
          complements.fichier[e] = lue->second->ancienne;
        else
          du_fichier[{s, cle}] = e;
      }
      // The name keeps its spelling here, while the previous file's key is in capitals;
      // lire_demandes looks names up the same way, according to its flag.
      if (vu_en_base(*e)) de_la_base[{s, std::string(e->nom)}] = e;
    }
  }
  // Views named by a comment can be in the set too, but only entries of the TABLE list are
  // requested here.
  for (const element* e = listes[TABLE].premier; e != nullptr; e = e->suivant) {
    if (vu_en_base(*e) && tables.count(e->nom) != 0) de_la_base[{TABLE, std::string(e->nom)}] = e;
  }
  for (const element* e = listes[CONSTRAINT].premier; e != nullptr; e = e->suivant) {
    if (vu_en_base(*e) && tables.count(table_de(e->nom, connue)) != 0 &&
        index_differents.count(en_capitales(e->nom)) != 0)
      de_la_base[{CONSTRAINT, std::string(e->nom)}] = e;
  }
  // Definitions copied from the differences survive this read, which erases only requested
  // elements, and those were never requested.
  lire_demandes(anciennes, du_fichier, true, complements.fichier);
  lire_demandes(nouvelles, de_la_base, false, complements.base);
  return complements;
}
