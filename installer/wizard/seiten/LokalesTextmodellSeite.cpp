/*
 * Builds the tick-box page for the local text model out of a single catalogue entry and judges
 * whether the user may go on. The constructors work in two stages, entry first and page texts
 * second; afterwards Fehler() reads only the shared choice, not the box.
 */
#include "installer/wizard/seiten/LokalesTextmodellSeite.h"

#include "installer/schritte/LokalesLesemodell.h"
#include "installer/wahl/LokaleGrenzen.h"
#include "installer/wahl/Wahlpruefung.h"
#include "installer/wizard/seiten/Downloadwirt.h"

namespace varnek::fristwerk::installer::wizard {

namespace {
std::string Hinweis(const ModellAngebot& m) {
  return "Das Modell " + m.Name +
         " erklärt die Briefe und prüft die Vorschläge ganz auf diesem Rechner, ohne Internet. " + "Es braucht eine " +
         LokaleGrenzen::Bedarf(&m) + " und ist deutlich " +
         "langsamer und schwächer als eine grosse KI im Netz. Der Download ist " + ModellAngebot::Groesse(m.Bytes()) +
         " gross und " + "kommt von " + Downloadwirt::Von(m.Herkunft) + " (Lizenz " + m.Lizenz +
         "). Ohne das Textmodell rechnet das Lesemodell auch Haupt-KI und Prüfer.";
}
}  // namespace

// Modell() is evaluated before the base page is built, so an error from the catalogue leaves no
// half-made page behind.
LokalesTextmodellSeite::LokalesTextmodellSeite(WahlZustand* z)
    : LokalesTextmodellSeite(z, LokalesTextmodell::Modell()) {}

LokalesTextmodellSeite::LokalesTextmodellSeite(WahlZustand* z, const ModellAngebot& m)
    : Hakenseite(z, "Textmodell", "Soll das Textmodell auf diesem Rechner schreiben und prüfen?", Hinweis(m),
                 "Textmodell herunterladen (" + ModellAngebot::Groesse(m.Bytes()) + ")",
                 &Installationswahl::LokalesTextmodell) {}

// Checks the AI choice as a whole, so the answer can change when another page alters it.
std::optional<std::string> LokalesTextmodellSeite::Fehler() const { return Wahlpruefung::Ki(Zustand().Wahl); }

}  // namespace varnek::fristwerk::installer::wizard
