-- The columns of dba_tables and dba_indexes that Oracle gives of a table's
-- and an index's properties, with their values for an ordinary heap table
-- and B-tree index; run once the tables and indexes are in.
alter table dba_tables add column temporary text default 'N';
alter table dba_tables add column duration text;
alter table dba_tables add column iot_type text;
alter table dba_tables add column read_only text default 'NO';
alter table dba_tables add column logging text default 'YES';
alter table dba_tables add column compression text default 'DISABLED';
alter table dba_tables add column compress_for text;
alter table dba_indexes add column index_type text default 'NORMAL';
alter table dba_indexes add column visibility text default 'VISIBLE';
alter table dba_indexes add column status text default 'VALID';
