#include "arborescence/arborescence.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "commun/affichage.h"
#include "comparaison/chemin_objet.h"
#include "comparaison/lecture_definitions.h"
#include "commun/messages.h"
#include "commun/noms.h"
#include "plateforme/console.h"
#include "plateforme/dossiers.h"
#include "plateforme/fichier_sortie.h"

namespace {

// File names hashed and compared without regard to case (A to Z as a to z).
struct hachage_sans_casse {
  size_t operator()(const std::string& nom) const { return static_cast<size_t>(empreinte(nom, true)); }
};
struct egal_sans_casse {
  bool operator()(const std::string& a, const std::string& b) const { return comparer_noms(a, b) == 0; }
};

// One section's folder and the file names of the objects the run gave it,
// one for any names equal without regard to case.
struct dossier_section {
  std::string chemin;
  bool pret = false;  // made, or found there
  std::unordered_set<std::string, hachage_sans_casse, egal_sans_casse> fichiers;
};

// Whether the file `nom` found in `d` stands for an object of the run.
bool attendu(const dossier_section& d, const std::string& nom) {
  const auto trouve = d.fichiers.find(nom);
  return trouve != d.fichiers.end() && (noms_sans_casse() || *trouve == nom);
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
  const auto voulu = [&](int s, const std::string&, uint32_t) { return ok && sections[static_cast<size_t>(s)]; };
  const auto recevoir = [&](int s, const std::string& nom, uint32_t, std::vector<std::string>& lignes) {
    dossier_section& d = dossiers[static_cast<size_t>(s)];
    auto [place, nouveau] = d.fichiers.insert(chemin_objet(nom));
    if (!nouveau) {
      const std::string section = kNomsSections[s];
      afficher(vers_oem(formater(msg::kMemeFichier, (section + "/" + nom).c_str(),
                                 (section + "/" + nom_objet(*place)).c_str())));
      return;
    }
    const std::string& fichier = *place;
    contenu.clear();
    for (const std::string& l : lignes) contenu.append(l).push_back('\n');
    const std::string chemin = d.chemin + "/" + fichier;
    if (!d.pret) {
      if (!dossier_creer(d.chemin)) {
        ok = false;
        en_echec = d.chemin;
        return;
      }
      d.pret = true;
    }
    if (fichier_contient(d.chemin, fichier, contenu)) return;
    fichier_sortie f;
    f.brut = true;
    if (sortie_ouvrir(f, chemin)) sortie_ecrire(f, contenu);
    if (f.flux == nullptr || !sortie_installer(f)) {
      ok = false;
      en_echec = chemin;
      return;
    }
    ++bilan.ecrits;
  };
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
    bool effaces = false;
    for (const std::string& nom : presents) {
      if (attendu(d, nom)) continue;
      if (!fichier_effacer(d.chemin + "/" + nom)) {
        en_echec = d.chemin + "/" + nom;
        return false;
      }
      ++bilan.supprimes;
      effaces = true;
    }
    // A folder that held an object's file, or nothing removed, is not empty.
    if (effaces && d.fichiers.empty() && !dossier_lister(d.chemin, presents, vide)) {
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
