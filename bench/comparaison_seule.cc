// The comparison phase alone, for the benchmark: the objects of the image
// NEW stand for those the extractors read from the database; then, unless
// --charger-seulement, the previous image OLD is read and merged and the
// difference file BENCH_BENCH_DIFF.TXT written, as in a run with -d:. The
// phase's cost is this run's time less that of a run with
// --charger-seulement.
//   kelvane_bench_comparaison NEW OLD [--charger-seulement]
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "comparaison/comparaison.h"
#include "comparaison/lecteur_lignes.h"
#include "comparaison/lecture_image.h"
#include "comparaison/listes.h"

namespace {

bool charger_base(const char* nom, listes_sections& listes) {
  std::unique_ptr<std::FILE, fermer_fichier> f(std::fopen(nom, "rb"));
  if (!f) return false;
  lecteur_lignes lecteur(f.get());
  std::string ligne;
  liste* courante = nullptr;
  while (lecteur.suivante(ligne)) {
    if (!ligne.empty() && ligne[0] == '[') {
      courante = nullptr;
      for (int s = 0; s < kNombreSections; ++s) {
        if (ligne == std::string("[") + kNomsSections[s] + "]") courante = &listes[static_cast<size_t>(s)];
      }
      continue;
    }
    const std::string::size_type tab = ligne.find('\t');
    if (courante == nullptr || tab == std::string::npos) continue;
    liste_ajouter(*courante, std::string_view(ligne).substr(0, tab),
                  hexa_vers_entier(std::string_view(ligne).substr(tab + 1)), origine::base);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s NEW OLD [--charger-seulement]\n", argv[0]);
    return 2;
  }
  listes_sections listes;
  if (!charger_base(argv[1], listes)) return 1;
  if (argc > 3 && std::strcmp(argv[3], "--charger-seulement") == 0) return 0;
  demande_comparaison p;
  p.schema = "bench";
  p.compte = "bench";
  p.tns = "bench";
  p.schema_dictionnaire = "BENCH";
  p.fichier = argv[2];
  p.silencieux = true;
  p.nom_differences = "BENCH_BENCH_DIFF.TXT";
  sortie_image sorties;
  if (!sortie_ouvrir(sorties.image, "bench-image.txt")) return 1;
  int total = 0;
  return comparer_image(p, listes, sorties, nullptr, lectures_base{}, total) == 1 ? 0 : 1;
}
