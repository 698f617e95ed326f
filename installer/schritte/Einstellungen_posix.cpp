/*
 * Supplies the POSIX way to create a file that only its owner can read and write, failing if the
 * name is already in use.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "installer/archiv/Posixdatei.h"
#include "installer/schritte/Einstellungen.h"

namespace varnek::fristwerk::installer {

std::unique_ptr<archivsystem::NeueDatei> Einstellungen::NeuWindows(const std::string& datei) {
  // O_EXCL together with O_CREAT also fails on a symbolic link, even a dangling one, so nothing is
  // written through a link.
  const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) archivsystem::Scheitern("anlegen", datei, errno);
  auto aus = std::make_unique<archivsystem::Posixdatei>(fd, datei, true);
  // The process's umask may only narrow the mode; this makes it exact.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
    basis::WirfSystemfehler("Die Rechte der Datei „" + basis::PfadText(datei) + "“ lassen sich nicht setzen",
                            basis::Posixcode(errno));
  return aus;
}

}  // namespace varnek::fristwerk::installer
