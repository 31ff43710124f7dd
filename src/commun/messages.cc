/*
 * Defines the program's French texts for the console, the help, the difference files, the report
 * and the SQL*Plus return script, as Windows-1252 bytes. Many are printf formats, so the number,
 * order and types of their conversions must stay in step with the arguments callers pass through
 * formater. Others are fragments to be joined to further text, so their edge spaces, commas and
 * line ends matter. A const array is private to its file unless declared extern first, so a text
 * used elsewhere needs its declaration in the header.
 */
#include "commun/messages.h"

// A hex escape swallows every hex digit after it, so an accented letter that
// is followed by a-f or a digit closes its literal ("\xE9" "e").
namespace msg {

// The v is part of the value: kBanniere and kRetourEntete, which have a %s right after the
// program's name, give "kelvane v0.6" without adding one.
const char kVersion[] = "v0.6";

// Written as one literal, the accent and the a after it would form the escape \xE9a, a value too
// big for a char.
const char kBanniere[] = "kelvane %s - r\xE9" "alisation d'image texte d'une BDD\n\n";
const char kUsage[] =
    "Usage : kelvane user/pwd@TNS [-o:nom_fichier_resultat] [-d:nom_fichier_a_comparer]\n"
    "si -d alors r\xE9sultat dans fichier [user_tns_DIFF.TXT]\n";
// Option letters are also spelt out in kRapportSansComparaison, kRetourSansOptions,
// kDefinitionsNonGardees, kRaisonCorpsLaisse and some kRetour notes, so renaming an option means
// changing those texts too.
const char kAide[] =
    "Usage : kelvane user/pwd@TNS [options]\n"
    "        kelvane /@TNS [options]  (authentification externe : portefeuille Oracle, compte syst\xE8me)\n"
    "\n"
    "  -o:fichier  fichier image (par d\xE9" "faut USER_TNS.TXT)\n"
    "  -d:fichier  comparaison avec une image pr\xE9" "c\xE9" "dente, diff\xE9rences dans USER_TNS_DIFF.TXT\n"
    "  -u:sch\xE9ma   image d'un autre sch\xE9ma, par les vues DBA_\n"
    "  -f:fichier  r\xE8gles des objets laiss\xE9s de c\xF4t\xE9\n"
    "  -a:dossier  un fichier par objet, sa d\xE9" "finition, tenu \xE0 jour dans le dossier\n"
    "  -s          d\xE9" "finitions des objets, et avec -d: le d\xE9tail des diff\xE9rences\n"
    "  -x          autres sortes d'objets : cl\xE9s, contraintes, s\xE9quences, types, droits, d\xE9" "fauts...\n"
    "  -e          avec -d:, statut 2 quand une diff\xE9rence est trouv\xE9" "e\n"
    "  -q          console sans lignes de progression, pour un journal\n"
    "  -p          mot de passe lu sur l'entr\xE9" "e standard\n"
    "  -r          avec -d:, rapport des diff\xE9rences en page HTML (USER_TNS_RAPPORT.HTML)\n"
    "  -b          avec -s et -d:, script SQL*Plus qui remet le code de l'image (USER_TNS_RETOUR.SQL)\n"
    "  -t          dur\xE9" "e du traitement\n"
    "  --help      cette aide\n"
    "  --version   la version seule\n";
const char kChaineMalFormee[] =
    "Erreur la cha\xEEne TNS semble mal form\xE9" "e\nUtiliser le format user/pwd@TNS\n";
const char kErreurInitialisation[] =
    "Erreur d'initialisation OCI, votre client oracle est-il bien install\xE9 ?\n";
const char kCauseIntrouvable[] =
    "Cause : biblioth\xE8que OCILIB introuvable, fichiers essay\xE9s : %s\n";
const char kCausePointEntree[] =
    "Cause : point d'entr\xE9" "e %s absent de la biblioth\xE8que OCILIB\n";
const char kCauseJeuLarge[] =
    "Cause : OCILIB construite pour le jeu de caract\xE8res large (wide), "
    "kelvane demande sa version ANSI\n";
const char kCauseClientOracle[] = "Cause : OCILIB n'a pas pu charger le client Oracle : %s\n";
const char kFichierResultat[] = "Fichier r\xE9sultat : %s\n";
const char kSchema[] = "Sch\xE9ma : %s\n";
const char kPuisComparaison[] = "Puis comparaison avec le fichier : %s\n";
const char kErreurOuvertureEcriture[] =
    "Erreur : impossible d'ouvrir le fichier %s en \xE9" "criture\n";
const char kErreurEcriture[] = "Erreur d'\xE9" "criture dans le fichier %s\n";
const char kImageIncomplete[] = "Image incompl\xE8te, fichier %s non \xE9" "crit\n";
// Takes a double; the width of 6 pads short times on the left, so 3.5 prints as two spaces then
// 3.50.
const char kDuree[] = "\nDur\xE9" "e traitement %6.2lf secondes\n";

const char kLectureAComparer[] = "Lecture du fichier \xE0 comparer %s\n";
const char kErreurAComparer[] =
    "Erreur d'ouverture du fichier \xE0 comparer %s\nComparaison impossible\n";
// Ends in a carriage return without a line feed, so the next console text starts over this line.
const char kEcritureDifferences[] = "Ecriture des diff\xE9rences dans le fichier %s\r";
const char kDifferencesTrouvees[] = "%d diff\xE9rence(s) trouv\xE9" "e(s), voir le fichier %s\n";
const char kAucuneDifference[] = "Aucune diff\xE9rence constat\xE9" "e\n";
const char kSectionNonLue[] = "Section %s non lue (base ant\xE9rieure \xE0 12.2) : %s\n";
const char kSectionNonComparee[] =
    "Section %s absente du fichier \xE0 comparer, non compar\xE9" "e\n";
const char kSectionInconnue[] =
    "Section %s inconnue dans le fichier \xE0 comparer, non compar\xE9" "e\n";
// ecrire_objet passes the object left without a file first, then the one that already has it, both
// as SECTION/NAME; swapped, the message would blame the wrong object.
const char kMemeFichier[] = "Arborescence : %s non \xE9" "crit, m\xEAme fichier que %s\n";
const char kBilanArborescence[] = "Arborescence %s : %d \xE9" "crit(s), %d supprim\xE9(s)\n";
const char kErreurArborescence[] = "Erreur d'\xE9" "criture dans l'arborescence %s\n";
// No line feed closes it, so the refused line can follow on the same row. Printing that line with
// afficher, not as a format, keeps a percent sign in it from being read as a conversion.
const char kRegleNonComprise[] = "Filtre %s, ligne %d : r\xE8gle non comprise : ";
const char kObjetsLaisses[] = "Filtre %s : %d objet(s) laiss\xE9(s) de c\xF4t\xE9\n";
const char kRapportSansComparaison[] = "L'option -r va avec -d:\n";
const char kRapportDans[] = "Rapport dans le fichier %s\n";
const char kRetourSansOptions[] = "L'option -b va avec -s et -d:\n";
const char kRetourDans[] = "Script de retour dans le fichier %s\n";

// Has no line feed, so the cursor stays after the prompt.
const char kInviteMotDePasse[] = "Mot de passe : ";
const char kConnexionSur[] = "Connexion sur : %s\n";
const char kUtilisateur[] = "Utilisateur : %s\n";
const char kErreurConnexion[] = "Erreur de connexion %d : %s\n";
const char kErreurLectureSection[] = "Erreur de lecture de la section %s %d : %s\n";
const char kErreurOuverture[] = "Erreur d'ouverture du fichier %s\n";
const char kAllocation[] = "Erreur d'allocation memoire\n";
const char kErreurLectureFiltre[] = "Erreur de lecture du fichier de filtre %s\n";

const char kEnteteDetail[] =
    "D\xE9tail des diff\xE9rences BDD %s@%s   par rapport au fichier %s\n";
const char kDefinitionInconnue[] = "(d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue)\n";
const char kDetailDifferences[] = "D\xE9tail des diff\xE9rences dans le fichier %s\n";
const char kEnteteDifferences[] = "Comparaison BDD %s@%s   par rapport au fichier %s\n";
const char kTotalDifferences[] = "\n\n%d diff\xE9rence(s) trouv\xE9" "e(s)\n";

// Byte 0x85 is the ellipsis, U+2026 in the Windows-1252 table. Three ints come before the file
// name.
const char kLignesDePlus[] = "\x85 %d lignes de plus (%d du fichier, %d de la base) dans le fichier %s";
const char kEtatModifie[] = "modifi\xE9";
const char kEtatNouveau[] = "nouveau";
const char kEtatSupprime[] = "supprim\xE9";
const char kEtatTexteSeul[] = "texte seul";
const char kColonneSection[] = "Section";
const char kLigneTotal[] = "Total";

const char kRetourEntete[] = "-- kelvane %s : retour de %s@%s \xE0 l'image %s\n";
const char kRetourEcrit[] = "-- \xC9" "crit le %s\n";
// The character set named here must match the one kRetourGardeJeu demands, since both concern how
// the script's own bytes are read.
const char kRetourNlsLang[] = "-- \xC0 lancer avec NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252\n";
// An SQL comment of this kind stops at the end of its line, so an argument holding a line break
// would leave its remainder to be read as a command.
const char kNonRepris[] = "-- Non repris : %s %s (%s)\n";
const char kRaisonInconnue[] = "d\xE9" "finition pr\xE9" "c\xE9" "dente inconnue";
const char kRaisonCommande[] = "ligne que SQL*Plus lirait comme une commande";
const char kRaisonTropLongue[] = "ligne trop longue pour SQL*Plus";
const char kRaisonCorpsLaisse[] = "corps laiss\xE9 de c\xF4t\xE9 par -f:";
const char kRaisonCorpsFichier[] = "corps encore dans le fichier";
const char kRaisonHomonyme[] = "homonyme \xE0 la casse pr\xE8s";
const char kRapportBdd[] = "BDD ";
const char kRapportSchema[] = ", sch\xE9ma ";
const char kRapportFichier[] = "Fichier ";
const char kRapportModifieLe[] = ", modifi\xE9 le ";
const char kSectionsComparees[] = "Sections compar\xE9" "es : %d";
const char kSectionsNonComparees[] = "sections du fichier non compar\xE9" "es : ";
const char kDevenusInvalides[] = "%d objet(s) devenu(s) invalide(s)";
const char kEncoreInvalides[] = "%d objet(s) encore invalide(s), avec d'autres erreurs";
const char kInvalidesEnBase[] = "%d objet(s) invalide(s) en base";
const char kComparaisonPartielle[] = "Comparaison partielle : ";
const char kTitreDifferences[] = "%d diff\xE9rence(s)";
// The leading comma lets this and kTitrePartielle follow kTitreDifferences: counts of 3 and 1 read
// "3 différence(s), 1 invalide(s)".
const char kTitreInvalides[] = ", %d invalide(s)";
const char kTitrePartielle[] = ", comparaison partielle";
const char kComparaisonDu[] = "Comparaison du ";
const char kLegendeDdl[] = "derni\xE8re DDL (heure de la base) : le dernier changement de l'objet selon le dictionnaire";
const char kBlocsCoupes[] = "%d bloc(s) coup\xE9(s)";
const char kEtatDevenuInvalide[] = "devenu invalide";
const char kEtatPlusInvalide[] = "plus invalide";
const char kEtatAutresErreurs[] = "autres erreurs";
const char kDerniereDdl[] = "derni\xE8re DDL ";
const char kCoupe[] = "coup\xE9";
const char kDefinitionsNonGardees[] = "D\xE9" "finitions non gard\xE9" "es : relancer avec -s";
// Ends with a space because a name must follow, whereas kRaisonUtiliseParPlusieurs is complete
// once given its count.
const char kRaisonUtilisePar[] = "utilis\xE9 par ";
const char kRetourDefinitions[] = "-- D\xE9" "finitions lues dans %s\n";
// Raises an error when the database's global name is not the expected one. Both %s fall inside
// quoted SQL literals, so a quote in an argument must be doubled beforehand. The lone slash makes
// SQL*Plus run the block; the error ends that block, and the rest of the script is skipped only
// under WHENEVER SQLERROR EXIT.
const char kRetourGarde[] =
    "DECLARE\n"
    "  base VARCHAR2(4000);\n"
    "BEGIN\n"
    "  SELECT global_name INTO base FROM global_name;\n"
    "  IF base <> '%s' THEN\n"
    "    RAISE_APPLICATION_ERROR(-20001, 'Script pour %s, lanc\xE9 sur ' || base);\n"
    "  END IF;\n"
    "END;\n"
    "/\n";
// Tests how the client's bytes are converted. Read as Windows-1252, 0xE9 is U+00E9, for which
// ASCIISTR returns \00E9 (the C literal doubles the backslash). Read as code page 850, the same
// byte is U+00DA, giving \00DA, and the block raises its error. An unaccented letter would not
// tell the two apart.
const char kRetourGardeJeu[] =
    "BEGIN\n"
    "  IF ASCIISTR('\xE9') <> '\\00E9' THEN\n"
    "    RAISE_APPLICATION_ERROR(-20002, 'Lancer avec NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252');\n"
    "  END IF;\n"
    "END;\n"
    "/\n";
const char kRetourNonCompares[] = "-- Non compar\xE9s : %s (relancer avec -x, sur une image prise avec -x)\n";
const char kRetourAutresSchemas[] =
    "-- D\xE9pendants des autres sch\xE9mas non lus : relancer avec -u: depuis un compte DBA\n";
const char kRaisonSpecLaissee[] = "sp\xE9" "cification laiss\xE9" "e de c\xF4t\xE9";
const char kRaisonCorpsLaisseUnite[] = "corps laiss\xE9 de c\xF4t\xE9";
const char kRaisonNomIllisible[] = "nom illisible par SQL*Plus";
const char kRaisonUtiliseParPlusieurs[] = "utilis\xE9 par %d d\xE9pendants";
const char kRetourUtilisePar[] = "--   utilis\xE9 par %s\n";
// Goes between reasons put in one text; the kRaison texts hold no line feed, so the result stays
// on one line.
const char kSeparateurRaisons[] = " ; ";
const char kRaisonIndexCle[] = "index d'une cl\xE9";
const char kRaisonIndexUnique[] = "index unique : doublons possibles";
const char kRaisonIndexGenre[] = "index d'un autre genre";
const char kRaisonIndexInutilisable[] = "index inutilisable";
const char kRaisonDejaIndexees[] = "colonnes d\xE9j\xE0 index\xE9" "es par ";
const char kRaisonTableAbsente[] = "table absente";
const char kRaisonColonneAbsente[] = "colonne absente";
const char kRaisonColonnesInconnues[] = "colonnes inconnues";
const char kRaisonDepartInconnu[] = "valeur de d\xE9part inconnue";
const char kRaisonPerdraitValeur[] = "la supprimer perdrait sa valeur";
const char kRaisonIdentite[] = "s\xE9quence d'identit\xE9";
const char kRaisonHorsBornes[] = "valeur courante peut-\xEAtre hors des bornes pr\xE9" "c\xE9" "dentes";
const char kRaisonVueNouvelle[] = "vue nouvelle : la supprimer casserait ce qui l'utilise";
const char kRaisonSourceInconnue[] = "source inconnue";
const char kRaisonHorsSource[] = "modifi\xE9 hors source";

}  // namespace msg
