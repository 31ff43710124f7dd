#include "comparaison/retour_objets.h"

#include <set>
#include <utility>

#include "commun/noms.h"
#include "comparaison/lecture_definitions.h"
#include "comparaison/mots_etat.h"
#include "comparaison/retour_lignes.h"

namespace {

// Whether the section is one the index statements need: without it they
// cannot tell a key's index or an expression.
bool index_compares(const sections_presentes& comparees) {
  return comparees[INDEX_EXPRESSION] && comparees[CONSTRAINT];
}

// Every name of the TABLE and VIEW lists, as the lists spell them.
std::set<std::string> tables_et_vues(const listes_sections& listes) {
  std::set<std::string> noms;
  for (const int s : {static_cast<int>(TABLE), static_cast<int>(VIEW)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant)
      noms.emplace(e->nom);
  }
  return noms;
}

}  // namespace

bool table_a_la_colonne(const std::vector<std::string>& table, const std::string& colonne) {
  for (const std::string& l : table) {
    if (l.size() > colonne.size() && l.compare(0, colonne.size(), colonne) == 0 && l[colonne.size()] == ' ')
      return true;
  }
  return false;
}

bool section_objet(int section) {
  return section == INDEX || section == INDEX_EXPRESSION || section == COMMENT || section == SEQUENCE;
}

std::string objets_non_compares(const sections_presentes& comparees) {
  std::string noms;
  const auto nommer = [&noms](const char* nom) { noms += (noms.empty() ? "" : ", ") + std::string(nom); };
  if (!index_compares(comparees)) nommer(kNomsSections[INDEX]);
  if (!comparees[COMMENT]) nommer(kNomsSections[COMMENT]);
  if (!comparees[SEQUENCE]) nommer(kNomsSections[SEQUENCE]);
  return noms;
}

script_objets preparer_objets(const std::vector<difference_detaillee>& differences, const sources_objets& sources) {
  script_objets script;
  script.raisons.resize(differences.size());
  for (size_t i = 0; i < differences.size(); ++i) {
    if (section_objet(differences[i].section)) script.raisons[i] = mots_de_l_etat(etat(*differences[i].e)).mot;
  }
  const sections_presentes& comparees = *sources.comparees;
  if (index_compares(comparees)) preparer_index(differences, sources, script);
  if (comparees[COMMENT]) preparer_commentaires(differences, sources, script);
  if (comparees[SEQUENCE]) preparer_sequences(differences, script);
  return script;
}

complements_retour lire_complements_retour(const listes_sections& listes, const std::string& anciennes,
                                           const std::string& nouvelles) {
  const std::set<std::string> connues = tables_et_vues(listes);
  const auto est_table = [&connues](const std::string& t) { return connues.count(t) != 0; };
  const auto table_de = [&](std::string_view nom) {
    std::string table, reste;
    return separer_table(std::string(nom), est_table, table, reste) ? table : std::string(nom);
  };
  // The indexes that differ, and the tables the script may touch.
  std::set<std::string> index_differents, tables;
  for (const int s : {static_cast<int>(INDEX), static_cast<int>(INDEX_EXPRESSION)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      if (!element_differe(*e)) continue;
      index_differents.insert(en_capitales(e->nom));
      tables.insert(table_de(e->nom));
    }
  }
  for (const element* e = listes[COMMENT].premier; e != nullptr; e = e->suivant) {
    if (element_differe(*e)) tables.insert(est_table(std::string(e->nom)) ? std::string(e->nom) : table_de(e->nom));
  }
  // What each file is asked for: by section and name (without regard to
  // case for the previous image, as the lists merge it).
  std::map<std::pair<int, std::string>, const element*> du_fichier, de_la_base;
  for (const int s : {static_cast<int>(INDEX), static_cast<int>(INDEX_EXPRESSION)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      const std::string cle = en_capitales(e->nom);
      if (index_differents.count(cle) != 0 && vu_dans_fichier(*e)) du_fichier[{s, cle}] = e;
      if (vu_en_base(*e) && tables.count(table_de(e->nom)) != 0) de_la_base[{s, std::string(e->nom)}] = e;
    }
  }
  for (const element* e = listes[TABLE].premier; e != nullptr; e = e->suivant) {
    if (vu_en_base(*e) && tables.count(std::string(e->nom)) != 0) de_la_base[{TABLE, std::string(e->nom)}] = e;
  }
  for (const element* e = listes[CONSTRAINT].premier; e != nullptr; e = e->suivant) {
    if (vu_en_base(*e) && index_differents.count(en_capitales(e->nom)) != 0)
      de_la_base[{CONSTRAINT, std::string(e->nom)}] = e;
  }

  complements_retour complements;
  const auto lire = [](const std::string& nom, const std::map<std::pair<int, std::string>, const element*>& voulus,
                       bool fichier, std::map<const element*, std::vector<std::string>>& definitions) {
    if (voulus.empty()) return;
    const element* courant = nullptr;
    lire_definitions(
        nom,
        [&](int section, const std::string& n, uint32_t crc) {
          const auto it = voulus.find({section, fichier ? en_capitales(n) : n});
          if (it == voulus.end()) return false;
          courant = it->second;
          // The file's last entry of a name decides, as in the lists.
          definitions.erase(courant);
          return crc == (fichier ? courant->crc_fichier : courant->crc_base);
        },
        [&](int, const std::string&, uint32_t, std::vector<std::string>& lignes) {
          definitions[courant].swap(lignes);
        });
  };
  lire(anciennes, du_fichier, true, complements.fichier);
  lire(nouvelles, de_la_base, false, complements.base);
  return complements;
}
