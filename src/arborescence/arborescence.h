// The tree of definitions (-a:DIR): one file per object of the image,
// DIR/SECTION/NAME, holding its definition, kept in step with the database
// from one run to the next, so that a version control system records the
// schema's history.
#ifndef KELVANE_ARBORESCENCE_ARBORESCENCE_H_
#define KELVANE_ARBORESCENCE_ARBORESCENCE_H_

#include <string>

#include "image/section_image.h"

struct bilan_arborescence {
  int ecrits = 0;     // files written, new or changed
  int supprimes = 0;  // files removed
};

// Brings the tree `dossier` in step with the objects of the definitions
// file `definitions`, of a run that writes the sections `sections`. The
// folder and its parents are made when missing. Each object's file,
// SECTION/NAME with NAME encoded as chemin_objet does, gets its definition's
// lines, each ended by a line feed; a file that already holds exactly that
// is not written, another is written under a temporary name and moved into
// place. In the folders of `sections` the regular files that are no object
// are removed, and a folder left empty too; nothing else in `dossier` is
// touched. Of two objects of a section whose file names are equal without
// regard to case, the first has the file, and the console says so of the
// other. False at the first failure, with the path in `en_echec`; every file
// is then as it was or holds its new definition whole.
bool arborescence_mettre_a_jour(const std::string& dossier, const std::string& definitions,
                                const sections_presentes& sections, bilan_arborescence& bilan,
                                std::string& en_echec);

#endif  // KELVANE_ARBORESCENCE_ARBORESCENCE_H_
