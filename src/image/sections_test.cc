#include "image/sections.h"

#include <gtest/gtest.h>

#include "image/section_groupee.h"
#include "image/section_image.h"

namespace {

// The columns a section's row reads are columns its queries select: the
// LONG one is the last of each form (where OCILIB reads it whole), the
// owner column one of them, and the grouped sections' definitions the third
// column of their -s forms.
TEST(Sections, EachRowReadsColumnsItsQueriesSelect) {
  for (int i = 0; i < kNombreSections; ++i) {
    const section_decrite& s = description_section(i);
    SCOPED_TRACE(kNomsSections[i]);
    EXPECT_EQ(s.section, i);
    for (const char* sql : {s.requete.utilisateur, s.requete.dba}) {
      const unsigned int n = colonnes_choisies(sql);
      if (s.colonne_long != 0) {
        EXPECT_EQ(s.colonne_long, n);
      }
      EXPECT_LE(s.colonne_proprietaire, n);
      EXPECT_GE(n, s.objets == regroupement::nommes_a_la_fin ? 2u : 1u);
    }
    const bool troisieme = s.definition == definition_groupee || s.definition == definition_code;
    EXPECT_EQ(s.requete.utilisateur_s != nullptr, troisieme);
    EXPECT_EQ(s.requete.dba_s != nullptr, troisieme);
    if (troisieme) {
      EXPECT_EQ(colonnes_choisies(s.requete.utilisateur_s), 3u);
      EXPECT_EQ(colonnes_choisies(s.requete.dba_s), 3u);
    }
  }
}

}  // namespace
