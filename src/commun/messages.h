// The program's console and file texts, held in Windows-1252 (e-acute is the
// byte 0xE9). Texts that are printed through vers_oem are marked so.
#ifndef KELVANE_COMMUN_MESSAGES_H_
#define KELVANE_COMMUN_MESSAGES_H_

namespace msg {

extern const char kVersion[];            // "v0.6"

// Through vers_oem.
extern const char kBanniere[];           // banner line, %s = version
extern const char kUsage[];
extern const char kAide[];               // --help: every switch, one line each
extern const char kChaineMalFormee[];
extern const char kErreurInitialisation[];
// The line after it that names the cause.
extern const char kCauseIntrouvable[];   // %s = the loader's messages
extern const char kCausePointEntree[];   // %s = entry point
extern const char kCauseJeuLarge[];
extern const char kCauseClientOracle[];  // %s = OCILIB's error text
extern const char kFichierResultat[];    // %s = image file
extern const char kPuisComparaison[];    // %s = previous image
extern const char kSchema[];             // %s = the schema of -u:, as typed
extern const char kErreurOuvertureEcriture[];  // %s = image file
extern const char kErreurEcriture[];     // %s = file
extern const char kImageIncomplete[];    // %s = image file
extern const char kDuree[];              // %6.2lf
extern const char kLectureAComparer[];   // %s = previous image
extern const char kErreurAComparer[];    // %s = previous image
extern const char kEcritureDifferences[];  // %s = difference file
extern const char kDifferencesTrouvees[];  // %d total, %s = difference file
extern const char kAucuneDifference[];
extern const char kSectionNonLue[];       // %s = section, %s = the server's error
extern const char kSectionNonComparee[];  // %s = section
extern const char kSectionInconnue[];    // %s = the header's name, as the file spells it
extern const char kDetailDifferences[];  // %s = detail file
extern const char kMemeFichier[];        // -a: %s = section/name of the object, %s = of the first
extern const char kBilanArborescence[];  // %s = the tree, %d written, %d removed
extern const char kErreurArborescence[]; // %s = the path
extern const char kRegleNonComprise[];   // %s = rules file, %d = line; the line follows
extern const char kObjetsLaisses[];      // %s = rules file, %d = objects left out
extern const char kRapportSansComparaison[];
extern const char kRapportDans[];        // %s = report file
extern const char kRetourSansOptions[];
extern const char kRetourDans[];         // %s = script file

// Printed as they stand.
extern const char kInviteMotDePasse[];
extern const char kConnexionSur[];       // %s = user@tns
extern const char kUtilisateur[];        // %s = the user the server names
extern const char kErreurConnexion[];    // %d, %s
extern const char kErreurLectureSection[];  // %s section, %d code, %s text
extern const char kErreurOuverture[];    // %s = difference file
extern const char kAllocation[];
extern const char kErreurLectureFiltre[];  // %s = rules file

// Lines of the difference file and its detail.
extern const char kEnteteDetail[];       // %s@%s user and tns, %s previous image
extern const char kDefinitionInconnue[];
extern const char kEnteteDifferences[];  // %s@%s user and tns, %s previous image
extern const char kTotalDifferences[];   // %d

// Texts of the report page, converted to UTF-8 as they are written.
extern const char kLignesDePlus[];       // %d lines, %d of the file, %d of the database, %s = detail file
extern const char kEtatModifie[];
extern const char kEtatNouveau[];
extern const char kEtatSupprime[];
extern const char kEtatTexteSeul[];
extern const char kColonneSection[];
extern const char kLigneTotal[];

// Lines of the script of -b, each ended by a line feed alone.
extern const char kRetourEntete[];       // %s version, %s@%s user and tns, %s previous image
extern const char kRetourEcrit[];        // %s = local date and time
extern const char kRetourNlsLang[];
extern const char kNonRepris[];          // %s section, %s name, %s the state or the reason
extern const char kRaisonInconnue[];
extern const char kRaisonCommande[];
extern const char kRaisonTropLongue[];
extern const char kRaisonCorpsLaisse[];
extern const char kRaisonCorpsFichier[];
extern const char kRaisonHomonyme[];
extern const char kRapportBdd[];
extern const char kRapportSchema[];
extern const char kRapportFichier[];
extern const char kRapportModifieLe[];
extern const char kSectionsComparees[];     // %d
extern const char kSectionsNonComparees[];  // followed by the sections
extern const char kDevenusInvalides[];      // %d
extern const char kEncoreInvalides[];       // %d
extern const char kInvalidesEnBase[];       // %d
extern const char kComparaisonPartielle[];  // followed by the sections not compared
extern const char kTitreDifferences[];      // %d
extern const char kTitreInvalides[];        // %d
extern const char kTitrePartielle[];
extern const char kComparaisonDu[];         // followed by the date, time and offset
extern const char kLegendeDdl[];
extern const char kBlocsCoupes[];           // %d
extern const char kEtatDevenuInvalide[];
extern const char kEtatPlusInvalide[];
extern const char kEtatAutresErreurs[];
extern const char kDerniereDdl[];           // followed by the time
extern const char kCoupe[];
extern const char kDefinitionsNonGardees[];
extern const char kRaisonUtilisePar[];     // followed by the dependents
extern const char kRetourDefinitions[];    // %s = the previous definitions file
extern const char kRetourGarde[];          // %s twice: the global name, ' doubled
extern const char kRetourGardeJeu[];       // the guard on the client's character set
extern const char kRetourNonCompares[];    // %s = the sections not compared, ", " between them
extern const char kRetourAutresSchemas[];
extern const char kRaisonSpecLaissee[];
extern const char kRaisonCorpsLaisseUnite[];
extern const char kRaisonNomIllisible[];
extern const char kRaisonUtiliseParPlusieurs[];  // %d = how many, each on a line after
extern const char kRetourUtilisePar[];           // %s = one dependent
extern const char kSeparateurRaisons[];
// The script's indexes, comments and sequences.
extern const char kRaisonIndexCle[];
extern const char kRaisonIndexUnique[];
extern const char kRaisonIndexGenre[];
extern const char kRaisonIndexInutilisable[];
extern const char kRaisonDejaIndexees[];    // followed by the index's name
extern const char kRaisonTableAbsente[];
extern const char kRaisonColonneAbsente[];
extern const char kRaisonColonnesInconnues[];
extern const char kRaisonDepartInconnu[];
extern const char kRaisonPerdraitValeur[];
extern const char kRaisonIdentite[];
extern const char kRaisonHorsBornes[];
// The script's views and triggers.
extern const char kRaisonVueNouvelle[];
extern const char kRaisonSourceInconnue[];
extern const char kRaisonHorsSource[];

}  // namespace msg

#endif  // KELVANE_COMMUN_MESSAGES_H_
