/*
 * Turns the fetched rows of a section into three things: text to checksum, definition lines and an
 * object name. One template walks the columns that a selector function picks, and both outputs use
 * the same selectors, so a section's checksum and definition cover the same columns in the same
 * order. The checksum side normalises each value, the definition side takes it as fetched. Naming
 * looks at the rows of one object together, and false from it means the object has no name to go
 * under.
 */
#include "image/section_colonnes.h"

#include <cstdint>

#include "image/canonique.h"
#include "image/crc32.h"
#include "image/definitions.h"
#include "image/fichier_image.h"

namespace {

// The columns of a CONSTRAINT row and of a CHECK row.
enum : unsigned int {
  // Column 7 has two names: the target table in a CONSTRAINT row, the condition in a CHECK row.
  // Columns 1 to 3 are read alike from both.
  kTable = 1, kNomContrainte = 2, kGenere = 3,
  kType = 4, kColonne = 5, kProprietaireCible = 6, kTableCible = 7, kContrainteCible = 8,
  kConditionCheck = 7,
};

bool nom_genere(const rang_lu& v) { return colonne_lue(v, kGenere) == "GENERATED NAME"; }

// Puts "TABLE." into `nom`, then the constraint's own name when it was
// given one, not generated: true then.
bool nom_donne(const rang_lu& v, std::string& nom) {
  // Assigning drops what `nom` held; on false the caller goes on from this prefix, such as "EMP.".
  nom = colonne_lue(v, kTable) + ".";
  if (nom_genere(v)) return false;
  nom += colonne_lue(v, kNomContrainte);
  return true;
}

// The columns whose values make a row's text, in order.
using colonnes_du_texte = std::vector<unsigned int> (*)(const rang_lu& v);

std::vector<unsigned int> apres_le_nom(const rang_lu& v) {
  std::vector<unsigned int> colonnes;
  // Columns count from 1, so the last is v.size() itself: a row of four gives 2, 3, 4.
  for (unsigned int k = 2; k <= v.size(); ++k) colonnes.push_back(k);
  return colonnes;
}

std::vector<unsigned int> de_contrainte(const rang_lu& v) {
  // Eight values either way, one of columns 7 and 8 standing fourth. The constraint's own name and
  // its generated mark stay out, so neither changes the checksum.
  return {kType, kColonne, kProprietaireCible, colonne_lue(v, kTableCible).empty() ? kContrainteCible : kTableCible,
          9, 10, 11, 12};
}

std::vector<unsigned int> de_verification(const rang_lu&) { return {4, 5, 6, kConditionCheck}; }

// Calls `f` with each column of the row's text (its number and value) and
// `joindre` between two; the owner's own name counts as empty.
template <typename F, typename J>
void pour_chaque_colonne(const section_decrite& s, colonnes_du_texte colonnes, const rang_lu& v,
                         const contexte_section& contexte, F f, J joindre) {
  bool premiere = true;
  for (const unsigned int k : colonnes(v)) {
    // The separator comes before the owner test, so a skipped value keeps its place: A, the owner,
    // B give "A--B".
    if (!premiere) joindre();
    premiere = false;
    const std::string& valeur = colonne_lue(v, k);
    if (k == s.colonne_proprietaire && valeur == contexte.proprietaire) continue;
    f(k, valeur);
  }
}

void ajouter_texte(const section_decrite& s, colonnes_du_texte colonnes, const rang_lu& v,
                   const contexte_section& contexte, std::string& texte) {
  std::string morceau;
  pour_chaque_colonne(
      s, colonnes, v, contexte,
      [&](unsigned int k, const std::string& valeur) {
        // One buffer serves every column; the removals below then touch this value alone, not the
        // text already gathered in `texte`.
        morceau.clear();
        normaliser_ajouter(valeur, morceau);
        if (k == s.colonne_long && s.long_sans_qualification) retirer_qualification(morceau, contexte.utilisateur);
        if (k == s.colonne_long && s.long_sans_identites) sans_numero_identite(morceau);
        texte += morceau;
      },
      [&] { texte.push_back('-'); });
}

void ajouter_definition(const section_decrite& s, colonnes_du_texte colonnes, const std::vector<rang_lu>& rangs,
                        const contexte_section& contexte, std::string& corps) {
  for (const rang_lu& v : rangs) {
    std::string texte;
    pour_chaque_colonne(
        s, colonnes, v, contexte, [&](unsigned int, const std::string& valeur) { texte += valeur; },
        [&] { texte.push_back('-'); });
    ajouter_lignes(texte, corps);
  }
}

// True when `condition` is exactly "COLUMN" IS NOT NULL, as Oracle words the
// checks it makes for NOT NULL columns.
bool est_non_nul_genere(const std::string& condition) {
  const std::string suite = " IS NOT NULL";
  // The shortest size let through is 14, two quotes and the 12 characters of the suffix; `fin > 1`
  // then refuses an empty column name. The comparison runs to the end, so "A" IS NOT NULL OR B = 1
  // does not match.
  if (condition.size() < 2 + suite.size() || condition[0] != '"') return false;
  const std::string::size_type fin = condition.find('"', 1);
  return fin != std::string::npos && fin > 1 && condition.compare(fin + 1, std::string::npos, suite) == 0;
}

}  // namespace

void texte_colonnes(const section_decrite& s, const rang_lu& v, bool, const contexte_section& contexte,
                    std::string& texte) {
  ajouter_texte(s, apres_le_nom, v, contexte, texte);
}

void texte_contrainte(const section_decrite& s, const rang_lu& v, bool, const contexte_section& contexte,
                      std::string& texte) {
  ajouter_texte(s, de_contrainte, v, contexte, texte);
}

void texte_verification(const section_decrite& s, const rang_lu& v, bool, const contexte_section& contexte,
                        std::string& texte) {
  ajouter_texte(s, de_verification, v, contexte, texte);
}

void definition_colonnes(const section_decrite& s, const std::vector<rang_lu>& rangs,
                         const contexte_section& contexte, std::string& corps) {
  ajouter_definition(s, apres_le_nom, rangs, contexte, corps);
}

void definition_contrainte(const section_decrite& s, const std::vector<rang_lu>& rangs,
                           const contexte_section& contexte, std::string& corps) {
  ajouter_definition(s, de_contrainte, rangs, contexte, corps);
}

void definition_verification(const section_decrite& s, const std::vector<rang_lu>& rangs,
                             const contexte_section& contexte, std::string& corps) {
  ajouter_definition(s, de_verification, rangs, contexte, corps);
}

bool nom_contrainte(const std::vector<rang_lu>& rangs, std::string& nom) {
  // `rangs` must hold at least one row. The first gives the table, type and target, while the key
  // columns come from all the rows, in their order.
  const rang_lu& v = rangs.front();
  if (nom_donne(v, nom)) return true;
  nom += colonne_lue(v, kType) + "(";
  for (std::size_t i = 0; i < rangs.size(); ++i) {
    if (i > 0) nom += ",";
    nom += colonne_lue(rangs[i], kColonne);
  }
  nom += ")";
  // A generated key on DEPT_ID gives "EMP.R(DEPT_ID)->DEPT", or "->HR.PK_DEPT" at the end when the
  // target table is empty.
  if (colonne_lue(v, kType) == "R") {
    nom += "->";
    nom += !colonne_lue(v, kTableCible).empty() ? colonne_lue(v, kTableCible)
                                        : colonne_lue(v, kProprietaireCible) + "." + colonne_lue(v, kContrainteCible);
  }
  return true;
}

bool nom_verification(const std::vector<rang_lu>& rangs, std::string& nom) {
  const rang_lu& v = rangs.front();
  if (nom_donne(v, nom)) return true;
  const std::string& condition = colonne_lue(v, kConditionCheck);
  // Tested after the given name, so a NOT NULL check with its own name is kept. On false `nom`
  // still holds "TABLE.".
  if (est_non_nul_genere(condition)) return false;
  // Conditions that normalise to the same text get the same name, whatever name was generated for
  // them.
  nom += "C:" + hexa8(crc32_maj(0, normaliser(condition)));
  return true;
}
