// -r: the report page, as the bytes kelvane writes and as the DOM that a
// real browser (Chromium, headless) builds of them.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <algorithm>
#include <ctime>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "cas_proprietes.h"
#include "outils.h"
#include "schema_aleatoire.h"

namespace {

// Chromium: KELVANE_CHROMIUM, else the first one on the PATH.
std::string chromium() {
  if (const char* c = std::getenv("KELVANE_CHROMIUM"); c != nullptr && *c != '\0') return c;
  std::istringstream chemins(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  std::string d;
  while (std::getline(chemins, d, ':')) {
    for (const char* nom : {"chromium", "chromium-browser"}) {
      const std::string c = d + "/" + nom;
      if (access(c.c_str(), X_OK) == 0) return c;
    }
  }
  return "";
}

// Chromium headless on the file `page`, with a profile of its own in
// `dossier` and no network; `action` is --dump-dom or --screenshot=FILE.
std::string commande_chromium(const std::string& dossier, const std::string& action, const std::string& page) {
  std::string c = "timeout 120 '" + chromium() +
                  "' --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                  " --disable-component-update --disable-sync --user-data-dir='" + dossier + "/profil'";
  // Chromium will not start as root with its sandbox.
  if (geteuid() == 0) c += " --no-sandbox";
  return c + " " + action + " 'file://" + page + "'";
}

// The DOM Chromium built of the file `page`, serialized.
std::string dom(const std::string& dossier, const std::string& page) {
  const std::string sortie = dossier + "/dom.html";
  const std::string c = commande_chromium(dossier, "--dump-dom", page) + " > '" + sortie + "' 2> '" + dossier +
                        "/chromium.log'";
  EXPECT_EQ(std::system(c.c_str()), 0) << lire_fichier(dossier + "/chromium.log");
  return lire_fichier(sortie);
}

// The text of the PDF that Chromium prints of the file `page`, as pdftotext
// reads it back.
std::string texte_imprime(const std::string& dossier, const std::string& page) {
  const std::string pdf = dossier + "/page.pdf";
  std::string c = commande_chromium(dossier, "--no-pdf-header-footer --print-to-pdf='" + pdf + "'", page) +
                  " > /dev/null 2> '" + dossier + "/chromium.log'";
  EXPECT_EQ(std::system(c.c_str()), 0) << lire_fichier(dossier + "/chromium.log");
  // -raw: each cell's lines in order, a hyphen at a line's end kept.
  c = "pdftotext -raw '" + pdf + "' '" + dossier + "/page.txt'";
  EXPECT_EQ(std::system(c.c_str()), 0);
  return lire_fichier(dossier + "/page.txt");
}

// The measures of the file `page` in a 360 px wide frame (light, or dark
// with `sombre`): in "mesures", "largeur SCROLL CLIENT", then one line for
// each text under 4.5:1 against what is behind it and each changed bytes'
// mark under 1.5:1 against its cell; in "bords", one line for each element
// that passes its block's edges; in "marques", the text decoration of <del>
// and <ins> once every background is off.
std::string mesures(const std::string& dossier, const std::string& page, bool sombre,
                    const std::string& quoi = "mesures") {
  std::string cadre = lire_fichier(std::string(KELVANE_DOSSIER_SOURCE) + "/tests/fixtures/mesures_rapport.html");
  const std::string cible = "src=\"PAGE\"";
  cadre.replace(cadre.find(cible), cible.size(), "src=\"file://" + page + "\"");
  ecrire_fichier(dossier + "/mesures.html", cadre);
  const std::string sortie = dossier + "/mesures.dom";
  const std::string c =
      commande_chromium(dossier, std::string("--allow-file-access-from-files --virtual-time-budget=10000 ") +
                                     (sombre ? "--force-dark-mode " : "") + "--dump-dom",
                        dossier + "/mesures.html") +
      " > '" + sortie + "' 2> '" + dossier + "/chromium.log'";
  EXPECT_EQ(std::system(c.c_str()), 0) << lire_fichier(dossier + "/chromium.log");
  const std::string d = lire_fichier(sortie);
  const std::string balise = "<pre id=\"" + quoi + "\">";
  const size_t debut = d.find(balise);
  if (debut == std::string::npos) return "";
  const size_t fin = d.find("</pre>", debut);
  return d.substr(debut + balise.size(), fin - debut - balise.size());
}

// Each element <balise ...>...</balise> of `html`, whole, in order (none
// holds another of its kind).
std::vector<std::string> elements(const std::string& html, const std::string& balise) {
  std::vector<std::string> v;
  size_t i = 0;
  for (;;) {
    i = html.find("<" + balise, i);
    if (i == std::string::npos) break;
    const char apres = html[i + 1 + balise.size()];
    if (apres != '>' && apres != ' ') {
      ++i;
      continue;
    }
    const size_t fin = html.find("</" + balise + ">", i);
    if (fin == std::string::npos) break;
    v.push_back(html.substr(i, fin + balise.size() + 3 - i));
    i = fin;
  }
  return v;
}

// What an element's text is: the tags dropped, the entities decoded.
std::string texte(const std::string& html) {
  std::string t;
  for (size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      continue;
    }
    if (html[i] == '&') {
      const size_t fin = html.find(';', i);
      const std::string entite = html.substr(i + 1, fin - i - 1);
      if (entite == "amp") t += '&';
      else if (entite == "lt") t += '<';
      else if (entite == "gt") t += '>';
      else if (entite == "quot") t += '"';
      else if (entite == "#39") t += '\'';
      else if (entite == "nbsp") t += "\xC2\xA0";
      else t += "&" + entite + ";";
      i = fin;
      continue;
    }
    t += html[i];
  }
  return t;
}

// What lies between an element's opening tag and its closing one.
std::string dedans(const std::string& element) {
  const size_t debut = element.find('>') + 1;
  return element.substr(debut, element.rfind("</") - debut);
}

// The four cells of each row of a side-by-side table: number, text,
// number, text, as their inner HTML; a row of one heading cell (a hunk's
// "@@" line) as that one cell.
std::vector<std::vector<std::string>> rangs(const std::string& table) {
  std::vector<std::vector<std::string>> v;
  for (const std::string& tr : elements(table, "tr")) {
    std::vector<std::string> cellules;
    for (const std::string& td : elements(tr, "td")) cellules.push_back(dedans(td));
    if (cellules.empty()) {
      for (const std::string& th : elements(tr, "th")) cellules.push_back(dedans(th));
    }
    v.push_back(cellules);
  }
  return v;
}

using rang = std::vector<std::string>;

// A difference as the page's summary line names it; its checksums are the
// difference file's. `ddl` is the object's last change the line ends with
// ("" for none), or "?" when it is not checked; `coupe` whether the line
// says its block is cut; `niveau` the class of its level, or "?" when the
// page's is taken.
struct attendue {
  std::string section, nom, etat;
  std::string ddl = "?";
  bool coupe = false;
  std::string niveau = "?";
};

// The levels, worst first, with the words that name them.
const std::vector<std::pair<std::string, std::string>> kNiveaux = {
    {"danger", "donn\xC3\xA9" "es en jeu"},
    {"alerte", "code cass\xC3\xA9"},
    {"attention", "comportement chang\xC3\xA9"},
    {"info", "sans effet sur les donn\xC3\xA9" "es"}};

size_t rang_niveau(const std::string& classe) {
  for (size_t i = 0; i < kNiveaux.size(); ++i) {
    if (kNiveaux[i].first == classe) return i;
  }
  ADD_FAILURE() << "no level " << classe;
  return kNiveaux.size();
}

// The class of the level that a block's summary line shows.
std::string niveau_du_bloc(const std::string& details) {
  const std::string balise = "<span class=\"niveau ";
  const size_t debut = details.find(balise);
  if (debut == std::string::npos) return "";
  const size_t fin = details.find('"', debut + balise.size());
  return details.substr(debut + balise.size(), fin - debut - balise.size());
}

// The checksums of each line of the difference file, by SECTION NAME.
std::map<std::string, std::string> sommes(const std::string& fichier_differences) {
  std::map<std::string, std::string> m;
  for (const ligne_differences& l : lignes_du_fichier_differences(fichier_differences)) m[l.section + " " + l.nom] = l.sommes;
  return m;
}

// A difference file's checksums as the summary line labels them: the file's
// first, then the database's, each only when that side has the object.
std::string etiquetees(const std::string& sommes) {
  const size_t tab = sommes.find('\t');
  const std::string a = sommes.substr(0, 8), b = tab == std::string::npos ? "" : sommes.substr(tab + 1, 8);
  if (sommes.find("(pas dans fichier)") != std::string::npos) return "BDD " + a;
  if (sommes.find("(pas dans BDD)") != std::string::npos) return "Fichier " + a;
  return "Fichier " + b + " BDD " + a;
}

const char kDerniereDdl[] = " derni\xC3\xA8re DDL ";

class Rapport : public test_dossier {
 protected:
  void SetUp() override { ASSERT_FALSE(chromium().empty()) << "no chromium on the PATH (scripts/dependances.sh installs it)"; }
  // The summaries of the page's <details>, as the browser shows them.
  // The blocks come by level, worst first, then in the order of
  // `dans_l_ordre` (the difference file's).
  void resumes_attendus(const std::string& d, const std::vector<attendue>& dans_l_ordre, const std::string& diff) {
    const auto details = elements(d, "details");
    ASSERT_EQ(details.size(), dans_l_ordre.size());
    std::map<std::string, std::string> niveaux_lus;
    for (const std::string& e : details) {
      const std::string resume = texte(elements(e, "summary").at(0)), niveau = niveau_du_bloc(e);
      const std::string mot = kNiveaux.at(rang_niveau(niveau)).second + " ";
      for (const attendue& a : dans_l_ordre) {
        if (resume.compare(0, mot.size() + a.section.size() + a.nom.size() + 2, mot + a.section + " " + a.nom + " ") == 0)
          niveaux_lus[a.section + " " + a.nom] = niveau;
      }
    }
    std::vector<attendue> differences = dans_l_ordre;
    for (attendue& a : differences) {
      if (a.niveau == "?") a.niveau = niveaux_lus[a.section + " " + a.nom];
    }
    std::stable_sort(differences.begin(), differences.end(),
                     [](const attendue& a, const attendue& b) { return rang_niveau(a.niveau) < rang_niveau(b.niveau); });
    const auto s = sommes(diff);
    for (size_t i = 0; i < details.size(); ++i) {
      const attendue& a = differences[i];
      EXPECT_EQ(details[i].find("<details id=\"d" + std::to_string(i + 1) + "\""), 0u) << details[i];
      const auto resume = elements(details[i], "summary");
      ASSERT_EQ(resume.size(), 1u);
      ASSERT_EQ(s.count(a.section + " " + a.nom), 1u) << a.nom;
      std::string lu = texte(resume[0]);
      const std::string debut = kNiveaux.at(rang_niveau(a.niveau)).second + " " + a.section + " " + a.nom + " " +
                                a.etat + " " + etiquetees(s.at(a.section + " " + a.nom));
      EXPECT_NE(resume[0].find("<span class=\"niveau " + a.niveau + "\">"), std::string::npos) << resume[0];
      std::string fin = a.coupe ? " coup\xC3\xA9" : "";
      if (a.ddl == "?") {
        const size_t ddl = lu.find(kDerniereDdl);
        if (ddl != std::string::npos) lu.erase(ddl, lu.size() - fin.size() - ddl);
      } else if (!a.ddl.empty()) {
        fin = kDerniereDdl + a.ddl + fin;
      }
      EXPECT_EQ(lu, debut + fin);
      if (a.ddl != "?" && !a.ddl.empty())
        EXPECT_NE(resume[0].find("<span class=\"ddl\">derni\xC3\xA8re DDL " + a.ddl + "</span>"), std::string::npos);
    }
  }
};

const char kAvant[] =
    "insert into dba_users values ('SCOTT', 'tiger');"
    "insert into dba_tables values ('SCOTT', 'CLIENTS'), ('SCOTT', 'JOURNAL');"
    "insert into dba_tab_columns values ('SCOTT', 'CLIENTS', 'ID', 'NUMBER', 22, 10, 0, 'N', 1, null),"
    " ('SCOTT', 'CLIENTS', 'NOM', 'VARCHAR2', 100, null, null, 'N', 2, null),"
    " ('SCOTT', 'JOURNAL', 'MSG', 'VARCHAR2', 200, null, null, 'Y', 1, null);"
    "insert into dba_indexes values ('SCOTT', 'PK_CLIENTS', 'CLIENTS', 'UNIQUE');"
    "insert into dba_ind_columns values ('SCOTT', 'PK_CLIENTS', 'CLIENTS', 'ID', 1, 'ASC');"
    "insert into dba_source values ('SCOTT', 'P_CALC', 'PROCEDURE', 1, 'procedure p_calc is' || char(10)),"
    " ('SCOTT', 'P_CALC', 'PROCEDURE', 2, '  x number;' || char(10)),"
    " ('SCOTT', 'P_CALC', 'PROCEDURE', 3, 'begin' || char(10)),"
    " ('SCOTT', 'P_CALC', 'PROCEDURE', 4, '  x := 1;' || char(10)),"
    " ('SCOTT', 'P_CALC', 'PROCEDURE', 5, 'end;'),"
    " ('SCOTT', 'F_OLD', 'FUNCTION', 1, 'function f_old return number is begin return 1; end;');"
    "insert into dba_views values ('SCOTT', 'V_A', 'select 1 from dual');"
    "insert into dba_objects values ('SCOTT', 'CLIENTS', 'TABLE', 'VALID', '2026-12-01 09:00:00'),"
    " ('SCOTT', 'JOURNAL', 'TABLE', 'VALID', '2026-12-01 09:00:10'),"
    " ('SCOTT', 'PK_CLIENTS', 'INDEX', 'VALID', '2026-12-01 09:00:20'),"
    " ('SCOTT', 'P_CALC', 'PROCEDURE', 'VALID', '2026-12-01 09:05:00'),"
    " ('SCOTT', 'F_OLD', 'FUNCTION', 'VALID', '2026-12-01 09:05:10'),"
    " ('SCOTT', 'V_A', 'VIEW', 'VALID', '2026-12-01 09:06:00');";

// A week later: a column widened, a procedure edited, a function dropped, a
// view and an index added; the times of last change moved with them.
const char kApres[] =
    "update dba_tab_columns set data_length = 150 where column_name = 'NOM';"
    "update dba_source set text = '  x := 2;' || char(10) || '  commit;' || char(10) where name = 'P_CALC' and line = 4;"
    "delete from dba_source where name = 'F_OLD';"
    "insert into dba_views values ('SCOTT', 'V_NEW', 'select 2 from dual');"
    "insert into dba_indexes values ('SCOTT', 'IX_JOURNAL', 'JOURNAL', 'NONUNIQUE');"
    "insert into dba_ind_columns values ('SCOTT', 'IX_JOURNAL', 'JOURNAL', 'MSG', 1, 'ASC');"
    "update dba_objects set last_ddl_time = '2026-12-18 14:02:11' where object_name = 'CLIENTS';"
    "update dba_objects set last_ddl_time = '2026-12-18 14:03:00' where object_name = 'P_CALC';"
    "delete from dba_objects where object_name = 'F_OLD';"
    "insert into dba_objects values ('SCOTT', 'V_NEW', 'VIEW', 'VALID', '2026-12-18 14:04:30'),"
    " ('SCOTT', 'IX_JOURNAL', 'INDEX', 'VALID', '2026-12-18 14:05:00');";

// The differences of kAvant and kApres, in the difference file's order, with
// the times of their objects (none for the function only in the file) and
// their levels: a column widened is no danger to the rows; the page shows
// it last.
const std::vector<attendue> kDifferences = {
    {"TABLE", "CLIENTS", "modifi\xC3\xA9", "2026-12-18 14:02:11", false, "info"},
    {"INDEX", "JOURNAL.IX_JOURNAL", "nouveau", "2026-12-18 14:05:00", false, "attention"},
    {"PROCEDURE", "P_CALC", "modifi\xC3\xA9", "2026-12-18 14:03:00", false, "attention"},
    {"FUNCTION", "F_OLD", "supprim\xC3\xA9", "", false, "attention"},
    {"VIEW", "V_NEW", "nouveau", "2026-12-18 14:04:30", false, "attention"}};

// The title: the count, the invalid objects, a partial comparison, the
// database, the run's local date and time.
void titre_attendu(const std::string& d, const std::string& debut) {
  EXPECT_TRUE(std::regex_match(texte(elements(d, "title").at(0)),
                               std::regex(debut + " \xE2\x80\x94 scott@base\\.db \xE2\x80\x94 [0-9]{4}-[0-9]{2}-[0-9]{2} "
                                                  "[0-9]{2}:[0-9]{2}")))
      << texte(elements(d, "title").at(0));
}

// The local date and time the file `chemin` was last written, YYYY-MM-DD HH:MM.
std::string date_du_fichier(const std::string& chemin) {
  struct stat etat;
  if (stat(chemin.c_str(), &etat) != 0) return "";
  char texte[32];
  std::strftime(texte, sizeof texte, "%Y-%m-%d %H:%M", std::localtime(&etat.st_mtime));
  return texte;
}

TEST_F(Rapport, EveryStateInSeveralSectionsInTheBrowser) {
  creer_base(dossier_ / "base.db", kAvant);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:old.txt"}).statut, 0);
  creer_base(dossier_ / "base.db", std::string(kAvant) + kApres);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-s", "-q", "-r", "-d:old.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("D\xC3\xA9tail des diff\xC3\xA9rences dans le fichier SCOTT_BASE.DB_DETAIL.DIFF\n"
                          "Rapport dans le fichier SCOTT_BASE.DB_RAPPORT.HTML\n"),
            std::string::npos)
      << r.sortie;
  const std::string d = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
  titre_attendu(d, "5 diff\xC3\xA9rence\\(s\\)");
  EXPECT_NE(d.find("<p class=\"total\">5 diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s)</p>"), std::string::npos);
  EXPECT_NE(d.find("<p class=\"comparaison\">Comparaison BDD scott@base.db   par rapport au fichier old.txt</p>"),
            std::string::npos);
  // What was compared: the database, the file and when it was written, when
  // the report was, how many sections.
  const std::string entete = elements(d, "header").at(0);
  EXPECT_NE(entete.find("<p class=\"bdd\">BDD scott@base.db</p>"), std::string::npos) << entete;
  EXPECT_NE(entete.find("<p class=\"fichier\">Fichier old.txt, modifi\xC3\xA9 le " + date_du_fichier(dossier_ / "old.txt") +
                        "</p>"),
            std::string::npos)
      << entete;
  EXPECT_TRUE(std::regex_search(entete, std::regex("<p class=\"quand\">Comparaison du [0-9]{4}-[0-9]{2}-[0-9]{2} "
                                                   "[0-9]{2}:[0-9]{2} [+-][0-9]{4}</p>")))
      << entete;
  EXPECT_NE(entete.find("<p class=\"sections\">Sections compar\xC3\xA9" "es : 8</p>"), std::string::npos);
  // The times of last change are the database's clock, said once.
  EXPECT_NE(entete.find("<p class=\"legende\">derni\xC3\xA8re DDL (heure de la base) : "), std::string::npos) << entete;
  EXPECT_EQ(d.find("heure de la base"), d.rfind("heure de la base"));
  // One line by level, linked to its first block.
  EXPECT_NE(entete.find("<p class=\"niveaux attention\"><a href=\"#d1\">Comportement chang\xC3\xA9 : 4</a></p>\n"
                        "<p class=\"niveaux info\"><a href=\"#d5\">Sans effet sur les donn\xC3\xA9" "es : 1</a></p>"),
            std::string::npos)
      << entete;
  for (const char* absent : {"avertissement", "filtre", "alerte", "coupe", "invalides", "niveaux danger"})
    EXPECT_EQ(d.find("class=\"" + std::string(absent) + "\""), std::string::npos) << absent;
  resumes_attendus(d, kDifferences, fichier("SCOTT_BASE.DB_DIFF.TXT"));
  // The summary table: each section's counts, linked to its first difference.
  const auto resume = elements(d, "table");
  ASSERT_GE(resume.size(), 1u);
  EXPECT_NE(resume[0].find("class=\"resume\""), std::string::npos);
  const std::vector<rang> attendu_resume = {
      {"<a href=\"#d5\">TABLE</a>", "1", "0", "0"},     {"<a href=\"#d1\">INDEX</a>", "0", "1", "0"},
      {"<a href=\"#d2\">PROCEDURE</a>", "1", "0", "0"}, {"<a href=\"#d3\">FUNCTION</a>", "0", "0", "1"},
      {"<a href=\"#d4\">VIEW</a>", "0", "1", "0"},      {"Total", "2", "2", "1"}};
  auto lignes_resume = rangs(resume[0]);
  ASSERT_FALSE(lignes_resume.empty());
  EXPECT_EQ(lignes_resume.front(), (rang{"Section", "modifi\xC3\xA9", "nouveau", "supprim\xC3\xA9"}));
  lignes_resume.erase(lignes_resume.begin());
  EXPECT_EQ(lignes_resume, attendu_resume);
  // Each difference's side-by-side table, from the detail's hunks; its
  // header row names the object.
  const auto details = elements(d, "details");
  ASSERT_EQ(details.size(), 5u);
  for (const std::string& e : details) EXPECT_EQ(e.find("<details id=\"d"), 0u);
  for (const std::string& e : details) EXPECT_NE(e.substr(0, e.find('>')).find(" open"), std::string::npos);
  const auto cotes = [](const std::string& objet) { return rang{"Fichier \xE2\x80\x94 " + objet, "BDD"}; };
  const std::vector<std::vector<rang>> tables = {
      {cotes("INDEX JOURNAL.IX_JOURNAL"), {"@@ -0,0 +1 @@"}, {"", "", "1", "NONUNIQUE MSG ASC"}},
      {cotes("PROCEDURE P_CALC"),
       {"@@ -1,5 +1,6 @@"},
       {"1", "procedure p_calc is", "1", "procedure p_calc is"},
       {"2", "  x number;", "2", "  x number;"},
       {"3", "begin", "3", "begin"},
       {"4", "  x := <del>1</del>;", "4", "  x := <ins>2</ins>;"},
       {"", "", "5", "  commit;"},
       {"5", "end;", "6", "end;"}},
      {cotes("FUNCTION F_OLD"), {"@@ -1 +0,0 @@"}, {"1", "function f_old return number is begin return 1; end;", "", ""}},
      {cotes("VIEW V_NEW"), {"@@ -0,0 +1 @@"}, {"", "", "1", "select 2 from dual"}},
      {cotes("TABLE CLIENTS"),
       {"@@ -1,2 +1,2 @@"},
       {"1", "ID NUMBER 22 10 0 N", "1", "ID NUMBER 22 10 0 N"},
       {"2", "NOM VARCHAR2 <del>100</del> 0 0 N", "2", "NOM VARCHAR2 <ins>150</ins> 0 0 N"}},
  };
  for (size_t i = 0; i < details.size(); ++i) {
    const auto t = elements(details[i], "table");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NE(t[0].find("class=\"cote-a-cote\""), std::string::npos);
    EXPECT_EQ(rangs(t[0]), tables[i]) << i;
  }
  // The row classes of the procedure's table.
  const auto tr = elements(elements(details[1], "table")[0], "tr");
  ASSERT_EQ(tr.size(), 8u);
  EXPECT_EQ(tr[0], "<tr><th colspan=\"2\">Fichier \xE2\x80\x94 PROCEDURE P_CALC</th><th colspan=\"2\">BDD</th></tr>");
  EXPECT_EQ(tr[1].find("<tr><th colspan=\"4\">@@ -1,5 +1,6 @@</th></tr>"), 0u) << tr[1];
  EXPECT_EQ(tr[5].find("<tr class=\"modifie\">"), 0u);
  EXPECT_EQ(tr[6].find("<tr class=\"ajoute\">"), 0u);
  EXPECT_EQ(elements(elements(details[2], "table")[0], "tr")[2].find("<tr class=\"supprime\">"), 0u);
  // The state words' classes.
  EXPECT_NE(details[4].find("<span class=\"modifie\">modifi\xC3\xA9</span>"), std::string::npos);
  EXPECT_NE(details[0].find("<span class=\"nouveau\">nouveau</span>"), std::string::npos);
  EXPECT_NE(details[2].find("<span class=\"supprime\">supprim\xC3\xA9</span>"), std::string::npos);
  // The widened column in words, above the table's rows.
  EXPECT_NE(details[4].find("<ul class=\"colonnes\">\n<li>colonne NOM \xC3\xA9largie : VARCHAR2(100 \xE2\x86\x92 150 octets)</li>\n</ul>"),
            std::string::npos)
      << details[4];

  // Without -s: the same summaries, no table, closed.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-r", "-d:old.txt", "-o:sans_s.txt"}).statut, 0);
  const std::string d2 = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
  // Without the definitions, nothing tells a widened column from a narrowed one.
  std::vector<attendue> sans_definitions = kDifferences;
  sans_definitions[0].niveau = "attention";
  resumes_attendus(d2, sans_definitions, fichier("SCOTT_BASE.DB_DIFF.TXT"));
  EXPECT_EQ(elements(d2, "table").size(), 1u);
  for (const std::string& e : elements(d2, "details")) {
    EXPECT_EQ(e.substr(0, e.find('>')).find(" open"), std::string::npos);
    EXPECT_NE(e.find("</summary>\n<p class=\"inconnue\">D\xC3\xA9" "finitions non gard\xC3\xA9" "es : relancer avec -s</p>"),
              std::string::npos)
        << e;
  }
}

// A week of table changes: one table with every kind of column change, one
// that only gained nullable columns, one dropped; a procedure edited, a
// table's comment edited.
const char kAvantTables[] =
    "insert into dba_users values ('SCOTT', 'tiger');"
    "insert into dba_tables values ('SCOTT', 'T_AJOUTS'), ('SCOTT', 'T_CHANGES'), ('SCOTT', 'T_VIEILLE');"
    "insert into dba_tab_columns values ('SCOTT', 'T_AJOUTS', 'A', 'NUMBER', 22, 5, 0, 'N', 1, null),"
    " ('SCOTT', 'T_CHANGES', 'ID', 'NUMBER', 22, 10, 0, 'N', 1, null),"
    " ('SCOTT', 'T_CHANGES', 'CODE', 'VARCHAR2', 800, null, null, 'N', 2, null),"
    " ('SCOTT', 'T_CHANGES', 'NOM', 'VARCHAR2', 960, null, null, 'Y', 3, null),"
    " ('SCOTT', 'T_CHANGES', 'MONTANT', 'NUMBER', 22, 10, 0, 'Y', 4, null),"
    " ('SCOTT', 'T_CHANGES', 'TAUX', 'NUMBER', 22, 5, 2, 'Y', 5, null),"
    " ('SCOTT', 'T_CHANGES', 'NOTE', 'VARCHAR2', 4000, null, null, 'Y', 6, null),"
    " ('SCOTT', 'T_CHANGES', 'REF', 'CHAR', 10, null, null, 'N', 7, null),"
    " ('SCOTT', 'T_CHANGES', 'VILLE', 'VARCHAR2', 50, null, null, 'Y', 8, null),"
    " ('SCOTT', 'T_CHANGES', 'ANCIEN', 'DATE', 7, null, null, 'Y', 9, null),"
    " ('SCOTT', 'T_CHANGES', 'LIBELLE', 'VARCHAR2', 100, null, null, 'Y', 10, null),"
    " ('SCOTT', 'T_CHANGES', 'CREE', 'DATE', 7, null, null, 'N', 11, null),"
    " ('SCOTT', 'T_CHANGES', 'MODIFIE', 'TIMESTAMP(6)', 11, null, 6, 'Y', 12, null),"
    " ('SCOTT', 'T_VIEILLE', 'X', 'NUMBER', 22, null, null, 'Y', 1, null);"
    "insert into dba_source values ('SCOTT', 'P_X', 'PROCEDURE', 1, 'procedure p_x is begin null; end;');"
    "insert into dba_tab_comments values ('SCOTT', 'T_AJOUTS', 'TABLE', 'Les ajouts');";

const char kApresTables[] =
    "delete from dba_tab_columns where table_name = 'T_CHANGES' and column_name = 'ANCIEN';"
    "delete from dba_tables where table_name = 'T_VIEILLE';"
    "delete from dba_tab_columns where table_name = 'T_VIEILLE';"
    "update dba_tab_columns set data_length = 400 where column_name = 'CODE';"
    "update dba_tab_columns set data_length = 2000 where column_name = 'NOM';"
    "update dba_tab_columns set data_precision = 12, data_scale = 2 where column_name = 'MONTANT';"
    "update dba_tab_columns set data_precision = 4 where column_name = 'TAUX';"
    "update dba_tab_columns set data_type = 'CLOB' where column_name = 'NOTE';"
    "update dba_tab_columns set nullable = 'Y' where column_name = 'REF';"
    "update dba_tab_columns set nullable = 'N' where column_name = 'VILLE';"
    "update dba_tab_columns set data_length = 150, nullable = 'N', column_id = 9 where column_name = 'LIBELLE';"
    "update dba_tab_columns set column_id = 10 where column_name = 'MODIFIE';"
    "insert into dba_tab_columns values ('SCOTT', 'T_CHANGES', 'PAYS', 'CHAR', 2, null, null, 'N', 12, null),"
    " ('SCOTT', 'T_AJOUTS', 'B', 'VARCHAR2', 30, null, null, 'Y', 2, null),"
    " ('SCOTT', 'T_AJOUTS', 'C', 'DATE', 7, null, null, 'Y', 3, null);"
    "update dba_source set text = 'procedure p_x is begin commit; end;' where name = 'P_X';"
    "update dba_tab_comments set comments = 'Les ajouts du mois' where table_name = 'T_AJOUTS';";

// Each table change in words; the dangerous first: the narrowed and the
// dropped tables, then the edited procedure, then what the rows do not feel.
TEST_F(Rapport, EachTableChangeInWordsTheDangerousFirst) {
  creer_base(dossier_ / "base.db", kAvantTables);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
  creer_base(dossier_ / "base.db", std::string(kAvantTables) + kApresTables);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-r", "-d:old.txt"}).statut, 0);
  const std::string d = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
  resumes_attendus(d,
                   {{"TABLE", "T_AJOUTS", "modifi\xC3\xA9", "", false, "info"},
                    {"TABLE", "T_CHANGES", "modifi\xC3\xA9", "", false, "danger"},
                    {"TABLE", "T_VIEILLE", "supprim\xC3\xA9", "", false, "danger"},
                    {"PROCEDURE", "P_X", "modifi\xC3\xA9", "", false, "attention"},
                    {"COMMENT", "T_AJOUTS", "modifi\xC3\xA9", "", false, "info"}},
                   fichier("SCOTT_BASE.DB_DIFF.TXT"));
  const auto details = elements(d, "details");
  ASSERT_EQ(details.size(), 5u);
  const auto lignes_colonnes = [](const std::string& bloc) {
    std::vector<std::string> v;
    for (const std::string& ul : elements(bloc, "ul")) {
      EXPECT_EQ(ul.find("<ul class=\"colonnes\">"), 0u) << ul;
      for (const std::string& li : elements(ul, "li")) v.push_back(texte(li));
    }
    return v;
  };
  const char* fleche = " \xE2\x86\x92 ";
  EXPECT_EQ(lignes_colonnes(details[0]),
            (std::vector<std::string>{
                std::string("colonne CODE r\xC3\xA9tr\xC3\xA9" "cie : VARCHAR2(800") + fleche + "400 octets)",
                std::string("colonne NOM \xC3\xA9largie : VARCHAR2(960") + fleche + "2000 octets)",
                std::string("colonne MONTANT \xC3\xA9largie : NUMBER(10)") + fleche + "NUMBER(12,2)",
                std::string("colonne TAUX r\xC3\xA9tr\xC3\xA9" "cie : NUMBER(5,2)") + fleche + "NUMBER(4,2)",
                std::string("colonne NOTE : type VARCHAR2") + fleche + "CLOB",
                std::string("colonne REF : NOT NULL") + fleche + "NULL",
                std::string("colonne VILLE : NULL") + fleche + "NOT NULL",
                "colonne ANCIEN supprim\xC3\xA9" "e",
                std::string("colonne LIBELLE : VARCHAR2(100 octets)") + fleche + "VARCHAR2(150 octets) NOT NULL",
                std::string("colonne MODIFIE d\xC3\xA9plac\xC3\xA9" "e : 12") + fleche + "10",
                "colonne PAYS ajout\xC3\xA9" "e : CHAR(2 octets) NOT NULL"}));
  EXPECT_TRUE(lignes_colonnes(details[1]).empty());
  EXPECT_TRUE(lignes_colonnes(details[2]).empty());
  EXPECT_EQ(lignes_colonnes(details[3]),
            (std::vector<std::string>{"colonne B ajout\xC3\xA9" "e : VARCHAR2(30 octets)", "colonne C ajout\xC3\xA9" "e : DATE"}));
  // The words stand above the rows, which stay the definitions' lines.
  EXPECT_LT(details[0].find("<ul class=\"colonnes\">"), details[0].find("<table"));
  const auto rangs_changes = rangs(elements(details[0], "table").at(0));
  EXPECT_NE(std::find(rangs_changes.begin(), rangs_changes.end(),
                      rang{"2", "CODE VARCHAR2 <del>800</del> 0 0 N", "2", "CODE VARCHAR2 <ins>400</ins> 0 0 N"}),
            rangs_changes.end());
  // The header: one line by level, the worst in red, each to its first block.
  const std::string entete = elements(d, "header").at(0);
  EXPECT_NE(entete.find("<p class=\"niveaux danger\"><a href=\"#d1\">Donn\xC3\xA9" "es en jeu : 2</a></p>\n"
                        "<p class=\"niveaux attention\"><a href=\"#d3\">Comportement chang\xC3\xA9 : 1</a></p>\n"
                        "<p class=\"niveaux info\"><a href=\"#d4\">Sans effet sur les donn\xC3\xA9" "es : 2</a></p>\n"),
            std::string::npos)
      << entete;
  // With -x, how many objects the database holds invalid: none here.
  EXPECT_NE(entete.find("<p class=\"invalides\">0 objet(s) invalide(s) en base</p>"), std::string::npos);
  titre_attendu(d, "5 diff\xC3\xA9rence\\(s\\)");
}

TEST_F(Rapport, HostileNamesAndLinesAreText) {
  const std::string avant =
      "insert into dba_users values ('SCOTT', 'tiger');"
      "insert into dba_source values ('SCOTT', 'P', 'PROCEDURE', 1, '</td></table><script>alert(1)</script>'),"
      " ('SCOTT', 'Q', 'PROCEDURE', 1, 'a\"b''c&amp;d');";
  creer_base(dossier_ / "base.db", avant);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:x<i>'.txt"}).statut, 0);
  creer_base(dossier_ / "base.db",
             avant +
                 "update dba_source set text = 'x\x01\x80\x85\x81\t<iframe src=\"javascript:alert(2)\">' where name = 'P';"
                 "insert into dba_tables values ('SCOTT', '<img src=x onerror=alert(1)>');"
                 "insert into dba_tab_columns values ('SCOTT', '<img src=x onerror=alert(1)>', '\" onclick=\"alert(3)',"
                 " 'CHAR', 1, null, null, 'Y', 1, null);");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-s", "-q", "-r", "-d:x<i>'.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string page = fichier("SCOTT_BASE.DB_RAPPORT.HTML");
  const std::string d = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
  // No element the texts would have made.
  for (const char* balise : {"<script", "<img", "<iframe", "<i>", "<object", "<embed", "<form"})
    EXPECT_EQ(d.find(balise), std::string::npos) << balise;
  for (const std::string& e : elements(d, "td")) EXPECT_EQ(e.substr(0, e.find('>')).find("onclick"), std::string::npos);
  titre_attendu(d, "2 diff\xC3\xA9rence\\(s\\)");
  resumes_attendus(d, {{"TABLE", "<img src=x onerror=alert(1)>", "nouveau"}, {"PROCEDURE", "P", "modifi\xC3\xA9"}},
                   fichier("SCOTT_BASE.DB_DIFF.TXT"));
  const auto details = elements(d, "details");
  ASSERT_EQ(details.size(), 2u);
  // The new table, no danger, comes after the changed procedure.
  const auto table = rangs(elements(details[1], "table").at(0));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(texte(table[2][3]), "\" onclick=\"alert(3) CHAR 1 0 0 Y");
  const auto p = rangs(elements(details[0], "table").at(0));
  ASSERT_EQ(p.size(), 3u);
  ASSERT_EQ(p[2].size(), 4u);
  EXPECT_EQ(texte(p[2][1]), "</td></table><script>alert(1)</script>");
  // The Windows-1252 bytes as the code page has them, a control character
  // as its picture, the tab kept.
  EXPECT_EQ(texte(p[2][3]),
            "x\xE2\x90\x81\xE2\x82\xAC\xE2\x80\xA6\xC2\x81\t<iframe src=\"javascript:alert(2)\">");
  // The page is inert: of its tags (every "<" of the page opens one), none
  // is a script, a frame, an object or a form, none has a handler or a
  // source, and a link goes only to an anchor of the page; its one style
  // holds no URL.
  for (size_t i = page.find('<'); i != std::string::npos; i = page.find('<', i + 1)) {
    const std::string balise = page.substr(i, page.find('>', i) + 1 - i);
    for (const char* interdit : {"<script", "<iframe", "<object", "<embed", "<form", "<img", " src=", " on",
                                 "javascript:", "http:", "https:"})
      EXPECT_EQ(balise.find(interdit), std::string::npos) << balise;
    if (balise.find("href=") != std::string::npos) EXPECT_NE(balise.find("href=\"#d"), std::string::npos) << balise;
  }
  const auto style = elements(page, "style");
  ASSERT_EQ(style.size(), 1u);
  for (const char* interdit : {"url(", "@import", "http:", "https:", "//"})
    EXPECT_EQ(style[0].find(interdit), std::string::npos) << interdit;
}

TEST_F(Rapport, AnEmptyComparison) {
  creer_base(dossier_ / "base.db", kAvant);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:old.txt"}).statut, 0);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-s", "-q", "-r", "-d:old.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string d = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
  EXPECT_TRUE(elements(d, "details").empty());
  EXPECT_NE(d.find("<p class=\"total\">Aucune diff\xC3\xA9rence constat\xC3\xA9" "e</p>"), std::string::npos) << d;
  auto lignes = rangs(elements(d, "table").at(0));
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[1], (rang{"Total", "0", "0", "0"}));
}

TEST_F(Rapport, TheDemosReportAndItsPicture) {
  const std::string demo = lire_fichier(std::string(KELVANE_DOSSIER_SOURCE) + "/demo/demo.sql");
  creer_base(dossier_ / "base.db", demo);
  ASSERT_EQ(lancer_ici({"demo/demo@base.db", "-x", "-s", "-q"}).statut, 0);
  // As the demo does: the first image was taken before the week's changes.
  ASSERT_EQ(std::system(("touch -d '2026-12-14 18:00:00' '" + (dossier_ / "DEMO_BASE.DB.TXT") + "'").c_str()), 0);
  creer_base(dossier_ / "base.db", demo + lire_fichier(std::string(KELVANE_DOSSIER_SOURCE) + "/demo/evolution.sql"));
  const resultat r = lancer_ici({"demo/demo@base.db", "-x", "-s", "-q", "-r", "-d:DEMO_BASE.DB.TXT"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string d = dom(dossier_.chemin, dossier_ / "DEMO_BASE.DB_RAPPORT.HTML");
  // Each object's time of last change, as the stand-in holds it; none for
  // the dropped view; the grant, the default, the comment and the column's
  // property show their table's, the view's columns their view's.
  resumes_attendus(d,
                   {{"TABLE", "CLIENTS", "modifi\xC3\xA9", "2026-12-15 08:31:04"},
                    {"TABLE", "PROMOTIONS", "nouveau", "2026-12-14 22:04:00"},
                    {"PROCEDURE", "PURGER_JOURNAL", "modifi\xC3\xA9", "2026-12-14 22:05:40"},
                    {"VIEW", "V_STOCK_PRODUITS", "supprim\xC3\xA9", ""},
                    {"GRANT", "CLIENTS", "supprim\xC3\xA9", "2026-12-15 08:31:04"},
                    {"JOB", "J_PURGE_JOURNAL", "modifi\xC3\xA9", "2026-12-15 07:55:00"},
                    {"COLUMN DEFAULT", "COMMANDES.STATUT", "modifi\xC3\xA9", "2026-12-14 22:06:12"},
                    {"STATUS", "PACKAGE BODY PKG_FACTURATION", "devenu invalide", "2026-12-14 22:10:45"},
                    {"COMMENT", "CLIENTS.EMAIL", "modifi\xC3\xA9", "2026-12-15 08:31:04"},
                    {"TRIGGER SOURCE", "TRG_COMMANDES_AU", "modifi\xC3\xA9", "2026-12-14 22:07:30"},
                    {"VIEW COLUMNS", "V_COMMANDES_CLIENTS", "modifi\xC3\xA9", "2026-12-14 22:08:05"},
                    {"VIEW COLUMNS", "V_STOCK_PRODUITS", "supprim\xC3\xA9", ""},
                    {"COLUMN PROPERTIES", "PRODUITS.LIBELLE", "supprim\xC3\xA9", "2026-12-14 22:03:10"}},
                   fichier("DEMO_BASE.DB_DIFF.TXT"));
  // The body left invalid in red, first, and said in the header.
  EXPECT_NE(elements(d, "details").at(0).find("<span class=\"alerte\">devenu invalide</span>"), std::string::npos);
  EXPECT_NE(elements(d, "details").at(0).find("<span class=\"niveau alerte\">code cass\xC3\xA9</span>"), std::string::npos);
  const std::string entete = elements(d, "header").at(0);
  EXPECT_NE(entete.find("<p class=\"alerte\">1 objet(s) devenu(s) invalide(s)</p>"), std::string::npos) << entete;
  EXPECT_NE(entete.find("<p class=\"sections\">Sections compar\xC3\xA9" "es : " + std::to_string(kNombreSectionsX) +
                        "</p>"),
            std::string::npos)
      << entete;
  // Its story holds: every change the page dates came after the first image.
  EXPECT_NE(entete.find("<p class=\"fichier\">Fichier DEMO_BASE.DB.TXT, modifi\xC3\xA9 le 2026-12-14 18:00</p>"),
            std::string::npos)
      << entete;
  for (const std::string& ddl : elements(d, "span")) {
    if (ddl.find("class=\"ddl\"") != std::string::npos) EXPECT_GT(texte(ddl), "derni\xC3\xA8re DDL 2026-12-14 18:00") << ddl;
  }
  // After the body, the nine that change behaviour; then the table.
  const auto clients = rangs(elements(elements(d, "details").at(10), "table").at(0));
  ASSERT_GE(clients.size(), 4u);
  EXPECT_EQ(clients[3], (rang{"2", "NOM VARCHAR2 <del>100</del> 0 0 N", "2", "NOM VARCHAR2 <ins>150</ins> 0 0 N"}));
  // A picture of it, at a fixed window size.
  const std::string png = dossier_ / "rapport.png";
  const std::string c = commande_chromium(dossier_.chemin, "--window-size=1200,900 --screenshot='" + png + "'",
                                          dossier_ / "DEMO_BASE.DB_RAPPORT.HTML") +
                        " > /dev/null 2>&1";
  ASSERT_EQ(std::system(c.c_str()), 0);
  const std::string image = lire_fichier(png);
  ASSERT_GT(image.size(), 10000u);
  EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1A\n");
}

// The lines of the difference file, in order, with the state their
// checksums say.
std::vector<attendue> lignes_differences(const std::string& fichier_differences) {
  std::vector<attendue> v;
  for (const ligne_differences& l : lignes_du_fichier_differences(fichier_differences)) {
    const bool statut = l.section == "STATUS";
    const char* etat = l.sommes.find("(pas dans fichier)") != std::string::npos
                           ? (statut ? "devenu invalide" : "nouveau")
                       : l.sommes.find("(pas dans BDD)") != std::string::npos
                           ? (statut ? "plus invalide" : "supprim\xC3\xA9")
                       : l.sommes.find("\t(texte seul)") != std::string::npos
                           ? "texte seul"
                           : (statut ? "autres erreurs" : "modifi\xC3\xA9");
    v.push_back({l.section, l.nom, etat});
  }
  return v;
}

// What the change board gets on paper and on a phone: on paper, every
// line of both sides of every table (each of its words), the lines that
// differ marked without colour; at 360 px the page does not scroll
// sideways; every text readable in both colour schemes.
TEST_F(Rapport, OnPaperOnAPhoneInBothColourSchemes) {
  const std::string demo = lire_fichier(std::string(KELVANE_DOSSIER_SOURCE) + "/demo/demo.sql");
  struct cas {
    std::string avant, apres, connexion, page;
  };
  const std::vector<cas> pages = {
      {demo, demo + lire_fichier(std::string(KELVANE_DOSSIER_SOURCE) + "/demo/evolution.sql"), "demo/demo@base.db",
       "DEMO_BASE.DB_RAPPORT.HTML"},
      {kAvantTables, std::string(kAvantTables) + kApresTables, "scott/tiger@base.db", "SCOTT_BASE.DB_RAPPORT.HTML"},
      {kAvant, std::string(kAvant) + kApres, "scott/tiger@base.db", "SCOTT_BASE.DB_RAPPORT.HTML"},
  };
  for (const cas& c : pages) {
    SCOPED_TRACE(c.page);
    creer_base(dossier_ / "base.db", c.avant);
    ASSERT_EQ(lancer_ici({c.connexion, "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
    creer_base(dossier_ / "base.db", c.apres);
    ASSERT_EQ(lancer_ici({c.connexion, "-x", "-s", "-q", "-r", "-d:old.txt"}).statut, 0);
    const std::string page = dossier_ / c.page;
    // The words as printed, a word that a cell's edge wrapped joined again.
    std::string papier;
    for (const char o : texte_imprime(dossier_.chemin, page)) {
      if (o != ' ' && o != '\n' && o != '\f') papier += o;
    }
    size_t mots = 0;
    for (const std::string& table : elements(dom(dossier_.chemin, page), "table")) {
      if (table.find("cote-a-cote") == std::string::npos) continue;
      for (const rang& r : rangs(table)) {
        if (r.size() != 4) continue;
        for (const size_t k : {size_t{1}, size_t{3}}) {
          std::istringstream ligne(texte(r[k]));
          std::string mot;
          while (ligne >> mot) {
            ++mots;
            EXPECT_NE(papier.find(mot), std::string::npos) << mot;
          }
        }
      }
    }
    EXPECT_GT(mots, 20u);
    EXPECT_NE(papier.find("\xE2\x88\x92"), std::string::npos);  // the "−" before a removed line's number
    for (const bool sombre : {false, true}) {
      SCOPED_TRACE(sombre ? "sombre" : "clair");
      const std::string m = mesures(dossier_.chemin, page, sombre);
      std::istringstream lignes(m);
      std::string largeur, scroll, client;
      lignes >> largeur >> scroll >> client;
      EXPECT_EQ(largeur, "largeur") << m;
      EXPECT_EQ(scroll, client) << m;
      EXPECT_EQ(m.find('\n'), std::string::npos) << m;
      // Stacked rows: nothing of either side is clipped or passes its block.
      EXPECT_EQ(mesures(dossier_.chemin, page, sombre, "bords"), "");
      // Compile errors are the database's words, neither removed nor added.
      EXPECT_EQ(mesures(dossier_.chemin, page, sombre, "statut"), "");
    }
    // Backgrounds off, as a printer's dialog has them: the marks still show.
    EXPECT_EQ(mesures(dossier_.chemin, page, false, "marques"), "DEL line-through\nINS underline");
    std::string sans_fond = lire_fichier(page);
    sans_fond.replace(sans_fond.find("</head>"), 0, "<style>* { background: none !important }</style>");
    ecrire_fichier(dossier_ / "sans_fond.html", sans_fond);
    std::string imprime;
    for (const char o : texte_imprime(dossier_.chemin, dossier_ / "sans_fond.html")) {
      if (o != ' ' && o != '\n' && o != '\f') imprime += o;
    }
    EXPECT_NE(imprime.find("BDD"), std::string::npos);
  }
  // Without -s, the closed blocks open on paper too: each one's line is there.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-r", "-d:old.txt", "-o:sans_s.txt"}).statut, 0);
  const std::string papier = texte_imprime(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
  size_t lignes = 0;
  for (size_t i = papier.find("non gard"); i != std::string::npos; i = papier.find("non gard", i + 1)) ++lignes;
  EXPECT_EQ(lignes, kDifferences.size()) << papier;
}

// What the header says of what was compared: the sections of an -x image
// that a run without -x does not read, in the file's order; the rules of
// -f:; the schema of -u:.
TEST_F(Rapport, TheHeaderSaysWhatWasCompared) {
  creer_base(dossier_ / "base.db", std::string(kAvant) +
                                       "insert into dba_users values ('DBA_USER', 'dba');"
                                       "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-q", "-o:old.txt"}).statut, 0);
  ecrire_fichier(dossier_ / "regles", "VIEW:V_*\n");
  struct cas {
    std::vector<std::string> args;
    std::vector<std::string> presents, absents;
  };
  // Every section of -x, in order.
  std::string de_x;
  for (int i = kNombreSectionsDeBase; i < kNombreSectionsX; ++i) de_x += std::string(de_x.empty() ? "" : ", ") + kSections[i];
  const std::string non_comparees =
      "<p class=\"avertissement\">Comparaison partielle : sections du fichier non compar\xC3\xA9" "es : " + de_x +
      "</p>";
  const std::vector<cas> tous = {
      {{"scott/tiger@base.db", "-q", "-r", "-d:old.txt", "-o:new.txt"},
       {non_comparees, "<p class=\"sections\">Sections compar\xC3\xA9" "es : 8</p>", "<p class=\"bdd\">BDD scott@base.db</p>"},
       {"class=\"filtre\""}},
      {{"scott/tiger@base.db", "-x", "-q", "-r", "-d:old.txt", "-o:new.txt", "-f:regles"},
       {"<p class=\"sections\">Sections compar\xC3\xA9" "es : " + std::to_string(kNombreSectionsX) + "</p>",
        "<p class=\"filtre\">Filtre regles : 1 objet(s) laiss\xC3\xA9(s) de c\xC3\xB4t\xC3\xA9</p>"},
       {"class=\"avertissement\""}},
      {{"dba_user/dba@base.db", "-u:scott", "-x", "-q", "-r", "-d:old.txt", "-o:new.txt"},
       {"<p class=\"bdd\">BDD dba_user@base.db, sch\xC3\xA9ma SCOTT</p>"},
       {"class=\"avertissement\"", "class=\"filtre\""}},
  };
  for (const cas& c : tous) {
    SCOPED_TRACE(c.args.back());
    const resultat r = lancer_ici(c.args);
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::string entete =
        elements(dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML"), "header").at(0);
    for (const std::string& p : c.presents) EXPECT_NE(entete.find(p), std::string::npos) << p << "\n" << entete;
    for (const std::string& a : c.absents) EXPECT_EQ(entete.find(a), std::string::npos) << a;
    // The warning readable in both schemes.
    for (const bool sombre : {false, true}) {
      const std::string m = mesures(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML", sombre);
      EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    }
    // The title says a partial comparison too.
    const std::string titre = texte(elements(dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML"), "title").at(0));
    EXPECT_EQ(titre.find(", comparaison partielle \xE2\x80\x94 "), &c == &tous[0] ? titre.find(", ") : std::string::npos)
        << titre;
  }
}

// STATUS speaks its own words: an object become invalid in red, and
// counted in the header; one no longer invalid; one with other errors.
TEST_F(Rapport, StatusSpeaksItsOwnWords) {
  const std::string statut = fixture("statut");
  creer_base(dossier_ / "base.db", statut);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-q", "-o:old.txt"}).statut, 0);
  creer_base(dossier_ / "base.db", statut +
                                       "update dba_objects set status = 'VALID' where object_name = 'V_CLIENTS';"
                                       "update dba_objects set status = 'INVALID' where object_name = 'P_OK';"
                                       "update dba_errors set line = 13 where name = 'PKG_FACTURATION' and attribute = 'ERROR';");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-q", "-r", "-d:old.txt"}).statut, 0);
  const std::string d = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
  std::vector<attendue> attendues;
  for (const attendue& a : lignes_differences(fichier("SCOTT_BASE.DB_DIFF.TXT"))) {
    if (a.section == "STATUS") attendues.push_back(a);
  }
  ASSERT_EQ(attendues.size(), 3u);
  EXPECT_EQ(attendues[0].nom, "PACKAGE BODY PKG_FACTURATION");
  EXPECT_EQ(attendues[0].etat, "autres erreurs");
  attendues[0].ddl = "2026-12-22 18:40:12";
  EXPECT_EQ(attendues[1].nom, "PROCEDURE P_OK");
  EXPECT_EQ(attendues[1].etat, "devenu invalide");
  attendues[1].ddl = "";
  EXPECT_EQ(attendues[2].nom, "VIEW V_CLIENTS");
  EXPECT_EQ(attendues[2].etat, "plus invalide");
  attendues[2].ddl = "2026-12-22 18:41:30";
  std::string statuts;
  for (const std::string& e : elements(d, "details")) {
    if (e.find("<b>STATUS</b>") != std::string::npos) statuts += e;
  }
  resumes_attendus("<html>" + statuts + "</html>", attendues, fichier("SCOTT_BASE.DB_DIFF.TXT"));
  EXPECT_NE(statuts.find("<span class=\"alerte\">devenu invalide</span>"), std::string::npos);
  EXPECT_NE(statuts.find("<span class=\"corrige\">plus invalide</span>"), std::string::npos);
  EXPECT_NE(statuts.find("<span class=\"modifie\">autres erreurs</span>"), std::string::npos);
  const std::string entete = elements(d, "header").at(0);
  EXPECT_NE(entete.find("<p class=\"alerte\">1 objet(s) devenu(s) invalide(s)</p>\n"
                        "<p class=\"alerte\">1 objet(s) encore invalide(s), avec d'autres erreurs</p>\n"
                        "<p class=\"invalides\">2 objet(s) invalide(s) en base</p>\n"
                        "<p class=\"niveaux alerte\"><a href=\"#d1\">Code cass\xC3\xA9 : 2</a></p>\n"
                        "<p class=\"niveaux info\"><a href=\"#d3\">Sans effet sur les donn\xC3\xA9" "es : 1</a></p>\n"),
            std::string::npos)
      << entete;
  titre_attendu(d, "3 diff\xC3\xA9rence\\(s\\), 2 invalide\\(s\\)");
  // The summary table counts STATUS in its own words.
  const auto resume = rangs(elements(d, "table").at(0));
  ASSERT_EQ(resume.size(), 3u);
  EXPECT_EQ(resume[1], (rang{"<a href=\"#d1\">STATUS</a>", "1 autres erreurs", "1 devenu invalide", "1 plus invalide"}));
}

// A rewrite of 1,200 lines: the block shows its table's first rows, every
// one a pair, says it is cut, and the header counts it.
TEST_F(Rapport, ACutBlockKeepsWholeRows) {
  std::string avant = "insert into dba_users values ('SCOTT', 'tiger');", apres = avant;
  for (int i = 1; i <= 1200; ++i) {
    const std::string n = std::to_string(i);
    avant += "insert into dba_source values ('SCOTT', 'P_LONGUE', 'PROCEDURE', " + n + ", '  x := 1; -- " + n +
             "' || char(10));";
    apres += "insert into dba_source values ('SCOTT', 'P_LONGUE', 'PROCEDURE', " + n + ", '  y := 2; -- " + n +
             "' || char(10));";
  }
  creer_base(dossier_ / "base.db", avant);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:old.txt"}).statut, 0);
  creer_base(dossier_ / "base.db", apres);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-r", "-d:old.txt"}).statut, 0);
  const std::string d = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
  resumes_attendus(d, {{"PROCEDURE", "P_LONGUE", "modifi\xC3\xA9", "", true}}, fichier("SCOTT_BASE.DB_DIFF.TXT"));
  EXPECT_NE(elements(d, "header").at(0).find("<p class=\"coupe\">1 bloc(s) coup\xC3\xA9(s)</p>"), std::string::npos);
  const auto lignes = rangs(elements(elements(d, "details").at(0), "table").at(0));
  ASSERT_EQ(lignes.size(), 1003u);
  EXPECT_EQ(lignes[1], (rang{"@@ -1,1200 +1,1200 @@"}));
  for (size_t i = 2; i < 1002; ++i) {
    const std::string n = std::to_string(i - 1);
    EXPECT_EQ(lignes[i], (rang{n, "  <del>x := 1</del>; -- " + n, n, "  <ins>y := 2</ins>; -- " + n})) << i;
  }
  EXPECT_EQ(lignes[1002],
            (rang{"\xE2\x80\xA6 400 lignes de plus (200 du fichier, 200 de la base) dans le fichier "
                  "SCOTT_BASE.DB_DETAIL.DIFF"}));
}

// With -x, -f:, -u: and -e, on random schemas and their changes: exactly
// the differences of the difference file, in its order.
TEST_F(Rapport, TheDifferencesOfTheDifferenceFileWhateverTheSwitches) {
  const std::string comptes =
      "insert into dba_users values ('SCOTT', 'tiger'), ('DBA_USER', 'dba');"
      "insert into dba_role_privs values ('DBA_USER', 'DBA');";
  ecrire_fichier(dossier_ / "regles", "FUNCTION:*\nINDEX:*.SYS_C*\n*:T*\n!TABLE:T1*\n");
  for (unsigned int essai = 0; essai < 4; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    std::vector<std::string> options = {essai % 2 == 0 ? "scott/tiger@base.db" : "dba_user/dba@base.db", "-q", "-s",
                                        "-x"};
    if (essai % 2 == 1) options.push_back("-u:scott");
    if (essai >= 2) options.push_back("-f:regles");
    creer_base(dossier_ / "base.db", comptes + generateur(essai + 40, "SCOTT").sql());
    std::vector<std::string> hier = options;
    hier.push_back("-o:hier.txt");
    ASSERT_EQ(lancer_ici(hier).statut, 0);
    creer_base(dossier_ / "base.db", comptes + generateur(essai + 80, "SCOTT").sql());
    std::vector<std::string> ce_soir = options;
    ce_soir.insert(ce_soir.end(), {"-d:hier.txt", "-r", "-e"});
    const resultat r = lancer_ici(ce_soir);
    ASSERT_NE(r.statut, 1) << r.sortie;
    const std::string diff = fichier("SCOTT_BASE.DB_DIFF.TXT");
    const std::vector<attendue> attendues = lignes_differences(diff);
    EXPECT_FALSE(attendues.empty());
    resumes_attendus(dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML"), attendues, diff);
  }
}

// With -r the run asks, after the sections (and after what -b asks), when
// each object last changed; that query failing stops the run as a section
// that cannot be read does; a dictionary without the times shows none.
TEST_F(Rapport, TheTimesOfLastChangeAreAskedAfterTheSections) {
  creer_base(dossier_ / "base.db", std::string(kAvant) +
                                       "insert into dba_users values ('DBA_USER', 'dba');"
                                       "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:old.txt"}).statut, 0);
  const std::string requete = "select object_type, object_name, to_char(last_ddl_time, 'YYYY-MM-DD HH24:MI:SS') from ";
  struct cas {
    std::vector<std::string> args;
    std::string objets;  // the query, in the trace
    bool retour;         // with -b: its two queries come before
  };
  for (const cas& c : std::vector<cas>{
           {{"scott/tiger@base.db", "-s", "-q", "-r", "-b", "-d:old.txt", "-o:new.txt"},
            "OCI_ExecuteStmt\t" + requete + "user_objects", true},
           {{"dba_user/dba@base.db", "-u:scott", "-q", "-r", "-d:old.txt", "-o:new.txt"},
            "OCI_Prepare\t" + requete + "dba_objects where owner = :owner", false}}) {
    SCOPED_TRACE(c.args[0]);
    std::remove((dossier_ / "trace").c_str());
    const resultat r = lancer_ici(c.args, {{"KELVANE_STANDIN_TRACE", dossier_ / "trace"}});
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> vues = requetes_de_la_trace(fichier("trace"));
    ASSERT_GE(vues.size(), 4u);
    EXPECT_EQ(vues[vues.size() - 1], "OCI_ConnectionFree");
    EXPECT_EQ(vues[vues.size() - 2], c.objets);
    if (c.retour) {
      EXPECT_EQ(vues[vues.size() - 4], "OCI_ExecuteStmt\tselect global_name from global_name");
    } else {
      EXPECT_NE(vues[vues.size() - 3].find("dba_views"), std::string::npos) << vues[vues.size() - 3];
    }
  }

  // Its failure: status 1, the previous image untouched, no report.
  const std::string ancienne = fichier("old.txt");
  std::remove((dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML").c_str());
  creer_base(dossier_ / "base.db", std::string(kAvant) + kApres +
                                       "insert into standin_faults values ('execute', 'last_ddl_time', null, 942,"
                                       " 'ORA-00942: table or view does not exist');");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-s", "-q", "-r", "-d:old.txt", "-o:old.txt"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_NE(r.sortie.find("Erreur de lecture de la section OBJECTS 942 : ORA-00942: table or view does not exist\n"
                          "Image incompl\xC3\xA8te, fichier old.txt non \xC3\xA9" "crit\n"),
            std::string::npos)
      << r.sortie;
  EXPECT_EQ(fichier("old.txt"), ancienne);
  EXPECT_FALSE(existe(dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML"));

  // A dictionary made before the times were kept: the same page, no time.
  creer_base(dossier_ / "base.db", std::string(kAvant) + kApres +
                                       "drop table dba_objects;"
                                       "create table dba_objects (owner text, object_name text, object_type text,"
                                       " status text);");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-r", "-d:old.txt", "-o:new.txt"}).statut, 0);
  std::vector<attendue> sans_dates = kDifferences;
  for (attendue& a : sans_dates) a.ddl = "";
  resumes_attendus(dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML"), sans_dates,
                   fichier("SCOTT_BASE.DB_DIFF.TXT"));
}

TEST_F(Rapport, RefusedWithoutAComparison) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"scott/tiger@base.db", "-r"},
                                               std::vector<std::string>{"scott/tiger@base.db", "-s", "-r", "-x"}}) {
    const resultat r = lancer_ici(args);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie,
              "kelvane v0.6 - r\xC3\xA9" "alisation d'image texte d'une BDD\n\n"
              "L'option -r va avec -d:\n"
              "Usage : kelvane user/pwd@TNS [-o:nom_fichier_resultat] [-d:nom_fichier_a_comparer]\n"
              "si -d alors r\xC3\xA9sultat dans fichier [user_tns_DIFF.TXT]\n");
    EXPECT_TRUE(lister(dossier_.chemin).empty());
  }
}

TEST_F(Rapport, AWriteErrorOnTheReport) {
  creer_base(dossier_ / "base.db", kAvant);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-o:old.txt"}).statut, 0);
  ASSERT_EQ(symlink("/dev/full", (dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML").c_str()), 0);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-q", "-r", "-d:old.txt"});
  EXPECT_EQ(r.statut, 1);
  const std::string fin = "Erreur d'\xC3\xA9" "criture dans le fichier SCOTT_BASE.DB_RAPPORT.HTML\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  EXPECT_EQ(lister(dossier_.chemin),
            (std::vector<std::string>{"SCOTT_BASE.DB.TXT", "SCOTT_BASE.DB_DIFF.TXT", "SCOTT_BASE.DB_RAPPORT.HTML",
                                      "base.db", "old.txt"}));
}

// Each change that only the last seven sections of -x see has its block,
// named, in its state, showing the line its definition gained.
TEST_F(Rapport, EachChangeOfTheLastSectionsHasItsBlock) {
  for (const cas_propriete& c : cas_proprietes()) {
    SCOPED_TRACE(c.nom);
    ASSERT_EQ(comparer_apres(c, dossier_, {"-s"}, {"-r"}).statut, 0);
    const std::string d = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
    resumes_attendus(d, {{c.section, c.objet, c.dans_fichier ? "modifi\xC3\xA9" : "nouveau"}},
                     fichier("SCOTT_BASE.DB_DIFF.TXT"));
    const size_t plus = c.hunk.find("\n+") + 2;
    const std::string gagnee = c.hunk.substr(plus, c.hunk.find('\n', plus) - plus);
    const auto details = elements(d, "details");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_NE(texte(details[0]).find(gagnee), std::string::npos) << gagnee << "\n" << details[0];
  }
}

// Drift that the checksum folds away: a small schema with a piece of each
// section that holds a definition, and one change at a time that only -s
// sees. Each is one "texte seul" difference: in the difference file, in
// the detail with its diff, on the page.
const char kDerive[] =
    "insert into dba_users values ('SCOTT', 'tiger');"
    "insert into dba_tables values ('SCOTT', 'JOURNAL');"
    "insert into dba_tab_columns values ('SCOTT', 'JOURNAL', 'MSG', 'VARCHAR2', 200, null, null, 'Y', 1, null),"
    " ('SCOTT', 'JOURNAL', 'ETAT', 'CHAR', 1, null, null, 'Y', 2, '''n''');"
    "insert into dba_indexes values ('SCOTT', 'IX_JOURNAL_ETAT', 'JOURNAL', 'NONUNIQUE');"
    "insert into dba_ind_columns values ('SCOTT', 'IX_JOURNAL_ETAT', 'JOURNAL', 'SYS_NC00003$', 1, 'ASC');"
    "insert into dba_ind_expressions values ('SCOTT', 'IX_JOURNAL_ETAT', 'SCOTT', 'JOURNAL', 'NVL(\"ETAT\",''n'')', 1);"
    "insert into dba_constraints values ('SCOTT', 'CK_ETAT', 'C', 'JOURNAL', 'etat in (''n'', ''a'')', null, null,"
    " null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', 'USER NAME');"
    "insert into dba_views values ('SCOTT', 'V_JOURNAL', 'select msg from journal where etat = ''a''');"
    "insert into dba_mviews values ('SCOTT', 'MV_JOURNAL', 'select msg from journal where etat = ''a''', 'N',"
    " 'DEMAND', 'COMPLETE', 'IMMEDIATE', 'FRESH', '2026-12-21');"
    "insert into dba_triggers values ('SCOTT', 'TRG_JOURNAL', 'BEFORE EACH ROW', 'INSERT', 'TABLE',"
    " 'REFERENCING NEW AS NEW OLD AS OLD', 'JOURNAL', 'ENABLED',"
    " 'begin' || char(10) || '  :new.etat := ''n'';' || char(10) || 'end;');"
    "insert into dba_source values ('SCOTT', 'P_PURGE', 'PROCEDURE', 1, 'procedure p_purge is' || char(10)),"
    " ('SCOTT', 'P_PURGE', 'PROCEDURE', 2, 'begin' || char(10)),"
    " ('SCOTT', 'P_PURGE', 'PROCEDURE', 3, '  -- purge des brouillons' || char(10)),"
    " ('SCOTT', 'P_PURGE', 'PROCEDURE', 4, '  delete from brouillons where etat = ''abc'';' || char(10)),"
    " ('SCOTT', 'P_PURGE', 'PROCEDURE', 5, '  insert into \"JOURNAL\" values (''Cr\xE9\xE9 le jour'');' || char(10)),"
    " ('SCOTT', 'P_PURGE', 'PROCEDURE', 6, 'end;');";

// P_PURGE's lines, as its definition holds them.
const char* const kPurge[] = {"procedure p_purge is", "begin", "  -- purge des brouillons",
                              "  delete from brouillons where etat = 'abc';",
                              "  insert into \"JOURNAL\" values ('Cr\xE9\xE9 le jour');", "end;"};

struct cas_derive {
  const char* quoi;
  std::string sql;        // the change
  std::string section, nom;
  std::string canonique;  // the object's canonical text, the same on both sides
  std::string hunks;      // the detail's hunks, LF line ends
};

const char kCanoniquePurge[] =
    "PROCEDUREP_PURGEISBEGIN--PURGEDESBROUILLONSDELETEFROMBROUILLONSWHEREETAT='ABC';"
    "INSERTINTO\"JOURNAL\"VALUES('CRLEJOUR');END;";

std::string ligne_purge(int ligne, const std::string& texte) {
  return "update dba_source set text = " + texte + " || char(10) where name = 'P_PURGE' and line = " +
         std::to_string(ligne) + ";";
}

// The hunk of P_PURGE with its line `ligne` replaced by `nouvelle`: three
// lines of context on each side, as far as there are.
std::string hunk_purge(int ligne, const std::string& nouvelle) {
  const int debut = std::max(1, ligne - 3), fin = std::min(6, ligne + 3);
  const std::string etendue = std::to_string(debut) + "," + std::to_string(fin - debut + 1);
  std::string h = "@@ -" + etendue + " +" + etendue + " @@\n";
  for (int i = debut; i <= fin; ++i) {
    const std::string avant = kPurge[i - 1];
    h += i == ligne ? "-" + avant + "\n+" + nouvelle + "\n" : " " + avant + "\n";
  }
  return h;
}

std::vector<cas_derive> cas_de_derive() {
  return {
      {"a literal's case", ligne_purge(4, "'  delete from brouillons where etat = ''ABC'';'"), "PROCEDURE", "P_PURGE",
       kCanoniquePurge, hunk_purge(4, "  delete from brouillons where etat = 'ABC';")},
      {"an accented letter", ligne_purge(5, "'  insert into \"JOURNAL\" values (''Cr\xE8\xE9 le jour'');'"),
       "PROCEDURE", "P_PURGE", kCanoniquePurge,
       hunk_purge(5, "  insert into \"JOURNAL\" values ('Cr\xE8\xE9 le jour');")},
      {"a blank inside a literal", ligne_purge(4, "'  delete from brouillons where etat = ''a bc'';'"), "PROCEDURE",
       "P_PURGE", kCanoniquePurge, hunk_purge(4, "  delete from brouillons where etat = 'a bc';")},
      {"a quoted identifier's case", ligne_purge(5, "'  insert into \"Journal\" values (''Cr\xE9\xE9 le jour'');'"),
       "PROCEDURE", "P_PURGE", kCanoniquePurge,
       hunk_purge(5, "  insert into \"Journal\" values ('Cr\xE9\xE9 le jour');")},
      // The purge no longer runs: the comment takes the statement in.
      {"the line break after a comment",
       ligne_purge(3, "'  -- purge des brouillons delete from brouillons where etat = ''abc'';'") +
           "delete from dba_source where name = 'P_PURGE' and line = 4;",
       "PROCEDURE", "P_PURGE", kCanoniquePurge,
       std::string("@@ -1,6 +1,5 @@\n ") + kPurge[0] + "\n " + kPurge[1] + "\n-" + kPurge[2] + "\n-" + kPurge[3] +
           "\n+  -- purge des brouillons delete from brouillons where etat = 'abc';\n " + kPurge[4] + "\n " +
           kPurge[5] + "\n"},
      {"a trigger's body", "update dba_triggers set trigger_body = replace(trigger_body, '''n''', '''N''');",
       "TRIGGER", "TRG_JOURNAL",
       "BEFOREEACHROW-INSERT-TABLE-REFERENCINGNEWASNEWOLDASOLD-JOURNAL-ENABLEDBEGIN:NEW.ETAT:='N';END;",
       "@@ -1,4 +1,4 @@\n BEFORE EACH ROW-INSERT-TABLE-REFERENCING NEW AS NEW OLD AS OLD-JOURNAL-ENABLED\n begin\n"
       "-  :new.etat := 'n';\n+  :new.etat := 'N';\n end;\n"},
      {"a view's text", "update dba_views set text = 'select msg from journal where etat = ''A''';", "VIEW",
       "V_JOURNAL", "SELECTMSGFROMJOURNALWHEREETAT='A'",
       "@@ -1 +1 @@\n-select msg from journal where etat = 'a'\n+select msg from journal where etat = 'A'\n"},
      {"a check's condition", "update dba_constraints set search_condition = 'etat in (''N'', ''a'')';", "CHECK",
       "JOURNAL.CK_ETAT", "ENABLED-NOTDEFERRABLE-IMMEDIATE-ETATIN('N','A')",
       "@@ -1 +1 @@\n-ENABLED-NOT DEFERRABLE-IMMEDIATE-etat in ('n', 'a')\n"
       "+ENABLED-NOT DEFERRABLE-IMMEDIATE-etat in ('N', 'a')\n"},
      {"a default", "update dba_tab_columns set data_default = '''N''' where column_name = 'ETAT';", "COLUMN DEFAULT",
       "JOURNAL.ETAT", "'N'", "@@ -1 +1 @@\n-'n'\n+'N'\n"},
      {"a function-based index's expression",
       "update dba_ind_expressions set column_expression = 'NVL(\"ETAT\",''N'')';", "INDEX EXPRESSION",
       "JOURNAL.IX_JOURNAL_ETAT", "1-NVL(ETAT\",'N')", "@@ -1 +1 @@\n-1-NVL(\"ETAT\",'n')\n+1-NVL(\"ETAT\",'N')\n"},
      {"a materialized view's query", "update dba_mviews set query = 'select msg from journal where etat = ''A''';",
       "MATERIALIZED VIEW", "MV_JOURNAL", "N-DEMAND-COMPLETE-IMMEDIATE-SELECTMSGFROMJOURNALWHEREETAT='A'",
       "@@ -1 +1 @@\n-N-DEMAND-COMPLETE-IMMEDIATE-select msg from journal where etat = 'a'\n"
       "+N-DEMAND-COMPLETE-IMMEDIATE-select msg from journal where etat = 'A'\n"},
  };
}

TEST_F(Rapport, WhatOnlyTheDefinitionsShowIsReportedEverywhere) {
  const std::string entete_diff = "Comparaison BDD scott@base.db   par rapport au fichier old.txt\n";
  for (const cas_derive& c : cas_de_derive()) {
    SCOPED_TRACE(c.quoi);
    creer_base(dossier_ / "base.db", kDerive);
    ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
    creer_base(dossier_ / "base.db", std::string(kDerive) + c.sql);
    const std::string crc = crc_hexa(c.canonique);
    const std::string sommes = crc + " (BDD)\t" + crc + " (Fichier)\t(texte seul)";

    // Without -s the checksums agree: no difference.
    resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q", "-e", "-d:old.txt", "-o:new.txt"});
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"), crlf(entete_diff + "Aucune diff\xE9rence constat\xE9" "e\n"));

    r = lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-r", "-e", "-d:old.txt", "-o:new.txt"});
    EXPECT_EQ(r.statut, 2) << r.sortie;
    EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
              crlf(entete_diff + "\n\n[" + c.section + "]\n\n" + c.nom + "\t" + sommes +
                   "\n\n\n1 diff\xE9rence(s) trouv\xE9" "e(s)\n"));
    const std::string chemin = c.section + "/" + c.nom;
    EXPECT_EQ(fichier("SCOTT_BASE.DB_DETAIL.DIFF"),
              crlf("D\xE9tail des diff\xE9rences BDD scott@base.db   par rapport au fichier old.txt\n"
                   "diff kelvane " + c.section + " " + c.nom + "\n" + sommes + "\n--- a/" + chemin + "\t\n+++ b/" +
                   chemin + "\t\n" + c.hunks));
    const std::string d = dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML");
    resumes_attendus(d, {{c.section, c.nom, "texte seul", ""}}, fichier("SCOTT_BASE.DB_DIFF.TXT"));
    EXPECT_NE(d.find("<span class=\"modifie\">texte seul</span>"), std::string::npos);
  }
}

// A previous image without definitions, or definitions without the object:
// only the checksums tell.
TEST_F(Rapport, WithoutBothDefinitionsTheChecksumsDecide) {
  creer_base(dossier_ / "base.db", kDerive);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-q", "-o:sans.txt"}).statut, 0);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
  creer_base(dossier_ / "base.db", std::string(kDerive) + cas_de_derive()[0].sql);
  const std::string aucune = "Aucune diff\xE9rence constat\xE9" "e\n";
  resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-e", "-d:sans.txt", "-o:new.txt"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            crlf("Comparaison BDD scott@base.db   par rapport au fichier sans.txt\n" + aucune));
  std::string definitions = fichier("old_SRC.txt");
  const size_t debut = definitions.find("\r\n= PROCEDURE\tP_PURGE\t");
  ASSERT_NE(debut, std::string::npos);
  definitions.erase(debut, definitions.find("\r\n= ", debut + 2) - debut);
  ecrire_fichier(dossier_ / "old_SRC.txt", definitions);
  r = lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-e", "-d:old.txt", "-o:new.txt"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            crlf("Comparaison BDD scott@base.db   par rapport au fichier old.txt\n" + aucune));
}

// An image of a newer kelvane: the header names its sections this one does
// not know among those of the file it did not compare.
TEST_F(Rapport, TheHeaderNamesTheSectionsThisBuildDoesNotKnow) {
  creer_base(dossier_ / "base.db", kAvant);
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-o:old.txt"}).statut, 0);
  ecrire_fichier(dossier_ / "old.txt", fichier("old.txt") + "\r\n[FUTURE SECTION]\r\n****************\r\n\r\nX\t00000001\r\n");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-q", "-r", "-d:old.txt", "-o:new.txt"}).statut, 0);
  const std::string entete = elements(dom(dossier_.chemin, dossier_ / "SCOTT_BASE.DB_RAPPORT.HTML"), "header").at(0);
  EXPECT_NE(entete.find("<p class=\"avertissement\">Comparaison partielle : sections du fichier non compar\xC3\xA9"
                        "es : FUTURE SECTION</p>"),
            std::string::npos)
      << entete;
}

}  // namespace
