/*
 * Checks the suggestion templates on laid-out search boxes, with themes that lack, set or spoil
 * single keys. Suchtheme supplies the theme, Knopfbuehne hosts the box, and the brushes are
 * compared by name. The theme values are set before the box is hosted, so the first evaluation of
 * the bindings already sees them.
 */
#include "ui/theme/fluent/FluentVorschlag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/SearchBox.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

using test::Knopfbuehne;
using test::Name;

// Returns a new theme on each call, so the resources one case sets cannot reach the next.
std::shared_ptr<Theme> Suchtheme() {
  auto theme = test::Knopftheme();
  FluentVorschlag::Trage(*theme);
  return theme;
}

// The raw pointer does not own the border and is good only while the box keeps its template. It is
// null if the popup's child is not a Border.
Border* Flaeche(Control& box) {
  auto popup = box.GetTemplateChild<Popup>(u"PART_Popup", true);
  return dynamic_cast<Border*>(popup->Kind().get());
}

// Corners the border would refuse fall back like a missing key, for both frames.
TEST(FluentVorschlag, EckenUndUnterkante) {
  struct Fall {
    const char* Name;
    std::optional<CornerRadius> Ecken;
    std::optional<bool> Schatten;
    CornerRadius Vorschlag;
    CornerRadius Suchfeld;
    double Unten;
  };
  // The bad corner sets have valid corners too, yet the expected result is the whole fallback: {3,
  // -2, 3, 3} gives {8, 8, 8, 8}, not a 3 with one corner mended.
  const Fall faelle[] = {
      {"ohne Schlüssel", std::nullopt, std::nullopt, {8, 8, 8, 8}, {4, 4, 4, 4}, 2},
      {"eigene Ecken, flach", CornerRadius{3, 3, 3, 3}, false, {3, 3, 3, 3}, {3, 3, 3, 3}, 1},
      {"negative Ecke", CornerRadius{3, -2, 3, 3}, true, {8, 8, 8, 8}, {4, 4, 4, 4}, 2},
      {"NaN-Ecke", CornerRadius{std::nan(""), 1, 1, 1}, std::nullopt, {8, 8, 8, 8}, {4, 4, 4, 4}, 2},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto theme = Suchtheme();
    // Both keys get the same corners. The differing fallbacks, 8 for the surface and 4 for the
    // field, then show that each frame uses its own.
    if (f.Ecken) {
      theme->Ressourcen().Setze(&ThemeMasse::VorschlagEckenRadius, *f.Ecken);
      theme->Ressourcen().Setze(&ThemeMasse::SuchfeldEckenRadius, *f.Ecken);
    }
    if (f.Schatten) theme->Ressourcen().Setze(&ThemeMasse::VorschlagSchatten, *f.Schatten);
    auto box = FrameworkElement::Neu<SearchBox>();
    box->SetWidth(200);
    Knopfbuehne b(box, theme, nullptr, 240, 80);
    auto* flaeche = Flaeche(*box);
    ASSERT_NE(flaeche, nullptr);
    EXPECT_EQ(flaeche->CornerRadius(), f.Vorschlag);
    EXPECT_EQ(flaeche->BorderThickness(), (Thickness{1, 1, 1, f.Unten}));
    EXPECT_EQ(flaeche->Padding(), (Thickness{0, 2, 0, 2}));
    EXPECT_EQ(Name(flaeche->Background()), "Theme.VorschlagFlaeche");
    // The frame is fetched by position, so this relies on SearchBox::Baue making it the first
    // visual child of the template root.
    auto* rahmen = dynamic_cast<Border*>(box->Vorlagenwurzel()->GetVisualChild(0));
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->CornerRadius(), f.Suchfeld);
    EXPECT_EQ(box->GetTemplateChild<Popup>(u"PART_Popup", true)->VerticalOffset(), 4);
  }
}

TEST(FluentVorschlag, SuchrahmenFolgtDemFeldfokus) {
  auto theme = Suchtheme();
  theme->Ressourcen().Setze(&ThemeMasse::SuchsymbolRechts, true);
  auto box = FrameworkElement::Neu<SearchBox>();
  box->SetWidth(200);
  Knopfbuehne b(box, theme, nullptr, 240, 80);
  EXPECT_DOUBLE_EQ(box->MinHeight(), 32);
  auto* rahmen = dynamic_cast<Border*>(box->Vorlagenwurzel()->GetVisualChild(0));
  ASSERT_NE(rahmen, nullptr);
  // The colour before focus is checked first, so the later accent proves a change and not a
  // constant.
  EXPECT_EQ(Name(rahmen->BorderBrush()), "Theme.SuchfeldRand");
  ASSERT_TRUE(box->Textteil());
  box->Textteil()->Focus();
  // Lets the stage run two ticks before the new state is read.
  b.Takte(2);
  EXPECT_TRUE(box->FeldFokussiert());
  EXPECT_EQ(Name(rahmen->BorderBrush()), "Fluent.Akzent");
  auto symbol = box->GetTemplateChild<PathIcon>(u"PART_Suchsymbol", true);
  // The stored true of SuchsymbolRechts has to arrive as a dock side on the symbol.
  EXPECT_EQ(symbol->GetValue(DockPanel::DockProperty), Dock::Right);
  EXPECT_EQ(Name(symbol->Foreground()), "Theme.SuchsymbolFarbe");
}

}  // namespace
}  // namespace varnek::ui
