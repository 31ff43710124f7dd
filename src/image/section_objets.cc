/*
 * Runs a query whose rows are each one whole object and writes each as it arrives, with its
 * canonical name, its checksum and, when wanted, its definition. The callbacks read the cursor
 * itself, so they must take what they need before the next row is fetched.
 */
#include "image/section_objets.h"

#include <cstdint>

#include "image/canonique.h"
#include "image/console_section.h"
#include "image/crc32.h"
#include "image/definitions.h"
#include "image/section_image.h"

bool extraire_objets(const section_objets& s, destination& d, const contexte_section& contexte) {
  const std::string nom_section = kNomsSections[s.section];
  destination_section(d, s.section);
  std::string nom;
  std::string texte_courant;
  int nombre = 0;
  std::string lignes;

  curseur c;
  if (curseur_creer(c, contexte.connexion)) {
    // The fetch and LONG settings must be in place before the query is executed.
    s.regler(c.stmt);
    if (curseur_executer(c, s.requete, contexte)) {
      while (curseur_suivant(c)) {
        nom.clear();
        normaliser_ajouter(curseur_texte(c, 1), nom);
        // Asked before the text is built, which spares that work for an object not kept.
        if (!destination_garder(d, s.section, nom)) {
          destination_ecrire(d, s.section, nom, 0, {}, false);
          continue;
        }
        texte_courant.clear();
        s.texte(c, contexte, texte_courant);
        const uint32_t crc = crc32_maj(0, texte_courant);
        afficher_progression(nom_section, nom, contexte.silencieux);
        lignes.clear();
        if (contexte.definitions) s.definition(c, lignes);
        destination_ecrire(d, s.section, nom, crc, lignes, true);
        ++nombre;
      }
    }
  }
  curseur_liberer(c);
  afficher_fin_section(nom_section, nombre, c.erreur, contexte.silencieux);
  return !c.erreur.survenue;
}
