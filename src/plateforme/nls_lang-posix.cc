#include <cstdlib>

#include "plateforme/nls_lang.h"

void regler_nls_lang() {
  // Unset, the client delivers US7ASCII, which loses every accented letter.
  if (const auto valeur = nls_lang_windows_1252(std::getenv("NLS_LANG"), false))
    setenv("NLS_LANG", valeur->c_str(), 1);
}
