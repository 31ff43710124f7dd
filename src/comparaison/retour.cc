/*
 * Puts together the SQL*Plus script as text and writes it out in order. ecrire_retour first has
 * the stored code planned and the other objects prepared, then writes the comments, the list of
 * what is left, the settings and guards, the drops, the re-creations, the other objects and the
 * closing. The helpers share no state beyond the plan and the prepared objects, whose entries are
 * matched to `differences` by index, so that vector must not be reordered in between. The guards
 * have to stay ahead of the first statement that changes anything.
 */
#include "comparaison/retour.h"

#include <set>

#include "commun/affichage.h"
#include "commun/messages.h"
#include "comparaison/liste_chainee.h"
#include "comparaison/mots_etat.h"
#include "comparaison/retour_lignes.h"
#include "comparaison/retour_objets.h"

namespace {

// The lines of a previous definition follow this directly, so they must begin with the kind of
// unit.
const char kCreer[] = "CREATE OR REPLACE ";

// The "::" is needed: this overload hides the global one that takes a string.
std::string nom_cite(const element& e) { return ::nom_cite(std::string(e.nom)); }

// The comments before the settings: who, when, from what; the sections not
// compared (those of stored code, and the kinds of the indexes, comments
// and sequences that the sections compared cannot tell); the dependents not
// read.
std::string preambule(const entete_retour& entete, const plan_retour& plan, const std::vector<int>& objets) {
  // SET DEFINE OFF comes before any name, as SQL*Plus would otherwise take an "&" in one for a
  // substitution variable. The names pass through lisible so that a line feed in one cannot end
  // its comment.
  std::string texte = "SET DEFINE OFF\n" +
                      formater(msg::kRetourEntete, msg::kVersion, lisible(entete.utilisateur).c_str(),
                               lisible(entete.tns).c_str(), lisible(entete.fichier).c_str()) +
                      formater(msg::kRetourEcrit, entete.quand.c_str()) + msg::kRetourNlsLang +
                      formater(msg::kRetourDefinitions, lisible(entete.definitions).c_str());
  // A set, so that a section found in both lists is named once, and in the order of the section
  // numbers.
  std::set<int> non_comparees(entete.non_comparees.begin(), entete.non_comparees.end());
  non_comparees.insert(objets.begin(), objets.end());
  std::string sections;
  for (const int s : non_comparees) sections += (sections.empty() ? "" : ", ") + std::string(kNomsSections[s]);
  if (!sections.empty()) texte += formater(msg::kRetourNonCompares, sections.c_str());
  // Said only when types are touched and the dependents were not read in every schema.
  if (plan.types_touches && !entete.tous_les_schemas) texte += msg::kRetourAutresSchemas;
  return texte;
}

// The list of what the script leaves: each difference's state, then the
// reasons of stored code; its dependents one per line when they are
// several.
std::string liste_non_repris(const std::vector<difference_detaillee>& differences, const plan_retour& plan,
                             const script_objets& objets) {
  std::string texte;
  for (size_t i = 0; i < differences.size(); ++i) {
    const difference_detaillee& d = differences[i];
    const sort_retour& s = plan.sorts[i];
    // Stored code is listed when the plan leaves it, the other objects when they were not taken
    // up; a difference in neither group of sections is always listed.
    if (section_de_code(d.section) && !s.laisse()) continue;
    if (section_objet(d.section) && objets.repris[i]) continue;
    // The state comes first, then each reason after the same separator.
    std::string pourquoi = mots_de_l_etat(etat(*d.e), d.section).mot;
    for (const std::string& r : s.raisons) pourquoi += msg::kSeparateurRaisons + r;
    if (section_objet(d.section) && !objets.raisons[i].empty()) pourquoi += msg::kSeparateurRaisons + objets.raisons[i];
    if (!s.partie.empty()) pourquoi += msg::kSeparateurRaisons + s.partie;
    texte += formater(msg::kNonRepris, kNomsSections[d.section], lisible(std::string(d.e->nom)).c_str(),
                      lisible(pourquoi).c_str());
    // Only two dependents or more get lines of their own.
    if (s.utilise_par.size() < 2) continue;
    for (const std::string& u : s.utilise_par) texte += formater(msg::kRetourUtilisePar, lisible(u).c_str());
  }
  return texte;
}

// SQL*Plus's settings, the log, the schema and the two guards.
std::string reglages(const entete_retour& entete) {
  // Doubled for a literal between single quotes; the guard's text takes the name twice.
  const std::string global = doubler(entete.nom_global, '\'');
  // The order counts: WHENEVER SQLERROR comes before the guards so that an error one raises ends
  // the run. SQLBLANKLINES lets a statement hold empty lines, and with BLOCKTERMINATOR off a line
  // holding only "." does not end a block. CURRENT_SCHEMA makes the unqualified names below
  // resolve in the image's schema.
  return "SET SQLBLANKLINES ON\nWHENEVER SQLERROR EXIT FAILURE\nWHENEVER OSERROR EXIT FAILURE\n"
         "SET BLOCKTERMINATOR OFF\nSPOOL " + entete.journal + "\n" +
         "ALTER SESSION SET CURRENT_SCHEMA = \"" + doubler(entete.schema, '"') + "\";\n" +
         formater(msg::kRetourGarde, global.c_str(), global.c_str()) + msg::kRetourGardeJeu;
}

// The drops, each after its PROMPT.
std::string suppressions(const std::vector<difference_detaillee>& differences, const plan_retour& plan) {
  std::string texte;
  // In the plan's order, not that of `differences`; `valider` holds the same indices.
  for (const size_t i : plan.suppressions) {
    const difference_detaillee& d = differences[i];
    const std::string instruction = std::string("DROP ") + kNomsSections[d.section] + " " + nom_cite(*d.e) +
                                    (plan.valider.count(i) != 0 ? " VALIDATE" : "");
    texte += "PROMPT " + instruction + "\n" + instruction + ";\n";
  }
  return texte;
}

// The re-creations from the previous definitions, each after its PROMPT
// and followed by its errors.
void creations(fichier_sortie& fichier, const std::vector<difference_detaillee>& differences,
               const plan_retour& plan) {
  for (const size_t i : plan.creations) {
    const difference_detaillee& d = differences[i];
    std::string texte = std::string("PROMPT ") + kCreer + kNomsSections[d.section] + " " + nom_cite(*d.e) +
                        "\n" + kCreer;
    for (const std::string& l : d.ancienne) texte.append(l).push_back('\n');
    // Without a line of its own the "/" would end up on the CREATE line and run nothing.
    if (d.ancienne.empty()) texte.push_back('\n');
    // SHOW ERRORS is needed because a unit created with compilation errors is only a warning,
    // which does not trigger WHENEVER SQLERROR.
    texte += "/\nSHOW ERRORS\n";
    sortie_ecrire(fichier, texte);
  }
}

// The compilation of the schema when anything was done, what it leaves
// invalid, the end of the log.
std::string fin(const entete_retour& entete, const plan_retour& plan) {
  // Only the plan's stored code counts here, not the views or triggers of script_objets.
  if (plan.suppressions.empty() && plan.creations.empty()) return "SPOOL OFF\nEXIT\n";
  const std::string s = doubler(entete.schema, '\'');
  // compile_all => FALSE compiles only the invalid units, and reuse_settings => TRUE keeps the
  // settings they were compiled with. The SELECT then shows what is still invalid.
  return "EXEC DBMS_UTILITY.COMPILE_SCHEMA(schema => '" + s +
         "', compile_all => FALSE, reuse_settings => TRUE)\n"
         "SELECT object_type, object_name FROM all_objects WHERE owner = '" + s +
         "' AND status = 'INVALID' ORDER BY object_type, object_name;\nSPOOL OFF\nEXIT\n";
}

}  // namespace

// For example "C:\T\SCOTT.SQL" gives "SCOTT.LOG", but "scott.sql" gives "scott.sql.LOG", as the
// ending is compared in capitals only.
std::string nom_journal(const std::string& script) {
  const size_t dossier = script.find_last_of("/\\");
  std::string nom = dossier == std::string::npos ? script : script.substr(dossier + 1);
  const size_t n = nom.size();
  // The length test comes first: with a shorter name, n - 4 would wrap around and compare would
  // throw.
  if (n >= 4 && nom.compare(n - 4, 4, ".SQL") == 0) nom.erase(n - 4);
  return nom + ".LOG";
}

std::string lisible(const std::string& texte) {
  std::string t;
  for (const char c : texte) {
    // Unsigned, or the accented letters above 0x7F would be negative where char is signed and be
    // taken for control bytes.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) {
      t += c;
    } else if (c == '\n' || c == '\r' || c == '\t') {
      t += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
    } else {
      const char kHexa[] = "0123456789ABCDEF";
      t += "\\x";
      // High half first: 0x1B gives 1, then 11, so "\x1B".
      t += kHexa[u >> 4];
      t += kHexa[u & 15];
    }
  }
  return t;
}

void ecrire_retour(fichier_sortie& fichier, const entete_retour& entete,
                   const std::vector<difference_detaillee>& differences, const sources_retour& sources) {
  // Both are worked out before the first write, since the list at the top of the script already
  // tells what each will leave.
  const plan_retour plan = planifier_retour(differences, sources, entete.schema);
  const script_objets objets = preparer_objets(differences, {sources.listes, sources.comparees, sources.complements});
  sortie_ecrire(fichier, preambule(entete, plan, objets_non_compares(*sources.comparees)) +
                             liste_non_repris(differences, plan, objets) + reglages(entete) +
                             suppressions(differences, plan));
  // Writes to the file itself, one unit at a time, which is why the text before and after it goes
  // out in separate calls.
  creations(fichier, differences, plan);
  // The views, triggers, indexes, comments and sequences after the code.
  sortie_ecrire(fichier, objets.vues + objets.declencheurs + objets.suppressions_index + objets.creations_index +
                             objets.commentaires + objets.sequences + fin(entete, plan));
}
