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
#include <string>
#include <string_view>
#include <vector>

#include "image/section_image.h"

struct regle_filtre {
  bool garder = false;  // a "!" rule
  std::string motif;    // its letters in capitals
  // The bytes it begins with before its first "*" or "?", and those it ends
  // with after its last: a name that does not begin and end with them is
  // passed over without running the matcher.
  std::string debut, fin;
};

// The rules that concern one section, in the file's order.
struct regles_section {
  std::vector<regle_filtre> regles;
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
