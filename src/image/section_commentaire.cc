// COMMENT: the comments of tables, views and their columns, as stored but
// for the blanks that end their lines.
#include "image/definitions.h"
#include "image/section_lignes.h"

namespace {

bool blanc(char c) { return c == ' ' || c == '\t'; }

// The comment without the spaces and tabs that end each of its lines.
std::string sans_blancs_finals(const std::string& commentaire) {
  std::string t;
  size_t debut = 0;
  for (;;) {
    const size_t fin = commentaire.find('\n', debut);
    size_t bout = fin == std::string::npos ? commentaire.size() : fin;
    while (bout > debut && blanc(commentaire[bout - 1])) --bout;
    t.append(commentaire, debut, bout - debut);
    if (fin == std::string::npos) break;
    t += '\n';
    debut = fin + 1;
  }
  return t;
}

}  // namespace

void texte_commentaire(const section_decrite&, const rang_lu& v, bool, const contexte_section&, std::string& t) {
  t += sans_blancs_finals(colonne_lue(v, 2));
}

void definition_commentaire(const section_decrite&, const std::vector<rang_lu>& rangs, const contexte_section&,
                            std::string& corps) {
  std::string d;
  for (const rang_lu& v : rangs) d += sans_blancs_finals(colonne_lue(v, 2)) + "\n";
  ajouter_lignes(d, corps);
}
