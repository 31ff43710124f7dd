// Folders, for the tree of definitions (-a:): what differs between
// platforms in making, listing and removing them.
#ifndef KELVANE_PLATEFORME_DOSSIERS_H_
#define KELVANE_PLATEFORME_DOSSIERS_H_

#include <string>
#include <string_view>
#include <vector>

// Makes the folder `chemin` and every missing parent. True when it is a
// folder at the end.
bool dossier_creer(const std::string& chemin);

// Whether `chemin` is a folder.
bool dossier_existe(const std::string& chemin);

// The names of the regular files in the folder `chemin` (links and folders
// left out), and whether it holds anything at all but "." and "..". False
// when it cannot be read.
bool dossier_lister(const std::string& chemin, std::vector<std::string>& fichiers, bool& vide);

// Whether the file `nom` of the folder `dossier` holds exactly the bytes
// `contenu`; false when it holds others or cannot be read.
bool fichier_contient(const std::string& dossier, const std::string& nom, std::string_view contenu);

// Removes the file `chemin`. False on an error.
bool fichier_effacer(const std::string& chemin);

// Removes the empty folder `chemin`. False on an error.
bool dossier_effacer(const std::string& chemin);

// Whether the platform's file names are the same without regard to case.
bool noms_sans_casse();

#endif  // KELVANE_PLATEFORME_DOSSIERS_H_
