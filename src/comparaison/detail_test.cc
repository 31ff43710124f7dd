/*
 * Compares hunks_unifies with hunks spelled out in full, one row per shape of change: equal sides,
 * an empty side, changes at either end, and two changes far apart or close together. The row's
 * name is printed on failure to tell which one broke.
 */
#include "comparaison/detail.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> lignes(int n, const char* prefixe = "l") {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back(prefixe + std::to_string(i));
  return v;
}

TEST(HunksUnifies, ThreeLinesOfContextAsDiffWritesThem) {
  struct cas {
    const char* nom;
    std::vector<std::string> ancienne, nouvelle;
    std::string attendu;
  };
  std::vector<std::string> vingt = lignes(20);
  std::vector<std::string> deux_loin = vingt;
  deux_loin[1] = "L2";
  deux_loin[18] = "L19";
  std::vector<std::string> deux_pres = vingt;
  deux_pres[1] = "L2";
  deux_pres[7] = "L8";
  for (const cas& c : std::vector<cas>{
           {"same", {"a", "b"}, {"a", "b"}, ""},
           {"one changed", {"a", "b", "c"}, {"a", "B", "c"}, "@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
           {"new", {}, {"x", "y"}, "@@ -0,0 +1,2 @@\n+x\n+y\n"},
           {"dropped", {"x"}, {}, "@@ -1 +0,0 @@\n-x\n"},
           {"added at the end", {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e", "f"},
            "@@ -3,3 +3,4 @@\n c\n d\n e\n+f\n"},
           {"first line", lignes(5), {"l0", "l2", "l3", "l4", "l5"}, "@@ -1,4 +1,4 @@\n-l1\n+l0\n l2\n l3\n l4\n"},
           {"two hunks", vingt, deux_loin,
            "@@ -1,5 +1,5 @@\n l1\n-l2\n+L2\n l3\n l4\n l5\n"
            "@@ -16,5 +16,5 @@\n l16\n l17\n l18\n-l19\n+L19\n l20\n"},
           {"one hunk when close", vingt, deux_pres,
            "@@ -1,11 +1,11 @@\n l1\n-l2\n+L2\n l3\n l4\n l5\n l6\n l7\n-l8\n+L8\n l9\n l10\n l11\n"},
           {"empty lines", {"", "a"}, {"", "", "a"}, "@@ -1,2 +1,3 @@\n \n+\n a\n"},
       }) {
    EXPECT_EQ(hunks_unifies(c.ancienne, c.nouvelle), c.attendu) << c.nom;
  }
}

}  // namespace
