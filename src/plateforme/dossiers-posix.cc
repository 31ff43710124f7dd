/*
 * Makes, lists, compares and removes files and folders through POSIX calls, reporting failure as
 * false. Creation works from the outermost missing parent inwards. Comparison keeps a folder
 * descriptor and a read buffer per thread, so a run of files in one folder costs one folder open.
 */
#include "plateforme/dossiers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

bool dossier_existe(const std::string& chemin) {
  struct stat st;
  return stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool dossier_creer(const std::string& chemin) {
  if (chemin.empty()) return false;
  if (dossier_existe(chemin)) return true;
  // A trailing slash counts too: "a/b/" first makes "a/b", then mkdir("a/b/") fails with EEXIST,
  // which the last line accepts.
  const std::string::size_type barre = chemin.find_last_of('/', chemin.size() - 1);
  if (barre != std::string::npos && barre > 0) {
    std::string parent = chemin.substr(0, barre);
    while (!parent.empty() && parent.back() == '/') parent.pop_back();
    if (!parent.empty() && !dossier_creer(parent)) return false;
  }
  if (mkdir(chemin.c_str(), 0777) == 0) return true;
  // Another process may have made it since the first check; a plain file of that name still gives
  // false.
  return errno == EEXIST && dossier_existe(chemin);
}

bool dossier_lister(const std::string& chemin, std::vector<std::string>& fichiers, bool& vide) {
  fichiers.clear();
  vide = true;
  DIR* d = opendir(chemin.c_str());
  if (d == nullptr) return false;
  // readdir returns null both at the end and on an error; only errno tells them apart, so it is
  // zeroed before each call.
  errno = 0;
  while (const dirent* e = readdir(d)) {
    const std::string nom = e->d_name;
    if (nom == "." || nom == "..") continue;
    vide = false;
    // The entry's type when the file system gives it, else asked.
    bool regulier = e->d_type == DT_REG;
    if (e->d_type == DT_UNKNOWN) {
      struct stat st;
      regulier = lstat((chemin + "/" + nom).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    if (regulier) fichiers.push_back(nom);
    errno = 0;
  }
  // Taken before closedir, which may change errno.
  const bool lu = errno == 0;
  closedir(d);
  return lu;
}

bool fichier_contient(const std::string& dossier, const std::string& nom, std::string_view contenu) {
  // The folder stays open from one file of it to the next.
  thread_local std::string ouvert;
  thread_local int fd_dossier = -1;
  if (fd_dossier < 0 || ouvert != dossier) {
    if (fd_dossier >= 0) close(fd_dossier);
    fd_dossier = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Recorded even when the open failed: the negative descriptor makes the next call try again.
    ouvert = dossier;
    if (fd_dossier < 0) return false;
  }
  const int fd = openat(fd_dossier, nom.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A read of one byte more than expected that gives exactly the expected
  // count has met the file's end.
  thread_local std::unique_ptr<char[]> tampon;
  thread_local size_t capacite = 0;
  // The buffer only grows, and is reused for later files.
  if (capacite < contenu.size() + 1) {
    capacite = contenu.size() + 1;
    tampon.reset(new char[capacite]);
  }
  size_t lus = 0;
  while (lus < contenu.size() + 1) {
    // For 5 expected bytes it asks for 6: a 5-byte file gives 5 and may match, a longer one gives
    // 6 and cannot.
    const size_t voulu = contenu.size() + 1 - lus;
    const ssize_t n = read(fd, tampon.get() + lus, voulu);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lus += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < voulu) break;  // a regular file's end
  }
  close(fd);
  return lus == contenu.size() && std::memcmp(tampon.get(), contenu.data(), lus) == 0;
}

bool fichier_effacer(const std::string& chemin) { return unlink(chemin.c_str()) == 0; }

bool dossier_effacer(const std::string& chemin) { return rmdir(chemin.c_str()) == 0; }

bool noms_sans_casse() { return false; }
