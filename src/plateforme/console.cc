/*
 * Converts the format before filling it in, since conversion leaves the ASCII %s intact.
 */
#include "plateforme/console.h"

#include "commun/affichage.h"

void afficher_oem(const char* message, const std::string& valeur) {
  afficher(formater(vers_oem(message).c_str(), valeur.c_str()));
}
