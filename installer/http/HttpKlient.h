#pragma once
// The installer's HTTP client: libcurl in the linux build, WinHTTP in the windows build,
// behind one interface with one error mapping. TLS certificates are always verified
// against the system's store.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basis/Abbruch.h"
#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {

struct HttpAnfrage {
  std::string Adresse;                                          // absolute http or https address
  std::vector<std::pair<std::string, std::string>> Kopfzeilen;  // e.g. {"Range", "bytes=100-"}

  bool operator==(const HttpAnfrage&) const = default;
  std::string Text() const;
};

struct HttpAntwort {
  int Status = 0;
  std::vector<std::pair<std::string, std::string>> Kopfzeilen;  // names in lower case
  std::optional<std::uint64_t> Laenge;                          // Content-Length, when the server sent one
  std::string Inhaltstyp;                                       // Content-Type as sent, "" when absent
  std::string Adresse;                                          // the final address after redirects
  std::string Grund;                                            // reason phrase of the status line, "" when none

  // The first header of that name (compared without regard to letter case).
  std::optional<std::string> Kopfzeile(std::string_view name) const;

  bool operator==(const HttpAntwort&) const = default;
  std::string Text() const;
};

// Receives one response: Kopf() once before any body bytes, then Daten() for each part of
// the body. Either may throw to end the transfer; the exception leaves Sende() unchanged.
class HttpEmpfaenger {
public:
  virtual ~HttpEmpfaenger() = default;
  virtual void Kopf(const HttpAntwort& antwort) = 0;
  virtual void Daten(std::span<const std::uint8_t> teil) = 0;
};

// A transport failure: name resolution, connection, TLS, a malformed answer, too many
// redirects, a broken transfer; the message is German and names the kind first. Time-outs
// raise basis::ZeitFehler, cancellation basis::AbbruchFehler.
class HttpFehler : public basis::EinAusgabeFehler {
public:
  const char* Art() const noexcept override { return "varnek::fristwerk::installer::HttpFehler"; }
  using basis::EinAusgabeFehler::EinAusgabeFehler;
};

class HttpKlient {
public:
  virtual ~HttpKlient() = default;
  // Sends a GET request, following redirects, and streams the answer into `empfaenger`.
  // Any status is delivered (the caller judges it); returns the response head.
  virtual HttpAntwort Hole(const HttpAnfrage& anfrage, HttpEmpfaenger& empfaenger, const basis::Abbruch& abbruch) = 0;
};

// One new client per call; created once per process and shared.
using HttpFabrik = std::function<std::unique_ptr<HttpKlient>()>;

// The platform's client with the given time limit per request (30 minutes for the
// installer's runs). The limit covers the way up to the response head; the body has no
// limit of its own and ends by completion, failure or cancellation. Redirects (http and
// https only) are followed, the system's proxy settings apply, and nothing is sent that the
// request does not name.
std::unique_ptr<HttpKlient> NeuerHttpKlient(std::chrono::milliseconds zeitlimit);

}  // namespace varnek::fristwerk::installer
