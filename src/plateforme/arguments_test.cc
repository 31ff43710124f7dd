#include "plateforme/arguments.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(MasquerArgument, OverwritesOnlyThePassword) {
  char argument[] = "scott/tiger@orcl";
  masquer_argument(argument, 6, 5);
  EXPECT_STREQ(argument, "scott/*****@orcl");
  char vide[] = "u/@t";
  masquer_argument(vide, 2, 0);
  EXPECT_STREQ(vide, "u/@t");
  // A password longer than the rest of the process's command line.
  std::string long_(5000, 'p');
  std::string chaine = "u/" + long_ + "@t";
  masquer_argument(&chaine[0], 2, long_.size());
  EXPECT_EQ(chaine, "u/" + std::string(5000, '*') + "@t");
}

}  // namespace
