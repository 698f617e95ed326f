// The panel page in a real window on the X server under Wine: its screenshot equals the same
// tree drawn on a headless window, before and after the window manager resizes the window
// (the star columns reflow), and clicks from xdotool hit the stroke-only ellipse on its outline
// and miss it at its centre.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "ui/controls/base/testhilfe/Panelseite.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/UIElement.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/KopfloseVorlage.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

HWND H(const std::shared_ptr<WindowsFenster>& f) { return static_cast<HWND>(f->Griff()); }

// The headless window of the same size and scale draws its own copy of the page.
struct Vorlage {
  test::Panelseite seite;
  test::KopfloseVorlage vorlage;

  Vorlage(Size groesse, double skalierung) : vorlage(seite.Wurzel, groesse, skalierung) {}
  const PixelFlaeche& Bild() const { return vorlage.Bild(); }
};

class PanelseiteFenster : public testing::Test {
protected:
  void SetUp() override {
    treiber = test::Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  }
  void TearDown() override {
    if (bindung) bindung->Dispose();
    if (fenster && fenster->Griff()) fenster->Dispose();
    test::PumpeLeer();
  }
  // Waits until the binding has shown a picture after `blits`.
  bool Gemalt(std::int32_t blits) {
    const bool ja = test::PumpeBis([&] { return fenster->Zaehlerstand().Blits > blits; });
    test::PumpeLeer();
    return ja;
  }
  void Vergleiche(const std::string& name, const PixelFlaeche& soll) {
    auto a = treiber->Foto(name, H(fenster), soll);
    // The X server may show the paint a moment late: look again a few times.
    for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
      test::PumpeBis([] { return false; }, 500ms);
      a = treiber->Foto(name + "-" + std::to_string(versuch), H(fenster), soll);
    }
    EXPECT_TRUE(a.value("gleich", false)) << name << ": " << a.dump();
  }
  // Moves the pointer to a point of the page (in its units) and clicks the left button there.
  void Klicke(Point p) {
    const double s = fenster->Skalierung();
    POINT g{static_cast<LONG>(std::lround(p.X * s)), static_cast<LONG>(std::lround(p.Y * s))};
    ClientToScreen(H(fenster), &g);
    const std::size_t vorher = gedrueckt.size();
    treiber->Xdotool({"mousemove", g.x, g.y});
    test::PumpeLeer();
    treiber->Xdotool({"click", "1"});
    test::PumpeBis([&] { return gedrueckt.size() > vorher; });
    test::PumpeLeer();
  }

  std::optional<test::Treiber> treiber;
  test::Panelseite seite;
  std::shared_ptr<WindowsFenster> fenster;
  std::shared_ptr<Fensterbindung> bindung;
  std::vector<const UIElement*> gedrueckt;  // the element each press was aimed at
};

TEST_F(PanelseiteFenster, BildschirmGleichtDerHeadlessSeiteUndFliesstNeu) {
  FensterOptionen o;
  o.Titel = u"varnek-panelseite";
  o.Breite = 640;
  o.Hoehe = 400;
  fenster = WindowsFenster::Erzeuge(o);
  fenster->Zeige();
  test::PumpeLeer();
  bindung = std::make_shared<Fensterbindung>(fenster, seite.Wurzel);
  ASSERT_TRUE(Gemalt(0));
  {
    const Vorlage v(fenster->Groesse(), fenster->Skalierung());
    Vergleiche("panelseite", v.Bild());
  }
  auto& spalten = seite.Wurzel->ColumnDefinitions();
  const double vorher = spalten[1].ActualWidth();
  EXPECT_NEAR(vorher, fenster->Groesse().Width / 2, 1);

  // The window manager makes the window wider: the star columns share the new width 1 : 2 : 1.
  const std::int32_t blits = fenster->Zaehlerstand().Blits;
  const auto a = treiber->Xdotool({"windowsize", "{fenster:varnek-panelseite}", 900, 420});
  ASSERT_EQ(a.value("rc", -1), 0) << a.dump();
  ASSERT_TRUE(test::PumpeBis([&] { return fenster->Groesse().Width > 640 && fenster->Zaehlerstand().Blits > blits; }));
  test::PumpeLeer();
  // Within a pixel: layout rounding may give a column the odd pixel.
  const double breite = fenster->Groesse().Width;
  EXPECT_NEAR(spalten[0].ActualWidth(), breite / 4, 1);
  EXPECT_NEAR(spalten[1].ActualWidth(), breite / 2, 1);
  EXPECT_NEAR(spalten[2].Offset(), breite * 3 / 4, 1);
  EXPECT_GT(spalten[1].ActualWidth(), vorher);
  const Vorlage v(fenster->Groesse(), fenster->Skalierung());
  Vergleiche("panelseite-breit", v.Bild());
}

TEST_F(PanelseiteFenster, KlickTrifftDenRingAufDemStrichUndNichtInDerMitte) {
  FensterOptionen o;
  o.Titel = u"varnek-panelklick";
  o.Breite = 640;
  o.Hoehe = 400;
  fenster = WindowsFenster::Erzeuge(o);
  fenster->Zeige();
  fenster->Aktiviere();
  test::PumpeLeer();
  bindung = std::make_shared<Fensterbindung>(fenster, seite.Wurzel);
  ASSERT_TRUE(Gemalt(0));
  treiber->Xdotool({"windowfocus", "--sync", "{fenster:varnek-panelklick}"});
  test::PumpeLeer();
  seite.Wurzel->AddHandler(UIElement::PreviewPointerPressedEvent,
                           RoutedEventHandler<PointerEventArgs>::Neu(
                               [&](UIElement&, PointerEventArgs& e) { gedrueckt.push_back(e.Source()); }),
                           true);

  const Matrix m = seite.Ring->LokalZuWurzel();
  const Rect& r = seite.Ring->Lage();
  Klicke(m.Transform({r.Width / 2, 4}));  // inside the 8-wide stroke at the top
  ASSERT_EQ(gedrueckt.size(), 1u);
  EXPECT_EQ(gedrueckt[0], seite.Ring.get());
  Klicke(m.Transform({r.Width / 2, r.Height / 2}));
  ASSERT_EQ(gedrueckt.size(), 2u);
  EXPECT_NE(gedrueckt[1], seite.Ring.get());
  EXPECT_NE(gedrueckt[1], nullptr);
}

}  // namespace
}  // namespace varnek::ui
