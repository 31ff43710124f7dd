// -s: the definitions kept beside the image, and the detail of the
// differences as a unified diff that patch applies.
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"

namespace {

// Builds small databases from SQL text, runs the program on them and compares the files it leaves
// in a temporary directory with expected text. The fixture's tests mostly work in steps: a first
// run with -s writes an image and its definitions, evoluer changes the database, and a second run
// with -d compares the two. Image and definitions belong together, linked by file name and by the
// checksums in both. The last test closes the loop on random schemas: the patch command must turn
// the tree of old definitions into the tree of new ones.
const std::string kSchema = fixture("sources");

// A week later: a column widened, a line of the procedure edited, a view
// added, the trigger dropped.
const char kEvolution[] =
    "update dba_tab_columns set data_length = 20 where column_name = 'ENAME';"
    "update dba_source set text = '    p2;' || char(10) where name = 'P' and line = 3;"
    "insert into dba_views values ('SCOTT', 'V_DEPT', 'select deptno from dept');"
    "delete from dba_triggers;";

// The checksums cover text in capitals with all blanks taken out. The definition line "DEPTNO
// NUMBER 22 2 0 N" gives DEPTNONUMBER2220N, so a change of case or spacing alone leaves such a
// checksum as it was.
const std::string kCrcDept = crc_hexa("DEPTNONUMBER2220N");
const std::string kCrcEmp = crc_hexa("EMPNONUMBER2240NENAMEVARCHAR21000Y");
// Only the width differs from kCrcEmp: 10 followed by 0, 0 and Y reads 1000Y, and 20 reads 2000Y.
const std::string kCrcEmp20 = crc_hexa("EMPNONUMBER2240NENAMEVARCHAR22000Y");
const std::string kCrcP = crc_hexa("PROCEDUREPISBEGINNULL;END;");
const std::string kCrcP2 = crc_hexa("PROCEDUREPISBEGINP2;END;");
// The checksum of a trigger covers its attributes, joined by hyphens, and then its body, so a
// change to either one shows.
const std::string kCrcTrg =
    crc_hexa("BEFOREEACHROW-INSERT-TABLE-REFERENCINGNEWASNEWOLDASOLD-EMP-ENABLEDBEGIN:NEW.EMPNO:=1;END;");
const std::string kCrcVEmp = crc_hexa("SELECTEMPNOFROMEMP");
const std::string kCrcVDept = crc_hexa("SELECTDEPTNOFROMDEPT");

const char kDetail[] = "SCOTT_BASE.DB_DETAIL.DIFF";

// Each test gets its own directory with a fresh base.db, so the exact directory listings below
// hold whatever ran before.
class Sources : public testing::Test {
 protected:
  void SetUp() override { creer_base(dossier_ / "base.db", kSchema); }
  // The account comes first on the command line and names base.db by a relative path, so the run
  // has to take place in the temporary directory, where its output files are then looked for.
  resultat lancer_ici(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> a = {"scott/tiger@base.db"};
    a.insert(a.end(), args.begin(), args.end());
    return lancer(a, dossier_.chemin, env);
  }
  std::string fichier(const std::string& nom) { return lire_fichier(dossier_ / nom); }
  // Passes the whole schema again followed by the changes, not the changes alone: the updates and
  // deletes need the original rows in place.
  void evoluer() { creer_base(dossier_ / "base.db", kSchema + kEvolution); }
  dossier_temporaire dossier_;
};

TEST_F(Sources, DefinitionsOfEveryObjectBesideTheImage) {
  // The plain run writes under another name, so that its image survives the second run and can be
  // compared with it.
  const resultat plain = lancer_ici({"-o:plain.txt"});
  const resultat r = lancer_ici({"-s"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Nothing more on the console, and the same image.
  EXPECT_EQ(r.sortie.substr(r.sortie.find("TABLE")), plain.sortie.substr(plain.sortie.find("TABLE")));
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), fichier("plain.txt"));
  // An entry is a blank line, a header of section, name and checksum set apart by tabs, then the
  // text with a bar before each line. The bar keeps a line of code from being read as a header.
  // Case and indentation are kept here although the checksum ignores them.
  EXPECT_EQ(fichier("SCOTT_BASE.DB_SRC.TXT"),
            crlf("** kelvane definitions v1 **\n"
                 "\n= TABLE\tDEPT\t" + kCrcDept + "\n|DEPTNO NUMBER 22 2 0 N\n"
                 "\n= TABLE\tEMP\t" + kCrcEmp + "\n|EMPNO NUMBER 22 4 0 N\n|ENAME VARCHAR2 10 0 0 Y\n"
                 "\n= PROCEDURE\tP\t" + kCrcP + "\n|procedure p is\n|  begin\n|    null;\n|  end;\n"
                 "\n= TRIGGER\tTRG_EMP\t" + kCrcTrg + "\n"
                 "|BEFORE EACH ROW-INSERT-TABLE-REFERENCING NEW AS NEW OLD AS OLD-EMP-ENABLED\n"
                 "|begin\n|  :new.empno := 1;\n|end;\n"
                 "\n= VIEW\tV_EMP\t" + kCrcVEmp + "\n|select empno\n|from emp\n"));
  // The full listing also shows that no temporary file stays behind.
  EXPECT_EQ(lister(dossier_.chemin),
            (std::vector<std::string>{"SCOTT_BASE.DB.TXT", "SCOTT_BASE.DB_SRC.TXT", "base.db", "plain.txt"}));
}

TEST_F(Sources, TheDetailShowsHowEachObjectChanged) {
  ASSERT_EQ(lancer_ici({"-s", "-o:old.txt"}).statut, 0);
  evoluer();
  // With -e, differences give status 2; the tests below that leave it out expect 0 for the same
  // changes.
  const resultat r = lancer_ici({"-s", "-d:old.txt", "-e"});
  ASSERT_EQ(r.statut, 2) << r.sortie;
  // The console gets UTF-8, two bytes for an accented letter, while the files get the single byte
  // E9. The literal is cut before "e(s)" because a hexadecimal escape would take in the e that
  // follows.
  const std::string fin =
      "4 diff\xC3\xA9rence(s) trouv\xC3\xA9" "e(s), voir le fichier SCOTT_BASE.DB_DIFF.TXT\n"
      "D\xC3\xA9tail des diff\xC3\xA9rences dans le fichier SCOTT_BASE.DB_DETAIL.DIFF\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  // The four entries are one table, one procedure, one trigger and one view; DEPT did not change
  // and is absent. A dropped object goes to /dev/null with the range +0,0, a new one comes from
  // /dev/null with -0,0. The tab after each path marks where the name ends, which patch needs when
  // a name holds a blank.
  EXPECT_EQ(fichier(kDetail),
            crlf("D\xE9tail des diff\xE9rences BDD scott@base.db   par rapport au fichier old.txt\n"
                 "diff kelvane TABLE EMP\n" + kCrcEmp20 + " (BDD)\t" + kCrcEmp + " (Fichier)\n"
                 "--- a/TABLE/EMP\t\n+++ b/TABLE/EMP\t\n@@ -1,2 +1,2 @@\n"
                 " EMPNO NUMBER 22 4 0 N\n-ENAME VARCHAR2 10 0 0 Y\n+ENAME VARCHAR2 20 0 0 Y\n"
                 "diff kelvane PROCEDURE P\n" + kCrcP2 + " (BDD)\t" + kCrcP + " (Fichier)\n"
                 "--- a/PROCEDURE/P\t\n+++ b/PROCEDURE/P\t\n@@ -1,4 +1,4 @@\n"
                 " procedure p is\n   begin\n-    null;\n+    p2;\n   end;\n"
                 "diff kelvane TRIGGER TRG_EMP\n" + kCrcTrg + "\t(pas dans BDD)\n"
                 "--- a/TRIGGER/TRG_EMP\t\n+++ /dev/null\t\n@@ -1,4 +0,0 @@\n"
                 "-BEFORE EACH ROW-INSERT-TABLE-REFERENCING NEW AS NEW OLD AS OLD-EMP-ENABLED\n"
                 "-begin\n-  :new.empno := 1;\n-end;\n"
                 "diff kelvane VIEW V_DEPT\n" + kCrcVDept + "\t(pas dans fichier)\n"
                 "--- /dev/null\t\n+++ b/VIEW/V_DEPT\t\n@@ -0,0 +1 @@\n+select deptno from dept\n"));
}

TEST_F(Sources, WithoutDifferenceTheDetailHoldsItsHeaderOnly) {
  ASSERT_EQ(lancer_ici({"-s", "-o:old.txt"}).statut, 0);
  const resultat r = lancer_ici({"-s", "-d:old.txt"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier(kDetail),
            "D\xE9tail des diff\xE9rences BDD scott@base.db   par rapport au fichier old.txt\r\n");
  // Without -s no detail is written.
  ASSERT_EQ(unlink((dossier_ / kDetail).c_str()), 0);
  // The detail of the run before was removed just above, so if it exists after this run, this run
  // wrote it.
  ASSERT_EQ(lancer_ici({"-d:old.txt"}).statut, 0);
  EXPECT_FALSE(existe(dossier_ / kDetail));
}

TEST_F(Sources, ARollingBaselineComparesWithTheDefinitionsItReplaces) {
  ASSERT_EQ(lancer_ici({"-s", "-o:base.txt"}).statut, 0);
  evoluer();
  // -o and -d name the same file, so the old image and base_SRC.txt must both be read before the
  // new ones take their place. Read too late, the old text would equal the new and no hunk would
  // show.
  const resultat r = lancer_ici({"-o:base.txt", "-d:base.txt", "-s"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string detail = fichier(kDetail);
  EXPECT_NE(detail.find("-    null;\r\n+    p2;\r\n"), std::string::npos) << detail;
  EXPECT_EQ(detail.find("inconnue"), std::string::npos) << detail;
  // The hunk above proves the old definitions were read; this line proves the new ones were then
  // written in their place.
  EXPECT_NE(fichier("base_SRC.txt").find("|    p2;\r\n"), std::string::npos);
}

// One way for the previous definitions to be unusable. The lambdas given for `anciennes` capture
// nothing, as conversion to a plain function pointer requires.
struct cas_inconnue {
  const char* nom;
  // What stands beside old.txt as its definitions, given the good ones.
  std::string (*anciennes)(const std::string& bonnes);
};

// Takes the fixture's database and helpers and adds the case as a parameter.
class DefinitionPrecedenteInconnue : public Sources, public testing::WithParamInterface<cas_inconnue> {};

TEST_P(DefinitionPrecedenteInconnue, IsSaidAndTheRunSucceeds) {
  ASSERT_EQ(lancer_ici({"-s", "-o:old.txt"}).statut, 0);
  const std::string bonnes = fichier("old_SRC.txt");
  // The good file goes first, so each case starts with nothing under that name; mkdir would fail
  // if it were still there.
  unlink((dossier_ / "old_SRC.txt").c_str());
  const std::string autres = GetParam().anciennes(bonnes);
  // Two returned words are instructions and not contents: "dossier" puts a directory under the
  // file's name, "absent" leaves nothing there. Any other value is written as the file.
  if (autres == "dossier") {
    ASSERT_EQ(mkdir((dossier_ / "old_SRC.txt").c_str(), 0755), 0);
  } else if (autres != "absent") {
    ecrire_fichier(dossier_ / "old_SRC.txt", autres);
  }
  evoluer();
  const resultat r = lancer_ici({"-s", "-d:old.txt"});
  // Unusable definitions are no error: the image alone still tells which objects changed, and only
  // the hunks are lost.
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string detail = fichier(kDetail);
  // The objects the previous image holds: no hunk; the new view: whole.
  for (const std::string& objet : {"TABLE EMP", "PROCEDURE P", "TRIGGER TRG_EMP"}) {
    // The line end is part of the search, so a longer name that begins the same way cannot match.
    const std::string::size_type debut = detail.find("diff kelvane " + objet + "\r\n");
    ASSERT_NE(debut, std::string::npos) << objet;
    // Steps over two lines, the "diff kelvane" line and the line of checksums, to the start of the
    // third. The inner search finds the end of the first line, and the +2 each time passes the
    // carriage return and line feed.
    const std::string::size_type suite = detail.find("\r\n", detail.find("\r\n", debut) + 2) + 2;
    // The "diff " at the end requires the next object's entry to follow at once, which leaves no
    // room for a hunk. This works for all three objects because the new view comes after them.
    const std::string inconnue = "(d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\r\ndiff ";
    EXPECT_EQ(detail.substr(suite, inconnue.size()), inconnue) << objet;
  }
  // A new object needs no earlier text, so its hunk is complete even here.
  EXPECT_NE(detail.find("+++ b/VIEW/V_DEPT\t\r\n@@ -0,0 +1 @@\r\n+select deptno from dept\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DefinitionPrecedenteInconnue,
    testing::Values(
        cas_inconnue{"absent", [](const std::string&) { return std::string("absent"); }},
        cas_inconnue{"dossier", [](const std::string&) { return std::string("dossier"); }},
        cas_inconnue{"format inconnu",
                     [](const std::string& b) { return "** kelvane definitions v9 **" + b.substr(b.find("\r\n")); }},
        // Definitions of another run: their checksums are not the image's.
        cas_inconnue{"perimees", [](const std::string& b) {
                       // Only the checksums of the three changed objects are overwritten, eight
                       // hexadecimal digits each; their texts stay readable. The program must
                       // therefore compare checksums with the image before it relies on a text.
                       std::string s = b;
                       for (const std::string& crc : {kCrcEmp, kCrcP, kCrcTrg}) s.replace(s.find(crc), 8, "00000000");
                       return s;
                     }}),
    [](const testing::TestParamInfo<cas_inconnue>& info) {
      // Google Test wants names of letters, digits and underscores, so "format inconnu" becomes
      // format_inconnu.
      std::string n = info.param.nom;
      for (char& c : n) if (c == ' ') c = '_';
      return n;
    });

TEST_F(Sources, AWriteErrorOnTheDefinitionsReplacesNeitherFile) {
  ecrire_fichier(dossier_ / "image.txt", "ancienne image");
  // On Linux /dev/full opens normally and refuses every write for lack of space, so the failure
  // comes while writing and not at opening.
  ASSERT_EQ(symlink("/dev/full", (dossier_ / "image_SRC.txt").c_str()), 0);
  const resultat r = lancer_ici({"-s", "-o:image.txt"});
  EXPECT_EQ(r.statut, 1);
  const std::string fin = "Erreur d'\xC3\xA9" "criture dans le fichier image_SRC.txt\n";
  EXPECT_EQ(fin_de(r.sortie, fin), fin);
  // The image must not be replaced before the definitions are written in full, or the two files
  // would no longer describe the same run.
  EXPECT_EQ(fichier("image.txt"), "ancienne image");
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"base.db", "image.txt", "image_SRC.txt"}));
}

TEST_F(Sources, AFailingSectionWritesNeitherFile) {
  // The views are the last section read, so the connection is lost when all the other sections are
  // already in hand, and still nothing may be written.
  creer_base(dossier_ / "base.db",
             kSchema + "insert into standin_faults values ('fetch', 'user_views', 0, 3113,"
                       " 'ORA-03113: end-of-file on communication channel');");
  const resultat r = lancer_ici({"-s"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(lister(dossier_.chemin), std::vector<std::string>{"base.db"});
}

TEST_F(Sources, TheThirdColumnsOnlyInRunsWithDefinitions) {
  const std::string trace = dossier_ / "trace";
  ASSERT_EQ(lancer_ici({"-s"}, {{"KELVANE_STANDIN_TRACE", trace}}).statut, 0);
  std::vector<std::string> requetes;
  std::istringstream flux(lire_fichier(trace));
  std::string ligne;
  while (std::getline(flux, ligne)) {
    // The trace has one call to a line, its name and a tab first. "OCI_ExecuteStmt" and the tab
    // make 16 characters, and what remains is the statement with its leading blank.
    if (ligne.rfind("OCI_ExecuteStmt\t", 0) == 0) requetes.push_back(ligne.substr(16));
  }
  // One statement for each of the eight sections, in the order of the image, which is why fixed
  // indexes can be used below.
  ASSERT_EQ(requetes.size(), 8u);
  // The second column is the text for the checksum; the third holds the same values with blanks
  // between them, for the definitions.
  EXPECT_EQ(requetes[0],
            " select utc.table_name, utc.column_name||data_type||data_length||nvl(data_precision, 0)"
            "||nvl(data_scale, 0)||nvl(nullable, 'Y') S, utc.column_name||' '||data_type||' '||"
            "data_length||' '||nvl(data_precision, 0)||' '||nvl(data_scale, 0)||' '||nvl(nullable, 'Y') "
            "from user_tab_columns utc, user_tables ut  where ut.table_name = utc.table_name  "
            "order by utc.table_name, utc.column_id ");
  EXPECT_EQ(requetes[1],
            " select uic.table_name||'.'||uic.index_name, ui.uniqueness||uic.column_name||uic.descend, "
            "ui.uniqueness||' '||uic.column_name||' '||uic.descend  from user_ind_columns uic, "
            "user_indexes ui  where ui.index_name = uic.index_name  order by ui.table_name, "
            "uic.index_name, column_position");
  // The third column is the line untrimmed, since trim would lose the indentation the definitions
  // have to keep.
  EXPECT_EQ(requetes[2],
            " select name, trim(Text), text  from user_source  where type = 'PROCEDURE'  order by name, line ");
  EXPECT_EQ(requetes[5],
            " select name, trim(Text), text  from user_source  where type = 'PACKAGE BODY'  order by name, line ");
  // The trigger and view queries give the definitions as they stand.
  EXPECT_EQ(requetes[7], " select view_name, text from user_views  order by view_name ");

  // A second trace file, so that the searches below see the statements of the plain run alone.
  ASSERT_EQ(lancer_ici({}, {{"KELVANE_STANDIN_TRACE", trace + "2"}}).statut, 0);
  EXPECT_EQ(lire_fichier(trace + "2").find("' '"), std::string::npos);
  EXPECT_EQ(lire_fichier(trace + "2").find("trim(Text), text"), std::string::npos);
}

TEST_F(Sources, AnImageWithDefinitionsIsTheImageOfAPlainRun) {
  creer_base(dossier_ / "base.db", fixture("etendues"));
  ASSERT_EQ(lancer_ici({"-x", "-o:plain.txt"}).statut, 0);
  ASSERT_EQ(lancer_ici({"-x", "-s", "-o:s.txt"}).statut, 0);
  EXPECT_EQ(fichier("s.txt"), fichier("plain.txt"));
  const std::string definitions = fichier("s_SRC.txt");
  // The sections of -x have definitions too: a row's columns joined.
  EXPECT_NE(definitions.find("\r\n= SEQUENCE\tSEQ_EMP\t" + crc_hexa("1-9999999999999999999999999999-1-N-N-20") +
                             "\r\n|1-9999999999999999999999999999-1-N-N-20\r\n"),
            std::string::npos);
  EXPECT_NE(definitions.find("\r\n= SYNONYM\tS_OWN\t" + crc_hexa("-EMP-") + "\r\n|-EMP-\r\n"), std::string::npos);
  EXPECT_NE(definitions.find("\r\n= CHECK\tEMP.CK_SAL\t"), std::string::npos);
}

}  // namespace

namespace {

// The definitions files as trees: SECTION/NAME -> text, a line feed after
// each line, the names made file names as the detail's paths are.
std::string chemin_fichier(const std::string& nom) {
  std::string c;
  for (char ch : nom) {
    // A slash in a name would otherwise create a directory level. The percent sign is encoded as
    // well to keep names apart: "a/b" gives a%2Fb, while a name spelled "a%2Fb" gives a%252Fb.
    if (ch == '/') {
      c += "%2F";
    } else if (ch == '%') {
      c += "%25";
    } else {
      c += ch;
    }
  }
  return c;
}

// Reads the format line by line: a header sets the current path, and the lines with a bar are
// added to the text under that path. The format line and blank lines match neither test and are
// skipped.
std::map<std::string, std::string> arbre_des_definitions(const std::string& fichier) {
  std::map<std::string, std::string> arbre;
  std::istringstream flux(fichier);
  std::string ligne, courant;
  // Undoes the backslash escapes. r, n and t give their control characters, another character
  // stands for itself, so a doubled backslash gives one, and a lone backslash at the end is kept.
  auto desechapper = [](const std::string& t) {
    std::string s;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\\' && i + 1 < t.size()) {
        const char c = t[++i];
        s += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
      } else {
        s += t[i];
      }
    }
    return s;
  };
  while (std::getline(flux, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.rfind("= ", 0) == 0) {
      // The name lies between the first and the last tab of the header. Tabs inside a name are
      // escaped in the file, so the name is cut out first and unescaped afterwards.
      const size_t t1 = ligne.find('\t'), t2 = ligne.rfind('\t');
      courant = ligne.substr(2, t1 - 2) + "/" + chemin_fichier(desechapper(ligne.substr(t1 + 1, t2 - t1 - 1)));
      // Creates the entry even when no text line follows, so an object with an empty text still
      // counts.
      arbre[courant];
    } else if (!ligne.empty() && ligne[0] == '|') {
      arbre[courant] += desechapper(ligne.substr(1)) + "\n";
    }
  }
  return arbre;
}

void ecrire_arbre(const std::string& racine, const std::map<std::string, std::string>& arbre) {
  for (const auto& [chemin, texte] : arbre) {
    // The result is not checked: from the second object of a section on, the directory is already
    // there. The first slash is the separator, as those in names were encoded.
    mkdir((racine + "/" + chemin.substr(0, chemin.find('/'))).c_str(), 0755);
    ecrire_fichier(racine + "/" + chemin, texte);
  }
}

// The inverse of ecrire_arbre. A section directory left without files adds nothing, just as a
// section without objects has no entry in arbre_des_definitions.
std::map<std::string, std::string> lire_arbre(const std::string& racine) {
  std::map<std::string, std::string> arbre;
  for (const std::string& section : lister(racine)) {
    for (const std::string& nom : lister(racine + "/" + section))
      arbre[section + "/" + nom] = lire_fichier(racine + "/" + section + "/" + nom);
  }
  return arbre;
}

// A random schema of SCOTT, several objects of each of the eight kinds
// with texts of several lines, which `evoluer` changes, drops and adds to.
class schema_aleatoire {
 public:
  // Four objects of each of the six genres, drawn from the seed, so a failing run can be repeated
  // from its number.
  explicit schema_aleatoire(unsigned int graine) : g_(graine) {
    for (int k = 0; k < 6; ++k) {
      for (int i = 0; i < 4; ++i) objets_.push_back({k, nom(i), lignes_au_hasard()});
    }
  }
  // Writes the current state as inserts. It draws nothing, so calling it does not alter what
  // evoluer does next.
  std::string sql() const {
    std::string s = "insert into dba_users values ('SCOTT', 'tiger');\n";
    static const char* const kTypes[] = {"TABLE", "INDEX", "PROCEDURE", "FUNCTION", "PACKAGE",
                                         "PACKAGE BODY", "TRIGGER", "VIEW"};
    for (const objet& o : objets_) {
      const std::string n = texte(o.nom);
      switch (o.genre) {
        case 0:  // a table and its index
          s += "insert into dba_tables values ('SCOTT', " + n + ");\n";
          // The lines double as columns: the first eight characters are the name, and width and
          // position rise with the line. Two columns of the same name thus still differ.
          for (size_t l = 0; l < o.lignes.size(); ++l)
            s += "insert into dba_tab_columns values ('SCOTT', " + n + ", " + texte(o.lignes[l].substr(0, 8)) +
                 ", 'VARCHAR2', " + std::to_string(10 + l) + ", null, null, 'Y', " + std::to_string(l + 1) + ", null);\n";
          s += "insert into dba_indexes values ('SCOTT', " + texte("IX " + o.nom) + ", " + n + ", 'UNIQUE');\n";
          s += "insert into dba_ind_columns values ('SCOTT', " + texte("IX " + o.nom) + ", " + n + ", " +
               texte(o.lignes[0].substr(0, 8)) + ", 1, 'ASC');\n";
          break;
        case 1:
        case 2:
        case 3:  // stored code of two kinds each
          // Each genre of code covers two neighbouring entries of kTypes: genre 2 with d = 1 gives
          // 2 + 2 + 1 = 5, PACKAGE BODY. Both receive the same lines, one row a line, each ending
          // in a line feed.
          for (int d = 0; d < 2; ++d) {
            for (size_t l = 0; l < o.lignes.size(); ++l)
              s += "insert into dba_source values ('SCOTT', " + n + ", '" + kTypes[2 + 2 * (o.genre - 1) + d] +
                   "', " + std::to_string(l + 1) + ", " + texte(o.lignes[l]) + " || char(10));\n";
          }
          break;
        case 4:
          // A trigger's body is a single value, unlike stored code, so its lines are joined first.
          s += "insert into dba_triggers values ('SCOTT', " + n + ", 'AFTER EACH ROW', 'UPDATE', 'TABLE', 'R', 'T', "
               "'ENABLED', " + texte(joindre(o.lignes)) + ");\n";
          break;
        default:
          s += "insert into dba_views values ('SCOTT', " + n + ", " + texte(joindre(o.lignes)) + ");\n";
      }
    }
    return s;
  }
  void evoluer() {
    std::vector<objet> suite;
    for (objet& o : objets_) {
      // 0 drops the object, 1 edits it, and 2 or 3 keep it unchanged, so dropped, changed and
      // equal objects lie mixed in one detail.
      const int choix = tirer(4);
      if (choix == 0) continue;  // dropped
      if (choix == 1) {
        // A line changed, one changed only in case, one added or removed.
        o.lignes[static_cast<size_t>(tirer(static_cast<int>(o.lignes.size())))] += " x" + std::to_string(tirer(9));
        // Drawn separately, so it may be the line just edited. Where a checksum ignores case, the
        // definitions still keep it, and the hunks must carry this change too.
        std::string& casse = o.lignes[static_cast<size_t>(tirer(static_cast<int>(o.lignes.size())))];
        for (char& c : casse) c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
        // The size test keeps at least one line in the object, because sql() reads the first line
        // for the index; an object of one line gets an addition instead.
        if (tirer(2) && o.lignes.size() > 1) {
          o.lignes.erase(o.lignes.begin() + tirer(static_cast<int>(o.lignes.size())));
        } else {
          o.lignes.insert(o.lignes.begin() + tirer(static_cast<int>(o.lignes.size())), "ajout " + std::to_string(tirer(99)));
        }
      }
      suite.push_back(o);
    }
    // One new object of each genre every time, so there are differences whatever was drawn above.
    // No form in kNoms starts with "NEW", so these names are free.
    for (int k = 0; k < 6; ++k) suite.push_back({k, "NEW " + std::to_string(k), lignes_au_hasard()});
    objets_ = suite;
  }

 private:
  // `genre` is 0 for a table with its index, 1 to 3 for stored code, 4 for a trigger and 5 for a
  // view. `lignes` must not be empty.
  struct objet {
    int genre;
    std::string nom;
    std::vector<std::string> lignes;
  };
  // Gives 0 to n - 1; n must be above zero, as it is the divisor.
  int tirer(int n) { return static_cast<int>(g_() % static_cast<unsigned int>(n)); }
  // The forms bring blanks, slashes and lower case into the names: i = 2 gives "a/b2", which the
  // trees hold as a%2Fb2.
  std::string nom(int i) {
    static const char* const kNoms[] = {"OBJ%d", "MY OBJ %d", "a/b%d", "Obj_%d$", "X%%%d"};
    char t[32];
    std::snprintf(t, sizeof t, kNoms[i % 5], i);
    return t;
  }
  std::vector<std::string> lignes_au_hasard() {
    std::vector<std::string> l;
    // From 2 to 13 lines, enough for one hunk to leave lines out or for an object to need several.
    const int n = 2 + tirer(12);
    for (int i = 0; i < n; ++i) {
      // Each line carries a byte outside ASCII, a tab and a backslash, so the escapes and the
      // encoding are tried on every line. The number in f() sets the lines of one object apart.
      std::string ligne = std::string(static_cast<size_t>(tirer(3) * 2), ' ') + "Col" + std::to_string(tirer(50)) +
                          " := f(" + std::to_string(i) + "); -- \xE9t\xE9\t\\fin";
      l.push_back(ligne);
    }
    return l;
  }
  static std::string joindre(const std::vector<std::string>& l) {
    std::string s;
    for (size_t i = 0; i < l.size(); ++i) s += (i ? "\n" : "") + l[i];
    return s;
  }
  // Doubles the quotes and takes each line feed out of the literal: a, line feed, b becomes 'a' ||
  // char(10) || 'b'.
  static std::string texte(const std::string& t) {
    std::string s = "'";
    for (char c : t) {
      if (c == '\n') {
        s += "' || char(10) || '";
        continue;
      }
      s += c;
      if (c == '\'') s += '\'';
    }
    return s + "'";
  }
  std::mt19937 g_;
  std::vector<objet> objets_;
};

TEST(DetailApplique, PatchTurnsThePreviousDefinitionsIntoTheDatabases) {
  // Eight fixed seeds; the trace names the one that failed.
  for (unsigned int essai = 0; essai < 8; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    dossier_temporaire dossier;
    schema_aleatoire schema(essai);
    creer_base(dossier / "base.db", schema.sql());
    ASSERT_EQ(lancer({"scott/tiger@base.db", "-s", "-o:old.txt"}, dossier.chemin).statut, 0);
    schema.evoluer();
    creer_base(dossier / "base.db", schema.sql());
    const resultat r = lancer({"scott/tiger@base.db", "-s", "-d:old.txt", "-e"}, dossier.chemin);
    ASSERT_EQ(r.statut, 2) << r.sortie;
    const std::string detail = lire_fichier(dossier / "SCOTT_BASE.DB_DETAIL.DIFF");
    // Each changed object must have found its old text, otherwise patch would have nothing to
    // apply for it.
    EXPECT_EQ(detail.find("inconnue"), std::string::npos);

    const std::string arbre = dossier / "arbre";
    mkdir(arbre.c_str(), 0755);
    ecrire_arbre(arbre, arbre_des_definitions(lire_fichier(dossier / "old_SRC.txt")));
    // -p1 removes the a/ and b/ of the paths. Backups are turned off and the log goes to the
    // parent directory, because lire_arbre would take any extra file in the tree for a definition.
    const std::string commande = "cd '" + arbre + "' && patch -p1 -s --no-backup-if-mismatch < '" +
                                 dossier / "SCOTT_BASE.DB_DETAIL.DIFF" + "' > ../patch.log 2>&1";
    ASSERT_EQ(std::system(commande.c_str()), 0) << lire_fichier(dossier / "patch.log");
    const std::map<std::string, std::string> attendu =
        arbre_des_definitions(lire_fichier(dossier / "SCOTT_BASE.DB_SRC.TXT"));
    // Keeps the comparison below from passing on two nearly empty trees.
    ASSERT_GT(attendu.size(), 20u);
    // Compares paths as well as texts, so a dropped object whose file remains fails just like a
    // wrong line.
    EXPECT_EQ(lire_arbre(arbre), attendu);
  }
}

}  // namespace
