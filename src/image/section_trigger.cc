#include "image/section_trigger.h"

#include <cstdint>
#include <string>

#include "image/canonique.h"
#include "image/console_section.h"
#include "image/crc32.h"
#include "image/fichier_image.h"
#include "image/lecture_oci.h"
#include "image/requetes.h"

using namespace ocilib;

bool section_trigger(fichier_sortie& fichier, liste* l, const contexte_section& contexte) {
  const std::string nom_section = "TRIGGER";
  ecrire_bloc_section(fichier, nom_section);
  std::string nom;
  std::string texte_courant;
  int nombre = 0;

  curseur c;
  if (curseur_creer(c, contexte.connexion)) {
    OCI_SetFetchSize(c.stmt, 20000);
    OCI_SetPrefetchSize(c.stmt, 20000);
    OCI_SetPrefetchMemory(c.stmt, 20000);
    OCI_SetLongMaxSize(c.stmt, 1000000);
    if (curseur_executer(c, requete::kTrigger)) {
      while (curseur_suivant(c)) {
        texte_courant.clear();
        nom.clear();
        normaliser_ajouter(curseur_texte(c, 1), nom);
        normaliser_ajouter(curseur_texte(c, 2), texte_courant);
        normaliser_ajouter(curseur_long(c, 3), texte_courant);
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
