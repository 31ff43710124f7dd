/*
 * Turns a trigger's row into its checksum text and its definition lines, both taking column 2
 * before column 3, so the two forms keep the same order.
 */
#include "image/section_trigger.h"

#include "image/canonique.h"
#include "image/definitions.h"

void texte_trigger(const section_decrite&, const rang_lu& v, bool, const contexte_section&, std::string& texte) {
  normaliser_ajouter(colonne_lue(v, 2), texte);
  normaliser_ajouter(colonne_lue(v, 3), texte);
}

void definition_trigger(const section_decrite&, const std::vector<rang_lu>& rangs, const contexte_section&,
                        std::string& corps) {
  for (const rang_lu& v : rangs) {
    ajouter_lignes(colonne_lue(v, 2), corps);
    ajouter_lignes(colonne_lue(v, 3), corps);
  }
}
