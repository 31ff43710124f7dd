// The sections of an image, named as the image's headers name them.
#ifndef KELVANE_IMAGE_SECTION_IMAGE_H_
#define KELVANE_IMAGE_SECTION_IMAGE_H_

#include <array>
#include <cstddef>

// The sections in the image's order: the eight of every run, then the
// twenty-two that -x adds.
enum section_image {
  TABLE, INDEX, PROCEDURE, FUNCTION, PACKAGE, PACKAGE_BODY, TRIGGER, VIEW,
  CONSTRAINT, CHECK, SEQUENCE, SYNONYM, TYPE, TYPE_BODY, MATERIALIZED_VIEW, GRANT,
  DATABASE_LINK, JOB, COLUMN_DEFAULT, INDEX_EXPRESSION, STATUS, COMMENT, PARTITION,
  TRIGGER_SOURCE, VIEW_COLUMNS, TABLE_PROPERTIES, COLUMN_PROPERTIES, INDEX_PROPERTIES, COLUMN_GRANT, POLICY,
};
constexpr int kNombreSections = 30;
constexpr int kNombreSectionsDeBase = 8;

// "TABLE", "INDEX", ... "VIEW", "CONSTRAINT", ... "JOB", "COLUMN DEFAULT",
// "INDEX EXPRESSION", "STATUS", "COMMENT", "PARTITION", "TRIGGER SOURCE",
// "VIEW COLUMNS", "TABLE PROPERTIES", "COLUMN PROPERTIES", "INDEX PROPERTIES",
// "COLUMN GRANT", "POLICY".
extern const char* const kNomsSections[kNombreSections];

// Whether the section is one of those that -x adds.
inline bool section_etendue(int s) { return s >= kNombreSectionsDeBase; }

// Which sections a run writes, or a file holds.
using sections_presentes = std::array<bool, kNombreSections>;

// The sections of a run with (or without) -x.
sections_presentes sections_du_run(bool etendues);

// The same but for those it left out (`non_lues`): those it read.
sections_presentes sections_lues(bool etendues, const sections_presentes& non_lues);

#endif  // KELVANE_IMAGE_SECTION_IMAGE_H_
