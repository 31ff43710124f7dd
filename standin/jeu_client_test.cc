/*
 * Checks, with fixed inputs and no database, how a value of NLS_LANG selects a client character
 * set and which bytes a client of that set then receives.
 */
#include "jeu_client.h"

#include <gtest/gtest.h>

namespace {

TEST(JeuClient, CharacterSetIsWhatFollowsTheLastDot) {
  EXPECT_EQ(jeu_de_nls_lang(nullptr), jeu_client::us7ascii);
  EXPECT_EQ(jeu_de_nls_lang("FRENCH_FRANCE"), jeu_client::us7ascii);
  EXPECT_EQ(jeu_de_nls_lang("AMERICAN_AMERICA.US7ASCII"), jeu_client::us7ascii);
  EXPECT_EQ(jeu_de_nls_lang("FRENCH_FRANCE.WE8MSWIN1252"), jeu_client::windows_1252);
  // The name is matched in lower case too, and the ISO 8859-1 one gives windows_1252.
  EXPECT_EQ(jeu_de_nls_lang(".we8iso8859p1"), jeu_client::windows_1252);
  EXPECT_EQ(jeu_de_nls_lang("A.B.AL32UTF8"), jeu_client::utf8);
  EXPECT_EQ(jeu_de_nls_lang("X.UTF8"), jeu_client::utf8);
  EXPECT_EQ(jeu_de_nls_lang("X.JA16SJIS"), jeu_client::inconnu);
}

TEST(JeuClient, TextsAsEachClientReceivesThem) {
  const std::string texte = "caf\xE9 \xC4\xC6\x80\x9A\xFF-x";
  EXPECT_EQ(convertir_pour_client(jeu_client::windows_1252, texte), texte);
  // Accented letters lose their accent; the others become "?".
  EXPECT_EQ(convertir_pour_client(jeu_client::us7ascii, texte), "cafe A??sy-x");
  EXPECT_EQ(convertir_pour_client(jeu_client::utf8, texte),
            "caf\xC3\xA9 \xC3\x84\xC3\x86\xE2\x82\xAC\xC5\xA1\xC3\xBF-x");
  EXPECT_EQ(convertir_pour_client(jeu_client::us7ascii, ""), "");
}

}  // namespace
