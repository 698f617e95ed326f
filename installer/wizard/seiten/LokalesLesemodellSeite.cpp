/*
 * Builds a wizard page with one tick box for downloading the reading model. The public constructor
 * fetches the model's catalogue entry and hands it to the private one, which derives the
 * explanation and the box label from it and tells the base page, by member pointer, which flag of
 * Installationswahl the tick stands for.
 */
#include "installer/wizard/seiten/LokalesLesemodellSeite.h"

#include "installer/schritte/LokalesLesemodell.h"
#include "installer/wizard/seiten/Downloadwirt.h"

namespace varnek::fristwerk::installer::wizard {

namespace {
std::string Hinweis(const ModellAngebot& m) {
  return "Das Modell " + m.Name +
         " liest Zeilen, bei denen sich die beiden Leseprogramme nicht einig sind, ein drittes Mal – " +
         "ganz auf diesem Rechner, ohne Internet. Es braucht eine Grafikkarte mit " +
         ModellAngebot::Groesse(m.GrafikspeicherBytes) + " " + "Speicher. Der Download ist " +
         ModellAngebot::Groesse(m.Bytes()) + " gross und kommt von " + Downloadwirt::Von(m.Herkunft) + " " +
         "(Lizenz " + m.Lizenz + "). Ohne das Modell bleiben solche Zeilen markiert, und die KI liest sie auf Wunsch.";
}
}  // namespace

LokalesLesemodellSeite::LokalesLesemodellSeite(WahlZustand* z)
    : LokalesLesemodellSeite(z, LokalesLesemodell::Modell()) {}

// Hint and label both take the download size from m.Bytes(), so the two figures on the page agree.
LokalesLesemodellSeite::LokalesLesemodellSeite(WahlZustand* z, const ModellAngebot& m)
    : Hakenseite(z, "Lesemodell", "Soll ein Lesemodell auf diesem Rechner mitlesen?", Hinweis(m),
                 "Lesemodell herunterladen (" + ModellAngebot::Groesse(m.Bytes()) + ")",
                 &Installationswahl::LokalesLesemodell) {}

}  // namespace varnek::fristwerk::installer::wizard
