/*
 * Grows, trims and wipes a secret string in place, zeroing bytes before their storage is released.
 */
#include "plateforme/secret.h"

void secret_effacer(std::string& secret) {
  // Writes through volatile cannot be optimised away, even though the text is cleared right after.
  for (volatile char& c : secret) c = '\0';
  secret.clear();
}

void secret_ajouter(std::string& secret, char c) {
  if (secret.size() == secret.capacity()) {
    std::string plus_grand;
    // Growing by hand keeps push_back from reallocating, which would free the old buffer without
    // zeroing it.
    plus_grand.reserve(secret.capacity() < 64 ? 128 : 2 * secret.capacity());
    plus_grand = secret;
    secret.resize(secret.capacity());
    secret_effacer(secret);
    secret.swap(plus_grand);
  }
  secret.push_back(c);
}

void secret_retirer_cr_final(std::string& secret) {
  if (secret.empty() || secret.back() != '\r') return;
  secret.back() = '\0';
  secret.pop_back();
}
