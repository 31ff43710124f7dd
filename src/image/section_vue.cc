#include "image/section_vue.h"

#include <cstdint>
#include <string>

#include "image/canonique.h"
#include "image/console_section.h"
#include "image/crc32.h"
#include "image/fichier_image.h"
#include "image/lecture_oci.h"
#include "image/requetes.h"

using namespace ocilib;

bool section_vue(fichier_sortie& fichier, liste* l, const contexte_section& contexte) {
  const std::string nom_section = "VIEW";
  ecrire_bloc_section(fichier, nom_section);
  std::string nom;
  std::string texte_courant;
  int nombre = 0;

  curseur c;
  if (curseur_creer(c, contexte.connexion)) {
    OCI_SetLongMaxSize(c.stmt, 1000000);
    OCI_SetFetchSize(c.stmt, 2000);
    OCI_SetPrefetchSize(c.stmt, 2000);
    OCI_SetPrefetchMemory(c.stmt, 200000);
    if (curseur_executer(c, requete::kVue)) {
      while (curseur_suivant(c)) {
        nom.clear();
        normaliser_ajouter(curseur_texte(c, 1), nom);
        texte_courant.clear();
        normaliser_ajouter(curseur_long(c, 2), texte_courant);
        retirer_qualification(texte_courant, contexte.utilisateur);
        const uint32_t crc = crc32_maj(0, texte_courant);
        if (l != nullptr) liste_ajouter(*l, nom, crc, 1);
        afficher_progression(nom_section, nom);
        ecrire_entree(fichier, nom, crc);
        ++nombre;
      }
    }
  }
  curseur_liberer(c);
  afficher_fin_section(nom_section, nombre, c.erreur);
  return !c.erreur.survenue;
}
