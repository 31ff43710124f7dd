#include "plateforme/arguments.h"

#include <cstring>

// The argument strings are the memory that the process list reads back.
void masquer_argument(char* argument, std::size_t debut, std::size_t longueur) {
  std::memset(argument + debut, '*', longueur);
}
