// The comparison of the schema just read with a previous image.
#ifndef KELVANE_COMPARAISON_COMPARAISON_H_
#define KELVANE_COMPARAISON_COMPARAISON_H_

#include <string>

#include "comparaison/listes.h"
#include "image/dependances.h"
#include "image/dernieres_ddl.h"
#include "image/filtre.h"
#include "image/section_image.h"
#include "image/sortie_image.h"

// What the run asks of the comparison.
struct demande_comparaison {
  std::string schema;   // the schema imaged, as typed (that of -u:, else the user's)
  bool autre_schema = false;  // -u: named it
  std::string compte;   // the account connected, as typed
  std::string tns;
  std::string fichier;  // the previous image, as typed after -d:
  std::string fichier_filtre;  // -f:, as typed; empty for none
  bool etendu = false;       // -x
  bool definitions = false;  // -s: the detail
  bool rapport = false;      // -r: the report
  bool retour = false;       // -b: the script
  bool silencieux = false;   // -q
  std::string schema_dictionnaire;  // `schema` as the dictionary spells it
  // The files it writes: USER_TNS_DIFF.TXT, and with -s, -r and -b
  // USER_TNS_DETAIL.DIFF, USER_TNS_RAPPORT.HTML and USER_TNS_RETOUR.SQL.
  std::string nom_differences, nom_detail, nom_rapport, nom_retour;
};

// What the run read of the database besides the sections, for the outputs.
struct lectures_base {
  base_du_retour retour;  // -b: the global name and the dependencies on types
  dernieres_ddl ddl;      // -r: when each object last changed
  int laisses = 0;        // -f: the objects its rules left out
  // The sections of the run left out, the server being older than their
  // views: not compared.
  sections_presentes non_lues{};
};

// Reads the previous image `p.fichier` into `listes`, which
// hold the database's objects, marking the entries that the rules `regles`
// (when not null) leave out, which make no difference, and with -s what the detail needs of the
// previous definitions and of the new ones; then installs the completed new
// image and definitions in place of their targets (whether the reading
// succeeded or not, and only after it, so that a previous image of the same
// name is read as it was); then writes the difference file `p.nom_differences`
// and prints the summary, and with -s writes the detail file
// `p.nom_detail`, with -r the report `p.nom_rapport`, with -b
// the script `p.nom_retour`, both from what `base` says. The lists are freed on every way out. Returns 1 on
// success, with the number of differences in `total`, 0 on failure (the
// message is printed).
int comparer_image(const demande_comparaison& p, listes_sections& listes, sortie_image& sorties,
                   const filtre* regles, const lectures_base& base, int& total);

#endif  // KELVANE_COMPARAISON_COMPARAISON_H_
