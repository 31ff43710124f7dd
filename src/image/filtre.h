// The rules of -f:FILE, which leave objects out of a run by their section
// and name.
//
// A rules file holds one rule a line (LF or CR LF): "SECTION:PATTERN",
// optionally after "!". Blanks (spaces, tabs) before "!", around SECTION
// and before the colon do not count; the pattern is every byte after the
// first colon. SECTION is a section's header name, without regard to case,
// or "*" for all. In a pattern "*" matches any run of bytes, "?" one byte,
// every other byte itself, ASCII letters without regard to case. Blank
// lines and lines whose first non-blank byte is "#" are comments. For each
// object the last rule that matches its whole name decides: a plain rule
// leaves it out, a "!" rule keeps it; an object that no rule matches is kept.
#ifndef KELVANE_IMAGE_FILTRE_H_
#define KELVANE_IMAGE_FILTRE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/section_image.h"

struct regle_filtre {
  bool garder = false;  // a "!" rule
  std::string motif;    // its letters in capitals
  // With a "*": the bytes after the last one, which end every name it
  // matches ("?" for any).
  bool etoile = false;
  std::string fin;
  // The bytes 0x20 to 0x5F (letters in capitals) that every name it
  // matches holds, as bits from 0x20 up; and of the bytes it holds, the
  // least common in names (0 if none).
  uint64_t presents = 0;
  char rare = 0;
  // Without "?": its pieces between the "*", each found where it first
  // stands after the one before.
  bool sans_point_interrogation = false;
  std::vector<std::string> morceaux;
};

// A rule as the lists that lead to it hold it: what is tried first of every
// name (its first eight bytes in capitals, under a mask; its length), then
// its place among the section's rules.
struct candidat {
  uint64_t debut = 0, masque = 0;
  size_t longueur_min = 0;
  uint32_t place = 0;
  bool etoile = false;
};

// The rules that concern one section, in the file's order, and the lists
// that lead to them by the bytes a name must begin or end with, so that a
// name is tried against few of them.
struct regles_section {
  std::vector<regle_filtre> regles;
  // In decreasing order of place: the rules whose pattern begins with that
  // byte; those that begin with "*" or "?" and end with that byte (256
  // lists each, or none while no rule is filed there); the others.
  std::vector<std::vector<candidat>> par_premier, par_dernier;
  std::vector<candidat> autres;
};

struct filtre {
  std::array<regles_section, kNombreSections> par_section;
};

// A line of a rules file that is neither a comment nor a rule.
struct ligne_refusee {
  int numero = 0;    // from 1
  std::string texte;  // as read, without its line end
};

// Whether `nom` as a whole matches `motif` ("*" any run of bytes, "?" one
// byte, ASCII letters without regard to case). Takes at most time
// proportional to the product of their lengths.
bool motif_correspond(std::string_view motif, std::string_view nom);

// Reads the rules of `contenu` into `f`, and every line that is no rule and
// no comment into `refusees`.
void filtre_analyser(std::string_view contenu, filtre& f, std::vector<ligne_refusee>& refusees);

// The same from the file `nom`. False when it cannot be opened or read.
bool filtre_lire(const std::string& nom, filtre& f, std::vector<ligne_refusee>& refusees);

// Whether the rules leave out the object `nom` of `section`.
bool filtre_laisse(const filtre& f, int section, std::string_view nom);

#endif  // KELVANE_IMAGE_FILTRE_H_
