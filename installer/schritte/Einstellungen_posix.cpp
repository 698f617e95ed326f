#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "installer/schritte/Einstellungen.h"
#include "installer/archiv/Posixdatei.h"

namespace varnek::fristwerk::installer {

std::unique_ptr<archivsystem::NeueDatei> Einstellungen::NeuWindows(const std::string& datei) {
  const int fd =
      ::open(datei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) archivsystem::Scheitern("Die Datei liess sich nicht anlegen:", datei, errno);
  auto aus = std::make_unique<archivsystem::Posixdatei>(fd, datei, true);
  // The process's umask may only narrow the mode; this makes it exact.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
    archivsystem::Scheitern("Die Rechte der Datei lassen sich nicht setzen:", datei, errno);
  return aus;
}

}  // namespace varnek::fristwerk::installer
