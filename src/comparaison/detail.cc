#include "comparaison/detail.h"

#include <dtl/dtl.hpp>

#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "commun/messages.h"
#include "commun/noms.h"
#include "comparaison/chemin_objet.h"
#include "comparaison/lecture_definitions.h"

namespace {

// A hash of a section and a name, without regard to case or with it, to
// pass over at little cost the objects that the detail does not need.
uint64_t empreinte(int section, std::string_view nom, bool sans_casse) {
  return ::empreinte(nom, sans_casse, kDebutEmpreinte ^ static_cast<unsigned int>(section));
}

std::string entete_hunk(long long debut, long long nombre) {
  // An empty range names the line before it; a range of one line has no count.
  if (nombre == 0) return std::to_string(debut) + ",0";
  if (nombre == 1) return std::to_string(debut + 1);
  return std::to_string(debut + 1) + "," + std::to_string(nombre);
}

}  // namespace

std::string hunks_unifies(const std::vector<std::string>& ancienne,
                          const std::vector<std::string>& nouvelle) {
  dtl::Diff<std::string, std::vector<std::string>> diff(ancienne, nouvelle);
  diff.onHuge();
  diff.compose();
  struct operation {
    dtl::edit_t genre;
    const std::string* ligne;
  };
  const auto sequence = diff.getSes().getSequence();
  std::vector<operation> ops;
  ops.reserve(sequence.size());
  for (const auto& [ligne, info] : sequence) ops.push_back({info.type, &ligne});

  const long long contexte = 3;
  std::string sortie;
  const long long n = static_cast<long long>(ops.size());
  long long ancien_avant = 0, nouveau_avant = 0;  // lines before ops[k]
  long long k = 0;
  while (k < n) {
    if (ops[static_cast<size_t>(k)].genre == dtl::SES_COMMON) {
      ++ancien_avant;
      ++nouveau_avant;
      ++k;
      continue;
    }
    // A hunk: from `contexte` common lines before the change to `contexte`
    // after the last change that is at most 2 * contexte lines from the next.
    long long debut = k;
    long long recul = 0;
    while (debut > 0 && recul < contexte && ops[static_cast<size_t>(debut - 1)].genre == dtl::SES_COMMON) {
      --debut;
      ++recul;
    }
    long long fin = k;  // one past the last change
    long long i = k;
    while (i < n) {
      if (ops[static_cast<size_t>(i)].genre != dtl::SES_COMMON) {
        fin = ++i;
        continue;
      }
      long long communes = 0;
      while (i < n && ops[static_cast<size_t>(i)].genre == dtl::SES_COMMON) {
        ++communes;
        ++i;
      }
      if (i >= n || communes > 2 * contexte) break;
    }
    long long bout = fin;
    while (bout < n && bout - fin < contexte) ++bout;
    long long nb_ancien = 0, nb_nouveau = 0;
    std::string corps;
    for (long long j = debut; j < bout; ++j) {
      const operation& op = ops[static_cast<size_t>(j)];
      const char marque = op.genre == dtl::SES_COMMON ? ' ' : op.genre == dtl::SES_DELETE ? '-' : '+';
      if (op.genre != dtl::SES_ADD) ++nb_ancien;
      if (op.genre != dtl::SES_DELETE) ++nb_nouveau;
      corps += marque;
      corps += *op.ligne;
      corps += '\n';
    }
    sortie += "@@ -" + entete_hunk(ancien_avant - recul, nb_ancien) + " +" +
              entete_hunk(nouveau_avant - recul, nb_nouveau) + " @@\n" + corps;
    // Count the lines up to `bout` and go on from there.
    for (long long j = k; j < bout; ++j) {
      const dtl::edit_t g = ops[static_cast<size_t>(j)].genre;
      if (g != dtl::SES_ADD) ++ancien_avant;
      if (g != dtl::SES_DELETE) ++nouveau_avant;
    }
    k = bout;
  }
  return sortie;
}

std::vector<difference_detaillee> lister_differences(const listes_sections& listes,
                                                     const sections_presentes& comparees) {
  std::vector<difference_detaillee> differences;
  for (int s = 0; s < kNombreSections; ++s) {
    if (!comparees[static_cast<size_t>(s)]) continue;
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
      if (!element_differe(*e)) continue;
      difference_detaillee d;
      d.section = s;
      d.e = e;
      differences.push_back(std::move(d));
    }
  }
  return differences;
}

void preparer_detail(std::vector<difference_detaillee>& differences, listes_sections& listes,
                     const std::string& anciennes, const std::string& nouvelles) {
  // The file's side by the element its entry went to, as the lists merged
  // it; the database's by name as fetched, several objects of one name in
  // order.
  std::unordered_map<const element*, size_t> cote_fichier;
  std::map<std::pair<int, std::string>, std::vector<size_t>> cote_base;
  std::unordered_set<uint64_t> empreintes_fichier, empreintes_base;
  for (size_t i = 0; i < differences.size(); ++i) {
    const element& e = *differences[i].e;
    const std::string nom(e.nom);
    const int s = differences[i].section;
    if (etat(e) != etat_objet::seulement_base) {
      cote_fichier[&e] = i;
      empreintes_fichier.insert(empreinte(s, nom, true));
    }
    if (etat(e) != etat_objet::seulement_fichier) {
      cote_base[{s, nom}].push_back(i);
      empreintes_base.insert(empreinte(s, nom, false));
    }
  }

  difference_detaillee* courante = nullptr;
  lire_definitions(
      anciennes,
      [&](int section, const std::string& nom, uint32_t crc) {
        if (empreintes_fichier.count(empreinte(section, nom, true)) == 0) return false;
        auto it = cote_fichier.find(liste_element_du_fichier(listes[static_cast<size_t>(section)], nom));
        if (it == cote_fichier.end()) return false;
        courante = &differences[it->second];
        // The file's last entry of a name decides, as in the lists.
        courante->ancienne.clear();
        courante->ancienne_connue = false;
        return crc == courante->e->crc_fichier;
      },
      [&](int, const std::string&, uint32_t, std::vector<std::string>& lignes) {
        courante->ancienne.swap(lignes);
        courante->ancienne_connue = true;
      });
  lire_definitions(
      nouvelles,
      [&](int section, const std::string& nom, uint32_t crc) {
        if (empreintes_base.count(empreinte(section, nom, false)) == 0) return false;
        auto it = cote_base.find({section, nom});
        if (it == cote_base.end()) return false;
        for (size_t i : it->second) {
          if (!differences[i].nouvelle_connue && differences[i].e->crc_base == crc) {
            courante = &differences[i];
            return true;
          }
        }
        return false;
      },
      [&](int, const std::string&, uint32_t, std::vector<std::string>& lignes) {
        courante->nouvelle.swap(lignes);
        courante->nouvelle_connue = true;
      });
}

void preparer_hunks(std::vector<difference_detaillee>& differences, bool colonnes) {
  const std::vector<std::string> aucune;
  for (difference_detaillee& d : differences) {
    const bool dans_fichier = etat(*d.e) != etat_objet::seulement_base;
    const bool dans_base = etat(*d.e) != etat_objet::seulement_fichier;
    d.inconnue = (dans_fichier && !d.ancienne_connue) || (dans_base && !d.nouvelle_connue);
    if (!d.inconnue) d.hunks = hunks_unifies(dans_fichier ? d.ancienne : aucune, dans_base ? d.nouvelle : aucune);
    if (colonnes && !d.inconnue && d.section == TABLE && dans_fichier && dans_base)
      d.colonnes_lues = changements_colonnes(d.ancienne, d.nouvelle, d.colonnes);
    // Of the definitions, only the previous ones are read again (-b), and
    // the types' new ones, which say whether a type is a subtype, and the
    // triggers', which say whether their status alone changed, and the
    // sequences', whose bounds hold the current value.
    if (d.section != TYPE && d.section != TRIGGER && d.section != SEQUENCE)
      std::vector<std::string>().swap(d.nouvelle);
  }
}

void ecrire_detail(fichier_sortie& fichier, const std::vector<difference_detaillee>& differences) {
  for (const difference_detaillee& d : differences) {
    const element& e = *d.e;
    const std::string section = kNomsSections[d.section];
    const std::string nom(e.nom);
    std::string texte = "diff kelvane " + section + " " + nom + "\n" + sommes_difference(e) + "\n";
    if (d.inconnue) {
      texte += msg::kDefinitionInconnue;
      sortie_ecrire(fichier, texte);
      continue;
    }
    const std::string chemin = section + "/" + chemin_objet(nom);
    if (!d.hunks.empty()) {
      texte += "--- " + (etat(e) != etat_objet::seulement_base ? "a/" + chemin : std::string("/dev/null")) + "\t\n";
      texte += "+++ " + (etat(e) != etat_objet::seulement_fichier ? "b/" + chemin : std::string("/dev/null")) + "\t\n";
      texte += d.hunks;
    }
    sortie_ecrire(fichier, texte);
  }
}
