// The console lines of a section: progress, clearing, error and count.
#ifndef KELVANE_IMAGE_CONSOLE_SECTION_H_
#define KELVANE_IMAGE_CONSOLE_SECTION_H_

#include <string>

#include "image/lecture_oci.h"

// "SECTION name" padded to 64 characters, then a carriage return; nothing
// when `silencieux`.
void afficher_progression(const std::string& nom_section, const std::string& nom,
                          bool silencieux);

// "Erreur de lecture de la section SECTION CODE : TEXT", the read error
// `erreur` of the section or query `nom_section`.
void afficher_erreur_section(const std::string& nom_section, const erreur_oci& erreur);

// msg::kSectionNonLue for the section, with the error
// for which the server refused the section's query.
void afficher_section_non_lue(const std::string& nom_section, const erreur_oci& erreur);

// The clearing line (unless `silencieux`); the read error, if the section
// had one; then the count line, "INDEX : n" for the INDEX section,
// "SECTION(S) : n" for the others.
void afficher_fin_section(const std::string& nom_section, int nombre, const erreur_oci& erreur,
                          bool silencieux);

#endif  // KELVANE_IMAGE_CONSOLE_SECTION_H_
