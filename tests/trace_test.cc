// The calls the program makes into OCILIB, read from the stand-in's trace:
// the exact SQL texts, the fetch settings and their order.
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

// The trace lines, without the calls that read rows and errors.
std::vector<std::string> appels(const std::string& trace) {
  std::vector<std::string> lignes;
  std::istringstream flux(trace);
  std::string ligne;
  while (std::getline(flux, ligne)) {
    // The call's name ends at the first tab. A line without arguments has none: find then returns
    // npos and substr keeps the whole line, as for OCI_GetCharset.
    const std::string nom = ligne.substr(0, ligne.find('\t'));
    // These calls depend on the rows and errors met, not on the settings under test. The names are
    // compared whole, so OCI_SetLongMaxSize is kept although OCI_GetLong is dropped.
    if (nom == "OCI_FetchNext" || nom == "OCI_GetString" || nom == "OCI_GetLastError" ||
        nom == "OCI_ErrorGetString" || nom == "OCI_ErrorGetOCICode" || nom == "OCI_GetLong" ||
        nom == "OCI_LongGetBuffer")
      continue;
    lignes.push_back(ligne);
  }
  return lignes;
}

// The calls expected around one query of a table, index or source section. The three fetch
// settings come before the execution, and the statement is freed before the next section creates
// its own.
std::vector<std::string> section_groupee(const std::string& requete) {
  return {"OCI_StatementCreate", "OCI_SetFetchSize\t2000", "OCI_SetPrefetchSize\t2000",
          "OCI_SetPrefetchMemory\t200000", "OCI_ExecuteStmt\t" + requete, "OCI_GetResultset",
          "OCI_StatementFree"};
}

TEST(Trace, TheQueriesAndSettingsOfEverySection) {
  dossier_temporaire dossier;
  // An account is enough: the queries are sent even when the dictionary holds no objects for it.
  creer_base(dossier / "base.db", "insert into dba_users values ('SCOTT', 'tiger');");
  const std::string trace = dossier / "trace";
  const resultat r = lancer({"scott/tiger@base.db"}, dossier.chemin, {{"KELVANE_STANDIN_TRACE", trace}});
  ASSERT_EQ(r.statut, 0) << r.sortie;

  // The calls made once, before the first section. The trace shows the password as ***, and the
  // sort order is set before any query that sorts.
  std::vector<std::string> attendu = {
      "OCI_Initialize\t(null)\t(null)\t2",
      // The client's character set, as the program set it before loading OCILIB.
      "NLS_LANG\tAMERICAN_AMERICA.WE8MSWIN1252",
      "OCI_GetCharset",
      "OCI_ConnectionCreate\tbase.db\tscott\t***\t0",
      "OCI_Immediate\talter session set NLS_SORT = FRENCH",
  };
  // These texts are compared character by character, so the leading blank and the double blanks
  // inside them matter. Their order is that of the sections.
  for (const char* requete : {
           " select utc.table_name, utc.column_name||data_type||data_length||nvl(data_precision, 0)"
           "||nvl(data_scale, 0)||nvl(nullable, 'Y') S from user_tab_columns utc, user_tables ut  "
           "where ut.table_name = utc.table_name  order by utc.table_name, utc.column_id ",
           " select uic.table_name||'.'||uic.index_name, ui.uniqueness||uic.column_name||uic.descend  "
           "from user_ind_columns uic, user_indexes ui  where ui.index_name = uic.index_name  "
           "order by ui.table_name, uic.index_name, column_position",
           " select name, trim(Text)  from user_source  where type = 'PROCEDURE'  order by name, line ",
           " select name, trim(Text)  from user_source  where type = 'FUNCTION'  order by name, line ",
           " select name, trim(Text)  from user_source  where type = 'PACKAGE'  order by name, line ",
           " select name, trim(Text)  from user_source  where type = 'PACKAGE BODY'  order by name, line ",
       }) {
    for (const std::string& ligne : section_groupee(requete)) attendu.push_back(ligne);
  }
  // The last two sections set a piece size of 1000000 for the trigger bodies and view texts. They
  // differ in order and values: triggers set the fetch sizes first, at 20000, while views set the
  // piece size first and keep 2000.
  for (const char* ligne : {
           "OCI_StatementCreate", "OCI_SetFetchSize\t20000", "OCI_SetPrefetchSize\t20000",
           "OCI_SetPrefetchMemory\t20000", "OCI_SetPieceSize\t1000000",
           "OCI_ExecuteStmt\t select upper(trigger_name), TRIGGER_TYPE||'-'||TRIGGERING_EVENT||'-'||"
           "BASE_OBJECT_TYPE||'-'||REFERENCING_NAMES||'-'||table_name||'-'||STATUS,  trigger_body  "
           "from user_triggers  order by trigger_name ",
           "OCI_GetResultset", "OCI_StatementFree",
           "OCI_StatementCreate", "OCI_SetPieceSize\t1000000", "OCI_SetFetchSize\t2000",
           "OCI_SetPrefetchSize\t2000", "OCI_SetPrefetchMemory\t200000",
           "OCI_ExecuteStmt\t select view_name, text from user_views  order by view_name ",
           "OCI_GetResultset", "OCI_StatementFree"}) {
    attendu.push_back(ligne);
  }
  // The connection is freed before the library is cleaned up.
  attendu.push_back("OCI_ConnectionFree");
  attendu.push_back("OCI_Cleanup");
  EXPECT_EQ(appels(lire_fichier(trace)), attendu);
}

TEST(Trace, AnOlderLibraryIsGivenTheLongSizeUnderItsOwnName) {
  dossier_temporaire dossier;
  creer_base(dossier / "base.db", "insert into dba_users values ('SCOTT', 'tiger');");
  const std::string trace = dossier / "trace";
  const resultat r = lancer({"scott/tiger@base.db"}, dossier.chemin,
                            {{"KELVANE_STANDIN_TRACE", trace},
                             {"LD_LIBRARY_PATH", dossier_build() + "/standin-ancien"}});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::vector<std::string> longs;
  for (const std::string& ligne : appels(lire_fichier(trace))) {
    // Keeps the calls that set a size for long values, under either name. `appels` has already
    // removed OCI_GetLong and OCI_LongGetBuffer, which would match "Long" too.
    if (ligne.find("Long") != std::string::npos || ligne.find("Piece") != std::string::npos)
      longs.push_back(ligne);
  }
  // One call for the triggers and one for the views. An OCI_SetPieceSize line would also have been
  // kept above, so this equality shows that the newer name is not called.
  EXPECT_EQ(longs, (std::vector<std::string>{"OCI_SetLongMaxSize\t1000000", "OCI_SetLongMaxSize\t1000000"}));
}

}  // namespace
