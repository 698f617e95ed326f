// Every screen of the main window in the headless render, for the eye: build/…/ausgabe.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/FortschrittSeite.h"
#include "installer/wizard/Schrittliste.h"
#include "installer/wizard/fenster/EntfernenSeite.h"
#include "installer/wizard/fenster/FertigSeite.h"
#include "installer/wizard/fenster/StartSeite.h"
#include "installer/wizard/fenster/WillkommenSeite.h"
#include "installer/wizard/fenster/testhilfe/Fensterprobe.h"
#include "ui/controls/more/Expander.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Schrittprobe;
using test::Wartender;

void Foto(test::Fensterprobe& p, const std::string& name) {
  p.Lege();
  p.Hf().Takte(std::chrono::milliseconds(16));
  p.Hf().Takte(std::chrono::milliseconds(400));
  ASSERT_TRUE(p.Hf().LetzteFlaeche()) << name;
  const ui::PixelFlaeche& bild = *p.Hf().LetzteFlaeche();
  EXPECT_EQ(bild.Breite(), 900) << name;
  ui::test::SchreibePng(bild, basis::test::Ausgabepfad("installer_" + name + ".png"));
}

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
                       a.Warte(std::chrono::seconds(20));
                     }),
        Schrittprobe("Programm"), Schrittprobe("Einstellungen")};
  };
  p.Oeffne(false);
  p.f->SetValue(ui::TextElement::SchriftbibliothekProperty, schriften);
  p.f->SetValue(ui::TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
  p.f->SetValue(ui::TextElement::FontSizeProperty, 14.0);
  Foto(p, "laden");
  p.f->Lade();
  Foto(p, "willkommen");
  p.Enter(p.Bildschirm<WillkommenSeite>()->LosKnopf());
  Foto(p, "assistent");

  auto lauf = p.f->InstallierenAsync();
  FortschrittSeite* seite = p.f->LaufendeSeite();
  ASSERT_TRUE(p.pumpe.Bis([&] { return seite->Schritteliste().Zeilen()[2].Zustand == Schrittzustand::Laeuft; }));
  seite->Protokollbereich().SetIsExpanded(true);
  Foto(p, "fortschritt");
  EXPECT_FALSE(p.f->Close());
  Foto(p, "schliessfrage");
  p.Enter(p.f->BleibenKnopf());
  p.Enter(seite->Abbrechenknopf());
  ASSERT_EQ(p.pumpe.Warte(lauf), 3);
  Foto(p, "abgebrochen");

  p.installieren = [](const Umgebung&) {
    return Vorgaenge::Liste{Schrittprobe("Paket", [](Kontext& k, const auto&, const auto&) {
      k.SetFassung("2.4.0");
      k.SetPort(18080);
    })};
  };
  ASSERT_EQ(p.pumpe.Warte(p.f->InstallierenAsync()), 0);
  Foto(p, "fertig");

  p.Installiere();
  p.f->Lade();
  Foto(p, "start");
  p.Enter(p.Bildschirm<StartSeite>()->EntfernenKnopf());
  Foto(p, "entfernen");
  p.Enter(p.Bildschirm<EntfernenSeite>()->EntfernenKnopf());
  ASSERT_TRUE(p.pumpe.Bis([&] { return p.f->Laufend() == Hauptfenster::Lauf::Keiner; }));
  Foto(p, "entfernt");
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
