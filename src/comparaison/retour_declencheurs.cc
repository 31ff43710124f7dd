// The triggers of the script of -b: each changed in its source or only in
// the previous image created again from its previous source and given its
// previous status, one whose status alone changed given it back, one only
// in the database dropped; and the INSTEAD OF triggers of the views the
// script replaces, which Oracle drops with them, created again.
#include <string_view>

#include "commun/messages.h"
#include "commun/noms.h"
#include "comparaison/retour_lignes.h"
#include "comparaison/retour_objets.h"
#include "comparaison/retour_plan.h"

namespace {

// What the script puts before a trigger's first line.
constexpr size_t kLongueurCreer = sizeof "CREATE OR REPLACE " - 1;

// A TRIGGER entry's first line, "TYPE-EVENT-KIND-REFERENCING-TABLE-STATUS":
// its table (or view), its status, whether it is INSTEAD OF.
struct entete_declencheur {
  std::string table, statut;
  bool au_lieu = false;
};

bool lire_entete(const std::vector<std::string>* lignes, entete_declencheur& e) {
  if (lignes == nullptr || lignes->empty()) return false;
  const std::string& l = lignes->front();
  const size_t dernier = l.rfind('-');
  if (dernier == std::string::npos || dernier == 0) return false;
  const size_t avant = l.rfind('-', dernier - 1);
  if (avant == std::string::npos) return false;
  e.statut = l.substr(dernier + 1);
  e.table = l.substr(avant + 1, dernier - avant - 1);
  e.au_lieu = l.rfind("INSTEAD OF", 0) == 0;
  return e.statut == "ENABLED" || e.statut == "DISABLED";
}

// `lignes` with its first line's status `statut`.
std::vector<std::string> avec_statut(std::vector<std::string> lignes, const std::string& statut) {
  const size_t dernier = lignes.front().rfind('-');
  lignes.front() = lignes.front().substr(0, dernier + 1) + statut;
  return lignes;
}

std::string modification(const std::string& nom, const std::string& statut) {
  const std::string instruction =
      "ALTER TRIGGER " + nom_cite(nom) + (statut == "ENABLED" ? " ENABLE" : " DISABLE");
  return "PROMPT " + instruction + "\n" + instruction + ";\n";
}

// Why the source `source` cannot be written after "CREATE OR REPLACE ";
// empty when it can.
std::string raison_source(const std::vector<std::string>& source) {
  for (const std::string& l : source) {
    if (ligne_de_commande(l)) return msg::kRaisonCommande;
  }
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i].size() + (i == 0 ? kLongueurCreer : 0) > kLongueurMaxSqlPlus) return msg::kRaisonTropLongue;
  }
  return "";
}

// The trigger `nom` created from `source`, then given `statut`: whether
// CREATE OR REPLACE keeps a disabled trigger disabled is not said, so the
// status always follows.
std::string creation(const std::string& nom, const std::vector<std::string>& source, const std::string& statut) {
  std::string texte = "PROMPT CREATE OR REPLACE TRIGGER " + nom_cite(nom) + "\nCREATE OR REPLACE ";
  for (const std::string& l : source) texte.append(l).push_back('\n');
  if (source.empty()) texte.push_back('\n');
  return texte + "/\nSHOW ERRORS\n" + modification(nom, statut);
}

const std::vector<std::string>* de_la_base(const complements_retour& complements, const element* e) {
  if (e == nullptr) return nullptr;
  const auto it = complements.base.find(e);
  return it == complements.base.end() ? nullptr : &it->second;
}

const element* nomme(const elements_nommes& noms, std::string_view nom) {
  const auto it = noms.find(nom);
  return it == noms.end() ? nullptr : it->second;
}

// The elements of one section by name in capitals: TRIGGER names a trigger
// in capitals, TRIGGER SOURCE as the dictionary spells it.
std::map<std::string, const element*> par_capitales(const listes_sections& listes, int section) {
  std::map<std::string, const element*> noms;
  for (const element* e = listes[static_cast<size_t>(section)].premier; e != nullptr; e = e->suivant)
    noms[en_capitales(e->nom)] = e;
  return noms;
}

const element* en_capitales_de(const std::map<std::string, const element*>& noms, const std::string& nom) {
  const auto it = noms.find(nom);
  return it == noms.end() ? nullptr : it->second;
}

// What the script does with one trigger that differs.
struct sort_declencheur {
  std::string raison;
  std::string instructions;  // empty when nothing is to be done
  bool creer = false;        // created again from the previous source
};

}  // namespace

std::string raison_declencheurs_de_vue(const listes_sections& listes, const complements_retour& complements,
                                       const std::string& vue) {
  const auto sources_de = par_capitales(listes, TRIGGER_SOURCE);
  for (const element* t = listes[TRIGGER].premier; t != nullptr; t = t->suivant) {
    entete_declencheur e;
    if (!vu_en_base(*t) || !lire_entete(de_la_base(complements, t), e) || !e.au_lieu || e.table != vue) continue;
    const std::vector<std::string>* source =
        de_la_base(complements, en_capitales_de(sources_de, en_capitales(t->nom)));
    if (source == nullptr) return msg::kRaisonSourceInconnue;
    const std::string raison = raison_source(*source);
    if (!raison.empty()) return raison;
  }
  return "";
}

void preparer_declencheurs(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                           script_objets& script) {
  const listes_sections& listes = *sources.listes;
  const complements_retour& complements = *sources.complements;
  const places_objets places = places_des(differences, {TRIGGER, TRIGGER_SOURCE});
  const auto declencheurs = par_capitales(listes, TRIGGER), sources_de = par_capitales(listes, TRIGGER_SOURCE);
  const elements_nommes tables = elements_par_nom(listes, TABLE), vues = elements_par_nom(listes, VIEW);
  // Whether the database holds the table or view `t` once the views are
  // created.
  const auto presente = [&](const std::string& t) {
    const element* e = nomme(tables, t);
    const element* v = nomme(vues, t);
    return (e != nullptr && vu_en_base(*e)) || (v != nullptr && vu_en_base(*v)) || script.vues_creees.count(t) != 0;
  };
  // Whether Oracle drops the trigger of this TRIGGER entry with its view.
  const auto tombe_avec_sa_vue = [&](const std::vector<std::string>* entree) {
    entete_declencheur e;
    return lire_entete(entree, e) && e.au_lieu && script.vues_remplacees.count(e.table) != 0;
  };

  std::set<std::string> crees;  // the triggers created again from the previous image
  std::string texte;
  std::map<std::string, sort_declencheur> faits;  // by name, once for its two sections
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (d.section != TRIGGER && d.section != TRIGGER_SOURCE) continue;
    const std::string cle = en_capitales(d.e->nom);
    const auto deja = faits.find(cle);
    if (deja != faits.end()) {
      script.raisons[i] = deja->second.raison;
      script.repris[i] = deja->second.raison.empty();
      continue;
    }
    sort_declencheur s;
    const element* t = en_capitales_de(declencheurs, cle);
    const element* source = en_capitales_de(sources_de, cle);
    // Its name as the dictionary spells it, which its source gives.
    const std::string nom(source != nullptr ? source->nom : d.e->nom);
    const std::vector<std::string>* entree = definition_precedente(t, places, differences, complements);
    const std::vector<std::string>* ancienne = definition_precedente(source, places, differences, complements);
    const bool source_differe = source != nullptr && places.count(source) != 0;
    entete_declencheur e;
    if (nom_illisible(nom)) {
      s.raison = msg::kRaisonNomIllisible;
    } else if (t == nullptr || !vu_dans_fichier(*t)) {
      // Replacing its view drops it already.
      if (!tombe_avec_sa_vue(de_la_base(complements, t))) {
        const std::string instruction = "DROP TRIGGER " + nom_cite(nom);
        s.instructions = "PROMPT " + instruction + "\n" + instruction + ";\n";
      }
    } else if (source == nullptr || !vu_dans_fichier(*source)) {
      s.raison = msg::kRaisonSourceInconnue;
    } else if (!lire_entete(entree, e)) {
      s.raison = msg::kRaisonInconnue;
    } else if (source_differe || !vu_en_base(*t)) {
      if (ancienne == nullptr)
        s.raison = msg::kRaisonInconnue;
      else if (!presente(e.table))
        s.raison = msg::kRaisonTableAbsente;
      else
        s.raison = raison_source(*ancienne);
      // Oracle replaces no trigger of another table (ORA-04095): one that
      // is now on another is dropped first, unless its view took it.
      entete_declencheur maintenant;
      const std::vector<std::string>* actuelle = de_la_base(complements, t);
      if (s.raison.empty() && vu_en_base(*t) && lire_entete(actuelle, maintenant) && maintenant.table != e.table &&
          !tombe_avec_sa_vue(actuelle))
        s.instructions = "PROMPT DROP TRIGGER " + nom_cite(nom) + "\nDROP TRIGGER " + nom_cite(nom) + ";\n";
      if (s.raison.empty()) {
        s.instructions += creation(nom, *ancienne, e.statut);
        s.creer = true;
      }
    } else {
      // Its source the same on both sides: only its status can be given back.
      const auto p = places.find(t);
      const bool statut_seul = p != places.end() && !differences[p->second].nouvelle.empty() &&
                               avec_statut(differences[p->second].nouvelle, e.statut) == *entree;
      if (statut_seul)
        s.instructions = modification(nom, e.statut);
      else
        s.raison = msg::kRaisonHorsSource;
    }
    script.raisons[i] = s.raison;
    script.repris[i] = s.raison.empty();
    if (s.creer) crees.insert(cle);
    texte += s.instructions;
    faits[cle] = s;
  }

  // The INSTEAD OF triggers of the views replaced, as the database holds
  // them now, but those the script creates again anyway or drops.
  std::string recreations;
  for (const element* t = listes[TRIGGER].premier; t != nullptr; t = t->suivant) {
    const std::string cle = en_capitales(t->nom);
    entete_declencheur e;
    if (!vu_en_base(*t) || !vu_dans_fichier(*t) || crees.count(cle) != 0 ||
        !lire_entete(de_la_base(complements, t), e) || !e.au_lieu || script.vues_remplacees.count(e.table) == 0)
      continue;
    const element* s = en_capitales_de(sources_de, cle);
    const std::vector<std::string>* source = de_la_base(complements, s);
    if (source != nullptr && raison_source(*source).empty())
      recreations += creation(std::string(s->nom), *source, e.statut);
  }
  script.declencheurs = recreations + texte;
}
