#include "comparaison/retour_plan.h"

#include <functional>
#include <map>
#include <queue>
#include <string_view>

#include "commun/affichage.h"
#include "commun/messages.h"
#include "commun/noms.h"
#include "comparaison/liste_chainee.h"
#include "comparaison/mots_code.h"
#include "comparaison/retour_lignes.h"

namespace {

// What the script puts before a unit's first line.
constexpr size_t kLongueurCreer = sizeof "CREATE OR REPLACE " - 1;

using index_noms = std::map<std::pair<int, std::string>, size_t>;

std::string nom_de(const difference_detaillee& d) { return std::string(d.e->nom); }

// The body section of a package or a type, -1 for another kind.
int section_corps(int section) {
  return section == PACKAGE ? PACKAGE_BODY : section == TYPE ? TYPE_BODY : -1;
}

// Why the script cannot drop the unit `d`, only in the database (the types'
// dependents and its other part aside); empty when it can. Dropping a
// package or a type takes the body of exactly its name with it.
std::string raison_suppression(const difference_detaillee& d, const sources_retour& sources,
                               const std::set<std::pair<int, std::string>>& laisses) {
  const std::string nom = nom_de(d);
  if (sources.fichier->count({d.section, nom}) != 0) return msg::kRaisonHomonyme;
  const int corps = section_corps(d.section);
  if (corps < 0) return "";
  if (laisses.count({corps, nom}) != 0) return msg::kRaisonCorpsLaisse;
  if (sources.fichier->count({corps, nom}) != 0) return msg::kRaisonCorpsFichier;
  return "";
}

// Why the script cannot create again the unit `d` from its previous
// definition (its dependents and its other part aside); empty when it can.
std::string raison_creation(const difference_detaillee& d) {
  if (!d.ancienne_connue) return msg::kRaisonInconnue;
  for (const std::string& l : d.ancienne) {
    if (ligne_de_commande(l)) return msg::kRaisonCommande;
  }
  for (size_t i = 0; i < d.ancienne.size(); ++i) {
    if (d.ancienne[i].size() + (i == 0 ? kLongueurCreer : 0) > kLongueurMaxSqlPlus) return msg::kRaisonTropLongue;
  }
  return "";
}

// Each difference's own reasons but its dependents.
std::vector<sort_retour> raisons_propres(const std::vector<difference_detaillee>& differences,
                                         const sources_retour& sources) {
  // The bodies that the database holds and the rules leave out.
  std::set<std::pair<int, std::string>> laisses;
  for (const int s : {static_cast<int>(PACKAGE_BODY), static_cast<int>(TYPE_BODY)}) {
    for (const element* b = (*sources.listes)[static_cast<size_t>(s)].premier; b != nullptr; b = b->suivant) {
      if (vu_en_base(*b) && etat(*b) == etat_objet::laisse) laisses.emplace(s, std::string(b->nom));
    }
  }
  std::vector<sort_retour> sorts(differences.size());
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (!section_de_code(d.section)) continue;
    const std::string raison = nom_illisible(nom_de(d)) ? msg::kRaisonNomIllisible
                               : etat(*d.e) == etat_objet::seulement_base ? raison_suppression(d, sources, laisses)
                                                                          : raison_creation(d);
    if (!raison.empty()) sorts[i].raisons.push_back(raison);
  }
  return sorts;
}

// Where each difference of stored code stands, by section and exact name.
index_noms index_des_differences(const std::vector<difference_detaillee>& differences) {
  index_noms index;
  for (size_t i = 0; i < differences.size(); ++i) {
    if (section_de_code(differences[i].section)) index[{differences[i].section, nom_de(differences[i])}] = i;
  }
  return index;
}

// A package or type and its body: either left for a reason of its own
// leaves the other too.
void lier_les_parties(const std::vector<difference_detaillee>& differences, const index_noms& index,
                      std::vector<sort_retour>& sorts) {
  for (size_t i = 0; i < differences.size(); ++i) {
    const int corps = section_corps(differences[i].section);
    if (corps < 0) continue;
    const auto j = index.find({corps, nom_de(differences[i])});
    if (j == index.end()) continue;
    if (!sorts[i].raisons.empty()) sorts[j->second].partie = msg::kRaisonSpecLaissee;
    if (!sorts[j->second].raisons.empty()) sorts[i].partie = msg::kRaisonCorpsLaisseUnite;
  }
}

// The types only in the database that the script may drop, `candidats`
// (places in `differences`), in the order it drops them: next always the
// first, in the difference file's order, whose every dependent is a type
// of the schema dropped before it. Those that never come are left out.
std::vector<size_t> ordre_des_suppressions_de_types(
    const std::vector<difference_detaillee>& differences, const std::vector<size_t>& candidats,
    const std::map<std::string, std::vector<const dependance*>>& par_type, const std::string& schema) {
  std::map<std::string, size_t> par_nom;
  for (const size_t i : candidats) par_nom[nom_de(differences[i])] = i;
  // For each candidate, how many of its dependents are candidates not yet
  // dropped; any other dependent keeps it for good.
  std::map<size_t, int> attente;
  std::map<std::string, std::vector<size_t>> attendu_par;  // a candidate's name: the candidates it stands on
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> prets;
  for (const size_t i : candidats) {
    int n = 0;
    const auto it = par_type.find(nom_de(differences[i]));
    for (const dependance* d : it == par_type.end() ? std::vector<const dependance*>() : it->second) {
      if (d->proprietaire != schema || d->type != "TYPE" || par_nom.count(d->nom) == 0) {
        n = -1;
        break;
      }
      ++n;
      attendu_par[d->nom].push_back(i);
    }
    attente[i] = n;
    if (n == 0) prets.push(i);
  }
  std::vector<size_t> ordre;
  while (!prets.empty()) {
    const size_t i = prets.top();
    prets.pop();
    ordre.push_back(i);
    const auto it = attendu_par.find(nom_de(differences[i]));
    if (it == attendu_par.end()) continue;
    for (const size_t j : it->second) {
      if (attente[j] > 0 && --attente[j] == 0) prets.push(j);
    }
  }
  return ordre;
}

// The dependents in `dependants` still there once the types `supprimes`
// are dropped, as the list names them.
std::vector<std::string> dependants_restants(const std::vector<const dependance*>& dependants,
                                             const std::string& schema, const std::set<std::string>& supprimes) {
  std::vector<std::string> restent;
  for (const dependance* d : dependants) {
    if (d->proprietaire == schema && d->type == "TYPE" && supprimes.count(d->nom) != 0) continue;
    restent.push_back(d->type + " " + (d->proprietaire == schema ? d->nom : d->proprietaire + "." + d->nom));
  }
  return restent;
}

// For each of the types that `nomme_par` links (b: those that name b), the
// first of the circle it belongs to; itself when it is in none.
std::vector<size_t> groupes_en_cercle(const std::vector<std::vector<size_t>>& nomme_par) {
  const size_t n = nomme_par.size();
  // atteint[i][j]: j must come after i.
  std::vector<std::vector<bool>> atteint(n, std::vector<bool>(n, false));
  for (size_t i = 0; i < n; ++i) {
    std::vector<size_t> pile = {i};
    atteint[i][i] = true;
    while (!pile.empty()) {
      const size_t k = pile.back();
      pile.pop_back();
      for (const size_t a : nomme_par[k]) {
        if (atteint[i][a]) continue;
        atteint[i][a] = true;
        pile.push_back(a);
      }
    }
  }
  std::vector<size_t> groupe(n);
  for (size_t i = 0; i < n; ++i) {
    size_t j = 0;
    while (!(atteint[i][j] && atteint[j][i])) ++j;
    groupe[i] = j;
  }
  return groupe;
}

// The types to create again, `types` (places in `differences`, in its
// order), in an order where each comes after the others its previous
// definition names; among those free to go, the difference file's order;
// those that name one another in a circle go together, in that order too.
std::vector<size_t> ordre_des_creations_de_types(const std::vector<difference_detaillee>& differences,
                                                 const std::vector<size_t>& types) {
  const size_t n = types.size();
  std::vector<std::vector<size_t>> nomme_par(n);  // b: the types whose definition names b
  for (size_t a = 0; a < n; ++a) {
    const std::set<std::string> mots = mots_du_code(differences[types[a]].ancienne);
    for (size_t b = 0; b < n; ++b) {
      if (b != a && mots.count(en_capitales(nom_de(differences[types[b]]))) != 0) nomme_par[b].push_back(a);
    }
  }
  const std::vector<size_t> groupe = groupes_en_cercle(nomme_par);
  std::vector<int> attente(n, 0);
  for (size_t b = 0; b < n; ++b) {
    for (const size_t a : nomme_par[b]) attente[groupe[a]] += groupe[a] != groupe[b] ? 1 : 0;
  }
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> prets;
  for (size_t i = 0; i < n; ++i) {
    if (groupe[i] == i && attente[i] == 0) prets.push(i);
  }
  std::vector<size_t> ordre;
  while (!prets.empty()) {
    const size_t g = prets.top();
    prets.pop();
    for (size_t i = g; i < n; ++i) {
      if (groupe[i] != g) continue;
      ordre.push_back(types[i]);
      for (const size_t a : nomme_par[i]) {
        if (groupe[a] != g && --attente[groupe[a]] == 0) prets.push(groupe[a]);
      }
    }
  }
  return ordre;
}

}  // namespace

bool section_de_code(int section) {
  return section == PROCEDURE || section == FUNCTION || section == PACKAGE || section == PACKAGE_BODY ||
         section == TYPE || section == TYPE_BODY;
}

bool nom_illisible(const std::string& nom) {
  for (const char c : nom) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

namespace {

// The types only in the database that nothing else keeps, dropped in their
// order; the others left to what stands on them, as are the changed types
// and the bodies only in the database of the types kept. The names of the
// types dropped.
std::set<std::string> supprimer_les_types(const std::vector<difference_detaillee>& differences,
                                          const sources_retour& sources, const std::string& schema,
                                          plan_retour& plan) {
  std::map<std::string, std::vector<const dependance*>> par_type;
  for (const dependance& d : *sources.dependances) par_type[d.reference].push_back(&d);
  std::vector<size_t> candidats;
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (d.section == TYPE && etat(*d.e) == etat_objet::seulement_base && !plan.sorts[i].laisse())
      candidats.push_back(i);
  }
  const std::vector<size_t> ordre = ordre_des_suppressions_de_types(differences, candidats, par_type, schema);
  std::set<std::string> supprimes;
  for (const size_t i : ordre) supprimes.insert(nom_de(differences[i]));
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    const etat_objet e = etat(*d.e);
    const bool en_base = (d.section == TYPE && e != etat_objet::seulement_fichier) ||
                         (d.section == TYPE_BODY && e == etat_objet::seulement_base);
    if (!en_base || supprimes.count(nom_de(d)) != 0 || !plan.sorts[i].raisons.empty()) continue;
    const auto it = par_type.find(nom_de(d));
    if (it == par_type.end()) continue;
    sort_retour& s = plan.sorts[i];
    s.utilise_par = dependants_restants(it->second, schema, supprimes);
    if (s.utilise_par.empty()) continue;
    s.raisons.push_back(s.utilise_par.size() == 1 ? msg::kRaisonUtilisePar + s.utilise_par.front()
                                                  : formater(msg::kRaisonUtiliseParPlusieurs,
                                                             static_cast<int>(s.utilise_par.size())));
  }
  plan.suppressions.insert(plan.suppressions.end(), ordre.begin(), ordre.end());
  for (const size_t i : ordre) {
    if (mots_du_code(differences[i].nouvelle).count("UNDER") != 0)
      plan.valider.insert(i);
  }
  return supprimes;
}

}  // namespace

plan_retour planifier_retour(const std::vector<difference_detaillee>& differences, const sources_retour& sources,
                             const std::string& schema) {
  plan_retour plan;
  plan.sorts = raisons_propres(differences, sources);
  const index_noms index = index_des_differences(differences);
  lier_les_parties(differences, index, plan.sorts);
  // The drops: the packages' bodies, the other kinds, the types, the bodies
  // of the types kept (a type's drop takes its body).
  const sections_presentes& comparees = *sources.comparees;
  const auto a_supprimer = [&](size_t i, int section) {
    return differences[i].section == section && comparees[static_cast<size_t>(section)] &&
           etat(*differences[i].e) == etat_objet::seulement_base &&
           !plan.sorts[i].laisse();
  };
  for (const int s : {PACKAGE_BODY, PACKAGE, PROCEDURE, FUNCTION}) {
    for (size_t i = 0; i < differences.size(); ++i) {
      if (a_supprimer(i, s)) plan.suppressions.push_back(i);
    }
  }
  const std::set<std::string> types_supprimes = supprimer_les_types(differences, sources, schema, plan);
  lier_les_parties(differences, index, plan.sorts);
  for (size_t i = 0; i < differences.size(); ++i) {
    if (a_supprimer(i, TYPE_BODY) && types_supprimes.count(nom_de(differences[i])) == 0)
      plan.suppressions.push_back(i);
  }
  // The creations: the types in their order, then the other kinds.
  const auto a_creer = [&](size_t i, int section) {
    return differences[i].section == section && comparees[static_cast<size_t>(section)] &&
           etat(*differences[i].e) != etat_objet::seulement_base &&
           !plan.sorts[i].laisse();
  };
  std::vector<size_t> types;
  for (size_t i = 0; i < differences.size(); ++i) {
    if (a_creer(i, TYPE)) types.push_back(i);
  }
  plan.creations = ordre_des_creations_de_types(differences, types);
  for (const int s : {PACKAGE, PROCEDURE, FUNCTION, TYPE_BODY, PACKAGE_BODY}) {
    for (size_t i = 0; i < differences.size(); ++i) {
      if (a_creer(i, s)) plan.creations.push_back(i);
    }
  }
  plan.types_touches = !types.empty() || !types_supprimes.empty();
  return plan;
}
