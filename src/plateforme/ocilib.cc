/*
 * Loads OCILIB at run time and forwards calls to it through a table of function pointers.
 * OCI_Initialize must come first: it has charger open the library and resolve the names, then sets
 * the library up and rejects the wide character set. The table is filled and `charge` set only
 * once the required names are found; until then the forwarding functions return 0 or null. A
 * failure is kept in `cause`, while missing bind calls go to cause_liaisons and do not make the
 * load fail.
 */
#include "plateforme/ocilib.h"

#include <cstring>

#include "plateforme/bibliotheque.h"

// OCILIB's calling convention: __stdcall on 32-bit Windows, C elsewhere; the
// variadic OCI_Immediate is always C.
#if defined(_WIN32) && !defined(_WIN64)
#define KELVANE_OCI_API __stdcall
#else
#define KELVANE_OCI_API
#endif

namespace ocilib {
namespace {

// The types must match the library's own functions exactly: the addresses are copied in as raw
// bytes, so the compiler cannot notice a wrong signature.
struct points_entree {
  boolean(KELVANE_OCI_API* Initialize)(void (*)(OCI_Error*), const char*, unsigned int);
  boolean(KELVANE_OCI_API* Cleanup)();
  unsigned int(KELVANE_OCI_API* GetCharset)();
  OCI_Connection*(KELVANE_OCI_API* ConnectionCreate)(const char*, const char*, const char*,
                                                     unsigned int);
  boolean(KELVANE_OCI_API* ConnectionFree)(OCI_Connection*);
  OCI_Error*(KELVANE_OCI_API* GetLastError)();
  int(KELVANE_OCI_API* ErrorGetOCICode)(OCI_Error*);
  const char*(KELVANE_OCI_API* ErrorGetString)(OCI_Error*);
  boolean (*Immediate)(OCI_Connection*, const char*, ...);
  OCI_Statement*(KELVANE_OCI_API* StatementCreate)(OCI_Connection*);
  boolean(KELVANE_OCI_API* StatementFree)(OCI_Statement*);
  boolean(KELVANE_OCI_API* SetFetchSize)(OCI_Statement*, unsigned int);
  boolean(KELVANE_OCI_API* SetPrefetchSize)(OCI_Statement*, unsigned int);
  boolean(KELVANE_OCI_API* SetPrefetchMemory)(OCI_Statement*, unsigned int);
  boolean(KELVANE_OCI_API* SetLongMaxSize)(OCI_Statement*, unsigned int);
  boolean(KELVANE_OCI_API* ExecuteStmt)(OCI_Statement*, const char*);
  // Optional: only a run with a bind needs them.
  boolean(KELVANE_OCI_API* Prepare)(OCI_Statement*, const char*);
  boolean(KELVANE_OCI_API* BindString)(OCI_Statement*, const char*, char*, unsigned int);
  boolean(KELVANE_OCI_API* Execute)(OCI_Statement*);
  OCI_Resultset*(KELVANE_OCI_API* GetResultset)(OCI_Statement*);
  boolean(KELVANE_OCI_API* FetchNext)(OCI_Resultset*);
  const char*(KELVANE_OCI_API* GetString)(OCI_Resultset*, unsigned int);
  OCI_Long*(KELVANE_OCI_API* GetLong)(OCI_Resultset*, unsigned int);
  void*(KELVANE_OCI_API* LongGetBuffer)(OCI_Long*);
};

// Either all null or ready for use: charger fills a local table and copies it here at the end.
// Once `charge` is true, only the three bind pointers may still be null.
points_entree api;
// Means that the names are resolved, not that OCILIB's own initialisation succeeded.
bool charge = false;
cause_echec cause;
cause_echec cause_liaisons;  // why the calls with a bind are missing

void noter_cause(cause_echec::genre genre, const std::string& detail) {
  cause.quoi = genre;
  cause.detail = detail;
}

// Looks up one name and stores its address in `pointeur`, null when it is missing. Only the first
// missing name is noted, since a cause already present is kept.
template <typename F>
bool resoudre(void* bibliotheque, F& pointeur, const char* nom) {
  void* adresse = symbole(bibliotheque, nom);
  static_assert(sizeof(F) == sizeof(adresse), "function and object pointers differ in size");
  // The bytes are copied because standard C++ does not guarantee a cast from an object pointer to
  // a function pointer.
  std::memcpy(&pointeur, &adresse, sizeof pointeur);
  if (adresse == nullptr && cause.quoi == cause_echec::aucune)
    noter_cause(cause_echec::point_entree_absent, nom);
  return adresse != nullptr;
}

// The first of two names the library may export.
template <typename F>
bool resoudre_l_un(void* bibliotheque, F& pointeur, const char* nom, const char* ancien_nom) {
  // Saved so that a miss on the first name leaves no trace when the second one is found.
  const cause_echec avant = cause;
  if (resoudre(bibliotheque, pointeur, nom)) return true;
  cause = avant;
  if (resoudre(bibliotheque, pointeur, ancien_nom)) return true;
  // When both are missing, the detail names the pair, as in "OCI_SetPieceSize /
  // OCI_SetLongMaxSize", instead of the older name alone.
  if (avant.quoi == cause_echec::aucune) cause.detail = std::string(nom) + " / " + ancien_nom;
  return false;
}

// Opens the library and resolves its names once; after a success, later calls return at once.
// After a failure `charge` stays false, so the next OCI_Initialize tries again from the start.
bool charger() {
  if (charge) return true;
  std::string echecs;
  void* bib = ouvrir_ocilib(echecs);
  if (bib == nullptr) {
    noter_cause(cause_echec::introuvable, echecs);
    return false;
  }
  points_entree p{};
  // The chain stops at the first missing name, which is the one left in `cause`.
  const bool complet =
      resoudre(bib, p.Initialize, "OCI_Initialize") && resoudre(bib, p.Cleanup, "OCI_Cleanup") &&
      resoudre(bib, p.GetCharset, "OCI_GetCharset") &&
      resoudre(bib, p.ConnectionCreate, "OCI_ConnectionCreate") &&
      resoudre(bib, p.ConnectionFree, "OCI_ConnectionFree") &&
      resoudre(bib, p.GetLastError, "OCI_GetLastError") &&
      resoudre(bib, p.ErrorGetOCICode, "OCI_ErrorGetOCICode") &&
      resoudre(bib, p.ErrorGetString, "OCI_ErrorGetString") &&
      resoudre(bib, p.Immediate, "OCI_Immediate") &&
      resoudre(bib, p.StatementCreate, "OCI_StatementCreate") &&
      resoudre(bib, p.StatementFree, "OCI_StatementFree") &&
      resoudre(bib, p.SetFetchSize, "OCI_SetFetchSize") &&
      resoudre(bib, p.SetPrefetchSize, "OCI_SetPrefetchSize") &&
      resoudre(bib, p.SetPrefetchMemory, "OCI_SetPrefetchMemory") &&
      resoudre_l_un(bib, p.SetLongMaxSize, "OCI_SetPieceSize", "OCI_SetLongMaxSize") &&
      resoudre(bib, p.ExecuteStmt, "OCI_ExecuteStmt") &&
      resoudre(bib, p.GetResultset, "OCI_GetResultset") &&
      resoudre(bib, p.FetchNext, "OCI_FetchNext") && resoudre(bib, p.GetString, "OCI_GetString") &&
      resoudre(bib, p.GetLong, "OCI_GetLong") &&
      resoudre(bib, p.LongGetBuffer, "OCI_LongGetBuffer");
  // The library stays loaded for the rest of the process either way: it may
  // have started threads of its own.
  if (!complet) return false;
  // The lookups below may write to `cause`, yet a missing bind call is no failure of the load.
  // What they note is moved to cause_liaisons and `cause` is put back as it was.
  const cause_echec avant = cause;
  if (!resoudre(bib, p.Prepare, "OCI_Prepare") || !resoudre(bib, p.BindString, "OCI_BindString") ||
      !resoudre(bib, p.Execute, "OCI_Execute")) {
    cause_liaisons = cause;
    // The three are cleared together even if only one is missing, so that testing Prepare alone
    // tells whether binds can be used.
    p.Prepare = nullptr;
    p.BindString = nullptr;
    p.Execute = nullptr;
  }
  cause = avant;
  api = p;
  charge = true;
  return true;
}

}  // namespace

// Goes from loading to the library's own initialisation to the character set check, and stops at
// the first step that fails, with its reason in `cause`.
boolean OCI_Initialize(void (*handler)(OCI_Error*), const char* lib_path, unsigned int mode) {
  // An old reason must go first, because resoudre does not replace one that is already there.
  cause = cause_echec{};
  if (!charger()) return 0;
  if (!api.Initialize(handler, lib_path, mode)) {
    OCI_Error* err = api.GetLastError();
    // Either the error or its text may be null, and a std::string cannot be built from a null
    // pointer; the detail is then empty.
    const char* texte = err != nullptr ? api.ErrorGetString(err) : nullptr;
    noter_cause(cause_echec::initialisation, texte != nullptr ? texte : "");
    return 0;
  }
  // The character set is known only once the library is set up.
  if (api.GetCharset() == OCI_CHAR_WIDE) {
    // The initialisation has already succeeded at this point, so it is undone before failure is
    // reported.
    api.Cleanup();
    noter_cause(cause_echec::jeu_large, "");
    return 0;
  }
  return 1;
}

cause_echec cause_echec_initialisation() { return cause; }

bool liaisons_disponibles(cause_echec& c) {
  // charger keeps the bind pointers all set or all null, so one stands for the three. `c` is
  // written only when the answer is false.
  if (charge && api.Prepare != nullptr) return true;
  c = cause_liaisons;
  return false;
}

// From here on, a call made before the library is loaded gives 0 or null, which callers see as an
// ordinary failure.
boolean OCI_Cleanup() { return charge ? api.Cleanup() : 0; }
unsigned int OCI_GetCharset() { return charge ? api.GetCharset() : 0; }

OCI_Connection* OCI_ConnectionCreate(const char* db, const char* user, const char* pwd,
                                     unsigned int mode) {
  return charge ? api.ConnectionCreate(db, user, pwd, mode) : nullptr;
}
boolean OCI_ConnectionFree(OCI_Connection* con) { return charge ? api.ConnectionFree(con) : 0; }

OCI_Error* OCI_GetLastError() { return charge ? api.GetLastError() : nullptr; }
int OCI_ErrorGetOCICode(OCI_Error* err) { return charge ? api.ErrorGetOCICode(err) : 0; }
const char* OCI_ErrorGetString(OCI_Error* err) {
  return charge ? api.ErrorGetString(err) : nullptr;
}

boolean OCI_Immediate(OCI_Connection* con, const char* sql) {
  return charge ? api.Immediate(con, sql) : 0;
}

OCI_Statement* OCI_StatementCreate(OCI_Connection* con) {
  return charge ? api.StatementCreate(con) : nullptr;
}
boolean OCI_StatementFree(OCI_Statement* stmt) { return charge ? api.StatementFree(stmt) : 0; }
boolean OCI_SetFetchSize(OCI_Statement* stmt, unsigned int size) {
  return charge ? api.SetFetchSize(stmt, size) : 0;
}
boolean OCI_SetPrefetchSize(OCI_Statement* stmt, unsigned int size) {
  return charge ? api.SetPrefetchSize(stmt, size) : 0;
}
boolean OCI_SetPrefetchMemory(OCI_Statement* stmt, unsigned int size) {
  return charge ? api.SetPrefetchMemory(stmt, size) : 0;
}
// Reaches OCI_SetPieceSize when the library exports it, otherwise OCI_SetLongMaxSize.
boolean OCI_SetLongMaxSize(OCI_Statement* stmt, unsigned int size) {
  return charge ? api.SetLongMaxSize(stmt, size) : 0;
}
boolean OCI_ExecuteStmt(OCI_Statement* stmt, const char* sql) {
  return charge ? api.ExecuteStmt(stmt, sql) : 0;
}
// The bind calls test their own pointer as well, since a load can succeed without them.
boolean OCI_Prepare(OCI_Statement* stmt, const char* sql) {
  return charge && api.Prepare != nullptr ? api.Prepare(stmt, sql) : 0;
}
boolean OCI_BindString(OCI_Statement* stmt, const char* name, char* data, unsigned int len) {
  return charge && api.BindString != nullptr ? api.BindString(stmt, name, data, len) : 0;
}
boolean OCI_Execute(OCI_Statement* stmt) {
  return charge && api.Execute != nullptr ? api.Execute(stmt) : 0;
}
OCI_Resultset* OCI_GetResultset(OCI_Statement* stmt) {
  return charge ? api.GetResultset(stmt) : nullptr;
}
boolean OCI_FetchNext(OCI_Resultset* rs) { return charge ? api.FetchNext(rs) : 0; }
const char* OCI_GetString(OCI_Resultset* rs, unsigned int index) {
  return charge ? api.GetString(rs, index) : nullptr;
}
OCI_Long* OCI_GetLong(OCI_Resultset* rs, unsigned int index) {
  return charge ? api.GetLong(rs, index) : nullptr;
}
void* OCI_LongGetBuffer(OCI_Long* lg) { return charge ? api.LongGetBuffer(lg) : nullptr; }

}  // namespace ocilib
