#include "image/section_colonnes.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "image/canonique.h"
#include "image/console_section.h"
#include "image/crc32.h"
#include "image/definitions.h"
#include "image/fichier_image.h"
#include "image/lecture_oci.h"
#include "image/section_image.h"

namespace {

using ligne_lue = std::vector<std::string>;  // column k at index k - 1

// The columns of a CONSTRAINT row and of a CHECK row.
enum : unsigned int {
  kTable = 1, kNomContrainte = 2, kGenere = 3,
  kType = 4, kColonne = 5, kProprietaireCible = 6, kTableCible = 7, kContrainteCible = 8,
  kConditionCheck = 7,
};

bool nom_genere(const ligne_lue& v) { return v[kGenere - 1] == "GENERATED NAME"; }

void lire_ligne(curseur& c, const section_colonnes& s, ligne_lue& v) {
  v.resize(s.colonnes);
  for (unsigned int k = 1; k <= s.colonnes; ++k) {
    const std::string_view t = k == s.colonne_long ? curseur_long(c, k) : curseur_texte(c, k);
    v[k - 1].assign(t.data(), t.size());
  }
}

// The columns whose text makes a row's, in order.
std::vector<unsigned int> colonnes_du_texte(const section_colonnes& s, const ligne_lue& v) {
  switch (s.noms) {
    case nommage::contrainte:
      // The referenced table when the query sees it, else the constraint.
      return {kType, kColonne, kProprietaireCible,
              v[kTableCible - 1].empty() ? kContrainteCible : kTableCible, 9, 10, 11, 12};
    case nommage::verification:
      return {4, 5, 6, kConditionCheck};
    case nommage::premiere_colonne:
      break;
  }
  std::vector<unsigned int> colonnes;
  for (unsigned int k = 2; k <= s.colonnes; ++k) colonnes.push_back(k);
  return colonnes;
}

// Calls `f` with each column of the row's text (its number and value) and
// `joindre` between two: the owner's own name counts as empty, as its
// qualifier does in code.
template <typename F, typename J>
void pour_chaque_colonne(const section_colonnes& s, const ligne_lue& v, const contexte_section& contexte,
                         F f, J joindre) {
  bool premiere = true;
  for (const unsigned int k : colonnes_du_texte(s, v)) {
    if (!premiere) joindre();
    premiere = false;
    const std::string& valeur = v[k - 1];
    if (k == s.colonne_proprietaire && valeur == contexte.proprietaire) continue;
    f(k, valeur);
  }
}

// Appends the canonical text of the row `v` to `texte`.
void ajouter_texte_ligne(const section_colonnes& s, const ligne_lue& v,
                         const contexte_section& contexte, std::string& texte) {
  std::string morceau;
  pour_chaque_colonne(
      s, v, contexte,
      [&](unsigned int k, const std::string& valeur) {
        morceau.clear();
        normaliser_ajouter(valeur, morceau);
        if (k == s.colonne_long && s.retrait_long) retirer_qualification(morceau, contexte.utilisateur);
        if (k == s.colonne_long && s.identites) sans_numero_identite(morceau);
        texte += morceau;
      },
      [&] { texte.push_back('-'); });
}

// -s: appends the row's columns as fetched, joined with "-", split at
// their line feeds.
void ajouter_definition_ligne(const section_colonnes& s, const ligne_lue& v,
                              const contexte_section& contexte, std::string& lignes) {
  std::string texte;
  pour_chaque_colonne(
      s, v, contexte, [&](unsigned int, const std::string& valeur) { texte += valeur; },
      [&] { texte.push_back('-'); });
  ajouter_lignes(texte, lignes);
}

// The rows of one key read so far.
struct objet_lu {
  std::string cle;
  std::string texte;             // the canonical texts of its rows, one after the other
  uint32_t crc = 0;              // their checksum
  std::vector<std::string> cle_colonnes;  // CONSTRAINT: the key columns, in position order
  ligne_lue premiere;            // its first row
  std::string lignes;  // -s: its definition, as the file holds it
};

std::string cle_de(const section_colonnes& s, const ligne_lue& v) {
  if (s.noms == nommage::premiere_colonne) return v[0];
  return v[kTable - 1] + '\0' + v[kNomContrainte - 1];
}

// True when `condition` is exactly "COLUMN" IS NOT NULL, as Oracle words the
// checks it makes for NOT NULL columns.
bool est_non_nul_genere(const std::string& condition) {
  const std::string suite = " IS NOT NULL";
  if (condition.size() < 2 + suite.size() || condition[0] != '"') return false;
  const std::string::size_type fin = condition.find('"', 1);
  return fin != std::string::npos && fin > 1 && condition.compare(fin + 1, std::string::npos, suite) == 0;
}

// The name of a finished CONSTRAINT or CHECK object; false when it is left out.
bool nom_derive(const section_colonnes& s, const objet_lu& o, std::string& nom) {
  const ligne_lue& v = o.premiere;
  nom = v[kTable - 1] + ".";
  if (!nom_genere(v)) {
    nom += v[kNomContrainte - 1];
    return true;
  }
  if (s.noms == nommage::verification) {
    const std::string& condition = v[kConditionCheck - 1];
    if (est_non_nul_genere(condition)) return false;
    nom += "C:" + hexa8(crc32_maj(0, normaliser(condition)));
    return true;
  }
  nom += v[kType - 1] + "(";
  for (std::size_t i = 0; i < o.cle_colonnes.size(); ++i) {
    if (i > 0) nom += ",";
    nom += o.cle_colonnes[i];
  }
  nom += ")";
  if (v[kType - 1] == "R") {
    nom += "->";
    nom += !v[kTableCible - 1].empty() ? v[kTableCible - 1]
                                        : v[kProprietaireCible - 1] + "." + v[kContrainteCible - 1];
  }
  return true;
}

// The objects of a section with derived names, kept until its end, since a
// later one may bear the name of an earlier one.
struct objets_nommes {
  struct contrainte {
    std::string texte;                // its rows' canonical texts
    std::string lignes;  // -s: its definition, as the file holds it
    bool operator<(const contrainte& autre) const { return texte < autre.texte; }
  };
  struct objet {
    std::string nom;
    bool garde;  // whether the rules keep it
    std::vector<contrainte> textes;
  };
  std::vector<objet> objets;
  std::unordered_map<std::string, std::size_t> par_nom;
};

}  // namespace

bool extraire_colonnes(const section_colonnes& s, destination& d, const contexte_section& contexte) {
  const std::string nom_section = kNomsSections[s.section];
  destination_section(d, s.section);
  const bool derives = s.noms != nommage::premiere_colonne;
  int nombre = 0;
  objets_nommes nommes;
  objet_lu o;
  bool en_cours = false;
  bool garde = false;  // the rules keep the object at hand (names read as fetched)
  ligne_lue v;

  auto terminer = [&]() {
    if (!en_cours) return;
    en_cours = false;
    if (!derives) {
      destination_ecrire(d, s.section, o.cle, o.crc, o.lignes, garde);
      if (garde) ++nombre;
      return;
    }
    std::string nom;
    if (!nom_derive(s, o, nom)) return;
    auto [it, nouveau] = nommes.par_nom.emplace(nom, nommes.objets.size());
    if (nouveau) {
      const bool garde_nom = destination_garder(d, s.section, nom);
      if (garde_nom) afficher_progression(nom_section, nom, contexte.silencieux);
      nommes.objets.push_back({nom, garde_nom, {}});
    }
    objets_nommes::objet& objet = nommes.objets[it->second];
    if (objet.garde) objet.textes.push_back({std::move(o.texte), std::move(o.lignes)});
  };

  curseur c;
  if (curseur_creer(c, contexte.connexion)) {
    using namespace ocilib;
    if (s.colonne_long != 0) OCI_SetLongMaxSize(c.stmt, 1000000);
    OCI_SetFetchSize(c.stmt, 2000);
    OCI_SetPrefetchSize(c.stmt, 2000);
    OCI_SetPrefetchMemory(c.stmt, 200000);
    if (curseur_executer(c, s.requete, contexte)) {
      std::string texte_ligne;
      while (curseur_suivant(c)) {
        lire_ligne(c, s, v);
        std::string cle = cle_de(s, v);
        if (!en_cours || cle != o.cle) {
          terminer();
          o = objet_lu{};
          o.cle = std::move(cle);
          o.premiere = v;
          en_cours = true;
          if (!derives) {
            garde = destination_garder(d, s.section, o.cle);
            if (garde) afficher_progression(nom_section, o.cle, contexte.silencieux);
          }
        }
        if (!derives && !garde) continue;
        texte_ligne.clear();
        ajouter_texte_ligne(s, v, contexte, texte_ligne);
        if (contexte.definitions) ajouter_definition_ligne(s, v, contexte, o.lignes);
        if (derives) {
          o.texte += texte_ligne;
          if (s.noms == nommage::contrainte) o.cle_colonnes.push_back(v[kColonne - 1]);
        } else {
          o.crc = crc32_maj(o.crc, texte_ligne);
        }
      }
    }
  }
  curseur_liberer(c);
  terminer();
  for (objets_nommes::objet& objet : nommes.objets) {
    if (!objet.garde) {
      destination_ecrire(d, s.section, objet.nom, 0, {}, false);
      continue;
    }
    std::stable_sort(objet.textes.begin(), objet.textes.end());
    uint32_t crc = 0;
    std::string lignes;
    for (const objets_nommes::contrainte& t : objet.textes) {
      crc = crc32_maj(crc, t.texte);
      lignes += t.lignes;
    }
    destination_ecrire(d, s.section, objet.nom, crc, lignes, true);
    ++nombre;
  }
  afficher_fin_section(nom_section, nombre, c.erreur, contexte.silencieux);
  return !c.erreur.survenue;
}
