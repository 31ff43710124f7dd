/*
 * Filters text down to upper-cased visible bytes, then edits that reduced form in place. The
 * removal functions compare byte for byte, so they need text that has already been through
 * normaliser; retirer_qualification puts the user name through the same filter before searching
 * for it.
 */
#include "image/canonique.h"

#include "commun/noms.h"

void normaliser_ajouter(std::string_view texte, std::string& sortie) {
  for (const char c : texte) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7F) continue;
    sortie.push_back(capitale(c));
  }
}

std::string normaliser(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  normaliser_ajouter(texte, sortie);
  return sortie;
}

int retirer_motif(std::string& texte_courant, std::string_view motif) {
  const std::string::size_type position = texte_courant.find(motif);
  if (position == std::string::npos) return 0;
  texte_courant.erase(position, motif.size());
  return 1;
}

void retirer_qualification(std::string& texte_courant, const std::string& utilisateur) {
  const std::string cite = normaliser("\"" + utilisateur + "\".");
  // The plain form is tried only when the quoted one is absent, so one call removes at most one
  // qualifier.
  if (!retirer_motif(texte_courant, cite)) retirer_motif(texte_courant, normaliser(utilisateur + "."));
  retirer_motif(texte_courant, "\"");
}

void sans_numero_identite(std::string& texte_courant) {
  static const std::string_view kPrefixe = "ISEQ$$_";
  std::string::size_type lu = texte_courant.find(kPrefixe);
  if (lu == std::string::npos) return;
  std::string::size_type ecrit = lu;
  while (lu < texte_courant.size()) {
    // Compacts in place: a match writes six bytes and skips at least eight, so ecrit never
    // overtakes lu and no unread byte is overwritten.
    if (texte_courant.compare(lu, kPrefixe.size(), kPrefixe) == 0) {
      std::string::size_type chiffres = lu + kPrefixe.size();
      while (chiffres < texte_courant.size() && texte_courant[chiffres] >= '0' && texte_courant[chiffres] <= '9')
        ++chiffres;
      if (chiffres > lu + kPrefixe.size()) {
        // "ISEQ$$" kept, "_" and the digits dropped.
        for (std::string::size_type i = lu; i < lu + kPrefixe.size() - 1; ++i) texte_courant[ecrit++] = texte_courant[i];
        lu = chiffres;
        continue;
      }
    }
    texte_courant[ecrit++] = texte_courant[lu++];
  }
  texte_courant.resize(ecrit);
}
