/*
 * Creates a file that must not exist yet, open to its owner alone, and hands back a writer for it.
 * The caller writes and then calls `Schliesse`, which forces the data to disk and reports late
 * failures; a writer dropped earlier just closes its descriptor.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "basis/Fehler.h"
#include "installer/Einstellungen.h"

namespace varnek::fristwerk::installer {

namespace {

[[noreturn]] void Scheitern(const char* was, const std::string& datei, int fehler) {
  const std::string text = std::string(was) + " " + datei + " (" + std::strerror(fehler) + ").";
  if (fehler == EACCES || fehler == EPERM) throw basis::ZugriffFehler(text);
  throw basis::EinAusgabeFehler(text);
}

class Eigene final : public archivsystem::NeueDatei {
public:
  Eigene(int fd, std::string datei) : fd_(fd), datei_(std::move(datei)) {}
  ~Eigene() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Schreibe(std::span<const std::uint8_t> daten) override {
    while (!daten.empty()) {
      const ssize_t n = ::write(fd_, daten.data(), daten.size());
      if (n < 0) {
        // A signal came before a byte was written, so the same span is tried again.
        if (errno == EINTR) continue;
        Scheitern("Die Datei lässt sich nicht schreiben:", datei_, errno);
      }
      // `write` may take fewer bytes than offered; the loop goes on with the rest.
      daten = daten.subspan(static_cast<std::size_t>(n));
    }
  }
  void Schliesse() override {
    const int fd = fd_;
    // Cleared before a throw is possible, so the destructor can't close the descriptor twice.
    fd_ = -1;
    if (::fsync(fd) != 0) {
      // Saved because `close` may overwrite `errno`.
      const int fehler = errno;
      ::close(fd);
      Scheitern("Die Datei lässt sich nicht schreiben:", datei_, fehler);
    }
    if (::close(fd) != 0) Scheitern("Die Datei lässt sich nicht schreiben:", datei_, errno);
  }

private:
  int fd_;
  std::string datei_;
};

}  // namespace

std::unique_ptr<archivsystem::NeueDatei> Einstellungen::NeuWindows(const std::string& datei) {
  const int fd =
      ::open(datei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) Scheitern("Die Datei lässt sich nicht anlegen:", datei, errno);
  // From here the writer owns the descriptor and closes it if `fchmod` fails.
  auto aus = std::make_unique<Eigene>(fd, datei);
  // The process's umask may only narrow the mode; this makes it exact.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
    Scheitern("Die Rechte der Datei lassen sich nicht setzen:", datei, errno);
  return aus;
}

}  // namespace varnek::fristwerk::installer
