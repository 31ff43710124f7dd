/*
 * Writes output to a temporary file in the target's folder, to be moved over the target once
 * complete. Devices are opened directly instead. The C runtime does the line-end conversion, in a
 * mode chosen at opening, so brut must be set before sortie_ouvrir and not changed afterwards. The
 * remaining functions flush, move and delete files, and hook console interruptions to remove the
 * registered temporary files.
 */
#include "plateforme/fichier_sortie.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "plateforme/fichier_sortie_plateforme.h"

namespace {

// Windows runs this on a thread of its own, while the rest of the program may still be writing.
BOOL WINAPI sur_interruption(DWORD) {
  effacer_temporaires_surveilles();
  return FALSE;  // the default handler then ends the process
}

std::string dossier_de(const std::string& chemin) {
  const std::string::size_type separateur = chemin.find_last_of("\\/:");
  if (separateur == std::string::npos) return ".";
  // "C:image.txt" gives "C:.", the current folder of that drive; "C:" followed by a backslash
  // would mean its root.
  if (chemin[separateur] == ':') return chemin.substr(0, separateur + 1) + ".";
  return separateur == 0 ? chemin.substr(0, 1) : chemin.substr(0, separateur);
}

// Whether `nom` opens something that is not a file on disk (NUL, CON, a pipe).
bool est_peripherique(const std::string& nom) {
  // Access 0 is enough to ask for the type and reads nothing.
  HANDLE h = CreateFileA(nom.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  return type != FILE_TYPE_DISK;
}

}  // namespace

bool sortie_ouvrir(fichier_sortie& f, const std::string& nom) {
  sortie_abandonner(f);
  f.cible = nom;
  f.definitif = nom;
  f.erreur_ecriture = false;
  f.termine = false;
  if (nom.empty()) return false;
  const DWORD attributs = GetFileAttributesA(nom.c_str());
  if (attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (est_peripherique(nom)) {
    f.flux = std::fopen(nom.c_str(), f.brut ? "wb" : "wt");
    return f.flux != nullptr;
  }
  const std::string dossier = dossier_de(nom);
  // The process number separates concurrent runs; the counter steps past files already there, from
  // another output of this process or left by an earlier one.
  for (unsigned essai = 0; essai < 1000; ++essai) {
    const std::string temporaire = dossier + "\\.kelvane-" + std::to_string(GetCurrentProcessId()) +
                                   "-" + std::to_string(essai) + ".tmp";
    // CREATE_NEW fails rather than reuse an existing file, and share mode 0 keeps others from
    // opening it while it is written.
    HANDLE h = CreateFileA(temporaire.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      // Only a taken name is worth another try; a missing folder or refused access would fail each
      // time.
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;
    }
    f.temporaire = temporaire;
    surveiller(f.temporaire);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | (f.brut ? _O_BINARY : _O_TEXT));
    f.flux = fd >= 0 ? _fdopen(fd, f.brut ? "wb" : "wt") : nullptr;
    if (f.flux == nullptr) {
      // Once _open_osfhandle succeeds, the descriptor owns h and _close closes both; before that,
      // h must be closed itself.
      if (fd >= 0) {
        _close(fd);
      } else {
        CloseHandle(h);
      }
      sortie_abandonner(f);
      return false;
    }
    return true;
  }
  return false;
}

// Text mode puts each "\n" on disk as CR LF; a raw file is opened in
// binary mode.
void sortie_ecrire(fichier_sortie& f, std::string_view texte) {
  if (f.flux == nullptr || texte.empty()) return;
  if (std::fwrite(texte.data(), 1, texte.size(), f.flux) != texte.size()) f.erreur_ecriture = true;
}

// _commit covers only what the stream has already handed over, so it must be flushed first.
bool vider_sur_disque(std::FILE* flux) { return _commit(_fileno(flux)) == 0; }

bool remplacer_fichier(const std::string& source, const std::string& cible) {
  // Without a flag allowing a copy, the move works only within one volume, which the shared folder
  // ensures. Write-through makes it return once the move is on disk.
  return MoveFileExA(source.c_str(), cible.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void effacer_fichier(const char* nom) { DeleteFileA(nom); }

void intercepter_interruptions() {
  static bool fait = false;
  // A failed registration leaves fait false, so the next call tries again.
  if (!fait) fait = SetConsoleCtrlHandler(sur_interruption, TRUE) != 0;
}
