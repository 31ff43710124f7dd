#include "plateforme/arguments.h"

#include <windows.h>

#include <cstring>
#include <string>

// Windows shows the command line that the process block holds; the C
// runtime's argv is a copy of it, so both are overwritten.
void masquer_argument(char* argument, std::size_t debut, std::size_t longueur) {
  std::string motif(argument + debut, longueur);
  std::memset(argument + debut, '*', longueur);
  if (motif.empty()) return;
  char* ligne = GetCommandLineA();
  if (char* trouve = std::strstr(ligne, motif.c_str())) std::memset(trouve, '*', longueur);
}
