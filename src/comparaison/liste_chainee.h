// The objects of one section in comparison mode: those read from the
// database, in the order they were read, with the entries of the previous
// image merged in by name without regard to case.
#ifndef KELVANE_COMPARAISON_LISTE_CHAINEE_H_
#define KELVANE_COMPARAISON_LISTE_CHAINEE_H_

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

#include "plateforme/fichier_sortie.h"

struct element {
  std::string nom;           // as it came first: from the database, else from the file
  uint32_t crc_base = 0;     // checksum read from the database, 0 if none
  uint32_t crc_fichier = 0;  // checksum of the file's last entry of this name, 0 if none
  int32_t presence = 0;      // 1 database only, 2 file only, 3 both; +2 per further file entry
  element* suivant = nullptr;
};

// Names compared as _strcmpi does in the C locale: A to Z as a to z, every
// other byte as itself, unsigned, a start before the longer text.
int comparer_noms(const std::string& a, const std::string& b);

namespace detail {
struct hache_nom {
  size_t operator()(const element* e) const;
};
struct noms_egaux {
  bool operator()(const element* a, const element* b) const;
};
struct nom_inferieur {
  bool operator()(const element* a, const element* b) const;
};
}  // namespace detail

struct liste {
  element* premier = nullptr;
  // Where the next database entry goes: the last one appended, or the
  // element that a file entry put into an empty list.
  element* dernier = nullptr;

  // The index beside the chain, which makes each entry cost O(log n):
  element* queue = nullptr;  // the last element of the chain
  bool fusion_commencee = false;
  // For each name (without regard to case), the first element of the chain
  // that bears it.
  std::unordered_set<element*, detail::hache_nom, detail::noms_egaux> par_nom;
  // The elements greater than every element before them in the chain, each
  // with the element just before it (null for premier). They rise along the
  // chain, so the first element greater than a name is the least of them
  // that is greater.
  std::map<element*, element*, detail::nom_inferieur> records;

  liste() = default;
  liste(const liste&) = delete;
  liste& operator=(const liste&) = delete;
  ~liste();
};

// Makes `l` empty without freeing anything (a new list, or one already freed).
void liste_vider(liste& l);

// `_index` 1: appends an object read from the database after `dernier`.
// `_index` 2: merges an entry of the previous image: into the first element
// of the same name, or as a new element placed before the first element
// whose name is greater (at the end if none is). An element that cannot be
// allocated is reported ("Erreur d'allocation memoire") and the entry lost.
void liste_ajouter(liste& l, const std::string& nom, uint32_t crc, int _index);

// Frees every element of `l`, which is left empty.
void liste_liberer(liste& l);

// Writes into `fichier` the block of the section `section` if `l` holds
// differences: one line per element seen on one side only, or on both with
// different checksums. Returns the number of lines.
int liste_ecrire_differences(const liste& l, const std::string& section, fichier_sortie& fichier);

#endif  // KELVANE_COMPARAISON_LISTE_CHAINEE_H_
