// Cards: press, capture and release (a click only on a release inside, none after the capture
// was lost), keys without repeats, the clickable switch of focus, role and actions; the
// template's shadow by elevation, collapsing header and footer and the fallbacks of its brushes.
#include "ui/controls/more/Card.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"
#include "ui/theme/Fluent.h"

namespace varnek::ui {
namespace {

std::shared_ptr<Border> Klotz(double breite, double hoehe) {
  auto b = FrameworkElement::Neu<Border>();
  b->SetMinWidth(breite);
  b->SetMinHeight(hoehe);
  return b;
}

struct Probe {
  std::shared_ptr<Card> K = FrameworkElement::Neu<Card>();
  std::shared_ptr<Border> Anderes = Klotz(100, 100);
  int Klicks = 0;
  test::Fensterprobe F;

  explicit Probe(bool klickbar = true) : F(Baue(K, Anderes)) {
    K->SetIsClickable(klickbar);
    K->AddHandler(Card::ClickEvent,
                  RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs&) { ++Klicks; }));
    F.Lege({400, 200});
  }
  static std::shared_ptr<UIElement> Baue(const std::shared_ptr<Card>& k, const std::shared_ptr<Border>& anderes) {
    k->SetContent(Objekt(std::shared_ptr<UIElement>(Klotz(66, 66))));
    k->SetHorizontalAlignment(HorizontalAlignment::Left);
    k->SetVerticalAlignment(VerticalAlignment::Top);
    anderes->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}));
    auto reihe = FrameworkElement::Neu<StackPanel>();
    reihe->SetOrientation(Orientation::Horizontal);
    reihe->FuegeHinzu(k);
    reihe->FuegeHinzu(anderes);
    return reihe;
  }
  bool Zeiger(EingabeArt art, Point wo, std::uint32_t id = 1, ZeigerTasten taste = ZeigerTasten::Links) {
    EingabeEreignis e;
    e.Art = art;
    e.ZeigerId = id;
    e.Position = wo;
    e.GeaenderteTaste = taste;
    e.Tasten = art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::None;
    return F.Verwaltung->Verarbeite(e);
  }
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None, bool wiederholt = false) {
    return F.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, k, m, wiederholt, 0, 0));
  }
};

TEST(Card, ClickOnlyOnAReleaseInsideOfThePressingPointer) {
  Probe p;
  ASSERT_EQ(p.K->Lage(), (Rect{0, 0, 100, 100}));
  EXPECT_TRUE(p.Zeiger(EingabeArt::ZeigerGedrueckt, {50, 50}));
  EXPECT_TRUE(p.K->Gedrueckt());
  EXPECT_TRUE(p.K->HasPointerCapture(1));
  // A second pointer's press and a right press are ignored.
  EXPECT_FALSE(p.Zeiger(EingabeArt::ZeigerGedrueckt, {60, 60}, 2));
  EXPECT_FALSE(p.Zeiger(EingabeArt::ZeigerLosgelassen, {60, 60}, 2));
  EXPECT_TRUE(p.Zeiger(EingabeArt::ZeigerLosgelassen, {50, 50}));
  EXPECT_EQ(p.Klicks, 1);
  EXPECT_FALSE(p.K->HasPointerCapture(1));

  // Press inside, move out, release outside: handled, no click.
  p.Zeiger(EingabeArt::ZeigerGedrueckt, {50, 50});
  p.Zeiger(EingabeArt::ZeigerBewegt, {150, 50}, 1, ZeigerTasten::None);
  EXPECT_TRUE(p.Zeiger(EingabeArt::ZeigerLosgelassen, {150, 50}));
  EXPECT_EQ(p.Klicks, 1);
  EXPECT_FALSE(p.K->Gedrueckt());

  // Press, another element captures, release inside: no click.
  p.Zeiger(EingabeArt::ZeigerGedrueckt, {50, 50});
  ASSERT_TRUE(p.F.Verwaltung->Fange(p.Anderes.get(), 1));
  EXPECT_FALSE(p.K->Gedrueckt());
  p.F.Verwaltung->GibFrei(p.Anderes.get(), 1);
  p.Zeiger(EingabeArt::ZeigerLosgelassen, {50, 50});
  EXPECT_EQ(p.Klicks, 1);

  // A right press does nothing.
  EXPECT_FALSE(p.Zeiger(EingabeArt::ZeigerGedrueckt, {50, 50}, 1, ZeigerTasten::Rechts));
  EXPECT_FALSE(p.K->Gedrueckt());
  p.Zeiger(EingabeArt::ZeigerLosgelassen, {50, 50}, 1, ZeigerTasten::Rechts);

  // Turning clickability off while pressed does not end the press; the release completes it.
  p.Zeiger(EingabeArt::ZeigerGedrueckt, {50, 50});
  p.K->SetIsClickable(false);
  EXPECT_TRUE(p.Zeiger(EingabeArt::ZeigerLosgelassen, {50, 50}));
  EXPECT_EQ(p.Klicks, 2);

  // Disabled: the release still ends the press but clicks nothing.
  p.K->SetIsClickable(true);
  p.Zeiger(EingabeArt::ZeigerGedrueckt, {50, 50});
  p.K->SetIsEnabled(false);
  p.Zeiger(EingabeArt::ZeigerLosgelassen, {50, 50});
  EXPECT_FALSE(p.K->Gedrueckt());
  EXPECT_EQ(p.Klicks, 2);
}

TEST(Card, KeysClickOnceWithoutRepeatsOrModifiers) {
  Probe p;
  ASSERT_TRUE(p.K->Focus());
  EXPECT_TRUE(p.Taste(Key::Space));
  for (int i = 0; i < 10; ++i) p.Taste(Key::Space, ModifierKeys::None, true);
  EXPECT_EQ(p.Klicks, 1);
  EXPECT_FALSE(p.Taste(Key::Space, ModifierKeys::Shift));
  EXPECT_TRUE(p.Taste(Key::Enter));
  EXPECT_FALSE(p.Taste(Key::A));
  EXPECT_EQ(p.Klicks, 2);
  // A disabled card swallows the key without a click.
  p.K->SetIsEnabled(false);
  KeyEventArgs e(UIElement::KeyDownEvent);
  e.SetKey(Key::Enter);
  e.SetSource(p.K.get());
  Card::Taste(*p.K, e);
  EXPECT_TRUE(e.Handled());
  EXPECT_EQ(p.Klicks, 2);
}

TEST(Card, ANotClickableCardIgnoresPressesAndKeys) {
  Probe p(false);
  EXPECT_FALSE(p.K->Focusable());
  EXPECT_FALSE(p.Zeiger(EingabeArt::ZeigerGedrueckt, {50, 50}));
  EXPECT_FALSE(p.K->Gedrueckt());
  EXPECT_FALSE(p.Zeiger(EingabeArt::ZeigerLosgelassen, {50, 50}));
  KeyEventArgs e(UIElement::KeyDownEvent);
  e.SetKey(Key::Space);
  e.SetSource(p.K.get());
  Card::Taste(*p.K, e);
  EXPECT_FALSE(e.Handled());
  EXPECT_EQ(p.Klicks, 0);
}

TEST(Card, ClickableSwitchesFocusRoleAndActions) {
  Card k;
  EXPECT_FALSE(k.Focusable());
  EXPECT_EQ(k.Automation().Rolle(), AutomationRolle::Gruppe);
  EXPECT_EQ(k.Automation().Aktionen(), AutomationAktionen::Keine);
  EXPECT_EQ(k.Padding(), (Thickness{16, 16, 16, 16}));
  EXPECT_EQ(k.CornerRadius(), (CornerRadius{8, 8, 8, 8}));
  EXPECT_EQ(k.BorderThickness(), (Thickness{1, 1, 1, 1}));
  k.SetIsClickable(true);
  EXPECT_TRUE(k.Focusable());
  EXPECT_EQ(k.Automation().Rolle(), AutomationRolle::Schaltflaeche);
  EXPECT_EQ(k.Automation().Aktionen(), AutomationAktionen::Ausloesen);
  k.SetIsClickable(false);
  EXPECT_FALSE(k.Focusable());
  EXPECT_EQ(k.Automation().Rolle(), AutomationRolle::Gruppe);
  EXPECT_EQ(k.Automation().Aktionen(), AutomationAktionen::Keine);
}

struct Baum {
  Border* Schatten;
  Border* Rand;
  ContentPresenter* Kopf;
  ContentPresenter* Fuss;
};
Baum Teile(Card& k) {
  auto* g = dynamic_cast<Grid*>(k.Vorlagenwurzel().get());
  EXPECT_TRUE(g);
  auto* rand = dynamic_cast<Border*>(g->GetVisualChild(1));
  auto* stapel = dynamic_cast<StackPanel*>(rand->Child().get());
  return {dynamic_cast<Border*>(g->GetVisualChild(0)), rand, dynamic_cast<ContentPresenter*>(stapel->GetVisualChild(0)),
          dynamic_cast<ContentPresenter*>(stapel->GetVisualChild(2))};
}

TEST(Card, ShadowByElevation) {
  struct Fall {
    std::int32_t erhebung;
    std::uint8_t alpha;
  };
  for (const Fall& f : {Fall{0, 0}, Fall{1, 14}, Fall{3, 42}, Fall{5, 70}}) {
    auto k = FrameworkElement::Neu<Card>();
    k->SetElevation(f.erhebung);
    k->Measure({200, 200});
    const Baum b = Teile(*k);
    const double h = f.erhebung;
    EXPECT_EQ(b.Schatten->Margin(), (Thickness{0, h, 0, -h}));
    auto* farbe = dynamic_cast<const SolidColorBrush*>(b.Schatten->Background().get());
    ASSERT_TRUE(farbe);
    EXPECT_EQ(farbe->Color(), (Color{f.alpha, 0, 0, 0}));
  }
  Card k;
  EXPECT_ANY_THROW(k.SetElevation(6));
  EXPECT_ANY_THROW(k.SetElevation(-1));
  EXPECT_EQ(k.Elevation(), 1);
}

TEST(Card, HeaderAndFooterCollapseWhileNull) {
  auto k = FrameworkElement::Neu<Card>();
  k->SetContent(Objekt(std::shared_ptr<UIElement>(Klotz(50, 30))));
  k->Measure({500, 500});
  Baum b = Teile(*k);
  EXPECT_EQ(b.Kopf->Visibility(), ui::Visibility::Collapsed);
  EXPECT_EQ(b.Fuss->Visibility(), ui::Visibility::Collapsed);
  // 1 + 16 + content + 16 + 1.
  EXPECT_EQ(k->GemesseneGroesse(), (Size{84, 64}));
  k->SetHeader(Objekt(std::shared_ptr<UIElement>(Klotz(20, 10))));
  k->Measure({500, 500});
  EXPECT_EQ(b.Kopf->Visibility(), ui::Visibility::Visible);
  EXPECT_EQ(b.Kopf->GetValue(TextElement::FontWeightProperty), 600);
  EXPECT_EQ(k->GemesseneGroesse(), (Size{84, 64 + 10 + 8}));
  k->SetFooter(Objekt(std::shared_ptr<UIElement>(Klotz(20, 10))));
  k->Measure({500, 500});
  EXPECT_EQ(k->GemesseneGroesse(), (Size{84, 64 + 10 + 8 + 10 + 12}));
}

TEST(Card, BrushFallbacks) {
  auto k = FrameworkElement::Neu<Card>();
  k->SetTheme(Theme::Neu("leer"));
  k->Measure({200, 200});
  Baum b = Teile(*k);
  EXPECT_EQ(b.Rand->Background(), Card::Weiss());
  EXPECT_EQ(b.Rand->BorderBrush(), Card::Hellgrau());
  // The theme's, then the card's own.
  auto flaeche = std::make_shared<SolidColorBrush>(Color{255, 1, 1, 1});
  auto ueber = std::make_shared<SolidColorBrush>(Color{255, 2, 2, 2});
  auto rand = std::make_shared<SolidColorBrush>(Color{255, 3, 3, 3});
  auto d = ResourceDictionary::Neu();
  d->Setze(&Fluent_Farben::Flaeche, std::shared_ptr<const Brush>(flaeche));
  d->Setze(&Fluent_Farben::FlaecheUeber, std::shared_ptr<const Brush>(ueber));
  d->Setze(&Fluent_Farben::Rand, std::shared_ptr<const Brush>(rand));
  k->SetResources(d);
  k->SetTheme(Theme::Neu("leer2"));
  EXPECT_EQ(b.Rand->Background(), flaeche);
  EXPECT_EQ(b.Rand->BorderBrush(), rand);
  auto eigen = std::make_shared<SolidColorBrush>(Color{255, 4, 4, 4});
  k->SetBackground(eigen);
  k->SetBorderBrush(eigen);
  EXPECT_EQ(b.Rand->Background(), eigen);
  EXPECT_EQ(b.Rand->BorderBrush(), eigen);
}

TEST(Card, HoverSurfaceOnlyWhenClickable) {
  auto flaeche = std::make_shared<SolidColorBrush>(Color{255, 1, 1, 1});
  auto ueber = std::make_shared<SolidColorBrush>(Color{255, 2, 2, 2});
  auto d = ResourceDictionary::Neu();
  d->Setze(&Fluent_Farben::Flaeche, std::shared_ptr<const Brush>(flaeche));
  d->Setze(&Fluent_Farben::FlaecheUeber, std::shared_ptr<const Brush>(ueber));
  Probe p(false);
  p.K->SetResources(d);
  p.F.Lege({400, 200});
  const Baum b = Teile(*p.K);
  p.Zeiger(EingabeArt::ZeigerBewegt, {50, 50}, 1, ZeigerTasten::None);
  ASSERT_TRUE(p.K->IsPointerOver());
  EXPECT_EQ(b.Rand->Background(), flaeche);
  p.K->SetIsClickable(true);
  EXPECT_EQ(b.Rand->Background(), ueber);
  p.Zeiger(EingabeArt::ZeigerBewegt, {150, 50}, 1, ZeigerTasten::None);
  EXPECT_EQ(b.Rand->Background(), flaeche);
}

}  // namespace
}  // namespace varnek::ui
