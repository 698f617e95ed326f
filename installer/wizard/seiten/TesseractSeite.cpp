/*
 * Hands Hakenseite the page's fixed texts and a pointer to the member of Installationswahl that
 * its check box stands for; nothing else is set up here.
 */
#include "installer/wizard/seiten/TesseractSeite.h"

namespace varnek::fristwerk::installer::wizard {

TesseractSeite::TesseractSeite(WahlZustand* z)
    : Hakenseite(z, "Tesseract", "Soll ein zweites Leseprogramm dazu?",
                 "Tesseract liest jeden Brief ein zweites Mal. Stimmen beide Lesungen überein, gilt die Stelle als "
                 "sicher gelesen. Windows und Linux fragen dabei nach der Erlaubnis.",
                 "Tesseract einrichten, wenn er fehlt (empfohlen)", &Installationswahl::Tesseract) {}

}  // namespace varnek::fristwerk::installer::wizard
