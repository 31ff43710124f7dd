// PARTITION: how a table is partitioned (type, subpartitioning, interval,
// key columns), not its partitions, which interval partitioning adds daily.
#include "image/definitions.h"
#include "image/section_lignes.h"

namespace {

enum : size_t { kType = 1, kSousType = 2, kIntervalle = 3, kGenre = 4, kColonne = 5 };

}  // namespace

void texte_partition(const section_decrite&, const rang_lu& v, bool, const contexte_section&, std::string& t) {
  t += v[kType] + "-" + v[kSousType] + "-" + v[kIntervalle] + "-" + v[kGenre] + "-" + v[kColonne];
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
      if (v[kGenre] != genre) continue;
      if (!c.empty()) c += ", ";
      c += v[kColonne];
    }
    return c;
  };
  std::string d = "PARTITION BY " + premier[kType] + " (" + colonnes("P") + ")";
  if (premier[kSousType] != "NONE") d += " SUBPARTITION BY " + premier[kSousType] + " (" + colonnes("S") + ")";
  if (!premier[kIntervalle].empty()) d += " INTERVAL (" + premier[kIntervalle] + ")";
  ajouter_lignes(d + "\n", corps);
}
