// The one reader of every section. A section is a row (section_decrite):
// its queries, how its rows make objects, and the functions that give an
// object's checksummed text and definition. The reader runs the query,
// groups the rows into objects, asks the rules of -f: of each object, shows
// the progress, checksums and writes the objects kept, and prints the
// section's console lines.
#ifndef KELVANE_IMAGE_LECTEUR_SECTIONS_H_
#define KELVANE_IMAGE_LECTEUR_SECTIONS_H_

#include <string>
#include <vector>

#include "image/contexte_section.h"
#include "image/destination.h"
#include "image/requetes.h"

// A row as fetched: column k at index k - 1, NULL as the empty text, the
// LONG column whole. The query gives the count of its columns
// (colonnes_choisies of the form sent).
using rang_lu = std::vector<std::string>;

// Column `k` of the row `v`, counted from 1 as the query selects it.
inline const std::string& colonne_lue(const rang_lu& v, unsigned int k) { return v[k - 1]; }

struct section_decrite;

// Appends to `texte` what the checksum covers of the row `v`; `debut` while
// no earlier row of its object gave any text.
using texte_rang = void (*)(const section_decrite& s, const rang_lu& v, bool debut,
                            const contexte_section& contexte, std::string& texte);

// -s: appends to `corps` (with ajouter_lignes) the definition of the object
// of the rows `rangs`.
using definition_objet = void (*)(const section_decrite& s, const std::vector<rang_lu>& rangs,
                                  const contexte_section& contexte, std::string& corps);

// The name of an object of the rows `rangs`, made once it is read; false
// when the object is left out of the section.
using nom_objet = bool (*)(const std::vector<rang_lu>& rangs, std::string& nom);

// How the rows of a section's query make its objects.
enum class regroupement {
  // Consecutive rows of one column 1 make one object, named by it as fetched.
  par_nom,
  // Each row is one object, named by the canonical text of its column 1.
  par_rang,
  // Consecutive rows of one column 1 and column 2 make one object, named by
  // the section's `nommer` once read. Objects whose names coincide are one,
  // written where the first stands, checksummed over their rows taken in the
  // byte order of each one's canonical text.
  nommes_a_la_fin,
};

// The fetch settings of a query, sent before it runs.
struct reglages_lecture {
  unsigned int lot = 2000;         // rows fetched and prefetched at once
  unsigned int memoire = 200000;   // prefetch memory, in bytes
  bool long_en_dernier = false;    // the LONG size set after the others, not before
};

struct section_decrite {
  int section;
  requete_section requete;
  regroupement objets;
  texte_rang texte;
  definition_objet definition;
  unsigned int colonne_long = 0;  // the LONG column, read whole; 0 if none
  reglages_lecture reglages = {};
  nom_objet nommer = nullptr;     // nommes_a_la_fin only
  // In the columns' texts (see section_colonnes.h): a column holding an
  // owner, counted as empty when it holds the schema's; 0 if none.
  unsigned int colonne_proprietaire = 0;
  bool long_sans_qualification = false;  // the owner's qualifier removed from the LONG column
  bool long_sans_identites = false;      // identity sequences' numbers taken out of it
  // Its views are those of Oracle 12.2: on an older server, which refuses
  // its query for an unknown column or view, the section is left out.
  bool vues_depuis_12_2 = false;

  constexpr section_decrite avec_long(unsigned int colonne) const {
    section_decrite s = *this;
    s.colonne_long = colonne;
    return s;
  }
  constexpr section_decrite reglee(reglages_lecture r) const {
    section_decrite s = *this;
    s.reglages = r;
    return s;
  }
  constexpr section_decrite nommee_par(nom_objet f) const {
    section_decrite s = *this;
    s.objets = regroupement::nommes_a_la_fin;
    s.nommer = f;
    return s;
  }
  constexpr section_decrite avec_proprietaire(unsigned int colonne) const {
    section_decrite s = *this;
    s.colonne_proprietaire = colonne;
    return s;
  }
  constexpr section_decrite sans_qualification() const {
    section_decrite s = *this;
    s.long_sans_qualification = true;
    return s;
  }
  constexpr section_decrite sans_identites() const {
    section_decrite s = *this;
    s.long_sans_identites = true;
    return s;
  }
  constexpr section_decrite depuis_12_2() const {
    section_decrite s = *this;
    s.vues_depuis_12_2 = true;
    return s;
  }
};

// What became of a section.
enum class lecture_section {
  lue,        // read whole
  en_echec,   // its query could not be run or read to its end
  trop_tot,   // left out: a server older than its views (`vues_depuis_12_2`)
};

// Writes the section `s` into `d`, each object kept by the rules with its
// checksum (and with -s its definition), each one left out as a mark of its
// place. On a failure the error is printed, and the objects read until
// then are written. A section `vues_depuis_12_2` whose query the server refuses for
// an unknown column or view (ORA-00904, ORA-00942) is left out of `d`
// whole, with a line saying so.
lecture_section lire_section(const section_decrite& s, destination& d, const contexte_section& contexte);

#endif  // KELVANE_IMAGE_LECTEUR_SECTIONS_H_
