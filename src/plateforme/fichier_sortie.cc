/*
 * Finishes, installs or abandons an output file, and keeps the list of temporary files that an
 * interruption must delete. sortie_installer goes through sortie_terminer, and a failure in either
 * ends in sortie_abandonner, which the destructor calls too. The list holds borrowed pointers to
 * the text of `temporaire`, so an entry is dropped before that string is cleared.
 */
#include "plateforme/fichier_sortie.h"

#include "plateforme/fichier_sortie_plateforme.h"

namespace {

// The temporary files being written. Only a few are open at a time.
const char* volatile temporaires[8] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

void surveiller(const std::string& temporaire) {
  for (const char* volatile& place : temporaires) {
    if (place == nullptr) {
      place = temporaire.c_str();
      break;
    }
  }
  intercepter_interruptions();
}

void ne_plus_surveiller(const std::string& temporaire) {
  for (const char* volatile& place : temporaires) {
    // Addresses are compared, not texts: the caller must pass the very string it registered, not a
    // copy.
    if (place == temporaire.c_str()) place = nullptr;
  }
}

void effacer_temporaires_surveilles() {
  for (const char* nom : temporaires) {
    if (nom != nullptr) effacer_fichier(nom);
  }
}

fichier_sortie::~fichier_sortie() { sortie_abandonner(*this); }

bool sortie_terminer(fichier_sortie& f) {
  // With no stream open, a repeated call confirms the earlier success, and an abandoned file gives
  // false.
  if (f.flux == nullptr) return f.termine;
  bool ok = !f.erreur_ecriture && std::fflush(f.flux) == 0 && !std::ferror(f.flux);
  if (ok && !f.temporaire.empty()) ok = vider_sur_disque(f.flux);
  // fclose stands first so that the stream is closed even when an earlier step failed.
  ok = (std::fclose(f.flux) == 0) && ok;
  f.flux = nullptr;
  if (!ok) {
    sortie_abandonner(f);
    return false;
  }
  f.termine = true;
  return true;
}

bool sortie_installer(fichier_sortie& f) {
  if (!sortie_terminer(f)) return false;
  f.termine = false;
  if (f.temporaire.empty()) return true;
  if (!remplacer_fichier(f.temporaire, f.definitif)) {
    sortie_abandonner(f);
    return false;
  }
  ne_plus_surveiller(f.temporaire);
  f.temporaire.clear();
  return true;
}

void sortie_abandonner(fichier_sortie& f) {
  f.termine = false;
  if (f.flux != nullptr) {
    std::fclose(f.flux);
    f.flux = nullptr;
  }
  if (!f.temporaire.empty()) {
    ne_plus_surveiller(f.temporaire);
    effacer_fichier(f.temporaire.c_str());
    f.temporaire.clear();
  }
}
