// Hiding the password from the process list.
#ifndef KELVANE_PLATEFORME_ARGUMENTS_H_
#define KELVANE_PLATEFORME_ARGUMENTS_H_

#include <cstddef>

// Overwrites `longueur` bytes of the argument `argument` from `debut` where
// the platform shows arguments to other users, so the password copied out of
// it no longer appears there.
void masquer_argument(char* argument, std::size_t debut, std::size_t longueur);

#endif  // KELVANE_PLATEFORME_ARGUMENTS_H_
