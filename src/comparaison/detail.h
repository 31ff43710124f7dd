// The detail of the differences (-s -d:): a unified diff, for each line of
// the difference file, of the object's previous definition against the
// database's, applicable with patch -p1 to a tree holding one file per
// object, SECTION/NAME (see chemin_objet).
#ifndef KELVANE_COMPARAISON_DETAIL_H_
#define KELVANE_COMPARAISON_DETAIL_H_

#include <string>
#include <vector>

#include "comparaison/colonnes_table.h"
#include "comparaison/listes.h"
#include "plateforme/fichier_sortie.h"

// What the detail knows of one difference.
struct difference_detaillee {
  int section = 0;
  const element* e = nullptr;
  bool ancienne_connue = false;  // the previous definition was found and belongs to the image
  bool nouvelle_connue = false;
  std::vector<std::string> ancienne, nouvelle;
  // Once preparer_hunks has run: whether a side the object has is unknown,
  // and otherwise the hunks of its diff (hunks_unifies).
  bool inconnue = false;
  std::string hunks;
  // With preparer_hunks' `colonnes`, a TABLE on both sides, both definitions
  // known: whether they were read as columns, and the columns' changes.
  bool colonnes_lues = false;
  std::vector<changement_colonne> colonnes;
};

// The differences of the compared sections, in the difference file's order,
// without their definitions.
std::vector<difference_detaillee> lister_differences(const listes_sections& listes,
                                                     const sections_presentes& comparees);

// Reads the definitions of the objects of `differences`, whose elements
// are those of `listes`: the previous ones from `anciennes` (the previous
// image's definitions file), each object's going to the element that its
// entry went to, kept only where the checksum there is the previous
// image's; the database's from `nouvelles`. Each file is read once, as a
// stream. A file that cannot be read, or is of an unknown format, leaves
// its side unknown.
void preparer_detail(std::vector<difference_detaillee>& differences, listes_sections& listes,
                     const std::string& anciennes, const std::string& nouvelles);

// Works out each difference's hunks from its definitions, once, for the
// detail file and the report; with `colonnes`, a changed table's columns'
// changes too (the report's words); then lets go of the database's
// definitions but those of types and triggers (whether a type is a
// subtype, whether a trigger's status alone changed, for -b).
void preparer_hunks(std::vector<difference_detaillee>& differences, bool colonnes = false);

// The unified diff of `ancienne` to `nouvelle` with three lines of context,
// its hunks only ("@@ ... @@" and the lines after), each line ending in "\n".
std::string hunks_unifies(const std::vector<std::string>& ancienne,
                          const std::vector<std::string>& nouvelle);

// Writes the detail file's body, once preparer_hunks has run: for each
// difference its "diff kelvane" line, its checksums, then its file pair, or
// "(définition précédente inconnue)" when a definition is not known.
void ecrire_detail(fichier_sortie& fichier, const std::vector<difference_detaillee>& differences);

#endif  // KELVANE_COMPARAISON_DETAIL_H_
