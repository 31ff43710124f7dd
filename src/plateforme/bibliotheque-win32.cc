#include "plateforme/bibliotheque.h"

#include <windows.h>

void* ouvrir_ocilib() {
  // OCILIB's ANSI build.
  return reinterpret_cast<void*>(LoadLibraryA("ociliba.dll"));
}

void* symbole(void* bibliotheque, const char* nom) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(bibliotheque), nom));
}
