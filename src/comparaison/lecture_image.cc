#include "comparaison/lecture_image.h"

#include "comparaison/lecteur_lignes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Whether the canonical text of `ligne` is empty: no byte from 0x21 to 0x7F.
bool canonique_vide(const std::string& ligne) {
  for (const char c : ligne) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u <= 0x7F) return false;
  }
  return true;
}

// The section whose header line "[NAME]" `ligne` is, or -1.
int section_de_l_entete(const std::string& ligne) {
  if (ligne.size() < 2 || ligne.back() != ']') return -1;
  const std::string_view nom = std::string_view(ligne).substr(1, ligne.size() - 2);
  for (int s = 0; s < kNombreSections; ++s) {
    if (nom == kNomsSections[s]) return s;
  }
  return -1;
}

}  // namespace

uint32_t hexa_vers_entier(std::string_view texte) {
  uint32_t valeur = 0;
  for (const char c : texte) {
    if (c >= '0' && c <= '9') {
      valeur = valeur * 16u + static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      valeur = valeur * 16u + static_cast<uint32_t>(c - 'a' + 10);
    }
  }
  return valeur;
}

int lire_image(const std::string& nom, listes_sections& listes, const sections_presentes& actives,
               contenu_fichier* contenu, const filtre* regles) {
  if (nom.empty()) return 0;
  std::unique_ptr<std::FILE, fermer_fichier> fichier(std::fopen(nom.c_str(), "rb"));
  if (!fichier) return 0;
  return lire_image_flux(fichier.get(), listes, actives, contenu, regles);
}

int lire_image_flux(std::FILE* fichier, listes_sections& listes, const sections_presentes& actives,
                    contenu_fichier* contenu, const filtre* regles) {
  if (contenu != nullptr) *contenu = contenu_fichier{{}, {}, {}, contenu->avec_noms, {}};
  lecteur_lignes lecteur(fichier);
  liste* courante = nullptr;
  int section = 0;
  std::string ligne;
  // Each entry is merged once the next one is read, whose place in the name
  // table is meanwhile asked of the memory.
  struct entree {
    liste* l = nullptr;
    std::string nom;
    uint32_t crc = 0;
    bool laisse = false;
  } en_attente, suivante;
  auto fusionner = [](entree& e) {
    if (e.l != nullptr) liste_ajouter(*e.l, e.nom, e.crc, origine::fichier, e.laisse);
    e.l = nullptr;
  };
  while (lecteur.suivante(ligne)) {
    if (canonique_vide(ligne)) continue;
    if (ligne[0] == '[') {
      const int s = section_de_l_entete(ligne);
      if (s >= 0) {
        const size_t i = static_cast<size_t>(s);
        // The entries of a section this run does not write are passed over.
        courante = actives[i] ? &listes[i] : nullptr;
        section = s;
        if (contenu != nullptr && !contenu->vues[i]) {
          contenu->vues[i] = true;
          contenu->ordre.push_back(s);
        }
      } else if (ligne.size() > 2 && ligne.back() == ']') {
        // A section of a newer build: its entries compare with nothing.
        courante = nullptr;
        if (contenu != nullptr) {
          std::string nom_section = ligne.substr(1, ligne.size() - 2);
          if (std::find(contenu->inconnues.begin(), contenu->inconnues.end(), nom_section) == contenu->inconnues.end())
            contenu->inconnues.push_back(std::move(nom_section));
        }
      }
      continue;
    }
    // A checksum holds no tab; a name may.
    const std::string::size_type tab = ligne.rfind('\t');
    if (tab == std::string::npos) continue;
    if (courante == nullptr) continue;
    suivante.l = courante;
    suivante.nom.assign(ligne, 0, tab);
    suivante.laisse = regles != nullptr && filtre_laisse(*regles, section, suivante.nom);
    if (contenu != nullptr && contenu->avec_noms) contenu->noms.emplace(section, suivante.nom);
    suivante.crc = hexa_vers_entier(std::string_view(ligne).substr(tab + 1));
    liste_preparer(*courante, suivante.nom);
    fusionner(en_attente);
    std::swap(en_attente, suivante);
  }
  fusionner(en_attente);
  for (liste& l : listes) liste_terminer_fusion(l);
  return lecteur.erreur() ? 0 : 1;
}
