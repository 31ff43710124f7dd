// Names as the image compares them: Oracle's identifiers, file names of the
// tree, entries of the lists. A to Z stand for a to z; every other byte,
// accented letters included, is itself.
#ifndef KELVANE_COMMUN_NOMS_H_
#define KELVANE_COMMUN_NOMS_H_

#include <cstdint>
#include <string>
#include <string_view>

// `c` in capitals: a to z only.
inline char capitale(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `nom` with a to z in capitals.
std::string en_capitales(std::string_view nom);

// Names compared as _strcmpi does in the C locale: A to Z as a to z (so "_"
// before any letter), every other byte as itself, unsigned, a start before
// the longer text.
int comparer_noms(std::string_view a, std::string_view b);

// The FNV-1a hash of `texte` continued from `h` (a start of its own, or the
// hash of what comes before), of its capitals when `sans_casse`. Two names
// that comparer_noms finds equal have the same hash without regard to case.
constexpr uint64_t kDebutEmpreinte = UINT64_C(1469598103934665603);
uint64_t empreinte(std::string_view texte, bool sans_casse, uint64_t h = kDebutEmpreinte);

#endif  // KELVANE_COMMUN_NOMS_H_
