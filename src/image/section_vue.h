// The VIEW section: one row of its query is one whole view.
#ifndef KELVANE_IMAGE_SECTION_VUE_H_
#define KELVANE_IMAGE_SECTION_VUE_H_

#include "image/contexte_section.h"
#include "image/destination.h"

// Writes the VIEW section into `d`: each view under its canonical name,
// checksummed over the canonical text of its query with the owner's first
// qualifier and first double quote removed. False when the query could not
// be run or read to its end.
bool section_vue(destination& d, const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTION_VUE_H_
