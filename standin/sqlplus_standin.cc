// The stand-in's SQL*Plus, for the tests only: runs on a dictionary file a
// script of the forms kelvane -b writes, updating dba_source as Oracle
// would, and stops at the first line it cannot take, as WHENEVER SQLERROR
// EXIT FAILURE does. Never installed.
//
// Usage: standin_sqlplus DICTIONARY_FILE USER SCRIPT
//   USER: the connected user, as the dictionary holds it.
// Status 0 when the whole script ran; 1, with "SCRIPT:LINE: message" on the
// error stream, at the first line it refused: a statement of another form,
// a line SQL*Plus would read as a command inside a unit ("." alone, "#"
// first), a line over 2,499 bytes.
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

char capitale(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string capitales(const std::string& t) {
  std::string c = t;
  for (char& o : c) o = capitale(o);
  return c;
}

bool blanc(char c) { return c == ' ' || c == '\t'; }

std::string sans_blancs(const std::string& t) {
  const size_t debut = t.find_first_not_of(" \t");
  if (debut == std::string::npos) return "";
  return t.substr(debut, t.find_last_not_of(" \t") + 1 - debut);
}

bool commence(const std::string& texte, const char* debut) { return capitales(texte).rfind(debut, 0) == 0; }

void passer_blancs(const std::string& t, size_t& i) {
  while (i < t.size() && blanc(t[i])) ++i;
}

// An identifier at `i`: between double quotes as it stands ("" for one),
// otherwise in capitals. False when there is none.
bool identifiant(const std::string& t, size_t& i, std::string& nom) {
  nom.clear();
  passer_blancs(t, i);
  if (i < t.size() && t[i] == '"') {
    for (++i; i < t.size(); ++i) {
      if (t[i] == '"') {
        if (i + 1 < t.size() && t[i + 1] == '"') {
          nom += '"';
          ++i;
          continue;
        }
        ++i;
        return !nom.empty();
      }
      nom += t[i];
    }
    return false;
  }
  while (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_' || t[i] == '$' || t[i] == '#'))
    nom += capitale(t[i++]);
  return !nom.empty();
}

// The kind of unit at `i` (PACKAGE BODY, TYPE BODY, PACKAGE, PROCEDURE,
// FUNCTION or TYPE), then its owner (a qualifier, else `defaut`) and its
// name. False when the text names no unit.
bool unite(const std::string& t, size_t& i, const std::string& defaut, std::string& genre, std::string& proprietaire,
           std::string& nom) {
  passer_blancs(t, i);
  std::string mot;
  size_t j = i;
  while (j < t.size() && std::isalpha(static_cast<unsigned char>(t[j]))) mot += capitale(t[j++]);
  if (mot != "PACKAGE" && mot != "PROCEDURE" && mot != "FUNCTION" && mot != "TYPE") return false;
  if (j == t.size() || !blanc(t[j])) return false;
  genre = mot;
  i = j;
  if (mot == "PACKAGE" || mot == "TYPE") {
    size_t k = i;
    passer_blancs(t, k);
    std::string suite;
    size_t m = k;
    while (m < t.size() && (std::isalnum(static_cast<unsigned char>(t[m])) || t[m] == '_' || t[m] == '$' || t[m] == '#'))
      suite += capitale(t[m++]);
    if (suite == "BODY") {
      genre += " BODY";
      i = m;
    }
  }
  std::string premier;
  if (!identifiant(t, i, premier)) return false;
  size_t k = i;
  passer_blancs(t, k);
  if (k < t.size() && t[k] == '.') {
    i = k + 1;
    proprietaire = premier;
    return identifiant(t, i, nom);
  }
  proprietaire = defaut;
  nom = premier;
  return true;
}

bool executer(sqlite3* db, const char* sql, const std::vector<std::string>& valeurs) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
  for (size_t k = 0; k < valeurs.size(); ++k)
    sqlite3_bind_text(st, static_cast<int>(k + 1), valeurs[k].data(), static_cast<int>(valeurs[k].size()),
                      SQLITE_TRANSIENT);
  const bool fait = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return fait;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: standin_sqlplus DICTIONARY_FILE USER SCRIPT\n");
    return 2;
  }
  const std::string script = argv[3];
  std::ifstream entree(script, std::ios::binary);
  std::stringstream tout;
  tout << entree.rdbuf();
  if (!entree) {
    std::fprintf(stderr, "%s: cannot be read\n", script.c_str());
    return 1;
  }
  std::vector<std::string> lignes;
  {
    const std::string texte = tout.str();
    size_t debut = 0;
    while (debut < texte.size()) {
      const size_t fin = texte.find('\n', debut);
      lignes.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
      if (fin == std::string::npos) break;
      debut = fin + 1;
    }
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: cannot be opened\n", argv[1]);
    return 1;
  }
  std::string courant = argv[2];
  const auto echec = [&](size_t i, const char* message) {
    std::fprintf(stderr, "%s:%zu: %s\n", script.c_str(), i + 1, message);
    sqlite3_close(db);
    return 1;
  };
  for (size_t i = 0; i < lignes.size(); ++i) {
    const std::string& l = lignes[i];
    // SQL*Plus reads lines of up to 2,499 bytes.
    if (l.size() > 2499) return echec(i, "a line too long for SQL*Plus");
    const std::string t = sans_blancs(l);
    const std::string c = capitales(t);
    if (t.empty() || t.rfind("--", 0) == 0) continue;
    if (c == "SET DEFINE OFF" || c == "SET SQLBLANKLINES ON" || c == "WHENEVER SQLERROR EXIT FAILURE" ||
        c == "SHOW ERRORS" || c.rfind("EXEC DBMS_UTILITY.COMPILE_SCHEMA(", 0) == 0)
      continue;
    if (c.rfind("ALTER SESSION SET CURRENT_SCHEMA", 0) == 0) {
      size_t k = t.find('=');
      std::string schema;
      if (k == std::string::npos || !identifiant(t, ++k, schema)) return echec(i, "no schema");
      passer_blancs(t, k);
      if (k + 1 != t.size() || t[k] != ';') return echec(i, "not ended by ;");
      courant = schema;
      continue;
    }
    std::string genre, proprietaire, nom;
    if (c.rfind("DROP ", 0) == 0) {
      size_t k = 5;
      if (!unite(t, k, courant, genre, proprietaire, nom)) return echec(i, "no unit to drop");
      passer_blancs(t, k);
      if (k + 1 != t.size() || t[k] != ';') return echec(i, "not ended by ;");
      // Dropping a package or a type drops its body too.
      std::vector<std::string> genres = {genre};
      if (genre == "PACKAGE" || genre == "TYPE") genres.push_back(genre + " BODY");
      for (const std::string& g : genres) {
        if (!executer(db, "delete from dba_source where owner = ? and name = ? and type = ?", {proprietaire, nom, g}))
          return echec(i, sqlite3_errmsg(db));
      }
      continue;
    }
    if (commence(l, "CREATE OR REPLACE ")) {
      const std::string premiere = l.substr(18);
      size_t k = 0;
      if (!unite(premiere, k, courant, genre, proprietaire, nom)) return echec(i, "no unit to create");
      std::vector<std::string> source = {premiere};
      size_t j = i + 1;
      for (; j < lignes.size() && sans_blancs(lignes[j]) != "/"; ++j) {
        const std::string s = sans_blancs(lignes[j]);
        if (s == "." || (!s.empty() && s[0] == '#')) return echec(j, "a line SQL*Plus reads as a command");
        if (lignes[j].size() > 2499) return echec(j, "a line too long for SQL*Plus");
        source.push_back(lignes[j]);
      }
      if (j == lignes.size()) return echec(i, "no / after the unit");
      if (!executer(db, "delete from dba_source where owner = ? and name = ? and type = ?", {proprietaire, nom, genre}))
        return echec(i, sqlite3_errmsg(db));
      for (size_t n = 0; n < source.size(); ++n) {
        const std::string texte = source[n] + (n + 1 < source.size() ? "\n" : "");
        if (!executer(db, "insert into dba_source values (?, ?, ?, ?, ?)",
                      {proprietaire, nom, genre, std::to_string(n + 1), texte}))
          return echec(i, sqlite3_errmsg(db));
      }
      i = j;
      continue;
    }
    return echec(i, "not a statement of the script");
  }
  sqlite3_close(db);
  return 0;
}
