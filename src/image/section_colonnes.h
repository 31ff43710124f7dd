// The sections whose rows are lists of columns: an object's checksum runs
// over the canonical texts of its rows, a row's text being its columns after
// the name joined with "-". A NULL column counts as empty, and so does the
// section's owner column where it holds the schema's own name, as the
// owner's qualifier does in code.
#ifndef KELVANE_IMAGE_SECTION_COLONNES_H_
#define KELVANE_IMAGE_SECTION_COLONNES_H_

#include "image/lecteur_sections.h"

// Every column after the first, the LONG one without the owner's qualifier
// and identity numbers where the section says so.
void texte_colonnes(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                    std::string& texte);

// CONSTRAINT: one object per table and constraint; the text is its type,
// key column, target owner, the referenced table when the query sees it
// (else the target constraint), and its states.
void texte_contrainte(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                      std::string& texte);

// CHECK: one row per table and constraint; the text is its states and its
// condition.
void texte_verification(const section_decrite& s, const rang_lu& v, bool debut,
                        const contexte_section& contexte, std::string& texte);

// -s: each row's columns of its text, as fetched, joined with "-", split at
// their line feeds.
void definition_colonnes(const section_decrite& s, const std::vector<rang_lu>& rangs,
                         const contexte_section& contexte, std::string& corps);
void definition_contrainte(const section_decrite& s, const std::vector<rang_lu>& rangs,
                           const contexte_section& contexte, std::string& corps);
void definition_verification(const section_decrite& s, const std::vector<rang_lu>& rangs,
                             const contexte_section& contexte, std::string& corps);

// TABLE.CONSTRAINT, or for a generated name TABLE.TYPE(KEY,COLUMNS), and
// for a foreign key ->TARGET after it.
bool nom_contrainte(const std::vector<rang_lu>& rangs, std::string& nom);

// TABLE.CONSTRAINT, or for a generated name TABLE.C:CHECKSUM of its
// condition; a generated NOT NULL check is left out.
bool nom_verification(const std::vector<rang_lu>& rangs, std::string& nom);

#endif  // KELVANE_IMAGE_SECTION_COLONNES_H_
