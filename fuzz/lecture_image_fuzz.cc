// The image reader merging into lists that already hold database entries:
// for any file, the lists are those of the straightforward reading and
// walk; and an image written by the program reads back entry for entry.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "outils_fuzz.h"
#include "comparaison/lecture_image.h"
#include "image/canonique.h"
#include "image/fichier_image.h"
#include "comparaison/reference_test.h"

namespace {

// The database entries: the text before the first zero byte, split at ','.
std::vector<std::pair<int, std::string>> entrees_base(const std::string& texte) {
  std::vector<std::pair<int, std::string>> entrees;
  size_t debut = 0;
  while (debut <= texte.size() && !texte.empty()) {
    size_t fin = texte.find(',', debut);
    if (fin == std::string::npos) fin = texte.size();
    const std::string nom = texte.substr(debut, fin - debut);
    entrees.emplace_back(static_cast<int>(nom.size() % 8), nom);
    debut = fin + 1;
  }
  return entrees;
}

void lire(const std::string& fichier, listes_sections& listes) {
  std::FILE* f = fichier.empty() ? std::fopen("/dev/null", "rb")
                                 : fmemopen(const_cast<char*>(fichier.data()), fichier.size(), "rb");
  VERIFIER(f != nullptr);
  VERIFIER(lire_image_flux(f, listes, sections_du_run(false)) == 1);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const std::string tout(reinterpret_cast<const char*>(donnees), taille);
  const size_t zero = tout.find('\0');
  const std::string base = zero == std::string::npos ? "" : tout.substr(0, zero);
  const std::string fichier = zero == std::string::npos ? tout : tout.substr(zero + 1);

  // The program's reading against the straightforward one.
  listes_sections listes;
  liste_simple attendu[8];
  uint32_t crc = 0;
  for (const auto& [section, nom] : entrees_base(base)) {
    liste_ajouter(listes[static_cast<size_t>(section)], nom, ++crc, origine::base);
    attendu[section].ajouter(nom, crc, 1);
  }
  lire(fichier, listes);
  for (const auto& [section, nom, c] : entrees_image(fichier)) attendu[section].ajouter(nom, c, 2);
  for (liste_simple& l : attendu) l.terminer();
  for (int s = 0; s < 8; ++s) VERIFIER(chaine(listes[static_cast<size_t>(s)]) == attendu[s].elements);

  // An image written by the program, of names a dictionary can hold, reads
  // back whole.
  fichier_sortie image;
  VERIFIER(sortie_ouvrir(image, chemin_temporaire()));
  ecrire_en_tete(image);
  std::vector<std::tuple<int, std::string, uint32_t>> ecrites;
  for (int s = 0; s < 8; ++s) {
    ecrire_bloc_section(image, kNomsSections[s]);
    for (const auto& [section, nom] : entrees_base(base)) {
      if (section != s || nom.empty() || nom[0] == '[' || nom.find('\n') != std::string::npos ||
          nom.back() == '\r' || normaliser(nom).empty())
        continue;
      ecrire_entree(image, nom, ++crc);
      ecrites.emplace_back(s, nom, crc);
    }
  }
  VERIFIER(sortie_installer(image));
  listes_sections relues;
  VERIFIER(lire_image(chemin_temporaire(), relues, sections_du_run(false)) == 1);
  liste_simple relues_attendues[8];
  for (const auto& [s, nom, c] : ecrites) relues_attendues[s].ajouter(nom, c, 2);
  for (liste_simple& l : relues_attendues) l.terminer();
  for (int s = 0; s < 8; ++s) VERIFIER(chaine(relues[static_cast<size_t>(s)]) == relues_attendues[s].elements);
  return 0;
}
