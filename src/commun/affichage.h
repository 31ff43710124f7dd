// Writing to the console (standard output).
#ifndef KELVANE_COMMUN_AFFICHAGE_H_
#define KELVANE_COMMUN_AFFICHAGE_H_

#include <string>
#include <string_view>

// `format` filled in as printf would, of any length.
std::string formater(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Writes `texte` to standard output as it stands.
void afficher(std::string_view texte);

#endif  // KELVANE_COMMUN_AFFICHAGE_H_
