// What the stand-in needs so that SQLite answers Oracle's SQL as Oracle would.
#ifndef KELVANE_STANDIN_SQL_ORACLE_H_
#define KELVANE_STANDIN_SQL_ORACLE_H_

#include <sqlite3.h>

#include <string>

// `sql` with every chain a || b || c rewritten as oconcat(a, b, c), so that a
// NULL counts as the empty text, as in Oracle.
std::string reecrire_concatenations(const std::string& sql);

// `sql` as SQLite must read it: the chains rewritten as above, the
// column DEFERRABLE of Oracle's constraint views, a word SQLite reserves,
// quoted, and the keys of its last ORDER BY sorting NULLs as Oracle does
// (last, or first when descending).
std::string reecrire_oracle(const std::string& sql);

// Whether `sql` names one of the DBA_ views (a word that begins with DBA_,
// in any case, outside literals).
bool lit_une_vue_dba(const std::string& sql);

// Orders of comparison for the name columns.
enum class tri_nls { binaire, francais };

// -1, 0 or 1: the order of `a` and `b` under `tri`.
int comparer_nls(tri_nls tri, const unsigned char* a, int la, const unsigned char* b, int lb);

// Registers nvl(), to_char() (of a date held as text: the text), oconcat()
// and the collation "NLS", which follows *tri.
bool installer_fonctions_oracle(sqlite3* db, const tri_nls* tri);

#endif  // KELVANE_STANDIN_SQL_ORACLE_H_
