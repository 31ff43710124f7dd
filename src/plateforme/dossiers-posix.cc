#include "plateforme/dossiers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool dossier_existe(const std::string& chemin) {
  struct stat st;
  return stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool dossier_creer(const std::string& chemin) {
  if (chemin.empty()) return false;
  if (dossier_existe(chemin)) return true;
  const std::string::size_type barre = chemin.find_last_of('/', chemin.size() - 1);
  if (barre != std::string::npos && barre > 0) {
    std::string parent = chemin.substr(0, barre);
    while (!parent.empty() && parent.back() == '/') parent.pop_back();
    if (!parent.empty() && !dossier_creer(parent)) return false;
  }
  if (mkdir(chemin.c_str(), 0777) == 0) return true;
  return errno == EEXIST && dossier_existe(chemin);
}

bool dossier_lister(const std::string& chemin, std::vector<std::string>& fichiers, bool& vide) {
  fichiers.clear();
  vide = true;
  DIR* d = opendir(chemin.c_str());
  if (d == nullptr) return false;
  errno = 0;
  while (const dirent* e = readdir(d)) {
    const std::string nom = e->d_name;
    if (nom == "." || nom == "..") continue;
    vide = false;
    struct stat st;
    if (lstat((chemin + "/" + nom).c_str(), &st) == 0 && S_ISREG(st.st_mode)) fichiers.push_back(nom);
    errno = 0;
  }
  const bool lu = errno == 0;
  closedir(d);
  return lu;
}

bool fichier_effacer(const std::string& chemin) { return unlink(chemin.c_str()) == 0; }

bool dossier_effacer(const std::string& chemin) { return rmdir(chemin.c_str()) == 0; }

bool noms_sans_casse() { return false; }
