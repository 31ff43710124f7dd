// Console texts: the program holds them in Windows-1252; the console may
// expect another encoding.
#ifndef KELVANE_PLATEFORME_CONSOLE_H_
#define KELVANE_PLATEFORME_CONSOLE_H_

#include <string>
#include <string_view>

// `texte` (Windows-1252) converted to the console's encoding: the OEM code
// page on Windows; elsewhere the encoding that LC_ALL, LC_CTYPE or LANG name,
// UTF-8 when they name none or plain ASCII. ASCII text is unchanged.
std::string vers_oem(std::string_view texte);

// Prints `message` (Windows-1252, a printf format of one %s) converted by
// vers_oem, with `valeur` put in unchanged.
void afficher_oem(const char* message, const std::string& valeur);

// Lets the run go on when the console can no longer be written (a closed
// pipe): its writes then just fail.
void ignorer_console_fermee();

#endif  // KELVANE_PLATEFORME_CONSOLE_H_
