#include "plateforme/arguments.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// Overwrites the first occurrence of `motif` in the zero-terminated `texte`.
template <typename Car>
void masquer_dans(Car* texte, const std::basic_string<Car>& motif) {
  if (texte == nullptr || motif.empty()) return;
  const size_t longueur = std::char_traits<Car>::length(texte);
  for (size_t i = 0; i + motif.size() <= longueur; ++i) {
    if (std::char_traits<Car>::compare(texte + i, motif.data(), motif.size()) == 0) {
      for (size_t j = 0; j < motif.size(); ++j) texte[i + j] = static_cast<Car>('*');
      return;
    }
  }
}

}  // namespace

// Other users' process lists read the command line of the process block,
// which GetCommandLineW gives; the C runtime's argv and GetCommandLineA are
// copies of it. All three are overwritten.
void masquer_argument(char* argument, std::size_t debut, std::size_t longueur) {
  const std::string motif(argument + debut, longueur);
  std::memset(argument + debut, '*', longueur);
  if (motif.empty()) return;
  masquer_dans(GetCommandLineA(), motif);
  const int n = MultiByteToWideChar(CP_ACP, 0, motif.data(), static_cast<int>(motif.size()), nullptr, 0);
  if (n <= 0) return;
  std::wstring large(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, motif.data(), static_cast<int>(motif.size()), &large[0], n);
  masquer_dans(GetCommandLineW(), large);
}
