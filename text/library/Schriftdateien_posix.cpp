// The Linux stand-in for the Windows listing: no system attribute, a name beginning with "."
// counts as hidden, links are told by lstat.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Umgebungsvariable.h"
#include "text/library/Schriftdateien.h"
#include "text/library/Systemschriftordner.h"

namespace varnek::text {

namespace Systemschriftordner {

// The Windows build returns 1 here. Both platform files define the same functions, so a build
// links just one of them.
std::int32_t Aktuelle() { return 2; }

// An unset HOME gives an empty string, the same as one set to nothing.
std::string Heim() { return basis::Umgebungsvariable("HOME").value_or(""); }

}  // namespace Systemschriftordner

namespace Schriftdateien {

namespace {

std::string Anfuehrung(const std::filesystem::path& pfad) { return "„" + basis::PfadText(pfad) + "“"; }

[[noreturn]] void Wirf(const std::string& was, int fehler) { basis::WirfSystemfehler(was, basis::Posixcode(fehler)); }

// Lets unique_ptr close the folder on every way out of the listing, also when the callback throws.
struct Schliesser {
  void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

// stat follows links, so a link to a folder passes; any failure, a denied access included, counts
// as no folder.
bool OrdnerDa(const std::filesystem::path& ordner) {
  struct stat st {};
  return !ordner.empty() && stat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Liste(const std::filesystem::path& ordner, const std::function<bool(const Ordnereintrag&)>& je) {
  std::unique_ptr<DIR, Schliesser> d(opendir(ordner.c_str()));
  if (!d) {
    if (errno == EACCES || errno == EPERM) return;
    Wirf("Der Ordner " + Anfuehrung(ordner) + " lässt sich nicht öffnen", errno);
  }
  while (true) {
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call because lstat or the callback may have left an old value.
    errno = 0;
    const dirent* e = readdir(d.get());
    if (!e) {
      if (errno != 0) Wirf("Der Ordner " + Anfuehrung(ordner) + " lässt sich nicht lesen", errno);
      return;
    }
    const std::string_view name = e->d_name;
    // This also drops "." and "..", which would lead a caller that descends into folders round in
    // circles.
    if (name.empty() || name[0] == '.') continue;
    Ordnereintrag eintrag;
    eintrag.Pfad = ordner / std::filesystem::path(std::string(name));
    struct stat st {};
    // An entry deleted since readdir named it is passed over, not raised.
    if (lstat(eintrag.Pfad.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      eintrag.Verweis = true;
      struct stat ziel {};
      // lstat has described the link itself; stat now asks for its target. A broken link fails
      // here and stays a link that is no folder.
      eintrag.Ordner = stat(eintrag.Pfad.c_str(), &ziel) == 0 && S_ISDIR(ziel.st_mode);
    } else {
      eintrag.Ordner = S_ISDIR(st.st_mode);
    }
    if (!je(eintrag)) return;
  }
}

Dateistand Pruefe(const std::filesystem::path& datei) {
  struct stat st {};
  if (datei.empty()) return {};
  if (stat(datei.c_str(), &st) != 0) {
    // ENOTDIR arises when a part of the path is a file, as in a.ttf/b.ttf.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    Wirf("Die Datei " + Anfuehrung(datei) + " lässt sich nicht prüfen", errno);
  }
  if (S_ISDIR(st.st_mode)) return {};
  if (!S_ISREG(st.st_mode)) return {Dateiart::Geraet, 0};
  return {Dateiart::Datei, static_cast<std::int64_t>(st.st_size)};
}

OffeneDatei::OffeneDatei(const std::filesystem::path& datei) : pfad_(datei) {
  // Without blocking: a pipe put there after the test must not hang the scan.
  const int fd = open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) Wirf("Die Datei " + Anfuehrung(datei) + " lässt sich nicht öffnen", errno);
  griff_ = fd;
  struct stat st {};
  // The destructor does not run when a constructor throws, so the descriptor is closed by hand.
  // errno is saved first because close may change it.
  if (fstat(fd, &st) != 0) {
    const int fehler = errno;
    close(fd);
    Wirf("Die Datei " + Anfuehrung(datei) + " lässt sich nicht prüfen", fehler);
  }
  regulaer_ = S_ISREG(st.st_mode);
  // st_size means a length only for regular files, so pipes and devices report 0.
  laenge_ = regulaer_ ? static_cast<std::int64_t>(st.st_size) : 0;
}

OffeneDatei::~OffeneDatei() {
  if (griff_ >= 0) close(static_cast<int>(griff_));
}

std::size_t OffeneDatei::Lies(std::int64_t ab, std::span<std::uint8_t> ziel) const {
  while (true) {
    // pread takes the offset with the call and leaves the file position alone, so reads do not
    // disturb each other. It may return fewer bytes than asked for; a call interrupted by a signal
    // is repeated.
    const ssize_t n = pread(static_cast<int>(griff_), ziel.data(), ziel.size(), static_cast<off_t>(ab));
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) Wirf("Die Datei " + Anfuehrung(pfad_) + " lässt sich nicht lesen", errno);
  }
}

}  // namespace Schriftdateien

}  // namespace varnek::text
