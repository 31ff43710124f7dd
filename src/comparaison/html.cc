#include "comparaison/html.h"

#include <cstdint>

namespace {

// The code points of the bytes 0x80 to 0x9F; the others are their own.
const uint16_t kDe80A9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void ajouter_utf8(std::string& page, uint32_t point) {
  if (point < 0x80) {
    page += static_cast<char>(point);
  } else if (point < 0x800) {
    page += static_cast<char>(0xC0 | (point >> 6));
    page += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    page += static_cast<char>(0xE0 | (point >> 12));
    page += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    page += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

void html_ajouter(std::string& page, std::string_view texte) {
  for (const char c : texte) {
    const unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '&': page += "&amp;"; continue;
      case '<': page += "&lt;"; continue;
      case '>': page += "&gt;"; continue;
      case '"': page += "&quot;"; continue;
      case '\'': page += "&#39;"; continue;
      case '\t': page += c; continue;
      default: break;
    }
    if (u < 0x20) {
      ajouter_utf8(page, 0x2400 + u);
    } else if (u == 0x7F) {
      ajouter_utf8(page, 0x2421);
    } else if (u >= 0x80 && u < 0xA0) {
      ajouter_utf8(page, kDe80A9F[u - 0x80]);
    } else {
      ajouter_utf8(page, u);
    }
  }
}

std::string html_texte(std::string_view texte) {
  std::string page;
  html_ajouter(page, texte);
  return page;
}
