#include "image/section_objets.h"

#include <cstdint>

#include "image/canonique.h"
#include "image/console_section.h"
#include "image/crc32.h"
#include "image/definitions.h"
#include "image/fichier_image.h"

bool extraire_objets(const section_objets& s, fichier_sortie& fichier, liste* l,
                     const contexte_section& contexte) {
  ecrire_bloc_section(fichier, s.nom);
  std::string nom;
  std::string texte_courant;
  int nombre = 0;
  std::string lignes;

  curseur c;
  if (curseur_creer(c, contexte.connexion)) {
    s.regler(c.stmt);
    if (curseur_executer(c, s.requete, contexte)) {
      while (curseur_suivant(c)) {
        nom.clear();
        normaliser_ajouter(curseur_texte(c, 1), nom);
        texte_courant.clear();
        s.texte(c, contexte, texte_courant);
        const uint32_t crc = crc32_maj(0, texte_courant);
        if (l != nullptr) liste_ajouter(*l, nom, crc, 1);
        afficher_progression(s.nom, nom, contexte.silencieux);
        ecrire_entree(fichier, nom, crc);
        if (contexte.definitions != nullptr) {
          lignes.clear();
          s.definition(c, lignes);
          ecrire_definition(*contexte.definitions, s.nom, nom, crc, lignes);
        }
        ++nombre;
      }
    }
  }
  curseur_liberer(c);
  afficher_fin_section(s.nom, nombre, c.erreur, contexte.silencieux);
  return !c.erreur.survenue;
}
