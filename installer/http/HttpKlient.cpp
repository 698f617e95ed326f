/*
 * Turns raw response lines into an HttpAntwort and error kinds into exceptions. The status line
 * has to be read first because it resets the whole response; header lines are then appended, and
 * SetzeLaengeUndTyp derives length and type from them at the end.
 */
#include "installer/http/HttpKlient.h"

#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "installer/http/HttpFehlerart.h"

namespace varnek::fristwerk::installer {

std::optional<std::string> HttpAntwort::Kopfzeile(std::string_view name) const {
  // With repeated headers the first one wins.
  for (const auto& [n, w] : Kopfzeilen)
    if (basis::GleichOhneFallAscii(n, name)) return w;
  return std::nullopt;
}

std::string HttpAnfrage::Text() const {
  return basis::Textform("HttpAnfrage").Feld("Adresse", Adresse).Feld("Kopfzeilen", Kopfzeilen).Ende();
}

std::string HttpAntwort::Text() const {
  return basis::Textform("HttpAntwort")
      .Feld("Status", Status)
      .Feld("Kopfzeilen", Kopfzeilen)
      .Feld("Laenge", Laenge)
      .Feld("Inhaltstyp", Inhaltstyp)
      .Feld("Adresse", Adresse)
      .Ende();
}

void WirfHttpFehler(HttpFehlerart art, const std::string& einzelheit) {
  std::string text;
  switch (art) {
    case HttpFehlerart::Adresse: text = "Die Adresse ist ungültig"; break;
    case HttpFehlerart::Aufloesung: text = "Der Name des Servers liess sich nicht auflösen"; break;
    case HttpFehlerart::Verbindung: text = "Die Verbindung liess sich nicht herstellen"; break;
    case HttpFehlerart::Tls: text = "Die sichere Verbindung liess sich nicht aufbauen"; break;
    case HttpFehlerart::Protokoll: text = "Die Antwort des Servers ist fehlerhaft"; break;
    case HttpFehlerart::Uebertragung: text = "Die Verbindung brach ab"; break;
    // Leaves the switch with its own exception type, and `einzelheit` is not used.
    case HttpFehlerart::Zeit: throw basis::ZeitFehler("Der Server antwortete nicht innerhalb der Frist.");
  }
  if (!einzelheit.empty()) text += ": " + std::string(basis::Getrimmt(einzelheit));
  throw HttpFehler(text);
}

void HaengeKopfzeileAn(HttpAntwort& antwort, std::string_view zeile) {
  const std::size_t doppel = zeile.find(':');
  if (doppel != std::string_view::npos)
    antwort.Kopfzeilen.emplace_back(basis::KleinAscii(basis::GetrimmtAscii(zeile.substr(0, doppel))),
                                    std::string(basis::GetrimmtAscii(zeile.substr(doppel + 1))));
}

void LiesStatuszeile(HttpAntwort& antwort, std::string_view zeile) {
  // Headers of an earlier response, such as a redirect, are dropped here.
  antwort = HttpAntwort{};
  const std::size_t leer = zeile.find(' ');
  if (leer == std::string_view::npos || zeile.size() < leer + 4) return;
  int status = 0;
  // A character that is no digit pushes the value so far below zero that later digits cannot lift
  // it: "2x4" runs 2, -1000, -9996 and ends as status 0.
  for (char c : zeile.substr(leer + 1, 3)) status = c >= '0' && c <= '9' ? status * 10 + (c - '0') : -1000;
  antwort.Status = status > 0 ? status : 0;
  // In "HTTP/1.1 200 OK" the space is at 8, so the reason starts at 13.
  if (zeile.size() > leer + 5) antwort.Grund = std::string(basis::GetrimmtAscii(zeile.substr(leer + 5)));
}

void HaengeKopfzeilenAn(HttpAntwort& antwort, std::string_view block) {
  std::size_t pos = block.find("\r\n");  // after the status line
  // `pos` stands on the CR LF before the next line. The blank line closing the block has no colon
  // and adds nothing; a last line without CR LF is still read.
  while (pos != std::string_view::npos && pos + 2 < block.size()) {
    const std::size_t ende = block.find("\r\n", pos + 2);
    HaengeKopfzeileAn(antwort, block.substr(pos + 2, (ende == std::string_view::npos ? block.size() : ende) - pos - 2));
    pos = ende;
  }
}

void SetzeLaengeUndTyp(HttpAntwort& antwort) {
  if (auto l = antwort.Kopfzeile("content-length")) {
    std::uint64_t n = 0;
    const std::string_view t = basis::GetrimmtAscii(*l);
    // Nineteen digits always fit into 64 bits. Longer texts may wrap in the loop, but the result
    // is then discarded.
    bool gut = !t.empty() && t.size() <= 19;
    for (char c : t) {
      if (c < '0' || c > '9')
        gut = false;
      else
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Otherwise Laenge keeps its previous value.
    if (gut) antwort.Laenge = n;
  }
  antwort.Inhaltstyp = antwort.Kopfzeile("content-type").value_or("");
}

}  // namespace varnek::fristwerk::installer
