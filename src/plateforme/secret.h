// Texts that must not outlive their use: a password.
#ifndef KELVANE_PLATEFORME_SECRET_H_
#define KELVANE_PLATEFORME_SECRET_H_

#include <string>

// Appends `c` to `secret`; when the text must grow, the old storage is
// zeroed before it is given back, so no copy of the secret stays behind.
void secret_ajouter(std::string& secret, char c);

// Drops a CR that ends `secret`, zeroing it.
void secret_retirer_cr_final(std::string& secret);

// Zeroes `secret` and leaves it empty.
void secret_effacer(std::string& secret);

#endif  // KELVANE_PLATEFORME_SECRET_H_
