/*
 * Writes an object's name as a file name and reads it back. chemin_objet works byte by byte from a
 * fixed table, plus two rules of position for device names and for a final dot or blank. nom_objet
 * decodes any %XX without needing to know which rule wrote it. That works because "%" is itself in
 * the table: a name holding "%41" is written "%2541" and does not come back as "A".
 */
#include "comparaison/chemin_objet.h"

#include <array>
#include <string_view>

#include "commun/noms.h"

namespace {

const char kHexa[] = "0123456789ABCDEF";

void ajouter_code(std::string& chemin, unsigned char u) {
  chemin += '%';
  chemin += kHexa[u >> 4];
  chemin += kHexa[u & 0xF];
}

int valeur_hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}


// Whether Windows takes a file of the name `nom` for one of its devices:
// what stands before the first "." less its final blanks, in capitals.
bool nom_de_peripherique(const std::string& nom) {
  std::string_view base(nom);
  // With no dot, find gives npos and substr keeps the whole name. "CON  .LOG" is cut to "CON  "
  // here and to "CON" by the loop below.
  base = base.substr(0, base.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string capitales = en_capitales(base);
  static const char* const kPeripheriques[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* p : kPeripheriques) {
    if (capitales == p) return true;
  }
  if (capitales.size() != 4 || (capitales.compare(0, 3, "COM") != 0 && capitales.compare(0, 3, "LPT") != 0))
    return false;
  // A digit, or the superscripts one, two and three of Windows-1252.
  const char n = capitales[3];
  return (n >= '0' && n <= '9') || n == '\xB9' || n == '\xB2' || n == '\xB3';
}

}  // namespace

std::string chemin_objet(const std::string& nom) {
  if (nom.empty()) return "%00";
  if (nom == ".") return "%2E";
  if (nom == "..") return "%2E%2E";
  // The bytes written %XX, by a table made once.
  static const auto kEncodes = [] {
    std::array<bool, 256> t{};
    for (int u = 0; u < 0x20; ++u) t[static_cast<size_t>(u)] = true;
    t[0x7F] = true;
    for (const char c : std::string_view("/\\:*?\"<>|%")) t[static_cast<unsigned char>(c)] = true;
    return t;
  }();
  std::string chemin;
  chemin.reserve(nom.size());
  const bool peripherique = nom_de_peripherique(nom);
  for (size_t i = 0; i < nom.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up index the table at 128 to 255 and not below zero.
    const unsigned char u = static_cast<unsigned char>(nom[i]);
    const bool premier = i == 0 && peripherique;
    // Only the very last byte needs the code: "A.." becomes "A.%2E", which no longer ends in a
    // dot.
    const bool dernier = i + 1 == nom.size() && (u == '.' || u == ' ');
    if (kEncodes[u] || premier || dernier) {
      ajouter_code(chemin, u);
    } else {
      chemin += nom[i];
    }
  }
  return chemin;
}

std::string nom_objet(const std::string& fichier) {
  // Tested on the whole name only; a %00 inside a longer name is decoded below as a zero byte.
  if (fichier == "%00") return "";
  std::string nom;
  nom.reserve(fichier.size());
  for (size_t i = 0; i < fichier.size(); ++i) {
    // Both digits must lie within the string, so a "%4" at the end is copied as it stands.
    if (fichier[i] == '%' && i + 2 < fichier.size() && valeur_hexa(fichier[i + 1]) >= 0 &&
        valeur_hexa(fichier[i + 2]) >= 0) {
      nom.push_back(static_cast<char>(valeur_hexa(fichier[i + 1]) * 16 + valeur_hexa(fichier[i + 2])));
      i += 2;
    } else {
      nom.push_back(fichier[i]);
    }
  }
  return nom;
}
