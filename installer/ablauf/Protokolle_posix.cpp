/*
 * Implements the platform calls of Protokolle with POSIX file descriptors. Both file functions
 * open the file anew for each call, loop until the bytes are through, retry after an interrupting
 * signal, and turn other failures into an exception built from errno. The descriptor is closed by
 * a small guard, also when that exception leaves the function.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "basis/Fehler.h"
#include "basis/Systemfehler.h"
#include "installer/ablauf/Protokolle.h"

namespace varnek::fristwerk::installer {

namespace {
[[noreturn]] void Wirf(const std::string& text) { basis::WirfSystemfehler(text, basis::Posixcode(errno)); }

// Owns the descriptor. A failed open leaves a negative value, which is not closed. A copy would
// close the same descriptor twice, so pass it by reference.
struct Datei {
  int fd;
  ~Datei() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

void Protokolle::SchreibeAnsEnde(const std::string& pfad, std::string_view daten) {
  // O_APPEND makes the system seek to the end at each write, so bytes another process added
  // meanwhile are not overwritten. The mode 0600 takes effect when the file is created.
  Datei d{::open(pfad.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600)};
  if (d.fd < 0) Wirf("Das Protokoll „" + pfad + "“ lässt sich nicht öffnen");
  while (!daten.empty()) {
    const ssize_t n = ::write(d.fd, daten.data(), daten.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Wirf("Das Protokoll „" + pfad + "“ lässt sich nicht schreiben");
    }
    // A write may take fewer bytes than offered; the loop goes on with the rest.
    daten.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string Protokolle::LiesEnde(const std::string& pfad, std::int64_t hoechstens, bool& abgeschnitten) {
  Datei d{::open(pfad.c_str(), O_RDONLY | O_CLOEXEC)};
  if (d.fd < 0) Wirf("Die Datei „" + pfad + "“ lässt sich nicht öffnen");
  struct stat st {};
  if (::fstat(d.fd, &st) != 0) Wirf("Die Datei „" + pfad + "“ lässt sich nicht lesen");
  // The length is taken once, so what is appended afterwards is not read. For 18 bytes and a limit
  // of 9, reading starts at offset 9 and `abgeschnitten` becomes true; at a limit of 18 it stays
  // false.
  const std::int64_t laenge = st.st_size;
  const std::int64_t menge = hoechstens < laenge ? hoechstens : laenge;
  abgeschnitten = laenge > hoechstens;
  std::string daten(static_cast<std::size_t>(menge), '\0');
  std::size_t gelesen = 0;
  off_t stelle = static_cast<off_t>(laenge - menge);
  while (gelesen < daten.size()) {
    const ssize_t n = ::pread(d.fd, daten.data() + gelesen, daten.size() - gelesen, stelle);
    if (n < 0) {
      if (errno == EINTR) continue;
      Wirf("Die Datei „" + pfad + "“ lässt sich nicht lesen");
    }
    if (n == 0) break;  // the file shrank meanwhile
    gelesen += static_cast<std::size_t>(n);
    stelle += n;
  }
  // Cuts off the zero bytes that a shrunken file left unfilled.
  daten.resize(gelesen);
  return daten;
}

void Protokolle::Ortszeit(std::time_t zeit, std::tm& ergebnis) { ::localtime_r(&zeit, &ergebnis); }

}  // namespace varnek::fristwerk::installer
