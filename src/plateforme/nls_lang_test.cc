/*
 * Runs nls_lang_windows_1252 over a table of settings and compares each result with the expected
 * one. The test body is written once, and a new case is one more row. The rows cover unset and
 * empty values under both settings of absent_convient, matching names in either case, and values
 * with several dots, no dot or nothing after the dot.
 */
#include "plateforme/nls_lang.h"

#include <gtest/gtest.h>

namespace {

struct cas_nls {
  const char* actuel;
  bool absent_convient;
  const char* attendu;  // null: left as it is
};

class NlsLang : public testing::TestWithParam<cas_nls> {};

TEST_P(NlsLang, NamesWindows1252AndKeepsLanguageAndTerritory) {
  const cas_nls& c = GetParam();
  const std::optional<std::string> v = nls_lang_windows_1252(c.actuel, c.absent_convient);
  if (c.attendu == nullptr) {
    // *v is evaluated only when the check fails, which is when v does hold a value.
    EXPECT_FALSE(v.has_value()) << *v;
  } else {
    // ASSERT leaves the test here, so the next line never reads an empty optional.
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.attendu);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, NlsLang,
    testing::Values(cas_nls{nullptr, false, "AMERICAN_AMERICA.WE8MSWIN1252"},
                    cas_nls{"", false, "AMERICAN_AMERICA.WE8MSWIN1252"},
                    cas_nls{nullptr, true, nullptr},
                    cas_nls{"", true, nullptr},
                    cas_nls{"FRENCH_FRANCE.WE8MSWIN1252", false, nullptr},
                    cas_nls{"french_france.we8mswin1252", true, nullptr},
                    cas_nls{"AMERICAN_AMERICA.US7ASCII", false, "AMERICAN_AMERICA.WE8MSWIN1252"},
                    cas_nls{"FRENCH_FRANCE.AL32UTF8", true, "FRENCH_FRANCE.WE8MSWIN1252"},
                    cas_nls{".UTF8", false, ".WE8MSWIN1252"},
                    // The character set is what follows the last ".".
                    cas_nls{"A.B_C.UTF8", false, "A.B_C.WE8MSWIN1252"},
                    cas_nls{"GERMAN_GERMANY", false, "GERMAN_GERMANY.WE8MSWIN1252"},
                    cas_nls{"FRENCH_FRANCE.", false, "FRENCH_FRANCE.WE8MSWIN1252"}));

}  // namespace
