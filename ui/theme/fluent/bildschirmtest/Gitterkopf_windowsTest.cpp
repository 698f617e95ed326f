// The column headers in a real window on the X server under Wine: the screenshot equals the same
// page drawn on a headless window, at rest, while xdotool's pointer is over a header and while
// its button is held there; the release is one click.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/KopfloseVorlage.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"
#include "ui/theme/fluent/testhilfe/Kopfgalerie.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;
using test::Kopfspalte;

HWND H(const std::shared_ptr<WindowsFenster>& f) { return static_cast<HWND>(f->Griff()); }

class GitterkopfFenster : public testing::Test {
protected:
  void SetUp() override {
    treiber = test::Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    bibliothek = test::Probebibliothek();
    if (!bibliothek) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  }
  void TearDown() override {
    if (bindung) bindung->Dispose();
    if (fenster && fenster->Griff()) fenster->Dispose();
    test::PumpeLeer();
  }
  void Oeffne(const std::u16string& titel) {
    FensterOptionen o;
    o.Titel = titel;
    const Size g = test::Kopfseitengroesse();
    o.Breite = g.Width;
    o.Hoehe = g.Height;
    fenster = WindowsFenster::Erzeuge(o);
    fenster->Zeige();
    fenster->Aktiviere();
    test::PumpeLeer();
    bindung = std::make_shared<Fensterbindung>(fenster, seite.Seite);
    ASSERT_TRUE(test::PumpeBis([&] { return fenster->Zaehlerstand().Blits > 0; }));
    test::PumpeLeer();
  }
  // The page drawn headless with one header put into a state before its first frame.
  void Vergleiche(const std::string& name, std::optional<Kopfspalte> zustand = std::nullopt) {
    const auto andere = test::BaueKopfgalerie(bibliothek, false);
    if (zustand) test::Stelle(andere.Kopf(false, 1, Kopfspalte::Ueber), *zustand);
    const test::KopfloseVorlage v(andere.Seite, fenster->Groesse(), fenster->Skalierung());
    auto a = treiber->Foto(name, H(fenster), v.Bild());
    // The X server may show the paint a moment late: look again a few times.
    for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
      test::PumpeBis([] { return false; }, 500ms);
      a = treiber->Foto(name + "-" + std::to_string(versuch), H(fenster), v.Bild());
    }
    EXPECT_TRUE(a.value("gleich", false)) << name << ": " << a.dump();
  }
  // Runs one xdotool command, then lets the window run its frames past the 83-ms colour change.
  void Tu(nlohmann::json args) {
    const auto a = treiber->Xdotool(std::move(args));
    EXPECT_EQ(a.value("rc", -1), 0) << a.dump();
    test::PumpeBis([] { return false; }, 300ms);
    test::PumpeLeer();
  }
  std::pair<long, long> Bildpunkt(const UIElement& e, Point p) {
    const Point w = e.LokalZuWurzel().Transform(p);
    const double s = fenster->Skalierung();
    POINT g{static_cast<LONG>(std::lround(w.X * s)), static_cast<LONG>(std::lround(w.Y * s))};
    ClientToScreen(H(fenster), &g);
    return {g.x, g.y};
  }

  std::optional<test::Treiber> treiber;
  std::shared_ptr<text::Schriftbibliothek> bibliothek;
  test::Kopfgalerie seite = test::BaueKopfgalerie(test::Probebibliothek(), false);
  std::shared_ptr<WindowsFenster> fenster;
  std::shared_ptr<Fensterbindung> bindung;
};

TEST_F(GitterkopfFenster, BildschirmGleichtDerHeadlessSeite) {
  Oeffne(u"varnek-gitterkopf");
  Vergleiche("gitterkopf");
}

TEST_F(GitterkopfFenster, ZeigerUndTasteWieKopflos) {
  Oeffne(u"varnek-gitterkopf-zeiger");
  treiber->Xdotool({"windowfocus", "--sync", "{fenster:varnek-gitterkopf-zeiger}"});
  test::PumpeLeer();
  DataGridColumnHeader& k = seite.Kopf(false, 1, Kopfspalte::Ueber);
  int klicks = 0;
  k.AddHandler(ButtonBase::ClickEvent,
               RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++klicks; }));
  // On the surface left of the text, clear of the arrow.
  const auto [x, y] = Bildpunkt(k, {6, test::Kopfhoehe / 2});

  Tu({"mousemove", x, y});
  ASSERT_TRUE(k.IsPointerOver());
  Vergleiche("gitterkopf-ueber", Kopfspalte::Ueber);

  Tu({"mousedown", "1"});
  ASSERT_TRUE(k.IsPressed());
  Vergleiche("gitterkopf-gedrueckt", Kopfspalte::Gedrueckt);

  Tu({"mouseup", "1"});
  EXPECT_FALSE(k.IsPressed());
  EXPECT_EQ(klicks, 1);
  // Headers stay out of the focus order, clicked or not.
  EXPECT_NE(bindung->Eingabe().Fokus(), &k);

  // Away from every header: the page is at rest again.
  const auto [ax, ay] = Bildpunkt(*seite.Seite, {2, 2});
  Tu({"mousemove", ax, ay});
  EXPECT_FALSE(k.IsPointerOver());
  Vergleiche("gitterkopf-weg");
}

}  // namespace
}  // namespace varnek::ui
