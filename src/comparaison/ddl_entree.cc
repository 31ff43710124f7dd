#include "comparaison/ddl_entree.h"

#include "image/section_image.h"

namespace {

// The types whose objects the entries of a section name as they stand.
const section_image kPropres[] = {TABLE,   VIEW,     PROCEDURE, FUNCTION, TRIGGER,           PACKAGE,
                                  PACKAGE_BODY, TYPE, TYPE_BODY, SEQUENCE, SYNONYM, MATERIALIZED_VIEW,
                                  DATABASE_LINK, JOB};

// The sections whose entries name as they stand an object of another type.
struct section_de_type {
  section_image section;
  const char* type;
};
const section_de_type kDeType[] = {{TRIGGER_SOURCE, "TRIGGER"}, {VIEW_COLUMNS, "VIEW"}, {TABLE_PROPERTIES, "TABLE"}};

// Where the entries of a section that names an object by its name's first
// piece look for it, in order.
const char* const kPorteurs[] = {"TABLE",   "VIEW",      "MATERIALIZED VIEW", "SEQUENCE", "PACKAGE",
                                 "PROCEDURE", "FUNCTION", "TYPE",              "SYNONYM"};

// The object types a status names, longest first where one begins another.
const char* const kTypesStatut[] = {"PACKAGE BODY", "TYPE BODY", "MATERIALIZED VIEW", "DATABASE LINK",
                                    "PACKAGE",      "TYPE",      "TABLE",             "VIEW",
                                    "PROCEDURE",    "FUNCTION",  "TRIGGER",           "SEQUENCE",
                                    "SYNONYM",      "JOB",       "INDEX"};

}  // namespace

std::string ddl_de_l_entree(const dernieres_ddl& ddl, int section, std::string_view nom) {
  for (const section_image s : kPropres) {
    if (s == section) return ddl.trouver(kNomsSections[s], nom);
  }
  for (const section_de_type& s : kDeType) {
    if (s.section == section) return ddl.trouver(s.type, nom);
  }
  const size_t point = nom.find('.');
  switch (section) {
    case INDEX:
    case INDEX_EXPRESSION:
    case INDEX_PROPERTIES:
      return point == std::string_view::npos ? "" : ddl.trouver("INDEX", nom.substr(point + 1));
    case STATUS:
      for (const char* type : kTypesStatut) {
        const std::string_view t = type;
        if (nom.size() > t.size() && nom.compare(0, t.size(), t) == 0 && nom[t.size()] == ' ')
          return ddl.trouver(t, nom.substr(t.size() + 1));
      }
      return "";
    default:
      for (const char* type : kPorteurs) {
        const std::string quand = ddl.trouver(type, nom.substr(0, point));
        if (!quand.empty()) return quand;
      }
      return "";
  }
}
