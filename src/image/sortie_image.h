// The image file and, with -s, its definitions file: replaced together or
// not at all.
#ifndef KELVANE_IMAGE_SORTIE_IMAGE_H_
#define KELVANE_IMAGE_SORTIE_IMAGE_H_

#include <string>

#include "plateforme/fichier_sortie.h"

struct sortie_image {
  fichier_sortie image;
  fichier_sortie definitions;
  bool avec_definitions = false;
};

// Completes both files on disk without putting them in place. False, with
// both abandoned, when either could not be written; `en_echec` is then the
// name of the first that could not.
bool image_terminer(sortie_image& s, std::string& en_echec);

// Completes both if need be and puts them in place, the definitions first:
// a run stopped between the two moves leaves definitions whose checksums
// the image does not bear, which the detail notices. False, with
// `en_echec` named, when either could not be; on a failure to complete,
// neither is replaced.
bool image_installer(sortie_image& s, std::string& en_echec);

// Where the definitions are being written, to read them back before they
// are installed.
std::string chemin_definitions_ecrites(const sortie_image& s);

#endif  // KELVANE_IMAGE_SORTIE_IMAGE_H_
