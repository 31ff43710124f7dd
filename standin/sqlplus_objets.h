// The stand-in's SQL*Plus for the statements of indexes, comments and
// sequences, as Oracle changes the dictionary for them and refuses them.
#ifndef KELVANE_STANDIN_SQLPLUS_OBJETS_H_
#define KELVANE_STANDIN_SQLPLUS_OBJETS_H_

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "jeu_client.h"

// What SQL*Plus keeps from one statement to the next.
struct etat_sqlplus {
  bool terminateur = true;    // SET SQLTERMINATOR ON: a ";" ending a line ends the statement
  bool point_termine = true;  // a line "." alone ends it too (SET BLOCKTERMINATOR OFF clears it)
  jeu_client jeu = jeu_client::windows_1252;  // the client's character set, for the texts stored
  std::string derniere;       // the last of these statements, which a "/" alone runs again
};

enum class lu_sqlplus { pas_a_moi, fait, refuse };

// Takes the line `lignes[i]` if it is one of these: SET SQLTERMINATOR ON or
// OFF, a "/" alone (runs the last statement again), CREATE OR REPLACE
// [FORCE] VIEW, DROP TRIGGER, ALTER TRIGGER, DROP INDEX, CREATE
// [UNIQUE | BITMAP] INDEX, COMMENT ON TABLE or COLUMN, ALTER SEQUENCE, the
// statement running to its ";" (with SQLTERMINATOR ON) or to the "/" after
// it. `i` is left on its last line; `courant` is the schema of an
// unqualified name. Refused: Oracle's error, or the line SQL*Plus would not
// read so (over 2,499 bytes, "." alone while it ends a statement, "#" or
// "@" first), in `message` with `i` on the line to name.
lu_sqlplus instruction_objet(sqlite3* db, const std::vector<std::string>& lignes, std::size_t& i,
                             const std::string& courant, etat_sqlplus& etat, std::string& message);

// Takes the line `lignes[i]` if it begins CREATE OR REPLACE TRIGGER: the
// trigger to its line "/" (`i` then left on it), as Oracle creates it.
// Refused as instruction_objet says.
lu_sqlplus instruction_declencheur(sqlite3* db, const std::vector<std::string>& lignes, std::size_t& i,
                                   const std::string& courant, const etat_sqlplus& etat, std::string& message);

#endif  // KELVANE_STANDIN_SQLPLUS_OBJETS_H_
