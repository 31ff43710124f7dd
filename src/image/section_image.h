// The sections of an image, named as the image's headers name them.
#ifndef KELVANE_IMAGE_SECTION_IMAGE_H_
#define KELVANE_IMAGE_SECTION_IMAGE_H_

#include <array>
#include <cstddef>

// The sections in the image's order: the eight of every run, then the
// fifteen that -x adds.
enum section_image {
  TABLE, INDEX, PROCEDURE, FUNCTION, PACKAGE, PACKAGE_BODY, TRIGGER, VIEW,
  CONSTRAINT, CHECK, SEQUENCE, SYNONYM, TYPE, TYPE_BODY, MATERIALIZED_VIEW, GRANT,
  DATABASE_LINK, JOB, COLUMN_DEFAULT, INDEX_EXPRESSION, STATUS, COMMENT, PARTITION,
};
constexpr int kNombreSections = 23;
constexpr int kNombreSectionsDeBase = 8;

// "TABLE", "INDEX", ... "VIEW", "CONSTRAINT", ... "JOB", "COLUMN DEFAULT",
// "INDEX EXPRESSION", "STATUS", "COMMENT", "PARTITION".
extern const char* const kNomsSections[kNombreSections];

// Whether the section is one of those that -x adds.
inline bool section_etendue(int s) { return s >= kNombreSectionsDeBase; }

// Which sections a run writes, or a file holds.
using sections_presentes = std::array<bool, kNombreSections>;

// The sections of a run with (or without) -x.
sections_presentes sections_du_run(bool etendues);

#endif  // KELVANE_IMAGE_SECTION_IMAGE_H_
