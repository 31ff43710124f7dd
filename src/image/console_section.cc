/*
 * Builds a section's console lines and hands each to afficher. Progress lines end in a carriage
 * return without a line feed, so each overwrites the one before on the same row, and
 * afficher_fin_section blanks that row before the error and the count.
 */
#include "image/console_section.h"

#include "commun/affichage.h"
#include "commun/messages.h"
#include "plateforme/console.h"

void afficher_progression(const std::string& nom_section, const std::string& nom,
                          bool silencieux) {
  if (silencieux) return;
  std::string ligne = nom_section + " " + nom;
  // Only the name is counted: "VIEW A" is padded to 69 characters, and a name of 64 or more gets
  // no blanks.
  if (nom.size() < 64) ligne.append(64 - nom.size(), ' ');
  ligne.push_back('\r');
  afficher(ligne);
}

void afficher_erreur_section(const std::string& nom_section, const erreur_oci& erreur) {
  afficher(formater(msg::kErreurLectureSection, nom_section.c_str(), erreur.code, vers_oem(erreur.texte).c_str()));
}

void afficher_section_non_lue(const std::string& nom_section, const erreur_oci& erreur) {
  afficher(formater(vers_oem(msg::kSectionNonLue).c_str(), nom_section.c_str(), vers_oem(erreur.texte).c_str()));
}

void afficher_fin_section(const std::string& nom_section, int nombre, const erreur_oci& erreur,
                          bool silencieux) {
  if (!silencieux) afficher(std::string(100, ' ') + "\r");
  if (erreur.survenue) afficher_erreur_section(nom_section, erreur);
  const char* format = nom_section == "INDEX" ? "%s : %d\n" : "%s(S) : %d\n";
  afficher(formater(format, nom_section.c_str(), nombre));
}
