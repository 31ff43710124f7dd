/*
 * Writes one tab-separated line per traced call to the file named by the environment and flushes
 * it at once. Whether to trace is settled once per process, while the path is read again at each
 * traced call.
 */
#include "trace.h"

#include <cstdio>
#include <cstdlib>

std::string arg_texte(const char* texte) { return texte != nullptr ? texte : "(null)"; }

bool trace_active() {
  static const bool active = [] {
    const char* chemin = std::getenv("KELVANE_STANDIN_TRACE");
    return chemin != nullptr && *chemin != '\0';
  }();
  return active;
}

void tracer(const char* point_entree, std::initializer_list<std::string> arguments) {
  if (!trace_active()) return;
  const char* chemin = std::getenv("KELVANE_STANDIN_TRACE");
  static std::FILE* fichier = nullptr;
  static std::string ouvert;
  // A path that changed since the last call closes the old file first.
  if (fichier == nullptr || ouvert != chemin) {
    if (fichier != nullptr) std::fclose(fichier);
    fichier = std::fopen(chemin, "ab");
    ouvert = chemin;
    if (fichier == nullptr) return;
  }
  std::string ligne = point_entree;
  for (const std::string& a : arguments) ligne += "\t" + a;
  ligne += "\n";
  std::fwrite(ligne.data(), 1, ligne.size(), fichier);
  std::fflush(fichier);
}
