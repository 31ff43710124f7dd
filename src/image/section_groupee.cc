#include "image/section_groupee.h"

#include <cstdint>
#include <string>

#include "image/canonique.h"
#include "image/console_section.h"
#include "image/crc32.h"
#include "image/definitions.h"
#include "image/lecture_oci.h"
#include "image/section_image.h"

using namespace ocilib;

bool section_groupee(int section, destination& d, const requete_section& requete, int retrait,
                     const contexte_section& contexte) {
  const std::string nom_section = kNomsSections[section];
  destination_section(d, section);

  std::string nom_courant;
  bool objet_en_cours = false;
  bool garde = false;  // whether the rules keep the object at hand
  std::string texte_courant;
  uint32_t crc = 0;
  int nombre = 0;
  bool retrait_fait = false;
  std::string lignes;  // -s: the object's definition, as the file holds it
  auto ecrire_objet = [&]() {
    destination_ecrire(d, section, nom_courant, crc, lignes, garde);
    if (garde) ++nombre;
    lignes.clear();
  };

  curseur c;
  if (curseur_creer(c, contexte.connexion)) {
    OCI_SetFetchSize(c.stmt, 2000);
    OCI_SetPrefetchSize(c.stmt, 2000);
    OCI_SetPrefetchMemory(c.stmt, 200000);
    if (curseur_executer(c, requete, contexte)) {
      while (curseur_suivant(c)) {
        const std::string_view nom_ligne = curseur_texte(c, 1);
        if (!objet_en_cours || nom_ligne != nom_courant) {
          if (objet_en_cours) {
            ecrire_objet();
            crc = 0;
          }
          nom_courant.assign(nom_ligne);
          objet_en_cours = true;
          garde = destination_garder(d, section, nom_courant);
          if (garde) afficher_progression(nom_section, nom_courant, contexte.silencieux);
          retrait_fait = false;
        }
        if (!garde) continue;
        texte_courant.clear();
        normaliser_ajouter(curseur_texte(c, 2), texte_courant);
        if (retrait == 1 && !retrait_fait) {
          retirer_qualification(texte_courant, contexte.utilisateur);
          if (!texte_courant.empty()) retrait_fait = true;
        }
        crc = crc32_maj(crc, texte_courant);
        // Stored code keeps a CR that ends a line: the way back re-creates
        // it byte for byte.
        if (contexte.definitions) ajouter_lignes(curseur_texte(c, 3), lignes, retrait == 1);
      }
    }
  }
  curseur_liberer(c);
  if (objet_en_cours) ecrire_objet();
  afficher_fin_section(nom_section, nombre, c.erreur, contexte.silencieux);
  return !c.erreur.survenue;
}
