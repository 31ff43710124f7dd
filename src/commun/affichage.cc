/*
 * Formats printf-style text into a string of its exact length, and writes text to standard output
 * uninterpreted.
 */
#include "commun/affichage.h"

#include <cstdarg>
#include <cstdio>

std::string formater(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copie;
  // Measuring uses up an argument list, so the writing pass needs its own.
  va_copy(copie, args);
  const int longueur = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  std::string texte;
  if (longueur > 0) {
    texte.resize(static_cast<size_t>(longueur) + 1);
    std::vsnprintf(&texte[0], texte.size(), format, args);
    texte.resize(static_cast<size_t>(longueur));
  }
  va_end(args);
  return texte;
}

void afficher(std::string_view texte) {
  std::fwrite(texte.data(), 1, texte.size(), stdout);
}
