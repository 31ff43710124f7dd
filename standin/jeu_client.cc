/*
 * Finds the character set an NLS_LANG value names, and re-encodes Windows-1252 text for such a
 * set. Windows-1252 and unknown sets get a plain copy; the other two keep bytes below 0x80 and
 * convert the rest one by one. The overload that returns a string calls the one that fills its
 * argument.
 */
#include "jeu_client.h"

#include <cstring>

#include "commun/cp1252.h"

namespace {

// The base letter of each byte from 0xC0 to 0xFF, 0 for those that are no
// accented letter (0xC6, 0xD0, 0xD7, 0xDE, 0xDF, 0xE6, 0xF0,
// 0xF7, 0xFE: ligatures, Icelandic letters, signs).
const char kBase[65] =
    "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";

char base_us7ascii(unsigned char u) {
  // These five letters lie below 0xC0, outside the range of kBase.
  switch (u) {
    case 0x8A: return 'S';
    case 0x8E: return 'Z';
    case 0x9A: return 's';
    case 0x9E: return 'z';
    case 0x9F: return 'Y';
    default: break;
  }
  // 0xE9 reads kBase[41], 'e'; 0xD7 reads the zero at 23 and ends as '?'.
  if (u >= 0xC0 && kBase[u - 0xC0] != '\0') return kBase[u - 0xC0];
  return '?';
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
  // The output is emptied before the input is read, so `texte` must not point into `sortie`.
  sortie.clear();
  sortie.reserve(texte.size());
  for (const char c : texte) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      sortie.push_back(c);
    } else if (jeu == jeu_client::us7ascii) {
      sortie.push_back(base_us7ascii(u));
    } else {
      // A byte without a character in Windows-1252 becomes U+FFFD, the replacement character.
      ajouter_utf8(cp1252_attribue(u) ? point_cp1252(u) : 0xFFFD, sortie);
    }
  }
}
