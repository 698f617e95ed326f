// The Fluent tab: surface, header colour and stroke by state and by the theme's stroke, the
// stroke's size and place for each strip side and marker width, and the TabItem style.
#include "ui/theme/fluent/FluentReiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/more/Separator.h"
#include "ui/controls/more/TabItem.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/FluentWerkzeugleiste.h"
#include "ui/theme/fluent/testhilfe/Probetheme.h"

namespace varnek::ui {
namespace {

using test::Name;

struct Reiterprobe {
  std::shared_ptr<TabItem> Reiter = FrameworkElement::Neu<TabItem>();
  Grid* Wurzel = nullptr;

  // States are set before the template is built, so no transition runs.
  Reiterprobe(std::optional<double> strich, std::optional<double> markeBreite, TabStripPlacement seite, bool gewaehlt,
              bool ueber = false, bool aus = false, std::optional<double> markeHoehe = std::nullopt) {
    auto theme = test::Probetheme();
    if (strich) theme->Ressourcen().Setze(&ThemeMasse::ReiterStrich, *strich);
    if (markeBreite) theme->Ressourcen().Setze(&ThemeMasse::MarkeBreite, *markeBreite);
    if (markeHoehe) theme->Ressourcen().Setze(&ThemeMasse::MarkeHoehe, *markeHoehe);
    FluentListen::TrageReiterStile(*theme);
    Reiter->SetTheme(theme);
    Reiter->SetHeader(u"Allgemein");
    Reiter->SetzeLeistenseite(seite);
    Reiter->SetValue(Selector::IsSelectedProperty, gewaehlt);
    Reiter->SetValue(UIElement::IsPointerOverKey, ueber);
    Reiter->SetIsEnabled(!aus);
    Reiter->Measure({200, 60});
    Reiter->Arrange({0, 0, 200, 60});
    Wurzel = dynamic_cast<Grid*>(Reiter->GetVisualChild(0));
  }
  Border* Flaeche() const { return dynamic_cast<Border*>(Wurzel->GetVisualChild(0)); }
  ContentPresenter* Kopf() const { return dynamic_cast<ContentPresenter*>(Wurzel->GetVisualChild(1)); }
  Border* Marke() const { return dynamic_cast<Border*>(Wurzel->GetVisualChild(2)); }
};

TEST(FluentReiter, ColoursAndStrokeByState) {
  struct Fall {
    const char* name;
    std::optional<double> strich;
    bool gewaehlt, ueber, aus;
    std::string flaeche, text;
    Visibility marke;
  };
  using V = Visibility;
  // "?" is the transparent brush that keeps the tab hit-testable.
  const Fall faelle[] = {
      {"rest", std::nullopt, false, false, false, "?", "Fluent.TextSekundaer", V::Hidden},
      {"hover", std::nullopt, false, true, false, "Theme.ZeileUeber", "Fluent.TextSekundaer", V::Hidden},
      {"selected", std::nullopt, true, false, false, "?", "Fluent.TextPrimaer", V::Visible},
      {"selected hover", std::nullopt, true, true, false, "Theme.ZeileUeber", "Fluent.TextPrimaer", V::Visible},
      {"no stroke, selected", 0.0, true, false, false, "Theme.ZeileGewaehlt", "Theme.ZeileGewaehltText", V::Hidden},
      {"no stroke, selected hover", 0.0, true, true, false, "Theme.ZeileGewaehlt", "Theme.ZeileGewaehltText",
       V::Hidden},
      {"no stroke, hover", 0.0, false, true, false, "Theme.ZeileUeber", "Fluent.TextSekundaer", V::Hidden},
      {"disabled selected", std::nullopt, true, true, true, "?", "Fluent.TextAus", V::Visible},
      {"disabled, no stroke", 0.0, true, false, true, "?", "Fluent.TextAus", V::Hidden},
      {"unusable stroke takes 3", -2.0, true, false, false, "?", "Fluent.TextPrimaer", V::Visible},
      {"tiny stroke still shows", 0.25, true, false, false, "?", "Fluent.TextPrimaer", V::Visible},
  };
  for (const Fall& f : faelle) {
    Reiterprobe p(f.strich, std::nullopt, TabStripPlacement::Top, f.gewaehlt, f.ueber, f.aus);
    ASSERT_TRUE(p.Wurzel && p.Flaeche() && p.Kopf() && p.Marke()) << f.name;
    EXPECT_EQ(Name(p.Flaeche()->Background()), f.flaeche) << f.name;
    EXPECT_EQ(Name(p.Kopf()->GetValue(TextElement::ForegroundProperty)), f.text) << f.name;
    EXPECT_EQ(p.Marke()->Visibility(), f.marke) << f.name;
    EXPECT_EQ(Name(p.Marke()->Background()), "Fluent.Akzent") << f.name;
  }
}

TEST(FluentReiter, StrokePlacedForEachStripSide) {
  struct Fall {
    const char* name;
    TabStripPlacement seite;
    std::optional<double> markeBreite, strich, markeHoehe;
    double breite, hoehe;
    HorizontalAlignment h;
    VerticalAlignment v;
  };
  using S = TabStripPlacement;
  using H = HorizontalAlignment;
  using V = VerticalAlignment;
  const double nan = std::nan("");
  const Fall faelle[] = {
      {"top", S::Top, std::nullopt, std::nullopt, std::nullopt, 16, 3, H::Center, V::Bottom},
      {"bottom", S::Bottom, std::nullopt, std::nullopt, std::nullopt, 16, 3, H::Center, V::Top},
      {"left", S::Left, std::nullopt, std::nullopt, std::nullopt, 3, 16, H::Left, V::Center},
      {"right", S::Right, std::nullopt, std::nullopt, std::nullopt, 3, 16, H::Right, V::Center},
      {"top, marker width 0", S::Top, 0.0, std::nullopt, std::nullopt, nan, 3, H::Stretch, V::Bottom},
      {"right, marker width 0", S::Right, 0.0, 2.0, std::nullopt, 2, nan, H::Right, V::Stretch},
      {"marker width 5 keeps the length", S::Bottom, 5.0, std::nullopt, 20.0, 20, 3, H::Center, V::Top},
      {"unusable marker width", S::Left, -1.0, std::nullopt, std::nullopt, 3, 16, H::Left, V::Center},
      {"stroke capped at 1000", S::Top, std::nullopt, 5000.0, std::nullopt, 16, 1000, H::Center, V::Bottom},
  };
  for (const Fall& f : faelle) {
    Reiterprobe p(f.strich, f.markeBreite, f.seite, true, false, false, f.markeHoehe);
    Border* m = p.Marke();
    ASSERT_NE(m, nullptr) << f.name;
    if (std::isnan(f.breite)) {
      EXPECT_TRUE(std::isnan(m->Width())) << f.name;
      EXPECT_EQ(m->Lage().Width, 200) << f.name << ": along the whole tab";
    } else {
      EXPECT_EQ(m->Width(), f.breite) << f.name;
    }
    if (std::isnan(f.hoehe)) {
      EXPECT_TRUE(std::isnan(m->Height())) << f.name;
      EXPECT_EQ(m->Lage().Height, 60) << f.name;
    } else {
      EXPECT_EQ(m->Height(), f.hoehe) << f.name;
    }
    EXPECT_EQ(m->HorizontalAlignment(), f.h) << f.name;
    EXPECT_EQ(m->VerticalAlignment(), f.v) << f.name;
    const double r = (f.strich ? std::min(*f.strich, 1000.0) : 3) / 2;
    EXPECT_EQ(m->CornerRadius(), (ui::CornerRadius{r, r, r, r})) << f.name;
  }
  // The strip side is read-only state the tab strip writes; the stroke follows it.
  Reiterprobe p(std::nullopt, std::nullopt, TabStripPlacement::Top, true);
  p.Reiter->SetzeLeistenseite(TabStripPlacement::Left);
  EXPECT_EQ(p.Marke()->Width(), 3);
  EXPECT_EQ(p.Marke()->HorizontalAlignment(), HorizontalAlignment::Left);
}

TEST(FluentReiter, StyleAndRegistration) {
  FluentStile::Verbinde();
  auto hell = Fluent::Standardtheme(false);
  auto dunkel = Fluent::Standardtheme(true);
  EXPECT_EQ(hell->StilFuer(&TabItem::KlassenTyp()), FluentListen::ReiterStil());
  EXPECT_EQ(dunkel->StilFuer(&TabItem::KlassenTyp()), FluentListen::ReiterStil());
  EXPECT_EQ(hell->StilFuer(&Separator::KlassenTyp()), FluentVorlagen::TrennlinienStil());

  auto t = FrameworkElement::Neu<TabItem>();
  t->SetTheme(hell);
  t->Measure({200, 60});
  EXPECT_EQ(t->Padding(), (Thickness{12, 6, 12, 9}));
  EXPECT_EQ(t->Template(), FluentListen::ReiterVorlage());
  ui::CornerRadius zeile{};
  double hoehe = 0;
  ASSERT_TRUE(t->TryFindResource(&ThemeMasse::ZeileRadius, zeile));
  ASSERT_TRUE(t->TryFindResource(&ThemeMasse::ReiterHoehe, hoehe));
  EXPECT_EQ(t->CornerRadius(), zeile);
  EXPECT_EQ(t->MinHeight(), hoehe);
  EXPECT_FALSE(t->IsTabStop());

  auto s = FrameworkElement::Neu<Separator>();
  s->SetTheme(dunkel);
  s->Measure({200, 60});
  EXPECT_EQ(s->Padding(), (Thickness{0, 2, 0, 2}));
  EXPECT_EQ(s->Background(), FluentVorlagen::Pinsel(*s, ThemeFarben::Trennlinie));
  EXPECT_EQ(s->GemesseneGroesse().Height, 1 + 2 + 2) << "the line 1 high inside its insets";
  EXPECT_ANY_THROW(FluentListen::Reiter(nullptr));
}

}  // namespace
}  // namespace varnek::ui
