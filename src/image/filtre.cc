#include "image/filtre.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

char capitale(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool blanc(char c) { return c == ' ' || c == '\t'; }

bool memes_noms(std::string_view a, const char* b) {
  std::string_view nom(b);
  if (a.size() != nom.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (capitale(a[i]) != capitale(nom[i])) return false;
  }
  return true;
}

// The section that `texte` names, kNombreSections for "*", -1 for none.
int section_nommee(std::string_view texte) {
  if (texte == "*") return kNombreSections;
  for (int s = 0; s < kNombreSections; ++s) {
    if (memes_noms(texte, kNomsSections[s])) return s;
  }
  return -1;
}

// The bytes a to z of the word `x` (eight bytes), as their high bits: a
// byte below 0x80 reaches 0x80 plus 0x1F from 'a' on, and plus 0x05 from
// the byte after 'z' on.
uint64_t minuscules_du_mot(uint64_t x) {
  const uint64_t haut = UINT64_C(0x8080808080808080);
  const uint64_t sept = x & ~haut;
  return (sept + UINT64_C(0x1F1F1F1F1F1F1F1F)) & ~(sept + UINT64_C(0x0505050505050505)) & ~x & haut;
}

// The first (up to) eight bytes of `texte` as one word, letters a to z
// in capitals: all eight at once, each byte a to z losing its 0x20.
uint64_t premiers_octets(std::string_view texte) {
  uint64_t x = 0;
  if (texte.size() >= 8) {
    std::memcpy(&x, texte.data(), 8);
  } else {
    std::memcpy(&x, texte.data(), texte.size());
  }
  return x ^ (minuscules_du_mot(x) >> 2);
}

// The bit of a byte in a set of the bytes 0x20 to 0x5F (letters in
// capitals), 0 for another byte.
uint64_t bit(char c) {
  const unsigned int u = static_cast<unsigned char>(capitale(c));
  return u >= 0x20 && u < 0x60 ? UINT64_C(1) << (u - 0x20) : 0;
}

// The set of the bytes of `nom`, as `bit` gives them.
uint64_t octets_presents(std::string_view nom) {
  uint64_t presents = 0;
  for (const char c : nom) presents |= bit(c);
  return presents;
}

// How common a byte is in the names of a schema, roughly: digits and "_"
// most, then the letters names are made of most; any other byte least.
int frequence(char c) {
  static const char kCourants[] = "_0123456789.EATSRINOLCDUPMHGBFYVKWXZJQ$#";
  const char* p = c != '\0' ? std::strchr(kCourants, c) : nullptr;
  return p != nullptr ? static_cast<int>(sizeof kCourants - static_cast<size_t>(p - kCourants)) : 0;
}

// Whether `nom` holds a letter a to z, eight bytes at a time (the last
// eight may overlap those before).
bool a_des_minuscules(std::string_view nom) {
  if (nom.size() < 8) {
    for (const char c : nom) {
      if (c >= 'a' && c <= 'z') return true;
    }
    return false;
  }
  uint64_t x;
  for (size_t i = 0; i + 8 < nom.size(); i += 8) {
    std::memcpy(&x, nom.data() + i, 8);
    if (minuscules_du_mot(x) != 0) return true;
  }
  std::memcpy(&x, nom.data() + nom.size() - 8, 8);
  return minuscules_du_mot(x) != 0;
}

// Works out what a name must have for `r.motif` to match it, and the rule
// as the lists hold it, at `place`.
candidat preparer(regle_filtre& r, uint32_t place) {
  const std::string& m = r.motif;
  candidat c;
  c.place = place;
  char debut[8] = {}, masque[8] = {};
  for (size_t i = 0; i < m.size() && i < 8 && m[i] != '*'; ++i) {
    if (m[i] == '?') continue;
    debut[i] = m[i];
    masque[i] = static_cast<char>(0xFF);
  }
  std::memcpy(&c.debut, debut, 8);
  std::memcpy(&c.masque, masque, 8);
  const size_t derniere = m.rfind('*');
  r.etoile = c.etoile = derniere != std::string::npos;
  if (r.etoile) r.fin = m.substr(derniere + 1);
  for (const char o : m) {
    c.longueur_min += o != '*';
    if (o == '*' || o == '?') continue;
    r.presents |= bit(o);
    if (r.rare == 0 || frequence(o) < frequence(r.rare)) r.rare = o;
  }
  r.sans_point_interrogation = m.find('?') == std::string::npos;
  if (r.sans_point_interrogation) {
    size_t depart = 0;
    for (;;) {
      const size_t etoile = m.find('*', depart);
      r.morceaux.push_back(m.substr(depart, etoile == std::string::npos ? std::string::npos : etoile - depart));
      if (etoile == std::string::npos) break;
      depart = etoile + 1;
    }
  }
  return c;
}

// Whether `a` and the capitals `b` are the same text without regard to case.
bool egaux(const char* a, std::string_view b) {
  for (size_t i = 0; i < b.size(); ++i) {
    if (capitale(a[i]) != b[i]) return false;
  }
  return true;
}

// Where the capitals `morceau` (not empty) first stand in `nom` without
// regard to case, from `depart` on and wholly before `fin`; npos if nowhere.
size_t trouver(std::string_view nom, std::string_view morceau, size_t depart, size_t fin) {
  const char premier = morceau.front();
  const bool lettre = premier >= 'A' && premier <= 'Z';
  while (depart + morceau.size() <= fin) {
    const size_t place = fin - morceau.size() + 1 - depart;
    const void* grand = std::memchr(nom.data() + depart, premier, place);
    const void* petit = lettre ? std::memchr(nom.data() + depart, premier - 'A' + 'a', place) : nullptr;
    const char* trouve = static_cast<const char*>(grand == nullptr ? petit
                                                  : petit == nullptr || grand < petit ? grand : petit);
    if (trouve == nullptr) return std::string_view::npos;
    const size_t i = static_cast<size_t>(trouve - nom.data());
    if (egaux(trouve + 1, morceau.substr(1))) return i;
    depart = i + 1;
  }
  return std::string_view::npos;
}

// Whether the pattern of pieces `morceaux` (no "?") matches `nom`: the
// first piece begins it and the last ends it (the empty pieces at either
// end of a pattern between "*"), and each one between stands where it is
// first found after the one before, which is as good as anywhere further.
bool morceaux_correspondent(const std::vector<std::string>& morceaux, std::string_view nom) {
  const std::string& premier = morceaux.front();
  const std::string& dernier = morceaux.back();
  if (nom.size() < premier.size() || !egaux(nom.data(), premier)) return false;
  if (morceaux.size() == 1) return nom.size() == premier.size();
  if (nom.size() - premier.size() < dernier.size() || !egaux(nom.data() + nom.size() - dernier.size(), dernier))
    return false;
  size_t depart = premier.size();
  const size_t fin = nom.size() - dernier.size();
  for (size_t i = 1; i + 1 < morceaux.size(); ++i) {
    if (morceaux[i].empty()) continue;
    const size_t trouve = trouver(nom, morceaux[i], depart, fin);
    if (trouve == std::string_view::npos) return false;
    depart = trouve + morceaux[i].size();
  }
  return true;
}

// A name being tried: its bytes, its first eight as premiers_octets gives
// them, and the set of its bytes, made when first needed.
struct nom_essaye {
  std::string_view nom;
  uint64_t debut;
  int minuscules = -1;  // whether it holds a to z; -1 while not known
  uint64_t presents = 0;
  bool presents_faits = false;
  uint64_t octets() {
    if (!presents_faits) {
      presents = octets_presents(nom);
      presents_faits = true;
    }
    return presents;
  }
  // Whether it may hold every byte of `r`: its least common byte looked
  // for in a name in capitals, the whole set in another.
  bool peut_tenir(const regle_filtre& r) {
    if (r.rare == 0) return true;
    if (minuscules < 0) minuscules = a_des_minuscules(nom) ? 1 : 0;
    if (minuscules == 0) return std::memchr(nom.data(), r.rare, nom.size()) != nullptr;
    return (r.presents & ~octets()) == 0;
  }
};

// Whether the name `e`, which has the first bytes and the length the rule
// asks, matches it.
bool regle_correspond(const regle_filtre& r, nom_essaye& e) {
  const std::string_view nom = e.nom;
  const size_t n = r.fin.size();
  for (size_t i = 1; i <= n; ++i) {
    const char m = r.fin[n - i];
    if (m != '?' && m != capitale(nom[nom.size() - i])) return false;
  }
  if (!e.peut_tenir(r)) return false;
  if (r.sans_point_interrogation) return morceaux_correspondent(r.morceaux, nom);
  return motif_correspond(r.motif, nom);
}

// Files the rule `c` of `s` under the bytes its pattern begins or ends with.
void classer(regles_section& s, const candidat& c) {
  const std::string& m = s.regles[c.place].motif;
  std::vector<candidat>* liste = &s.autres;
  if (!m.empty() && m.front() != '*' && m.front() != '?') {
    s.par_premier.resize(256);
    liste = &s.par_premier[static_cast<unsigned char>(m.front())];
  } else if (!m.empty() && m.back() != '*' && m.back() != '?') {
    s.par_dernier.resize(256);
    liste = &s.par_dernier[static_cast<unsigned char>(m.back())];
  }
  liste->insert(liste->begin(), c);
}

// Reads one line; false when it is neither a rule nor a comment.
bool analyser_ligne(std::string_view ligne, filtre& f) {
  size_t i = 0;
  while (i < ligne.size() && blanc(ligne[i])) ++i;
  if (i == ligne.size() || ligne[i] == '#') return true;
  regle_filtre regle;
  if (ligne[i] == '!') {
    regle.garder = true;
    ++i;
  }
  const size_t deux_points = ligne.find(':', i);
  if (deux_points == std::string_view::npos) return false;
  size_t debut = i, fin = deux_points;
  while (debut < fin && blanc(ligne[debut])) ++debut;
  while (fin > debut && blanc(ligne[fin - 1])) --fin;
  const int section = section_nommee(ligne.substr(debut, fin - debut));
  const std::string_view motif = ligne.substr(deux_points + 1);
  if (section < 0 || motif.empty()) return false;
  regle.motif.reserve(motif.size());
  for (const char c : motif) regle.motif.push_back(capitale(c));
  for (int s = 0; s < kNombreSections; ++s) {
    if (section != kNombreSections && section != s) continue;
    regles_section& rs = f.par_section[static_cast<size_t>(s)];
    rs.regles.push_back(regle);
    classer(rs, preparer(rs.regles.back(), static_cast<uint32_t>(rs.regles.size() - 1)));
  }
  return true;
}

struct fermer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool motif_correspond(std::string_view motif, std::string_view nom) {
  // Greedy, going back only to the last "*" seen: what an earlier "*"
  // would let a later one match, the last one matches as well.
  size_t m = 0, n = 0;
  size_t etoile = std::string_view::npos, reprise = 0;
  while (n < nom.size()) {
    if (m < motif.size() && motif[m] == '*') {
      etoile = m++;
      reprise = n;
    } else if (m < motif.size() && (motif[m] == '?' || capitale(motif[m]) == capitale(nom[n]))) {
      ++m;
      ++n;
    } else if (etoile != std::string_view::npos) {
      m = etoile + 1;
      n = ++reprise;
    } else {
      return false;
    }
  }
  while (m < motif.size() && motif[m] == '*') ++m;
  return m == motif.size();
}

void filtre_analyser(std::string_view contenu, filtre& f, std::vector<ligne_refusee>& refusees) {
  int numero = 0;
  size_t debut = 0;
  while (debut < contenu.size()) {
    size_t fin = contenu.find('\n', debut);
    const size_t suivant = fin == std::string_view::npos ? contenu.size() : fin + 1;
    if (fin == std::string_view::npos) fin = contenu.size();
    if (fin > debut && contenu[fin - 1] == '\r') --fin;
    const std::string_view ligne = contenu.substr(debut, fin - debut);
    ++numero;
    if (!analyser_ligne(ligne, f)) refusees.push_back({numero, std::string(ligne)});
    debut = suivant;
  }
}

bool filtre_lire(const std::string& nom, filtre& f, std::vector<ligne_refusee>& refusees) {
  if (nom.empty()) return false;
  std::unique_ptr<std::FILE, fermer> fichier(std::fopen(nom.c_str(), "rb"));
  if (!fichier) return false;
  std::string contenu;
  char tampon[65536];
  size_t lus;
  while ((lus = std::fread(tampon, 1, sizeof tampon, fichier.get())) > 0) contenu.append(tampon, lus);
  if (std::ferror(fichier.get())) return false;
  filtre_analyser(contenu, f, refusees);
  return true;
}

bool filtre_laisse(const filtre& f, int section, std::string_view nom) {
  const regles_section& s = f.par_section[static_cast<size_t>(section)];
  if (s.regles.empty()) return false;
  // The lists that may hold a rule that matches: the last one that does
  // decides, that is in each list the first that matches, of a place
  // after the best found so far.
  const std::vector<candidat>* listes[3];
  int nombre = 0;
  if (!nom.empty() && !s.par_premier.empty()) {
    const std::vector<candidat>& premier = s.par_premier[static_cast<unsigned char>(capitale(nom.front()))];
    if (!premier.empty()) listes[nombre++] = &premier;
  }
  if (!nom.empty() && !s.par_dernier.empty()) {
    const std::vector<candidat>& dernier = s.par_dernier[static_cast<unsigned char>(capitale(nom.back()))];
    if (!dernier.empty()) listes[nombre++] = &dernier;
  }
  if (!s.autres.empty()) listes[nombre++] = &s.autres;
  if (nombre == 0) return false;
  nom_essaye e{nom, premiers_octets(nom)};
  long meilleure = -1;
  for (int i = 0; i < nombre; ++i) {
    for (const candidat& c : *listes[i]) {
      if (static_cast<long>(c.place) <= meilleure) break;
      if (nom.size() < c.longueur_min || (!c.etoile && nom.size() != c.longueur_min) ||
          (e.debut & c.masque) != c.debut)
        continue;
      if (regle_correspond(s.regles[c.place], e)) {
        meilleure = static_cast<long>(c.place);
        break;
      }
    }
  }
  return meilleure >= 0 && !s.regles[static_cast<size_t>(meilleure)].garder;
}
