/*
 * Holds the section names and works out which sections a run covers.
 */
#include "image/section_image.h"

// Indexed by section_image, so the order must follow that enum: a swapped pair would still compile
// but label sections wrongly.
const char* const kNomsSections[kNombreSections] = {
    "TABLE",        "INDEX",    "PROCEDURE", "FUNCTION",  "PACKAGE",           "PACKAGE BODY",
    "TRIGGER",      "VIEW",     "CONSTRAINT", "CHECK",    "SEQUENCE",          "SYNONYM",
    "TYPE",         "TYPE BODY", "MATERIALIZED VIEW", "GRANT", "DATABASE LINK", "JOB",
    "COLUMN DEFAULT", "INDEX EXPRESSION", "STATUS", "COMMENT", "PARTITION"};

sections_presentes sections_du_run(bool etendues) {
  sections_presentes s{};
  for (int i = 0; i < kNombreSections; ++i) s[static_cast<size_t>(i)] = etendues || !section_etendue(i);
  return s;
}
