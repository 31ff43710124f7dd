/*
 * Helpers for tests that run the real program and compare its output byte for byte. One part
 * prepares folders and SQLite databases, starts a program in a child process with a controlled
 * environment and collects its output: demarrer starts it, attendre reads to the end and reaps it,
 * and the lancer functions do both. The other part builds the expected console and image texts.
 * These walk through kSections in order, so that table decides both the order and the number of
 * the expected sections.
 */
#include "outils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// lstat does not follow a symbolic link, so a link is removed and its target left alone.
void effacer_arbre(const std::string& chemin) {
  struct stat st;
  if (lstat(chemin.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    // A test may have taken the rights away from a folder. Without them its content could not be
    // listed or deleted, and rmdir would fail on a folder that is not empty.
    chmod(chemin.c_str(), 0700);
    for (const std::string& nom : lister(chemin)) effacer_arbre(chemin + "/" + nom);
    rmdir(chemin.c_str());
  } else {
    unlink(chemin.c_str());
  }
}

}  // namespace

dossier_temporaire::dossier_temporaire() {
  const char* base = std::getenv("TMPDIR");
  std::string modele = std::string(base != nullptr && *base ? base : "/tmp") + "/kelvane-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a zero
  // byte.
  std::vector<char> tampon(modele.begin(), modele.end());
  tampon.push_back('\0');
  // A fatal gtest assertion returns from the function, which a constructor does not allow, so the
  // failure is only recorded.
  if (mkdtemp(tampon.data()) == nullptr) ADD_FAILURE() << "mkdtemp";
  chemin = tampon.data();
}

dossier_temporaire::~dossier_temporaire() { effacer_arbre(chemin); }

std::string dossier_build() { return KELVANE_DOSSIER_BUILD; }
std::string binaire() { return dossier_build() + "/kelvane"; }
std::string dossier_standin() { return dossier_build() + "/standin"; }

void creer_base(const std::string& chemin, const std::string& sql) {
  // Any former database goes first. Otherwise the dictionary's tables would be created a second
  // time in the same file.
  unlink(chemin.c_str());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(chemin.c_str(), &db), SQLITE_OK);
  const std::string ddl = lire_fichier(std::string(KELVANE_DOSSIER_SOURCE) + "/standin/dictionnaire.sql");
  char* erreur = nullptr;
  // The dictionary must come before the test's own statements, which insert into its tables.
  // Execution stops at the first error.
  const std::string tout = ddl + "\n" + sql;
  const int r = sqlite3_exec(db, tout.c_str(), nullptr, nullptr, &erreur);
  // Copied before sqlite3_free releases the text. The database is also closed before the last
  // assertion, which would otherwise return and leave it open.
  const std::string message = erreur != nullptr ? erreur : "";
  sqlite3_free(erreur);
  sqlite3_close(db);
  ASSERT_EQ(r, SQLITE_OK) << message;
}

namespace {

// Starts `programme`; its standard error joins its output when `erreurs`.
processus demarrer_programme(const std::string& programme, const std::vector<std::string>& arguments,
                             const std::string& dossier, const std::map<std::string, std::string>& environnement,
                             int entree, bool erreurs) {
  processus p;
  int tube[2];
  if (pipe(tube) != 0) return p;
  p.pid = fork();
  if (p.pid == 0) {
    // With -1 the child keeps the standard input of the test itself.
    if (entree != -1) {
      dup2(entree, 0);
      close(entree);
    }
    dup2(tube[1], 1);
    if (erreurs) dup2(tube[1], 2);
    // The originals are closed after the copies are made, so the child holds the pipe only through
    // its output and the reader sees its end once that is closed.
    close(tube[0]);
    close(tube[1]);
    if (chdir(dossier.c_str()) != 0) _exit(126);
    std::map<std::string, std::string> env = {{"LD_LIBRARY_PATH", dossier_standin()},
                                              {"LANG", "C.UTF-8"},
                                              {"LC_ALL", ""},
                                              {"LC_CTYPE", ""},
                                              {"KELVANE_STANDIN_TRACE", ""},
                                              {"NLS_LANG", ""}};
    for (const auto& [nom, valeur] : environnement) env[nom] = valeur;
    // uid and ulimit-f are not variables but orders to this function, and are erased before the
    // environment is set. The group is changed first, because after setuid the process may no
    // longer have the right to do it.
    if (auto uid = env.find("uid"); uid != env.end()) {
      const unsigned long n = std::stoul(uid->second);
      if (setgid(static_cast<gid_t>(n)) != 0 || setuid(static_cast<uid_t>(n)) != 0) _exit(125);
      env.erase(uid);
    }
    if (auto limite = env.find("ulimit-f"); limite != env.end()) {
      struct rlimit r;
      // The limit is given in units of 1024 bytes: 4 allows files of 4096 bytes.
      r.rlim_cur = r.rlim_max = std::stoul(limite->second) * 1024;
      setrlimit(RLIMIT_FSIZE, &r);
      // Ignoring the signal makes a write beyond the limit fail with an error instead of killing
      // the program. An ignored signal stays ignored across execv.
      signal(SIGXFSZ, SIG_IGN);
      env.erase(limite);
    }
    for (const auto& [nom, valeur] : env) {
      if (valeur.empty()) {
        unsetenv(nom.c_str());
      } else {
        setenv(nom.c_str(), valeur.c_str(), 1);
      }
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programme.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(programme.c_str(), argv.data());
    // Reached only if execv failed. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the test process. The codes 125, 126 and 127 tell a failed change of
    // user, of folder and of program apart.
    _exit(127);
  }
  // While the parent held this end open, reading the output would not come to an end, even after
  // the child's exit.
  close(tube[1]);
  // The function takes over entree: the caller must not use or close it afterwards.
  if (entree != -1) close(entree);
  p.sortie = tube[0];
  return p;
}

}  // namespace

processus demarrer(const std::vector<std::string>& arguments, const std::string& dossier,
                     const std::map<std::string, std::string>& environnement, int entree) {
  // Standard error is not captured here and goes where that of the tests goes, whereas
  // lancer_programme mixes it into the output.
  return demarrer_programme(binaire(), arguments, dossier, environnement, entree, false);
}

resultat lancer_programme(const std::string& programme, const std::vector<std::string>& arguments,
                          const std::string& dossier, const std::map<std::string, std::string>& environnement) {
  processus p = demarrer_programme(programme, arguments, dossier, environnement, -1, true);
  return attendre(p);
}

resultat lancer_sqlplus(const std::string& base, const std::string& utilisateur, const std::string& script,
                        const std::string& dossier, const std::string& nls_lang) {
  return lancer_programme(dossier_build() + "/standin/standin_sqlplus", {base, utilisateur, script}, dossier,
                          {{"NLS_LANG", nls_lang}});
}

resultat attendre(processus& p) {
  // The output is read to its end before waiting. In the other order, a child that fills the pipe
  // would block on writing while the test waits for its exit.
  resultat r;
  char tampon[65536];
  ssize_t n;
  while ((n = read(p.sortie, tampon, sizeof tampon)) > 0) r.sortie.append(tampon, static_cast<size_t>(n));
  close(p.sortie);
  int etat = 0;
  waitpid(p.pid, &etat, 0);
  // A program ended by a signal gives 128 plus the signal's number, as in a shell: 137 for signal
  // 9.
  r.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
  return r;
}

resultat lancer(const std::vector<std::string>& arguments, const std::string& dossier,
                const std::map<std::string, std::string>& environnement) {
  processus p = demarrer(arguments, dossier, environnement);
  return attendre(p);
}

resultat lancer_entree(const std::vector<std::string>& arguments, const std::string& dossier,
                       const std::string& entree,
                       const std::map<std::string, std::string>& environnement) {
  int tube[2];
  // Close-on-exec, so the program's end of the pipe is its standard input alone.
  if (pipe2(tube, O_CLOEXEC) != 0) return {};
  processus p = demarrer(arguments, dossier, environnement, tube[0]);
  // A password fits in the pipe's buffer: all of it is written before the
  // output is read.
  const ssize_t ecrit = write(tube[1], entree.data(), entree.size());
  // Closing the writing end gives the program the end of its input. Without it a program reading
  // to the end would wait forever.
  close(tube[1]);
  if (ecrit != static_cast<ssize_t>(entree.size())) ADD_FAILURE() << "write";
  return attendre(p);
}

// A missing file reads as an empty string. existe tells the two cases apart.
std::string lire_fichier(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream contenu;
  contenu << f.rdbuf();
  return contenu.str();
}

void ecrire_fichier(const std::string& chemin, const std::string& contenu) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f << contenu;
}

bool existe(const std::string& chemin) {
  // With lstat, a symbolic link whose target is gone still counts as existing.
  struct stat st;
  return lstat(chemin.c_str(), &st) == 0;
}

std::vector<std::string> lister(const std::string& dossier) {
  std::vector<std::string> noms;
  if (DIR* d = opendir(dossier.c_str())) {
    while (dirent* e = readdir(d)) {
      // effacer_arbre walks this list recursively, so the folder itself and its parent must not be
      // in it.
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) noms.push_back(e->d_name);
    }
    closedir(d);
  }
  // readdir gives the names in no fixed order, so they are sorted for comparisons. A folder that
  // cannot be opened gives an empty list.
  std::sort(noms.begin(), noms.end());
  return noms;
}

// The CRC-32 of zlib in eight lower-case digits with leading zeros: "123456789" gives cbf43926.
std::string crc_hexa(const std::string& texte) {
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(texte.data()), static_cast<uInt>(texte.size()));
  char tampon[16];
  std::snprintf(tampon, sizeof tampon, "%08lx", crc);
  return tampon;
}

const char kBanniereUtf8[] = "kelvane v0.6 - r\xC3\xA9" "alisation d'image texte d'une BDD\n\n";

std::string crlf(const std::string& texte) {
  std::string sortie;
  for (char c : texte) {
    // Adds a carriage return before each line feed without looking at what precedes it, so a text
    // that already has CRLF would get a second one.
    if (c == '\n') sortie += '\r';
    sortie += c;
  }
  return sortie;
}

std::string fin_section(const std::string& nom, int nombre) {
  // The blanks and the carriage return wipe the progress line before the count is written over it.
  // INDEX is the one section shown without "(S)", as "INDEX : 0" against "TABLE(S) : 2".
  return std::string(100, ' ') + "\r" + nom + (nom == "INDEX" ? " : " : "(S) : ") +
         std::to_string(nombre) + "\n";
}

namespace {

std::string image_de(const std::map<std::string, objets>& sections, int nombre) {
  std::string image = "** image v0.6 **\n\n";
  for (int i = 0; i < nombre; ++i) {
    const char* section = kSections[i];
    const std::string entete = std::string("[") + section + "]";
    // The line of stars is as long as the heading with its brackets, six for [VIEW].
    image += "\n" + entete + "\n" + std::string(entete.size(), '*') + "\n\n";
    auto it = sections.find(section);
    // A section without objects keeps its heading.
    if (it == sections.end()) continue;
    for (const auto& [nom, texte] : it->second) image += nom + "\t" + crc_hexa(texte) + "\n";
  }
  return crlf(image);
}

}  // namespace

std::string image_attendue(const std::map<std::string, objets>& sections) {
  return image_de(sections, kNombreSectionsDeBase);
}

std::string image_attendue_x(const std::map<std::string, objets>& sections) {
  return image_de(sections, kNombreSectionsX);
}

std::string progression(const std::string& section, const std::string& nom) {
  std::string ligne = section + " " + nom;
  // Names are padded to 64 characters, so a shorter one overwrites the rest of a longer one on the
  // same console line. Longer names are written whole.
  if (nom.size() < 64) ligne += std::string(64 - nom.size(), ' ');
  return ligne + "\r";
}

std::string debut_console(const std::string& connexion, const std::string& fichier) {
  return std::string(kBanniereUtf8) + "Connexion sur : " + connexion + "\n" +
         "Fichier r\xC3\xA9sultat : " + fichier + "\n";
}

const char* const kSections[] = {"TABLE",   "INDEX",        "PROCEDURE", "FUNCTION",
                                 "PACKAGE", "PACKAGE BODY", "TRIGGER",   "VIEW",
                                 "CONSTRAINT", "CHECK", "SEQUENCE", "SYNONYM", "TYPE", "TYPE BODY",
                                 "MATERIALIZED VIEW", "GRANT", "DATABASE LINK", "JOB",
                                 "COLUMN DEFAULT", "INDEX EXPRESSION", "STATUS", "COMMENT", "PARTITION",
                                 "TRIGGER SOURCE", "VIEW COLUMNS", "TABLE PROPERTIES", "COLUMN PROPERTIES",
                                 "INDEX PROPERTIES", "COLUMN GRANT", "POLICY"};
// The first eight entries of kSections are the sections read without -x, so a new section has to
// be added after them.
const int kNombreSectionsDeBase = 8;
const int kNombreSectionsX = static_cast<int>(sizeof kSections / sizeof kSections[0]);

int rang_section(const std::string& section) {
  for (int i = 0; i < kNombreSectionsX; ++i) {
    if (section == kSections[i]) return i;
  }
  ADD_FAILURE() << "no section " << section;
  // Returning the count keeps the callers' loops from running, so a wrong name gives one failure
  // and no access beyond the table.
  return kNombreSectionsX;
}

std::string console_sections(const std::map<std::string, objets>& sections, int nombre) {
  std::string console;
  for (int i = 0; i < nombre; ++i) {
    auto it = sections.find(kSections[i]);
    int n = 0;
    if (it != sections.end()) {
      for (const auto& objet : it->second) {
        console += progression(kSections[i], objet.first);
        ++n;
      }
    }
    console += fin_section(kSections[i], n);
  }
  return console;
}

std::string sections_vides_apres(const std::string& section) {
  std::string fins;
  // Starts after the named section, whereas lignes_absentes includes the one it is given.
  for (int i = rang_section(section) + 1; i < kNombreSectionsX; ++i) fins += fin_section(kSections[i], 0);
  return fins;
}

std::string lignes_absentes(const std::string& premiere, const std::vector<std::string>& sauf) {
  std::string lignes;
  // Base sections have no such notice, so a name among them makes the list start at CONSTRAINT.
  for (int i = std::max(rang_section(premiere), kNombreSectionsDeBase); i < kNombreSectionsX; ++i) {
    if (std::find(sauf.begin(), sauf.end(), kSections[i]) != sauf.end()) continue;
    lignes += std::string("Section ") + kSections[i] + " absente du fichier \xC3\xA0 comparer, non compar\xC3\xA9" "e\n";
  }
  return lignes;
}

// Splits each line at its first tab, under the last heading read: the J_AUTRE line of section JOB
// gives JOB, J_AUTRE and "00000001", a tab, "(pas dans BDD)". The title and the final count are
// passed over, because the first precedes any heading and the second has no tab.
std::vector<ligne_differences> lignes_du_fichier_differences(const std::string& fichier_differences) {
  std::vector<ligne_differences> v;
  std::istringstream flux(fichier_differences);
  std::string ligne, section;
  while (std::getline(flux, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.size() > 2 && ligne.front() == '[' && ligne.back() == ']') {
      section = ligne.substr(1, ligne.size() - 2);
    } else if (!section.empty() && ligne.find('\t') != std::string::npos) {
      v.push_back({section, ligne.substr(0, ligne.find('\t')), ligne.substr(ligne.find('\t') + 1)});
    }
  }
  return v;
}

std::string fixture(const std::string& nom) {
  return lire_fichier(std::string(KELVANE_DOSSIER_SOURCE) + "/tests/fixtures/" + nom + ".sql");
}

std::string sans_lignes(const std::string& console, const std::vector<std::string>& debuts) {
  std::string reste;
  std::istringstream flux(console);
  std::string ligne;
  while (std::getline(flux, ligne)) {
    bool passee = false;
    for (const std::string& d : debuts) passee = passee || ligne.rfind(d, 0) == 0;
    // Each kept line gets a line feed, even a last one that had none.
    if (!passee) reste += ligne + "\n";
  }
  return reste;
}

std::string fin_de(const std::string& texte, const std::string& fin) {
  // A text shorter than the end looked for is returned whole, since the subtraction would wrap
  // around for unsigned sizes.
  return texte.size() < fin.size() ? texte : texte.substr(texte.size() - fin.size());
}

std::vector<std::string> requetes_de_la_trace(const std::string& trace) {
  std::vector<std::string> requetes;
  std::istringstream lignes(trace);
  std::string l;
  while (std::getline(lignes, l)) {
    // The freeing of a connection is kept among the queries, so a test can see which ones ran
    // before it.
    if (l.rfind("OCI_ExecuteStmt\t", 0) == 0 || l.rfind("OCI_Prepare\t", 0) == 0 || l == "OCI_ConnectionFree")
      requetes.push_back(l);
  }
  return requetes;
}
