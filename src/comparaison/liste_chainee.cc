#include "comparaison/liste_chainee.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "commun/affichage.h"
#include "commun/messages.h"
#include "image/fichier_image.h"

namespace {

// Names that egaux holds equal must hash alike, or trouver would miss them. The shift folds high
// bits into the low 32, the only ones the table keeps.
size_t hacher(std::string_view nom) {
  const uint64_t h = empreinte(nom, true);
  return static_cast<size_t>(h ^ (h >> 29));
}

bool egaux(std::string_view a, std::string_view b) {
  return a.size() == b.size() && comparer_noms(a, b) == 0;
}

// A new element whose name `nom` is already in the list's storage.
element* nouvel_element_stocke(liste& l, std::string_view nom) {
  const size_t rang = l.elements.size();
  l.elements.emplace_back();
  element* e = &l.elements.back();
  e->nom = nom;
  e->rang = static_cast<uint32_t>(rang);
  return e;
}

element* nouvel_element(liste& l, std::string_view nom) { return nouvel_element_stocke(l, l.noms.stocker(nom)); }

// Notes that an entry of the file names `e` exactly.
void noter_nomme(liste& l, const element& e) {
  if (e.rang >= l.nommes.size()) l.nommes.resize(l.elements.size(), false);
  l.nommes[e.rang] = true;
}

// The chain has changed in a way the index does not follow: build it anew.
void reconstruire_index(liste& l) {
  l.par_nom.vider();
  l.records_base.clear();
  l.records_fichier.clear();
  element* precedent = nullptr;
  for (element* e = l.premier; e != nullptr; e = e->suivant) {
    l.par_nom.inserer(e);
    if (l.records_base.empty() || comparer_noms(e->nom, l.records_base.back().first->nom) > 0)
      l.records_base.emplace_back(e, precedent);
    precedent = e;
  }
  l.queue = precedent;
}

// `dernier` is the element after which the next database entry is linked, while `queue` is the end
// of the whole chain; they part once file entries are added at the end.
void ajouter_de_la_base(liste& l, element* e) {
  if (l.premier == nullptr) {
    l.premier = l.dernier = e;
  } else {
    e->suivant = l.dernier->suivant;
    l.dernier->suivant = e;
    l.dernier = e;
  }
  if (l.fusion_commencee || e->suivant != nullptr) {
    // Only a database entry that comes after file entries lands here.
    reconstruire_index(l);
    return;
  }
  // The names are indexed only once the merge begins (indexer_les_noms).
  element* precedent = l.queue;
  l.queue = e;
  if (l.records_base.empty() || comparer_noms(e->nom, l.records_base.back().first->nom) > 0)
    l.records_base.emplace_back(e, precedent);
}

// The name table of the database's elements, made in one go when the first
// file entry comes: until then the elements are in the chain's order in
// their storage, and their number is known.
void indexer_les_noms(liste& l) {
  l.par_nom.reserver(l.elements.size());
  // By groups, each group's slots asked of the memory before any is used.
  constexpr size_t kGroupe = 16;
  uint32_t empreintes[kGroupe];
  auto it = l.elements.begin();
  while (it != l.elements.end()) {
    auto debut = it;
    size_t n = 0;
    for (; n < kGroupe && it != l.elements.end(); ++n, ++it) {
      empreintes[n] = static_cast<uint32_t>(hacher(it->nom));
      l.par_nom.preparer(empreintes[n]);
    }
    for (size_t k = 0; k < n; ++k, ++debut) l.par_nom.inserer(&*debut, empreintes[k]);
  }
}

// Places the new file element `e`, whose name no element bears, right before
// the first element greater than it, or at the end.
void placer_du_fichier(liste& l, element* e) {
  if (l.premier == nullptr) {
    l.premier = l.dernier = l.queue = e;
    l.records_fichier.emplace(e, nullptr);
    l.par_nom.inserer(e);
    return;
  }
  // The least record greater than the name, among either kind.
  auto base = std::upper_bound(
      l.records_base.begin(), l.records_base.end(), e->nom,
      [](std::string_view nom, const std::pair<element*, element*>& r) { return comparer_noms(nom, r.first->nom) < 0; });
  auto fichier = l.records_fichier.upper_bound(e);
  element** precedent_du_superieur = nullptr;
  element* superieur = nullptr;
  if (base != l.records_base.end()) {
    superieur = base->first;
    precedent_du_superieur = &base->second;
  }
  if (fichier != l.records_fichier.end() &&
      (superieur == nullptr || comparer_noms(fichier->first->nom, superieur->nom) < 0)) {
    superieur = fichier->first;
    precedent_du_superieur = &fichier->second;
  }

  if (superieur == nullptr) {
    element* precedent = l.queue;
    precedent->suivant = e;
    l.queue = e;
    l.records_fichier.emplace_hint(l.records_fichier.end(), e, precedent);
  } else {
    element* precedent = *precedent_du_superieur;
    e->suivant = superieur;
    if (precedent != nullptr) {
      precedent->suivant = e;
    } else {
      l.premier = e;
    }
    *precedent_du_superieur = e;
    l.records_fichier.emplace_hint(fichier, e, precedent);
  }
  l.par_nom.inserer(e);
}

// An entry lost for want of memory: said, and the index made anew if the
// element `lie` was already in the chain.
void manque_de_memoire(liste& l, const element* lie) {
  afficher(msg::kAllocation);
  if (lie == nullptr) return;
  try {
    reconstruire_index(l);
  } catch (const std::bad_alloc&) {
  }
}

// Merges a file entry of checksum `crc` into `meme`, which it names exactly
// when `exact`.
void fusionner(liste& l, element& meme, uint32_t crc, bool exact) {
  meme.presence += 2;
  meme.crc_fichier = crc;
  if (exact) noter_nomme(l, meme);
}

}  // namespace

namespace detail {

std::string_view reserve_noms::stocker(std::string_view nom) {
  constexpr size_t kTailleBloc = 65536;
  // Without this, an empty name on a fresh store would go on to blocs_.back() with no block there.
  if (nom.empty()) return std::string_view();
  if (nom.size() >= kTailleBloc) {
    // A long name gets a block of its own, put before the one being filled.
    std::unique_ptr<char[]> bloc(new char[nom.size()]);
    std::memcpy(bloc.get(), nom.data(), nom.size());
    const std::string_view place(bloc.get(), nom.size());
    // The last block must remain the one that `libre_` describes. When there is none yet, `libre_`
    // is 0, so the next short name opens a block of its own.
    blocs_.insert(blocs_.empty() ? blocs_.end() : blocs_.end() - 1, std::move(bloc));
    return place;
  }
  if (nom.size() > libre_) {
    blocs_.emplace_back(new char[kTailleBloc]);
    libre_ = kTailleBloc;
  }
  // After "EMP" and "DEPT", `libre_` is 65529 and the next name starts at offset 7.
  char* place = blocs_.back().get() + (kTailleBloc - libre_);
  std::memcpy(place, nom.data(), nom.size());
  libre_ -= nom.size();
  return std::string_view(place, nom.size());
}

void reserve_noms::vider() {
  blocs_.clear();
  libre_ = 0;
}

namespace {

// Of the elements in the probe sequence of `nom` that `retenu` takes, the
// one made first.
template <typename Filtre>
element* chercher(const std::vector<uint64_t>& cases, std::string_view nom, std::deque<element>& elements,
                  Filtre retenu) {
  if (cases.empty()) return nullptr;
  const uint32_t empreinte = static_cast<uint32_t>(hacher(nom));
  const size_t masque = cases.size() - 1;
  element* trouve = nullptr;
  for (size_t i = empreinte & masque;; i = (i + 1) & masque) {
    const uint64_t c = cases[i];
    if (c == 0) return trouve;
    if (static_cast<uint32_t>(c >> 32) != empreinte) continue;
    element* e = &elements[static_cast<uint32_t>(c) - 1u];
    if ((trouve == nullptr || e->rang < trouve->rang) && retenu(*e)) trouve = e;
  }
}

}  // namespace

element* table_noms::trouver_exact(std::string_view nom, std::deque<element>& elements) const {
  return chercher(cases_, nom, elements, [nom](const element& e) { return e.nom == nom; });
}

element* table_noms::trouver_sans_casse(std::string_view nom, std::deque<element>& elements,
                                        const std::vector<bool>& nommes) const {
  return chercher(cases_, nom, elements, [&](const element& e) {
    return vu_en_base(e) && !(e.rang < nommes.size() && nommes[e.rang]) && egaux(e.nom, nom);
  });
}

void table_noms::inserer(const element* e) { inserer(e, static_cast<uint32_t>(hacher(e->nom))); }

void table_noms::preparer(uint32_t empreinte) const {
  if (!cases_.empty()) __builtin_prefetch(&cases_[empreinte & (cases_.size() - 1)], 1);
}

void table_noms::inserer(const element* e, uint32_t empreinte) {
  if ((nombre_ + 1) * 2 > cases_.size()) agrandir();
  const size_t masque = cases_.size() - 1;
  size_t i = empreinte & masque;
  while (cases_[i] != 0) i = (i + 1) & masque;
  cases_[i] = (static_cast<uint64_t>(empreinte) << 32) | (static_cast<uint64_t>(e->rang) + 1u);
  ++nombre_;
}

void table_noms::agrandir() {
  // Allocated before the swap, so a failure leaves the table as it was.
  std::vector<uint64_t> anciennes(cases_.empty() ? 64 : cases_.size() * 2, 0);
  anciennes.swap(cases_);
  const size_t masque = cases_.size() - 1;
  for (const uint64_t c : anciennes) {
    if (c == 0) continue;
    // The slot follows from the stored hash: no element is read.
    size_t i = static_cast<uint32_t>(c >> 32) & masque;
    while (cases_[i] != 0) i = (i + 1) & masque;
    cases_[i] = c;
  }
}

void table_noms::reserver(size_t nombre) {
  if (!cases_.empty()) return;
  // The size must be a power of two for the mask to work: 100 names need 200 slots and get 256.
  size_t taille = 64;
  while (taille < 2 * nombre) taille *= 2;
  cases_.assign(taille, 0);
}

void table_noms::vider() {
  cases_.clear();
  cases_.shrink_to_fit();
  nombre_ = 0;
}

bool nom_inferieur::operator()(const element* a, const element* b) const {
  return comparer_noms(a->nom, b->nom) < 0;
}

}  // namespace detail

void liste_vider(liste& l) {
  l.premier = l.dernier = l.queue = nullptr;
  l.fusion_commencee = false;
  l.par_nom.vider();
  l.records_base.clear();
  l.records_base.shrink_to_fit();
  l.records_fichier.clear();
  std::vector<detail::entree_differee>().swap(l.differees);
  std::vector<bool>().swap(l.nommes);
  l.elements.clear();
  l.elements.shrink_to_fit();
  l.noms.vider();
}

void liste_ajouter(liste& l, std::string_view nom, uint32_t crc, origine _index, bool laisse) {
  element* lie = nullptr;  // linked into the chain, its index perhaps not yet
  try {
    if (_index == origine::fichier) {
      if (!l.fusion_commencee) {
        l.fusion_commencee = true;
        indexer_les_noms(l);
      }
      if (element* meme = l.par_nom.trouver_exact(nom, l.elements)) {
        fusionner(l, *meme, crc, true);
        return;
      }
      l.differees.push_back({l.noms.stocker(nom), crc, laisse});
    } else {
      // A database entry after file entries (which a run never makes) comes
      // after those that wait.
      if (!l.differees.empty()) liste_terminer_fusion(l);
      element* e = nouvel_element(l, nom);
      e->presence = 1 | (laisse ? kLaisse : 0);
      e->crc_base = crc;
      lie = e;
      ajouter_de_la_base(l, e);
    }
  } catch (const std::bad_alloc&) {
    manque_de_memoire(l, lie);
  }
}

void liste_terminer_fusion(liste& l) {
  std::vector<detail::entree_differee> differees;
  differees.swap(l.differees);
  for (const detail::entree_differee& d : differees) {
    element* lie = nullptr;
    try {
      if (element* meme = l.par_nom.trouver_exact(d.nom, l.elements)) {
        fusionner(l, *meme, d.crc, true);
        continue;
      }
      if (element* meme = l.par_nom.trouver_sans_casse(d.nom, l.elements, l.nommes)) {
        fusionner(l, *meme, d.crc, false);
        continue;
      }
      element* e = nouvel_element_stocke(l, d.nom);
      e->presence = 2 | (d.laisse ? kLaisse : 0);
      e->crc_fichier = d.crc;
      lie = e;
      placer_du_fichier(l, e);
    } catch (const std::bad_alloc&) {
      manque_de_memoire(l, lie);
    }
  }
}

element* liste_element_du_fichier(liste& l, std::string_view nom) {
  if (element* e = l.par_nom.trouver_exact(nom, l.elements)) return e;
  return l.par_nom.trouver_sans_casse(nom, l.elements, l.nommes);
}

element* liste_element_nomme(liste& l, std::string_view nom) { return l.par_nom.trouver_exact(nom, l.elements); }

// Only a hint to the processor: it changes nothing in the list, and does nothing while the name
// table is empty.
void liste_preparer(const liste& l, std::string_view nom) {
  l.par_nom.preparer(static_cast<uint32_t>(hacher(nom)));
}

void liste_liberer(liste& l) { liste_vider(l); }

etat_objet etat(const element& e) {
  if ((e.presence & kLaisse) != 0) return etat_objet::laisse;
  switch (e.presence & ~kTexteSeul) {
    case 1: return etat_objet::seulement_base;
    case 2: return etat_objet::seulement_fichier;
    case 3:
      if (e.crc_base != e.crc_fichier) return etat_objet::modifie;
      return (e.presence & kTexteSeul) != 0 ? etat_objet::texte_seul : etat_objet::identique;
    default: return etat_objet::identique;
  }
}

void ajouter_sommes_difference(const element& e, std::string& sortie) {
  const etat_objet s = etat(e);
  if (s == etat_objet::seulement_base) {
    ajouter_hexa8(e.crc_base, sortie);
    sortie += "\t(pas dans fichier)";
  } else if (s == etat_objet::seulement_fichier) {
    ajouter_hexa8(e.crc_fichier, sortie);
    sortie += "\t(pas dans BDD)";
  } else {
    ajouter_hexa8(e.crc_base, sortie);
    sortie += " (BDD)\t";
    ajouter_hexa8(e.crc_fichier, sortie);
    sortie += " (Fichier)";
    if (s == etat_objet::texte_seul) sortie += "\t(texte seul)";
  }
}

std::string sommes_difference(const element& e) {
  std::string texte;
  ajouter_sommes_difference(e, texte);
  return texte;
}

int liste_ecrire_differences(const liste& l, const std::string& section, fichier_sortie& fichier) {
  int nombre = 0;
  // The lines go out in pieces of some size, not one by one.
  constexpr size_t kMorceau = 1 << 16;
  std::string texte;
  texte.reserve(kMorceau + 256);
  for (const element* e = l.premier; e != nullptr; e = e->suivant) {
    if (!element_differe(*e)) continue;
    // Written with the first difference, so a section without any adds nothing to the file.
    if (nombre == 0) texte += "\n\n[" + section + "]\n\n";
    texte.append(e->nom);
    texte += '\t';
    ajouter_sommes_difference(*e, texte);
    texte += '\n';
    ++nombre;
    // The 256 spare bytes reserved above leave room for the line that crosses the limit, usually
    // without reallocating.
    if (texte.size() >= kMorceau) {
      sortie_ecrire(fichier, texte);
      texte.clear();
    }
  }
  sortie_ecrire(fichier, texte);
  return nombre;
}
