// The script of -b: the SQL*Plus statements that make the database's stored
// code that of the previous image, from its definitions; what it cannot
// carry, listed for the DBA. It never runs anything.
#ifndef KELVANE_COMPARAISON_RETOUR_H_
#define KELVANE_COMPARAISON_RETOUR_H_

#include <string>
#include <vector>

#include "comparaison/detail.h"
#include "comparaison/listes.h"
#include "plateforme/fichier_sortie.h"

// What the script's first lines say, in Windows-1252.
struct entete_retour {
  std::string utilisateur, tns, fichier;  // as the difference file names them
  std::string quand;                      // the local date and time, YYYY-MM-DD HH:MM
  std::string schema_courant;  // -u: the schema as the dictionary holds it; empty without -u:
  std::string schema;          // the image's schema as the dictionary holds it
};

// Writes the script into `fichier` (its lines ended by "\n" alone, the
// definitions' bytes as they are): comments, settings, the drops of the
// units only in the database, the re-creations of those changed or only in
// the file (from `differences`' previous definitions), the schema's
// compilation when anything was done, then one comment for each difference
// left to the DBA. `listes` tell whether a package's or type's body is in
// the database, left out by the rules, or in the file.
void ecrire_retour(fichier_sortie& fichier, const entete_retour& entete,
                   const std::vector<difference_detaillee>& differences, const listes_sections& listes);

#endif  // KELVANE_COMPARAISON_RETOUR_H_
