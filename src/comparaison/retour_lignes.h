// What every statement of the script of -b must respect so that SQL*Plus
// reads it as written: its lines, its quoting, the names it may carry.
#ifndef KELVANE_COMPARAISON_RETOUR_LIGNES_H_
#define KELVANE_COMPARAISON_RETOUR_LIGNES_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The longest line SQL*Plus reads.
constexpr std::size_t kLongueurMaxSqlPlus = 2499;

// `texte` with each `guillemet` doubled.
std::string doubler(const std::string& texte, char guillemet);

// `nom` as a quoted identifier: between double quotes, a `"` doubled.
std::string nom_cite(const std::string& nom);

// Whether SQL*Plus would read the line as one of its own commands inside a
// statement or a block, once BLOCKTERMINATOR is off: "/" alone once its
// blanks (a CR among them) are gone, or "#" or "@" first.
bool ligne_de_commande(const std::string& ligne);

// Why SQL*Plus cannot take the statement `texte` (its lines ended by "\n")
// as written: the reason of a line it would read as a command, or of a line
// over kLongueurMaxSqlPlus bytes; empty when it can.
std::string raison_lignes(const std::string& texte);

// The table at the head of `nom` ("TABLE.REST"): its shortest part before
// a "." that `est_table` knows, else the part before the first "."; `nom`
// itself when it holds no ".".
template <typename Connue>
std::string_view table_de(std::string_view nom, const Connue& est_table) {
  const std::size_t premier = nom.find('.');
  if (premier == std::string_view::npos) return nom;
  for (std::size_t p = premier; p != std::string_view::npos; p = nom.find('.', p + 1)) {
    if (est_table(nom.substr(0, p))) return nom.substr(0, p);
  }
  return nom.substr(0, premier);
}

// The name `nom` cut after its table (table_de); false when it holds no
// ".".
template <typename Connue>
bool separer_table(std::string_view nom, const Connue& est_table, std::string& table, std::string& reste) {
  const std::string_view t = table_de(nom, est_table);
  if (t.size() == nom.size()) return false;
  table = std::string(t);
  reste = std::string(nom.substr(t.size() + 1));
  return true;
}

#endif  // KELVANE_COMPARAISON_RETOUR_LIGNES_H_
