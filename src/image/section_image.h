// The sections of an image, named as the image's headers name them.
#ifndef KELVANE_IMAGE_SECTION_IMAGE_H_
#define KELVANE_IMAGE_SECTION_IMAGE_H_

#include <array>
#include <cstddef>

// The one list of sections, in the image's order: X(enumerator, name in the
// image's headers, whether only -x reads it). The enum, the names, the
// count and the order follow from it; the table of sections.cc has one row
// for each, checked at compile time. Those of every run come first.
#define KELVANE_SECTIONS(X)                          \
  X(TABLE, "TABLE", false)                           \
  X(INDEX, "INDEX", false)                           \
  X(PROCEDURE, "PROCEDURE", false)                   \
  X(FUNCTION, "FUNCTION", false)                     \
  X(PACKAGE, "PACKAGE", false)                       \
  X(PACKAGE_BODY, "PACKAGE BODY", false)             \
  X(TRIGGER, "TRIGGER", false)                       \
  X(VIEW, "VIEW", false)                             \
  X(CONSTRAINT, "CONSTRAINT", true)                  \
  X(CHECK, "CHECK", true)                            \
  X(SEQUENCE, "SEQUENCE", true)                      \
  X(SYNONYM, "SYNONYM", true)                        \
  X(TYPE, "TYPE", true)                              \
  X(TYPE_BODY, "TYPE BODY", true)                    \
  X(MATERIALIZED_VIEW, "MATERIALIZED VIEW", true)    \
  X(GRANT, "GRANT", true)                            \
  X(DATABASE_LINK, "DATABASE LINK", true)            \
  X(JOB, "JOB", true)                                \
  X(COLUMN_DEFAULT, "COLUMN DEFAULT", true)          \
  X(INDEX_EXPRESSION, "INDEX EXPRESSION", true)      \
  X(STATUS, "STATUS", true)                          \
  X(COMMENT, "COMMENT", true)                        \
  X(PARTITION, "PARTITION", true)                    \
  X(TRIGGER_SOURCE, "TRIGGER SOURCE", true)          \
  X(VIEW_COLUMNS, "VIEW COLUMNS", true)              \
  X(TABLE_PROPERTIES, "TABLE PROPERTIES", true)      \
  X(COLUMN_PROPERTIES, "COLUMN PROPERTIES", true)    \
  X(INDEX_PROPERTIES, "INDEX PROPERTIES", true)      \
  X(COLUMN_GRANT, "COLUMN GRANT", true)              \
  X(POLICY, "POLICY", true)

#define KELVANE_SECTION_ENUM(section, nom, etendue) section,
enum section_image { KELVANE_SECTIONS(KELVANE_SECTION_ENUM) };
#undef KELVANE_SECTION_ENUM

// "TABLE", "INDEX", ... "PACKAGE BODY", ... "INDEX EXPRESSION", ...: each
// section's name, as its header in the image and everywhere else.
#define KELVANE_SECTION_NOM(section, nom, etendue) nom,
inline constexpr const char* kNomsSections[] = {KELVANE_SECTIONS(KELVANE_SECTION_NOM)};
#undef KELVANE_SECTION_NOM

constexpr int kNombreSections = static_cast<int>(sizeof kNomsSections / sizeof kNomsSections[0]);

// Whether each section is one that only -x reads.
#define KELVANE_SECTION_ETENDUE(section, nom, etendue) etendue,
inline constexpr bool kSectionsEtendues[] = {KELVANE_SECTIONS(KELVANE_SECTION_ETENDUE)};
#undef KELVANE_SECTION_ETENDUE

namespace detail_sections {
constexpr int de_base() {
  int n = 0;
  while (n < kNombreSections && !kSectionsEtendues[n]) ++n;
  return n;
}
constexpr bool etendues_a_la_fin() {
  for (int s = de_base(); s < kNombreSections; ++s) {
    if (!kSectionsEtendues[s]) return false;
  }
  return true;
}
}  // namespace detail_sections

// The sections of every run: the first ones of the list.
constexpr int kNombreSectionsDeBase = detail_sections::de_base();
static_assert(detail_sections::etendues_a_la_fin(), "the sections of -x after those of every run");

// Whether the section is one of those that -x adds.
inline bool section_etendue(int s) { return s >= kNombreSectionsDeBase; }

// Which sections a run writes, or a file holds.
using sections_presentes = std::array<bool, kNombreSections>;

// The sections of a run with (or without) -x.
sections_presentes sections_du_run(bool etendues);

// The same but for those it left out (`non_lues`): those it read.
sections_presentes sections_lues(bool etendues, const sections_presentes& non_lues);

#endif  // KELVANE_IMAGE_SECTION_IMAGE_H_
