/*
 * Checks cote_a_cote by comparing its whole output, byte for byte, with rows put together by a few
 * small helpers, one for each kind of row. The helpers add their text as given, so a test spells
 * the expected escapes, UTF-8 letters and <del> or <ins> marks itself, while the hunks it feeds in
 * are Windows-1252. One test runs a table of short hunks that stay far below the default limit;
 * the other passes its own limits to check where the table is cut and what the closing row counts.
 */
#include "comparaison/rapport.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The two cells, number and text, of the side a lone line does not have; they keep four cells in
// the row.
const char kVide[] = "<td></td><td></td>";

// The same text on both sides, but two numbers: lines removed or added above shift one side
// against the other.
std::string contexte(int g, int d, const std::string& t) {
  return "<tr><td>" + std::to_string(g) + "</td><td>" + t + "</td><td>" +
         std::to_string(d) + "</td><td>" + t + "</td></tr>\n";
}
std::string gauche(int g, const std::string& t) {
  return "<tr class=\"supprime\"><td>" + std::to_string(g) + "</td><td>" + t + "</td>" +
         kVide + "</tr>\n";
}
// The explicit std::string is needed: a literal and kVide are both plain character arrays, which
// "+" cannot join.
std::string droite(int d, const std::string& t) {
  return std::string("<tr class=\"ajoute\">") + kVide + "<td>" + std::to_string(d) +
         "</td><td>" + t + "</td></tr>\n";
}
// `a` and `b` bring their own <del> and <ins>, so each case states exactly which part it expects
// marked.
std::string paire(int g, const std::string& a, int d, const std::string& b) {
  return "<tr class=\"modifie\"><td>" + std::to_string(g) + "</td><td>" + a +
         "</td><td>" + std::to_string(d) + "</td><td>" + b + "</td></tr>\n";
}
std::string hunk(const std::string& h) { return "<tr><th colspan=4>" + h + "</th></tr>\n"; }

// `hunks` is the input, `rangs` the full table expected from it, and `nom` tells the cases apart
// when one fails.
struct cas_cote {
  const char* nom;
  std::string hunks, rangs;
};

TEST(CoteACote, RowsOfTheHunks) {
  const cas_cote cas[] = {
      {"a line changed in its middle", "@@ -1,3 +1,3 @@\n a\n-NOM VARCHAR2 100\n+NOM VARCHAR2 150\n c\n",
       hunk("@@ -1,3 +1,3 @@") + contexte(1, 1, "a") +
           paire(2, "NOM VARCHAR2 <del>100</del>", 2, "NOM VARCHAR2 <ins>150</ins>") + contexte(3, 3, "c")},
      {"two removed facing one added, then one added alone",
       "@@ -4,3 +4,3 @@\n-x1\n-x2\n+y1\n k\n+z\n",
       hunk("@@ -4,3 +4,3 @@") + paire(4, "<del>x1</del>", 4, "<ins>y1</ins>") + gauche(5, "x2") +
           contexte(6, 5, "k") + droite(6, "z")},
      {"an added run right before a removed one faces it, as the diff writes some changes",
       "@@ -1,3 +1,4 @@\n a\n+x := 2\n+commit\n-x := 1\n b\n",
       hunk("@@ -1,3 +1,4 @@") + contexte(1, 1, "a") + paire(2, "x := <del>1</del>", 2, "x := <ins>2</ins>") +
           droite(3, "commit") + contexte(3, 4, "b")},
      {"runs apart face nothing", "@@ -1,2 +1,2 @@\n-o\n x\n+n\n",
       hunk("@@ -1,2 +1,2 @@") + gauche(1, "o") + contexte(2, 1, "x") + droite(2, "n")},
      {"a word that only grows is marked whole", "@@ -1 +1 @@\n-abc\n+abXc\n",
       hunk("@@ -1 +1 @@") + paire(1, "<del>abc</del>", 1, "<ins>abXc</ins>")},
      {"a repeated letter is no common byte twice", "@@ -1 +1 @@\n-aa\n+aaa\n",
       hunk("@@ -1 +1 @@") + paire(1, "<del>aa</del>", 1, "<ins>aaa</ins>")},
      {"a word between words", "@@ -1 +1 @@\n-select nom from t\n+select prenom from t\n",
       hunk("@@ -1 +1 @@") + paire(1, "select <del>nom</del> from t", 1, "select <ins>prenom</ins> from t")},
      {"a decimal number is one", "@@ -1 +1 @@\n-x := 1.5;\n+x := 1.75;\n",
       hunk("@@ -1 +1 @@") + paire(1, "x := <del>1.5</del>;", 1, "x := <ins>1.75</ins>;")},
      {"accented letters belong to their word", "@@ -1 +1 @@\n--- \xE9t\xE9 pass\xE9\n+-- \xE9t\xE9 pr\xE9vu\n",
       hunk("@@ -1 +1 @@") + paire(1, "-- \xC3\xA9t\xC3\xA9 <del>pass\xC3\xA9</del>", 1,
                                   "-- \xC3\xA9t\xC3\xA9 <ins>pr\xC3\xA9vu</ins>")},
      {"a point that ends a sentence is no number's", "@@ -1 +1 @@\n-fin 1.\n+fin 2.\n",
       hunk("@@ -1 +1 @@") + paire(1, "fin <del>1</del>.", 1, "fin <ins>2</ins>.")},
      {"a new object: only the right side", "@@ -0,0 +1,2 @@\n+l1\n+l2\n",
       hunk("@@ -0,0 +1,2 @@") + droite(1, "l1") + droite(2, "l2")},
      {"a dropped object: only the left side", "@@ -1 +0,0 @@\n-l1\n", hunk("@@ -1 +0,0 @@") + gauche(1, "l1")},
      {"two hunks, numbered from their headers",
       "@@ -1,2 +1,2 @@\n-a\n+b\n c\n@@ -20 +20,2 @@\n d\n+e\n",
       hunk("@@ -1,2 +1,2 @@") + paire(1, "<del>a</del>", 1, "<ins>b</ins>") + contexte(2, 2, "c") +
           hunk("@@ -20 +20,2 @@") + contexte(20, 20, "d") + droite(21, "e")},
      {"hostile text and blanks kept", "@@ -1 +1 @@\n-</td></table><script>alert(1)</script>\n+\t x\n",
       hunk("@@ -1 +1 @@") +
           paire(1, "<del>&lt;/td&gt;&lt;/table&gt;&lt;script&gt;alert(1)&lt;/script&gt;</del>", 1,
                 "<ins>\t x</ins>")},
      {"an empty line", "@@ -1,2 +1,2 @@\n \n-a\n+\n", hunk("@@ -1,2 +1,2 @@") + contexte(1, 1, "") +
                                                           paire(2, "<del>a</del>", 2, "")},
  };
  // No limit is passed, so kLignesRapport holds and no case is cut. A failing case does not stop
  // the ones after it.
  for (const cas_cote& c : cas) EXPECT_EQ(cote_a_cote(c.hunks, "D.DIFF"), c.rangs) << c.nom;
}

TEST(CoteACote, ALongDiffShowsItsFirstLinesAndCountsTheRest) {
  std::string hunks = "@@ -0,0 +1,5 @@\n";
  // Five added lines, then a second hunk with one pair: seven diff lines in all.
  for (int i = 1; i <= 5; ++i) hunks += "+l" + std::to_string(i) + "\n";
  hunks += "@@ -9 +14 @@\n-x\n+y\n";
  // With a limit of 3, two added lines and the pair remain: 4 lines, 1 of the file and 3 of the
  // database. The second heading falls after the cut and is not shown, and the detail file's name
  // is escaped like any other text.
  const std::string attendu = hunk("@@ -0,0 +1,5 @@") + droite(1, "l1") + droite(2, "l2") + droite(3, "l3") +
                              "<tr><th colspan=4>\xE2\x80\xA6 4 lignes de plus (1 du fichier, 3 de la base) dans le fichier "
                              "SCOTT_&lt;P&gt;_DETAIL.DIFF</th></tr>\n";
  EXPECT_EQ(cote_a_cote(hunks, "SCOTT_<P>_DETAIL.DIFF", 3), attendu);
  // A pair is shown whole or not at all: never as a removed line alone.
  bool coupe = false;
  // The context line counts one and the pair two: 3 would pass the limit of 2, so the pair goes
  // whole into the rest.
  EXPECT_EQ(cote_a_cote("@@ -1,2 +1,2 @@\n k\n-a\n+b\n", "D", 2, &coupe),
            hunk("@@ -1,2 +1,2 @@") + contexte(1, 1, "k") +
                "<tr><th colspan=4>\xE2\x80\xA6 2 lignes de plus (1 du fichier, 1 de la base) dans le fichier D</th></tr>\n");
  EXPECT_TRUE(coupe);
  // A rewrite of 1,200 lines: its first 1,000 pairs, every row paired.
  std::string reecrite = "@@ -1,1200 +1,1200 @@\n", rangs_attendus = hunk("@@ -1,1200 +1,1200 @@");
  // All removed lines come before the first added one, so a line and the one it faces are 1,200
  // lines apart in the hunk.
  for (int i = 1; i <= 1200; ++i) reecrite += "-a" + std::to_string(i) + "\n";
  for (int i = 1; i <= 1200; ++i) reecrite += "+b" + std::to_string(i) + "\n";
  // 2,000 diff lines at two a pair make 1,000 rows; the 200 pairs left give the 400 lines counted
  // below.
  for (int i = 1; i <= 1000; ++i)
    rangs_attendus += paire(i, "<del>a" + std::to_string(i) + "</del>", i, "<ins>b" + std::to_string(i) + "</ins>");
  rangs_attendus += "<tr><th colspan=4>\xE2\x80\xA6 400 lignes de plus (200 du fichier, 200 de la base) dans le fichier D</th></tr>\n";
  EXPECT_EQ(cote_a_cote(reecrite, "D", 2000, &coupe), rangs_attendus);
  EXPECT_TRUE(coupe);
  // Exactly at the limit, nothing is cut.
  EXPECT_EQ(cote_a_cote("@@ -1 +1 @@\n-a\n+b\n", "D", 2, &coupe), hunk("@@ -1 +1 @@") + paire(1, "<del>a</del>", 1, "<ins>b</ins>"));
  // `coupe` was true from the call before, so this also checks that an uncut table sets it back to
  // false.
  EXPECT_FALSE(coupe);
}

}  // namespace
