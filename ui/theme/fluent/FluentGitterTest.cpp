// The Fluent column header: its surface and text colour in every state, the sort arrow and the
// room made for it, the divider, and the styles of grid, header and row.
#include "ui/theme/fluent/FluentGitter.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/DataGrid.h"
#include "ui/controls/base/DataGridColumnHeader.h"
#include "ui/controls/base/DataGridRow.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

// This binary's start-up call, before any theme is built.
const bool verbunden = (FluentStile::Verbinde(), true);

using test::Name;
using test::Zustand;
using Richtung = std::optional<ListSortDirection>;

// The button theme is the base and FluentGitter::Trage adds the grid styles to it directly, so
// these tests check Trage without going through the registration at start-up.
std::shared_ptr<Theme> Gittertheme() {
  auto theme = test::Knopftheme();
  FluentGitter::Trage(*theme);
  return theme;
}

// Raw pointers into the header's template tree. They own nothing, so the header passed to Teile
// has to outlive them.
struct Kopfteile {
  Border* Flaeche;
  Border* Rahmen;
  FrameworkElement* Inhalt;
  PathIcon* Pfeil;
  Border* Trenner;
};

// Surface and content are found by part name, the other three by their place among the root's
// children: 1 is the frame, 2 the arrow, 3 the divider. A child added to the template, or a new
// order, has to be followed here; the count of 4 is checked for that reason.
Kopfteile Teile(DataGridColumnHeader& k) {
  auto* wurzel = dynamic_cast<Grid*>(k.Vorlagenwurzel().get());
  EXPECT_TRUE(wurzel);
  EXPECT_EQ(wurzel->Children().Count(), 4);
  return {k.GetTemplateChild<Border>(u"PART_Flaeche", true).get(), dynamic_cast<Border*>(wurzel->Children()[1]),
          k.GetTemplateChild<FrameworkElement>(u"PART_Inhalt", true).get(),
          dynamic_cast<PathIcon*>(wurzel->Children()[2]), dynamic_cast<Border*>(wurzel->Children()[3])};
}

// Theme and content go in before the layout pass, so the header is measured with its themed
// template. The fixed height of 32 and the default width of 160 are what the position checks
// further down calculate with.
std::shared_ptr<DataGridColumnHeader> Neuer(const std::shared_ptr<Theme>& theme, double breite = 160) {
  auto k = FrameworkElement::Neu<DataGridColumnHeader>();
  k->SetTheme(theme);
  k->SetContent(u"Name");
  k->Measure({breite, 32});
  k->Arrange({0, 0, breite, 32});
  return k;
}

// A null brush gives false, because the cast of a null pointer is null. That keeps "no brush"
// apart from "a brush with alpha 0", which is the distinction the surface test needs.
bool Durchsichtig(const std::shared_ptr<const Brush>& b) {
  const auto* voll = dynamic_cast<const SolidColorBrush*>(b.get());
  return voll && voll->Color().A == 0;
}

// Takes a fresh header for each state, so nothing set for one case can leak into the next.
// Surface, text colour and FluentGitter::Aktiv are checked together because they have to agree:
// hovered and pressed are active and coloured, the other three are not.
TEST(FluentGitter, FlaecheUndTextInJedemZustand) {
  struct Fall {
    Zustand Z;
    const char* Flaeche;  // "" for the transparent brush
    const char* Text;
    bool Aktiv;
  } faelle[] = {
      {Zustand::Ruhe, "", "Theme.GitterKopfText", false},
      {Zustand::Ueber, "Theme.GitterKopfUeber", "Theme.ZeileFokusText", true},
      {Zustand::Gedrueckt, "Theme.GitterKopfGedrueckt", "Theme.ZeileFokusText", true},
      {Zustand::Aus, "", "Theme.GitterKopfText", false},
      // Disabled while pressed: no surface, the header's own colour.
      {Zustand::AusGedrueckt, "", "Theme.GitterKopfText", false},
  };
  auto theme = Gittertheme();
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.Z));
    auto k = Neuer(theme);
    test::Setze(*k, f.Z);
    const Kopfteile t = Teile(*k);
    EXPECT_EQ(FluentGitter::Aktiv(*k), f.Aktiv);
    if (*f.Flaeche) {
      EXPECT_EQ(Name(t.Flaeche->Background()), f.Flaeche);
    } else {
      // Transparent, not none: the header keeps catching the pointer.
      EXPECT_TRUE(Durchsichtig(t.Flaeche->Background()));
    }
    // Read on the content part inside the template, not on the header, since that is where the
    // state's text colour has to arrive.
    EXPECT_EQ(Name(t.Inhalt->GetValue(TextElement::ForegroundProperty)), f.Text);
  }
  // A pressed button that is not under the pointer is active too.
  auto k = Neuer(theme);
  // Set through the property key, which presses the button without any pointer; IsPointerOver
  // stays untouched, so the press alone has to make the header active.
  k->SetValue(ButtonBase::IsPressedPropertyKey, true);
  EXPECT_TRUE(FluentGitter::Aktiv(*k));
  // Any other control is active only under the pointer.
  auto c = FrameworkElement::Neu<DataGridRow>();
  EXPECT_FALSE(FluentGitter::Aktiv(*c));
  c->SetValue(UIElement::IsPointerOverKey, true);
  EXPECT_TRUE(FluentGitter::Aktiv(*c));
}

// One header runs through all four cases in turn. The last repeats the first, which shows that
// clearing the direction takes back the arrow, its geometry and the 20 units of room.
TEST(FluentGitter, SortierpfeilUndSeinPlatz) {
  struct Fall {
    Richtung R;
    Thickness Raum;
    std::shared_ptr<const PathGeometry> Form;
    Visibility Sichtbar;
  } faelle[] = {
      {std::nullopt, Thickness{}, nullptr, Visibility::Collapsed},
      {ListSortDirection::Ascending, Thickness{0, 0, 20, 0}, Symbole::ChevronOben(), Visibility::Visible},
      {ListSortDirection::Descending, Thickness{0, 0, 20, 0}, Symbole::ChevronUnten(), Visibility::Visible},
      {std::nullopt, Thickness{}, nullptr, Visibility::Collapsed},
  };
  auto k = Neuer(Gittertheme());
  for (const auto& f : faelle) {
    k->SetValue(DataGridColumnHeader::SortDirectionPropertyKey, f.R);
    const Kopfteile t = Teile(*k);
    EXPECT_EQ(t.Rahmen->Padding(), f.Raum);
    // Compares addresses, not shapes: the arrow has to hold the very geometry that Symbole hands
    // out, and none at all without a direction.
    EXPECT_EQ(t.Pfeil->Data(), f.Form);
    EXPECT_EQ(t.Pfeil->Visibility(), f.Sichtbar);
    EXPECT_FALSE(t.Pfeil->IsHitTestVisible());
    EXPECT_EQ(t.Pfeil->Width(), 12);
    EXPECT_EQ(t.Pfeil->Height(), 12);
  }
}

// The arrow's right margin is the header's right padding, capped at 8: padding 4 gives 4, padding
// 12 gives 8. The arrow therefore stays near the edge however wide the padding is.
TEST(FluentGitter, PfeilHoechstensAchtVomRand) {
  struct Fall {
    double Rechts, Abstand;
  } faelle[] = {{0, 0}, {4, 4}, {8, 8}, {12, 8}};
  auto theme = Gittertheme();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Rechts);
    auto k = FrameworkElement::Neu<DataGridColumnHeader>();
    k->SetTheme(theme);
    k->SetContent(u"Groesse");
    k->SetPadding({12, 0, f.Rechts, 0});
    // Wrapped in Richtung so that the value passed has the optional type, as in the sort test
    // above.
    k->SetValue(DataGridColumnHeader::SortDirectionPropertyKey, Richtung(ListSortDirection::Descending));
    k->Measure({160, 32});
    k->Arrange({0, 0, 160, 32});
    const Kopfteile t = Teile(*k);
    EXPECT_EQ(t.Pfeil->Margin(), (Thickness{0, 0, f.Abstand, 0}));
    // With padding 12 the arrow spans 140 to 152 in the 160 wide header, and its top is (32 - 12)
    // / 2 = 10. The text has to end by 160 - 20 - 12 = 128, which leaves 12 free before the arrow.
    const Rect lage = t.Pfeil->Lage();
    EXPECT_EQ(lage.X + lage.Width, 160 - f.Abstand);
    EXPECT_EQ(lage.Width, 12);
    // Centred vertically.
    EXPECT_EQ(lage.Y, 10);
    // The text ends before the arrow's room: the header's padding plus 20.
    EXPECT_LE(t.Inhalt->Lage().X + t.Inhalt->Lage().Width, 160 - 20 - f.Rechts);
  }
  // A later padding change moves the arrow.
  auto k = Neuer(theme);
  // No Measure follows and no sort direction is set: the margin has to track the padding at once,
  // even while the arrow is collapsed.
  k->SetPadding({0, 0, 5, 0});
  EXPECT_EQ(Teile(*k).Pfeil->Margin(), (Thickness{0, 0, 5, 0}));
}

// In the 160 by 32 header a 1 wide line at the right edge starts at 159, and margins of 6 above
// and below leave 32 - 12 = 20 of height.
TEST(FluentGitter, Spaltentrenner) {
  auto k = Neuer(Gittertheme());
  const Kopfteile t = Teile(*k);
  EXPECT_EQ(t.Trenner->Width(), 1);
  EXPECT_EQ(t.Trenner->HorizontalAlignment(), HorizontalAlignment::Right);
  EXPECT_EQ(t.Trenner->Margin(), (Thickness{0, 6, 0, 6}));
  EXPECT_FALSE(t.Trenner->IsHitTestVisible());
  EXPECT_EQ(Name(t.Trenner->Background()), "Theme.GitterLinie");
  EXPECT_EQ(t.Trenner->Lage().X, 159);
  EXPECT_EQ(t.Trenner->Lage().Height, 20);
}

TEST(FluentGitter, StileDerDreiTypen) {
  auto theme = Gittertheme();
  // Both measures are put into the theme before any element is made. The header's MinHeight and
  // the grid's CornerRadius are expected to return them, so the styles must look them up by key.
  theme->Ressourcen().Setze(&ThemeMasse::GitterKopfHoehe, 32.0);
  theme->Ressourcen().Setze(&ThemeMasse::ZeileRadius, CornerRadius{3, 3, 3, 3});

  auto g = FrameworkElement::Neu<DataGrid>();
  g->SetTheme(theme);
  g->Measure({100, 100});
  EXPECT_EQ(Name(g->Background()), "Theme.GitterFlaeche");
  EXPECT_EQ(Name(g->BorderBrush()), "Theme.Trennlinie");
  EXPECT_EQ(g->BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(g->CornerRadius(), (CornerRadius{3, 3, 3, 3}));
  EXPECT_EQ(Name(g->GetValue(TextElement::ForegroundProperty)), "Fluent.TextPrimaer");
  EXPECT_EQ(g->Template(), nullptr);

  auto k = Neuer(theme);
  // Compared by address: the style has to carry the one shared template.
  EXPECT_EQ(k->Template(), FluentGitter::KopfVorlage());
  EXPECT_EQ(Name(k->GetValue(TextElement::ForegroundProperty)), "Theme.GitterKopfText");
  EXPECT_EQ(k->GetValue(TextElement::FontWeightProperty), 600);
  EXPECT_EQ(k->MinHeight(), 32);
  EXPECT_EQ(k->HorizontalAlignment(), HorizontalAlignment::Stretch);
  EXPECT_EQ(k->VerticalAlignment(), VerticalAlignment::Stretch);
  EXPECT_EQ(k->GetValue(Control::HorizontalContentAlignmentProperty), HorizontalAlignment::Left);
  EXPECT_EQ(k->GetValue(Control::VerticalContentAlignmentProperty), VerticalAlignment::Center);
  // Not based on the button style: no padding, no button surface.
  EXPECT_EQ(k->Padding(), Thickness{});
  EXPECT_EQ(k->Background(), nullptr);

  auto z = FrameworkElement::Neu<DataGridRow>();
  z->SetTheme(theme);
  z->Measure({100, 20});
  EXPECT_EQ(Name(z->GetValue(TextElement::ForegroundProperty)), "");
  // The row's text colour depends on selection alone. It is switched on and off again to show that
  // the colour is withdrawn and does not stick to the row.
  z->SetValue(DataGridRow::IsSelectedPropertyKey, true);
  EXPECT_EQ(Name(z->GetValue(TextElement::ForegroundProperty)), "Theme.ZeileGewaehltText");
  z->SetValue(DataGridRow::IsSelectedPropertyKey, false);
  EXPECT_EQ(Name(z->GetValue(TextElement::ForegroundProperty)), "");
}

// Goes through Fluent::Standardtheme, so it covers the registration and not just Trage. Verbinde
// already ran when verbunden was initialised; the second call also shows that repeating it leaves
// the styles in place.
TEST(FluentGitter, StartaufrufTraegtDieStileInsFluentTheme) {
  FluentStile::Verbinde();
  for (bool dunkel : {false, true}) {
    auto theme = Fluent::Standardtheme(dunkel);
    EXPECT_EQ(theme->StilFuer(&DataGrid::KlassenTyp()), FluentGitter::GitterStil());
    EXPECT_EQ(theme->StilFuer(&DataGridColumnHeader::KlassenTyp()), FluentGitter::KopfStil());
    EXPECT_EQ(theme->StilFuer(&DataGridRow::KlassenTyp()), FluentGitter::ZeilenStil());
  }
}

}  // namespace
}  // namespace varnek::ui
