// The stand-in's trace: when KELVANE_STANDIN_TRACE names a file, one line per
// call, the entry point's name and then each argument after a tab.
#ifndef KELVANE_STANDIN_TRACE_H_
#define KELVANE_STANDIN_TRACE_H_

#include <initializer_list>
#include <string>

// A text argument as passed; "(null)" for a null pointer.
std::string arg_texte(const char* texte);

void tracer(const char* point_entree, std::initializer_list<std::string> arguments = {});

// Whether this process traces: a call made often can spare building its
// arguments when it does not.
bool trace_active();

#endif  // KELVANE_STANDIN_TRACE_H_
