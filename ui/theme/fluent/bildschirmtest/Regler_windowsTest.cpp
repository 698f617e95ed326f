// The range controls in a real window on the X server under Wine: at rest the screen equals the
// headless page (the progress bars determinate and under reduced motion: a running bar has no
// fixed phase on the real clock); xdotool drags the slider's thumb and a range-slider thumb,
// clicks on the slider's track and steps it by keys, drags a grid splitter live, with preview and
// with Escape in the drag, and moves it by the arrow keys after Tab. After each, the screen equals
// the headless page set to the values the input gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Reglerseite.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

class ReglerFenster : public test::Seitenfenster<test::Reglerseite> {
protected:
  ReglerFenster() : Seitenfenster("varnek-regler", Size{360, 300}, 150ms) {}
  void SetUp() override {
    Seitenfenster::SetUp();
    if (!Bereit()) return;
    ZeigerWeg();
  }
  // The pointer on the page's empty corner, over nothing that changes its look.
  void ZeigerWeg() {
    auto& w = *seite->Wurzel;
    Zeiger(Bildschirm(w, w.Lage().Width - 6, w.Lage().Height - 6));
  }
  // One screen pixel in units: the tolerance of a place reached by the pointer.
  double Pixel() const { return 1 / fenster->Fenster().Skalierung(); }
  // The screen against the headless page that `stelle` sets to the same values.
  void WieKopflos(const std::string& name, const std::function<void(test::Reglerseite&)>& stelle,
                  const std::vector<EingabeEreignis>& eingaben = {}) {
    test::Reglerseite kopie(schriften);
    stelle(kopie);
    const auto a = fenster->Vergleiche(name, kopie.Wurzel, eingaben);
    EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  }
  // Press at `von`, move by dx units in two steps, release; `mitten` runs before the release.
  void Ziehe(const FrameworkElement& e, Point von, double dx, const std::function<void()>& mitten = {}) {
    const POINT a = Bildschirm(e, von.X, von.Y), halb = Bildschirm(e, von.X + dx / 2, von.Y),
                b = Bildschirm(e, von.X + dx, von.Y);
    Zeiger(a);
    Xdo({"mousedown", "1"});
    Zeiger(halb);
    Zeiger(b);
    if (mitten) mitten();
    Xdo({"mouseup", "1"});
  }
  Thumb& Daumen() const { return *seite->Regler->Bahnteil()->Thumb(); }
  // The slider's value at a point of its track, the thumb's centre there.
  double WertBei(double x) const {
    const Track& bahn = *seite->Regler->Bahnteil();
    const double frei = bahn.Lage().Width - Daumen().Lage().Width;
    return std::clamp((x - Daumen().Lage().Width / 2) / frei, 0.0, 1.0) * 10;
  }
};

TEST_F(ReglerFenster, RuheWieKopflos) {
  WieKopflos("regler-ruhe", [](test::Reglerseite&) {});
}

TEST_F(ReglerFenster, DaumenGezogen) {
  Thumb& daumen = Daumen();
  const Track& bahn = *seite->Regler->Bahnteil();
  const double frei = bahn.Lage().Width - daumen.Lage().Width;
  const Point mitte{daumen.Lage().Width / 2, daumen.Lage().Height / 2};
  double waehrend = 0;
  Ziehe(daumen, mitte, 60, [&] {
    EXPECT_TRUE(daumen.IsDragging());
    waehrend = seite->Regler->Value();
  });
  EXPECT_FALSE(daumen.IsDragging());
  // Live while dragged; from the start value by the offset's share of the free length.
  EXPECT_NEAR(waehrend, 3 + 60 / frei * 10, Pixel() / frei * 10);
  EXPECT_DOUBLE_EQ(seite->Regler->Value(), waehrend);
  ZeigerWeg();
  const double wert = seite->Regler->Value();
  WieKopflos("regler-daumen", [wert](test::Reglerseite& k) { k.Regler->SetValue(wert); });
}

TEST_F(ReglerFenster, KlickAufDieBahnUndTasten) {
  const Track& bahn = *seite->Regler->Bahnteil();
  const double x = bahn.Lage().Width * 0.8;
  Zeiger(Bildschirm(bahn, x, bahn.Lage().Height / 2));
  Xdo({"click", "1"});
  // The thumb's centre goes under the press.
  EXPECT_NEAR(seite->Regler->Value(), WertBei(x), Pixel() / (bahn.Lage().Width - Daumen().Lage().Width) * 10);
  EXPECT_TRUE(seite->Regler->IsFocused());
  struct Schritt {
    const char* taste;
    double nachher;
  };
  seite->Regler->SetSmallChange(1);
  seite->Regler->SetLargeChange(4);
  const double vorher = seite->Regler->Value();
  Xdo({"key", "Right"});
  EXPECT_DOUBLE_EQ(seite->Regler->Value(), std::min(vorher + 1, 10.0));
  for (const Schritt s : {Schritt{"End", 10}, Schritt{"Right", 10}, Schritt{"Page_Down", 6}, Schritt{"Home", 0},
                          Schritt{"Left", 0}, Schritt{"Up", 1}}) {
    Xdo({"key", s.taste});
    EXPECT_DOUBLE_EQ(seite->Regler->Value(), s.nachher) << s.taste;
  }
  ZeigerWeg();
  // The slider's template draws no focus frame: the value alone decides the picture.
  WieKopflos("regler-tasten", [](test::Reglerseite& k) { k.Regler->SetValue(1.0); });
}

TEST_F(ReglerFenster, BereichsgriffGezogen) {
  BereichsGriff& oben = *seite->Bereich->Bahnteil()->Oben();
  const double vorher = oben.LokalZuWurzel().Transform({0, 0}).X;
  Ziehe(oben, {oben.Lage().Width / 2, oben.Lage().Height / 2}, -50);
  // The thumb follows the pointer; the lower value stays.
  EXPECT_NEAR(oben.LokalZuWurzel().Transform({0, 0}).X, vorher - 50, Pixel());
  EXPECT_LT(seite->Bereich->UpperValue(), 70);
  EXPECT_EQ(seite->Bereich->LowerValue(), 20);
  ZeigerWeg();
  const double wert = seite->Bereich->UpperValue();
  WieKopflos("regler-bereich", [wert](test::Reglerseite& k) { k.Bereich->SetUpperValue(wert); });
}

TEST_F(ReglerFenster, TeilerLiveUndEscape) {
  auto& t = seite->Live;
  const Point mitte{t.Teiler->Lage().Width / 2, t.Teiler->Lage().Height / 2};
  double waehrend = 0;
  Ziehe(*t.Teiler, mitte, 40, [&] { waehrend = t.Links->ActualWidth(); });
  // Live: the column follows while dragged.
  EXPECT_NEAR(waehrend, 140, Pixel());
  EXPECT_NEAR(t.Links->ActualWidth(), 140, Pixel());
  const GridLength nachher = t.Links->Width();
  // Escape in the next drag gives the lengths back exactly; the release changes nothing.
  Ziehe(*t.Teiler, mitte, -30, [&] {
    EXPECT_NEAR(t.Links->ActualWidth(), nachher.Value() - 30, Pixel());
    Xdo({"key", "Escape"});
    EXPECT_EQ(t.Links->Width(), nachher);
    EXPECT_FALSE(t.Teiler->ZiehtGroesse());
  });
  EXPECT_EQ(t.Links->Width(), nachher);
  ZeigerWeg();
  WieKopflos("regler-teiler-live", [nachher](test::Reglerseite& k) { k.Live.Links->SetWidth(nachher); });
}

TEST_F(ReglerFenster, TeilerMitVorschau) {
  auto& t = seite->Vorschau;
  const Point mitte{t.Teiler->Lage().Width / 2, t.Teiler->Lage().Height / 2};
  const Point wurzelMitte = t.Teiler->LokalZuWurzel().Transform(mitte);
  Ziehe(*t.Teiler, mitte, 50, [&] {
    // Only the bar moves until the release.
    EXPECT_TRUE(t.Teiler->ImVorschaumodus());
    ASSERT_NE(t.Teiler->Vorschau(), nullptr);
    EXPECT_EQ(t.Links->Width(), GridLength::Pixel(100));
    // The headless page dragged as far shows the same bar.
    auto links = [](EingabeArt art, Point p) {
      EingabeEreignis e;
      e.Art = art;
      e.ZeigerId = 1;
      e.Position = p;
      e.GeaenderteTaste = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
      e.Tasten = ZeigerTasten::Links;
      return e;
    };
    WieKopflos("regler-vorschau", [](test::Reglerseite&) {},
               {links(EingabeArt::ZeigerGedrueckt, wurzelMitte),
                links(EingabeArt::ZeigerBewegt, {wurzelMitte.X + 25, wurzelMitte.Y}),
                links(EingabeArt::ZeigerBewegt, {wurzelMitte.X + 50, wurzelMitte.Y})});
  });
  EXPECT_EQ(t.Teiler->Vorschau(), nullptr);
  EXPECT_NEAR(t.Links->ActualWidth(), 150, Pixel());
  ZeigerWeg();
  const GridLength nachher = t.Links->Width();
  WieKopflos("regler-teiler-vorschau", [nachher](test::Reglerseite& k) { k.Vorschau.Links->SetWidth(nachher); });
}

TEST_F(ReglerFenster, TeilerPfeileNachTab) {
  auto& t = seite->Live;
  std::vector<EingabeEreignis> tasten;
  for (int schritte = 0; !t.Teiler->IsFocused() && schritte < 12; ++schritte) Tab(tasten);
  ASSERT_TRUE(t.Teiler->IsFocused()) << "Tab reaches the splitter";
  EXPECT_TRUE(t.Teiler->IsFocusVisible());
  struct Schritt {
    const char* taste;
    Key key;
    double breite;
  };
  // KeyboardIncrement 10 along the axis; Up and Down do nothing to columns.
  for (const Schritt s : {Schritt{"Right", Key::Right, 110}, Schritt{"Right", Key::Right, 120},
                          Schritt{"Left", Key::Left, 110}, Schritt{"Up", Key::Up, 110}}) {
    Xdo({"key", s.taste});
    tasten.push_back(EingabeEreignis::Taste(true, s.key, ModifierKeys::None, false, 0, 0));
    tasten.push_back(EingabeEreignis::Taste(false, s.key, ModifierKeys::None, false, 0, 0));
    EXPECT_DOUBLE_EQ(t.Links->ActualWidth(), s.breite) << s.taste;
  }
  WieKopflos(
      "regler-teiler-tasten", [](test::Reglerseite&) {}, tasten);
}

}  // namespace
}  // namespace varnek::ui
