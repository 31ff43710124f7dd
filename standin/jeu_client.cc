#include "jeu_client.h"

#include <cstring>

namespace {

// Unicode code points of Windows-1252's bytes 0x80 to 0x9F; 0 where the code
// page has no character.
const unsigned short kHaut1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The base letter of each byte from 0xC0 to 0xFF, 0 for those that are no
// accented letter (0xC6, 0xD0, 0xD7, 0xDE, 0xDF, 0xE6, 0xF0,
// 0xF7, 0xFE: ligatures, Icelandic letters, signs).
const char kBase[65] =
    "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";

char base_us7ascii(unsigned char u) {
  switch (u) {
    case 0x8A: return 'S';
    case 0x8E: return 'Z';
    case 0x9A: return 's';
    case 0x9E: return 'z';
    case 0x9F: return 'Y';
    default: break;
  }
  if (u >= 0xC0 && kBase[u - 0xC0] != '\0') return kBase[u - 0xC0];
  return '?';
}

void ajouter_utf8(unsigned int point, std::string& sortie) {
  if (point < 0x80) {
    sortie.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    sortie.push_back(static_cast<char>(0xC0 | (point >> 6)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    sortie.push_back(static_cast<char>(0xE0 | (point >> 12)));
    sortie.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

}  // namespace

jeu_client jeu_de_nls_lang(const char* nls_lang) {
  if (nls_lang == nullptr) return jeu_client::us7ascii;
  const char* point = std::strrchr(nls_lang, '.');
  if (point == nullptr) return jeu_client::us7ascii;
  std::string jeu = point + 1;
  for (char& c : jeu) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (jeu == "WE8MSWIN1252" || jeu == "WE8ISO8859P1") return jeu_client::windows_1252;
  if (jeu == "US7ASCII") return jeu_client::us7ascii;
  if (jeu == "AL32UTF8" || jeu == "UTF8") return jeu_client::utf8;
  return jeu_client::inconnu;
}

std::string convertir_pour_client(jeu_client jeu, std::string_view texte) {
  std::string sortie;
  convertir_pour_client(jeu, texte, sortie);
  return sortie;
}

void convertir_pour_client(jeu_client jeu, std::string_view texte, std::string& sortie) {
  if (jeu == jeu_client::windows_1252 || jeu == jeu_client::inconnu) {
    sortie.assign(texte);
    return;
  }
  sortie.clear();
  sortie.reserve(texte.size());
  for (const char c : texte) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      sortie.push_back(c);
    } else if (jeu == jeu_client::us7ascii) {
      sortie.push_back(base_us7ascii(u));
    } else {
      const unsigned int point = u < 0xA0 ? kHaut1252[u - 0x80] : u;
      ajouter_utf8(point != 0 ? point : 0xFFFD, sortie);
    }
  }
}
