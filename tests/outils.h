// Helpers of the end-to-end tests: stand-in databases made from SQL, runs of
// the built program, and files read back whole.
#ifndef KELVANE_TESTS_OUTILS_H_
#define KELVANE_TESTS_OUTILS_H_

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// A fresh folder under the test's temporary directory, removed at the end.
struct dossier_temporaire {
  std::string chemin;
  dossier_temporaire();
  ~dossier_temporaire();
  std::string operator/(const std::string& nom) const { return chemin + "/" + nom; }
};

// Makes the SQLite file `chemin` holding the dictionary tables, then runs
// `sql` in it. Fails the test on an SQL error.
void creer_base(const std::string& chemin, const std::string& sql);

struct resultat {
  int statut = -1;
  std::string sortie;  // everything the program wrote to standard output
};

// Runs the built program with `arguments` (without the program's name) in
// the folder `dossier`, with the stand-in on the loader's path and the
// UTF-8 locale unless `environnement` says otherwise (an empty value unsets
// a variable; "ulimit-f" sets a file size limit in KiB instead, and "uid"
// the user the run is made as).
resultat lancer(const std::vector<std::string>& arguments, const std::string& dossier,
                const std::map<std::string, std::string>& environnement = {});

// The same, started in the background: its process and the read end of its
// standard output.
struct processus {
  int pid = -1;
  int sortie = -1;
};
// `entree`, when not -1, becomes its standard input (and is closed here).
processus demarrer(const std::vector<std::string>& arguments, const std::string& dossier,
                   const std::map<std::string, std::string>& environnement = {}, int entree = -1);
// Reads the rest of its output and waits for its end.
resultat attendre(processus& p);

// `lancer` with `entree` on its standard input, through a pipe.
resultat lancer_entree(const std::vector<std::string>& arguments, const std::string& dossier,
                       const std::string& entree,
                       const std::map<std::string, std::string>& environnement = {});

// Runs another built program, `programme` (its path), the same way, its
// standard error in `sortie` too.
resultat lancer_programme(const std::string& programme, const std::vector<std::string>& arguments,
                          const std::string& dossier, const std::map<std::string, std::string>& environnement = {});

// Runs the script `script` with the stand-in's SQL*Plus on the dictionary
// file `base`, connected as `utilisateur`, in `dossier`, its client set by
// `nls_lang` as the script asks.
resultat lancer_sqlplus(const std::string& base, const std::string& utilisateur, const std::string& script,
                        const std::string& dossier,
                        const std::string& nls_lang = "AMERICAN_AMERICA.WE8MSWIN1252");

std::string lire_fichier(const std::string& chemin);
void ecrire_fichier(const std::string& chemin, const std::string& contenu);
bool existe(const std::string& chemin);
// The names in `dossier`, sorted, "." and ".." left out.
std::vector<std::string> lister(const std::string& dossier);

// zlib's CRC-32 of `texte`, as eight lower-case hex digits.
std::string crc_hexa(const std::string& texte);

// The console texts of the banner, as a UTF-8 console shows them.
extern const char kBanniereUtf8[];

// "\n" replaced by "\r\n".
std::string crlf(const std::string& texte);

// The console lines that end a section without error.
std::string fin_section(const std::string& nom, int nombre);

// An image file: every section in order, each given as (name, canonical
// text) pairs; the checksums are computed here with zlib.
using objets = std::vector<std::pair<std::string, std::string>>;
std::string image_attendue(const std::map<std::string, objets>& sections);
// The same with the sections that -x adds.
std::string image_attendue_x(const std::map<std::string, objets>& sections);

// The folder of the built program and of the stand-in.
std::string binaire();
std::string dossier_standin();
std::string dossier_build();


// The progress line of one object.
std::string progression(const std::string& section, const std::string& nom);

// The console of a run up to its first section: banner and information lines.
std::string debut_console(const std::string& connexion, const std::string& fichier);

// The sections the image holds, in order: the eight of every run, then
// those of -x (kSections has kNombreSectionsX). The tests' one list of
// sections: what follows is made from it.
extern const char* const kSections[];
extern const int kNombreSectionsDeBase;
extern const int kNombreSectionsX;

// The place of `section` in kSections; the test fails when it has none.
int rang_section(const std::string& section);

// The console lines of the first `nombre` sections, from their expected
// objects: each one's progress lines, then its end.
std::string console_sections(const std::map<std::string, objets>& sections, int nombre);

// The ends of the sections that follow `section`, up to the last of -x,
// none of them holding an object.
std::string sections_vides_apres(const std::string& section);

// The console lines (UTF-8) of a comparison with -x on an image without the
// sections of -x from `premiere` on, but for those of `sauf`: "Section X
// absente du fichier à comparer, non comparée", in order.
std::string lignes_absentes(const std::string& premiere, const std::vector<std::string>& sauf = {});

// A section's query as a trace shows it sent without -s, in its USER_ and
// DBA_ forms (null where no test looks for it), and whether the section
// reads a LONG column (its piece size set before the query).
struct requete_attendue {
  const char* utilisateur;
  const char* dba;
  bool avec_long;
};
// The test fails when `section` has none (tests/requetes_attendues.cc).
const requete_attendue& requete_de(const std::string& section);

// Each line of a difference file, in order: its section, its name and its
// checksums as it writes them.
struct ligne_differences {
  std::string section, nom, sommes;
};
std::vector<ligne_differences> lignes_du_fichier_differences(const std::string& fichier_differences);

// The SQL of the fixture tests/fixtures/NAME.sql.
std::string fixture(const std::string& nom);

// The statements of a trace of the stand-in, in order: its lines
// "OCI_ExecuteStmt<TAB>SQL" and "OCI_Prepare<TAB>SQL", and "OCI_ConnectionFree".
std::vector<std::string> requetes_de_la_trace(const std::string& trace);

// The end of `texte` as long as `fin` (all of it when shorter), to compare
// with `fin`.
std::string fin_de(const std::string& texte, const std::string& fin);

// `console` without its lines that begin with one of `debuts`.
std::string sans_lignes(const std::string& console, const std::vector<std::string>& debuts);

// A test with a folder of its own, where its runs are made.
class test_dossier : public testing::Test {
 protected:
  resultat lancer_ici(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}) {
    return lancer(args, dossier_.chemin, env);
  }
  std::string fichier(const std::string& nom) { return lire_fichier(dossier_ / nom); }
  dossier_temporaire dossier_;
};

#endif  // KELVANE_TESTS_OUTILS_H_
