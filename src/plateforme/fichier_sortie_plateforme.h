// What the output files need from each platform, for fichier_sortie.cc.
#ifndef KELVANE_PLATEFORME_FICHIER_SORTIE_PLATEFORME_H_
#define KELVANE_PLATEFORME_FICHIER_SORTIE_PLATEFORME_H_

#include <cstdio>
#include <string>

// Puts what `flux` holds on the disk itself. False on an error.
bool vider_sur_disque(std::FILE* flux);

// Moves the file `source` over `cible` in one step. False on an error.
bool remplacer_fichier(const std::string& source, const std::string& cible);

// Removes the file `nom`; safe to call from an interruption handler.
void effacer_fichier(const char* nom);

// Makes an interruption of the process remove the temporary files being
// written (effacer_temporaires_surveilles), once.
void intercepter_interruptions();

// Registers or forgets a temporary file to remove on interruption; the text
// must stay in place while it is registered.
void surveiller(const std::string& temporaire);
void ne_plus_surveiller(const std::string& temporaire);

// Removes every registered temporary file.
void effacer_temporaires_surveilles();

#endif  // KELVANE_PLATEFORME_FICHIER_SORTIE_PLATEFORME_H_
