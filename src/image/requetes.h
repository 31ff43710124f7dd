// The dictionary queries of the sections, sent exactly as they stand here.
#ifndef KELVANE_IMAGE_REQUETES_H_
#define KELVANE_IMAGE_REQUETES_H_

namespace requete {

inline constexpr char kTable[] =
    " select utc.table_name, "
    "utc.column_name||data_type||data_length||nvl(data_precision, 0)||nvl(data_scale, 0)||"
    "nvl(nullable, 'Y') S from user_tab_columns utc, user_tables ut  "
    "where ut.table_name = utc.table_name  order by utc.table_name, utc.column_id ";
inline constexpr char kIndex[] =
    " select uic.table_name||'.'||uic.index_name, ui.uniqueness||uic.column_name||uic.descend  "
    "from user_ind_columns uic, user_indexes ui  where ui.index_name = uic.index_name  "
    "order by ui.table_name, uic.index_name, column_position";
inline constexpr char kProcedure[] =
    " select name, trim(Text)  from user_source  where type = 'PROCEDURE'  order by name, line ";
inline constexpr char kFunction[] =
    " select name, trim(Text)  from user_source  where type = 'FUNCTION'  order by name, line ";
inline constexpr char kPackage[] =
    " select name, trim(Text)  from user_source  where type = 'PACKAGE'  order by name, line ";
inline constexpr char kPackageBody[] =
    " select name, trim(Text)  from user_source  where type = 'PACKAGE BODY'  "
    "order by name, line ";

inline constexpr char kTrigger[] =
    " select upper(trigger_name), TRIGGER_TYPE||'-'||TRIGGERING_EVENT||'-'||BASE_OBJECT_TYPE||'-'||"
    "REFERENCING_NAMES||'-'||table_name||'-'||STATUS,  trigger_body  from user_triggers  "
    "order by trigger_name ";
inline constexpr char kVue[] = " select view_name, text from user_views  order by view_name ";

// The sections that -x adds. A LONG column stands last.
inline constexpr char kConstraint[] =
    "select uc.table_name, uc.constraint_name, uc.generated, uc.constraint_type, ucc.column_name, "
    "uc.r_owner, rc.table_name, uc.r_constraint_name, uc.delete_rule, uc.status, uc.deferrable, "
    "uc.deferred from user_constraints uc join user_tables ut on ut.table_name = uc.table_name "
    "join user_cons_columns ucc on ucc.constraint_name = uc.constraint_name and ucc.table_name = "
    "uc.table_name left join user_constraints rc on rc.owner = uc.r_owner and rc.constraint_name = "
    "uc.r_constraint_name where uc.constraint_type in ('P', 'U', 'R') order by uc.table_name, "
    "uc.constraint_name, ucc.position";
inline constexpr char kCheck[] =
    "select uc.table_name, uc.constraint_name, uc.generated, uc.status, uc.deferrable, uc.deferred, "
    "uc.search_condition from user_constraints uc, user_tables ut where uc.constraint_type = 'C' and "
    "ut.table_name = uc.table_name order by uc.table_name, uc.constraint_name";
inline constexpr char kSequence[] =
    "select sequence_name, min_value, max_value, increment_by, cycle_flag, order_flag, cache_size "
    "from user_sequences order by sequence_name";
inline constexpr char kSynonym[] =
    "select synonym_name, table_owner, table_name, db_link from user_synonyms order by synonym_name";
inline constexpr char kType[] =
    "select name, trim(text) from user_source where type = 'TYPE' order by name, line";
inline constexpr char kTypeBody[] =
    "select name, trim(text) from user_source where type = 'TYPE BODY' order by name, line";
inline constexpr char kMaterializedView[] =
    "select mview_name, updatable, refresh_mode, refresh_method, build_mode, query from user_mviews "
    "order by mview_name";
inline constexpr char kGrant[] =
    "select table_name, grantee, privilege, grantable, hierarchy from user_tab_privs_made order by "
    "table_name, grantee, privilege";
inline constexpr char kDatabaseLink[] =
    "select db_link, username, host from user_db_links order by db_link";
inline constexpr char kJob[] =
    "select job_name, job_type, job_action, repeat_interval from user_scheduler_jobs order by job_name";

}  // namespace requete

#endif  // KELVANE_IMAGE_REQUETES_H_
