/*
 * Runs a query through OCILIB one cursor at a time and keeps failures in the cursor instead of
 * throwing. A cursor is created, executed, then fetched until curseur_suivant returns false; the
 * column readers need a row that a fetch has just given. The end of the rows and a failed fetch
 * both return false, and `erreur` tells them apart.
 */
#include "image/lecture_oci.h"

using namespace ocilib;

erreur_oci derniere_erreur() {
  erreur_oci e;
  if (OCI_Error* err = OCI_GetLastError()) {
    e.survenue = true;
    const char* texte = OCI_ErrorGetString(err);
    e.texte = texte != nullptr ? texte : "";
    e.code = OCI_ErrorGetOCICode(err);
  }
  return e;
}

namespace {

// Records a failure of the call just made: its error, or an unnamed one when
// the library raised none.
void noter_echec(curseur& c) {
  // The first error is kept, since later failures may only follow from it.
  if (c.erreur.survenue) return;
  c.erreur = derniere_erreur();
  c.erreur.survenue = true;
}

}  // namespace

curseur::~curseur() { curseur_liberer(*this); }

bool curseur_creer(curseur& c, OCI_Connection* connexion) {
  c.stmt = OCI_StatementCreate(connexion);
  if (c.stmt == nullptr) noter_echec(c);
  return c.stmt != nullptr;
}

const char* requete_envoyee(const requete_section& requete, const contexte_section& contexte) {
  const bool sources = contexte.definitions;
  if (contexte.par_dba) return sources && requete.dba_s != nullptr ? requete.dba_s : requete.dba;
  return sources && requete.utilisateur_s != nullptr ? requete.utilisateur_s : requete.utilisateur;
}

bool curseur_executer(curseur& c, const requete_section& requete, const contexte_section& contexte) {
  bool execute = false;
  const char* sql = requete_envoyee(requete, contexte);
  if (contexte.par_dba) {
    // OCI_BindString keeps the buffer's address and the execution reads from it, so the owner is
    // copied into the cursor, which outlives the call.
    c.valeur_liee = contexte.proprietaire;
    execute = OCI_Prepare(c.stmt, sql) &&
              OCI_BindString(c.stmt, ":owner", c.valeur_liee.data(),
                             static_cast<unsigned int>(c.valeur_liee.size())) &&
              OCI_Execute(c.stmt);
  } else {
    execute = OCI_ExecuteStmt(c.stmt, sql);
  }
  if (!execute) {
    noter_echec(c);
    return false;
  }
  c.rs = OCI_GetResultset(c.stmt);
  if (c.rs == nullptr) noter_echec(c);
  return c.rs != nullptr;
}

bool curseur_suivant(curseur& c) {
  if (c.rs == nullptr) return false;
  if (OCI_FetchNext(c.rs)) return true;
  // With the library's per-thread errors, the end of the rows raises none.
  erreur_oci e = derniere_erreur();
  if (e.survenue && !c.erreur.survenue) c.erreur = e;
  // Cleared on both outcomes, so a further call returns false without fetching again.
  c.rs = nullptr;
  return false;
}

std::string_view curseur_texte(curseur& c, unsigned int colonne) {
  const char* texte = OCI_GetString(c.rs, colonne);
  return texte != nullptr ? std::string_view(texte) : std::string_view();
}

std::string_view curseur_long(curseur& c, unsigned int colonne) {
  OCI_Long* valeur = OCI_GetLong(c.rs, colonne);
  if (valeur == nullptr) return std::string_view();
  const char* texte = static_cast<const char*>(OCI_LongGetBuffer(valeur));
  return texte != nullptr ? std::string_view(texte) : std::string_view();
}

void curseur_liberer(curseur& c) {
  // The result set belongs to the statement and goes with it; nulling both pointers lets the
  // destructor follow an explicit call.
  if (c.stmt != nullptr) OCI_StatementFree(c.stmt);
  c.stmt = nullptr;
  c.rs = nullptr;
}

bool valeur_requete(OCI_Connection* connexion, const char* sql, std::string& valeur, erreur_oci& erreur) {
  curseur c;
  // Both plain forms hold `sql` and the -s forms stay null, so requete_envoyee returns it whatever
  // the context.
  const requete_section requete = {sql, sql};
  const bool lue = curseur_creer(c, connexion) && curseur_executer(c, requete, contexte_section{}) &&
                   curseur_suivant(c);
  if (lue) valeur.assign(curseur_texte(c, 1));
  // An empty result raises no error in the library, so one is marked here.
  if (!lue && !c.erreur.survenue) noter_echec(c);
  erreur = c.erreur;
  curseur_liberer(c);
  return lue;
}
