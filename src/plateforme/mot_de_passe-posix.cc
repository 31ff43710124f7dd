/*
 * Reads one line from standard input, with the terminal's echo turned off around it when there is
 * a terminal. The saved settings and the echo flag are shared with the signal handler. The
 * settings are therefore saved before the handlers go in, and the handlers go in before the echo
 * is cut.
 */
#include "plateforme/mot_de_passe.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "commun/affichage.h"
#include "plateforme/secret.h"

namespace {

struct termios reglage_initial;
volatile sig_atomic_t echo_coupe = 0;

void retablir_echo() {
  // TCSAFLUSH also discards input that was typed but not yet read.
  if (echo_coupe) tcsetattr(STDIN_FILENO, TCSAFLUSH, &reglage_initial);
  echo_coupe = 0;
}

// An interruption at the prompt gives the terminal its echo back.
extern "C" void sur_interruption_saisie(int signal_recu) {
  retablir_echo();
  ::signal(signal_recu, SIG_DFL);
  ::raise(signal_recu);
}

void lire_ligne(std::string& mot_de_passe) {
  char c = 0;
  for (;;) {
    // Unbuffered reads of one byte leave whatever follows the line feed in the descriptor.
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n') break;
    secret_ajouter(mot_de_passe, c);
  }
  c = 0;
  secret_retirer_cr_final(mot_de_passe);
}

}  // namespace

void lire_mot_de_passe(const char* invite, std::string& mot_de_passe) {
  secret_effacer(mot_de_passe);
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &reglage_initial) != 0) {
    lire_ligne(mot_de_passe);
    return;
  }
  struct sigaction ancienne[3];
  struct sigaction nouvelle {};
  nouvelle.sa_handler = sur_interruption_saisie;
  const int signaux[3] = {SIGINT, SIGTERM, SIGHUP};
  for (int i = 0; i < 3; ++i) sigaction(signaux[i], &nouvelle, &ancienne[i]);
  struct termios sans_echo = reglage_initial;
  sans_echo.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  // Set before the call, so that a signal arriving between the two still restores the echo.
  echo_coupe = 1;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &sans_echo) != 0) echo_coupe = 0;
  // The prompt comes once the echo is off, so nothing typed after it shows.
  afficher(invite);
  std::fflush(stdout);
  lire_ligne(mot_de_passe);
  retablir_echo();
  for (int i = 0; i < 3; ++i) sigaction(signaux[i], &ancienne[i], nullptr);
  afficher("\n");
  std::fflush(stdout);
}
