/*
 * Ranks a difference from its section and its state, a table also from the gravity of its column
 * changes, and gives the French words that show that rank.
 */
#include "comparaison/niveaux.h"

#include "image/section_image.h"

const mots_niveau& mots_du_niveau(niveau n) {
  // The rows follow the order of the enum, whose value is the index. Some literals are split after
  // \xE9 because the "e" that follows would be read as another hex digit.
  static const mots_niveau kMots[kNombreNiveaux] = {
      {"donn\xE9" "es en jeu", "danger", "Donn\xE9" "es en jeu : "},
      {"code cass\xE9", "alerte", "Code cass\xE9 : "},
      {"comportement chang\xE9", "attention", "Comportement chang\xE9 : "},
      {"sans effet sur les donn\xE9" "es", "info", "Sans effet sur les donn\xE9" "es : "},
  };
  return kMots[static_cast<int>(n)];
}

namespace {

niveau niveau_table(const difference_detaillee& d, etat_objet s) {
  if (s == etat_objet::seulement_fichier) return niveau::danger;
  if (s == etat_objet::seulement_base) return niveau::info;
  if (!d.colonnes_lues || d.colonnes.empty()) return niveau::attention;
  bool sans_effet = true;
  for (const changement_colonne& c : d.colonnes) {
    // One such column settles the level whatever came before it: {sans_effet, donnees} gives
    // danger, {sans_effet, comportement} attention.
    if (c.gravite == gravite_colonne::donnees) return niveau::danger;
    if (c.gravite != gravite_colonne::sans_effet) sans_effet = false;
  }
  return sans_effet ? niveau::info : niveau::attention;
}

}  // namespace

niveau niveau_de(const difference_detaillee& d) {
  const etat_objet s = etat(*d.e);
  switch (d.section) {
    case TABLE: return niveau_table(d, s);
    case SEQUENCE: return s == etat_objet::seulement_fichier ? niveau::danger : niveau::attention;
    // The reverse of tables: an entry only in the file is an invalid object that the database no
    // longer lists.
    case STATUS: return s == etat_objet::seulement_fichier ? niveau::info : niveau::alerte;
    case COMMENT: return niveau::info;
    default: return niveau::attention;
  }
}
