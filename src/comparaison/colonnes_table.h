// A table's change in words: what happened to each of its columns, read
// from its two definitions (one line per column, in column order:
// "NAME TYPE LENGTH PRECISION SCALE NULLABLE").
#ifndef KELVANE_COMPARAISON_COLONNES_TABLE_H_
#define KELVANE_COMPARAISON_COLONNES_TABLE_H_

#include <string>
#include <vector>

// How much a column's change may cost the table's rows.
enum class gravite_colonne {
  sans_effet,    // a nullable column added, a column widened
  comportement,  // anything else that leaves the rows as they are
  donnees,       // dropped, narrowed, another type, become NOT NULL
};

// One line of the words, in Windows-1252: its pieces are to be joined by an
// arrow (" → "), which the code page cannot hold.
struct changement_colonne {
  std::vector<std::string> morceaux;
  gravite_colonne gravite = gravite_colonne::comportement;
};

// The changes of the columns from `ancienne` to `nouvelle`, in the new
// table's column order (a dropped column where it stood): "colonne NOM
// ajoutée : VARCHAR2(150 octets) NOT NULL", "colonne NOM supprimée",
// "colonne NOM élargie : VARCHAR2(960 → 2000 octets)", "… rétrécie : …",
// "colonne NOM : NOT NULL → NULL", "colonne NOM : type VARCHAR2 → CLOB",
// "colonne NOM déplacée : 3 → 5" (its order among the kept columns
// changed), and "colonne NOM : OLD → NEW" for any other change. False, and
// nothing in `lignes`, when a line is not a column's.
bool changements_colonnes(const std::vector<std::string>& ancienne, const std::vector<std::string>& nouvelle,
                          std::vector<changement_colonne>& lignes);

#endif  // KELVANE_COMPARAISON_COLONNES_TABLE_H_
