// The report of -r: one self-contained, inert HTML page of the differences,
// written from what the comparison and the detail have worked out.
#ifndef KELVANE_COMPARAISON_RAPPORT_H_
#define KELVANE_COMPARAISON_RAPPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "comparaison/detail.h"
#include "image/dernieres_ddl.h"
#include "plateforme/fichier_sortie.h"

// What the page's header says, each text in Windows-1252 without line end.
struct entete_rapport {
  std::string cible;        // "USER@TNS", as the difference file names them
  std::string date;         // the run's local date and time, YYYY-MM-DD HH:MM
  std::string version;      // the banner's first line
  std::string comparaison;  // the difference file's first line
  std::string bdd;          // "BDD USER@TNS", and with -u: ", schéma SCHEMA"
  std::string fichier;      // "Fichier FILE", and ", modifié le YYYY-MM-DD HH:MM" when known
  std::string quand;        // "Comparaison du YYYY-MM-DD HH:MM +HHMM", the run's local time
  std::string sections;     // "Sections comparées : N"
  std::string non_comparees;  // "sections du fichier non comparées : A, B"; empty when none
  std::string filtre;       // -f:, the console's line of what the rules left out; empty without
  std::string total;        // the difference file's last line
  std::string detail;       // the detail file, named where a long diff is cut
  int invalides_en_base = -1;  // the database's STATUS entries, -1 when STATUS was not read
};

// The most diff lines a difference shows in the page; the rest is counted.
constexpr size_t kLignesRapport = 2000;

// The rows of the side-by-side table of `hunks` (as hunks_unifies writes
// them): a row holding each "@@" line (one <th>), then one row per line or
// pair of lines, four cells each (left number, left text, right number,
// right text). The k-th removed line of a run faces the k-th added line of the
// run right after it (class "modifie", what lies between their common
// prefix and suffix, widened to whole words and numbers, in <del> and
// <ins>); a removed line alone has class "supprime", an added one "ajoute".
// Only whole rows are shown: the first rows of the full table, in order,
// while the diff lines they show add up to at most `limite` (a pair counts
// two, a heading none); then one row "… N lignes de plus (F du fichier, B de
// la base) dans le fichier DETAIL" stands for the rest (N diff lines, F and
// B the lines of each side). `coupe` (when given) says whether anything was
// cut, `nombre_rangs` how many rows were written.
std::string cote_a_cote(std::string_view hunks, const std::string& detail, size_t limite = kLignesRapport,
                        bool* coupe = nullptr, size_t* nombre_rangs = nullptr);

// Writes the page into `fichier`: its title, the header (what was compared,
// a partial comparison, the objects left invalid, one line by level linked
// to its first block, the blocks cut), the summary table by section, then
// one <details> per difference (id d1, d2, ... in the page's order: by
// level, niveau_de, the worst first, then in `differences`' order): its
// summary line (level, section, name, state, the checksums of each side,
// the object's last change by `ddl`), then with `avec_definitions` a table's
// columns in words and the side-by-side table (the hunks made by
// preparer_hunks).
void ecrire_rapport(fichier_sortie& fichier, const entete_rapport& entete,
                    const std::vector<difference_detaillee>& differences, bool avec_definitions,
                    const dernieres_ddl& ddl);

#endif  // KELVANE_COMPARAISON_RAPPORT_H_
