// -b on tables no one here wrote: odbvue's schema (MIT, ../shared/data),
// its tables, keys, indexes and comments loaded into the stand-in with a
// few views and triggers of our own on them, drifted as a DBA would, and
// the script run to its end.
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "outils.h"
#include "schema_aleatoire.h"

namespace {

// The archive sits beside the source tree, not in it, so a checkout may lack it; SetUp tests for
// it before anything else uses this path.
const std::string kArchive = std::string(KELVANE_DOSSIER_SOURCE) + "/../shared/data/odbvue-tables.tar.gz";

// Blanks are spaces, tabs, CRs and line feeds. A text made only of them, or empty, gives "". Past
// that test a non-blank character exists, so find_last_not_of cannot return npos: " a b " has its
// ends at 1 and 3, and 3 + 1 - 1 keeps the three characters "a b".
std::string sans_bords(const std::string& t) {
  const size_t debut = t.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return "";
  return t.substr(debut, t.find_last_not_of(" \t\r\n") + 1 - debut);
}

// Folds ASCII letters alone, whatever the locale. Names in the files are unquoted and in small
// letters, while the dictionary rows hold them in capitals, as Oracle stores unquoted names.
std::string capitales(std::string t) {
  for (char& c : t) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return t;
}

// The parts of `t` between its commas that stand outside parentheses and
// literals.
std::vector<std::string> parties(const std::string& t) {
  // Starting with one empty part means the result is never empty, and p.back() is valid from the
  // first character. Parts keep their blanks: "id NUMBER(10,2), nom" gives "id NUMBER(10,2)" and "
  // nom", the comma inside the parentheses being kept as text.
  std::vector<std::string> p(1);
  int profondeur = 0;
  bool litteral = false;
  for (const char c : t) {
    // A quote doubled inside a literal flips the flag twice, so the literal is still open after
    // it.
    if (c == '\'') litteral = !litteral;
    if (!litteral && c == '(') ++profondeur;
    if (!litteral && c == ')') --profondeur;
    if (c == ',' && profondeur == 0 && !litteral) {
      p.emplace_back();
      continue;
    }
    p.back() += c;
  }
  return p;
}

// The rows of a table's columns, from its CREATE TABLE (name, type, length,
// nullable).
std::string colonnes(const std::string& ddl, std::string& table) {
  // Text without this exact opening (capitals, one space before the parenthesis) yields no rows
  // and leaves `table` as the caller had it.
  static const std::regex debut(R"(CREATE TABLE odbvue\.([\w$#]+) \()");
  std::smatch m;
  if (!std::regex_search(ddl, m, debut)) return "";
  table = capitales(m[1]);
  // i starts just after the opening parenthesis, hence a depth of 1 already. The loop stops one
  // past the parenthesis that brings it to 0, so the body is i - 1 - corps characters long: for "a
  // NUMBER(3))" the depth goes 2, 1, 0 and "a NUMBER(3)" is kept.
  size_t i = static_cast<size_t>(m.position(0) + m.length(0));
  int profondeur = 1;
  const size_t corps = i;
  for (; i < ddl.size() && profondeur > 0; ++i) profondeur += ddl[i] == '(' ? 1 : ddl[i] == ')' ? -1 : 0;
  std::string sql;
  int numero = 0;
  for (const std::string& p : parties(ddl.substr(corps, i - 1 - corps))) {
    const std::string c = sans_bords(p);
    const size_t blanc = c.find_first_of(" \t\n");
    // A part of one word or none has no type to read. It is skipped before numero moves, so the
    // column positions stay 1, 2, 3 without a gap.
    if (blanc == std::string::npos) continue;
    const std::string nom = capitales(c.substr(0, blanc));
    const std::string reste = sans_bords(c.substr(blanc));
    const std::string type = capitales(reste.substr(0, reste.find_first_of(" (\n")));
    const size_t parenthese = reste.find('(');
    // A parenthesis gives a length only when it directly ends the type's name. "VARCHAR2(200
    // CHAR)" gives 200, atoi stopping at the blank; in "NUMBER DEFAULT nvl(1, 2)" the first
    // separator is a space, so the parenthesis belongs to the default and the length is 22.
    const bool avec_longueur = parenthese != std::string::npos && parenthese == reste.find_first_of(" (\n");
    const int longueur = avec_longueur ? std::atoi(reste.c_str() + parenthese + 1) : 22;
    const bool obligatoire = reste.find("NOT NULL") != std::string::npos;
    sql += "insert into dba_tab_columns values ('ODBVUE', " + sql_texte(table) + ", " + sql_texte(nom) + ", " +
           sql_texte(type) + ", " + std::to_string(longueur) + ", null, null, '" + (obligatoire ? "N" : "Y") + "', " +
           std::to_string(++numero) + ", null);";
  }
  return "insert into dba_tables values ('ODBVUE', " + sql_texte(table) + ");" + sql;
}

// Fixture whose archive, dictionary base.db, scripts and images share one folder, dossier_. SetUp
// only unpacks the archive; a test must call charger itself before it runs kelvane or a script.
class RetourOdbvue : public test_dossier {
 protected:
  void SetUp() override {
    // A skip or a fatal failure in SetUp keeps the test's body from running, so a missing archive
    // shows as skipped and a failing tar as an error.
    if (!std::filesystem::exists(kArchive)) GTEST_SKIP() << kArchive << " is not there";
    ASSERT_EQ(std::system(("tar xzf '" + kArchive + "' -C '" + dossier_.chemin + "'").c_str()), 0);
  }
  resultat sqlplus(const std::string& script) {
    return lancer_sqlplus(dossier_ / "base.db", "ODBVUE", script, dossier_.chemin);
  }
  // directory_iterator promises no order. The set sorts the paths, so the rows, the statements and
  // the numbers given to unnamed keys come out the same on each run.
  std::vector<std::string> fichiers(const std::string& dossier) {
    std::set<std::string> noms;
    for (const auto& f : std::filesystem::directory_iterator(dossier_ / ("db/src/database/odbvue/" + dossier)))
      noms.insert(f.path().string());
    return {noms.begin(), noms.end()};
  }

  // The tables and their keys as rows; each key's index, the indexes and
  // the comments through the stand-in's SQL*Plus, from the files (an
  // index's LOCAL partitions left out); then our views and triggers.
  void charger() {
    std::string sql = "insert into dba_users values ('ODBVUE', 'odbvue');";
    std::string script;
    // Groups: 1 the table, 2 the constraint's name if it has one, 3 the kind, 4 the columns. The
    // column list runs to the first closing parenthesis, so it can hold plain names only.
    static const std::regex cle(
        R"(ALTER TABLE odbvue\.([\w$#]+)\s+ADD\s+(?:CONSTRAINT\s+([\w$#]+)\s+)?(PRIMARY KEY|UNIQUE)\s*\(([^)]*)\))");
    // Counts over all the table files, not per table, so made-up names stay distinct: the first
    // unnamed key is SYS_C008101, the next SYS_C008102.
    int genere = 0;
    for (const std::string& f : fichiers("tables")) {
      const std::string ddl = lire_fichier(f);
      std::string table;
      sql += colonnes(ddl, table);
      for (std::sregex_iterator m(ddl.begin(), ddl.end(), cle), fin; m != fin; ++m) {
        const bool nommee = (*m)[2].matched;
        const std::string nom = nommee ? capitales((*m)[2]) : "SYS_C00" + std::to_string(8100 + ++genere);
        // The last value records whether the name was written in the file or made up here; the
        // index of the key, below, takes the same name in both cases.
        sql += "insert into dba_constraints values ('ODBVUE', " + sql_texte(nom) + ", '" +
               ((*m)[3] == "UNIQUE" ? "U" : "P") + "', " + sql_texte(capitales((*m)[1])) +
               ", null, null, null, null, 'ENABLED', 'NOT DEFERRABLE', 'IMMEDIATE', '" +
               (nommee ? "USER NAME" : "GENERATED NAME") + "');";
        int position = 0;
        for (const std::string& c : parties((*m)[4]))
          sql += "insert into dba_cons_columns values ('ODBVUE', " + sql_texte(nom) + ", " +
                 sql_texte(capitales((*m)[1])) + ", " + sql_texte(capitales(sans_bords(c))) + ", " +
                 std::to_string(++position) + ");";
        // This goes to the script, not to the rows: the index is made by SQL*Plus once the table's
        // rows exist. The table needs no schema prefix because the script runs as ODBVUE.
        script += "CREATE UNIQUE INDEX " + nom + " ON " + std::string((*m)[1]) + " (" + std::string((*m)[4]) + ");\n";
      }
    }
    for (const std::string& f : fichiers("indexes")) {
      // This one names a column its table does not have: Oracle refuses it
      // (ORA-00904), and so does the stand-in.
      if (f.find("idx_tra_acls_uuid.sql") != std::string::npos) continue;
      std::string ddl = lire_fichier(f);
      // Cutting at the first semicolon drops whatever follows the statement, and also lets the
      // LOCAL clause be cut off before a single ";" is put back: "... (created) LOCAL (...);"
      // becomes "... (created) ;".
      ddl = ddl.substr(0, ddl.find(';'));
      const size_t local = ddl.find("LOCAL (");
      script += (local == std::string::npos ? ddl : ddl.substr(0, local)) + ";\n";
    }
    for (const std::string& f : fichiers("comments")) script += lire_fichier(f) + "\n";
    // With SQLTERMINATOR off, the "/" alone on its line ends each view. The views come before the
    // triggers because trg_v_tra_open_ins is defined on v_tra_open.
    script += "SET SQLTERMINATOR OFF\n"
              "CREATE OR REPLACE FORCE VIEW odbvue.v_crm_contacts (id, name, email) AS\n"
              "select id, first_name || ' ' || last_name, email from odbvue.crm_persons\n"
              "where status = 'A'\nwith check option\n/\n"
              "CREATE OR REPLACE FORCE VIEW odbvue.v_tra_open (id, title) AS\n"
              "select id, title from odbvue.tra_tasks where status <> 'done'\n/\n"
              "SET SQLTERMINATOR ON\n"
              "CREATE OR REPLACE trigger odbvue.trg_crm_persons_modified before update on odbvue.crm_persons\n"
              "for each row\nbegin\n  :new.modified := systimestamp;\nend;\n/\n"
              "CREATE OR REPLACE trigger odbvue.trg_v_tra_open_ins instead of insert on odbvue.v_tra_open\n"
              "for each row\nbegin\n  insert into odbvue.tra_tasks (title) values (:new.title);\nend;\n/\n";
    // The rows must be in place first: the script's indexes, comments, views and triggers all name
    // tables that only these rows create.
    creer_base(dossier_ / "base.db", sql);
    ecrire_fichier(dossier_ / "charger.sql", script + "EXIT\n");
    const resultat r = sqlplus("charger.sql");
    ASSERT_EQ(r.statut, 0) << r.sortie;
  }
};

// Last week's image; overnight, indexes dropped (one unique), added (one
// function-based), one changed, comments rewritten, emptied and added, a
// view given a column (its replacement dropping its INSTEAD OF trigger), a
// trigger rewritten and disabled.
TEST_F(RetourOdbvue, TheScriptPutsBackTheDriftOfIndexesCommentsViewsAndTriggers) {
  charger();
  // A.txt is the reference for the rest of the test: it must be taken before the drift, and both
  // later comparisons read it.
  const resultat image = lancer_ici({"odbvue/odbvue@base.db", "-x", "-s", "-q", "-o:A.txt"});
  ASSERT_EQ(image.statut, 0) << image.sortie;
  // The files' 70 indexes and the 44 keys' own.
  EXPECT_NE(image.sortie.find("\nINDEX : 114\n"), std::string::npos) << image.sortie;
  EXPECT_NE(image.sortie.find("\nCOMMENT(S) : 195\n"), std::string::npos) << image.sortie;
  EXPECT_NE(image.sortie.find("\nTRIGGER(S) : 2\nVIEW(S) : 2\n"), std::string::npos) << image.sortie;

  // IDX_CRM_PERSONS_TYPE_STATUS comes back under its own name with its columns reversed, so it
  // counts as changed rather than as dropped or new. The semicolon inside 'Titre; court' must not
  // end its statement.
  ecrire_fichier(dossier_ / "derive.sql",
                 "DROP INDEX odbvue.idx_app_audit_created;\n"
                 "DROP INDEX odbvue.idq_app_labels_code;\n"
                 "DROP INDEX odbvue.idx_app_label_links;\n"
                 "DROP INDEX odbvue.idx_crm_persons_type_status;\n"
                 "CREATE INDEX odbvue.idx_crm_persons_type_status ON odbvue.crm_persons (status, type);\n"
                 "CREATE INDEX odbvue.idx_tra_tasks_title ON odbvue.tra_tasks (upper(title));\n"
                 "CREATE INDEX odbvue.idx_crm_persons_email_phone ON odbvue.crm_persons (email, phone DESC);\n"
                 "COMMENT ON TABLE odbvue.app_alerts IS 'Alertes du tableau de bord';\n"
                 "COMMENT ON COLUMN odbvue.app_alerts.alert_text IS '';\n"
                 "COMMENT ON COLUMN odbvue.tra_tasks.title IS 'Titre; court';\n"
                 "SET SQLTERMINATOR OFF\n"
                 "CREATE OR REPLACE FORCE VIEW odbvue.v_tra_open (id, title, status) AS\n"
                 "select id, title, status from odbvue.tra_tasks where status <> 'done'\n/\n"
                 "SET SQLTERMINATOR ON\n"
                 "CREATE OR REPLACE trigger odbvue.trg_crm_persons_modified before insert or update on "
                 "odbvue.crm_persons\nfor each row\nbegin\n  :new.modified := systimestamp;\nend;\n/\n"
                 "ALTER TRIGGER odbvue.trg_crm_persons_modified DISABLE;\n"
                 "EXIT\n");
  ASSERT_EQ(sqlplus("derive.sql").statut, 0);

  const resultat r = lancer_ici({"odbvue/odbvue@base.db", "-x", "-s", "-q", "-b", "-d:A.txt", "-o:B.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string script = fichier("ODBVUE_BASE.DB_RETOUR.SQL");
  std::string liste;
  // Each match starts at the line feed before a line. The length, next line feed minus debut,
  // takes in the line's own line feed, and ++debut steps past the match while leaving that line
  // feed to be found, so adjacent lines are both caught. "-- Non" also matches the line naming
  // sections not compared, so the equality below rules that out too.
  for (size_t debut = 0; (debut = script.find("\n-- Non", debut)) != std::string::npos; ++debut)
    liste += script.substr(debut + 1, script.find('\n', debut + 1) - debut);
  // The unique index is the one piece of drift left to the DBA: while it was gone, duplicate
  // values may have come in, and creating it again could fail.
  EXPECT_EQ(liste, "-- Non repris : INDEX APP_LABELS.IDQ_APP_LABELS_CODE (supprim\xE9 ; index unique : doublons possibles)\n");
  // What it does, after its settings and its two guards.
  const std::string garde = "NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252');\n  END IF;\nEND;\n/\n";
  // Must be fatal: on npos, the addition in the next check would wrap around and compare some
  // unrelated part of the script.
  ASSERT_NE(script.find(garde), std::string::npos);
  // The order matters. The view comes before its INSTEAD OF trigger, which is created again though
  // its text never changed, since replacing the view dropped it. Index drops come before creations
  // because IDX_CRM_PERSONS_TYPE_STATUS is in both and its name must be free. ENABLE undoes the
  // DISABLE of the drift, and the empty comment on TITLE takes away one the image did not have.
  EXPECT_EQ(script.substr(script.find(garde) + garde.size()),
            "SET SQLTERMINATOR OFF\n"
            "PROMPT CREATE OR REPLACE FORCE VIEW \"V_TRA_OPEN\"\n"
            "CREATE OR REPLACE FORCE VIEW \"V_TRA_OPEN\" (\"ID\", \"TITLE\") AS\n"
            "select id, title from odbvue.tra_tasks where status <> 'done'\n/\n"
            "SET SQLTERMINATOR ON\n"
            "PROMPT CREATE OR REPLACE TRIGGER \"TRG_CRM_PERSONS_MODIFIED\"\n"
            "CREATE OR REPLACE trigger odbvue.trg_crm_persons_modified before update on odbvue.crm_persons\n"
            "for each row\nbegin\n  :new.modified := systimestamp;\nend;\n/\nSHOW ERRORS\n"
            "PROMPT ALTER TRIGGER \"TRG_CRM_PERSONS_MODIFIED\" ENABLE\n"
            "ALTER TRIGGER \"TRG_CRM_PERSONS_MODIFIED\" ENABLE;\n"
            "PROMPT CREATE OR REPLACE TRIGGER \"TRG_V_TRA_OPEN_INS\"\n"
            "CREATE OR REPLACE trigger odbvue.trg_v_tra_open_ins instead of insert on odbvue.v_tra_open\n"
            "for each row\nbegin\n  insert into odbvue.tra_tasks (title) values (:new.title);\nend;\n/\n"
            "SHOW ERRORS\n"
            "PROMPT ALTER TRIGGER \"TRG_V_TRA_OPEN_INS\" ENABLE\nALTER TRIGGER \"TRG_V_TRA_OPEN_INS\" ENABLE;\n"
            "PROMPT DROP INDEX \"IDX_CRM_PERSONS_EMAIL_PHONE\"\nDROP INDEX \"IDX_CRM_PERSONS_EMAIL_PHONE\";\n"
            "PROMPT DROP INDEX \"IDX_CRM_PERSONS_TYPE_STATUS\"\nDROP INDEX \"IDX_CRM_PERSONS_TYPE_STATUS\";\n"
            "PROMPT DROP INDEX \"IDX_TRA_TASKS_TITLE\"\nDROP INDEX \"IDX_TRA_TASKS_TITLE\";\n"
            "PROMPT CREATE INDEX \"IDX_APP_AUDIT_CREATED\"\n"
            "CREATE INDEX \"IDX_APP_AUDIT_CREATED\" ON \"APP_AUDIT\" (\"CREATED\");\n"
            "PROMPT CREATE INDEX \"IDX_APP_LABEL_LINKS\"\n"
            "CREATE INDEX \"IDX_APP_LABEL_LINKS\" ON \"APP_LABEL_LINKS\" (\"ENTITY_NAME\", \"LABEL_ID\");\n"
            "PROMPT CREATE INDEX \"IDX_CRM_PERSONS_TYPE_STATUS\"\n"
            "CREATE INDEX \"IDX_CRM_PERSONS_TYPE_STATUS\" ON \"CRM_PERSONS\" (\"TYPE\", \"STATUS\");\n"
            "SET SQLTERMINATOR OFF\n"
            "PROMPT COMMENT ON TABLE \"APP_ALERTS\"\n"
            "COMMENT ON TABLE \"APP_ALERTS\" IS 'System alerts for admin dashboard'\n/\n"
            "PROMPT COMMENT ON COLUMN \"APP_ALERTS\".\"ALERT_TEXT\"\n"
            "COMMENT ON COLUMN \"APP_ALERTS\".\"ALERT_TEXT\" IS 'The text description of the alert'\n/\n"
            "PROMPT COMMENT ON COLUMN \"TRA_TASKS\".\"TITLE\"\n"
            "COMMENT ON COLUMN \"TRA_TASKS\".\"TITLE\" IS ''\n/\n"
            "SET SQLTERMINATOR ON\n"
            "SPOOL OFF\nEXIT\n");

  const resultat run = sqlplus("ODBVUE_BASE.DB_RETOUR.SQL");
  ASSERT_EQ(run.statut, 0) << run.sortie;
  // A fresh comparison with A.txt, after the script has run, rewrites the difference file read
  // below.
  ASSERT_EQ(lancer_ici({"odbvue/odbvue@base.db", "-x", "-s", "-q", "-d:A.txt", "-o:C.txt"}).statut, 0);
  std::vector<std::string> restent;
  for (const ligne_differences& l : lignes_du_fichier_differences(fichier("ODBVUE_BASE.DB_DIFF.TXT")))
    restent.push_back(l.section + " " + l.nom);
  // What still differs must be exactly what the script listed as not taken back. A vector, unlike
  // a set, would also show a line reported twice.
  EXPECT_EQ(restent, std::vector<std::string>{"INDEX APP_LABELS.IDQ_APP_LABELS_CODE"});
}

}  // namespace
