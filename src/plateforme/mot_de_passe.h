// Reading the password from standard input (-p).
#ifndef KELVANE_PLATEFORME_MOT_DE_PASSE_H_
#define KELVANE_PLATEFORME_MOT_DE_PASSE_H_

#include <string>

// Reads into `mot_de_passe` the first line of standard input: up to its
// first line feed, without it and without a CR just before it; empty when
// the input ends before any byte. When standard input is a terminal,
// `invite` is printed first, the line is read without echo, and the end of
// line the user typed is printed after it. Reads nothing past that line.
void lire_mot_de_passe(const char* invite, std::string& mot_de_passe);

#endif  // KELVANE_PLATEFORME_MOT_DE_PASSE_H_
