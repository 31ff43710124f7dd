-- The dictionary tables that the stand-in reads: Oracle's DBA_ views, each
-- with its owner column. Every fixture starts from these.
create table dba_users (username text, password text);
create table dba_tables (owner text, table_name text);
create table dba_tab_columns (owner text, table_name text, column_name text, data_type text,
  data_length integer, data_precision integer, data_scale integer, nullable text,
  column_id integer);
create table dba_indexes (owner text, index_name text, table_name text, uniqueness text);
create table dba_ind_columns (index_owner text, index_name text, table_name text,
  column_name text, column_position integer, descend text);
create table dba_source (owner text, name text, type text, line integer, text text);
create table dba_triggers (owner text, trigger_name text, trigger_type text,
  triggering_event text, base_object_type text, referencing_names text, table_name text,
  status text, trigger_body text);
create table dba_views (owner text, view_name text, text text);
create table standin_faults (action text, sql_contains text, after_rows integer,
  ora_code integer, message text);
