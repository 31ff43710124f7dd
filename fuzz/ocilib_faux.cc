/*
 * Serves the rows given to faux_preparer through a cursor that OCI_FetchNext moves and the column
 * readers follow. The other calls succeed without doing anything, and each kind of handle is one
 * static object, so only one query can be under way at a time. Executing a statement does not
 * rewind the cursor: faux_preparer must run before each query.
 */
#include "ocilib_faux.h"

#include "plateforme/ocilib.h"

namespace ocilib {
struct OCI_Connection {};
struct OCI_Statement {};
struct OCI_Resultset {};
struct OCI_Error {};
struct OCI_Long {
  std::string texte;
};
}  // namespace ocilib

namespace {

std::vector<ligne_fausse> lignes;
int echec_apres = -1;
// Counts the rows already fetched, so the current row is at courante - 1.
size_t courante = 0;
bool ligne_valide = false;
bool erreur = false;
ocilib::OCI_Connection connexion;
ocilib::OCI_Statement requete;
ocilib::OCI_Resultset resultat;
ocilib::OCI_Error derniere;
ocilib::OCI_Long valeur_long;

// Columns count from 1: after the first fetch, index 2 reads lignes[0][1]. A null pointer means no
// such row or column, an empty optional a NULL value; the readers give null for both.
const std::optional<std::string>* colonne(unsigned int index) {
  if (!ligne_valide || index < 1 || index > lignes[courante - 1].size()) return nullptr;
  return &lignes[courante - 1][index - 1];
}

}  // namespace

void faux_preparer(std::vector<ligne_fausse> l, int e) {
  lignes = std::move(l);
  echec_apres = e;
  courante = 0;
  ligne_valide = false;
  erreur = false;
}

namespace ocilib {

boolean OCI_Initialize(void (*)(OCI_Error*), const char*, unsigned int) { return 1; }
boolean OCI_Cleanup() { return 1; }
unsigned int OCI_GetCharset() { return 1; }
OCI_Connection* OCI_ConnectionCreate(const char*, const char*, const char*, unsigned int) { return &connexion; }
boolean OCI_ConnectionFree(OCI_Connection*) { return 1; }
OCI_Error* OCI_GetLastError() { return erreur ? &derniere : nullptr; }
int OCI_ErrorGetOCICode(OCI_Error*) { return 3113; }
const char* OCI_ErrorGetString(OCI_Error*) { return "ORA-03113: end-of-file on communication channel"; }
boolean OCI_Immediate(OCI_Connection*, const char*) { return 1; }
OCI_Statement* OCI_StatementCreate(OCI_Connection*) {
  erreur = false;
  return &requete;
}
boolean OCI_StatementFree(OCI_Statement*) { return 1; }
boolean OCI_SetFetchSize(OCI_Statement*, unsigned int) { return 1; }
boolean OCI_SetPrefetchSize(OCI_Statement*, unsigned int) { return 1; }
boolean OCI_SetPrefetchMemory(OCI_Statement*, unsigned int) { return 1; }
boolean OCI_SetLongMaxSize(OCI_Statement*, unsigned int) { return 1; }
boolean OCI_ExecuteStmt(OCI_Statement*, const char*) { return 1; }
boolean OCI_Prepare(OCI_Statement*, const char*) { return 1; }
boolean OCI_BindString(OCI_Statement*, const char*, char*, unsigned int) { return 1; }
boolean OCI_Execute(OCI_Statement*) { return 1; }
OCI_Resultset* OCI_GetResultset(OCI_Statement*) { return &resultat; }
boolean OCI_FetchNext(OCI_Resultset*) {
  erreur = false;
  // Tested before the end of the rows, so a value equal to the number of rows fails in place of
  // the normal end, and a larger one never fails. With 2, two fetches succeed and the third fails,
  // as do later ones, since the cursor stays put. Both endings return 0; only OCI_GetLastError
  // tells them apart.
  if (echec_apres >= 0 && courante == static_cast<size_t>(echec_apres)) {
    erreur = true;
    ligne_valide = false;
    return 0;
  }
  ligne_valide = courante < lignes.size();
  if (ligne_valide) ++courante;
  return ligne_valide ? 1 : 0;
}
const char* OCI_GetString(OCI_Resultset*, unsigned int index) {
  const std::optional<std::string>* v = colonne(index);
  return v != nullptr && *v ? (*v)->c_str() : nullptr;
}
OCI_Long* OCI_GetLong(OCI_Resultset*, unsigned int index) {
  const std::optional<std::string>* v = colonne(index);
  if (v == nullptr || !*v) return nullptr;
  // The one buffer is shared: the next OCI_GetLong overwrites this text.
  valeur_long.texte = **v;
  return &valeur_long;
}
void* OCI_LongGetBuffer(OCI_Long* lg) { return &lg->texte[0]; }

}  // namespace ocilib
