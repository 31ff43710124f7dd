#include "plateforme/console.h"

#include <windows.h>

std::string vers_oem(std::string_view texte) {
  std::string source(texte);
  std::string sortie(source.size() + 1, '\0');
  CharToOemA(source.c_str(), &sortie[0]);
  sortie.resize(source.size());
  return sortie;
}

// A write to a closed pipe just fails on Windows.
void ignorer_console_fermee() {}
