// The objects of one section in comparison mode: those read from the
// database, in the order they were read, with the entries of the previous
// image merged in by name: exactly, else without regard to case.
#ifndef KELVANE_COMPARAISON_LISTE_CHAINEE_H_
#define KELVANE_COMPARAISON_LISTE_CHAINEE_H_

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commun/noms.h"
#include "plateforme/fichier_sortie.h"

// The mark of an element that the rules of -f: leave out: it holds its
// place in the list, so that the others stand where they would without
// rules, and makes no difference.
constexpr int32_t kLaisse = INT32_C(1) << 30;

// The mark of an element that has the same checksum on both sides and a
// definition that differs (-s), set once the lists are complete.
constexpr int32_t kTexteSeul = INT32_C(1) << 29;

struct element {
  std::string_view nom;      // as it came first: from the database, else from the file
  uint32_t crc_base = 0;     // checksum read from the database, 0 if none
  uint32_t crc_fichier = 0;  // checksum of the file's last entry of this name, 0 if none
  // 1 database only, 2 file only, 3 both; +2 per further file entry; with
  // kLaisse when the rules of -f: leave it out, kTexteSeul when only its
  // definition differs.
  int32_t presence = 0;
  uint32_t rang = 0;         // its place in its list's storage
  element* suivant = nullptr;
};

namespace detail {

// Storage for the names of a list's elements, freed all together.
class reserve_noms {
 public:
  std::string_view stocker(std::string_view nom);
  void vider();

 private:
  std::vector<std::unique_ptr<char[]>> blocs_;
  size_t libre_ = 0;  // bytes left at the end of the last block
};

// The elements of `elements` by name, every one of them.
class table_noms {
 public:
  // Of the elements named exactly `nom`, the one made first; null if none.
  element* trouver_exact(std::string_view nom, std::deque<element>& elements) const;
  // Of the elements read from the database whose name is `nom` without
  // regard to case and whose place is not marked in `nommes`, the one made
  // first; null if none.
  element* trouver_sans_casse(std::string_view nom, std::deque<element>& elements,
                              const std::vector<bool>& nommes) const;
  void inserer(const element* e);
  // The same, given the hash of its name.
  void inserer(const element* e, uint32_t empreinte);
  // Asks the memory for the slot of that hash, soon to be used.
  void preparer(uint32_t empreinte) const;
  // Makes room for `nombre` names at once, in an empty table.
  void reserver(size_t nombre);
  void vider();

 private:
  void agrandir();
  // A slot holds the hash of a name without regard to case (whose low bits
  // also give the slot) and the place of its element plus one, 0 when free:
  // a probe reads an element only when the hashes match, a growth reads
  // none. At most half the slots are used.
  std::vector<uint64_t> cases_;
  size_t nombre_ = 0;
};

// A file entry that no element bore exactly its name when it came.
struct entree_differee {
  std::string_view nom;  // in the list's storage of names
  uint32_t crc = 0;
  bool laisse = false;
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

  // Storage of the elements, freed all together.
  std::deque<element> elements;
  detail::reserve_noms noms;

  // The index beside the chain, which makes each entry cost O(1) or O(log n)
  // (the name table is made when the merge begins):
  element* queue = nullptr;  // the last element of the chain
  bool fusion_commencee = false;
  detail::table_noms par_nom;
  // The file entries that wait for the end of the file, and by place in
  // storage the elements that an entry of the file names exactly.
  std::vector<detail::entree_differee> differees;
  std::vector<bool> nommes;
  // The records: the elements greater than every element before them in the
  // chain, each with the element just before it (null for premier). They
  // rise along the chain, so the first element greater than a name is the
  // least record greater than it. Those of the database come in order and
  // are kept in a vector; those that file entries add, in a tree.
  std::vector<std::pair<element*, element*>> records_base;
  std::map<element*, element*, detail::nom_inferieur> records_fichier;

  liste() = default;
  liste(const liste&) = delete;
  liste& operator=(const liste&) = delete;
};

// Makes `l` empty.
void liste_vider(liste& l);

// Where an entry of a list comes from.
enum class origine : int { base = 1, fichier = 2 };

// `_index` origine::base: appends an object read from the database after
// `dernier`.
// `_index` origine::fichier: merges an entry of the previous image into the
// element of exactly its name (the first made, if several are); an entry
// that none bears waits for liste_terminer_fusion. An element that cannot
// be allocated is reported ("Erreur d'allocation memoire") and the entry
// lost. An entry that the rules leave out (`laisse`) is marked so; all the
// entries of one name are, or none.
void liste_ajouter(liste& l, std::string_view nom, uint32_t crc, origine _index, bool laisse = false);

// Once every entry of the file is in: merges each waiting entry, in the
// file's order, into the element of exactly its name, else into the first
// element read from the database whose name is its own without regard to
// case and that no entry of the file names exactly, else into a new
// element placed before the first element whose name is greater (at the end
// if none is). So twins such as JOURNAL and "Journal" meet their own
// spelling, and a file whose names differ in case only from the database's
// merges as if they were the same.
void liste_terminer_fusion(liste& l);

// Once the file is merged: the element that a file entry named `nom` went
// to, and the element of exactly the name `nom` (the first made); null if
// none.
element* liste_element_du_fichier(liste& l, std::string_view nom);
element* liste_element_nomme(liste& l, std::string_view nom);

// Asks the memory for what merging a file entry named `nom` will read, so
// that it is there when liste_ajouter comes; changes nothing.
void liste_preparer(const liste& l, std::string_view nom);

// Frees every element of `l`, which is left empty.
void liste_liberer(liste& l);

// What the comparison makes of an element, read from its counts here and
// nowhere else: a line of the difference file for each state but `identique`
// and `laisse`.
enum class etat_objet {
  identique,         // no line: the same on both sides, or seen more than once in the file
  modifie,           // once on each side, with different checksums
  texte_seul,        // once on each side, the same checksum, the definitions different (-s)
  seulement_base,    // in the database only, once
  seulement_fichier, // in the file only, once
  laisse,            // left out by the rules of -f:
};
etat_objet etat(const element& e);

// Whether the database holds `e`, and whether the file holds it (once or
// more), whatever the comparison makes of it.
inline bool vu_en_base(const element& e) { return (e.presence & 1) != 0; }
inline bool vu_dans_fichier(const element& e) { return (e.presence & ~(kLaisse | kTexteSeul)) >= 2; }

// Whether `e` makes a line of the difference file: seen on one side only,
// or once on each with different checksums or definitions.
inline bool element_differe(const element& e) {
  const etat_objet s = etat(e);
  return s != etat_objet::identique && s != etat_objet::laisse;
}

// The checksums of that line as the difference file shows them:
// "crc\t(pas dans fichier)", "crc\t(pas dans BDD)" or "crc (BDD)\tcrc (Fichier)",
// that followed by "\t(texte seul)" when only the definitions differ.
std::string sommes_difference(const element& e);
void ajouter_sommes_difference(const element& e, std::string& sortie);

// Writes into `fichier` the block of the section `section` if `l` holds
// differences: one line per element seen on one side only, or on both with
// different checksums. Returns the number of lines.
int liste_ecrire_differences(const liste& l, const std::string& section, fichier_sortie& fichier);

#endif  // KELVANE_COMPARAISON_LISTE_CHAINEE_H_
