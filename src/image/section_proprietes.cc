// TABLE PROPERTIES, COLUMN PROPERTIES, INDEX PROPERTIES and POLICY: each row
// is an object, and what it departs from the defaults by is a list of
// items, its definition one item a line, its checksum their canonical
// texts joined with "-".
#include <vector>

#include "image/canonique.h"
#include "image/definitions.h"
#include "image/section_image.h"
#include "image/section_lignes.h"

namespace {

using items = std::vector<std::string>;

// TABLE PROPERTIES: temporary, duration, iot_type, read_only, logging,
// compression, compress_for.
void de_table(const rang_lu& v, items& i) {
  if (v[1] == "Y") i.push_back("TEMPORARY " + v[2]);
  if (v[3] == "IOT") i.push_back("IOT");
  if (v[4] == "YES") i.push_back("READ ONLY");
  if (v[5] == "NO") i.push_back("NOLOGGING");
  if (v[6] == "ENABLED") i.push_back(v[7].empty() ? "COMPRESS" : "COMPRESS " + v[7]);
}

// COLUMN PROPERTIES: char_used, char_length, hidden_column,
// generation_type, default_on_null, collation.
void de_colonne(const rang_lu& v, items& i) {
  if (v[1] == "C") i.push_back("CHAR " + v[2]);
  if (v[3] == "YES") i.push_back("INVISIBLE");
  if (!v[4].empty()) i.push_back("IDENTITY " + v[4]);
  if (v[5] == "YES") i.push_back("DEFAULT ON NULL");
  if (!v[6].empty() && v[6] != "USING_NLS_COMP") i.push_back("COLLATE " + v[6]);
}

// INDEX PROPERTIES: index_type, visibility, status.
void de_index(const rang_lu& v, items& i) {
  if (v[1] != "NORMAL" && v[1] != "FUNCTION-BASED NORMAL") i.push_back(v[1]);
  if (v[2] == "INVISIBLE") i.push_back("INVISIBLE");
  if (v[3] == "UNUSABLE") i.push_back("UNUSABLE");
}

// POLICY: pf_owner, package, function, sel, ins, upd, del, enable.
void de_politique(const rang_lu& v, items& i) {
  std::string fonction;
  for (size_t k = 1; k <= 3; ++k) {
    if (v[k].empty()) continue;
    if (!fonction.empty()) fonction += '.';
    fonction += v[k];
  }
  if (!fonction.empty()) i.push_back(fonction);
  std::string instructions;
  const char* const kInstructions[] = {"SELECT", "INSERT", "UPDATE", "DELETE"};
  for (size_t k = 0; k < 4; ++k) {
    if (v[4 + k] != "YES") continue;
    if (!instructions.empty()) instructions += ' ';
    instructions += kInstructions[k];
  }
  if (!instructions.empty()) i.push_back(instructions);
  i.push_back(v[8] == "YES" ? "ENABLED" : "DISABLED");
}

struct items_section {
  int section;
  void (*items_de)(const rang_lu& v, items& i);
};
constexpr items_section kItems[] = {
    {TABLE_PROPERTIES, de_table},
    {COLUMN_PROPERTIES, de_colonne},
    {INDEX_PROPERTIES, de_index},
    {POLICY, de_politique},
};

items items_du_rang(const section_decrite& s, const rang_lu& v) {
  items i;
  for (const items_section& e : kItems) {
    if (e.section == s.section) e.items_de(v, i);
  }
  return i;
}

}  // namespace

void texte_proprietes(const section_decrite& s, const rang_lu& v, bool, const contexte_section&,
                      std::string& t) {
  bool premier = true;
  for (const std::string& item : items_du_rang(s, v)) {
    if (!premier) t.push_back('-');
    premier = false;
    normaliser_ajouter(item, t);
  }
}

void definition_proprietes(const section_decrite& s, const std::vector<rang_lu>& rangs, const contexte_section&,
                           std::string& corps) {
  std::string d;
  for (const rang_lu& v : rangs) {
    for (const std::string& item : items_du_rang(s, v)) d += item + "\n";
  }
  ajouter_lignes(d, corps);
}
