/*
 * Turns the whole Installationswahl into a readable overview and shows it in a scrollable page.
 * The constructor builds the heading and an empty text block; BeimZeigen fills that block from the
 * shared choice, so the text is as fresh as the last time the page was shown. Fehler runs the full
 * check on the current choice at each call, independently of the text. Zusammenfassung is static
 * and needs no page.
 */
#include "installer/wizard/seiten/ZusammenfassungSeite.h"

#include <string>
#include <utility>

#include "basis/Texthilfen.h"
#include "installer/schritte/LokalesLesemodell.h"
#include "installer/wahl/Ocrsprachen.h"
#include "installer/wahl/Wahlpruefung.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/Zeichenwandel.h"
#include "ui/controls/base/ScrollViewer.h"

namespace varnek::fristwerk::installer::wizard {

namespace {

const char* JaNein(bool b) { return b ? "ja" : "nein"; }

// Names the chosen way to the AI with the details that matter for it. An API key is mentioned but
// its value is not read.
std::string KiText(const Installationswahl& w) {
  switch (w.Ki) {
    case KiWeg::ClaudeAbo: return "Claude mit Abo";
    case KiWeg::ApiSchluessel: return w.Anbieter.value_or("") + " mit API-Schlüssel";
    case KiWeg::Ollama: {
      std::string t = "Ollama (" + w.OllamaAdresse.value_or("");
      // A model name of blanks counts as none, so only the address stands in the brackets.
      if (w.OllamaModell && !basis::Getrimmt(*w.OllamaModell).empty()) t += ", " + *w.OllamaModell;
      return t + ")";
    }
    case KiWeg::Lokal:
      if (w.LokalesTextmodell) return "Lokales Modell im Programm (" + LokalesTextmodell::Modell().Name + ")";
      return "Lokales Modell im Programm";
  }
  return "";
}

std::string Sprachname(const std::string& code) {
  for (const auto& [c, name] : Ocrsprachen::Liste())
    if (c == code) return name;
  // A code outside the list is shown as it is, so it stays visible to the user.
  return code;
}

// Puts the separator between elements only; an empty sequence gives an empty string.
template <typename Folge, typename Form>
std::string Verbinde(const Folge& folge, const char* trenner, Form form) {
  std::string t;
  bool erstes = true;
  for (const auto& e : folge) {
    if (!erstes) t += trenner;
    erstes = false;
    t += form(e);
  }
  return t;
}

}  // namespace

ZusammenfassungSeite::ZusammenfassungSeite(WahlZustand* z, std::string starttext)
    : Wahlseite(z), starttext_(std::move(starttext)) {
  // Uses the member, because the parameter has already been moved from.
  auto p = Frage("Bereit zum Einrichten", "So wird Fristwerk eingerichtet. Mit „Zurück“ ändern Sie noch etwas, mit „" +
                                              starttext_ + "“ geht es los.");
  uebersicht_ = ui::FrameworkElement::Neu<ui::TextBlock>();
  uebersicht_->SetTextWrapping(ui::TextWrapping::Wrap);
  p->Children().Add(uebersicht_);
  auto rolle = ui::FrameworkElement::Neu<ui::ScrollViewer>();
  rolle->SetContent(p);
  SetContent(rolle);
}

std::optional<std::string> ZusammenfassungSeite::Fehler() const { return Wahlpruefung::Alles(Zustand().Wahl); }

void ZusammenfassungSeite::BeimZeigen() { uebersicht_->SetText(Zeichenwandel::Utf16(Zusammenfassung(Zustand().Wahl))); }

std::string ZusammenfassungSeite::Zusammenfassung(const Installationswahl& w) {
  const auto selbst = [](const std::string& s) { return s; };
  std::string t;
  t += "Programmordner: " + w.Programmordner;
  t += "\r\nBriefordner: " + w.Briefordner;
  t += "\r\nPort des Dienstes: " + std::to_string(w.Port);
  t += "\r\nKI: " + KiText(w);
  // The std::string starts the chain, since two plain character pointers cannot be added.
  t += std::string("\r\nTesseract: ") + JaNein(w.Tesseract) + " · Lesemodell: " + JaNein(w.LokalesLesemodell) +
       " · Textmodell: " + JaNein(w.LokalesTextmodell && w.Ki == KiWeg::Lokal) +
       " · Claude Code: " + JaNein(w.ClaudeCode && w.Ki == KiWeg::ClaudeAbo) + " · Autostart: " + JaNein(w.Autostart) +
       " · Verknüpfungen: " + JaNein(w.Verknuepfungen);
  t += "\r\nLand: " + w.Land;
  if (w.Region && !w.Region->empty()) t += " / " + *w.Region;
  t += "\r\nSprachen: " + Verbinde(w.Sprachen, ", ", Sprachname);
  t += "\r\nGruppen: ";
  if (w.Gruppen.empty()) {
    t += "keine";
  } else {
    // A group without folders appears by name alone, without empty brackets.
    t += Verbinde(w.Gruppen, "; ", [&](const Einrichtungsangaben::Gruppe& g) {
      if (g.Ordner.empty()) return g.Name;
      return g.Name + " (" + Verbinde(g.Ordner, ", ", selbst) + ")";
    });
  }
  t += "\r\nKennwort: ";
  t += w.Kennwort && !w.Kennwort->empty() ? "gesetzt" : "später im Programm";
  return t;
}

}  // namespace varnek::fristwerk::installer::wizard
