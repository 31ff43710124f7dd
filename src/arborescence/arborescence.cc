#include "arborescence/arborescence.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "commun/affichage.h"
#include "commun/messages.h"
#include "commun/noms.h"
#include "comparaison/chemin_objet.h"
#include "comparaison/lecture_definitions.h"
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

using dossiers_sections = std::array<dossier_section, kNombreSections>;

// Makes the folder of `d` when the run has not yet made or found it.
bool preparer_dossier(dossier_section& d, std::string& en_echec) {
  if (d.pret) return true;
  if (!dossier_creer(d.chemin)) {
    en_echec = d.chemin;
    return false;
  }
  d.pret = true;
  return true;
}

// Gives the object `nom` of the section `s` its file in `d`, holding
// `lignes` each ended by a line feed, unless it holds that already; an
// object whose file another took is only said. False on a failure, with the
// path in `en_echec`.
bool ecrire_objet(dossier_section& d, int s, const std::string& nom, const std::vector<std::string>& lignes,
                  std::string& contenu, bilan_arborescence& bilan, std::string& en_echec) {
  auto [place, nouveau] = d.fichiers.insert(chemin_objet(nom));
  if (!nouveau) {
    const std::string section = kNomsSections[s];
    afficher(vers_oem(formater(msg::kMemeFichier, (section + "/" + nom).c_str(),
                               (section + "/" + nom_objet(*place)).c_str())));
    return true;
  }
  const std::string& fichier = *place;
  contenu.clear();
  for (const std::string& l : lignes) contenu.append(l).push_back('\n');
  const std::string chemin = d.chemin + "/" + fichier;
  if (!preparer_dossier(d, en_echec)) return false;
  if (fichier_contient(d.chemin, fichier, contenu)) return true;
  fichier_sortie f;
  f.brut = true;
  if (sortie_ouvrir(f, chemin)) sortie_ecrire(f, contenu);
  if (f.flux == nullptr || !sortie_installer(f)) {
    en_echec = chemin;
    return false;
  }
  ++bilan.ecrits;
  return true;
}

// Writes the file of every object of `sections` in the definitions file
// `definitions`, stopping at the first failure.
bool ecrire_objets(const std::string& definitions, const sections_presentes& sections, dossiers_sections& dossiers,
                   bilan_arborescence& bilan, std::string& en_echec) {
  bool ok = true;
  std::string contenu;
  const auto voulu = [&](int s, const std::string&, uint32_t) { return ok && sections[static_cast<size_t>(s)]; };
  const auto recevoir = [&](int s, const std::string& nom, uint32_t, std::vector<std::string>& lignes) {
    ok = ecrire_objet(dossiers[static_cast<size_t>(s)], s, nom, lignes, contenu, bilan, en_echec);
  };
  if (lire_definitions(definitions, voulu, recevoir) != 1 && ok) {
    en_echec = definitions;
    return false;
  }
  return ok;
}

// Removes from the folder of `d` the files that no object of the run stands
// for, and the folder when it is then empty.
bool retirer_les_autres(const dossier_section& d, std::vector<std::string>& presents, bilan_arborescence& bilan,
                        std::string& en_echec) {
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
  return true;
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
  dossiers_sections dossiers;
  for (int s = 0; s < kNombreSections; ++s) dossiers[static_cast<size_t>(s)].chemin = dossier + "/" + kNomsSections[s];
  if (!ecrire_objets(definitions, sections, dossiers, bilan, en_echec)) return false;
  // What no object of the run stands for goes, in the run's folders only.
  std::vector<std::string> presents;
  for (int s = 0; s < kNombreSections; ++s) {
    const dossier_section& d = dossiers[static_cast<size_t>(s)];
    if (!sections[static_cast<size_t>(s)] || !dossier_existe(d.chemin)) continue;
    if (!retirer_les_autres(d, presents, bilan, en_echec)) return false;
  }
  return true;
}
