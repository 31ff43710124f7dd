// Loading a shared library at run time.
#ifndef KELVANE_PLATEFORME_BIBLIOTHEQUE_H_
#define KELVANE_PLATEFORME_BIBLIOTHEQUE_H_

#include <string>

// Loads OCILIB under the first of the platform's names that the loader finds
// on its own search path. Null when none is found; `echecs` then names each
// file tried with the loader's message.
void* ouvrir_ocilib(std::string& echecs);

// The address of the exported symbol `nom` of `bibliotheque`, or null.
void* symbole(void* bibliotheque, const char* nom);

#endif  // KELVANE_PLATEFORME_BIBLIOTHEQUE_H_
