// The character set in which an Oracle client delivers texts: the one that
// NLS_LANG names after its last ".", US7ASCII when it names none.
#ifndef KELVANE_STANDIN_JEU_CLIENT_H_
#define KELVANE_STANDIN_JEU_CLIENT_H_

#include <string>
#include <string_view>

enum class jeu_client { windows_1252, us7ascii, utf8, inconnu };

// The character set that the value of NLS_LANG (null when unset) names.
jeu_client jeu_de_nls_lang(const char* nls_lang);

// `texte`, held in Windows-1252 by the dictionary, as a client of `jeu`
// receives it: US7ASCII turns each accented letter into its base letter and
// every other byte from 0x80 into "?"; UTF-8 encodes every byte.
std::string convertir_pour_client(jeu_client jeu, std::string_view texte);
// The same into `sortie`, whose storage is kept.
void convertir_pour_client(jeu_client jeu, std::string_view texte, std::string& sortie);

#endif  // KELVANE_STANDIN_JEU_CLIENT_H_
