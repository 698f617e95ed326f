// The Fluent ring and glyph elements, the shared lookups, the interaction state and the focus
// frame of the templates.
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <vector>

#include "basis/Allokationszaehler.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentRand.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Makes the hooks callable from the tests. The constructors are inherited too, so a test can
// choose the number of gradient slots.
class OffenerRand : public FluentRand {
public:
  using FluentRand::FluentRand;
  using FluentRand::HitTestCore;
  using FluentRand::OnRender;
};
class OffeneGlyphe : public FluentGlyphe {
public:
  using FluentGlyphe::HitTestCore;
  using FluentGlyphe::OnRender;
};

// Gives the element a size of w by h at the origin and returns it, so creation and layout fit in
// one expression.
template <typename E>
std::shared_ptr<E> Gelegt(std::shared_ptr<E> e, double w, double h) {
  e->Measure({w, h});
  e->Arrange({0, 0, w, h});
  return e;
}

// Renders the element once into a fresh list. Tests look at whether that list has commands, or
// call this just to trigger a rendering and then read the counters.
std::shared_ptr<const DrawingList> Aufnahme(auto& e) {
  DrawingContext dc;
  dc.Open(DrawingList::CreateReusable());
  e.OnRender(dc);
  return dc.Close();
}

// The number is read as alpha, red, green, blue: 0xFF808080 is Color{255, 128, 128, 128}.
std::shared_ptr<const SolidColorBrush> Voll(std::uint32_t argb) { return Fluent::Pinsel(argb); }

TEST(FluentRand, EigenschaftenWerdenGeprueft) {
  auto r = FrameworkElement::Neu<OffenerRand>();
  EXPECT_EQ(r->Dicke(), 1);
  EXPECT_EQ(r->Verlaufsplaetze(), 4);
  // Each rejected value must also leave the old thickness of 1 in place, so the check has to come
  // before the store.
  for (double falsch : {-1.0, nan, inf, -inf}) {
    EXPECT_THROW(r->SetDicke(falsch), basis::ArgumentFehler) << falsch;
    EXPECT_EQ(r->Dicke(), 1);
  }
  EXPECT_THROW(r->SetCornerRadius({-1, 0, 0, 0}), basis::ArgumentFehler);
  EXPECT_THROW(r->SetCornerRadius({nan, 0, 0, 0}), basis::ArgumentFehler);
  // The number of gradient slots is bounded: 0 and 65 are refused at construction.
  EXPECT_THROW(OffenerRand(0), basis::BereichFehler);
  EXPECT_THROW(OffenerRand(65), basis::BereichFehler);
  // The ring takes no hits, so it does not keep the pointer from the control it decorates.
  EXPECT_FALSE(r->HitTestCore({0, 0}));
}

// The first case draws; each of the others takes away one condition, be it thickness, width,
// height or brush, and must record no command.
TEST(FluentRand, ZeichnetNurMitPinselDickeUndGroesse) {
  struct Fall {
    double w, h, dicke;
    bool pinsel;
    bool zeichnet;
  } faelle[] = {
      {20, 10, 1, true, true}, {20, 10, 0, true, false},  {0, 10, 1, true, false},
      {20, 0, 1, true, false}, {20, 10, 1, false, false},
  };
  for (const auto& f : faelle) {
    auto r = Gelegt(FrameworkElement::Neu<OffenerRand>(), f.w, f.h);
    r->SetDicke(f.dicke);
    if (f.pinsel) r->SetRand(Voll(0xFF102030));
    EXPECT_EQ(!Aufnahme(*r)->Commands().empty(), f.zeichnet) << f.w << " " << f.h << " " << f.dicke;
  }
}

TEST(FluentRand, VerlaufNurBeiVerschiedenenVollfarben) {
  auto r = Gelegt(FrameworkElement::Neu<OffenerRand>(), 40, 20);
  // Equal colours above and below need no gradient, so the counter stays at 0.
  r->SetRand(Voll(0xFF808080));
  r->SetUnten(Voll(0xFF808080));
  Aufnahme(*r);
  EXPECT_EQ(r->GemachteVerlaeufe(), 0);
  r->SetUnten(Voll(0xFF202020));
  Aufnahme(*r);
  EXPECT_EQ(r->GemachteVerlaeufe(), 1);
  // The same colours and the laid-out height of 20 find the gradient that rendering made, so the
  // count stays at 1. It runs from 17 to 20, the lowest 3 units of the edge.
  const auto v = r->Verlauf(Color{255, 128, 128, 128}, Color{255, 32, 32, 32}, 20);
  EXPECT_EQ(r->GemachteVerlaeufe(), 1);
  EXPECT_EQ(v->Startpunkt(), (Point{0, 17}));
  EXPECT_EQ(v->Endpunkt(), (Point{0, 20}));
  ASSERT_EQ(v->Stops().size(), 2u);
  EXPECT_EQ(v->Stops()[0].Color, (Color{255, 128, 128, 128}));
  EXPECT_EQ(v->Stops()[1].Offset, 1);
  // A gradient edge is drawn as it is.
  const std::array<GradientStop, 2> stops{GradientStop{0, Color{255, 1, 2, 3}}, GradientStop{1, Color{255, 4, 5, 6}}};
  r->SetRand(std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{40, 0}));
  // An edge brush that is already a gradient is not blended with the lower colour, so no further
  // gradient is made.
  Aufnahme(*r);
  EXPECT_EQ(r->GemachteVerlaeufe(), 1);
}

// Four slots and five different keys: the fifth gradient pushes out the one made for i = 0.
TEST(FluentRand, FuenfterVerlaufErsetztDenAeltesten) {
  auto r = FrameworkElement::Neu<OffenerRand>(4);
  // Holding the pointers keeps the replaced gradient alive, so a new one cannot reuse its address
  // and make the comparison below misleading.
  std::shared_ptr<const LinearGradientBrush> erste[5];
  for (int i = 0; i < 5; ++i)
    erste[i] = r->Verlauf(Color{255, static_cast<std::uint8_t>(i), 0, 0}, Color{255, 0, 0, 0}, 10);
  EXPECT_EQ(r->GemachteVerlaeufe(), 5);
  // The second to fifth are still cached; the first was replaced and is made anew.
  for (int i = 1; i < 5; ++i)
    EXPECT_EQ(r->Verlauf(Color{255, static_cast<std::uint8_t>(i), 0, 0}, Color{255, 0, 0, 0}, 10), erste[i]);
  EXPECT_EQ(r->GemachteVerlaeufe(), 5);
  // Asking for the first key again is a miss, which raises the count from 5 to 6.
  EXPECT_NE(r->Verlauf(Color{255, 0, 0, 0}, Color{255, 0, 0, 0}, 10), erste[0]);
  EXPECT_EQ(r->GemachteVerlaeufe(), 6);
  // Another height is another entry.
  r->Verlauf(Color{255, 4, 0, 0}, Color{255, 0, 0, 0}, 11);
  // Colour 4 is still cached for height 10, but height 11 misses, so the height is part of the
  // key.
  EXPECT_EQ(r->GemachteVerlaeufe(), 7);
}

// Guards the hover path: once both states have been drawn, switching between them must allocate
// nothing and rebuild nothing.
TEST(FluentRand, UnveraendertOhneAllokationUndSchwebenNutztDenSpeicher) {
  auto r = Gelegt(FrameworkElement::Neu<OffenerRand>(4), 60, 24);
  r->SetCornerRadius({4, 4, 4, 4});
  r->SetRand(Voll(0xFF8A8A8A));
  const auto ruhe = Voll(0xFF555555);
  const auto ueber = Voll(0xFF0067C0);
  r->SetUnten(ruhe);
  DrawingContext dc;
  // One reusable list serves all the recordings, so recording does not add allocations of its own
  // to the count.
  auto liste = DrawingList::CreateReusable();
  auto zeichne = [&] {
    dc.Open(liste);
    r->OnRender(dc);
    dc.Close();
  };
  // Drawing the resting and the hovered colour before counting fills both gradient slots. The
  // colour change alone leaves the number of rebuilds at 1.
  zeichne();
  r->SetUnten(ueber);
  zeichne();
  EXPECT_EQ(r->Neuaufbauten(), 1);
  EXPECT_EQ(r->GemachteVerlaeufe(), 2);
  // Each pass draws and then switches the lower colour, so the three drawings use hovered, resting
  // and hovered, and each finds its gradient in the cache.
  EXPECT_EQ(basis::allokationen::Zaehle([&] {
              for (int i = 0; i < 3; ++i) {
                zeichne();
                r->SetValue(FluentRand::UntenProperty, i % 2 ? ueber : ruhe);
              }
            }).Anforderungen,
            0);
  EXPECT_EQ(r->GemachteVerlaeufe(), 2);
  EXPECT_EQ(r->Neuaufbauten(), 1);
  // Thickness, unlike colour, alters the shape, so the next drawing rebuilds it.
  r->SetDicke(2);
  zeichne();
  EXPECT_EQ(r->Neuaufbauten(), 2);
}

TEST(FluentGlyphe, FormWirdGeprueftUndOhnePinselNichts) {
  auto g = Gelegt(FrameworkElement::Neu<OffeneGlyphe>(), 20, 20);
  // A value outside the enumeration is refused and the form stays at Keine.
  EXPECT_THROW(g->SetForm(static_cast<GlyphenForm>(7)), basis::ArgumentFehler);
  EXPECT_EQ(g->Form(), GlyphenForm::Keine);
  g->SetFuellung(Voll(0xFF000000));
  // Form, brush and size are each needed: this drawing has a brush but no form, the later empty
  // ones lack the brush or the width.
  EXPECT_TRUE(Aufnahme(*g)->Commands().empty());
  g->SetForm(GlyphenForm::Haken);
  EXPECT_FALSE(Aufnahme(*g)->Commands().empty());
  g->SetFuellung(nullptr);
  EXPECT_TRUE(Aufnahme(*g)->Commands().empty());
  EXPECT_FALSE(g->HitTestCore({10, 10}));
  auto leer = Gelegt(FrameworkElement::Neu<OffeneGlyphe>(), 0, 20);
  leer->SetForm(GlyphenForm::PfeilOben);
  leer->SetFuellung(Voll(0xFF000000));
  EXPECT_TRUE(Aufnahme(*leer)->Commands().empty());
}

// The scale follows the narrower side: 16 / 20 = 0.8. The scaled square is 16 high, so 40 - 16 =
// 24 is left over and half of it, 12, becomes the offset from the top.
TEST(FluentGlyphe, EinpassungIn16Mal40) {
  const auto e = FluentGlyphe::Passe(16, 40);
  EXPECT_DOUBLE_EQ(e.Skala, 0.8);
  EXPECT_DOUBLE_EQ(e.X, 0);
  EXPECT_DOUBLE_EQ(e.Y, 12);
  // The up arrow's design points land at (8, 18), (11.2, 22), (4.8, 22).
  const auto pfeil = FluentGlyphe::Figur(GlyphenForm::PfeilOben, 16, 40);
  ASSERT_TRUE(pfeil);
  // The bounds follow from those points: the width is 11.2 - 4.8 = 6.4 and the height 22 - 18 = 4.
  const Rect b = pfeil->Bounds();
  EXPECT_NEAR(b.X, 4.8, 1e-9);
  EXPECT_NEAR(b.Y, 18, 1e-9);
  EXPECT_NEAR(b.Width, 6.4, 1e-9);
  EXPECT_NEAR(b.Height, 4, 1e-9);
  const auto haken = FluentGlyphe::Figur(GlyphenForm::Haken, 16, 40);
  EXPECT_NEAR(haken->Bounds().X, 4.4, 1e-9);
  EXPECT_NEAR(haken->Bounds().Y, 12 + 0.8 * 6.5, 1e-9);
  // There is no figure without a form or with a side of 0, so callers must expect null.
  EXPECT_FALSE(FluentGlyphe::Figur(GlyphenForm::Keine, 16, 40));
  EXPECT_FALSE(FluentGlyphe::Figur(GlyphenForm::Strich, 16, 0));
}

std::shared_ptr<ResourceDictionary> Masse(double dicke) {
  auto d = ResourceDictionary::Neu();
  d->Setze(&ThemeMasse::FokusDicke, dicke);
  return d;
}

// A missing, negative or non-finite measure gives the fallback of 2. Zero is a legal measure and
// stays 0, and larger values are capped at 1000.
TEST(FluentVorlagen, MassNurEndlichNichtNegativUndGekappt) {
  struct Fall {
    std::optional<double> Wert;
    double Erwartet;
  } faelle[] = {
      {std::nullopt, 2}, {-1.0, 2}, {nan, 2}, {inf, 2}, {-inf, 2}, {5000.0, 1000}, {0.0, 0}, {1.5, 1.5}, {1000.0, 1000},
  };
  // An empty theme has no focus thickness, so the result comes from the element's own resources or
  // from the fallback.
  auto leer = Theme::Neu("Leer");
  for (const auto& f : faelle) {
    auto e = FrameworkElement::Neu<ContentControl>();
    e->SetTheme(leer);
    if (f.Wert) e->SetResources(Masse(*f.Wert));
    EXPECT_EQ(FluentVorlagen::Mass(*e, ThemeMasse::FokusDicke, 2), f.Erwartet);
  }
  auto e = FrameworkElement::Neu<ContentControl>();
  e->SetTheme(leer);
  // A theme without the key yields null, while an element with no theme set still gets a brush.
  // Users of Pinsel must therefore cope with null.
  EXPECT_EQ(FluentVorlagen::Pinsel(*e, Fluent_Farben::FokusAussen), nullptr);
  e->SetTheme(nullptr);
  EXPECT_NE(FluentVorlagen::Pinsel(*e, Fluent_Farben::FokusAussen), nullptr);
}

TEST(FluentVorlagen, VonUndPlus) {
  auto c = FrameworkElement::Neu<ContentControl>();
  EXPECT_EQ(FluentVorlagen::Von(*c), 0);
  c->SetValue(UIElement::IsPointerOverKey, true);
  EXPECT_EQ(FluentVorlagen::Von(*c), 1);
  c->SetIsEnabled(false);
  // The pointer is still over the control here, so 3 shows that the disabled state is not lost
  // behind the hover state.
  EXPECT_EQ(FluentVorlagen::Von(*c), 3);
  // Adds the amount to each corner and stops at 0: 4, 1, 0, 2 less 1 becomes 3, 0, 0, 1.
  const CornerRadius r = FluentVorlagen::Plus({4, 1, 0, 2}, -1);
  EXPECT_EQ(r, (CornerRadius{3, 0, 0, 1}));
  // Negative zero compares equal to zero, so the sign bit has to be checked separately.
  EXPECT_FALSE(std::signbit(r.TopRight));
  EXPECT_FALSE(std::signbit(FluentVorlagen::Plus({0, 0, 0, 0}, -0.0).TopLeft));
  EXPECT_EQ(FluentVorlagen::Plus({1, 1, 1, 1}, nan), (CornerRadius{0, 0, 0, 0}));
  // The sum 2e308 exceeds the range of double, and the result must still be a valid radius.
  EXPECT_TRUE(FluentVorlagen::Plus({1e308, 1, 1, 1}, 1e308).IstGueltig());
}

// The smallest template that has a focus frame: the frame is added after the content and so lies
// above it.
std::shared_ptr<ControlTemplate> Rahmenvorlage() {
  return ControlTemplate::Fuer<ContentControl>([](ContentControl&, VorlagenKontext& k) {
    auto wurzel = FrameworkElement::Neu<Grid>();
    wurzel->Children().Add(ContentControl::Darsteller(&k));
    wurzel->Children().Add(FluentVorlagen::Fokusrahmen(&k));
    return wurzel;
  });
}

TEST(FluentVorlagen, FokusrahmenMitErsatzwerten) {
  auto c = FrameworkElement::Neu<ContentControl>();
  // The empty theme forces the fallback measures: an outer ring of 2 and an inner one of 1.
  c->SetTheme(Theme::Neu("Leer"));
  c->SetTemplate(Rahmenvorlage());
  c->SetCornerRadius({4, 4, 4, 4});
  c->Measure({100, 40});
  c->Arrange({0, 0, 100, 40});
  auto aussen = c->GetTemplateChild<Border>(u"PART_Fokus", true);
  ASSERT_TRUE(aussen);
  auto innen = std::dynamic_pointer_cast<Border>(aussen->Child());
  ASSERT_TRUE(innen);
  // The outer radius is the control's 4 plus both rings, 4 + 2 + 1 = 7; the inner one is 4 + 1 =
  // 5. The margin of -3 moves the frame outwards by the same 3.
  EXPECT_EQ(aussen->CornerRadius(), (CornerRadius{7, 7, 7, 7}));
  EXPECT_EQ(innen->CornerRadius(), (CornerRadius{5, 5, 5, 5}));
  EXPECT_EQ(aussen->BorderThickness(), (Thickness{2, 2, 2, 2}));
  EXPECT_EQ(innen->BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(aussen->Margin(), (Thickness{-3, -3, -3, -3}));
  // No brush: a local null, the ring keeps its space.
  EXPECT_EQ(aussen->BorderBrush(), nullptr);
  // Starts as a real brush, so finding null afterwards proves that a local null was read.
  std::shared_ptr<const Brush> lokal = Voll(0xFF000000);
  EXPECT_TRUE(aussen->TryReadLocalValue(Border::BorderBrushProperty, lokal));
  EXPECT_EQ(lokal, nullptr);
  // Hidden, not collapsed: the frame keeps its place, so gaining focus does not change the
  // measured size.
  EXPECT_EQ(aussen->Visibility(), Visibility::Hidden);
  const Size vorher = c->GemesseneGroesse();
  c->SetValue(Control::IsFocusVisiblePropertyKey, true);
  EXPECT_EQ(aussen->Visibility(), Visibility::Visible);
  c->Measure({100, 40});
  EXPECT_EQ(c->GemesseneGroesse(), vorher);
  c->SetCornerRadius({0, 0, 0, 0});
  EXPECT_EQ(aussen->CornerRadius(), (CornerRadius{3, 3, 3, 3}));
  EXPECT_EQ(innen->CornerRadius(), (CornerRadius{1, 1, 1, 1}));
  // A measure of 5000 is cut to 1000, -1 gives the fallback.
  c->SetResources(Masse(5000));
  EXPECT_EQ(aussen->BorderThickness(), (Thickness{2, 2, 2, 2}));
  // The new resources alone leave the ring at 2. Exchanging the theme makes the binding read the
  // measure again, and 5000 then arrives capped at 1000.
  c->SetTheme(nullptr);
  c->SetTheme(Theme::Neu("Leer 2"));
  EXPECT_EQ(aussen->BorderThickness(), (Thickness{1000, 1000, 1000, 1000}));
}

TEST(FluentVorlagen, DreiFarbwechselVonDreiundachtzigMs) {
  // The addresses are compared because the contents are alike: the transitions are separate
  // objects with the same duration, blending and linear course.
  const Uebergang<ui::Pinsel>* alle[] = {&FluentVorlagen::Farbwechsel(), &FluentVorlagen::Feldfarbwechsel(),
                                         &FluentVorlagen::Kalenderfarbwechsel()};
  EXPECT_NE(alle[0], alle[1]);
  EXPECT_NE(alle[1], alle[2]);
  for (const auto* u : alle) {
    EXPECT_EQ(u->Dauer(), Zeitspanne{830'000});
    EXPECT_EQ(u->Interpolation(), &Interpolationen::Pinselmischung);
    EXPECT_DOUBLE_EQ(u->Beschleunigung()(0.25), 0.25);
  }
}

TEST(FluentVorlagen, ListenFolgenDenKnopfzustaenden) {
  using Liste = std::vector<const VarnekProperty<>*>;
  // A span has no equality operator, so the lists are copied into vectors. The comparison then
  // covers the order as well as the members.
  auto als = [](std::span<const VarnekProperty<>* const> s) { return Liste(s.begin(), s.end()); };
  EXPECT_EQ(als(FluentVorlagen::Knopfzustaende()),
            (Liste{UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty,
                   ToggleButton::IsCheckedProperty, Control::BackgroundProperty, TextElement::ForegroundProperty}));
  EXPECT_EQ(als(FluentVorlagen::Druckzustaende()),
            (Liste{UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty}));
  // This list also watches the checked state, but leaves out the background and foreground that
  // Knopfzustaende follows.
  EXPECT_EQ(als(FluentVorlagen::Leistenzustaende()),
            (Liste{UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty, UIElement::IsEnabledProperty,
                   ToggleButton::IsCheckedProperty}));
}

}  // namespace
}  // namespace varnek::ui
