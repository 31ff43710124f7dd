// A stand-in for OCILIB 4 (ANSI build) that answers from a SQLite file
// holding Oracle's DBA_ dictionary views, for the tests and the demo. The
// connect identifier is the path of that file.

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "jeu_client.h"
#include "sql_oracle.h"
#include "trace.h"

#if defined(_WIN32)
// The C linkage leaves the names unmangled, so a program that looks up "OCI_Initialize" in the
// library by that very name finds it.
#define EXPORTE extern "C" __declspec(dllexport)
#else
// Default visibility keeps the entry points exported even when the library is compiled with hidden
// symbols.
#define EXPORTE extern "C" __attribute__((visibility("default")))
#endif

// One error as the caller reads it. The code is the ORA number, or 0 for the misuse errors that
// lever_ocilib raises, such as a null handle. The same type holds a fault read from standin_faults
// until it is due.
struct OCI_Error {
  int code = 0;
  std::string texte;
};

// The handle that OCI_GetLong gives out. It lives in the statement's `longs`, so the caller never
// frees it.
struct OCI_Long {
  std::string texte;
};

// Declared ahead because the result set points back to its statement, while the statement holds
// its result set by value.
struct OCI_Statement;

// No more than a way back to the statement, where the rows and the cursor are. Its `stmt` stays
// null until preparer has compiled a query, and the entry points that take a result set check for
// that.
struct OCI_Resultset {
  OCI_Statement* stmt = nullptr;
};

// A session: it owns the SQLite handle, which OCI_ConnectionFree closes. It is allocated on the
// heap and must not move, because the address of `tri` is given to installer_fonctions_oracle and
// the statements keep a pointer to the connection.
struct OCI_Connection {
  sqlite3* db = nullptr;
  // The sort of the session, binary until an "alter session set NLS_SORT" accepted by preparer
  // changes it.
  tri_nls tri = tri_nls::binaire;
  bool lit_dba = false;  // the user may query the DBA_ views
};

// A text bound by name, read where the caller keeps it when the statement runs.
struct liaison {
  // Kept with its leading colon, as in ":nom", since SQLite looks a parameter up by its name
  // including that character.
  std::string nom;
  // The caller's own buffer, not a copy: it must still exist, and end with a NUL, when OCI_Execute
  // runs.
  const char* donnees = nullptr;
  // The most bytes taken from the buffer; a longer text is cut there.
  unsigned int longueur = 0;
};

// A statement and everything that one execution of it produces. liberer_requete clears the results
// of an execution but leaves `con`, `prepare` and `liaisons`, which is what lets OCI_Execute run
// the same prepared text again.
struct OCI_Statement {
  OCI_Connection* con = nullptr;
  sqlite3_stmt* requete = nullptr;
  OCI_Resultset rs;
  // Set at the end of the rows or at an error. It must stop further fetches, because sqlite3_step
  // on a finished statement would start the query over from its first row.
  bool epuise = false;
  // Rows delivered so far in this execution, compared with `panne_apres` before the next one is
  // read.
  long lignes = 0;
  std::optional<long> panne_apres;  // a fetch fault after this many rows
  OCI_Error panne;
  // The current row: each column's text, and whether it is NULL. The
  // texts keep their storage from one row to the next.
  std::vector<std::string> ligne;
  // One entry per column, 1 for NULL. It must be consulted before `ligne`, whose string may still
  // hold the text of an earlier row when the column is NULL in this one.
  std::vector<char> nulle;
  std::vector<OCI_Long> longs;
  std::string prepare;  // the text of OCI_Prepare
  std::vector<liaison> liaisons;
};

namespace {

// The last error belongs to the thread that caused it: another thread asking OCI_GetLastError does
// not see it. The object itself is reused, so raising a new error overwrites what an earlier
// pointer to it shows.
thread_local OCI_Error derniere;
thread_local bool erreur_posee = false;
// Shared by all threads, like the character set below, and written without a lock: OCI_Initialize
// has to finish before other threads call in.
bool initialise = false;
// The character set of the client, from NLS_LANG as OCI_Initialize saw it.
jeu_client jeu_du_client = jeu_client::us7ascii;

// Lowers the flag and leaves the text in place. The entry points that do work call it first, so
// that an error found afterwards comes from the latest call and not from an older one.
void effacer_erreur() { erreur_posee = false; }

void lever(int code, const std::string& texte) {
  derniere.code = code;
  derniere.texte = texte;
  erreur_posee = true;
}

// For misuse of the library rather than an answer of the database, hence code 0. A bad column
// gives "Error occurred at OCI_GetString: Invalid column index".
void lever_ocilib(const char* point_entree, const char* quoi) {
  lever(0, std::string("Error occurred at ") + point_entree + ": " + quoi);
}

std::string nombre(unsigned long n) { return std::to_string(n); }

// Looks in the file's own schema, so the temporary views made at connection do not count, even
// under the same name. A failure to read the schema, as with a file that is not a SQLite database,
// also gives false.
bool table_existe(sqlite3* db, const char* nom) {
  sqlite3_stmt* st = nullptr;
  bool existe = false;
  if (sqlite3_prepare_v2(db, "select 1 from main.sqlite_master where type = 'table' and name = ?",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, nom, -1, SQLITE_STATIC);
    existe = sqlite3_step(st) == SQLITE_ROW;
  }
  sqlite3_finalize(st);
  return existe;
}

// The first fault of `action` whose text is found in `sql` (any, for
// 'connect').
bool chercher_panne(sqlite3* db, const char* action, const std::string& sql, long* apres,
                    OCI_Error* erreur) {
  // The table of faults is optional; a file without it behaves normally.
  if (!table_existe(db, "standin_faults")) return false;
  sqlite3_stmt* st = nullptr;
  bool trouve = false;
  if (sqlite3_prepare_v2(db,
                         "select sql_contains, after_rows, ora_code, message from standin_faults "
                         "where action = ? order by rowid",
                         -1, &st, nullptr) == SQLITE_OK) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, which holds because `action`
    // outlives the statement finalized below.
    sqlite3_bind_text(st, 1, action, -1, SQLITE_STATIC);
    // Rows are tried in the order of their insertion and the first match wins, so a row with a
    // NULL sql_contains hides those of the same action that follow it. The text is sought as it
    // stands, with its case and spacing: "dba_source" is not found in "select * from DBA_SOURCE".
    while (!trouve && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* contient = sqlite3_column_text(st, 0);
      const bool toute_requete = std::strcmp(action, "connect") == 0 || contient == nullptr;
      if (!toute_requete && sql.find(reinterpret_cast<const char*>(contient)) == std::string::npos)
        continue;
      trouve = true;
      // Callers for which a row count means nothing pass null. A NULL after_rows reads as 0, which
      // makes a fetch fail before its first row.
      if (apres != nullptr) *apres = sqlite3_column_int(st, 1);
      erreur->code = sqlite3_column_int(st, 2);
      const unsigned char* message = sqlite3_column_text(st, 3);
      erreur->texte = message != nullptr ? reinterpret_cast<const char*>(message) : "";
    }
  }
  sqlite3_finalize(st);
  return trouve;
}

// The user's name as the dictionary holds it: capitals unless quoted.
std::string nom_utilisateur(const char* tape) {
  std::string nom = tape != nullptr ? tape : "";
  // A quoted name keeps its case and loses its quotes: "Paul" in quotes gives Paul, while paul
  // without them gives PAUL. The length test keeps a lone quote character from counting as both
  // the opening and the closing one.
  if (nom.size() >= 2 && nom.front() == '"' && nom.back() == '"') return nom.substr(1, nom.size() - 2);
  for (char& c : nom) {
    // Only the letters a to z change; accented bytes stay as typed, whatever the locale.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return nom;
}

bool executer_sql(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs "create temp view NAME as ...", and keeps the view only when it can
// be read: SQLite checks a view's columns when it is first used, and a file
// made before a table or a column was added lacks them.
void creer_vue(sqlite3* db, const char* sql) {
  // This early return is also what makes the paired forms work. When the first form of a view was
  // kept, creating the second fails because the name is taken, and the first remains. When the
  // first was dropped below, the name is free for the second.
  if (!executer_sql(db, sql)) return;
  const std::string texte = sql;
  const std::string debut = "create temp view ";
  // The name is the word after the fixed opening, so each entry must begin with exactly that text,
  // single spaces included. In "create temp view user_tables as", the opening takes 17 characters
  // and the next space is at 28, which leaves the 11 characters of user_tables.
  const std::string nom = texte.substr(debut.size(), texte.find(' ', debut.size()) - debut.size());
  sqlite3_stmt* st = nullptr;
  // Compiling a select is enough to make SQLite resolve the view's tables and columns; no row is
  // read.
  const bool lisible =
      sqlite3_prepare_v2(db, ("select * from temp." + nom + " limit 0").c_str(), -1, &st, nullptr) == SQLITE_OK;
  sqlite3_finalize(st);
  if (!lisible) executer_sql(db, ("drop view temp." + nom).c_str());
}

// A view of the dictionary, over the table of its DBA_ name: the DBA_ view
// selects its owner's column, then `seules_dba`, then `colonnes`; the
// connected user's USER_ view is the same without the first two, on the
// rows whose owner is the session's user, with USER (Oracle's function) as
// one more column. Two rows of one name follow each other where the second
// stands for the first over a file that lacks one of its columns (a file
// made before that column was kept); a view over a table the file lacks is
// left out, so that a query on it fails as on a missing view.
struct vue_dictionnaire {
  const char* nom;                     // after "dba_"
  const char* proprietaire;            // the owner's column
  const char* colonnes;
  const char* seules_dba = "";         // the other columns of the DBA_ view alone
  const char* nom_utilisateur = nullptr;  // the USER_ view's name, when not "user_" + nom
  bool proprietaire_utilisateur = false;  // the USER_ view keeps the owner's column too
  bool vide = false;                   // over no table: no row
};

const vue_dictionnaire kVuesDictionnaire[] = {
    {"tables", "owner",
     "table_name collate NLS as table_name, temporary, duration, iot_type, read_only, logging, compression,"
     " compress_for"},
    // A file made before the tables' properties were kept: NULL.
    {"tables", "owner",
     "table_name collate NLS as table_name, null as temporary, null as duration, null as iot_type,"
     " null as read_only, null as logging, null as compression, null as compress_for"},
    {"tab_columns", "owner",
     "table_name collate NLS as table_name, column_name collate NLS as column_name, data_type, data_length,"
     " data_precision, data_scale, nullable, column_id, data_default"},
    {"tab_columns", "owner",
     "table_name collate NLS as table_name, column_name collate NLS as column_name, data_type, data_length,"
     " data_precision, data_scale, nullable, column_id, null as data_default"},
    {"indexes", "owner",
     "index_name collate NLS as index_name, table_name collate NLS as table_name, uniqueness, index_type,"
     " visibility, status"},
    {"indexes", "owner",
     "index_name collate NLS as index_name, table_name collate NLS as table_name, uniqueness,"
     " null as index_type, null as visibility, null as status"},
    // Every column, hidden ones included, as Oracle 12.2 tells of them; a
    // file made before these views: no row.
    {"tab_cols", "owner",
     "table_name collate NLS as table_name, column_name collate NLS as column_name, data_type, data_length,"
     " column_id, char_used, char_length, hidden_column, user_generated, identity_column, default_on_null,"
     " collation"},
    {"tab_cols", "owner",
     "null as table_name, null as column_name, null as data_type, null as data_length, null as column_id,"
     " null as char_used, null as char_length, null as hidden_column, null as user_generated,"
     " null as identity_column, null as default_on_null, null as collation",
     "", nullptr, false, true},
    {"tab_identity_cols", "owner",
     "table_name collate NLS as table_name, column_name collate NLS as column_name, generation_type,"
     " identity_options"},
    {"tab_identity_cols", "owner",
     "null as table_name, null as column_name, null as generation_type, null as identity_options", "", nullptr,
     false, true},
    {"ind_columns", "index_owner",
     "index_name collate NLS as index_name, table_name collate NLS as table_name,"
     " column_name collate NLS as column_name, column_position, descend"},
    {"ind_expressions", "index_owner",
     "index_name collate NLS as index_name, table_name collate NLS as table_name, column_expression,"
     " column_position",
     "table_owner"},
    {"source", "owner", "name collate NLS as name, type, line, text"},
    {"triggers", "owner",
     "trigger_name collate NLS as trigger_name, trigger_type, triggering_event, base_object_type,"
     " referencing_names, table_name collate NLS as table_name, status, trigger_body"},
    {"views", "owner", "view_name collate NLS as view_name, text"},
    {"constraints", "owner",
     "constraint_name collate NLS as constraint_name, constraint_type, table_name collate NLS as table_name,"
     " search_condition, r_owner, r_constraint_name, delete_rule, status, \"deferrable\", deferred, generated",
     "", nullptr, true},
    {"cons_columns", "owner",
     "constraint_name collate NLS as constraint_name, table_name collate NLS as table_name,"
     " column_name collate NLS as column_name, position",
     "", nullptr, true},
    {"sequences", "sequence_owner",
     "sequence_name collate NLS as sequence_name, min_value, max_value, increment_by, cycle_flag, order_flag,"
     " cache_size, last_number"},
    {"synonyms", "owner", "synonym_name collate NLS as synonym_name, table_owner, table_name, db_link"},
    {"mviews", "owner",
     "mview_name collate NLS as mview_name, query, updatable, refresh_mode, refresh_method, build_mode,"
     " staleness, last_refresh_date",
     "", nullptr, true},
    // The grants made on the user's objects.
    {"tab_privs", "owner",
     "grantee collate NLS as grantee, table_name collate NLS as table_name, grantor,"
     " privilege collate NLS as privilege, grantable, hierarchy",
     "", "user_tab_privs_made"},
    // The grants made on the columns of the user's objects.
    {"col_privs", "owner",
     "grantee collate NLS as grantee, table_name collate NLS as table_name,"
     " column_name collate NLS as column_name, grantor, privilege collate NLS as privilege, grantable",
     "", "user_col_privs_made"},
    {"col_privs", "owner",
     "null as grantee, null as table_name, null as column_name, null as grantor, null as privilege,"
     " null as grantable",
     "", "user_col_privs_made", false, true},
    {"policies", "object_owner",
     "object_name collate NLS as object_name, policy_group, policy_name collate NLS as policy_name, pf_owner,"
     " package, function, sel, ins, upd, del, idx, chk_option, enable, static_policy, policy_type,"
     " long_predicate"},
    {"policies", "object_owner",
     "null as object_name, null as policy_group, null as policy_name, null as pf_owner, null as package,"
     " null as function, null as sel, null as ins, null as upd, null as del, null as idx, null as chk_option,"
     " null as enable, null as static_policy, null as policy_type, null as long_predicate",
     "", nullptr, false, true},
    {"db_links", "owner", "db_link collate NLS as db_link, username, host, created"},
    {"scheduler_jobs", "owner",
     "job_name collate NLS as job_name, job_type, job_action, repeat_interval, enabled, state, last_start_date"},
    {"objects", "owner", "object_name collate NLS as object_name, object_type, status, last_ddl_time"},
    {"objects", "owner", "object_name collate NLS as object_name, object_type, status, null as last_ddl_time"},
    {"errors", "owner",
     "name collate NLS as name, type, sequence, line, position, text, attribute, message_number"},
    {"tab_comments", "owner", "table_name collate NLS as table_name, table_type, comments"},
    {"col_comments", "owner",
     "table_name collate NLS as table_name, column_name collate NLS as column_name, comments"},
    {"part_tables", "owner",
     "table_name collate NLS as table_name, partitioning_type, subpartitioning_type, interval"},
    {"part_key_columns", "owner",
     "name collate NLS as name, object_type, column_name collate NLS as column_name, column_position"},
    {"subpart_key_columns", "owner",
     "name collate NLS as name, object_type, column_name collate NLS as column_name, column_position"},
    {"dependencies", "owner",
     "name collate NLS as name, type, referenced_owner, referenced_name collate NLS as referenced_name,"
     " referenced_type"},
    {"dependencies", "owner",
     "null as name, null as type, null as referenced_owner, null as referenced_name, null as referenced_type",
     "", nullptr, false, true},
};

// The DBA_ view of `v` and its USER_ view, as the statements that make them.
std::string vue_dba(const vue_dictionnaire& v) {
  const std::string dba = std::string("dba_") + v.nom;
  std::string sql = "create temp view " + dba + " as select " + (v.vide ? "null as " : "") + v.proprietaire +
                    ", " + (*v.seules_dba != '\0' ? std::string(v.seules_dba) + ", " : "") + v.colonnes;
  return sql + (v.vide ? " where 0" : " from main." + dba);
}

std::string vue_utilisateur(const vue_dictionnaire& v) {
  const std::string nom = v.nom_utilisateur != nullptr ? v.nom_utilisateur : std::string("user_") + v.nom;
  const std::string session = "(select username from standin_session)";
  std::string sql = "create temp view " + nom + " as select " +
                    (v.proprietaire_utilisateur ? std::string(v.proprietaire) + ", " : "") + v.colonnes + ", " +
                    (v.vide ? "null" : session) + " as user";
  if (v.vide) return sql + " where 0";
  return sql + " from main.dba_" + v.nom + " where " + v.proprietaire + " = " + session;
}

// The connected user's USER_ views and the DBA_ views over the DBA_ tables.
bool creer_vues_utilisateur(sqlite3* db, const std::string& utilisateur) {
  if (!executer_sql(db, "create temp table standin_session(username text)")) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "insert into standin_session values (?)", -1, &st, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(st, 1, utilisateur.c_str(), static_cast<int>(utilisateur.size()), SQLITE_STATIC);
  const bool insere = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (!insere) return false;
  // Oracle's one-row table, and USER: the connected user's name.
  executer_sql(db, "create temp view dual as select 'X' as dummy, (select username from standin_session) as user");
  for (const vue_dictionnaire& v : kVuesDictionnaire) {
    creer_vue(db, vue_utilisateur(v).c_str());
    creer_vue(db, vue_dba(v).c_str());
  }
  creer_vue(db, "create temp view global_name as select coalesce((select global_name from main.global_name"
                " where global_name is not null limit 1), 'STANDIN') as global_name");
  creer_vue(db, "create temp view global_name as select 'STANDIN' as global_name");
  return true;
}

// Whether `utilisateur` holds a role that opens the DBA_ views.
bool peut_lire_dba(sqlite3* db, const std::string& utilisateur) {
  // A file that records no roles opens the DBA_ views to nobody. Below, a role counts when it is
  // granted to the user directly; one reached through another role is not followed.
  if (!table_existe(db, "dba_role_privs")) return false;
  sqlite3_stmt* st = nullptr;
  bool peut = false;
  if (sqlite3_prepare_v2(db,
                         "select 1 from main.dba_role_privs where grantee = ? and"
                         " granted_role in ('DBA', 'SELECT_CATALOG_ROLE')",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, utilisateur.c_str(), static_cast<int>(utilisateur.size()), SQLITE_STATIC);
    peut = sqlite3_step(st) == SQLITE_ROW;
  }
  sqlite3_finalize(st);
  return peut;
}

// "alter session set NLS_SORT = X", in any case and spacing. True when `sql`
// is such a statement; `reconnu` tells whether X is a sort the stand-in knows.
bool est_alter_nls_sort(const std::string& sql, tri_nls* tri, bool* reconnu) {
  // Spaces and quotes are dropped and letters capitalised, so that a single comparison covers all
  // spellings: alter session set nls_sort = 'French' becomes ALTERSESSIONSETNLS_SORT=FRENCH, whose
  // first 24 characters are the fixed part and the rest the value.
  std::string mots;
  for (char c : sql) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\'' || c == '"') continue;
    mots.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  const std::string debut = "ALTERSESSIONSETNLS_SORT=";
  // compare stops at the end of a shorter text, so a statement of a few characters is simply
  // unequal. On this return neither `tri` nor `reconnu` has been written.
  if (mots.compare(0, debut.size(), debut) != 0) return false;
  // Everything after the equals sign belongs to the value: a final semicolon gives "FRENCH;",
  // which is not recognised.
  const std::string valeur = mots.substr(debut.size());
  *reconnu = valeur == "FRENCH" || valeur == "BINARY";
  *tri = valeur == "FRENCH" ? tri_nls::francais : tri_nls::binaire;
  return true;
}

// Oracle's error for a statement SQLite refused.
void lever_erreur_sql(sqlite3* db) {
  // Copied at once, because SQLite's message lasts only until the next call on the same database.
  // For that reason callers come here before they finalize the failed statement. The kind of error
  // is told from SQLite's English wording, and what matches none of the cases becomes ORA-00900.
  const std::string message = sqlite3_errmsg(db);
  if (message.find("no such table") != std::string::npos) {
    lever(942, "ORA-00942: table or view does not exist");
  } else if (message.find("no such column") != std::string::npos) {
    lever(904, "ORA-00904: invalid identifier");
  } else if (message.find("readonly") != std::string::npos ||
             message.find("read-only") != std::string::npos) {
    lever(1031, "ORA-01031: insufficient privileges");
  } else {
    lever(900, "ORA-00900: invalid SQL statement");
  }
}

// Runs `sql` on `stmt` (a fresh one for OCI_Immediate). False with the error
// raised when it cannot run.
bool preparer(OCI_Statement* stmt, const char* sql_tape) {
  const std::string sql = sql_tape != nullptr ? sql_tape : "";
  OCI_Connection* con = stmt->con;
  tri_nls tri = tri_nls::binaire;
  bool reconnu = false;
  OCI_Error panne;
  long apres = 0;
  // Planned faults come before any examination of the text, so one can be set on a statement that
  // would otherwise succeed, be refused or merely change the session. They are compared with the
  // SQL as the caller wrote it, not as rewritten for SQLite.
  if (chercher_panne(con->db, "execute", sql, nullptr, &panne)) {
    lever(panne.code, panne.texte);
    return false;
  }
  if (est_alter_nls_sort(sql, &tri, &reconnu)) {
    if (!reconnu) {
      lever(12705, "ORA-12705: Cannot access NLS data files or invalid environment specified");
      return false;
    }
    // Nothing is compiled for this statement: it succeeds with `requete` still null, which
    // OCI_Immediate takes as nothing to run and OCI_GetResultset as no result.
    con->tri = tri;
    return true;
  }
  // Without the role, a DBA_ view does not exist for the user.
  if (!con->lit_dba && lit_une_vue_dba(sql)) {
    lever(942, "ORA-00942: table or view does not exist");
    return false;
  }
  const std::string reecrit = reecrire_oracle(sql);
  // SQLite reports success with a null statement for an empty text or a mere comment. The second
  // test turns that into an error, ORA-00900, since there is no SQLite message to recognise.
  if (sqlite3_prepare_v2(con->db, reecrit.c_str(), -1, &stmt->requete, nullptr) != SQLITE_OK ||
      stmt->requete == nullptr) {
    lever_erreur_sql(con->db);
    sqlite3_finalize(stmt->requete);
    stmt->requete = nullptr;
    return false;
  }
  // Oracle's :name placeholders are SQLite's too.
  int liees = 0;
  // The values are read from the callers' buffers here, at each execution. A buffer changed
  // between two calls of OCI_Execute therefore gives the new value without binding again.
  for (const liaison& l : stmt->liaisons) {
    const int indice = sqlite3_bind_parameter_index(stmt->requete, l.nom.c_str());
    // SQLite numbers parameters from 1, so 0 means that the statement has no parameter of that
    // name.
    if (indice == 0) {
      lever(1036, "ORA-01036: illegal variable name/number");
      sqlite3_finalize(stmt->requete);
      stmt->requete = nullptr;
      return false;
    }
    std::string valeur(l.donnees != nullptr ? l.donnees : "");
    // With a length of 4, "ABCDEF" is bound as "ABCD". A length of 0 leaves an empty text, hence
    // NULL.
    if (valeur.size() > l.longueur) valeur.resize(l.longueur);
    // Oracle holds the empty text as NULL.
    if (valeur.empty()) {
      sqlite3_bind_null(stmt->requete, indice);
    } else {
      // SQLITE_TRANSIENT makes SQLite take its own copy; `valeur` is destroyed at the end of this
      // turn of the loop, before the statement is stepped.
      sqlite3_bind_text(stmt->requete, indice, valeur.c_str(), static_cast<int>(valeur.size()),
                        SQLITE_TRANSIENT);
    }
    ++liees;
  }
  // A name used several times in the SQL is a single parameter to SQLite. With :a and :b in the
  // text and only :a bound, 1 is less than 2 and the statement is refused, where SQLite by itself
  // would read :b as NULL.
  if (liees < sqlite3_bind_parameter_count(stmt->requete)) {
    lever(1008, "ORA-01008: not all variables bound");
    sqlite3_finalize(stmt->requete);
    stmt->requete = nullptr;
    return false;
  }
  // A fault planned for fetching does not stop the execution: it is stored with its row count and
  // raised by OCI_FetchNext when that count is reached.
  if (chercher_panne(con->db, "fetch", sql, &apres, &panne)) {
    stmt->panne_apres = apres;
    stmt->panne = panne;
  }
  stmt->rs.stmt = stmt;
  return true;
}

// Brings the statement back to its state before execution, also when nothing was run, since
// finalizing a null statement does nothing. Strings and long handles given out for the previous
// rows are no longer valid afterwards.
void liberer_requete(OCI_Statement* stmt) {
  sqlite3_finalize(stmt->requete);
  stmt->requete = nullptr;
  stmt->epuise = false;
  stmt->lignes = 0;
  stmt->panne_apres.reset();
  stmt->ligne.clear();
  stmt->nulle.clear();
  stmt->longs.clear();
}

// The text of column `index` of the current row; null when it is NULL or
// cannot be read (the error raised).
const std::string* colonne(OCI_Resultset* rs, unsigned int index, const char* fn) {
  // A null return has two meanings, which the caller separates with OCI_GetLastError: these checks
  // raise an error, while a NULL column raises none.
  if (rs == nullptr || rs->stmt == nullptr) {
    lever_ocilib(fn, "A null Resultset handle has been passed");
    return nullptr;
  }
  // Columns count from 1, so with three columns 1 to 3 are accepted and 3 reads element 2. Before
  // the first fetch `ligne` is empty and any index is refused.
  if (index < 1 || index > rs->stmt->ligne.size()) {
    lever_ocilib(fn, "Invalid column index");
    return nullptr;
  }
  if (rs->stmt->nulle[index - 1]) return nullptr;
  return &rs->stmt->ligne[index - 1];
}

}  // namespace

// Reads the environment once for the whole process. The handler is traced but not kept: errors are
// reported through OCI_GetLastError alone. The failure that the environment can request leaves
// `initialise` as it was.
EXPORTE int OCI_Initialize(void (*handler)(OCI_Error*), const char* lib_path, unsigned int mode) {
  effacer_erreur();
  tracer("OCI_Initialize", {handler != nullptr ? "handler" : "(null)", arg_texte(lib_path), nombre(mode)});
  const char* echec = std::getenv("KELVANE_STANDIN_INIT_FAIL");
  if (echec != nullptr && *echec != '\0') {
    lever_ocilib("OcilibEnvironmentInitialize", "Cannot load OCI shared library (libclntsh.so)");
    return 0;
  }
  const char* nls_lang = std::getenv("NLS_LANG");
  tracer("NLS_LANG", {arg_texte(nls_lang)});
#if defined(_WIN32)
  // A client on Windows reads an unset NLS_LANG from the registry, where
  // Oracle's installer writes the system's ANSI code page.
  if (nls_lang == nullptr || *nls_lang == '\0') nls_lang = "AMERICAN_AMERICA.WE8MSWIN1252";
#endif
  // An empty NLS_LANG counts as unset. A set that is not recognised does not fail here;
  // OCI_ConnectionCreate reports it as ORA-12705.
  jeu_du_client = jeu_de_nls_lang(nls_lang != nullptr && *nls_lang != '\0' ? nls_lang : nullptr);
  initialise = true;
  return 1;
}

// Closes nothing: connections and statements remain for the caller to free. Afterwards
// OCI_GetCharset answers 0 and a new connection is refused until OCI_Initialize is called again.
EXPORTE int OCI_Cleanup() {
  effacer_erreur();
  tracer("OCI_Cleanup");
  initialise = false;
  return 1;
}

EXPORTE unsigned int OCI_GetCharset() {
  effacer_erreur();
  tracer("OCI_GetCharset");
  if (!initialise) return 0;
  const char* jeu = std::getenv("KELVANE_STANDIN_CHARSET");
  // Any value other than exactly "2", or none at all, gives 1.
  return jeu != nullptr && std::strcmp(jeu, "2") == 0 ? 2u : 1u;
}

// The checks run from the client to the database: initialisation, character set, file, planned
// fault, then user and password. The first that fails decides the error. On success the caller
// owns the connection and gives it back with OCI_ConnectionFree.
EXPORTE OCI_Connection* OCI_ConnectionCreate(const char* db, const char* user, const char* pwd,
                                             unsigned int mode) {
  effacer_erreur();
  // The password is replaced by stars, so the trace never contains it.
  tracer("OCI_ConnectionCreate", {arg_texte(db), arg_texte(user), "***", nombre(mode)});
  if (!initialise) {
    lever_ocilib("OCI_ConnectionCreate", "OCILIB has not been initialized");
    return nullptr;
  }
  if (jeu_du_client == jeu_client::inconnu) {
    lever(12705, "ORA-12705: Cannot access NLS data files or invalid environment specified");
    return nullptr;
  }
  sqlite3* base = nullptr;
  // Opening succeeds even on a file that is not a database, because SQLite reads it later. Looking
  // for dba_users forces that first read and also turns away a SQLite file that holds no
  // dictionary.
  if (db == nullptr || *db == '\0' ||
      sqlite3_open_v2(db, &base, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      !table_existe(base, "dba_users")) {
    // SQLite usually returns a handle even when opening fails, and it has to be closed; closing a
    // null one does nothing.
    sqlite3_close(base);
    lever(12154, "ORA-12154: TNS:could not resolve the connect identifier specified");
    return nullptr;
  }
  OCI_Error panne;
  // Checked before the credentials, so a planned connection fault appears whatever user and
  // password are given.
  if (chercher_panne(base, "connect", "", nullptr, &panne)) {
    sqlite3_close(base);
    lever(panne.code, panne.texte);
    return nullptr;
  }
  // An empty user and password ask the client for external credentials
  // (a wallet, the system's account): here the user that the first row of
  // standin_externe names.
  const bool externe = (user == nullptr || *user == '\0') && (pwd == nullptr || *pwd == '\0');
  std::string utilisateur = nom_utilisateur(user);
  bool accepte = false;
  sqlite3_stmt* st = nullptr;
  if (externe) {
    if (table_existe(base, "standin_externe") &&
        sqlite3_prepare_v2(base, "select username from main.standin_externe order by rowid limit 1", -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr) {
      // Copied before the statement is finalized, which would invalidate SQLite's text. The name
      // is used as stored, without the change to capitals that a typed name undergoes.
      utilisateur = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      accepte = true;
    }
    tracer("externe", {accepte ? utilisateur : "(aucun)"});
  } else if (sqlite3_prepare_v2(base, "select password from main.dba_users where username = ?", -1, &st,
                                nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, utilisateur.c_str(), static_cast<int>(utilisateur.size()),
                      SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* attendu = sqlite3_column_text(st, 0);
      // The comparison is exact, case included. A NULL in the table, or a null password beside a
      // user name, is a refusal.
      accepte = attendu != nullptr && pwd != nullptr &&
                std::strcmp(reinterpret_cast<const char*>(attendu), pwd) == 0;
    }
  }
  // Must come before any sqlite3_close: with a statement still open, that call refuses to close
  // the database.
  sqlite3_finalize(st);
  if (!accepte) {
    sqlite3_close(base);
    lever(1017, "ORA-01017: invalid username/password; logon denied");
    return nullptr;
  }
  OCI_Connection* con = new OCI_Connection;
  con->db = base;
  con->lit_dba = peut_lire_dba(base, utilisateur);
  // The functions are installed before the views, which use the NLS collation and are tried out as
  // soon as they are created.
  if (!installer_fonctions_oracle(base, &con->tri) || !creer_vues_utilisateur(base, utilisateur)) {
    // The database is closed before `con` is deleted, since it was given the address of con->tri.
    sqlite3_close(base);
    delete con;
    lever(12154, "ORA-12154: TNS:could not resolve the connect identifier specified");
    return nullptr;
  }
  return con;
}

EXPORTE int OCI_ConnectionFree(OCI_Connection* con) {
  effacer_erreur();
  tracer("OCI_ConnectionFree");
  if (con == nullptr) {
    lever_ocilib("OCI_ConnectionFree", "A null Connection handle has been passed");
    return 0;
  }
  // Unlike sqlite3_close, this form accepts statements that are still open and releases the
  // database once the last is finalized. Such a statement may still be freed, but no longer run,
  // because its `con` points to the object deleted here.
  sqlite3_close_v2(con->db);
  delete con;
  return 1;
}

// Does not clear the error, nor do the two readers below, so the caller can ask for the code and
// then the text of the same failure. The pointer refers to the thread's own error object and is
// not to be freed.
EXPORTE OCI_Error* OCI_GetLastError() {
  tracer("OCI_GetLastError");
  return erreur_posee ? &derniere : nullptr;
}

EXPORTE int OCI_ErrorGetOCICode(OCI_Error* err) {
  tracer("OCI_ErrorGetOCICode");
  return err != nullptr ? err->code : 0;
}

// The text belongs to the error object and changes when the same thread raises another error.
EXPORTE const char* OCI_ErrorGetString(OCI_Error* err) {
  tracer("OCI_ErrorGetString");
  return err != nullptr ? err->texte.c_str() : nullptr;
}

// Creates an empty statement that has not touched the database; SQL is given later. The connection
// must outlive its use.
EXPORTE OCI_Statement* OCI_StatementCreate(OCI_Connection* con) {
  effacer_erreur();
  tracer("OCI_StatementCreate");
  if (con == nullptr) {
    lever_ocilib("OCI_StatementCreate", "A null Connection handle has been passed");
    return nullptr;
  }
  OCI_Statement* stmt = new OCI_Statement;
  stmt->con = con;
  return stmt;
}

// Also ends the result set and the long handles, which are part of the statement.
EXPORTE int OCI_StatementFree(OCI_Statement* stmt) {
  effacer_erreur();
  tracer("OCI_StatementFree");
  if (stmt == nullptr) {
    lever_ocilib("OCI_StatementFree", "A null Statement handle has been passed");
    return 0;
  }
  liberer_requete(stmt);
  delete stmt;
  return 1;
}

// Runs a statement to its end on a temporary OCI_Statement and discards the rows. The arguments
// after the SQL are not read, and with no bindings a :name in the text gives ORA-01008.
EXPORTE int OCI_Immediate(OCI_Connection* con, const char* sql, ...) {
  effacer_erreur();
  tracer("OCI_Immediate", {arg_texte(sql)});
  if (con == nullptr) {
    lever_ocilib("OCI_Immediate", "A null Connection handle has been passed");
    return 0;
  }
  OCI_Statement stmt;
  stmt.con = con;
  bool ok = preparer(&stmt, sql);
  if (ok && stmt.requete != nullptr) {
    int r;
    // Stepping to the end is what executes the statement, since preparer only compiles it. Faults
    // planned for fetching play no part here: OCI_FetchNext is what checks them.
    while ((r = sqlite3_step(stmt.requete)) == SQLITE_ROW) {
    }
    if (r != SQLITE_DONE) {
      lever_erreur_sql(con->db);
      ok = false;
    }
  }
  liberer_requete(&stmt);
  return ok ? 1 : 0;
}

namespace {

// Common body of the size settings. The value is traced and has no effect on the rows, as SQLite
// is read one row at a time; a null statement is still an error.
int reglage(const char* nom, OCI_Statement* stmt, unsigned int valeur) {
  effacer_erreur();
  tracer(nom, {nombre(valeur)});
  if (stmt == nullptr) {
    lever_ocilib(nom, "A null Statement handle has been passed");
    return 0;
  }
  return 1;
}

}  // namespace

EXPORTE int OCI_SetFetchSize(OCI_Statement* stmt, unsigned int size) {
  return reglage("OCI_SetFetchSize", stmt, size);
}
EXPORTE int OCI_SetPrefetchSize(OCI_Statement* stmt, unsigned int size) {
  return reglage("OCI_SetPrefetchSize", stmt, size);
}
EXPORTE int OCI_SetPrefetchMemory(OCI_Statement* stmt, unsigned int size) {
  return reglage("OCI_SetPrefetchMemory", stmt, size);
}
#ifdef KELVANE_STANDIN_ANCIEN
// An OCILIB older than 4, which exported the LONG size setting by this name.
EXPORTE int OCI_SetLongMaxSize(OCI_Statement* stmt, unsigned int size) {
  return reglage("OCI_SetLongMaxSize", stmt, size);
}
#else
EXPORTE int OCI_SetPieceSize(OCI_Statement* stmt, unsigned int size) {
  return reglage("OCI_SetPieceSize", stmt, size);
}
#endif

// Compiles the query without reading a row, so an error that arises during reading comes from
// OCI_FetchNext. Earlier bindings are dropped first: left in place, they would raise ORA-01036 on
// a text without those names.
EXPORTE int OCI_ExecuteStmt(OCI_Statement* stmt, const char* sql) {
  effacer_erreur();
  tracer("OCI_ExecuteStmt", {arg_texte(sql)});
  if (stmt == nullptr) {
    lever_ocilib("OCI_ExecuteStmt", "A null Statement handle has been passed");
    return 0;
  }
  liberer_requete(stmt);
  stmt->liaisons.clear();
  return preparer(stmt, sql) ? 1 : 0;
}

#ifndef KELVANE_STANDIN_SANS_LIAISON
// Left out of the build that stands for a library without binds.
EXPORTE int OCI_Prepare(OCI_Statement* stmt, const char* sql) {
  effacer_erreur();
  tracer("OCI_Prepare", {arg_texte(sql)});
  if (stmt == nullptr) {
    lever_ocilib("OCI_Prepare", "A null Statement handle has been passed");
    return 0;
  }
  liberer_requete(stmt);
  stmt->prepare = sql != nullptr ? sql : "";
  stmt->liaisons.clear();
  return 1;
}

EXPORTE int OCI_BindString(OCI_Statement* stmt, const char* name, char* data, unsigned int len) {
  effacer_erreur();
  tracer("OCI_BindString", {arg_texte(name), arg_texte(data), nombre(len)});
  if (stmt == nullptr) {
    lever_ocilib("OCI_BindString", "A null Statement handle has been passed");
    return 0;
  }
  if (name == nullptr || name[0] != ':') {
    lever_ocilib("OCI_BindString", "Invalid bind name");
    return 0;
  }
  // The name is copied but the data is not. Whether the statement has such a parameter is checked
  // when it runs, as the text is not compiled yet.
  stmt->liaisons.push_back({name, data, len});
  return 1;
}

EXPORTE int OCI_Execute(OCI_Statement* stmt) {
  effacer_erreur();
  tracer("OCI_Execute");
  if (stmt == nullptr) {
    lever_ocilib("OCI_Execute", "A null Statement handle has been passed");
    return 0;
  }
  // Ends the previous execution, so the rows start again from the first; the text and the bindings
  // stay.
  liberer_requete(stmt);
  return preparer(stmt, stmt->prepare.c_str()) ? 1 : 0;
}
#endif

EXPORTE OCI_Resultset* OCI_GetResultset(OCI_Statement* stmt) {
  effacer_erreur();
  tracer("OCI_GetResultset");
  if (stmt == nullptr) {
    lever_ocilib("OCI_GetResultset", "A null Statement handle has been passed");
    return nullptr;
  }
  // No result is not an error: a session setting, or a statement that returns no columns, gives
  // null with no error raised.
  if (stmt->requete == nullptr || sqlite3_column_count(stmt->requete) == 0) return nullptr;
  // Part of the statement, so the same address comes back at each call and there is nothing to
  // free.
  return &stmt->rs;
}

// Moves to the next row and converts all its columns at once. It returns 0 both at the end and on
// failure; OCI_GetLastError tells which, and has to be asked before the next call clears the
// error.
EXPORTE int OCI_FetchNext(OCI_Resultset* rs) {
  effacer_erreur();
  // Called for each row, as the getters are for each column: asking first avoids preparing trace
  // arguments that nobody reads.
  if (trace_active()) tracer("OCI_FetchNext");
  if (rs == nullptr || rs->stmt == nullptr) {
    lever_ocilib("OCI_FetchNext", "A null Resultset handle has been passed");
    return 0;
  }
  OCI_Statement* stmt = rs->stmt;
  if (stmt->epuise || stmt->requete == nullptr) return 0;
  // Tested before stepping. With a count of 2, the first two fetches see 0 and 1 and succeed, and
  // the third sees 2 and fails. The fault is raised once; later fetches return 0 without an error.
  if (stmt->panne_apres && stmt->lignes >= *stmt->panne_apres) {
    stmt->epuise = true;
    lever(stmt->panne.code, stmt->panne.texte);
    return 0;
  }
  const int r = sqlite3_step(stmt->requete);
  if (r != SQLITE_ROW) {
    stmt->epuise = true;
    if (r != SQLITE_DONE) lever_erreur_sql(stmt->con->db);
    return 0;
  }
  ++stmt->lignes;
  const int n = sqlite3_column_count(stmt->requete);
  stmt->ligne.resize(static_cast<size_t>(n));
  // Each column starts as NULL and loses the mark once its text is converted, so nothing from the
  // previous row can show through.
  stmt->nulle.assign(static_cast<size_t>(n), 1);
  stmt->longs.resize(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const unsigned char* texte = sqlite3_column_text(stmt->requete, k);
    // Asked after the text, because reading a number as text makes SQLite convert it, and the
    // length must be that of the converted form.
    const int octets = sqlite3_column_bytes(stmt->requete, k);
    // Oracle holds the empty text as NULL.
    if (texte == nullptr || octets <= 0) continue;
    convertir_pour_client(jeu_du_client,
                          std::string_view(reinterpret_cast<const char*>(texte), static_cast<size_t>(octets)),
                          stmt->ligne[static_cast<size_t>(k)]);
    stmt->nulle[static_cast<size_t>(k)] = 0;
  }
  return 1;
}

// The pointer leads into the current row: the next fetch may overwrite it, and running or freeing
// the statement ends it. A caller that needs the text longer copies it.
EXPORTE const char* OCI_GetString(OCI_Resultset* rs, unsigned int index) {
  effacer_erreur();
  if (trace_active()) tracer("OCI_GetString", {nombre(index)});
  const std::string* valeur = colonne(rs, index, "OCI_GetString");
  return valeur != nullptr ? valeur->c_str() : nullptr;
}

EXPORTE OCI_Long* OCI_GetLong(OCI_Resultset* rs, unsigned int index) {
  effacer_erreur();
  if (trace_active()) tracer("OCI_GetLong", {nombre(index)});
  const std::string* valeur = colonne(rs, index, "OCI_GetLong");
  if (valeur == nullptr) return nullptr;
  // In range because colonne has checked the index and OCI_FetchNext gives `longs` as many
  // elements as `ligne`. Each column has its own handle, so two long columns of one row can be
  // held together.
  OCI_Long& lg = rs->stmt->longs[index - 1];
  // A separate copy, which the next fetch leaves alone; asking for the same column again replaces
  // it.
  lg.texte = *valeur;
  return &lg;
}

#ifndef KELVANE_STANDIN_INCOMPLET
// Left out of the build that stands for a library lacking an entry point.
EXPORTE void* OCI_LongGetBuffer(OCI_Long* lg) {
  effacer_erreur();
  if (trace_active()) tracer("OCI_LongGetBuffer");
  if (lg == nullptr) {
    lever_ocilib("OCI_LongGetBuffer", "A null Long handle has been passed");
    return nullptr;
  }
  // Writable and ended by a NUL. It belongs to the statement and is valid until that column is
  // read again by OCI_GetLong, or the statement is run again or freed.
  return &lg->texte[0];
}
#endif
