#include "comparaison/lecture_definitions.h"

#include <cstring>
#include <memory>

#include "commun/noms.h"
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

// Reads the definitions file `nom`: for each object `debut(section, name,
// checksum)` says whether its lines are wanted; each line of a wanted
// object goes, as the file holds it after its "|", to `ligne`, which may
// answer that the object is not known after all; `fin()` ends each object
// still wanted. The result is lire_definitions's.
template <typename Debut, typename Ligne, typename Fin>
int parcourir(const std::string& nom, Debut debut, Ligne ligne_lue, Fin fin) {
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
  while (lecteur.suivante(ligne)) {
    if (ligne.compare(0, 2, "= ") == 0) {
      if (garde) fin();
      garde = lire_entete(ligne, section, nom_objet, crc) && debut(section, nom_objet, crc);
    } else if (garde && !ligne.empty() && ligne[0] == '|') {
      garde = ligne_lue(std::string_view(ligne).substr(1));
    }
  }
  if (lecteur.erreur()) return 0;
  if (garde) fin();
  return 1;
}

// A step of the hash of a definition: a bijection of `h` for each `mot`,
// and of `mot` for each `h`.
uint64_t melanger(uint64_t h, uint64_t mot) {
  h = (h ^ mot) * UINT64_C(0x9E3779B97F4A7C15);
  return (h << 31) | (h >> 33);
}

}  // namespace

int lire_definitions(const std::string& nom,
                     const std::function<bool(int, const std::string&, uint32_t)>& voulu,
                     const std::function<void(int, const std::string&, uint32_t,
                                              std::vector<std::string>&)>& recevoir) {
  int section = -1;
  std::string nom_objet;
  uint32_t crc = 0;
  std::vector<std::string> lignes;
  std::string texte;
  return parcourir(
      nom,
      [&](int s, const std::string& n, uint32_t c) {
        lignes.clear();
        if (!voulu(s, n, c)) return false;
        section = s;
        nom_objet = n;
        crc = c;
        return true;
      },
      [&](std::string_view ligne) {
        // A line that this format cannot have: the object is not known.
        if (!desechapper(ligne, texte)) return false;
        lignes.push_back(texte);
        return true;
      },
      [&]() { recevoir(section, nom_objet, crc, lignes); });
}

int lire_empreintes_definitions(const std::string& nom,
                                const std::function<bool(int, const std::string&, uint32_t)>& voulu,
                                const std::function<void(uint64_t)>& recevoir) {
  uint64_t h = 0;
  return parcourir(
      nom,
      [&](int s, const std::string& n, uint32_t c) {
        h = kDebutEmpreinte;
        return voulu(s, n, c);
      },
      [&](std::string_view ligne) {
        h = melanger(h, ligne.size());
        size_t i = 0;
        for (; i + 8 <= ligne.size(); i += 8) {
          uint64_t mot;
          std::memcpy(&mot, ligne.data() + i, 8);
          h = melanger(h, mot);
        }
        if (i < ligne.size()) {
          uint64_t mot = 0;
          std::memcpy(&mot, ligne.data() + i, ligne.size() - i);
          h = melanger(h, mot);
        }
        return true;
      },
      [&]() { recevoir(h); });
}
