#pragma once
// POSIX only: a file created anew and written through its descriptor, shared by the unpacker
// and the settings writer. With `aufPlatte` its contents reach the disk before Schliesse
// returns.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "installer/archiv/Archivsystem.h"

namespace varnek::fristwerk::installer::archivsystem {

// "Die Datei „<pfad>“ liess sich nicht <tun>: <Grund>."
[[noreturn]] inline void Scheitern(const char* tun, const std::filesystem::path& pfad, int fehler) {
  basis::WirfSystemfehler("Die Datei „" + basis::PfadText(pfad) + "“ liess sich nicht " + tun,
                          basis::Posixcode(fehler));
}

class Posixdatei final : public NeueDatei {
public:
  Posixdatei(int fd, std::filesystem::path pfad, bool aufPlatte)
      : fd_(fd), pfad_(std::move(pfad)), aufPlatte_(aufPlatte) {}
  ~Posixdatei() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Schreibe(std::span<const std::uint8_t> daten) override {
    while (!daten.empty()) {
      const ssize_t n = ::write(fd_, daten.data(), daten.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        Scheitern("schreiben", pfad_, errno);
      }
      daten = daten.subspan(static_cast<std::size_t>(n));
    }
  }
  void Schliesse() override {
    const int fd = fd_;
    fd_ = -1;
    if (aufPlatte_ && ::fsync(fd) != 0) {
      const int fehler = errno;
      ::close(fd);
      Scheitern("schreiben", pfad_, fehler);
    }
    if (::close(fd) != 0) Scheitern("schreiben", pfad_, errno);
  }

private:
  int fd_;
  std::filesystem::path pfad_;
  bool aufPlatte_;
};

}  // namespace varnek::fristwerk::installer::archivsystem
