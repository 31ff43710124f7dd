/*
 * Does the folder work through the ANSI Win32 calls, accepting both slashes as separators when it
 * makes parents. Listing and comparison return false on a read error, and each closes its handle
 * before returning. GetLastError is read straight after the call it concerns, since later calls
 * may overwrite it.
 */
#include "plateforme/dossiers.h"

#include <windows.h>

#include <string_view>

bool dossier_existe(const std::string& chemin) {
  const DWORD attributs = GetFileAttributesA(chemin.c_str());
  return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool dossier_creer(const std::string& chemin) {
  if (chemin.empty()) return false;
  if (dossier_existe(chemin)) return true;
  const std::string::size_type separateur = chemin.find_last_of("\\/", chemin.size() - 1);
  // In "C:\x" the separator follows the colon, so no attempt is made to create the drive itself.
  if (separateur != std::string::npos && separateur > 0 && chemin[separateur - 1] != ':') {
    std::string parent = chemin.substr(0, separateur);
    while (!parent.empty() && (parent.back() == '/' || parent.back() == '\\')) parent.pop_back();
    if (!parent.empty() && !dossier_creer(parent)) return false;
  }
  if (CreateDirectoryA(chemin.c_str(), nullptr)) return true;
  // Covers a folder made meanwhile by another process, and a path with a trailing separator, whose
  // folder the recursion has just made.
  return GetLastError() == ERROR_ALREADY_EXISTS && dossier_existe(chemin);
}

bool dossier_lister(const std::string& chemin, std::vector<std::string>& fichiers, bool& vide) {
  fichiers.clear();
  vide = true;
  WIN32_FIND_DATAA trouve;
  HANDLE h = FindFirstFileA((chemin + "\\*").c_str(), &trouve);
  // No match at all, not even ".", counts as an empty folder that was read; other errors are
  // failures.
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::string nom = trouve.cFileName;
    if (nom == "." || nom == "..") continue;
    vide = false;
    const DWORD a = trouve.dwFileAttributes;
    if ((a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0)
      fichiers.push_back(nom);
  } while (FindNextFileA(h, &trouve));
  // FindNextFileA also returns zero on an error; only this code means the list was complete.
  const bool lu = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(h);
  return lu;
}

bool fichier_contient(const std::string& dossier, const std::string& nom, std::string_view contenu) {
  const std::string chemin = dossier + "\\" + nom;
  HANDLE h = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER taille;
  // A different size settles the answer without reading a byte.
  bool egal = GetFileSizeEx(h, &taille) && static_cast<unsigned long long>(taille.QuadPart) == contenu.size();
  std::string lu(contenu.size(), '\0');
  size_t fait = 0;
  while (egal && fait < lu.size()) {
    DWORD n = 0;
    // ReadFile takes a 32-bit count, so large files are read in pieces of at most 0x10000000
    // bytes.
    const DWORD voulu = static_cast<DWORD>(lu.size() - fait > 0x10000000 ? 0x10000000 : lu.size() - fait);
    // Zero bytes before the expected size means the file has shrunk; without this test the loop
    // would never end.
    if (!ReadFile(h, &lu[fait], voulu, &n, nullptr) || n == 0) egal = false;
    fait += n;
  }
  CloseHandle(h);
  return egal && lu == contenu;
}

bool fichier_effacer(const std::string& chemin) { return DeleteFileA(chemin.c_str()) != 0; }

bool dossier_effacer(const std::string& chemin) { return RemoveDirectoryA(chemin.c_str()) != 0; }

bool noms_sans_casse() { return true; }
