/*
 * Escapes Windows-1252 text for a UTF-8 page byte by byte, html_texte being html_ajouter run on an
 * empty string.
 */
#include "comparaison/html.h"

#include <cstdint>

#include "commun/cp1252.h"

void html_ajouter(std::string& page, std::string_view texte) {
  for (const char c : texte) {
    // Where char is signed, 0xE9 would be -23 and pass for a control character below.
    const unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '&': page += "&amp;"; continue;
      case '<': page += "&lt;"; continue;
      case '>': page += "&gt;"; continue;
      case '"': page += "&quot;"; continue;
      case '\'': page += "&#39;"; continue;
      // Tab is 0x09, so without this case it would become the picture U+2409.
      case '\t': page += c; continue;
      default: break;
    }
    if (u < 0x20) {
      ajouter_utf8(0x2400 + u, page);
    } else if (u == 0x7F) {
      ajouter_utf8(0x2421, page);
    } else {
      ajouter_utf8(point_cp1252(u), page);
    }
  }
}

std::string html_texte(std::string_view texte) {
  std::string page;
  html_ajouter(page, texte);
  return page;
}
