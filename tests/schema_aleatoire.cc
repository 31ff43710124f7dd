#include "schema_aleatoire.h"

// Doubles each apostrophe, the one character that would end the literal early: L'an becomes
// 'L''an'. An empty text gives two apostrophes with nothing between them.
std::string sql_texte(const std::string& t) {
  std::string s = "'";
  for (char c : t) {
    s += c;
    if (c == '\'') s += '\'';
  }
  return s + "'";
}

// Both owners draw from the same generator, one after the other, so AUTRE gets the same numbering
// from 0 but other forms and contents. sql_ is never cleared: a second call would return the first
// rows followed by new ones.
std::string generateur::sql() {
  for (const std::string& o : {proprietaire_, std::string("AUTRE")}) {
    // One to four objects, so neither owner is left empty.
    const int nombre = 1 + tirer(4);
    for (int i = 0; i < nombre; ++i) objets(o, i);
  }
  return sql_.str();
}

// Appends the rows of object number i. Names are kept in locals because `nom` draws a form at each
// call: nom("T", 1) may give T1 and then XT1, and the rows would no longer join.
void generateur::objets(const std::string& o, int i) {
  const std::string t = nom("T", i);
  ligne("dba_tables", {v(o), v(t)});
  // One to three columns numbered from 1, so that C1 exists for the index, the keys and the column
  // comment below to name.
  const int colonnes = 1 + tirer(3);
  for (int c = 1; c <= colonnes; ++c)
    ligne("dba_tab_columns", {v(o), v(t), v("C" + n(c)), v(tirer(2) ? "NUMBER" : "VARCHAR2"),
                              n(10 + tirer(20)), tirer(2) ? "null" : n(tirer(9)), "null",
                              v(tirer(2) ? "Y" : "N"), n(c), defaut(o)});
  const std::string ix = nom("IX", i);
  ligne("dba_indexes", {v(o), v(ix), v(t), v(tirer(2) ? "UNIQUE" : "NONUNIQUE")});
  ligne("dba_ind_columns", {v(o), v(ix), v(t), v("C1"), "1", v("ASC")});
  // A function-based index: its expressions.
  if (tirer(2) == 0) {
    const int expressions = 1 + tirer(2);
    for (int e = 1; e <= expressions; ++e)
      ligne("dba_ind_expressions", {v(o), v(ix), v(o), v(t), v("UPPER(" + qualifie(o, "\"C" + n(e) + "\"") + ")"), n(e)});
  }
  static const char* const kTypes[] = {"PROCEDURE", "FUNCTION", "PACKAGE", "PACKAGE BODY", "TYPE", "TYPE BODY"};
  for (const char* type : kTypes) {
    // About a third of the kinds are left out. The name is drawn again for each kind kept, so a
    // package and its body may bear different names.
    if (tirer(3) == 0) continue;
    const std::string unite = nom("U", i);
    const int lignes = 1 + tirer(3);
    for (int l = 1; l <= lignes; ++l)
      ligne("dba_source", {v(o), v(unite), v(type), n(l),
                           v(l == 1 ? std::string(type) + " " + nom_entete(o, unite) + " is"
                                    : "  x := " + qualifie(o, t) + "; -- " + n(tirer(100)))});
  }
  // A trigger, enabled or disabled, maybe with a WHEN clause, its source
  // saying what dba_triggers says; a view with one or two columns, maybe a
  // check option or read-only, maybe with an INSTEAD OF trigger.
  const std::string trg = nom("TRG", i);
  // Drawn once because two places must agree on it: the event in dba_triggers and the header in
  // dba_source. Only the source names the column, with UPDATE OF C1.
  const bool mise_a_jour = tirer(2) != 0;
  const std::string corps = "begin insert into " + qualifie(o, t) + " values (" + n(tirer(9)) + "); end;";
  ligne("dba_triggers", {v(o), v(trg), v("BEFORE EACH ROW"), v(mise_a_jour ? "INSERT OR UPDATE" : "INSERT"),
                         v("TABLE"), v("REFERENCING NEW AS NEW OLD AS OLD"), v(t),
                         v(tirer(4) == 0 ? "DISABLED" : "ENABLED"), v(corps)});
  std::vector<std::string> source = {"TRIGGER " + nom_entete(o, trg),
                                     (mise_a_jour ? "BEFORE INSERT OR UPDATE OF C1 ON " : "BEFORE INSERT ON ") +
                                         cite(t),
                                     "FOR EACH ROW"};
  if (tirer(2) == 0) source.push_back("WHEN (new.c1 > " + n(tirer(9)) + ")");
  source.push_back(corps);
  // Numbered from 1 in the order of the vector: four lines, or five when the WHEN clause stands
  // before the body.
  for (size_t l = 0; l < source.size(); ++l)
    ligne("dba_source", {v(o), v(trg), v("TRIGGER"), n(static_cast<int>(l + 1)), v(source[l])});
  const std::string vue = nom("V", i);
  // The values 2 and 3 leave the view with neither clause.
  const int option = tirer(4);  // 0: WITH CHECK OPTION, 1: WITH READ ONLY
  ligne("dba_views", {v(o), v(vue), v("select * from " + qualifie(o, t) +
                                      (option == 0 ? " with check option" : option == 1 ? " with read only" : ""))});
  const int colonnes_vue = 1 + tirer(2);
  for (int c = 1; c <= colonnes_vue; ++c)
    ligne("dba_tab_columns", {v(o), v(vue), v("C" + n(c)), v("NUMBER"), "22", "null", "null", v("Y"), n(c), "null"});
  // The clause also shows as a constraint on the view, V for the check option and O for read-only.
  // The bases 1000, 2000 and 3000 keep the SYS_C names of primary keys, foreign keys and views
  // apart, since i stays below 4.
  if (option < 2)
    ligne("dba_constraints", {v(o), v("SYS_C" + n(3000 + i)), v(option == 0 ? "V" : "O"), v(vue), "null", "null",
                              "null", "null", v("ENABLED"), v("NOT DEFERRABLE"), v("IMMEDIATE"), v("GENERATED NAME")});
  if (tirer(3) == 0) {
    const std::string io = nom("TIO", i);
    ligne("dba_triggers", {v(o), v(io), v("INSTEAD OF"), v("INSERT"), v("VIEW"),
                           v("REFERENCING NEW AS NEW OLD AS OLD"), v(vue), v(tirer(4) == 0 ? "DISABLED" : "ENABLED"),
                           v("begin null; end;")});
    ligne("dba_source", {v(o), v(io), v("TRIGGER"), "1", v("TRIGGER " + nom_entete(o, io))});
    ligne("dba_source", {v(o), v(io), v("TRIGGER"), "2", v("INSTEAD OF INSERT ON " + cite(vue))});
    ligne("dba_source", {v(o), v(io), v("TRIGGER"), "3", v("begin null; end;")});
  }
  // The sections of -x.
  const std::string pk = tirer(2) ? "SYS_C" + n(1000 + i) : "PK_" + t;
  // rfind at position 0 tests for a prefix, so the flag follows the name drawn above: SYS_C1002 is
  // a GENERATED NAME, PK_T2 a USER NAME.
  const std::string genere = pk.rfind("SYS_C", 0) == 0 ? "GENERATED NAME" : "USER NAME";
  ligne("dba_constraints", {v(o), v(pk), v("P"), v(t), "null", "null", "null", "null", v("ENABLED"),
                            v("NOT DEFERRABLE"), v("IMMEDIATE"), v(genere)});
  ligne("dba_cons_columns", {v(o), v(pk), v(t), v("C1"), "1"});
  const std::string fk = "SYS_C" + n(2000 + i);
  // The referenced owner is this one or AUTRE, but the key name is the one drawn for this table.
  // AUTRE draws its own names, so the reference may match no constraint there.
  ligne("dba_constraints", {v(o), v(fk), v("R"), v(t), "null", v(tirer(2) ? o : "AUTRE"), v(pk),
                            v("NO ACTION"), v("ENABLED"), v("NOT DEFERRABLE"), v("IMMEDIATE"),
                            v("GENERATED NAME")});
  ligne("dba_cons_columns", {v(o), v(fk), v(t), v("C1"), "1"});
  ligne("dba_constraints", {v(o), v("CK_" + t), v("C"), v(t), v("c1 > " + n(tirer(9))), "null", "null",
                            "null", v("ENABLED"), v("NOT DEFERRABLE"), v("IMMEDIATE"), v("USER NAME")});
  // The upper bound is written out as text because it does not fit the int that `n` takes. The
  // cache is 0, 20 or 40.
  ligne("dba_sequences", {v(o), v(nom("SEQ", i)), v("1"), v("9999999999999999999999999999"),
                          v(n(1 + tirer(3))), v("N"), v("N"), v(n(20 * tirer(3))), v(n(tirer(1000)))});
  ligne("dba_synonyms", {v(o), v(nom("S", i)), v(tirer(2) ? o : "AUTRE"), v(t), "null"});
  ligne("dba_mviews", {v(o), v(nom("MV", i)), v("select c1 from " + qualifie(o, t)), v("N"),
                       v("DEMAND"), v("COMPLETE"), v("IMMEDIATE"), v("FRESH"), v("2026-12-21")});
  ligne("dba_tab_privs", {v(tirer(2) ? "PUBLIC" : "HR"), v(o), v(t), v(o), v(tirer(2) ? "SELECT" : "UPDATE"),
                          v("NO"), v("NO")});
  ligne("dba_db_links", {v(o), v(nom("LNK", i) + ".EXAMPLE.COM"), v(o), v("h" + n(i)), v("2026-01-01")});
  ligne("dba_scheduler_jobs", {v(o), v(nom("J", i)), v("PLSQL_BLOCK"), v("begin " + qualifie(o, t) + "; end;"),
                               v("FREQ=DAILY;BYHOUR=" + n(tirer(24))), v("TRUE"), v("SCHEDULED"),
                               v("2026-12-21")});
  // An invalid or valid package body and its errors and warnings, comments,
  // partitioning.
  if (tirer(2) == 0) {
    // Drawn apart from the names in dba_source, so this status may belong to a body that has no
    // source rows.
    const std::string unite = nom("U", i);
    ligne("dba_objects", {v(o), v(unite), v("PACKAGE BODY"), v(tirer(3) ? "INVALID" : "VALID"), v("2026-12-20 10:00:00")});
    // Zero to two errors whatever the status: an INVALID body may have none, and a VALID one may
    // have some.
    const int erreurs = tirer(3);
    for (int e = 1; e <= erreurs; ++e)
      ligne("dba_errors", {v(o), v(unite), v("PACKAGE BODY"), n(e), n(1 + tirer(20)), n(1 + tirer(9)),
                           v("PLS-00201: identifier 'X" + n(tirer(9)) + "' must be declared"),
                           v(tirer(4) ? "ERROR" : "WARNING"), "201"});
  }
  // The second draw decides whether the comment ends in a blank.
  if (tirer(2) == 0) ligne("dba_tab_comments", {v(o), v(t), v("TABLE"), v("Table " + n(tirer(9)) + (tirer(2) ? " " : ""))});
  // `v` doubles the apostrophe but leaves the line feed as it is, so this insert spans two lines.
  if (tirer(2) == 0) ligne("dba_col_comments", {v(o), v(t), v("C1"), v("L'identifiant\n" + n(tirer(9)))});
  if (tirer(2) == 0) {
    // The subpartitioning kind and the subpartition key row are drawn apart: NONE can come with a
    // key row, and HASH without one.
    ligne("dba_part_tables", {v(o), v(t), v(tirer(2) ? "RANGE" : "LIST"), v(tirer(2) ? "NONE" : "HASH"),
                              tirer(2) ? "null" : v("NUMTOYMINTERVAL(" + n(1 + tirer(3)) + ",'MONTH')")});
    ligne("dba_part_key_columns", {v(o), v(t), v("TABLE"), v("C1"), "1"});
    if (tirer(2) == 0) ligne("dba_subpart_key_columns", {v(o), v(t), v("TABLE"), v("C1"), "1"});
  }
  // The last sections of -x: the columns of the table in characters,
  // invisible or an identity, a column grant, a policy.
  for (int c = 1; c <= colonnes; ++c) {
    // The test on c comes first, so the identity draw is made for C1 alone and the first column
    // uses one draw more here than the others.
    const bool invisible = tirer(4) == 0, identite = c == 1 && tirer(3) == 0;
    // Oracle gives an invisible column no COLUMN_ID, hence null in place of its number.
    ligne("dba_tab_cols", {v(o), v(t), v("C" + n(c)), v("VARCHAR2"), "40", invisible ? "null" : n(c),
                           v(tirer(3) == 0 ? "C" : "B"), n(10), v(invisible ? "YES" : "NO"), v("YES"),
                           v(identite ? "YES" : "NO"), v(tirer(4) == 0 ? "YES" : "NO"),
                           v(tirer(4) == 0 ? "BINARY_CI" : "USING_NLS_COMP")});
    if (identite)
      ligne("dba_tab_identity_cols", {v(o), v(t), v("C1"), v(tirer(2) ? "ALWAYS" : "BY DEFAULT"), v("START WITH: 1")});
  }
  if (tirer(2) == 0)
    ligne("dba_col_privs", {v("HR"), v(o), v(t), v("C1"), v(o), v(tirer(2) ? "UPDATE" : "INSERT"), v("NO")});
  if (tirer(2) == 0)
    ligne("dba_policies", {v(o), v(t), v("SYS_DEFAULT"), v(nom("P", i)), v(o), v("PKG_SECU"), v("F"),
                           v("YES"), v(tirer(2) ? "YES" : "NO"), v("NO"), v("NO"), v("NO"), v("NO"),
                           v(tirer(3) ? "YES" : "NO"), v("NO"), v("DYNAMIC"), v("NO")});
}

// Works in two passes: up to four base types, then four tries at building something on one of
// them. Each type's text is stored as a single source line, numbered 1.
std::string types_lies(unsigned int graine, const std::string& proprietaire) {
  std::mt19937 g(graine);
  // The generator is captured by reference so that each draw moves it on. n is a divisor and must
  // be above zero.
  const auto tirer = [&g](int n) { return static_cast<int>(g() % static_cast<unsigned int>(n)); };
  const std::string o = sql_texte(proprietaire);
  std::ostringstream sql;
  const auto type = [&](const std::string& nom, const std::string& texte) {
    sql << "insert into dba_source values (" << o << ", " << sql_texte(nom) << ", 'TYPE', 1, "
        << sql_texte("type " + texte) << ");\n";
  };
  const auto depend = [&](const std::string& nom, const char* genre, const std::string& reference) {
    sql << "insert into dba_dependencies values (" << o << ", " << sql_texte(nom) << ", '" << genre << "', " << o
        << ", " << sql_texte(reference) << ", 'TYPE');\n";
  };
  std::vector<std::string> objets;
  for (int k = 0; k < 4; ++k) {
    if (tirer(3) == 0) continue;
    const std::string nom = "TB_" + std::to_string(k);
    // `not final` is what allows the subtypes made below with `under`.
    type(nom, nom + " as object (x number" + (tirer(2) ? ", y number" : "") + ") not final;");
    objets.push_back(nom);
  }
  // Without a base type the draw below would divide by zero. The function stops here with an empty
  // text, and TX and TY are left out too.
  if (objets.empty()) return sql.str();
  for (int k = 0; k < 4; ++k) {
    // objets no longer grows in this loop, so what is built here stands directly on a TB_ type.
    // With k = 2, TB_0 drawn, case 1 and then a draw of 1, the text is "type TS_2 under TB_0 (z1
    // number);".
    const std::string base = objets[static_cast<size_t>(tirer(static_cast<int>(objets.size())))];
    switch (tirer(4)) {
      case 0: {
        const std::string nom = "TC_" + std::to_string(k);
        type(nom, nom + " as table of " + base + ";");
        depend(nom, "TYPE", base);
        break;
      }
      case 1: {
        const std::string nom = "TS_" + std::to_string(k);
        type(nom, nom + " under " + base + " (z" + std::to_string(tirer(3)) + " number);");
        depend(nom, "TYPE", base);
        break;
      }
      case 2: {
        const std::string nom = "TT_" + std::to_string(k);
        // The base type is the data type of the table's single column A, which is why the
        // dependency row is of kind TABLE.
        sql << "insert into dba_tables values (" << o << ", " << sql_texte(nom) << ");\n"
            << "insert into dba_tab_columns values (" << o << ", " << sql_texte(nom) << ", 'A', "
            << sql_texte(base) << ", 1, null, null, 'Y', 1, null);\n";
        depend(nom, "TABLE", base);
        break;
      }
      default: break;
    }
  }
  // The two dependency rows form a cycle, so no order puts each type after the one it names. The
  // texts write tx and ty in small letters and the rows in capitals, as Oracle stores names
  // without quotes.
  if (tirer(4) == 0) {
    type("TX", std::string("TX as object (y ref ty") + (tirer(2) ? ", n number" : "") + ");");
    type("TY", "TY as object (x ref tx);");
    depend("TX", "TYPE", "TY");
    depend("TY", "TYPE", "TX");
  }
  return sql.str();
}

std::string hierarchies_de_types(unsigned int graine, const std::string& proprietaire) {
  std::mt19937 g(graine);
  const auto tirer = [&g](int n) { return static_cast<int>(g() % static_cast<unsigned int>(n)); };
  const std::string o = sql_texte(proprietaire);
  std::ostringstream sql;
  const auto source = [&](const std::string& nom, const char* genre, const std::string& texte) {
    sql << "insert into dba_source values (" << o << ", " << sql_texte(nom) << ", '" << genre << "', 1, "
        << sql_texte(texte) << ");\n";
  };
  const auto depend = [&](const std::string& nom, const char* genre, const std::string& reference) {
    sql << "insert into dba_dependencies values (" << o << ", " << sql_texte(nom) << ", '" << genre << "', " << o
        << ", " << sql_texte(reference) << ", 'TYPE');\n";
  };
  // A name of the kind `genre` whose place among the others is drawn.
  const auto nom = [&](const char* genre, int k) {
    // Gives names such as HQ_S3. The kind and k already make the name unique within one call of
    // the function, so a repeated letter does no harm. Each call draws a new letter, so callers
    // must keep the result.
    return std::string("H") + static_cast<char>('A' + tirer(26)) + "_" + genre + std::to_string(k);
  };
  // The types that can be built upon: the bases, then the subtypes as they are made. Collections
  // stay out.
  std::vector<std::string> parents;
  for (int k = 0; k < 3; ++k) {
    if (tirer(4) == 0) continue;
    const std::string base = nom("B", k);
    source(base, "TYPE", "type " + base + " as object (x number" + (tirer(2) ? ", y number" : "") +
                             ", member function f return number) not final;");
    if (tirer(4) != 0)
      source(base, "TYPE BODY", "type body " + base + " is member function f return number is begin return " +
                                    std::to_string(tirer(3)) + "; end; end;");
    parents.push_back(base);
    // Comes after the base has joined parents, so a type without a table can still be a parent.
    if (tirer(2) == 0) continue;
    const std::string table = "HT_" + std::to_string(k);
    sql << "insert into dba_tables values (" << o << ", " << sql_texte(table) << ");\n"
        << "insert into dba_tab_columns values (" << o << ", " << sql_texte(table) << ", 'A', " << sql_texte(base)
        << ", 1, null, null, 'Y', 1, null);\n";
    depend(table, "TABLE", base);
  }
  // The test for an empty list guards the draw below, which divides by the list's size.
  for (int k = 0; k < 5 && !parents.empty(); ++k) {
    const std::string parent = parents[static_cast<size_t>(tirer(static_cast<int>(parents.size())))];
    if (tirer(2) == 0) {
      const std::string sous = nom("S", k);
      source(sous, "TYPE", "type " + sous + " under " + parent + " (z" + std::to_string(tirer(2)) + " number) not final;");
      depend(sous, "TYPE", parent);
      // A subtype can be drawn as a parent in a later turn, so chains grow: HM_B0, then HC_S0
      // under it, then HA_S1 under HC_S0. This is why subtypes are written `not final` too.
      parents.push_back(sous);
    } else if (tirer(2) == 0) {
      const std::string collection = nom("C", k);
      source(collection, "TYPE", "type " + collection + " as table of " + parent + ";");
      depend(collection, "TYPE", parent);
    }
  }
  return sql.str();
}
