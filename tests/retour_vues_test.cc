// -b for views and triggers: views created again from their previous text
// and columns, the INSTEAD OF triggers their replacement drops created
// again, triggers created again with their status, given back their status,
// or dropped; each case the script leaves with its reason; run on the
// stand-in by its own SQL*Plus.
#include <gtest/gtest.h>

#include "outils.h"
#include "retour_outils.h"

namespace {

// Last week: two tables; views, one whose text ends a line with ";" in a
// comment, one with a check option, one read-only under its constraint's
// name, one read-only with a column whose name holds a '"', one holding a
// line "/", one whose columns were not read, one with two INSTEAD OF
// triggers, one with an INSTEAD OF trigger holding a line "/"; triggers on
// the tables, one disabled with a WHEN clause, one whose source was not
// read.
const char kAvant[] =
    "insert into dba_users values ('SCOTT', 'tiger');"
    "insert into dba_tables values ('SCOTT', 'EMP'), ('SCOTT', 'HIST');"
    "insert into dba_tab_columns values ('SCOTT', 'EMP', 'EMPNO', 'NUMBER', 22, 4, 0, 'N', 1, null),"
    " ('SCOTT', 'EMP', 'NOM', 'VARCHAR2', 40, null, null, 'Y', 2, null),"
    " ('SCOTT', 'HIST', 'ID', 'NUMBER', 22, null, null, 'N', 1, null);"
    "insert into dba_views values ('SCOTT', 'V_EMP', 'select empno, nom -- fin;' || char(10) || 'from emp'),"
    " ('SCOTT', 'V_CHK', 'select empno from emp where empno > 0 with check option'),"
    " ('SCOTT', 'V_CNS', 'select empno from emp with read only constraint \"C_Ro\"'),"
    " ('SCOTT', 'V_RO', 'select nom \"NOM\"\"X\" from emp with read only'),"
    " ('SCOTT', 'V_CMD', 'select empno /*' || char(10) || '/' || char(10) || '*/ from emp'),"
    " ('SCOTT', 'V_SANS', 'select 1 x from dual'), ('SCOTT', 'V_IO', 'select empno, nom from emp'),"
    " ('SCOTT', 'V_IOX', 'select empno from emp');"
    "insert into dba_tab_columns (owner, table_name, column_name, column_id) values ('SCOTT', 'V_EMP', 'EMPNO', 1),"
    " ('SCOTT', 'V_EMP', 'NOM', 2), ('SCOTT', 'V_CHK', 'EMPNO', 1), ('SCOTT', 'V_RO', 'NOM\"X', 1),"
    " ('SCOTT', 'V_CNS', 'EMPNO', 1), ('SCOTT', 'V_IOX', 'EMPNO', 1),"
    " ('SCOTT', 'V_CMD', 'EMPNO', 1), ('SCOTT', 'V_IO', 'EMPNO', 1), ('SCOTT', 'V_IO', 'NOM', 2);"
    "insert into dba_constraints (owner, constraint_name, constraint_type, table_name) values"
    " ('SCOTT', 'SYS_C0101', 'V', 'V_CHK'), ('SCOTT', 'SYS_C0102', 'O', 'V_RO'), ('SCOTT', 'C_Ro', 'O', 'V_CNS');"
    "insert into dba_triggers values"
    " ('SCOTT', 'TRG_SRC', 'BEFORE EACH ROW', 'INSERT', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD', 'EMP',"
    " 'ENABLED', 'begin' || char(10) || '  :new.empno := 1;' || char(10) || 'end;'),"
    " ('SCOTT', 'TRG_OFF', 'BEFORE EACH ROW', 'INSERT OR UPDATE', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD',"
    " 'EMP', 'DISABLED', 'begin' || char(10) || '  :new.nom := upper(:new.nom);' || char(10) || 'end;'),"
    " ('SCOTT', 'TRG_STAT', 'AFTER STATEMENT', 'DELETE', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD', 'EMP',"
    " 'ENABLED', 'begin null; end;'),"
    " ('SCOTT', 'TRG_HORS', 'AFTER STATEMENT', 'INSERT', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD', 'EMP',"
    " 'ENABLED', 'begin null; end;'),"
    " ('SCOTT', 'TRG_HIST', 'AFTER STATEMENT', 'INSERT', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD', 'HIST',"
    " 'ENABLED', 'begin null; end;'),"
    " ('SCOTT', 'TRG_NOSRC', 'AFTER STATEMENT', 'UPDATE', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD', 'EMP',"
    " 'ENABLED', 'begin null; end;'),"
    " ('SCOTT', 'TRG_IO', 'INSTEAD OF', 'INSERT', 'VIEW', 'REFERENCING NEW AS NEW OLD AS OLD', 'V_IO', 'ENABLED',"
    " 'begin' || char(10) || '  insert into emp (empno, nom) values (:new.empno, :new.nom);' || char(10) ||"
    " 'end;'),"
    " ('SCOTT', 'TRG_IO2', 'INSTEAD OF', 'DELETE', 'VIEW', 'REFERENCING NEW AS NEW OLD AS OLD', 'V_IO', 'ENABLED',"
    " 'begin' || char(10) || '  delete from emp where empno = :old.empno;' || char(10) || 'end;'),"
    " ('SCOTT', 'TRG_IOX', 'INSTEAD OF', 'DELETE', 'VIEW', 'REFERENCING NEW AS NEW OLD AS OLD', 'V_IOX', 'ENABLED',"
    " 'begin null; /*' || char(10) || '/' || char(10) || '*/ end;');"
    "insert into dba_source values"
    " ('SCOTT', 'TRG_SRC', 'TRIGGER', 1, 'trigger trg_src before insert on emp' || char(10)),"
    " ('SCOTT', 'TRG_SRC', 'TRIGGER', 2, 'for each row' || char(10)),"
    " ('SCOTT', 'TRG_SRC', 'TRIGGER', 3, 'begin' || char(10)),"
    " ('SCOTT', 'TRG_SRC', 'TRIGGER', 4, '  :new.empno := 1;' || char(10)),"
    " ('SCOTT', 'TRG_SRC', 'TRIGGER', 5, 'end;'),"
    " ('SCOTT', 'TRG_OFF', 'TRIGGER', 1, 'trigger trg_off before insert or update of nom on emp' || char(10)),"
    " ('SCOTT', 'TRG_OFF', 'TRIGGER', 2, 'for each row' || char(10)),"
    " ('SCOTT', 'TRG_OFF', 'TRIGGER', 3, 'when (new.nom is not null)' || char(10)),"
    " ('SCOTT', 'TRG_OFF', 'TRIGGER', 4, 'begin' || char(10)),"
    " ('SCOTT', 'TRG_OFF', 'TRIGGER', 5, '  :new.nom := upper(:new.nom);' || char(10)),"
    " ('SCOTT', 'TRG_OFF', 'TRIGGER', 6, 'end;'),"
    " ('SCOTT', 'TRG_STAT', 'TRIGGER', 1, 'trigger trg_stat after delete on emp' || char(10)),"
    " ('SCOTT', 'TRG_STAT', 'TRIGGER', 2, 'begin null; end;'),"
    " ('SCOTT', 'TRG_HORS', 'TRIGGER', 1, 'trigger trg_hors after insert on emp' || char(10)),"
    " ('SCOTT', 'TRG_HORS', 'TRIGGER', 2, 'begin null; end;'),"
    " ('SCOTT', 'TRG_HIST', 'TRIGGER', 1, 'trigger trg_hist after insert on hist' || char(10)),"
    " ('SCOTT', 'TRG_HIST', 'TRIGGER', 2, 'begin null; end;'),"
    " ('SCOTT', 'TRG_IO', 'TRIGGER', 1, 'trigger trg_io instead of insert on v_io' || char(10)),"
    " ('SCOTT', 'TRG_IO', 'TRIGGER', 2, 'for each row' || char(10)),"
    " ('SCOTT', 'TRG_IO', 'TRIGGER', 3, 'begin' || char(10)),"
    " ('SCOTT', 'TRG_IO', 'TRIGGER', 4, '  insert into emp (empno, nom) values (:new.empno, :new.nom);' ||"
    " char(10)),"
    " ('SCOTT', 'TRG_IO', 'TRIGGER', 5, 'end;'),"
    " ('SCOTT', 'TRG_IO2', 'TRIGGER', 1, 'trigger trg_io2 instead of delete on v_io' || char(10)),"
    " ('SCOTT', 'TRG_IO2', 'TRIGGER', 2, 'begin' || char(10)),"
    " ('SCOTT', 'TRG_IO2', 'TRIGGER', 3, '  delete from emp where empno = :old.empno;' || char(10)),"
    " ('SCOTT', 'TRG_IO2', 'TRIGGER', 4, 'end;'),"
    " ('SCOTT', 'TRG_IOX', 'TRIGGER', 1, 'trigger trg_iox instead of delete on v_iox' || char(10)),"
    " ('SCOTT', 'TRG_IOX', 'TRIGGER', 2, 'begin null; /*' || char(10)),"
    " ('SCOTT', 'TRG_IOX', 'TRIGGER', 3, '/' || char(10)),"
    " ('SCOTT', 'TRG_IOX', 'TRIGGER', 4, '*/ end;');";

// This week: a table dropped with its trigger; views rewritten, one's
// check option gone, one dropped, one added; a trigger's source changed,
// one disabled, one changed in the dictionary alone, two dropped, one
// added, and on the view with INSTEAD OF triggers one changed and one
// added.
const char kApres[] =
    "delete from dba_tables where table_name = 'HIST';"
    "delete from dba_tab_columns where table_name in ('HIST', 'V_RO');"
    "update dba_views set text = 'select empno, nom from emp' where view_name = 'V_EMP';"
    "update dba_views set text = 'select empno from emp' where view_name = 'V_CMD';"
    "update dba_views set text = 'select 2 x from dual' where view_name = 'V_SANS';"
    "update dba_views set text = 'select empno from emp' where view_name = 'V_CNS';"
    "update dba_views set text = 'select empno from emp where 1 = 1' where view_name = 'V_IOX';"
    "update dba_views set text = 'select empno, nom from emp where empno > 0' where view_name = 'V_IO';"
    "delete from dba_views where view_name = 'V_RO';"
    "delete from dba_constraints;"
    "insert into dba_views values ('SCOTT', 'V_NEW', 'select nom from emp');"
    "insert into dba_tab_columns (owner, table_name, column_name, column_id) values ('SCOTT', 'V_NEW', 'NOM', 1);"
    "update dba_triggers set trigger_body = 'begin' || char(10) || '  :new.empno := 2;' || char(10) || 'end;'"
    " where trigger_name = 'TRG_SRC';"
    "update dba_source set text = '  :new.empno := 2;' || char(10) where name = 'TRG_SRC' and line = 4;"
    "update dba_triggers set status = 'DISABLED' where trigger_name = 'TRG_STAT';"
    "update dba_triggers set referencing_names = 'REFERENCING NEW AS N OLD AS OLD' where trigger_name = 'TRG_HORS';"
    "delete from dba_triggers where trigger_name in ('TRG_OFF', 'TRG_HIST', 'TRG_NOSRC');"
    "delete from dba_source where name in ('TRG_OFF', 'TRG_HIST');"
    "update dba_triggers set trigger_body = 'begin' || char(10) || '  delete from emp where empno = :old.empno + 0;'"
    " || char(10) || 'end;' where trigger_name = 'TRG_IO2';"
    "update dba_source set text = '  delete from emp where empno = :old.empno + 0;' || char(10)"
    " where name = 'TRG_IO2' and line = 3;"
    "insert into dba_triggers values"
    " ('SCOTT', 'TRG_NEW', 'AFTER STATEMENT', 'INSERT', 'TABLE', 'REFERENCING NEW AS NEW OLD AS OLD', 'EMP',"
    " 'ENABLED', 'begin null; end;'),"
    " ('SCOTT', 'TRG_IO3', 'INSTEAD OF', 'UPDATE', 'VIEW', 'REFERENCING NEW AS NEW OLD AS OLD', 'V_IO', 'ENABLED',"
    " 'begin null; end;');"
    "insert into dba_source values"
    " ('SCOTT', 'TRG_NEW', 'TRIGGER', 1, 'trigger trg_new after insert on emp' || char(10)),"
    " ('SCOTT', 'TRG_NEW', 'TRIGGER', 2, 'begin null; end;'),"
    " ('SCOTT', 'TRG_IO3', 'TRIGGER', 1, 'trigger trg_io3 instead of update on v_io' || char(10)),"
    " ('SCOTT', 'TRG_IO3', 'TRIGGER', 2, 'begin null; end;');";

// What the script leaves, in the difference file's order.
const char kListe[] =
    "-- Non repris : TABLE HIST (supprim\xE9)\n"
    "-- Non repris : TRIGGER TRG_HIST (supprim\xE9 ; table absente)\n"
    "-- Non repris : TRIGGER TRG_HORS (modifi\xE9 ; modifi\xE9 hors source)\n"
    "-- Non repris : TRIGGER TRG_NOSRC (supprim\xE9 ; source inconnue)\n"
    "-- Non repris : VIEW V_CMD (modifi\xE9 ; ligne que SQL*Plus lirait comme une commande)\n"
    "-- Non repris : VIEW V_IOX (modifi\xE9 ; ligne que SQL*Plus lirait comme une commande)\n"
    "-- Non repris : VIEW V_NEW (nouveau ; vue nouvelle : la supprimer casserait ce qui l'utilise)\n"
    "-- Non repris : VIEW V_SANS (modifi\xE9 ; colonnes inconnues)\n"
    "-- Non repris : TRIGGER SOURCE TRG_HIST (supprim\xE9 ; table absente)\n"
    "-- Non repris : VIEW COLUMNS V_NEW (nouveau ; vue nouvelle : la supprimer casserait ce qui l'utilise)\n";

// The views between SQLTERMINATOR OFF and ON (V_CHK, changed in its
// columns alone, at its VIEW COLUMNS line); the INSTEAD OF trigger of V_IO
// that the script puts back nowhere else, from this week's source; the
// triggers in the difference file's order: TRG_IO2 from last week's
// source, TRG_NEW dropped, TRG_IO3 left to V_IO's replacement, TRG_OFF
// disabled again, TRG_SRC, TRG_STAT's status alone.
const char kInstructions[] =
    "SET SQLTERMINATOR OFF\n"
    "PROMPT CREATE OR REPLACE FORCE VIEW \"V_CNS\"\n"
    "CREATE OR REPLACE FORCE VIEW \"V_CNS\" (\"EMPNO\") AS\nselect empno from emp with read only constraint "
    "\"C_Ro\"\n/\n"
    "PROMPT CREATE OR REPLACE FORCE VIEW \"V_EMP\"\n"
    "CREATE OR REPLACE FORCE VIEW \"V_EMP\" (\"EMPNO\", \"NOM\") AS\nselect empno, nom -- fin;\nfrom emp\n/\n"
    "PROMPT CREATE OR REPLACE FORCE VIEW \"V_IO\"\n"
    "CREATE OR REPLACE FORCE VIEW \"V_IO\" (\"EMPNO\", \"NOM\") AS\nselect empno, nom from emp\n/\n"
    "PROMPT CREATE OR REPLACE FORCE VIEW \"V_RO\"\n"
    "CREATE OR REPLACE FORCE VIEW \"V_RO\" (\"NOM\"\"X\") AS\nselect nom \"NOM\"\"X\" from emp with read only\n/\n"
    "PROMPT CREATE OR REPLACE FORCE VIEW \"V_CHK\"\n"
    "CREATE OR REPLACE FORCE VIEW \"V_CHK\" (\"EMPNO\") AS\nselect empno from emp where empno > 0 with check "
    "option\n/\n"
    "SET SQLTERMINATOR ON\n"
    "PROMPT CREATE OR REPLACE TRIGGER \"TRG_IO\"\n"
    "CREATE OR REPLACE trigger trg_io instead of insert on v_io\nfor each row\nbegin\n"
    "  insert into emp (empno, nom) values (:new.empno, :new.nom);\nend;\n/\nSHOW ERRORS\n"
    "PROMPT ALTER TRIGGER \"TRG_IO\" ENABLE\nALTER TRIGGER \"TRG_IO\" ENABLE;\n"
    "PROMPT CREATE OR REPLACE TRIGGER \"TRG_IO2\"\n"
    "CREATE OR REPLACE trigger trg_io2 instead of delete on v_io\nbegin\n"
    "  delete from emp where empno = :old.empno;\nend;\n/\nSHOW ERRORS\n"
    "PROMPT ALTER TRIGGER \"TRG_IO2\" ENABLE\nALTER TRIGGER \"TRG_IO2\" ENABLE;\n"
    "PROMPT DROP TRIGGER \"TRG_NEW\"\nDROP TRIGGER \"TRG_NEW\";\n"
    "PROMPT CREATE OR REPLACE TRIGGER \"TRG_OFF\"\n"
    "CREATE OR REPLACE trigger trg_off before insert or update of nom on emp\nfor each row\n"
    "when (new.nom is not null)\nbegin\n  :new.nom := upper(:new.nom);\nend;\n/\nSHOW ERRORS\n"
    "PROMPT ALTER TRIGGER \"TRG_OFF\" DISABLE\nALTER TRIGGER \"TRG_OFF\" DISABLE;\n"
    "PROMPT CREATE OR REPLACE TRIGGER \"TRG_SRC\"\n"
    "CREATE OR REPLACE trigger trg_src before insert on emp\nfor each row\nbegin\n  :new.empno := 1;\nend;\n/\n"
    "SHOW ERRORS\n"
    "PROMPT ALTER TRIGGER \"TRG_SRC\" ENABLE\nALTER TRIGGER \"TRG_SRC\" ENABLE;\n"
    "PROMPT ALTER TRIGGER \"TRG_STAT\" ENABLE\nALTER TRIGGER \"TRG_STAT\" ENABLE;\n";

// Both scripts compared in full end with these two lines. EXIT makes SQL*Plus return instead of
// waiting at its prompt for more input.
const char kFin[] = "SPOOL OFF\nEXIT\n";

// The tests share last week's and this week's states. kApres is a set of changes rather than a
// full base, so it only makes sense run after kAvant: its updates and deletes count on the rows
// kAvant inserted. An object added to one constant usually needs its counterpart in kListe or
// kInstructions, and in the list of the second test.
class RetourVues : public retour_scott {
 protected:
  // Runs again before each test, so what one test's script changes in the base does not reach the
  // next. The tests count on finding old.txt, the image of last week, and base.db, already in this
  // week's state.
  void SetUp() override { preparer(kAvant, kApres); }
};

// Goes full circle: write the script, check it to the byte, run it, then compare the base with
// last week once more. The text check alone would pass a script that SQL*Plus refuses, and the run
// alone would pass one that forgets an object without listing it.
TEST_F(RetourVues, ViewsAndTriggersPutBackButWhatIsListed) {
  // Here -d: names the image to go back to and -b asks for the script. -x is needed on both sides,
  // as the triggers' source and the views' columns are only compared with it.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  // The parts come in a fixed order: heading, list of what is left, settings, statements, end. The
  // list is made of "--" lines, so SQL*Plus passes over it when the script runs. The date is taken
  // out first, since it would differ from one run to the next.
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt", "old_SRC.txt") + kListe + reglages() + kInstructions + kFin);

  // The order of the statements matters here. Replacing V_IO drops TRG_IO, TRG_IO2 and TRG_IO3, so
  // the views come first and the triggers after. TRG_IO did not change, yet has to be created
  // again; TRG_IO3 is new and goes with the replacement, so the script has no DROP for it: that
  // DROP would be refused with ORA-04080 and end the run there.
  const resultat run = sqlplus("SCOTT_BASE.DB_RETOUR.SQL");
  // Stops the test on a refusal, as comparing a base put back halfway would only add noise. The
  // output is shown because the status does not tell which statement was refused.
  ASSERT_EQ(run.statut, 0) << run.sortie;
  // What is left different is exactly what the script lists.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:old.txt", "-o:apres.txt"}).statut, 0);
  EXPECT_EQ(differences_de(fichier("SCOTT_BASE.DB_DIFF.TXT")),
            (std::vector<std::string>{"TABLE HIST", "TRIGGER TRG_HIST", "TRIGGER TRG_HORS", "TRIGGER TRG_NOSRC",
                                      "VIEW V_CMD", "VIEW V_IOX", "VIEW V_NEW", "VIEW V_SANS",
                                      "TRIGGER SOURCE TRG_HIST", "VIEW COLUMNS V_NEW"}));
}

// Against an image taken without -x the script cannot tell a trigger's
// source nor a view's columns: it names both kinds and touches neither.
TEST_F(RetourVues, APreviousImageWithoutTheirSectionsTouchesNeither) {
  // The base has to go back to last week first, since the fixture leaves it in this week's state
  // and an image can only be taken of what the base holds now.
  creer_base(dossier_ / "base.db", kAvant);
  // Takes the place of the fixture's old.txt. Leaving out -x is the whole point of the test: this
  // image has no sections for the triggers' source or the views' columns.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:old.txt"}).statut, 0);
  // Brings the base to this week again. kAvant has to be repeated before kApres, which holds only
  // the changes.
  creer_base(dossier_ / "base.db", std::string(kAvant) + kApres);
  // This run does have -x, so the sections are lacking on the old side alone. That must be enough
  // to keep the script from touching triggers and views.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-b", "-d:old.txt"}).statut, 0);
  // No statement stands between the settings and the end, and the lines give no reason of their
  // own, as the first line gives one for all. Even TRG_STAT, whose status alone changed, is left.
  // V_CHK is not named: its text is the same in both weeks and its change shows only in the
  // columns section. In these strings \xE9 takes in any hexadecimal digit that follows it, so a
  // word going on with a letter from a to f must be split into two literals.
  EXPECT_EQ(sans_date(fichier("SCOTT_BASE.DB_RETOUR.SQL")),
            entete("scott@base.db", "old.txt", "old_SRC.txt") +
                "-- Non compar\xE9s : INDEX, TRIGGER, VIEW, SEQUENCE, TYPE, TYPE BODY, COMMENT (relancer avec -x, "
                "sur une image prise avec -x)\n"
                "-- Non repris : TABLE HIST (supprim\xE9)\n"
                "-- Non repris : TRIGGER TRG_HIST (supprim\xE9)\n"
                "-- Non repris : TRIGGER TRG_HORS (modifi\xE9)\n"
                "-- Non repris : TRIGGER TRG_IO2 (modifi\xE9)\n"
                "-- Non repris : TRIGGER TRG_IO3 (nouveau)\n"
                "-- Non repris : TRIGGER TRG_NEW (nouveau)\n"
                "-- Non repris : TRIGGER TRG_NOSRC (supprim\xE9)\n"
                "-- Non repris : TRIGGER TRG_OFF (supprim\xE9)\n"
                "-- Non repris : TRIGGER TRG_SRC (modifi\xE9)\n"
                "-- Non repris : TRIGGER TRG_STAT (modifi\xE9)\n"
                "-- Non repris : VIEW V_CMD (modifi\xE9)\n"
                "-- Non repris : VIEW V_CNS (modifi\xE9)\n"
                "-- Non repris : VIEW V_EMP (modifi\xE9)\n"
                "-- Non repris : VIEW V_IO (modifi\xE9)\n"
                "-- Non repris : VIEW V_IOX (modifi\xE9)\n"
                "-- Non repris : VIEW V_NEW (nouveau)\n"
                "-- Non repris : VIEW V_RO (supprim\xE9)\n"
                "-- Non repris : VIEW V_SANS (modifi\xE9)\n" +
                reglages() + kFin);
}

// The stand-in's SQL*Plus refuses what Oracle refuses, at the statement's
// line, with what came before done and nothing after.
TEST_F(RetourVues, TheStandInsSqlPlusRefusesWhatOracleRefuses) {
  const std::vector<refus_sqlplus> mauvaises = {
      {"CREATE OR REPLACE trigger t_x after insert on hist\nbegin null; end;\n/\n", 3, "ORA-00942"},
      {"CREATE OR REPLACE trigger trg_io instead of insert on v_emp\nbegin null; end;\n/\n", 3, "ORA-04095"},
      {"CREATE OR REPLACE trigger t_x instead of insert on emp\nbegin null; end;\n/\n", 3, "ORA-25002"},
      {"CREATE OR REPLACE trigger t_x before insert on v_emp\nbegin null; end;\n/\n", 3, "ORA-25001"},
      {"CREATE OR REPLACE trigger t_x after insert on emp\nbegin\n.\nend;\n/\n", 5, "command"},
      {"CREATE OR REPLACE trigger t_x after insert on emp\nbegin null; end;\n", 3, "no /"},
      {"DROP TRIGGER \"TRG_NONE\";\n", 3, "ORA-04080"},
      {"ALTER TRIGGER \"TRG_NONE\" ENABLE;\n", 3, "ORA-04080"},
      {"CREATE OR REPLACE FORCE VIEW \"EMP\" (\"A\") AS\nselect 1 a from dual;\n", 4, "ORA-00955"},
      // With SQLTERMINATOR OFF a view's ";" ends nothing.
      {"SET SQLTERMINATOR OFF\nCREATE OR REPLACE FORCE VIEW \"V_X\" (\"A\") AS\nselect 1 a from dual;\nEXIT\n", 4,
       "without its end"},
      {"SET SQLTERMINATOR OFF\nCREATE OR REPLACE FORCE VIEW \"V_X\" (\"A\") AS\nselect 1 a\n#x\n/\n", 6, "command"},
  };
  // The rows share one frame, a statement before and one after, so a new row needs only its own
  // text, line and message.
  for (const refus_sqlplus& c : mauvaises) {
    // Without the row's text in the trace, a failure below would not tell which of the rows it
    // comes from.
    SCOPED_TRACE(c.mauvaise);
    // Each row needs a new base, because each script begins by dropping TRG_NEW. On the base left
    // by the row before, that first DROP would itself be refused with ORA-04080, at the wrong
    // line.
    creer_base(dossier_ / "base.db", std::string(kAvant) + kApres);
    // The DROP before and the ALTER after are both valid, so they serve as witnesses of how far
    // the run went. In the row without "/", the ALTER is read as more of the trigger's text, and
    // so must not take effect either.
    refus_attendu(std::string("DROP TRIGGER \"TRG_NEW\";\n") + c.mauvaise + "ALTER TRIGGER \"TRG_SRC\" DISABLE;\n",
                  c.numero, c.message);
    const std::string base = dossier_ / "base.db";
    // kApres adds TRG_NEW, so zero can only come from the script's first statement: what was done
    // before the refusal is kept, not undone.
    EXPECT_EQ(valeur(base, "select count(*) from dba_triggers where trigger_name = 'TRG_NEW'"), "0");
    // TRG_SRC is ENABLED in both weeks; DISABLED would mean that the run went on past the refusal.
    EXPECT_EQ(valeur(base, "select status from dba_triggers where trigger_name = 'TRG_SRC'"), "ENABLED");
    // Only the last two rows name V_X. A view whose text was cut short by a command, or never
    // ended, must not be created from the part already read.
    EXPECT_EQ(valeur(base, "select count(*) from dba_views where view_name = 'V_X'"), "0");
  }
}

// What Oracle does: a view replaced takes its columns, its option and
// drops its INSTEAD OF triggers; a trigger created is described as Oracle
// describes it (its events in Oracle's order, its aliases, its body after
// its WHEN clause), then disabled; one dropped takes its source with it.
TEST_F(RetourVues, TheStandInsSqlPlusChangesTheDictionaryAsOracle) {
  // SQLTERMINATOR is OFF around the view because its second line ends with ";" inside a comment,
  // which would otherwise cut it before "with check option". It goes back ON for the ALTER and the
  // DROP, which end with ";". The trigger's own semicolons end nothing in either mode, since a
  // PL/SQL block runs at its "/". Its events are written in the opposite order to the one expected
  // below, to show that they are sorted.
  ecrire_fichier(dossier_ / "script.sql",
                 "SET BLOCKTERMINATOR OFF\nSET SQLTERMINATOR OFF\n"
                 "CREATE OR REPLACE FORCE VIEW \"V_IO\" (\"A\", \"B\") AS\n"
                 "select empno a, nom b from emp -- a;\nwith check option\n/\n"
                 "SET SQLTERMINATOR ON\n"
                 "CREATE OR REPLACE trigger trg_w after update of nom or insert on emp\n"
                 "referencing new as n old as o\nfor each row\nwhen (n.nom is null)\nbegin\n  null;\nend;\n/\n"
                 "ALTER TRIGGER \"TRG_W\" DISABLE;\nDROP TRIGGER \"TRG_NEW\";\nEXIT\n");
  const resultat run = sqlplus("script.sql");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  const std::string base = dossier_ / "base.db";
  // The text kept is what follows AS, its comment and line break included, without the "/" line or
  // the break before it.
  EXPECT_EQ(valeur(base, "select text from dba_views where view_name = 'V_IO'"),
            "select empno a, nom b from emp -- a;\nwith check option");
  // The inner query sorts the rows before they are joined, as group_concat promises no order by
  // itself. The names come from the list in brackets, and a leftover EMPNO or NOM from the old
  // view would make the string longer.
  EXPECT_EQ(valeur(base, "select group_concat(column_name || ':' || column_id, ',') from (select * from "
                         "dba_tab_columns where table_name = 'V_IO' order by column_id)"),
            "A:1,B:2");
  // kApres empties dba_constraints, so this row can only come from the new text's check option.
  // Two rows would give "V,V".
  EXPECT_EQ(valeur(base, "select group_concat(constraint_type) from dba_constraints where table_name = 'V_IO'"), "V");
  // The script has no DROP for these triggers: TRG_IO, TRG_IO2 and TRG_IO3 go because their view
  // is replaced. This is the behaviour that makes the -b script create them again.
  EXPECT_EQ(valeur(base, "select count(*) from dba_triggers where table_name = 'V_IO'"), "0");
  // The source has to go as well, eleven rows for the three triggers, or a later comparison would
  // find source lines of triggers that no longer exist.
  EXPECT_EQ(valeur(base, "select count(*) from dba_source where name in ('TRG_IO', 'TRG_IO2', 'TRG_IO3')"), "0");
  // Traced from the script: "after" with "for each row" gives AFTER EACH ROW; "update of nom or
  // insert" gives INSERT OR UPDATE, without the column; the aliases n and o are put in capitals;
  // the body starts at "begin", after the WHEN clause; DISABLED comes from the ALTER. The fields
  // are joined with ||, so a single null among them would make the whole value null.
  EXPECT_EQ(valeur(base, "select trigger_type || '|' || triggering_event || '|' || base_object_type || '|' || "
                         "referencing_names || '|' || table_name || '|' || status || '|' || trigger_body from "
                         "dba_triggers where trigger_name = 'TRG_W'"),
            "AFTER EACH ROW|INSERT OR UPDATE|TABLE|REFERENCING NEW AS N OLD AS O|EMP|DISABLED|begin\n  null;\nend;");
  // The source begins at "trigger", without CREATE OR REPLACE, and keeps "of nom", which the event
  // column loses. That is why the -b script builds its triggers from the source, with only CREATE
  // OR REPLACE put in front.
  EXPECT_EQ(valeur(base, "select count(*) || ' ' || min(text) from dba_source where name = 'TRG_W' and line = 1"),
            "1 trigger trg_w after update of nom or insert on emp\n");
  // kApres gave TRG_NEW two source rows. Here they go through a plain DROP TRIGGER, where those of
  // V_IO went through the view.
  EXPECT_EQ(valeur(base, "select count(*) from dba_source where name = 'TRG_NEW'"), "0");
}

}  // namespace
