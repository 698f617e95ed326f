/*
 * Turns the typed port text into a number and reports what stands in the way of using it. A text
 * that parses goes into the shared choice; one that does not is remembered only as lesefehler_.
 * Fehler() reports that first, then the range check, then a live probe of the port.
 */
#include "installer/wizard/seiten/PortSeite.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "installer/system/Ports.h"
#include "installer/wahl/Wahlpruefung.h"

namespace varnek::fristwerk::installer::wizard {

namespace {
// ASCII digits only (no sign, blank or separator) that fit a 32-bit int.
std::optional<std::int32_t> Lies(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t wert = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // wert is at most 2147483647 before this step, so the result stays below 2^35 and cannot
    // overflow 64 bits. Leading zeros are harmless: "018080" gives 18080.
    wert = wert * 10 + (c - '0');
    if (wert > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return static_cast<std::int32_t>(wert);
}
}  // namespace

PortSeite::PortSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("Welche Nummer bekommt der Hintergrunddienst?",
                 "Der Hintergrunddienst liest neue Briefe und erinnert an Fristen; er ist nur auf diesem Rechner "
                 "erreichbar. Ändern Sie die Nummer (den Port) nur, wenn ein anderes Programm sie schon braucht.");
  Feld(p.get(), "Port", std::to_string(Zustand().Wahl.Port), [this](const std::string& text) {
    const std::optional<std::int32_t> port = Lies(text);
    if (!port) {
      lesefehler_ = "Bitte eine Zahl als Port angeben.";
      // Setze is not called on this path, so listeners have to be told of the new error here.
      Melde();
      return;
    }
    // Cleared before Setze, which notifies listeners; one that asks Fehler() then must not get the
    // old parse error.
    lesefehler_.reset();
    Setze([&](const Installationswahl& alt) {
      Installationswahl neu(alt);
      neu.Port = *port;
      return neu;
    });
  });
  SetContent(p);
}

std::optional<std::string> PortSeite::Fehler() const {
  // Has to come first: after 18080 and then "8o80" the choice still holds 18080, and the checks
  // below would judge that port instead of the text on screen.
  if (lesefehler_) return lesefehler_;
  const Installationswahl& w = Zustand().Wahl;
  if (auto m = Wahlpruefung::Port(w)) return m;
  if (Ports::Frei(w.Port)) return std::nullopt;
  return "Port " + std::to_string(w.Port) + " ist schon belegt. Frei wäre " +
         std::to_string(Ports::ErsterFreier(w.Port)) + ".";
}

}  // namespace varnek::fristwerk::installer::wizard
