// PARTITION: how a table is partitioned (type, subpartitioning, interval,
// key columns), not its partitions, which interval partitioning adds daily.
#include "image/definitions.h"
#include "image/section_lignes.h"

namespace {

// The columns of a row, after the table's name.
enum : unsigned int { kType = 2, kSousType = 3, kIntervalle = 4, kGenre = 5, kColonne = 6 };

}  // namespace

void texte_partition(const section_decrite&, const rang_lu& v, bool, const contexte_section&, std::string& t) {
  t += colonne_lue(v, kType) + "-" + colonne_lue(v, kSousType) + "-" + colonne_lue(v, kIntervalle) + "-" + colonne_lue(v, kGenre) + "-" + colonne_lue(v, kColonne);
}

// "PARTITION BY type (columns) [SUBPARTITION BY type (columns)] [INTERVAL
// (interval)]", the key columns in position order.
void definition_partition(const section_decrite&, const std::vector<rang_lu>& rangs, const contexte_section&,
                          std::string& corps) {
  if (rangs.empty()) return;
  const rang_lu& premier = rangs.front();
  const auto colonnes = [&rangs](const char* genre) {
    std::string c;
    for (const rang_lu& v : rangs) {
      if (colonne_lue(v, kGenre) != genre) continue;
      if (!c.empty()) c += ", ";
      c += colonne_lue(v, kColonne);
    }
    return c;
  };
  std::string d = "PARTITION BY " + colonne_lue(premier, kType) + " (" + colonnes("P") + ")";
  if (colonne_lue(premier, kSousType) != "NONE") d += " SUBPARTITION BY " + colonne_lue(premier, kSousType) + " (" + colonnes("S") + ")";
  if (!colonne_lue(premier, kIntervalle).empty()) d += " INTERVAL (" + colonne_lue(premier, kIntervalle) + ")";
  ajouter_lignes(d + "\n", corps);
}
