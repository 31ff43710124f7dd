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

// TABLE PROPERTIES: the columns of a row, after the table's name.
enum : unsigned int { kTemporaire = 2, kDuree, kIot, kLectureSeule, kJournalisee, kCompression, kCompressionPour };

void de_table(const rang_lu& v, items& i) {
  if (colonne_lue(v, kTemporaire) == "Y") i.push_back("TEMPORARY " + colonne_lue(v, kDuree));
  if (colonne_lue(v, kIot) == "IOT") i.push_back("IOT");
  if (colonne_lue(v, kLectureSeule) == "YES") i.push_back("READ ONLY");
  if (colonne_lue(v, kJournalisee) == "NO") i.push_back("NOLOGGING");
  if (colonne_lue(v, kCompression) != "ENABLED") return;
  const std::string& pour = colonne_lue(v, kCompressionPour);
  i.push_back(pour.empty() ? "COMPRESS" : "COMPRESS " + pour);
}

// COLUMN PROPERTIES: the columns of a row, after TABLE.COLUMN.
enum : unsigned int { kCharUsed = 2, kCharLength, kCachee, kGeneration, kDefautSurNul, kCollation };

void de_colonne(const rang_lu& v, items& i) {
  if (colonne_lue(v, kCharUsed) == "C") i.push_back("CHAR " + colonne_lue(v, kCharLength));
  if (colonne_lue(v, kCachee) == "YES") i.push_back("INVISIBLE");
  if (!colonne_lue(v, kGeneration).empty()) i.push_back("IDENTITY " + colonne_lue(v, kGeneration));
  if (colonne_lue(v, kDefautSurNul) == "YES") i.push_back("DEFAULT ON NULL");
  const std::string& collation = colonne_lue(v, kCollation);
  if (!collation.empty() && collation != "USING_NLS_COMP") i.push_back("COLLATE " + collation);
}

// INDEX PROPERTIES: the columns of a row, after TABLE.INDEX.
enum : unsigned int { kTypeIndex = 2, kVisibilite, kEtat };

void de_index(const rang_lu& v, items& i) {
  const std::string& type = colonne_lue(v, kTypeIndex);
  if (type != "NORMAL" && type != "FUNCTION-BASED NORMAL") i.push_back(type);
  if (colonne_lue(v, kVisibilite) == "INVISIBLE") i.push_back("INVISIBLE");
  if (colonne_lue(v, kEtat) == "UNUSABLE") i.push_back("UNUSABLE");
}

// POLICY: the columns of a row, after OBJECT.POLICY: the function's owner,
// package and name, then SEL, INS, UPD, DEL and ENABLE.
enum : unsigned int { kProprietaireFonction = 2, kFonction = 4, kSel = 5, kActivee = 9 };

void de_politique(const rang_lu& v, items& i) {
  std::string fonction;
  for (unsigned int k = kProprietaireFonction; k <= kFonction; ++k) {
    if (colonne_lue(v, k).empty()) continue;
    if (!fonction.empty()) fonction += '.';
    fonction += colonne_lue(v, k);
  }
  if (!fonction.empty()) i.push_back(fonction);
  const char* const kInstructions[] = {"SELECT", "INSERT", "UPDATE", "DELETE"};
  std::string instructions;
  for (unsigned int k = 0; k < 4; ++k) {
    if (colonne_lue(v, kSel + k) != "YES") continue;
    if (!instructions.empty()) instructions += ' ';
    instructions += kInstructions[k];
  }
  if (!instructions.empty()) i.push_back(instructions);
  i.push_back(colonne_lue(v, kActivee) == "YES" ? "ENABLED" : "DISABLED");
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
