// What a difference means for those who decide on it: one of four levels,
// the worst first, by which the report orders its blocks.
#ifndef KELVANE_COMPARAISON_NIVEAUX_H_
#define KELVANE_COMPARAISON_NIVEAUX_H_

#include "comparaison/detail.h"

enum class niveau { danger, alerte, attention, info };
constexpr int kNombreNiveaux = 4;

struct mots_niveau {
  const char* mot;     // in Windows-1252: "données en jeu", "code cassé", ...
  const char* classe;  // "danger", "alerte", "attention", "info"
  const char* entete;  // the header's line, followed by the count: "Données en jeu : "
};

const mots_niveau& mots_du_niveau(niveau n);

// The level of `d`: a table dropped, or changed so that its rows may not
// hold (a column dropped, narrowed, of another type or become NOT NULL,
// by `d.colonnes`), a sequence dropped: danger; an object become or still
// invalid: alerte; a comment, an object no longer invalid, a new table, a
// table whose columns were only widened or added nullable: info; anything
// else (a table whose definitions are not known among them): attention.
niveau niveau_de(const difference_detaillee& d);

#endif  // KELVANE_COMPARAISON_NIVEAUX_H_
