// The stand-in's DROP INDEX and CREATE INDEX.
#include <cstdio>

#include "sqlplus_executant.h"

// Checks that the index exists, then that no key constraint relies on it, and only then deletes.
// An index has rows in three tables; the && stops at the first delete that fails, and ecrire has
// then put SQLite's message in message_.
bool executant::supprimer_index(const std::string& t, std::size_t& i) {
  std::string proprietaire, nom;
  if (!nom_qualifie(t, i, courant_, proprietaire, nom) || !fin(t, i)) return refuser("no index to drop");
  if (!une_ligne(db_, "select 1 from dba_indexes where owner = ? and index_name = ?", {proprietaire, nom}))
    return refuser("ORA-01418: specified index does not exist");
  // An index counts as belonging to a constraint when both have the same owner, table and name.
  // Only types P and U hold it.
  if (une_ligne(db_,
                "select 1 from dba_constraints c join dba_indexes i on i.owner = c.owner and i.table_name = "
                "c.table_name and i.index_name = c.constraint_name where c.owner = ? and c.constraint_name = ? "
                "and c.constraint_type in ('P', 'U')",
                {proprietaire, nom}))
    return refuser("ORA-02429: cannot drop index used for enforcement of unique/primary key");
  return ecrire("delete from dba_indexes where owner = ? and index_name = ?", {proprietaire, nom}) &&
         ecrire("delete from dba_ind_columns where index_owner = ? and index_name = ?", {proprietaire, nom}) &&
         ecrire("delete from dba_ind_expressions where index_owner = ? and index_name = ?", {proprietaire, nom});
}

// The list of columns between the parentheses at `i`.
bool executant::colonnes(const std::string& t, std::size_t& i, std::vector<colonne_index>& liste) {
  // Walks the text once and cuts it at the commas of the outer level. For (a, f(b, c) desc) the
  // comma inside f is at depth 1, so the list gets the column a and the descending expression f(b,
  // c). On success `i` is just after the closing parenthesis; on false the list may already hold
  // some elements.
  passer_blancs(t, i);
  if (i >= t.size() || t[i] != '(') return false;
  int profondeur = 0;
  bool cite = false, litteral = false;
  std::string element;
  for (++i; i < t.size(); ++i) {
    const char c = t[i];
    // The closing parenthesis is tested here before the depth count below sees it, so at depth 0
    // it ends the list and the depth never falls below 0.
    if ((c == ',' || c == ')') && profondeur == 0 && !cite && !litteral) {
      std::string e = sans_blancs(element);
      while (!e.empty() && blanc(e.back())) e.pop_back();
      while (!e.empty() && blanc(e.front())) e.erase(0, 1);
      colonne_index k;
      const std::string fin_mot = capitales(e.size() > 5 ? e.substr(e.size() - 5) : "");
      // The blank before the word is part of the test, so that a name which merely ends in DESC is
      // not cut.
      if (fin_mot == " DESC" || fin_mot == "\nDESC") {
        k.desc = true;
        e = sans_blancs(e.substr(0, e.size() - 5));
      } else if (capitales(e.size() > 4 ? e.substr(e.size() - 4) : "") == " ASC") {
        e = sans_blancs(e.substr(0, e.size() - 4));
      }
      std::size_t j = 0;
      // An element is a plain column only if one identifier uses up its whole text. In upper(n)
      // the identifier stops before the parenthesis, so the text is kept as an expression and the
      // name cleared, which is how cle() and creer_index tell the two apart.
      if (!identifiant(e, j, k.nom) || j != e.size()) {
        k.nom.clear();
        k.expression = e;
      }
      // Refuses an empty list, a doubled comma and a comma before the closing parenthesis.
      if (e.empty()) return false;
      liste.push_back(k);
      element.clear();
      if (c == ')') {
        ++i;
        return true;
      }
      continue;
    }
    // Each kind of quote is ignored inside the other. A doubled quote toggles the flag twice and
    // so leaves it as it was.
    if (c == '"' && !litteral) cite = !cite;
    if (c == '\'' && !cite) litteral = !litteral;
    if (!cite && !litteral) profondeur += c == '(' ? 1 : c == ')' ? -1 : 0;
    element += c;
  }
  return false;
}

// The column list of each index of the table, as colonne_index::cle gives it.
std::vector<std::pair<std::string, std::vector<std::string>>> executant::index_de(
    const std::string& proprietaire, const std::string& table) {
  std::vector<std::pair<std::string, std::vector<std::string>>> index;
  sqlite3_stmt* st = nullptr;
  const char* sql =
      "select ic.index_name, ic.column_name, ic.descend, ie.column_expression from dba_ind_columns ic "
      "left join dba_ind_expressions ie on ie.index_owner = ic.index_owner and ie.index_name = ic.index_name "
      "and ie.column_position = ic.column_position where ic.index_owner = ? and ic.table_name = ? "
      "order by ic.index_name, ic.column_position";
  // If the query cannot be prepared the result is empty, as for a table without indexes;
  // finalizing the null statement is harmless.
  if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, proprietaire.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto texte = [st](int k) {
        const unsigned char* v = sqlite3_column_text(st, k);
        return v == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(v));
      };
      // The rows come sorted by index name, so a new name means a new index. Without that order
      // one index could be split into several entries.
      if (index.empty() || index.back().first != texte(0)) index.push_back({texte(0), {}});
      colonne_index k;
      k.nom = texte(1);
      // The left join gives NULL for a plain column, which texte turns into an empty text, so
      // cle() uses the column name. For an expression it uses the text and not the generated
      // column name.
      k.expression = texte(3);
      k.desc = texte(2) == "DESC";
      index.back().second.push_back(k.cle());
    }
  }
  sqlite3_finalize(st);
  return index;
}

// The refusals for syntax, names and duplicate lists come before the first insert, so they leave
// the dictionary as it was. Then come the row of the index, its kind, and one row for each element
// of the list.
bool executant::creer_index(const std::string& t, std::size_t& i, const std::string& second) {
  std::string genre = second;
  if (genre == "UNIQUE" || genre == "BITMAP") genre = mot(t, i);
  if (genre != "INDEX") return refuser("not a statement of the script");
  std::string proprietaire, nom, proprietaire_table, table;
  if (!nom_qualifie(t, i, courant_, proprietaire, nom) || mot(t, i) != "ON" ||
      !nom_qualifie(t, i, courant_, proprietaire_table, table))
    return refuser("no index to create");
  std::vector<colonne_index> liste;
  if (!colonnes(t, i, liste)) return refuser("no column list");
  // REVERSE is optional, so it is read with a copy of the position; `i` moves only if the word is
  // there, and fin() judges what remains.
  std::size_t j = i;
  const bool inverse = mot(t, j) == "REVERSE";
  if (inverse) i = j;
  if (!fin(t, i)) return refuser("not a statement of the script");
  if (une_ligne(db_, "select 1 from dba_indexes where owner = ? and index_name = ?", {proprietaire, nom}))
    return refuser("ORA-00955: name is already used by an existing object");
  if (!une_ligne(db_, "select 1 from dba_tables where owner = ? and table_name = ?", {proprietaire_table, table}))
    return refuser("ORA-00942: table or view does not exist");
  std::vector<std::string> cle;
  for (const colonne_index& c : liste) {
    cle.push_back(c.cle());
    // An expression is not checked against the table's columns; only plain names are.
    if (!c.expression.empty()) continue;
    if (!une_ligne(db_, "select 1 from dba_tab_columns where owner = ? and table_name = ? and column_name = ?",
                   {proprietaire_table, table, c.nom}))
      return refuser("ORA-00904: \"" + c.nom + "\": invalid identifier");
  }
  for (const auto& [autre, sa_cle] : index_de(proprietaire_table, table)) {
    // Two lists are the same only with equal keys in equal order and direction: (a, b) differs
    // from (b, a), and a from a desc.
    if (sa_cle == cle) return refuser("ORA-01408: such column list already indexed");
  }
  // A generated column is numbered after the table's columns and the
  // generated columns already there.
  int numero = 0;
  sqlite3_stmt* st = nullptr;
  // Counted before this index is inserted, so its own generated columns are not included. With 5
  // table columns and 1 generated column, numero is 6 and the next name is SYS_NC00007$. The
  // escape is needed because "_" in LIKE stands for any character.
  if (sqlite3_prepare_v2(db_,
                         "select (select count(*) from dba_tab_columns where owner = ?1 and table_name = ?2) + "
                         "(select count(distinct column_name) from dba_ind_columns where index_owner = ?1 and "
                         "table_name = ?2 and column_name like 'SYS\\_NC%' escape '\\')",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, proprietaire_table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, table.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) numero = sqlite3_column_int(st, 0);
  }
  sqlite3_finalize(st);
  if (!ecrire("insert into dba_indexes (owner, index_name, table_name, uniqueness) values (?, ?, ?, ?)",
              {proprietaire, nom, table, second == "UNIQUE" ? "UNIQUE" : "NONUNIQUE"}))
    return false;
  // Its kind, where the dictionary file holds the column.
  bool expressions = false;
  for (const colonne_index& c : liste) expressions = expressions || !c.expression.empty();
  // For example, a bitmap index on an expression gives "FUNCTION-BASED BITMAP", and a reversed one
  // on plain columns "NORMAL/REV". UNIQUE does not show here; it has its own column, uniqueness.
  const std::string type = std::string(expressions ? "FUNCTION-BASED " : "") +
                           (second == "BITMAP" ? "BITMAP" : "NORMAL") + (inverse ? "/REV" : "");
  if (colonne_existe(db_, "dba_indexes", "index_type") &&
      !ecrire("update dba_indexes set index_type = ? where owner = ? and index_name = ?", {type, proprietaire, nom}))
    return false;
  for (std::size_t k = 0; k < liste.size(); ++k) {
    std::string colonne_nom = liste[k].nom;
    const std::string position = std::to_string(k + 1);
    if (!liste[k].expression.empty()) {
      char genere[32];
      std::snprintf(genere, sizeof genere, "SYS_NC%05d$", ++numero);
      colonne_nom = genere;
      // The expression and its generated column are stored under the same position, counted from
      // 1; index_de joins the two tables on it.
      if (!ecrire("insert into dba_ind_expressions (index_owner, index_name, table_owner, table_name, "
                  "column_expression, column_position) values (?, ?, ?, ?, ?, ?)",
                  {proprietaire, nom, proprietaire_table, table, stocke(jeu_, liste[k].expression), position}))
        return false;
    }
    if (!ecrire("insert into dba_ind_columns (index_owner, index_name, table_name, column_name, "
                "column_position, descend) values (?, ?, ?, ?, ?, ?)",
                {proprietaire, nom, table, colonne_nom, position, liste[k].desc ? "DESC" : "ASC"}))
      return false;
  }
  return true;
}

// The index must exist even when the dictionary table has no visibility column. In that case the
// statement succeeds and writes nothing.
bool executant::modifier_index(const std::string& t, std::size_t& i) {
  std::string proprietaire, nom;
  if (!nom_qualifie(t, i, courant_, proprietaire, nom)) return refuser("no index to alter");
  const std::string visibilite = mot(t, i);
  if ((visibilite != "VISIBLE" && visibilite != "INVISIBLE") || !fin(t, i))
    return refuser("not a statement of the script");
  if (!une_ligne(db_, "select 1 from dba_indexes where owner = ? and index_name = ?", {proprietaire, nom}))
    return refuser("ORA-01418: specified index does not exist");
  return !colonne_existe(db_, "dba_indexes", "visibility") ||
         ecrire("update dba_indexes set visibility = ? where owner = ? and index_name = ?",
                {visibilite, proprietaire, nom});
}
