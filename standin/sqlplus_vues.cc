// The stand-in's CREATE OR REPLACE VIEW and the statements of triggers.
#include "sqlplus_executant.h"
#include "sqlplus_objets.h"

namespace {

// Whether `texte` ends with `option` (in capitals), maybe followed by
// CONSTRAINT and its name, without regard to case or to the blanks after
// it, as words.
bool finit_par(const std::string& texte, const std::string& option) {
  // The last occurrence counts, so the same words earlier in the query, in a subquery for
  // instance, do not settle the answer. A blank must stand before it unless it begins the text.
  std::string t = capitales(texte);
  const size_t k = t.rfind(option);
  if (k == std::string::npos || (k > 0 && !blanc(t[k - 1]))) return false;
  std::size_t i = k + option.size();
  // Either nothing follows the option, or exactly CONSTRAINT and one name: "with check option
  // constraint ck_a" passes, and one more word after ck_a makes it fail.
  if (fin(t, i)) return true;
  std::string nom;
  return mot(t, i) == "CONSTRAINT" && identifiant(t, i, nom) && fin(t, i);
}

// A list of names between parentheses at `i`.
bool liste_noms(const std::string& t, std::size_t& i, std::vector<std::string>& noms) {
  // At least one name is needed: "()" fails, since no identifier stands before the ")". For (a,
  // "b") the list gets A and b, and `i` ends just after the ")". Names read before a failure stay
  // in `noms`.
  passer_blancs(t, i);
  if (i >= t.size() || t[i] != '(') return false;
  ++i;
  for (;;) {
    std::string n;
    if (!identifiant(t, i, n)) return false;
    noms.push_back(n);
    passer_blancs(t, i);
    if (i < t.size() && t[i] == ')') {
      ++i;
      return true;
    }
    if (i >= t.size() || t[i] != ',') return false;
    ++i;
  }
}

// The events of a trigger's header, from after its timing to ON: INSERT,
// UPDATE [OF columns], DELETE, joined by OR, named in `evenements` in
// Oracle's order whatever theirs. Returns Oracle's message when the header
// is not one, empty otherwise.
std::string lire_evenements(const std::string& t, std::size_t& i, std::string& evenements) {
  const char* const kEvenements[] = {"INSERT", "UPDATE", "DELETE"};
  // One flag per event, in the order of kEvenements, so that "DELETE OR INSERT" comes out as
  // "INSERT OR DELETE" and an event named twice appears once.
  bool sur[3] = {false, false, false};
  // At the end of the text mot gives an empty word, which falls to the last branch and ends the
  // loop with the message. A header that goes straight to ON returns no error but leaves
  // `evenements` empty, which creer_declencheur refuses.
  for (std::string m = mot(t, i); m != "ON"; m = mot(t, i)) {
    if (m == "INSERT" || m == "UPDATE" || m == "DELETE") {
      sur[m == "INSERT" ? 0 : m == "UPDATE" ? 1 : 2] = true;
    } else if (m == "OF") {
      std::string colonne;
      // The columns are checked as identifiers but not kept. The `++i` in the condition steps over
      // the comma; its comparison with 0 is there only to give a true value.
      do {
        if (!identifiant(t, i, colonne)) return "no column";
        passer_blancs(t, i);
      } while (i < t.size() && t[i] == ',' && ++i != 0);
    } else if (m != "OR") {
      return "ORA-04071: missing BEFORE, AFTER or INSTEAD OF keyword";
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (sur[k]) evenements += (evenements.empty() ? "" : " OR ") + std::string(kEvenements[k]);
  }
  return "";
}

// What the clauses between a trigger's table and its body say.
struct clauses_declencheur {
  // These defaults are what the dictionary row gets when the trigger has no such clause:
  // "REFERENCING NEW AS NEW OLD AS OLD" and ENABLED.
  std::string nouveau = "NEW", ancien = "OLD", statut = "ENABLED";
  bool ligne = false;  // FOR EACH ROW
};

// Reads the clauses after a trigger's table (REFERENCING, FOR EACH ROW,
// FOLLOWS or PRECEDES, ENABLE or DISABLE, WHEN (...)) into `c`, leaving `i`
// at its body. Returns a message when one is not whole, empty otherwise.
std::string lire_clauses(const std::string& t, std::size_t& i, const std::string& courant, clauses_declencheur& c) {
  for (;;) {
    // Each word is read ahead with `j`, and `i` moves only once the clause is recognised. The
    // first word of the body, such as DECLARE or BEGIN, is thus left unread for the caller.
    std::size_t j = i;
    const std::string clause = mot(t, j);
    if (clause == "REFERENCING") {
      i = j;
      std::string m;
      // `k` reads ahead and `i` follows after each whole pair. In "NEW AS n OLD AS o FOR EACH ROW"
      // the third turn reads FOR and stops, with `i` still before it for the outer loop. An alias
      // for PARENT is read but not kept.
      for (std::size_t k = i; (m = mot(t, k)) == "NEW" || m == "OLD" || m == "PARENT"; i = k) {
        std::string alias;
        if (mot(t, k) != "AS" || !identifiant(t, k, alias)) return "no alias";
        (m == "NEW" ? c.nouveau : m == "OLD" ? c.ancien : alias) = alias;
      }
    } else if (clause == "FOR") {
      // Each call of mot moves `j` on, so EACH and ROW must be tested in this order.
      if (mot(t, j) != "EACH" || mot(t, j) != "ROW") return "no FOR EACH ROW";
      c.ligne = true;
      i = j;
    } else if (clause == "FOLLOWS" || clause == "PRECEDES") {
      std::string p, n;
      do {
        // The triggers named here are only checked for form; neither their existence nor the order
        // they ask for is recorded.
        if (!nom_qualifie(t, j, courant, p, n)) return "no trigger to follow";
        passer_blancs(t, j);
      } while (j < t.size() && t[j] == ',' && ++j != 0);
      i = j;
    } else if (clause == "ENABLE" || clause == "DISABLE") {
      // ENABLE gives ENABLED and DISABLE gives DISABLED, the values of the status column.
      c.statut = clause + "D";
      i = j;
    } else if (clause == "WHEN") {
      passer_blancs(t, j);
      // Depth of parentheses: "((a) or b)" goes 1, 2, 1, 0 and the loop stops just after the last
      // ")". The test comes after the step so that the opening parenthesis is counted first. The
      // condition goes into no field of `c`; it stays in the trigger's source lines.
      int profondeur = 0;
      do {
        if (j >= t.size()) return "no end to WHEN";
        profondeur += t[j] == '(' ? 1 : t[j] == ')' ? -1 : 0;
        ++j;
      } while (profondeur > 0);
      i = j;
    } else {
      return "";
    }
  }
}

}  // namespace

// Drops the triggers of one owner that `condition` picks, with their source. `condition` is pasted
// into the SQL, so it must be fixed text that refers to `nom` as ?2. The source goes first because
// its names are looked up in dba_triggers; once those rows are gone, nothing would match.
bool executant::supprimer_declencheurs(const std::string& proprietaire, const char* condition,
                                       const std::string& nom) {
  const std::string choisis = std::string("select trigger_name from dba_triggers where owner = ?1 and ") + condition;
  return ecrire(("delete from dba_source where owner = ?1 and type = 'TRIGGER' and name in (" + choisis + ")").c_str(),
                {proprietaire, nom}) &&
         ecrire(("delete from dba_triggers where owner = ?1 and " + std::string(condition)).c_str(),
                {proprietaire, nom});
}

// Reads the statement from the word REPLACE on and finishes every check before the first write.
// That order matters because main commits even after an error: a view refused by a check leaves
// the old one as it was.
bool executant::creer_vue(const std::string& t, std::size_t& i) {
  std::string genre = mot(t, i);
  if (genre != "REPLACE") return refuser("not a statement of the script");
  genre = mot(t, i);
  if (genre == "FORCE") genre = mot(t, i);
  std::string proprietaire, nom;
  std::vector<std::string> colonnes;
  // The stand-in cannot work out a view's columns from its query.
  if (genre != "VIEW" || !nom_qualifie(t, i, courant_, proprietaire, nom) || !liste_noms(t, i, colonnes) ||
      mot(t, i) != "AS")
    return refuser("not a statement of the script");
  passer_blancs(t, i);
  // The query is kept to the end of the text, its WITH CHECK OPTION or WITH READ ONLY included;
  // finit_par looks for them there below.
  const std::string texte = t.substr(i);
  if (texte.empty()) return refuser("ORA-00936: missing expression");
  // Objects that share a name space with views. A view of that name is not listed, since it is to
  // be replaced; bodies go with their specification, and triggers have a name space of their own.
  for (const char* autre : {"select 1 from dba_tables where owner = ? and table_name = ?",
                            "select 1 from dba_sequences where sequence_owner = ? and sequence_name = ?",
                            "select 1 from dba_synonyms where owner = ? and synonym_name = ?",
                            "select 1 from dba_mviews where owner = ? and mview_name = ?",
                            "select 1 from dba_source where owner = ? and name = ? and type not in ('PACKAGE BODY', "
                            "'TYPE BODY', 'TRIGGER')"}) {
    // A query that cannot be prepared, for want of its table, gives no row either, so a dictionary
    // file without one of these tables raises no conflict.
    if (une_ligne(db_, autre, {proprietaire, nom}))
      return refuser("ORA-00955: name is already used by an existing object");
  }
  // Replacing a view drops its INSTEAD OF triggers.
  if (!supprimer_declencheurs(proprietaire, "table_name = ?2 and base_object_type = 'VIEW'", nom) ||
      !ecrire("delete from dba_views where owner = ? and view_name = ?", {proprietaire, nom}) ||
      !ecrire("delete from dba_tab_columns where owner = ? and table_name = ?", {proprietaire, nom}) ||
      !ecrire("delete from dba_tab_cols where owner = ? and table_name = ?", {proprietaire, nom}) ||
      !ecrire("delete from dba_constraints where owner = ? and table_name = ? and constraint_type in ('V', 'O')",
              {proprietaire, nom}) ||
      !ecrire("insert into dba_views values (?, ?, ?)", {proprietaire, nom, stocke(jeu_, texte)}))
    return false;
  // Column numbers start at 1, and both column tables get the same ones.
  for (std::size_t k = 0; k < colonnes.size(); ++k) {
    const std::string position = std::to_string(k + 1);
    if (!ecrire("insert into dba_tab_columns (owner, table_name, column_name, column_id) values (?, ?, ?, ?)",
                {proprietaire, nom, colonnes[k], position}) ||
        !ecrire("insert into dba_tab_cols (owner, table_name, column_name, column_id, hidden_column, user_generated)"
                " values (?, ?, ?, ?, 'NO', 'YES')",
                {proprietaire, nom, colonnes[k], position}))
      return false;
  }
  // V and O are the constraint types that the delete above clears, so replacing a view without its
  // option leaves no old constraint behind.
  const char* option = finit_par(texte, "WITH CHECK OPTION") ? "V" : finit_par(texte, "WITH READ ONLY") ? "O" : "";
  // The name is made from the number of constraints present: with 12 rows it is SYS_C90013.
  return *option == '\0' ||
         ecrire("insert into dba_constraints (owner, constraint_name, constraint_type, table_name, status, generated) "
                "values (?1, 'SYS_C' || (select count(*) + 90001 from dba_constraints), ?2, ?3, 'ENABLED', "
                "'GENERATED NAME')",
                {proprietaire, option, nom});
}

bool executant::supprimer_declencheur(const std::string& t, std::size_t& i) {
  std::string proprietaire, nom;
  if (!nom_qualifie(t, i, courant_, proprietaire, nom) || !fin(t, i)) return refuser("no trigger to drop");
  // Deleting no row is no error in SQLite, so a missing trigger has to be looked for first.
  if (!une_ligne(db_, "select 1 from dba_triggers where owner = ? and trigger_name = ?", {proprietaire, nom}))
    return refuser("ORA-04080: trigger '" + nom + "' does not exist");
  return supprimer_declencheurs(proprietaire, "trigger_name = ?2", nom);
}

bool executant::modifier_declencheur(const std::string& t, std::size_t& i) {
  std::string proprietaire, nom;
  if (!nom_qualifie(t, i, courant_, proprietaire, nom)) return refuser("no trigger to alter");
  const std::string statut = mot(t, i);
  if ((statut != "ENABLE" && statut != "DISABLE") || !fin(t, i)) return refuser("not a statement of the script");
  // An update that matches no row would succeed too, hence this check.
  if (!une_ligne(db_, "select 1 from dba_triggers where owner = ? and trigger_name = ?", {proprietaire, nom}))
    return refuser("ORA-04080: trigger '" + nom + "' does not exist");
  return ecrire("update dba_triggers set status = ? where owner = ? and trigger_name = ?",
                {statut + "D", proprietaire, nom});
}

// `source` holds the unit's lines, the first one starting at TRIGGER, without CREATE OR REPLACE.
// They are joined by line feeds, which count as blanks, so the header may run over several lines.
bool executant::creer_declencheur(const std::vector<std::string>& source) {
  std::string t;
  for (std::size_t n = 0; n < source.size(); ++n) t += (n == 0 ? "" : "\n") + source[n];
  std::size_t i = 0;
  std::string proprietaire, nom;
  if (mot(t, i) != "TRIGGER" || !nom_qualifie(t, i, courant_, proprietaire, nom))
    return refuser("no trigger to create");
  std::string moment = mot(t, i);
  // INSTEAD without OF stays as it is and is refused by the next test.
  if (moment == "INSTEAD" && mot(t, i) == "OF") moment = "INSTEAD OF";
  if (moment != "BEFORE" && moment != "AFTER" && moment != "INSTEAD OF") return refuser("no timing");
  std::string evenements;
  std::string erreur = lire_evenements(t, i, evenements);
  if (!erreur.empty()) return refuser(erreur);
  std::string proprietaire_table, table;
  if (evenements.empty() || !nom_qualifie(t, i, courant_, proprietaire_table, table)) return refuser("no table");
  clauses_declencheur c;
  erreur = lire_clauses(t, i, courant_, c);
  if (!erreur.empty()) return refuser(erreur);
  passer_blancs(t, i);
  // What the trigger stands on decides the timings allowed: BEFORE and AFTER for a table, INSTEAD
  // OF for a view.
  const bool sur_table =
      une_ligne(db_, "select 1 from dba_tables where owner = ? and table_name = ?", {proprietaire_table, table});
  if (!sur_table &&
      !une_ligne(db_, "select 1 from dba_views where owner = ? and view_name = ?", {proprietaire_table, table}))
    return refuser("ORA-00942: table or view does not exist");
  if (sur_table && moment == "INSTEAD OF")
    return refuser("ORA-25002: cannot create INSTEAD OF triggers on tables");
  if (!sur_table && moment != "INSTEAD OF") return refuser("ORA-25001: cannot create this trigger type on views");
  // Only a row with another table name is a conflict; the same trigger on the same table is
  // replaced.
  if (une_ligne(db_, "select 1 from dba_triggers where owner = ? and trigger_name = ? and table_name <> ?",
                {proprietaire, nom, table}))
    return refuser("ORA-04095: trigger '" + nom + "' already exists on another table, cannot replace it");
  // Gives for example "BEFORE EACH ROW" or "AFTER STATEMENT"; INSTEAD OF stands alone, with or
  // without FOR EACH ROW.
  const std::string type = moment == "INSTEAD OF" ? moment : moment + (c.ligne ? " EACH ROW" : " STATEMENT");
  // The old trigger goes only after the checks above, so a refused replacement leaves it in place.
  // dba_triggers gets the text from the body on, while dba_source gets the whole unit.
  if (!supprimer_declencheurs(proprietaire, "trigger_name = ?2", nom) ||
      !ecrire("insert into dba_triggers values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {proprietaire, nom, type, evenements, sur_table ? "TABLE" : "VIEW",
               "REFERENCING NEW AS " + c.nouveau + " OLD AS " + c.ancien, table, c.statut,
               stocke(jeu_, t.substr(i))}))
    return false;
  // Lines are numbered from 1, and each keeps its line feed except the last.
  for (std::size_t n = 0; n < source.size(); ++n) {
    if (!ecrire("insert into dba_source values (?, ?, 'TRIGGER', ?, ?)",
                {proprietaire, nom, std::to_string(n + 1),
                 stocke(jeu_, source[n] + (n + 1 < source.size() ? "\n" : ""))}))
      return false;
  }
  return true;
}

// Must be tried before creer, which knows no triggers. When the line is not its own, `i` is
// unchanged; when the trigger is made, `i` is on the "/", which the loop in main then steps past.
lu_sqlplus instruction_declencheur(sqlite3* db, const std::vector<std::string>& lignes, std::size_t& i,
                                   const std::string& courant, const etat_sqlplus& etat, std::string& message) {
  if (!commence(lignes[i], "CREATE OR REPLACE ")) return lu_sqlplus::pas_a_moi;
  // 18 is the length of "CREATE OR REPLACE ", and TRIGGER has to stand on that same line.
  std::size_t k = 18;
  if (mot(lignes[i], k) != "TRIGGER") return lu_sqlplus::pas_a_moi;
  std::vector<std::string> source = {lignes[i].substr(18)};
  std::size_t j = i + 1;
  for (; j < lignes.size() && sans_blancs(lignes[j]) != "/"; ++j) {
    const std::string t = sans_blancs(lignes[j]);
    // Commands are looked for in the line without its blanks, but the length is that of the whole
    // line. `i` moves to the offending line so that the message names it.
    const bool commande = (etat.point_termine && t == ".") || (!t.empty() && (t[0] == '#' || t[0] == '@'));
    if (commande || lignes[j].size() > 2499) {
      i = j;
      message = commande ? "a line SQL*Plus reads as a command" : "a line too long for SQL*Plus";
      return lu_sqlplus::refuse;
    }
    source.push_back(lignes[j]);
  }
  // Here, as when creer_declencheur refuses, `i` stays on the first line of the statement, which
  // the message then names.
  if (j == lignes.size()) {
    message = "no / after the unit";
    return lu_sqlplus::refuse;
  }
  executant x(db, courant, etat.jeu, message);
  if (!x.creer_declencheur(source)) return lu_sqlplus::refuse;
  i = j;
  return lu_sqlplus::fait;
}
