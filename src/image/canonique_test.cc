#include "image/canonique.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

struct cas_normaliser {
  const char* entree;
  const char* attendu;
};

class Normaliser : public testing::TestWithParam<cas_normaliser> {};

TEST_P(Normaliser, KeepsPrintableAsciiUpperCasedAndDropsTheRest) {
  EXPECT_EQ(normaliser(GetParam().entree), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Normaliser,
    testing::Values(cas_normaliser{"", ""}, cas_normaliser{"id Number(10, 2)", "IDNUMBER(10,2)"},
                    cas_normaliser{" \t\r\n\x01\x1f", ""},
                    cas_normaliser{"caf\xE9 \xA0 cr\xC3\xA8me", "CAFCRME"},  // 1252 and UTF-8 bytes
                    cas_normaliser{"\x7f!~az{}", "\x7f!~AZ{}"},
                    cas_normaliser{"\x80\xff", ""},
                    cas_normaliser{"\"Scott\".T_1", "\"SCOTT\".T_1"}));

TEST(Normaliser, AppendsToWhatIsThere) {
  std::string texte = "AB";
  normaliser_ajouter(" c d ", texte);
  EXPECT_EQ(texte, "ABCD");
}

TEST(RetirerMotif, RemovesTheFirstOccurrenceOnly) {
  std::string texte = "XDUPONT.TDUPONT.U";
  EXPECT_EQ(retirer_motif(texte, "DUPONT."), 1);
  EXPECT_EQ(texte, "XTDUPONT.U");
  EXPECT_EQ(retirer_motif(texte, "dupont."), 0);  // byte for byte
  EXPECT_EQ(texte, "XTDUPONT.U");
}

struct cas_qualification {
  const char* utilisateur;
  const char* avant;  // canonical text
  const char* apres;
};

class RetirerQualification : public testing::TestWithParam<cas_qualification> {};

TEST_P(RetirerQualification, RemovesOneQualifierAndOneDoubleQuote) {
  std::string texte = GetParam().avant;
  retirer_qualification(texte, GetParam().utilisateur);
  EXPECT_EQ(texte, GetParam().apres);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RetirerQualification,
    testing::Values(
        // The quoted qualifier is tried first; the plain one further on stays.
        cas_qualification{"dupont", "A\"DUPONT\".BDUPONT.C", "ABDUPONT.C"},
        // Plain qualifier, found inside a longer word too.
        cas_qualification{"dupont", "XDUPONT.T", "XT"},
        cas_qualification{"DuPont", "SELECTDUPONT.T", "SELECTT"},
        // Quoted owner, then the quote before the object's name; the one after stays.
        cas_qualification{"dupont", "PROCEDURE\"DUPONT\".\"P\"IS", "PROCEDUREP\"IS"},
        // No qualifier: only the first double quote goes.
        cas_qualification{"dupont", "VIEW\"V\"AS", "VIEWV\"AS"},
        // Only one qualifier per call.
        cas_qualification{"dupont", "DUPONT.ADUPONT.B", "ADUPONT.B"},
        cas_qualification{"dupont", "", ""},
        // A user typed with blanks is compared in its canonical form.
        cas_qualification{"du pont", "DUPONT.X", "X"},
        // A quoted user as typed: its quotes are part of the name.
        cas_qualification{"\"Dupont\"", "\"\"DUPONT\"\".X", "X"}));

TEST(SansNumeroIdentite, TheSequencesOfIdentityColumnsLoseTheirNumbers) {
  const std::pair<std::string, std::string> cas[] = {
      {"ISEQ$$\".NEXTVAL", "ISEQ$$\".NEXTVAL"},
      {"ISEQ$$_74561\".NEXTVAL", "ISEQ$$\".NEXTVAL"},
      {"\"ISEQ$$_1\".NEXTVAL+ISEQ$$_22", "\"ISEQ$$\".NEXTVAL+ISEQ$$"},
      // Without a digit after it, the prefix stays as it is.
      {"ISEQ$$_", "ISEQ$$_"},
      {"ISEQ$$_X1", "ISEQ$$_X1"},
      {"ISEQ$$_ISEQ$$_5", "ISEQ$$_ISEQ$$"},
      {"XISEQ$$_12Y", "XISEQ$$Y"},
      {"ISEQ$_1", "ISEQ$_1"},
      {"", ""},
  };
  for (const auto& [texte, attendu] : cas) {
    std::string t = texte;
    sans_numero_identite(t);
    EXPECT_EQ(t, attendu) << texte;
  }
}

}  // namespace
