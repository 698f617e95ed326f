/*
 * Does the POSIX part of bounded reading, flushing and renaming through file descriptors. Failed
 * system calls go to Wirf, which turns errno into an exception.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"

namespace varnek::basis {

namespace {
[[noreturn]] void Wirf(const std::string& text) { WirfSystemfehler(text, Posixcode(errno)); }
}  // namespace

std::string LiesGewoehnlich(const std::filesystem::path& datei, std::size_t hoechstens) {
  const std::string name = "Die Datei „" + PfadText(datei) + "“";
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const int fd = ::open(datei.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Wirf(name + " lässt sich nicht öffnen");
  // Closes the descriptor on each way out, also when Wirf or resize throws.
  struct Zu {
    int fd;
    ~Zu() { ::close(fd); }
  } zu{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) Wirf(name + " lässt sich nicht lesen");
  // The type is asked of the open descriptor, so the file checked is the file read even if the
  // name changes hands meanwhile.
  if (!S_ISREG(st.st_mode)) throw EinAusgabeFehler(name + " ist keine gewöhnliche Datei.");
  std::string inhalt;
  // One byte more than allowed is enough to show the caller an overlong file. SIZE_MAX + 1 would
  // be 0 and end the loop at once.
  const std::size_t grenze = hoechstens == SIZE_MAX ? hoechstens : hoechstens + 1;
  while (inhalt.size() < grenze) {
    const std::size_t alt = inhalt.size();
    // Memory grows with the bytes found, not with the limit. A file of 200001 bytes takes three
    // steps of 65536 and one of 3393.
    const std::size_t schritt = std::min<std::size_t>(grenze - alt, 1 << 16);
    inhalt.resize(alt + schritt);
    const ssize_t n = ::read(fd, inhalt.data() + alt, schritt);
    if (n < 0) {
      // A signal came before any byte was read; without the cut, the next round would append
      // behind zero bytes.
      if (errno == EINTR) {
        inhalt.resize(alt);
        continue;
      }
      Wirf(name + " lässt sich nicht lesen");
    }
    inhalt.resize(alt + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  return inhalt;
}

void SchreibeDurch(const std::filesystem::path& datei) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Wirf("Die Datei „" + PfadText(datei) + "“ lässt sich nicht öffnen");
  const int rc = ::fsync(fd);
  ::close(fd);
  if (rc != 0) Wirf("Die Datei „" + PfadText(datei) + "“ lässt sich nicht sichern");
}

void ErsetzeDurch(const std::filesystem::path& von, const std::filesystem::path& nach) {
  if (std::rename(von.c_str(), nach.c_str()) != 0)
    Wirf("„" + PfadText(von) + "“ lässt sich nicht nach „" + PfadText(nach) + "“ umbenennen");
  // The rename itself lasts only once the folder entry is on the disk.
  std::filesystem::path ordner = nach.parent_path();
  // A bare name such as "a.txt" has an empty parent, which open would refuse.
  if (ordner.empty()) ordner = ".";
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so a failure here is not raised; ErsetzeDatei would
  // otherwise report a failed replacement.
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace varnek::basis
