#include "comparaison/comparaison.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "commun/affichage.h"
#include "commun/messages.h"
#include "comparaison/detail.h"
#include "comparaison/lecture_image.h"
#include "comparaison/rapport.h"
#include "comparaison/retour.h"
#include "comparaison/texte_seul.h"
#include "image/definitions.h"
#include "plateforme/console.h"

namespace {

// Writes the file `nom` with `ecrire` (its bytes as they are when `brut`,
// else with CR LF line ends), under a temporary name moved into place, then
// calls `annoncer`. False, with the message printed, when it cannot be
// opened or written.
bool ecrire_fichier(const std::string& nom, bool brut, const std::function<void(fichier_sortie&)>& ecrire,
                    const std::function<void()>& annoncer) {
  fichier_sortie fichier;
  fichier.brut = brut;
  if (!sortie_ouvrir(fichier, nom)) {
    afficher(formater(msg::kErreurOuverture, nom.c_str()));
    return false;
  }
  ecrire(fichier);
  if (!sortie_installer(fichier)) {
    afficher_oem(msg::kErreurEcriture, nom);
    return false;
  }
  annoncer();
  return true;
}

// The same, announced by `annonce` with its name.
bool ecrire_fichier(const std::string& nom, bool brut, const char* annonce,
                    const std::function<void(fichier_sortie&)>& ecrire) {
  return ecrire_fichier(nom, brut, ecrire, [&] { afficher_oem(annonce, nom); });
}

// Writes the difference file `nom`, its number of lines in `total`; false,
// with the message printed, when it cannot be opened or written.
bool ecrire_differences(const demande_comparaison& p, listes_sections& listes, const sections_presentes& comparees,
                        const std::string& nom, int& total) {
  total = 0;
  return ecrire_fichier(
      nom, false,
      [&](fichier_sortie& fichier) {
        sortie_ecrire(fichier, formater(msg::kEnteteDifferences, p.schema.c_str(), p.tns.c_str(),
                                        p.fichier.c_str()));
        for (int s = 0; s < kNombreSections; ++s) {
          if (comparees[static_cast<size_t>(s)])
            total += liste_ecrire_differences(listes[static_cast<size_t>(s)], kNomsSections[s], fichier);
        }
        sortie_ecrire(fichier, total != 0 ? formater(msg::kTotalDifferences, total) : msg::kAucuneDifference);
      },
      [&] {
        if (total != 0) {
          afficher(formater(vers_oem(msg::kDifferencesTrouvees).c_str(), total, nom.c_str()));
        } else {
          afficher(vers_oem(msg::kAucuneDifference));
        }
      });
}

// The local date and time of `t`, YYYY-MM-DD HH:MM, then with
// `avec_decalage` its offset from UTC, +HHMM.
std::string date_locale(std::time_t t, bool avec_decalage) {
  char texte[32] = "";
  const std::tm* l = std::localtime(&t);
  if (l == nullptr) return texte;
  const std::tm local = *l;
  std::strftime(texte, sizeof texte, "%Y-%m-%d %H:%M", &local);
  std::string date = texte;
  const std::tm* g = avec_decalage ? std::gmtime(&t) : nullptr;
  if (g == nullptr) return date;
  // The UTC fields read as local time give t less the offset.
  std::tm utc = *g;
  utc.tm_isdst = local.tm_isdst;
  const long decalage = static_cast<long>(std::difftime(t, std::mktime(&utc))) / 60;
  const long minutes = decalage < 0 ? -decalage : decalage;
  return date + formater(" %c%02ld%02ld", decalage < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

// The local date and time, YYYY-MM-DD HH:MM.
std::string maintenant() { return date_locale(std::time(nullptr), false); }

// When the file `nom` was last written, YYYY-MM-DD HH:MM local time; empty
// when it cannot be told.
std::string date_modification(const std::string& nom) {
  struct stat etat;
  if (nom.empty() || stat(nom.c_str(), &etat) != 0) return "";
  return date_locale(etat.st_mtime, false);
}

// `texte` without the line ends before and after it.
std::string sans_fins_de_ligne(std::string texte) {
  while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r')) texte.pop_back();
  const size_t debut = texte.find_first_not_of("\r\n");
  return debut == std::string::npos ? std::string() : texte.substr(debut);
}

// What the report's header says.
entete_rapport entete_du_rapport(const demande_comparaison& p, int total, const std::string& detail,
                                 const std::string& date_fichier, const contenu_fichier& contenu,
                                 const lectures_base& base, const listes_sections& listes) {
  entete_rapport entete;
  entete.cible = p.schema + "@" + p.tns;
  const std::time_t maintenant = std::time(nullptr);
  entete.date = date_locale(maintenant, false);
  entete.version = sans_fins_de_ligne(formater(msg::kBanniere, msg::kVersion));
  entete.comparaison = sans_fins_de_ligne(formater(msg::kEnteteDifferences, p.schema.c_str(), p.tns.c_str(),
                                                   p.fichier.c_str()));
  entete.bdd = msg::kRapportBdd + p.compte + "@" + p.tns;
  if (p.autre_schema) entete.bdd += msg::kRapportSchema + p.schema_dictionnaire;
  entete.fichier = msg::kRapportFichier + p.fichier;
  if (!date_fichier.empty()) entete.fichier += msg::kRapportModifieLe + date_fichier;
  entete.quand = msg::kComparaisonDu + date_locale(maintenant, true);
  const sections_presentes actives = sections_lues(p.etendu, base.non_lues);
  if (actives[STATUS]) {
    entete.invalides_en_base = 0;
    for (const element& e : listes[STATUS].elements) {
      if (vu_en_base(e) && (e.presence & kLaisse) == 0) ++entete.invalides_en_base;
    }
  }
  entete.sections = formater(msg::kSectionsComparees, static_cast<int>(std::count(actives.begin(), actives.end(), true)));
  std::string non_lues;
  for (const int s : contenu.ordre) {
    if (actives[static_cast<size_t>(s)]) continue;
    non_lues += (non_lues.empty() ? "" : ", ") + std::string(kNomsSections[s]);
  }
  for (const std::string& inconnue : contenu.inconnues) non_lues += (non_lues.empty() ? "" : ", ") + inconnue;
  if (!non_lues.empty()) entete.non_comparees = msg::kSectionsNonComparees + non_lues;
  if (!p.fichier_filtre.empty())
    entete.filtre = sans_fins_de_ligne(formater(msg::kObjetsLaisses, p.fichier_filtre.c_str(), base.laisses));
  entete.total = sans_fins_de_ligne(total != 0 ? formater(msg::kTotalDifferences, total) : msg::kAucuneDifference);
  entete.detail = detail;
  return entete;
}

// What the script of -b says first.
entete_retour entete_du_retour(const demande_comparaison& p, const std::string& nom_script, const std::string& nom_global,
                               const sections_presentes& pour_le_retour) {
  entete_retour entete;
  for (const int s : {PROCEDURE, FUNCTION, PACKAGE, PACKAGE_BODY, TYPE, TYPE_BODY}) {
    if (!pour_le_retour[static_cast<size_t>(s)]) entete.non_comparees.push_back(s);
  }
  entete.tous_les_schemas = p.autre_schema;
  entete.utilisateur = p.schema;
  entete.tns = p.tns;
  entete.fichier = p.fichier;
  entete.definitions = nom_definitions(p.fichier);
  entete.quand = maintenant();
  entete.schema = p.schema_dictionnaire;
  entete.nom_global = nom_global;
  entete.journal = nom_journal(nom_script);
  return entete;
}

}  // namespace

int comparer_image(const demande_comparaison& p, listes_sections& listes, sortie_image& sorties,
                   const filtre* regles, const lectures_base& base, int& total) {
  total = 0;
  afficher_oem(msg::kLectureAComparer, p.fichier);
  const sections_presentes actives = sections_lues(p.etendu, base.non_lues);
  // The report says when the previous image was written, before this run
  // may replace it.
  const std::string date_fichier = date_modification(p.fichier);
  // -b tells apart the names that the lists take for one.
  contenu_fichier contenu;
  contenu.avec_noms = p.retour;
  const bool lu = lire_image(p.fichier, listes, actives, &contenu, regles) == 1;
  const sections_presentes& vues = contenu.vues;
  if (!lu) afficher_oem(msg::kErreurAComparer, p.fichier);
  for (size_t k = 0; lu && k < contenu.inconnues.size(); ++k)
    afficher_oem(msg::kSectionInconnue, contenu.inconnues[k]);
  // A section of more kinds that the previous image was taken without is
  // not compared; the eight others always are.
  sections_presentes comparees = actives;
  for (int s = kNombreSectionsDeBase; lu && s < kNombreSections; ++s) {
    const size_t i = static_cast<size_t>(s);
    if (!actives[i] || vues[i]) continue;
    comparees[i] = false;
    afficher_oem(msg::kSectionNonComparee, kNomsSections[s]);
  }
  // With both definitions at hand, an object of the same checksum whose
  // definition changed differs too; then the definitions of the objects
  // that differ, read before either file is replaced.
  if (lu && p.definitions)
    marquer_texte_seul(listes, comparees, nom_definitions(p.fichier), chemin_definitions_ecrites(sorties));
  std::vector<difference_detaillee> detail;
  if (lu && (p.definitions || p.rapport)) detail = lister_differences(listes, comparees);
  if (lu && p.definitions) {
    preparer_detail(detail, listes, nom_definitions(p.fichier), chemin_definitions_ecrites(sorties));
    preparer_hunks(detail, p.rapport);
  }
  // What the script's indexes and comments need besides.
  complements_retour complements;
  if (lu && p.retour)
    complements =
        lire_complements_retour(listes, detail, nom_definitions(p.fichier), chemin_definitions_ecrites(sorties));
  std::string en_echec;
  const bool image_installee = image_installer(sorties, en_echec);
  if (!image_installee) afficher_oem(msg::kErreurEcriture, en_echec);
  if (!lu || !image_installee) {
    listes_liberer(listes);
    return 0;
  }
  const std::string& nom = p.nom_differences;
  if (!p.silencieux) afficher_oem(msg::kEcritureDifferences, nom);
  bool ecrit = ecrire_differences(p, listes, comparees, nom, total);
  const std::string& nom_detail = p.nom_detail;
  if (ecrit && p.definitions) {
    ecrit = ecrire_fichier(nom_detail, false, msg::kDetailDifferences, [&](fichier_sortie& f) {
      sortie_ecrire(f, formater(msg::kEnteteDetail, p.schema.c_str(), p.tns.c_str(),
                                p.fichier.c_str()));
      ecrire_detail(f, detail);
    });
  }
  if (ecrit && p.rapport) {
    ecrit = ecrire_fichier(p.nom_rapport, true, msg::kRapportDans,
                           [&](fichier_sortie& f) {
                             ecrire_rapport(f, entete_du_rapport(p, total, nom_detail, date_fichier, contenu, base, listes),
                                            detail, p.definitions, base.ddl);
                           });
  }
  // -b goes only with -s: the definitions are there.
  if (ecrit && p.retour) {
    // The script touches no kind whose section the previous image lacks:
    // its objects all differ, and none of them is last week's.
    sections_presentes pour_le_retour = comparees;
    for (size_t s = 0; s < pour_le_retour.size(); ++s) pour_le_retour[s] = comparees[s] && vues[s];
    const std::string& nom_script = p.nom_retour;
    ecrit = ecrire_fichier(nom_script, true, msg::kRetourDans, [&](fichier_sortie& f) {
      ecrire_retour(f, entete_du_retour(p, nom_script, base.retour.nom_global, pour_le_retour), detail,
                    {&listes, &contenu.noms, &base.retour.dependances, &pour_le_retour, &complements});
    });
  }
  listes_liberer(listes);
  return ecrit ? 1 : 0;
}
