/*
 * Runs two queries in turn on the caller's connection and fills one structure from them, stopping
 * at the first that fails.
 */
#include "image/dependances.h"

#include "image/console_section.h"

namespace {

const char kNomGlobal[] = "select global_name from global_name";

// Both texts select four columns in the same order, since the reading loop takes them by position
// for either form.
const requete_section kDependances = {
    "select user, name, type, referenced_name from user_dependencies where referenced_owner = user "
    "and referenced_type = 'TYPE' and type in ('TYPE', 'TABLE') order by referenced_name, type, name",
    "select owner, name, type, referenced_name from dba_dependencies where referenced_owner = :owner "
    "and referenced_type = 'TYPE' and type in ('TYPE', 'TABLE') order by referenced_name, owner, type, name",
};

}  // namespace

bool lire_base_du_retour(const contexte_section& contexte, base_du_retour& base) {
  erreur_oci e;
  if (!valeur_requete(contexte.connexion, kNomGlobal, base.nom_global, e)) {
    afficher_erreur_section("GLOBAL_NAME", e);
    return false;
  }
  curseur c;
  if (curseur_creer(c, contexte.connexion) && curseur_executer(c, kDependances, contexte)) {
    while (curseur_suivant(c)) {
      // Rows are appended as they are fetched, so those read before a failure remain in `base`
      // even though the result is false.
      base.dependances.push_back({std::string(curseur_texte(c, 1)), std::string(curseur_texte(c, 2)),
                                  std::string(curseur_texte(c, 3)), std::string(curseur_texte(c, 4))});
    }
  }
  curseur_liberer(c);
  // The error is looked at after the release, which covers creating, executing and fetching in one
  // test.
  if (c.erreur.survenue) {
    afficher_erreur_section("DEPENDENCIES", c.erreur);
    return false;
  }
  return true;
}
