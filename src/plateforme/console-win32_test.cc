#include "plateforme/console.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(VersOem, ConvertsToTheConsoleCodePage) {
  // Code pages 437 and 850 hold these letters at the same places.
  if (GetOEMCP() != 850 && GetOEMCP() != 437) GTEST_SKIP() << "OEM code page " << GetOEMCP();
  EXPECT_EQ(vers_oem("r\xE9sultat \xE0 cha\xEEne"), "r\x82sultat \x85 cha\x8Cne");
  EXPECT_EQ(vers_oem("TABLE(S) : 12\n"), "TABLE(S) : 12\n");
  EXPECT_EQ(vers_oem(""), "");
}

}  // namespace
