/*
 * Ties each section number, at compile time, to its query, its way of grouping rows and the two
 * functions that give its text and its definition, then reads the sections through that table.
 * Small constexpr builders fill in the function pairs that several sections share, and chained
 * calls add what a single section needs. A section number is used directly as an index, so two
 * static assertions hold the table to the size and order of the numbering. Extraction walks the
 * same table from top to bottom, which makes row order the order of output too.
 */
#include "image/sections.h"

#include "image/requetes.h"
#include "image/section_colonnes.h"
#include "image/section_groupee.h"
#include "image/section_image.h"
#include "image/section_lignes.h"
#include "image/section_trigger.h"
#include "image/section_vue.h"

namespace {

// Consecutive rows of one name make an object.
constexpr section_decrite par_nom(int section, const requete_section& requete, texte_rang texte,
                                  definition_objet definition) {
  return {section, requete, regroupement::par_nom, texte, definition};
}

// Each row is an object.
constexpr section_decrite par_rang(int section, const requete_section& requete, texte_rang texte,
                                   definition_objet definition) {
  return {section, requete, regroupement::par_rang, texte, definition};
}

// The query given here needs -s forms of three columns, as for code below; sections_test.cc checks
// both.
constexpr section_decrite groupee(int section, const requete_section& requete) {
  return par_nom(section, requete, texte_groupee, definition_groupee);
}

constexpr section_decrite code(int section, const requete_section& requete) {
  return par_nom(section, requete, texte_code, definition_code);
}

constexpr section_decrite colonnes(int section, const requete_section& requete) {
  return par_nom(section, requete, texte_colonnes, definition_colonnes);
}

// Both functions look the section number up in kItems of section_proprietes.cc: a section added
// here without an entry there would yield no items.
constexpr section_decrite proprietes(int section, const requete_section& requete) {
  return par_nom(section, requete, texte_proprietes, definition_proprietes);
}

// The trigger query's own fetch settings.
constexpr reglages_lecture kReglagesTrigger = {20000, 20000, true};

// Every section, in the image's order; those after VIEW only with -x. A
// section's column count is that of the query sent.
constexpr section_decrite kSections[] = {
    groupee(TABLE, requete::kTable),
    groupee(INDEX, requete::kIndex),
    code(PROCEDURE, requete::kProcedure),
    code(FUNCTION, requete::kFunction),
    code(PACKAGE, requete::kPackage),
    code(PACKAGE_BODY, requete::kPackageBody),
    par_rang(TRIGGER, requete::kTrigger, texte_trigger, definition_trigger).avec_long(3).reglee(kReglagesTrigger),
    par_rang(VIEW, requete::kView, texte_vue, definition_vue).avec_long(2),
    par_nom(CONSTRAINT, requete::kConstraint, texte_contrainte, definition_contrainte)
        .nommee_par(nom_contrainte)
        .avec_proprietaire(6),
    par_nom(CHECK, requete::kCheck, texte_verification, definition_verification)
        .nommee_par(nom_verification)
        .avec_long(7),
    colonnes(SEQUENCE, requete::kSequence),
    colonnes(SYNONYM, requete::kSynonym).avec_proprietaire(2),
    code(TYPE, requete::kType),
    code(TYPE_BODY, requete::kTypeBody),
    colonnes(MATERIALIZED_VIEW, requete::kMaterializedView).avec_long(6).sans_qualification(),
    colonnes(GRANT, requete::kGrant),
    colonnes(DATABASE_LINK, requete::kDatabaseLink),
    colonnes(JOB, requete::kJob),
    colonnes(COLUMN_DEFAULT, requete::kColumnDefault).avec_long(2).sans_qualification().sans_identites(),
    colonnes(INDEX_EXPRESSION, requete::kIndexExpression).avec_long(3).sans_qualification().sans_identites(),
    par_nom(STATUS, requete::kStatus, texte_statut, definition_statut),
    par_nom(COMMENT, requete::kComment, texte_commentaire, definition_commentaire),
    par_nom(PARTITION, requete::kPartition, texte_partition, definition_partition),
    code(TRIGGER_SOURCE, requete::kTriggerSource),
    colonnes(VIEW_COLUMNS, requete::kViewColumns),
    proprietes(TABLE_PROPERTIES, requete::kTableProperties),
    proprietes(COLUMN_PROPERTIES, requete::kColumnProperties).depuis_12_2(),
    proprietes(INDEX_PROPERTIES, requete::kIndexProperties),
    colonnes(COLUMN_GRANT, requete::kColumnGrant),
    proprietes(POLICY, requete::kPolicy),
};
// With a row too few, description_section could read past the end of the table.
static_assert(sizeof kSections / sizeof kSections[0] == kNombreSections, "one row per section");

// Row i must bear section number i. Were rows 3 and 4 swapped, the loop would return false at i =
// 3 and the build would stop.
constexpr bool dans_l_ordre() {
  for (int i = 0; i < kNombreSections; ++i) {
    if (kSections[i].section != i) return false;
  }
  return true;
}
static_assert(dans_l_ordre(), "the rows in the order of section_image");

}  // namespace

// There is no range check: `section` must lie from 0 to kNombreSections - 1. The reference is to a
// constant of static storage, so it stays valid for the whole run.
const section_decrite& description_section(int section) { return kSections[section]; }

bool extraire_sections(destination& d, const contexte_section& contexte, sections_presentes& non_lues) {
  bool complet = true;
  // Emptied first, because a section skipped by the loop writes no entry and would otherwise keep
  // the caller's.
  non_lues = {};
  for (const section_decrite& s : kSections) {
    if (section_etendue(s.section) && !contexte.etendu) continue;
    const lecture_section l = lire_section(s, d, contexte);
    if (l == lecture_section::en_echec) complet = false;
    // A section too recent for the server is reported here alone; it does not make the result
    // false.
    non_lues[static_cast<size_t>(s.section)] = l == lecture_section::trop_tot;
  }
  return complet;
}
