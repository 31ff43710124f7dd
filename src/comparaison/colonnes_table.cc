/*
 * Compares two definitions of a table and puts each column's change into words, with what it may
 * cost the rows. Each line is parsed from its right end into a colonne, then the columns of both
 * sides are paired by name. Added, altered and moved columns are found along the new table,
 * dropped ones along the old. The lines therefore arise out of order, each with a sort key, and a
 * stable sort at the end puts them in place. One line that cannot be parsed, on either side, gives
 * up the whole comparison.
 */
#include "comparaison/colonnes_table.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {

struct colonne {
  std::string nom, type;
  long long longueur = 0, precision = 0, echelle = 0;
  bool nullable = true;
};

// The words of a type that only go on one begun before them: "TIMESTAMP(6)
// WITH LOCAL TIME ZONE", "INTERVAL DAY(2) TO SECOND(6)", "LONG RAW".
bool suite_de_type(std::string_view mot, std::string_view avant) {
  for (const char* suite : {"WITH", "LOCAL", "TIME", "ZONE", "TO", "MONTH"}) {
    if (mot == suite) return true;
  }
  // Only the start is compared, since the word may carry its precision, as in "SECOND(6)".
  if (mot.compare(0, 6, "SECOND") == 0) return true;
  // RAW is also a type of its own, so it continues a type only after LONG; DAY( and YEAR( likewise
  // need INTERVAL before them.
  if (mot == "RAW") return avant == "LONG";
  return (mot.compare(0, 4, "DAY(") == 0 || mot.compare(0, 5, "YEAR(") == 0) && avant == "INTERVAL";
}

bool nombre(std::string_view t, long long& n) {
  if (t.empty()) return false;
  n = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return true;
}

std::vector<std::string_view> mots(std::string_view ligne) {
  std::vector<std::string_view> v;
  // Two blanks in a row give an empty word, so joindre puts a name back with its exact blanks. The
  // <= lets a final blank, or an empty line, give one last empty word.
  for (size_t debut = 0; debut <= ligne.size();) {
    size_t fin = ligne.find(' ', debut);
    if (fin == std::string_view::npos) fin = ligne.size();
    v.push_back(ligne.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return v;
}

// A definition's line: the four fields from its end, the type's words before
// them, the name (which may hold blanks) before the type.
bool lire_colonne(std::string_view ligne, colonne& c) {
  const std::vector<std::string_view> m = mots(ligne);
  const size_t n = m.size();
  // Six words is the least: one for the name, one for the type and the four fields.
  if (n < 6 || (m[n - 1] != "Y" && m[n - 1] != "N")) return false;
  if (!nombre(m[n - 4], c.longueur) || !nombre(m[n - 3], c.precision) || !nombre(m[n - 2], c.echelle)) return false;
  c.nullable = m[n - 1] == "Y";
  // Starts at the type's last word and steps left while that word only continues a type; word 0 is
  // left to the name. For "D INTERVAL DAY(2) TO SECOND(6) 11 2 6 Y", n is 9, so it goes from word
  // 4 to word 1, INTERVAL. In "LONG LONG RAW 0 0 0 Y" it stops at word 1, and the column is named
  // LONG.
  size_t debut_type = n - 5;
  while (debut_type > 1 && suite_de_type(m[debut_type], m[debut_type - 1])) --debut_type;
  const auto joindre = [&m](size_t de, size_t a) {
    std::string t(m[de]);
    for (size_t i = de + 1; i < a; ++i) (t += ' ') += m[i];
    return t;
  };
  c.nom = joindre(0, debut_type);
  c.type = joindre(debut_type, n - 4);
  return true;
}

bool avec_longueur(const std::string& type) {
  for (const char* t : {"VARCHAR2", "CHAR", "NVARCHAR2", "NCHAR", "RAW", "VARCHAR"}) {
    if (type == t) return true;
  }
  return false;
}

// A precision that NUMBER leaves unsaid is its greatest.
long long precision_vraie(const colonne& c) { return c.type == "NUMBER" && c.precision == 0 ? 38 : c.precision; }

// The type as a DBA writes it.
std::string type_lisible(const colonne& c) {
  if (c.type == "NUMBER") {
    if (c.precision == 0 && c.echelle == 0) return "NUMBER";
    // A scale can stand without a precision: 0 and 2 give "NUMBER(*,2)".
    const std::string p = c.precision == 0 ? "*" : std::to_string(c.precision);
    return "NUMBER(" + p + (c.echelle == 0 ? "" : "," + std::to_string(c.echelle)) + ")";
  }
  if (c.type == "FLOAT" && c.precision != 0) return "FLOAT(" + std::to_string(c.precision) + ")";
  if (avec_longueur(c.type)) return c.type + "(" + std::to_string(c.longueur) + " octets)";
  return c.type;
}

std::string colonne_lisible(const colonne& c) { return type_lisible(c) + (c.nullable ? "" : " NOT NULL"); }

changement_colonne ligne(gravite_colonne g, std::vector<std::string> morceaux) { return {std::move(morceaux), g}; }

// The change of a column kept, when its fields differ.
bool changement_champs(const colonne& a, const colonne& b, changement_colonne& l) {
  const std::string nom = "colonne " + b.nom;
  const bool autre_type = a.type != b.type, nul = a.nullable != b.nullable;
  // With an unsaid precision taken as 38, going from NUMBER to NUMBER(10) is 38 to 10, a
  // narrowing; the raw 0 to 10 would pass for a widening.
  const long long pa = precision_vraie(a), pb = precision_vraie(b);
  // One smaller field is enough: NUMBER(10,4) to NUMBER(12,2) counts as narrowed although its
  // precision grows.
  const bool plus_petit = b.longueur < a.longueur || pb < pa || b.echelle < a.echelle;
  const bool taille = b.longueur != a.longueur || pb != pa || b.echelle != a.echelle;
  const gravite_colonne g = autre_type || plus_petit || (nul && !b.nullable) ? gravite_colonne::donnees
                            : nul                                             ? gravite_colonne::comportement
                                                                              : gravite_colonne::sans_effet;
  if (!autre_type && !taille && !nul) return false;
  if (autre_type && !nul) {
    l = ligne(g, {nom + " : type " + a.type, b.type});
  } else if (!autre_type && !taille) {
    l = ligne(g, {nom + " : " + (a.nullable ? "NULL" : "NOT NULL"), b.nullable ? "NULL" : "NOT NULL"});
  } else if (!autre_type && !nul) {
    // The literals are split because a hexadecimal escape takes in every hexadecimal digit after
    // it: unsplit, the "c" of "cie" would join \xE9.
    const std::string mot = plus_petit ? " r\xE9tr\xE9" "cie : " : " \xE9largie : ";
    // When the length alone differs, the type is written once around both numbers: "VARCHAR2(10"
    // and "20 octets)".
    if (avec_longueur(a.type) && pa == pb && a.echelle == b.echelle) {
      l = ligne(g, {nom + mot + a.type + "(" + std::to_string(a.longueur), std::to_string(b.longueur) + " octets)"});
    } else {
      l = ligne(g, {nom + mot + type_lisible(a), type_lisible(b)});
    }
  } else {
    // Nullability changed together with the type or a size, so both sides are written out in full.
    l = ligne(g, {nom + " : " + colonne_lisible(a), colonne_lisible(b)});
  }
  return true;
}

// Of the columns on both sides, in the new order, those whose order among
// the others changed: the ones outside a longest run that keeps the old
// order.
std::vector<bool> deplacees(const std::vector<size_t>& anciens_rangs) {
  // fins[k] is the smallest old rank that ends an increasing run of k + 1 columns, de_la_fin[k]
  // the index of that column, and precedent links each column to the one before it in its run. For
  // the old ranks 2, 0, 1, fins goes {2}, {0}, {0, 1}: the last two columns keep their order and
  // only the first has moved.
  std::vector<size_t> fins, de_la_fin, precedent(anciens_rangs.size(), SIZE_MAX);
  for (size_t i = 0; i < anciens_rangs.size(); ++i) {
    const auto p = std::lower_bound(fins.begin(), fins.end(), anciens_rangs[i]);
    const size_t k = static_cast<size_t>(p - fins.begin());
    if (k > 0) precedent[i] = de_la_fin[k - 1];
    if (p == fins.end()) {
      fins.push_back(anciens_rangs[i]);
      de_la_fin.push_back(i);
    } else {
      *p = anciens_rangs[i];
      de_la_fin[k] = i;
    }
  }
  // Every column counts as moved until the walk back along the longest run clears it; SIZE_MAX
  // marks the run's start, or an empty input.
  std::vector<bool> v(anciens_rangs.size(), true);
  for (size_t i = de_la_fin.empty() ? SIZE_MAX : de_la_fin.back(); i != SIZE_MAX; i = precedent[i]) v[i] = false;
  return v;
}

bool lire_colonnes(const std::vector<std::string>& lignes, std::vector<colonne>& colonnes) {
  colonnes.resize(lignes.size());
  for (size_t i = 0; i < lignes.size(); ++i) {
    if (!lire_colonne(lignes[i], colonnes[i])) return false;
  }
  return true;
}

}  // namespace

bool changements_colonnes(const std::vector<std::string>& ancienne, const std::vector<std::string>& nouvelle,
                          std::vector<changement_colonne>& lignes) {
  lignes.clear();
  std::vector<colonne> a, b;
  if (!lire_colonnes(ancienne, a) || !lire_colonnes(nouvelle, b)) return false;
  std::map<std::string, size_t> rang_ancien;
  for (size_t i = 0; i < a.size(); ++i) rang_ancien.emplace(a[i].nom, i);
  // Each line with where it goes: twice the new column's place, or for a
  // dropped column one more than twice that of the kept one before it.
  std::vector<std::pair<size_t, changement_colonne>> places;
  // nouveau_rang leads from an old place to the new one, and stays SIZE_MAX for a dropped column.
  // gardes and anciens run in parallel: the new and old places of each kept column, in the new
  // order.
  std::vector<size_t> nouveau_rang(a.size(), SIZE_MAX), gardes, anciens;
  for (size_t j = 0; j < b.size(); ++j) {
    const auto p = rang_ancien.find(b[j].nom);
    if (p == rang_ancien.end()) {
      places.push_back({2 * j + 2, ligne(b[j].nullable ? gravite_colonne::sans_effet : gravite_colonne::comportement,
                                         {"colonne " + b[j].nom + " ajout\xE9" "e : " + colonne_lisible(b[j])})});
      continue;
    }
    nouveau_rang[p->second] = j;
    gardes.push_back(j);
    anciens.push_back(p->second);
    changement_colonne l;
    if (changement_champs(a[p->second], b[j], l)) places.push_back({2 * j + 2, l});
  }
  const std::vector<bool> bouge = deplacees(anciens);
  for (size_t k = 0; k < gardes.size(); ++k) {
    if (!bouge[k]) continue;
    // The same key as the column's line for changed fields; that one was pushed earlier, so the
    // stable sort keeps it first.
    places.push_back({2 * gardes[k] + 2, ligne(gravite_colonne::comportement,
                                               {"colonne " + b[gardes[k]].nom + " d\xE9plac\xE9" "e : " +
                                                    std::to_string(anciens[k] + 1),
                                                std::to_string(gardes[k] + 1)})});
  }
  // Key of the last kept column passed, 0 before the first. Dropping B from A, B, C gives A key 2,
  // B key 3 and C key 4; a dropped first column gets key 1, ahead of them all.
  size_t place = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (nouveau_rang[i] != SIZE_MAX) {
      place = 2 * nouveau_rang[i] + 2;
      continue;
    }
    places.push_back({place + 1, ligne(gravite_colonne::donnees, {"colonne " + a[i].nom + " supprim\xE9" "e"})});
  }
  // Neighbouring dropped columns share a key, and stability leaves them in their old order.
  std::stable_sort(places.begin(), places.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& p : places) lignes.push_back(std::move(p.second));
  return true;
}
