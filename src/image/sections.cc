#include "image/sections.h"

#include "image/requetes.h"
#include "image/section_groupee.h"
#include "image/section_trigger.h"
#include "image/section_vue.h"

namespace {

struct section_decrite {
  section_image section;
  const char* nom;
  const char* requete;
  int retrait;
};

const section_decrite kSectionsGroupees[] = {
    {TABLE, "TABLE", requete::kTable, 0},
    {INDEX, "INDEX", requete::kIndex, 0},
    {PROCEDURE, "PROCEDURE", requete::kProcedure, 1},
    {FUNCTION, "FUNCTION", requete::kFunction, 1},
    {PACKAGE, "PACKAGE", requete::kPackage, 1},
    {PACKAGE_BODY, "PACKAGE BODY", requete::kPackageBody, 1},
};

}  // namespace

bool extraire_sections(fichier_sortie& fichier, listes_sections* listes,
                       const contexte_section& contexte) {
  auto liste_de = [listes](section_image s) { return listes != nullptr ? &(*listes)[s] : nullptr; };
  bool complet = true;
  for (const section_decrite& s : kSectionsGroupees) {
    if (!section_groupee(s.nom, fichier, s.requete, s.retrait, liste_de(s.section), contexte))
      complet = false;
  }
  if (!section_trigger(fichier, liste_de(TRIGGER), contexte)) complet = false;
  if (!section_vue(fichier, liste_de(VIEW), contexte)) complet = false;
  return complet;
}
