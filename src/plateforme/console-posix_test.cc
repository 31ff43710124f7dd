/*
 * Checks how vers_oem picks its target encoding from the locale variables. Each case starts with
 * all three unset, sets those it needs, and has the earlier values put back afterwards.
 */
#include "plateforme/console.h"

#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

// The locale variables as they were, put back after each case.
class VersOem : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* valeur = std::getenv(v);
      // Unset and empty are both saved as "" and both end up unset, which vers_oem treats alike.
      sauves_[v] = valeur ? valeur : "";
      unsetenv(v);
    }
  }
  void TearDown() override {
    for (auto& [nom, valeur] : sauves_) {
      if (valeur.empty()) {
        unsetenv(nom.c_str());
      } else {
        setenv(nom.c_str(), valeur.c_str(), 1);
      }
    }
  }
  std::map<std::string, std::string> sauves_;
};

// 0xE9 is e acute and 0x80 the euro sign; Windows-1252 assigns nothing to 0x81, hence the '?'
// expected in UTF-8.
const char kTexte[] = "r\xE9sultat \x80 \x81";

TEST_F(VersOem, Utf8WhenTheLocaleNamesNoneOrAscii) {
  const std::string utf8 = "r\xC3\xA9sultat \xE2\x82\xAC ?";
  EXPECT_EQ(vers_oem(kTexte), utf8);
  for (const char* reglage : {"C", "POSIX", "C.UTF-8", "fr_FR.UTF-8", "en_US.utf8", "C.ANSI_X3.4-1968"}) {
    setenv("LANG", reglage, 1);
    EXPECT_EQ(vers_oem(kTexte), utf8) << reglage;
  }
}

TEST_F(VersOem, LcAllThenLcCtypeThenLang) {
  setenv("LANG", "fr_FR.UTF-8", 1);
  setenv("LC_CTYPE", "fr_FR.ISO-8859-1", 1);
  // LC_CTYPE wins over LANG, so the bytes stay single.
  EXPECT_EQ(vers_oem("\xE9t\xE9"), "\xE9t\xE9");
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  EXPECT_EQ(vers_oem("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}

TEST_F(VersOem, OtherCharacterSetsThroughIconv) {
  setenv("LANG", "fr_FR.ISO-8859-15@euro", 1);
  EXPECT_EQ(vers_oem("\x80\xE9"), "\xA4\xE9");  // the euro sign moves
  setenv("LANG", "fr_FR.CP1252", 1);
  EXPECT_EQ(vers_oem(kTexte), kTexte);
  // iconv_open refuses this name, which leads to the UTF-8 fallback.
  setenv("LANG", "xx_XX.NOSUCHCHARSET", 1);
  EXPECT_EQ(vers_oem("\xE9"), "\xC3\xA9");
}

TEST_F(VersOem, AsciiIsUnchanged) {
  setenv("LANG", "fr_FR.ISO-8859-1", 1);
  EXPECT_EQ(vers_oem("TABLE(S) : 12\n"), "TABLE(S) : 12\n");
}

}  // namespace
