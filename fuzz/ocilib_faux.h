// A fake of OCILIB for the fuzz targets: it serves rows set beforehand.
#ifndef KELVANE_FUZZ_OCILIB_FAUX_H_
#define KELVANE_FUZZ_OCILIB_FAUX_H_

#include <optional>
#include <string>
#include <vector>

using ligne_fausse = std::vector<std::optional<std::string>>;

// The rows that the next query returns; `echec_apres` >= 0 makes the fetch
// after that many rows fail.
void faux_preparer(std::vector<ligne_fausse> lignes, int echec_apres = -1);

#endif  // KELVANE_FUZZ_OCILIB_FAUX_H_
