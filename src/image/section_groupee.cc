/*
 * Appends one column of each row to the caller's string: column 2 in canonical form for the
 * checksum, column 3 as lines for the definition. Stored code has its own variant of both.
 */
#include "image/section_groupee.h"

#include "image/canonique.h"
#include "image/definitions.h"

void texte_groupee(const section_decrite&, const rang_lu& v, bool, const contexte_section&, std::string& texte) {
  normaliser_ajouter(colonne_lue(v, 2), texte);
}

void texte_code(const section_decrite&, const rang_lu& v, bool debut, const contexte_section& contexte,
                std::string& texte) {
  normaliser_ajouter(colonne_lue(v, 2), texte);
  // Works on the whole of `texte`, not just this row's piece, so it must follow the append.
  if (debut) retirer_qualification(texte, contexte.utilisateur);
}

void definition_groupee(const section_decrite&, const std::vector<rang_lu>& rangs, const contexte_section&,
                        std::string& corps) {
  for (const rang_lu& v : rangs) ajouter_lignes(colonne_lue(v, 3), corps);
}

void definition_code(const section_decrite&, const std::vector<rang_lu>& rangs, const contexte_section&,
                     std::string& corps) {
  for (const rang_lu& v : rangs) ajouter_lignes(colonne_lue(v, 3), corps, true);
}
