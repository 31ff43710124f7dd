// The indexes of the script of -b: those only in the database dropped,
// those only in the previous image created again from its definition, a
// changed one both, unless Oracle would refuse or the data could stop it.
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "commun/messages.h"
#include "commun/noms.h"
#include "comparaison/retour_lignes.h"
#include "comparaison/retour_objets.h"
#include "comparaison/retour_plan.h"

namespace {

// One column of an index as its definitions give it.
struct colonne_index {
  std::string nom;         // as the dictionary holds it
  bool descendante = false;
  bool generee = false;    // a column Oracle made for an expression (SYS_NC...$)
  std::string expression;  // a generated column's expression
};

struct definition_index {
  bool unique = false;
  std::vector<colonne_index> colonnes;
};

// One index that differs, its INDEX and INDEX EXPRESSION entries and the
// places of their differences.
struct index_different {
  std::string table, nom;  // the index's own name, without its table
  const element* entree = nullptr;      // of INDEX
  const element* expressions = nullptr; // of INDEX EXPRESSION
  const element* proprietes = nullptr;  // of INDEX PROPERTIES
  std::vector<size_t> places;
  bool supprimer = false, creer = false;
  // Its visibility alone changed: ALTER INDEX to the previous one.
  bool visibilite = false, invisible = false;
  std::string raison;
};

// The kind of index an INDEX PROPERTIES entry names ("NORMAL" when none),
// and whether it says INVISIBLE, UNUSABLE.
struct proprietes_index {
  std::string genre = "NORMAL";
  bool invisible = false, inutilisable = false;
};

proprietes_index lire_proprietes(const std::vector<std::string>& lignes) {
  proprietes_index p;
  for (const std::string& l : lignes) {
    if (l == "INVISIBLE")
      p.invisible = true;
    else if (l == "UNUSABLE")
      p.inutilisable = true;
    else
      p.genre = l;
  }
  return p;
}

// Whether CREATE [BITMAP] INDEX ... [REVERSE] makes an index of that kind.
bool genre_connu(const std::string& genre) {
  static const std::set<std::string> kGenres = {"NORMAL",
                                                "BITMAP",
                                                "NORMAL/REV",
                                                "FUNCTION-BASED NORMAL",
                                                "FUNCTION-BASED BITMAP",
                                                "FUNCTION-BASED NORMAL/REV"};
  return kGenres.count(genre) != 0;
}

const std::vector<std::string>* trouver(const std::map<const element*, std::vector<std::string>>& definitions,
                                        const element* e) {
  if (e == nullptr) return nullptr;
  const auto it = definitions.find(e);
  return it == definitions.end() ? nullptr : &it->second;
}

bool generee(const std::string& colonne) {
  return colonne.rfind("SYS_NC", 0) == 0 && colonne.size() > 6 && colonne.back() == '$';
}

// Reads an index's definition: its lines "UNIQUENESS COLUMN ORDER", and
// those of its expressions "POSITION-EXPRESSION" (an expression's line
// feeds giving further lines). False when they do not make one index: a
// generated column without its expression, or an expression without its
// column.
bool lire_index(const std::vector<std::string>& lignes, const std::vector<std::string>* expressions,
                definition_index& index) {
  if (lignes.empty()) return false;
  index = definition_index();
  for (const std::string& l : lignes) {
    const size_t premier = l.find(' '), dernier = l.rfind(' ');
    if (premier == std::string::npos || dernier <= premier) return false;
    index.unique = l.substr(0, premier) == "UNIQUE";
    colonne_index c;
    c.nom = l.substr(premier + 1, dernier - premier - 1);
    c.descendante = l.compare(dernier + 1, std::string::npos, "DESC") == 0;
    c.generee = generee(c.nom);
    index.colonnes.push_back(c);
  }
  if (expressions == nullptr) {
    for (const colonne_index& c : index.colonnes) {
      if (c.generee) return false;
    }
    return true;
  }
  colonne_index* courante = nullptr;
  size_t suivante = 0;  // the next generated column to meet
  for (const std::string& l : *expressions) {
    while (suivante < index.colonnes.size() && !index.colonnes[suivante].generee) ++suivante;
    const std::string debut = std::to_string(suivante + 1) + "-";
    if (suivante < index.colonnes.size() && l.rfind(debut, 0) == 0) {
      courante = &index.colonnes[suivante++];
      courante->expression = l.substr(debut.size());
      continue;
    }
    // A line that names another position is no continuation.
    const size_t tiret = l.find('-');
    if (courante == nullptr || (tiret != std::string::npos && tiret > 0 &&
                                l.find_first_not_of("0123456789") == tiret))
      return false;
    courante->expression += "\n" + l;
  }
  for (const colonne_index& c : index.colonnes) {
    if (c.generee && c.expression.empty()) return false;
  }
  return true;
}

// What a column is to Oracle's rule of one index per column list: its
// expression or its quoted name, and its order.
std::string cle_colonne(const colonne_index& c) {
  return (c.generee ? c.expression : nom_cite(c.nom)) + (c.descendante ? " DESC" : "");
}

std::vector<std::string> cle_index(const definition_index& d) {
  std::vector<std::string> cle;
  for (const colonne_index& c : d.colonnes) cle.push_back(cle_colonne(c));
  return cle;
}

// A name Oracle generates for the index of a key, a LOB or an
// index-organized table.
bool nom_genere(const std::string& nom) {
  return nom.rfind("SYS_C", 0) == 0 || nom.rfind("SYS_IL", 0) == 0 || nom.rfind("SYS_IOT", 0) == 0;
}

class index_du_script {
 public:
  index_du_script(const std::vector<difference_detaillee>& differences, const sources_objets& sources)
      : differences_(differences), listes_(*sources.listes), complements_(*sources.complements) {
    for (const element* e = listes_[TABLE].premier; e != nullptr; e = e->suivant) tables_[e->nom] = e;
    for (const element* e = listes_[VIEW].premier; e != nullptr; e = e->suivant) vues_.insert(e->nom);
  }

  void preparer(script_objets& script) {
    grouper();
    connaitre_la_base();
    visibilites();
    for (index_different& x : index_) x.raison = raison_premiere(x);
    // Oracle refuses a second index on a column list: what the script
    // leaves changes what stays, so until nothing more is left.
    std::set<std::string> supprimes;  // the indexes the script drops
    for (const index_different& y : index_) {
      if (y.raison.empty() && y.supprimer) supprimes.insert(en_capitales(y.entree->nom));
    }
    bool encore = true;
    while (encore) {
      encore = false;
      for (index_different& x : index_) {
        if (!x.raison.empty() || !x.creer) continue;
        const std::string autre = deja_indexees(x, cle_index(precedente(x)), supprimes);
        if (autre.empty()) continue;
        x.raison = msg::kRaisonDejaIndexees + autre;
        if (x.supprimer) supprimes.erase(en_capitales(x.entree->nom));
        encore = true;
      }
    }
    for (const index_different& x : index_) {
      for (const size_t i : x.places) {
        script.raisons[i] = x.raison;
        script.repris[i] = x.raison.empty();
      }
      if (!x.raison.empty()) continue;
      const std::string nom = nom_cite(x.nom);
      if (x.supprimer) script.suppressions_index += "PROMPT DROP INDEX " + nom + "\nDROP INDEX " + nom + ";\n";
      if (x.creer) script.creations_index += "PROMPT CREATE INDEX " + nom + "\n" + creation(x) + ";\n";
      proprietes_index avant;
      proprietes_de(x, true, avant);
      const bool invisible = x.visibilite ? x.invisible : x.creer && avant.invisible;
      const std::string visibilite = invisible ? " INVISIBLE" : " VISIBLE";
      if (x.visibilite || invisible)
        script.creations_index +=
            "PROMPT ALTER INDEX " + nom + visibilite + "\nALTER INDEX " + nom + visibilite + ";\n";
    }
  }

 private:
  bool est_table(std::string_view t) const { return tables_.count(t) != 0 || vues_.count(t) != 0; }

  // What the indexes that differ may meet: the keys of their names, their
  // properties, and every index of their tables that the database holds,
  // with its expressions.
  void connaitre_la_base() {
    std::set<std::string> noms;
    for (const index_different& x : index_) {
      if (x.entree != nullptr) noms.insert(en_capitales(x.entree->nom));
    }
    for (const element* e = listes_[CONSTRAINT].premier; e != nullptr; e = e->suivant) {
      if (vu_en_base(*e) && sur_leurs_tables(*e) && noms.count(en_capitales(e->nom)) != 0)
        cles_[en_capitales(e->nom)] = e;
    }
    for (const int s : {static_cast<int>(INDEX), static_cast<int>(INDEX_EXPRESSION)}) {
      for (const element* e = listes_[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
        if (!vu_en_base(*e) || !sur_leurs_tables(*e)) continue;
        std::string table, nom;
        separer_table(e->nom, [this](std::string_view t) { return est_table(t); }, table, nom);
        if (s == INDEX)
          index_base_[table].push_back({e, nom});
        else
          expressions_base_[std::string(e->nom)] = e;
      }
    }
  }

  // Whether `e`, named TABLE.NAME, is on a table of the indexes that differ.
  bool sur_leurs_tables(const element& e) const {
    return tables_des_index_.count(table_de(e.nom, [this](std::string_view t) { return est_table(t); })) != 0;
  }

  // The previous definition of an index that raison_creation found whole.
  definition_index precedente(const index_different& x) const {
    definition_index d;
    const bool avec_expressions = x.expressions != nullptr && vu_dans_fichier(*x.expressions);
    lire_index(*trouver(complements_.fichier, x.entree),
               avec_expressions ? trouver(complements_.fichier, x.expressions) : nullptr, d);
    return d;
  }

  // The indexes that differ, in the difference file's order, with what the
  // script would do to each.
  void grouper() {
    std::map<std::string, size_t> par_nom;
    for (size_t i = 0; i < differences_.size(); ++i) {
      const difference_detaillee& d = differences_[i];
      if (d.section != INDEX && d.section != INDEX_EXPRESSION && d.section != INDEX_PROPERTIES) continue;
      const std::string cle = en_capitales(d.e->nom);
      auto it = par_nom.find(cle);
      if (it == par_nom.end()) {
        it = par_nom.emplace(cle, index_.size()).first;
        index_.emplace_back();
        separer_table(d.e->nom, [this](std::string_view t) { return est_table(t); },
                      index_.back().table, index_.back().nom);
      }
      index_different& x = index_[it->second];
      (d.section == INDEX ? x.entree : d.section == INDEX_EXPRESSION ? x.expressions : x.proprietes) = d.e;
      x.places.push_back(i);
      tables_des_index_.insert(x.table);
    }
    // The entries of each such index that do not differ.
    for (const int s : {static_cast<int>(INDEX), static_cast<int>(INDEX_EXPRESSION),
                        static_cast<int>(INDEX_PROPERTIES)}) {
      for (const element* e = listes_[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant) {
        if (!sur_leurs_tables(*e)) continue;
        const auto it = par_nom.find(en_capitales(e->nom));
        if (it == par_nom.end()) continue;
        index_different& x = index_[it->second];
        const element*& place = s == INDEX ? x.entree : s == INDEX_EXPRESSION ? x.expressions : x.proprietes;
        if (place == nullptr) place = e;
      }
    }
    for (index_different& x : index_) {
      if (x.entree == nullptr) continue;
      x.supprimer = vu_en_base(*x.entree);
      x.creer = vu_dans_fichier(*x.entree);
    }
  }

  // The properties of `x` on one side; false when its entry there is not
  // known.
  bool proprietes_de(const index_different& x, bool fichier, proprietes_index& p) const {
    p = proprietes_index();
    if (x.proprietes == nullptr || !(fichier ? vu_dans_fichier(*x.proprietes) : vu_en_base(*x.proprietes)))
      return true;
    const std::vector<std::string>* lignes = trouver(fichier ? complements_.fichier : complements_.base, x.proprietes);
    if (lignes == nullptr) return false;
    p = lire_proprietes(*lignes);
    return true;
  }

  // An index on both sides whose INDEX and INDEX EXPRESSION entries are the
  // same, and whose properties differ by INVISIBLE alone, is only made
  // visible or invisible again.
  void visibilites() {
    for (index_different& x : index_) {
      if (!x.supprimer || !x.creer || element_differe(*x.entree) ||
          (x.expressions != nullptr && element_differe(*x.expressions)))
        continue;
      proprietes_index avant, apres;
      if (!proprietes_de(x, true, avant) || !proprietes_de(x, false, apres) || avant.genre != apres.genre ||
          avant.inutilisable != apres.inutilisable)
        continue;
      x.supprimer = x.creer = false;
      x.visibilite = true;
      x.invisible = avant.invisible;
    }
  }

  // The first reason that keeps the script from the index's drop or its
  // creation, Oracle's rule of one index per column list aside.
  std::string raison_premiere(const index_different& x) const {
    if (x.entree == nullptr || x.table.empty() || etat(*x.entree) == etat_objet::laisse ||
        (x.expressions != nullptr && etat(*x.expressions) == etat_objet::laisse))
      return msg::kRaisonInconnue;
    if (nom_illisible(std::string(x.entree->nom))) return msg::kRaisonNomIllisible;
    if (x.visibilite) return "";
    if (nom_genere(x.nom)) return msg::kRaisonIndexCle;
    if (x.supprimer) {
      const std::string r = raison_suppression(x);
      if (!r.empty()) return r;
    }
    return x.creer ? raison_creation(x) : "";
  }

  // Oracle refuses to drop the index of a primary or unique key of the
  // same name (ORA-02429).
  std::string raison_suppression(const index_different& x) const {
    if (raison_proprietes(x, false) == msg::kRaisonIndexGenre) return msg::kRaisonIndexGenre;
    const auto it = cles_.find(en_capitales(x.entree->nom));
    if (it == cles_.end() || !vu_en_base(*it->second)) return "";
    const std::vector<std::string>* cle = trouver(complements_.base, it->second);
    // A key whose definition is unknown is taken for one of these.
    if (cle == nullptr || cle->empty() || cle->front().rfind("P-", 0) == 0 || cle->front().rfind("U-", 0) == 0)
      return msg::kRaisonIndexCle;
    return "";
  }

  // What the INDEX PROPERTIES entry of `x` on one side (the previous
  // image's, `fichier`, or the database's) keeps the script from: a kind
  // other than NORMAL and BITMAP, their function-based and reverse forms;
  // for a creation, an index left unusable; empty when nothing.
  std::string raison_proprietes(const index_different& x, bool fichier) const {
    proprietes_index p;
    if (!proprietes_de(x, fichier, p)) return msg::kRaisonInconnue;
    if (!genre_connu(p.genre)) return msg::kRaisonIndexGenre;
    return fichier && p.inutilisable ? msg::kRaisonIndexInutilisable : "";
  }

  std::string raison_creation(const index_different& x) const {
    const auto table = tables_.find(x.table);
    if (table == tables_.end() || !vu_en_base(*table->second)) return msg::kRaisonTableAbsente;
    const std::vector<std::string>* lignes = trouver(complements_.fichier, x.entree);
    const bool avec_expressions = x.expressions != nullptr && vu_dans_fichier(*x.expressions);
    const std::vector<std::string>* expressions =
        avec_expressions ? trouver(complements_.fichier, x.expressions) : nullptr;
    definition_index d;
    if (lignes == nullptr || (avec_expressions && expressions == nullptr) || !lire_index(*lignes, expressions, d))
      return msg::kRaisonInconnue;
    if (d.unique) return msg::kRaisonIndexUnique;
    const std::string proprietes = raison_proprietes(x, true);
    if (!proprietes.empty()) return proprietes;
    const std::vector<std::string>* colonnes = trouver(complements_.base, table->second);
    for (const colonne_index& c : d.colonnes) {
      if (!c.generee && (colonnes == nullptr || !table_a_la_colonne(*colonnes, c.nom)))
        return msg::kRaisonColonneAbsente;
    }
    return raison_lignes(creation(x));
  }

  // The name of an index that the database keeps on the table of `x`, once
  // the script's drops (`supprimes`, in capitals) are made, on the column
  // list `cle`; empty when none.
  std::string deja_indexees(const index_different& x, const std::vector<std::string>& cle,
                            const std::set<std::string>& supprimes) const {
    const auto sur_la_table = index_base_.find(x.table);
    if (sur_la_table == index_base_.end()) return "";
    for (const auto& [e, nom] : sur_la_table->second) {
      if (supprimes.count(en_capitales(e->nom)) != 0) continue;
      const std::vector<std::string>* lignes = trouver(complements_.base, e);
      const auto f = expressions_base_.find(std::string(e->nom));
      const element* expressions = f == expressions_base_.end() ? nullptr : f->second;
      definition_index d;
      if (lignes != nullptr && lire_index(*lignes, trouver(complements_.base, expressions), d) && cle_index(d) == cle)
        return nom;
    }
    return "";
  }

  // CREATE [BITMAP] INDEX ... [REVERSE] from the previous definition.
  std::string creation(const index_different& x) const {
    const definition_index d = precedente(x);
    proprietes_index p;
    proprietes_de(x, true, p);
    const bool bitmap = p.genre.find("BITMAP") != std::string::npos;
    std::string texte = std::string(bitmap ? "CREATE BITMAP INDEX " : "CREATE INDEX ") + nom_cite(x.nom) + " ON " +
                        nom_cite(x.table) + " (";
    for (size_t i = 0; i < d.colonnes.size(); ++i) texte += (i == 0 ? "" : ", ") + cle_colonne(d.colonnes[i]);
    return texte + ")" + (p.genre.find("/REV") != std::string::npos ? " REVERSE" : "");
  }

  const std::vector<difference_detaillee>& differences_;
  const listes_sections& listes_;
  const complements_retour& complements_;
  std::unordered_map<std::string_view, const element*> tables_;  // the tables, either side
  std::unordered_set<std::string_view> vues_;
  std::set<std::string, std::less<>> tables_des_index_;  // the tables of the indexes that differ
  // The database's expressions by index, and its indexes of each table
  // with their own names, for the tables of the indexes that differ.
  std::map<std::string, const element*> expressions_base_;
  std::map<std::string, std::vector<std::pair<const element*, std::string>>> index_base_;
  std::map<std::string, const element*> cles_;  // the keys named as those indexes, in capitals
  std::vector<index_different> index_;
};

}  // namespace

void preparer_index(const std::vector<difference_detaillee>& differences, const sources_objets& sources,
                    script_objets& script) {
  index_du_script(differences, sources).preparer(script);
}
