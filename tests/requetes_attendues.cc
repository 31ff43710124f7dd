// The queries the end-to-end tests expect in the traces, as kelvane sends
// them without -s: one row for each section of kSections.
#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Holds the SQL text expected for a section and hands it out by section name. The data is one
// constant table that nothing writes to after it is built, so lookups may come in any order and
// from any test. A lookup walks the table from the top, compares names and returns a reference
// into the matching row. A name with no row marks the running test as failed and still yields a
// usable, empty entry, so the caller goes on without a special return value to check.
struct requete_nommee {
  // The lookup key, compared character for character with what the caller passes, so case and
  // inner spaces count: "PACKAGE BODY" and "PACKAGE" are two separate rows. It must not be null,
  // since the lookup compares it with a std::string, which reads it as a C string. Keep each name
  // unique, because a second row with the same name would never be reached.
  const char* section;
  // Filled in order: the text on the user_ views, which binds nothing, the text on the dba_ views,
  // which binds :owner, then a flag. Either text may be null: TABLE has only the second, SEQUENCE
  // only the first, INDEX neither, so test the pointer before making a string of it. Among the
  // rows that give a text, the flag is true exactly where the query selects a LONG column of
  // Oracle's dictionary, such as data_default, search_condition or a view's text.
  requete_attendue requete;
};

// Adjacent literals are joined with nothing between them, so each piece must carry the space at
// its break; the leading and double spaces in TABLE and VIEW are part of the text. Where a row has
// both texts, change them together: the dba_ one also matches owners in its joins, or same-named
// objects of other schemas would mix in. A union needs :owner in both halves, as in COMMENT. In
// VIEW COLUMNS the constant 100000 sorts the option line last: a view with columns 1 and 2 gives
// keys 1, 2, 100000.
const requete_nommee kRequetes[] = {
    {"TABLE",
     {nullptr,
      " select utc.table_name, utc.column_name||data_type||data_length||"
      "nvl(data_precision, 0)||nvl(data_scale, 0)||nvl(nullable, 'Y') S from dba_tab_columns utc, "
      "dba_tables ut  where ut.owner = :owner and utc.owner = ut.owner and ut.table_name = "
      "utc.table_name  order by utc.table_name, utc.column_id ", false}},
    {"INDEX", {nullptr, nullptr, false}},
    {"PROCEDURE", {nullptr, nullptr, false}},
    {"FUNCTION", {nullptr, nullptr, false}},
    {"PACKAGE", {nullptr, nullptr, false}},
    {"PACKAGE BODY", {nullptr, nullptr, false}},
    {"TRIGGER", {nullptr, nullptr, true}},
    {"VIEW",
     {" select view_name, text from user_views  order by view_name ",
      " select view_name, text from dba_views  where owner = :owner  order by view_name ", true}},
    {"CONSTRAINT",
     {"select uc.table_name, uc.constraint_name, uc.generated, uc.constraint_type, ucc.column_name, "
      "uc.r_owner, rc.table_name, uc.r_constraint_name, uc.delete_rule, uc.status, uc.deferrable, "
      "uc.deferred from user_constraints uc join user_tables ut on ut.table_name = uc.table_name join "
      "user_cons_columns ucc on ucc.constraint_name = uc.constraint_name and ucc.table_name = "
      "uc.table_name left join user_constraints rc on rc.owner = uc.r_owner and rc.constraint_name = "
      "uc.r_constraint_name where uc.constraint_type in ('P', 'U', 'R') order by uc.table_name, "
      "uc.constraint_name, ucc.position",
      nullptr, false}},
    {"CHECK",
     {"select uc.table_name, uc.constraint_name, uc.generated, uc.status, uc.deferrable, uc.deferred, "
      "uc.search_condition from user_constraints uc, user_tables ut where uc.constraint_type = 'C' and "
      "ut.table_name = uc.table_name order by uc.table_name, uc.constraint_name",
      nullptr, true}},
    {"SEQUENCE",
     {"select sequence_name, min_value, max_value, increment_by, cycle_flag, order_flag, cache_size "
      "from user_sequences order by sequence_name",
      nullptr, false}},
    {"SYNONYM",
     {"select synonym_name, table_owner, table_name, db_link from user_synonyms order by synonym_name",
      nullptr, false}},
    {"TYPE",
     {"select name, trim(text) from user_source where type = 'TYPE' order by name, line",
      nullptr, false}},
    {"TYPE BODY",
     {"select name, trim(text) from user_source where type = 'TYPE BODY' order by name, line",
      nullptr, false}},
    {"MATERIALIZED VIEW",
     {"select mview_name, updatable, refresh_mode, refresh_method, build_mode, query from user_mviews "
      "order by mview_name",
      nullptr, true}},
    {"GRANT",
     {"select table_name, grantee, privilege, grantable, hierarchy from user_tab_privs_made order by "
      "table_name, grantee, privilege",
      nullptr, false}},
    {"DATABASE LINK",
     {"select db_link, username, host from user_db_links order by db_link",
      nullptr, false}},
    {"JOB",
     {"select job_name, job_type, job_action, repeat_interval from user_scheduler_jobs order by job_name",
      nullptr, false}},
    {"COLUMN DEFAULT",
     {"select utc.table_name||'.'||utc.column_name, utc.data_default from user_tab_columns utc, "
      "user_tables ut where ut.table_name = utc.table_name and utc.data_default is not null order by "
      "utc.table_name, utc.column_id",
      "select utc.table_name||'.'||utc.column_name, utc.data_default from dba_tab_columns utc, "
      "dba_tables ut where ut.owner = :owner and utc.owner = ut.owner and ut.table_name = utc.table_name "
      "and utc.data_default is not null order by utc.table_name, utc.column_id", true}},
    {"INDEX EXPRESSION",
     {"select uie.table_name||'.'||uie.index_name, uie.column_position, uie.column_expression from "
      "user_ind_expressions uie, user_indexes ui where ui.index_name = uie.index_name order by "
      "uie.table_name, uie.index_name, uie.column_position",
      "select uie.table_name||'.'||uie.index_name, uie.column_position, uie.column_expression "
      "from dba_ind_expressions uie, dba_indexes ui where ui.owner = :owner and uie.index_owner = ui.owner "
      "and ui.index_name = uie.index_name order by uie.table_name, uie.index_name, uie.column_position", true}},
    {"STATUS",
     {"select uo.object_type||' '||uo.object_name, ue.line, ue.position, ue.text from user_objects uo "
      "left join user_errors ue on ue.name = uo.object_name and ue.type = uo.object_type and "
      "ue.attribute = 'ERROR' where uo.status = 'INVALID' and uo.object_name not like 'BIN$%' order by "
      "uo.object_type, uo.object_name, ue.sequence",
      "select uo.object_type||' '||uo.object_name, ue.line, ue.position, ue.text from "
      "dba_objects uo left join dba_errors ue on ue.owner = uo.owner and ue.name = uo.object_name and "
      "ue.type = uo.object_type and ue.attribute = 'ERROR' where uo.owner = :owner and uo.status = "
      "'INVALID' and uo.object_name not like 'BIN$%' order by uo.object_type, uo.object_name, ue.sequence", false}},
    {"COMMENT",
     {"select utc.table_name, utc.comments from user_tab_comments utc where utc.comments is not null "
      "and utc.table_name not like 'BIN$%' union all select ucc.table_name||'.'||ucc.column_name, "
      "ucc.comments from user_col_comments ucc where ucc.comments is not null and ucc.table_name not "
      "like 'BIN$%' order by 1",
      "select utc.table_name, utc.comments from dba_tab_comments utc where utc.owner = :owner "
      "and utc.comments is not null and utc.table_name not like 'BIN$%' union all select "
      "ucc.table_name||'.'||ucc.column_name, ucc.comments from dba_col_comments ucc where ucc.owner = "
      ":owner and ucc.comments is not null and ucc.table_name not like 'BIN$%' order by 1", false}},
    {"PARTITION",
     {"select upt.table_name, upt.partitioning_type, upt.subpartitioning_type, upt.interval, "
      "upkc.key_kind, upkc.column_name from user_part_tables upt, (select name, 'P' key_kind, "
      "column_name, column_position from user_part_key_columns where object_type = 'TABLE' union all "
      "select name, 'S', column_name, column_position from user_subpart_key_columns where object_type = "
      "'TABLE') upkc where upkc.name = upt.table_name and upt.table_name not like 'BIN$%' order by "
      "upt.table_name, upkc.key_kind, upkc.column_position",
      "select upt.table_name, upt.partitioning_type, upt.subpartitioning_type, upt.interval, "
      "upkc.key_kind, upkc.column_name from dba_part_tables upt, (select owner, name, 'P' key_kind, "
      "column_name, column_position from dba_part_key_columns where object_type = 'TABLE' union all "
      "select owner, name, 'S', column_name, column_position from dba_subpart_key_columns where "
      "object_type = 'TABLE') upkc where upt.owner = :owner and upkc.owner = upt.owner and upkc.name = "
      "upt.table_name and upt.table_name not like 'BIN$%' order by upt.table_name, upkc.key_kind, "
      "upkc.column_position", false}},
    {"TRIGGER SOURCE",
     {"select name, trim(text) from user_source where type = 'TRIGGER' and name not like 'BIN$%' order by "
      "name, line",
      "select name, trim(text) from dba_source where owner = :owner and type = 'TRIGGER' and name not like "
      "'BIN$%' order by name, line", false}},
    {"VIEW COLUMNS",
     {"select v.view_name, v.item from (select utc.table_name view_name, utc.column_id k, utc.column_name "
      "item from user_tab_columns utc, user_views uv where uv.view_name = utc.table_name union all select "
      "uc.table_name, 100000, case uc.constraint_type when 'V' then 'WITH CHECK OPTION' else 'WITH READ "
      "ONLY' end from user_constraints uc where uc.constraint_type in ('V', 'O')) v order by v.view_name, "
      "v.k",
      "select v.view_name, v.item from (select utc.table_name view_name, utc.column_id k, "
      "utc.column_name item from dba_tab_columns utc, dba_views uv where uv.owner = :owner and utc.owner = "
      "uv.owner and uv.view_name = utc.table_name union all select uc.table_name, 100000, case "
      "uc.constraint_type when 'V' then 'WITH CHECK OPTION' else 'WITH READ ONLY' end from dba_constraints "
      "uc where uc.owner = :owner and uc.constraint_type in ('V', 'O')) v order by v.view_name, v.k", false}},
    {"TABLE PROPERTIES",
     {"select table_name, temporary, duration, iot_type, read_only, logging, compression, compress_for "
      "from user_tables where table_name not like 'BIN$%' and (iot_type is null or iot_type = 'IOT') and "
      "(temporary = 'Y' or iot_type = 'IOT' or read_only = 'YES' or logging = 'NO' or compression = "
      "'ENABLED') order by table_name",
      "select table_name, temporary, duration, iot_type, read_only, logging, compression, "
      "compress_for from dba_tables where owner = :owner and table_name not like 'BIN$%' and (iot_type is "
      "null or iot_type = 'IOT') and (temporary = 'Y' or iot_type = 'IOT' or read_only = 'YES' or logging "
      "= 'NO' or compression = 'ENABLED') order by table_name", false}},
    {"COLUMN PROPERTIES",
     {"select utc.table_name||'.'||utc.column_name, utc.char_used, utc.char_length, utc.hidden_column, "
      "uic.generation_type, utc.default_on_null, utc.collation from user_tab_cols utc join user_tables ut "
      "on ut.table_name = utc.table_name left join user_tab_identity_cols uic on uic.table_name = "
      "utc.table_name and uic.column_name = utc.column_name where utc.user_generated = 'YES' and "
      "ut.table_name not like 'BIN$%' and (utc.char_used = 'C' or utc.hidden_column = 'YES' or "
      "utc.identity_column = 'YES' or utc.default_on_null = 'YES' or utc.collation <> 'USING_NLS_COMP') "
      "order by utc.table_name, utc.column_id, utc.column_name",
      "select utc.table_name||'.'||utc.column_name, utc.char_used, utc.char_length, "
      "utc.hidden_column, uic.generation_type, utc.default_on_null, utc.collation from dba_tab_cols utc "
      "join dba_tables ut on ut.owner = utc.owner and ut.table_name = utc.table_name left join "
      "dba_tab_identity_cols uic on uic.owner = utc.owner and uic.table_name = utc.table_name and "
      "uic.column_name = utc.column_name where utc.owner = :owner and utc.user_generated = 'YES' and "
      "ut.table_name not like 'BIN$%' and (utc.char_used = 'C' or utc.hidden_column = 'YES' or "
      "utc.identity_column = 'YES' or utc.default_on_null = 'YES' or utc.collation <> 'USING_NLS_COMP') "
      "order by utc.table_name, utc.column_id, utc.column_name", false}},
    {"INDEX PROPERTIES",
     {"select ui.table_name||'.'||ui.index_name, ui.index_type, ui.visibility, ui.status from "
      "user_indexes ui where ui.index_name not like 'BIN$%' and ui.index_type not in ('LOB', 'IOT - TOP') "
      "and (ui.index_type not in ('NORMAL', 'FUNCTION-BASED NORMAL') or ui.visibility = 'INVISIBLE' or "
      "ui.status = 'UNUSABLE') order by ui.table_name, ui.index_name",
      "select ui.table_name||'.'||ui.index_name, ui.index_type, ui.visibility, ui.status from "
      "dba_indexes ui where ui.owner = :owner and ui.index_name not like 'BIN$%' and ui.index_type not in "
      "('LOB', 'IOT - TOP') and (ui.index_type not in ('NORMAL', 'FUNCTION-BASED NORMAL') or "
      "ui.visibility = 'INVISIBLE' or ui.status = 'UNUSABLE') order by ui.table_name, ui.index_name", false}},
    {"COLUMN GRANT",
     {"select ucp.table_name||'.'||ucp.column_name, ucp.grantee, ucp.privilege, ucp.grantable from "
      "user_col_privs_made ucp order by ucp.table_name, ucp.column_name, ucp.grantee, ucp.privilege",
      "select ucp.table_name||'.'||ucp.column_name, ucp.grantee, ucp.privilege, ucp.grantable "
      "from dba_col_privs ucp where ucp.owner = :owner order by ucp.table_name, ucp.column_name, "
      "ucp.grantee, ucp.privilege", false}},
    {"POLICY",
     {"select up.object_name||'.'||up.policy_name, up.pf_owner, up.package, up.function, up.sel, up.ins, "
      "up.upd, up.del, up.enable from user_policies up order by up.object_name, up.policy_name",
      "select up.object_name||'.'||up.policy_name, up.pf_owner, up.package, up.function, "
      "up.sel, up.ins, up.upd, up.del, up.enable from dba_policies up where up.object_owner = :owner order "
      "by up.object_name, up.policy_name", false}},
};

}  // namespace

// Outside the unnamed namespace, so that other test sources can link to it, while the table and
// its row type stay private here. The reference returned points into static storage on both paths:
// it stays valid until the program ends, the caller must not free it, and two calls with the same
// name give the same object. Call it while a test is running, because an unknown name is reported
// as a failure of the current test.
const requete_attendue& requete_de(const std::string& section) {
  // Iterating by reference matters beyond saving a copy: the function returns a reference to a
  // member of r, which would dangle after the return if r were a local copy of the row. The
  // array's size comes from its initialiser, so a row added to the table is found with no change
  // here.
  for (const requete_nommee& r : kRequetes) {
    // The whole name must match, not a prefix: "TYPE" stops at its own row and "TYPE BODY" passes
    // over that row to reach the next one. An empty name matches no row and falls through to the
    // failure below. A row found with both texts null, as for "INDEX", is still a match and is
    // returned without any failure.
    if (section == r.section) return r.requete;
  }
  // ADD_FAILURE records the failure and lets execution continue. Googletest's fatal forms, FAIL
  // and the ASSERT_ macros, do a bare return and so compile only in functions returning void,
  // which this one is not. The section is put in the message because the failure is located at
  // this line, not at the caller's.
  ADD_FAILURE() << "no query expected for the section " << section;
  // It has to be static: a plain local would be destroyed on return and leave the caller with a
  // dangling reference. It is built once, the first time an unknown name gets here, and shared by
  // later misses.
  static const requete_attendue kAucune = {nullptr, nullptr, false};
  // The caller sees the same values as for "INDEX", two null texts and a false flag, so only the
  // recorded failure tells an unknown section from a row that gives no text.
  return kAucune;
}
