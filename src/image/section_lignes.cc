/*
 * Runs a section's query and folds consecutive rows with the same first column into one object,
 * with a running checksum and, when definitions are wanted, its rows set aside. An object is
 * written when the name changes or the rows end, so a name's rows must come together.
 */
#include "image/section_lignes.h"

#include <cstdint>

#include "image/console_section.h"
#include "image/crc32.h"
#include "image/definitions.h"
#include "image/lecture_oci.h"
#include "image/section_image.h"

bool extraire_lignes(const section_lignes& s, destination& d, const contexte_section& contexte) {
  const std::string nom_section = kNomsSections[s.section];
  destination_section(d, s.section);
  int nombre = 0;
  std::string nom;
  bool en_cours = false, garde = false;
  uint32_t crc = 0;
  std::vector<rang_lu> rangs;
  std::string texte;

  // Does nothing when no object is open, so the first row and an empty result need no special
  // case. An object not kept is still passed on, with checksum 0 and no body.
  const auto terminer = [&]() {
    if (!en_cours) return;
    en_cours = false;
    std::string corps;
    if (garde && contexte.definitions) ajouter_lignes(s.definition(rangs), corps);
    destination_ecrire(d, s.section, nom, garde ? crc : 0, corps, garde);
    if (garde) ++nombre;
  };

  curseur c;
  if (curseur_creer(c, contexte.connexion)) {
    using namespace ocilib;
    OCI_SetFetchSize(c.stmt, 2000);
    OCI_SetPrefetchSize(c.stmt, 2000);
    OCI_SetPrefetchMemory(c.stmt, 200000);
    if (curseur_executer(c, s.requete, contexte)) {
      rang_lu v(s.colonnes);
      while (curseur_suivant(c)) {
        for (unsigned int k = 1; k <= s.colonnes; ++k) v[k - 1] = std::string(curseur_texte(c, k));
        if (!en_cours || v[0] != nom) {
          terminer();
          nom = v[0];
          en_cours = true;
          crc = 0;
          rangs.clear();
          garde = destination_garder(d, s.section, nom);
          if (garde) afficher_progression(nom_section, nom, contexte.silencieux);
        }
        if (!garde) continue;
        texte.clear();
        s.texte(v, texte);
        crc = crc32_maj(crc, texte);
        if (contexte.definitions) rangs.push_back(v);
      }
    }
  }
  curseur_liberer(c);
  // The last object has no next name to close it.
  terminer();
  afficher_fin_section(nom_section, nombre, c.erreur, contexte.silencieux);
  return !c.erreur.survenue;
}
