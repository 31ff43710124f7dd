// The sections whose objects span several rows of their query: TABLE, INDEX,
// PROCEDURE, FUNCTION, PACKAGE and PACKAGE BODY (and TYPE, TYPE BODY).
#ifndef KELVANE_IMAGE_SECTION_GROUPEE_H_
#define KELVANE_IMAGE_SECTION_GROUPEE_H_

#include "image/contexte_section.h"
#include "image/destination.h"
#include "image/requetes.h"

// Writes the section `section` into `d` from `requete` (its form for the
// run, see curseur_executer), whose rows give an object's name and one
// piece of its text; consecutive rows of one name make one object,
// checksummed over the canonical text of its pieces. With `retrait` 1 the
// owner's qualifier is removed from each object's first rows up to the
// first one with text. Prints the section's console lines. False when the
// query could not be run or read to its end (the error is printed, and the
// objects read until then are written).
bool section_groupee(int section, destination& d, const requete_section& requete, int retrait,
                     const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTION_GROUPEE_H_
