// The canonical text of an object's definition, and the removal of the
// owner's qualifier from it.
#ifndef KELVANE_IMAGE_CANONIQUE_H_
#define KELVANE_IMAGE_CANONIQUE_H_

#include <string>
#include <string_view>

// The canonical text of `texte`: the bytes 0x21 to 0x7F, with a to z
// upper-cased; every other byte is dropped. Never longer than `texte`.
std::string normaliser(std::string_view texte);

// Appends the canonical text of `texte` to `sortie`.
void normaliser_ajouter(std::string_view texte, std::string& sortie);

// Removes the first occurrence of `motif` (byte for byte) from
// `texte_courant`. Returns 1 if it occurred, 0 if not (text unchanged).
int retirer_motif(std::string& texte_courant, std::string_view motif);

// Removes from the canonical `texte_courant` the first quoted owner qualifier
// ("USER".), or failing that the first plain one (USER.), then the first
// double quote, wherever it stands. `utilisateur` is the user as typed.
void retirer_qualification(std::string& texte_courant, const std::string& utilisateur);

// Replaces in the canonical `texte_courant` every "ISEQ$$_" followed by one
// or more digits with "ISEQ$$": the sequence of an identity column, which
// Oracle numbers anew in every database.
void sans_numero_identite(std::string& texte_courant);

#endif  // KELVANE_IMAGE_CANONIQUE_H_
