// The rules of -f: fed with any bytes: a rules file is read without a
// crash and decides of every name as its last matching rule does; a pattern
// matches a name exactly when the table of every prefix pair says so (the
// definition, worked out here), in time proportional to their lengths'
// product.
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
  // Every section's decision on names made of the input's lines: that of
  // the last rule that matches, tried one after the other.
  std::vector<std::string> noms = {""};
  for (size_t debut = 0; debut < texte.size() && noms.size() < 8;) {
    const size_t fin = texte.find('\n', debut);
    const std::string ligne = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    noms.push_back(ligne.substr(ligne.find(':') == std::string::npos ? 0 : ligne.find(':') + 1));
    noms.push_back(ligne);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  for (const int s : {0, 1, kNombreSections - 1}) {
    const std::vector<regle_filtre>& regles = f.par_section[static_cast<size_t>(s)].regles;
    for (const std::string& nom : noms) {
      if (nom.size() > 200) continue;
      bool attendu = false;
      for (auto r = regles.rbegin(); r != regles.rend(); ++r) {
        if (r->motif.size() <= 200 && reference(r->motif, nom)) {
          attendu = !r->garder;
          break;
        }
        if (r->motif.size() > 200 && motif_correspond(r->motif, nom)) {
          attendu = !r->garder;
          break;
        }
      }
      VERIFIER(filtre_laisse(f, s, nom) == attendu);
    }
  }
  // The input as a pattern and a name, split at its first zero byte.
  const size_t zero = texte.find('\0');
  if (zero == std::string::npos || zero > 200 || taille - zero - 1 > 200) return 0;
  const std::string motif = texte.substr(0, zero), nom = texte.substr(zero + 1);
  VERIFIER(motif_correspond(motif, nom) == reference(motif, nom));
  return 0;
}
