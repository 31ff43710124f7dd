// The script of -b: the SQL*Plus statements that make the database's stored
// code that of the previous image, from its definitions; what it cannot
// carry, listed for the DBA. It never runs anything.
#ifndef KELVANE_COMPARAISON_RETOUR_H_
#define KELVANE_COMPARAISON_RETOUR_H_

#include <string>
#include <vector>

#include "comparaison/detail.h"
#include "comparaison/lecture_image.h"
#include "comparaison/listes.h"
#include "comparaison/retour_objets.h"
#include "image/dependances.h"
#include "plateforme/fichier_sortie.h"

// What the script's first lines say, in Windows-1252.
struct entete_retour {
  std::string utilisateur, tns, fichier;  // as the difference file names them
  std::string definitions;                // the previous definitions file looked for
  std::string quand;                      // the local date and time, YYYY-MM-DD HH:MM
  std::string schema;      // the image's schema as the dictionary holds it
  std::string nom_global;  // the global name of the database it was taken from
  std::string journal;     // the log it spools to
};

// What the script is made from besides the differences.
struct sources_retour {
  const listes_sections* listes;  // whether a body is in the database, or left out by the rules
  const noms_exacts* fichier;     // every entry of the previous image, as it spells it
  const std::vector<dependance>* dependances;  // the types and tables that stand on the schema's types
  const sections_presentes* comparees;          // the sections the comparison compared
  const complements_retour* complements;        // the definitions the indexes and comments need besides
};

// The log of the script `script`: its file name without its folder, ".LOG"
// in place of a final ".SQL" (appended when it has none).
std::string nom_journal(const std::string& script);

// Writes into `fichier` (its lines ended by "\n" alone, the definitions'
// bytes as they are) a script that Oracle runs to its end: comments, the
// list of every difference it leaves to the DBA, with its reason, settings,
// a log, the schema, a guard that stops it on any database but the one
// named; the drops of the units only in the database (the types last, each
// after those that stand on it, none that anything kept stands on), the
// re-creations of those changed or only in the file (from `differences`'
// previous definitions), then the indexes' drops and creations, the
// comments and the sequences' options (see retour_objets.h), the schema's
// compilation and what it leaves invalid when any unit was dropped or
// created.
void ecrire_retour(fichier_sortie& fichier, const entete_retour& entete,
                   const std::vector<difference_detaillee>& differences, const sources_retour& sources);

#endif  // KELVANE_COMPARAISON_RETOUR_H_
