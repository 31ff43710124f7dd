// The dictionary queries of the sections, sent exactly as they stand here:
// each in its form on the connected user's USER_ views, and in its form on
// the DBA_ views for -u:, with the same select list, text and order, the
// owner restricted with the bind variable :owner and the joins made on the
// owner too.
#ifndef KELVANE_IMAGE_REQUETES_H_
#define KELVANE_IMAGE_REQUETES_H_

// Gives each section of the schema image the SQL that lists its objects, plus a way to count a
// query's columns from its text. requete_envoyee picks one of the four forms for the run,
// curseur_executer sends it, and colonnes_choisies, applied to that same form, sets how many
// columns lire_section copies from each fetched row. The reader makes objects from neighbouring
// rows, so column 1 and the ORDER BY of a query decide where an object starts and ends. The
// constants share no state and can be used in any order.
struct requete_section {
  // Has no :owner placeholder, because the USER_ views already show just what the connected user
  // owns.
  const char* utilisateur;  // USER_ views
  // Must keep the column positions of the USER_ form: a section gives its LONG and owner columns
  // as one number each, used whichever form is sent. A form may name :owner more than once, as
  // kComment does with one in each half of its union.
  const char* dba;          // DBA_ views, :owner bound to the schema
  // The same with a third column, the definition's text for people, sent in
  // -s runs; null where the plain form already gives it.
  const char* utilisateur_s = nullptr;
  // Set together with utilisateur_s or not at all. An entry that lists two texts, such as kView,
  // leaves both null through the default initializers.
  const char* dba_s = nullptr;
};

// How many columns the first select list of `sql` holds: its commas outside
// parentheses and quoted texts, plus one, up to its first " from " outside
// them (in any case).
constexpr unsigned int colonnes_choisies(const char* sql) {
  // The count starts at 1 because a list has one more column than it has separating commas. In
  // kView, "view_name, text" has one comma and gives 2. The plain form of kTable also gives 2,
  // since the commas of its nvl calls lie inside parentheses, and its -s form gives 3.
  unsigned int colonnes = 1, profondeur = 0;
  // True between an opening and a closing quote. A doubled quote inside a literal flips it twice
  // and so leaves it as it was.
  bool cite = false;
  // `sql` must not be null, so the form has to be chosen before the count: the -s pointers may be
  // null.
  for (const char* c = sql; *c != '\0'; ++c) {
    // The flip comes before the test below, so the opening quote is itself skipped with the
    // literal, while the closing one goes on to the later tests, none of which it matches.
    if (*c == '\'') cite = !cite;
    // Skips parentheses as well as commas inside a literal, so a text such as '(' cannot upset the
    // depth.
    if (cite) continue;
    // Depth rather than a flag, because calls nest: in f(g(a, b), c) the comma after g(...) is
    // still at depth 1 and must not count.
    if (*c == '(') ++profondeur;
    // The depth is unsigned, so the parentheses of the list must balance. A lone ')' would wrap it
    // to a huge value, and the commas and FROM after it would be passed over.
    if (*c == ')') --profondeur;
    // Also hides the FROM of a scalar subquery in the select list, which would otherwise end the
    // count too early.
    if (profondeur != 0) continue;
    if (*c == ',') ++colonnes;
    // The spaces on both sides are part of the match, so a column whose name merely contains these
    // letters does not end the list. They also bind the queries: the outer FROM needs a plain
    // space before and after it, not a tab or a line break. With two spaces before it, as in
    // kTrigger, the match starts at the second.
    const char mot[] = " from ";
    // Assumed true at each position and disproved by the first differing character, so most
    // positions cost a single comparison.
    bool from = true;
    // Six is the length of " from " without its terminating zero. Reading ahead stays within
    // `sql`: its final zero equals none of the six characters, so it clears `from` and stops the
    // loop before anything beyond it is read.
    for (int i = 0; i < 6 && from; ++i) {
      // Folds the query's side alone, since `mot` is already in lower case. 'F' (70) becomes 70 -
      // 65 + 97 = 102, which is 'f'. Characters other than A to Z pass unchanged, and no locale is
      // involved.
      const char o = c[i] >= 'A' && c[i] <= 'Z' ? static_cast<char>(c[i] - 'A' + 'a') : c[i];
      from = o == mot[i];
    }
    // Stopping here keeps later commas out of the count: those between tables, in the ORDER BY,
    // and in the second SELECT of a union such as kComment.
    if (from) return colonnes;
  }
  // Reached when no FROM was found outside parentheses and literals. The count then covers the
  // whole text, so "select 1, 2" gives 2.
  return colonnes;
}

namespace requete {

// One row per column. The join with the tables view drops the columns of views, which the column
// view lists too. Column 2 runs the attributes together, with nvl standing in for a missing
// precision or scale: a NOT NULL column ID of type NUMBER, length 22, gives "IDNUMBER2200N", and
// the -s form adds "ID NUMBER 22 0 0 N". Ordering by column_id keeps a table's rows together and
// in column order, so a moved column changes the sequence of rows.
inline constexpr requete_section kTable = {
    " select utc.table_name, "
    "utc.column_name||data_type||data_length||nvl(data_precision, 0)||nvl(data_scale, 0)||"
    "nvl(nullable, 'Y') S from user_tab_columns utc, user_tables ut  "
    "where ut.table_name = utc.table_name  order by utc.table_name, utc.column_id ",
    " select utc.table_name, "
    "utc.column_name||data_type||data_length||nvl(data_precision, 0)||nvl(data_scale, 0)||"
    "nvl(nullable, 'Y') S from dba_tab_columns utc, dba_tables ut  "
    "where ut.owner = :owner and utc.owner = ut.owner and ut.table_name = utc.table_name  "
    "order by utc.table_name, utc.column_id ",
    " select utc.table_name, "
    "utc.column_name||data_type||data_length||nvl(data_precision, 0)||nvl(data_scale, 0)||"
    "nvl(nullable, 'Y') S, utc.column_name||' '||data_type||' '||data_length||' '||"
    "nvl(data_precision, 0)||' '||nvl(data_scale, 0)||' '||nvl(nullable, 'Y') "
    "from user_tab_columns utc, user_tables ut  "
    "where ut.table_name = utc.table_name  order by utc.table_name, utc.column_id ",
    " select utc.table_name, "
    "utc.column_name||data_type||data_length||nvl(data_precision, 0)||nvl(data_scale, 0)||"
    "nvl(nullable, 'Y') S, utc.column_name||' '||data_type||' '||data_length||' '||"
    "nvl(data_precision, 0)||' '||nvl(data_scale, 0)||' '||nvl(nullable, 'Y') "
    "from dba_tab_columns utc, dba_tables ut  "
    "where ut.owner = :owner and utc.owner = ut.owner and ut.table_name = utc.table_name  "
    "order by utc.table_name, utc.column_id "};
// One row per indexed column, in key order, so an index on (A, B) differs from one on (B, A). A
// unique index on ID gives "UNIQUEIDASC" in column 2 and "UNIQUE ID ASC" in the -s column. The
// DBA_ form must also join on the owner, since two schemas may each have an index of the same
// name, and without that the rows of both would mix.
inline constexpr requete_section kIndex = {
    " select uic.table_name||'.'||uic.index_name, ui.uniqueness||uic.column_name||uic.descend  "
    "from user_ind_columns uic, user_indexes ui  where ui.index_name = uic.index_name  "
    "order by ui.table_name, uic.index_name, column_position",
    " select uic.table_name||'.'||uic.index_name, ui.uniqueness||uic.column_name||uic.descend  "
    "from dba_ind_columns uic, dba_indexes ui  where ui.owner = :owner and uic.index_owner = "
    "ui.owner and ui.index_name = uic.index_name  order by ui.table_name, uic.index_name, "
    "column_position",
    " select uic.table_name||'.'||uic.index_name, ui.uniqueness||uic.column_name||uic.descend, "
    "ui.uniqueness||' '||uic.column_name||' '||uic.descend  "
    "from user_ind_columns uic, user_indexes ui  where ui.index_name = uic.index_name  "
    "order by ui.table_name, uic.index_name, column_position",
    " select uic.table_name||'.'||uic.index_name, ui.uniqueness||uic.column_name||uic.descend, "
    "ui.uniqueness||' '||uic.column_name||' '||uic.descend  "
    "from dba_ind_columns uic, dba_indexes ui  where ui.owner = :owner and uic.index_owner = "
    "ui.owner and ui.index_name = uic.index_name  order by ui.table_name, uic.index_name, "
    "column_position"};
// One row per source line. trim takes blanks off both ends, so a change of indentation alone does
// not alter column 2, whereas blanks inside the line still count. The -s forms add the line
// untrimmed, which keeps the layout for people. Without `line` in the ORDER BY the lines could
// come in any order.
inline constexpr requete_section kProcedure = {
    " select name, trim(Text)  from user_source  where type = 'PROCEDURE'  order by name, line ",
    " select name, trim(Text)  from dba_source  where owner = :owner and type = 'PROCEDURE'  "
    "order by name, line ",
    " select name, trim(Text), text  from user_source  where type = 'PROCEDURE'  order by name, line ",
    " select name, trim(Text), text  from dba_source  where owner = :owner and type = 'PROCEDURE'  "
    "order by name, line "};
// Finds standalone functions. One declared in a package is part of that package's source and comes
// with kPackage or kPackageBody.
inline constexpr requete_section kFunction = {
    " select name, trim(Text)  from user_source  where type = 'FUNCTION'  order by name, line ",
    " select name, trim(Text)  from dba_source  where owner = :owner and type = 'FUNCTION'  "
    "order by name, line ",
    " select name, trim(Text), text  from user_source  where type = 'FUNCTION'  order by name, line ",
    " select name, trim(Text), text  from dba_source  where owner = :owner and type = 'FUNCTION'  "
    "order by name, line "};
// The equality on type takes the specification alone: rows of type 'PACKAGE BODY' do not match it.
inline constexpr requete_section kPackage = {
    " select name, trim(Text)  from user_source  where type = 'PACKAGE'  order by name, line ",
    " select name, trim(Text)  from dba_source  where owner = :owner and type = 'PACKAGE'  "
    "order by name, line ",
    " select name, trim(Text), text  from user_source  where type = 'PACKAGE'  order by name, line ",
    " select name, trim(Text), text  from dba_source  where owner = :owner and type = 'PACKAGE'  "
    "order by name, line "};
// Kept as a query apart from kPackage because a body bears the name of its specification and both
// number their lines from 1. Read together in the order name, line, the two sources would
// interleave line by line.
inline constexpr requete_section kPackageBody = {
    " select name, trim(Text)  from user_source  where type = 'PACKAGE BODY'  "
    "order by name, line ",
    " select name, trim(Text)  from dba_source  where owner = :owner and type = 'PACKAGE BODY'  "
    "order by name, line ",
    " select name, trim(Text), text  from user_source  where type = 'PACKAGE BODY'  "
    "order by name, line ",
    " select name, trim(Text), text  from dba_source  where owner = :owner and type = 'PACKAGE BODY'  "
    "order by name, line "};

// Column 2 joins the header attributes with '-', and STATUS is among them, so disabling a trigger
// changes its row even when the body stays the same. The body is a LONG: it stands last and has no
// function applied to it. It is already in the plain form, so there is no -s form.
inline constexpr requete_section kTrigger = {
    " select upper(trigger_name), TRIGGER_TYPE||'-'||TRIGGERING_EVENT||'-'||BASE_OBJECT_TYPE||'-'||"
    "REFERENCING_NAMES||'-'||table_name||'-'||STATUS,  trigger_body  from user_triggers  "
    "order by trigger_name ",
    " select upper(trigger_name), TRIGGER_TYPE||'-'||TRIGGERING_EVENT||'-'||BASE_OBJECT_TYPE||'-'||"
    "REFERENCING_NAMES||'-'||table_name||'-'||STATUS,  trigger_body  from dba_triggers  "
    "where owner = :owner  order by trigger_name "};
// One row per view. The text is a LONG in column 2, in both forms, and a section that reads it
// whole has to name that column in colonne_long. The plain form already holds the definition, so
// the -s forms stay null.
inline constexpr requete_section kView = {
    " select view_name, text from user_views  order by view_name ",
    " select view_name, text from dba_views  where owner = :owner  order by view_name "};

// The sections that -x adds. A LONG column stands last. The referenced
// constraint of a key is joined only within the schema, which is all that
// USER_CONSTRAINTS shows its owner.
inline constexpr requete_section kConstraint = {
    "select uc.table_name, uc.constraint_name, uc.generated, uc.constraint_type, ucc.column_name, "
    "uc.r_owner, rc.table_name, uc.r_constraint_name, uc.delete_rule, uc.status, uc.deferrable, "
    "uc.deferred from user_constraints uc join user_tables ut on ut.table_name = uc.table_name "
    "join user_cons_columns ucc on ucc.constraint_name = uc.constraint_name and ucc.table_name = "
    "uc.table_name left join user_constraints rc on rc.owner = uc.r_owner and rc.constraint_name = "
    "uc.r_constraint_name where uc.constraint_type in ('P', 'U', 'R') order by uc.table_name, "
    "uc.constraint_name, ucc.position",
    "select uc.table_name, uc.constraint_name, uc.generated, uc.constraint_type, ucc.column_name, "
    "uc.r_owner, rc.table_name, uc.r_constraint_name, uc.delete_rule, uc.status, uc.deferrable, "
    "uc.deferred from dba_constraints uc join dba_tables ut on ut.owner = uc.owner and "
    "ut.table_name = uc.table_name join dba_cons_columns ucc on ucc.owner = uc.owner and "
    "ucc.constraint_name = uc.constraint_name and ucc.table_name = uc.table_name left join "
    "dba_constraints rc on rc.owner = uc.owner and rc.owner = uc.r_owner and rc.constraint_name = "
    "uc.r_constraint_name where uc.owner = :owner and uc.constraint_type in ('P', 'U', 'R') order "
    "by uc.table_name, uc.constraint_name, ucc.position"};
// The condition is a LONG in last place, hence the comma join where kConstraint uses ANSI joins.
// NOT NULL columns appear here too, since Oracle records them as constraints of type C. A table
// may have several checks, so it takes columns 1 and 2 together to tell one from another.
// `generated` separates names made by Oracle from names given by a user.
inline constexpr requete_section kCheck = {
    "select uc.table_name, uc.constraint_name, uc.generated, uc.status, uc.deferrable, uc.deferred, "
    "uc.search_condition from user_constraints uc, user_tables ut where uc.constraint_type = 'C' and "
    "ut.table_name = uc.table_name order by uc.table_name, uc.constraint_name",
    "select uc.table_name, uc.constraint_name, uc.generated, uc.status, uc.deferrable, uc.deferred, "
    "uc.search_condition from dba_constraints uc, dba_tables ut where uc.owner = :owner and "
    "uc.constraint_type = 'C' and ut.owner = uc.owner and ut.table_name = uc.table_name order by "
    "uc.table_name, uc.constraint_name"};
// The current position, LAST_NUMBER, is not selected, so drawing values from a sequence leaves its
// row unchanged. The owner column of this DBA_ view is sequence_owner, not owner.
inline constexpr requete_section kSequence = {
    "select sequence_name, min_value, max_value, increment_by, cycle_flag, order_flag, cache_size "
    "from user_sequences order by sequence_name",
    "select sequence_name, min_value, max_value, increment_by, cycle_flag, order_flag, cache_size "
    "from dba_sequences where sequence_owner = :owner order by sequence_name"};
// The target is described by its owner, name and link; a local target has a NULL db_link, which
// the reader turns into an empty text. The DBA_ form filters on the owner of the synonym, not of
// the target, so public synonyms, which belong to PUBLIC, do not appear.
inline constexpr requete_section kSynonym = {
    "select synonym_name, table_owner, table_name, db_link from user_synonyms order by synonym_name",
    "select synonym_name, table_owner, table_name, db_link from dba_synonyms where owner = :owner "
    "order by synonym_name"};
// Follows kProcedure: trimmed lines to compare, with the raw line added for -s. Type bodies have
// their own type value and are left to kTypeBody.
inline constexpr requete_section kType = {
    "select name, trim(text) from user_source where type = 'TYPE' order by name, line",
    "select name, trim(text) from dba_source where owner = :owner and type = 'TYPE' order by name, "
    "line",
    "select name, trim(text), text from user_source where type = 'TYPE' order by name, line",
    "select name, trim(text), text from dba_source where owner = :owner and type = 'TYPE' order by "
    "name, line"};
inline constexpr requete_section kTypeBody = {
    "select name, trim(text) from user_source where type = 'TYPE BODY' order by name, line",
    "select name, trim(text) from dba_source where owner = :owner and type = 'TYPE BODY' order by "
    "name, line",
    "select name, trim(text), text from user_source where type = 'TYPE BODY' order by name, line",
    "select name, trim(text), text from dba_source where owner = :owner and type = 'TYPE BODY' "
    "order by name, line"};
// Selects how the view is built and refreshed, but neither its last refresh date nor its
// staleness, so a refresh does not alter the row. The query text is a LONG and stands last, as
// column 6.
inline constexpr requete_section kMaterializedView = {
    "select mview_name, updatable, refresh_mode, refresh_method, build_mode, query from user_mviews "
    "order by mview_name",
    "select mview_name, updatable, refresh_mode, refresh_method, build_mode, query from dba_mviews "
    "where owner = :owner order by mview_name"};
// One row per privilege, so an object granted to several users has several rows, and a grouping by
// column 1 gathers them. Ordering by grantee and privilege keeps their sequence independent of
// when the grants were made. The grantor is not selected.
inline constexpr requete_section kGrant = {
    "select table_name, grantee, privilege, grantable, hierarchy from user_tab_privs_made order by "
    "table_name, grantee, privilege",
    "select table_name, grantee, privilege, grantable, hierarchy from dba_tab_privs where owner = "
    ":owner order by table_name, grantee, privilege"};
// The user name is NULL for a link that connects as the current user, and is read as an empty
// text. The DBA_ form takes the links of the schema alone, not the public ones.
inline constexpr requete_section kDatabaseLink = {
    "select db_link, username, host from user_db_links order by db_link",
    "select db_link, username, host from dba_db_links where owner = :owner order by db_link"};
// Describes what a job does and how often it repeats. Its state, run counts and run dates are not
// selected, so running a job does not change the row of one that remains defined.
inline constexpr requete_section kJob = {
    "select job_name, job_type, job_action, repeat_interval from user_scheduler_jobs order by job_name",
    "select job_name, job_type, job_action, repeat_interval from dba_scheduler_jobs where owner = "
    ":owner order by job_name"};
// DATA_DEFAULT and COLUMN_EXPRESSION are LONG: each stands last, in a query
// of comma joins with no function on it, as Oracle requires of a LONG.
inline constexpr requete_section kColumnDefault = {
    "select utc.table_name||'.'||utc.column_name, utc.data_default from user_tab_columns utc, "
    "user_tables ut where ut.table_name = utc.table_name and utc.data_default is not null order by "
    "utc.table_name, utc.column_id",
    "select utc.table_name||'.'||utc.column_name, utc.data_default from dba_tab_columns utc, "
    "dba_tables ut where ut.owner = :owner and utc.owner = ut.owner and ut.table_name = "
    "utc.table_name and utc.data_default is not null order by utc.table_name, utc.column_id"};
// Completes kIndex, which shows a system-made column name where an index holds an expression. Only
// the expressions have rows: an index on (ID, UPPER(NAME)) gives one row, with position 2. The
// position therefore has to be selected, as the place of the row alone would not tell which key
// column it describes.
inline constexpr requete_section kIndexExpression = {
    "select uie.table_name||'.'||uie.index_name, uie.column_position, uie.column_expression from "
    "user_ind_expressions uie, user_indexes ui where ui.index_name = uie.index_name order by "
    "uie.table_name, uie.index_name, uie.column_position",
    "select uie.table_name||'.'||uie.index_name, uie.column_position, uie.column_expression from "
    "dba_ind_expressions uie, dba_indexes ui where ui.owner = :owner and uie.index_owner = ui.owner "
    "and ui.index_name = uie.index_name order by uie.table_name, uie.index_name, uie.column_position"};
// Objects left INVALID, with their compile errors (no row of errors: one
// row of NULLs).
inline constexpr requete_section kStatus = {
    "select uo.object_type||' '||uo.object_name, ue.line, ue.position, ue.text from user_objects uo "
    "left join user_errors ue on ue.name = uo.object_name and ue.type = uo.object_type and "
    "ue.attribute = 'ERROR' where uo.status = 'INVALID' and uo.object_name not like 'BIN$%' order by "
    "uo.object_type, uo.object_name, ue.sequence",
    "select uo.object_type||' '||uo.object_name, ue.line, ue.position, ue.text from dba_objects uo "
    "left join dba_errors ue on ue.owner = uo.owner and ue.name = uo.object_name and ue.type = "
    "uo.object_type and ue.attribute = 'ERROR' where uo.owner = :owner and uo.status = 'INVALID' and "
    "uo.object_name not like 'BIN$%' order by uo.object_type, uo.object_name, ue.sequence"};
// The comments of tables and views, and of their columns.
inline constexpr requete_section kComment = {
    "select utc.table_name, utc.comments from user_tab_comments utc where utc.comments is not null "
    "and utc.table_name not like 'BIN$%' union all select ucc.table_name||'.'||ucc.column_name, "
    "ucc.comments from user_col_comments ucc where ucc.comments is not null and ucc.table_name not "
    "like 'BIN$%' order by 1",
    "select utc.table_name, utc.comments from dba_tab_comments utc where utc.owner = :owner and "
    "utc.comments is not null and utc.table_name not like 'BIN$%' union all select "
    "ucc.table_name||'.'||ucc.column_name, ucc.comments from dba_col_comments ucc where ucc.owner = "
    ":owner and ucc.comments is not null and ucc.table_name not like 'BIN$%' order by 1"};
// How partitioned tables are partitioned: type, subpartitioning type,
// interval, and each key column (P) and subpartition key column (S).
inline constexpr requete_section kPartition = {
    "select upt.table_name, upt.partitioning_type, upt.subpartitioning_type, upt.interval, "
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
    "upkc.column_position"};

// What the sections above leave out. An object at its defaults has no row,
// but for the source of triggers and the columns of views.
inline constexpr requete_section kTriggerSource = {
    "select name, trim(text) from user_source where type = 'TRIGGER' and name not like 'BIN$%' order by "
    "name, line",
    "select name, trim(text) from dba_source where owner = :owner and type = 'TRIGGER' and name not like "
    "'BIN$%' order by name, line",
    "select name, trim(text), text from user_source where type = 'TRIGGER' and name not like 'BIN$%' order "
    "by name, line",
    "select name, trim(text), text from dba_source where owner = :owner and type = 'TRIGGER' and name not "
    "like 'BIN$%' order by name, line"};
// A view's columns in their order, then its WITH CHECK OPTION (V) or WITH
// READ ONLY (O) constraint.
inline constexpr requete_section kViewColumns = {
    "select v.view_name, v.item from (select utc.table_name view_name, utc.column_id k, utc.column_name item "
    "from user_tab_columns utc, user_views uv where uv.view_name = utc.table_name union all select "
    "uc.table_name, 100000, case uc.constraint_type when 'V' then 'WITH CHECK OPTION' else 'WITH READ ONLY' "
    "end from user_constraints uc where uc.constraint_type in ('V', 'O')) v order by v.view_name, v.k",
    "select v.view_name, v.item from (select utc.table_name view_name, utc.column_id k, utc.column_name item "
    "from dba_tab_columns utc, dba_views uv where uv.owner = :owner and utc.owner = uv.owner and "
    "uv.view_name = utc.table_name union all select uc.table_name, 100000, case uc.constraint_type when 'V' "
    "then 'WITH CHECK OPTION' else 'WITH READ ONLY' end from dba_constraints uc where uc.owner = :owner and "
    "uc.constraint_type in ('V', 'O')) v order by v.view_name, v.k"};
// The tables made temporary, index-organized, read only, unlogged or
// compressed.
inline constexpr requete_section kTableProperties = {
    "select table_name, temporary, duration, iot_type, read_only, logging, compression, compress_for from "
    "user_tables where table_name not like 'BIN$%' and (iot_type is null or iot_type = 'IOT') and "
    "(temporary = 'Y' or iot_type = 'IOT' or read_only = 'YES' or logging = 'NO' or compression = "
    "'ENABLED') order by table_name",
    "select table_name, temporary, duration, iot_type, read_only, logging, compression, compress_for from "
    "dba_tables where owner = :owner and table_name not like 'BIN$%' and (iot_type is null or iot_type = "
    "'IOT') and (temporary = 'Y' or iot_type = 'IOT' or read_only = 'YES' or logging = 'NO' or compression "
    "= 'ENABLED') order by table_name"};
// The columns of tables in CHAR semantics, invisible, identities, DEFAULT
// ON NULL or of their own collation: views of Oracle 12.2.
inline constexpr requete_section kColumnProperties = {
    "select utc.table_name||'.'||utc.column_name, utc.char_used, utc.char_length, utc.hidden_column, "
    "uic.generation_type, utc.default_on_null, utc.collation from user_tab_cols utc join user_tables ut on "
    "ut.table_name = utc.table_name left join user_tab_identity_cols uic on uic.table_name = utc.table_name "
    "and uic.column_name = utc.column_name where utc.user_generated = 'YES' and ut.table_name not like "
    "'BIN$%' and (utc.char_used = 'C' or utc.hidden_column = 'YES' or utc.identity_column = 'YES' or "
    "utc.default_on_null = 'YES' or utc.collation <> 'USING_NLS_COMP') order by utc.table_name, "
    "utc.column_id, utc.column_name",
    "select utc.table_name||'.'||utc.column_name, utc.char_used, utc.char_length, utc.hidden_column, "
    "uic.generation_type, utc.default_on_null, utc.collation from dba_tab_cols utc join dba_tables ut on "
    "ut.owner = utc.owner and ut.table_name = utc.table_name left join dba_tab_identity_cols uic on "
    "uic.owner = utc.owner and uic.table_name = utc.table_name and uic.column_name = utc.column_name where "
    "utc.owner = :owner and utc.user_generated = 'YES' and ut.table_name not like 'BIN$%' and "
    "(utc.char_used = 'C' or utc.hidden_column = 'YES' or utc.identity_column = 'YES' or "
    "utc.default_on_null = 'YES' or utc.collation <> 'USING_NLS_COMP') order by utc.table_name, "
    "utc.column_id, utc.column_name"};
// The indexes of another type than B-tree, invisible or unusable.
inline constexpr requete_section kIndexProperties = {
    "select ui.table_name||'.'||ui.index_name, ui.index_type, ui.visibility, ui.status from user_indexes ui "
    "where ui.index_name not like 'BIN$%' and ui.index_type not in ('LOB', 'IOT - TOP') and (ui.index_type "
    "not in ('NORMAL', 'FUNCTION-BASED NORMAL') or ui.visibility = 'INVISIBLE' or ui.status = 'UNUSABLE') "
    "order by ui.table_name, ui.index_name",
    "select ui.table_name||'.'||ui.index_name, ui.index_type, ui.visibility, ui.status from dba_indexes ui "
    "where ui.owner = :owner and ui.index_name not like 'BIN$%' and ui.index_type not in ('LOB', 'IOT - "
    "TOP') and (ui.index_type not in ('NORMAL', 'FUNCTION-BASED NORMAL') or ui.visibility = 'INVISIBLE' or "
    "ui.status = 'UNUSABLE') order by ui.table_name, ui.index_name"};
// Privileges granted on single columns, which the object grants read by kGrant do not include.
// Column 1 joins table and column, so each granted column has its own name, and the order by
// grantee and privilege keeps the sequence of its rows steady.
inline constexpr requete_section kColumnGrant = {
    "select ucp.table_name||'.'||ucp.column_name, ucp.grantee, ucp.privilege, ucp.grantable from "
    "user_col_privs_made ucp order by ucp.table_name, ucp.column_name, ucp.grantee, ucp.privilege",
    "select ucp.table_name||'.'||ucp.column_name, ucp.grantee, ucp.privilege, ucp.grantable from "
    "dba_col_privs ucp where ucp.owner = :owner order by ucp.table_name, ucp.column_name, ucp.grantee, "
    "ucp.privilege"};
// The row-level security policies.
inline constexpr requete_section kPolicy = {
    "select up.object_name||'.'||up.policy_name, up.pf_owner, up.package, up.function, up.sel, up.ins, "
    "up.upd, up.del, up.enable from user_policies up order by up.object_name, up.policy_name",
    "select up.object_name||'.'||up.policy_name, up.pf_owner, up.package, up.function, up.sel, up.ins, "
    "up.upd, up.del, up.enable from dba_policies up where up.object_owner = :owner order by "
    "up.object_name, up.policy_name"};

}  // namespace requete

#endif  // KELVANE_IMAGE_REQUETES_H_
