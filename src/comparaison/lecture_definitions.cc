/*
 * Streams a definitions file through a small state machine: a header line closes the object before
 * it and asks the caller about the next, and the "|" lines gather only while that object is
 * wanted. Memory thus holds one object's lines at a time.
 */
#include "comparaison/lecture_definitions.h"

#include <memory>

#include "comparaison/lecteur_lignes.h"
#include "comparaison/lecture_image.h"
#include "comparaison/listes.h"
#include "image/definitions.h"

namespace {

int section_nommee(std::string_view nom) {
  for (int s = 0; s < kNombreSections; ++s) {
    if (nom == kNomsSections[s]) return s;
  }
  return -1;
}

// "= SECTION<TAB>NAME<TAB>CHECKSUM": false when `ligne` is not well formed.
bool lire_entete(const std::string& ligne, int& section, std::string& nom, uint32_t& crc) {
  const std::string::size_type tab1 = ligne.find('\t', 2);
  if (tab1 == std::string::npos) return false;
  const std::string::size_type tab2 = ligne.find('\t', tab1 + 1);
  // The checksum must be exactly eight characters, so a raw tab inside the name, which would
  // lengthen this last part, gets the line refused.
  if (tab2 == std::string::npos || ligne.size() - tab2 - 1 != 8) return false;
  section = section_nommee(std::string_view(ligne).substr(2, tab1 - 2));
  if (section < 0) return false;
  if (!desechapper(std::string_view(ligne).substr(tab1 + 1, tab2 - tab1 - 1), nom)) return false;
  crc = hexa_vers_entier(std::string_view(ligne).substr(tab2 + 1));
  return true;
}

}  // namespace

int lire_definitions(const std::string& nom,
                     const std::function<bool(int, const std::string&, uint32_t)>& voulu,
                     const std::function<void(int, const std::string&, uint32_t,
                                              std::vector<std::string>&)>& recevoir) {
  if (nom.empty()) return 0;
  std::unique_ptr<std::FILE, fermer_fichier> fichier(std::fopen(nom.c_str(), "rb"));
  if (!fichier) return 0;
  lecteur_lignes lecteur(fichier.get());
  std::string ligne;
  if (!lecteur.suivante(ligne) || ligne != kEnteteDefinitions) return 0;

  bool garde = false;  // the lines of the current object are wanted
  int section = -1;
  std::string nom_objet;
  uint32_t crc = 0;
  std::vector<std::string> lignes;
  std::string texte;
  // `recevoir` may move the lines out of `lignes`, which is cleared afterwards in any case.
  auto terminer = [&]() {
    if (garde) recevoir(section, nom_objet, crc, lignes);
    garde = false;
    lignes.clear();
  };
  while (lecteur.suivante(ligne)) {
    if (ligne.compare(0, 2, "= ") == 0) {
      // Must come before lire_entete, which overwrites the section, name and checksum still to be
      // delivered. It also resets `garde`, so the lines under a malformed header are skipped.
      terminer();
      if (lire_entete(ligne, section, nom_objet, crc)) garde = voulu(section, nom_objet, crc);
    } else if (!ligne.empty() && ligne[0] == '|') {
      if (!garde) continue;
      if (!desechapper(std::string_view(ligne).substr(1), texte)) {
        // A line that this format cannot have: the object is not known.
        garde = false;
        lignes.clear();
        continue;
      }
      lignes.push_back(texte);
    }
  }
  // After a read error the last object may be cut short and is withheld; those before it have
  // already been delivered.
  if (lecteur.erreur()) return 0;
  terminer();
  return 1;
}
