#include "image/fichier_image.h"

#include "affichage.h"
#include "messages.h"

std::string soulignement(char c, std::size_t n) { return std::string(n, c); }

std::string hexa8(uint32_t crc) { return formater("%08lx", static_cast<unsigned long>(crc)); }

void ecrire_en_tete(fichier_sortie& fichier) {
  sortie_ecrire(fichier, formater("** image %s **\n\n", msg::kVersion));
}

void ecrire_bloc_section(fichier_sortie& fichier, const std::string& nom_section) {
  const std::string entete = "[" + nom_section + "]";
  sortie_ecrire(fichier, "\n" + entete + "\n" + soulignement('*', entete.size()) + "\n\n");
}

void ecrire_entree(fichier_sortie& fichier, const std::string& nom, uint32_t crc) {
  std::string ligne;
  ligne.reserve(nom.size() + 10);
  ligne.append(nom).append("\t").append(hexa8(crc)).append("\n");
  sortie_ecrire(fichier, ligne);
}
