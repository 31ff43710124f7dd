/*
 * Draws a small schema in memory, optionally makes it drift, and writes it out as SQL inserts.
 * tirer_schema fills the structures, deriver changes them in place, and ecrire turns them into
 * text without drawing anything. The generator is passed by reference through the drawing
 * functions, so the order and number of draws are part of the result: one more draw changes what
 * the same seed gives from there on. Indexes refer to their table by its position, so a dropped
 * table is marked and stays in the vector. After each addition that could clash, libre decides
 * whether the new index may stay.
 */
#include "objets_aleatoires.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "schema_aleatoire.h"

namespace {

// An expression holds its column's name in double quotes, as in UPPER("C2"), while a plain column
// is the bare name C2. sans_colonne relies on this difference to find the columns in use.
struct colonne_index {
  std::string texte;  // a column's name, or an expression
  bool expression = false, descendante = false;
};

// An index with a key letter is also written as a constraint of the same name on its first column,
// so such an index must keep one plain column.
struct index_alea {
  std::string nom;
  size_t table = 0;
  bool unique = false, invisible = false, inutilisable = false;
  std::string genre = "NORMAL";  // NORMAL, BITMAP, NORMAL/REV or DOMAIN, without FUNCTION-BASED
  char cle = 0;                  // the key it is the index of: 'P', 'U' or none
  std::vector<colonne_index> colonnes;
};

// A dropped table only has presente set to false. Erasing it would shift the positions stored in
// the indexes.
struct table_alea {
  std::string nom;
  int colonnes = 0;
  bool presente = true;
};

struct commentaire_alea {
  std::string table, colonne, texte;  // no column: the table's comment
};

// The last number has to stay between min and max. tirer_sequence draws it there, and deriver
// clamps it after its changes.
struct sequence_alea {
  std::string nom;
  long long min = 1, max = 0, increment = 1, cache = 0, derniere = 1;
  bool cycle = false, ordre = false;
};

// Comments name their table in text instead of by position, because they may also belong to the
// view V1, which is not among the tables.
struct schema_alea {
  std::vector<table_alea> tables;
  std::vector<index_alea> index;
  std::vector<commentaire_alea> commentaires;
  std::vector<sequence_alea> sequences;
};

using tirage = std::mt19937;

// Gives a number from 0 to n - 1, so n must be at least 1. The standard fixes the output of
// mt19937 but not that of its distribution classes, so the remainder keeps a seed's schema the
// same with any standard library.
int tirer(tirage& g, int n) { return static_cast<int>(g() % static_cast<unsigned int>(n)); }

std::string colonne(int k) { return "C" + std::to_string(k); }

// What Oracle's rule of one index per column list compares.
std::string cle(const index_alea& x) {
  // The column list with its directions, for example "C1 A,C2 D,". C1 ascending and C1 descending
  // are therefore two lists, while kind and uniqueness play no part.
  std::string c;
  for (const colonne_index& k : x.colonnes) c += k.texte + (k.descendante ? " D," : " A,");
  return c;
}

// An index is refused when its name is taken anywhere in the schema or its column list is taken on
// the same table. The comparison of addresses passes over x itself: callers append the index
// first, test the last element, then remove it if it is refused.
bool libre(const schema_alea& s, const index_alea& x) {
  for (const index_alea& y : s.index) {
    if (&y != &x && (y.nom == x.nom || (y.table == x.table && cle(y) == cle(x)))) return false;
  }
  return true;
}

// An index's columns, kind, uniqueness and visibility, drawn for a table of
// `colonnes` columns.
void tirer_index(tirage& g, int colonnes, index_alea& x) {
  // deriver calls this on an index that already has columns, so they are cleared first. The name,
  // table and key letter are left as they were.
  x.colonnes.clear();
  const int nombre = 1 + tirer(g, 2);
  for (int k = 0; k < nombre; ++k) {
    colonne_index c;
    const std::string nom = colonne(1 + tirer(g, colonnes));
    // One column in five becomes an UPPER call, one in five a sum such as "C2"+3, and the other
    // three stay plain.
    switch (tirer(g, 5)) {
      case 0: c.texte = "UPPER(\"" + nom + "\")"; break;
      case 1: c.texte = "\"" + nom + "\"+" + std::to_string(1 + tirer(g, 3)); break;
      default: c.texte = nom; break;
    }
    c.expression = c.texte != nom;
    c.descendante = tirer(g, 4) == 0;
    x.colonnes.push_back(c);
  }
  // NORMAL stands three times in the six entries and so comes up half the time.
  static const char* const kGenres[] = {"NORMAL", "NORMAL", "NORMAL", "BITMAP", "NORMAL/REV", "DOMAIN"};
  x.genre = kGenres[tirer(g, 6)];
  // A domain index is reduced to a single plain ascending column, whatever was drawn above.
  if (x.genre == "DOMAIN") {
    x.colonnes.resize(1);
    x.colonnes[0] = {colonne(1 + tirer(g, colonnes)), false, false};
  }
  // Bitmap and domain indexes are not made unique. For them the condition stops before the draw,
  // so the numbers used up depend on the kind.
  x.unique = x.genre != "BITMAP" && x.genre != "DOMAIN" && tirer(g, 4) == 0;
  x.invisible = tirer(g, 4) == 0;
  x.inutilisable = tirer(g, 10) == 0;
}

// The comments' texts: quotes, a ";" ending a line, lines SQL*Plus reads
// as its own ("/" alone, "#" or "@" first), a line near its longest.
std::string texte_commentaire(tirage& g) {
  // The draws below use the bound 10, which must follow the number of pieces. Accented letters are
  // single Latin-1 bytes.
  static const char* const kMorceaux[] = {"L'identifiant", "fin;", "a\n/\nb", "x\n#y", "z\n@w", "Libell\xE9",
                                          "deux '' quotes", "un; deux", "  @ pas en t\xEAte", "ligne\n\nvide"};
  std::string t = kMorceaux[tirer(g, 10)];
  // Half the texts join two pieces with a blank, which can move a special character away from the
  // end or start of a line: "fin;" followed by "un; deux" no longer ends its line with the first
  // semicolon.
  if (tirer(g, 2) == 0) t += std::string(" ") + kMorceaux[tirer(g, 10)];
  // A first line about as long as SQL*Plus reads, with what precedes it.
  if (tirer(g, 8) == 0) t = std::string(static_cast<size_t>(2440 + tirer(g, 80)), 'x') + (tirer(g, 2) ? "\n" : "") + t;
  // One text in eight begins with 2440 to 2519 letters x, half the time on a line of their own.
  return t;
}

// One sequence in four descends. An ascending one starts at 1 and ends at 100, 1000 or 1900, while
// a descending one runs from -1 down to -1000 or -10000.
void tirer_sequence(tirage& g, sequence_alea& s) {
  const bool descendante = tirer(g, 4) == 0;
  s.increment = (descendante ? -1 : 1) * (1 + tirer(g, 3));
  s.min = descendante ? -1000 - tirer(g, 2) * 9000 : 1;
  s.max = descendante ? -1 : 100 + tirer(g, 3) * 900;
  s.cycle = tirer(g, 3) == 0;
  s.ordre = tirer(g, 3) == 0;
  // Either no cache or 2 to 20 numbers, since Oracle refuses a cache of 1. Even the shortest
  // sequence, 1 to 100 by steps of 3, has 34 values, so a cache fits in one cycle.
  s.cache = tirer(g, 3) == 0 ? 0 : 2 + tirer(g, 19);
  // The last number is at most 49 away from the starting bound, 1 to 50 or -1 to -50, which lies
  // inside the narrowest range drawn above.
  s.derniere = descendante ? s.max - tirer(g, 50) : s.min + tirer(g, 50);
}

schema_alea tirer_schema(tirage& g) {
  schema_alea s;
  const int tables = 2 + tirer(g, 2);
  // Tables have 2 to 4 columns. The unique key below stands on C2, so fewer than two would leave
  // it without its column.
  for (int t = 1; t <= tables; ++t) s.tables.push_back({"T" + std::to_string(t), 2 + tirer(g, 3), true});
  for (size_t t = 0; t < s.tables.size(); ++t) {
    const std::string n = std::to_string(t + 1);
    if (tirer(g, 3) != 0) {
      index_alea pk;
      // ecrire recognises the prefix SYS_C and marks such a key as having a generated name.
      pk.nom = tirer(g, 2) ? "PK_T" + n : "SYS_C000" + n;
      pk.table = t;
      pk.unique = true;
      pk.cle = 'P';
      pk.colonnes = {{"C1", false, false}};
      s.index.push_back(pk);
    }
    if (tirer(g, 3) == 0) {
      index_alea uk;
      uk.nom = "UK_T" + n;
      uk.table = t;
      uk.unique = true;
      uk.cle = 'U';
      uk.colonnes = {{"C2", false, false}};
      // Both keys are added without asking libre: their names differ, and one stands on C1 and the
      // other on C2, so they cannot clash.
      s.index.push_back(uk);
    }
    const int autres = 1 + tirer(g, 3);
    for (int k = 0; k < autres; ++k) {
      index_alea x;
      // One name in five is in lower case, which SQL keeps only between quotes.
      x.nom = (tirer(g, 5) == 0 ? "ix_" : "IX_") + n + "_" + std::to_string(k);
      x.table = t;
      tirer_index(g, s.tables[t].colonnes, x);
      s.index.push_back(x);
      // Since the keys come first, a drawn index on C1 ascending is discarded when the table
      // already has its primary key there.
      if (!libre(s, s.index.back())) s.index.pop_back();
    }
    if (tirer(g, 2) == 0) s.commentaires.push_back({s.tables[t].nom, "", texte_commentaire(g)});
    for (int c = 1; c <= s.tables[t].colonnes; ++c) {
      if (tirer(g, 3) == 0) s.commentaires.push_back({s.tables[t].nom, colonne(c), texte_commentaire(g)});
    }
    if (tirer(g, 3) == 0) {
      sequence_alea q;
      // Named like the sequence Oracle creates for an identity column, with a number that differs
      // for each table.
      q.nom = "ISEQ$$_" + std::to_string(70000 + t);
      tirer_sequence(g, q);
      s.sequences.push_back(q);
    }
  }
  if (tirer(g, 2) == 0) s.commentaires.push_back({"V1", "", texte_commentaire(g)});
  if (tirer(g, 2) == 0) s.commentaires.push_back({"V1", "C1", texte_commentaire(g)});
  const int sequences = 1 + tirer(g, 4);
  for (int k = 1; k <= sequences; ++k) {
    sequence_alea q;
    q.nom = "S" + std::to_string(k);
    tirer_sequence(g, q);
    s.sequences.push_back(q);
  }
  return s;
}

// What a drop of table `t`'s column `c` (or of the whole table, c == 0)
// takes with it: the indexes and keys on it, the comments.
void sans_colonne(schema_alea& s, size_t t, int c) {
  // For c == 0 this gives C0, which is not looked at, because the conditions below test c == 0
  // first.
  const std::string nom = colonne(c);
  s.index.erase(std::remove_if(s.index.begin(), s.index.end(),
                               [&](const index_alea& x) {
                                 if (x.table != t) return false;
                                 if (c == 0) return true;
                                 for (const colonne_index& k : x.colonnes) {
                                   // Inside an expression the name is searched with its quotes,
                                   // and a plain column must be equal to it. An index on two
                                   // columns goes entirely when one of them is dropped.
                                   if (k.texte.find("\"" + nom + "\"") != std::string::npos || k.texte == nom)
                                     return true;
                                 }
                                 return false;
                               }),
                s.index.end());
  s.commentaires.erase(std::remove_if(s.commentaires.begin(), s.commentaires.end(),
                                      [&](const commentaire_alea& m) {
                                        return m.table == s.tables[t].nom && (c == 0 || m.colonne == nom);
                                      }),
                       s.commentaires.end());
}

// The tables drift first, because the indexes and comments drawn afterwards must refer to columns
// that still exist.
void deriver(tirage& d, schema_alea& s) {
  for (size_t t = 0; t < s.tables.size(); ++t) {
    table_alea& table = s.tables[t];
    if (tirer(d, 8) == 0) {
      table.presente = false;
      sans_colonne(s, t, 0);
    } else if (tirer(d, 5) == 0) {
      // The last column is the one dropped, and its number is the current count, so what stands on
      // it must be removed before the count goes down. A table of two columns keeps one, so the
      // later draws among its columns have a bound of at least 1.
      sans_colonne(s, t, table.colonnes);
      --table.colonnes;
    }
  }
  std::vector<index_alea> index;
  // Works on a copy, which reaches the new list only if it is not dropped.
  for (index_alea x : s.index) {
    switch (tirer(d, 6)) {
      // Inside the switch, continue goes on with the loop over the indexes, so one index in six
      // disappears here.
      case 0: continue;
      case 1: x.invisible = !x.invisible; break;
      case 2:
        // Keys are not redrawn, as they must stay unique and on their single plain column.
        if (x.cle == 0) {
          const index_alea avant = x;
          tirer_index(d, s.tables[x.table].colonnes, x);
          // Half the time the former columns return, so only kind, uniqueness, visibility and
          // state may have changed.
          if (tirer(d, 2) == 0) x.colonnes = avant.colonnes;
        }
        break;
      default: break;
    }
    index.push_back(x);
  }
  // Redrawn columns may now equal those of another index. Adding the indexes again one by one
  // keeps the first of two that clash.
  s.index.clear();
  for (const index_alea& x : index) {
    s.index.push_back(x);
    if (!libre(s, s.index.back())) s.index.pop_back();
  }
  for (size_t t = 0; t < s.tables.size(); ++t) {
    if (!s.tables[t].presente) continue;
    const std::string n = std::to_string(t + 1);
    const int nouveaux = tirer(d, 3);
    for (int k = 0; k < nouveaux; ++k) {
      index_alea x;
      // The first draw uses the endings 0 to 2 and this one 5 and 6, so a new index does not take
      // the name of an existing one.
      x.nom = "IX_" + n + "_" + std::to_string(5 + k);
      x.table = t;
      tirer_index(d, s.tables[t].colonnes, x);
      // One new index in five becomes a unique key, with its kind and columns reset to what a key
      // needs. A second one on the same table may draw the same name, and libre then refuses it.
      if (tirer(d, 5) == 0) {
        x.nom = tirer(d, 2) ? "UK_N" + n : "SYS_C009" + n;
        x.unique = true;
        x.cle = 'U';
        x.genre = "NORMAL";
        x.colonnes.resize(1);
        x.colonnes[0] = {colonne(1 + tirer(d, s.tables[t].colonnes)), false, false};
      }
      s.index.push_back(x);
      if (!libre(s, s.index.back())) s.index.pop_back();
    }
  }
  std::vector<commentaire_alea> commentaires;
  for (commentaire_alea m : s.commentaires) {
    // Of four values, 0 drops the comment, 1 gives it a new text, and 2 and 3 keep it as it is.
    const int r = tirer(d, 4);
    if (r == 0) continue;
    if (r == 1) m.texte = texte_commentaire(d);
    commentaires.push_back(m);
  }
  for (const table_alea& t : s.tables) {
    // The draws stand in a braced list, which is evaluated from left to right. The arguments of an
    // ordinary call have no fixed order, and the same seed could then give another schema.
    if (t.presente && tirer(d, 3) == 0)
      commentaires.push_back({t.nom, tirer(d, 2) ? "" : colonne(1 + tirer(d, t.colonnes)), texte_commentaire(d)});
  }
  // The last of a table's or a column's comments is the one kept.
  s.commentaires.clear();
  // A new comment may fall on a table or column that already has one, so the older entry is erased
  // before the newer is appended.
  for (const commentaire_alea& m : commentaires) {
    s.commentaires.erase(std::remove_if(s.commentaires.begin(), s.commentaires.end(),
                                        [&](const commentaire_alea& a) {
                                          return a.table == m.table && a.colonne == m.colonne;
                                        }),
                         s.commentaires.end());
    s.commentaires.push_back(m);
  }
  std::vector<sequence_alea> sequences;
  for (sequence_alea q : s.sequences) {
    const int r = tirer(d, 5);
    if (r == 0) continue;
    if (r == 2) {
      q.ordre = !q.ordre;
      // Switches between no cache and 2 to 31 numbers, still fewer than the 34 values of the
      // shortest sequence.
      q.cache = q.cache == 0 ? 2 + tirer(d, 30) : 0;
    }
    if (r == 1) {
      const long long derniere = q.derniere;
      tirer_sequence(d, q);
      // The redrawn bounds may exclude the former last number: 40 in a sequence that now descends
      // from -1 is brought back to -1.
      q.derniere = std::max(q.min, std::min(q.max, derniere));
    }
    // Used since: its last number moved on, within its bounds.
    if (tirer(d, 2) == 0) {
      // Up to 99 steps further. From 50 by steps of 3 this could reach 347, which the next line
      // cuts to 100 if that is the maximum.
      q.derniere += q.increment * tirer(d, 100);
      q.derniere = std::max(q.min, std::min(q.max, q.derniere));
    }
    sequences.push_back(q);
  }
  if (tirer(d, 3) == 0) {
    sequence_alea q;
    q.nom = "S9";
    tirer_sequence(d, q);
    sequences.push_back(q);
  }
  s.sequences = sequences;
}

std::string ecrire(const schema_alea& s, const std::string& proprietaire) {
  std::ostringstream sql;
  const std::string o = sql_texte(proprietaire);
  const auto v = [](const std::string& t) { return sql_texte(t); };
  // The inserts into dba_indexes below give seven values and need these columns to exist. Adding a
  // column twice is an error, so the text can run only once on a database.
  sql << "alter table dba_indexes add column index_type text default 'NORMAL';\n"
         "alter table dba_indexes add column visibility text default 'VISIBLE';\n"
         "alter table dba_indexes add column status text default 'VALID';\n";
  for (const table_alea& t : s.tables) {
    if (!t.presente) continue;
    sql << "insert into dba_tables values (" << o << ", " << v(t.nom) << ");\n";
    for (int c = 1; c <= t.colonnes; ++c)
      sql << "insert into dba_tab_columns values (" << o << ", " << v(t.nom) << ", " << v(colonne(c))
          << ", 'NUMBER', 22, null, null, 'Y', " << c << ", null);\n";
  }
  // The view is written whatever was drawn, so comments on V1 have an object to belong to.
  sql << "insert into dba_views values (" << o << ", 'V1', 'select c1 from t1');\n"
      << "insert into dba_tab_columns values (" << o << ", 'V1', 'C1', 'NUMBER', 22, null, null, 'Y', 1, null);\n";
  // Counts the expression columns of each table across all its indexes, so that their generated
  // names do not repeat.
  std::vector<int> generees(s.tables.size());
  for (const index_alea& x : s.index) {
    const table_alea& t = s.tables[x.table];
    bool fonction = false;
    for (const colonne_index& c : x.colonnes) fonction = fonction || c.expression;
    // The prefix is added when at least one column is an expression, giving for example
    // FUNCTION-BASED BITMAP.
    sql << "insert into dba_indexes values (" << o << ", " << v(x.nom) << ", " << v(t.nom) << ", "
        << v(x.unique ? "UNIQUE" : "NONUNIQUE") << ", " << v((fonction ? "FUNCTION-BASED " : "") + x.genre) << ", "
        << v(x.invisible ? "INVISIBLE" : "VISIBLE") << ", " << v(x.inutilisable ? "UNUSABLE" : "VALID") << ");\n";
    for (size_t k = 0; k < x.colonnes.size(); ++k) {
      const colonne_index& c = x.colonnes[k];
      std::string nom = c.texte;
      if (c.expression) {
        char genere[32];
        // Numbering goes on after the table's own columns: with three of them, the first
        // expression is SYS_NC00004$ and the next SYS_NC00005$.
        std::snprintf(genere, sizeof genere, "SYS_NC%05d$", t.colonnes + ++generees[x.table]);
        nom = genere;
        sql << "insert into dba_ind_expressions values (" << o << ", " << v(x.nom) << ", " << o << ", "
            << v(t.nom) << ", " << v(c.texte) << ", " << k + 1 << ");\n";
      }
      // For an expression this row holds the generated name, and the text is in
      // dba_ind_expressions under the same position k + 1, which links the two.
      sql << "insert into dba_ind_columns values (" << o << ", " << v(x.nom) << ", " << v(t.nom) << ", " << v(nom)
          << ", " << k + 1 << ", " << v(c.descendante ? "DESC" : "ASC") << ");\n";
    }
    if (x.cle == 0) continue;
    sql << "insert into dba_constraints values (" << o << ", " << v(x.nom) << ", '" << x.cle << "', " << v(t.nom)
        << ", null, null, null, null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', "
        << v(x.nom.rfind("SYS_C", 0) == 0 ? "GENERATED NAME" : "USER NAME") << ");\n"
        << "insert into dba_cons_columns values (" << o << ", " << v(x.nom) << ", " << v(t.nom) << ", "
        << v(x.colonnes[0].texte) << ", 1);\n";
  }
  for (const commentaire_alea& m : s.commentaires) {
    // An empty column name means the comment is on the table or view itself.
    if (m.colonne.empty())
      sql << "insert into dba_tab_comments values (" << o << ", " << v(m.table) << ", "
          << v(m.table == "V1" ? "VIEW" : "TABLE") << ", " << v(m.texte) << ");\n";
    else
      sql << "insert into dba_col_comments values (" << o << ", " << v(m.table) << ", " << v(m.colonne) << ", "
          << v(m.texte) << ");\n";
  }
  for (const sequence_alea& q : s.sequences)
    sql << "insert into dba_sequences values (" << o << ", " << v(q.nom) << ", " << v(std::to_string(q.min)) << ", "
        << v(std::to_string(q.max)) << ", " << v(std::to_string(q.increment)) << ", " << v(q.cycle ? "Y" : "N")
        << ", " << v(q.ordre ? "Y" : "N") << ", " << v(std::to_string(q.cache)) << ", "
        << v(std::to_string(q.derniere)) << ");\n";
  return sql.str();
}

}  // namespace

std::string objets_aleatoires(unsigned int graine, unsigned int derive, const std::string& proprietaire) {
  tirage g(graine);
  schema_alea s = tirer_schema(g);
  if (derive != 0) {
    // The drift has a generator of its own, so calls with the same graine begin from the same
    // schema. One call with derive 0 and one with another value give the state before and after.
    tirage d(derive);
    deriver(d, s);
  }
  return ecrire(s, proprietaire);
}
