#include "sqlplus_objets.h"

#include <cstdio>

#include "sqlplus_outils.h"

namespace {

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

// A literal at `i`, its '' read as one '.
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

// An integer's text compared with another's: <0, 0, >0.
int comparer_nombres(const std::string& a, const std::string& b) {
  const bool na = !a.empty() && a[0] == '-', nb = !b.empty() && b[0] == '-';
  if (na != nb) return na ? -1 : 1;
  const std::string x = na ? a.substr(1) : a, y = nb ? b.substr(1) : b;
  const int c = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : x.compare(y);
  return na ? -c : c;
}

bool nombre(const std::string& t, std::size_t& i, std::string& n) {
  passer_blancs(t, i);
  const std::size_t debut = i;
  if (i < t.size() && t[i] == '-') ++i;
  const std::size_t chiffres = i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  n = t.substr(debut, i - debut);
  return i > chiffres;
}

class executant {
 public:
  executant(sqlite3* db, const std::string& courant, jeu_client jeu, std::string& message)
      : db_(db), courant_(courant), jeu_(jeu), message_(message) {}

  // Runs the statement `t` (without its terminator); false when refused.
  bool executer_instruction(const std::string& t) {
    std::size_t i = 0;
    const std::string premier = mot(t, i);
    const std::string second = mot(t, i);
    if (premier == "DROP" && second == "INDEX") return supprimer_index(t, i);
    if (premier == "CREATE") return creer_index(t, i, second);
    if (premier == "COMMENT" && second == "ON") return commenter(t, i);
    if (premier == "ALTER" && second == "SEQUENCE") return modifier_sequence(t, i);
    return refuser("not a statement of the script");
  }

 private:
  bool refuser(const std::string& m) {
    message_ = m;
    return false;
  }
  bool ecrire(const char* sql, const std::vector<std::string>& valeurs) {
    return executer(db_, sql, valeurs) || refuser(sqlite3_errmsg(db_));
  }

  bool supprimer_index(const std::string& t, std::size_t& i) {
    std::string proprietaire, nom;
    if (!nom_qualifie(t, i, courant_, proprietaire, nom) || !fin(t, i)) return refuser("no index to drop");
    if (!une_ligne(db_, "select 1 from dba_indexes where owner = ? and index_name = ?", {proprietaire, nom}))
      return refuser("ORA-01418: specified index does not exist");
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

  // One column of an index: a column's quoted name, or an expression's text,
  // and its order.
  struct colonne_index {
    std::string nom, expression;
    bool desc = false;
    std::string cle() const { return (expression.empty() ? "\"" + nom + "\"" : expression) + (desc ? " D" : " A"); }
  };

  // The list of columns between the parentheses at `i`.
  bool colonnes(const std::string& t, std::size_t& i, std::vector<colonne_index>& liste) {
    passer_blancs(t, i);
    if (i >= t.size() || t[i] != '(') return false;
    int profondeur = 0;
    bool cite = false, litteral = false;
    std::string element;
    for (++i; i < t.size(); ++i) {
      const char c = t[i];
      if ((c == ',' || c == ')') && profondeur == 0 && !cite && !litteral) {
        std::string e = sans_blancs(element);
        while (!e.empty() && blanc(e.back())) e.pop_back();
        while (!e.empty() && blanc(e.front())) e.erase(0, 1);
        colonne_index k;
        const std::string fin_mot = capitales(e.size() > 5 ? e.substr(e.size() - 5) : "");
        if (fin_mot == " DESC" || fin_mot == "\nDESC") {
          k.desc = true;
          e = sans_blancs(e.substr(0, e.size() - 5));
        } else if (capitales(e.size() > 4 ? e.substr(e.size() - 4) : "") == " ASC") {
          e = sans_blancs(e.substr(0, e.size() - 4));
        }
        std::size_t j = 0;
        if (!identifiant(e, j, k.nom) || j != e.size()) {
          k.nom.clear();
          k.expression = e;
        }
        if (e.empty()) return false;
        liste.push_back(k);
        element.clear();
        if (c == ')') {
          ++i;
          return true;
        }
        continue;
      }
      if (c == '"' && !litteral) cite = !cite;
      if (c == '\'' && !cite) litteral = !litteral;
      if (!cite && !litteral) profondeur += c == '(' ? 1 : c == ')' ? -1 : 0;
      element += c;
    }
    return false;
  }

  // The column list of each index of the table, as colonne_index::cle gives it.
  std::vector<std::pair<std::string, std::vector<std::string>>> index_de(const std::string& proprietaire,
                                                                         const std::string& table) {
    std::vector<std::pair<std::string, std::vector<std::string>>> index;
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "select ic.index_name, ic.column_name, ic.descend, ie.column_expression from dba_ind_columns ic "
        "left join dba_ind_expressions ie on ie.index_owner = ic.index_owner and ie.index_name = ic.index_name "
        "and ie.column_position = ic.column_position where ic.index_owner = ? and ic.table_name = ? "
        "order by ic.index_name, ic.column_position";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, proprietaire.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, table.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto texte = [st](int k) {
          const unsigned char* v = sqlite3_column_text(st, k);
          return v == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(v));
        };
        if (index.empty() || index.back().first != texte(0)) index.push_back({texte(0), {}});
        colonne_index k;
        k.nom = texte(1);
        k.expression = texte(3);
        k.desc = texte(2) == "DESC";
        index.back().second.push_back(k.cle());
      }
    }
    sqlite3_finalize(st);
    return index;
  }

  bool creer_index(const std::string& t, std::size_t& i, const std::string& second) {
    std::string genre = second;
    if (genre == "UNIQUE" || genre == "BITMAP") genre = mot(t, i);
    if (genre != "INDEX") return refuser("not a statement of the script");
    std::string proprietaire, nom, proprietaire_table, table;
    if (!nom_qualifie(t, i, courant_, proprietaire, nom) || mot(t, i) != "ON" ||
        !nom_qualifie(t, i, courant_, proprietaire_table, table))
      return refuser("no index to create");
    std::vector<colonne_index> liste;
    if (!colonnes(t, i, liste)) return refuser("no column list");
    std::size_t j = i;
    if (mot(t, j) == "REVERSE") i = j;
    if (!fin(t, i)) return refuser("not a statement of the script");
    if (une_ligne(db_, "select 1 from dba_indexes where owner = ? and index_name = ?", {proprietaire, nom}))
      return refuser("ORA-00955: name is already used by an existing object");
    if (!une_ligne(db_, "select 1 from dba_tables where owner = ? and table_name = ?", {proprietaire_table, table}))
      return refuser("ORA-00942: table or view does not exist");
    std::vector<std::string> cle;
    for (const colonne_index& c : liste) {
      cle.push_back(c.cle());
      if (!c.expression.empty()) continue;
      if (!une_ligne(db_, "select 1 from dba_tab_columns where owner = ? and table_name = ? and column_name = ?",
                     {proprietaire_table, table, c.nom}))
        return refuser("ORA-00904: \"" + c.nom + "\": invalid identifier");
    }
    for (const auto& [autre, sa_cle] : index_de(proprietaire_table, table)) {
      if (sa_cle == cle) return refuser("ORA-01408: such column list already indexed");
    }
    // A generated column is numbered after the table's columns and the
    // generated columns already there.
    int numero = 0;
    sqlite3_stmt* st = nullptr;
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
    for (std::size_t k = 0; k < liste.size(); ++k) {
      std::string colonne_nom = liste[k].nom;
      const std::string position = std::to_string(k + 1);
      if (!liste[k].expression.empty()) {
        char genere[32];
        std::snprintf(genere, sizeof genere, "SYS_NC%05d$", ++numero);
        colonne_nom = genere;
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

  bool commenter(const std::string& t, std::size_t& i) {
    const std::string quoi = mot(t, i);
    if (quoi != "TABLE" && quoi != "COLUMN") return refuser("not a statement of the script");
    std::string proprietaire, table, colonne;
    if (!nom_qualifie(t, i, courant_, proprietaire, table)) return refuser("nothing to comment on");
    if (quoi == "COLUMN") {
      // TABLE.COLUMN, or OWNER.TABLE.COLUMN.
      if (i >= t.size() || t[i] != '.') {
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
    const bool est_table =
        une_ligne(db_, "select 1 from dba_tables where owner = ? and table_name = ?", {proprietaire, table});
    if (!est_table &&
        !une_ligne(db_, "select 1 from dba_views where owner = ? and view_name = ?", {proprietaire, table}))
      return refuser("ORA-00942: table or view does not exist");
    if (quoi == "TABLE") {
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

  bool modifier_sequence(const std::string& t, std::size_t& i) {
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
          valeurs.push_back(v == nullptr ? "" : reinterpret_cast<const char*>(v));
        }
      }
    }
    sqlite3_finalize(st);
    if (valeurs.empty()) return refuser("ORA-02289: sequence does not exist");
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
    if (!valeurs[6].empty() && comparer_nombres(valeurs[1], valeurs[6]) < 0)
      return refuser("ORA-04009: MAXVALUE cannot be made to be less than the current value");
    if (!valeurs[6].empty() && comparer_nombres(valeurs[0], valeurs[6]) > 0)
      return refuser("ORA-04007: MINVALUE cannot be made to exceed the current value");
    return ecrire("update dba_sequences set min_value = ?, max_value = ?, increment_by = ?, cycle_flag = ?, "
                  "order_flag = ?, cache_size = ? where sequence_owner = ? and sequence_name = ?",
                  {valeurs[0], valeurs[1], valeurs[2], valeurs[3], valeurs[4], valeurs[5], proprietaire, nom});
  }

  sqlite3* db_;
  const std::string& courant_;
  jeu_client jeu_;
  std::string& message_;
};

// Whether the line begins one of these statements.
bool debut_instruction(const std::string& c) {
  for (const char* debut : {"DROP INDEX ", "CREATE INDEX ", "CREATE UNIQUE INDEX ", "CREATE BITMAP INDEX ",
                            "COMMENT ON ", "ALTER SEQUENCE "}) {
    if (c.rfind(debut, 0) == 0) return true;
  }
  return false;
}

}  // namespace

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
    if (j > i && s == "/") {
      i = j;
      etat.derniere = texte;
      return x.executer_instruction(texte) ? lu_sqlplus::fait : lu_sqlplus::refuse;
    }
    const bool commande = (etat.point_termine && s == ".") || (!s.empty() && (s[0] == '#' || s[0] == '@'));
    if (lignes[j].size() > 2499 || commande) {
      i = j;
      message = lignes[j].size() > 2499 ? "a line too long for SQL*Plus" : "a line SQL*Plus reads as a command";
      return lu_sqlplus::refuse;
    }
    std::string ligne = lignes[j];
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (etat.terminateur && !s.empty() && s.back() == ';') {
      ligne = ligne.substr(0, ligne.rfind(';'));
      texte += (j > i ? "\n" : "") + ligne;
      i = j;
      etat.derniere = texte;
      return x.executer_instruction(texte) ? lu_sqlplus::fait : lu_sqlplus::refuse;
    }
    texte += (j > i ? "\n" : "") + ligne;
  }
  message = "a statement without its end";
  return lu_sqlplus::refuse;
}
