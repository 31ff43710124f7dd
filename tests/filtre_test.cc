// -f:FILE: rules on object names leave objects out of the image, the
// definitions, the comparison and the detail, on both sides.
#include <sys/stat.h>

#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "outils.h"
#include "schema_aleatoire.h"

namespace {

// A rule as the tests see it: the sections it names (empty for all), its
// pattern, and whether it keeps.
struct regle {
  std::string section;  // as a header names it, or "*"
  std::string motif;
  bool garder = false;
};

// Changes just the ASCII letters a to z. Any other byte, such as an accented Latin-1 letter, comes
// back as it is, so two such letters match only when their bytes are equal.
char capitale(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `motif` matches the whole of `nom`, by its definition, tried on
// every split (the tests' names and patterns are short).
bool correspond(const std::string& motif, size_t m, const std::string& nom, size_t n) {
  // A pattern that is used up matches only if the name is used up too: "EMP" does not match
  // "EMPLOYEE".
  if (m == motif.size()) return n == nom.size();
  if (motif[m] == '*') {
    // The star may stand for nothing (k = n) or for the whole rest (k = nom.size()). "TMP_*"
    // matches "TMP_": at m = 4, n = 4, the first k is 4 and the pattern ends together with the
    // name.
    for (size_t k = n; k <= nom.size(); ++k)
      if (correspond(motif, m + 1, nom, k)) return true;
    return false;
  }
  // Tested after the star, since a star can still match at the end of the name, while "?" and a
  // plain character each need one more byte.
  if (n == nom.size()) return false;
  if (motif[m] != '?' && capitale(motif[m]) != capitale(nom[n])) return false;
  return correspond(motif, m + 1, nom, n + 1);
}

// The sizes are compared first, so that b[i] stays in range in the loop.
bool meme_section(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (capitale(a[i]) != capitale(b[i])) return false;
  return true;
}

// True when the object is left out. The rules are walked from last to first and the first match
// decides, so a later rule overrides an earlier one. With "TABLE:TMP_*" then "!TABLE:tmp_ref",
// TMP_REF meets the keeping rule first and stays, while TMP_A goes on to the first rule and is
// left out.
bool laisse(const std::vector<regle>& regles, const std::string& section, const std::string& nom) {
  for (auto r = regles.rbegin(); r != regles.rend(); ++r) {
    if ((r->section == "*" || meme_section(r->section, section)) && correspond(r->motif, 0, nom, 0))
      return !r->garder;
  }
  // An object that no rule names is kept.
  return false;
}

// The lines of a file whose lines end in CR LF, without their ends.
std::vector<std::string> lignes_crlf(const std::string& texte) {
  std::vector<std::string> lignes;
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t fin = texte.find("\r\n", debut);
    // A last piece without CR LF still counts as a line. A text that ends in CR LF gives no extra
    // empty line: "a\r\n\r\n" yields "a" and "".
    if (fin == std::string::npos) fin = texte.size();
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 2;
  }
  return lignes;
}

// Ends each line with CR LF, the last one included, so splitting with lignes_crlf and joining
// again gives the same bytes only for a text that ends in CR LF.
std::string joindre_crlf(const std::vector<std::string>& lignes) {
  std::string texte;
  for (const std::string& l : lignes) texte += l + "\r\n";
  return texte;
}

// The section a header line "[NAME]" names, or empty.
std::string section_entete(const std::string& ligne) {
  // The whole line is compared, closing bracket included, so "[PACKAGE BODY]" is not taken for
  // PACKAGE. The extended sections are recognised as well, whether or not the run asked for them.
  for (int i = 0; i < kNombreSectionsX; ++i)
    if (ligne == "[" + std::string(kSections[i]) + "]") return kSections[i];
  return "";
}

// The image's entries as (section, name).
std::vector<std::pair<std::string, std::string>> entrees(const std::string& image) {
  std::vector<std::pair<std::string, std::string>> v;
  std::string section;
  for (const std::string& l : lignes_crlf(image)) {
    // The section holds for the lines that follow, until the next header replaces it.
    if (!section_entete(l).empty()) section = section_entete(l);
    // The last tab separates the name from the checksum, because a name may hold tabs itself:
    // "A\tB\t" and a checksum give the name "A\tB".
    const size_t tab = l.rfind('\t');
    if (!section.empty() && tab != std::string::npos && l[0] != '[') v.emplace_back(section, l.substr(0, tab));
  }
  return v;
}

// The image without the entries the rules leave out.
std::string image_filtree(const std::string& image, const std::vector<regle>& regles) {
  std::vector<std::string> gardees;
  std::string section;
  for (const std::string& l : lignes_crlf(image)) {
    if (!section_entete(l).empty()) section = section_entete(l);
    const size_t tab = l.rfind('\t');
    // The same test for an entry as in entrees, so both functions agree on what an object is. Just
    // the entry line is dropped: a section that loses its last entry keeps its header, its stars
    // and its empty lines.
    if (!section.empty() && tab != std::string::npos && l[0] != '[' && laisse(regles, section, l.substr(0, tab)))
      continue;
    gardees.push_back(l);
  }
  return joindre_crlf(gardees);
}

// The difference file without the lines of left-out objects, a block with
// no line left dropped, the total recounted.
std::string differences_filtrees(const std::string& fichier, const std::vector<regle>& regles) {
  const std::vector<std::string> l = lignes_crlf(fichier);
  // The first line says what is compared with what and does not depend on the rules. The file must
  // have at least this line.
  std::string sortie = l[0] + "\r\n";
  int total = 0;
  size_t i = 1;
  // Each block: two empty lines, "[SECTION]", an empty line, its lines.
  while (i + 3 < l.size() && l[i].empty() && l[i + 1].empty() && !section_entete(l[i + 2]).empty()) {
    const std::string section = section_entete(l[i + 2]);
    std::string bloc;
    // Skips the two empty lines, the header and the empty line below it. The block then runs to
    // the next empty line.
    size_t j = i + 4;
    for (; j < l.size() && !l[j].empty(); ++j) {
      // Here the name ends at the first tab, or at the end of the line if there is none.
      if (laisse(regles, section, l[j].substr(0, l[j].find('\t')))) continue;
      bloc += l[j] + "\r\n";
      ++total;
    }
    if (!bloc.empty()) sortie += "\r\n\r\n[" + section + "]\r\n\r\n" + bloc;
    // j stands on the empty line that ended the block, which is the first of the two before the
    // next block or before the total. At the total, l[i + 2] is not a header, so the loop ends and
    // the old total is not copied.
    i = j;
  }
  // The total has two empty lines before it, the message for no difference has none. The literals
  // are cut after \xE9 because a hexadecimal escape would otherwise take the following "e" as one
  // more digit.
  return sortie + (total != 0 ? "\r\n\r\n" + std::to_string(total) + " diff\xE9rence(s) trouv\xE9" "e(s)\r\n"
                              : "Aucune diff\xE9rence constat\xE9" "e\r\n");
}

// The definitions file without the blocks of left-out objects.
std::string definitions_filtrees(const std::string& fichier, const std::vector<regle>& regles) {
  std::vector<std::string> gardees;
  bool passer = false;
  for (const std::string& l : lignes_crlf(fichier)) {
    if (l.rfind("= ", 0) == 0) {
      // A header is "= SECTION", a tab, the name, a tab and the rest. Taking the first and the
      // last tab leaves the tabs of the name inside it.
      const size_t tab1 = l.find('\t'), tab2 = l.rfind('\t');
      passer = laisse(regles, l.substr(2, tab1 - 2), l.substr(tab1 + 1, tab2 - tab1 - 1));
      // That empty line was already pushed, since an empty line is kept whatever came before it.
      // Without the removal, each block left out would leave one empty line too many.
      if (passer) gardees.pop_back();  // the empty line before it
    }
    // An empty line ends a skipped block and is itself kept, as the separator of the next one. If
    // the next block is left out too, its header takes the line away again. This relies on blocks
    // that have no empty line inside.
    if (l.empty()) passer = false;
    if (!passer) gardees.push_back(l);
  }
  return joindre_crlf(gardees);
}

// The detail file without the blocks of left-out objects.
std::string detail_filtre(const std::string& fichier, const std::vector<regle>& regles) {
  std::vector<std::string> gardees;
  bool passer = false;
  for (const std::string& l : lignes_crlf(fichier)) {
    // A block runs from this line to the next one like it. Unlike in the definitions, an empty
    // line does not end it.
    if (l.rfind("diff kelvane ", 0) == 0) {
      std::string section;
      for (int i = 0; i < kNombreSectionsX; ++i) {
        const std::string s = kSections[i];
        // 13 is the length of "diff kelvane ". Names of sections can begin alike, so the longest
        // one wins: "PACKAGE BODY PK" matches both "PACKAGE " and "PACKAGE BODY ", and taking the
        // shorter would make the name "BODY PK".
        if (l.compare(13, s.size() + 1, s + " ") == 0 && s.size() > section.size()) section = s;
      }
      passer = laisse(regles, section, l.substr(13 + section.size() + 1));
    }
    if (!passer) gardees.push_back(l);
  }
  return joindre_crlf(gardees);
}

// Random rules on the names of `image`: patterns made of pieces of them,
// of their sections, other sections or all, with blanks, case, "?" and "*".
std::string regles_aleatoires(std::mt19937& g, const std::string& image, std::vector<regle>& regles) {
  // A draw from 0 to n - 1, with n above zero. It uses the raw output of mt19937, which the
  // standard fixes for a given seed, while the distributions of <random> may differ from one
  // library to another.
  auto tirer = [&g](int n) { return static_cast<int>(g() % static_cast<unsigned int>(n)); };
  // The image must have at least one entry, or the draw of a name below would divide by zero.
  const auto noms = entrees(image);
  std::string texte = "# rules of this night\n\n";
  const int nombre = 1 + tirer(8);
  for (int i = 0; i < nombre; ++i) {
    const auto& [section, nom] = noms[static_cast<size_t>(tirer(static_cast<int>(noms.size())))];
    regle r;
    std::string motif = nom;
    switch (tirer(5)) {
      // Each of the five forms still matches the name it was made from, so a rule that keeps the
      // name's section, or names "*", hits at least one object. Here the piece has at least one
      // character, up to the whole name.
      case 0: motif = motif.substr(0, 1 + static_cast<size_t>(tirer(static_cast<int>(motif.size())))) + "*"; break;
      case 1: motif = "*" + motif.substr(static_cast<size_t>(tirer(static_cast<int>(motif.size())))); break;
      // The name without its first and last characters: "EMP" gives "*M*". A name of one or two
      // characters gives "**", which matches any name.
      case 2: motif = "*" + motif.substr(1, motif.size() > 2 ? motif.size() - 2 : 0) + "*"; break;
      case 3: motif[static_cast<size_t>(tirer(static_cast<int>(motif.size())))] = '?'; break;
      default: break;
    }
    // Some capitals become small letters, in the rule as expected and as written, so a match has
    // to ignore case.
    for (char& c : motif)
      if (tirer(3) == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    r.motif = motif;
    switch (tirer(4)) {
      case 0: r.section = "*"; break;
      // Drawn without regard to the name, so the rule may well match nothing.
      case 1: r.section = kSections[tirer(kNombreSectionsX)]; break;
      default: r.section = section; break;
    }
    r.garder = tirer(4) == 0;
    // Only the written form changes case; r.section keeps the spelling of kSections.
    std::string nom_section = r.section;
    for (char& c : nom_section)
      if (tirer(2) == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Blanks may stand before the "!", after it, and before the colon. The pattern follows the
    // colon directly.
    const char* blancs[] = {"", " ", "\t", " \t "};
    texte += std::string(blancs[tirer(4)]) + (r.garder ? "!" : "") + blancs[tirer(4)] + nom_section +
             blancs[tirer(4)] + ":" + r.motif + (tirer(2) ? "\r\n" : "\n");
    // An indented comment that holds a real name. It is not added to `regles`, so the test fails
    // if the program reads it as a rule.
    if (tirer(4) == 0) texte += "  # " + nom + "\n";
    // The order is that of the text, which laisse needs to let the last matching rule win.
    regles.push_back(r);
  }
  return texte;
}

// The account that "scott/tiger" logs in with, put in front of the SQL of each generated schema.
const char kCompte[] = "insert into dba_users values ('SCOTT', 'tiger');";

// The count lines of a console, in order, as (section, count).
std::vector<std::pair<std::string, int>> comptes(const std::string& console) {
  std::vector<std::pair<std::string, int>> v;
  std::istringstream flux(console);
  std::string ligne;
  while (std::getline(flux, ligne)) {
    // Progress is rewritten in place with carriage returns, so one line of the stream may hold
    // several texts. What follows the last one is what stays on the screen.
    ligne = ligne.substr(ligne.rfind('\r') == std::string::npos ? 0 : ligne.rfind('\r') + 1);
    for (int i = 0; i < kNombreSectionsX; ++i) {
      // Index 1 is INDEX, whose count line has no "(S)". For the others the "(S)" also tells
      // PACKAGE from PACKAGE BODY.
      const std::string debut = std::string(kSections[i]) + (i == 1 ? " : " : "(S) : ");
      if (ligne.rfind(debut, 0) == 0) v.emplace_back(kSections[i], std::stoi(ligne.substr(debut.size())));
    }
  }
  return v;
}

// The counts a console should show for this image. A section without entries is listed with 0, and
// the order is that of kSections, so the result can be compared directly with that of comptes.
std::vector<std::pair<std::string, int>> comptes_image(const std::string& image, bool etendu) {
  std::vector<std::pair<std::string, int>> v;
  const auto e = entrees(image);
  for (int i = 0; i < (etendu ? kNombreSectionsX : kNombreSectionsDeBase); ++i) {
    int n = 0;
    for (const auto& [s, nom] : e) n += s == kSections[i];
    v.emplace_back(kSections[i], n);
  }
  return v;
}

// Two folders hold the same database and the same old image, and the program runs in one without
// rules and in the other with them. The helpers above then filter the plain output by their own
// reading of the rules, and the result must equal the filtered output byte for byte.
TEST(FiltreAleatoire, EachFileIsTheUnfilteredOneWithoutTheLeftOutObjects) {
  for (unsigned int essai = 0; essai < 16; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    std::mt19937 g(essai);
    dossier_temporaire sans, avec;
    std::vector<std::string> options;
    // The remainders vary the options with the seed. Seed 0 runs with -x and -s, seed 5 with -q
    // alone (5 % 2 = 1, 5 % 3 = 2, 5 % 4 = 1).
    const bool etendu = essai % 2 == 0;
    if (etendu) options.push_back("-x");
    if (essai % 3 != 2) options.push_back("-s");
    if (essai % 4 == 1) options.push_back("-q");

    // Last week's schema and its image, taken with the rules or without:
    // the comparison is the same.
    creer_base(sans / "base.db", std::string(kCompte) + generateur(essai + 1000, "SCOTT").sql());
    std::vector<std::string> args = {"scott/tiger@base.db", "-o:old.txt"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(lancer(args, sans.chemin).statut, 0);
    const std::string ancienne = lire_fichier(sans / "old.txt");
    std::vector<regle> regles;
    // The rules are drawn from the names of the old schema, so they can also hit objects that
    // exist only on that side of the comparison.
    ecrire_fichier(avec / "regles", regles_aleatoires(g, ancienne, regles));
    // For seeds 3, 8 and 13 the old image is itself replaced by a filtered one. Objects left out
    // are then missing from it already, which must not change the filtered comparison.
    if (essai % 5 == 3) {
      std::vector<std::string> filtre = args;
      filtre.push_back("-f:" + avec / "regles");
      ASSERT_EQ(lancer(filtre, sans.chemin).statut, 0);
      ASSERT_EQ(lire_fichier(sans / "old.txt"), image_filtree(ancienne, regles));
    }
    creer_base(sans / "base.db", std::string(kCompte) + generateur(essai, "SCOTT").sql());
    // Copied once the new database is in place, so both folders start equal but for the rules
    // file.
    for (const std::string& f : lister(sans.chemin)) ecrire_fichier(avec / f, lire_fichier(sans / f));

    options.push_back("-d:old.txt");
    options.push_back("-e");
    std::vector<std::string> a = {"scott/tiger@base.db"};
    a.insert(a.end(), options.begin(), options.end());
    std::vector<std::string> b = a;
    // The path is relative, so it is found in `avec`, the folder of the second run, and the
    // console shows it as typed.
    b.insert(b.begin() + 1, "-f:regles");
    const resultat ra = lancer(a, sans.chemin);
    const resultat rb = lancer(b, avec.chemin);
    // Status 1 is a failure. Both 0 and 2 are allowed here, as two random schemas may or may not
    // differ.
    ASSERT_NE(ra.statut, 1) << ra.sortie;
    ASSERT_NE(rb.statut, 1) << rb.sortie;

    const std::string image = lire_fichier(sans / "SCOTT_BASE.DB.TXT");
    const std::string image_b = lire_fichier(avec / "SCOTT_BASE.DB.TXT");
    EXPECT_EQ(image_b, image_filtree(image, regles));
    const std::string differences = differences_filtrees(lire_fichier(sans / "SCOTT_BASE.DB_DIFF.TXT"), regles);
    EXPECT_EQ(lire_fichier(avec / "SCOTT_BASE.DB_DIFF.TXT"), differences);
    // The status follows the differences that remain: a run whose only differences are in objects
    // left out returns 0.
    EXPECT_EQ(rb.statut, differences.find("Aucune diff") == std::string::npos ? 2 : 0);
    // The same condition as for -s above: these two files are compared only when that option was
    // given.
    if (essai % 3 != 2) {
      EXPECT_EQ(lire_fichier(avec / "SCOTT_BASE.DB_SRC.TXT"),
                definitions_filtrees(lire_fichier(sans / "SCOTT_BASE.DB_SRC.TXT"), regles));
      EXPECT_EQ(lire_fichier(avec / "SCOTT_BASE.DB_DETAIL.DIFF"),
                detail_filtre(lire_fichier(sans / "SCOTT_BASE.DB_DETAIL.DIFF"), regles));
    }
    // The counts are those of the objects kept; the line after them counts
    // the others.
    EXPECT_EQ(comptes(rb.sortie), comptes_image(image_b, etendu));
    // Counts the objects left out of the current schema. Those that are only in the old image are
    // not added.
    const std::string filtre = "Filtre regles : " + std::to_string(entrees(image).size() - entrees(image_b).size()) +
                               " objet(s) laiss\xC3\xA9(s) de c\xC3\xB4t\xC3\xA9\n";
    EXPECT_NE(rb.sortie.find(filtre), std::string::npos) << rb.sortie;
    EXPECT_EQ(ra.sortie.find("Filtre"), std::string::npos);
    for (const auto& [section, nom] : entrees(image)) {
      // No progress line for an object left out. The space after the name keeps TMP from being
      // found in a line for TMP_A.
      if (laisse(regles, section, nom))
        EXPECT_EQ(rb.sortie.find(section + " " + nom + " "), std::string::npos) << nom;
    }
  }
}

class Filtre : public test_dossier {
 protected:
  // Tests that need other objects call creer_base again on the same path.
  void SetUp() override { creer_base(dossier_ / "base.db", fixture("sources")); }
};

TEST_F(Filtre, TheConsoleCountsTheObjectsKeptThenThoseLeftOut) {
  creer_base(dossier_ / "base.db", fixture("emp") +
                                      "insert into dba_tables values ('SCOTT', 'TMP_A'), ('SCOTT', 'TMP_REF');"
                                      "insert into dba_tab_columns values ('SCOTT', 'TMP_A', 'X', 'NUMBER', 22, 1, 0, 'N', 1, null),"
                                      " ('SCOTT', 'TMP_REF', 'X', 'NUMBER', 22, 1, 0, 'N', 1, null);");
  // The second rule takes back one table from the first, in small letters: TMP_A is left out,
  // TMP_REF stays.
  ecrire_fichier(dossier_ / "regles", "# tables of the batch jobs\nTABLE:TMP_*\n!TABLE:tmp_ref\n");
  const std::string sections = progression("TABLE", "EMP") + progression("TABLE", "TMP_REF") +
                               fin_section("TABLE", 2);
  std::string reste;
  // Starts at 1 because TABLE is already in `sections`.
  for (int i = 1; i < kNombreSectionsDeBase; ++i) reste += fin_section(kSections[i], 0);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-f:regles"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie, debut_console("scott@base.db", "SCOTT_BASE.DB.TXT") + sections + reste +
                          "Filtre regles : 1 objet(s) laiss\xC3\xA9(s) de c\xC3\xB4t\xC3\xA9\n");
  EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"),
            image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}, {"TMP_REF", "XNUMBER2210N"}}}}));
  // In a quiet run too, and in a Latin-1 console through the code page.
  const resultat q = lancer_ici({"scott/tiger@base.db", "-q", "-f:regles"}, {{"LC_ALL", "fr_FR.ISO-8859-1"}});
  ASSERT_EQ(q.statut, 0) << q.sortie;
  EXPECT_NE(q.sortie.find("TABLE(S) : 2\nINDEX : 0\n"), std::string::npos) << q.sortie;
  // The same words as above in one byte per letter: \xE9 and \xF4 where the UTF-8 console has
  // \xC3\xA9 and \xC3\xB4.
  EXPECT_NE(q.sortie.find("VIEW(S) : 0\nFiltre regles : 1 objet(s) laiss\xE9(s) de c\xF4t\xE9\n"), std::string::npos)
      << q.sortie;
  // "-f:" alone: no rules, and no line.
  const resultat sans = lancer_ici({"scott/tiger@base.db", "-f:regles", "-f:"});
  ASSERT_EQ(sans.statut, 0) << sans.sortie;
  EXPECT_EQ(sans.sortie.find("Filtre"), std::string::npos);
  EXPECT_NE(fichier("SCOTT_BASE.DB.TXT").find("TMP_A\t"), std::string::npos);
}

TEST_F(Filtre, OnlyLeftOutObjectsDifferingIsNoDrift) {
  ecrire_fichier(dossier_ / "regles", "*:SYS_EXPORT_*\nPROCEDURE:P*\n");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-o:old.txt"}).statut, 0);
  // Last week: a Data Pump table that is gone, a procedure since changed.
  std::string ancienne = fichier("old.txt");
  // Replacing zero characters inserts: the entry goes just before the INDEX header, and so belongs
  // to TABLE.
  ancienne.replace(ancienne.find("[INDEX]"), 0, "SYS_EXPORT_SCHEMA_01\t12345678\r\n\r\n");
  // The first tab after the header belongs to the first procedure, and the eight characters after
  // it are its checksum.
  const size_t p = ancienne.find("\t", ancienne.find("[PROCEDURE]"));
  ancienne.replace(p + 1, 8, "00000000");
  ecrire_fichier(dossier_ / "old.txt", ancienne);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt", "-e", "-f:regles"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\nAucune diff\xE9rence constat\xE9" "e\r\n");
  // The same comparison without rules finds the two changes, which shows that the rules alone made
  // the status 0 above.
  EXPECT_EQ(lancer_ici({"scott/tiger@base.db", "-d:old.txt", "-e"}).statut, 2);
}

TEST_F(Filtre, BadRulesFailBeforeAnythingIsLoaded) {
  ecrire_fichier(dossier_ / "SCOTT_BASE.DB.TXT", "avant");
  mkdir((dossier_ / "dossier").c_str(), 0700);
  ecrire_fichier(dossier_ / "mauvais",
                 "TABLE:A\nTABLE\r\n# fine\n  tables : X\nINDEX:\nVIEW:\xE9\xE8\n!:X\n");
  struct cas {
    std::string fichier;
    std::string console;
  };
  const std::vector<cas> cas_ = {
      {"absent", "Erreur de lecture du fichier de filtre absent\n"},
      {"dossier", "Erreur de lecture du fichier de filtre dossier\n"},
      {"mauvais",
       "Filtre mauvais, ligne 2 : r\xC3\xA8gle non comprise : TABLE\n"
       "Filtre mauvais, ligne 4 : r\xC3\xA8gle non comprise :   tables : X\n"
       "Filtre mauvais, ligne 5 : r\xC3\xA8gle non comprise : INDEX:\n"
       "Filtre mauvais, ligne 7 : r\xC3\xA8gle non comprise : !:X\n"},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.fichier);
    const std::string trace = dossier_ / "trace";
    // old.txt does not exist either, yet the console must show the error of the rules and nothing
    // about that file.
    const resultat r = lancer_ici({"scott/tiger@base.db", "-f:" + c.fichier, "-d:old.txt", "-s", "-p"},
                                  {{"KELVANE_STANDIN_TRACE", trace}});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, std::string(kBanniereUtf8) + c.console);
    // An absent or empty trace shows that the run stopped before it used the database.
    EXPECT_FALSE(existe(trace) && !lire_fichier(trace).empty()) << lire_fichier(trace);
    // The exact listing also catches a temporary file or an output file left behind.
    EXPECT_EQ(lister(dossier_.chemin),
              (std::vector<std::string>{"SCOTT_BASE.DB.TXT", "base.db", "dossier", "mauvais"}));
    EXPECT_EQ(fichier("SCOTT_BASE.DB.TXT"), "avant");
  }
}

TEST_F(Filtre, TheExampleFileLoads) {
  const std::string exemple = std::string(KELVANE_DOSSIER_SOURCE) + "/doc/filtre-oracle.txt";
  // Four objects of the kinds Oracle creates by itself: the index of an unnamed constraint, the
  // sequence of an identity column, a table of a text index and a materialized view log. The
  // sequence is why the run below has -x: the eight basic sections have no place for it.
  creer_base(dossier_ / "base.db",
             fixture("emp") +
                 "insert into dba_indexes values ('SCOTT', 'SYS_C0012345', 'EMP', 'UNIQUE');"
                 "insert into dba_ind_columns values ('SCOTT', 'SYS_C0012345', 'EMP', 'EMPNO', 1, 'ASC');"
                 "insert into dba_sequences values ('SCOTT', 'ISEQ$$_74561', 1, 9999, 1, 'N', 'N', 20, 1);"
                 "insert into dba_tables values ('SCOTT', 'DR$IDX_NOM$I'), ('SCOTT', 'MLOG$_EMP');"
                 "insert into dba_tab_columns values ('SCOTT', 'DR$IDX_NOM$I', 'TOKEN_TEXT', 'VARCHAR2', 64, 0, 0, 'N', 1, null),"
                 " ('SCOTT', 'MLOG$_EMP', 'M_ROW$$', 'VARCHAR2', 255, 0, 0, 'Y', 1, null);");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-x", "-q", "-f:" + exemple});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // The text stops before the accented letter, so the check holds in any console encoding.
  EXPECT_NE(r.sortie.find(" : 4 objet(s) laiss"), std::string::npos) << r.sortie;
  EXPECT_EQ(entrees(fichier("SCOTT_BASE.DB.TXT")),
            (std::vector<std::pair<std::string, std::string>>{{"TABLE", "EMP"}}));
}

TEST_F(Filtre, ANameWithATabComparesEqualToItself) {
  creer_base(dossier_ / "base.db", fixture("emp") +
                                      "insert into dba_tables values ('SCOTT', 'A' || char(9) || 'B');"
                                      "insert into dba_tab_columns values ('SCOTT', 'A' || char(9) || 'B', 'X',"
                                      " 'NUMBER', 22, 1, 0, 'N', 1, null);");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-o:old.txt"}).statut, 0);
  // The name is written with its tab unchanged, so the line has two tabs and only the last one
  // ends the name.
  EXPECT_NE(fichier("old.txt").find("A\tB\t" + crc_hexa("XNUMBER2210N") + "\r\n"), std::string::npos);
  const resultat r = lancer_ici({"scott/tiger@base.db", "-d:old.txt", "-e"});
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(fichier("SCOTT_BASE.DB_DIFF.TXT"),
            "Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\nAucune diff\xE9rence constat\xE9" "e\r\n");
  // A rule sees the tab as one more byte of the name.
  ecrire_fichier(dossier_ / "regles", "TABLE:A?B\n");
  ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-f:regles", "-o:filtre.txt"}).statut, 0);
  EXPECT_EQ(fichier("filtre.txt"), image_attendue({{"TABLE", {{"EMP", "EMPNONUMBER2240N"}}}}));
}

// The name has no "B" for the end of the pattern, so a matcher that tries every split, as
// correspond does, would go through an astronomical number of them. The run must still finish.
TEST_F(Filtre, APathologicalPatternAgainstLongNames) {
  const std::string nom(3000, 'A');
  creer_base(dossier_ / "base.db", fixture("emp") + "insert into dba_tables values ('SCOTT', '" + nom + "');"
                                      "insert into dba_tab_columns values ('SCOTT', '" + nom +
                                      "', 'X', 'NUMBER', 22, 1, 0, 'N', 1, null);");
  std::string motif;
  for (int i = 0; i < 1000; ++i) motif += "*A";
  // The second rule applies to every section, so EMP is tried against the thousand stars too.
  // Neither rule matches, and both tables are counted.
  ecrire_fichier(dossier_ / "regles", "TABLE:" + motif + "*B\n*:" + std::string(1000, '*') + "C\n");
  const resultat r = lancer_ici({"scott/tiger@base.db", "-f:regles", "-q"});
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("TABLE(S) : 2\n"), std::string::npos);
}

}  // namespace
