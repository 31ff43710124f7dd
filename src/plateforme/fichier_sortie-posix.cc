/*
 * Writes output to a temporary file beside its target, so that the target keeps its old content
 * until a rename replaces it. Opening resolves links, creates the temporary file and registers it
 * for removal on an interruption; writing turns line ends into CR LF unless the output is raw, and
 * records errors in the structure. Pipes and devices are written in place. The last functions are
 * the platform steps for flushing, replacing and deleting.
 */
#include "plateforme/fichier_sortie.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "plateforme/fichier_sortie_plateforme.h"

namespace {

// Raising the signal again under its default action makes the process end by that signal, as its
// parent expects.
extern "C" void sur_interruption(int signal_recu) {
  effacer_temporaires_surveilles();
  ::signal(signal_recu, SIG_DFL);
  ::raise(signal_recu);
}

std::string dossier_de(const std::string& chemin) {
  const std::string::size_type barre = chemin.rfind('/');
  if (barre == std::string::npos) return ".";
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

// `chemin` with every symbolic link followed, as far as they lead; the end of
// the chain need not exist.
std::string suivre_liens(std::string chemin) {
  // The bound ends a cycle of links.
  for (int niveau = 0; niveau < 40; ++niveau) {
    struct stat st;
    if (lstat(chemin.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return chemin;
    // Some links, such as those of /proc, report size 0, hence 256. The extra byte reveals
    // truncation: a result that fills the buffer may be cut, and is not followed.
    std::string lien(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = readlink(chemin.c_str(), &lien[0], lien.size());
    if (n < 0 || static_cast<size_t>(n) >= lien.size()) return chemin;
    lien.resize(static_cast<size_t>(n));
    // A relative target starts from the link's own folder: "/d/lien" pointing to "vrai.txt" gives
    // "/d/vrai.txt".
    chemin = (!lien.empty() && lien[0] == '/') ? lien : dossier_de(chemin) + "/" + lien;
  }
  return chemin;
}

mode_t droits_nouveau_fichier() {
  // umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t masque = umask(0);
  umask(masque);
  return static_cast<mode_t>(0666 & ~masque);
}

}  // namespace

bool sortie_ouvrir(fichier_sortie& f, const std::string& nom) {
  sortie_abandonner(f);
  f.cible = nom;
  f.erreur_ecriture = false;
  f.termine = false;
  if (nom.empty()) return false;
  // stat() follows every link, those of /proc included.
  struct stat st;
  const bool existe = stat(nom.c_str(), &st) == 0;
  if (existe && !S_ISREG(st.st_mode)) {
    // Renaming over a pipe or device would replace it with a regular file.
    f.flux = std::fopen(nom.c_str(), "wb");
    return f.flux != nullptr;
  }
  f.definitif = suivre_liens(nom);

  // Same folder as the final file, because rename cannot cross file systems.
  const std::string modele = dossier_de(f.definitif) + "/.kelvane-XXXXXX";
  std::vector<char> nom_temporaire(modele.begin(), modele.end());
  nom_temporaire.push_back('\0');
  // An interruption between the file's creation and its registration would
  // leave it behind: the signals wait until it is registered.
  sigset_t interruptions, avant;
  sigemptyset(&interruptions);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interruptions, sig);
  sigprocmask(SIG_BLOCK, &interruptions, &avant);
  const int fd = mkstemp(nom_temporaire.data());
  if (fd >= 0) {
    f.temporaire = nom_temporaire.data();
    surveiller(f.temporaire);
  }
  sigprocmask(SIG_SETMASK, &avant, nullptr);
  if (fd < 0) return false;
  // mkstemp creates the file with 0600; the replaced file's permissions, or the usual ones for a
  // new file, are set instead.
  fchmod(fd, existe ? (st.st_mode & 07777) : droits_nouveau_fichier());
  f.flux = fdopen(fd, "wb");
  if (f.flux == nullptr) {
    close(fd);
    sortie_abandonner(f);
    return false;
  }
  return true;
}

void sortie_ecrire(fichier_sortie& f, std::string_view texte) {
  if (f.flux == nullptr || texte.empty()) return;
  if (f.brut) {
    if (std::fwrite(texte.data(), 1, texte.size(), f.flux) != texte.size()) f.erreur_ecriture = true;
    return;
  }
  // The text with each "\n" as CR LF, in one write.
  thread_local std::string disque;
  disque.clear();
  disque.reserve(texte.size() + texte.size() / 8 + 16);
  for (;;) {
    // "a\nb" goes out as "a\r\nb": each pass copies up to a line end, the last one the rest.
    const std::string_view::size_type fin = texte.find('\n');
    if (fin == std::string_view::npos) {
      disque.append(texte);
      break;
    }
    disque.append(texte.data(), fin);
    disque.append("\r\n", 2);
    texte.remove_prefix(fin + 1);
  }
  if (std::fwrite(disque.data(), 1, disque.size(), f.flux) != disque.size()) f.erreur_ecriture = true;
  // A large text leaves no large buffer behind.
  if (disque.capacity() > (1u << 20)) std::string().swap(disque);
}

// fsync sees only what has left stdio's buffer, so the stream must be flushed first.
bool vider_sur_disque(std::FILE* flux) { return fsync(fileno(flux)) == 0; }

bool remplacer_fichier(const std::string& source, const std::string& cible) {
  return rename(source.c_str(), cible.c_str()) == 0;
}

void effacer_fichier(const char* nom) { unlink(nom); }

void intercepter_interruptions() {
  static bool fait = false;
  if (fait) return;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, sur_interruption);
  fait = true;
}
