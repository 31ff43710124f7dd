// Reading a definitions file (-s) back, one object at a time.
#ifndef KELVANE_COMPARAISON_LECTURE_DEFINITIONS_H_
#define KELVANE_COMPARAISON_LECTURE_DEFINITIONS_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// For each object of the file `nom`, in its order: `voulu` is asked
// whether its lines are needed (section index, name, checksum); if so,
// `recevoir` gets them. Objects of unknown sections and malformed header
// lines are passed over with their lines, and so is every line of a kind
// this version does not know. Returns 1 when the file was read to its end,
// 0 when it cannot be opened or read or is not a definitions file of this
// format.
int lire_definitions(const std::string& nom,
                     const std::function<bool(int, const std::string&, uint32_t)>& voulu,
                     const std::function<void(int, const std::string&, uint32_t,
                                              std::vector<std::string>&)>& recevoir);

// The same, but `recevoir` gets of each object wanted a 64-bit hash of its
// lines as the file holds them: two definitions that differ in any byte
// have different hashes but by a chance of about one in 2^64.
int lire_empreintes_definitions(const std::string& nom,
                                const std::function<bool(int, const std::string&, uint32_t)>& voulu,
                                const std::function<void(uint64_t)>& recevoir);

#endif  // KELVANE_COMPARAISON_LECTURE_DEFINITIONS_H_
