/*
 * Writes the definitions file that goes with an image, and names it after that image. A value is
 * split into lines, each escaped and prefixed with a bar to form a body, which is then written
 * under a header holding section, name and checksum. Escaping keeps line breaks inside a value
 * from being taken for the file's own, and desechapper reverses it.
 */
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

namespace {

// Calls `f` with each line of `valeur`, split as ajouter_lignes says.
template <typename F>
void pour_chaque_ligne(std::string_view valeur, bool garder_cr, F f) {
  std::string_view::size_type debut = 0;
  for (;;) {
    const std::string_view::size_type lf = valeur.find('\n', debut);
    if (lf == std::string_view::npos) {
      // An empty value still yields one empty line, because debut is 0.
      if (debut < valeur.size() || debut == 0) f(valeur.substr(debut));
      return;
    }
    std::string_view::size_type fin = lf;
    // Only a carriage return right before a line feed is dropped; one ending a last line without a
    // line feed stays.
    if (!garder_cr && fin > debut && valeur[fin - 1] == '\r') --fin;
    f(valeur.substr(debut, fin - debut));
    debut = lf + 1;
    // A final line feed ends the last line without opening another: "a\n" gives one line, "a\n\n"
    // gives "a" and an empty one.
    if (debut == valeur.size()) return;
  }
}

}  // namespace

void ajouter_lignes(std::string_view valeur, std::vector<std::string>& lignes, bool garder_cr) {
  pour_chaque_ligne(valeur, garder_cr, [&](std::string_view l) { lignes.emplace_back(l); });
}

void ajouter_lignes(std::string_view valeur, std::string& corps, bool garder_cr) {
  pour_chaque_ligne(valeur, garder_cr, [&](std::string_view l) {
    // The bar keeps a body line that starts with "= " distinct from a definition's header.
    corps += '|';
    ajouter_echappe(l, false, corps);
    corps += '\n';
  });
}

std::string echapper(std::string_view texte, bool nom) {
  std::string sortie;
  ajouter_echappe(texte, nom, sortie);
  return sortie;
}

void ajouter_echappe(std::string_view texte, bool nom, std::string& sortie) {
  // Most text has nothing to escape.
  if (texte.find_first_of(nom ? "\\\r\n\t" : "\\\r\n") == std::string_view::npos) {
    sortie.append(texte);
    return;
  }
  sortie.reserve(sortie.size() + texte.size() + 8);
  for (const char c : texte) {
    switch (c) {
      case '\\': sortie += "\\\\"; break;
      case '\r': sortie += "\\r"; break;
      case '\n': sortie += "\\n"; break;
      case '\t':
        // Tabs separate the header's fields, so they are escaped in names but left alone in body
        // lines.
        if (nom) {
          sortie += "\\t";
          break;
        }
        sortie += c;
        break;
      default: sortie += c;
    }
  }
}

// Returns false on a lone final backslash or an unknown escape, with sortie holding what was
// decoded so far. As sortie is cleared first, texte must not view it.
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

void ecrire_definition(fichier_sortie& fichier, std::string_view section, std::string_view nom,
                       uint32_t crc, std::string_view corps) {
  // The buffer keeps its capacity from one definition to the next, one per thread, to spare
  // allocations; above 1 MiB it is released after the write.
  thread_local std::string texte;
  texte.clear();
  texte += "\n= ";
  texte += section;
  texte += '\t';
  ajouter_echappe(nom, true, texte);
  texte += '\t';
  ajouter_hexa8(crc, texte);
  texte += '\n';
  texte.append(corps);
  sortie_ecrire(fichier, texte);
  if (texte.capacity() > (1u << 20)) std::string().swap(texte);
}
