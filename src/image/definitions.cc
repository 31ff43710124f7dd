#include "image/definitions.h"

#include "image/fichier_image.h"

const char kEnteteDefinitions[] = "** kelvane definitions v1 **";

std::string nom_definitions(const std::string& image) {
  const std::string::size_type dossier = image.find_last_of("/\\");
  const std::string::size_type debut = dossier == std::string::npos ? 0 : dossier + 1;
  const std::string::size_type point = image.rfind('.');
  // A dot that begins the component (".profile") marks no extension.
  if (point == std::string::npos || point <= debut) return image + "_SRC";
  return image.substr(0, point) + "_SRC" + image.substr(point);
}

void ajouter_lignes(std::string_view valeur, std::vector<std::string>& lignes) {
  std::string_view::size_type debut = 0;
  for (;;) {
    const std::string_view::size_type lf = valeur.find('\n', debut);
    if (lf == std::string_view::npos) {
      if (debut < valeur.size() || debut == 0) lignes.emplace_back(valeur.substr(debut));
      return;
    }
    std::string_view::size_type fin = lf;
    if (fin > debut && valeur[fin - 1] == '\r') --fin;
    lignes.emplace_back(valeur.substr(debut, fin - debut));
    debut = lf + 1;
    if (debut == valeur.size()) return;
  }
}

std::string echapper(std::string_view texte, bool nom) {
  std::string sortie;
  sortie.reserve(texte.size());
  for (const char c : texte) {
    switch (c) {
      case '\\': sortie += "\\\\"; break;
      case '\r': sortie += "\\r"; break;
      case '\n': sortie += "\\n"; break;
      case '\t':
        if (nom) {
          sortie += "\\t";
          break;
        }
        sortie += c;
        break;
      default: sortie += c;
    }
  }
  return sortie;
}

bool desechapper(std::string_view texte, std::string& sortie) {
  sortie.clear();
  sortie.reserve(texte.size());
  for (std::string_view::size_type i = 0; i < texte.size(); ++i) {
    if (texte[i] != '\\') {
      sortie += texte[i];
      continue;
    }
    if (++i == texte.size()) return false;
    switch (texte[i]) {
      case '\\': sortie += '\\'; break;
      case 'r': sortie += '\r'; break;
      case 'n': sortie += '\n'; break;
      case 't': sortie += '\t'; break;
      default: return false;
    }
  }
  return true;
}

void ecrire_en_tete_definitions(fichier_sortie& fichier) {
  sortie_ecrire(fichier, std::string(kEnteteDefinitions) + "\n");
}

void ecrire_definition(fichier_sortie& fichier, const std::string& section, std::string_view nom,
                       uint32_t crc, const std::vector<std::string>& lignes) {
  std::string texte = "\n= " + section + "\t" + echapper(nom, true) + "\t" + hexa8(crc) + "\n";
  for (const std::string& l : lignes) {
    texte += '|';
    texte += echapper(l, false);
    texte += '\n';
  }
  sortie_ecrire(fichier, texte);
}
