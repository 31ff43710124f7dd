// -u:SCHEMA: a DBA images any schema through the DBA_ views, the schema
// bound to :owner; the files are those of the owner's own run.
#include <unistd.h>

#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"
#include "schema_aleatoire.h"

namespace {

const char kComptes[] =
    "insert into dba_users values ('DBA_USER', 'dba'), ('AUTRE', 'x'), ('SANS_ROLE', 'x');"
    "insert into dba_role_privs values ('DBA_USER', 'DBA'), ('SANS_ROLE', 'CONNECT');";

// The console without the lines that name who connected.
std::string sans_connexion(const std::string& console) {
  return sans_lignes(console, {"Connexion sur : ", "Sch\xC3\xA9ma : "});
}

// The default image name of a schema typed `tape` on base.db.
std::string nom_image(const std::string& tape) {
  return tape == "scott" ? "SCOTT_BASE.DB.TXT" : "_MIXED__BASE.DB.TXT";
}

struct cas_dba {
  const char* proprietaire;  // as the dictionary holds it
  const char* tape;          // as typed in the connect string and after -u:
};

class MemeImage : public testing::TestWithParam<cas_dba> {};

TEST_P(MemeImage, ADbaRunWritesTheOwnersFiles) {
  const std::string proprietaire = GetParam().proprietaire;
  const std::string tape = GetParam().tape;
  for (unsigned int essai = 0; essai < 12; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    dossier_temporaire proprio, dba;
    const std::string comptes = std::string(kComptes) + "insert into dba_users values (" +
                                sql_texte(proprietaire) + ", 'pw');";
    // Last week's schema, imaged by its owner; then this week's.
    creer_base(proprio / "base.db", comptes + generateur(essai + 1000, proprietaire).sql());
    std::vector<std::string> options;
    if (essai % 2 == 0) options.push_back("-x");
    if (essai % 3 != 2) options.push_back("-s");
    std::vector<std::string> args = {tape + "/pw@base.db", "-o:old.txt"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(lancer(args, proprio.chemin).statut, 0);
    creer_base(proprio / "base.db", comptes + generateur(essai, proprietaire).sql());
    ecrire_fichier(dba / "base.db", lire_fichier(proprio / "base.db"));
    ecrire_fichier(dba / "old.txt", lire_fichier(proprio / "old.txt"));
    if (existe(proprio / "old_SRC.txt")) ecrire_fichier(dba / "old_SRC.txt", lire_fichier(proprio / "old_SRC.txt"));

    options.push_back("-d:old.txt");
    std::vector<std::string> a = {tape + "/pw@base.db"};
    a.insert(a.end(), options.begin(), options.end());
    std::vector<std::string> b = {"dba_user/dba@base.db", "-u:" + tape};
    b.insert(b.end(), options.begin(), options.end());
    const resultat ra = lancer(a, proprio.chemin);
    const resultat rb = lancer(b, dba.chemin);
    ASSERT_EQ(ra.statut, 0) << ra.sortie;
    ASSERT_EQ(rb.statut, 0) << rb.sortie;
    EXPECT_EQ(sans_connexion(rb.sortie), sans_connexion(ra.sortie));
    ASSERT_EQ(lister(dba.chemin), lister(proprio.chemin));
    // The schema's objects are there, and none of AUTRE's.
    const std::string image = lire_fichier(dba / (nom_image(tape)));
    EXPECT_GT(image.size(), image_attendue({}).size() + 100);
    for (const std::string& f : lister(proprio.chemin)) {
      if (f == "base.db") continue;
      EXPECT_EQ(lire_fichier(dba / f), lire_fichier(proprio / f)) << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, MemeImage,
                         testing::Values(cas_dba{"SCOTT", "scott"}, cas_dba{"Mixed", "\"Mixed\""}));

class Dba : public testing::Test {
 protected:
  void SetUp() override {
    creer_base(dossier_ / "base.db", std::string(kComptes) + fixture("emp"));
  }
  resultat lancer_ici(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}) {
    return lancer(args, dossier_.chemin, env);
  }
  dossier_temporaire dossier_;
};

// The console of a run with no object from its information lines on.
std::string sections_vides(int nombre) {
  std::string s;
  for (int i = 0; i < nombre; ++i) s += fin_section(kSections[i], 0);
  return s;
}

TEST_F(Dba, ConsoleNamesTheConnectedUserAndTheSchema) {
  const resultat r = lancer_ici({"dba_user/dba@base.db", "-u:scott"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::string sections = progression("TABLE", "EMP") + fin_section("TABLE", 1);
  for (int i = 1; i < kNombreSectionsDeBase; ++i) sections += fin_section(kSections[i], 0);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + "Connexion sur : dba_user@base.db\n"
                          "Sch\xC3\xA9ma : scott\nFichier r\xC3\xA9sultat : SCOTT_BASE.DB.TXT\n" + sections);
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
}

TEST_F(Dba, ASchemaThatDoesNotExistGivesAnEmptyImage) {
  for (const std::string& schema : {"nobody", "x' or '1'='1", "scott'; drop table dba_tables; --",
                                    "\"SCOTT\" or 1=1", "sc\"ott"}) {
    const resultat r = lancer_ici({"dba_user/dba@base.db", "-u:" + schema, "-x", "-o:image.txt"});
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(lire_fichier(dossier_ / "image.txt"), image_attendue_x({})) << schema;
  }
  // The table is still there.
  EXPECT_EQ(lancer_ici({"scott/tiger@base.db", "-o:image.txt"}).statut, 0);
  EXPECT_EQ(lire_fichier(dossier_ / "image.txt"), image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
}

TEST_F(Dba, WithoutTheRoleEverySectionFails) {
  ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "avant");
  const resultat r = lancer_ici({"sans_role/x@base.db", "-u:scott"});
  EXPECT_EQ(r.statut, 1);
  std::string sections;
  for (int i = 0; i < kNombreSectionsDeBase; ++i) {
    sections += std::string(100, ' ') + "\rErreur de lecture de la section " + kSections[i] +
                " 942 : ORA-00942: table or view does not exist\n" +
                std::string(kSections[i]) + (i == 1 ? " : 0\n" : "(S) : 0\n");
  }
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + "Connexion sur : sans_role@base.db\n"
                          "Sch\xC3\xA9ma : scott\nFichier r\xC3\xA9sultat : SCOTT_BASE.DB.TXT\n" + sections +
                          "Image incompl\xC3\xA8te, fichier SCOTT_BASE.DB.TXT non \xC3\xA9" "crit\n");
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB.TXT"), "avant");
}

TEST_F(Dba, TheSchemaIsBoundNeverPutIntoTheSql) {
  const std::string trace = dossier_ / "trace";
  ASSERT_EQ(lancer_ici({"dba_user/dba@base.db", "-u:\"Sc'o;tt\"", "-x"}, {{"KELVANE_STANDIN_TRACE", trace}}).statut, 0);
  std::vector<std::string> preparees, liaisons;
  std::istringstream flux(lire_fichier(trace));
  std::string ligne;
  while (std::getline(flux, ligne)) {
    if (ligne.rfind("OCI_Prepare\t", 0) == 0) preparees.push_back(ligne);
    if (ligne.rfind("OCI_BindString\t", 0) == 0) liaisons.push_back(ligne);
    EXPECT_NE(ligne.rfind("OCI_ExecuteStmt\t select", 0), 0u) << ligne;
  }
  ASSERT_EQ(preparees.size(), 30u);
  EXPECT_EQ(preparees[0],
            "OCI_Prepare\t select utc.table_name, utc.column_name||data_type||data_length||"
            "nvl(data_precision, 0)||nvl(data_scale, 0)||nvl(nullable, 'Y') S from dba_tab_columns utc, "
            "dba_tables ut  where ut.owner = :owner and utc.owner = ut.owner and ut.table_name = "
            "utc.table_name  order by utc.table_name, utc.column_id ");
  EXPECT_EQ(preparees[7],
            "OCI_Prepare\t select view_name, text from dba_views  where owner = :owner  order by view_name ");
  EXPECT_EQ(preparees[18],
            "OCI_Prepare\tselect utc.table_name||'.'||utc.column_name, utc.data_default from dba_tab_columns utc, "
            "dba_tables ut where ut.owner = :owner and utc.owner = ut.owner and ut.table_name = utc.table_name "
            "and utc.data_default is not null order by utc.table_name, utc.column_id");
  EXPECT_EQ(preparees[19],
            "OCI_Prepare\tselect uie.table_name||'.'||uie.index_name, uie.column_position, uie.column_expression "
            "from dba_ind_expressions uie, dba_indexes ui where ui.owner = :owner and uie.index_owner = ui.owner "
            "and ui.index_name = uie.index_name order by uie.table_name, uie.index_name, uie.column_position");
  EXPECT_EQ(preparees[20],
            "OCI_Prepare\tselect uo.object_type||' '||uo.object_name, ue.line, ue.position, ue.text from "
            "dba_objects uo left join dba_errors ue on ue.owner = uo.owner and ue.name = uo.object_name and "
            "ue.type = uo.object_type and ue.attribute = 'ERROR' where uo.owner = :owner and uo.status = "
            "'INVALID' and uo.object_name not like 'BIN$%' order by uo.object_type, uo.object_name, ue.sequence");
  EXPECT_EQ(preparees[21],
            "OCI_Prepare\tselect utc.table_name, utc.comments from dba_tab_comments utc where utc.owner = :owner "
            "and utc.comments is not null and utc.table_name not like 'BIN$%' union all select "
            "ucc.table_name||'.'||ucc.column_name, ucc.comments from dba_col_comments ucc where ucc.owner = "
            ":owner and ucc.comments is not null and ucc.table_name not like 'BIN$%' order by 1");
  EXPECT_EQ(preparees[22],
            "OCI_Prepare\tselect upt.table_name, upt.partitioning_type, upt.subpartitioning_type, upt.interval, "
            "upkc.key_kind, upkc.column_name from dba_part_tables upt, (select owner, name, 'P' key_kind, "
            "column_name, column_position from dba_part_key_columns where object_type = 'TABLE' union all "
            "select owner, name, 'S', column_name, column_position from dba_subpart_key_columns where "
            "object_type = 'TABLE') upkc where upt.owner = :owner and upkc.owner = upt.owner and upkc.name = "
            "upt.table_name and upt.table_name not like 'BIN$%' order by upt.table_name, upkc.key_kind, "
            "upkc.column_position");
  EXPECT_EQ(preparees[23],
            "OCI_Prepare\tselect name, trim(text) from dba_source where owner = :owner and type = 'TRIGGER' and "
            "name not like 'BIN$%' order by name, line");
  EXPECT_EQ(preparees[24],
            "OCI_Prepare\tselect v.view_name, v.item from (select utc.table_name view_name, utc.column_id k, "
            "utc.column_name item from dba_tab_columns utc, dba_views uv where uv.owner = :owner and utc.owner = "
            "uv.owner and uv.view_name = utc.table_name union all select uc.table_name, 100000, case "
            "uc.constraint_type when 'V' then 'WITH CHECK OPTION' else 'WITH READ ONLY' end from dba_constraints "
            "uc where uc.owner = :owner and uc.constraint_type in ('V', 'O')) v order by v.view_name, v.k");
  EXPECT_EQ(preparees[25],
            "OCI_Prepare\tselect table_name, temporary, duration, iot_type, read_only, logging, compression, "
            "compress_for from dba_tables where owner = :owner and table_name not like 'BIN$%' and (iot_type is "
            "null or iot_type = 'IOT') and (temporary = 'Y' or iot_type = 'IOT' or read_only = 'YES' or logging "
            "= 'NO' or compression = 'ENABLED') order by table_name");
  EXPECT_EQ(preparees[26],
            "OCI_Prepare\tselect utc.table_name||'.'||utc.column_name, utc.char_used, utc.char_length, "
            "utc.hidden_column, uic.generation_type, utc.default_on_null, utc.collation from dba_tab_cols utc "
            "join dba_tables ut on ut.owner = utc.owner and ut.table_name = utc.table_name left join "
            "dba_tab_identity_cols uic on uic.owner = utc.owner and uic.table_name = utc.table_name and "
            "uic.column_name = utc.column_name where utc.owner = :owner and utc.user_generated = 'YES' and "
            "ut.table_name not like 'BIN$%' and (utc.char_used = 'C' or utc.hidden_column = 'YES' or "
            "utc.identity_column = 'YES' or utc.default_on_null = 'YES' or utc.collation <> 'USING_NLS_COMP') "
            "order by utc.table_name, utc.column_id, utc.column_name");
  EXPECT_EQ(preparees[27],
            "OCI_Prepare\tselect ui.table_name||'.'||ui.index_name, ui.index_type, ui.visibility, ui.status from "
            "dba_indexes ui where ui.owner = :owner and ui.index_name not like 'BIN$%' and ui.index_type not in "
            "('LOB', 'IOT - TOP') and (ui.index_type not in ('NORMAL', 'FUNCTION-BASED NORMAL') or "
            "ui.visibility = 'INVISIBLE' or ui.status = 'UNUSABLE') order by ui.table_name, ui.index_name");
  EXPECT_EQ(preparees[28],
            "OCI_Prepare\tselect ucp.table_name||'.'||ucp.column_name, ucp.grantee, ucp.privilege, ucp.grantable "
            "from dba_col_privs ucp where ucp.owner = :owner order by ucp.table_name, ucp.column_name, "
            "ucp.grantee, ucp.privilege");
  EXPECT_EQ(preparees[29],
            "OCI_Prepare\tselect up.object_name||'.'||up.policy_name, up.pf_owner, up.package, up.function, "
            "up.sel, up.ins, up.upd, up.del, up.enable from dba_policies up where up.object_owner = :owner order "
            "by up.object_name, up.policy_name");
  for (const std::string& p : preparees) {
    EXPECT_NE(p.find(":owner"), std::string::npos) << p;
    EXPECT_EQ(p.find("Sc'o"), std::string::npos) << p;
  }
  // Quoted: as written, without its quotes; its length in characters.
  EXPECT_EQ(liaisons, std::vector<std::string>(30, "OCI_BindString\t:owner\tSc'o;tt\t7"));
}

TEST_F(Dba, ALibraryWithoutBindsFailsOnlyARunOnTheDbaViews) {
  const std::map<std::string, std::string> env = {{"LD_LIBRARY_PATH", dossier_build() + "/standin-sans-liaison"}};
  EXPECT_EQ(lancer_ici({"scott/tiger@base.db"}, env).statut, 0);
  const resultat r = lancer_ici({"dba_user/dba@base.db", "-u:scott"}, env);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) +
                          "Erreur d'initialisation OCI, votre client oracle est-il bien install\xC3\xA9 ?\n"
                          "Cause : point d'entr\xC3\xA9" "e OCI_Prepare absent de la biblioth\xC3\xA8que OCILIB\n");
}

TEST_F(Dba, TheDifferenceFileIsNamedAfterTheSchema) {
  ecrire_fichier(dossier_ / "old.txt", "");
  const resultat r = lancer_ici({"dba_user/dba@base.db", "-u:scott", "-d:old.txt", "-u:", "-u:scott"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lire_fichier(dossier_ / "SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\n"
            "\r\n\r\n[TABLE]\r\n\r\n"
            "EMP\t" + crc_hexa("EMPNONUMBER2240N") + "\t(pas dans fichier)\r\n"
            "\r\n\r\n1 diff\xE9rence(s) trouv\xE9" "e(s)\r\n");
  // An empty last -u: brings the connected user back.
  const resultat r2 = lancer_ici({"dba_user/dba@base.db", "-u:scott", "-u:"});
  ASSERT_EQ(r2.statut, 0) << r2.sortie;
  EXPECT_EQ(lire_fichier(dossier_ / "DBA_USER_BASE.DB.TXT"), image_attendue({}));
  EXPECT_EQ(r2.sortie.find("Sch\xC3\xA9ma"), std::string::npos);
}

}  // namespace
