#include "comparaison/retour.h"

#include <map>
#include <string_view>
#include <utility>

#include "affichage.h"
#include "comparaison/liste_chainee.h"
#include "messages.h"

namespace {

// The six kinds whose definition is the unit's whole source, in the order
// of the drops and in that of the re-creations.
const section_image kOrdreSuppressions[] = {PACKAGE_BODY, TYPE_BODY, PACKAGE, PROCEDURE, FUNCTION, TYPE};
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

char capitale(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A name as the lists compare it: A to Z as a to z.
std::string cle(std::string_view nom) {
  std::string c(nom);
  for (char& o : c) o = capitale(o);
  return c;
}

// Of each package body and type body the database holds, by section and
// name: whether the rules leave it out, or the previous image holds it too.
struct corps_en_base {
  bool laisse = false, dans_fichier = false;
};
using corps_par_nom = std::map<std::pair<int, std::string>, corps_en_base>;

corps_par_nom corps_de_la_base(const listes_sections& listes) {
  corps_par_nom corps;
  for (const int s : {static_cast<int>(PACKAGE_BODY), static_cast<int>(TYPE_BODY)}) {
    for (const element* b = listes[static_cast<size_t>(s)].premier; b != nullptr; b = b->suivant) {
      if ((b->presence & 1) == 0) continue;
      corps_en_base& c = corps[{s, cle(b->nom)}];
      c.laisse = c.laisse || (b->presence & kLaisse) != 0;
      c.dans_fichier = c.dans_fichier || (b->presence & 2) != 0;
    }
  }
  return corps;
}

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
// block: "/" or "." alone once its blanks are gone, or "#" first.
bool ligne_de_commande(const std::string& ligne) {
  const size_t debut = ligne.find_first_not_of(" \t");
  if (debut == std::string::npos) return false;
  const size_t fin = ligne.find_last_not_of(" \t");
  const std::string_view reste(ligne.data() + debut, fin + 1 - debut);
  return reste == "/" || reste == "." || reste.front() == '#';
}

// The body section of a package or a type, -1 for another kind.
int section_corps(int section) {
  return section == PACKAGE ? PACKAGE_BODY : section == TYPE ? TYPE_BODY : -1;
}

// Why the script cannot carry the difference `d` of stored code; null when
// it can.
const char* raison(const difference_detaillee& d, const corps_par_nom& corps) {
  const element& e = *d.e;
  if (e.presence == 1) {
    // Dropping a package or a type takes its body with it.
    const int section = section_corps(d.section);
    if (section < 0) return nullptr;
    const auto c = corps.find({section, cle(e.nom)});
    if (c == corps.end()) return nullptr;
    if (c->second.laisse) return msg::kRaisonCorpsLaisse;
    if (c->second.dans_fichier) return msg::kRaisonCorpsFichier;
    return nullptr;
  }
  if (!d.ancienne_connue) return msg::kRaisonInconnue;
  for (const std::string& l : d.ancienne) {
    if (ligne_de_commande(l)) return msg::kRaisonCommande;
  }
  for (size_t i = 0; i < d.ancienne.size(); ++i) {
    if (d.ancienne[i].size() + (i == 0 ? sizeof kCreer - 1 : 0) > kLongueurMax) return msg::kRaisonTropLongue;
  }
  return nullptr;
}

const char* mot_etat(const element& e) {
  return e.presence == 1 ? msg::kEtatNouveau : e.presence == 2 ? msg::kEtatSupprime : msg::kEtatModifie;
}

}  // namespace

void ecrire_retour(fichier_sortie& fichier, const entete_retour& entete,
                   const std::vector<difference_detaillee>& differences, const listes_sections& listes) {
  std::string texte = formater(msg::kRetourEntete, msg::kVersion, entete.utilisateur.c_str(), entete.tns.c_str(),
                               entete.fichier.c_str()) +
                      formater(msg::kRetourEcrit, entete.quand.c_str()) + msg::kRetourNlsLang +
                      "SET DEFINE OFF\nSET SQLBLANKLINES ON\nWHENEVER SQLERROR EXIT FAILURE\n";
  if (!entete.schema_courant.empty())
    texte += "ALTER SESSION SET CURRENT_SCHEMA = \"" + doubler(entete.schema_courant, '"') + "\";\n";
  sortie_ecrire(fichier, texte);

  const corps_par_nom corps = corps_de_la_base(listes);
  std::vector<const char*> raisons(differences.size(), nullptr);
  for (size_t i = 0; i < differences.size(); ++i) {
    if (code(differences[i].section)) raisons[i] = raison(differences[i], corps);
  }
  bool fait = false;
  for (const section_image s : kOrdreSuppressions) {
    for (size_t i = 0; i < differences.size(); ++i) {
      const difference_detaillee& d = differences[i];
      if (d.section != s || d.e->presence != 1 || raisons[i] != nullptr) continue;
      sortie_ecrire(fichier, std::string("DROP ") + kNomsSections[s] + " \"" + doubler(std::string(d.e->nom), '"') +
                                 "\";\n");
      fait = true;
    }
  }
  for (const section_image s : kOrdreCreations) {
    for (size_t i = 0; i < differences.size(); ++i) {
      const difference_detaillee& d = differences[i];
      if (d.section != s || d.e->presence == 1 || raisons[i] != nullptr) continue;
      texte = kCreer;
      for (const std::string& l : d.ancienne) texte.append(l).push_back('\n');
      if (d.ancienne.empty()) texte.push_back('\n');
      texte += "/\nSHOW ERRORS\n";
      sortie_ecrire(fichier, texte);
      fait = true;
    }
  }
  if (fait)
    sortie_ecrire(fichier, "EXEC DBMS_UTILITY.COMPILE_SCHEMA(schema => '" + doubler(entete.schema, '\'') +
                               "', compile_all => FALSE)\n");
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    const char* pourquoi = code(d.section) ? raisons[i] : mot_etat(*d.e);
    if (pourquoi == nullptr) continue;
    sortie_ecrire(fichier, formater(msg::kNonRepris, kNomsSections[d.section], std::string(d.e->nom).c_str(), pourquoi));
  }
}
