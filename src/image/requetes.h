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

}  // namespace requete

#endif  // KELVANE_IMAGE_REQUETES_H_
