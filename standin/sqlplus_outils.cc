#include "sqlplus_outils.h"

#include <cctype>

char capitale(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string capitales(const std::string& t) {
  std::string c = t;
  for (char& o : c) o = capitale(o);
  return c;
}

// A CR counts as a blank, and so does a line feed inside a unit's text.
bool blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string sans_blancs(const std::string& t) {
  const size_t debut = t.find_first_not_of(" \t\r");
  if (debut == std::string::npos) return "";
  return t.substr(debut, t.find_last_not_of(" \t\r") + 1 - debut);
}

bool commence(const std::string& texte, const char* debut) { return capitales(texte).rfind(debut, 0) == 0; }

void passer_blancs(const std::string& t, size_t& i) {
  while (i < t.size() && blanc(t[i])) ++i;
}

bool litteral(const std::string& t, std::size_t& i, std::string& texte) {
  passer_blancs(t, i);
  if (i >= t.size() || t[i] != '\'') return false;
  texte.clear();
  for (++i; i < t.size(); ++i) {
    if (t[i] != '\'') {
      texte += t[i];
      continue;
    }
    if (i + 1 < t.size() && t[i + 1] == '\'') {
      texte += '\'';
      ++i;
      continue;
    }
    ++i;
    return true;
  }
  return false;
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

// Runs `sql` with `valeurs` bound to its parameters, to its first step: its
// result (SQLITE_DONE, SQLITE_ROW or an error).
int pas(sqlite3* db, const char* sql, const std::vector<std::string>& valeurs) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return SQLITE_ERROR;
  for (size_t k = 0; k < valeurs.size(); ++k)
    sqlite3_bind_text(st, static_cast<int>(k + 1), valeurs[k].data(), static_cast<int>(valeurs[k].size()),
                      SQLITE_TRANSIENT);
  const int resultat = sqlite3_step(st);
  sqlite3_finalize(st);
  return resultat;
}

bool executer(sqlite3* db, const char* sql, const std::vector<std::string>& valeurs) {
  return pas(db, sql, valeurs) == SQLITE_DONE;
}

bool table_existe(sqlite3* db, const char* nom) {
  sqlite3_stmt* st = nullptr;
  bool existe = false;
  if (sqlite3_prepare_v2(db, "select 1 from sqlite_master where type = 'table' and name = ?", -1, &st, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(st, 1, nom, -1, SQLITE_STATIC);
    existe = sqlite3_step(st) == SQLITE_ROW;
  }
  sqlite3_finalize(st);
  return existe;
}

bool colonne_existe(sqlite3* db, const char* table, const char* colonne) {
  return une_ligne(db, "select 1 from pragma_table_info(?) where name = ?", {table, colonne});
}

// Whether the query `sql` gives a row.
bool une_ligne(sqlite3* db, const char* sql, const std::vector<std::string>& valeurs) {
  return pas(db, sql, valeurs) == SQLITE_ROW;
}

std::string stocke(jeu_client jeu, std::string texte) {
  if (jeu == jeu_client::windows_1252) return texte;
  for (char& c : texte) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return texte;
}

// The next word at `i`, in capitals; empty when none.
std::string mot(const std::string& t, std::size_t& i) {
  passer_blancs(t, i);
  std::string m;
  while (i < t.size() && (std::isalpha(static_cast<unsigned char>(t[i])) || t[i] == '_')) m += capitale(t[i++]);
  return m;
}

bool fin(const std::string& t, std::size_t i) {
  passer_blancs(t, i);
  return i == t.size();
}

// A name, maybe qualified by its owner.
bool nom_qualifie(const std::string& t, std::size_t& i, const std::string& courant, std::string& proprietaire,
                  std::string& nom) {
  std::string premier;
  if (!identifiant(t, i, premier)) return false;
  if (i < t.size() && t[i] == '.') {
    ++i;
    proprietaire = premier;
    return identifiant(t, i, nom);
  }
  proprietaire = courant;
  nom = premier;
  return true;
}
