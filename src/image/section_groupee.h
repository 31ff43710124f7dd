// The sections whose objects span several rows of their query: TABLE, INDEX,
// PROCEDURE, FUNCTION, PACKAGE and PACKAGE BODY.
#ifndef KELVANE_IMAGE_SECTION_GROUPEE_H_
#define KELVANE_IMAGE_SECTION_GROUPEE_H_

#include <string>

#include "comparaison/liste_chainee.h"
#include "image/contexte_section.h"
#include "image/requetes.h"
#include "plateforme/fichier_sortie.h"

// Writes the section `nom_section` into `fichier` from `requete` (its form
// for the run, see curseur_executer), whose rows
// give an object's name and one piece of its text; consecutive rows of one
// name make one object, checksummed over the canonical text of its pieces.
// With `retrait` 1 the owner's qualifier is removed from each object's first
// rows up to the first one with text. Prints the section's console lines.
// False when the query could not be run or read to its end (the error is
// printed, and the objects read until then are written). In comparison mode
// `l` is the section's list, to which each object written is appended.
bool section_groupee(const std::string& nom_section, fichier_sortie& fichier,
                     const requete_section& requete, int retrait, liste* l,
                     const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTION_GROUPEE_H_
