#include "comparaison/retour_lignes.h"

#include <set>

#include <gtest/gtest.h>

#include "commun/messages.h"

namespace {

// Each line of a statement is what SQL*Plus reads (BLOCKTERMINATOR off):
// the first that it would take for a command gives the reason; a line too
// long gives its own.
TEST(RetourLignes, TheReasonOfAStatementsLines) {
  const std::string commande = msg::kRaisonCommande, longue = msg::kRaisonTropLongue;
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"COMMENT ON TABLE \"T\" IS 'a;\nb'", ""},
      {"COMMENT ON TABLE \"T\" IS 'a\n/\nb'", commande},
      {"COMMENT ON TABLE \"T\" IS 'a\n \t/\r\nb'", commande},
      {"COMMENT ON TABLE \"T\" IS 'a\n.\nb'", ""},
      {"COMMENT ON TABLE \"T\" IS 'a\n @b'", commande},
      {"COMMENT ON TABLE \"T\" IS 'a\n  #b'", commande},
      {"COMMENT ON TABLE \"T\" IS 'a\n/'", ""},
      {"COMMENT ON TABLE \"T\" IS 'a\nb.'", ""},
      {std::string(2499, 'x') + "\nb", ""},
      {std::string(2500, 'x') + "\nb", longue},
      {std::string(2500, 'x') + "\n/", commande},
  };
  for (const auto& [texte, raison] : cas) EXPECT_EQ(raison_lignes(texte), raison) << texte.substr(0, 40);
}

// A name TABLE.REST where a table's name may hold a ".": the table the
// lists know wins.
TEST(RetourLignes, ANameCutAfterItsTable) {
  const std::set<std::string> tables = {"A.B", "EMP"};
  const auto connue = [&tables](std::string_view t) { return tables.count(std::string(t)) != 0; };
  struct cas {
    std::string nom, table, reste;
    bool coupe;
  };
  for (const cas& c : std::vector<cas>{{"EMP.NOM", "EMP", "NOM", true},
                                       {"A.B.C", "A.B", "C", true},
                                       {"X.Y.Z", "X", "Y.Z", true},
                                       {"EMP.A.B", "EMP", "A.B", true},
                                       {"EMP", "", "", false}}) {
    std::string table, reste;
    EXPECT_EQ(separer_table(c.nom, connue, table, reste), c.coupe) << c.nom;
    EXPECT_EQ(table, c.table) << c.nom;
    EXPECT_EQ(reste, c.reste) << c.nom;
  }
}

TEST(RetourLignes, NamesQuoted) {
  EXPECT_EQ(nom_cite("A\"B"), "\"A\"\"B\"");
  EXPECT_EQ(doubler("l'a'", '\''), "l''a''");
}

}  // namespace
