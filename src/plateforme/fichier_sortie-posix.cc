#include "plateforme/fichier_sortie.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// The temporary files being written, removed if the process is interrupted.
const char* volatile temporaires[4] = {nullptr, nullptr, nullptr, nullptr};

extern "C" void sur_interruption(int signal_recu) {
  for (const char* nom : temporaires) {
    if (nom != nullptr) unlink(nom);
  }
  ::signal(signal_recu, SIG_DFL);
  ::raise(signal_recu);
}

void surveiller(const std::string& nom) {
  for (const char* volatile& place : temporaires) {
    if (place == nullptr) {
      place = nom.c_str();
      break;
    }
  }
  for (int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, sur_interruption);
}

void ne_plus_surveiller(const std::string& nom) {
  for (const char* volatile& place : temporaires) {
    if (place == nom.c_str()) place = nullptr;
  }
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
  for (int niveau = 0; niveau < 40; ++niveau) {
    struct stat st;
    if (lstat(chemin.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return chemin;
    std::string lien(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = readlink(chemin.c_str(), &lien[0], lien.size());
    if (n < 0 || static_cast<size_t>(n) >= lien.size()) return chemin;
    lien.resize(static_cast<size_t>(n));
    chemin = (!lien.empty() && lien[0] == '/') ? lien : dossier_de(chemin) + "/" + lien;
  }
  return chemin;
}

mode_t droits_nouveau_fichier() {
  const mode_t masque = umask(0);
  umask(masque);
  return static_cast<mode_t>(0666 & ~masque);
}

}  // namespace

fichier_sortie::~fichier_sortie() { sortie_abandonner(*this); }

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
    f.flux = std::fopen(nom.c_str(), "wb");
    return f.flux != nullptr;
  }
  f.definitif = suivre_liens(nom);

  const std::string modele = dossier_de(f.definitif) + "/.kelvane-XXXXXX";
  std::vector<char> nom_temporaire(modele.begin(), modele.end());
  nom_temporaire.push_back('\0');
  const int fd = mkstemp(nom_temporaire.data());
  if (fd < 0) return false;
  f.temporaire = nom_temporaire.data();
  surveiller(f.temporaire);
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
  if (f.flux == nullptr) return;
  while (!texte.empty()) {
    const std::string_view::size_type fin = texte.find('\n');
    const std::string_view morceau = texte.substr(0, fin);
    if (!morceau.empty() && std::fwrite(morceau.data(), 1, morceau.size(), f.flux) != morceau.size())
      f.erreur_ecriture = true;
    if (fin == std::string_view::npos) break;
    if (std::fwrite("\r\n", 1, 2, f.flux) != 2) f.erreur_ecriture = true;
    texte.remove_prefix(fin + 1);
  }
}

bool sortie_terminer(fichier_sortie& f) {
  if (f.flux == nullptr) return f.termine;
  bool ok = !f.erreur_ecriture && std::fflush(f.flux) == 0 && !std::ferror(f.flux);
  if (ok && !f.temporaire.empty()) ok = fsync(fileno(f.flux)) == 0;
  ok = (std::fclose(f.flux) == 0) && ok;
  f.flux = nullptr;
  if (!ok) {
    sortie_abandonner(f);
    return false;
  }
  f.termine = true;
  return true;
}

bool sortie_installer(fichier_sortie& f) {
  if (!sortie_terminer(f)) return false;
  f.termine = false;
  if (f.temporaire.empty()) return true;
  if (rename(f.temporaire.c_str(), f.definitif.c_str()) != 0) {
    sortie_abandonner(f);
    return false;
  }
  ne_plus_surveiller(f.temporaire);
  f.temporaire.clear();
  return true;
}

void sortie_abandonner(fichier_sortie& f) {
  f.termine = false;
  if (f.flux != nullptr) {
    std::fclose(f.flux);
    f.flux = nullptr;
  }
  if (!f.temporaire.empty()) {
    ne_plus_surveiller(f.temporaire);
    unlink(f.temporaire.c_str());
    f.temporaire.clear();
  }
}
