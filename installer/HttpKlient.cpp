/*
 * Looks up response headers, renders requests and answers as text, and turns a failure kind into
 * the exception with its German message.
 */
#include "installer/HttpKlient.h"

#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "installer/HttpFehlerart.h"

namespace varnek::fristwerk::installer {

namespace {

// Folds only the ASCII letters by hand, so the locale has no say: 'L' (76) becomes 'l' (108),
// while other bytes must match exactly.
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

// If a name occurs more than once, the first entry in stored order wins.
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

// Each kind except `Zeit` picks a sentence and leaves through the throw at the end.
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
      // Thrown inside the switch because a timeout has its own error type; the platform's text is
      // dropped here.
      throw basis::ZeitFehler("Der Server antwortete nicht innerhalb der Frist.");
  }
  // Without a detail the sentence stands alone, with no colon after it.
  if (!einzelheit.empty()) text += ": " + std::string(basis::Getrimmt(einzelheit));
  throw HttpFehler(text);
}

}  // namespace varnek::fristwerk::installer
