// The Fluent toggle switch: pill and knob colours by state, the knob's place and move, and the
// caption.
#include "ui/theme/fluent/FluentEingabe.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

using test::Name;
using test::Zustand;

// Each case builds a fresh switch, gives it its value before Lege and its state after it, then
// compares brushes by resource name instead of by colour. The value picks the accent or the
// neutral family, and the state picks the member within it.
TEST(FluentEingabe, SchalterfarbenNachZustand) {
  struct Fall {
    std::optional<bool> Wert;
    Zustand Z;
    const char* Pille;
    const char* Rand;
    const char* Knopf;
  } faelle[] = {
      {true, Zustand::Ueber, "Fluent.AkzentUeber", "", "Fluent.TextAufAkzent"},
      {true, Zustand::Ruhe, "Fluent.Akzent", "", "Fluent.TextAufAkzent"},
      {true, Zustand::Aus, "Fluent.AkzentAus", "", "Fluent.TextAufAkzentAus"},
      {false, Zustand::Ueber, "Fluent.AltUeber", "Fluent.RandStark", "Fluent.TextSekundaer"},
      {false, Zustand::Ruhe, "Fluent.AltFlaeche", "Fluent.RandStark", "Fluent.TextSekundaer"},
      {false, Zustand::Aus, "Fluent.FlaecheAus", "Fluent.RandStarkAus", "Fluent.TextAus"},
      // Undetermined looks off.
      {std::nullopt, Zustand::Ruhe, "Fluent.AltFlaeche", "Fluent.RandStark", "Fluent.TextSekundaer"},
  };
  auto theme = test::Knopftheme();
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.Wert.value_or(2)) + " " + std::to_string(static_cast<int>(f.Z)));
    auto s = FrameworkElement::Neu<ToggleSwitch>();
    s->SetIsChecked(f.Wert);
    test::Lege(*s, theme, u"WLAN");
    test::Setze(*s, f.Z);
    auto pille = s->GetTemplateChild<Border>(u"PART_Pille", true);
    EXPECT_EQ(Name(pille->Background()), f.Pille);
    EXPECT_EQ(Name(pille->BorderBrush()), f.Rand);
    EXPECT_EQ(Name(s->GetTemplateChild<Border>(u"PART_Knopf", true)->Background()), f.Knopf);
    // The caption colour follows only whether the switch is disabled. A checked and an unchecked
    // switch expect the same name, so no column in the table is needed for it.
    EXPECT_EQ(
        Name(s->GetTemplateChild<ContentPresenter>(u"PART_Inhalt", true)->GetValue(TextElement::ForegroundProperty)),
        f.Z == Zustand::Aus ? "Fluent.TextAus" : "Fluent.TextPrimaer");
  }
}

TEST(FluentEingabe, KnopfSitztAnDenEnden) {
  // An empty measure leaves the theme's own value in place. Aus and An are the knob's left
  // margins. With pill 48 by 24 and knob 16, the gap is (24 - 16) / 2 = 4 and the far end is 48 -
  // 16 - 4 = 28. With height 10 the gap would be -3, so it counts as 0 and the far end is 40 - 16
  // = 24.
  struct Fall {
    std::optional<double> Breite, Hoehe, Knopf;
    double Aus, An;
  } faelle[] = {
      {{}, {}, {}, 4, 24},
      {48.0, 24.0, 16.0, 4, 28},
      // A knob taller than the pill sits at the very ends.
      {40.0, 10.0, 16.0, 0, 24},
      // A knob wider than the pill stays at 0.
      {10.0, 20.0, 30.0, 0, 0},
      // Values no size can take fall back.
      {-5.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 4, 24},
  };
  for (const auto& f : faelle) {
    // The theme is made anew for each case, because a measure set for one case would otherwise
    // still apply in the next.
    auto theme = test::Knopftheme();
    if (f.Breite) theme->Ressourcen().Setze(&ThemeMasse::KippBreite, *f.Breite);
    if (f.Hoehe) theme->Ressourcen().Setze(&ThemeMasse::KippHoehe, *f.Hoehe);
    if (f.Knopf) theme->Ressourcen().Setze(&ThemeMasse::KippKnopf, *f.Knopf);
    auto s = FrameworkElement::Neu<ToggleSwitch>();
    test::Lege(*s, theme, u"WLAN");
    auto knopf = s->GetTemplateChild<Border>(u"PART_Knopf", true);
    EXPECT_EQ(knopf->Margin(), (Thickness{f.Aus, 0, 0, 0}));
    // No frame is run between this change and the reading below, so the margin must already stand
    // at its end value.
    s->SetIsChecked(true);
    EXPECT_EQ(knopf->Margin(), (Thickness{f.An, 0, 0, 0}));
    // The public function must agree with the margin that the template bound to the knob.
    EXPECT_EQ(FluentEingabe::KnopfRand(*s), (Thickness{f.An, 0, 0, 0}));
  }
  // Big values are used as found, without the cap of the other templates.
  auto theme = test::Knopftheme();
  theme->Ressourcen().Setze(&ThemeMasse::KippBreite, 1200.0);
  auto s = FrameworkElement::Neu<ToggleSwitch>();
  test::Lege(*s, theme, u"WLAN");
  EXPECT_EQ(s->GetTemplateChild<Border>(u"PART_Pille", true)->Width(), 1200);
}

TEST(FluentEingabe, KnopfwegDauertUndBremst) {
  auto s = FrameworkElement::Neu<ToggleSwitch>();
  test::Lege(*s, test::Knopftheme(), u"WLAN");
  auto knopf = s->GetTemplateChild<Border>(u"PART_Knopf", true);
  // Counting the matches keeps the test honest: if no entry had this target and property, the loop
  // alone would check nothing and still pass.
  int gefunden = 0;
  for (const auto& r : s->Vorlagenkontext()->Rechnerliste())
    if (r.Ziel == knopf.get() && r.Eigenschaft == FrameworkElement::MarginProperty) {
      ++gefunden;
      // The span counts ticks of 100 ns, so 1,670,000 of them are 167 ms.
      EXPECT_EQ(r.Dauer, Zeitspanne{1'670'000});
    }
  EXPECT_EQ(gefunden, 1);
}

TEST(FluentEingabe, Beschriftung) {
  auto theme = test::Knopftheme();
  auto s = FrameworkElement::Neu<ToggleSwitch>();
  test::Lege(*s, theme, u"WLAN");
  auto inhalt = s->GetTemplateChild<ContentPresenter>(u"PART_Inhalt", true);
  EXPECT_EQ(inhalt->Content(), Objekt(u"WLAN"));
  // OffContent replaces the switch's content only while it is unchecked. It stays set when the
  // switch is checked below, which shows that it does not leak into the other state.
  s->SetOffContent(u"Aus");
  EXPECT_EQ(inhalt->Content(), Objekt(u"Aus"));
  s->SetIsChecked(true);
  // No OnContent: the switch's own content.
  EXPECT_EQ(inhalt->Content(), Objekt(u"WLAN"));
  // Set only after the fallback has been read, since an earlier OnContent would have hidden it.
  s->SetOnContent(u"An");
  EXPECT_EQ(inhalt->Content(), Objekt(u"An"));
  EXPECT_EQ(FluentEingabe::Beschriftung(*s), Objekt(u"An"));
  EXPECT_EQ(inhalt->Margin(), (Thickness{12, 0, 0, 0}));
  EXPECT_EQ(s->Template(), FluentEingabe::KippschalterVorlage());
}

// Focused from the keyboard, the switch shows the focus frame over pill and label.
TEST(FluentEingabe, FokusrahmenUmDenSchalter) {
  auto s = FrameworkElement::Neu<ToggleSwitch>();
  test::Lege(*s, test::Knopftheme(), u"WLAN");
  auto fokus = s->GetTemplateChild<Border>(u"PART_Fokus", true);
  ASSERT_TRUE(fokus);
  EXPECT_EQ(fokus->Visibility(), Visibility::Hidden);
  // Sets the read-only property through its key, so the test needs neither a window nor a key
  // press.
  s->SetValue(Control::IsFocusVisiblePropertyKey, true);
  EXPECT_EQ(fokus->Visibility(), Visibility::Visible);
  // Negative margins let the frame reach 3 units beyond the switch on each side.
  EXPECT_EQ(fokus->Margin(), (Thickness{-3, -3, -3, -3}));
  // As a direct child of the template root, the frame spans the caption too and not the pill
  // alone.
  EXPECT_EQ(fokus->VisualParent(), s->Vorlagenwurzel().get());
}

}  // namespace
}  // namespace varnek::ui
