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
  std::string titre;        // "kelvane : USER@TNS par rapport à FILE"
  std::string version;      // the banner's first line
  std::string comparaison;  // the difference file's first line
  std::string bdd;          // "BDD USER@TNS", and with -u: ", schéma SCHEMA"
  std::string fichier;      // "Fichier FILE", and ", modifié le YYYY-MM-DD HH:MM" when known
  std::string quand;        // the run's local date and time, YYYY-MM-DD HH:MM +HHMM
  std::string sections;     // "Sections comparées : N"
  std::string non_comparees;  // "Sections du fichier non comparées : A, B"; empty when none
  std::string filtre;       // -f:, the console's line of what the rules left out; empty without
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
// "supprime", an added one "ajoute". Only whole rows are shown: the first
// rows of the full table, in order, while the diff lines they show add up to
// at most `limite` (a pair counts two, a heading none); then one row "… N
// lignes de plus dans le fichier DETAIL" stands for the rest, and `coupe`
// (when given) says whether anything was cut.
std::string cote_a_cote(std::string_view hunks, const std::string& detail, size_t limite = kLignesRapport,
                        bool* coupe = nullptr);

// Writes the page into `fichier`: header (what was compared, how many
// objects became invalid, how many blocks are cut), summary table by
// section, then one <details> per difference in `differences`' order (id
// d1, d2, ...): its summary line (section, name, state, the checksums of
// each side, the object's last change by `ddl`), then its side-by-side
// table when `avec_definitions` (the hunks made by preparer_hunks).
void ecrire_rapport(fichier_sortie& fichier, const entete_rapport& entete,
                    const std::vector<difference_detaillee>& differences, bool avec_definitions,
                    const dernieres_ddl& ddl);

#endif  // KELVANE_COMPARAISON_RAPPORT_H_
