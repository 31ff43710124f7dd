#include "comparaison/retour.h"

#include <gtest/gtest.h>

namespace {

// A name in a comment or a PROMPT line: no byte of it can end the line.
TEST(RetourLisible, ControlBytesWrittenAsTheDefinitionsFileWritesThem) {
  const std::pair<std::string, std::string> kCas[] = {
      {"CLIENTS", "CLIENTS"},
      {"X\nDROP USER APP CASCADE;\n--", "X\\nDROP USER APP CASCADE;\\n--"},
      {"a\rb\tc", "a\\rb\\tc"},
      {std::string("\x01\x1F\x7F", 3), "\\x01\\x1F\\x7F"},
      {std::string("z\0z", 3), "z\\x00z"},
      {"\xE9t\xE9 \x80\xFF", "\xE9t\xE9 \x80\xFF"},
      {"a\\b \"c\" 'd'", "a\\b \"c\" 'd'"},
  };
  for (const auto& [nom, attendu] : kCas) EXPECT_EQ(lisible(nom), attendu);
}

}  // namespace
