#pragma once
// What both HTTP clients share: the one error mapping (each platform sorts its failure codes
// into these kinds, and this turns them into the errors HttpKlient::Hole raises) and the
// reading of response header lines.
#include <string>
#include <string_view>

#include "basis/Texthilfen.h"
#include "installer/http/HttpKlient.h"

namespace varnek::fristwerk::installer {

enum class HttpFehlerart {
  Adresse,       // not an absolute http or https address
  Aufloesung,    // the host name did not resolve
  Verbindung,    // no connection (refused, unreachable, proxy)
  Tls,           // TLS handshake or certificate
  Protokoll,     // malformed answer, too many redirects
  Uebertragung,  // the connection broke during the transfer
  Zeit,          // the time limit ran out
};

// Raises HttpFehler (or basis::ZeitFehler for Zeit); `einzelheit` is the platform's text.
[[noreturn]] void WirfHttpFehler(HttpFehlerart art, const std::string& einzelheit);

// A status line "HTTP/1.1 200 OK" (trimmed) starts a fresh response: Status (0 unless three
// digits follow the first space) and Grund.
void LiesStatuszeile(HttpAntwort& antwort, std::string_view zeile);
// One "Name: Wert" line into the response's headers (lower-case name); other lines are skipped.
void HaengeKopfzeileAn(HttpAntwort& antwort, std::string_view zeile);
// The header lines of a block of CR LF lines whose first is the status line.
void HaengeKopfzeilenAn(HttpAntwort& antwort, std::string_view block);
// Laenge and Inhaltstyp from the headers read so far.
void SetzeLaengeUndTyp(HttpAntwort& antwort);

}  // namespace varnek::fristwerk::installer
