// The rules of -f: fed with any bytes: a rules file is read without a
// crash, and a pattern matches a name exactly when the table of every
// prefix pair says so (the definition, worked out here), in time
// proportional to their lengths' product.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/filtre.h"
#include "outils_fuzz.h"

namespace {

char capitale(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `motif` matches the whole of `nom`: fait[i][j] tells whether the
// first i bytes of the pattern match the first j of the name.
bool reference(const std::string& motif, const std::string& nom) {
  std::vector<std::vector<bool>> fait(motif.size() + 1, std::vector<bool>(nom.size() + 1, false));
  fait[0][0] = true;
  for (size_t i = 1; i <= motif.size(); ++i) {
    const char m = motif[i - 1];
    for (size_t j = 0; j <= nom.size(); ++j) {
      if (m == '*') {
        fait[i][j] = fait[i - 1][j] || (j > 0 && fait[i][j - 1]);
      } else if (j > 0) {
        fait[i][j] = fait[i - 1][j - 1] && (m == '?' || capitale(m) == capitale(nom[j - 1]));
      }
    }
  }
  return fait[motif.size()][nom.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const std::string texte(reinterpret_cast<const char*>(donnees), taille);
  // The input as a rules file.
  filtre f;
  std::vector<ligne_refusee> refusees;
  filtre_analyser(texte, f, refusees);
  for (const ligne_refusee& r : refusees) VERIFIER(r.numero >= 1 && r.texte.find('\n') == std::string::npos);
  // The input as a pattern and a name, split at its first zero byte.
  const size_t zero = texte.find('\0');
  if (zero == std::string::npos || zero > 200 || taille - zero - 1 > 200) return 0;
  const std::string motif = texte.substr(0, zero), nom = texte.substr(zero + 1);
  VERIFIER(motif_correspond(motif, nom) == reference(motif, nom));
  filtre_laisse(f, 0, nom);
  return 0;
}
