/*
 * Changes NLS_LANG only when nls_lang_windows_1252 returns a value, passing true so that an unset
 * variable is accepted.
 */
#include <cstdlib>

#include "plateforme/nls_lang.h"

void regler_nls_lang() {
  if (const auto valeur = nls_lang_windows_1252(std::getenv("NLS_LANG"), true))
    _putenv_s("NLS_LANG", valeur->c_str());
}
