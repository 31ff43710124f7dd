// What every script of -b begins with, for the tests that run one on the
// stand-in.
#ifndef KELVANE_TESTS_RETOUR_OUTILS_H_
#define KELVANE_TESTS_RETOUR_OUTILS_H_

#include <sqlite3.h>

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "outils.h"

// SECTION NAME of each line of the difference file `texte`.
inline std::vector<std::string> differences_de(const std::string& texte) {
  std::vector<std::string> noms;
  for (const ligne_differences& l : lignes_du_fichier_differences(texte)) noms.push_back(l.section + " " + l.nom);
  return noms;
}

// One value of the dictionary file.
inline std::string valeur(const std::string& base, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string texte = "(aucune)";
  if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* v = sqlite3_column_text(st, 0);
      texte = v == nullptr ? "(null)" : reinterpret_cast<const char*>(v);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return texte;
}

// The guard of a script for the database of global name `global`.
inline std::string garde(const std::string& global) {
  return "DECLARE\n"
         "  base VARCHAR2(4000);\n"
         "BEGIN\n"
         "  SELECT global_name INTO base FROM global_name;\n"
         "  IF base <> '" + global + "' THEN\n"
         "    RAISE_APPLICATION_ERROR(-20001, 'Script pour " + global + ", lanc\xE9 sur ' || base);\n"
         "  END IF;\n"
         "END;\n"
         "/\n";
}

// The guard on the client's character set: the byte 0xE9 read as an e acute.
inline const char kGardeJeu[] =
    "BEGIN\n"
    "  IF ASCIISTR('\xE9') <> '\\00E9' THEN\n"
    "    RAISE_APPLICATION_ERROR(-20002, 'Lancer avec NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252');\n"
    "  END IF;\n"
    "END;\n"
    "/\n";

// The settings after the list, for the schema SCOTT of the stand-in.
inline std::string reglages(const std::string& global = "STANDIN") {
  return "SET SQLBLANKLINES ON\nWHENEVER SQLERROR EXIT FAILURE\nWHENEVER OSERROR EXIT FAILURE\n"
         "SET BLOCKTERMINATOR OFF\nSPOOL SCOTT_BASE.DB_RETOUR.LOG\n"
         "ALTER SESSION SET CURRENT_SCHEMA = \"SCOTT\";\n" + garde(global) + kGardeJeu;
}

// The script without its date line, which must be the third, of the local
// time's form.
inline std::string sans_date(const std::string& script) {
  const size_t debut = script.find('\n', script.find('\n') + 1) + 1;
  const size_t fin = script.find('\n', debut) + 1;
  const std::string date = script.substr(debut, fin - debut);
  EXPECT_TRUE(std::regex_match(date, std::regex("-- \xC9" "crit le [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}\n")))
      << date;
  return script.substr(0, debut) + script.substr(fin);
}

// The script's first lines, but for its date.
inline std::string entete(const std::string& qui, const std::string& fichier, const std::string& definitions) {
  return "SET DEFINE OFF\n-- kelvane v0.6 : retour de " + qui + " \xE0 l'image " + fichier + "\n" +
         "-- \xC0 lancer avec NLS_LANG=AMERICAN_AMERICA.WE8MSWIN1252\n"
         "-- D\xE9" "finitions lues dans " + definitions + "\n";
}

// A schema SCOTT of the stand-in imaged with -x -s into old.txt as `avant`
// holds it, then changed to `avant` + `apres`; its SQL*Plus at hand.
class retour_scott : public test_dossier {
 protected:
  void preparer(const std::string& avant, const std::string& apres) {
    creer_base(dossier_ / "base.db", avant);
    ASSERT_EQ(lancer_ici({"scott/tiger@base.db", "-x", "-s", "-q", "-o:old.txt"}).statut, 0);
    creer_base(dossier_ / "base.db", avant + apres);
  }
  resultat sqlplus(const std::string& script) {
    return lancer_sqlplus(dossier_ / "base.db", "SCOTT", script, dossier_.chemin);
  }
  // Runs script.sql, "SPOOL script.log\n" then `texte`, which must stop
  // at its line `numero` (from 1) saying `message`, in its output and in
  // its log.
  void refus_attendu(const std::string& texte, int numero, const std::string& message) {
    ecrire_fichier(dossier_ / "script.sql", "SPOOL script.log\n" + texte);
    const resultat run = sqlplus("script.sql");
    EXPECT_NE(run.statut, 0);
    const std::string erreur = "script.sql:" + std::to_string(numero) + ": ";
    EXPECT_NE(run.sortie.find(erreur), std::string::npos) << run.sortie;
    EXPECT_NE(run.sortie.find(message), std::string::npos) << run.sortie;
    EXPECT_NE(fichier("script.log").find(erreur), std::string::npos);
  }
};

// One statement the stand-in's SQL*Plus refuses.
struct refus_sqlplus {
  std::string mauvaise;
  int numero;  // of the line named, from 1
  std::string message;
};

#endif  // KELVANE_TESTS_RETOUR_OUTILS_H_
