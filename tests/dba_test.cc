// -u:SCHEMA: a DBA images any schema through the DBA_ views, the schema
// bound to :owner; the files are those of the owner's own run.
#include <unistd.h>

#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

std::string sql_texte(const std::string& t) {
  std::string s = "'";
  for (char c : t) {
    s += c;
    if (c == '\'') s += '\'';
  }
  return s + "'";
}

// A random schema owned by `proprietaire` (as the dictionary spells it), in
// every section, with its own qualifiers in code and views, and the same
// names owned by AUTRE with other contents.
class generateur {
 public:
  generateur(unsigned int graine, std::string proprietaire)
      : g_(graine), proprietaire_(std::move(proprietaire)) {}

  std::string sql() {
    for (const std::string& o : {proprietaire_, std::string("AUTRE")}) {
      const int nombre = 1 + tirer(4);
      for (int i = 0; i < nombre; ++i) objets(o, i);
    }
    return sql_.str();
  }

 private:
  int tirer(int n) { return static_cast<int>(g_() % static_cast<unsigned int>(n)); }
  std::string nom(const char* prefixe, int i) {
    static const char* const kFormes[] = {"%s%d", "%s_%d", "%s%dx", "X%s%d"};
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, kFormes[tirer(4)], prefixe, i);
    return tampon;
  }
  // A piece of code naming the owner, or another schema, or nothing.
  std::string qualifie(const std::string& o, const std::string& objet) {
    switch (tirer(4)) {
      case 0: return o + "." + objet;
      case 1: return "\"" + o + "\"." + objet;
      case 2: return "autre." + objet;
      default: return objet;
    }
  }
  void ligne(const char* table, const std::vector<std::string>& valeurs) {
    sql_ << "insert into " << table << " values (";
    for (size_t i = 0; i < valeurs.size(); ++i) sql_ << (i ? ", " : "") << valeurs[i];
    sql_ << ");\n";
  }
  std::string v(const std::string& t) { return sql_texte(t); }
  std::string n(int k) { return std::to_string(k); }

  void objets(const std::string& o, int i) {
    const std::string t = nom("T", i);
    ligne("dba_tables", {v(o), v(t)});
    const int colonnes = 1 + tirer(3);
    for (int c = 1; c <= colonnes; ++c)
      ligne("dba_tab_columns", {v(o), v(t), v("C" + n(c)), v(tirer(2) ? "NUMBER" : "VARCHAR2"),
                                n(10 + tirer(20)), tirer(2) ? "null" : n(tirer(9)), "null",
                                v(tirer(2) ? "Y" : "N"), n(c)});
    const std::string ix = nom("IX", i);
    ligne("dba_indexes", {v(o), v(ix), v(t), v(tirer(2) ? "UNIQUE" : "NONUNIQUE")});
    ligne("dba_ind_columns", {v(o), v(ix), v(t), v("C1"), "1", v("ASC")});
    static const char* const kTypes[] = {"PROCEDURE", "FUNCTION", "PACKAGE", "PACKAGE BODY", "TYPE", "TYPE BODY"};
    for (const char* type : kTypes) {
      if (tirer(3) == 0) continue;
      const std::string unite = nom("U", i);
      const int lignes = 1 + tirer(3);
      for (int l = 1; l <= lignes; ++l)
        ligne("dba_source", {v(o), v(unite), v(type), n(l),
                             v(l == 1 ? std::string(type) + " " + qualifie(o, unite) + " is"
                                      : "  x := " + qualifie(o, t) + "; -- " + n(tirer(100)))});
    }
    ligne("dba_triggers", {v(o), v(nom("TRG", i)), v("BEFORE EACH ROW"), v("INSERT"), v("TABLE"),
                           v("REFERENCING NEW AS NEW OLD AS OLD"), v(t), v("ENABLED"),
                           v("begin insert into " + qualifie(o, t) + " values (" + n(tirer(9)) + "); end;")});
    ligne("dba_views", {v(o), v(nom("V", i)), v("select * from " + qualifie(o, t))});
    // The sections of -x.
    const std::string pk = tirer(2) ? "SYS_C" + n(1000 + i) : "PK_" + t;
    const std::string genere = pk.rfind("SYS_C", 0) == 0 ? "GENERATED NAME" : "USER NAME";
    ligne("dba_constraints", {v(o), v(pk), v("P"), v(t), "null", "null", "null", "null", v("ENABLED"),
                              v("NOT DEFERRABLE"), v("IMMEDIATE"), v(genere)});
    ligne("dba_cons_columns", {v(o), v(pk), v(t), v("C1"), "1"});
    const std::string fk = "SYS_C" + n(2000 + i);
    ligne("dba_constraints", {v(o), v(fk), v("R"), v(t), "null", v(tirer(2) ? o : "AUTRE"), v(pk),
                              v("NO ACTION"), v("ENABLED"), v("NOT DEFERRABLE"), v("IMMEDIATE"),
                              v("GENERATED NAME")});
    ligne("dba_cons_columns", {v(o), v(fk), v(t), v("C1"), "1"});
    ligne("dba_constraints", {v(o), v("CK_" + t), v("C"), v(t), v("c1 > " + n(tirer(9))), "null", "null",
                              "null", v("ENABLED"), v("NOT DEFERRABLE"), v("IMMEDIATE"), v("USER NAME")});
    ligne("dba_sequences", {v(o), v(nom("SEQ", i)), v("1"), v("9999999999999999999999999999"),
                            v(n(1 + tirer(3))), v("N"), v("N"), v(n(20 * tirer(3))), v(n(tirer(1000)))});
    ligne("dba_synonyms", {v(o), v(nom("S", i)), v(tirer(2) ? o : "AUTRE"), v(t), "null"});
    ligne("dba_mviews", {v(o), v(nom("MV", i)), v("select c1 from " + qualifie(o, t)), v("N"),
                         v("DEMAND"), v("COMPLETE"), v("IMMEDIATE"), v("FRESH"), v("2026-12-21")});
    ligne("dba_tab_privs", {v(tirer(2) ? "PUBLIC" : "HR"), v(o), v(t), v(o), v(tirer(2) ? "SELECT" : "UPDATE"),
                            v("NO"), v("NO")});
    ligne("dba_db_links", {v(o), v(nom("LNK", i) + ".EXAMPLE.COM"), v(o), v("h" + n(i)), v("2026-01-01")});
    ligne("dba_scheduler_jobs", {v(o), v(nom("J", i)), v("PLSQL_BLOCK"), v("begin " + qualifie(o, t) + "; end;"),
                                 v("FREQ=DAILY;BYHOUR=" + n(tirer(24))), v("TRUE"), v("SCHEDULED"),
                                 v("2026-12-21")});
  }

  std::mt19937 g_;
  std::string proprietaire_;
  std::ostringstream sql_;
};

const char kComptes[] =
    "insert into dba_users values ('DBA_USER', 'dba'), ('AUTRE', 'x'), ('SANS_ROLE', 'x');"
    "insert into dba_role_privs values ('DBA_USER', 'DBA'), ('SANS_ROLE', 'CONNECT');";

// The console without the lines that name who connected.
std::string sans_connexion(const std::string& console) {
  std::string reste;
  std::istringstream flux(console);
  std::string ligne;
  while (std::getline(flux, ligne)) {
    if (ligne.rfind("Connexion sur : ", 0) == 0 || ligne.rfind("Sch\xC3\xA9ma : ", 0) == 0) continue;
    reste += ligne + "\n";
  }
  return reste;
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
  for (int i = 1; i < kNombreSections; ++i) sections += fin_section(kSections[i], 0);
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
  for (int i = 0; i < kNombreSections; ++i) {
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
  ASSERT_EQ(preparees.size(), 18u);
  EXPECT_EQ(preparees[0],
            "OCI_Prepare\t select utc.table_name, utc.column_name||data_type||data_length||"
            "nvl(data_precision, 0)||nvl(data_scale, 0)||nvl(nullable, 'Y') S from dba_tab_columns utc, "
            "dba_tables ut  where ut.owner = :owner and utc.owner = ut.owner and ut.table_name = "
            "utc.table_name  order by utc.table_name, utc.column_id ");
  EXPECT_EQ(preparees[7],
            "OCI_Prepare\t select view_name, text from dba_views  where owner = :owner  order by view_name ");
  for (const std::string& p : preparees) {
    EXPECT_NE(p.find(":owner"), std::string::npos) << p;
    EXPECT_EQ(p.find("Sc'o"), std::string::npos) << p;
  }
  // Quoted: as written, without its quotes; its length in characters.
  EXPECT_EQ(liaisons, std::vector<std::string>(18, "OCI_BindString\t:owner\tSc'o;tt\t7"));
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
