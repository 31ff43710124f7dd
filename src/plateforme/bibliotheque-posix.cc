/*
 * Tries the platform's file names in turn, gathering one message per failure, then looks symbols
 * up in the handle obtained.
 */
#include "plateforme/bibliotheque.h"

#include <dlfcn.h>

void* ouvrir_ocilib(std::string& echecs) {
#ifdef __APPLE__
  static const char* const noms[] = {"libocilib.4.dylib", "libocilib.dylib"};
#else
  static const char* const noms[] = {"libocilib.so.4", "libocilib.so"};
#endif
  echecs.clear();
  for (const char* nom : noms) {
    if (void* bibliotheque = dlopen(nom, RTLD_NOW | RTLD_LOCAL)) return bibliotheque;
    // dlerror clears the message it returns, so it is called once per failed dlopen.
    const char* message = dlerror();
    if (!echecs.empty()) echecs += " ; ";
    // The loader's message names the file it looked for.
    echecs += message != nullptr ? message : nom;
  }
  return nullptr;
}

void* symbole(void* bibliotheque, const char* nom) { return dlsym(bibliotheque, nom); }
