/*
 * Doubles quotes for SQL text and checks a finished statement line by line, raison_lignes passing
 * each line to ligne_de_commande.
 */
#include "comparaison/retour_lignes.h"

#include <string_view>

#include "commun/messages.h"

std::string doubler(const std::string& texte, char guillemet) {
  std::string t;
  for (const char c : texte) {
    t += c;
    if (c == guillemet) t += c;
  }
  return t;
}

std::string nom_cite(const std::string& nom) { return "\"" + doubler(nom, '"') + "\""; }

bool ligne_de_commande(const std::string& ligne) {
  const char kBlancs[] = " \t\r";
  const size_t debut = ligne.find_first_not_of(kBlancs);
  // A blank line leaves here, so `reste` below holds at least the one character front() needs.
  if (debut == std::string::npos) return false;
  const size_t fin = ligne.find_last_not_of(kBlancs);
  const std::string_view reste(ligne.data() + debut, fin + 1 - debut);
  return reste == "/" || reste.front() == '#' || reste.front() == '@';
}

std::string raison_lignes(const std::string& texte) {
  bool longue = false;
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t fin = texte.find('\n', debut);
    // The last line may lack its "\n"; `debut` then ends past the text and the loop stops.
    if (fin == std::string::npos) fin = texte.size();
    const std::string ligne = texte.substr(debut, fin - debut);
    if (ligne_de_commande(ligne)) return msg::kRaisonCommande;
    // Only noted, not returned: a command line further down takes precedence over the length.
    if (ligne.size() > kLongueurMaxSqlPlus) longue = true;
    debut = fin + 1;
  }
  return longue ? msg::kRaisonTropLongue : "";
}
