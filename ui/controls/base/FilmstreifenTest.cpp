// A templated control in a headless window, on a fake clock: a dispatcher timer of 16 ms
// raises the window's frames. Hovering fades a border's colour and another's opacity over
// 83 ms; each frame shows the mix at its progress, the first frame past 83 ms the exact
// targets. The frames go side by side into a filmstrip picture in the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/testhilfe/TestUhr.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

const Color Grau{255, 200, 200, 200};
const Color Blau{255, 30, 90, 200};
// 83 ms at 10,000 units to the millisecond; the expected progress in the test divides by the same
// 83.
constexpr Zeitspanne Ms83{830'000};

// Gives the test access to the two template parts. The plain pointers own nothing and stay null
// until the template has run.
class Schwebeprobe : public Control {
public:
  VARNEK_TYP(Schwebeprobe, Control)
  Border* Farbe = nullptr;
  Border* Deckung = nullptr;
};

// Both bindings listen to IsPointerOver, so one pointer move starts both fades, with the same
// duration.
std::shared_ptr<ControlTemplate> Vorlage() {
  return ControlTemplate::Fuer<Schwebeprobe>([](Schwebeprobe& p, VorlagenKontext& k) {
    auto feld = FrameworkElement::Neu<StackPanel>();
    feld->SetOrientation(Orientation::Horizontal);
    auto farbe = k.Teil(u"PART_Farbe", FrameworkElement::Neu<Border>());
    auto deckung = k.Teil(u"PART_Deckung", FrameworkElement::Neu<Border>());
    for (auto& b : {farbe, deckung}) {
      b->SetWidth(60);
      b->SetHeight(60);
      feld->Children().Add(b);
    }
    const Pinsel grau = std::make_shared<SolidColorBrush>(Grau);
    const Pinsel blau = std::make_shared<SolidColorBrush>(Blau);
    k.Binde<Pinsel>(farbe.get(), Border::BackgroundProperty,
                    [grau, blau](Control& c) { return c.IsPointerOver() ? blau : grau; },
                    Uebergang<Pinsel>(Ms83, &Interpolationen::Pinselmischung), {UIElement::IsPointerOverProperty});
    // Opaque black over the white window makes the opacity readable as a grey level: 0.2 gives 255
    // * 0.8 = 204.
    deckung->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}));
    k.Binde<double>(deckung.get(), Visual::OpacityProperty, [](Control& c) { return c.IsPointerOver() ? 1.0 : 0.2; },
                    Uebergang<double>(Ms83, &Interpolationen::Zahl), {UIElement::IsPointerOverProperty});
    p.Farbe = farbe.get();
    p.Deckung = deckung.get();
    return feld;
  });
}

// Rows lie one after another; (90, 30) at width 120 is index 30 * 120 + 90 = 3690.
std::uint32_t Pixel(const PixelFlaeche& f, int x, int y) {
  return f.Pixel()[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Breite()) + static_cast<std::size_t>(x)];
}
// Packs to 0xAARRGGBB and forces alpha to 255, ignoring c.A; Grau becomes 0xFFC8C8C8.
std::uint32_t Opak(Color c) { return 0xFF000000u | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B; }

TEST(Filmstreifen, SchwebenBlendetFarbeUndDeckungUeberDreiundachtzigMs) {
  HeadlessHost host;
  FensterOptionen o;
  // Room for exactly the two 60 by 60 borders, so x = 30 falls in the first and x = 90 in the
  // second.
  o.Breite = 120;
  o.Hoehe = 60;
  auto fenster = host.ErzeugeHeadlessFenster(o);
  auto probe = FrameworkElement::Neu<Schwebeprobe>();
  probe->SetTemplate(Vorlage());
  Fensterbindung bindung(fenster, probe);

  auto uhr = std::make_shared<test::TestUhr>();
  auto dispatcher = Dispatcher::Erzeuge(uhr);
  const std::int64_t beginn = uhr->jetzt;
  DispatcherTimer timer(dispatcher);
  timer.SetInterval(16ms);
  int bilder = 0;
  // Frame times count from beginn. Only ticks for which Takte returns true raise bilder, so the
  // loop below can tell a drawn frame from an idle tick.
  auto abo = timer.Tick().Abonniere([&](DispatcherTimer&) {
    if (fenster->Takte(std::chrono::milliseconds(uhr->jetzt - beginn))) ++bilder;
  });
  timer.Starte();
  // One step equals the timer interval, so each call makes one tick due and the dispatcher then
  // runs it.
  const auto schritt = [&] {
    uhr->jetzt += 16;
    dispatcher->Abarbeiten();
  };
  // These ticks bring the window to its resting grey state before the pointer arrives; parts and
  // picture must exist from here on.
  for (int i = 0; i < 4; ++i) schritt();
  ASSERT_TRUE(probe->Farbe);
  ASSERT_TRUE(fenster->LetzteFlaeche());
  EXPECT_EQ(Pixel(*fenster->LetzteFlaeche(), 30, 30), Opak(Grau));

  fenster->Eingabe().Ausloesen(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, {30, 30},
                                                       ZeigerTasten::None, ZeigerTasten::None, ModifierKeys::None, 0,
                                                       0.5f));
  ASSERT_TRUE(probe->IsPointerOver());
  // One participant for each running transition, colour and opacity.
  EXPECT_EQ(bindung.Eingabe().TaktTeilnehmerZahl(), 2);

  std::vector<std::vector<std::uint8_t>> streifen;
  std::int64_t start = -1;
  for (bool ende = false; !ende;) {
    ASSERT_LT(streifen.size(), 10u) << "the fade never ends";
    const int vorher = bilder;
    schritt();
    ASSERT_EQ(bilder, vorher + 1) << "each timer tick draws a frame while the fade runs";
    const std::int64_t jetzt = uhr->jetzt - beginn;
    // Progress counts from the first frame after the hover, not from the pointer event, so that
    // frame must still show p = 0.
    if (start < 0) start = jetzt;
    // At 16 ms p is about 0.193, at 80 ms about 0.964; 96 ms would give 1.157 and is capped to 1.
    const double p = std::min(1.0, static_cast<double>(jetzt - start) / 83.0);
    SCOPED_TRACE(p);
    const PixelFlaeche& f = *fenster->LetzteFlaeche();
    EXPECT_EQ(Pixel(f, 30, 30), Opak(Interpolationen::Mische(Grau, Blau, p)));
    const double deckung = 0.2 + 0.8 * p;
    const double grau = 255 * (1 - deckung);
    // At p = 0.193 the opacity is 0.354 and leaves 255 * 0.646, about 165. The low byte is enough
    // as grey has equal channels; 1.5 allows for rounding.
    EXPECT_NEAR(static_cast<double>(Pixel(f, 90, 30) & 0xFF), grau, 1.5);
    if (p >= 1) {
      EXPECT_EQ(Pixel(f, 30, 30), Opak(Blau)) << "the exact target";
      EXPECT_EQ(probe->Deckung->Opacity(), 1.0);
      ende = true;
    }
    streifen.push_back(test::AlsRgba(f));
  }
  // 96 is the first multiple of 16 that reaches 83, hence seven frames.
  EXPECT_EQ(streifen.size(), 7u) << "frames at 0, 16, ... 96 ms";
  EXPECT_EQ(bindung.Eingabe().TaktTeilnehmerZahl(), 0);
  schritt();
  schritt();
  EXPECT_FALSE(fenster->BildAngefordert()) << "the frames come to rest";

  // The frames side by side, a white gap between them.
  const int breite = 120, hoehe = 60, luecke = 4;
  // No gap follows the last frame: 7 * 124 - 4 = 864 pixels.
  const int gesamt = static_cast<int>(streifen.size()) * (breite + luecke) - luecke;
  // Filling with 255 makes the gaps opaque white; the copy below touches only frame pixels, frame
  // n starting at column n * 124.
  std::vector<std::uint8_t> bild(static_cast<std::size_t>(gesamt) * hoehe * 4, 255);
  for (std::size_t n = 0; n < streifen.size(); ++n)
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x)
        for (int k = 0; k < 4; ++k)
          bild[(static_cast<std::size_t>(y) * gesamt + n * (breite + luecke) + static_cast<std::size_t>(x)) * 4 +
               static_cast<std::size_t>(k)] =
              streifen[n][(static_cast<std::size_t>(y) * breite + static_cast<std::size_t>(x)) * 4 +
                          static_cast<std::size_t>(k)];
  basis::test::SchreibePng(basis::test::Ausgabepfad("animation_filmstreifen.png"), bild, gesamt, hoehe);
}

}  // namespace
}  // namespace varnek::ui
