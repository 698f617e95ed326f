#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include "installer/Tempkopie_plattform.h"

extern char** environ;

namespace varnek::fristwerk::installer {

std::string Systemordner() { return "/bin"; }

// The stand-in of the hidden command interpreter: the path reaches the shell as an argument,
// never as part of the command text.
void StarteSpaetesLoeschen(const std::string& pfad, const std::string& ordner) {
  const std::string befehl = "cd \"$2\" 2>/dev/null; sleep 3; rm -f -- \"$1\"";
  const char* argv[] = {"/bin/sh", "-c", befehl.c_str(), "sh", pfad.c_str(), ordner.c_str(), nullptr};
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  posix_spawn(&pid, "/bin/sh", nullptr, &attr, const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attr);
}

}  // namespace varnek::fristwerk::installer
