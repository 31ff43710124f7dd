#include "image/sections.h"

#include "image/requetes.h"
#include "image/section_groupee.h"
#include "image/section_trigger.h"
#include "image/section_vue.h"

namespace {

struct section_decrite {
  const char* nom;
  const char* requete;
  int retrait;
};

const section_decrite kSectionsGroupees[] = {
    {"TABLE", requete::kTable, 0},
    {"INDEX", requete::kIndex, 0},
    {"PROCEDURE", requete::kProcedure, 1},
    {"FUNCTION", requete::kFunction, 1},
    {"PACKAGE", requete::kPackage, 1},
    {"PACKAGE BODY", requete::kPackageBody, 1},
};

}  // namespace

bool extraire_sections(fichier_sortie& fichier, const contexte_section& contexte) {
  bool complet = true;
  for (const section_decrite& s : kSectionsGroupees) {
    if (!section_groupee(s.nom, fichier, s.requete, s.retrait, contexte)) complet = false;
  }
  if (!section_trigger(fichier, contexte)) complet = false;
  if (!section_vue(fichier, contexte)) complet = false;
  return complet;
}
