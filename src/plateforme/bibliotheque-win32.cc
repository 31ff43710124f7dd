/*
 * Loads the one DLL name used on Windows, turning a failure into a one-line message, and looks
 * symbols up in the resulting handle.
 */
#include "plateforme/bibliotheque.h"

#include <windows.h>

void* ouvrir_ocilib(std::string& echecs) {
  // OCILIB's ANSI build.
  const char nom[] = "ociliba.dll";
  HMODULE bibliotheque = LoadLibraryA(nom);
  if (bibliotheque != nullptr) return reinterpret_cast<void*>(bibliotheque);
  // Read at once, before another call can change it.
  const DWORD code = GetLastError();
  char* message = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
  std::string texte = message != nullptr ? message : "";
  if (message != nullptr) LocalFree(message);
  // System messages end in CR LF, which would break the caller's line; if nothing is left, the
  // number is shown.
  while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r' || texte.back() == ' '))
    texte.pop_back();
  echecs = std::string(nom) + ": " + (texte.empty() ? "erreur " + std::to_string(code) : texte);
  return nullptr;
}

void* symbole(void* bibliotheque, const char* nom) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(bibliotheque), nom));
}
