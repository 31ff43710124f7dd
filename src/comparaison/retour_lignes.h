// What every statement of the script of -b must respect so that SQL*Plus
// reads it as written: its lines, its quoting, the names it may carry.
#ifndef KELVANE_COMPARAISON_RETOUR_LIGNES_H_
#define KELVANE_COMPARAISON_RETOUR_LIGNES_H_

#include <cstddef>
#include <string>
#include <vector>

// The longest line SQL*Plus reads.
constexpr std::size_t kLongueurMaxSqlPlus = 2499;

// `texte` with each `guillemet` doubled.
std::string doubler(const std::string& texte, char guillemet);

// `nom` as a quoted identifier: between double quotes, a `"` doubled.
std::string nom_cite(const std::string& nom);

// Whether SQL*Plus would read the line as one of its own commands inside a
// statement: "/" or "." alone once its blanks (a CR among them) are gone,
// or "#" first.
bool ligne_de_commande(const std::string& ligne);

// Why SQL*Plus cannot take the statement `texte` (its lines ended by "\n")
// as written: the reason of a line it would read as a command, or of a line
// over kLongueurMaxSqlPlus bytes; empty when it can.
std::string raison_lignes(const std::string& texte);

// Whether a name holds a byte that no SQL*Plus line may carry as it is
// (below 0x20, or 0x7F).
bool nom_illisible(const std::string& nom);

// The name `nom` ("TABLE.REST") cut after the table's name: the shortest
// part before a "." that `est_table` knows, else the part before the first
// "."; false when it holds no ".".
template <typename Connue>
bool separer_table(const std::string& nom, const Connue& est_table, std::string& table, std::string& reste) {
  const std::size_t premier = nom.find('.');
  if (premier == std::string::npos) return false;
  for (std::size_t p = premier; p != std::string::npos; p = nom.find('.', p + 1)) {
    if (!est_table(nom.substr(0, p))) continue;
    table = nom.substr(0, p);
    reste = nom.substr(p + 1);
    return true;
  }
  table = nom.substr(0, premier);
  reste = nom.substr(premier + 1);
  return true;
}

#endif  // KELVANE_COMPARAISON_RETOUR_LIGNES_H_
