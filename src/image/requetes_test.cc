#include "image/requetes.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct requete_nommee {
  const char* nom;
  requete_section r;
};

const requete_nommee kRequetes[] = {
    {"TABLE", requete::kTable},
    {"INDEX", requete::kIndex},
    {"PROCEDURE", requete::kProcedure},
    {"FUNCTION", requete::kFunction},
    {"PACKAGE", requete::kPackage},
    {"PACKAGE BODY", requete::kPackageBody},
    {"TRIGGER", requete::kTrigger},
    {"VIEW", requete::kVue},
    {"CONSTRAINT", requete::kConstraint},
    {"CHECK", requete::kCheck},
    {"SEQUENCE", requete::kSequence},
    {"SYNONYM", requete::kSynonym},
    {"TYPE", requete::kType},
    {"TYPE BODY", requete::kTypeBody},
    {"MATERIALIZED VIEW", requete::kMaterializedView},
    {"GRANT", requete::kGrant},
    {"DATABASE LINK", requete::kDatabaseLink},
    {"JOB", requete::kJob},
    {"COLUMN DEFAULT", requete::kColumnDefault},
    {"INDEX EXPRESSION", requete::kIndexExpression},
    {"STATUS", requete::kStatus},
    {"COMMENT", requete::kComment},
    {"PARTITION", requete::kPartition},
    {"TRIGGER SOURCE", requete::kTriggerSource},
    {"VIEW COLUMNS", requete::kViewColumns},
    {"TABLE PROPERTIES", requete::kTableProperties},
    {"COLUMN PROPERTIES", requete::kColumnProperties},
    {"INDEX PROPERTIES", requete::kIndexProperties},
    {"COLUMN GRANT", requete::kColumnGrant},
    {"POLICY", requete::kPolicy},
};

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
  for (const requete_nommee& q : kRequetes) {
    SCOPED_TRACE(q.nom);
    const std::string u = net(q.r.utilisateur), d = net(q.r.dba);
    EXPECT_EQ(liste_choisie(u), liste_choisie(d));
    EXPECT_EQ(ordre(u), ordre(d));
    EXPECT_NE(d.find(":owner"), std::string::npos);
    EXPECT_EQ(u.find(":owner"), std::string::npos);
    // A view's name follows a blank (a column may be named USER_GENERATED).
    EXPECT_EQ(u.find(" dba_"), std::string::npos);
    EXPECT_EQ(d.find(" user_"), std::string::npos);
    const std::pair<const char*, const std::string*> formes_s[] = {{q.r.utilisateur_s, &u}, {q.r.dba_s, &d}};
    for (const auto& [avec, simple] : formes_s) {
      if (avec == nullptr) continue;
      const std::string s = net(avec);
      const std::string liste = liste_choisie(s);
      ASSERT_GT(liste.size(), liste_choisie(*simple).size());
      EXPECT_EQ(liste.substr(0, liste_choisie(*simple).size() + 1), liste_choisie(*simple) + ",") << s;
      EXPECT_EQ(apres_liste(s), apres_liste(*simple));
    }
    EXPECT_EQ(q.r.utilisateur_s == nullptr, q.r.dba_s == nullptr);
  }
}

// The columns each section's query selects, counted from its text: those
// its rows are read by.
TEST(Requetes, TheColumnsOfEachSelectList) {
  struct cas {
    requete_section r;
    unsigned int colonnes;
  };
  for (const cas& c : std::vector<cas>{
           {requete::kTable, 2}, {requete::kIndex, 2}, {requete::kTrigger, 3}, {requete::kVue, 2},
           {requete::kConstraint, 12}, {requete::kCheck, 7}, {requete::kSequence, 7}, {requete::kSynonym, 4},
           {requete::kMaterializedView, 6}, {requete::kGrant, 5}, {requete::kDatabaseLink, 3}, {requete::kJob, 4},
           {requete::kColumnDefault, 2}, {requete::kIndexExpression, 3}, {requete::kStatus, 4},
           {requete::kComment, 2}, {requete::kPartition, 6}, {requete::kTriggerSource, 2},
           {requete::kViewColumns, 2}, {requete::kTableProperties, 8}, {requete::kColumnProperties, 7},
           {requete::kIndexProperties, 4}, {requete::kColumnGrant, 4}, {requete::kPolicy, 9}}) {
    EXPECT_EQ(colonnes_choisies(c.r.utilisateur), c.colonnes) << c.r.utilisateur;
    EXPECT_EQ(colonnes_choisies(c.r.dba), c.colonnes) << c.r.dba;
    if (c.r.utilisateur_s != nullptr) {
      EXPECT_EQ(colonnes_choisies(c.r.utilisateur_s), c.colonnes + 1);
    }
  }
  EXPECT_EQ(colonnes_choisies("select a, nvl(b, 0), 'x, y', to_char(t, 'A, B') FROM t, u"), 4u);
}

}  // namespace
