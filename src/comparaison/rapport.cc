#include "comparaison/rapport.h"

#include <algorithm>
#include <array>

#include "commun/affichage.h"
#include "comparaison/ddl_entree.h"
#include "comparaison/html.h"
#include "image/fichier_image.h"
#include "comparaison/liste_chainee.h"
#include "comparaison/mots_etat.h"
#include "comparaison/niveaux.h"
#include "commun/messages.h"

namespace {

// All of the page's style: no URL, no import; light and dark, every text
// at least 4.5:1 against what is behind it. Long lines wrap inside their
// cell, nothing scrolls sideways; below 40em a row's file side stands above
// its database side. Changed bytes are struck through or underlined, so that
// no colour is needed, on paper either; on paper every block is open, its
// summary line stays with its first rows, a short block is not split.
const char kStyle[] =
    "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}\n"
    "body{font-family:system-ui,sans-serif;margin:0 auto;padding:1em;max-width:110em;"
    "color:#1b1f24;background:#fff}\n"
    "header p{margin:.2em 0;overflow-wrap:anywhere}\n"
    ".version{font-weight:bold;font-size:1.2em}\n"
    ".quand,.comparaison,.bdd,.fichier,.sections,.filtre,.legende,.invalides{color:#57606a}\n"
    ".total,p.alerte,p.niveaux{font-weight:bold}\n"
    "a,a:visited{color:#0969da}\n"
    "p.niveaux.danger a,p.niveaux.alerte a{color:#cf222e}\n"
    "p.avertissement{font-weight:bold;color:#7d4e00;background:#fff8c5;border:1px solid #d4a72c;"
    "border-radius:4px;padding:.4em .6em;margin:.5em 0}\n"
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
    "summary code,.ddl{color:#57606a}\n"
    ".ddl,.somme{white-space:nowrap}\n"
    "span.niveau{font-weight:bold;white-space:nowrap}\n"
    "span.modifie,.coupe,span.attention{color:#9a6700}\n"
    "span.nouveau,span.corrige,span.info{color:#1a7f37}\n"
    "span.supprime,.alerte,span.danger{color:#cf222e}\n"
    "span.alerte{font-weight:bold}\n"
    "ul.colonnes{margin:.2em 0 .4em;padding-left:2em;overflow-wrap:anywhere}\n"
    ".cote-a-cote{font-family:monospace;font-size:.85em;width:100%}\n"
    // Cells: number, text, number, text.
    ".cote-a-cote td{white-space:pre-wrap;overflow-wrap:anywhere;vertical-align:top;padding:0 .4em;width:49%}\n"
    ".cote-a-cote td:nth-child(odd){width:1%;white-space:nowrap;color:#57606a;text-align:right;user-select:none}\n"
    ".cote-a-cote th{font-weight:normal;background:#ddf4ff;color:#57606a;text-align:left;padding:0 .4em;"
    "overflow-wrap:anywhere}\n"
    ".cote-a-cote thead th{font-weight:bold;background:#f6f8fa;color:#1b1f24}\n"
    "tr.supprime td:nth-child(2),tr.modifie td:nth-child(2){background:#ffebe9}\n"
    "tr.ajoute td:nth-child(4),tr.modifie td:nth-child(4){background:#e6ffec}\n"
    "del{background:#ff9492;text-decoration:line-through}\n"
    "ins{background:#6fdd8b;text-decoration:underline}\n"
    // Compile errors are the database's words: neither removed nor added.
    "details.statut .cote-a-cote tr td,details.statut del,details.statut ins{background:transparent}\n"
    ".inconnue{padding:.3em .6em;margin:0;font-style:italic}\n"
    "@media (max-width:40em){body{padding:.5em}.resume{font-size:.8em}"
    ".resume th,.resume td{padding:.2em .3em}.resume td:first-child{overflow-wrap:anywhere}\n"
    ".cote-a-cote,.cote-a-cote thead,.cote-a-cote tbody{display:block}\n"
    ".cote-a-cote tr{display:grid;grid-template-columns:auto minmax(0,1fr)}\n"
    ".cote-a-cote td,.cote-a-cote td:nth-child(odd){width:auto}\n"
    ".cote-a-cote th{grid-column:1/-1}\n"
    ".cote-a-cote td:nth-child(3),.cote-a-cote td:nth-child(4){border-bottom:1px solid #d0d7de}}\n"
    "@media (prefers-color-scheme:dark){\n"
    "body{color:#e6edf3;background:#0d1117}\n"
    ".quand,.comparaison,.bdd,.fichier,.sections,.filtre,.legende,.invalides,summary code,.ddl,"
    ".cote-a-cote td:nth-child(odd){color:#8d96a0}\n"
    "a,a:visited{color:#4493f8}\n"
    "p.niveaux.danger a,p.niveaux.alerte a{color:#f85149}\n"
    "p.avertissement{color:#e3b341;background:#272115;border-color:#9e6a03}\n"
    ".resume th,.resume td,details{border-color:#30363d}\n"
    "span.modifie,.coupe,span.attention{color:#d29922}\n"
    "span.nouveau,span.corrige,span.info{color:#3fb950}\n"
    "span.supprime,.alerte,span.danger{color:#f85149}\n"
    ".cote-a-cote th{background:#121d2f;color:#8d96a0}\n"
    ".cote-a-cote thead th{background:#161b22;color:#e6edf3}\n"
    "tr.supprime td:nth-child(2),tr.modifie td:nth-child(2){background:#3c1618}\n"
    "tr.ajoute td:nth-child(4),tr.modifie td:nth-child(4){background:#12261e}\n"
    "del{background:#a0353b}\n"
    "ins{background:#236b3c}\n"
    "details.statut .cote-a-cote tr td,details.statut del,details.statut ins{background:transparent}\n"
    "}\n"
    "@media print{\n"
    "details{content-visibility:visible;contain-intrinsic-size:none}\n"
    "details::details-content{content-visibility:visible;display:block}\n"
    "summary,ul.colonnes{break-after:avoid}\n"
    "details.court{break-inside:avoid}\n"
    ".cote-a-cote thead{display:table-header-group}\n"
    ".cote-a-cote tr{break-inside:avoid}\n"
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

// <balise class="classe">texte</balise>, without the class when none is given.
void element_texte(std::string& page, const char* balise, const char* classe, std::string_view texte) {
  page += '<';
  page += balise;
  if (classe != nullptr) {
    page += " class=\"";
    page += classe;
    page += '"';
  }
  page += '>';
  html_ajouter(page, texte);
  page += "</";
  page += balise;
  page += '>';
}

bool lettre(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$' ||
         c == '#' || c >= 0x80;
}

// Whether the byte at `i` belongs to a word or a number: a letter, or a
// point between two digits ("1.5").
bool dans_mot(std::string_view t, size_t i) {
  if (i >= t.size()) return false;
  if (lettre(static_cast<unsigned char>(t[i]))) return true;
  const auto chiffre = [&t](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  return t[i] == '.' && i > 0 && chiffre(i - 1) && chiffre(i + 1);
}

// The common prefix and suffix of two lines, each shortened to end (or
// begin) between words, so that a mark never cuts a word or a number.
void bornes_communes(std::string_view g, std::string_view d, size_t& debut, size_t& fin) {
  debut = 0;
  while (debut < g.size() && debut < d.size() && g[debut] == d[debut]) ++debut;
  if (debut > 0 && dans_mot(g, debut - 1) && (dans_mot(g, debut) || dans_mot(d, debut))) {
    while (debut > 0 && dans_mot(g, debut - 1)) --debut;
  }
  fin = 0;
  while (fin < g.size() - debut && fin < d.size() - debut && g[g.size() - 1 - fin] == d[d.size() - 1 - fin]) ++fin;
  const auto coupe = [&] {
    return fin > 0 && dans_mot(g, g.size() - fin) &&
           ((g.size() > fin && dans_mot(g, g.size() - fin - 1)) || (d.size() > fin && dans_mot(d, d.size() - fin - 1)));
  };
  if (coupe()) {
    while (fin > 0 && dans_mot(g, g.size() - fin)) --fin;
  }
}

// A removed line facing the added one: what lies between their common
// prefix and their common suffix, in <del> on the left, <ins> on the right.
void paire(std::string& rangs, const ligne_diff& a, const ligne_diff& b) {
  size_t debut = 0, fin = 0;
  bornes_communes(a.texte, b.texte, debut, fin);
  rangs += "<tr class=\"modifie\">";
  const auto cote = [&](std::string_view t, long long n, const char* balise) {
    cellule_nombre(rangs, n);
    rangs += "<td>";
    html_ajouter(rangs, t.substr(0, debut));
    const std::string_view milieu = t.substr(debut, t.size() - debut - fin);
    if (!milieu.empty()) element_texte(rangs, balise, nullptr, milieu);
    html_ajouter(rangs, t.substr(t.size() - fin));
    rangs += "</td>";
  };
  cote(a.texte, a.gauche, "del");
  cote(b.texte, b.droite, "ins");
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
// each labelled and kept on one line, each only when that side has the object.
void sommes_etiquetees(std::string& page, const element& e) {
  const etat_objet s = etat(e);
  const auto somme = [&page](const char* cote, uint32_t crc) {
    std::string t = cote;
    ajouter_hexa8(crc, t);
    page += "<span class=\"somme\">";
    html_ajouter(page, t);
    page += "</span>";
  };
  if (s != etat_objet::seulement_base) somme("Fichier ", e.crc_fichier);
  if (s == etat_objet::modifie || s == etat_objet::texte_seul) page += ' ';
  if (s != etat_objet::seulement_fichier) somme("BDD ", e.crc_base);
}

void paragraphe(std::string& page, const char* classe, const std::string& texte) {
  if (texte.empty()) return;
  element_texte(page, "p", classe, texte);
  page += '\n';
}


// The page's blocks, in its order: the levels, worst first, then the
// difference file's order; each with what its summary line says.
struct bloc {
  const difference_detaillee* d = nullptr;
  niveau n = niveau::attention;
  bool coupe = false;
};

struct plan_page {
  std::vector<bloc> blocs;
  std::array<int, kNombreNiveaux> par_niveau{};
  std::array<size_t, kNombreNiveaux> premier_du_niveau{};  // the block's id, 0 for none
  int coupes = 0, devenus_invalides = 0, encore_invalides = 0;
  bool avec_ddl = false;
};

plan_page planifier(const std::vector<difference_detaillee>& differences, bool avec_definitions,
                    const dernieres_ddl& ddl) {
  plan_page plan;
  for (const difference_detaillee& d : differences) {
    bloc b{&d, niveau_de(d)};
    b.coupe = avec_definitions && !d.inconnue && lignes_diff(d.hunks) > kLignesRapport;
    plan.coupes += b.coupe ? 1 : 0;
    if (d.section == STATUS && etat(*d.e) == etat_objet::seulement_base) ++plan.devenus_invalides;
    if (d.section == STATUS && etat(*d.e) == etat_objet::modifie) ++plan.encore_invalides;
    if (!plan.avec_ddl && !ddl_de_l_entree(ddl, d.section, d.e->nom).empty()) plan.avec_ddl = true;
    ++plan.par_niveau[static_cast<size_t>(b.n)];
    plan.blocs.push_back(b);
  }
  std::stable_sort(plan.blocs.begin(), plan.blocs.end(), [](const bloc& a, const bloc& b) { return a.n < b.n; });
  for (size_t i = plan.blocs.size(); i-- > 0;) plan.premier_du_niveau[static_cast<size_t>(plan.blocs[i].n)] = i + 1;
  return plan;
}

// "N différence(s)[, M invalide(s)][, comparaison partielle] — USER@TNS — DATE".
std::string titre(const entete_rapport& entete, const plan_page& plan) {
  std::string t = formater(msg::kTitreDifferences, static_cast<int>(plan.blocs.size()));
  const int invalides = plan.par_niveau[static_cast<size_t>(niveau::alerte)];
  if (invalides > 0) t += formater(msg::kTitreInvalides, invalides);
  if (!entete.non_comparees.empty()) t += msg::kTitrePartielle;
  return t + " \x97 " + entete.cible + " \x97 " + entete.date;
}

void ecrire_tete(std::string& page, const entete_rapport& entete, const plan_page& plan) {
  page +=
      "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src &#39;none&#39;; "
      "style-src &#39;unsafe-inline&#39;\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  html_ajouter(page, titre(entete, plan));
  page += "</title>\n<style>\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n";
}

// What was compared, then what matters first: a partial comparison, the
// objects left invalid, one line by level linked to its first block.
void ecrire_entete(std::string& page, const entete_rapport& entete, const plan_page& plan) {
  page += "<header>\n";
  paragraphe(page, "version", entete.version);
  paragraphe(page, "comparaison", entete.comparaison);
  paragraphe(page, "bdd", entete.bdd);
  paragraphe(page, "fichier", entete.fichier);
  paragraphe(page, "quand", entete.quand);
  paragraphe(page, "sections", entete.sections);
  paragraphe(page, "filtre", entete.filtre);
  if (plan.avec_ddl) paragraphe(page, "legende", msg::kLegendeDdl);
  paragraphe(page, "total", entete.total);
  if (!entete.non_comparees.empty())
    paragraphe(page, "avertissement", msg::kComparaisonPartielle + entete.non_comparees);
  if (plan.devenus_invalides > 0) paragraphe(page, "alerte", formater(msg::kDevenusInvalides, plan.devenus_invalides));
  if (plan.encore_invalides > 0) paragraphe(page, "alerte", formater(msg::kEncoreInvalides, plan.encore_invalides));
  if (entete.invalides_en_base >= 0)
    paragraphe(page, "invalides", formater(msg::kInvalidesEnBase, entete.invalides_en_base));
  for (int n = 0; n < kNombreNiveaux; ++n) {
    const size_t k = static_cast<size_t>(n);
    if (plan.par_niveau[k] == 0) continue;
    const mots_niveau& mots = mots_du_niveau(static_cast<niveau>(n));
    page += "<p class=\"niveaux ";
    page += mots.classe;
    page += "\"><a href=\"#d" + std::to_string(plan.premier_du_niveau[k]) + "\">";
    html_ajouter(page, mots.entete + std::to_string(plan.par_niveau[k]));
    page += "</a></p>\n";
  }
  if (plan.coupes > 0) paragraphe(page, "coupe", formater(msg::kBlocsCoupes, plan.coupes));
  page += "</header>\n";
}

// Per section that holds a difference, its counts by state, linked to its
// first block; STATUS with its own words.
struct compte {
  std::array<int, 3> par_etat{};  // changed, only in the database, only in the file
  size_t premier = 0;
};

size_t rang_etat(etat_objet s) { return s == etat_objet::seulement_base ? 1 : s == etat_objet::seulement_fichier ? 2 : 0; }

void ligne_resume(std::string& page, const compte& c, int section) {
  static const etat_objet kEtats[3] = {etat_objet::modifie, etat_objet::seulement_base, etat_objet::seulement_fichier};
  for (size_t k = 0; k < 3; ++k) {
    page += "<td>" + std::to_string(c.par_etat[k]);
    if (section == STATUS) {
      page += ' ';
      html_ajouter(page, mots_de_l_etat(kEtats[k], STATUS).mot);
    }
    page += "</td>";
  }
  page += "</tr>\n";
}

void ecrire_resume(std::string& page, const plan_page& plan) {
  std::array<compte, kNombreSections> comptes{};
  compte total;
  for (size_t i = 0; i < plan.blocs.size(); ++i) {
    const difference_detaillee& d = *plan.blocs[i].d;
    compte& c = comptes[static_cast<size_t>(d.section)];
    if (c.premier == 0) c.premier = i + 1;
    ++c.par_etat[rang_etat(etat(*d.e))];
    ++total.par_etat[rang_etat(etat(*d.e))];
  }
  page += "<table class=\"resume\">\n<thead><tr><th>";
  html_ajouter(page, msg::kColonneSection);
  for (const char* mot : {msg::kEtatModifie, msg::kEtatNouveau, msg::kEtatSupprime}) {
    page += "</th><th>";
    html_ajouter(page, mot);
  }
  page += "</th></tr></thead>\n<tbody>\n";
  for (int s = 0; s < kNombreSections; ++s) {
    const compte& c = comptes[static_cast<size_t>(s)];
    if (c.premier == 0) continue;
    page += "<tr><td><a href=\"#d" + std::to_string(c.premier) + "\">";
    html_ajouter(page, kNomsSections[s]);
    page += "</a></td>";
    ligne_resume(page, c, s);
  }
  page += "<tr class=\"total\"><td>";
  html_ajouter(page, msg::kLigneTotal);
  page += "</td>";
  ligne_resume(page, total, -1);
  page += "</tbody>\n</table>\n";
}

// A block's summary line: its level, the section, the name, the state, the
// checksums, the object's last change, whether it is cut.
void ecrire_sommaire(std::string& page, const bloc& b, const dernieres_ddl& ddl) {
  const difference_detaillee& d = *b.d;
  const element& e = *d.e;
  const mots_niveau& niveau_mots = mots_du_niveau(b.n);
  const mots_etat& mots = mots_de_l_etat(etat(e), d.section);
  page += "<summary><span class=\"niveau ";
  page += niveau_mots.classe;
  page += "\">";
  html_ajouter(page, niveau_mots.mot);
  page += "</span> <b>";
  html_ajouter(page, kNomsSections[d.section]);
  page += "</b> ";
  html_ajouter(page, e.nom);
  page += ' ';
  element_texte(page, "span", mots.classe, mots.mot);
  page += " <code>";
  sommes_etiquetees(page, e);
  page += "</code>";
  const std::string quand = ddl_de_l_entree(ddl, d.section, e.nom);
  if (!quand.empty()) {
    page += ' ';
    element_texte(page, "span", "ddl", msg::kDerniereDdl + quand);
  }
  if (b.coupe) {
    page += ' ';
    element_texte(page, "span", "coupe", msg::kCoupe);
  }
  page += "</summary>\n";
}

// A changed table's columns in words, one line each.
void ecrire_colonnes(std::string& page, const difference_detaillee& d) {
  if (!d.colonnes_lues || d.colonnes.empty()) return;
  page += "<ul class=\"colonnes\">\n";
  for (const changement_colonne& c : d.colonnes) {
    page += "<li>";
    for (size_t i = 0; i < c.morceaux.size(); ++i) {
      if (i > 0) page += " \xE2\x86\x92 ";
      html_ajouter(page, c.morceaux[i]);
    }
    page += "</li>\n";
  }
  page += "</ul>\n";
}

// A block shorter than this many rows is not split on paper.
constexpr size_t kRangsInsecables = 30;

// One block: its summary line, then what the definitions show.
void ecrire_bloc(std::string& page, const bloc& b, size_t id, bool avec_definitions, const entete_rapport& entete,
                 const dernieres_ddl& ddl) {
  const difference_detaillee& d = *b.d;
  size_t nombre_rangs = 0;
  std::string rangs;
  if (avec_definitions && !d.inconnue) rangs = cote_a_cote(d.hunks, entete.detail, kLignesRapport, nullptr, &nombre_rangs);
  std::string classes;
  if (nombre_rangs + 1 < kRangsInsecables) classes += "court";
  if (d.section == STATUS) classes += classes.empty() ? "statut" : " statut";
  page = "<details id=\"d" + std::to_string(id) + "\"";
  if (!classes.empty()) page += " class=\"" + classes + "\"";
  page += avec_definitions ? " open>" : ">";
  ecrire_sommaire(page, b, ddl);
  if (!avec_definitions) {
    paragraphe(page, "inconnue", msg::kDefinitionsNonGardees);
  } else if (d.inconnue) {
    std::string inconnue = msg::kDefinitionInconnue;
    inconnue.pop_back();
    paragraphe(page, "inconnue", inconnue);
  } else {
    ecrire_colonnes(page, d);
    // The header row, repeated on each printed page, names the object.
    page += "<div><table class=\"cote-a-cote\">\n<thead><tr><th colspan=2>";
    html_ajouter(page, std::string("Fichier \x97 ") + kNomsSections[d.section] + " " + std::string(d.e->nom));
    page += "</th><th colspan=2>";
    html_ajouter(page, "BDD");
    page += "</th></tr></thead>\n<tbody>\n";
    page += rangs;
    page += "</tbody></table></div>\n";
  }
  page += "</details>\n";
}

}  // namespace

namespace {

// The lines of `hunks` with their numbers, and each "@@" line with where
// its lines begin.
void lire_hunks(std::string_view hunks, std::vector<ligne_diff>& lignes,
                std::vector<std::pair<std::string_view, size_t>>& entetes) {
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
}

// What the rows from `debut` on stand for: detail lines, and the lines of
// each side (a context line is on both).
struct reste {
  size_t lignes = 0;
  int fichier = 0, base = 0;
};

reste compter_reste(const std::vector<rang_table>& table, size_t debut) {
  reste r;
  for (size_t i = debut; i < table.size(); ++i) {
    const rang_table& t = table[i];
    if (t.a == nullptr) continue;
    r.lignes += t.poids();
    const bool paire = t.b != nullptr;
    if (paire || t.a->marque != '+') ++r.fichier;
    if (paire || t.a->marque != '-') ++r.base;
  }
  return r;
}

}  // namespace

std::string cote_a_cote(std::string_view hunks, const std::string& detail, size_t limite, bool* coupe,
                        size_t* nombre_rangs) {
  // The whole table first, then as many of its first rows as the limit takes.
  std::vector<ligne_diff> lignes;
  std::vector<std::pair<std::string_view, size_t>> entetes;
  lire_hunks(hunks, lignes, entetes);
  std::vector<rang_table> table;
  for (size_t h = 0; h < entetes.size(); ++h) {
    table.push_back({entetes[h].first});
    const size_t fin_hunk = h + 1 < entetes.size() ? entetes[h + 1].second : lignes.size();
    rangs_hunk(table, lignes, entetes[h].second, fin_hunk);
  }
  size_t montres = 0, poids = 0;
  while (montres < table.size() && poids + table[montres].poids() <= limite) poids += table[montres++].poids();
  const reste r = compter_reste(table, montres);
  // A heading whose lines are all cut goes with them.
  while (r.lignes > 0 && montres > 0 && table[montres - 1].a == nullptr) --montres;
  std::string rangs;
  for (size_t i = 0; i < montres; ++i) {
    const rang_table& t = table[i];
    if (t.a == nullptr) {
      rangs += "<tr><th colspan=4>";
      html_ajouter(rangs, t.entete);
      rangs += "</th></tr>\n";
    } else if (t.b != nullptr) {
      paire(rangs, *t.a, *t.b);
    } else {
      seule(rangs, *t.a);
    }
  }
  if (r.lignes > 0) {
    rangs += "<tr><th colspan=4>";
    html_ajouter(rangs, formater(msg::kLignesDePlus, static_cast<int>(r.lignes), r.fichier, r.base, detail.c_str()));
    rangs += "</th></tr>\n";
  }
  if (coupe != nullptr) *coupe = r.lignes > 0;
  if (nombre_rangs != nullptr) *nombre_rangs = montres + (r.lignes > 0 ? 1 : 0);
  return rangs;
}

void ecrire_rapport(fichier_sortie& fichier, const entete_rapport& entete,
                    const std::vector<difference_detaillee>& differences, bool avec_definitions,
                    const dernieres_ddl& ddl) {
  const plan_page plan = planifier(differences, avec_definitions, ddl);
  std::string page;
  ecrire_tete(page, entete, plan);
  ecrire_entete(page, entete, plan);
  ecrire_resume(page, plan);
  sortie_ecrire(fichier, page);
  for (size_t i = 0; i < plan.blocs.size(); ++i) {
    ecrire_bloc(page, plan.blocs[i], i + 1, avec_definitions, entete, ddl);
    sortie_ecrire(fichier, page);
  }
  sortie_ecrire(fichier, "</body>\n</html>\n");
}
