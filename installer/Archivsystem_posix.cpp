/*
 * Creates, writes and removes single files through raw descriptors, treating a link at the end of
 * a path as the link itself and not following it. ErzeugeDatei refuses a path that exists, so an
 * old entry has to go through EntferneEintrag first. The returned object owns its descriptor until
 * Schliesse or the destructor; only Schliesse reports a failed close.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/Archivsystem.h"

namespace varnek::fristwerk::installer::archivsystem {

namespace {

// The error number comes in by value, since building the text may overwrite errno.
[[noreturn]] void Scheitern(const char* was, const std::filesystem::path& pfad, int fehler) {
  const std::string text = std::string(was) + " " + basis::PfadText(pfad) + " (" +
                           std::strerror(fehler) + ").";
  if (fehler == EACCES || fehler == EPERM) throw basis::ZugriffFehler(text);
  throw basis::EinAusgabeFehler(text);
}

class PosixDatei : public NeueDatei {
public:
  PosixDatei(int fd, std::filesystem::path pfad) : fd_(fd), pfad_(std::move(pfad)) {}
  ~PosixDatei() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Schreibe(std::span<const std::uint8_t> daten) override {
    // write may take less than asked: if 4096 of 10000 bytes go out, the next round offers the
    // remaining 5904. An interrupted call is repeated.
    while (!daten.empty()) {
      const ssize_t n = ::write(fd_, daten.data(), daten.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        Scheitern("Die Datei liess sich nicht schreiben:", pfad_, errno);
      }
      daten = daten.subspan(static_cast<std::size_t>(n));
    }
  }
  void Schliesse() override {
    // Cleared before the close, so that the destructor does not close the same number again when
    // Scheitern throws.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Scheitern("Die Datei liess sich nicht schreiben:", pfad_, errno);
  }

private:
  int fd_;
  std::filesystem::path pfad_;
};

}  // namespace

Pfadregeln Regeln() { return Pfadregeln::Posix; }

bool IstVerweis(const std::filesystem::path& pfad) {
  struct stat st;
  return ::lstat(pfad.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void EntferneEintrag(const std::filesystem::path& pfad) {
  struct stat st;
  // A directory stays without an error here; ErzeugeDatei then fails on it because of O_EXCL.
  if (::lstat(pfad.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
  if (::unlink(pfad.c_str()) != 0 && errno != ENOENT)
    Scheitern("Die Datei liess sich nicht ersetzen:", pfad, errno);
}

std::unique_ptr<NeueDatei> ErzeugeDatei(const std::filesystem::path& pfad) {
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) Scheitern("Die Datei liess sich nicht anlegen:", pfad, errno);
  return std::make_unique<PosixDatei>(fd, pfad);
}

}  // namespace varnek::fristwerk::installer::archivsystem
