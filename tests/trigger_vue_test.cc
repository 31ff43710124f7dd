// The TRIGGER and VIEW sections, whose rows are whole objects with a LONG text.
#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Fixture for running the program against a small database and comparing the image it writes.
// GoogleTest builds a new fixture object for each test, so the database and image.txt in dossier_
// are not shared between tests.
class TriggerVue : public testing::Test {
 protected:
  // The SCOTT account is inserted ahead of the caller's SQL because the run logs in with it. The
  // text is simply concatenated, so sql must consist of complete statements, each ending in a
  // semicolon.
  resultat prendre(const std::string& sql) {
    creer_base(dossier_ / "base.db", "insert into dba_users values ('SCOTT', 'tiger');" + sql);
    return lancer({"scott/tiger@base.db", "-o:image.txt"}, dossier_.chemin);
  }
  std::string image() { return lire_fichier(dossier_ / "image.txt"); }
  dossier_temporaire dossier_;
};

// Ends at "values", so a test appends its row tuples and the closing semicolon. After owner and
// name, the columns stand in the order in which the image text joins them.
const char kColonnes[] =
    "insert into dba_triggers (owner, trigger_name, trigger_type, triggering_event,"
    " base_object_type, referencing_names, table_name, status, trigger_body) values ";

TEST_F(TriggerVue, TriggersAreTheirDescriptionAndBodyWithQualifiersKept) {
  const resultat r = prendre(
      std::string(kColonnes) +
      "('SCOTT', 'T_ON', 'BEFORE EACH ROW', 'INSERT', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD',"
      "  'EMP', 'ENABLED', 'begin scott.log(:new.id); end;'),"
      // The same trigger disabled.
      "('SCOTT', 'T_OFF', 'BEFORE EACH ROW', 'INSERT', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD',"
      "  'EMP', 'DISABLED', 'begin scott.log(:new.id); end;'),"
      // Blanks and case of the body play no part.
      "('SCOTT', 't_case', 'BEFORE EACH ROW', 'INSERT', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD',"
      "  'EMP', 'ENABLED', 'BEGIN' || char(10) || '   SCOTT.LOG ( :NEW.ID ) ;' || char(9) || 'END ;'),"
      // A trigger without body, and a schema trigger: no table.
      "('SCOTT', 'T_NUL', 'AFTER STATEMENT', 'DELETE', 'TABLE', null, 'DEPT', 'ENABLED', null),"
      "('SCOTT', 'T_LOGON', 'AFTER EVENT', 'LOGON', 'SCHEMA', 'REFERENCING NEW AS NEW OLD AS OLD',"
      "  null, 'ENABLED', 'begin null; end;'),"
      "('OTHER', 'T_X', 'AFTER EVENT', 'LOGON', 'SCHEMA', null, null, 'ENABLED', null);");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Six columns are joined by five dashes and the body follows the status with no separator. A
  // null column keeps its dash: T_LOGON has no table and shows "OLD--ENABLED", T_NUL has no
  // referencing clause and shows "TABLE--DEPT".
  const std::string description = "BEFOREEACHROW-INSERT-TABLE-REFERENCINGNEWASNEWOLDASOLD-EMP-";
  // FRENCH order of the names as stored, letters without regard to case:
  // t_case, T_LOGON, T_NUL, T_OFF, T_ON.
  EXPECT_EQ(image(), image_attendue({{"TRIGGER",
                                      {{"T_CASE", description + "ENABLEDBEGINSCOTT.LOG(:NEW.ID);END;"},
                                       {"T_LOGON", "AFTEREVENT-LOGON-SCHEMA-REFERENCINGNEWASNEWOLDASOLD--ENABLEDBEGINNULL;END;"},
                                       {"T_NUL", "AFTERSTATEMENT-DELETE-TABLE--DEPT-ENABLED"},
                                       {"T_OFF", description + "DISABLEDBEGINSCOTT.LOG(:NEW.ID);END;"},
                                       {"T_ON", description + "ENABLEDBEGINSCOTT.LOG(:NEW.ID);END;"}}}}));
  // T_ON sorts last, so its progress text must run straight into the section's closing text. The
  // count is 5 of the 6 rows inserted, since T_X belongs to OTHER.
  EXPECT_NE(r.sortie.find(progression("TRIGGER", "T_ON") + fin_section("TRIGGER", 5)), std::string::npos);
}

TEST_F(TriggerVue, ATriggerWithNothingButNullsHasTheChecksumZero) {
  // Only owner and name are set. In standard SQL one null operand makes a whole concatenation
  // null, whereas here the dashes must survive.
  const resultat r = prendre(std::string(kColonnes) +
                             "('SCOTT', 'T', null, null, null, null, null, null, null);");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Oracle's || of six NULLs and five dashes.
  EXPECT_EQ(image(), image_attendue({{"TRIGGER", {{"T", "-----"}}}}));
}

// V_QUALIFIEE loses "scott." before emp but keeps it before dept; in V_NUE the first occurrence is
// the one in the join, so that one goes. In V_CITEE, "SCOTT"."EMP" becomes "EMP" and the quote
// before ENAME disappears, while the one after it stays. Three names normalise to MYVIEW and must
// remain three entries; the digits 1, 2 and 3 in their texts show which is which.
TEST_F(TriggerVue, ViewsLoseTheFirstQualifierAndOneDoubleQuote) {
  const resultat r = prendre(
      "insert into dba_views values"
      " ('SCOTT', 'V_QUALIFIEE', 'select * from scott.emp e join scott.dept d using (deptno)'),"
      " ('SCOTT', 'V_NUE', 'select * from emp e join scott.dept d using (deptno)'),"
      " ('SCOTT', 'V_CITEE', 'SELECT \"ENAME\" FROM \"SCOTT\".\"EMP\"'),"
      " ('SCOTT', 'My View', 'select 1 from dual'),"
      " ('SCOTT', 'MYVIEW', 'select 2 from dual'),"
      " ('SCOTT', 'myview', 'select 3 from dual'),"
      " ('SCOTT', 'V_NULLE', null),"
      " ('OTHER', 'V_X', 'select 4 from dual');");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // FRENCH order of the stored names: 'My View' (blank first), MYVIEW, myview, then the V_ ones.
  EXPECT_EQ(image(), image_attendue({{"VIEW",
                                      {{"MYVIEW", "SELECT1FROMDUAL"},
                                       {"MYVIEW", "SELECT2FROMDUAL"},
                                       {"MYVIEW", "SELECT3FROMDUAL"},
                                       {"V_CITEE", "SELECTENAME\"FROM\"EMP\""},
                                       {"V_NUE", "SELECT*FROMEMPEJOINDEPTDUSING(DEPTNO)"},
                                       {"V_NULLE", ""},
                                       {"V_QUALIFIEE", "SELECT*FROMEMPEJOINSCOTT.DEPTDUSING(DEPTNO)"}}}}));
  // Spells out the raw line, name, tab, eight zeros and CRLF, so the null text is also checked
  // without going through image_attendue.
  EXPECT_NE(image().find("V_NULLE\t00000000\r\n"), std::string::npos);
  EXPECT_NE(r.sortie.find(fin_section("VIEW", 7)), std::string::npos);
}

TEST_F(TriggerVue, ALongTextIsReadWhole) {
  // The letter is lower case so that normalisation visibly acts on the text, and it contains no
  // blank, quote or qualifier, so all 1,500,000 characters must reach the image. A read cut short
  // in either section would break the comparison.
  const std::string corps(1500000, 'b');
  const resultat r = prendre(std::string(kColonnes) +
                             "('SCOTT', 'T', 'A', 'B', 'C', 'D', 'E', 'F', '" + corps + "');"
                             "insert into dba_views values ('SCOTT', 'V', '" + corps + "');");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(image(), image_attendue({{"TRIGGER", {{"T", "A-B-C-D-E-F" + std::string(1500000, 'B')}}},
                                     {"VIEW", {{"V", std::string(1500000, 'B')}}}}));
}

TEST_F(TriggerVue, AFailureInEitherSectionIsReported) {
  // Gives the final check something to find: a failed run must leave an existing image as it was.
  ecrire_fichier(dossier_ / "image.txt", "previous image");
  // The two faults strike at different stages. The TRIGGER fetch fails after one row, so T1 is
  // processed and T2 is not; the VIEW query fails on execution, before any row.
  const resultat r = prendre(
      std::string(kColonnes) + "('SCOTT', 'T1', 'A', 'B', 'C', 'D', 'E', 'F', 'x'),"
      " ('SCOTT', 'T2', 'A', 'B', 'C', 'D', 'E', 'F', 'y');"
      "insert into standin_faults values ('fetch', 'from user_triggers', 1, 1013,"
      " 'ORA-01013: user requested cancel of current operation');"
      "insert into standin_faults values ('execute', 'from user_views', 0, 942,"
      " 'ORA-00942: table or view does not exist');");
  EXPECT_EQ(r.statut, 1);
  // A hundred blanks and a carriage return overwrite the progress text before an error is printed
  // on the same terminal line.
  const std::string blanc = std::string(100, ' ') + "\r";
  // VIEW is still attempted after TRIGGER fails, and each section reports its own count, 1 and 0.
  // The last literal is split before "crit" because a hex escape takes in every hex digit that
  // follows, and c is one.
  const std::string fin = progression("TRIGGER", "T1") + blanc +
                          "Erreur de lecture de la section TRIGGER 1013 : ORA-01013: user requested "
                          "cancel of current operation\nTRIGGER(S) : 1\n" +
                          blanc +
                          "Erreur de lecture de la section VIEW 942 : ORA-00942: table or view does "
                          "not exist\nVIEW(S) : 0\n"
                          "Image incompl\xC3\xA8te, fichier image.txt non \xC3\xA9" "crit\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  EXPECT_EQ(image(), "previous image");
}

}  // namespace
