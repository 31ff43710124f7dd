// The lines of the image file.
#ifndef KELVANE_IMAGE_FICHIER_IMAGE_H_
#define KELVANE_IMAGE_FICHIER_IMAGE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "plateforme/fichier_sortie.h"

// `n` copies of `c`.
std::string soulignement(char c, std::size_t n);

// A checksum as eight lower-case hexadecimal digits.
std::string hexa8(uint32_t crc);

// The same appended to `sortie`.
void ajouter_hexa8(uint32_t crc, std::string& sortie);

// "** image v0.6 **" and one empty line.
void ecrire_en_tete(fichier_sortie& fichier);

// An empty line, "[nom_section]", its underline of asterisks, an empty line.
void ecrire_bloc_section(fichier_sortie& fichier, const std::string& nom_section);

// The entry line of one object: its name, a tab, its checksum.
void ecrire_entree(fichier_sortie& fichier, std::string_view nom, uint32_t crc);

#endif  // KELVANE_IMAGE_FICHIER_IMAGE_H_
