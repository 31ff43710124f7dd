#include "comparaison/rapport.h"

#include <algorithm>
#include <array>

#include "commun/affichage.h"
#include "comparaison/ddl_entree.h"
#include "comparaison/html.h"
#include "image/fichier_image.h"
#include "comparaison/liste_chainee.h"
#include "comparaison/mots_etat.h"
#include "commun/messages.h"

namespace {

// All of the page's style: no URL, no import; light and dark, every text
// at least 4.5:1 against what is behind it; on a phone only the side-by-side
// tables scroll, inside their block; on paper every block open, every line
// wrapped, and "−" or "+" before the numbers of the lines that differ.
const char kStyle[] =
    "body{font-family:system-ui,sans-serif;margin:0 auto;padding:1em;max-width:110em;"
    "color:#1b1f24;background:#fff}\n"
    "header p{margin:.2em 0;overflow-wrap:anywhere}\n"
    ".version{font-weight:bold;font-size:1.2em}\n"
    ".quand,.comparaison,.bdd,.fichier,.sections,.non-comparees,.filtre{color:#57606a}\n"
    ".total,p.alerte{font-weight:bold}\n"
    "a,a:visited{color:#0969da}\n"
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
    "summary code,.ddl{color:#57606a;white-space:pre-wrap}\n"
    "span.modifie,.coupe{color:#9a6700}\n"
    "span.nouveau,span.corrige{color:#1a7f37}\n"
    "span.supprime,.alerte{color:#cf222e}\n"
    "span.alerte{font-weight:bold}\n"
    "details>div{overflow-x:auto;max-width:100%}\n"
    ".cote-a-cote{font-family:monospace;font-size:.85em;width:100%}\n"
    // Cells: number, text, number, text.
    ".cote-a-cote td{white-space:pre;vertical-align:top;padding:0 .4em;width:49%}\n"
    ".cote-a-cote td:nth-child(odd){width:1%;color:#57606a;text-align:right;user-select:none}\n"
    ".cote-a-cote th{font-weight:normal;background:#ddf4ff;color:#57606a;text-align:left;padding:0 .4em}\n"
    ".cote-a-cote thead th{font-weight:bold;background:#f6f8fa;color:#1b1f24}\n"
    "tr.supprime td:nth-child(2),tr.modifie td:nth-child(2){background:#ffebe9}\n"
    "tr.ajoute td:nth-child(4),tr.modifie td:nth-child(4){background:#e6ffec}\n"
    "del{background:#ff9492;text-decoration:none}\n"
    "ins{background:#6fdd8b;text-decoration:none}\n"
    ".inconnue{padding:.3em .6em;margin:0;font-style:italic}\n"
    "@media (max-width:40em){body{padding:.5em}.resume{font-size:.8em}"
    ".resume th,.resume td{padding:.2em .3em}.resume td:first-child{overflow-wrap:anywhere}}\n"
    "@media (prefers-color-scheme:dark){\n"
    "body{color:#e6edf3;background:#0d1117}\n"
    ".quand,.comparaison,.bdd,.fichier,.sections,.non-comparees,.filtre,summary code,.ddl,"
    ".cote-a-cote td:nth-child(odd){color:#8d96a0}\n"
    "a,a:visited{color:#4493f8}\n"
    ".resume th,.resume td,details{border-color:#30363d}\n"
    "span.modifie,.coupe{color:#d29922}\n"
    "span.nouveau,span.corrige{color:#3fb950}\n"
    "span.supprime,.alerte{color:#f85149}\n"
    ".cote-a-cote th{background:#121d2f;color:#8d96a0}\n"
    ".cote-a-cote thead th{background:#161b22;color:#e6edf3}\n"
    "tr.supprime td:nth-child(2),tr.modifie td:nth-child(2){background:#3c1618}\n"
    "tr.ajoute td:nth-child(4),tr.modifie td:nth-child(4){background:#12261e}\n"
    "del{background:#a0353b}\n"
    "ins{background:#236b3c}\n"
    "}\n"
    "@media print{\n"
    "details{content-visibility:visible;contain-intrinsic-size:none}\n"
    "details::details-content{content-visibility:visible;display:block}\n"
    "details>div{overflow:visible}\n"
    ".cote-a-cote td{white-space:pre-wrap;overflow-wrap:anywhere}\n"
    ".cote-a-cote td:nth-child(odd){white-space:nowrap}\n"
    "tr.supprime td:nth-child(1)::before,tr.modifie td:nth-child(1)::before{content:\"\\2212 \"}\n"
    "tr.ajoute td:nth-child(3)::before,tr.modifie td:nth-child(3)::before{content:\"+ \"}\n"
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

// One row of a side-by-side table, before it is written: a hunk's "@@"
// line, one line alone, or a removed line facing an added one.
struct rang_table {
  std::string_view entete;  // the "@@" line, for a heading row
  const ligne_diff* a = nullptr;
  const ligne_diff* b = nullptr;  // with `a`, the pair's added line
  // The detail lines it stands for: a pair two, a heading none.
  size_t poids() const { return a == nullptr ? 0 : b == nullptr ? 1 : 2; }
};

// The rows of one hunk's lines: each run of removed lines with the run of
// added ones right after it, pair by pair; and the same of an added run
// right before a removed one, which is how the diff writes some changes.
void rangs_hunk(std::vector<rang_table>& rangs, const std::vector<ligne_diff>& lignes, size_t i, size_t fin) {
  while (i < fin) {
    const char premier = lignes[i].marque;
    if (premier == ' ') {
      rangs.push_back({{}, &lignes[i++], nullptr});
      continue;
    }
    const char second = premier == '-' ? '+' : '-';
    size_t fin_premier = i;
    while (fin_premier < fin && lignes[fin_premier].marque == premier) ++fin_premier;
    size_t fin_second = fin_premier;
    while (fin_second < fin && lignes[fin_second].marque == second) ++fin_second;
    const size_t paires = std::min(fin_premier - i, fin_second - fin_premier);
    for (size_t k = 0; k < paires; ++k) {
      const ligne_diff& a = lignes[i + k];
      const ligne_diff& b = lignes[fin_premier + k];
      if (premier == '-') {
        rangs.push_back({{}, &a, &b});
      } else {
        rangs.push_back({{}, &b, &a});
      }
    }
    for (size_t k = i + paires; k < fin_premier; ++k) rangs.push_back({{}, &lignes[k], nullptr});
    for (size_t k = fin_premier + paires; k < fin_second; ++k) rangs.push_back({{}, &lignes[k], nullptr});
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

// The number of diff lines of `hunks`, its "@@" lines aside.
size_t lignes_diff(std::string_view hunks) {
  size_t n = 0;
  for (size_t debut = 0; debut < hunks.size();) {
    size_t fin = hunks.find('\n', debut);
    if (fin == std::string_view::npos) fin = hunks.size();
    if (fin > debut && hunks.compare(debut, 2, "@@") != 0) ++n;
    debut = fin + 1;
  }
  return n;
}

// The checksums of `e` in the tables' order: the file's, then the database's,
// each labelled, each only when that side has the object.
std::string sommes_etiquetees(const element& e) {
  const etat_objet s = etat(e);
  std::string t;
  if (s != etat_objet::seulement_base) {
    t += "Fichier ";
    ajouter_hexa8(e.crc_fichier, t);
  }
  if (s != etat_objet::seulement_fichier) {
    if (!t.empty()) t += ' ';
    t += "BDD ";
    ajouter_hexa8(e.crc_base, t);
  }
  return t;
}

void paragraphe(std::string& page, const char* classe, const std::string& texte) {
  if (texte.empty()) return;
  page += "<p class=\"";
  page += classe;
  page += "\">";
  html_ajouter(page, texte);
  page += "</p>\n";
}

}  // namespace

std::string cote_a_cote(std::string_view hunks, const std::string& detail, size_t limite, bool* coupe) {
  // The whole table first, then as many of its first rows as the limit takes.
  std::vector<ligne_diff> lignes;
  std::vector<std::pair<std::string_view, size_t>> entetes;  // each "@@" line and where its lines begin
  long long gauche = 0, droite = 0;
  size_t debut = 0;
  while (debut < hunks.size()) {
    size_t fin = hunks.find('\n', debut);
    if (fin == std::string_view::npos) fin = hunks.size();
    const std::string_view ligne = hunks.substr(debut, fin - debut);
    debut = fin + 1;
    if (ligne.empty()) continue;
    if (ligne.compare(0, 2, "@@") == 0) {
      entetes.emplace_back(ligne, lignes.size());
      gauche = premiere_ligne(ligne, '-');
      droite = premiere_ligne(ligne, '+');
      continue;
    }
    ligne_diff l{ligne[0], ligne.substr(1)};
    if (l.marque != '+') l.gauche = gauche++;
    if (l.marque != '-') l.droite = droite++;
    lignes.push_back(l);
  }
  std::vector<rang_table> table;
  for (size_t h = 0; h < entetes.size(); ++h) {
    table.push_back({entetes[h].first});
    const size_t fin_hunk = h + 1 < entetes.size() ? entetes[h + 1].second : lignes.size();
    rangs_hunk(table, lignes, entetes[h].second, fin_hunk);
  }
  size_t montres = 0, poids = 0;
  while (montres < table.size() && poids + table[montres].poids() <= limite) poids += table[montres++].poids();
  size_t restantes = 0;
  for (size_t i = montres; i < table.size(); ++i) restantes += table[i].poids();
  // A heading whose lines are all cut goes with them.
  while (restantes > 0 && montres > 0 && table[montres - 1].a == nullptr) --montres;
  std::string rangs;
  for (size_t i = 0; i < montres; ++i) {
    const rang_table& r = table[i];
    if (r.a == nullptr) {
      rangs += "<tr><th colspan=4>";
      html_ajouter(rangs, r.entete);
      rangs += "</th></tr>\n";
    } else if (r.b != nullptr) {
      paire(rangs, *r.a, *r.b);
    } else {
      seule(rangs, *r.a);
    }
  }
  if (restantes > 0) {
    rangs += "<tr><th colspan=4>";
    html_ajouter(rangs, formater(msg::kLignesDePlus, static_cast<int>(restantes), detail.c_str()));
    rangs += "</th></tr>\n";
  }
  if (coupe != nullptr) *coupe = restantes > 0;
  return rangs;
}

void ecrire_rapport(fichier_sortie& fichier, const entete_rapport& entete,
                    const std::vector<difference_detaillee>& differences, bool avec_definitions,
                    const dernieres_ddl& ddl) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src &#39;none&#39;; "
      "style-src &#39;unsafe-inline&#39;\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  html_ajouter(page, entete.titre);
  page += "</title>\n<style>\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<header>\n";
  // Which blocks are cut, and how many objects became invalid.
  std::vector<bool> coupes(differences.size(), false);
  int nombre_coupes = 0, invalides = 0;
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (avec_definitions && !d.inconnue && lignes_diff(d.hunks) > kLignesRapport) {
      coupes[i] = true;
      ++nombre_coupes;
    }
    if (d.section == STATUS && etat(*d.e) == etat_objet::seulement_base) ++invalides;
  }
  paragraphe(page, "version", entete.version);
  paragraphe(page, "comparaison", entete.comparaison);
  paragraphe(page, "bdd", entete.bdd);
  paragraphe(page, "fichier", entete.fichier);
  paragraphe(page, "quand", entete.quand);
  paragraphe(page, "sections", entete.sections);
  paragraphe(page, "non-comparees", entete.non_comparees);
  paragraphe(page, "filtre", entete.filtre);
  paragraphe(page, "total", entete.total);
  if (invalides > 0) paragraphe(page, "alerte", formater(msg::kDevenusInvalides, invalides));
  if (nombre_coupes > 0) paragraphe(page, "coupe", formater(msg::kBlocsCoupes, nombre_coupes));
  page += "</header>\n";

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
    const mots_etat& mots = mots_de_l_etat(etat(e), d.section);
    page = "<details id=\"d" + std::to_string(i + 1) + "\"" + (avec_definitions ? " open" : "") +
           "><summary><b>";
    html_ajouter(page, kNomsSections[d.section]);
    page += "</b> ";
    html_ajouter(page, e.nom);
    page += " <span class=\"";
    page += mots.classe;
    page += "\">";
    html_ajouter(page, mots.mot);
    page += "</span> <code>";
    html_ajouter(page, sommes_etiquetees(e));
    page += "</code>";
    const std::string quand = ddl_de_l_entree(ddl, d.section, e.nom);
    if (!quand.empty()) {
      page += " <span class=\"ddl\">";
      html_ajouter(page, msg::kDerniereDdl + quand);
      page += "</span>";
    }
    if (coupes[i]) {
      page += " <span class=\"coupe\">";
      html_ajouter(page, msg::kCoupe);
      page += "</span>";
    }
    page += "</summary>\n";
    if (!avec_definitions) {
      paragraphe(page, "inconnue", msg::kDefinitionsNonGardees);
    } else if (d.inconnue) {
      std::string inconnue = msg::kDefinitionInconnue;
      inconnue.pop_back();
      paragraphe(page, "inconnue", inconnue);
    } else {
      page += "<div><table class=\"cote-a-cote\">\n<thead><tr><th colspan=2>";
      html_ajouter(page, "Fichier");
      page += "</th><th colspan=2>";
      html_ajouter(page, "BDD");
      page += "</th></tr></thead>\n<tbody>\n";
      page += cote_a_cote(d.hunks, entete.detail);
      page += "</tbody></table></div>\n";
    }
    page += "</details>\n";
    sortie_ecrire(fichier, page);
  }
  sortie_ecrire(fichier, "</body>\n</html>\n");
}
