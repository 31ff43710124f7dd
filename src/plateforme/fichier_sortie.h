// An output file that replaces its target only once it is complete: it is
// written under a temporary name in the target's folder and moved over the
// target at the end, so a failed run never leaves a cut file nor loses the
// previous one. A target that is a symbolic link is followed; a target that
// exists and is not a regular file (a device, a pipe) is written in place.
#ifndef KELVANE_PLATEFORME_FICHIER_SORTIE_H_
#define KELVANE_PLATEFORME_FICHIER_SORTIE_H_

#include <cstdio>
#include <string>
#include <string_view>

struct fichier_sortie {
  std::string cible;        // the name as given
  std::string temporaire;   // empty when the target is written in place
  std::string definitif;    // where the temporary file goes: the target, links followed
  std::FILE* flux = nullptr;
  bool erreur_ecriture = false;
  bool termine = false;     // complete on disk, waiting to be installed
  bool brut = false;        // set before opening: bytes written as they are, "\n" a line feed

  fichier_sortie() = default;
  fichier_sortie(const fichier_sortie&) = delete;
  fichier_sortie& operator=(const fichier_sortie&) = delete;
  // Whatever has not been installed is abandoned.
  ~fichier_sortie();
};

// Opens `nom` for writing as described above. False when it cannot be.
bool sortie_ouvrir(fichier_sortie& f, const std::string& nom);

// Writes `texte`, each "\n" as CR LF on disk (unless `brut`). A failure is
// remembered.
void sortie_ecrire(fichier_sortie& f, std::string_view texte);

// Completes the file on disk without putting it in place yet. False, with the
// file abandoned, when anything could not be written.
bool sortie_terminer(fichier_sortie& f);

// Completes the file if need be and puts it in place of its target. False,
// with the target left as it was, when anything could not be written.
bool sortie_installer(fichier_sortie& f);

// Closes the file and removes the temporary one; the target is left as it was.
void sortie_abandonner(fichier_sortie& f);

#endif  // KELVANE_PLATEFORME_FICHIER_SORTIE_H_
