/*
 * Reads one line from standard input a byte at a time, hiding it when the input is a console.
 * GetConsoleMode tells the cases apart: it fails on a pipe or a file, which is then read with no
 * prompt. The mode it gave is put back after the line.
 */
#include "plateforme/mot_de_passe.h"

#include <windows.h>

#include <cstdio>

#include "commun/affichage.h"
#include "plateforme/secret.h"

namespace {

void lire_ligne(HANDLE entree, std::string& mot_de_passe) {
  char c = 0;
  DWORD lu = 0;
  while (ReadFile(entree, &c, 1, &lu, nullptr) && lu == 1 && c != '\n') secret_ajouter(mot_de_passe, c);
  c = 0;
  secret_retirer_cr_final(mot_de_passe);
}

}  // namespace

void lire_mot_de_passe(const char* invite, std::string& mot_de_passe) {
  secret_effacer(mot_de_passe);
  HANDLE entree = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (entree == INVALID_HANDLE_VALUE || entree == nullptr || !GetConsoleMode(entree, &mode)) {
    if (entree != INVALID_HANDLE_VALUE && entree != nullptr) lire_ligne(entree, mot_de_passe);
    return;
  }
  SetConsoleMode(entree, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  afficher(invite);
  std::fflush(stdout);
  lire_ligne(entree, mot_de_passe);
  SetConsoleMode(entree, mode);
  afficher("\n");
  std::fflush(stdout);
}
