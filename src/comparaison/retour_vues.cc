// The views of the script of -b: each changed or only in the previous image
// created again from its previous text and columns; one only in the
// database left, since something may use it.
#include <cctype>
#include <set>
#include <string_view>

#include "commun/messages.h"
#include "comparaison/retour_lignes.h"
#include "comparaison/retour_objets.h"
#include "comparaison/retour_plan.h"

namespace {

const char* const kOptions[] = {"WITH CHECK OPTION", "WITH READ ONLY"};

bool blanc(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Whether `t` (in capitals, without blanks at its end) ends with the word
// or words `mot`; if so, takes them off with the blanks before them.
bool couper(std::string& t, const std::string& mot) {
  if (t.size() < mot.size() || t.compare(t.size() - mot.size(), mot.size(), mot) != 0) return false;
  const size_t avant = t.size() - mot.size();
  if (avant > 0 && !blanc(t[avant - 1])) return false;
  t.erase(avant);
  while (!t.empty() && blanc(t.back())) t.pop_back();
  return true;
}

// Whether the text `lignes` ends with `option`, maybe named (`CONSTRAINT
// NAME` after it), without regard to case or to the blanks after it.
bool finit_par(const std::vector<std::string>& lignes, const std::string& option) {
  std::string t;
  for (const std::string& l : lignes) t += l + "\n";
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!t.empty() && blanc(t.back())) t.pop_back();
  if (couper(t, option)) return true;
  // The constraint's name: a quoted one, or a word.
  size_t debut = t.size();
  if (!t.empty() && t.back() == '"') {
    debut = t.rfind('"', t.size() - 2);
    if (debut == std::string::npos) return false;
  } else {
    while (debut > 0 && (std::isalnum(static_cast<unsigned char>(t[debut - 1])) || t[debut - 1] == '_' ||
                         t[debut - 1] == '$' || t[debut - 1] == '#'))
      --debut;
  }
  if (debut == t.size() || debut == 0 || !blanc(t[debut - 1])) return false;
  t.erase(debut);
  while (!t.empty() && blanc(t.back())) t.pop_back();
  return couper(t, "CONSTRAINT") && couper(t, option);
}

// CREATE OR REPLACE FORCE VIEW with its columns (wrapped before a line
// would pass what SQL*Plus reads), its text, its option.
std::string creation_vue(const std::string& nom, const std::vector<std::string>& texte,
                         const std::vector<std::string>& colonnes) {
  std::string option, instruction = "CREATE OR REPLACE FORCE VIEW " + nom_cite(nom) + " (";
  size_t ligne = 0;  // where the current line begins
  bool premiere = true;
  for (const std::string& c : colonnes) {
    if (c == kOptions[0] || c == kOptions[1]) {
      option = c;
      continue;
    }
    const std::string n = nom_cite(c);
    if (!premiere) instruction += ",";
    if (!premiere && instruction.size() - ligne + n.size() + 4 > kLongueurMaxSqlPlus) {
      instruction += "\n";
      ligne = instruction.size();
    } else if (!premiere) {
      instruction += " ";
    }
    instruction += n;
    premiere = false;
  }
  instruction += ") AS\n";
  for (size_t l = 0; l < texte.size(); ++l) instruction += (l == 0 ? "" : "\n") + texte[l];
  if (!option.empty() && !finit_par(texte, option)) instruction += "\n" + option;
  return instruction;
}

}  // namespace

const std::vector<std::string>* definition_precedente(const element* e, const places_objets& places,
                                                      const std::vector<difference_detaillee>& differences,
                                                      const complements_retour& complements) {
  if (e == nullptr || !vu_dans_fichier(*e)) return nullptr;
  const auto p = places.find(e);
  if (p != places.end()) return differences[p->second].ancienne_connue ? &differences[p->second].ancienne : nullptr;
  if (element_differe(*e)) return nullptr;
  const auto b = complements.base.find(e);
  return b == complements.base.end() ? nullptr : &b->second;
}

places_objets places_des(const std::vector<difference_detaillee>& differences, std::initializer_list<int> sections) {
  places_objets places;
  for (size_t i = 0; i < differences.size(); ++i) {
    for (const int s : sections) {
      if (differences[i].section == s) places[differences[i].e] = i;
    }
  }
  return places;
}

elements_nommes elements_par_nom(const listes_sections& listes, int section) {
  elements_nommes noms;
  for (const element* e = listes[static_cast<size_t>(section)].premier; e != nullptr; e = e->suivant) noms[e->nom] = e;
  return noms;
}

void demander_vues_et_declencheurs(const listes_sections& listes, demandes_definitions& de_la_base) {
  std::set<std::string_view> vues;
  for (const int s : {static_cast<int>(VIEW), static_cast<int>(VIEW_COLUMNS)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      if (element_differe(*e)) vues.insert(e->nom);
    }
  }
  bool declencheurs = false;
  for (const int s : {static_cast<int>(TRIGGER), static_cast<int>(TRIGGER_SOURCE)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant)
      declencheurs = declencheurs || element_differe(*e);
  }
  if (vues.empty() && !declencheurs) return;
  for (const int s : {static_cast<int>(VIEW), static_cast<int>(VIEW_COLUMNS)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      if (vu_en_base(*e) && vues.count(e->nom) != 0) de_la_base[{s, std::string(e->nom)}] = e;
    }
  }
  // Which triggers are INSTEAD OF on a view replaced, and their sources.
  for (const int s : {static_cast<int>(TRIGGER), static_cast<int>(TRIGGER_SOURCE)}) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      if (vu_en_base(*e)) de_la_base[{s, std::string(e->nom)}] = e;
    }
  }
}

void preparer_vues(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                   script_objets& script) {
  const listes_sections& listes = *sources.listes;
  const places_objets places = places_des(differences, {VIEW, VIEW_COLUMNS});
  const elements_nommes vues = elements_par_nom(listes, VIEW), colonnes_de = elements_par_nom(listes, VIEW_COLUMNS);
  std::string texte;
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (d.section != VIEW && d.section != VIEW_COLUMNS) continue;
    const std::string nom(d.e->nom);
    const auto vue_nommee = vues.find(d.e->nom);
    const auto colonnes_nommees = colonnes_de.find(d.e->nom);
    const element* vue = vue_nommee == vues.end() ? nullptr : vue_nommee->second;
    const element* colonnes = colonnes_nommees == colonnes_de.end() ? nullptr : colonnes_nommees->second;
    // A view changed in both sections is written once, at its VIEW line.
    const bool deux = d.section == VIEW_COLUMNS && vue != nullptr && places.count(vue) != 0;
    std::string& raison = script.raisons[i];
    const std::vector<std::string>* ancien = definition_precedente(vue, places, differences, *sources.complements);
    const std::vector<std::string>* anciennes =
        definition_precedente(colonnes, places, differences, *sources.complements);
    if (nom_illisible(nom)) {
      raison = msg::kRaisonNomIllisible;
    } else if (vue == nullptr || !vu_dans_fichier(*vue)) {
      raison = msg::kRaisonVueNouvelle;
    } else if (colonnes == nullptr || !vu_dans_fichier(*colonnes)) {
      raison = msg::kRaisonColonnesInconnues;
    } else if (ancien == nullptr || anciennes == nullptr) {
      raison = msg::kRaisonInconnue;
    } else {
      const std::string instruction = creation_vue(nom, *ancien, *anciennes);
      raison = raison_lignes(instruction);
      // Its replacement must not lose an INSTEAD OF trigger for good.
      if (raison.empty() && vu_en_base(*vue))
        raison = raison_declencheurs_de_vue(listes, *sources.complements, std::string(vue->nom));
      if (raison.empty() && !deux) {
        texte += "PROMPT CREATE OR REPLACE FORCE VIEW " + nom_cite(nom) + "\n" + instruction + "\n/\n";
        script.vues_creees.insert(std::string(vue->nom));
        if (vu_en_base(*vue)) script.vues_remplacees.insert(std::string(vue->nom));
      }
    }
    script.repris[i] = raison.empty();
  }
  // A view's text is SQL that a ";" ending one of its lines would end early.
  if (!texte.empty()) script.vues = "SET SQLTERMINATOR OFF\n" + texte + "SET SQLTERMINATOR ON\n";
}
