// All sections of the image, in their fixed order.
#ifndef KELVANE_IMAGE_SECTIONS_H_
#define KELVANE_IMAGE_SECTIONS_H_

#include "image/contexte_section.h"
#include "image/destination.h"
#include "image/lecteur_sections.h"
#include "image/section_image.h"

// The row of `section` (a section_image) in the table of sections.
const section_decrite& description_section(int section);

// Writes every section into `d` (those of -x only when `contexte.etendu`),
// one after the other, each read even when an earlier one failed. False
// when any section could not be read whole. `non_lues`: those left out, the
// server being older than their views.
bool extraire_sections(destination& d, const contexte_section& contexte, sections_presentes& non_lues);

#endif  // KELVANE_IMAGE_SECTIONS_H_
