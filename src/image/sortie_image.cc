/*
 * Completes and moves the image and its optional definitions as a pair, and names the file that
 * failed through its target name.
 */
#include "image/sortie_image.h"

bool image_terminer(sortie_image& s, std::string& en_echec) {
  // Both results are taken before the test, so the definitions are still completed after the image
  // has failed.
  const bool image = sortie_terminer(s.image);
  const bool definitions = !s.avec_definitions || sortie_terminer(s.definitions);
  if (image && definitions) return true;
  en_echec = !image ? s.image.cible : s.definitions.cible;
  sortie_abandonner(s.image);
  sortie_abandonner(s.definitions);
  return false;
}

bool image_installer(sortie_image& s, std::string& en_echec) {
  if (!image_terminer(s, en_echec)) return false;
  if (s.avec_definitions && !sortie_installer(s.definitions)) {
    en_echec = s.definitions.cible;
    sortie_abandonner(s.image);
    return false;
  }
  if (!sortie_installer(s.image)) {
    en_echec = s.image.cible;
    return false;
  }
  return true;
}

std::string chemin_definitions_ecrites(const sortie_image& s) {
  // An empty temporary name leaves the final path as the one to read.
  return s.definitions.temporaire.empty() ? s.definitions.definitif : s.definitions.temporaire;
}
