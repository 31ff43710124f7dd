// The sections whose objects span several rows of their query, a name and
// a piece of text per row: TABLE and INDEX (their columns), and the stored
// code of PROCEDURE, FUNCTION, PACKAGE, PACKAGE BODY, TYPE and TYPE BODY (its
// source lines). With -s, column 3 is the piece as people read it.
#ifndef KELVANE_IMAGE_SECTION_GROUPEE_H_
#define KELVANE_IMAGE_SECTION_GROUPEE_H_

#include "image/lecteur_sections.h"

// The canonical text of column 2.
void texte_groupee(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                   std::string& texte);

// Stored code: the same, the owner's qualifier removed from the first rows of
// an object up to the first one with text.
void texte_code(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                std::string& texte);

// The lines of column 3, row after row.
void definition_groupee(const section_decrite& s, const std::vector<rang_lu>& rangs,
                        const contexte_section& contexte, std::string& corps);

// Stored code: the same, with the CR that ends a line kept, so that the way
// back re-creates the code byte for byte.
void definition_code(const section_decrite& s, const std::vector<rang_lu>& rangs,
                     const contexte_section& contexte, std::string& corps);

#endif  // KELVANE_IMAGE_SECTION_GROUPEE_H_
