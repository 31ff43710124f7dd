// The TRIGGER section: one row of its query is one whole trigger.
#ifndef KELVANE_IMAGE_SECTION_TRIGGER_H_
#define KELVANE_IMAGE_SECTION_TRIGGER_H_

#include "image/contexte_section.h"
#include "image/destination.h"

// Writes the TRIGGER section into `d`: each trigger under its canonical
// name, checksummed over the canonical text of its description (type,
// event, base object, referencing names, table, status) followed by that of
// its body, qualifiers kept. False when the query could not be run or read
// to its end.
bool section_trigger(destination& d, const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTION_TRIGGER_H_
