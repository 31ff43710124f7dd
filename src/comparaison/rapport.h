// The report of -r: one self-contained, inert HTML page of the differences,
// written from what the comparison and the detail have worked out.
#ifndef KELVANE_COMPARAISON_RAPPORT_H_
#define KELVANE_COMPARAISON_RAPPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "comparaison/detail.h"
#include "plateforme/fichier_sortie.h"

// What the page's header says, each text in Windows-1252 without line end.
struct entete_rapport {
  std::string titre;        // "kelvane : USER@TNS par rapport à FILE"
  std::string version;      // the banner's first line
  std::string comparaison;  // the difference file's first line
  std::string quand;        // the run's local date and time, YYYY-MM-DD HH:MM
  std::string total;        // the difference file's last line
  std::string detail;       // the detail file, named where a long diff is cut
};

// The most diff lines a difference shows in the page; the rest is counted.
constexpr size_t kLignesRapport = 2000;

// The rows of the side-by-side table of `hunks` (as hunks_unifies writes
// them): a row holding each "@@" line (one <th>), then one row per line or
// pair of lines, four cells each (left number, left text, right number,
// right text). The k-th removed line of a run faces the k-th added line of the
// run right after it (class "modifie", the bytes between their common
// prefix and suffix in <del> and <ins>); a removed line alone has class
// "supprime", an added one "ajoute". After `limite` diff lines, one row
// "… N lignes de plus dans le fichier DETAIL" stands for the rest.
std::string cote_a_cote(std::string_view hunks, const std::string& detail, size_t limite = kLignesRapport);

// Writes the page into `fichier`: header, summary table by section, then one
// <details> per difference in `differences`' order (id d1, d2, ...), with
// its side-by-side table when `avec_definitions` (the hunks made by
// preparer_hunks).
void ecrire_rapport(fichier_sortie& fichier, const entete_rapport& entete,
                    const std::vector<difference_detaillee>& differences, bool avec_definitions);

#endif  // KELVANE_COMPARAISON_RAPPORT_H_
