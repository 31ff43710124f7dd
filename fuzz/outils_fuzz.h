// What the fuzz targets share.
#ifndef KELVANE_FUZZ_OUTILS_FUZZ_H_
#define KELVANE_FUZZ_OUTILS_FUZZ_H_

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A property that does not hold stops the run, naming itself.
#define VERIFIER(condition)                                                                   \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (0)

// A file of this process's own, made once, for the targets that write one.
inline const std::string& chemin_temporaire() {
  static const std::string chemin = [] {
    char modele[] = "/tmp/kelvane-fuzz-XXXXXX";
    const int fd = mkstemp(modele);
    if (fd >= 0) close(fd);
    return std::string(modele);
  }();
  return chemin;
}

#endif  // KELVANE_FUZZ_OUTILS_FUZZ_H_
