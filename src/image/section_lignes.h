// The sections whose rows count as the dictionary stores them, with no
// canonical rule (STATUS, COMMENT, PARTITION), and those of the properties
// that depart from the defaults: consecutive rows of one name, column 1 as
// fetched, make one object, checksummed over its rows' texts.
#ifndef KELVANE_IMAGE_SECTION_LIGNES_H_
#define KELVANE_IMAGE_SECTION_LIGNES_H_

#include "image/lecteur_sections.h"

// STATUS (section_statut.cc).
void texte_statut(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                  std::string& texte);
void definition_statut(const section_decrite& s, const std::vector<rang_lu>& rangs,
                       const contexte_section& contexte, std::string& corps);

// COMMENT (section_commentaire.cc).
void texte_commentaire(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                       std::string& texte);
void definition_commentaire(const section_decrite& s, const std::vector<rang_lu>& rangs,
                            const contexte_section& contexte, std::string& corps);

// PARTITION (section_partition.cc).
void texte_partition(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                     std::string& texte);
void definition_partition(const section_decrite& s, const std::vector<rang_lu>& rangs,
                          const contexte_section& contexte, std::string& corps);

// TABLE PROPERTIES, COLUMN PROPERTIES, INDEX PROPERTIES and POLICY
// (section_proprietes.cc): the row's items, as kinds.md lists them, each
// only when so; the text their canonical texts joined with "-", the
// definition one item a line.
void texte_proprietes(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                      std::string& texte);
void definition_proprietes(const section_decrite& s, const std::vector<rang_lu>& rangs,
                           const contexte_section& contexte, std::string& corps);

#endif  // KELVANE_IMAGE_SECTION_LIGNES_H_
