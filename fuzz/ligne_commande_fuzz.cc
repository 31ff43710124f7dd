// The connect string and the switches, for any arguments: the split gives
// back the string, and the default names stay in the current folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "outils_fuzz.h"
#include "ligne_commande.h"

namespace {

// Bytes from 0x80 up pass, and so does an empty name; control bytes, path and wildcard characters
// and lower-case letters do not.
bool nom_sur(const std::string& nom) {
  for (const char c : nom) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::strchr("/\\:*?\"<>|", c) != nullptr || (u >= 'a' && u <= 'z')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  // The arguments are the input split at each zero byte.
  std::vector<std::string> arguments = {"kelvane"};
  std::string courant;
  for (size_t i = 0; i < taille; ++i) {
    if (donnees[i] == 0) {
      arguments.push_back(courant);
      courant.clear();
    } else {
      courant.push_back(static_cast<char>(donnees[i]));
    }
  }
  // Pushed even when empty, so arguments[1] exists for an empty input too.
  arguments.push_back(courant);
  std::vector<const char*> argv;
  // These pointers lead into the strings of `arguments`, which must not change from here on.
  for (const std::string& a : arguments) argv.push_back(a.c_str());

  parametres p;
  const std::string& chaine = arguments[1];
  if (decouper_connexion(chaine, p.utilisateur, p.mot_de_passe, p.tns)) {
    // Together the three checks allow one split only: at the first '/', then at the first '@'
    // after it. "u/p@t@x" must give "u", "p" and "t@x".
    VERIFIER(p.utilisateur + "/" + p.mot_de_passe + "@" + p.tns == chaine);
    VERIFIER(p.utilisateur.find('/') == std::string::npos);
    VERIFIER(p.mot_de_passe.find('@') == std::string::npos);
  } else {
    // A refusal is right only without a '/' or without an '@' after the first one, as in "a@b/c".
    VERIFIER(chaine.find('/') == std::string::npos ||
             chaine.find('@', chaine.find('/')) == std::string::npos);
  }
  VERIFIER(echo_connexion(chaine).size() <= chaine.size());

  lire_options(static_cast<int>(argv.size()), argv.data(), p);
  VERIFIER(!p.nom_fichier_resultat.empty());
  const std::string defaut = nom_par_defaut(p.utilisateur, p.tns, ".TXT");
  VERIFIER(nom_sur(defaut.substr(0, defaut.size() - 4)));
  // "_DIFF.TXT" is five characters longer than ".TXT", so the suffix must not change the length of
  // the rest.
  VERIFIER(nom_par_defaut(p.utilisateur, p.tns, "_DIFF.TXT").size() == defaut.size() + 5);
  return 0;
}
