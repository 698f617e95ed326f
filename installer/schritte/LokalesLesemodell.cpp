/*
 * Downloads one of two catalogue models into the folder "daten/ki-lokal", which both steps share.
 * Each AusfuehrenAsync checks its arguments and the user's choice, then hands its model to
 * LokalesLesemodell::LadeAsync. The models are optional, so a failed download is logged and
 * becomes Uebersprungen, while a cancellation requested by the run passes through.
 */
#include "installer/schritte/LokalesLesemodell.h"

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/http/HttpKlient.h"
#include "installer/laden/Modellabruf.h"

namespace varnek::fristwerk::installer {

namespace {
// Step and catalogue must agree on the id. The error arises before LadeAsync is entered, so it is
// not softened into a skip.
ModellAngebot Katalogmodell(const char* id) {
  auto m = LokaleModellListe::Finde(id);
  if (!m) throw basis::OperationFehler(std::string(id) + " fehlt in der Modellliste.");
  return *m;
}

// LadeAsync calls p without testing it. Checking first also reports an empty p for a step that was
// not chosen.
void PruefeArgumente(const std::function<void(const Stand&)>& p) {
  if (!p) throw basis::ArgumentNullFehler("p");
}
}  // namespace

ModellAngebot LokalesLesemodell::Modell() { return Katalogmodell("qwen3-vl-8b"); }
ModellAngebot LokalesTextmodell::Modell() { return Katalogmodell("qwen3-14b"); }

std::string LokalesLesemodell::Ordner(const std::string& programmordner) {
  return basis::PfadText(basis::PfadAus(programmordner) / "daten" / "ki-lokal");
}

void LokalesLesemodell::LadeAsync(Kontext& k, const ModellAngebot& modell, const std::string& titel,
                                  const std::function<void(const Stand&)>& p, const basis::Abbruch& abbruch) {
  const std::string ordner = Ordner(k.Wahl().Programmordner);
  if (Modellabruf::IstDa(&modell, ordner)) throw Uebersprungen("Schon da.");
  // Captures by reference, so it is valid only while this call runs.
  auto melde = [&](const AbrufStand& a) {
    p({modell.Name + ": " + ModellAngebot::Groesse(a.Geladen) + " von " + ModellAngebot::Groesse(a.Gesamt), a.Geladen,
       a.Gesamt});
  };
  // Always throws, so the success line at the end of the method is never written after a failure.
  auto aufgeben = [&](const std::string& nachricht) {
    k.Protokoll()(titel + ": " + nachricht);
    throw Uebersprungen("Das " + titel + " liess sich nicht laden (" + nachricht +
                        "). Beim nächsten Einrichten setzt es dort fort, wo es aufgehört hat.");
  };
  // The Uebersprungen thrown inside one handler is not caught by its neighbours. Error types not
  // listed here leave the method unchanged.
  try {
    Modellabruf::LadeAsync(k.Http().get(), &modell, ordner, melde, abbruch);
  } catch (const basis::AbbruchFehler& f) {
    // A cancellation that the run did not ask for is the client's time-out.
    if (abbruch.Angefordert()) throw;
    aufgeben(f.what());
  } catch (const basis::OperationFehler& f) {
    aufgeben(f.what());
  } catch (const basis::EinAusgabeFehler& f) {
    aufgeben(f.what());
  } catch (const basis::ZeitFehler& f) {
    aufgeben(f.what());
  }
  k.Protokoll()(titel + " " + modell.Name + " geprüft in " + ordner + ".");
}

void LokalesLesemodell::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p,
                                        const basis::Abbruch& abbruch) {
  PruefeArgumente(p);
  if (!k.Wahl().LokalesLesemodell)
    throw Uebersprungen("Nicht gewählt. Unsichere Zeilen bleiben markiert; die KI liest sie auf Wunsch.");
  LadeAsync(k, Modell(), "Lesemodell", p, abbruch);
}

void LokalesTextmodell::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p,
                                        const basis::Abbruch& abbruch) {
  PruefeArgumente(p);
  if (!k.Wahl().LokalesTextmodell) throw Uebersprungen("Nicht gewählt.");
  LokalesLesemodell::LadeAsync(k, Modell(), "Textmodell", p, abbruch);
}

}  // namespace varnek::fristwerk::installer
