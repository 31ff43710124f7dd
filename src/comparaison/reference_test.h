// Straightforward versions of the reader and of the lists, for the tests and
// the fuzz targets to check the program's against.
#ifndef KELVANE_COMPARAISON_REFERENCE_TEST_H_
#define KELVANE_COMPARAISON_REFERENCE_TEST_H_

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "comparaison/liste_chainee.h"
#include "image/section_image.h"

using vue_element = std::tuple<std::string, int, uint32_t, uint32_t>;  // nom, presence, base, fichier

// One section's list, walked from its first element for every entry: a
// file entry goes to the element of exactly its name at once; one that none
// bears waits for the end of the file (terminer), then goes to the element of
// exactly its name, else to the first of the database's of its name without
// regard to case that no entry of the file names exactly, else into a new
// element at its sorted place.
struct liste_simple {
  std::vector<vue_element> elements;
  std::vector<size_t> faits;     // for each element, when it was made
  std::vector<bool> nommes;      // for each element, whether a file entry names it exactly
  size_t dernier = SIZE_MAX;
  std::vector<std::pair<std::string, uint32_t>> attente;

  void ajouter(const std::string& nom, uint32_t crc, int index) {
    if (index == 1) {
      terminer();
      const size_t place = dernier == SIZE_MAX ? elements.size() : dernier + 1;
      inserer(place, vue_element{nom, 1, crc, 0});
      dernier = place;
      return;
    }
    if (!fusionner_exact(nom, crc)) attente.emplace_back(nom, crc);
  }

  void terminer() {
    for (const auto& [nom, crc] : attente) {
      if (fusionner_exact(nom, crc)) continue;
      size_t choisi = SIZE_MAX;
      for (size_t i = 0; i < elements.size(); ++i) {
        if ((std::get<1>(elements[i]) & 1) == 0 || nommes[i] || comparer_noms(std::get<0>(elements[i]), nom) != 0)
          continue;
        if (choisi == SIZE_MAX || faits[i] < faits[choisi]) choisi = i;
      }
      if (choisi != SIZE_MAX) {
        std::get<1>(elements[choisi]) += 2;
        std::get<3>(elements[choisi]) = crc;
        continue;
      }
      size_t place = 0;
      while (place < elements.size() && comparer_noms(std::get<0>(elements[place]), nom) <= 0) ++place;
      inserer(place, vue_element{nom, 2, 0, crc});
      if (elements.size() == 1) {
        dernier = 0;
      } else if (dernier != SIZE_MAX && place <= dernier) {
        ++dernier;
      }
    }
    attente.clear();
  }

 private:
  void inserer(size_t place, const vue_element& e) {
    elements.insert(elements.begin() + static_cast<long>(place), e);
    faits.insert(faits.begin() + static_cast<long>(place), faits.size());
    nommes.insert(nommes.begin() + static_cast<long>(place), false);
  }
  bool fusionner_exact(const std::string& nom, uint32_t crc) {
    size_t choisi = SIZE_MAX;
    for (size_t i = 0; i < elements.size(); ++i) {
      if (std::get<0>(elements[i]) == nom && (choisi == SIZE_MAX || faits[i] < faits[choisi])) choisi = i;
    }
    if (choisi == SIZE_MAX) return false;
    std::get<1>(elements[choisi]) += 2;
    std::get<3>(elements[choisi]) = crc;
    nommes[choisi] = true;
    return true;
  }
};

inline std::vector<vue_element> chaine(const liste& l) {
  std::vector<vue_element> v;
  for (const element* e = l.premier; e != nullptr; e = e->suivant)
    v.emplace_back(std::string(e->nom), e->presence, e->crc_base, e->crc_fichier);
  return v;
}

// The entries of an image file, as (section, name, checksum), read line by
// line by the rules of the format; those of the sections that -x adds only
// when `etendues`.
inline std::vector<std::tuple<int, std::string, uint32_t>> entrees_image(const std::string& fichier,
                                                                         bool etendues = false) {
  std::vector<std::tuple<int, std::string, uint32_t>> entrees;
  int section = -1;
  size_t debut = 0;
  while (debut < fichier.size()) {
    size_t fin = fichier.find('\n', debut);
    const bool terminee = fin != std::string::npos;
    if (!terminee) fin = fichier.size();
    std::string ligne = fichier.substr(debut, fin - debut);
    debut = fin + 1;
    if (terminee && !ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    bool vide = true;
    for (const char c : ligne) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u >= 0x21 && u <= 0x7F) vide = false;
    }
    if (vide) continue;
    if (ligne[0] == '[') {
      // A header of a section this build does not know ends the section.
      bool connue = false;
      for (int s = 0; s < kNombreSections; ++s) {
        if (ligne == "[" + std::string(kNomsSections[s]) + "]") {
          section = s < kNombreSectionsDeBase || etendues ? s : -1;
          connue = true;
        }
      }
      if (!connue && ligne.size() > 2 && ligne.back() == ']') section = -1;
      continue;
    }
    const size_t tab = ligne.rfind('\t');
    if (tab == std::string::npos || section < 0) continue;
    uint32_t crc = 0;
    for (size_t i = tab + 1; i < ligne.size(); ++i) {
      const char c = ligne[i];
      if (c >= '0' && c <= '9') crc = crc * 16u + static_cast<uint32_t>(c - '0');
      if (c >= 'a' && c <= 'f') crc = crc * 16u + static_cast<uint32_t>(c - 'a' + 10);
    }
    entrees.emplace_back(section, ligne.substr(0, tab), crc);
  }
  return entrees;
}

#endif  // KELVANE_COMPARAISON_REFERENCE_TEST_H_
