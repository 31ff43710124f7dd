/*
 * Updates the tree in two passes. The first reads the definitions and, through the `recevoir`
 * callback, writes the files that differ, noting in each section's dossier_section the names it
 * met. The second lists the folders of the run's sections and removes what those notes do not
 * account for. The order matters: removal starts only once the definitions have been read to the
 * end, or objects not yet read would pass for dropped ones and lose their files.
 */
#include "comparaison/arborescence.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "affichage.h"
#include "comparaison/detail.h"
#include "comparaison/lecteur_lignes.h"
#include "comparaison/lecture_definitions.h"
#include "messages.h"
#include "plateforme/console.h"
#include "plateforme/dossiers.h"
#include "plateforme/fichier_sortie.h"

namespace {

// A key for comparing only, files keep their own case on disk. Only a to z are folded; other bytes
// stay as they are.
std::string sans_casse(const std::string& nom) {
  std::string cle = nom;
  for (char& c : cle) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return cle;
}

// Whether the file `chemin` holds exactly `contenu`.
bool contient_deja(const std::string& chemin, const std::string& contenu) {
  std::unique_ptr<std::FILE, fermer_fichier> f(std::fopen(chemin.c_str(), "rb"));
  if (!f) return false;
  // The extra byte reveals a longer file: for 10 bytes of contents 11 are asked for, and a file of
  // 11 or more gives n = 11, not 10.
  std::vector<char> lu(contenu.size() + 1);
  const size_t n = std::fread(lu.data(), 1, lu.size(), f.get());
  return n == contenu.size() && std::memcmp(lu.data(), contenu.data(), n) == 0;
}

// One section's folder and the objects the run gave it.
struct dossier_section {
  std::string chemin;
  bool pret = false;  // made, or found there
  // For each file name without regard to case, "SECTION/NAME" of the
  // object that has it.
  std::unordered_map<std::string, std::string> par_cle;
  std::unordered_set<std::string> fichiers;  // the objects' file names
};

// Whether the file `nom` found in `d` stands for an object of the run.
bool attendu(const dossier_section& d, const std::string& nom) {
  // With "FOO" noted and "Foo" on disk, the file is kept where names ignore case, and counts as a
  // leftover where they do not.
  return noms_sans_casse() ? d.par_cle.count(sans_casse(nom)) != 0 : d.fichiers.count(nom) != 0;
}

}  // namespace

bool arborescence_mettre_a_jour(const std::string& dossier, const std::string& definitions,
                                const sections_presentes& sections, bilan_arborescence& bilan,
                                std::string& en_echec) {
  bilan = bilan_arborescence{};
  if (!dossier_creer(dossier)) {
    en_echec = dossier;
    return false;
  }
  std::array<dossier_section, kNombreSections> dossiers;
  for (int s = 0; s < kNombreSections; ++s) dossiers[static_cast<size_t>(s)].chemin = dossier + "/" + kNomsSections[s];

  bool ok = true;
  std::string contenu;
  // After a failure `ok` turns every further object down, so `en_echec` keeps the first path.
  const auto voulu = [&](int s, const std::string&, uint32_t) { return ok && sections[static_cast<size_t>(s)]; };
  const auto recevoir = [&](int s, const std::string& nom, uint32_t, std::vector<std::string>& lignes) {
    dossier_section& d = dossiers[static_cast<size_t>(s)];
    const std::string fichier = chemin_objet(nom);
    const std::string objet = std::string(kNomsSections[s]) + "/" + nom;
    auto [place, nouveau] = d.par_cle.emplace(sans_casse(fichier), objet);
    if (!nouveau) {
      afficher(vers_oem(formater(msg::kMemeFichier, objet.c_str(), place->second.c_str())));
      return;
    }
    d.fichiers.insert(fichier);
    contenu.clear();
    for (const std::string& l : lignes) contenu.append(l).push_back('\n');
    const std::string chemin = d.chemin + "/" + fichier;
    // Made at the first object only, so a section without objects gets no folder.
    if (!d.pret) {
      if (!dossier_creer(d.chemin)) {
        ok = false;
        en_echec = d.chemin;
        return;
      }
      d.pret = true;
    }
    if (contient_deja(chemin, contenu)) return;
    fichier_sortie f;
    f.brut = true;
    if (sortie_ouvrir(f, chemin)) sortie_ecrire(f, contenu);
    // The null `flux` covers a failed opening, where there is nothing to install.
    if (f.flux == nullptr || !sortie_installer(f)) {
      ok = false;
      en_echec = chemin;
      return;
    }
    ++bilan.ecrits;
  };
  // When `recevoir` has failed, `en_echec` already names the path at fault and must not be
  // replaced by the definitions file.
  if (lire_definitions(definitions, voulu, recevoir) != 1 && ok) {
    en_echec = definitions;
    return false;
  }
  if (!ok) return false;

  // What no object of the run stands for goes, in the run's folders only.
  std::vector<std::string> presents;
  for (int s = 0; s < kNombreSections; ++s) {
    const dossier_section& d = dossiers[static_cast<size_t>(s)];
    if (!sections[static_cast<size_t>(s)] || !dossier_existe(d.chemin)) continue;
    bool vide = false;
    if (!dossier_lister(d.chemin, presents, vide)) {
      en_echec = d.chemin;
      return false;
    }
    for (const std::string& nom : presents) {
      if (attendu(d, nom)) continue;
      if (!fichier_effacer(d.chemin + "/" + nom)) {
        en_echec = d.chemin + "/" + nom;
        return false;
      }
      ++bilan.supprimes;
    }
    // Listed again because `vide` dates from before the removals.
    if (!dossier_lister(d.chemin, presents, vide)) {
      en_echec = d.chemin;
      return false;
    }
    if (vide && !dossier_effacer(d.chemin)) {
      en_echec = d.chemin;
      return false;
    }
  }
  return true;
}
