// Every screen of the main window in the headless render, for the eye: build/…/ausgabe.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "installer/wizard/Assistent.h"
#include "installer/wizard/FortschrittSeite.h"
#include "installer/wizard/Schrittliste.h"
#include "installer/wizard/fenster/EntfernenSeite.h"
#include "installer/wizard/fenster/FertigSeite.h"
#include "installer/wizard/fenster/StartSeite.h"
#include "installer/wizard/fenster/WillkommenSeite.h"
#include "installer/wizard/fenster/testhilfe/Fensterprobe.h"
#include "ui/controls/more/Expander.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Schrittprobe;
using test::Wartender;

// The pictures build on each other: one window goes through loading, setup, cancelling, a second
// run and the removal, so the order of the blocks is fixed.
TEST(HauptfensterBild, JederBildschirm) {
  VARNEK_PROBEBIBLIOTHEK(schriften);
  test::Fensterprobe p;
  p.installieren = [](const Umgebung&) {
    return Vorgaenge::Liste{
        Schrittprobe("Paket prüfen", [](Kontext& k, const auto&, const auto&) { k.SetFassung("2.4.0"); }),
        Schrittprobe("Tesseract", [](Kontext&, const auto&, const auto&) { throw Uebersprungen("Schon da."); }),
        Schrittprobe("Laufzeit",
                     [](Kontext& k, const auto& f, const basis::Abbruch& a) {
                       k.Protokoll()("Lade die Laufzeit (38 MB)");
                       f(Stand{"14 von 38 MB", 14, 38});
                       // Keeps the third step running for up to 20 seconds, long enough to
                       // photograph the progress page and the close question mid-run.
                       a.Warte(std::chrono::seconds(20));
                     }),
        Schrittprobe("Programm"), Schrittprobe("Einstellungen")};
  };
  p.Oeffne(false);
  p.Schriften(schriften);
  p.Foto("installer_laden");
  p.f->Lade();
  p.Foto("installer_willkommen");
  p.Enter(p.Bildschirm<WillkommenSeite>()->LosKnopf());
  p.Foto("installer_assistent");

  auto lauf = p.f->InstallierenAsync();
  FortschrittSeite* seite = p.f->LaufendeSeite();
  // Rows count from 0, so row 2 is "Laufzeit". Once it runs, the picture has a finished, a skipped
  // and a running step in it.
  ASSERT_TRUE(p.pumpe.Bis([&] { return seite->Schritteliste().Zeilen()[2].Zustand == Schrittzustand::Laeuft; }));
  seite->Protokollbereich().SetIsExpanded(true);
  p.Foto("installer_fortschritt");
  EXPECT_FALSE(p.f->Close());
  p.Foto("installer_schliessfrage");
  // The question is answered with staying first, so that the run is still there for the page's own
  // cancel button to end with code 3.
  p.Enter(p.f->BleibenKnopf());
  p.Enter(seite->Abbrechenknopf());
  ASSERT_EQ(p.pumpe.Warte(lauf), 3);
  p.Foto("installer_abgebrochen");

  // The open window asks for the list again at the next run; with the first list it would wait in
  // "Laufzeit" once more.
  p.installieren = [](const Umgebung&) {
    return Vorgaenge::Liste{Schrittprobe("Paket", [](Kontext& k, const auto&, const auto&) {
      k.SetFassung("2.4.0");
      k.SetPort(18080);
    })};
  };
  ASSERT_EQ(p.pumpe.Warte(p.f->InstallierenAsync()), 0);
  p.Foto("installer_fertig");

  // Lade looks at the disk again: with an installation there, it leads to the start screen instead
  // of the welcome.
  p.Installiere();
  p.f->Lade();
  p.Foto("installer_start");
  p.Enter(p.Bildschirm<StartSeite>()->EntfernenKnopf());
  p.Foto("installer_entfernen");
  p.Enter(p.Bildschirm<EntfernenSeite>()->EntfernenKnopf());
  // The removal goes on after the key press returns; only when no run is left does the picture
  // show its result.
  ASSERT_TRUE(p.pumpe.Bis([&] { return p.f->Laufend() == Hauptfenster::Lauf::Keiner; }));
  p.Foto("installer_entfernt");
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
