// The stand-in's SQL*Plus, for the tests only: runs on a dictionary file a
// script of the forms kelvane -b writes, updating dba_source and
// dba_dependencies as Oracle would (and the indexes, comments and
// sequences, see sqlplus_objets.h), and stops at the first line it cannot
// take, as WHENEVER SQLERROR EXIT FAILURE does. Never installed.
//
// Usage: standin_sqlplus DICTIONARY_FILE USER SCRIPT
//   USER: the connected user, as the dictionary holds it.
// Its client's character set is that of NLS_LANG (US7ASCII when unset, but
// on Windows, where the registry gives WE8MSWIN1252); a client of another
// set than Windows-1252 stores "?" for each byte from 0x80.
// Status 0 when the whole script ran (or reached EXIT); 1, with
// "SCRIPT:LINE: message" on the error stream and in the spool file, at the
// first line it refused: a statement of another form, a line SQL*Plus
// would read as a command inside a unit ("." alone unless SET
// BLOCKTERMINATOR OFF came before, "#" or "@" first), a line over 2,499
// bytes (a CR counts), the guard on a database of another global name, the
// guard on the character set under a client of another set (ORA-20002), a
// drop of a unit that does not exist (ORA-04043), a drop or replacement of
// a type, or a drop of a type's body, that a type or a table stands on
// (ORA-02303), a drop without VALIDATE of a subtype (UNDER) one of whose
// supertypes a table stands on (stricter than Oracle, which drops it
// unchecked). A type created while its text names a type that the script
// creates later, and that does not exist yet, gets Oracle's warning
// "Warning: Type created with compilation errors.".
// SPOOL NAME writes there, until SPOOL OFF, each PROMPT text, the warnings
// and the error.
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "jeu_client.h"
#include "sqlplus_objets.h"
#include "sqlplus_outils.h"

namespace {

// The kind of unit at `i` (PACKAGE BODY, TYPE BODY, PACKAGE, PROCEDURE,
// FUNCTION or TYPE), then its owner (a qualifier, else `defaut`) and its
// name. False when the text names no unit.
bool unite(const std::string& t, size_t& i, const std::string& defaut, std::string& genre, std::string& proprietaire,
           std::string& nom) {
  passer_blancs(t, i);
  std::string mot;
  size_t j = i;
  while (j < t.size() && std::isalpha(static_cast<unsigned char>(t[j]))) mot += capitale(t[j++]);
  if (mot != "PACKAGE" && mot != "PROCEDURE" && mot != "FUNCTION" && mot != "TYPE") return false;
  if (j == t.size() || !blanc(t[j])) return false;
  genre = mot;
  i = j;
  if (mot == "PACKAGE" || mot == "TYPE") {
    size_t k = i;
    passer_blancs(t, k);
    std::string suite;
    size_t m = k;
    while (m < t.size() && (std::isalnum(static_cast<unsigned char>(t[m])) || t[m] == '_' || t[m] == '$' || t[m] == '#'))
      suite += capitale(t[m++]);
    if (suite == "BODY") {
      genre += " BODY";
      i = m;
    }
  }
  std::string premier;
  if (!identifiant(t, i, premier)) return false;
  size_t k = i;
  passer_blancs(t, k);
  if (k < t.size() && t[k] == '.') {
    i = k + 1;
    proprietaire = premier;
    return identifiant(t, i, nom);
  }
  proprietaire = defaut;
  nom = premier;
  return true;
}

// The database's global name: STANDIN without the table, a row or a value.
std::string nom_global(sqlite3* db) {
  std::string nom = "STANDIN";
  if (!table_existe(db, "global_name")) return nom;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "select global_name from global_name where global_name is not null limit 1", -1, &st,
                         nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    nom = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return nom;
}

// Whether a type or a table stands on the type `proprietaire`.`nom`.
bool type_utilise(sqlite3* db, const std::string& proprietaire, const std::string& nom) {
  return table_existe(db, "dba_dependencies") &&
         une_ligne(db,
                   "select 1 from dba_dependencies where referenced_owner = ? and referenced_name = ?"
                   " and referenced_type = 'TYPE' and type in ('TYPE', 'TABLE')",
                   {proprietaire, nom});
}

// The guard as kelvane writes it, for the global name `global`.
std::string garde(const std::string& global) {
  std::string g;
  for (const char c : global) {
    g += c;
    if (c == '\'') g += c;
  }
  return "DECLARE\n  base VARCHAR2(4000);\nBEGIN\n  SELECT global_name INTO base FROM global_name;\n"
         "  IF base <> '" + g + "' THEN\n"
         "    RAISE_APPLICATION_ERROR(-20001, 'Script pour " + g + ", lanc\xE9 sur ' || base);\n"
         "  END IF;\nEND;\n/\n";
}

// The global name that the guard's line "  IF base <> 'NAME' THEN" names;
// false when it is no such line.
bool global_de_la_garde(const std::string& ligne, std::string& global) {
  const std::string debut = "  IF base <> ";
  if (ligne.rfind(debut, 0) != 0) return false;
  size_t i = debut.size();
  return litteral(ligne, i, global) && ligne.substr(i) == " THEN";
}

// The guard on the client's character set, as kelvane writes it.
const char kGardeJeu[] =
    "BEGIN\n  IF ASCIISTR('\xE9') <> '\\00E9' THEN\n"
    "    RAISE_APPLICATION_ERROR(-20002, 'Lancer avec NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252');\n"
    "  END IF;\nEND;\n/\n";

// The client's character set, as the Oracle client finds it.
jeu_client jeu_de_la_session() {
  const char* nls_lang = std::getenv("NLS_LANG");
#if defined(_WIN32)
  if (nls_lang == nullptr || *nls_lang == '\0') nls_lang = "AMERICAN_AMERICA.WE8MSWIN1252";
#endif
  return jeu_de_nls_lang(nls_lang != nullptr && *nls_lang != '\0' ? nls_lang : nullptr);
}

// `texte` without its comments and its quoted literals.
std::string sans_commentaires(const std::string& texte) {
  std::string reste;
  const auto apres = [&](size_t k, size_t longueur) { return k == std::string::npos ? texte.size() : k + longueur; };
  for (size_t i = 0; i < texte.size();) {
    size_t fin = i;
    if (texte.compare(i, 2, "--") == 0) fin = apres(texte.find('\n', i), 0);
    if (texte.compare(i, 2, "/*") == 0) fin = apres(texte.find("*/", i + 2), 2);
    if (texte[i] == '\'') fin = apres(texte.find('\'', i + 1), 1);
    if (fin == i) {
      reste += texte[i++];
      continue;
    }
    reste += ' ';
    i = fin;
  }
  return reste;
}

// The source of the type `proprietaire`.`nom`, its lines joined.
std::string source_du_type(sqlite3* db, const std::string& proprietaire, const std::string& nom) {
  std::string texte;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "select text from dba_source where owner = ? and name = ? and type = 'TYPE' order by line",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, proprietaire.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, nom.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) texte += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  sqlite3_finalize(st);
  return texte;
}

// The supertype that the type's text names after UNDER, outside its
// comments; empty for none.
std::string supertype(const std::string& source) {
  const std::string texte = sans_commentaires(source);
  const std::string c = capitales(texte);
  for (size_t k = c.find("UNDER"); k != std::string::npos; k = c.find("UNDER", k + 1)) {
    if (k == 0 || !blanc(c[k - 1]) || k + 5 >= c.size() || !blanc(c[k + 5])) continue;
    size_t i = k + 5;
    std::string nom;
    if (identifiant(texte, i, nom)) return nom;
  }
  return "";
}

// A table that stands on one of the supertypes of `nom`; empty for none.
std::string table_sur_un_supertype(sqlite3* db, const std::string& proprietaire, const std::string& nom) {
  std::string type = supertype(source_du_type(db, proprietaire, nom));
  for (int garde = 0; !type.empty() && garde < 100; ++garde) {
    sqlite3_stmt* st = nullptr;
    std::string table;
    if (table_existe(db, "dba_dependencies") &&
        sqlite3_prepare_v2(db, "select name from dba_dependencies where referenced_owner = ? and referenced_name = ?"
                               " and referenced_type = 'TYPE' and type = 'TABLE' order by name", -1, &st, nullptr) ==
            SQLITE_OK) {
      sqlite3_bind_text(st, 1, proprietaire.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, type.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) table = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    if (!table.empty()) return table + " (of " + type + ")";
    type = supertype(source_du_type(db, proprietaire, type));
  }
  return "";
}

// The types that the script creates, from the line `i` on, by owner and
// name.
std::vector<std::pair<size_t, std::string>> types_crees(const std::vector<std::string>& lignes,
                                                        const std::string& courant) {
  std::vector<std::pair<size_t, std::string>> types;
  for (size_t i = 0; i < lignes.size(); ++i) {
    if (!commence(lignes[i], "CREATE OR REPLACE ")) continue;
    std::string texte = lignes[i].substr(18);
    for (size_t j = i + 1; j < lignes.size() && j < i + 3; ++j) texte += "\n" + lignes[j];
    size_t k = 0;
    std::string genre, proprietaire, nom;
    if (unite(texte, k, courant, genre, proprietaire, nom) && genre == "TYPE") types.emplace_back(i, nom);
  }
  return types;
}

// Whether the text `texte` names, as a word outside its comments and
// literals, `nom`.
bool nomme(const std::string& texte, const std::string& nom) {
  const std::string c = capitales(sans_commentaires(texte)), n = capitales(nom);
  const auto de_mot = [](char x) { return std::isalnum(static_cast<unsigned char>(x)) || x == '_' || x == '$' || x == '#'; };
  for (size_t k = c.find(n); k != std::string::npos; k = c.find(n, k + 1)) {
    if ((k == 0 || !de_mot(c[k - 1])) && (k + n.size() == c.size() || !de_mot(c[k + n.size()]))) return true;
  }
  return false;
}

// A run of a script: the dictionary, the script's lines, what its settings
// made so far.
struct session {
  sqlite3* db = nullptr;
  std::vector<std::string> lignes;
  std::string courant;  // the schema of the units named without one
  jeu_client jeu = jeu_client::us7ascii;
  std::vector<std::pair<size_t, std::string>> crees;  // the types the script creates, by line
  bool terminateur = true;  // a line "." alone ends a unit
  std::FILE* spool = nullptr;
  etat_sqlplus objets;  // what the statements of indexes, comments and sequences keep
};

// `texte` on standard output, and in the spool file when there is one.
void ecrire(const session& s, const std::string& texte) {
  std::fputs(texte.c_str(), stdout);
  if (s.spool != nullptr) std::fputs(texte.c_str(), s.spool);
}

std::vector<std::string> lignes_de(const std::string& texte) {
  std::vector<std::string> lignes;
  size_t debut = 0;
  while (debut < texte.size()) {
    const size_t fin = texte.find('\n', debut);
    lignes.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return lignes;
}

// Whether the line `c` (in capitals, without its blanks) is a setting or a
// statement that changes nothing here; taken into account when it does.
bool reglage(session& s, const std::string& c) {
  if (c == "SET BLOCKTERMINATOR OFF") {
    s.terminateur = false;
    return true;
  }
  // What is still invalid, for the log: nothing to change.
  const std::string ordre = "ORDER BY OBJECT_TYPE, OBJECT_NAME;";
  return c == "SET DEFINE OFF" || c == "SET SQLBLANKLINES ON" || c == "WHENEVER SQLERROR EXIT FAILURE" ||
         c == "WHENEVER OSERROR EXIT FAILURE" || c == "SHOW ERRORS" ||
         c.rfind("EXEC DBMS_UTILITY.COMPILE_SCHEMA(", 0) == 0 ||
         (c.rfind("SELECT OBJECT_TYPE, OBJECT_NAME FROM ALL_OBJECTS WHERE OWNER = '", 0) == 0 &&
          c.size() > ordre.size() && c.compare(c.size() - ordre.size(), ordre.size(), ordre) == 0);
}

// The block from the line `i` to its "/", one of the two guards: its error
// (`i` then the line it stands on), empty when it passes (`i` then its
// last line).
std::string garde_passee(const session& s, size_t& i) {
  std::string bloc, global;
  size_t j = i;
  for (; j < s.lignes.size(); ++j) {
    bloc += s.lignes[j] + "\n";
    if (sans_blancs(s.lignes[j]) == "/") break;
  }
  if (bloc == kGardeJeu) {
    // The byte 0xE9 is \00E9 only to a client of Windows-1252.
    if (s.jeu != jeu_client::windows_1252) {
      i = j;
      return "ORA-20002: Lancer avec NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252";
    }
  } else if (i + 4 >= s.lignes.size() || !global_de_la_garde(s.lignes[i + 4], global) || bloc != garde(global)) {
    return "a block that is not the guard";
  } else if (const std::string base = nom_global(s.db); base != global) {
    i = j;
    return "ORA-20001: Script pour " + global + ", lanc\xE9 sur " + base;
  }
  i = j;
  return "";
}

// The statement "DROP ..." `t`: its error, empty when it is done.
std::string supprimer(const session& s, const std::string& t) {
  std::string genre, proprietaire, nom;
  size_t k = 5;
  if (!unite(t, k, s.courant, genre, proprietaire, nom)) return "no unit to drop";
  passer_blancs(t, k);
  const bool valider = genre == "TYPE" && capitales(t.substr(k)).rfind("VALIDATE", 0) == 0;
  if (valider) k += 8;
  passer_blancs(t, k);
  if (k + 1 != t.size() || t[k] != ';') return "not ended by ;";
  if (!une_ligne(s.db, "select 1 from dba_source where owner = ? and name = ? and type = ?", {proprietaire, nom, genre}))
    return "ORA-04043: object " + nom + " does not exist";
  if ((genre == "TYPE" || genre == "TYPE BODY") && type_utilise(s.db, proprietaire, nom))
    return "ORA-02303: cannot drop or replace a type with type or table dependents";
  const std::string table = genre == "TYPE" && !valider ? table_sur_un_supertype(s.db, proprietaire, nom) : "";
  if (!table.empty()) return "subtype " + nom + " dropped without VALIDATE while table " + table + " may store it";
  // Dropping a package or a type drops its body too.
  std::vector<std::string> genres = {genre};
  if (genre == "PACKAGE" || genre == "TYPE") genres.push_back(genre + " BODY");
  for (const std::string& g : genres) {
    if (!executer(s.db, "delete from dba_source where owner = ? and name = ? and type = ?", {proprietaire, nom, g}) ||
        (table_existe(s.db, "dba_dependencies") &&
         !executer(s.db, "delete from dba_dependencies where owner = ? and name = ? and type = ?",
                   {proprietaire, nom, g})))
      return sqlite3_errmsg(s.db);
  }
  return "";
}

// Oracle's warning when the type `nom`, created at the line `i` with the
// text `texte`, names a type that is not there yet and that the script
// creates later.
void avertir_d_un_type_en_avance(const session& s, size_t i, const std::string& proprietaire, const std::string& nom,
                                 const std::string& texte) {
  for (const auto& [ligne, autre] : s.crees) {
    if (ligne <= i || autre == nom || !nomme(texte, autre) ||
        une_ligne(s.db, "select 1 from dba_source where owner = ? and name = ? and type = 'TYPE'", {proprietaire, autre}))
      continue;
    ecrire(s, "Warning: Type created with compilation errors.\n");
    return;
  }
}

// The unit "CREATE OR REPLACE ..." from the line `i` to its "/": its error
// (`i` then the line it stands on), empty when it is made (`i` then the
// line "/").
std::string creer(const session& s, size_t& i) {
  std::vector<std::string> source = {s.lignes[i].substr(18)};
  size_t j = i + 1;
  for (; j < s.lignes.size() && sans_blancs(s.lignes[j]) != "/"; ++j) {
    const std::string t = sans_blancs(s.lignes[j]);
    const bool commande = (s.terminateur && t == ".") || (!t.empty() && (t[0] == '#' || t[0] == '@'));
    if (commande || s.lignes[j].size() > 2499) {
      i = j;
      return commande ? "a line SQL*Plus reads as a command" : "a line too long for SQL*Plus";
    }
    source.push_back(s.lignes[j]);
  }
  if (j == s.lignes.size()) return "no / after the unit";
  // The unit's name may stand on a line after its kind.
  std::string texte, genre, proprietaire, nom;
  for (const std::string& l : source) texte += l + "\n";
  size_t k = 0;
  if (!unite(texte, k, s.courant, genre, proprietaire, nom)) return "no unit to create";
  if (genre == "TYPE" && type_utilise(s.db, proprietaire, nom))
    return "ORA-02303: cannot drop or replace a type with type or table dependents";
  if (genre == "TYPE") avertir_d_un_type_en_avance(s, i, proprietaire, nom, texte);
  if (!executer(s.db, "delete from dba_source where owner = ? and name = ? and type = ?", {proprietaire, nom, genre}))
    return sqlite3_errmsg(s.db);
  for (size_t n = 0; n < source.size(); ++n) {
    const std::string ligne = stocke(s.jeu, source[n] + (n + 1 < source.size() ? "\n" : ""));
    if (!executer(s.db, "insert into dba_source values (?, ?, ?, ?, ?)",
                  {proprietaire, nom, genre, std::to_string(n + 1), ligne}))
      return sqlite3_errmsg(s.db);
  }
  i = j;
  return "";
}

// The line `i` and those of its statement: its error (`i` then the line it
// stands on), empty when it is done; "EXIT" at EXIT.
std::string executer_ligne(session& s, size_t& i) {
  const std::string& l = s.lignes[i];
  // SQL*Plus reads lines of up to 2,499 bytes.
  if (l.size() > 2499) return "a line too long for SQL*Plus";
  const std::string t = sans_blancs(l);
  const std::string c = capitales(t);
  if (t.empty() || t.rfind("--", 0) == 0 || reglage(s, c)) return "";
  if (c == "EXIT") return "EXIT";
  if (c == "SPOOL OFF" || c.rfind("SPOOL ", 0) == 0) {
    if (s.spool != nullptr) std::fclose(s.spool);
    s.spool = c == "SPOOL OFF" ? nullptr : std::fopen(sans_blancs(t.substr(6)).c_str(), "wb");
    return c != "SPOOL OFF" && s.spool == nullptr ? "the spool file cannot be opened" : "";
  }
  if (c.rfind("PROMPT", 0) == 0 && (c.size() == 6 || c[6] == ' ')) {
    ecrire(s, (t.size() > 7 ? t.substr(7) : "") + "\n");
    return "";
  }
  if (c == "BEGIN" || c == "DECLARE") return garde_passee(s, i);
  if (c.rfind("ALTER SESSION SET CURRENT_SCHEMA", 0) == 0) {
    size_t k = t.find('=');
    std::string schema;
    if (k == std::string::npos || !identifiant(t, ++k, schema)) return "no schema";
    passer_blancs(t, k);
    if (k + 1 != t.size() || t[k] != ';') return "not ended by ;";
    s.courant = schema;
    return "";
  }
  // Indexes, comments, sequences, and SQLTERMINATOR.
  s.objets.point_termine = s.terminateur;
  s.objets.jeu = s.jeu;
  std::string message;
  lu_sqlplus lu = instruction_objet(s.db, s.lignes, i, s.courant, s.objets, message);
  if (lu == lu_sqlplus::pas_a_moi) lu = instruction_declencheur(s.db, s.lignes, i, s.courant, s.objets, message);
  if (lu != lu_sqlplus::pas_a_moi) return lu == lu_sqlplus::refuse ? message : "";
  if (c.rfind("DROP ", 0) == 0) return supprimer(s, t);
  if (commence(l, "CREATE OR REPLACE ")) return creer(s, i);
  return "not a statement of the script";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: standin_sqlplus DICTIONARY_FILE USER SCRIPT\n");
    return 2;
  }
  const std::string script = argv[3];
  std::ifstream entree(script, std::ios::binary);
  std::stringstream tout;
  tout << entree.rdbuf();
  if (!entree) {
    std::fprintf(stderr, "%s: cannot be read\n", script.c_str());
    return 1;
  }
  session s;
  if (sqlite3_open_v2(argv[1], &s.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: cannot be opened\n", argv[1]);
    return 1;
  }
  s.lignes = lignes_de(tout.str());
  s.courant = argv[2];
  s.jeu = jeu_de_la_session();
  s.crees = types_crees(s.lignes, s.courant);
  // What a run did is kept, to its end or its first error, in one
  // transaction of the dictionary file.
  executer(s.db, "begin", {});
  int statut = 0;
  for (size_t i = 0; i < s.lignes.size(); ++i) {
    const std::string erreur = executer_ligne(s, i);
    if (erreur == "EXIT") break;
    if (erreur.empty()) continue;
    const std::string texte = script + ":" + std::to_string(i + 1) + ": " + erreur + "\n";
    std::fputs(texte.c_str(), stderr);
    if (s.spool != nullptr) std::fputs(texte.c_str(), s.spool);
    statut = 1;
    break;
  }
  if (s.spool != nullptr) std::fclose(s.spool);
  executer(s.db, "commit", {});
  sqlite3_close(s.db);
  return statut;
}
