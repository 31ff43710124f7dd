#include "comparaison/lecture_image.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct fermer_fichier {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads a file line by line, lines of any length, each without its line end.
class lecteur_lignes {
 public:
  explicit lecteur_lignes(std::FILE* f) : fichier_(f), tampon_(1 << 20) {}

  // The next line into `ligne`; false at the end of the file or on an error.
  bool suivante(std::string& ligne) {
    ligne.clear();
    bool lu = false;
    for (;;) {
      if (debut_ == fin_) {
        if (fin_fichier_) return lu;
        fin_ = std::fread(tampon_.data(), 1, tampon_.size(), fichier_);
        debut_ = 0;
        if (fin_ < tampon_.size()) fin_fichier_ = true;
        if (fin_ == 0) return lu;
      }
      lu = true;
      const char* d = tampon_.data() + debut_;
      const void* lf = std::memchr(d, '\n', fin_ - debut_);
      if (lf == nullptr) {
        ligne.append(d, fin_ - debut_);
        debut_ = fin_;
        continue;
      }
      const size_t n = static_cast<size_t>(static_cast<const char*>(lf) - d);
      ligne.append(d, n);
      debut_ += n + 1;
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      return true;
    }
  }

  bool erreur() const { return std::ferror(fichier_) != 0; }

 private:
  std::FILE* fichier_;
  std::vector<char> tampon_;
  size_t debut_ = 0;
  size_t fin_ = 0;
  bool fin_fichier_ = false;
};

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
               sections_presentes* vues) {
  if (nom.empty()) return 0;
  std::unique_ptr<std::FILE, fermer_fichier> fichier(std::fopen(nom.c_str(), "rb"));
  if (!fichier) return 0;
  return lire_image_flux(fichier.get(), listes, actives, vues);
}

int lire_image_flux(std::FILE* fichier, listes_sections& listes, const sections_presentes& actives,
                    sections_presentes* vues) {
  if (vues != nullptr) vues->fill(false);
  lecteur_lignes lecteur(fichier);
  liste* courante = nullptr;
  std::string ligne;
  std::string nom_entree;
  while (lecteur.suivante(ligne)) {
    if (canonique_vide(ligne)) continue;
    if (ligne[0] == '[') {
      const int s = section_de_l_entete(ligne);
      if (s >= 0) {
        const size_t i = static_cast<size_t>(s);
        // The entries of a section this run does not write are passed over.
        courante = actives[i] ? &listes[i] : nullptr;
        if (vues != nullptr) (*vues)[i] = true;
      }
      continue;
    }
    const std::string::size_type tab = ligne.find('\t');
    if (tab == std::string::npos) continue;
    if (courante == nullptr) continue;
    nom_entree.assign(ligne, 0, tab);
    liste_ajouter(*courante, nom_entree, hexa_vers_entier(std::string_view(ligne).substr(tab + 1)), 2);
  }
  return lecteur.erreur() ? 0 : 1;
}
