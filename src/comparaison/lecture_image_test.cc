#include "comparaison/lecture_image.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(HexaVersEntier, SmallHexDigitsOnlyModulo2Pow32) {
  EXPECT_EQ(hexa_vers_entier("0000abcd"), 0xabcdu);
  EXPECT_EQ(hexa_vers_entier("0000ABCD"), 0u);  // capitals are skipped
  EXPECT_EQ(hexa_vers_entier("1a2b3c4d5"), 0xa2b3c4d5u);
  EXPECT_EQ(hexa_vers_entier("b\tc"), 0xbcu);
  EXPECT_EQ(hexa_vers_entier(" 0x1f\r"), 0x1fu);
  EXPECT_EQ(hexa_vers_entier(""), 0u);
  EXPECT_EQ(hexa_vers_entier("ffffffff"), 0xffffffffu);
}

// One entry as the lists hold it: section, name, presence, file checksum.
using entree_lue = std::tuple<int, std::string, int, uint32_t>;

std::vector<entree_lue> contenu(const listes_sections& listes) {
  std::vector<entree_lue> v;
  for (int s = 0; s < kNombreSections; ++s) {
    for (const element* e = listes[static_cast<size_t>(s)].premier; e != nullptr; e = e->suivant)
      v.emplace_back(s, e->nom, e->presence, e->crc_fichier);
  }
  return v;
}

class LireImage : public testing::Test {
 protected:
  void SetUp() override {
    dossier_ = (std::filesystem::temp_directory_path() /
                ("kelvane-lecture-" + std::to_string(std::random_device{}())))
                   .string();
    std::filesystem::create_directory(dossier_);
  }
  void TearDown() override { std::filesystem::remove_all(dossier_); }
  std::vector<entree_lue> lire(const std::string& texte, int resultat_attendu = 1,
                               bool etendues = false, sections_presentes* vues = nullptr,
                               const filtre* regles = nullptr) {
    chemin_ = dossier_ + "/image.txt";
    std::ofstream(chemin_, std::ios::binary) << texte;
    listes_sections listes;
    contenu_fichier contenu_lu;
    EXPECT_EQ(lire_image(chemin_, listes, sections_du_run(etendues), &contenu_lu, regles), resultat_attendu);
    if (vues != nullptr) *vues = contenu_lu.vues;
    return contenu(listes);
  }
  std::string dossier_;
  std::string chemin_;
};

struct cas_lecture {
  const char* texte;
  std::vector<entree_lue> attendu;
};

class LireImageCas : public LireImage, public testing::WithParamInterface<cas_lecture> {};

TEST_P(LireImageCas, TakesEntryLinesIntoTheSectionAbove) {
  EXPECT_EQ(lire(GetParam().texte), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LireImageCas,
    testing::Values(
        cas_lecture{"", {}},
        // An image as the program writes it, CR LF and all.
        cas_lecture{"** image v0.6 **\r\n\r\n\r\n[TABLE]\r\n*******\r\n\r\nEMP\t0000abcd\r\nDEPT\t00000001\r\n"
                    "\r\n[PACKAGE BODY]\r\n**************\r\n\r\nPK\t00000002\r\n\r\n[VIEW]\r\n******\r\n\r\n",
                    {{TABLE, "DEPT", 2, 1}, {TABLE, "EMP", 2, 0xabcd}, {PACKAGE_BODY, "PK", 2, 2}}},
        // The same with LF only, and a last line without its line end.
        cas_lecture{"[INDEX]\nT.I\t00000003\n[TRIGGER]\nTR\t00000004",
                    {{INDEX, "T.I", 2, 3}, {TRIGGER, "TR", 2, 4}}},
        // Entries before any header are dropped.
        cas_lecture{"A\t00000001\n[PROCEDURE]\nP\t00000002\n", {{PROCEDURE, "P", 2, 2}}},
        // A header of a section this build does not know (a newer build's,
        // or one in small letters) ends the section; a blank-trailed one is
        // no header and keeps the section before.
        cas_lecture{"[FUNCTION]\nF\t1\n[SEQUENCES]\nS\t2\n[table]\nT\t3\n[TABLE] \nU\t4\n",
                    {{FUNCTION, "F", 2, 1}}},
        cas_lecture{"[FUNCTION]\nF\t1\n[TABLE] \nU\t4\n[PROCEDURE]\nP\t5\n[FUTURE SECTION]\nT.P\t6\n[VIEW]\nV\t7\n",
                    {{PROCEDURE, "P", 2, 5}, {FUNCTION, "F", 2, 1}, {FUNCTION, "U", 2, 4}, {VIEW, "V", 2, 7}}},
        // A blank before the bracket: not a header, not an entry.
        cas_lecture{"[VIEW]\n [TABLE]\nV\t5\n", {{VIEW, "V", 2, 5}}},
        // Two tabs: the name holds the first (a quoted identifier may); an
        // empty name; an empty checksum; a blank in the name.
        cas_lecture{"[TABLE]\nA\tb\tc\n\t00000007\nB\t\nMY T\t8\n",
                    {{TABLE, "", 2, 7}, {TABLE, "A\tb", 2, 0xc}, {TABLE, "B", 2, 0}, {TABLE, "MY T", 2, 8}}},
        // A line that begins with a bracket is never an entry, tab or not;
        // blank lines and asterisks pass.
        cas_lecture{"[PACKAGE]\n[TABLE]\tx\n \t \n*****\nPK\t9\n", {{PACKAGE, "PK", 2, 9}}},
        // The same name twice; a name and its twin in other capitals.
        cas_lecture{"[TABLE]\nX\t1\nX\t2\n", {{TABLE, "X", 4, 2}}},
        cas_lecture{"[TABLE]\nX\t1\nx\t2\n", {{TABLE, "X", 2, 1}, {TABLE, "x", 2, 2}}},
        // A CR that is not before a line end stays.
        cas_lecture{"[TABLE]\nA\rB\t1\n[INDEX]\r\r\nI\t2\n", {{TABLE, "A\rB", 2, 1}, {TABLE, "I", 2, 2}}}));

// What the file holds besides its entries: its headers in its own order,
// each once, and the names of the sections read exactly as it spells them.
TEST_F(LireImage, ItsHeadersInItsOrderAndItsNamesAsSpelled) {
  chemin_ = dossier_ + "/image.txt";
  std::ofstream(chemin_, std::ios::binary) << "[VIEW]\nV\t1\n[JOB]\nJ\t2\n[TABLE]\npkg_n\t3\nPKG_N\t4\n[VIEW]\nW\t5\n";
  listes_sections listes;
  contenu_fichier contenu;
  contenu.avec_noms = true;
  ASSERT_EQ(lire_image(chemin_, listes, sections_du_run(false), &contenu), 1);
  EXPECT_EQ(contenu.ordre, (std::vector<int>{VIEW, JOB, TABLE}));
  EXPECT_EQ(contenu.noms, (noms_exacts{{VIEW, "V"}, {TABLE, "pkg_n"}, {TABLE, "PKG_N"}, {VIEW, "W"}}));
}

// The headers of sections this build does not know, each once, in the
// file's order, as the file spells them; those of the sections of -x are
// known, read or not.
TEST_F(LireImage, TheHeadersItDoesNotKnowEachOnce) {
  chemin_ = dossier_ + "/image.txt";
  std::ofstream(chemin_, std::ios::binary)
      << "[TABLE]\nT\t1\n[FUTURE SECTION]\nT.P\t2\n[JOB]\nJ\t3\n[Table]\n[FUTURE SECTION]\nT.Q\t4\n[]\n[TABLE] \n[VIEW]\n";
  listes_sections listes;
  contenu_fichier contenu;
  ASSERT_EQ(lire_image(chemin_, listes, sections_du_run(false), &contenu), 1);
  EXPECT_EQ(contenu.inconnues, (std::vector<std::string>{"FUTURE SECTION", "Table"}));
  EXPECT_EQ(contenu.ordre, (std::vector<int>{TABLE, JOB, VIEW}));
}

TEST_F(LireImage, SectionsOfMoreKindsArePassedOverUnlessTheRunWritesThem) {
  const char texte[] =
      "[VIEW]\nV\t1\n[CONSTRAINT]\nT.PK\t2\n[MATERIALIZED VIEW]\nMV\t3\n[TYPE BODY]\nTB\t4\n"
      "[TABLE]\nT\t5\n[JOB]\nJ\t6\n";
  sections_presentes vues;
  EXPECT_EQ(lire(texte, 1, false, &vues), (std::vector<entree_lue>{{TABLE, "T", 2, 5}, {VIEW, "V", 2, 1}}));
  sections_presentes attendues{};
  for (section_image s : {VIEW, CONSTRAINT, MATERIALIZED_VIEW, TYPE_BODY, TABLE, JOB})
    attendues[static_cast<size_t>(s)] = true;
  EXPECT_EQ(vues, attendues);
  EXPECT_EQ(lire(texte, 1, true),
            (std::vector<entree_lue>{{TABLE, "T", 2, 5}, {VIEW, "V", 2, 1}, {CONSTRAINT, "T.PK", 2, 2},
                                     {TYPE_BODY, "TB", 2, 4}, {MATERIALIZED_VIEW, "MV", 2, 3},
                                     {JOB, "J", 2, 6}}));
}

TEST_F(LireImage, ALineOfAnyLengthIsOneLine) {
  const std::string nom(3000000, 'N');
  EXPECT_EQ(lire("[TABLE]\n" + nom + "\t0000000a\n"), (std::vector<entree_lue>{{TABLE, nom, 2, 10}}));
}

TEST_F(LireImage, AFileThatCannotBeOpenedOrReadIsAFailure) {
  listes_sections listes;
  const sections_presentes toutes = sections_du_run(true);
  EXPECT_EQ(lire_image(dossier_ + "/absent.txt", listes, toutes), 0);
  EXPECT_EQ(lire_image("", listes, toutes), 0);
  EXPECT_EQ(lire_image(dossier_, listes, toutes), 0);  // a folder
  EXPECT_TRUE(contenu(listes).empty());
}

TEST_F(LireImage, MarksTheEntriesTheRulesLeaveOut) {
  filtre f;
  std::vector<ligne_refusee> refusees;
  filtre_analyser("TABLE:TMP_*\nINDEX:*.SYS_C*\n*:SYS_EXPORT_*\n!TABLE:tmp_ref\n", f, refusees);
  ASSERT_TRUE(refusees.empty());
  // Names as the image writes them, checked without regard to case; the
  // tab in a name is part of it.
  const int laisse = 2 | kLaisse;
  EXPECT_EQ(lire("[TABLE]\nTMP_A\t1\ntmp_b\t2\nTMP_REF\t3\nT\tMP_C\t4\nSYS_EXPORT_SCHEMA_01\t5\n"
                 "[INDEX]\nT.SYS_C001\t6\nT.PK\t7\nSYS_EXPORT_X\t8\n",
                 1, false, nullptr, &f),
            (std::vector<entree_lue>{{TABLE, "SYS_EXPORT_SCHEMA_01", laisse, 5},
                                     {TABLE, "T\tMP_C", 2, 4},
                                     {TABLE, "TMP_A", laisse, 1},
                                     {TABLE, "tmp_b", laisse, 2},
                                     {TABLE, "TMP_REF", 2, 3},
                                     {INDEX, "SYS_EXPORT_X", laisse, 8},
                                     {INDEX, "T.PK", 2, 7},
                                     {INDEX, "T.SYS_C001", laisse, 6}}));
}

}  // namespace
