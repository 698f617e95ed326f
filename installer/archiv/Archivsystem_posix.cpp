/*
 * Backs the unpacker's file operations with POSIX calls. Callers clear a path with EntferneEintrag
 * and then call ErzeugeDatei, whose exclusive open fails if something has appeared there in
 * between.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/archiv/Archivsystem.h"
#include "installer/archiv/Posixdatei.h"

namespace varnek::fristwerk::installer::archivsystem {

Pfadregeln Regeln() { return Pfadregeln::Posix; }

bool IstVerweis(const std::filesystem::path& pfad) {
  struct stat st;
  return ::lstat(pfad.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void EntferneEintrag(const std::filesystem::path& pfad) {
  struct stat st;
  // A folder stays in place, so a later ErzeugeDatei on the same path fails with EEXIST.
  if (::lstat(pfad.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
  // ENOENT means the entry vanished after lstat, which is the wanted result.
  if (::unlink(pfad.c_str()) != 0 && errno != ENOENT) Scheitern("ersetzen", pfad, errno);
}

std::unique_ptr<NeueDatei> ErzeugeDatei(const std::filesystem::path& pfad) {
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) Scheitern("anlegen", pfad, errno);
  return std::make_unique<Posixdatei>(fd, pfad, false);
}

}  // namespace varnek::fristwerk::installer::archivsystem
