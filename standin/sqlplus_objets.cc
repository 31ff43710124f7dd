/*
 * Reads statements from the lines of a SQL*Plus script and applies them to the dictionary tables
 * held in SQLite. instruction_objet gathers the lines of one statement, keeps the text in the
 * state for a later "/", and hands it to an executant. The executant chooses a method by the first
 * two words, and that method reads on from the same position `i`. The methods here look up the
 * object before they write; a refusal leaves its reason in `message` and comes back as
 * lu_sqlplus::refuse.
 */
#include "sqlplus_objets.h"

#include <cstdio>

#include "sqlplus_executant.h"
#include "sqlplus_outils.h"

namespace {

// An integer's text compared with another's: <0, 0, >0.
int comparer_nombres(const std::string& a, const std::string& b) {
  // Works on the text, so numbers too long for a C++ integer compare correctly. It expects digits
  // with at most a leading minus, and no leading zeros.
  const bool na = !a.empty() && a[0] == '-', nb = !b.empty() && b[0] == '-';
  if (na != nb) return na ? -1 : 1;
  const std::string x = na ? a.substr(1) : a, y = nb ? b.substr(1) : b;
  // The longer number is the greater, and equal lengths compare digit by digit. For two negatives
  // the result is reversed: for -5 and -12, "5" is shorter than "12", which gives -1, and so the
  // answer is 1.
  const int c = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : x.compare(y);
  return na ? -c : c;
}

// Reads an optional minus and digits at `i`. `n` is overwritten even when no digit follows, so a
// caller must not use it after false.
bool nombre(const std::string& t, std::size_t& i, std::string& n) {
  passer_blancs(t, i);
  const std::size_t debut = i;
  if (i < t.size() && t[i] == '-') ++i;
  const std::size_t chiffres = i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  n = t.substr(debut, i - debut);
  return i > chiffres;
}

}  // namespace

// Runs the statement `t` (without its terminator); false when refused.
bool executant::executer_instruction(const std::string& t) {
  std::size_t i = 0;
  const std::string premier = mot(t, i);
  const std::string second = mot(t, i);
  if (premier == "DROP" && second == "INDEX") return supprimer_index(t, i);
  // CREATE OR has to be tested before the general CREATE, which would take OR for a kind of index
  // and refuse it. creer_index receives the second word because `i` is already past it.
  if (premier == "CREATE" && second == "OR") return creer_vue(t, i);
  if (premier == "CREATE") return creer_index(t, i, second);
  if (premier == "DROP" && second == "TRIGGER") return supprimer_declencheur(t, i);
  if (premier == "ALTER" && second == "TRIGGER") return modifier_declencheur(t, i);
  if (premier == "COMMENT" && second == "ON") return commenter(t, i);
  if (premier == "ALTER" && second == "SEQUENCE") return modifier_sequence(t, i);
  if (premier == "ALTER" && second == "INDEX") return modifier_index(t, i);
  return refuser("not a statement of the script");
}

// Replaces the comment of a table, view or column by deleting the old row and inserting a new one,
// so the statement can be repeated without leaving duplicates.
bool executant::commenter(const std::string& t, std::size_t& i) {
  const std::string quoi = mot(t, i);
  if (quoi != "TABLE" && quoi != "COLUMN") return refuser("not a statement of the script");
  std::string proprietaire, table, colonne;
  if (!nom_qualifie(t, i, courant_, proprietaire, table)) return refuser("nothing to comment on");
  if (quoi == "COLUMN") {
    // TABLE.COLUMN, or OWNER.TABLE.COLUMN.
    if (i >= t.size() || t[i] != '.') {
      // With two names only, nom_qualifie has taken TABLE.COLUMN for OWNER.TABLE. The names move
      // one place: EMP.SAL, read as owner EMP and table SAL, becomes table EMP and column SAL in
      // the current schema.
      colonne = table;
      table = proprietaire;
      proprietaire = courant_;
      if (colonne == table) return refuser("nothing to comment on");
    } else {
      ++i;
      if (!identifiant(t, i, colonne)) return refuser("nothing to comment on");
    }
  }
  std::string texte;
  if (mot(t, i) != "IS" || !litteral(t, i, texte) || !fin(t, i)) return refuser("not a statement of the script");
  // The result is kept because it also decides the type stored with a table comment, TABLE or
  // VIEW; COMMENT ON TABLE is accepted for a view too.
  const bool est_table =
      une_ligne(db_, "select 1 from dba_tables where owner = ? and table_name = ?", {proprietaire, table});
  if (!est_table &&
      !une_ligne(db_, "select 1 from dba_views where owner = ? and view_name = ?", {proprietaire, table}))
    return refuser("ORA-00942: table or view does not exist");
  if (quoi == "TABLE") {
    // An empty text is stored as NULL through nullif, since Oracle does not tell the two apart.
    return ecrire("delete from dba_tab_comments where owner = ? and table_name = ?", {proprietaire, table}) &&
           ecrire("insert into dba_tab_comments values (?, ?, ?, nullif(?, ''))",
                  {proprietaire, table, est_table ? "TABLE" : "VIEW", stocke(jeu_, texte)});
  }
  if (!une_ligne(db_, "select 1 from dba_tab_columns where owner = ? and table_name = ? and column_name = ?",
                 {proprietaire, table, colonne}))
    return refuser("ORA-00904: \"" + colonne + "\": invalid identifier");
  return ecrire("delete from dba_col_comments where owner = ? and table_name = ? and column_name = ?",
                {proprietaire, table, colonne}) &&
         ecrire("insert into dba_col_comments values (?, ?, ?, nullif(?, ''))",
                {proprietaire, table, colonne, stocke(jeu_, texte)});
}

// Loads the sequence's current settings, lets the options change them in memory, and writes them
// back in one update. An option not named keeps its value, and a refusal on the way writes
// nothing.
bool executant::modifier_sequence(const std::string& t, std::size_t& i) {
  std::string proprietaire, nom;
  if (!nom_qualifie(t, i, courant_, proprietaire, nom)) return refuser("no sequence to alter");
  sqlite3_stmt* st = nullptr;
  std::vector<std::string> valeurs;  // min, max, increment, cycle, order, cache, last number
  if (sqlite3_prepare_v2(db_,
                         "select min_value, max_value, increment_by, cycle_flag, order_flag, cache_size, "
                         "last_number from dba_sequences where sequence_owner = ? and sequence_name = ?",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, proprietaire.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, nom.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
      for (int k = 0; k < 7; ++k) {
        const unsigned char* v = sqlite3_column_text(st, k);
        // The places in this list are used by number below and must follow the order of the
        // select. An empty list after the query means that no such sequence was found.
        valeurs.push_back(v == nullptr ? "" : reinterpret_cast<const char*>(v));
      }
    }
  }
  sqlite3_finalize(st);
  if (valeurs.empty()) return refuser("ORA-02289: sequence does not exist");
  // Options may come in any order, and a repeated one takes its last value. The limits are
  // compared only after the loop, once both are final.
  for (std::string option = mot(t, i); !option.empty(); option = mot(t, i)) {
    std::string n;
    if (option == "START" || option == "RESTART") return refuser("ORA-02283: cannot alter starting sequence number");
    if (option == "INCREMENT") {
      if (mot(t, i) != "BY" || !nombre(t, i, valeurs[2])) return refuser("no increment");
    } else if (option == "MINVALUE" || option == "MAXVALUE") {
      if (!nombre(t, i, valeurs[option == "MINVALUE" ? 0 : 1])) return refuser("no value");
    } else if (option == "CYCLE" || option == "NOCYCLE") {
      valeurs[3] = option == "CYCLE" ? "Y" : "N";
    } else if (option == "ORDER" || option == "NOORDER") {
      valeurs[4] = option == "ORDER" ? "Y" : "N";
    } else if (option == "CACHE") {
      if (!nombre(t, i, valeurs[5])) return refuser("no cache size");
    } else if (option == "NOCACHE") {
      valeurs[5] = "0";
    } else {
      return refuser("not an option of ALTER SEQUENCE");
    }
  }
  if (!fin(t, i)) return refuser("not a statement of the script");
  // With a last number of 50, MAXVALUE 40 is refused and MAXVALUE 50 accepted. The test is skipped
  // when the last number is NULL, read above as an empty text.
  if (!valeurs[6].empty() && comparer_nombres(valeurs[1], valeurs[6]) < 0)
    return refuser("ORA-04009: MAXVALUE cannot be made to be less than the current value");
  if (!valeurs[6].empty() && comparer_nombres(valeurs[0], valeurs[6]) > 0)
    return refuser("ORA-04007: MINVALUE cannot be made to exceed the current value");
  // last_number is left out: the statement changes the settings, not the position of the sequence.
  return ecrire("update dba_sequences set min_value = ?, max_value = ?, increment_by = ?, cycle_flag = ?, "
                "order_flag = ?, cache_size = ? where sequence_owner = ? and sequence_name = ?",
                {valeurs[0], valeurs[1], valeurs[2], valeurs[3], valeurs[4], valeurs[5], proprietaire, nom});
}

namespace {

// Whether the line begins one of these statements.
bool debut_instruction(const std::string& c) {
  // The final blank in each entry makes the last keyword a whole word. `c` must already be in
  // capitals, and rfind from 0 matches only at its start.
  for (const char* debut : {"CREATE OR REPLACE VIEW ", "CREATE OR REPLACE FORCE VIEW ", "DROP TRIGGER ",
                            "ALTER TRIGGER ", "DROP INDEX ", "CREATE INDEX ", "CREATE UNIQUE INDEX ", "CREATE BITMAP INDEX ",
                            "COMMENT ON ", "ALTER SEQUENCE ", "ALTER INDEX "}) {
    if (c.rfind(debut, 0) == 0) return true;
  }
  return false;
}

}  // namespace

// Returns pas_a_moi without touching `i`, the state or the message when the line is not one of its
// own, so the caller can offer it elsewhere.
lu_sqlplus instruction_objet(sqlite3* db, const std::vector<std::string>& lignes, std::size_t& i,
                             const std::string& courant, etat_sqlplus& etat, std::string& message) {
  const std::string t = sans_blancs(lignes[i]);
  const std::string c = capitales(t);
  if (c == "SET SQLTERMINATOR OFF" || c == "SET SQLTERMINATOR ON") {
    etat.terminateur = c == "SET SQLTERMINATOR ON";
    return lu_sqlplus::fait;
  }
  executant x(db, courant, etat.jeu, message);
  if (t == "/") {
    // A "/" before any statement has been kept is refused, not ignored.
    if (etat.derniere.empty()) {
      message = "no statement to run again";
      return lu_sqlplus::refuse;
    }
    return x.executer_instruction(etat.derniere) ? lu_sqlplus::fait : lu_sqlplus::refuse;
  }
  if (!debut_instruction(c)) return lu_sqlplus::pas_a_moi;
  // The statement's lines, to its ";" or to the "/" after it; the "/" runs
  // it and stays to be read.
  std::string texte;
  for (std::size_t j = i; j < lignes.size(); ++j) {
    const std::string s = sans_blancs(lignes[j]);
    // On the first line j equals i, so the "/" is looked for only on the lines after it.
    if (j > i && s == "/") {
      i = j;
      etat.derniere = texte;
      return x.executer_instruction(texte) ? lu_sqlplus::fait : lu_sqlplus::refuse;
    }
    // These lines are refused even within a statement, because SQL*Plus would act on them and not
    // add them to the text.
    const bool commande = (etat.point_termine && s == ".") || (!s.empty() && (s[0] == '#' || s[0] == '@'));
    // Tested before the terminator, so a line that is too long is refused even if it ends in ";".
    // The length is that of the raw line, with its blanks and any carriage return.
    if (lignes[j].size() > 2499 || commande) {
      i = j;
      message = lignes[j].size() > 2499 ? "a line too long for SQL*Plus" : "a line SQL*Plus reads as a command";
      return lu_sqlplus::refuse;
    }
    std::string ligne = lignes[j];
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (etat.terminateur && !s.empty() && s.back() == ';') {
      // Cuts at the last semicolon, which drops it and the blanks after it; earlier ones, as in a
      // literal, stay in the text.
      ligne = ligne.substr(0, ligne.rfind(';'));
      texte += (j > i ? "\n" : "") + ligne;
      i = j;
      // Kept before it runs, so that a "/" repeats the statement even if it was refused.
      etat.derniere = texte;
      return x.executer_instruction(texte) ? lu_sqlplus::fait : lu_sqlplus::refuse;
    }
    texte += (j > i ? "\n" : "") + ligne;
  }
  // The lines ran out before an end was found. `i` still points to the first line of the
  // statement, and the statement kept for "/" is unchanged.
  message = "a statement without its end";
  return lu_sqlplus::refuse;
}
