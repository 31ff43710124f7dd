#include "comparaison/ddl_entree.h"

#include <gtest/gtest.h>

#include "image/section_image.h"

namespace {

TEST(DdlDeLEntree, TheObjectEachEntryNames) {
  dernieres_ddl ddl;
  ddl.garder("TABLE", "CLIENTS", "2026-12-01 10:00:00");
  ddl.garder("VIEW", "V", "2026-12-02 10:00:00");
  ddl.garder("INDEX", "PK_CLIENTS", "2026-12-03 10:00:00");
  ddl.garder("PACKAGE", "PKG", "2026-12-04 10:00:00");
  ddl.garder("PACKAGE BODY", "PKG", "2026-12-05 10:00:00");
  ddl.garder("SEQUENCE", "SEQ", "2026-12-06 10:00:00");
  ddl.garder("DATABASE LINK", "L.EXAMPLE.COM", "2026-12-07 10:00:00");
  ddl.garder("TRIGGER", "TRG", "2026-12-10 10:00:00");
  // Neither a type of no entry nor a time of another form is kept.
  ddl.garder("LOB", "SYS_LOB1", "2026-12-08 10:00:00");
  ddl.garder("PROCEDURE", "P", "");
  ddl.garder("FUNCTION", "F", "2026-12-09");
  struct cas {
    int section;
    const char* nom;
    const char* quand;
  };
  for (const cas& c : std::vector<cas>{
           {TABLE, "CLIENTS", "2026-12-01 10:00:00"},
           {TABLE, "clients", ""},
           {PACKAGE_BODY, "PKG", "2026-12-05 10:00:00"},
           {PACKAGE, "PKG", "2026-12-04 10:00:00"},
           {PROCEDURE, "P", ""},
           {FUNCTION, "F", ""},
           {DATABASE_LINK, "L.EXAMPLE.COM", "2026-12-07 10:00:00"},
           {INDEX, "CLIENTS.PK_CLIENTS", "2026-12-03 10:00:00"},
           {INDEX_EXPRESSION, "CLIENTS.PK_CLIENTS", "2026-12-03 10:00:00"},
           {INDEX, "PK_CLIENTS", ""},
           {STATUS, "PACKAGE BODY PKG", "2026-12-05 10:00:00"},
           {STATUS, "PACKAGE PKG", "2026-12-04 10:00:00"},
           {STATUS, "VIEW V", "2026-12-02 10:00:00"},
           {STATUS, "JAVA CLASS X", ""},
           {CONSTRAINT, "CLIENTS.PK_CLIENTS", "2026-12-01 10:00:00"},
           {COMMENT, "V.COL", "2026-12-02 10:00:00"},
           {GRANT, "SEQ", "2026-12-06 10:00:00"},
           {GRANT, "PKG", "2026-12-04 10:00:00"},
           {COLUMN_DEFAULT, "GONE.C", ""},
           {TRIGGER_SOURCE, "TRG", "2026-12-10 10:00:00"},
           {VIEW_COLUMNS, "V", "2026-12-02 10:00:00"},
           {TABLE_PROPERTIES, "CLIENTS", "2026-12-01 10:00:00"},
           {TABLE_PROPERTIES, "V", ""},
           {COLUMN_PROPERTIES, "CLIENTS.NOM", "2026-12-01 10:00:00"},
           {INDEX_PROPERTIES, "CLIENTS.PK_CLIENTS", "2026-12-03 10:00:00"},
           {COLUMN_GRANT, "V.COL", "2026-12-02 10:00:00"},
           {POLICY, "CLIENTS.P_AGENCE", "2026-12-01 10:00:00"},
       }) {
    EXPECT_EQ(ddl_de_l_entree(ddl, c.section, c.nom), c.quand) << kNomsSections[c.section] << " " << c.nom;
  }
}

}  // namespace
