// The canonical text and the removal of the owner's qualifier, for any user
// name and any text: both give canonical text, never longer than their input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "outils_fuzz.h"
#include "image/canonique.h"

namespace {

bool canonique(const std::string& t) {
  for (const char c : t) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7F || (u >= 'a' && u <= 'z')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  if (taille == 0) return 0;
  const size_t longueur_utilisateur = donnees[0] % 32 < taille - 1 ? donnees[0] % 32 : taille - 1;
  const std::string utilisateur(reinterpret_cast<const char*>(donnees + 1), longueur_utilisateur);
  const std::string texte(reinterpret_cast<const char*>(donnees + 1 + longueur_utilisateur),
                          taille - 1 - longueur_utilisateur);

  const std::string n = normaliser(texte);
  VERIFIER(n.size() <= texte.size());
  VERIFIER(canonique(n));
  VERIFIER(normaliser(n) == n);

  std::string retire = n;
  retirer_qualification(retire, utilisateur);
  VERIFIER(canonique(retire));
  VERIFIER(retire.size() <= n.size());
  // At most one qualifier (the quoted one is the longest) and one quote go.
  VERIFIER(n.size() - retire.size() <= normaliser("\"" + utilisateur + "\".").size() + 1);
  return 0;
}
