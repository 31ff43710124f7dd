#include "comparaison/html.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct cas_html {
  std::string texte, page;
};

TEST(Html, EveryByteAsWindows1252InUtf8AndEscaped) {
  const cas_html cas[] = {
      {"CLIENTS", "CLIENTS"},
      {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&#39;f"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
      {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
      // The bytes 0x80 to 0x9F by the WHATWG table, the unassigned ones as
      // the C1 code points of their value.
      {"\x80", "\xE2\x82\xAC"},
      {"\x85", "\xE2\x80\xA6"},
      {"\x8C\x9C", "\xC5\x92\xC5\x93"},
      {"\x92", "\xE2\x80\x99"},
      {"\x99", "\xE2\x84\xA2"},
      {"\x9F", "\xC5\xB8"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      // Control characters as their pictures; a tab as it is.
      {"a\tb", "a\tb"},
      {std::string("\0", 1), "\xE2\x90\x80"},
      {"\x01\r\n\x1F", "\xE2\x90\x81\xE2\x90\x8D\xE2\x90\x8A\xE2\x90\x9F"},
      {"\x7F", "\xE2\x90\xA1"},
      {"", ""},
  };
  for (const cas_html& c : cas) EXPECT_EQ(html_texte(c.texte), c.page) << c.texte;
}

TEST(Html, TheWholeTableOfTheUpperHalf) {
  // Each byte from 0xA0 up is the code point of its value.
  for (int u = 0xA0; u < 0x100; ++u) {
    const std::string attendu = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
    EXPECT_EQ(html_texte(std::string(1, static_cast<char>(u))), attendu) << u;
  }
}

}  // namespace
