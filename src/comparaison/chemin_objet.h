// How an object's name becomes a file name, in the tree of definitions
// (-a:) and in the detail file's paths, the same on every platform.
#ifndef KELVANE_COMPARAISON_CHEMIN_OBJET_H_
#define KELVANE_COMPARAISON_CHEMIN_OBJET_H_

#include <string>

// The file name under which an object's definition stands: the name with
// "%" and the bytes that cannot stand in a file name (/ \ : * ? " < > | and
// below 0x20, 0x7F) as %XX in capitals; "." and ".." as %2E and %2E%2E, and
// the empty name as %00. So that every platform stores it as written and as
// a file of its own, a name that Windows would take for a device (its part
// before the first "." less its final blanks is CON, PRN, AUX, NUL, COM0 to
// COM9, LPT0 to LPT9, COM or LPT and a superscript digit, CONIN$ or
// CONOUT$, without regard to case) has its first byte as %XX, and a last
// byte "." or " " is written %2E or %20. Names that need none of this keep
// their bytes.
std::string chemin_objet(const std::string& nom);

// The name whose file name chemin_objet gives as `fichier`; a "%" not
// followed by two hexadecimal digits stands for itself.
std::string nom_objet(const std::string& fichier);

#endif  // KELVANE_COMPARAISON_CHEMIN_OBJET_H_
