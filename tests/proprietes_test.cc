// -x: the seven sections after PARTITION: the source of triggers, the
// columns of views, the properties of tables, columns and indexes that
// depart from the defaults, column grants and row-level security policies.
#include <algorithm>

#include <gtest/gtest.h>

#include "cas_proprietes.h"
#include "outils.h"

namespace {

class Proprietes : public test_dossier {
 protected:
  void SetUp() override { creer_base(dossier_ / "base.db", schema_proprietes()); }
};

// The difference file of a case: its one line in its section.
std::string differences_attendues(const cas_propriete& c) {
  const std::string sommes = c.dans_fichier ? crc_hexa(c.apres) + " (BDD)\t" + crc_hexa(c.avant) + " (Fichier)"
                                            : crc_hexa(c.apres) + "\t(pas dans fichier)";
  return "Comparaison BDD scott@base.db   par rapport au fichier hier.txt\r\n\r\n\r\n[" + std::string(c.section) +
         "]\r\n\r\n" + c.objet + "\t" + sommes + "\r\n\r\n\r\n1 diff\xE9rence(s) trouv\xE9" "e(s)\r\n";
}

// The detail of a case: its object's unified diff.
std::string detail_attendu(const cas_propriete& c) {
  const std::string chemin = std::string(c.section) + "/" + c.objet;
  const std::string sommes = c.dans_fichier ? crc_hexa(c.apres) + " (BDD)\t" + crc_hexa(c.avant) + " (Fichier)"
                                            : crc_hexa(c.apres) + "\t(pas dans fichier)";
  return crlf("D\xE9tail des diff\xE9rences BDD scott@base.db   par rapport au fichier hier.txt\n"
              "diff kelvane " + std::string(c.section) + " " + c.objet + "\n" + sommes + "\n" +
              (c.dans_fichier ? "--- a/" + chemin : std::string("--- /dev/null")) + "\t\n+++ b/" + chemin +
              "\t\n" + c.hunk);
}

TEST_F(Proprietes, SevenSectionsAfterThePartitions) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string trigger = crc_hexa(trigger_canonique()), vue = crc_hexa("IDNOM"),
                    identite = crc_hexa("IDENTITYALWAYS"), droit = crc_hexa("APP-UPDATE-NO"),
                    politique = crc_hexa("SCOTT.PKG_SECU.F_AGENCE-SELECTUPDATEDELETE-ENABLED");
  // Nothing for the tables and indexes at their defaults, Oracle's own
  // hidden column, the view's columns or the LOB index.
  const std::string image = crlf(
      "\n[TRIGGER SOURCE]\n****************\n\nTRG_CLIENTS\t" + trigger +
      "\n\n[VIEW COLUMNS]\n**************\n\nV_CLIENTS\t" + vue +
      "\n\n[TABLE PROPERTIES]\n******************\n\n"
      "\n[COLUMN PROPERTIES]\n*******************\n\nJOURNAL.ID\t" + identite +
      "\n\n[INDEX PROPERTIES]\n******************\n\n"
      "\n[COLUMN GRANT]\n**************\n\nCLIENTS.CODE\t" + droit +
      "\n\n[POLICY]\n********\n\nCLIENTS.P_AGENCE\t" + politique + "\n");
  EXPECT_EQ(fin_de(fichier("SCOTT_BASE.DB.TXT"), image), image);
  const std::string definitions = crlf(
      "\n= TRIGGER SOURCE\tTRG_CLIENTS\t" + trigger +
      "\n|TRIGGER trg_clients\n|BEFORE UPDATE OF nom ON clients\n|FOR EACH ROW\n|WHEN (new.nom IS NOT NULL)\n"
      "|BEGIN\n|  :new.nom := upper(:new.nom);\n|END;\n"
      "\n= VIEW COLUMNS\tV_CLIENTS\t" + vue + "\n|ID\n|NOM\n"
      "\n= COLUMN PROPERTIES\tJOURNAL.ID\t" + identite + "\n|IDENTITY ALWAYS\n"
      "\n= COLUMN GRANT\tCLIENTS.CODE\t" + droit + "\n|APP-UPDATE-NO\n"
      "\n= POLICY\tCLIENTS.P_AGENCE\t" + politique + "\n|SCOTT.PKG_SECU.F_AGENCE\n|SELECT UPDATE DELETE\n|ENABLED\n");
  EXPECT_EQ(fin_de(fichier("SCOTT_BASE.DB_SRC.TXT"), definitions), definitions);
  const std::string console =
      fin_section("PARTITION", 0) + progression("TRIGGER SOURCE", "TRG_CLIENTS") + fin_section("TRIGGER SOURCE", 1) +
      progression("VIEW COLUMNS", "V_CLIENTS") + fin_section("VIEW COLUMNS", 1) + fin_section("TABLE PROPERTIES", 0) +
      progression("COLUMN PROPERTIES", "JOURNAL.ID") + fin_section("COLUMN PROPERTIES", 1) +
      fin_section("INDEX PROPERTIES", 0) + progression("COLUMN GRANT", "CLIENTS.CODE") +
      fin_section("COLUMN GRANT", 1) + progression("POLICY", "CLIENTS.P_AGENCE") + fin_section("POLICY", 1);
  EXPECT_EQ(fin_de(r.sortie, console), console);
  // The same schema compares equal with its image.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-o:hier.txt"}).statut, 0);
  EXPECT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-d:hier.txt", "-e", "-q"}).statut, 0);
}

// Each change alone, in its section of the difference file, and with -s
// in the detail.
TEST_F(Proprietes, EachChangeIsReportedWithItsDefinition) {
  for (const cas_propriete& c : cas_proprietes()) {
    SCOPED_TRACE(c.nom);
    const resultat r = comparer_apres(c, dossier_, {"-s"}, {"-e"});
    EXPECT_EQ(r.statut, 2) << r.sortie;
    EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"), differences_attendues(c));
    EXPECT_EQ(fichier("SCOTT_BASE.DB_DETAIL.DIFF"), detail_attendu(c));
  }
}

TEST_F(Proprietes, EachChangeIsReportedWithoutDefinitions) {
  for (const cas_propriete& c : cas_proprietes()) {
    SCOPED_TRACE(c.nom);
    const resultat r = comparer_apres(c, dossier_, {}, {"-e"});
    EXPECT_EQ(r.statut, 2) << r.sortie;
    EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"), differences_attendues(c));
  }
}

// The query of TRIGGER SOURCE with the lines as people read them, in both
// forms; the others have none. A run on the DBA_ views writes what the
// user's own run writes.
TEST_F(Proprietes, TheTriggersSourceWithItsLinesAsTheyStand) {
  creer_base(dossier_ / "base.db", schema_proprietes() +
                                       "insert into dba_users values ('DBA_USER', 'dba');"
                                       "insert into dba_role_privs values ('DBA_USER', 'DBA');");
  const std::string trace = dossier_ / "trace";
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:user.txt"}, {{"KELVANE_STANDIN_TRACE", trace}})
                .statut,
            0);
  ASSERT_EQ(lancer_ici({"dba_user/dba@base.db", "-u:scott", "-x", "-s", "-q"}, {{"KELVANE_STANDIN_TRACE", trace}})
                .statut,
            0);
  const std::vector<std::string> requetes = requetes_de_la_trace(lire_fichier(trace));
  const auto envoyee = [&](const std::string& r) {
    return std::find(requetes.begin(), requetes.end(), r) != requetes.end();
  };
  EXPECT_TRUE(envoyee("OCI_ExecuteStmt\tselect name, trim(text), text from user_source where type = 'TRIGGER' and "
                      "name not like 'BIN$%' order by name, line"));
  EXPECT_TRUE(envoyee("OCI_Prepare\tselect name, trim(text), text from dba_source where owner = :owner and type = "
                      "'TRIGGER' and name not like 'BIN$%' order by name, line"));
  EXPECT_TRUE(envoyee("OCI_ExecuteStmt\tselect up.object_name||'.'||up.policy_name, up.pf_owner, up.package, "
                      "up.function, up.sel, up.ins, up.upd, up.del, up.enable from user_policies up order by "
                      "up.object_name, up.policy_name"));
  // The DBA_ forms, :owner bound once for its two places in VIEW COLUMNS,
  // give the same image and definitions.
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), fichier("user.txt"));
  EXPECT_EQ(fichier("SCOTT_BASE.DB_SRC.TXT"), fichier("user_SRC.txt"));
}

// The rules of -f: name the seven sections as the image's headers do.
TEST_F(Proprietes, TheRulesLeaveTheirObjectsOut) {
  ecrire_fichier(dossier_ / "regles", "TRIGGER SOURCE:TRG_*\ncolumn properties:*.ID\nPOLICY:CLIENTS.*\n");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q", "-f:regles"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("TRIGGER SOURCE(S) : 0\nVIEW COLUMNS(S) : 1\nTABLE PROPERTIES(S) : 0\n"
                          "COLUMN PROPERTIES(S) : 0\nINDEX PROPERTIES(S) : 0\nCOLUMN GRANT(S) : 1\nPOLICY(S) : 0\n"
                          "Filtre regles : 3 objet(s) laiss\xC3\xA9(s) de c\xC3\xB4t\xC3\xA9\n"),
            std::string::npos)
      << r.sortie;
  // The same names in the other sections stay.
  const std::string tout = fichier("SCOTT_BASE.DB.TXT");
  EXPECT_NE(tout.find("TRG_CLIENTS\t"), std::string::npos);
  const std::string image = tout.substr(tout.find("[TRIGGER SOURCE]"));
  for (const char* nom : {"TRG_CLIENTS\t", "JOURNAL.ID\t", "CLIENTS.P_AGENCE\t"})
    EXPECT_EQ(image.find(nom), std::string::npos) << nom;
  EXPECT_NE(image.find("CLIENTS.CODE\t"), std::string::npos);
}

// A server before 12.2 refuses COLUMN PROPERTIES' query for a view or a
// column it lacks: the section is left out, the run goes on, and neither
// the comparison nor the tree takes the section for empty.
TEST_F(Proprietes, AServerBefore122LeavesColumnPropertiesOut) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:hier.txt", "-a:arbre"}).statut, 0);
  ASSERT_TRUE(existe(dossier_ / "arbre/COLUMN PROPERTIES/JOURNAL.ID"));
  struct panne {
    int code;
    const char* texte;
  };
  for (const panne& p : {panne{904, "ORA-00904: \"UTC\".\"COLLATION\": invalid identifier"},
                         panne{942, "ORA-00942: table or view does not exist"}}) {
    SCOPED_TRACE(p.code);
    creer_base(dossier_ / "base.db", schema_proprietes() + "insert into standin_faults values ('execute', "
                                         "'user_tab_cols', null, " + std::to_string(p.code) + ", '" +
                                         p.texte + "');");
    const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-d:hier.txt", "-e", "-a:arbre"});
    EXPECT_EQ(r.statut, 0) << r.sortie;
    const std::string console = "TABLE PROPERTIES(S) : 0\nSection COLUMN PROPERTIES non lue (base ant\xC3\xA9rieure "
                                "\xC3\xA0 12.2) : " + std::string(p.texte) + "\nINDEX PROPERTIES(S) : 0\n";
    EXPECT_NE(r.sortie.find(console), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find("Aucune diff\xC3\xA9rence constat\xC3\xA9" "e\n"), std::string::npos) << r.sortie;
    const std::string image = fichier("SCOTT_BASE.DB.TXT");
    EXPECT_EQ(image.find("[COLUMN PROPERTIES]"), std::string::npos);
    EXPECT_NE(image.find("\r\n[TABLE PROPERTIES]\r\n******************\r\n\r\n\r\n[INDEX PROPERTIES]"),
              std::string::npos);
    EXPECT_EQ(fichier("SCOTT_BASE.DB_SRC.TXT").find("= COLUMN PROPERTIES"), std::string::npos);
    EXPECT_TRUE(existe(dossier_ / "arbre/COLUMN PROPERTIES/JOURNAL.ID"));
  }
  // Compared on a newer server with the image it wrote, the section is one
  // the file lacks.
  const std::string ancienne = fichier("SCOTT_BASE.DB.TXT");
  ecrire_fichier(dossier_ / "ancienne.txt", ancienne);
  creer_base(dossier_ / "base.db", schema_proprietes());
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q", "-d:ancienne.txt", "-e"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("Section COLUMN PROPERTIES absente du fichier \xC3\xA0 comparer, non compar\xC3\xA9" "e\n"),
            std::string::npos)
      << r.sortie;
}

// Any other refusal, of this query or of another, fails the run as always.
TEST_F(Proprietes, AnyOtherFailureFailsTheRun) {
  struct panne {
    const char* vue;
    int code;
    const char* texte;
  };
  for (const panne& p : {panne{"user_tab_cols", 1031, "ORA-01031: insufficient privileges"},
                         panne{"user_tab_identity_cols", 1555, "ORA-01555: snapshot too old"},
                         panne{"user_col_privs_made", 942, "ORA-00942: table or view does not exist"},
                         panne{"user_policies", 904, "ORA-00904: invalid identifier"}}) {
    SCOPED_TRACE(p.vue);
    creer_base(dossier_ / "base.db", schema_proprietes() + "insert into standin_faults values ('execute', '" +
                                         p.vue + "', null, " + std::to_string(p.code) + ", '" + p.texte + "');");
    ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "avant");
    const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find("Erreur de lecture de la section "), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("non lue"), std::string::npos) << r.sortie;
    EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), "avant");
  }
}

// An image of -x written before the seven sections: each is not compared,
// said once, and the rest compares as before.
TEST_F(Proprietes, AnEarlierImageWithoutThem) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-q", "-o:hier.txt"}).statut, 0);
  std::string hier = fichier("hier.txt");
  hier.erase(hier.find("\r\n[TRIGGER SOURCE]"));
  ecrire_fichier(dossier_ / "hier.txt", hier);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q", "-d:hier.txt", "-e"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  std::string fin = "Lecture du fichier \xC3\xA0 comparer hier.txt\n";
  fin += lignes_absentes("TRIGGER SOURCE");
  fin += "Aucune diff\xC3\xA9rence constat\xC3\xA9" "e\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
}

// A dictionary file made before the views and columns of the properties
// answers none of them: the sections are there, with what the older views
// give.
TEST_F(Proprietes, ADictionaryFileMadeBeforeThemAnswersNone) {
  creer_base(dossier_ / "base.db", fixture("proprietes") +
                                       "drop table dba_tab_cols; drop table dba_tab_identity_cols;"
                                       " drop table dba_col_privs; drop table dba_policies;");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string fin = "TRIGGER SOURCE(S) : 1\nVIEW COLUMNS(S) : 1\nTABLE PROPERTIES(S) : 0\n"
                          "COLUMN PROPERTIES(S) : 0\nINDEX PROPERTIES(S) : 0\nCOLUMN GRANT(S) : 0\nPOLICY(S) : 0\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
}

}  // namespace
