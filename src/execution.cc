#include "execution.h"

#include <chrono>
#include <string>

#include "arborescence/arborescence.h"
#include "commun/affichage.h"
#include "commun/messages.h"
#include "comparaison/comparaison.h"
#include "comparaison/listes.h"
#include "image/contexte_section.h"
#include "image/definitions.h"
#include "image/destination.h"
#include "image/fichier_image.h"
#include "image/filtre.h"
#include "image/lecture_oci.h"
#include "image/sections.h"
#include "image/sortie_image.h"
#include "ligne_commande.h"
#include "plateforme/arguments.h"
#include "plateforme/console.h"
#include "plateforme/fichier_sortie.h"
#include "plateforme/mot_de_passe.h"
#include "plateforme/nls_lang.h"
#include "plateforme/ocilib.h"
#include "plateforme/secret.h"

using namespace ocilib;

namespace {

// Reads the connect string of argv[1] into `p` and hides its password from
// the process list. False when it is malformed.
bool lire_connexion(char* argument, parametres& p) {
  const std::string chaine = argument;
  const int decoupee = decouper_connexion(chaine, p.utilisateur, p.mot_de_passe, p.tns);
  const std::string::size_type barre = chaine.find('/');
  if (barre != std::string::npos) {
    const std::string::size_type arobase = chaine.find('@', barre + 1);
    const std::string::size_type fin = arobase == std::string::npos ? chaine.size() : arobase;
    masquer_argument(argument, barre + 1, fin - barre - 1);
  }
  if (!decoupee) return false;
  return true;
}

// The schema of -u:, the image file and the previous image, as the run
// starts.
void afficher_destinations(const parametres& p) {
  if (!p.schema.empty()) afficher_oem(msg::kSchema, p.schema);
  afficher_oem(msg::kFichierResultat, p.nom_fichier_resultat);
  if (p.mode_comparaison) afficher_oem(msg::kPuisComparaison, p.nom_fichier_a_comparer);
}

// The initialisation error, then the line that says what was missing.
void afficher_echec_initialisation(const cause_echec& cause) {
  afficher(vers_oem(msg::kErreurInitialisation));
  switch (cause.quoi) {
    case cause_echec::introuvable:
      afficher_oem(msg::kCauseIntrouvable, cause.detail);
      break;
    case cause_echec::point_entree_absent:
      afficher_oem(msg::kCausePointEntree, cause.detail);
      break;
    case cause_echec::jeu_large:
      afficher(vers_oem(msg::kCauseJeuLarge));
      break;
    case cause_echec::initialisation:
      afficher_oem(msg::kCauseClientOracle, vers_oem(cause.detail));
      break;
    case cause_echec::aucune:
      break;
  }
}

// Reads the rules of -f: into `f`. False, with every error printed, when the
// file cannot be read or holds a line that is no rule.
bool lire_filtre(const std::string& nom, filtre& f) {
  std::vector<ligne_refusee> refusees;
  if (!filtre_lire(nom, f, refusees)) {
    afficher(formater(msg::kErreurLectureFiltre, nom.c_str()));
    return false;
  }
  const std::string format = vers_oem(msg::kRegleNonComprise);
  for (const ligne_refusee& r : refusees) {
    std::string ligne = formater(format.c_str(), nom.c_str(), r.numero);
    ligne += r.texte;
    ligne += '\n';
    afficher(ligne);
  }
  return refusees.empty();
}

// Connected with external credentials: asks the server who the user is,
// and goes on as if that user had been typed. False, with the error printed
// as a refused connection's, when the server does not say.
bool prendre_utilisateur_externe(OCI_Connection* connexion, parametres& p) {
  std::string nom;
  erreur_oci e;
  if (!valeur_requete(connexion, "select user from dual", nom, e)) {
    afficher(formater(msg::kErreurConnexion, e.code, vers_oem(e.texte).c_str()));
    return false;
  }
  afficher(formater(msg::kUtilisateur, nom.c_str()));
  p.utilisateur = nom_tape(nom);
  if (p.resultat_par_defaut) p.nom_fichier_resultat = nom_par_defaut(schema_image(p), p.tns, ".TXT");
  afficher_destinations(p);
  return true;
}

// -a: brings the tree in step with the definitions just written: those of
// -s, installed as `installees`, or else the temporary ones of
// `provisoire`, removed once read; the folders of the sections left out
// (`non_lues`) stay as they are. False, with the message printed, on a
// failure.
bool mettre_a_jour_arborescence(const parametres& p, const std::string& installees,
                                fichier_sortie& provisoire, const sections_presentes& non_lues) {
  std::string lues = installees;
  if (lues.empty()) {
    if (!sortie_terminer(provisoire)) {
      afficher_oem(msg::kErreurEcriture, provisoire.cible);
      return false;
    }
    lues = provisoire.temporaire.empty() ? provisoire.definitif : provisoire.temporaire;
  }
  bilan_arborescence bilan;
  std::string en_echec;
  const bool fait =
      arborescence_mettre_a_jour(p.arborescence, lues, sections_lues(p.etendu, non_lues), bilan, en_echec);
  sortie_abandonner(provisoire);
  if (!fait) {
    afficher_oem(msg::kErreurArborescence, en_echec);
    return false;
  }
  afficher(formater(vers_oem(msg::kBilanArborescence).c_str(), p.arborescence.c_str(), bilan.ecrits,
                    bilan.supprimes));
  return true;
}

// What the comparison is to do, as the command line `p` said it.
demande_comparaison demande_de(const parametres& p) {
  demande_comparaison c;
  c.schema = schema_image(p);
  c.autre_schema = !p.schema.empty();
  c.compte = p.utilisateur;
  c.tns = p.tns;
  c.fichier = p.nom_fichier_a_comparer;
  c.fichier_filtre = p.fichier_filtre;
  c.etendu = p.etendu;
  c.definitions = p.definitions;
  c.rapport = p.rapport;
  c.retour = p.retour;
  c.silencieux = p.silencieux;
  c.schema_dictionnaire = nom_dictionnaire(c.schema);
  c.nom_differences = nom_par_defaut(c.schema, c.tns, "_DIFF.TXT");
  c.nom_detail = nom_par_defaut(c.schema, c.tns, "_DETAIL.DIFF");
  c.nom_rapport = nom_par_defaut(c.schema, c.tns, "_RAPPORT.HTML");
  c.nom_retour = nom_par_defaut(c.schema, c.tns, "_RETOUR.SQL");
  return c;
}

// The connection, freed with the library cleaned up after it on every way
// out, or once the sections are read.
class connexion_ouverte {
 public:
  connexion_ouverte() = default;
  connexion_ouverte(const connexion_ouverte&) = delete;
  connexion_ouverte& operator=(const connexion_ouverte&) = delete;
  ~connexion_ouverte() { fermer(); }
  OCI_Connection* get() const { return connexion_; }
  void prendre(OCI_Connection* connexion) { connexion_ = connexion; }
  void fermer() {
    if (connexion_ == nullptr) return;
    OCI_ConnectionFree(connexion_);
    OCI_Cleanup();
    connexion_ = nullptr;
  }

 private:
  OCI_Connection* connexion_ = nullptr;
};

// Reads the command line into `p` and the rules of -f: into `regles`,
// after the banner; prints the usage, the help or the refusal where one is
// due. False, with `statut` the run's status, when the run ends there.
bool lire_commande(int argc, char** argv, parametres& p, filtre& regles, int& statut) {
  statut = 1;
  afficher(formater(vers_oem(msg::kBanniere).c_str(), msg::kVersion));
  if (argc < 2) {
    afficher(vers_oem(msg::kUsage));
    return false;
  }
  if (argc == 2 && (std::string(argv[1]) == "--version" || std::string(argv[1]) == "--help")) {
    if (std::string(argv[1]) == "--help") afficher(vers_oem(msg::kAide));
    statut = 0;
    return false;
  }
  const std::string echo = echo_connexion(argv[1]);
  if (!lire_connexion(argv[1], p)) {
    afficher(echo + "\n");
    afficher(vers_oem(msg::kChaineMalFormee));
    return false;
  }
  lire_options(argc, argv, p);
  if (const char* refus = refus_des_options(p); refus != nullptr) {
    afficher(vers_oem(refus));
    afficher(vers_oem(msg::kUsage));
    return false;
  }
  return p.fichier_filtre.empty() || lire_filtre(p.fichier_filtre, regles);
}

// Initialises the library and opens the connection of `p` into
// `connexion`, printing where the run goes; the password is read first
// with -p and wiped once used. False, with the failure printed, when it
// cannot.
bool connecter(parametres& p, connexion_ouverte& connexion) {
  // With external credentials there is no password to read.
  const bool externe = connexion_externe(p);
  if (p.mot_de_passe_entree && !externe) lire_mot_de_passe(msg::kInviteMotDePasse, p.mot_de_passe);

  regler_nls_lang();
  if (!OCI_Initialize(nullptr, nullptr, OCI_ENV_CONTEXT)) {
    secret_effacer(p.mot_de_passe);
    afficher_echec_initialisation(cause_echec_initialisation());
    return false;
  }
  // Only a run on the DBA_ views needs the calls with a bind.
  cause_echec sans_liaisons;
  if (!p.schema.empty() && !liaisons_disponibles(sans_liaisons)) {
    OCI_Cleanup();
    secret_effacer(p.mot_de_passe);
    afficher_echec_initialisation(sans_liaisons);
    return false;
  }
  afficher(formater(msg::kConnexionSur, (p.utilisateur + "@" + p.tns).c_str()));
  if (!externe) afficher_destinations(p);

  connexion.prendre(OCI_ConnectionCreate(p.tns.c_str(), p.utilisateur.c_str(), p.mot_de_passe.c_str(),
                                         OCI_SESSION_DEFAULT));
  secret_effacer(p.mot_de_passe);
  if (connexion.get() == nullptr) {
    const erreur_oci e = derniere_erreur();
    const std::string texte = vers_oem(e.texte);
    afficher(formater(msg::kErreurConnexion, e.code, texte.c_str()));
    return false;
  }
  return !externe || prendre_utilisateur_externe(connexion.get(), p);
}

// What a run reads of the database, and where it writes it.
struct lecture_base {
  sortie_image sorties;       // the image and, with -s, its definitions
  fichier_sortie provisoire;  // -a: without -s: the definitions for the tree
  listes_sections listes;     // -d: the objects read, for the comparison
  lectures_base base;         // -b, -r, -f: what the outputs need besides
  std::string nom_sources;    // the definitions file's name
};

// Reads every section of the schema into the outputs of `l`, then what -b
// and -r need, and closes the connection. False, with the failure printed
// and nothing put in place, when an output cannot be opened or the schema
// was not read whole.
bool lire_schema(const parametres& p, connexion_ouverte& connexion, const filtre& regles, lecture_base& l) {
  fichier_sortie& image = l.sorties.image;
  l.sorties.avec_definitions = p.definitions;
  l.nom_sources = nom_definitions(p.nom_fichier_resultat);
  // -a: without -s: the definitions go to a temporary file beside the image,
  // read back for the tree at the end and never put in place.
  const bool arbre = !p.arborescence.empty();
  fichier_sortie* definitions = p.definitions ? &l.sorties.definitions : arbre ? &l.provisoire : nullptr;
  const bool ouvert = sortie_ouvrir(image, p.nom_fichier_resultat);
  if (!ouvert || (definitions != nullptr && !sortie_ouvrir(*definitions, l.nom_sources))) {
    sortie_abandonner(image);
    connexion.fermer();
    afficher_oem(msg::kErreurOuvertureEcriture, ouvert ? l.nom_sources : p.nom_fichier_resultat);
    return false;
  }
  if (definitions != nullptr) ecrire_en_tete_definitions(*definitions);
  listes_sections& listes = l.listes;
  if (p.mode_comparaison) {
    for (section_image s : {TABLE, INDEX, VIEW, PROCEDURE, FUNCTION, TRIGGER, PACKAGE, PACKAGE_BODY})
      liste_vider(listes[s]);
    for (int s = kNombreSectionsDeBase; s < kNombreSections; ++s) liste_vider(listes[static_cast<size_t>(s)]);
  }
  ecrire_en_tete(image);
  OCI_Immediate(connexion.get(), "alter session set NLS_SORT = FRENCH");

  contexte_section contexte;
  contexte.connexion = connexion.get();
  contexte.utilisateur = schema_image(p);
  contexte.proprietaire = nom_dictionnaire(schema_image(p));
  contexte.par_dba = !p.schema.empty();
  contexte.silencieux = p.silencieux;
  contexte.etendu = p.etendu;
  contexte.definitions = definitions != nullptr;
  destination d;
  d.image = &image;
  d.definitions = definitions;
  if (!p.fichier_filtre.empty()) d.regles = &regles;
  if (p.mode_comparaison) {
    d.comparaison = [&listes](int section, std::string_view nom, uint32_t crc, bool laisse) {
      liste_ajouter(listes[static_cast<size_t>(section)], nom, crc, origine::base, laisse);
    };
  }
  bool complet = extraire_sections(d, contexte, l.base.non_lues);
  // What the script and the report need to know of the database, after the
  // sections.
  if (complet && p.retour && !lire_base_du_retour(contexte, l.base.retour)) complet = false;
  if (complet && p.rapport && !lire_dernieres_ddl(contexte, l.base.ddl)) complet = false;
  l.base.laisses = d.laisses;
  if (d.regles != nullptr)
    afficher(formater(vers_oem(msg::kObjetsLaisses).c_str(), p.fichier_filtre.c_str(), d.laisses));

  connexion.fermer();
  if (!complet) {
    sortie_abandonner(image);
    sortie_abandonner(l.sorties.definitions);
    afficher_oem(msg::kImageIncomplete, p.nom_fichier_resultat);
  }
  return complet;
}

}  // namespace

int executer(int argc, char** argv) {
  const auto debut = std::chrono::steady_clock::now();
  ignorer_console_fermee();
  parametres p;
  filtre regles;
  int statut = 1;
  if (!lire_commande(argc, argv, p, regles, statut)) return statut;
  connexion_ouverte connexion;
  if (!connecter(p, connexion)) return 1;
  lecture_base l;
  if (!lire_schema(p, connexion, regles, l)) return 1;

  // In comparison mode the new image is put in place only once the previous
  // one (and its definitions) has been read, which may be the same file.
  std::string en_echec;
  const bool ecrite =
      p.mode_comparaison ? image_terminer(l.sorties, en_echec) : image_installer(l.sorties, en_echec);
  if (!ecrite) {
    afficher_oem(msg::kErreurEcriture, en_echec);
    return 1;
  }
  int differences = 0;
  const filtre* f = p.fichier_filtre.empty() ? nullptr : &regles;
  if (p.mode_comparaison && !comparer_image(demande_de(p), l.listes, l.sorties, f, l.base, differences)) return 1;
  if (!p.arborescence.empty() &&
      !mettre_a_jour_arborescence(p, p.definitions ? l.nom_sources : std::string(), l.provisoire, l.base.non_lues))
    return 1;

  if (p.mesure_duree) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - debut)
                        .count();
    afficher(formater(vers_oem(msg::kDuree).c_str(), static_cast<double>(ms) / 1000.0));
  }
  return p.statut_derive && differences != 0 ? 2 : 0;
}
