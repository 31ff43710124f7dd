/*
 * Lets SQLite run queries written for Oracle, partly by rewriting their text and partly by
 * functions and a collation registered on the connection. The text is cut into tokens, changed
 * token by token, then joined again while chains of || become calls of oconcat. SQLite resolves
 * function names when it prepares a statement, so installer_fonctions_oracle has to succeed on a
 * connection before rewritten SQL is prepared there. The sort order is reached through a pointer
 * that the collation reads at each comparison.
 */
#include "sql_oracle.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

enum class genre { blanc, mot, chaine, nombre, concat, ouvrante, fermante, point, autre };

struct jeton {
  genre g;
  std::string texte;
};

// Every byte of the input lands in exactly one token, blanks included, so joining the texts in
// order gives the input back. A quote that is never closed runs to the end.
std::vector<jeton> decouper(const std::string& sql) {
  std::vector<jeton> jetons;
  size_t i = 0;
  const size_t n = sql.size();
  // Bytes from 0x80 up count as letters, so an accented name stays one word whether its accents
  // take one byte or several.
  auto mot = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  while (i < n) {
    const char c = sql[i];
    size_t j = i + 1;
    genre g = genre::autre;
    if (std::isspace(static_cast<unsigned char>(c))) {
      while (j < n && std::isspace(static_cast<unsigned char>(sql[j]))) ++j;
      g = genre::blanc;
    } else if (c == '\'' || c == '"') {
      // A quote inside is doubled.
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            // Steps over both quotes of the pair. In 'a''b' the pair is at 2 and 3, j goes to 4,
            // and the quote at 5 ends the token with j at 6.
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        ++j;
      }
      // A name in double quotes is a word like any other but keeps its quotes in the text, so a
      // quoted "order" never matches the keyword.
      g = c == '\'' ? genre::chaine : genre::mot;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (j < n && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '.')) ++j;
      g = genre::nombre;
    } else if (mot(c)) {
      while (j < n && mot(sql[j])) ++j;
      g = genre::mot;
    } else if (c == '|' && i + 1 < n && sql[i + 1] == '|') {
      j = i + 2;
      g = genre::concat;
    } else if (c == '(') {
      g = genre::ouvrante;
    } else if (c == ')') {
      g = genre::fermante;
    } else if (c == '.') {
      g = genre::point;
    }
    jetons.push_back({g, sql.substr(i, j - i)});
    i = j;
  }
  return jetons;
}

struct unite {
  std::string texte;
  bool operande = false;
  bool concat = false;
  bool blanc = false;
  std::vector<std::string> parties;  // the operands of a chain made so far
};

// Shares the cursor i with lire_operande, and the two call each other for nested parentheses. On
// return from a group, i is just past its closing parenthesis.
std::string reecrire(const std::vector<jeton>& j, size_t& i, bool dans_parentheses);

// Reads one operand starting at j[i]: a name (dotted, maybe a call), a
// literal, or a parenthesised group.
std::string lire_operande(const std::vector<jeton>& j, size_t& i) {
  std::string texte;
  if (j[i].g == genre::ouvrante) {
    ++i;
    texte = "(" + reecrire(j, i, true) + ")";
    return texte;
  }
  texte = j[i].texte;
  const bool est_mot = j[i].g == genre::mot;
  ++i;
  if (!est_mot) return texte;
  // A dot is taken only with a name or a star after it, as in t.nom or t.*; otherwise it is left
  // for the caller.
  while (i + 1 < j.size() && j[i].g == genre::point &&
         (j[i + 1].g == genre::mot || j[i + 1].texte == "*")) {
    texte += "." + j[i + 1].texte;
    i += 2;
  }
  if (i < j.size() && j[i].g == genre::ouvrante) {
    ++i;
    texte += "(" + reecrire(j, i, true) + ")";
  }
  return texte;
}

std::string reecrire(const std::vector<jeton>& j, size_t& i, bool dans_parentheses) {
  std::vector<unite> unites;
  while (i < j.size()) {
    const jeton& t = j[i];
    // At the top level a stray closing parenthesis falls through and is copied like any other
    // token.
    if (t.g == genre::fermante && dans_parentheses) {
      ++i;
      break;
    }
    unite u;
    if (t.g == genre::mot || t.g == genre::chaine || t.g == genre::nombre ||
        t.g == genre::ouvrante) {
      u.texte = lire_operande(j, i);
      u.operande = true;
    } else {
      u.texte = t.texte;
      u.concat = t.g == genre::concat;
      u.blanc = t.g == genre::blanc;
      ++i;
    }
    unites.push_back(std::move(u));
  }

  std::vector<unite> sortie;
  for (size_t k = 0; k < unites.size(); ++k) {
    if (!unites[k].concat) {
      sortie.push_back(unites[k]);
      continue;
    }
    while (!sortie.empty() && sortie.back().blanc) sortie.pop_back();
    size_t suivant = k + 1;
    while (suivant < unites.size() && unites[suivant].blanc) ++suivant;
    if (sortie.empty() || !sortie.back().operande || suivant >= unites.size() ||
        !unites[suivant].operande) {
      sortie.push_back(unites[k]);  // not a chain SQLite would accept either
      continue;
    }
    unite& gauche = sortie.back();
    // The unit on the left stays the last of sortie and remembers its operands, so a longer chain
    // gives one flat call. For a || b || c the text is first oconcat(a, b), then rebuilt as
    // oconcat(a, b, c).
    if (gauche.parties.empty()) gauche.parties.push_back(gauche.texte);
    gauche.parties.push_back(unites[suivant].texte);
    gauche.texte = "oconcat(";
    for (size_t p = 0; p < gauche.parties.size(); ++p)
      gauche.texte += (p ? ", " : "") + gauche.parties[p];
    gauche.texte += ")";
    // The right operand is now inside the call; the loop's own step moves past it, so it is not
    // copied twice.
    k = suivant;
  }
  std::string texte;
  for (const unite& u : sortie) texte += u.texte;
  return texte;
}

// Oracle holds the empty text as NULL.
bool est_nul(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_NULL ||
         (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // argv[1] exists because the function is registered with exactly two arguments.
  sqlite3_result_value(ctx, est_nul(argv[0]) ? argv[1] : argv[0]);
}

// The dictionary holds dates as text already in the form the queries ask
// for: to_char gives them as they stand.
void to_char(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_value(ctx, argv[0]); }

void oconcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  std::string texte;
  for (int k = 0; k < argc; ++k) {
    // A NULL operand is skipped, so 'a' joined to NULL gives 'a', where SQLite's own || would give
    // NULL. The type must be read before sqlite3_value_text, which may convert the value.
    if (est_nul(argv[k])) continue;
    const unsigned char* t = sqlite3_value_text(argv[k]);
    texte.append(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(argv[k])));
  }
  if (texte.empty()) {
    sqlite3_result_null(ctx);
  } else {
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because texte is destroyed on
    // return.
    sqlite3_result_text(ctx, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
  }
}

// The base capital letter of a Windows-1252 letter, 0 for any other byte.
unsigned char lettre_de_base(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  static const char* const kBases[] = {
      // 0xC0 - 0xDF
      "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTS",
      // 0xE0 - 0xFF
      "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTY"};
  // The quotient picks the row and the remainder the column: 0xE9 is 41 past 0xC0, so row 1,
  // column 9, an E. The \0 in each row holds the place of a byte that is no letter and makes the
  // result 0.
  if (c >= 0xC0) return static_cast<unsigned char>(kBases[(c - 0xC0) / 32][(c - 0xC0) % 32]);
  switch (c) {
    case 0x83: return 'F';
    case 0x8A: case 0x9A: return 'S';
    case 0x8C: case 0x9C: return 'O';
    case 0x8E: case 0x9E: return 'Z';
    case 0x9F: return 'Y';
    default: return 0;
  }
}

// The key of one byte: others by value, then digits, then letters.
int cle_francaise(unsigned char c) {
  // The offsets keep the three groups apart: others stay below 256, digits take 304 to 313,
  // letters 577 to 602. Both e and 0xE9 give 512 + 69 = 581.
  if (const unsigned char base = lettre_de_base(c)) return 512 + base;
  if (c >= '0' && c <= '9') return 256 + c;
  return c;
}

int comparer_octets(const unsigned char* a, int la, const unsigned char* b, int lb) {
  const int n = la < lb ? la : lb;
  // With a length of zero memcmp is not called, so the pointer is not used. When one text begins
  // the other, the shorter comes first.
  const int r = n > 0 ? std::memcmp(a, b, static_cast<size_t>(n)) : 0;
  if (r != 0) return r < 0 ? -1 : 1;
  return la == lb ? 0 : (la < lb ? -1 : 1);
}

int collation_nls(void* arg, int la, const void* a, int lb, const void* b) {
  return comparer_nls(*static_cast<const tri_nls*>(arg), static_cast<const unsigned char*>(a), la,
                      static_cast<const unsigned char*>(b), lb);
}

}  // namespace

std::string reecrire_concatenations(const std::string& sql) {
  const std::vector<jeton> jetons = decouper(sql);
  size_t i = 0;
  return reecrire(jetons, i, false);
}

bool lit_une_vue_dba(const std::string& sql) {
  // Working on tokens keeps a dba_ inside a string literal from counting, while the one in
  // sys.dba_users is found as a word of its own after the dot.
  for (const jeton& j : decouper(sql)) {
    if (j.g != genre::mot || j.texte.size() < 4) continue;
    std::string debut = j.texte.substr(0, 4);
    for (char& c : debut) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (debut == "dba_") return true;
  }
  return false;
}

// The word `t` in small letters.
std::string en_minuscules(const std::string& t) {
  std::string m = t;
  for (char& c : m) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return m;
}

// Oracle sorts a NULL after every value, ascending (before, descending);
// SQLite the other way. Each key of the last ORDER BY outside parentheses
// gets its NULLS LAST or NULLS FIRST, unless it says which.
void nuls_comme_oracle(std::vector<jeton>& jetons) {
  // The list's size stands for no ORDER BY found. Each later match overwrites debut, so the last
  // one wins.
  size_t debut = jetons.size();
  int profondeur = 0;
  for (size_t k = 0; k < jetons.size(); ++k) {
    if (jetons[k].g == genre::ouvrante) ++profondeur;
    if (jetons[k].g == genre::fermante) --profondeur;
    if (profondeur != 0 || jetons[k].g != genre::mot || en_minuscules(jetons[k].texte) != "order") continue;
    size_t b = k + 1;
    while (b < jetons.size() && jetons[b].g == genre::blanc) ++b;
    if (b < jetons.size() && en_minuscules(jetons[b].texte) == "by") debut = b + 1;
  }
  if (debut >= jetons.size()) return;
  // The last word of the key at hand, and whether the key says where NULLs go.
  size_t dernier = 0;
  bool dit = false;
  const auto finir_cle = [&]() {
    // Zero can mean no key yet, because debut is at least 2, after the two words.
    if (dernier == 0 || dit) return;
    const bool descendant = en_minuscules(jetons[dernier].texte) == "desc";
    // The words are added to the token's text, not inserted as tokens, so the indexes of the
    // running loop stay right. For a desc, b the result is a desc nulls first, b nulls last.
    jetons[dernier].texte += descendant ? " nulls first" : " nulls last";
  };
  profondeur = 0;
  for (size_t k = debut; k < jetons.size(); ++k) {
    const jeton& j = jetons[k];
    if (j.g == genre::ouvrante) ++profondeur;
    if (j.g == genre::fermante) --profondeur;
    // Commas between the arguments of a call are at a greater depth and do not end the key.
    if (profondeur == 0 && j.texte == ",") {
      finir_cle();
      dernier = 0;
      dit = false;
      continue;
    }
    if (j.g == genre::blanc) continue;
    dernier = k;
    if (j.g == genre::mot && en_minuscules(j.texte) == "nulls") dit = true;
  }
  // No comma follows the last key, so it is finished here.
  finir_cle();
}

std::string reecrire_oracle(const std::string& sql) {
  std::vector<jeton> jetons = decouper(sql);
  nuls_comme_oracle(jetons);
  for (jeton& j : jetons) {
    if (j.g != genre::mot || j.texte.size() != 10) continue;
    std::string mot = j.texte;
    for (char& c : mot) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // DEFERRABLE is a keyword to SQLite; in double quotes it is read as a name. A name already
    // quoted has 12 characters and is passed over by the size test.
    if (mot == "deferrable") j.texte = "\"deferrable\"";
  }
  size_t i = 0;
  return reecrire(jetons, i, false);
}

int comparer_nls(tri_nls tri, const unsigned char* a, int la, const unsigned char* b, int lb) {
  if (tri == tri_nls::francais) {
    const int n = la < lb ? la : lb;
    for (int k = 0; k < n; ++k) {
      const int ca = cle_francaise(a[k]);
      const int cb = cle_francaise(b[k]);
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (la != lb) return la < lb ? -1 : 1;
  }
  // Breaks ties in the French order by raw bytes, so only identical texts compare equal; SQLite
  // also uses the collation for equality and grouping. In Windows-1252, cote and coté have the
  // same keys and length, and 0x65 against 0xE9 puts cote first.
  return comparer_octets(a, la, b, lb);
}

// Only the pointer tri is kept, so what it points to must outlive every use of the collation on
// this connection. The calls stop at the first failure, and those already registered stay in
// place.
bool installer_fonctions_oracle(sqlite3* db, const tri_nls* tri) {
  const int texte = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  return sqlite3_create_function(db, "nvl", 2, texte, nullptr, nvl, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_create_function(db, "to_char", 2, texte, nullptr, to_char, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_create_function(db, "oconcat", -1, texte, nullptr, oconcat, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_create_collation(db, "NLS", SQLITE_UTF8, const_cast<tri_nls*>(tri),
                                  collation_nls) == SQLITE_OK;
}
