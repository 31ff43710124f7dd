/*
 * Tests the filter at three levels: the wildcard matcher alone, rules parsed from text and applied
 * to names, and the reading of a rules file. A table of cases feeds the matcher, and a long name
 * checks that its backtracking stays bounded. The helper `laisses` parses a text that must be free
 * of refused lines and returns one answer per name; refused lines have a test of their own.
 */
#include "image/filtre.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct cas_motif {
  const char* motif;
  // A std::string, because two of the cases hold a NUL byte that a C string would stop at.
  std::string nom;
  bool correspond;
};

class MotifCas : public testing::TestWithParam<cas_motif> {};

TEST_P(MotifCas, MatchesTheWholeName) {
  const cas_motif& c = GetParam();
  EXPECT_EQ(motif_correspond(c.motif, c.nom), c.correspond) << c.motif << " / " << c.nom;
}

// The cases cover both ends of a name, empty patterns and names, and characters that mean nothing
// special here, such as "[", "%" and "_". "\xE9" against "\xC9" must fail because bytes outside
// ASCII are not folded, and "*?" needs at least one byte.
INSTANTIATE_TEST_SUITE_P(
    Cas, MotifCas,
    testing::Values(
        cas_motif{"TMP_*", "TMP_CLIENTS", true}, cas_motif{"TMP_*", "tmp_", true},
        cas_motif{"TMP_*", "XTMP_A", false}, cas_motif{"TMP", "TMP_A", false},
        cas_motif{"*.SYS_C*", "EMP.SYS_C0012345", true}, cas_motif{"*.SYS_C*", "EMP.PK_EMP", false},
        cas_motif{"INDEX", "index", true}, cas_motif{"a?c", "ABC", true}, cas_motif{"a?c", "AC", false},
        cas_motif{"?", "", false}, cas_motif{"?", "\xE9", true}, cas_motif{"\xE9", "\xC9", false},
        cas_motif{"*", "", true}, cas_motif{"", "", true}, cas_motif{"", "A", false},
        cas_motif{"**A**", "BAB", true}, cas_motif{"*A", "BA B", false},
        cas_motif{"A*B*C", "AXBYC", true}, cas_motif{"A*B*C", "AXCYB", false},
        cas_motif{"*AB", "AAB", true}, cas_motif{"*ABA*", "ABABA", true},
        cas_motif{"[*]", "[x]", true}, cas_motif{"% _*", "% _", true},
        cas_motif{"A\tB", "A\tB", true}, cas_motif{"*?", "", false},
        cas_motif{"DR$*", "DR$IDX$I", true}, cas_motif{"ISEQ$$_*", "ISEQ$$_74561", true},
        cas_motif{"A*", std::string("A\0B", 3), true}, cas_motif{"A?B", std::string("A\0B", 3), true}));

TEST(Motif, AnyPatternAgainstALongNameEndsSoon) {
  // Without going back only to the last star, these take exponential time.
  const std::string nom(20000, 'A');
  // A run of stars leaves just its last one to go back to, so the 20000 bytes are passed over
  // once, with "B" failing at each.
  EXPECT_FALSE(motif_correspond(std::string(1000, '*') + "B", nom));
  std::string motif;
  for (int i = 0; i < 500; ++i) motif += "*A";
  // Each "*A" takes one "A" at once; then the last star runs through the rest of the name looking
  // for a "B" that is not there.
  EXPECT_FALSE(motif_correspond(motif + "*B", nom));
  EXPECT_TRUE(motif_correspond(motif + "*", nom));
  // The last star must grow to 19900 bytes before the hundred "?" reach exactly to the end of the
  // name.
  EXPECT_TRUE(motif_correspond(std::string(1000, '*') + std::string(100, '?'), nom));
}

// The rules of `texte`, then which of `noms` (in `section`) they leave out.
std::vector<bool> laisses(const std::string& texte, int section, const std::vector<std::string>& noms) {
  filtre f;
  std::vector<ligne_refusee> refusees;
  filtre_analyser(texte, f, refusees);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(refusees.empty()) << refusees.front().texte;
  std::vector<bool> v;
  for (const std::string& n : noms) v.push_back(filtre_laisse(f, section, n));
  return v;
}

TEST(Filtre, TheLastRuleThatMatchesDecides) {
  const std::vector<std::string> noms = {"TMP_A", "TMP_REFERENCE", "CLIENTS"};
  // Both rules match TMP_REFERENCE and the later one keeps it; with the two lines swapped, as in
  // the next check, the plain rule comes last and leaves it out.
  EXPECT_EQ(laisses("TABLE:TMP_*\n!TABLE:TMP_REFERENCE\n", TABLE, noms),
            (std::vector<bool>{true, false, false}));
  EXPECT_EQ(laisses("!TABLE:TMP_REFERENCE\nTABLE:TMP_*\n", TABLE, noms),
            (std::vector<bool>{true, true, false}));
  // A rule of another section does not count; "*" is every section.
  EXPECT_EQ(laisses("INDEX:TMP_*\n", TABLE, noms), (std::vector<bool>{false, false, false}));
  // The "!" rule enters the list of TABLE alone: tables are all kept, while for JOB in the next
  // check the "*" rule still stands.
  EXPECT_EQ(laisses("*:TMP_*\n!TABLE:*\n", TABLE, noms), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(laisses("*:TMP_*\n!TABLE:*\n", JOB, noms), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(laisses("", TABLE, noms), (std::vector<bool>{false, false, false}));
  // The sections of -x by their header names.
  EXPECT_EQ(laisses("Column Default:TMP_*.*\nindex expression:*\n", COLUMN_DEFAULT, {"TMP_A.C", "T.C"}),
            (std::vector<bool>{true, false}));
  EXPECT_EQ(laisses("Column Default:TMP_*.*\nindex expression:*\n", INDEX_EXPRESSION, {"T.IX"}),
            (std::vector<bool>{true}));
}

// In the first check the blank after "package body:*" belongs to the pattern, so of the three
// names just "Y " ends as required and is left out.
TEST(Filtre, BlanksCountOnlyInThePattern) {
  // Before "!", around the section and before the colon: passed over.
  EXPECT_EQ(laisses(" \t! package Body \t:X\r\npackage body:* \n", PACKAGE_BODY, {"X", "Y", "Y "}),
            (std::vector<bool>{false, false, true}));
  // The two blanks after the colon are part of the pattern, so the name without them is kept.
  EXPECT_EQ(laisses("TABLE:  A B\n", TABLE, {"A B", "  A B"}), (std::vector<bool>{false, true}));
  // Every byte after the first colon; the last line needs no line end.
  EXPECT_EQ(laisses("TABLE:A:B\r\nMATERIALIZED VIEW:MV\tX", TABLE, {"A:B", "B"}), (std::vector<bool>{true, false}));
  EXPECT_EQ(laisses("materialized view:MV\tX", MATERIALIZED_VIEW, {"MV\tX"}), (std::vector<bool>{true}));
  // Comments and blank lines.
  EXPECT_EQ(laisses("# TABLE:A\n   #TABLE:B\n\n \t\r\n", TABLE, {"A", "B"}), (std::vector<bool>{false, false}));
}

TEST(Filtre, EveryLineThatIsNoRuleIsReported) {
  filtre f;
  std::vector<ligne_refusee> refusees;
  filtre_analyser("TABLE\nTABLE:A\nTABLES:A\r\nTABLE:\nTABLE:\r\n  :A\nPACKAGE  BODY:A\n!#:A\n! :A\nINDEX:\xE9", f,
                  refusees);
  std::vector<std::pair<int, std::string>> vus;
  // Copied into pairs, which can be compared with ==, unlike ligne_refusee.
  for (const ligne_refusee& r : refusees) vus.emplace_back(r.numero, r.texte);
  EXPECT_EQ(vus, (std::vector<std::pair<int, std::string>>{{1, "TABLE"}, {3, "TABLES:A"}, {4, "TABLE:"},
                                                          {5, "TABLE:"}, {6, "  :A"},
                                                          {7, "PACKAGE  BODY:A"}, {8, "!#:A"}, {9, "! :A"}}));
  // Refused lines do not stop the parsing: the rules between and after them still apply.
  EXPECT_TRUE(filtre_laisse(f, TABLE, "a"));
  EXPECT_TRUE(filtre_laisse(f, INDEX, "\xE9"));
}

TEST(Filtre, AFileThatCannotBeReadIsAnError) {
  filtre f;
  std::vector<ligne_refusee> refusees;
  EXPECT_FALSE(filtre_lire("", f, refusees));
  EXPECT_FALSE(filtre_lire("/nonexistent/rules", f, refusees));
  // A directory may fail on opening or on the first read, depending on the platform; either must
  // give false.
  EXPECT_FALSE(filtre_lire("/", f, refusees));
}

}  // namespace
