#include "comparaison/liste_chainee.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "commun/affichage.h"
#include "commun/messages.h"
#include "image/fichier_image.h"

namespace {

size_t hacher(std::string_view nom) {
  const uint64_t h = empreinte(nom, true);
  return static_cast<size_t>(h ^ (h >> 29));
}

bool egaux(std::string_view a, std::string_view b) {
  return a.size() == b.size() && comparer_noms(a, b) == 0;
}

element* nouvel_element(liste& l, std::string_view nom) {
  const size_t rang = l.elements.size();
  l.elements.emplace_back();
  element* e = &l.elements.back();
  e->nom = l.noms.stocker(nom);
  e->rang = static_cast<uint32_t>(rang);
  return e;
}

// The chain has changed in a way the index does not follow: build it anew.
void reconstruire_index(liste& l) {
  l.par_nom.vider();
  l.records_base.clear();
  l.records_fichier.clear();
  element* precedent = nullptr;
  for (element* e = l.premier; e != nullptr; e = e->suivant) {
    l.par_nom.inserer_si_absent(e, l.elements);
    if (l.records_base.empty() || comparer_noms(e->nom, l.records_base.back().first->nom) > 0)
      l.records_base.emplace_back(e, precedent);
    precedent = e;
  }
  l.queue = precedent;
}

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
    for (size_t k = 0; k < n; ++k, ++debut) l.par_nom.inserer_si_absent(&*debut, empreintes[k], l.elements);
  }
}

// Places the new file element `e`, whose name no element bears, right before
// the first element greater than it, or at the end.
void placer_du_fichier(liste& l, element* e) {
  if (l.premier == nullptr) {
    l.premier = l.dernier = l.queue = e;
    l.records_fichier.emplace(e, nullptr);
    l.par_nom.inserer_si_absent(e, l.elements);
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
  l.par_nom.inserer_si_absent(e, l.elements);
}

}  // namespace

namespace detail {

std::string_view reserve_noms::stocker(std::string_view nom) {
  constexpr size_t kTailleBloc = 65536;
  if (nom.empty()) return std::string_view();
  if (nom.size() >= kTailleBloc) {
    // A long name gets a block of its own, put before the one being filled.
    std::unique_ptr<char[]> bloc(new char[nom.size()]);
    std::memcpy(bloc.get(), nom.data(), nom.size());
    const std::string_view place(bloc.get(), nom.size());
    blocs_.insert(blocs_.empty() ? blocs_.end() : blocs_.end() - 1, std::move(bloc));
    return place;
  }
  if (nom.size() > libre_) {
    blocs_.emplace_back(new char[kTailleBloc]);
    libre_ = kTailleBloc;
  }
  char* place = blocs_.back().get() + (kTailleBloc - libre_);
  std::memcpy(place, nom.data(), nom.size());
  libre_ -= nom.size();
  return std::string_view(place, nom.size());
}

void reserve_noms::vider() {
  blocs_.clear();
  libre_ = 0;
}

element* table_noms::trouver(std::string_view nom, std::deque<element>& elements) const {
  if (cases_.empty()) return nullptr;
  const uint32_t empreinte = static_cast<uint32_t>(hacher(nom));
  const size_t masque = cases_.size() - 1;
  for (size_t i = empreinte & masque;; i = (i + 1) & masque) {
    const uint64_t c = cases_[i];
    if (c == 0) return nullptr;
    if (static_cast<uint32_t>(c >> 32) != empreinte) continue;
    element* e = &elements[static_cast<uint32_t>(c) - 1u];
    if (egaux(e->nom, nom)) return e;
  }
}

void table_noms::inserer_si_absent(element* e, const std::deque<element>& elements) {
  inserer_si_absent(e, static_cast<uint32_t>(hacher(e->nom)), elements);
}

void table_noms::preparer(uint32_t empreinte) const {
  if (!cases_.empty()) __builtin_prefetch(&cases_[empreinte & (cases_.size() - 1)], 1);
}

void table_noms::inserer_si_absent(element* e, uint32_t empreinte, const std::deque<element>& elements) {
  if ((nombre_ + 1) * 2 > cases_.size()) agrandir();
  const size_t masque = cases_.size() - 1;
  for (size_t i = empreinte & masque;; i = (i + 1) & masque) {
    const uint64_t c = cases_[i];
    if (c == 0) {
      cases_[i] = (static_cast<uint64_t>(empreinte) << 32) | (static_cast<uint64_t>(e->rang) + 1u);
      ++nombre_;
      return;
    }
    if (static_cast<uint32_t>(c >> 32) == empreinte &&
        egaux(elements[static_cast<uint32_t>(c) - 1u].nom, e->nom))
      return;
  }
}

void table_noms::agrandir() {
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
  l.elements.clear();
  l.elements.shrink_to_fit();
  l.noms.vider();
}

void liste_ajouter(liste& l, std::string_view nom, uint32_t crc, origine _index, bool laisse) {
  const int32_t marque = laisse ? kLaisse : 0;
  element* lie = nullptr;  // linked into the chain, its index perhaps not yet
  try {
    if (_index == origine::fichier) {
      if (!l.fusion_commencee) {
        l.fusion_commencee = true;
        indexer_les_noms(l);
      }
      if (element* meme = l.par_nom.trouver(nom, l.elements)) {
        meme->presence += 2;
        meme->crc_fichier = crc;
        return;
      }
      element* e = nouvel_element(l, nom);
      e->presence = 2 | marque;
      e->crc_fichier = crc;
      lie = e;
      placer_du_fichier(l, e);
    } else {
      element* e = nouvel_element(l, nom);
      e->presence = 1 | marque;
      e->crc_base = crc;
      lie = e;
      ajouter_de_la_base(l, e);
    }
  } catch (const std::bad_alloc&) {
    afficher(msg::kAllocation);
    if (lie != nullptr) {
      try {
        reconstruire_index(l);
      } catch (const std::bad_alloc&) {
      }
    }
  }
}

void liste_preparer(const liste& l, std::string_view nom) {
  l.par_nom.preparer(static_cast<uint32_t>(hacher(nom)));
}

void liste_liberer(liste& l) { liste_vider(l); }

etat_objet etat(const element& e) {
  if ((e.presence & kLaisse) != 0) return etat_objet::laisse;
  switch (e.presence) {
    case 1: return etat_objet::seulement_base;
    case 2: return etat_objet::seulement_fichier;
    case 3: return e.crc_base != e.crc_fichier ? etat_objet::modifie : etat_objet::identique;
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
    if (nombre == 0) texte += "\n\n[" + section + "]\n\n";
    texte.append(e->nom);
    texte += '\t';
    ajouter_sommes_difference(*e, texte);
    texte += '\n';
    ++nombre;
    if (texte.size() >= kMorceau) {
      sortie_ecrire(fichier, texte);
      texte.clear();
    }
  }
  sortie_ecrire(fichier, texte);
  return nombre;
}
