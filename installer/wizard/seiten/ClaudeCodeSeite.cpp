/*
 * Supplies the texts of the Claude Code page to the Hakenseite base, with a member pointer naming
 * ClaudeCode as the field concerned.
 */
#include "installer/wizard/seiten/ClaudeCodeSeite.h"

namespace varnek::fristwerk::installer::wizard {

ClaudeCodeSeite::ClaudeCodeSeite(WahlZustand* z)
    : Hakenseite(
          z, "Claude Code", "Soll Claude Code dazu?",
          "Über Claude Code benutzt Fristwerk Ihr Claude-Abo. Anmelden müssen Sie sich danach einmal im Programm.",
          "Claude Code einrichten, wenn es fehlt (empfohlen)", &Installationswahl::ClaudeCode) {}

}  // namespace varnek::fristwerk::installer::wizard
