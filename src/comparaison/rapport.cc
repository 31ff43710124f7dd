#include "comparaison/rapport.h"

#include <algorithm>
#include <array>

#include "affichage.h"
#include "comparaison/html.h"
#include "comparaison/liste_chainee.h"
#include "comparaison/mots_etat.h"
#include "messages.h"

namespace {

// All of the page's style: no URL, no import, light and dark.
const char kStyle[] =
    "body{font-family:system-ui,sans-serif;margin:0 auto;padding:1em;max-width:110em;"
    "color:#1b1f24;background:#fff}\n"
    "header p{margin:.2em 0}\n"
    ".version{font-weight:bold;font-size:1.2em}\n"
    ".quand,.comparaison{color:#57606a}\n"
    ".total{font-weight:bold}\n"
    "table{border-collapse:collapse}\n"
    ".resume{margin:1em 0}\n"
    ".resume th,.resume td{border:1px solid #d0d7de;padding:.2em .6em;text-align:right}\n"
    ".resume th:first-child,.resume td:first-child{text-align:left}\n"
    ".resume tr.total td{font-weight:bold}\n"
    // A block off the screen is laid out only when scrolled to: a page of
    // thousands of differences opens at once.
    "details{border:1px solid #d0d7de;border-radius:4px;margin:.5em 0;"
    "content-visibility:auto;contain-intrinsic-size:auto 6em}\n"
    "summary{padding:.3em .6em;cursor:pointer;overflow-wrap:anywhere}\n"
    "summary code{color:#57606a;white-space:pre-wrap}\n"
    "span.modifie{color:#9a6700}\n"
    "span.nouveau{color:#1a7f37}\n"
    "span.supprime{color:#cf222e}\n"
    "details>div{overflow-x:auto;max-width:100%}\n"
    ".cote-a-cote{font-family:monospace;font-size:.85em;width:100%}\n"
    // Cells: number, text, number, text.
    ".cote-a-cote td{white-space:pre;vertical-align:top;padding:0 .4em;width:49%}\n"
    ".cote-a-cote td:nth-child(odd){width:1%;color:#57606a;text-align:right;user-select:none}\n"
    ".cote-a-cote th{font-weight:normal;background:#ddf4ff;color:#57606a;text-align:left;padding:0 .4em}\n"
    "tr.supprime td:nth-child(2),tr.modifie td:nth-child(2){background:#ffebe9}\n"
    "tr.ajoute td:nth-child(4),tr.modifie td:nth-child(4){background:#e6ffec}\n"
    "del{background:#ffc1c0;text-decoration:none}\n"
    "ins{background:#abf2bc;text-decoration:none}\n"
    ".inconnue{padding:.3em .6em;font-style:italic}\n"
    "@media (prefers-color-scheme:dark){\n"
    "body{color:#e6edf3;background:#0d1117}\n"
    ".quand,.comparaison,summary code,.cote-a-cote td:nth-child(odd){color:#8d96a0}\n"
    ".resume th,.resume td,details{border-color:#30363d}\n"
    "span.modifie{color:#d29922}\n"
    "span.nouveau{color:#3fb950}\n"
    "span.supprime{color:#f85149}\n"
    ".cote-a-cote th{background:#121d2f;color:#8d96a0}\n"
    "tr.supprime td:nth-child(2),tr.modifie td:nth-child(2){background:#3c1618}\n"
    "tr.ajoute td:nth-child(4),tr.modifie td:nth-child(4){background:#12261e}\n"
    "del{background:#6e1d22}\n"
    "ins{background:#1a4d2e}\n"
    "}\n";

// A diff line as the table shows it: its text and, on a side, its number.
struct ligne_diff {
  char marque;  // ' ', '-' or '+'
  std::string_view texte;
  long long gauche = 0, droite = 0;
};

void cellule_nombre(std::string& rangs, long long n) {
  rangs += "<td>";
  if (n > 0) rangs += std::to_string(n);
  rangs += "</td>";
}

void cellule_texte(std::string& rangs, std::string_view texte) {
  rangs += "<td>";
  html_ajouter(rangs, texte);
  rangs += "</td>";
}

// A removed line facing the added one: what lies between their common
// prefix and their common suffix, in <del> on the left, <ins> on the right.
void paire(std::string& rangs, const ligne_diff& a, const ligne_diff& b) {
  const std::string_view g = a.texte, d = b.texte;
  size_t debut = 0;
  while (debut < g.size() && debut < d.size() && g[debut] == d[debut]) ++debut;
  size_t fin = 0;
  while (fin < g.size() - debut && fin < d.size() - debut && g[g.size() - 1 - fin] == d[d.size() - 1 - fin]) ++fin;
  rangs += "<tr class=\"modifie\">";
  const auto cote = [&](std::string_view t, long long n, const char* balise) {
    cellule_nombre(rangs, n);
    rangs += "<td>";
    html_ajouter(rangs, t.substr(0, debut));
    const std::string_view milieu = t.substr(debut, t.size() - debut - fin);
    if (!milieu.empty()) {
      rangs += '<';
      rangs += balise;
      rangs += '>';
      html_ajouter(rangs, milieu);
      rangs += "</";
      rangs += balise;
      rangs += '>';
    }
    html_ajouter(rangs, t.substr(t.size() - fin));
    rangs += "</td>";
  };
  cote(g, a.gauche, "del");
  cote(d, b.droite, "ins");
  rangs += "</tr>\n";
}

void seule(std::string& rangs, const ligne_diff& l) {
  if (l.marque == '-') {
    rangs += "<tr class=\"supprime\">";
    cellule_nombre(rangs, l.gauche);
    cellule_texte(rangs, l.texte);
    rangs += "<td></td><td></td></tr>\n";
  } else if (l.marque == '+') {
    rangs += "<tr class=\"ajoute\"><td></td><td></td>";
    cellule_nombre(rangs, l.droite);
    cellule_texte(rangs, l.texte);
    rangs += "</tr>\n";
  } else {
    rangs += "<tr>";
    cellule_nombre(rangs, l.gauche);
    cellule_texte(rangs, l.texte);
    cellule_nombre(rangs, l.droite);
    cellule_texte(rangs, l.texte);
    rangs += "</tr>\n";
  }
}

// The rows of one hunk's lines: each run of removed lines with the run of
// added ones right after it, pair by pair; and the same of an added run
// right before a removed one, which is how the diff writes some changes.
void rangs_hunk(std::string& rangs, const std::vector<ligne_diff>& lignes) {
  size_t i = 0;
  while (i < lignes.size()) {
    const char premier = lignes[i].marque;
    if (premier == ' ') {
      seule(rangs, lignes[i++]);
      continue;
    }
    const char second = premier == '-' ? '+' : '-';
    size_t fin_premier = i;
    while (fin_premier < lignes.size() && lignes[fin_premier].marque == premier) ++fin_premier;
    size_t fin_second = fin_premier;
    while (fin_second < lignes.size() && lignes[fin_second].marque == second) ++fin_second;
    const size_t paires = std::min(fin_premier - i, fin_second - fin_premier);
    for (size_t k = 0; k < paires; ++k) {
      const ligne_diff& a = lignes[i + k];
      const ligne_diff& b = lignes[fin_premier + k];
      if (premier == '-') {
        paire(rangs, a, b);
      } else {
        paire(rangs, b, a);
      }
    }
    for (size_t k = i + paires; k < fin_premier; ++k) seule(rangs, lignes[k]);
    for (size_t k = fin_premier + paires; k < fin_second; ++k) seule(rangs, lignes[k]);
    i = fin_second;
  }
}

// The first line number of a side in "@@ -a,b +c,d @@" (after `signe`).
long long premiere_ligne(std::string_view entete, char signe) {
  const size_t p = entete.find(signe, 2);
  long long n = 0;
  for (size_t i = p + 1; p != std::string_view::npos && i < entete.size() && entete[i] >= '0' && entete[i] <= '9'; ++i)
    n = n * 10 + (entete[i] - '0');
  return n;
}

const char* mot_etat(const element& e) { return mots_de_l_etat(etat(e)).mot; }

const char* classe_etat(const element& e) { return mots_de_l_etat(etat(e)).classe; }

}  // namespace

std::string cote_a_cote(std::string_view hunks, const std::string& detail, size_t limite) {
  std::string rangs;
  std::vector<ligne_diff> lignes;
  long long gauche = 0, droite = 0;
  size_t montrees = 0, restantes = 0;
  size_t debut = 0;
  while (debut < hunks.size()) {
    size_t fin = hunks.find('\n', debut);
    if (fin == std::string_view::npos) fin = hunks.size();
    const std::string_view ligne = hunks.substr(debut, fin - debut);
    debut = fin + 1;
    if (ligne.empty()) continue;
    if (ligne.compare(0, 2, "@@") == 0) {
      if (montrees >= limite) continue;
      rangs_hunk(rangs, lignes);
      lignes.clear();
      gauche = premiere_ligne(ligne, '-');
      droite = premiere_ligne(ligne, '+');
      rangs += "<tr><th colspan=4>";
      html_ajouter(rangs, ligne);
      rangs += "</th></tr>\n";
      continue;
    }
    if (montrees >= limite) {
      ++restantes;
      continue;
    }
    ++montrees;
    ligne_diff l{ligne[0], ligne.substr(1)};
    if (l.marque != '+') l.gauche = gauche++;
    if (l.marque != '-') l.droite = droite++;
    lignes.push_back(l);
  }
  rangs_hunk(rangs, lignes);
  if (restantes > 0) {
    rangs += "<tr><th colspan=4>";
    html_ajouter(rangs, formater(msg::kLignesDePlus, static_cast<int>(restantes), detail.c_str()));
    rangs += "</th></tr>\n";
  }
  return rangs;
}

void ecrire_rapport(fichier_sortie& fichier, const entete_rapport& entete,
                    const std::vector<difference_detaillee>& differences, bool avec_definitions) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src &#39;none&#39;; "
      "style-src &#39;unsafe-inline&#39;\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  html_ajouter(page, entete.titre);
  page += "</title>\n<style>\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<header>\n<p class=\"version\">";
  html_ajouter(page, entete.version);
  page += "</p>\n<p class=\"comparaison\">";
  html_ajouter(page, entete.comparaison);
  page += "</p>\n<p class=\"quand\">";
  html_ajouter(page, entete.quand);
  page += "</p>\n<p class=\"total\">";
  html_ajouter(page, entete.total);
  page += "</p>\n</header>\n";

  // The summary: per section that holds a difference, its counts by state
  // and the first difference's anchor.
  struct compte {
    int modifies = 0, nouveaux = 0, supprimes = 0;
    size_t premiere = 0;
  };
  std::array<compte, kNombreSections> comptes{};
  compte total;
  for (size_t i = 0; i < differences.size(); ++i) {
    compte& c = comptes[static_cast<size_t>(differences[i].section)];
    if (c.modifies + c.nouveaux + c.supprimes == 0) c.premiere = i + 1;
    const etat_objet s = etat(*differences[i].e);
    const auto compteur = [s](compte& k) -> int& {
      return s == etat_objet::seulement_base ? k.nouveaux : s == etat_objet::seulement_fichier ? k.supprimes : k.modifies;
    };
    ++compteur(c);
    ++compteur(total);
  }
  page += "<table class=\"resume\">\n<thead><tr><th>";
  html_ajouter(page, msg::kColonneSection);
  for (const char* mot : {msg::kEtatModifie, msg::kEtatNouveau, msg::kEtatSupprime}) {
    page += "</th><th>";
    html_ajouter(page, mot);
  }
  page += "</th></tr></thead>\n<tbody>\n";
  const auto ligne_compte = [&page](const compte& c) {
    for (const int n : {c.modifies, c.nouveaux, c.supprimes}) page += "<td>" + std::to_string(n) + "</td>";
    page += "</tr>\n";
  };
  for (int s = 0; s < kNombreSections; ++s) {
    const compte& c = comptes[static_cast<size_t>(s)];
    if (c.premiere == 0) continue;
    page += "<tr><td><a href=\"#d" + std::to_string(c.premiere) + "\">";
    html_ajouter(page, kNomsSections[s]);
    page += "</a></td>";
    ligne_compte(c);
  }
  page += "<tr class=\"total\"><td>";
  html_ajouter(page, msg::kLigneTotal);
  page += "</td>";
  ligne_compte(total);
  page += "</tbody>\n</table>\n";
  sortie_ecrire(fichier, page);

  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    const element& e = *d.e;
    page = "<details id=\"d" + std::to_string(i + 1) + "\"" + (avec_definitions ? " open" : "") +
           "><summary><b>";
    html_ajouter(page, kNomsSections[d.section]);
    page += "</b> ";
    html_ajouter(page, e.nom);
    page += " <span class=\"";
    page += classe_etat(e);
    page += "\">";
    html_ajouter(page, mot_etat(e));
    page += "</span> <code>";
    html_ajouter(page, sommes_difference(e));
    page += "</code></summary>\n";
    if (avec_definitions && d.inconnue) {
      std::string inconnue = msg::kDefinitionInconnue;
      inconnue.pop_back();
      page += "<p class=\"inconnue\">";
      html_ajouter(page, inconnue);
      page += "</p>\n";
    } else if (avec_definitions) {
      page += "<div><table class=\"cote-a-cote\">\n";
      page += cote_a_cote(d.hunks, entete.detail);
      page += "</table></div>\n";
    }
    page += "</details>\n";
    sortie_ecrire(fichier, page);
  }
  sortie_ecrire(fichier, "</body>\n</html>\n");
}
