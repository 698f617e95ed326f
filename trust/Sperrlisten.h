#pragma once
// Revocation answers from CRLs downloaded from the certificate's distribution points, with
// a small cache. The HTTP GET is handed in, so trust/ needs no HTTP client; a program keeps
// one instance for the whole process (see Vertrauen).
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "basis/Abbruch.h"
#include "trust/Sperrstand.h"
#include "trust/Zertifikat.h"

namespace varnek::trust {

// The response of one GET, available once its headers are there.
struct SperrAntwort {
  int Status = 0;
  std::optional<std::uint64_t> Laenge;  // Content-Length, when sent
  // Next part of the body into `ziel`; 0 at its end.
  std::function<std::size_t(std::span<std::uint8_t> ziel)> Lies;
};
// Sends a GET to `adresse`; may raise the usual I/O, time-out, cancellation, operation or
// not-supported errors, which count as a failed download. `abbruch` fires at the time limit.
using SperrAbruf = std::function<SperrAntwort(const std::string& adresse, const basis::Abbruch& abbruch)>;
using Uhr = std::function<std::chrono::sys_seconds()>;

class Sperrlisten {
public:
  static constexpr std::size_t MaxEintraege = 64;

  // ArgumentNullFehler "http" without a fetch; the system clock without `zeit`.
  explicit Sperrlisten(SperrAbruf http, Uhr zeit = {});

  // ArgumentNullFehler "zertifikat" / "aussteller" for nullptr.
  Sperrstand Pruefe(const Zertifikat* zertifikat, const Zertifikat* aussteller, std::chrono::milliseconds zeitlimit);
  std::optional<std::vector<std::uint8_t>> Hole(const std::string& adresse, std::chrono::milliseconds zeitlimit);

private:
  struct Eintrag {
    std::vector<std::uint8_t> daten;
    std::chrono::sys_seconds ablauf;
  };
  SperrAbruf http_;
  Uhr zeit_;
  std::mutex mutex_;
  std::map<std::string, Eintrag> speicher_;
};

}  // namespace varnek::trust
