// The command line: the connect string, the switches and the default names
// built from them.
#ifndef KELVANE_LIGNE_COMMANDE_H_
#define KELVANE_LIGNE_COMMANDE_H_

#include <string>

// What the command line asks for.
struct parametres {
  std::string utilisateur;       // user part of the connect string, as typed
  std::string mot_de_passe;      // password part, used only to connect
  std::string tns;               // TNS part, as typed
  std::string nom_fichier_resultat;
  bool resultat_par_defaut = false;  // no -o: named it: it follows the user and TNS parts
  std::string nom_fichier_a_comparer;
  bool mode_comparaison = false;  // a -d: switch was seen
  bool mesure_duree = false;      // a -t switch was seen
  bool statut_derive = false;     // -e: status 2 when a comparison finds differences
  bool silencieux = false;        // -q: no progress or clearing lines
  bool mot_de_passe_entree = false;  // -p: the password comes from standard input
  bool etendu = false;            // -x: more kinds of objects
  std::string schema;             // -u: the schema imaged, as typed; empty for the user's own
  bool definitions = false;       // -s: the definitions file, and the detail of the differences
  std::string fichier_filtre;     // -f: the rules file, as typed; empty for none
  std::string arborescence;       // -a: the tree of definitions, as typed; empty for none
  bool rapport = false;           // -r: with -d:, the report page of the differences
  bool retour = false;            // -b: with -s and -d:, the script that puts the code back
};

// The schema a run images, as typed: that of -u:, else the connected user.
// It stands for the user everywhere but in connecting.
const std::string& schema_image(const parametres& p);

// Splits "user/pwd@TNS" at its first "/" and the first "@" after it.
// Returns 1 when split; 0 when malformed, in which case `utilisateur` is set
// as soon as a "/" was found and the other outputs are left as they were.
int decouper_connexion(const std::string& chaine, std::string& utilisateur,
                       std::string& mot_de_passe, std::string& tns);

// The echo of a malformed connect string: up to and including its first "/",
// or the whole string when it has none.
std::string echo_connexion(const std::string& chaine);

// Upper-cases the letters a to z of `texte` in place; no other byte changes.
void majuscules(std::string& texte);

// `texte` with every character that cannot stand in a file name or would
// change its folder (/ \ : * ? " < > | and bytes below 0x20) replaced by "_".
std::string nom_de_fichier_sur(const std::string& texte);

// The name built from the user and TNS parts: USER_TNS + suffixe (".TXT" or
// "_DIFF.TXT"), made safe for a file name, then upper-cased.
std::string nom_par_defaut(const std::string& utilisateur, const std::string& tns,
                           const std::string& suffixe);

// The name as Oracle's dictionary spells an identifier typed as `tape`:
// between double quotes, what they enclose; otherwise in capitals.
std::string nom_dictionnaire(const std::string& tape);

// The user part that a user named `nom` by the server would type: the name
// itself, or between double quotes when it holds a letter a to z.
std::string nom_tape(const std::string& nom);

// Whether the connect string asks for external credentials (a wallet, the
// system's account): its user and password parts are both empty.
bool connexion_externe(const parametres& p);

// Reads the switches -o:, -d:, -u:, -f:, -a:, -s, -t, -e, -q, -p, -x, -r and -b from argv[2] on into `p`;
// anything else is ignored. Then gives the image file its default name if none was given.
void lire_options(int argc, const char* const* argv, parametres& p);

// Why the switches read into `p` cannot go together, as the message the run
// stops with (Windows-1252, ending with its line feed): -r without -d:, -b
// without both -s and -d:. Null when they can.
const char* refus_des_options(const parametres& p);

#endif  // KELVANE_LIGNE_COMMANDE_H_
