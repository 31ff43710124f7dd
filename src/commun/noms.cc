/*
 * Folds ASCII letters without asking the C locale, for comparing, ordering and hashing names.
 * en_capitales and empreinte fold to capitals, comparer_noms to small letters; both foldings merge
 * the same pairs, so names that compare equal also hash alike when case is ignored.
 */
#include "commun/noms.h"

std::string en_capitales(std::string_view nom) {
  std::string c(nom);
  for (char& o : c) o = capitale(o);
  return c;
}

namespace {

// _strcmpi orders by small letters: "_" comes before "A", as before "a".
unsigned char minuscule(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

int comparer_noms(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = minuscule(a[i]);
    const unsigned char cb = minuscule(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

uint64_t empreinte(std::string_view texte, bool sans_casse, uint64_t h) {
  // Without the cast to unsigned char, an accented byte could be sign-extended and flip the upper
  // bits of h as well.
  for (const char c : texte) h = (h ^ static_cast<unsigned char>(sans_casse ? capitale(c) : c)) * UINT64_C(1099511628211);
  return h;
}
