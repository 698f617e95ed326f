#pragma once
// The one error mapping of both HTTP clients: each platform sorts its failure codes into
// these kinds, and this turns them into the errors HttpKlient::Hole raises.
#include <string>

namespace varnek::fristwerk::installer {

enum class HttpFehlerart {
  Adresse,      // not an absolute http or https address
  Aufloesung,   // the host name did not resolve
  Verbindung,   // no connection (refused, unreachable, proxy)
  Tls,          // TLS handshake or certificate
  Protokoll,    // malformed answer, too many redirects
  Uebertragung, // the connection broke during the transfer
  Zeit,         // the time limit ran out
};

// Raises HttpFehler (or basis::ZeitFehler for Zeit); `einzelheit` is the platform's text.
[[noreturn]] void WirfHttpFehler(HttpFehlerart art, const std::string& einzelheit);

}  // namespace varnek::fristwerk::installer
