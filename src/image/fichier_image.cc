/*
 * Formats the parts of the image file as text and passes each to sortie_ecrire, so the layout of
 * headers, section blocks and entries is settled here.
 */
#include "image/fichier_image.h"

#include "commun/affichage.h"
#include "commun/messages.h"

std::string soulignement(char c, std::size_t n) { return std::string(n, c); }

void ajouter_hexa8(uint32_t crc, std::string& sortie) {
  static const char kChiffres[] = "0123456789abcdef";
  char texte[8];
  // The lowest four bits come out first, so the digits are filled from the right: 0x1A2B gives
  // "00001a2b".
  for (int i = 7; i >= 0; --i) {
    texte[i] = kChiffres[crc & 0xF];
    crc >>= 4;
  }
  sortie.append(texte, 8);
}

std::string hexa8(uint32_t crc) {
  std::string texte;
  ajouter_hexa8(crc, texte);
  return texte;
}

void ecrire_en_tete(fichier_sortie& fichier) {
  sortie_ecrire(fichier, formater("** image %s **\n\n", msg::kVersion));
}

void ecrire_bloc_section(fichier_sortie& fichier, const std::string& nom_section) {
  const std::string entete = "[" + nom_section + "]";
  // The underline is as wide as the header with its brackets: six asterisks for "[VIEW]".
  sortie_ecrire(fichier, "\n" + entete + "\n" + soulignement('*', entete.size()) + "\n\n");
}

void ecrire_entree(fichier_sortie& fichier, std::string_view nom, uint32_t crc) {
  std::string ligne;
  // Ten more bytes: the tab, eight digits and the line feed.
  ligne.reserve(nom.size() + 10);
  ligne.append(nom).append("\t");
  ajouter_hexa8(crc, ligne);
  ligne.append("\n");
  sortie_ecrire(fichier, ligne);
}
