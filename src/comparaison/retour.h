// The script of -b: the SQL*Plus statements that make the database's stored
// code that of the previous image, from its definitions; what it cannot
// carry, listed for the DBA. It never runs anything.
#ifndef KELVANE_COMPARAISON_RETOUR_H_
#define KELVANE_COMPARAISON_RETOUR_H_

#include <string>
#include <vector>

#include "comparaison/detail.h"
#include "comparaison/retour_plan.h"
#include "plateforme/fichier_sortie.h"

// What the script's first lines say, in Windows-1252.
struct entete_retour {
  std::string utilisateur, tns, fichier;  // as the difference file names them
  std::string definitions;                // the previous definitions file looked for
  std::string quand;                      // the local date and time, YYYY-MM-DD HH:MM
  std::string schema;      // the image's schema as the dictionary holds it
  std::string nom_global;  // the global name of the database it was taken from
  std::string journal;     // the log it spools to
  std::vector<int> non_comparees;  // the sections of stored code not compared, in their order
  bool tous_les_schemas = false;   // the dependents were read in every schema (-u:)
};

// The log of the script `script`: its file name without its folder, ".LOG"
// in place of a final ".SQL" (appended when it has none).
std::string nom_journal(const std::string& script);

// `texte` as a comment or a PROMPT line may hold it: each byte below 0x20
// or 0x7F written as the definitions file writes it ("\n", "\r", "\t",
// "\xNN" for the others).
std::string lisible(const std::string& texte);

// Writes into `fichier` (its lines ended by "\n" alone, the definitions'
// bytes as they are) a script that Oracle runs to its end: comments, the
// sections not compared, the list of every difference it leaves to the DBA
// (its state, then its reasons; several dependents one per line), settings,
// a log, the schema, a guard that stops it on any database but the one
// named and another on a client of another character set; the drops and
// re-creations that planifier_retour decides, then the views, the triggers,
// the indexes' drops and creations, the comments and the sequences' options
// (retour_objets.h),
// the schema's compilation and what it leaves invalid when any unit was
// dropped or created. No line passes 2,499
// bytes, and no name can end a line early.
void ecrire_retour(fichier_sortie& fichier, const entete_retour& entete,
                   const std::vector<difference_detaillee>& differences, const sources_retour& sources);

#endif  // KELVANE_COMPARAISON_RETOUR_H_
