#include "image/sections.h"

#include "image/requetes.h"
#include "image/section_image.h"
#include "image/section_colonnes.h"
#include "image/section_groupee.h"
#include "image/section_lignes.h"
#include "image/section_trigger.h"
#include "image/section_vue.h"

namespace {

// How a section's query gives its objects.
enum class forme {
  groupee,   // a name and a piece of text per row (section_groupee)
  trigger,   // one trigger per row
  vue,       // one view per row
  colonnes,  // rows of columns (extraire_colonnes)
  lignes,    // rows as stored (extraire_lignes)
};

struct section_decrite {
  section_image section;
  forme f;
  requete_section requete;  // groupee
  int retrait;          // groupee: 1 to remove the owner's qualifier
  section_colonnes colonnes;
  const section_lignes* lignes = nullptr;
};

// Every section, in the image's order; those after VIEW only with -x.
const section_decrite kSections[] = {
    {TABLE, forme::groupee, requete::kTable, 0, {}},
    {INDEX, forme::groupee, requete::kIndex, 0, {}},
    {PROCEDURE, forme::groupee, requete::kProcedure, 1, {}},
    {FUNCTION, forme::groupee, requete::kFunction, 1, {}},
    {PACKAGE, forme::groupee, requete::kPackage, 1, {}},
    {PACKAGE_BODY, forme::groupee, requete::kPackageBody, 1, {}},
    {TRIGGER, forme::trigger, {}, 0, {}},
    {VIEW, forme::vue, {}, 0, {}},
    {CONSTRAINT, forme::colonnes, {}, 0,
     {CONSTRAINT, requete::kConstraint, colonnes_choisies(requete::kConstraint.utilisateur),
      0, 6, false, nommage::contrainte}},
    {CHECK, forme::colonnes, {}, 0,
     {CHECK, requete::kCheck, colonnes_choisies(requete::kCheck.utilisateur),
      7, 0, false, nommage::verification}},
    {SEQUENCE, forme::colonnes, {}, 0,
     {SEQUENCE, requete::kSequence, colonnes_choisies(requete::kSequence.utilisateur),
      0, 0, false, nommage::premiere_colonne}},
    {SYNONYM, forme::colonnes, {}, 0,
     {SYNONYM, requete::kSynonym, colonnes_choisies(requete::kSynonym.utilisateur),
      0, 2, false, nommage::premiere_colonne}},
    {TYPE, forme::groupee, requete::kType, 1, {}},
    {TYPE_BODY, forme::groupee, requete::kTypeBody, 1, {}},
    {MATERIALIZED_VIEW, forme::colonnes, {}, 0,
     {MATERIALIZED_VIEW, requete::kMaterializedView, colonnes_choisies(requete::kMaterializedView.utilisateur),
      6, 0, true, nommage::premiere_colonne}},
    {GRANT, forme::colonnes, {}, 0,
     {GRANT, requete::kGrant, colonnes_choisies(requete::kGrant.utilisateur),
      0, 0, false, nommage::premiere_colonne}},
    {DATABASE_LINK, forme::colonnes, {}, 0,
     {DATABASE_LINK, requete::kDatabaseLink, colonnes_choisies(requete::kDatabaseLink.utilisateur),
      0, 0, false, nommage::premiere_colonne}},
    {JOB, forme::colonnes, {}, 0,
     {JOB, requete::kJob, colonnes_choisies(requete::kJob.utilisateur),
      0, 0, false, nommage::premiere_colonne}},
    {COLUMN_DEFAULT, forme::colonnes, {}, 0,
     {COLUMN_DEFAULT, requete::kColumnDefault, colonnes_choisies(requete::kColumnDefault.utilisateur),
      2, 0, true, nommage::premiere_colonne, true}},
    {INDEX_EXPRESSION, forme::colonnes, {}, 0,
     {INDEX_EXPRESSION, requete::kIndexExpression, colonnes_choisies(requete::kIndexExpression.utilisateur),
      3, 0, true, nommage::premiere_colonne, true}},
    {STATUS, forme::lignes, {}, 0, {}, &kSectionStatut},
    {COMMENT, forme::lignes, {}, 0, {}, &kSectionCommentaire},
    {PARTITION, forme::lignes, {}, 0, {}, &kSectionPartition},
};
static_assert(sizeof kSections / sizeof kSections[0] == kNombreSections, "one row per section");

bool extraire(const section_decrite& s, destination& d, const contexte_section& contexte) {
  switch (s.f) {
    case forme::groupee:
      return section_groupee(s.section, d, s.requete, s.retrait, contexte);
    case forme::trigger:
      return section_trigger(d, contexte);
    case forme::vue:
      return section_vue(d, contexte);
    case forme::colonnes:
      return extraire_colonnes(s.colonnes, d, contexte);
    case forme::lignes:
      return extraire_lignes(*s.lignes, d, contexte);
  }
  return false;
}

}  // namespace

bool extraire_sections(destination& d, const contexte_section& contexte) {
  bool complet = true;
  for (const section_decrite& s : kSections) {
    if (section_etendue(s.section) && !contexte.etendu) continue;
    if (!extraire(s, d, contexte)) complet = false;
  }
  return complet;
}
