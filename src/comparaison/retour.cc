#include "comparaison/retour.h"

#include <functional>
#include <map>
#include <queue>
#include <set>
#include <string_view>
#include <utility>

#include "commun/affichage.h"
#include "comparaison/liste_chainee.h"
#include "comparaison/mots_etat.h"
#include "commun/messages.h"

namespace {

// The six kinds whose definition is the unit's whole source, in the order
// of the drops (the types come last, in an order of their own) and in that
// of the re-creations.
const section_image kOrdreSuppressions[] = {PACKAGE_BODY, TYPE_BODY, PACKAGE, PROCEDURE, FUNCTION};
const section_image kOrdreCreations[] = {TYPE, PACKAGE, PROCEDURE, FUNCTION, TYPE_BODY, PACKAGE_BODY};

bool code(int section) {
  for (const section_image s : kOrdreCreations) {
    if (s == section) return true;
  }
  return false;
}

// The longest line SQL*Plus reads.
constexpr size_t kLongueurMax = 2499;
const char kCreer[] = "CREATE OR REPLACE ";

// `texte` with each `guillemet` doubled.
std::string doubler(const std::string& texte, char guillemet) {
  std::string t;
  for (const char c : texte) {
    t += c;
    if (c == guillemet) t += c;
  }
  return t;
}

// Whether SQL*Plus would read the line as one of its own commands inside a
// block: "/" or "." alone once its blanks (a CR among them) are gone, or
// "#" first.
bool ligne_de_commande(const std::string& ligne) {
  const char kBlancs[] = " \t\r";
  const size_t debut = ligne.find_first_not_of(kBlancs);
  if (debut == std::string::npos) return false;
  const size_t fin = ligne.find_last_not_of(kBlancs);
  const std::string_view reste(ligne.data() + debut, fin + 1 - debut);
  return reste == "/" || reste == "." || reste.front() == '#';
}

// The body section of a package or a type, -1 for another kind.
int section_corps(int section) {
  return section == PACKAGE ? PACKAGE_BODY : section == TYPE ? TYPE_BODY : -1;
}

// Why the script cannot drop the unit `d`, only in the database (the types'
// dependents aside); empty when it can. Dropping a package or a type takes
// the body of exactly its name with it.
std::string raison_suppression(const difference_detaillee& d, const sources_retour& sources,
                               const std::set<std::pair<int, std::string>>& laisses) {
  const std::string nom(d.e->nom);
  if (sources.fichier->count({d.section, nom}) != 0) return msg::kRaisonHomonyme;
  const int corps = section_corps(d.section);
  if (corps < 0) return "";
  if (laisses.count({corps, nom}) != 0) return msg::kRaisonCorpsLaisse;
  if (sources.fichier->count({corps, nom}) != 0) return msg::kRaisonCorpsFichier;
  return "";
}

// Why the script cannot create again the unit `d` from its previous
// definition (its dependents aside); empty when it can.
std::string raison_creation(const difference_detaillee& d) {
  if (!d.ancienne_connue) return msg::kRaisonInconnue;
  for (const std::string& l : d.ancienne) {
    if (ligne_de_commande(l)) return msg::kRaisonCommande;
  }
  for (size_t i = 0; i < d.ancienne.size(); ++i) {
    if (d.ancienne[i].size() + (i == 0 ? sizeof kCreer - 1 : 0) > kLongueurMax) return msg::kRaisonTropLongue;
  }
  return "";
}

// The dependents of `type` that are still there once the script's drops are
// made, as the list names them: "utilisé par KIND NAME, KIND OWNER.NAME";
// empty when none is.
std::string raison_dependants(const std::vector<const dependance*>& dependants, const std::string& schema,
                              const std::set<std::string>& supprimes) {
  std::string texte;
  for (const dependance* d : dependants) {
    if (d->proprietaire == schema && d->type == "TYPE" && supprimes.count(d->nom) != 0) continue;
    texte += texte.empty() ? msg::kRaisonUtilisePar : ", ";
    texte += d->type + " " + (d->proprietaire == schema ? d->nom : d->proprietaire + "." + d->nom);
  }
  return texte;
}

// The types only in the database that the script may drop, `candidats`
// (places in `differences`), in the order it drops them: next always the
// first, in the difference file's order, whose every dependent is a type
// of the schema dropped before it. Those that never come are left out.
std::vector<size_t> ordre_des_types(const std::vector<difference_detaillee>& differences,
                                    const std::vector<size_t>& candidats,
                                    const std::map<std::string, std::vector<const dependance*>>& par_type,
                                    const std::string& schema) {
  std::map<std::string, size_t> par_nom;
  for (const size_t i : candidats) par_nom[std::string(differences[i].e->nom)] = i;
  // For each candidate, how many of its dependents are candidates not yet
  // dropped; any other dependent keeps it for good.
  std::map<size_t, int> attente;
  std::map<std::string, std::vector<size_t>> attendu_par;  // a candidate's name: the candidates it stands on
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> prets;
  for (const size_t i : candidats) {
    bool garde = false;
    int n = 0;
    const auto it = par_type.find(std::string(differences[i].e->nom));
    if (it != par_type.end()) {
      for (const dependance* d : it->second) {
        if (d->proprietaire != schema || d->type != "TYPE" || par_nom.count(d->nom) == 0) {
          garde = true;
          continue;
        }
        ++n;
        attendu_par[d->nom].push_back(i);
      }
    }
    if (garde) n = -1;
    attente[i] = n;
    if (n == 0) prets.push(i);
  }
  std::vector<size_t> ordre;
  while (!prets.empty()) {
    const size_t i = prets.top();
    prets.pop();
    ordre.push_back(i);
    const auto it = attendu_par.find(std::string(differences[i].e->nom));
    if (it == attendu_par.end()) continue;
    for (const size_t j : it->second) {
      if (attente[j] > 0 && --attente[j] == 0) prets.push(j);
    }
  }
  return ordre;
}

std::string instruction_suppression(int section, const element& e) {
  return std::string("DROP ") + kNomsSections[section] + " \"" + doubler(std::string(e.nom), '"') + "\"";
}

}  // namespace

std::string nom_journal(const std::string& script) {
  const size_t dossier = script.find_last_of("/\\");
  std::string nom = dossier == std::string::npos ? script : script.substr(dossier + 1);
  const size_t n = nom.size();
  if (n >= 4 && nom.compare(n - 4, 4, ".SQL") == 0) nom.erase(n - 4);
  return nom + ".LOG";
}

void ecrire_retour(fichier_sortie& fichier, const entete_retour& entete,
                   const std::vector<difference_detaillee>& differences, const sources_retour& sources) {
  const std::string& schema = entete.schema;
  // The dependents of each of the schema's types, in the query's order.
  std::map<std::string, std::vector<const dependance*>> par_type;
  for (const dependance& d : *sources.dependances) par_type[d.reference].push_back(&d);
  // The bodies that the database holds and the rules leave out.
  std::set<std::pair<int, std::string>> laisses;
  for (const int s : {static_cast<int>(PACKAGE_BODY), static_cast<int>(TYPE_BODY)}) {
    for (const element* b = (*sources.listes)[static_cast<size_t>(s)].premier; b != nullptr; b = b->suivant) {
      if (vu_en_base(*b) && etat(*b) == etat_objet::laisse) laisses.emplace(s, std::string(b->nom));
    }
  }

  // Each difference of stored code: why it is left to the DBA (empty when
  // the script carries it).
  std::vector<std::string> raisons(differences.size());
  std::vector<size_t> types_a_supprimer;
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (!code(d.section)) continue;
    if (etat(*d.e) == etat_objet::seulement_base) {
      raisons[i] = raison_suppression(d, sources, laisses);
      if (raisons[i].empty() && d.section == TYPE) types_a_supprimer.push_back(i);
    } else {
      raisons[i] = raison_creation(d);
    }
  }
  const std::vector<size_t> ordre_types = ordre_des_types(differences, types_a_supprimer, par_type, schema);
  std::set<std::string> types_supprimes;
  for (const size_t i : ordre_types) types_supprimes.insert(std::string(differences[i].e->nom));
  const auto dependants = [&](const element& e) {
    const auto it = par_type.find(std::string(e.nom));
    return it == par_type.end() ? std::string() : raison_dependants(it->second, schema, types_supprimes);
  };
  for (const size_t i : types_a_supprimer) {
    if (types_supprimes.count(std::string(differences[i].e->nom)) == 0) raisons[i] = dependants(*differences[i].e);
  }
  // A changed type that stays in the database is not replaced under what
  // stands on it (its body may be).
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (d.section == TYPE && etat(*d.e) == etat_objet::modifie && raisons[i].empty()) raisons[i] = dependants(*d.e);
  }

  std::string texte = "SET DEFINE OFF\n" +
                      formater(msg::kRetourEntete, msg::kVersion, entete.utilisateur.c_str(), entete.tns.c_str(),
                               entete.fichier.c_str()) +
                      formater(msg::kRetourEcrit, entete.quand.c_str()) + msg::kRetourNlsLang +
                      formater(msg::kRetourDefinitions, entete.definitions.c_str());
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    const std::string pourquoi = code(d.section) ? raisons[i] : mots_de_l_etat(etat(*d.e)).mot;
    if (pourquoi.empty()) continue;
    texte += formater(msg::kNonRepris, kNomsSections[d.section], std::string(d.e->nom).c_str(), pourquoi.c_str());
  }
  const std::string global = doubler(entete.nom_global, '\'');
  texte += "SET SQLBLANKLINES ON\nWHENEVER SQLERROR EXIT FAILURE\nSPOOL " + entete.journal + "\n" +
           "ALTER SESSION SET CURRENT_SCHEMA = \"" + doubler(schema, '"') + "\";\n" +
           formater(msg::kRetourGarde, global.c_str(), global.c_str());
  sortie_ecrire(fichier, texte);

  bool fait = false;
  const auto supprimer = [&](const difference_detaillee& d) {
    const std::string instruction = instruction_suppression(d.section, *d.e);
    sortie_ecrire(fichier, "PROMPT " + instruction + "\n" + instruction + ";\n");
    fait = true;
  };
  for (const section_image s : kOrdreSuppressions) {
    for (size_t i = 0; i < differences.size(); ++i) {
      const difference_detaillee& d = differences[i];
      if (d.section == s && etat(*d.e) == etat_objet::seulement_base && raisons[i].empty()) supprimer(d);
    }
  }
  for (const size_t i : ordre_types) supprimer(differences[i]);
  for (const section_image s : kOrdreCreations) {
    for (size_t i = 0; i < differences.size(); ++i) {
      const difference_detaillee& d = differences[i];
      if (d.section != s || etat(*d.e) == etat_objet::seulement_base || !raisons[i].empty()) continue;
      texte = std::string("PROMPT ") + kCreer + kNomsSections[s] + " \"" + doubler(std::string(d.e->nom), '"') +
              "\"\n" + kCreer;
      for (const std::string& l : d.ancienne) texte.append(l).push_back('\n');
      if (d.ancienne.empty()) texte.push_back('\n');
      texte += "/\nSHOW ERRORS\n";
      sortie_ecrire(fichier, texte);
      fait = true;
    }
  }
  if (fait) {
    const std::string s = doubler(schema, '\'');
    sortie_ecrire(fichier, "EXEC DBMS_UTILITY.COMPILE_SCHEMA(schema => '" + s +
                               "', compile_all => FALSE, reuse_settings => TRUE)\n"
                               "SELECT object_type, object_name FROM all_objects WHERE owner = '" +
                               s + "' AND status = 'INVALID' ORDER BY object_type, object_name;\n");
  }
  sortie_ecrire(fichier, "SPOOL OFF\nEXIT\n");
}
