// -x: the sections of keys, checks, sequences, synonyms, types, materialized
// views, grants, links and jobs; their names, checksums, reading and trace.
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

const std::string kSchema = fixture("etendues");

const char kFixe[] = "ENABLED-NOTDEFERRABLE-IMMEDIATE";

std::string f(const std::string& debut) { return debut + kFixe; }

// The image of kSchema with -x, every canonical text derived from the fixture.
std::map<std::string, objets> sections_attendues() {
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

// The console lines of the sections, from their expected objects.
std::string console_sections(const std::map<std::string, objets>& sections, int nombre) {
  std::string console;
  for (int i = 0; i < nombre; ++i) {
    auto it = sections.find(kSections[i]);
    int n = 0;
    if (it != sections.end()) {
      for (const auto& objet : it->second) {
        console += progression(kSections[i], objet.first);
        ++n;
      }
    }
    console += fin_section(kSections[i], n);
  }
  return console;
}

class Etendues : public test_dossier {
 protected:
  void SetUp() override { creer_base(dossier_ / "base.db", kSchema); }
};

TEST_F(Etendues, EachKindIsOneSectionAfterTheViews) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") +
                          console_sections(sections_attendues(), kNombreSectionsX));
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue_x(sections_attendues()));
}

TEST_F(Etendues, WithoutTheSwitchNothingChanges) {
  const resultat r = lancer_ici({"scott/tiger@base.db"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::map<std::string, objets> base = {
      {"TABLE", {{"DEPT", "DEPTNONUMBER2220N"}, {"EMP", "EMPNONUMBER2240N"}}}};
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") +
                          console_sections(base, kNombreSectionsDeBase));
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), image_attendue(base));
}

TEST_F(Etendues, OwnNameOfAQuotedMixedCaseUserCountsAsEmpty) {
  creer_base(dossier_ / "base.db",
             "insert into dba_users values ('Mixed', 'pw');"
             "insert into dba_synonyms values ('Mixed', 'S1', 'Mixed', 'T', null),"
             " ('Mixed', 'S2', 'MIXED', 'T', null), ('Mixed', 'S3', 'mixed', 'T', 'L');");
  const resultat r = lancer_ici({"\"Mixed\"/pw@base.db", "-x", "-o:image.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("image.txt"),
            image_attendue_x({{"SYNONYM", {{"S1", "-T-"}, {"S2", "MIXED-T-"}, {"S3", "MIXED-T-L"}}}}));
}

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
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt", "-e"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n"
            "Aucune diff\xE9rence constat\xE9" "e\r\n");
}

TEST_F(Etendues, DifferencesOfTheNewSectionsFollowTheViews) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-o:hier.txt"}).statut, 0);
  creer_base(dossier_ / "base.db",
             kSchema + "update dba_sequences set cache_size = '0' where sequence_owner = 'SCOTT';"
                       "delete from dba_tab_privs where privilege = 'UPDATE';"
                       "insert into dba_views values ('SCOTT', 'V', 'select 1 from dual');");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt", "-e"});
  EXPECT_EQ(r.statut, 2) << r.sortie;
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
  // The image names one new section; the other twenty-one are not compared.
  std::string hier = fichier("hier.txt") + "\r\n[JOB]\r\n*****\r\n\r\nJ_AUTRE\t00000001\r\n";
  ecrire_fichier(dossier_ / "hier.txt", hier);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-d:hier.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::string attendu = "Lecture du fichier \xC3\xA0 comparer hier.txt\n";
  for (const char* s : {"CONSTRAINT", "CHECK", "SEQUENCE", "SYNONYM", "TYPE", "TYPE BODY",
                        "MATERIALIZED VIEW", "GRANT", "DATABASE LINK", "COLUMN DEFAULT", "INDEX EXPRESSION",
                        "STATUS", "COMMENT", "PARTITION", "TRIGGER SOURCE", "VIEW COLUMNS", "TABLE PROPERTIES",
                        "COLUMN PROPERTIES", "INDEX PROPERTIES", "COLUMN GRANT", "POLICY"})
    attendu += std::string("Section ") + s + " absente du fichier \xC3\xA0 comparer, non compar\xC3\xA9" "e\n";
  attendu += "Ecriture des diff\xC3\xA9rences dans le fichier SCOTT_BASE.DB_DIFF.TXT\r"
             "2 diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s), voir le fichier SCOTT_BASE.DB_DIFF.TXT\n";
  EXPECT_EQ(fin_de(r.sortie, attendu), attendu);
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n"
            "\r\n\r\n[JOB]\r\n\r\n"
            "J_AUTRE\t00000001\t(pas dans BDD)\r\n"
            "J_PURGE\t" + crc_hexa("PLSQL_BLOCK-BEGINPURGE;END;-FREQ=DAILY;BYHOUR=2") +
            "\t(pas dans fichier)\r\n"
            "\r\n\r\n2 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
}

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
  creer_base(dossier_ / "base.db",
             kSchema + "insert into standin_faults values ('execute', 'user_sequences', null, 942,"
                       " 'ORA-00942: table or view does not exist');");
  ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "avant");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x"});
  EXPECT_EQ(r.statut, 1);
  std::map<std::string, objets> sections = sections_attendues();
  sections.erase("SEQUENCE");
  std::string console = console_sections(sections, kNombreSectionsX);
  const std::string compte = fin_section("SEQUENCE", 0);
  console.insert(console.find(compte) + 101,
                 "Erreur de lecture de la section SEQUENCE 942 : ORA-00942: table or view does not exist\n");
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") + console +
                          "Image incompl\xC3\xA8te, fichier SCOTT_BASE.DB.TXT non \xC3\xA9" "crit\n");
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), "avant");
}

// The calls of the ten sections, from the trace, without those that read rows.
std::vector<std::string> appels_etendus(const std::string& trace) {
  std::vector<std::string> lignes;
  std::istringstream flux(trace);
  std::string ligne;
  bool apres_vue = false;
  while (std::getline(flux, ligne)) {
    if (ligne.find("from user_views") != std::string::npos) apres_vue = true;
    const std::string nom = ligne.substr(0, ligne.find('\t'));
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
  auto sans_long = [](const std::string& requete) {
    return std::vector<std::string>{"OCI_StatementCreate", "OCI_SetFetchSize\t2000", "OCI_SetPrefetchSize\t2000",
                                    "OCI_SetPrefetchMemory\t200000", "OCI_ExecuteStmt\t" + requete,
                                    "OCI_GetResultset", "OCI_StatementFree"};
  };
  auto avec_long = [](const std::string& requete) {
    return std::vector<std::string>{"OCI_StatementCreate", "OCI_SetPieceSize\t1000000", "OCI_SetFetchSize\t2000",
                                    "OCI_SetPrefetchSize\t2000", "OCI_SetPrefetchMemory\t200000",
                                    "OCI_ExecuteStmt\t" + requete, "OCI_GetResultset", "OCI_StatementFree"};
  };
  std::vector<std::string> attendu = {"OCI_ExecuteStmt\t select view_name, text from user_views  order by view_name ",
                                      "OCI_GetResultset", "OCI_StatementFree"};
  const std::vector<std::pair<bool, std::string>> requetes = {
      {false, "select uc.table_name, uc.constraint_name, uc.generated, uc.constraint_type, ucc.column_name, "
              "uc.r_owner, rc.table_name, uc.r_constraint_name, uc.delete_rule, uc.status, uc.deferrable, "
              "uc.deferred from user_constraints uc join user_tables ut on ut.table_name = uc.table_name join "
              "user_cons_columns ucc on ucc.constraint_name = uc.constraint_name and ucc.table_name = "
              "uc.table_name left join user_constraints rc on rc.owner = uc.r_owner and rc.constraint_name = "
              "uc.r_constraint_name where uc.constraint_type in ('P', 'U', 'R') order by uc.table_name, "
              "uc.constraint_name, ucc.position"},
      {true, "select uc.table_name, uc.constraint_name, uc.generated, uc.status, uc.deferrable, uc.deferred, "
             "uc.search_condition from user_constraints uc, user_tables ut where uc.constraint_type = 'C' and "
             "ut.table_name = uc.table_name order by uc.table_name, uc.constraint_name"},
      {false, "select sequence_name, min_value, max_value, increment_by, cycle_flag, order_flag, cache_size "
              "from user_sequences order by sequence_name"},
      {false, "select synonym_name, table_owner, table_name, db_link from user_synonyms order by synonym_name"},
      {false, "select name, trim(text) from user_source where type = 'TYPE' order by name, line"},
      {false, "select name, trim(text) from user_source where type = 'TYPE BODY' order by name, line"},
      {true, "select mview_name, updatable, refresh_mode, refresh_method, build_mode, query from user_mviews "
             "order by mview_name"},
      {false, "select table_name, grantee, privilege, grantable, hierarchy from user_tab_privs_made order by "
              "table_name, grantee, privilege"},
      {false, "select db_link, username, host from user_db_links order by db_link"},
      {false, "select job_name, job_type, job_action, repeat_interval from user_scheduler_jobs order by job_name"},
      {true, "select utc.table_name||'.'||utc.column_name, utc.data_default from user_tab_columns utc, "
             "user_tables ut where ut.table_name = utc.table_name and utc.data_default is not null order by "
             "utc.table_name, utc.column_id"},
      {true, "select uie.table_name||'.'||uie.index_name, uie.column_position, uie.column_expression from "
             "user_ind_expressions uie, user_indexes ui where ui.index_name = uie.index_name order by "
             "uie.table_name, uie.index_name, uie.column_position"},
      {false, "select uo.object_type||' '||uo.object_name, ue.line, ue.position, ue.text from user_objects uo "
              "left join user_errors ue on ue.name = uo.object_name and ue.type = uo.object_type and "
              "ue.attribute = 'ERROR' where uo.status = 'INVALID' and uo.object_name not like 'BIN$%' order by "
              "uo.object_type, uo.object_name, ue.sequence"},
      {false, "select utc.table_name, utc.comments from user_tab_comments utc where utc.comments is not null "
              "and utc.table_name not like 'BIN$%' union all select ucc.table_name||'.'||ucc.column_name, "
              "ucc.comments from user_col_comments ucc where ucc.comments is not null and ucc.table_name not "
              "like 'BIN$%' order by 1"},
      {false, "select upt.table_name, upt.partitioning_type, upt.subpartitioning_type, upt.interval, "
              "upkc.key_kind, upkc.column_name from user_part_tables upt, (select name, 'P' key_kind, "
              "column_name, column_position from user_part_key_columns where object_type = 'TABLE' union all "
              "select name, 'S', column_name, column_position from user_subpart_key_columns where object_type = "
              "'TABLE') upkc where upkc.name = upt.table_name and upt.table_name not like 'BIN$%' order by "
              "upt.table_name, upkc.key_kind, upkc.column_position"},
      {false, "select name, trim(text) from user_source where type = 'TRIGGER' and name not like 'BIN$%' order by "
              "name, line"},
      {false, "select v.view_name, v.item from (select utc.table_name view_name, utc.column_id k, utc.column_name "
              "item from user_tab_columns utc, user_views uv where uv.view_name = utc.table_name union all select "
              "uc.table_name, 100000, case uc.constraint_type when 'V' then 'WITH CHECK OPTION' else 'WITH READ "
              "ONLY' end from user_constraints uc where uc.constraint_type in ('V', 'O')) v order by v.view_name, "
              "v.k"},
      {false, "select table_name, temporary, duration, iot_type, read_only, logging, compression, compress_for "
              "from user_tables where table_name not like 'BIN$%' and (iot_type is null or iot_type = 'IOT') and "
              "(temporary = 'Y' or iot_type = 'IOT' or read_only = 'YES' or logging = 'NO' or compression = "
              "'ENABLED') order by table_name"},
      {false, "select utc.table_name||'.'||utc.column_name, utc.char_used, utc.char_length, utc.hidden_column, "
              "uic.generation_type, utc.default_on_null, utc.collation from user_tab_cols utc join user_tables ut "
              "on ut.table_name = utc.table_name left join user_tab_identity_cols uic on uic.table_name = "
              "utc.table_name and uic.column_name = utc.column_name where utc.user_generated = 'YES' and "
              "ut.table_name not like 'BIN$%' and (utc.char_used = 'C' or utc.hidden_column = 'YES' or "
              "utc.identity_column = 'YES' or utc.default_on_null = 'YES' or utc.collation <> 'USING_NLS_COMP') "
              "order by utc.table_name, utc.column_id, utc.column_name"},
      {false, "select ui.table_name||'.'||ui.index_name, ui.index_type, ui.visibility, ui.status from "
              "user_indexes ui where ui.index_name not like 'BIN$%' and ui.index_type not in ('LOB', 'IOT - TOP') "
              "and (ui.index_type not in ('NORMAL', 'FUNCTION-BASED NORMAL') or ui.visibility = 'INVISIBLE' or "
              "ui.status = 'UNUSABLE') order by ui.table_name, ui.index_name"},
      {false, "select ucp.table_name||'.'||ucp.column_name, ucp.grantee, ucp.privilege, ucp.grantable from "
              "user_col_privs_made ucp order by ucp.table_name, ucp.column_name, ucp.grantee, ucp.privilege"},
      {false, "select up.object_name||'.'||up.policy_name, up.pf_owner, up.package, up.function, up.sel, up.ins, "
              "up.upd, up.del, up.enable from user_policies up order by up.object_name, up.policy_name"},
  };
  for (const auto& [long_, requete] : requetes) {
    for (const std::string& l : long_ ? avec_long(requete) : sans_long(requete)) attendu.push_back(l);
  }
  EXPECT_EQ(appels_etendus(lire_fichier(trace)), attendu);

  // Without -x, none of them.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db"}, {{"KELVANE_STANDIN_TRACE", trace + "2"}}).statut, 0);
  EXPECT_EQ(appels_etendus(lire_fichier(trace + "2")),
            (std::vector<std::string>{"OCI_ExecuteStmt\t select view_name, text from user_views  order by view_name ",
                                      "OCI_GetResultset", "OCI_StatementFree"}));
}

}  // namespace
