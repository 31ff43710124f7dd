// The schema of tests/fixtures/proprietes.sql and the changes to it that
// only the last seven sections of -x see, one at a time, each with the
// entry it makes, derived by hand.
#ifndef KELVANE_TESTS_CAS_PROPRIETES_H_
#define KELVANE_TESTS_CAS_PROPRIETES_H_

#include <string>
#include <vector>

#include "outils.h"

// The fixture, the columns of the properties added and set.
inline std::string schema_proprietes() {
  // The order matters: the last update runs on rows the first two scripts have put in place. The
  // text ends on a complete statement, so comparer_apres can append a case's SQL straight after
  // it.
  return fixture("proprietes") +
         lire_fichier(std::string(KELVANE_DOSSIER_SOURCE) + "/standin/proprietes.sql") +
         "update dba_indexes set index_type = 'LOB' where index_name like 'SYS_IL%';";
}

// The trigger's canonical lines, as its checksum covers them.
constexpr const char* kTriggerCanonique[] = {"TRIGGERTRG_CLIENTS", "BEFOREUPDATEOFNOMONCLIENTS", "FOREACHROW",
                                             "WHEN(NEW.NOMISNOTNULL)", "BEGIN", ":NEW.NOM:=UPPER(:NEW.NOM);",
                                             "END;"};

// The trigger's canonical text with its line `n` (from 1) as `ligne`.
inline std::string trigger_canonique(int n = 0, const std::string& ligne = "") {
  // Lines count from 1, so the default `n` of 0 matches none of them and gives the unchanged text,
  // which the trigger cases use as their `avant`.
  std::string t;
  for (int i = 1; i <= 7; ++i) t += i == n ? ligne : kTriggerCanonique[i - 1];
  return t;
}

// An aggregate filled by position in cas_proprietes: moving a field means moving it in every case,
// and since `avant`, `apres` and `hunk` are all strings, swapping them would still compile.
struct cas_propriete {
  const char* nom;
  // One or more whole statements, each ended by its semicolon, since the text is appended to the
  // schema script.
  std::string changement;  // SQL run on the fixture
  const char* section;
  // A trigger, view or table goes by its name alone; a column, index or policy is prefixed by its
  // table, as in CLIENTS.IX_CLIENTS_CODE.
  const char* objet;
  // When false, `avant` is empty and the hunk starts from "-0,0", the whole entry being added.
  bool dans_fichier;       // whether the previous image has the object
  // Blanks and line breaks are gone and letters are capitals. Trigger and view lines run together
  // (ID and NOM give IDNOM), while the lines of a table's or a policy's entry are joined by a
  // hyphen, as in TEMPORARYSYS$TRANSACTION-NOLOGGING.
  std::string avant;       // the text its checksum covered ("" when absent)
  std::string apres;       // the text it covers now
  std::string hunk;        // its hunk in the detail
};

// The cases are meant to be applied one at a time to a fresh schema: several touch the same row,
// such as column CODE of CLIENTS, and together their entries would no longer match the ones given
// here.
inline std::vector<cas_propriete> cas_proprietes() {
  // Left open after "set " for a case to add its assignments and its where clause. Cases that
  // rename or hide a column also update dba_tab_columns, so that both dictionary tables tell the
  // same story.
  const std::string cc = "update dba_tab_cols set ";
  // The semicolon closes the statement, which lets colonne_invisible put a second update right
  // behind it.
  const std::string code = " where table_name = 'CLIENTS' and column_name = 'CODE';";
  const std::string clients = " where table_name = 'CLIENTS';";
  // The view's two columns before any change, shared by the three view cases. A constraint row of
  // type V or O adds a third line after them, hence "-1,2 +1,3" in those hunks.
  const char* const kVue = "IDNOM";
  // Ends with the hyphen that comes before the status, so a case only adds ENABLED or DISABLED.
  const std::string politique = "SCOTT.PKG_SECU.F_AGENCE-SELECTUPDATEDELETE-";
  return {
      {"quand", "update dba_source set text = 'WHEN (new.nom IS NOT NULL AND old.nom IS NULL)' || char(10)"
                " where name = 'TRG_CLIENTS' and line = 4;",
       "TRIGGER SOURCE", "TRG_CLIENTS", true, trigger_canonique(),
       trigger_canonique(4, "WHEN(NEW.NOMISNOTNULLANDOLD.NOMISNULL)"),
       "@@ -1,7 +1,7 @@\n TRIGGER trg_clients\n BEFORE UPDATE OF nom ON clients\n FOR EACH ROW\n"
       "-WHEN (new.nom IS NOT NULL)\n+WHEN (new.nom IS NOT NULL AND old.nom IS NULL)\n BEGIN\n"
       "   :new.nom := upper(:new.nom);\n END;\n"},
      {"update_of", "update dba_source set text = 'BEFORE UPDATE OF nom, code ON clients' || char(10)"
                    " where name = 'TRG_CLIENTS' and line = 2;",
       "TRIGGER SOURCE", "TRG_CLIENTS", true, trigger_canonique(),
       trigger_canonique(2, "BEFOREUPDATEOFNOM,CODEONCLIENTS"),
       "@@ -1,5 +1,5 @@\n TRIGGER trg_clients\n-BEFORE UPDATE OF nom ON clients\n"
       "+BEFORE UPDATE OF nom, code ON clients\n FOR EACH ROW\n WHEN (new.nom IS NOT NULL)\n BEGIN\n"},
      {"follows", "update dba_source set text = 'FOR EACH ROW FOLLOWS trg_clients_audit' || char(10)"
                  " where name = 'TRG_CLIENTS' and line = 3;",
       "TRIGGER SOURCE", "TRG_CLIENTS", true, trigger_canonique(),
       trigger_canonique(3, "FOREACHROWFOLLOWSTRG_CLIENTS_AUDIT"),
       "@@ -1,6 +1,6 @@\n TRIGGER trg_clients\n BEFORE UPDATE OF nom ON clients\n-FOR EACH ROW\n"
       "+FOR EACH ROW FOLLOWS trg_clients_audit\n WHEN (new.nom IS NOT NULL)\n BEGIN\n"
       "   :new.nom := upper(:new.nom);\n"},
      {"colonne_de_vue", "update dba_tab_columns set column_name = 'NOM_CLIENT' where table_name = 'V_CLIENTS' and"
                         " column_name = 'NOM'; " + cc + "column_name = 'NOM_CLIENT' where table_name ="
                         " 'V_CLIENTS' and column_name = 'NOM';",
       "VIEW COLUMNS", "V_CLIENTS", true, kVue, "IDNOM_CLIENT", "@@ -1,2 +1,2 @@\n ID\n-NOM\n+NOM_CLIENT\n"},
      {"check_option", "insert into dba_constraints values ('SCOTT', 'SYS_C0011834', 'V', 'V_CLIENTS', null, null,"
                       " null, null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', 'GENERATED NAME');",
       "VIEW COLUMNS", "V_CLIENTS", true, kVue, "IDNOMWITHCHECKOPTION",
       "@@ -1,2 +1,3 @@\n ID\n NOM\n+WITH CHECK OPTION\n"},
      {"read_only_vue", "insert into dba_constraints values ('SCOTT', 'SYS_C0011835', 'O', 'V_CLIENTS', null, null,"
                        " null, null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', 'GENERATED NAME');",
       "VIEW COLUMNS", "V_CLIENTS", true, kVue, "IDNOMWITHREADONLY",
       "@@ -1,2 +1,3 @@\n ID\n NOM\n+WITH READ ONLY\n"},
      // The view's column follows the table's; the view has no properties.
      {"semantique_char", cc + "char_used = 'C', char_length = 20 where column_name = 'NOM';",
       "COLUMN PROPERTIES", "CLIENTS.NOM", false, "", "CHAR20", "@@ -0,0 +1 @@\n+CHAR 20\n"},
      // Its column_id NULL, the column stands last of its table, as before.
      {"colonne_invisible", cc + "hidden_column = 'YES', column_id = null" + code +
                                "update dba_tab_columns set column_id = null" + code,
       "COLUMN PROPERTIES", "CLIENTS.CODE", false, "", "INVISIBLE", "@@ -0,0 +1 @@\n+INVISIBLE\n"},
      {"identite", "update dba_tab_identity_cols set generation_type = 'BY DEFAULT';", "COLUMN PROPERTIES",
       "JOURNAL.ID", true, "IDENTITYALWAYS", "IDENTITYBYDEFAULT",
       "@@ -1 +1 @@\n-IDENTITY ALWAYS\n+IDENTITY BY DEFAULT\n"},
      {"default_on_null", cc + "default_on_null = 'YES'" + code, "COLUMN PROPERTIES", "CLIENTS.CODE", false, "",
       "DEFAULTONNULL", "@@ -0,0 +1 @@\n+DEFAULT ON NULL\n"},
      {"collation", cc + "collation = 'BINARY_CI'" + code, "COLUMN PROPERTIES", "CLIENTS.CODE", false, "",
       "COLLATEBINARY_CI", "@@ -0,0 +1 @@\n+COLLATE BINARY_CI\n"},
      {"temporaire", "update dba_tables set temporary = 'Y', duration = 'SYS$TRANSACTION', logging = 'NO'" + clients,
       "TABLE PROPERTIES", "CLIENTS", false, "", "TEMPORARYSYS$TRANSACTION-NOLOGGING",
       "@@ -0,0 +1,2 @@\n+TEMPORARY SYS$TRANSACTION\n+NOLOGGING\n"},
      // Its key becomes the index of the table's rows, which has none.
      {"iot", "update dba_tables set iot_type = 'IOT'" + clients +
                  "update dba_indexes set index_type = 'IOT - TOP' where index_name = 'PK_CLIENTS';",
       "TABLE PROPERTIES", "CLIENTS", false, "", "IOT", "@@ -0,0 +1 @@\n+IOT\n"},
      {"compressee", "update dba_tables set compression = 'ENABLED', compress_for = 'ADVANCED'" + clients,
       "TABLE PROPERTIES", "CLIENTS", false, "", "COMPRESSADVANCED", "@@ -0,0 +1 @@\n+COMPRESS ADVANCED\n"},
      {"lecture_seule", "update dba_tables set read_only = 'YES'" + clients, "TABLE PROPERTIES", "CLIENTS", false,
       "", "READONLY", "@@ -0,0 +1 @@\n+READ ONLY\n"},
      {"nologging", "update dba_tables set logging = 'NO'" + clients, "TABLE PROPERTIES", "CLIENTS", false, "",
       "NOLOGGING", "@@ -0,0 +1 @@\n+NOLOGGING\n"},
      {"bitmap", "update dba_indexes set index_type = 'BITMAP' where index_name = 'IX_CLIENTS_CODE';",
       "INDEX PROPERTIES", "CLIENTS.IX_CLIENTS_CODE", false, "", "BITMAP", "@@ -0,0 +1 @@\n+BITMAP\n"},
      {"index_invisible", "update dba_indexes set visibility = 'INVISIBLE' where index_name = 'IX_CLIENTS_CODE';",
       "INDEX PROPERTIES", "CLIENTS.IX_CLIENTS_CODE", false, "", "INVISIBLE", "@@ -0,0 +1 @@\n+INVISIBLE\n"},
      {"index_inutilisable", "update dba_indexes set status = 'UNUSABLE' where index_name = 'PK_CLIENTS';",
       "INDEX PROPERTIES", "CLIENTS.PK_CLIENTS", false, "", "UNUSABLE", "@@ -0,0 +1 @@\n+UNUSABLE\n"},
      {"droit_de_colonne", "insert into dba_col_privs values ('APP', 'SCOTT', 'CLIENTS', 'NOM', 'SCOTT', 'UPDATE',"
                           " 'NO');",
       "COLUMN GRANT", "CLIENTS.NOM", false, "", "APP-UPDATE-NO", "@@ -0,0 +1 @@\n+APP-UPDATE-NO\n"},
      {"politique_desactivee", "update dba_policies set enable = 'NO';", "POLICY", "CLIENTS.P_AGENCE", true,
       politique + "ENABLED", politique + "DISABLED",
       "@@ -1,3 +1,3 @@\n SCOTT.PKG_SECU.F_AGENCE\n SELECT UPDATE DELETE\n-ENABLED\n+DISABLED\n"},
  };
}

// In `dossier`: the image of the fixture taken with -x and `options` as
// hier.txt, then the change of `c` made and the run that compares with it,
// with -x, `options` and `comparaison`, its result.
inline resultat comparer_apres(const cas_propriete& c, const dossier_temporaire& dossier,
                               const std::vector<std::string>& options, const std::vector<std::string>& comparaison) {
  std::vector<std::string> avant = {"scott/tiger@base.db", "-x", "-q", "-o:hier.txt"};
  // The same options go to both runs, so that what differs between them is the change itself and
  // not the way the image was taken.
  avant.insert(avant.end(), options.begin(), options.end());
  // The file name must stay the one the first run writes with -o.
  std::vector<std::string> apres = {"scott/tiger@base.db", "-x", "-q", "-d:hier.txt"};
  apres.insert(apres.end(), options.begin(), options.end());
  // Only the second run gets these, after the shared options.
  apres.insert(apres.end(), comparaison.begin(), comparaison.end());
  creer_base(dossier / "base.db", schema_proprietes());
  const resultat r = lancer(avant, dossier.chemin);
  // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and cannot be
  // used in a function that returns one. After a failure here the second run still takes place.
  EXPECT_EQ(r.statut, 0) << r.sortie;
  // The base is built again from the whole script plus the change, under the same path, so both
  // runs use the same connection string.
  creer_base(dossier / "base.db", schema_proprietes() + c.changement);
  // The status is left for the caller to judge.
  return lancer(apres, dossier.chemin);
}

#endif  // KELVANE_TESTS_CAS_PROPRIETES_H_
