// What runs one statement of views, triggers, indexes, comments or
// sequences on the dictionary file, as Oracle changes it and refuses it:
// sqlplus_vues.cc for the views and triggers, sqlplus_index.cc for the
// indexes, sqlplus_objets.cc for the rest.
#ifndef KELVANE_STANDIN_SQLPLUS_EXECUTANT_H_
#define KELVANE_STANDIN_SQLPLUS_EXECUTANT_H_

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "jeu_client.h"
#include "sqlplus_outils.h"

class executant {
 public:
  executant(sqlite3* db, const std::string& courant, jeu_client jeu, std::string& message)
      : db_(db), courant_(courant), jeu_(jeu), message_(message) {}

  // Runs the statement `t` (without its terminator); false when refused.
  bool executer_instruction(const std::string& t);

 private:
  bool refuser(const std::string& m) {
    message_ = m;
    return false;
  }
  bool ecrire(const char* sql, const std::vector<std::string>& valeurs) {
    return executer(db_, sql, valeurs) || refuser(sqlite3_errmsg(db_));
  }

  // One column of an index: a column's quoted name, or an expression's text,
  // and its order.
  struct colonne_index {
    std::string nom, expression;
    bool desc = false;
    std::string cle() const { return (expression.empty() ? "\"" + nom + "\"" : expression) + (desc ? " D" : " A"); }
  };

  // Each statement from its name on (`t` at `i`): true when done, false
  // when refused (message_ then says why).
  bool supprimer_index(const std::string& t, std::size_t& i);

  // The list of columns between the parentheses at `i`.
  bool colonnes(const std::string& t, std::size_t& i, std::vector<colonne_index>& liste);

  // The column list of each index of the table, as colonne_index::cle gives it.
  std::vector<std::pair<std::string, std::vector<std::string>>> index_de(const std::string& proprietaire,
                                                                         const std::string& table);

  // `second`: the word after CREATE (UNIQUE, BITMAP or INDEX).
  bool creer_index(const std::string& t, std::size_t& i, const std::string& second);

  // ALTER INDEX "I" VISIBLE or INVISIBLE.
  bool modifier_index(const std::string& t, std::size_t& i);

  bool commenter(const std::string& t, std::size_t& i);

  bool modifier_sequence(const std::string& t, std::size_t& i);

  // sqlplus_vues.cc: CREATE OR REPLACE [FORCE] VIEW from OR on, which drops
  // the INSTEAD OF triggers of the view it replaces; DROP TRIGGER, ALTER
  // TRIGGER ENABLE or DISABLE from the name on.
  bool creer_vue(const std::string& t, std::size_t& i);
  bool supprimer_declencheur(const std::string& t, std::size_t& i);
  bool modifier_declencheur(const std::string& t, std::size_t& i);

 public:
  // The trigger whose source (what follows CREATE OR REPLACE) is `source`.
  bool creer_declencheur(const std::vector<std::string>& source);

 private:
  bool supprimer_declencheurs(const std::string& proprietaire, const char* condition, const std::string& nom);

  sqlite3* db_;
  const std::string& courant_;
  jeu_client jeu_;
  std::string& message_;
};

#endif  // KELVANE_STANDIN_SQLPLUS_EXECUTANT_H_
