#include "comparaison/liste_chainee.h"

#include <cassert>
#include <iterator>
#include <memory>
#include <new>

#include "affichage.h"
#include "image/fichier_image.h"
#include "messages.h"

namespace {

unsigned char plier(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// The chain has changed in a way the index does not follow: build it anew.
void reconstruire_index(liste& l) {
  l.par_nom.clear();
  l.records.clear();
  element* precedent = nullptr;
  element* maximum = nullptr;
  for (element* e = l.premier; e != nullptr; e = e->suivant) {
    l.par_nom.insert(e);
    if (maximum == nullptr || comparer_noms(e->nom, maximum->nom) > 0) {
      l.records.emplace_hint(l.records.end(), e, precedent);
      maximum = e;
    }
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
  element* precedent = l.queue;
  l.queue = e;
  l.par_nom.insert(e);
  if (l.records.empty() || comparer_noms(e->nom, std::prev(l.records.end())->first->nom) > 0)
    l.records.emplace_hint(l.records.end(), e, precedent);
}

// Places the new file element `e`, whose name no element bears, right before
// the first element greater than it, or at the end.
void placer_du_fichier(liste& l, element* e) {
  if (l.premier == nullptr) {
    l.premier = l.dernier = l.queue = e;
    l.records.emplace(e, nullptr);
    l.par_nom.insert(e);
    return;
  }
  auto superieur = l.records.upper_bound(e);
  if (superieur == l.records.end()) {
    element* precedent = l.queue;
    precedent->suivant = e;
    l.queue = e;
    l.records.emplace_hint(l.records.end(), e, precedent);
  } else {
    element* precedent = superieur->second;
    e->suivant = superieur->first;
    if (precedent != nullptr) {
      precedent->suivant = e;
    } else {
      l.premier = e;
    }
    superieur->second = e;
    l.records.emplace_hint(superieur, e, precedent);
  }
  l.par_nom.insert(e);
}

}  // namespace

int comparer_noms(const std::string& a, const std::string& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = plier(a[i]);
    const unsigned char cb = plier(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace detail {

size_t hache_nom::operator()(const element* e) const {
  uint64_t h = 1469598103934665603ull;
  for (const char c : e->nom) h = (h ^ plier(c)) * 1099511628211ull;
  return static_cast<size_t>(h);
}

bool noms_egaux::operator()(const element* a, const element* b) const {
  return a->nom.size() == b->nom.size() && comparer_noms(a->nom, b->nom) == 0;
}

bool nom_inferieur::operator()(const element* a, const element* b) const {
  return comparer_noms(a->nom, b->nom) < 0;
}

}  // namespace detail

liste::~liste() { liste_liberer(*this); }

void liste_vider(liste& l) {
  l.premier = l.dernier = l.queue = nullptr;
  l.fusion_commencee = false;
  l.par_nom.clear();
  l.records.clear();
}

void liste_ajouter(liste& l, const std::string& nom, uint32_t crc, int _index) {
  assert(_index >= 1 && _index <= 2);
  element* lie = nullptr;  // linked into the chain, its index perhaps not yet
  try {
    std::unique_ptr<element> nouveau;
    if (_index == 2) {
      l.fusion_commencee = true;
      element sonde;
      sonde.nom = nom;
      auto meme = l.par_nom.find(&sonde);
      if (meme != l.par_nom.end()) {
        (*meme)->presence += 2;
        (*meme)->crc_fichier = crc;
        return;
      }
      nouveau.reset(new element);
      nouveau->nom = std::move(sonde.nom);
      nouveau->presence = 2;
      nouveau->crc_fichier = crc;
      lie = nouveau.release();
      placer_du_fichier(l, lie);
    } else {
      nouveau.reset(new element);
      nouveau->nom = nom;
      nouveau->presence = 1;
      nouveau->crc_base = crc;
      lie = nouveau.release();
      ajouter_de_la_base(l, lie);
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

void liste_liberer(liste& l) {
  element* e = l.premier;
  while (e != nullptr) {
    element* suivant = e->suivant;
    delete e;
    e = suivant;
  }
  liste_vider(l);
}

int liste_ecrire_differences(const liste& l, const std::string& section, fichier_sortie& fichier) {
  int nombre = 0;
  for (const element* e = l.premier; e != nullptr; e = e->suivant) {
    std::string ligne;
    if (e->presence == 1) {
      ligne = e->nom + "\t" + hexa8(e->crc_base) + "\t(pas dans fichier)\n";
    } else if (e->presence == 2) {
      ligne = e->nom + "\t" + hexa8(e->crc_fichier) + "\t(pas dans BDD)\n";
    } else if (e->presence == 3 && e->crc_base != e->crc_fichier) {
      ligne = e->nom + "\t" + hexa8(e->crc_base) + " (BDD)\t" + hexa8(e->crc_fichier) + " (Fichier)\n";
    } else {
      continue;
    }
    if (nombre == 0) sortie_ecrire(fichier, "\n\n[" + section + "]\n\n");
    sortie_ecrire(fichier, ligne);
    ++nombre;
  }
  return nombre;
}
