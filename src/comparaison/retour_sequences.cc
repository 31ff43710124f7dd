// The sequences of the script of -b: a changed one given back its previous
// options, never its next value.
#include <cctype>

#include "commun/messages.h"
#include "comparaison/retour_lignes.h"
#include "comparaison/retour_objets.h"
#include "comparaison/retour_plan.h"

namespace {

// A sequence's definition: "MIN-MAX-INCREMENT-CYCLE-ORDER-CACHE" (a number
// may be negative).
struct options_sequence {
  std::string min, max, increment, cycle, ordre, cache;
};

// The number at `i`, then its "-"; false when there is none.
bool nombre(const std::string& t, size_t& i, std::string& n, bool dernier) {
  const size_t debut = i;
  if (i < t.size() && t[i] == '-') ++i;
  const size_t chiffres = i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  if (i == chiffres) return false;
  n = t.substr(debut, i - debut);
  if (dernier) return i == t.size();
  return i < t.size() && t[i++] == '-';
}

bool drapeau(const std::string& t, size_t& i, std::string& d) {
  if (i + 1 >= t.size() || (t[i] != 'Y' && t[i] != 'N') || t[i + 1] != '-') return false;
  d = t.substr(i, 1);
  i += 2;
  return true;
}

bool lire_options(const std::vector<std::string>& lignes, options_sequence& o) {
  if (lignes.size() != 1) return false;
  const std::string& t = lignes.front();
  size_t i = 0;
  return nombre(t, i, o.min, false) && nombre(t, i, o.max, false) && nombre(t, i, o.increment, false) &&
         drapeau(t, i, o.cycle) && drapeau(t, i, o.ordre) && nombre(t, i, o.cache, true) && o.cache[0] != '-';
}

// An integer's text compared with another's: <0, 0, >0.
int comparer(const std::string& a, const std::string& b) {
  const bool na = a[0] == '-', nb = b[0] == '-';
  if (na != nb) return na ? -1 : 1;
  const std::string x = a.substr(na ? 1 : 0), y = b.substr(nb ? 1 : 0);
  const int c = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : x.compare(y);
  return na ? -c : c;
}

// Whether the bounds `avant` hold those of `maintenant`, and so the
// current value, which Oracle keeps within its bounds: otherwise Oracle
// may refuse to give them back (ORA-04007, ORA-04009).
bool bornes_tenues(const options_sequence& avant, const options_sequence& maintenant) {
  return comparer(avant.min, maintenant.min) <= 0 && comparer(avant.max, maintenant.max) >= 0;
}

}  // namespace

void preparer_sequences(const std::vector<difference_detaillee>& differences, script_objets& script) {
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (d.section != SEQUENCE) continue;
    const std::string nom(d.e->nom);
    std::string& raison = script.raisons[i];
    options_sequence o, maintenant;
    if (nom_illisible(nom)) {
      raison = msg::kRaisonNomIllisible;
    } else if (nom.rfind("ISEQ$$_", 0) == 0) {
      raison = msg::kRaisonIdentite;
    } else if (etat(*d.e) == etat_objet::seulement_fichier) {
      raison = msg::kRaisonDepartInconnu;
    } else if (etat(*d.e) == etat_objet::seulement_base) {
      raison = msg::kRaisonPerdraitValeur;
    } else if (!d.ancienne_connue || !lire_options(d.ancienne, o)) {
      raison = msg::kRaisonInconnue;
    } else if (!d.nouvelle_connue || !lire_options(d.nouvelle, maintenant)) {
      raison = msg::kRaisonInconnue;
    } else if (!bornes_tenues(o, maintenant)) {
      raison = msg::kRaisonHorsBornes;
    } else {
      raison.clear();
      script.repris[i] = true;
      const std::string s = nom_cite(nom);
      script.sequences += "PROMPT ALTER SEQUENCE " + s + "\nALTER SEQUENCE " + s + " INCREMENT BY " + o.increment +
                          " MINVALUE " + o.min + " MAXVALUE " + o.max + (o.cycle == "Y" ? " CYCLE" : " NOCYCLE") +
                          (o.ordre == "Y" ? " ORDER" : " NOORDER") +
                          (o.cache == "0" ? std::string(" NOCACHE") : " CACHE " + o.cache) + ";\n";
    }
  }
}
