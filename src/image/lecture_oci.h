// Running one section's query through OCILIB and noticing its errors.
#ifndef KELVANE_IMAGE_LECTURE_OCI_H_
#define KELVANE_IMAGE_LECTURE_OCI_H_

#include <string>
#include <string_view>

#include "image/contexte_section.h"
#include "image/requetes.h"
#include "plateforme/ocilib.h"

struct erreur_oci {
  bool survenue = false;
  int code = 0;        // the Oracle error number
  std::string texte;   // the library's message
};

// The error that the last OCILIB call raised; `survenue` false if none.
erreur_oci derniere_erreur();

// One statement and its result set. The statement is freed by
// curseur_liberer or, failing that, when the cursor goes away.
struct curseur {
  ocilib::OCI_Statement* stmt = nullptr;
  ocilib::OCI_Resultset* rs = nullptr;
  erreur_oci erreur;  // the first error met, if any
  std::string valeur_liee;  // the value bound to :owner, for as long as the statement lives

  curseur() = default;
  curseur(const curseur&) = delete;
  curseur& operator=(const curseur&) = delete;
  ~curseur();
};

// Creates the statement on `connexion`. False, with `erreur` set, on failure.
bool curseur_creer(curseur& c, ocilib::OCI_Connection* connexion);

// The form of `requete` that the run sends: its USER_ form, or in a run on
// the DBA_ views (`contexte.par_dba`) its DBA_ form; in a run that keeps
// definitions, the form with their third column if it has one.
const char* requete_envoyee(const requete_section& requete, const contexte_section& contexte);

// Runs requete_envoyee(requete, contexte) and takes its result set; the DBA_
// form is prepared with the schema's dictionary name bound to :owner, never
// put into the text. False, with `erreur` set, on failure.
bool curseur_executer(curseur& c, const requete_section& requete, const contexte_section& contexte);

// Fetches the next row. False when none remains, and also when the fetch
// failed, which sets `erreur`.
bool curseur_suivant(curseur& c);

// Column `colonne` (from 1) of the current row, empty when it is NULL. Valid
// until the next fetch.
std::string_view curseur_texte(curseur& c, unsigned int colonne);

// The LONG column `colonne` of the current row, whole; empty when it is NULL.
// Valid until the next fetch.
std::string_view curseur_long(curseur& c, unsigned int colonne);

void curseur_liberer(curseur& c);

// Column 1 of the first row of the query `sql`, sent as it stands on
// `connexion`. False, with `erreur` set, when the query fails or gives no row.
bool valeur_requete(ocilib::OCI_Connection* connexion, const char* sql, std::string& valeur,
                    erreur_oci& erreur);

#endif  // KELVANE_IMAGE_LECTURE_OCI_H_
