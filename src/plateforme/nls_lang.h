// The character set in which the Oracle client delivers its texts: kelvane's
// files and checksums are made from Windows-1252, whatever the user's
// settings name.
#ifndef KELVANE_PLATEFORME_NLS_LANG_H_
#define KELVANE_PLATEFORME_NLS_LANG_H_

#include <optional>
#include <string>

// The value NLS_LANG must take for the client to deliver WE8MSWIN1252, given
// its value `actuel` (null when unset; empty counts as unset): the language
// and territory kept, the character set after the last "." replaced, or
// ".WE8MSWIN1252" appended; "AMERICAN_AMERICA.WE8MSWIN1252" when unset,
// unless `absent_convient` (the client then finds the character set
// elsewhere). Nothing when the value is right as it stands.
std::optional<std::string> nls_lang_windows_1252(const char* actuel, bool absent_convient);

// Gives NLS_LANG that value in this process, before OCILIB is loaded. On
// Windows an unset NLS_LANG stays unset: the client then reads the
// registry, where its installer puts the Windows code page.
void regler_nls_lang();

#endif  // KELVANE_PLATEFORME_NLS_LANG_H_
