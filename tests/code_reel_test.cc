// -b on real code no one here wrote: utPLSQL's and pljson's sources, beside
// the project in ../shared/data, loaded as the dictionary holds stored
// code, with the dependencies Oracle would record and tables using their
// types; a week's drift of each, then the script run on the stand-in's
// SQL*Plus.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "outils.h"
#include "schema_aleatoire.h"

namespace {

namespace fs = std::filesystem;

// One unit as the dictionary holds it: its kind, its name, its lines from
// the kind's keyword on, each with its line feed but the last.
struct unite_source {
  std::string genre, nom;
  std::vector<std::string> lignes;
};

std::string capitales(std::string t) {
  for (char& c : t) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return t;
}

bool de_mot(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// The words of `texte` in capitals, outside its comments and literals.
std::set<std::string> mots(const std::string& texte) {
  std::set<std::string> m;
  for (size_t i = 0; i < texte.size();) {
    if (texte.compare(i, 2, "--") == 0) {
      i = std::min(texte.find('\n', i), texte.size());
    } else if (texte.compare(i, 2, "/*") == 0) {
      i = std::min(texte.find("*/", i + 2), texte.size() - 2) + 2;
    } else if (texte[i] == '\'') {
      i = std::min(texte.find('\'', i + 1), texte.size() - 1) + 1;
    } else if (de_mot(texte[i])) {
      size_t j = i;
      while (j < texte.size() && de_mot(texte[j])) ++j;
      m.insert(capitales(texte.substr(i, j - i)));
      i = j;
    } else {
      ++i;
    }
  }
  return m;
}

std::string texte_de(const unite_source& u) {
  std::string t;
  for (const std::string& l : u.lignes) t += l;
  return t;
}

// The kind and name of a unit whose text begins `debut` (from its kind's
// keyword); false for another statement.
bool genre_et_nom(const std::string& debut, std::string& genre, std::string& nom) {
  std::istringstream mots_debut(debut);
  std::string a, b;
  mots_debut >> a >> b;
  a = capitales(a);
  if (a != "PACKAGE" && a != "TYPE" && a != "PROCEDURE" && a != "FUNCTION") return false;
  genre = a;
  if ((a == "PACKAGE" || a == "TYPE") && capitales(b) == "BODY") {
    genre += " BODY";
    mots_debut >> b;
  }
  nom.clear();
  for (const char c : b) {
    if (!de_mot(c)) break;
    nom += c;
  }
  nom = capitales(nom);
  return !nom.empty();
}

// Whether the line, its blanks and CR aside, is "/" alone.
bool barre_seule(std::string ligne) {
  while (!ligne.empty() && (ligne.back() == '\r' || ligne.back() == ' ' || ligne.back() == '\t')) ligne.pop_back();
  return ligne.substr(std::min(ligne.find_first_not_of(" \t"), ligne.size())) == "/";
}

// Where the kind's keyword stands in a line "CREATE [OR REPLACE]
// [[NON]EDITIONABLE] KIND ...", npos in any other line.
size_t debut_d_unite(const std::string& ligne) {
  const std::string t = capitales(ligne);
  size_t debut = t.find_first_not_of(" \t");
  if (debut == std::string::npos || t.compare(debut, 7, "CREATE ") != 0) return std::string::npos;
  debut += 7;
  for (const std::string mot : {"OR REPLACE ", "EDITIONABLE ", "NONEDITIONABLE "}) {
    const size_t k = t.find_first_not_of(' ', debut);
    if (k != std::string::npos && t.compare(k, mot.size(), mot) == 0) debut = k + mot.size();
  }
  return t.find_first_not_of(' ', debut);
}

// The units of one source file, each from its CREATE line to the "/" that
// ends it, appended to `unites` (the first of a kind and name kept).
void lire_fichier_source(const std::string& chemin, std::vector<unite_source>& unites) {
  std::istringstream texte(lire_fichier(chemin));
  std::string ligne;
  unite_source courante;
  bool dedans = false;
  const auto finir = [&]() {
    if (!dedans) return;
    dedans = false;
    courante.lignes.back().pop_back();  // the last line feed
    if (std::none_of(unites.begin(), unites.end(), [&](const unite_source& u) {
          return u.genre == courante.genre && u.nom == courante.nom;
        }))
      unites.push_back(courante);
  };
  while (std::getline(texte, ligne)) {
    if (dedans && barre_seule(ligne)) {
      finir();
    } else if (dedans) {
      courante.lignes.push_back(ligne + "\n");
    } else if (const size_t debut = debut_d_unite(ligne); debut != std::string::npos) {
      courante = {};
      dedans = genre_et_nom(ligne.substr(debut), courante.genre, courante.nom);
      courante.lignes = {ligne.substr(debut) + "\n"};
    }
  }
  finir();
}

// Every unit of the archive `archive`, unpacked into `dossier`, its files
// in the order of their paths.
std::vector<unite_source> unites_de(const std::string& archive, const std::string& dossier) {
  fs::create_directories(dossier);
  EXPECT_EQ(std::system(("tar xzf '" + archive + "' -C '" + dossier + "'").c_str()), 0);
  std::vector<std::string> fichiers;
  for (const auto& f : fs::recursive_directory_iterator(dossier)) {
    const std::string e = f.path().extension().string();
    if (f.is_regular_file() && (e == ".sql" || e == ".pks" || e == ".pkb" || e == ".tps" || e == ".tpb"))
      fichiers.push_back(f.path().string());
  }
  std::sort(fichiers.begin(), fichiers.end());
  std::vector<unite_source> unites;
  for (const std::string& f : fichiers) lire_fichier_source(f, unites);
  return unites;
}

// A table of the schema with one column of the type `type`.
struct table_typee {
  std::string nom, type;
};

// The dictionary of SCOTT holding `unites` and `tables`, with the
// dependencies Oracle records for types: on every type of the schema that
// a type's declaration names, and of each table on its column's type.
std::string schema(const std::vector<unite_source>& unites, const std::vector<table_typee>& tables) {
  std::ostringstream sql;
  sql << "begin;\ninsert into dba_users values ('SCOTT', 'tiger');\n";
  std::set<std::string> types;
  for (const unite_source& u : unites) {
    if (u.genre == "TYPE") types.insert(u.nom);
    for (size_t n = 0; n < u.lignes.size(); ++n)
      sql << "insert into dba_source values ('SCOTT', " << sql_texte(u.nom) << ", '" << u.genre << "', " << n + 1
          << ", " << sql_texte(u.lignes[n]) << ");\n";
  }
  for (const unite_source& u : unites) {
    if (u.genre != "TYPE") continue;
    for (const std::string& m : mots(texte_de(u))) {
      if (m != u.nom && types.count(m) != 0)
        sql << "insert into dba_dependencies values ('SCOTT', " << sql_texte(u.nom) << ", 'TYPE', 'SCOTT', "
            << sql_texte(m) << ", 'TYPE');\n";
    }
  }
  for (const table_typee& t : tables) {
    sql << "insert into dba_tables values ('SCOTT', " << sql_texte(t.nom) << ");\n"
        << "insert into dba_tab_columns values ('SCOTT', " << sql_texte(t.nom) << ", 'A', " << sql_texte(t.type)
        << ", 1, null, null, 'Y', 1, null);\n"
        << "insert into dba_dependencies values ('SCOTT', " << sql_texte(t.nom) << ", 'TABLE', 'SCOTT', "
        << sql_texte(t.type) << ", 'TYPE');\n";
  }
  sql << "commit;\n";
  return sql.str();
}

unite_source* trouver(std::vector<unite_source>& unites, const std::string& genre, const std::string& nom) {
  for (unite_source& u : unites) {
    if (u.genre == genre && u.nom == nom) return &u;
  }
  ADD_FAILURE() << genre << " " << nom << " not found";
  return nullptr;
}

// `u` edited as a week in production would: a line after its first.
void retoucher(std::vector<unite_source>& unites, const std::string& genre, const std::string& nom,
               const std::string& ligne) {
  if (unite_source* u = trouver(unites, genre, nom)) u->lignes.insert(u->lignes.begin() + 1, ligne + "\n");
}

void retirer(std::vector<unite_source>& unites, const std::string& genre, const std::string& nom) {
  unites.erase(std::remove_if(unites.begin(), unites.end(),
                              [&](const unite_source& u) { return u.genre == genre && u.nom == nom; }),
               unites.end());
}

// The week's drift: declarations and bodies edited (apart or together, of types
// kept for their dependents too), utPLSQL's coverage reporters and their
// base dropped, a pljson package dropped, a hierarchy of audit types added
// with a table on its root.
std::vector<unite_source> derive(std::vector<unite_source> u, std::vector<table_typee>& tables) {
  retoucher(u, "PACKAGE", "UT_UTILS", "  gc_derive constant integer := 1;");
  retoucher(u, "PACKAGE BODY", "UT_UTILS", "  -- corrected in production");
  retoucher(u, "PACKAGE BODY", "UT_RUNNER", "  -- traced in production");
  retoucher(u, "TYPE", "UT_KEY_VALUE_PAIR", "  -- one more attribute to come");
  retoucher(u, "TYPE BODY", "PLJSON_LIST", "  -- faster append");
  retoucher(u, "TYPE", "UT_TEAMCITY_REPORTER", "  -- reporter options");
  retoucher(u, "TYPE BODY", "UT_TEAMCITY_REPORTER", "  -- reporter options");
  retoucher(u, "TYPE", "PLJSON_ELEMENT", "  -- to be extended");
  for (const char* t : {"UT_COVERAGE_REPORTER_BASE", "UT_COVERAGE_COBERTURA_REPORTER", "UT_COVERAGE_HTML_REPORTER",
                        "UT_COVERAGE_SONAR_REPORTER", "UT_COVERALLS_REPORTER"}) {
    retirer(u, "TYPE", t);
    retirer(u, "TYPE BODY", t);
  }
  retirer(u, "PACKAGE", "PLJSON_PRINTER");
  retirer(u, "PACKAGE BODY", "PLJSON_PRINTER");
  u.push_back({"TYPE", "UT_AUDIT_EVENT", {"type ut_audit_event as object (\n", "  at date,\n",
                                          "  member function texte return varchar2\n", ") not final"}});
  u.push_back({"TYPE BODY", "UT_AUDIT_EVENT", {"type body ut_audit_event is\n",
                                               "  member function texte return varchar2 is begin return null; end;\n",
                                               "end;"}});
  u.push_back({"TYPE", "UT_AUDIT_SQL_EVENT", {"type ut_audit_sql_event under ut_audit_event (sql_id varchar2(13))"}});
  u.push_back({"TYPE", "UT_AUDIT_EVENTS", {"type ut_audit_events as table of ut_audit_event"}});
  tables.push_back({"UT_AUDIT_LOG", "UT_AUDIT_EVENT"});
  return u;
}

TEST(CodeReel, TheWayBackOnUtplsqlAndPljson) {
  const std::string donnees = std::string(KELVANE_DOSSIER_SOURCE) + "/../shared/data";
  if (!existe(donnees + "/utplsql-source.tar.gz") || !existe(donnees + "/pljson-source.tar.gz"))
    GTEST_SKIP() << "no " << donnees;
  dossier_temporaire d;
  std::vector<unite_source> avant = unites_de(donnees + "/utplsql-source.tar.gz", d / "utplsql");
  const std::vector<unite_source> pljson = unites_de(donnees + "/pljson-source.tar.gz", d / "pljson");
  avant.insert(avant.end(), pljson.begin(), pljson.end());
  ASSERT_GT(avant.size(), 250u);
  std::vector<table_typee> tables = {{"UT_RUN_PAIRS", "UT_KEY_VALUE_PAIR"},
                                     {"JSON_DOCUMENTS", "PLJSON_ELEMENT"},
                                     {"UT_SUITE_NAMES", "UT_VARCHAR2_LIST"}};
  creer_base(d / "base.db", schema(avant, tables));
  ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-o:A.txt"}, d.chemin).statut, 0);
  const std::vector<unite_source> apres = derive(avant, tables);
  creer_base(d / "base.db", schema(apres, tables));
  ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:A.txt", "-o:B.txt"}, d.chemin).statut, 0);
  const std::string script = lire_fichier(d / "SCOTT_BASE.DB_RETOUR.SQL");
  const resultat run = lancer_sqlplus(d / "base.db", "SCOTT", "SCOTT_BASE.DB_RETOUR.SQL", d.chemin);
  ASSERT_EQ(run.statut, 0) << run.sortie;
  const std::string journal = lire_fichier(d / "SCOTT_BASE.DB_RETOUR.LOG");
  EXPECT_EQ(journal.find("Warning"), std::string::npos) << journal;
  // The reporters' base first, then its subtypes.
  const size_t base = journal.find("CREATE OR REPLACE TYPE \"UT_COVERAGE_REPORTER_BASE\"\n");
  ASSERT_NE(base, std::string::npos) << journal;
  for (const char* t : {"UT_COVERAGE_COBERTURA_REPORTER", "UT_COVERAGE_HTML_REPORTER", "UT_COVERAGE_SONAR_REPORTER",
                        "UT_COVERALLS_REPORTER"}) {
    EXPECT_GT(journal.find("CREATE OR REPLACE TYPE \"" + std::string(t) + "\"\n"), base) << t;
    EXPECT_NE(journal.find("CREATE OR REPLACE TYPE BODY \"" + std::string(t) + "\"\n"), std::string::npos) << t;
  }
  EXPECT_NE(journal.find("DROP TYPE \"UT_AUDIT_SQL_EVENT\" VALIDATE\n"), std::string::npos);
  // The audit root stays for its table, and its body with it.
  EXPECT_NE(script.find("-- Non repris : TYPE UT_AUDIT_EVENT (nouveau ; utilis\xE9 par TABLE UT_AUDIT_LOG ; corps "
                        "laiss\xE9 de c\xF4t\xE9)\n"),
            std::string::npos);
  EXPECT_NE(script.find("-- Non repris : TYPE BODY UT_AUDIT_EVENT (nouveau ; utilis\xE9 par TABLE UT_AUDIT_LOG ; sp\xE9"
                        "cification laiss\xE9" "e de c\xF4t\xE9)\n"),
            std::string::npos);
  // What is left different is what the script lists, and no line of it
  // passes what SQL*Plus reads.
  std::set<std::string> listes;
  std::istringstream lignes(script);
  std::string l;
  while (std::getline(lignes, l)) {
    EXPECT_LE(l.size(), 2499u);
    if (l.rfind("-- Non repris : ", 0) == 0) listes.insert(l.substr(16, l.rfind(" (") - 16));
  }
  ASSERT_EQ(lancer({"scott/tiger@base.db", "-x", "-s", "-q", "-d:A.txt", "-o:C.txt"}, d.chemin).statut, 0);
  std::set<std::string> restent;
  for (const ligne_differences& ld : lignes_du_fichier_differences(lire_fichier(d / "SCOTT_BASE.DB_DIFF.TXT")))
    restent.insert(ld.section + " " + ld.nom);
  EXPECT_EQ(restent, listes) << script;
}

}  // namespace
