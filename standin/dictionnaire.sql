-- The dictionary tables that the stand-in reads: Oracle's DBA_ views, each
-- with its owner column. Every fixture starts from these.
create table dba_users (username text, password text);
create table dba_tables (owner text, table_name text);
-- data_default is LONG: a column's default, or a virtual column's expression.
create table dba_tab_columns (owner text, table_name text, column_name text, data_type text,
  data_length integer, data_precision integer, data_scale integer, nullable text,
  column_id integer, data_default text);
create table dba_indexes (owner text, index_name text, table_name text, uniqueness text);
create table dba_ind_columns (index_owner text, index_name text, table_name text,
  column_name text, column_position integer, descend text);
-- The expressions of function-based indexes; column_expression is LONG.
create table dba_ind_expressions (index_owner text, index_name text, table_owner text,
  table_name text, column_expression text, column_position integer);
create table dba_source (owner text, name text, type text, line integer, text text);
create table dba_triggers (owner text, trigger_name text, trigger_type text,
  triggering_event text, base_object_type text, referencing_names text, table_name text,
  status text, trigger_body text);
create table dba_views (owner text, view_name text, text text);
create table standin_faults (action text, sql_contains text, after_rows integer,
  ora_code integer, message text);
-- The views of more kinds of objects. Numbers that can pass 64 bits are held
-- as text, and returned as their digits; search_condition and query are LONG.
create table dba_constraints (owner text, constraint_name text, constraint_type text,
  table_name text, search_condition text, r_owner text, r_constraint_name text,
  delete_rule text, status text, "deferrable" text, deferred text, generated text);
create table dba_cons_columns (owner text, constraint_name text, table_name text,
  column_name text, position integer);
create table dba_sequences (sequence_owner text, sequence_name text, min_value text,
  max_value text, increment_by text, cycle_flag text, order_flag text, cache_size text,
  last_number text);
create table dba_synonyms (owner text, synonym_name text, table_owner text, table_name text,
  db_link text);
create table dba_mviews (owner text, mview_name text, query text, updatable text,
  refresh_mode text, refresh_method text, build_mode text, staleness text,
  last_refresh_date text);
create table dba_tab_privs (grantee text, owner text, table_name text, grantor text,
  privilege text, grantable text, hierarchy text);
create table dba_db_links (owner text, db_link text, username text, host text, created text);
create table dba_scheduler_jobs (owner text, job_name text, job_type text, job_action text,
  repeat_interval text, enabled text, state text, last_start_date text);
-- External credentials (a wallet, the system's account): a connection with
-- an empty user and password is the first row's user; with no row, refused.
create table standin_externe (username text);
-- The roles granted to users: DBA or SELECT_CATALOG_ROLE opens the DBA_
-- views to queries (absent, nobody holds a role).
create table dba_role_privs (grantee text, granted_role text);
-- Objects, their status and when their definition last changed
-- (last_ddl_time, text YYYY-MM-DD HH24:MI:SS); the compile errors and
-- warnings of stored code and views (attribute ERROR or WARNING).
create table dba_objects (owner text, object_name text, object_type text, status text, last_ddl_time text);
create table dba_errors (owner text, name text, type text, sequence integer, line integer,
  position integer, text text, attribute text, message_number integer);
-- The comments of tables and views (table_type TABLE or VIEW), and of their
-- columns.
create table dba_tab_comments (owner text, table_name text, table_type text, comments text);
create table dba_col_comments (owner text, table_name text, column_name text, comments text);
-- Partitioned tables and their partition and subpartition keys;
-- subpartitioning_type is NONE without subpartitions, interval NULL
-- without interval partitioning.
create table dba_part_tables (owner text, table_name text, partitioning_type text,
  subpartitioning_type text, interval text);
create table dba_part_key_columns (owner text, name text, object_type text, column_name text,
  column_position integer);
create table dba_subpart_key_columns (owner text, name text, object_type text, column_name text,
  column_position integer);
-- What stands on what: the dependencies between objects (those on types, of
-- types and tables, are what the way back needs).
create table dba_dependencies (owner text, name text, type text, referenced_owner text,
  referenced_name text, referenced_type text);
-- The database's global name: with no row or a NULL, STANDIN.
create table global_name (global_name text);
-- Every column of the tables, hidden ones included, with what Oracle 12.2
-- tells of them (char_used B or C for character columns, NULL otherwise;
-- hidden_column, user_generated, identity_column and default_on_null YES or
-- NO; collation USING_NLS_COMP unless declared, NULL for other than
-- character columns; column_id NULL for a hidden column). dba_tab_columns
-- keeps its role: a file fills both for a table's columns.
create table dba_tab_cols (owner text, table_name text, column_name text, data_type text,
  data_length integer, column_id integer, char_used text, char_length integer, hidden_column text,
  user_generated text, identity_column text, default_on_null text, collation text);
-- Identity columns: generation_type ALWAYS or BY DEFAULT.
create table dba_tab_identity_cols (owner text, table_name text, column_name text,
  generation_type text, identity_options text);
-- Grants made on columns of tables and views; grantable YES or NO.
create table dba_col_privs (grantee text, owner text, table_name text, column_name text,
  grantor text, privilege text, grantable text);
-- Row-level security policies; sel, ins, upd, del, idx, chk_option and
-- enable YES or NO.
create table dba_policies (object_owner text, object_name text, policy_group text,
  policy_name text, pf_owner text, package text, function text, sel text, ins text, upd text,
  del text, idx text, chk_option text, enable text, static_policy text, policy_type text,
  long_predicate text);
-- dba_tables may hold temporary (Y or N), duration (SYS$TRANSACTION or
-- SYS$SESSION for a temporary table), iot_type (IOT, IOT_OVERFLOW,
-- IOT_MAPPING or NULL), read_only (YES or NO), logging (YES or NO),
-- compression (ENABLED or DISABLED) and compress_for; dba_indexes
-- index_type (NORMAL, BITMAP, NORMAL/REV, FUNCTION-BASED NORMAL, LOB, IOT -
-- TOP ...), visibility (VISIBLE or INVISIBLE) and status (VALID, UNUSABLE or
-- N/A): a file that gives them adds them (standin/proprietes.sql, with
-- Oracle's values for an ordinary table and index); one made before them
-- answers NULL.
