/*
 * Turns a rules file into one rule list per section and decides from it whether an object is left
 * out. filtre_lire loads the whole file, filtre_analyser cuts it into lines, and analyser_ligne
 * copies each rule into the list of every section it names. filtre_laisse reads only the list of
 * the object's section, trying a cheap test of the name's two ends before the full matcher.
 */
#include "image/filtre.h"

#include <cstdio>
#include <memory>

#include "commun/noms.h"

namespace {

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

// Whether `nom`, from byte `depuis` on, holds the capitals `texte` without
// regard to case.
bool tient_a(std::string_view nom, size_t depuis, std::string_view texte) {
  // The caller must make sure that nom has at least texte.size() bytes from depuis on.
  for (size_t i = 0; i < texte.size(); ++i) {
    if (capitale(nom[depuis + i]) != texte[i]) return false;
  }
  return true;
}

// Whether `nom` may match `r`: it begins with the rule's first bytes and
// ends with its last ones.
bool peut_correspondre(const regle_filtre& r, std::string_view nom) {
  // The sizes are compared first so that the subtraction below cannot wrap round. The two ends may
  // overlap: "AB*BC" lets ABC pass here, and the matcher then refuses it.
  return nom.size() >= r.debut.size() && nom.size() >= r.fin.size() && tient_a(nom, 0, r.debut) &&
         tient_a(nom, nom.size() - r.fin.size(), r.fin);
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
  // For "T_*_OLD" debut is "T_" and fin is "_OLD". Without a wildcard the search gives npos, and
  // both become the whole pattern.
  regle.debut = regle.motif.substr(0, regle.motif.find_first_of("*?"));
  const size_t derniere = regle.motif.find_last_of("*?");
  regle.fin = derniere == std::string::npos ? regle.motif : regle.motif.substr(derniere + 1);
  for (int s = 0; s < kNombreSections; ++s) {
    // "*" gives each section its own copy, so the order of the file holds within every list.
    if (section == kNombreSections || section == s) f.par_section[static_cast<size_t>(s)].regles.push_back(regle);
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
      // The star first matches nothing; reprise remembers where in the name its run ends.
      etoile = m++;
      reprise = n;
    } else if (m < motif.size() && (motif[m] == '?' || capitale(motif[m]) == capitale(nom[n]))) {
      ++m;
      ++n;
    } else if (etoile != std::string_view::npos) {
      // On a mismatch the last star takes one more byte and the rest of the pattern starts again.
      // With "A*BC" on ABBC, C fails against the second B, the star takes the first B, and BC then
      // matches.
      m = etoile + 1;
      n = ++reprise;
    } else {
      return false;
    }
  }
  while (m < motif.size() && motif[m] == '*') ++m;
  // The name is used up, so whatever remains of the pattern must have been stars.
  return m == motif.size();
}

void filtre_analyser(std::string_view contenu, filtre& f, std::vector<ligne_refusee>& refusees) {
  int numero = 0;
  size_t debut = 0;
  while (debut < contenu.size()) {
    size_t fin = contenu.find('\n', debut);
    // Taken before a CR is trimmed from fin, so the next line starts just after the line feed; a
    // last line without one ends the loop.
    const size_t suivant = fin == std::string_view::npos ? contenu.size() : fin + 1;
    if (fin == std::string_view::npos) fin = contenu.size();
    if (fin > debut && contenu[fin - 1] == '\r') --fin;
    const std::string_view ligne = contenu.substr(debut, fin - debut);
    // Comments and blank lines are counted too, so the number is the line's place in the file.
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
  // fread returns 0 at the end and on an error alike. Leaving here, before the analysis, keeps the
  // rules of a half-read file out of f.
  if (std::ferror(fichier.get())) return false;
  filtre_analyser(contenu, f, refusees);
  return true;
}

bool filtre_laisse(const filtre& f, int section, std::string_view nom) {
  const std::vector<regle_filtre>& regles = f.par_section[static_cast<size_t>(section)].regles;
  // Read from the end, the first match is the last in the file: after "VIEW:*" and then
  // "!VIEW:V_*", V_A is kept and X is left out.
  for (auto r = regles.rbegin(); r != regles.rend(); ++r) {
    if (peut_correspondre(*r, nom) && motif_correspond(r->motif, nom)) return !r->garder;
  }
  return false;
}
