#include "image/lecteur_sections.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "image/canonique.h"
#include "image/console_section.h"
#include "image/crc32.h"
#include "image/lecture_oci.h"
#include "image/section_image.h"

using namespace ocilib;

namespace {

// The longest LONG value read whole.
constexpr unsigned int kTailleLong = 1000000;

// The object that the rows read so far make.
struct objet_lu {
  std::string cle;          // what its rows share; its name unless named at the end
  bool garde = false;       // whether the rules keep it (always, until named at the end)
  uint32_t crc = 0;         // the checksum of its rows' texts
  std::size_t longueur = 0; // how many bytes of text its rows gave
  std::string texte;        // named at the end: its rows' texts, one after the other
  std::vector<rang_lu> rangs;  // with -s, or named at the end: its rows
};

// The objects named at the end of their section, kept until then, since a
// later one may bear the name of an earlier one.
struct objets_nommes {
  struct morceau {
    std::string texte;   // the rows' canonical texts of one object
    std::string corps;   // -s: its definition, as the file holds it
    bool operator<(const morceau& autre) const { return texte < autre.texte; }
  };
  struct objet {
    std::string nom;
    bool garde;  // whether the rules keep it
    std::vector<morceau> morceaux;
  };
  std::vector<objet> objets;
  std::unordered_map<std::string, std::size_t> par_nom;
};

void regler(OCI_Statement* stmt, const section_decrite& s) {
  const bool avec_long = s.colonne_long != 0;
  if (avec_long && !s.reglages.long_en_dernier) OCI_SetLongMaxSize(stmt, kTailleLong);
  OCI_SetFetchSize(stmt, s.reglages.lot);
  OCI_SetPrefetchSize(stmt, s.reglages.lot);
  OCI_SetPrefetchMemory(stmt, s.reglages.memoire);
  if (avec_long && s.reglages.long_en_dernier) OCI_SetLongMaxSize(stmt, kTailleLong);
}

void lire_rang(curseur& c, unsigned int colonne_long, rang_lu& v) {
  for (unsigned int k = 1; k <= v.size(); ++k) {
    const std::string_view t = k == colonne_long ? curseur_long(c, k) : curseur_texte(c, k);
    v[k - 1].assign(t.data(), t.size());
  }
}

// What the rows of the object of the row `v` share.
std::string cle_de(const section_decrite& s, const rang_lu& v) {
  switch (s.objets) {
    case regroupement::par_nom:
      break;
    case regroupement::par_rang:
      return normaliser(colonne_lue(v, 1));
    case regroupement::nommes_a_la_fin:
      return colonne_lue(v, 1) + '\0' + colonne_lue(v, 2);
  }
  return colonne_lue(v, 1);
}

// Whether the row `v` belongs to the object `o` read until then.
bool du_meme_objet(const section_decrite& s, const rang_lu& v, const objet_lu& o) {
  switch (s.objets) {
    case regroupement::par_nom:
      return colonne_lue(v, 1) == o.cle;
    case regroupement::par_rang:
      return false;
    case regroupement::nommes_a_la_fin:
      return cle_de(s, v) == o.cle;
  }
  return false;
}

// Names the object `o`, read whole, and puts it with those of the same name.
void nommer(const section_decrite& s, objet_lu& o, objets_nommes& nommes, destination& d,
            const contexte_section& contexte) {
  std::string nom;
  if (!s.nommer(o.rangs, nom)) return;
  auto [it, nouveau] = nommes.par_nom.emplace(nom, nommes.objets.size());
  if (nouveau) {
    const bool garde = destination_garder(d, s.section, nom);
    if (garde) afficher_progression(kNomsSections[s.section], nom, contexte.silencieux);
    nommes.objets.push_back({nom, garde, {}});
  }
  objets_nommes::objet& objet = nommes.objets[it->second];
  if (!objet.garde) return;
  std::string corps;
  if (contexte.definitions) s.definition(s, o.rangs, contexte, corps);
  objet.morceaux.push_back({std::move(o.texte), std::move(corps)});
}

// Writes the objects named at the end, each where its name first stood.
int ecrire_nommes(const section_decrite& s, objets_nommes& nommes, destination& d) {
  int nombre = 0;
  for (objets_nommes::objet& objet : nommes.objets) {
    if (!objet.garde) {
      destination_ecrire(d, s.section, objet.nom, 0, {}, false);
      continue;
    }
    std::stable_sort(objet.morceaux.begin(), objet.morceaux.end());
    uint32_t crc = 0;
    std::string corps;
    for (const objets_nommes::morceau& m : objet.morceaux) {
      crc = crc32_maj(crc, m.texte);
      corps += m.corps;
    }
    destination_ecrire(d, s.section, objet.nom, crc, corps, true);
    ++nombre;
  }
  return nombre;
}

// Creates the cursor of `s` with its settings and runs its query. False,
// with the cursor's error set, on failure.
bool executer_section(curseur& c, const section_decrite& s, const contexte_section& contexte) {
  if (!curseur_creer(c, contexte.connexion)) return false;
  regler(c.stmt, s);
  return curseur_executer(c, s.requete, contexte);
}

// Whether the refusal `e` of the query of `s` says that the server is older
// than the section's views: an unknown column or view.
bool serveur_trop_ancien(const section_decrite& s, const erreur_oci& e) {
  return s.vues_depuis_12_2 && (e.code == 904 || e.code == 942);
}

}  // namespace

lecture_section lire_section(const section_decrite& s, destination& d, const contexte_section& contexte) {
  const std::string nom_section = kNomsSections[s.section];
  const bool a_la_fin = s.objets == regroupement::nommes_a_la_fin;
  const bool garder_rangs = contexte.definitions || a_la_fin;
  int nombre = 0;
  objet_lu o;
  bool en_cours = false;
  objets_nommes nommes;

  const auto terminer = [&]() {
    if (!en_cours) return;
    en_cours = false;
    if (a_la_fin) {
      nommer(s, o, nommes, d, contexte);
      return;
    }
    std::string corps;
    if (o.garde && contexte.definitions) s.definition(s, o.rangs, contexte, corps);
    destination_ecrire(d, s.section, o.cle, o.crc, corps, o.garde);
    if (o.garde) ++nombre;
  };

  curseur c;
  const bool executee = executer_section(c, s, contexte);
  if (!executee && serveur_trop_ancien(s, c.erreur)) {
    curseur_liberer(c);
    afficher_section_non_lue(nom_section, c.erreur);
    return lecture_section::trop_tot;
  }
  destination_section(d, s.section);
  if (executee) {
    rang_lu v(colonnes_choisies(requete_envoyee(s.requete, contexte)));
    std::string texte;
    while (curseur_suivant(c)) {
      lire_rang(c, s.colonne_long, v);
      if (!en_cours || !du_meme_objet(s, v, o)) {
        terminer();
        o.cle = cle_de(s, v);
        o.crc = 0;
        o.longueur = 0;
        o.texte.clear();
        o.rangs.clear();
        o.garde = a_la_fin || destination_garder(d, s.section, o.cle);
        if (o.garde && !a_la_fin) afficher_progression(nom_section, o.cle, contexte.silencieux);
        en_cours = true;
      }
      if (!o.garde) continue;
      texte.clear();
      s.texte(s, v, o.longueur == 0, contexte, texte);
      o.longueur += texte.size();
      if (a_la_fin) {
        o.texte += texte;
      } else {
        o.crc = crc32_maj(o.crc, texte);
      }
      if (garder_rangs) o.rangs.push_back(v);
    }
  }
  curseur_liberer(c);
  terminer();
  nombre += ecrire_nommes(s, nommes, d);
  afficher_fin_section(nom_section, nombre, c.erreur, contexte.silencieux);
  return c.erreur.survenue ? lecture_section::en_echec : lecture_section::lue;
}
