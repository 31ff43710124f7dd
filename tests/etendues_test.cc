// -x: the sections of keys, checks, sequences, synonyms, types, materialized
// views, grants, links and jobs; their names, checksums, reading and trace.
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Read once, before the tests start, and kept unchanged: a test that needs another state builds
// base.db again from this text with its own statements appended, so each variant differs from the
// fixture by just those statements.
const std::string kSchema = fixture("etendues");

// The state a constraint's text ends with when nothing special was asked for. The blank of NOT
// DEFERRABLE is gone, as are the blanks in the other canonical texts.
const char kFixe[] = "ENABLED-NOTDEFERRABLE-IMMEDIATE";

// Puts the usual state after a key's description. Checks carry their state first, so they call it
// with an empty beginning and append the condition: f("") + "-SAL>0" gives
// ENABLED-NOTDEFERRABLE-IMMEDIATE-SAL>0.
std::string f(const std::string& debut) { return debut + kFixe; }

// The image of kSchema with -x, every canonical text derived from the fixture.
std::map<std::string, objets> sections_attendues() {
  // An unnamed constraint gets a name made from its content, since the generated one changes
  // between databases: a key from its type, columns and target, as in DEPT.P(DEPTNO), a check from
  // the checksum of its condition. Objects that end up under one name have their texts joined,
  // which is why EMP.R(DEPTNO)->DEPT holds two. A key of two columns gives one text per column, so
  // EMP.U(ENAME,DEPTNO) also holds two. The sequence's text leaves out its last number.
  return {
      {"TABLE", {{"DEPT", "DEPTNONUMBER2220N"}, {"EMP", "EMPNONUMBER2240N"}}},
      {"CONSTRAINT",
       {{"DEPT.P(DEPTNO)", f("P-DEPTNO----")},
        {"EMP.FK_EMP_DEPT", f("R-DEPTNO--DEPT-NOACTION-")},
        {"EMP.PK_EMP", f("P-EMPNO----")},
        // Both unnamed keys, in the byte order of their texts.
        {"EMP.R(DEPTNO)->DEPT", "R-DEPTNO--DEPT-CASCADE-" + std::string(kFixe) +
                                    "R-DEPTNO--DEPT-NOACTION-DISABLED-NOTDEFERRABLE-IMMEDIATE"},
        {"EMP.U(ENAME,DEPTNO)", "U-ENAME----ENABLED-DEFERRABLE-DEFERRED"
                                "U-DEPTNO----ENABLED-DEFERRABLE-DEFERRED"},
        {"EMP.R(MGR)->HR.PK_PEOPLE", f("R-MGR-HR-PK_PEOPLE-NOACTION-")}}},
      {"CHECK",
       {{"EMP.CK_SAL", f("") + "-SAL>0"},
        {"EMP.C:" + crc_hexa("DEPTNOBETWEEN1AND99"), f("") + "-DEPTNOBETWEEN1AND99"},
        {"EMP.C:" + crc_hexa("\"SAL\"ISNOTNULL"), f("") + "-\"SAL\"ISNOTNULL"}}},
      {"SEQUENCE", {{"SEQ_EMP", "1-9999999999999999999999999999-1-N-N-20"}}},
      // SCOTT's own name counts as empty.
      {"SYNONYM", {{"S_OWN", "-EMP-"}, {"S_PEOPLE", "HR-PEOPLE-"}}},
      {"TYPE", {{"T_ADR", "TYPET_ADRASOBJECT(RUEVARCHAR2(100));"}}},
      {"TYPE BODY", {{"T_ADR", "TYPEBODYT_ADRASMEMBERFUNCTIONFRETURNNUMBERISBEGINRETURN1;END;END;"}}},
      {"MATERIALIZED VIEW", {{"MV_DEPT", "N-DEMAND-COMPLETE-IMMEDIATE-SELECTDEPTNOFROMDEPT"}}},
      {"GRANT", {{"DEPT", "PUBLIC-SELECT-NO-NO"}, {"EMP", "HR-SELECT-YES-NOHR-UPDATE-NO-NO"}}},
      {"DATABASE LINK", {{"LNK.EXAMPLE.COM", "SCOTT-PROD"}}},
      {"JOB", {{"J_PURGE", "PLSQL_BLOCK-BEGINPURGE;END;-FREQ=DAILY;BYHOUR=2"}}},
  };
}

class Etendues : public test_dossier {
 protected:
  // Each test starts from a fresh base.db. A test that calls creer_base again on the same path
  // replaces this one, because creer_base deletes the file first.
  void SetUp() override { creer_base(dossier_ / "base.db", kSchema); }
};

TEST_F(Etendues, EachKindIsOneSectionAfterTheViews) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // The console is compared whole: the progress line of each object, then the count of each
  // section, with 0 for the sections the fixture leaves empty.
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") +
                          console_sections(sections_attendues(), kNombreSectionsX));
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue_x(sections_attendues()));
}

// Runs on the same database, which does hold constraints, grants and jobs, so the eight base
// sections alone must appear both on the console and in the image.
TEST_F(Etendues, WithoutTheSwitchNothingChanges) {
  const resultat r = lancer_ici({"scott/tiger@base.db"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::map<std::string, objets> base = {
      {"TABLE", {{"DEPT", "DEPTNONUMBER2220N"}, {"EMP", "EMPNONUMBER2240N"}}}};
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") +
                          console_sections(base, kNombreSectionsDeBase));
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue(base));
}

// The owner in a synonym's text is dropped only when it equals the connected name in exact case.
// S1 points to 'Mixed' and loses it, while S2 keeps MIXED. S3's 'mixed' is written in upper case
// as MIXED, so a comparison made after that conversion could not tell these owners apart.
TEST_F(Etendues, OwnNameOfAQuotedMixedCaseUserCountsAsEmpty) {
  // This base replaces the one of SetUp and does not include kSchema, so SYNONYM is the one
  // section with objects.
  creer_base(dossier_ / "base.db",
             "insert into dba_users values ('Mixed', 'pw');"
             "insert into dba_synonyms values ('Mixed', 'S1', 'Mixed', 'T', null),"
             " ('Mixed', 'S2', 'MIXED', 'T', null), ('Mixed', 'S3', 'mixed', 'T', 'L');");
  // The quotes around the user name are part of the argument and keep its mixed case.
  const resultat r = lancer_ici({"\"Mixed\"/pw@base.db", "-x", "-o:image.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("image.txt"),
            image_attendue_x({{"SYNONYM", {{"S1", "-T-"}, {"S2", "MIXED-T-"}, {"S3", "MIXED-T-L"}}}}));
}

// The image taken first must still match after changes that don't belong to an object's
// definition. The statements rename SYS_C001 to SYS_C901 in the constraints, their columns and the
// reference to it, then swap SYS_C903 and SYS_C904. The swap shows that the joined text of
// EMP.R(DEPTNO)->DEPT does not depend on the order in which its two keys are read.
TEST_F(Etendues, ChangesOfVolatileColumnsAndGeneratedNamesAreNoDifference) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-o:hier.txt"}).statut, 0);
  // Another database, or a later day: other generated names, counters,
  // dates and states.
  creer_base(dossier_ / "base.db",
             kSchema +
                 "update dba_constraints set constraint_name = replace(constraint_name, 'SYS_C00', 'SYS_C90')"
                 " where generated = 'GENERATED NAME';"
                 "update dba_cons_columns set constraint_name = replace(constraint_name, 'SYS_C00', 'SYS_C90');"
                 "update dba_constraints set r_constraint_name = 'SYS_C901' where r_constraint_name = 'SYS_C001';"
                 // The two unnamed keys now come in the other order.
                 "update dba_constraints set constraint_name = case constraint_name when 'SYS_C903' then"
                 " 'SYS_C904' else 'SYS_C903' end where constraint_name in ('SYS_C903', 'SYS_C904');"
                 "update dba_cons_columns set constraint_name = case constraint_name when 'SYS_C903' then"
                 " 'SYS_C904' else 'SYS_C903' end where constraint_name in ('SYS_C903', 'SYS_C904');"
                 "update dba_sequences set last_number = '1000';"
                 "update dba_mviews set staleness = 'STALE', last_refresh_date = '2026-12-22';"
                 "update dba_db_links set created = '2026-12-22';"
                 "update dba_scheduler_jobs set enabled = 'FALSE', state = 'DISABLED',"
                 " last_start_date = '2026-12-22';");
  // With -e a difference would give status 2, so the 0 expected below already says that nothing
  // differs.
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt", "-e"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  // The differences file is in Latin-1, one byte for an accented letter, while the console is in
  // UTF-8. The literal is cut after \xE9 because the following e is a hexadecimal digit and would
  // be read as part of the escape.
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n"
            "Aucune diff\xE9rence constat\xE9" "e\r\n");
}

// One object is added, one sequence changed and one grant removed, which makes the three
// differences counted at the end. The view is inserted last but reported first, since the report
// follows the order of the sections and not that of the changes.
TEST_F(Etendues, DifferencesOfTheNewSectionsFollowTheViews) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-o:hier.txt"}).statut, 0);
  creer_base(dossier_ / "base.db",
             kSchema + "update dba_sequences set cache_size = '0' where sequence_owner = 'SCOTT';"
                       "delete from dba_tab_privs where privilege = 'UPDATE';"
                       "insert into dba_views values ('SCOTT', 'V', 'select 1 from dual');");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt", "-e"});
  EXPECT_EQ(r.statut, 2) << r.sortie;
  // Sections without a difference get no heading. An object found on both sides shows the
  // database's checksum first and the file's second. Here the sequence's cache goes from 20 to 0,
  // and EMP keeps the grant of SELECT but loses that of UPDATE.
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n"
            "\r\n\r\n[VIEW]\r\n\r\n"
            "V\t" + crc_hexa("SELECT1FROMDUAL") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n[SEQUENCE]\r\n\r\n"
            "SEQ_EMP\t" + crc_hexa("1-9999999999999999999999999999-1-N-N-0") + " (BDD)\t" +
            crc_hexa("1-9999999999999999999999999999-1-N-N-20") + " (Fichier)\r\n"
            "\r\n\r\n[GRANT]\r\n\r\n"
            "EMP\t" + crc_hexa("HR-SELECT-YES-NO") + " (BDD)\t" +
            crc_hexa("HR-SELECT-YES-NOHR-UPDATE-NO-NO") + " (Fichier)\r\n"
            "\r\n\r\n3 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
}

TEST_F(Etendues, APlainImageLeavesTheNewSectionsUncompared) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-o:hier.txt"}).statut, 0);
  // The image names one new section; the others are not compared.
  std::string hier = fichier("hier.txt") + "\r\n[JOB]\r\n*****\r\n\r\nJ_AUTRE\t00000001\r\n";
  // The section added by hand has the layout of a written image: heading, line of stars, empty
  // line, then name, tab and checksum, with CRLF line ends. J_AUTRE exists in this file alone, so
  // it must be reported as missing from the database.
  ecrire_fichier(dossier_ / "hier.txt", hier);
  // Without -e the status stays 0 although two differences are found.
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::string attendu = "Lecture du fichier \xC3\xA0 comparer hier.txt\n";
  // Of the 22 sections that -x adds, JOB is in the file, so 21 notices are expected.
  attendu += lignes_absentes("CONSTRAINT", {"JOB"});
  // The message about writing ends in a carriage return without a line feed, so on a terminal the
  // count of differences overwrites it.
  attendu += "Ecriture des diff\xC3\xA9rences dans le fichier SCOTT_BASE.DB_DIFF.TXT\r"
             "2 diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s), voir le fichier SCOTT_BASE.DB_DIFF.TXT\n";
  // Comparing the tail alone leaves out the progress lines of the sections, which the first test
  // already checks in full.
  EXPECT_EQ(fin_de(r.sortie, attendu), attendu);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n"
            "\r\n\r\n[JOB]\r\n\r\n"
            "J_AUTRE\t00000001\t(pas dans BDD)\r\n"
            "J_PURGE\t" + crc_hexa("PLSQL_BLOCK-BEGINPURGE;END;-FREQ=DAILY;BYHOUR=2") +
            "\t(pas dans fichier)\r\n"
            "\r\n\r\n2 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
}

// The opposite direction of the previous test: here the file has more sections than the run reads.
// They must cause neither a difference nor a notice, hence the search for "Section " in the
// console.
TEST_F(Etendues, AnImageWithTheNewSectionsReadWithoutTheSwitchPassesThemOver) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-o:hier.txt"}).statut, 0);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:hier.txt", "-e"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie.find("Section "), std::string::npos);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n"
            "Aucune diff\xE9rence constat\xE9" "e\r\n");
}

TEST_F(Etendues, AFailingQueryOfANewSectionLeavesTheImageUnwritten) {
  // The added row makes the execution of the query on user_sequences fail with error 942, while
  // the other queries go on working.
  creer_base(dossier_ / "base.db",
             kSchema + "insert into standin_faults values ('execute', 'user_sequences', null, 942,"
                       " 'ORA-00942: table or view does not exist');");
  // Content left by an earlier run. Finding it unchanged at the end proves that the failed run did
  // not even truncate the file.
  ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "avant");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x"});
  EXPECT_EQ(r.statut, 1);
  std::map<std::string, objets> sections = sections_attendues();
  // The failed section counts as empty, and the sections after it are still read and shown, so the
  // rest of the expected console stays the same.
  sections.erase("SEQUENCE");
  std::string console = console_sections(sections, kNombreSectionsX);
  const std::string compte = fin_section("SEQUENCE", 0);
  // fin_section begins with 100 blanks and a carriage return, 101 characters that wipe the
  // progress line. The error message comes right after them and before "SEQUENCE(S) : 0", hence
  // the offset.
  console.insert(console.find(compte) + 101,
                 "Erreur de lecture de la section SEQUENCE 942 : ORA-00942: table or view does not exist\n");
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") + console +
                          "Image incompl\xC3\xA8te, fichier SCOTT_BASE.DB.TXT non \xC3\xA9" "crit\n");
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), "avant");
}

// The calls of the sections after the views, from the trace, without those
// that read rows.
std::vector<std::string> appels_etendus(const std::string& trace) {
  std::vector<std::string> lignes;
  std::istringstream flux(trace);
  std::string ligne;
  bool apres_vue = false;
  while (std::getline(flux, ligne)) {
    // The flag is raised before the filter below, so the line with the query on the views is
    // itself the first one kept. Its statement's creation and settings come earlier in the trace
    // and are left out.
    if (ligne.find("from user_views") != std::string::npos) apres_vue = true;
    // A call without arguments has no tab. find then gives npos and the whole line is the name.
    const std::string nom = ligne.substr(0, ligne.find('\t'));
    // How often the fetching calls occur depends on the rows, and freeing the connection and the
    // cleanup belong to the end of the program, not to a section. What remains is the fixed
    // sequence of calls for each query.
    if (!apres_vue || nom == "OCI_FetchNext" || nom == "OCI_GetString" || nom == "OCI_GetLastError" ||
        nom == "OCI_GetLong" || nom == "OCI_LongGetBuffer" || nom == "OCI_ConnectionFree" ||
        nom == "OCI_Cleanup")
      continue;
    lignes.push_back(ligne);
  }
  return lignes;
}

TEST_F(Etendues, TheQueriesAndTheirSettingsOnlyWithTheSwitch) {
  const std::string trace = dossier_ / "trace";
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x"}, {{"KELVANE_STANDIN_TRACE", trace}}).statut, 0);
  // The calls expected for a query that reads no LONG column, in their exact order: the fetch
  // settings must come between creating the statement and executing it.
  auto sans_long = [](const std::string& requete) {
    return std::vector<std::string>{"OCI_StatementCreate", "OCI_SetFetchSize\t2000", "OCI_SetPrefetchSize\t2000",
                                    "OCI_SetPrefetchMemory\t200000", "OCI_ExecuteStmt\t" + requete,
                                    "OCI_GetResultset", "OCI_StatementFree"};
  };
  // The same sequence with the piece size set first, for queries that read a LONG column.
  auto avec_long = [](const std::string& requete) {
    return std::vector<std::string>{"OCI_StatementCreate", "OCI_SetPieceSize\t1000000", "OCI_SetFetchSize\t2000",
                                    "OCI_SetPrefetchSize\t2000", "OCI_SetPrefetchMemory\t200000",
                                    "OCI_ExecuteStmt\t" + requete, "OCI_GetResultset", "OCI_StatementFree"};
  };
  // The expected list starts in the middle of the views' statement, because appels_etendus begins
  // at its execution.
  std::vector<std::string> attendu = {"OCI_ExecuteStmt\t select view_name, text from user_views  order by view_name ",
                                      "OCI_GetResultset", "OCI_StatementFree"};
  // Every section of -x, in order, after the views.
  for (int i = kNombreSectionsDeBase; i < kNombreSectionsX; ++i) {
    const requete_attendue& q = requete_de(kSections[i]);
    // Checked before use, because building a std::string from a null pointer in the calls below is
    // undefined.
    ASSERT_NE(q.utilisateur, nullptr) << kSections[i];
    for (const std::string& l : q.avec_long ? avec_long(q.utilisateur) : sans_long(q.utilisateur)) attendu.push_back(l);
  }
  // Equality of the whole lists also catches a query too many or a section read out of order.
  EXPECT_EQ(appels_etendus(lire_fichier(trace)), attendu);

  // Without -x, none of them.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db"}, {{"KELVANE_STANDIN_TRACE", trace + "2"}}).statut, 0);
  // This run writes to a trace file of its own, so the calls of the first run cannot mix with it.
  // Nothing but the end of the views' statement may remain.
  EXPECT_EQ(appels_etendus(lire_fichier(trace + "2")),
            (std::vector<std::string>{"OCI_ExecuteStmt\t select view_name, text from user_views  order by view_name ",
                                      "OCI_GetResultset", "OCI_StatementFree"}));
}

}  // namespace
