/*
 * Supplies the autostart page's title, question and tick label; the shared Hakenseite base does
 * the rest, with a member pointer naming Autostart as the field concerned.
 */
#include "installer/wizard/seiten/AutostartSeite.h"

namespace varnek::fristwerk::installer::wizard {

AutostartSeite::AutostartSeite(WahlZustand* z)
    : Hakenseite(z, "Autostart", "Soll Fristwerk im Hintergrund mitlaufen?",
                 "Dann liest es neue Briefe und erinnert an Fristen, auch wenn das Programm geschlossen ist. Es "
                 "startet bei jeder Anmeldung am Rechner.",
                 "Bei jeder Anmeldung im Hintergrund starten (empfohlen)", &Installationswahl::Autostart) {}

}  // namespace varnek::fristwerk::installer::wizard
