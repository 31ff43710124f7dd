#include "image/requetes.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "image/section_image.h"
#include "image/sections.h"

namespace {

// `sql` in small letters, its blanks runs made one and its ends trimmed.
std::string net(std::string_view sql) {
  std::string t;
  for (const char c : sql) {
    const char m = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (m == ' ' && (t.empty() || t.back() == ' ')) continue;
    t += m;
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The select list of the query's first select, and what follows it.
std::string liste_choisie(const std::string& sql) { return sql.substr(0, sql.find(" from ")); }
std::string apres_liste(const std::string& sql) { return sql.substr(sql.find(" from ")); }

// What follows the last "order by", empty when none.
std::string ordre(const std::string& sql) {
  const size_t o = sql.rfind(" order by ");
  return o == std::string::npos ? "" : sql.substr(o);
}

// What the header promises of every section's queries: the USER_ form and the
// DBA_ form select the same list in the same order, the DBA_ form on DBA_
// views only with the owner bound to :owner, the USER_ form on USER_ views
// only; a form with definitions selects the plain form's list and one more
// column, and is the plain form for the rest.
TEST(Requetes, EachSectionsFormsKeepTheHeadersPromise) {
  for (int section = 0; section < kNombreSections; ++section) {
    SCOPED_TRACE(kNomsSections[section]);
    const requete_section& r = description_section(section).requete;
    const std::string u = net(r.utilisateur), d = net(r.dba);
    EXPECT_EQ(liste_choisie(u), liste_choisie(d));
    EXPECT_EQ(ordre(u), ordre(d));
    EXPECT_NE(d.find(":owner"), std::string::npos);
    EXPECT_EQ(u.find(":owner"), std::string::npos);
    // A view's name follows a blank (a column may be named USER_GENERATED).
    EXPECT_EQ(u.find(" dba_"), std::string::npos);
    EXPECT_EQ(d.find(" user_"), std::string::npos);
    const std::pair<const char*, const std::string*> formes_s[] = {{r.utilisateur_s, &u}, {r.dba_s, &d}};
    for (const auto& [avec, simple] : formes_s) {
      if (avec == nullptr) continue;
      const std::string s = net(avec);
      const std::string liste = liste_choisie(s);
      ASSERT_GT(liste.size(), liste_choisie(*simple).size());
      EXPECT_EQ(liste.substr(0, liste_choisie(*simple).size() + 1), liste_choisie(*simple) + ",") << s;
      EXPECT_EQ(apres_liste(s), apres_liste(*simple));
    }
    EXPECT_EQ(r.utilisateur_s == nullptr, r.dba_s == nullptr);
  }
}

// The columns each section's query selects, counted from its text: those
// its rows are read by. Every section has its row here.
TEST(Requetes, TheColumnsOfEachSelectList) {
  struct cas {
    int section;
    unsigned int colonnes;
  };
  const cas kCas[] = {
      {TABLE, 2}, {INDEX, 2}, {PROCEDURE, 2}, {FUNCTION, 2}, {PACKAGE, 2}, {PACKAGE_BODY, 2}, {TRIGGER, 3},
      {VIEW, 2}, {CONSTRAINT, 12}, {CHECK, 7}, {SEQUENCE, 7}, {SYNONYM, 4}, {TYPE, 2}, {TYPE_BODY, 2},
      {MATERIALIZED_VIEW, 6}, {GRANT, 5}, {DATABASE_LINK, 3}, {JOB, 4}, {COLUMN_DEFAULT, 2},
      {INDEX_EXPRESSION, 3}, {STATUS, 4}, {COMMENT, 2}, {PARTITION, 6}, {TRIGGER_SOURCE, 2}, {VIEW_COLUMNS, 2},
      {TABLE_PROPERTIES, 8}, {COLUMN_PROPERTIES, 7}, {INDEX_PROPERTIES, 4}, {COLUMN_GRANT, 4}, {POLICY, 9}};
  for (int section = 0; section < kNombreSections; ++section) {
    SCOPED_TRACE(kNomsSections[section]);
    const cas* c = std::find_if(std::begin(kCas), std::end(kCas), [&](const cas& x) { return x.section == section; });
    ASSERT_NE(c, std::end(kCas)) << "no row for this section";
    const requete_section& r = description_section(section).requete;
    EXPECT_EQ(colonnes_choisies(r.utilisateur), c->colonnes) << r.utilisateur;
    EXPECT_EQ(colonnes_choisies(r.dba), c->colonnes) << r.dba;
    if (r.utilisateur_s != nullptr) {
      EXPECT_EQ(colonnes_choisies(r.utilisateur_s), c->colonnes + 1);
    }
  }
  EXPECT_EQ(colonnes_choisies("select a, nvl(b, 0), 'x, y', to_char(t, 'A, B') FROM t, u"), 4u);
}

}  // namespace
