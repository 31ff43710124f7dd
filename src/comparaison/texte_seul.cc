#include "comparaison/texte_seul.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comparaison/lecture_definitions.h"

namespace {

// Once on each side, with the same checksum.
bool meme_somme(const element& e) { return e.presence == 3 && e.crc_base == e.crc_fichier; }

}  // namespace

void marquer_texte_seul(listes_sections& listes, const sections_presentes& comparees, const std::string& anciennes,
                        const std::string& nouvelles) {
  // The hash of each such element's previous definition, by its place in
  // its list's storage; 0 for none.
  std::array<std::vector<uint64_t>, kNombreSections> precedentes;
  uint64_t* place = nullptr;
  element* courant = nullptr;
  // Both files mostly follow the database's order, which is that of the
  // elements in storage: the element after the last one found is tried
  // first.
  std::array<size_t, kNombreSections> suivant{};
  const auto trouver = [&](liste& l, size_t i, const std::string& nom, bool fichier) {
    element* e = nullptr;
    if (suivant[i] < l.elements.size() && l.elements[suivant[i]].nom == nom) {
      e = &l.elements[suivant[i]];
    } else {
      e = fichier ? liste_element_du_fichier(l, nom) : liste_element_nomme(l, nom);
    }
    if (e != nullptr) suivant[i] = e->rang + 1u;
    return e;
  };
  const auto voulu = [&](int s, const std::string& nom, uint32_t crc, bool fichier) {
    const size_t i = static_cast<size_t>(s);
    if (!comparees[i]) return false;
    liste& l = listes[i];
    element* e = trouver(l, i, nom, fichier);
    if (e == nullptr || !meme_somme(*e) || crc != e->crc_base) return false;
    std::vector<uint64_t>& v = precedentes[i];
    if (fichier && v.empty()) v.assign(l.elements.size(), 0);
    if (!fichier && (v.empty() || v[e->rang] == 0)) return false;
    place = &v[e->rang];
    courant = e;
    return true;
  };
  if (lire_empreintes_definitions(
          anciennes, [&](int s, const std::string& nom, uint32_t crc) { return voulu(s, nom, crc, true); },
          [&](uint64_t h) { *place = h == 0 ? 1 : h; }) != 1)
    return;
  std::vector<element*> marques;
  suivant.fill(0);
  const int lu = lire_empreintes_definitions(
      nouvelles, [&](int s, const std::string& nom, uint32_t crc) { return voulu(s, nom, crc, false); },
      [&](uint64_t h) {
        if (*place != (h == 0 ? 1 : h)) marques.push_back(courant);
      });
  if (lu != 1) return;
  for (element* e : marques) e->presence |= kTexteSeul;
}
