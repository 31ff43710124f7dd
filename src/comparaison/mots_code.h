// The words of stored code, as a reader of PL/SQL finds them.
#ifndef KELVANE_COMPARAISON_MOTS_CODE_H_
#define KELVANE_COMPARAISON_MOTS_CODE_H_

#include <set>
#include <string>
#include <vector>

// The words of the code `lignes` (lines without their line feeds), a to z
// in capitals: the identifiers and keywords outside comments (-- and
// /* */) and quoted literals ('...' with '' for a quote, q'[...]' and its
// kin), those in double quotes without their quotes.
std::set<std::string> mots_du_code(const std::vector<std::string>& lignes);

#endif  // KELVANE_COMPARAISON_MOTS_CODE_H_
