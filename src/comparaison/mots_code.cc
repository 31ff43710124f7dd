#include "comparaison/mots_code.h"

#include "commun/noms.h"

namespace {

bool lettre_de_mot(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '#' || u >= 0x80;
}

// The place just after the text quoted from `i`, where `t[i]` opens it:
// '...' (a quote doubled inside), or "..." for an identifier.
size_t fin_de_citation(const std::string& t, size_t i) {
  const char guillemet = t[i];
  for (size_t j = i + 1; j < t.size(); ++j) {
    if (t[j] != guillemet) continue;
    if (j + 1 < t.size() && t[j + 1] == guillemet) {
      ++j;
      continue;
    }
    return j + 1;
  }
  return t.size();
}

// The place just after q'X...X' whose q is at `i` (its closing X that of
// the opening one for brackets).
size_t fin_de_q(const std::string& t, size_t i) {
  if (i + 2 >= t.size()) return t.size();
  const std::string ouvrants = "[{(<", fermants = "]})>";
  const size_t k = ouvrants.find(t[i + 2]);
  const char fermant = k == std::string::npos ? t[i + 2] : fermants[k];
  for (size_t j = i + 3; j + 1 < t.size(); ++j) {
    if (t[j] == fermant && t[j + 1] == '\'') return j + 2;
  }
  return t.size();
}

}  // namespace

std::set<std::string> mots_du_code(const std::vector<std::string>& lignes) {
  std::string t;
  for (const std::string& l : lignes) t.append(l).push_back('\n');
  std::set<std::string> mots;
  size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '-' && t.compare(i, 2, "--") == 0) {
      i = t.find('\n', i);
    } else if (c == '/' && t.compare(i, 2, "/*") == 0) {
      const size_t fin = t.find("*/", i + 2);
      i = fin == std::string::npos ? t.size() : fin + 2;
    } else if (c == '\'') {
      i = fin_de_citation(t, i);
    } else if ((c == 'q' || c == 'Q') && i + 1 < t.size() && t[i + 1] == '\'' && (i == 0 || !lettre_de_mot(t[i - 1]))) {
      i = fin_de_q(t, i);
    } else if (c == '"') {
      const size_t fin = fin_de_citation(t, i);
      mots.insert(en_capitales(t.substr(i + 1, fin - i - 2)));
      i = fin;
    } else if (lettre_de_mot(c)) {
      size_t j = i;
      while (j < t.size() && lettre_de_mot(t[j])) ++j;
      mots.insert(en_capitales(t.substr(i, j - i)));
      i = j;
    } else {
      ++i;
    }
  }
  return mots;
}
