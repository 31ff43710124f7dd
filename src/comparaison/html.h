// Texts of Windows-1252 put into an HTML page written in UTF-8.
#ifndef KELVANE_COMPARAISON_HTML_H_
#define KELVANE_COMPARAISON_HTML_H_

#include <string>
#include <string_view>

// Appends `texte` (Windows-1252) to `page` as HTML text or attribute value
// in UTF-8: each byte by the WHATWG encoding standard's windows-1252 table
// (the five bytes the code page leaves unassigned as U+0081, U+008D,
// U+008F, U+0090, U+009D); & < > " ' as entities; a control character other
// than TAB as its Unicode control picture (U+2400 plus its code, U+2421 for
// DEL). Whatever its bytes, it makes no element and ends no attribute.
void html_ajouter(std::string& page, std::string_view texte);

// The same, as a new string.
std::string html_texte(std::string_view texte);

#endif  // KELVANE_COMPARAISON_HTML_H_
