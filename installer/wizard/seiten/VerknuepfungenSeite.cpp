/*
 * Differs from a plain Hakenseite only by its texts and by the member pointer, which ties the
 * check box to the desktop shortcut setting of the choice.
 */
#include "installer/wizard/seiten/VerknuepfungenSeite.h"

namespace varnek::fristwerk::installer::wizard {

VerknuepfungenSeite::VerknuepfungenSeite(WahlZustand* z)
    : Hakenseite(z, "Verknüpfungen", "Soll das Programm auch auf den Schreibtisch?",
                 "Im Startmenü (macOS: Programme, Linux: Anwendungsmenü) steht Varnek Fristwerk immer. Dazu kann eine "
                 "Verknüpfung auf den Schreibtisch, und eine zum Ordner für neue Briefe.",
                 "Verknüpfungen auf dem Schreibtisch (empfohlen)", &Installationswahl::Verknuepfungen) {}

}  // namespace varnek::fristwerk::installer::wizard
