// The comments of the script of -b: each changed or only in the previous
// image given back its text, each only in the database emptied.
#include <string_view>
#include <unordered_map>

#include "commun/messages.h"
#include "comparaison/retour_lignes.h"
#include "comparaison/retour_objets.h"
#include "comparaison/retour_plan.h"

// Works in one pass over the COMMENT differences, setting `raisons` and `repris` at the same
// index; other sections' entries are left alone. `script` must already have a place for each
// difference.
void preparer_commentaires(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                           script_objets& script) {
  const listes_sections& listes = *sources.listes;
  // The keys only view the elements' names, so the lists must outlive these maps. They hold the
  // names of both images.
  std::unordered_map<std::string_view, const element*> tables, vues;
  for (const element* e = listes[TABLE].premier; e != nullptr; e = e->suivant) tables[e->nom] = e;
  for (const element* e = listes[VIEW].premier; e != nullptr; e = e->suivant) vues[e->nom] = e;
  const auto connue = [&](std::string_view t) { return tables.count(t) != 0 || vues.count(t) != 0; };
  // Null for an unknown name and also for one that only the previous image holds: a comment needs
  // its table in the database.
  const auto en_base = [](const std::unordered_map<std::string_view, const element*>& m, const std::string& t) {
    const auto it = m.find(t);
    return it == m.end() ? nullptr : vu_en_base(*it->second) ? it->second : nullptr;
  };

  std::string texte;
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    if (d.section != COMMENT) continue;
    const std::string nom(d.e->nom);
    std::string table = nom, colonne;
    // The whole name is tried first, so a table whose own name has a dot is not split into table
    // and column.
    const bool de_colonne = !connue(nom) && separer_table(nom, connue, table, colonne);
    // The first test that applies gives the reason, and later ones lean on earlier ones: past the
    // second, a null `t` means that `table` is a view.
    std::string& raison = script.raisons[i];
    const element* t = en_base(tables, table);
    if (nom_illisible(nom)) {
      raison = msg::kRaisonNomIllisible;
    } else if (t == nullptr && en_base(vues, table) == nullptr) {
      raison = msg::kRaisonTableAbsente;
    } else if (de_colonne && t == nullptr) {
      // A view's columns are not read: one may have gone.
      raison = msg::kRaisonColonnesInconnues;
    } else if (de_colonne && (sources.complements->base.count(t) == 0 ||
                              !table_a_la_colonne(sources.complements->base.at(t), colonne))) {
      // Also given when the table's columns were not read; that count is tested first, as at()
      // would throw.
      raison = msg::kRaisonTableAbsente;
    } else if (etat(*d.e) != etat_objet::seulement_base && !d.ancienne_connue) {
      // The previous text matters only when it is to be given back; emptying a comment needs none.
      raison = msg::kRaisonInconnue;
    } else {
      raison.clear();
    }
    if (!raison.empty()) continue;
    const std::string quoi =
        de_colonne ? "COLUMN " + nom_cite(table) + "." + nom_cite(colonne) : "TABLE " + nom_cite(table);
    // Stays empty for a comment only in the database: IS '' is how Oracle removes one. Otherwise
    // the lines are joined without a final line feed, "a" and "b" giving "a\nb".
    std::string commentaire;
    if (etat(*d.e) != etat_objet::seulement_base) {
      for (size_t l = 0; l < d.ancienne.size(); ++l) commentaire += (l == 0 ? "" : "\n") + d.ancienne[l];
    }
    const std::string instruction = "COMMENT ON " + quoi + " IS '" + doubler(commentaire, '\'') + "'";
    // Checked on the finished statement, since the doubled quotes and the words before the text
    // lengthen its lines.
    raison = raison_lignes(instruction);
    script.repris[i] = raison.empty();
    // The "/" runs the statement, as ";" is off around the whole block. It is turned on again
    // after it because the closing SELECT ends with one.
    if (raison.empty()) texte += "PROMPT COMMENT ON " + quoi + "\n" + instruction + "\n/\n";
  }
  // A comment is SQL that a ";" ending one of its lines would end early.
  if (!texte.empty()) script.commentaires = "SET SQLTERMINATOR OFF\n" + texte + "SET SQLTERMINATOR ON\n";
}
