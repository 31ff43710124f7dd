/*
 * Turns the program's arguments into a parametres and derives names from it. Splitting the connect
 * string and reading the switches are separate steps: the user and TNS parts must be in the
 * parametres before lire_options runs, since the default file name is built from them. Conflicts
 * between switches are judged afterwards by refus_des_options, so their order on the command line
 * does not matter.
 */
#include "ligne_commande.h"

#include <cstring>

#include "commun/messages.h"
#include "commun/noms.h"

int decouper_connexion(const std::string& chaine, std::string& utilisateur,
                       std::string& mot_de_passe, std::string& tns) {
  const std::string::size_type barre = chaine.find('/');
  if (barre == std::string::npos) return 0;
  utilisateur = chaine.substr(0, barre);
  const std::string::size_type arobase = chaine.find('@', barre + 1);
  if (arobase == std::string::npos) return 0;
  mot_de_passe = chaine.substr(barre + 1, arobase - barre - 1);
  tns = chaine.substr(arobase + 1);
  return 1;
}

std::string echo_connexion(const std::string& chaine) {
  const std::string::size_type barre = chaine.find('/');
  return barre == std::string::npos ? chaine : chaine.substr(0, barre + 1);
}

void majuscules(std::string& texte) {
  for (char& c : texte) c = capitale(c);
}

std::string nom_de_fichier_sur(const std::string& texte) {
  std::string sur = texte;
  for (char& c : sur) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control character
    // without this cast.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::strchr("/\\:*?\"<>|", c) != nullptr) c = '_';
  }
  return sur;
}

std::string nom_par_defaut(const std::string& utilisateur, const std::string& tns,
                           const std::string& suffixe) {
  // The suffix is not cleaned, only upper-cased, so it must already suit a file name.
  std::string nom = nom_de_fichier_sur(utilisateur) + "_" + nom_de_fichier_sur(tns) + suffixe;
  majuscules(nom);
  return nom;
}

const std::string& schema_image(const parametres& p) {
  return p.schema.empty() ? p.utilisateur : p.schema;
}

std::string nom_dictionnaire(const std::string& tape) {
  // A lone double quote is both front and back; the size test keeps it from giving an empty name,
  // and guards front() on an empty string.
  if (tape.size() >= 2 && tape.front() == '"' && tape.back() == '"') return tape.substr(1, tape.size() - 2);
  std::string nom = tape;
  majuscules(nom);
  return nom;
}

std::string nom_tape(const std::string& nom) {
  for (const char c : nom) {
    // One such letter is enough, since nom_dictionnaire would capitalize it without the quotes.
    if (c >= 'a' && c <= 'z') return "\"" + nom + "\"";
  }
  return nom;
}

bool connexion_externe(const parametres& p) { return p.utilisateur.empty() && p.mot_de_passe.empty(); }

void lire_options(int argc, const char* const* argv, parametres& p) {
  // Only these three fields are reset; the others keep what `p` held, so a fresh parametres is
  // expected.
  p.nom_fichier_resultat.clear();
  p.nom_fichier_a_comparer.clear();
  p.mesure_duree = false;
  for (int i = 2; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strncmp(arg, "-o:", 3) == 0) {
      p.nom_fichier_resultat = arg + 3;
    } else if (std::strncmp(arg, "-d:", 3) == 0) {
      p.nom_fichier_a_comparer = arg + 3;
      p.mode_comparaison = true;
    } else if (std::strncmp(arg, "-u:", 3) == 0) {
      p.schema = arg + 3;
    } else if (std::strncmp(arg, "-f:", 3) == 0) {
      p.fichier_filtre = arg + 3;
    } else if (std::strncmp(arg, "-a:", 3) == 0) {
      p.arborescence = arg + 3;
    } else if (std::strcmp(arg, "-s") == 0) {
      p.definitions = true;
    } else if (std::strcmp(arg, "-e") == 0) {
      p.statut_derive = true;
    } else if (std::strcmp(arg, "-q") == 0) {
      p.silencieux = true;
    } else if (std::strcmp(arg, "-p") == 0) {
      p.mot_de_passe_entree = true;
    } else if (std::strcmp(arg, "-x") == 0) {
      p.etendu = true;
    } else if (std::strcmp(arg, "-r") == 0) {
      p.rapport = true;
    } else if (std::strcmp(arg, "-b") == 0) {
      p.retour = true;
    } else if (std::strncmp(arg, "-t", 2) == 0) {
      p.mesure_duree = true;
    }
  }
  // Decided after the loop: a later -u: changes the schema, and an empty last -o: clears the name.
  p.resultat_par_defaut = p.nom_fichier_resultat.empty();
  if (p.resultat_par_defaut) p.nom_fichier_resultat = nom_par_defaut(schema_image(p), p.tns, ".TXT");
}

const char* refus_des_options(const parametres& p) {
  // Tested first, so -b -r -s without -d: gets the report's message.
  if (p.rapport && !p.mode_comparaison) return msg::kRapportSansComparaison;
  if (p.retour && (!p.definitions || !p.mode_comparaison)) return msg::kRetourSansOptions;
  return nullptr;
}
