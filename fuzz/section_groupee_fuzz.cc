// The grouped-section extractor fed with rows of any bytes and NULLs, a
// fetch failing now and then: each run of rows of one name is one entry,
// checksummed over its rows' canonical texts with the qualifier removed from
// its first rows, in the image and in the list alike.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "outils_fuzz.h"
#include "comparaison/liste_chainee.h"
#include "image/canonique.h"
#include "image/crc32.h"
#include "image/fichier_image.h"
#include "image/lecteur_sections.h"
#include "image/section_groupee.h"
#include "image/section_image.h"
#include "ocilib_faux.h"

namespace {

// A column from the input: a length byte (255 for NULL), then that many bytes.
std::optional<std::string> colonne(const uint8_t*& p, const uint8_t* fin) {
  if (p == fin) return std::nullopt;
  const size_t longueur = *p++;
  if (longueur == 255) return std::nullopt;
  const size_t n = longueur < static_cast<size_t>(fin - p) ? longueur : static_cast<size_t>(fin - p);
  std::string texte(reinterpret_cast<const char*>(p), n);
  p += n;
  // OCILIB gives zero-terminated texts: what follows a zero byte is not seen.
  texte.resize(std::char_traits<char>::length(texte.c_str()));
  return texte.empty() ? std::nullopt : std::optional<std::string>(texte);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  if (taille < 2) return 0;
  const int retrait = donnees[0] & 1;
  const int echec = (donnees[0] & 2) ? donnees[1] % 16 : -1;
  const uint8_t* p = donnees + 2;
  const uint8_t* fin = donnees + taille;
  const std::string utilisateur = colonne(p, fin).value_or("");
  std::vector<ligne_fausse> lignes;
  while (p != fin) {
    std::optional<std::string> nom = colonne(p, fin);
    std::optional<std::string> texte = colonne(p, fin);
    lignes.push_back({nom, texte});
  }

  // What the section must hold, worked out here.
  std::vector<std::pair<std::string, uint32_t>> attendu;
  const size_t lues = echec >= 0 && static_cast<size_t>(echec) < lignes.size() ? static_cast<size_t>(echec) : lignes.size();
  bool fait = false;
  for (size_t i = 0; i < lues; ++i) {
    const std::string nom = lignes[i][0].value_or("");
    if (attendu.empty() || nom != attendu.back().first) {
      attendu.emplace_back(nom, 0);
      fait = false;
    }
    std::string texte = normaliser(lignes[i][1].value_or(""));
    if (retrait && !fait) {
      retirer_qualification(texte, utilisateur);
      fait = !texte.empty();
    }
    attendu.back().second = crc32_maj(attendu.back().second, texte);
  }

  faux_preparer(lignes, echec);
  fichier_sortie fichier;
  VERIFIER(sortie_ouvrir(fichier, chemin_temporaire()));
  liste l;
  contexte_section contexte;
  contexte.utilisateur = utilisateur;
  destination d;
  d.image = &fichier;
  d.comparaison = [&l](int, std::string_view nom, uint32_t crc, bool) { liste_ajouter(l, nom, crc, origine::base); };
  const section_decrite s = {PROCEDURE, {"select name, text from q", "select name, text from q"},
                             regroupement::par_nom, retrait ? texte_code : texte_groupee,
                             retrait ? definition_code : definition_groupee};
  const bool complet = lire_section(s, d, contexte) == lecture_section::lue;
  VERIFIER(sortie_installer(fichier));
  VERIFIER(complet == (echec < 0 || static_cast<size_t>(echec) >= lignes.size() + 1));

  // Every line end on disk is CR LF, those inside a name too.
  std::string lignes_image = "\n[PROCEDURE]\n***********\n\n";
  for (const auto& [nom, crc] : attendu) lignes_image += nom + "\t" + hexa8(crc) + "\n";
  std::string image;
  for (const char c : lignes_image) {
    if (c == '\n') image += '\r';
    image += c;
  }
  std::ifstream f(chemin_temporaire(), std::ios::binary);
  std::ostringstream lu;
  lu << f.rdbuf();
  VERIFIER(lu.str() == image);

  size_t i = 0;
  for (const element* e = l.premier; e != nullptr; e = e->suivant, ++i) {
    VERIFIER(i < attendu.size());
    VERIFIER(e->nom == attendu[i].first && e->crc_base == attendu[i].second && e->presence == 1);
  }
  VERIFIER(i == attendu.size());
  return 0;
}
