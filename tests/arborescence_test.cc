// -a:DIR: one file per object of the image, its definition, kept in step
// with the database; the detail of the differences applies to it.
#include <dirent.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"
#include "schema_aleatoire.h"

namespace {

// Every regular file under `racine`, by its path from there, with its bytes.
void parcourir(const std::string& racine, const std::string& relatif, std::map<std::string, std::string>& fichiers) {
  // An empty `relatif` stands for the root itself. Treating it apart here and below keeps a
  // leading slash out of the keys, so a table's file comes out as "TABLE/EMP" and can be compared
  // with the expected maps.
  const std::string chemin = relatif.empty() ? racine : racine + "/" + relatif;
  for (const std::string& nom : lister(chemin)) {
    const std::string r = relatif.empty() ? nom : relatif + "/" + nom;
    struct stat st;
    // lstat does not follow symbolic links: a link is neither a directory nor a regular file here,
    // so it is left out of the map and cannot lead the walk out of the tree or round in a loop. An
    // entry that cannot be examined is skipped.
    if (lstat((racine + "/" + r).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      parcourir(racine, r, fichiers);
    } else if (S_ISREG(st.st_mode)) {
      fichiers[r] = lire_fichier(racine + "/" + r);
    }
  }
}

// Only files appear in the result. An empty folder leaves no entry, which is why the tests that
// expect a folder to be gone ask est_dossier as well.
std::map<std::string, std::string> arbre(const std::string& racine) {
  std::map<std::string, std::string> fichiers;
  parcourir(racine, "", fichiers);
  return fichiers;
}

// False both when nothing stands at the path and when something other than a folder does.
bool est_dossier(const std::string& chemin) {
  struct stat st;
  return stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The tree of the fixture, derived from it: each definition's lines as the
// definitions file holds them, each ended by a line feed.
const std::map<std::string, std::string> kArbreDeBase = {
    {"TABLE/EMP", "EMPNO NUMBER 22 4 0 N\nSTATUT CHAR 1 0 0 Y\n"},
    {"TABLE/A%2FB%3AC", "X DATE 7 0 0 Y\n"},
    {"INDEX/EMP.IX_UP", "NONUNIQUE SYS_NC00003$ ASC\n"},
    {"INDEX/EMP.PK_EMP", "UNIQUE EMPNO ASC\n"},
    {"PROCEDURE/P", "procedure p is\nbegin null; end;\n"},
    {"FUNCTION/F", "function f return number is begin return 1; end;\n"},
    {"PACKAGE/PKG", "package pkg is\nend;\n"},
    {"PACKAGE BODY/PKG", "package body pkg is\nend;\n"},
    {"TRIGGER/TRG", "BEFORE EACH ROW-INSERT-TABLE-REFERENCING NEW AS NEW OLD AS OLD-EMP-ENABLED\nbegin\n  null;\nend;\n"},
    {"VIEW/V", "select empno from emp\n"},
    // A view without text: one empty line.
    {"VIEW/%2E%2E", "\n"},
};

// Adds the twelve files of the -x sections to the eleven of the base tree, which gives the 23
// written files that the first test expects in the summary.
std::map<std::string, std::string> arbre_x() {
  std::map<std::string, std::string> a = kArbreDeBase;
  // insert keeps an entry whose key is already there, so this can add files to the base tree but
  // never change one of its definitions.
  a.insert({
      {"CONSTRAINT/EMP.PK_EMP", "P-EMPNO----ENABLED-NOT DEFERRABLE-IMMEDIATE\n"},
      {"CHECK/EMP.CK_S", "ENABLED-NOT DEFERRABLE-IMMEDIATE-statut in ('N', 'A')\n"},
      {"SEQUENCE/SEQ", "1-100-1-N-N-20\n"},
      {"SYNONYM/S", "HR-PEOPLE-\n"},
      {"TYPE/T_ADR", "type t_adr as object (x number);\n"},
      {"TYPE BODY/T_ADR", "type body t_adr is end;\n"},
      {"MATERIALIZED VIEW/MV", "N-DEMAND-COMPLETE-IMMEDIATE-select 1 from dual\n"},
      {"GRANT/EMP", "HR-SELECT-NO-NO\n"},
      {"DATABASE LINK/L.EXAMPLE.COM", "SCOTT-prod\n"},
      {"JOB/J", "PLSQL_BLOCK-begin p; end;-FREQ=DAILY\n"},
      {"COLUMN DEFAULT/EMP.STATUT", "'N'\n"},
      {"INDEX EXPRESSION/EMP.IX_UP", "1-UPPER(\"STATUT\")\n"},
  });
  return a;
}

// The summary line as the console prints it, in UTF-8. The literal is cut after \xA9 because the
// "c" that follows is a hexadecimal digit and would otherwise be read as part of the escape;
// before "(s)" no cut is needed.
std::string bilan(const std::string& dossier, int ecrits, int supprimes) {
  return "Arborescence " + dossier + " : " + std::to_string(ecrits) + " \xC3\xA9" "crit(s), " +
         std::to_string(supprimes) + " supprim\xC3\xA9(s)\n";
}

// Each test starts from a base built from the same fixture. To prove that a file was not
// rewritten, a test first ages the tree with vieillir, runs the program, then asks recents: a
// rewrite with identical bytes passes a comparison of contents but not this one.
class Arborescence : public test_dossier {
 protected:
  void SetUp() override { creer_base(dossier_ / "base.db", fixture("arborescence")); }
  // Gives every file of the tree a modification time in 2001.
  void vieillir(const std::string& racine) {
    for (const auto& [chemin, contenu] : arbre(racine)) {
      // The first value is the access time, the second the modification time. recents compares
      // with the same number of seconds, so the two must change together.
      const utimbuf t = {1000000000, 1000000000};
      utime((racine + "/" + chemin).c_str(), &t);
    }
  }
  // The files of the tree whose modification time is no longer 2001.
  std::vector<std::string> recents(const std::string& racine) {
    // Filled in the order of the map, so the paths come out sorted and can be compared with a
    // literal list. A file removed since vieillir does not appear, as only files still there are
    // walked.
    std::vector<std::string> v;
    for (const auto& [chemin, contenu] : arbre(racine)) {
      struct stat st;
      if (stat((racine + "/" + chemin).c_str(), &st) == 0 && st.st_mtime != 1000000000) v.push_back(chemin);
    }
    return v;
  }
};

TEST_F(Arborescence, OneFilePerObjectOfEverySection) {
  // Neither hist nor the folder below it is made by the test, so the run has to create both levels
  // of the path.
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q", "-a:hist/schema"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(arbre(dossier_ / "hist/schema"), arbre_x());
  EXPECT_EQ(fin_de(r.sortie, bilan("hist/schema", 23, 0)), bilan("hist/schema", 23, 0));
  // The image is that of a run without the tree; no definitions file, and
  // no temporary one, is left beside it.
  EXPECT_EQ(lister(dossier_.chemin), (std::vector<std::string>{"SCOTT_BASE.DB.TXT", "base.db", "hist"}));
  // Kept from the run that wrote the tree. The next run has no -a and writes under another name,
  // so an equal image shows that writing the tree does not alter it.
  const std::string image = fichier("SCOTT_BASE.DB.TXT");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-o:seule.txt"}).statut, 0);
  EXPECT_EQ(image, fichier("seule.txt"));
  // With -s the same tree, beside the same definitions file.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-a:avec_s", "-o:s.txt"}).statut, 0);
  EXPECT_EQ(arbre(dossier_ / "avec_s"), arbre_x());
  // The same options without -a give the reference for the definitions file: the tree must not
  // change what -s writes.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-o:sans_arbre.txt"}).statut, 0);
  EXPECT_EQ(fichier("s_SRC.txt"), fichier("sans_arbre_SRC.txt"));
}

TEST_F(Arborescence, AnUnchangedSchemaTouchesNothing) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-a:arbre"}).statut, 0);
  EXPECT_EQ(arbre(dossier_ / "arbre"), kArbreDeBase);
  // Without this step the files of the first run would carry the current time and recents could
  // not tell them from files written again by the second.
  vieillir(dossier_ / "arbre");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-a:arbre", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find(bilan("arbre", 0, 0)), std::string::npos) << r.sortie;
  // The equality of contents below would also hold if each file had been replaced by an identical
  // one; this line is what proves that nothing was written.
  EXPECT_EQ(recents(dossier_ / "arbre"), std::vector<std::string>{});
  EXPECT_EQ(arbre(dossier_ / "arbre"), kArbreDeBase);
}

TEST_F(Arborescence, AChangedADroppedAndAnAddedObject) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-a:arbre"}).statut, 0);
  vieillir(dossier_ / "arbre");
  // One change of each kind: P gets a new second line, F disappears and V2 appears. That makes two
  // files written, P and V2, and one removed, F, hence the 2 and 1 of the summary.
  creer_base(dossier_ / "base.db",
             fixture("arborescence") +
                 "update dba_source set text = 'begin null; null; end;' where name = 'P' and line = 2;"
                 "delete from dba_source where name = 'F';"
                 "insert into dba_views values ('SCOTT', 'V2', 'select 2 from dual');");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-a:arbre", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find(bilan("arbre", 2, 1)), std::string::npos) << r.sortie;
  std::map<std::string, std::string> attendu = kArbreDeBase;
  attendu["PROCEDURE/P"] = "procedure p is\nbegin null; null; end;\n";
  attendu.erase("FUNCTION/F");
  attendu["VIEW/V2"] = "select 2 from dual\n";
  EXPECT_EQ(arbre(dossier_ / "arbre"), attendu);
  // Only the changed and the new file have a new time, so the other nine were left in place and
  // not written again.
  EXPECT_EQ(recents(dossier_ / "arbre"), (std::vector<std::string>{"PROCEDURE/P", "VIEW/V2"}));
  // The only function gone, its folder goes too.
  EXPECT_FALSE(est_dossier(dossier_ / "arbre/FUNCTION"));
}

TEST_F(Arborescence, WhatIsNotTheRunsIsLeftAlone) {
  // The tree is filled with -x, while the run under test below does without it. The twelve files
  // of the -x sections are then in folders that run does not deal with, and they have to survive.
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-a:arbre"}).statut, 0);
  const std::string a = dossier_ / "arbre";
  // Things the program did not write, in four positions: a hidden folder, a file at the root, a
  // folder that is no section, and a folder inside the section folder TABLE. Cleaning up must take
  // none of them.
  mkdir((a + "/.git").c_str(), 0700);
  ecrire_fichier(a + "/.git/HEAD", "ref: refs/heads/main\n");
  ecrire_fichier(a + "/README", "the schema's history\n");
  mkdir((a + "/NOTES").c_str(), 0700);
  ecrire_fichier(a + "/NOTES/x", "x");
  mkdir((a + "/TABLE/anciennes").c_str(), 0700);
  ecrire_fichier(a + "/TABLE/anciennes/T", "t");
  // A file no object of the run stands for, in one of its folders: removed.
  ecrire_fichier(a + "/TABLE/DEPT", "DEPTNO NUMBER 22 2 0 N\n");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-a:arbre", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // The one removal is TABLE/DEPT, a regular file directly in a section folder of this run with no
  // table of that name in the base. Nothing is written, since the definitions have not changed.
  EXPECT_NE(r.sortie.find(bilan("arbre", 0, 1)), std::string::npos) << r.sortie;
  std::map<std::string, std::string> attendu = arbre_x();
  attendu[".git/HEAD"] = "ref: refs/heads/main\n";
  attendu["README"] = "the schema's history\n";
  attendu["NOTES/x"] = "x";
  attendu["TABLE/anciennes/T"] = "t";
  // The folders of -x stay as they are in a run without it.
  EXPECT_EQ(arbre(a), attendu);
}

TEST_F(Arborescence, NamesEqualWithoutRegardToCaseShareNoFile) {
  // The added names differ from each other and from the fixture's table in case alone. On a file
  // system that ignores case they would overwrite one another, so only one of the three may have a
  // file.
  creer_base(dossier_ / "base.db",
             fixture("emp") + "insert into dba_tables values ('SCOTT', 'emp'), ('SCOTT', 'Emp');"
                              "insert into dba_tab_columns values ('SCOTT', 'emp', 'X', 'CHAR', 1, null, null, 'Y', 1, null),"
                              " ('SCOTT', 'Emp', 'Y', 'CHAR', 1, null, null, 'Y', 1, null);");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-a:arbre", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // In the image's order, the first has the file; the console names the
  // two others.
  const std::string image = fichier("SCOTT_BASE.DB.TXT");
  // The order is taken from the image itself, so the test does not have to assume how the program
  // sorts names that are equal but for their case.
  std::vector<std::string> noms;
  std::istringstream lignes(image);
  std::string l;
  while (std::getline(lignes, l)) {
    // Only the lines of objects hold a tab, with the name before it. Titles and rulers have none,
    // and the carriage return that getline leaves at the end falls in the part that is cut off.
    const size_t tab = l.find('\t');
    if (tab != std::string::npos) noms.push_back(l.substr(0, tab));
  }
  ASSERT_EQ(noms.size(), 3u);
  const std::string nom_premier = noms[0];
  std::string autres;
  for (size_t i = 1; i < noms.size(); ++i)
    autres += "Arborescence : TABLE/" + noms[i] + " non \xC3\xA9" "crit, m\xC3\xAAme fichier que TABLE/" + nom_premier + "\n";
  // Searched for as one string, so the two messages must come in the image's order and directly
  // before the summary. The summary counts one file: those left out are not counted as written.
  EXPECT_NE(r.sortie.find(autres + bilan("arbre", 1, 0)), std::string::npos) << r.sortie;
  const auto a = arbre(dossier_ / "arbre");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a.begin()->first, "TABLE/" + nom_premier);
  // Image and comparison are the run's as ever.
  EXPECT_NE(image.find("\r\nemp\t"), std::string::npos);
  EXPECT_NE(image.find("\r\nEmp\t"), std::string::npos);
}

TEST_F(Arborescence, AFailingRunLeavesTheTreeAlone) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-a:arbre"}).statut, 0);
  vieillir(dossier_ / "arbre");
  // The views are deleted as well as the fault being added. A run that touched the tree before
  // failing on the sources would remove the two VIEW files, and the comparison with the base tree
  // would show it.
  creer_base(dossier_ / "base.db",
             fixture("arborescence") + "delete from dba_views;"
                                       "insert into standin_faults values ('execute', 'user_source', null, 942,"
                                       " 'ORA-00942: table or view does not exist');");
  // The second -a names a folder that does not exist yet: a failing run must neither update the
  // tree already there nor begin a new one.
  const resultat r = lancer_ici({"scott/tiger@base.db", "-a:arbre", "-a:neuf", "-q"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(arbre(dossier_ / "arbre"), kArbreDeBase);
  EXPECT_EQ(recents(dossier_ / "arbre"), std::vector<std::string>{});
  EXPECT_FALSE(existe(dossier_ / "neuf"));
  // A previous image that cannot be read fails the run before the tree too.
  creer_base(dossier_ / "base.db", fixture("arborescence") + "delete from dba_views;");
  // This time the base can be read and the two views are really gone, so what keeps their files in
  // the tree is the failure on the previous image alone.
  EXPECT_EQ(lancer_ici({"scott/tiger@base.db", "-a:arbre", "-d:absent.txt"}).statut, 1);
  EXPECT_EQ(arbre(dossier_ / "arbre"), kArbreDeBase);
}

TEST_F(Arborescence, AFileThatCannotBeReplaced) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-a:arbre"}).statut, 0);
  // Both changes are needed: the length of X goes from 7 to 9, so the table's file must be written
  // and meets the obstacle, while the change to V gives the run another file to write before or
  // after it.
  creer_base(dossier_ / "base.db",
             fixture("arborescence") + "update dba_tab_columns set data_length = 9 where column_name = 'X';"
                                       "update dba_views set text = 'select 1 from dual' where view_name = 'V';");
  // A folder stands where the table's file goes.
  const std::string a = dossier_ / "arbre";
  // The file has to go first, as mkdir fails on a path already taken. The folder is then given a
  // file of its own, because a folder that is not empty can be neither replaced by a rename nor
  // removed by rmdir.
  ASSERT_EQ(std::remove((a + "/TABLE/A%2FB%3AC").c_str()), 0);
  mkdir((a + "/TABLE/A%2FB%3AC").c_str(), 0700);
  ecrire_fichier(a + "/TABLE/A%2FB%3AC/dedans", "x");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-a:arbre", "-q"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_NE(r.sortie.find("Erreur d'\xC3\xA9" "criture dans l'arborescence arbre/TABLE/A%2FB%3AC\n"),
            std::string::npos)
      << r.sortie;
  // The summary belongs to a tree brought up to date; after the error it must not be printed.
  EXPECT_EQ(r.sortie.find("Arborescence arbre"), std::string::npos);
  // Every file is whole, old or new; no temporary file is left.
  std::map<std::string, std::string> attendu = kArbreDeBase;
  attendu.erase("TABLE/A%2FB%3AC");
  attendu["TABLE/A%2FB%3AC/dedans"] = "x";
  const auto vu = arbre(a);
  // Names holding ".kelvane-" are those of temporary files, which must be cleaned up even when the
  // run stops on an error.
  for (const auto& [chemin, contenu] : vu) EXPECT_EQ(chemin.find(".kelvane-"), std::string::npos) << chemin;
  auto sans_vue = vu;
  // Whether V is handled before or after the failing table is left open: it is taken out of the
  // comparison of the trees and checked apart, where either whole text is accepted but not a
  // mixture or a part of one.
  sans_vue.erase("VIEW/V");
  attendu.erase("VIEW/V");
  EXPECT_EQ(sans_vue, attendu);
  EXPECT_TRUE(vu.at("VIEW/V") == "select empno from emp\n" || vu.at("VIEW/V") == "select 1 from dual\n");
  // The image and its comparison are in place all the same.
  EXPECT_NE(fichier("SCOTT_BASE.DB.TXT").find("A/B:C\t"), std::string::npos);
}

TEST_F(Arborescence, TheRulesOfFLeaveFilesOut) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-a:arbre"}).statut, 0);
  // The first rule covers both views; the second covers IX_UP in whatever section it appears, here
  // INDEX and INDEX EXPRESSION. Four files written by the first run are therefore left out by the
  // second, which counts them as removed.
  ecrire_fichier(dossier_ / "regles", "VIEW:*\n*:*.IX_UP\n");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-a:arbre", "-f:regles", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find(bilan("arbre", 0, 4)), std::string::npos) << r.sortie;
  std::map<std::string, std::string> attendu = arbre_x();
  for (const char* c : {"VIEW/V", "VIEW/%2E%2E", "INDEX/EMP.IX_UP", "INDEX EXPRESSION/EMP.IX_UP"}) attendu.erase(c);
  EXPECT_EQ(arbre(dossier_ / "arbre"), attendu);
  // These two folders lost their last file and go with it. INDEX still holds EMP.PK_EMP and stays,
  // as the comparison above shows.
  EXPECT_FALSE(est_dossier(dossier_ / "arbre/VIEW"));
  EXPECT_FALSE(est_dossier(dossier_ / "arbre/INDEX EXPRESSION"));
}

// Names that Windows takes for its devices or shortens: one file each, under
// a name every platform stores as written.
const std::map<std::string, std::string> kArbreWindows = {
    {"TABLE/%43ON", "ID NUMBER 22 6 0 N\n"},
    {"TABLE/%41UX", "CODE VARCHAR2 3 0 0 N\n"},
    {"TABLE/%4EUL", "X DATE 7 0 0 Y\n"},
    {"TABLE/%43OM1.LOG", "LIGNE VARCHAR2 200 0 0 Y\n"},
    {"TABLE/A%2E", "POINT CHAR 1 0 0 Y\n"},
    {"TABLE/A", "SANS CHAR 2 0 0 Y\n"},
    {"TABLE/B%20", "BLANC CHAR 3 0 0 Y\n"},
    {"TABLE/COM10", "N NUMBER 22 2 0 Y\n"},
    {"INDEX/%43ON.PK_CON", "UNIQUE ID ASC\n"},
    {"VIEW/%50RN", "select 1 from dual\n"},
};

// Takes over the helpers of the base fixture but starts from another schema, whose names cause
// trouble as file names on Windows.
class NomsWindows : public Arborescence {
 protected:
  // Replaces the inherited SetUp without calling it, so only the noms_windows schema is in the
  // base.
  void SetUp() override { creer_base(dossier_ / "base.db", fixture("noms_windows")); }
};

TEST_F(NomsWindows, EveryObjectHasAFileOfItsOwn) {
  const resultat r = lancer_ici({"scott/tiger@base.db", "-q", "-a:arbre"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Escaping one character is enough to keep a name apart: the first letter of CON, or the final
  // dot of "A.", which would otherwise be shortened to the "A" of another table. COM10 is not a
  // device name and stays as it is.
  EXPECT_EQ(arbre(dossier_ / "arbre"), kArbreWindows);
  EXPECT_NE(r.sortie.find(bilan("arbre", 10, 0)), std::string::npos) << r.sortie;
}

TEST_F(NomsWindows, ATreeOfTheOldNamesMovesToTheNewOnes) {
  // The tree as a run before wrote it: every name as it stands.
  const std::string a = dossier_ / "arbre";
  // The empty string comes first because it makes the tree's root, without which the three section
  // folders could not be created.
  for (const char* d : {"", "/TABLE", "/INDEX", "/VIEW"}) mkdir((a + d).c_str(), 0700);
  const std::map<std::string, std::string> avant = {
      {"TABLE/CON", "ID NUMBER 22 6 0 N\n"},       {"TABLE/AUX", "CODE VARCHAR2 3 0 0 N\n"},
      {"TABLE/NUL", "X DATE 7 0 0 Y\n"},           {"TABLE/COM1.LOG", "LIGNE VARCHAR2 200 0 0 Y\n"},
      {"TABLE/A.", "POINT CHAR 1 0 0 Y\n"},        {"TABLE/A", "SANS CHAR 2 0 0 Y\n"},
      {"TABLE/B ", "BLANC CHAR 3 0 0 Y\n"},        {"TABLE/COM10", "N NUMBER 22 2 0 Y\n"},
      {"INDEX/CON.PK_CON", "UNIQUE ID ASC\n"}, {"VIEW/PRN", "select 1 from dual\n"},
  };
  for (const auto& [chemin, contenu] : avant) ecrire_fichier(a + "/" + chemin, contenu);
  // Done after the old tree is written, so that whatever is recent afterwards was written by the
  // program and not by the test.
  vieillir(a);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-q", "-a:arbre"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Of the ten names, A and COM10 are the same under both rules. The eight others are written
  // under the new name and removed under the old one, hence eight of each.
  EXPECT_NE(r.sortie.find(bilan("arbre", 8, 8)), std::string::npos) << r.sortie;
  EXPECT_EQ(arbre(a), kArbreWindows);
  // The two names that needed nothing keep their files untouched.
  EXPECT_EQ(recents(a).size(), 8u);
  for (const std::string& c : recents(a)) EXPECT_TRUE(c != "TABLE/A" && c != "TABLE/COM10") << c;
}

TEST_F(NomsWindows, TheDetailAppliesToLastNightsTree) {
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-s", "-q", "-o:hier.txt", "-a:hier"}).statut, 0);
  // The update comes before LPT1 is inserted, so it lengthens the columns of the old tables only
  // and LPT1 keeps a length of 1. A is excluded so that one table stays unchanged, NUL is dropped,
  // and the view's text changes.
  creer_base(dossier_ / "base.db",
             fixture("noms_windows") +
                 "update dba_tab_columns set data_length = data_length + 1 where table_name <> 'A';"
                 "delete from dba_tables where table_name = 'NUL';"
                 "delete from dba_tab_columns where table_name = 'NUL';"
                 "insert into dba_tables values ('SCOTT', 'LPT1');"
                 "insert into dba_tab_columns values ('SCOTT', 'LPT1', 'P', 'CHAR', 1, null, null, 'Y', 1, null);"
                 "update dba_views set text = 'select 2 from dual';");
  // The copy must be made before the next run, which brings "hier" up to date in place. "patche"
  // then still holds last night's files, the ones the detail applies to.
  const std::string copie = "cp -r '" + dossier_ / "hier" + "' '" + dossier_ / "patche" + "'";
  ASSERT_EQ(std::system(copie.c_str()), 0);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-s", "-q", "-d:hier.txt", "-a:hier"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string detail = fichier("SCOTT_BASE.DB_DETAIL.DIFF");
  // A changed object is named on both sides. A dropped or added one has /dev/null on the side
  // where it does not exist, which tells patch to delete or create the file. The tab marks where
  // the name ends.
  EXPECT_NE(detail.find("--- a/TABLE/%43ON\t\r\n+++ b/TABLE/%43ON\t\r\n"), std::string::npos) << detail;
  EXPECT_NE(detail.find("--- a/TABLE/%4EUL\t\r\n+++ /dev/null\t\r\n"), std::string::npos) << detail;
  EXPECT_NE(detail.find("--- /dev/null\t\r\n+++ b/TABLE/%4CPT1\t\r\n"), std::string::npos) << detail;
  // -p1 strips the leading "a/" or "b/", and -E removes files left empty. Without
  // --no-backup-if-mismatch, patch could leave .orig files in the tree and spoil the comparison;
  // its log goes outside the tree for the same reason.
  const std::string commande = "cd '" + dossier_ / "patche" + "' && patch -p1 -s -E --no-backup-if-mismatch < '" +
                               dossier_ / "SCOTT_BASE.DB_DETAIL.DIFF" + "' > '" + dossier_ / "patch.log" + "' 2>&1";
  ASSERT_EQ(std::system(commande.c_str()), 0) << fichier("patch.log");
  std::map<std::string, std::string> attendu = {
      {"TABLE/%43ON", "ID NUMBER 23 6 0 N\n"},
      {"TABLE/%41UX", "CODE VARCHAR2 4 0 0 N\n"},
      {"TABLE/%43OM1.LOG", "LIGNE VARCHAR2 201 0 0 Y\n"},
      {"TABLE/A%2E", "POINT CHAR 2 0 0 Y\n"},
      {"TABLE/A", "SANS CHAR 2 0 0 Y\n"},
      {"TABLE/B%20", "BLANC CHAR 4 0 0 Y\n"},
      {"TABLE/COM10", "N NUMBER 23 2 0 Y\n"},
      {"TABLE/%4CPT1", "P CHAR 1 0 0 Y\n"},
      {"INDEX/%43ON.PK_CON", "UNIQUE ID ASC\n"},
      {"VIEW/%50RN", "select 2 from dual\n"},
  };
  // The tree updated by the run and the copy updated by patch are held to the same expected files:
  // CON goes from 22 to 23, for example, while A keeps its 2.
  EXPECT_EQ(arbre(dossier_ / "hier"), attendu);
  EXPECT_EQ(arbre(dossier_ / "patche"), attendu);
}

// For random schemas and their changes, the detail applied with patch -p1
// to last night's tree gives tonight's file of every object that differs.
TEST(ArborescenceAleatoire, TheDetailTakesLastNightsTreeToTonights) {
  for (unsigned int essai = 0; essai < 10; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    // A new folder for each attempt, so no base, tree or image is carried over from the one
    // before.
    dossier_temporaire d;
    const std::string compte = "insert into dba_users values ('SCOTT', 'tiger');";
    std::vector<std::string> options = {"scott/tiger@base.db", "-s", "-q"};
    // Even attempts include the sections of -x, odd ones do without.
    if (essai % 2 == 0) options.push_back("-x");
    creer_base(d / "base.db", compte + generateur(essai + 300, "SCOTT").sql());
    std::vector<std::string> hier = options;
    hier.insert(hier.end(), {"-o:hier.txt", "-a:hier"});
    ASSERT_EQ(lancer(hier, d.chemin).statut, 0);
    // Tonight: another schema of the same names, some of the objects alike.
    creer_base(d / "base.db", compte + generateur(essai + (essai % 3 == 0 ? 300 : 700), "SCOTT").sql());
    // Taken between the two runs, as the second updates "hier" where it stands.
    const std::string copie = "cp -r '" + d / "hier" + "' '" + d / "patche" + "'";
    ASSERT_EQ(std::system(copie.c_str()), 0);
    std::vector<std::string> ce_soir = options;
    ce_soir.insert(ce_soir.end(), {"-d:hier.txt", "-a:hier"});
    const resultat r = lancer(ce_soir, d.chemin);
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::string commande = "cd '" + d / "patche" + "' && patch -p1 -s -E --no-backup-if-mismatch < '" +
                                 d / "SCOTT_BASE.DB_DETAIL.DIFF" + "' > '" + d / "patch.log" + "' 2>&1";
    // A detail without a difference holds nothing for patch.
    if (lire_fichier(d / "SCOTT_BASE.DB_DETAIL.DIFF").find("\ndiff kelvane ") != std::string::npos)
      ASSERT_EQ(std::system(commande.c_str()), 0) << lire_fichier(d / "patch.log");
    const auto nouvel = arbre(d / "hier");
    const auto patche = arbre(d / "patche");
    // Each object of the difference file: its file as tonight's tree has it.
    std::istringstream flux(lire_fichier(d / "SCOTT_BASE.DB_DIFF.TXT"));
    std::string ligne, section;
    int vues = 0;
    while (std::getline(flux, ligne)) {
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      // For "[TABLE]", seven characters long, the five between the brackets are kept as the
      // section, which is also the name of the folder in the tree.
      if (ligne.size() > 2 && ligne.front() == '[' && ligne.back() == ']') {
        section = ligne.substr(1, ligne.size() - 2);
        continue;
      }
      const size_t tab = ligne.find('\t');
      // Passes over the title, the blank lines and the final count, which hold no tab or come
      // before the first section.
      if (section.empty() || tab == std::string::npos) continue;
      const std::string chemin = section + "/" + ligne.substr(0, tab);
      ++vues;
      const auto n = nouvel.find(chemin), p = patche.find(chemin);
      // An object dropped tonight must be missing from both trees, an added or changed one present
      // in both. Only then can the contents be compared.
      ASSERT_EQ(n == nouvel.end(), p == patche.end()) << chemin;
      if (n != nouvel.end()) EXPECT_EQ(p->second, n->second) << chemin;
    }
    // Attempts 0, 3, 6 and 9 use the same seed on both nights and may have nothing to report. The
    // others go from seed 300 + essai to 700 + essai and must show a difference, or the checks in
    // the loop would have proved nothing.
    if (essai % 3 != 0) EXPECT_GT(vues, 0);
  }
}

}  // namespace
