// Random stand-in schemas for the randomised end-to-end tests.
#ifndef KELVANE_TESTS_SCHEMA_ALEATOIRE_H_
#define KELVANE_TESTS_SCHEMA_ALEATOIRE_H_

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// `t` as an SQL string literal.
std::string sql_texte(const std::string& t);

// A random schema owned by `proprietaire` (as the dictionary spells it), in
// every section, with its own qualifiers in code and views, and the same
// names owned by AUTRE with other contents.
class generateur {
 public:
  generateur(unsigned int graine, std::string proprietaire)
      : g_(graine), proprietaire_(std::move(proprietaire)) {}

  // The inserts into the dictionary tables (not the accounts).
  std::string sql();

 private:
  int tirer(int n) { return static_cast<int>(g_() % static_cast<unsigned int>(n)); }
  std::string nom(const char* prefixe, int i) {
    static const char* const kFormes[] = {"%s%d", "%s_%d", "%s%dx", "X%s%d"};
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, kFormes[tirer(4)], prefixe, i);
    return tampon;
  }
  // A piece of code naming the owner, or another schema, or nothing.
  std::string qualifie(const std::string& o, const std::string& objet) {
    switch (tirer(4)) {
      case 0: return o + "." + objet;
      case 1: return "\"" + o + "\"." + objet;
      case 2: return "autre." + objet;
      default: return objet;
    }
  }
  // A unit's name as its header writes it, where Oracle stores the unit: in
  // double quotes when it is not all capitals, qualified by its owner or not
  // (never by another schema, whose unit it would then be).
  // A name as code writes it: in double quotes when it is not all capitals.
  static std::string cite(const std::string& nom) {
    for (const char c : nom) {
      if (c >= 'a' && c <= 'z') return "\"" + nom + "\"";
    }
    return nom;
  }
  std::string nom_entete(const std::string& o, const std::string& unite) {
    switch (tirer(3)) {
      case 0: return cite(o) + "." + cite(unite);
      case 1: return "\"" + o + "\"." + cite(unite);
      default: return cite(unite);
    }
  }
  void ligne(const char* table, const std::vector<std::string>& valeurs) {
    sql_ << "insert into " << table << " values (";
    for (size_t i = 0; i < valeurs.size(); ++i) sql_ << (i ? ", " : "") << valeurs[i];
    sql_ << ");\n";
  }
  std::string v(const std::string& t) { return sql_texte(t); }
  // A column's default: none, a literal, a call naming the owner, or the
  // sequence of an identity column.
  std::string defaut(const std::string& o) {
    switch (tirer(5)) {
      case 0: return v("'N'");
      case 1: return v(qualifie(o, "f") + "(" + std::to_string(tirer(9)) + ")");
      case 2: return v(qualifie(o, "\"ISEQ$$_" + std::to_string(tirer(100000)) + "\"") + ".nextval");
      default: return "null";
    }
  }
  std::string n(int k) { return std::to_string(k); }

  void objets(const std::string& o, int i);

  std::mt19937 g_;
  std::string proprietaire_;
  std::ostringstream sql_;
};

// Random types of `proprietaire` that stand on one another (collections of
// object types, subtypes, now and then two types that each name the other)
// and tables with a column of one of them, with the dependency rows Oracle
// keeps for them; drawn from `graine` alone.
std::string types_lies(unsigned int graine, const std::string& proprietaire);

// Random hierarchies of types of `proprietaire`, their names drawn so that
// the dictionary's order often puts a subtype or a collection before the
// type it stands on: object types with a method and most often a body
// (the type and its body drawn apart), subtypes (of subtypes too),
// collections, tables using the object types, with their dependency rows;
// drawn from `graine` alone.
std::string hierarchies_de_types(unsigned int graine, const std::string& proprietaire);

#endif  // KELVANE_TESTS_SCHEMA_ALEATOIRE_H_
