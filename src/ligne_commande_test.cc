/*
 * Checks the command line functions on plain strings, with no connection or file: splitting and
 * echoing the connect string, building file names, reading and refusing switches, and converting
 * identifiers to and from their typed form. Tables of cases feed the parameterized tests, while
 * the switch tests go through lire, which supplies the user and TNS parts that a default name
 * needs. Marker values and bytes outside ASCII show what a function must leave untouched.
 */
#include "ligne_commande.h"

#include <vector>

#include <gtest/gtest.h>

#include "commun/messages.h"

namespace {

struct cas_decoupe {
  const char* chaine;
  int resultat;
  const char* utilisateur;
  const char* mot_de_passe;
  const char* tns;
  // Compared for strings that split as well, where the echo must still stop at the slash, before
  // the password.
  const char* echo;
};

class DecouperConnexion : public testing::TestWithParam<cas_decoupe> {};

TEST_P(DecouperConnexion, SplitsAtTheFirstSlashAndTheFirstAtAfterIt) {
  const cas_decoupe& c = GetParam();
  // A dash left in place shows an output that was not written; an empty start could not be told
  // from the empty parts that "/@" yields.
  std::string u = "-", m = "-", t = "-";
  EXPECT_EQ(decouper_connexion(c.chaine, u, m, t), c.resultat);
  EXPECT_EQ(u, c.utilisateur);
  EXPECT_EQ(m, c.mot_de_passe);
  EXPECT_EQ(t, c.tns);
  EXPECT_EQ(echo_connexion(c.chaine), c.echo);
}

// In "u/p/q@h/s@t" the later separators stay inside the parts, giving password p/q and TNS h/s@t.
// In "a@b/c@d" the first "@" comes before the slash, so it belongs to the user part.
INSTANTIATE_TEST_SUITE_P(
    Cas, DecouperConnexion,
    testing::Values(cas_decoupe{"scott/tiger@orcl", 1, "scott", "tiger", "orcl", "scott/"},
                    cas_decoupe{"/@", 1, "", "", "", "/"},
                    cas_decoupe{"scott", 0, "-", "-", "-", "scott"},
                    // The user part is written even when no "@" follows.
                    cas_decoupe{"scott/tiger", 0, "scott", "-", "-", "scott/"},
                    cas_decoupe{"a@b/c@d", 1, "a@b", "c", "d", "a@b/"},
                    cas_decoupe{"u/p/q@h/s@t", 1, "u", "p/q", "h/s@t", "u/"},
                    cas_decoupe{"u/p@//db1:1521/orcl", 1, "u", "p", "//db1:1521/orcl", "u/"},
                    cas_decoupe{"", 0, "-", "-", "-", ""}));

// Each part has its own letter and length, so a part that was cut short or put in the wrong output
// would show.
TEST(DecouperConnexion, TakesPartsOfAnyLength) {
  const std::string u(5000, 'u'), p(7000, 'p'), t(100000, 't');
  std::string a, b, c;
  ASSERT_EQ(decouper_connexion(u + "/" + p + "@" + t, a, b, c), 1);
  EXPECT_EQ(a, u);
  EXPECT_EQ(b, p);
  EXPECT_EQ(c, t);
}

TEST(Majuscules, ChangesOnlyAToZ) {
  // The space after \xE0 also ends that escape: digits placed directly behind it would be read as
  // part of the hexadecimal number.
  std::string texte = "abz_AZ-\xE9\xE0 09";
  majuscules(texte);
  EXPECT_EQ(texte, "ABZ_AZ-\xE9\xE0 09");
}

struct cas_nom {
  const char* utilisateur;
  const char* tns;
  const char* attendu;
};

class NomParDefaut : public testing::TestWithParam<cas_nom> {};

TEST_P(NomParDefaut, JoinsUserAndTnsSafelyInCapitals) {
  EXPECT_EQ(nom_par_defaut(GetParam().utilisateur, GetParam().tns, ".TXT"), GetParam().attendu);
}

// In "SCOTT___DB1_1521_ORCL.TXT" the first underscore is the joiner and the next two stand for the
// slashes. In "U___...TXT" the first two replace the tab and the 0x01 byte, the third joins, and
// the dots of ".." are kept before the suffix's own.
INSTANTIATE_TEST_SUITE_P(
    Cas, NomParDefaut,
    testing::Values(cas_nom{"scott", "orcl", "SCOTT_ORCL.TXT"}, cas_nom{"", "", "_.TXT"},
                    cas_nom{"scott", "//db1:1521/orcl", "SCOTT___DB1_1521_ORCL.TXT"},
                    cas_nom{"a\\b", "x*y?\"<>|", "A_B_X_Y_____.TXT"},
                    cas_nom{"u\t\x01", "..", "U___...TXT"},
                    cas_nom{"d\xE9v", "t", "D\xE9V_T.TXT"}));

// Each call starts from a new parametres, so no switch carries over from an earlier one. Reading
// begins at the third argument, which is why a bare "c" can hold the connect string's place.
parametres lire(std::vector<const char*> argv) {
  parametres p;
  p.utilisateur = "scott";
  p.tns = "orcl";
  lire_options(static_cast<int>(argv.size()), argv.data(), p);
  return p;
}

TEST(LireOptions, SwitchesAndDefaults) {
  parametres p = lire({"kelvane", "scott/tiger@orcl"});
  EXPECT_EQ(p.nom_fichier_resultat, "SCOTT_ORCL.TXT");
  EXPECT_FALSE(p.mode_comparaison);
  EXPECT_FALSE(p.mesure_duree);

  // "-txyz" counts as -t, the one switch without a colon that is matched by its first two
  // characters.
  p = lire({"kelvane", "c", "-o:mon image.txt", "-d:old.txt", "-txyz"});
  EXPECT_EQ(p.nom_fichier_resultat, "mon image.txt");  // as typed: no suffix, case kept
  EXPECT_EQ(p.nom_fichier_a_comparer, "old.txt");
  EXPECT_TRUE(p.mode_comparaison);
  EXPECT_TRUE(p.mesure_duree);

  // The last switch of a kind wins; an empty last -o: brings the default back.
  p = lire({"kelvane", "c", "-o:a", "-o:b", "-d:x", "-d:"});
  EXPECT_EQ(p.nom_fichier_resultat, "b");
  EXPECT_EQ(p.nom_fichier_a_comparer, "");
  // The empty last -d: clears the name but does not take back the request to compare.
  EXPECT_TRUE(p.mode_comparaison);
  p = lire({"kelvane", "c", "-o:a", "-o:"});
  EXPECT_EQ(p.nom_fichier_resultat, "SCOTT_ORCL.TXT");

  // Capital letters, a single dash and other words are not switches.
  p = lire({"kelvane", "c", "-O:a", "-D:b", "-T", "autre", "-o", "-"});
  EXPECT_EQ(p.nom_fichier_resultat, "SCOTT_ORCL.TXT");
  EXPECT_FALSE(p.mode_comparaison);
  EXPECT_FALSE(p.mesure_duree);
}

TEST(LireOptions, ExactSwitchesOfTheNightlyRuns) {
  parametres p = lire({"kelvane", "c"});
  EXPECT_FALSE(p.statut_derive);
  EXPECT_FALSE(p.silencieux);
  EXPECT_FALSE(p.mot_de_passe_entree);

  p = lire({"kelvane", "c", "-q", "-e", "-p", "-x", "-s"});
  EXPECT_TRUE(p.definitions);
  EXPECT_TRUE(p.etendu);
  EXPECT_TRUE(p.statut_derive);
  EXPECT_TRUE(p.silencieux);
  EXPECT_TRUE(p.mot_de_passe_entree);
  EXPECT_FALSE(p.mesure_duree);

  // Only the exact argument counts; anything longer or in capitals is ignored.
  p = lire({"kelvane", "c", "-ex", "-Q", "-pw", "-E", "-P", "-q:", "-X", "-xx", "-sx", "-S"});
  EXPECT_FALSE(p.etendu);
  EXPECT_FALSE(p.definitions);
  EXPECT_FALSE(p.statut_derive);
  EXPECT_FALSE(p.silencieux);
  EXPECT_FALSE(p.mot_de_passe_entree);
  EXPECT_EQ(p.nom_fichier_resultat, "SCOTT_ORCL.TXT");
}

TEST(LireOptions, SchemaOfADbaRun) {
  parametres p = lire({"kelvane", "c"});
  EXPECT_EQ(p.schema, "");
  EXPECT_EQ(schema_image(p), "scott");

  // It takes the user's place in the default name; the last one wins.
  p = lire({"kelvane", "c", "-u:hr", "-u:App\"1"});
  EXPECT_EQ(p.schema, "App\"1");
  EXPECT_EQ(schema_image(p), "App\"1");
  // The double quote cannot stand in a file name and becomes "_" there, while the schema itself
  // keeps it.
  EXPECT_EQ(p.nom_fichier_resultat, "APP_1_ORCL.TXT");
  // An empty one brings the connected user back; -U: is no switch.
  p = lire({"kelvane", "c", "-u:hr", "-u:", "-U:x"});
  EXPECT_EQ(schema_image(p), "scott");
  EXPECT_EQ(p.nom_fichier_resultat, "SCOTT_ORCL.TXT");
}

// Switches that cannot go together, refused before anything is done.
TEST(RefusDesOptions, TheReportWantsAComparisonTheWayBackDefinitionsToo) {
  // With -b -r -s and no -d: both rules are broken, and the report's message is the one expected,
  // which fixes the order of the two checks.
  struct cas {
    std::vector<const char*> argv;
    const char* refus;
  };
  for (const cas& c : std::vector<cas>{
           {{"kelvane", "s/t@o"}, nullptr},
           {{"kelvane", "s/t@o", "-r"}, msg::kRapportSansComparaison},
           {{"kelvane", "s/t@o", "-r", "-s", "-x"}, msg::kRapportSansComparaison},
           {{"kelvane", "s/t@o", "-r", "-d:old.txt"}, nullptr},
           {{"kelvane", "s/t@o", "-b"}, msg::kRetourSansOptions},
           {{"kelvane", "s/t@o", "-b", "-s"}, msg::kRetourSansOptions},
           {{"kelvane", "s/t@o", "-b", "-d:old.txt"}, msg::kRetourSansOptions},
           {{"kelvane", "s/t@o", "-b", "-s", "-d:old.txt"}, nullptr},
           {{"kelvane", "s/t@o", "-b", "-r", "-s"}, msg::kRapportSansComparaison},
           {{"kelvane", "s/t@o", "-b", "-r", "-s", "-d:old.txt"}, nullptr},
       }) {
    // On two const char* EXPECT_EQ compares addresses, not text, so the function has to return the
    // message constant itself, or null.
    EXPECT_EQ(refus_des_options(lire(c.argv)), c.refus) << c.argv.size();
  }
}

TEST(NomDictionnaire, CapitalsUnlessQuoted) {
  EXPECT_EQ(nom_dictionnaire("scott"), "SCOTT");
  EXPECT_EQ(nom_dictionnaire("Sc\xE9tt"), "SC\xE9TT");
  EXPECT_EQ(nom_dictionnaire("\"Mixed\""), "Mixed");
  EXPECT_EQ(nom_dictionnaire("\"\""), "");
  // An opening quote without its closing one encloses nothing: it stays in the name and the letter
  // is capitalized.
  EXPECT_EQ(nom_dictionnaire("\"a"), "\"A");
  EXPECT_EQ(nom_dictionnaire(""), "");
}

TEST(NomTape, QuotedOnlyWhenTheDictionaryWouldNotGiveItBack) {
  for (const auto& [nom, tape] : std::vector<std::pair<std::string, std::string>>{
           {"SCOTT", "SCOTT"}, {"Mixed", "\"Mixed\""}, {"SC\xE9TT", "SC\xE9TT"}, {"sc\xE9tt", "\"sc\xE9tt\""},
           {"A B", "A B"}, {"KELVANE$RO_1", "KELVANE$RO_1"}, {"x", "\"x\""}}) {
    EXPECT_EQ(nom_tape(nom), tape) << nom;
    // The round trip is what matters: typing the result must lead back to the server's name.
    // "sc\xE9tt" needs its quotes because of the letters s, c and t; \xE9 alone would not call for
    // them, as "SC\xE9TT" shows.
    EXPECT_EQ(nom_dictionnaire(nom_tape(nom)), nom) << nom;
  }
}

}  // namespace
