// What the stand-in's SQL*Plus reads statements and changes the dictionary
// file with: identifiers as Oracle reads them, blanks, and one step of a
// statement on SQLite.
#ifndef KELVANE_STANDIN_SQLPLUS_OUTILS_H_
#define KELVANE_STANDIN_SQLPLUS_OUTILS_H_

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "jeu_client.h"

char capitale(char c);
std::string capitales(const std::string& t);
// A CR counts as a blank, and so does a line feed inside a unit's text.
bool blanc(char c);
// `t` without the blanks, tabs and CRs at its ends.
std::string sans_blancs(const std::string& t);
// Whether `texte` begins with `debut` (in capitals) without regard to case.
bool commence(const std::string& texte, const char* debut);
void passer_blancs(const std::string& t, std::size_t& i);
// A literal at `i` (blanks before it passed over), its '' read as one '.
// False when there is none or it does not end.
bool litteral(const std::string& t, std::size_t& i, std::string& texte);
// An identifier at `i`: between double quotes as it stands ("" for one),
// otherwise in capitals. False when there is none.
bool identifiant(const std::string& t, std::size_t& i, std::string& nom);

// The next word at `i`, in capitals; empty when none.
std::string mot(const std::string& t, std::size_t& i);
// Whether only blanks follow `i`.
bool fin(const std::string& t, std::size_t i);
// A name at `i`, maybe qualified by its owner (else `courant`).
bool nom_qualifie(const std::string& t, std::size_t& i, const std::string& courant, std::string& proprietaire,
                  std::string& nom);

// Runs `sql` with `valeurs` bound to its parameters, to its first step: its
// result (SQLITE_DONE, SQLITE_ROW or an error).
int pas(sqlite3* db, const char* sql, const std::vector<std::string>& valeurs);
bool executer(sqlite3* db, const char* sql, const std::vector<std::string>& valeurs);
bool table_existe(sqlite3* db, const char* nom);
// Whether the table `table` of the dictionary file has the column `colonne`.
bool colonne_existe(sqlite3* db, const char* table, const char* colonne);
// Whether the query `sql` gives a row.
bool une_ligne(sqlite3* db, const char* sql, const std::vector<std::string>& valeurs);

// `texte` as the database stores it from a client of `jeu`.
std::string stocke(jeu_client jeu, std::string texte);

#endif  // KELVANE_STANDIN_SQLPLUS_OUTILS_H_
