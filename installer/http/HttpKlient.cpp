#include "installer/http/HttpKlient.h"

#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "installer/http/HttpFehlerart.h"

namespace varnek::fristwerk::installer {

namespace {

bool GleichOhneFall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> HttpAntwort::Kopfzeile(std::string_view name) const {
  for (const auto& [n, w] : Kopfzeilen)
    if (GleichOhneFall(n, name)) return w;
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
    case HttpFehlerart::Zeit:
      throw basis::ZeitFehler("Der Server antwortete nicht innerhalb der Frist.");
  }
  if (!einzelheit.empty()) text += ": " + std::string(basis::Getrimmt(einzelheit));
  throw HttpFehler(text);
}

std::string_view OhneRand(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::string KleinAscii(std::string_view s) {
  std::string aus(s);
  for (char& c : aus)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return aus;
}

void HaengeKopfzeileAn(HttpAntwort& antwort, std::string_view zeile) {
  const std::size_t doppel = zeile.find(':');
  if (doppel != std::string_view::npos)
    antwort.Kopfzeilen.emplace_back(KleinAscii(OhneRand(zeile.substr(0, doppel))),
                                    std::string(OhneRand(zeile.substr(doppel + 1))));
}

void SetzeLaengeUndTyp(HttpAntwort& antwort) {
  if (auto l = antwort.Kopfzeile("content-length")) {
    std::uint64_t n = 0;
    const std::string_view t = OhneRand(*l);
    bool gut = !t.empty() && t.size() <= 19;
    for (char c : t) {
      if (c < '0' || c > '9') gut = false;
      else n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (gut) antwort.Laenge = n;
  }
  antwort.Inhaltstyp = antwort.Kopfzeile("content-type").value_or("");
}

}  // namespace varnek::fristwerk::installer
