// The stand-in for OCILIB without a database engine, for platforms where
// SQLite cannot be had: it accepts the one user that its connect identifier
// names and answers every query with no rows. The connect identifier is the
// path of a text file whose first line is "USER password".

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "trace.h"

#if defined(_WIN32)
#define EXPORTE extern "C" __declspec(dllexport)
#else
#define EXPORTE extern "C" __attribute__((visibility("default")))
#endif

// OCI_ErrorGetString returns a pointer into texte, so the pointer holds only until the next
// lever() stores another message.
struct OCI_Error {
  int code = 0;
  std::string texte;
};
struct OCI_Connection {
  int inutilise = 0;
};
struct OCI_Resultset {
  int inutilise = 0;
};
// The result set is a member of the statement, so the pointer from OCI_GetResultset dies with
// OCI_StatementFree and must not be deleted on its own.
struct OCI_Statement {
  OCI_Resultset rs;
  bool execute = false;
};
struct OCI_Long {
  std::string texte;
};

namespace {

// The one error record of the process. OCI_GetLastError hands out its address, so an OCI_Error
// kept by the caller shows whatever the latest lever() wrote.
OCI_Error derniere;
bool erreur_posee = false;
bool initialise = false;

// Only the flag drops; the code and text stay in derniere. Each entry point calls this first
// except the three that read errors, so a caller can read an error through several calls without
// losing it.
void effacer_erreur() { erreur_posee = false; }

void lever(int code, const std::string& texte) {
  derniere.code = code;
  derniere.texte = texte;
  erreur_posee = true;
}

// Only the bytes a to z change, whatever the locale; accented letters keep their bytes.
std::string majuscules(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

EXPORTE int OCI_Initialize(void (*handler)(OCI_Error*), const char* lib_path, unsigned int mode) {
  effacer_erreur();
  tracer("OCI_Initialize", {handler != nullptr ? "handler" : "(null)", arg_texte(lib_path), std::to_string(mode)});
  initialise = true;
  return 1;
}

EXPORTE int OCI_Cleanup() {
  effacer_erreur();
  tracer("OCI_Cleanup");
  initialise = false;
  return 1;
}

EXPORTE unsigned int OCI_GetCharset() {
  effacer_erreur();
  tracer("OCI_GetCharset");
  return initialise ? 1u : 0u;
}

EXPORTE OCI_Connection* OCI_ConnectionCreate(const char* db, const char* user, const char* pwd,
                                             unsigned int mode) {
  effacer_erreur();
  // The password is replaced by "***" so that it does not reach the trace.
  tracer("OCI_ConnectionCreate", {arg_texte(db), arg_texte(user), "***", std::to_string(mode)});
  std::ifstream fichier(db != nullptr ? db : "");
  std::string utilisateur, mot_de_passe;
  // Extraction splits on white space, so neither the user nor the password in the file can hold a
  // blank. A library not initialised, a file that cannot be opened and a file with fewer than two
  // words all end in ORA-12154.
  if (!initialise || !(fichier >> utilisateur >> mot_de_passe)) {
    lever(12154, "ORA-12154: TNS:could not resolve the connect identifier specified");
    return nullptr;
  }
  std::string tape = user != nullptr ? user : "";
  // A quoted name keeps its case and an unquoted one goes to capitals, as in Oracle: "Scott" in
  // quotes gives Scott, while scott gives SCOTT. The file must therefore hold the name in its
  // final form. The length test keeps a lone quote from counting as both ends.
  if (tape.size() >= 2 && tape.front() == '"' && tape.back() == '"') {
    tape = tape.substr(1, tape.size() - 2);
  } else {
    tape = majuscules(tape);
  }
  // The null test must come before the comparison, since a std::string cannot be compared with a
  // null pointer. The password is compared byte for byte, so case counts.
  if (tape != utilisateur || pwd == nullptr || mot_de_passe != pwd) {
    lever(1017, "ORA-01017: invalid username/password; logon denied");
    return nullptr;
  }
  return new OCI_Connection;
}

EXPORTE int OCI_ConnectionFree(OCI_Connection* con) {
  effacer_erreur();
  tracer("OCI_ConnectionFree");
  delete con;
  return con != nullptr;
}

EXPORTE OCI_Error* OCI_GetLastError() {
  tracer("OCI_GetLastError");
  // Null means that no call since the last clearing has failed through lever(). Reading does not
  // clear the error.
  return erreur_posee ? &derniere : nullptr;
}

EXPORTE int OCI_ErrorGetOCICode(OCI_Error* err) {
  tracer("OCI_ErrorGetOCICode");
  return err != nullptr ? err->code : 0;
}

EXPORTE const char* OCI_ErrorGetString(OCI_Error* err) {
  tracer("OCI_ErrorGetString");
  return err != nullptr ? err->texte.c_str() : nullptr;
}

// The SQL is traced but not run, and the variable arguments are not read; success depends on the
// connection alone.
EXPORTE int OCI_Immediate(OCI_Connection* con, const char* sql, ...) {
  effacer_erreur();
  tracer("OCI_Immediate", {arg_texte(sql)});
  return con != nullptr;
}

EXPORTE OCI_Statement* OCI_StatementCreate(OCI_Connection* con) {
  effacer_erreur();
  tracer("OCI_StatementCreate");
  return con != nullptr ? new OCI_Statement : nullptr;
}

EXPORTE int OCI_StatementFree(OCI_Statement* stmt) {
  effacer_erreur();
  tracer("OCI_StatementFree");
  delete stmt;
  return stmt != nullptr;
}

EXPORTE int OCI_SetFetchSize(OCI_Statement* stmt, unsigned int size) {
  effacer_erreur();
  tracer("OCI_SetFetchSize", {std::to_string(size)});
  return stmt != nullptr;
}
EXPORTE int OCI_SetPrefetchSize(OCI_Statement* stmt, unsigned int size) {
  effacer_erreur();
  tracer("OCI_SetPrefetchSize", {std::to_string(size)});
  return stmt != nullptr;
}
EXPORTE int OCI_SetPrefetchMemory(OCI_Statement* stmt, unsigned int size) {
  effacer_erreur();
  tracer("OCI_SetPrefetchMemory", {std::to_string(size)});
  return stmt != nullptr;
}
EXPORTE int OCI_SetPieceSize(OCI_Statement* stmt, unsigned int size) {
  effacer_erreur();
  tracer("OCI_SetPieceSize", {std::to_string(size)});
  return stmt != nullptr;
}

EXPORTE int OCI_ExecuteStmt(OCI_Statement* stmt, const char* sql) {
  effacer_erreur();
  tracer("OCI_ExecuteStmt", {arg_texte(sql)});
  if (stmt == nullptr) return 0;
  // Nothing resets this flag: once executed, a statement keeps giving its result set, even after
  // another OCI_Prepare.
  stmt->execute = true;
  return 1;
}

EXPORTE int OCI_Prepare(OCI_Statement* stmt, const char* sql) {
  effacer_erreur();
  tracer("OCI_Prepare", {arg_texte(sql)});
  return stmt != nullptr ? 1 : 0;
}

EXPORTE int OCI_BindString(OCI_Statement* stmt, const char* name, char* data, unsigned int len) {
  effacer_erreur();
  tracer("OCI_BindString", {arg_texte(name), arg_texte(data), std::to_string(len)});
  return stmt != nullptr ? 1 : 0;
}

EXPORTE int OCI_Execute(OCI_Statement* stmt) {
  effacer_erreur();
  tracer("OCI_Execute");
  if (stmt == nullptr) return 0;
  stmt->execute = true;
  return 1;
}

EXPORTE OCI_Resultset* OCI_GetResultset(OCI_Statement* stmt) {
  effacer_erreur();
  tracer("OCI_GetResultset");
  return stmt != nullptr && stmt->execute ? &stmt->rs : nullptr;
}

EXPORTE int OCI_FetchNext(OCI_Resultset* rs) {
  effacer_erreur();
  tracer("OCI_FetchNext");
  (void)rs;
  // 0 on the first call ends a fetch loop before it reads a column. No error is set, so
  // OCI_GetLastError tells this apart from a failure.
  return 0;
}

EXPORTE const char* OCI_GetString(OCI_Resultset*, unsigned int index) {
  effacer_erreur();
  tracer("OCI_GetString", {std::to_string(index)});
  return nullptr;
}

EXPORTE OCI_Long* OCI_GetLong(OCI_Resultset*, unsigned int index) {
  effacer_erreur();
  tracer("OCI_GetLong", {std::to_string(index)});
  return nullptr;
}

EXPORTE void* OCI_LongGetBuffer(OCI_Long* lg) {
  effacer_erreur();
  tracer("OCI_LongGetBuffer");
  return lg != nullptr ? &lg->texte[0] : nullptr;
}
