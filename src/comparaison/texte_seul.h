// The objects whose checksum is the same on both sides but whose definition
// is not (-s -d:): what the canonical text folds away, such as a literal's
// case or a line break after a "--" comment.
#ifndef KELVANE_COMPARAISON_TEXTE_SEUL_H_
#define KELVANE_COMPARAISON_TEXTE_SEUL_H_

#include <string>

#include "comparaison/listes.h"

// Marks with kTexteSeul each element of the sections `comparees` of
// `listes` that is once on each side with the same checksum and whose
// definition in `anciennes` (the previous image's definitions file) is not
// byte for byte the one in `nouvelles` (the database's). An object that
// either file does not hold under that checksum, or a file that cannot be
// read, marks nothing.
void marquer_texte_seul(listes_sections& listes, const sections_presentes& comparees, const std::string& anciennes,
                        const std::string& nouvelles);

#endif  // KELVANE_COMPARAISON_TEXTE_SEUL_H_
