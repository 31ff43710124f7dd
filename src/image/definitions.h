// The definitions file (-s): beside the image, each object's definition as
// lines, so that a later run can show how an object changed.
//
// Format, Windows-1252 with CR LF line ends:
//   ** kelvane definitions v1 **        what the file is, and its version
//   = SECTION<TAB>NAME<TAB>CHECKSUM     an object, in the image's order
//   |LINE                               one line of its definition
// Names and lines are escaped: "\\" for a backslash, "\r" for a CR, "\n"
// for a line feed, and in names "\t" for a tab; every other byte stands as
// it is. Lines that begin otherwise are passed over by a reader of this
// version, so a later one may add kinds of lines.
#ifndef KELVANE_IMAGE_DEFINITIONS_H_
#define KELVANE_IMAGE_DEFINITIONS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plateforme/fichier_sortie.h"

extern const char kEnteteDefinitions[];  // the first line, without its end

// The definitions file of the image file `image`: "_SRC" put before the
// extension of its last path component, or appended when it has none.
std::string nom_definitions(const std::string& image);

// Appends to `lignes` the value `valeur` split at its line feeds: a CR just
// before a line feed dropped unless `garder_cr` (stored code keeps every
// byte, so that it can be created again as it was), the empty piece after a
// final line feed dropped; the empty text (or NULL) gives one empty line.
void ajouter_lignes(std::string_view valeur, std::vector<std::string>& lignes, bool garder_cr = false);

// The same lines appended to an object's body in the file: "|", the line
// escaped, "\n" for each.
void ajouter_lignes(std::string_view valeur, std::string& corps, bool garder_cr = false);

// `texte` escaped for the file; `nom` also escapes tabs.
std::string echapper(std::string_view texte, bool nom);
void ajouter_echappe(std::string_view texte, bool nom, std::string& sortie);

// The text that `echapper` gave `texte`; false when it is no such text.
bool desechapper(std::string_view texte, std::string& sortie);

void ecrire_en_tete_definitions(fichier_sortie& fichier);

// One object: its header line, then its body (made by ajouter_lignes).
void ecrire_definition(fichier_sortie& fichier, std::string_view section, std::string_view nom,
                       uint32_t crc, std::string_view corps);

#endif  // KELVANE_IMAGE_DEFINITIONS_H_
