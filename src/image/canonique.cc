#include "image/canonique.h"

void normaliser_ajouter(std::string_view texte, std::string& sortie) {
  for (const char c : texte) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7F) continue;
    sortie.push_back(u >= 'a' && u <= 'z' ? static_cast<char>(u - 'a' + 'A') : c);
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
  if (!retirer_motif(texte_courant, cite)) retirer_motif(texte_courant, normaliser(utilisateur + "."));
  retirer_motif(texte_courant, "\"");
}
