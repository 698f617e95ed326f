// The progress bar's share, the indeterminate run on hand-given frame times, reduced motion,
// the clip, and the run stopping and restarting with visibility and kind.
#include "ui/controls/more/ProgressBar.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/controls/base/Bewegung.h"
#include "ui/controls/base/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

struct Balkenprobe {
  std::shared_ptr<Border> Huelle = FrameworkElement::Neu<Border>();
  std::shared_ptr<ProgressBar> Balken = FrameworkElement::Neu<ProgressBar>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  Balkenprobe() {
    Balken->SetUseLayoutRounding(false);
    Balken->SetVerticalAlignment(VerticalAlignment::Top);
    Huelle->SetChild(Balken);
    Wurzel = std::make_shared<Fensterwurzel>(Huelle);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {200, 20}); }
  // One frame: the tick, then the layout it asked for.
  bool Bild(std::int64_t zeit) {
    const bool weiter = Verwaltung->Takt(zeit);
    Lege();
    return weiter;
  }
  double Versatz() const { return Balken->Anzeige()->RenderTransform().OffsetX; }
  double Breite() const { return Balken->Anzeige()->Width(); }
};

TEST(ProgressBar, DefaultsAndTheShare) {
  Balkenprobe p;
  EXPECT_EQ(p.Balken->Maximum(), 100);
  EXPECT_FALSE(p.Balken->Focusable());
  EXPECT_EQ(p.Balken->Automation().Rolle(), AutomationRolle::Fortschritt);
  ASSERT_NE(p.Balken->Spur(), nullptr);
  ASSERT_NE(p.Balken->Anzeige(), nullptr);
  EXPECT_EQ(p.Balken->Spur()->Lage().Height, ProgressBar::Mindesthoehe);
  EXPECT_EQ(static_cast<Border*>(p.Balken->Spur())->Background(), ProgressBar::Spurgrau());
  struct Fall {
    double min, max, wert, breite;
  };
  for (const Fall f : {Fall{0, 100, 25, 50}, Fall{0, 100, 100, 200}, Fall{-10, 10, 0, 100}, Fall{5, 5, 5, 0}}) {
    p.Balken->SetMinimum(f.min);
    p.Balken->SetMaximum(f.max);
    p.Balken->SetValue(f.wert);
    p.Lege();
    EXPECT_DOUBLE_EQ(p.Breite(), f.breite) << f.min << ".." << f.max << " " << f.wert;
    EXPECT_EQ(p.Balken->Anzeige()->Lage().Width, f.breite);
  }
  EXPECT_EQ(p.Balken->Spur()->Clip(), nullptr);
  EXPECT_EQ(p.Verwaltung->TaktTeilnehmerZahl(), 0);
}

TEST(ProgressBar, IndeterminateRunsFromTheLeftAtConstantSpeed) {
  Balkenprobe p;
  p.Balken->SetIsIndeterminate(true);
  p.Lege();
  EXPECT_EQ(p.Verwaltung->TaktTeilnehmerZahl(), 1);
  EXPECT_DOUBLE_EQ(p.Breite(), 80);
  // Phase 0: the bar lies wholly left of the track, its right end at the start.
  EXPECT_DOUBLE_EQ(p.Versatz(), -80);
  const auto clip = p.Balken->Spur()->Clip();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Bounds(), (Rect{0, 0, 200, 4}));
  struct Fall {
    std::int64_t zeit;
    double versatz;
  };
  // The first frame fixes the start: 1000 is phase 0.
  for (const Fall f :
       {Fall{1000, -80}, Fall{1500, -10}, Fall{2000, 60}, Fall{2999, 199.86}, Fall{3000, -80}, Fall{4000, 60}}) {
    EXPECT_TRUE(p.Bild(f.zeit));
    EXPECT_NEAR(p.Versatz(), f.versatz, 1e-9) << f.zeit;
  }
  // The clip is not rebuilt while the size stays.
  EXPECT_EQ(p.Balken->Spur()->Clip(), clip);

  // Back to determinate: no clip, no translation, and the next frame drops the runner.
  p.Balken->SetIsIndeterminate(false);
  p.Lege();
  EXPECT_EQ(p.Balken->Spur()->Clip(), nullptr);
  EXPECT_EQ(p.Versatz(), 0);
  EXPECT_FALSE(p.Bild(4100));
  EXPECT_EQ(p.Verwaltung->TaktTeilnehmerZahl(), 0);
}

TEST(ProgressBar, ReducedMotionIsAStaticCentredBar) {
  Balkenprobe p;
  Bewegung::SetReduziert(p.Huelle.get(), true);
  p.Balken->SetIsIndeterminate(true);
  p.Lege();
  EXPECT_EQ(p.Verwaltung->TaktTeilnehmerZahl(), 0);
  // From 30 % to 70 %.
  EXPECT_DOUBLE_EQ(p.Versatz(), 60);
  EXPECT_DOUBLE_EQ(p.Breite(), 80);
  EXPECT_FALSE(p.Balken->Schritt(100));
}

TEST(ProgressBar, HiddenStopsAndVisibleRestartsAtPhaseZero) {
  Balkenprobe p;
  p.Balken->SetIsIndeterminate(true);
  p.Lege();
  EXPECT_TRUE(p.Bild(0));
  EXPECT_TRUE(p.Bild(700));
  EXPECT_GT(p.Balken->Phase(), 0.3);
  p.Huelle->SetVisibility(Visibility::Collapsed);
  EXPECT_FALSE(p.Bild(800));
  EXPECT_EQ(p.Verwaltung->TaktTeilnehmerZahl(), 0);
  EXPECT_EQ(p.Balken->Startzeit(), -1);
  p.Huelle->SetVisibility(Visibility::Visible);
  EXPECT_EQ(p.Verwaltung->TaktTeilnehmerZahl(), 1);
  EXPECT_TRUE(p.Bild(5300));
  EXPECT_EQ(p.Balken->Phase(), 0);
  EXPECT_TRUE(p.Bild(5800));
  EXPECT_DOUBLE_EQ(p.Balken->Phase(), 0.25);
}

TEST(ProgressBar, DetachedOrDestroyedEndsTheRun) {
  Balkenprobe p;
  p.Balken->SetIsIndeterminate(true);
  p.Lege();
  ASSERT_EQ(p.Verwaltung->TaktTeilnehmerZahl(), 1);
  std::shared_ptr<ProgressBar::Lauf> lauf = p.Balken->Laeufer();
  p.Huelle->SetChild(nullptr);
  EXPECT_FALSE(lauf->Takt(100));
  // The runner outlives its bar quietly.
  p.Balken.reset();
  EXPECT_FALSE(lauf->Takt(200));
  EXPECT_FALSE(p.Verwaltung->Takt(300));
}

}  // namespace
}  // namespace varnek::ui
