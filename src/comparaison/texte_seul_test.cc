#include "comparaison/texte_seul.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The database holds P (checksum 1) and Q (2), the previous image P (1),
// Q (3) and R (4): only P is the same checksum on both sides.
struct cas_texte_seul {
  const char* quoi;
  std::string anciennes, nouvelles;  // the definitions files, after their first line
  bool marque;
};

const std::string kP1 = "= PROCEDURE\tP\t00000001\r\n|begin x := 'a'; end;\r\n";

class TexteSeul : public testing::TestWithParam<cas_texte_seul> {
 protected:
  void SetUp() override {
    dossier_ = (std::filesystem::temp_directory_path() / ("kelvane-texte-seul-" + std::to_string(std::random_device{}())))
                   .string();
    std::filesystem::create_directory(dossier_);
  }
  void TearDown() override { std::filesystem::remove_all(dossier_); }
  std::string ecrire(const std::string& nom, const std::string& corps) {
    const std::string chemin = dossier_ + "/" + nom;
    std::ofstream(chemin, std::ios::binary) << "** kelvane definitions v1 **\r\n" << corps;
    return chemin;
  }
  std::string dossier_;
};

TEST_P(TexteSeul, MarksOnlyTheSameChecksumWithOtherBytes) {
  listes_sections listes;
  liste& l = listes[PROCEDURE];
  liste_ajouter(l, "P", 1, origine::base);
  liste_ajouter(l, "Q", 2, origine::base);
  liste_ajouter(l, "P", 1, origine::fichier);
  liste_ajouter(l, "Q", 3, origine::fichier);
  liste_ajouter(l, "R", 4, origine::fichier);
  liste_terminer_fusion(l);
  const std::string anciennes = GetParam().anciennes == "absent" ? dossier_ + "/absent" : ecrire("a", GetParam().anciennes);
  marquer_texte_seul(listes, sections_du_run(false), anciennes, ecrire("n", GetParam().nouvelles));
  for (const element* e = l.premier; e != nullptr; e = e->suivant) {
    const bool attendu = e->nom == "P" && GetParam().marque;
    EXPECT_EQ(etat(*e) == etat_objet::texte_seul, attendu) << e->nom;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TexteSeul,
    testing::Values(
        cas_texte_seul{"the same bytes", kP1, kP1, false},
        cas_texte_seul{"a literal's case", kP1, "= PROCEDURE\tP\t00000001\r\n|begin x := 'A'; end;\r\n", true},
        cas_texte_seul{"a CR kept in stored code", kP1, "= PROCEDURE\tP\t00000001\r\n|begin x := 'a'; end;\\r\r\n", true},
        cas_texte_seul{"a line more", kP1, kP1 + "|\r\n", true},
        cas_texte_seul{"two lines made one", "= PROCEDURE\tP\t00000001\r\n|-- c\r\n|x;\r\n",
                       "= PROCEDURE\tP\t00000001\r\n|-- cx;\r\n", true},
        cas_texte_seul{"lines of another kind pass", kP1, "= PROCEDURE\tP\t00000001\r\n\r\n# later\r\n|begin x := 'a'; end;\r\n",
                       false},
        // Files that do not belong to the images: another checksum there.
        cas_texte_seul{"the previous file of another image", "= PROCEDURE\tP\t00000009\r\n|other\r\n", kP1, false},
        cas_texte_seul{"the new file of another run", kP1, "= PROCEDURE\tP\t00000009\r\n|other\r\n", false},
        // An object or a file missing on either side.
        cas_texte_seul{"not in the previous file", "= PROCEDURE\tQ\t00000003\r\n|q\r\n", kP1, false},
        cas_texte_seul{"not in the new file", kP1, "= PROCEDURE\tQ\t00000002\r\n|q\r\n", false},
        cas_texte_seul{"no previous file", "absent", kP1, false},
        // The changed object and the one only in the file are not texte seul.
        cas_texte_seul{"other objects", kP1 + "= PROCEDURE\tQ\t00000003\r\n|q\r\n= PROCEDURE\tR\t00000004\r\n|r\r\n",
                       kP1 + "= PROCEDURE\tQ\t00000002\r\n|q2\r\n", false}));

}  // namespace
