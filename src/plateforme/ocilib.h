// The part of OCILIB 4's C interface (ANSI build) that the program calls.
// OCILIB is loaded at run time by OCI_Initialize, never linked: these are the
// program's own functions, in a namespace so that none of them can stand in
// for the loaded library's symbols.
#ifndef KELVANE_PLATEFORME_OCILIB_H_
#define KELVANE_PLATEFORME_OCILIB_H_

#include <string>

namespace ocilib {

struct OCI_Connection;
struct OCI_Statement;
struct OCI_Resultset;
struct OCI_Error;
struct OCI_Long;
typedef int boolean;

constexpr unsigned int OCI_ENV_CONTEXT = 2;
constexpr unsigned int OCI_SESSION_DEFAULT = 0;
constexpr unsigned int OCI_CHAR_WIDE = 2;

// Loads OCILIB, resolves every entry point below and initialises it. False
// when the library is missing, lacks an entry point, reports the wide
// character set, or its own initialisation fails.
boolean OCI_Initialize(void (*handler)(OCI_Error*), const char* lib_path, unsigned int mode);
boolean OCI_Cleanup();

// Why the last OCI_Initialize failed.
struct cause_echec {
  enum genre {
    aucune,
    introuvable,          // no OCILIB file found; detail: the loader's messages
    point_entree_absent,  // detail: the entry point's name
    jeu_large,            // OCILIB built for the wide character set
    initialisation,       // OCILIB's own failure; detail: its error text
  };
  genre quoi = aucune;
  std::string detail;
};
cause_echec cause_echec_initialisation();

// Whether the loaded library has OCI_Prepare, OCI_BindString and
// OCI_Execute; when not, `cause` names the first it lacks.
bool liaisons_disponibles(cause_echec& cause);

unsigned int OCI_GetCharset();

OCI_Connection* OCI_ConnectionCreate(const char* db, const char* user, const char* pwd,
                                     unsigned int mode);
boolean OCI_ConnectionFree(OCI_Connection* con);

// The error raised by the last call of this thread, or null if it raised none.
OCI_Error* OCI_GetLastError();
int OCI_ErrorGetOCICode(OCI_Error* err);
const char* OCI_ErrorGetString(OCI_Error* err);

// Runs `sql`, which takes no bind and gives no result.
boolean OCI_Immediate(OCI_Connection* con, const char* sql);

OCI_Statement* OCI_StatementCreate(OCI_Connection* con);
boolean OCI_StatementFree(OCI_Statement* stmt);
boolean OCI_SetFetchSize(OCI_Statement* stmt, unsigned int size);
boolean OCI_SetPrefetchSize(OCI_Statement* stmt, unsigned int size);
boolean OCI_SetPrefetchMemory(OCI_Statement* stmt, unsigned int size);
// OCI_SetPieceSize in OCILIB 4, OCI_SetLongMaxSize in older libraries.
boolean OCI_SetLongMaxSize(OCI_Statement* stmt, unsigned int size);
boolean OCI_ExecuteStmt(OCI_Statement* stmt, const char* sql);
// The three calls of a statement with a bind (-u:), which a library may lack:
// see liaisons_disponibles.
boolean OCI_Prepare(OCI_Statement* stmt, const char* sql);
// Binds the text `data` of at most `len` characters to `name`; `data` must
// live until the statement is freed.
boolean OCI_BindString(OCI_Statement* stmt, const char* name, char* data, unsigned int len);
boolean OCI_Execute(OCI_Statement* stmt);
OCI_Resultset* OCI_GetResultset(OCI_Statement* stmt);
boolean OCI_FetchNext(OCI_Resultset* rs);
const char* OCI_GetString(OCI_Resultset* rs, unsigned int index);
OCI_Long* OCI_GetLong(OCI_Resultset* rs, unsigned int index);
void* OCI_LongGetBuffer(OCI_Long* lg);

}  // namespace ocilib

#endif  // KELVANE_PLATEFORME_OCILIB_H_
