/*
 * Runs mots_du_code on small pieces of code and compares the whole set of words, so a word too
 * many fails the case just as a missing one does.
 */
#include "comparaison/mots_code.h"

#include <gtest/gtest.h>

namespace {

struct cas_mots {
  std::vector<std::string> lignes;
  // Being a set, it ignores order and repeats; a to z are in capitals, while a byte such as \xE9
  // stays as it is.
  std::set<std::string> mots;
};

// What a type's declaration names, once comments and literals are set aside.
const cas_mots kCas[] = {
    {{"type t_sous under T_Mere (x number);"}, {"TYPE", "T_SOUS", "UNDER", "T_MERE", "X", "NUMBER"}},
    {{"type t -- of t_ligne", "as table of t_elem;"}, {"TYPE", "T", "AS", "TABLE", "OF", "T_ELEM"}},
    {{"type t /* under t_a", " ref t_b */ as object (y ref t_c);"}, {"TYPE", "T", "AS", "OBJECT", "Y", "REF", "T_C"}},
    {{"x varchar2(9) := 'it''s t_a', y t_b"}, {"X", "VARCHAR2", "9", "Y", "T_B"}},
    {{"x := q'[t_a's]', y := Q'{t_b}';"}, {"X", "Y"}},
    {{"x := q'!t_a!' || t_b"}, {"X", "T_B"}},
    {{"a \"t_Quote\".f(\"T$#2\")"}, {"A", "T_QUOTE", "F", "T$#2"}},
    {{"p(a \xE9t\xE9)"}, {"P", "A", "\xE9T\xE9"}},
    {{"/* never ended t_a"}, {}},
};

TEST(MotsCode, WordsOutsideCommentsAndLiterals) {
  for (const cas_mots& c : kCas) {
    // Names the failing case by its first line, so a case needs at least one.
    SCOPED_TRACE(c.lignes.front());
    EXPECT_EQ(mots_du_code(c.lignes), c.mots);
  }
}

}  // namespace
