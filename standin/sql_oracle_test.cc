/*
 * Checks the SQL rewriting, the detection of DBA_ views and the name comparison by pairs of input
 * and expected result. The rewriting cases compare whole strings, so spacing and letter case in
 * the expected text count. The last test goes one step further: it runs a rewritten query in an
 * in-memory SQLite database and reads the order of the rows.
 */
#include "sql_oracle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct cas_reecriture {
  const char* sql;
  const char* attendu;
};

class ReecrireConcatenations : public testing::TestWithParam<cas_reecriture> {};

TEST_P(ReecrireConcatenations, TurnsEachChainIntoOneCall) {
  EXPECT_EQ(reecrire_concatenations(GetParam().sql), GetParam().attendu);
}

// Besides plain chains, the cases pin the limits of an operand: a comma, an alias such as S, a
// closing parenthesis. Bars inside single or double quotes stay as they are, and the doubled quote
// in 'it''s' does not end the literal.
INSTANTIATE_TEST_SUITE_P(
    Cas, ReecrireConcatenations,
    testing::Values(
        cas_reecriture{"select a from t", "select a from t"},
        cas_reecriture{" select u.a||'.'||u.b, c from t u", " select oconcat(u.a, '.', u.b), c from t u"},
        cas_reecriture{"select x||nvl(y, 0)||z S from t", "select oconcat(x, nvl(y, 0), z) S from t"},
        cas_reecriture{"select a || (b||c) from t", "select oconcat(a, (oconcat(b, c))) from t"},
        cas_reecriture{"select 'a||b', \"c||d\" from t", "select 'a||b', \"c||d\" from t"},
        cas_reecriture{"select 'it''s'||a from t", "select oconcat('it''s', a) from t"},
        cas_reecriture{"select f(a||b, c) from t", "select f(oconcat(a, b), c) from t"}));

// std::sort needs a strict order, hence "< 0". It is not stable either, so the expected lists hold
// only because different names never compare equal.
std::vector<std::string> trier(tri_nls tri, std::vector<std::string> noms) {
  std::sort(noms.begin(), noms.end(), [tri](const std::string& a, const std::string& b) {
    return comparer_nls(tri, reinterpret_cast<const unsigned char*>(a.data()), static_cast<int>(a.size()),
                        reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size())) < 0;
  });
  return noms;
}

TEST(TriNls, FrenchPutsOtherBytesThenDigitsThenLettersWithoutCaseOrAccent) {
  // The byte C9 is an accented E in windows-1252; the literals use the escape so that the source's
  // own encoding has no part in the result.
  const std::vector<std::string> noms = {"b", "A_B", "AAB", "1T", "_X", "a", "A", "\xC9T\xC9", "ETE", "EST", "AB"};
  EXPECT_EQ(trier(tri_nls::francais, noms),
            (std::vector<std::string>{"_X", "1T", "A", "a", "A_B", "AAB", "AB", "b", "EST", "ETE", "\xC9T\xC9"}));
  // Plain byte values: '_' (5F) comes after 'B' (42), so A_B follows AB, and C9 comes last only if
  // bytes compare as unsigned.
  EXPECT_EQ(trier(tri_nls::binaire, noms),
            (std::vector<std::string>{"1T", "A", "AAB", "AB", "A_B", "EST", "ETE", "_X", "a", "b", "\xC9T\xC9"}));
}

TEST(TriNls, EqualOnlyForTheSameBytes) {
  const unsigned char a[] = "emp", b[] = "EMP";
  // A collation that returned 0 here would make SQLite's "=" treat emp and EMP as one name.
  EXPECT_NE(comparer_nls(tri_nls::francais, a, 3, b, 3), 0);
  EXPECT_EQ(comparer_nls(tri_nls::francais, a, 3, a, 3), 0);
  EXPECT_LT(comparer_nls(tri_nls::francais, a, 2, a, 3), 0);  // a start sorts first
}

TEST(LitUneVueDba, WordsThatBeginWithDba) {
  EXPECT_TRUE(lit_une_vue_dba("select 1 from dba_tables"));
  EXPECT_TRUE(lit_une_vue_dba("select 1 from x, DBA_SOURCE s"));
  EXPECT_FALSE(lit_une_vue_dba("select 'dba_tables' from user_tables"));
  EXPECT_FALSE(lit_une_vue_dba("select mydba_x from user_tables"));
}

TEST(ReecrireOracle, QuotesTheWordSqliteReservesAndRewritesChains) {
  EXPECT_EQ(reecrire_oracle("select uc.deferrable, uc.DEFERRABLE, a||b, 'deferrable' from t"),
            "select uc.\"deferrable\", uc.\"deferrable\", oconcat(a, b), 'deferrable' from t");
  EXPECT_EQ(reecrire_oracle("select deferrables from t"), "select deferrables from t");
}

}  // namespace

TEST(ReecrireOracle, SortsNullsAsOracleDoes) {
  struct cas {
    const char* sql;
    const char* attendu;
  };
  // A comma inside f(b, c) separates no keys, the ORDER BY of a subquery stays untouched, and a
  // key with its own NULLS clause keeps it.
  for (const cas& c : std::vector<cas>{
           {"select a from t order by a, b", "select a from t order by a nulls last, b nulls last"},
           {"select a from t ORDER BY t.a desc, f(b, c) asc",
            "select a from t ORDER BY t.a desc nulls first, f(b, c) asc nulls last"},
           {"select a from (select a from t order by a) v order by 1", "select a from (select a from t order by a) v order by 1 nulls last"},
           {"select a from t order by a nulls first", "select a from t order by a nulls first"},
           {"select a from t", "select a from t"},
       }) {
    EXPECT_EQ(reecrire_oracle(c.sql), c.attendu);
  }
}

// What SQLite makes of it: a NULL key after the others, as Oracle.
TEST(ReecrireOracle, ANullColumnIdSortsLast) {
  // SQLite takes NULL as the smallest value, so without the rewriting the ascending order would
  // read "xab".
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "create table c (n text, k integer); insert into c values ('b', 2), ('x', null), ('a', 1);",
                         nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, reecrire_oracle("select n from c order by k").c_str(), -1, &st, nullptr), SQLITE_OK);
  std::string ordre;
  while (sqlite3_step(st) == SQLITE_ROW) ordre += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(ordre, "abx");
}
