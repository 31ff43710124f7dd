// Reading a file line by line, lines of any length.
#ifndef KELVANE_COMPARAISON_LECTEUR_LIGNES_H_
#define KELVANE_COMPARAISON_LECTEUR_LIGNES_H_

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct fermer_fichier {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads a file line by line, each without its line end (LF, or CR LF).
class lecteur_lignes {
 public:
  explicit lecteur_lignes(std::FILE* f) : fichier_(f), tampon_(1 << 20) {}

  // The next line into `ligne`; false at the end of the file or on an error.
  bool suivante(std::string& ligne) {
    ligne.clear();
    bool lu = false;
    for (;;) {
      if (debut_ == fin_) {
        if (fin_fichier_) return lu;
        fin_ = std::fread(tampon_.data(), 1, tampon_.size(), fichier_);
        debut_ = 0;
        if (fin_ < tampon_.size()) fin_fichier_ = true;
        if (fin_ == 0) return lu;
      }
      lu = true;
      const char* d = tampon_.data() + debut_;
      const void* lf = std::memchr(d, '\n', fin_ - debut_);
      if (lf == nullptr) {
        ligne.append(d, fin_ - debut_);
        debut_ = fin_;
        continue;
      }
      const size_t n = static_cast<size_t>(static_cast<const char*>(lf) - d);
      ligne.append(d, n);
      debut_ += n + 1;
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      return true;
    }
  }

  bool erreur() const { return std::ferror(fichier_) != 0; }

 private:
  std::FILE* fichier_;
  std::vector<char> tampon_;
  size_t debut_ = 0;
  size_t fin_ = 0;
  bool fin_fichier_ = false;
};

#endif  // KELVANE_COMPARAISON_LECTEUR_LIGNES_H_
