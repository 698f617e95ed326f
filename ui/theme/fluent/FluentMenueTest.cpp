// The Fluent menu entry: row and text colours by state and role, the row's parts, the submenu
// frame; the tooltip's border; the styles the Fluent themes register for menus and tooltips.
#include "ui/theme/fluent/FluentMenue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/Menu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/Popup.h"
#include "ui/controls/more/ToolTip.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Probetheme.h"

namespace varnek::ui {
namespace {

using test::Name;

// Owns one entry laid out at 300 by 60 and gives access to its template's parts. Wurzel and the
// accessors' results are borrowed from the tree that Eintrag keeps alive. The accessors
// dereference Wurzel and Zeile() unchecked, so a test that wants a readable failure asserts those
// first.
struct Eintragsprobe {
  std::shared_ptr<MenuItem> Eintrag = FrameworkElement::Neu<MenuItem>();
  Grid* Wurzel = nullptr;

  // States are set before the template is built, so no transition runs; the role after it, as
  // applying the template computes the role from the entries.
  Eintragsprobe(MenuItemRole rolle, bool ueber, bool fokus, bool aus, bool offen, bool geprueft = false) {
    auto theme = test::Probetheme();
    // The styles are entered before the entry receives the theme, so its template comes from the
    // MenuItem style under test.
    FluentListen::TrageMenueStile(*theme);
    Eintrag->SetTheme(theme);
    Eintrag->SetHeader(Objekt(u"_Öffnen"));
    Eintrag->SetInputGestureText(u"Strg+O");
    Eintrag->SetIsCheckable(true);
    Eintrag->SetIsChecked(geprueft);
    // Pointer and focus states are written straight through their property keys; no window or
    // input record takes part.
    Eintrag->VarnekObject::SetValue(UIElement::IsPointerOverKey, ueber);
    Eintrag->VarnekObject::SetValue(UIElement::IsFocusedKey, fokus);
    Eintrag->VarnekObject::SetValue(MenuItem::IsSubmenuOpenProperty, offen, Vorrang::Lokal);
    Eintrag->SetIsEnabled(!aus);
    // Layout is what builds the template, so Wurzel can be fetched only after it. No further
    // layout follows the role below, which therefore stays as the test asked for it.
    Eintrag->Measure({300, 60});
    Eintrag->Arrange({0, 0, 300, 60});
    Eintrag->VarnekObject::SetValue(MenuItem::RolePropertyKey, rolle);
    Wurzel = dynamic_cast<Grid*>(Eintrag->GetVisualChild(0));
  }
  // The accessors rely on the template's order: child 0 of the grid is the row, child 1 the
  // submenu popup. Swapping them makes both casts return null.
  Border* Zeile() const { return dynamic_cast<Border*>(Wurzel->GetVisualChild(0)); }
  Popup* Klappe() const { return dynamic_cast<Popup*>(Wurzel->GetVisualChild(1)); }
  DockPanel* Panel() const { return dynamic_cast<DockPanel*>(Zeile()->Child().get()); }
  // Check and arrow are the same element type and are told apart by their form. The search covers
  // direct children of the panel and returns null when no glyph has that form.
  FluentGlyphe* Glyphe(GlyphenForm form) const {
    for (std::int32_t i = 0; i < Panel()->Children().Count(); ++i)
      if (auto* g = dynamic_cast<FluentGlyphe*>(Panel()->Children()[i]); g && g->Form() == form) return g;
    return nullptr;
  }
  // Returns the first TextBlock directly in the panel; one placed there ahead of the gesture text
  // would be returned in its place.
  TextBlock* Geste() const {
    for (std::int32_t i = 0; i < Panel()->Children().Count(); ++i)
      if (auto* t = dynamic_cast<TextBlock*>(Panel()->Children()[i])) return t;
    return nullptr;
  }
};

// Each row of the table is checked twice where possible: through the colour functions and on the
// built template. This separates a wrong colour choice from a missing binding.
TEST(FluentMenue, RowAndTextColoursByState) {
  struct Fall {
    const char* name;
    MenuItemRole rolle;
    bool ueber, fokus, aus, offen;
    std::string flaeche, text;
  };
  using R = MenuItemRole;
  // "?" is the transparent brush that keeps the whole row hit-testable.
  const Fall faelle[] = {
      {"rest", R::SubmenuItem, false, false, false, false, "?", "Fluent.TextPrimaer"},
      {"hover", R::SubmenuItem, true, false, false, false, "Theme.ZeileUeber", "Fluent.TextPrimaer"},
      {"focus beats hover", R::SubmenuItem, true, true, false, false, "Theme.ZeileFokus", "Theme.ZeileFokusText"},
      {"open submenu header", R::SubmenuHeader, false, false, false, true, "Theme.ZeileUeber", "Fluent.TextPrimaer"},
      {"open top-level header", R::TopLevelHeader, false, true, false, true, "Theme.ZeileGewaehltUeber",
       "Theme.ZeileGewaehltText"},
      {"closed top-level header", R::TopLevelHeader, true, false, false, false, "Theme.ZeileUeber",
       "Fluent.TextPrimaer"},
      {"disabled under the pointer", R::SubmenuItem, true, true, true, false, "?", "Fluent.TextAus"},
  };
  // The rows also fix precedence. "disabled under the pointer" sets hover, focus and disabled
  // together and expects "?" with Fluent.TextAus, so disabled wins over both; the open top-level
  // header has focus too, yet expects the selected colours.
  for (const Fall& f : faelle) {
    Eintragsprobe p(f.rolle, f.ueber, f.fokus, f.aus, f.offen);
    // The order matters: Zeile() goes through Wurzel, and Panel() through Zeile(), so
    // short-circuiting stops before a null pointer is used.
    ASSERT_TRUE(p.Wurzel && p.Zeile() && p.Panel()) << f.name;
    EXPECT_EQ(Name(FluentListen::Menueflaeche(*p.Eintrag)), f.flaeche) << f.name;
    // Transparent must still be a brush object; a null brush fails here even in the rows that
    // expect "?".
    ASSERT_TRUE(FluentListen::Menueflaeche(*p.Eintrag)) << f.name;
    EXPECT_EQ(Name(FluentListen::MenueTextFarbe(*p.Eintrag)), f.text) << f.name;
    // The template shows them (the submenu roles, which need no role change after building).
    if (f.rolle == R::SubmenuItem) {
      EXPECT_EQ(Name(p.Zeile()->Background()), f.flaeche) << f.name;
      // The template puts the entry's text colour on the panel, while the check glyph needs its
      // own fill, which is compared separately below.
      EXPECT_EQ(Name(p.Panel()->GetValue(TextElement::ForegroundProperty)), f.text) << f.name;
      ASSERT_TRUE(p.Glyphe(GlyphenForm::Haken)) << f.name;
      EXPECT_EQ(Name(p.Glyphe(GlyphenForm::Haken)->Fuellung()), f.text) << f.name;
    }
    ASSERT_TRUE(p.Glyphe(GlyphenForm::PfeilRechts)) << f.name;
    // Arrow and gesture text keep the secondary colour in all rows of the table, disabled and
    // focused ones included.
    EXPECT_EQ(Name(p.Glyphe(GlyphenForm::PfeilRechts)->Fuellung()), "Fluent.TextSekundaer") << f.name;
    ASSERT_TRUE(p.Geste()) << f.name;
    EXPECT_EQ(Name(p.Geste()->GetValue(TextElement::ForegroundProperty)), "Fluent.TextSekundaer") << f.name;
  }
}

// The probes innen and oben are built alike and differ only in the role set after layout. Their
// different margins and check visibility can thus come only from the row reacting to a role
// change.
TEST(FluentMenue, RowPartsAndSubmenuFrame) {
  Eintragsprobe innen(MenuItemRole::SubmenuItem, false, false, false, false);
  EXPECT_EQ(innen.Zeile()->Margin(), (Thickness{4, 2, 4, 2}));
  // Unchecked without an icon: the check keeps its room so labels line up.
  EXPECT_EQ(innen.Glyphe(GlyphenForm::Haken)->Visibility(), Visibility::Hidden);
  EXPECT_EQ(innen.Geste()->Visibility(), Visibility::Visible);
  // Collapsed takes no room, unlike the hidden check: an entry without a submenu gives up the
  // arrow's space.
  EXPECT_EQ(innen.Glyphe(GlyphenForm::PfeilRechts)->Visibility(), Visibility::Collapsed);
  Eintragsprobe geprueft(MenuItemRole::SubmenuItem, false, false, false, false, true);
  EXPECT_EQ(geprueft.Glyphe(GlyphenForm::Haken)->Visibility(), Visibility::Visible);
  Eintragsprobe oben(MenuItemRole::TopLevelItem, false, false, false, false);
  EXPECT_EQ(oben.Zeile()->Margin(), (Thickness{2, 0, 2, 0}));
  EXPECT_EQ(oben.Glyphe(GlyphenForm::Haken)->Visibility(), Visibility::Collapsed);

  ASSERT_TRUE(innen.Klappe());
  EXPECT_EQ(innen.Klappe()->Placement(), PlacementMode::Right);
  EXPECT_EQ(oben.Klappe()->Placement(), PlacementMode::Right);
  // Only the top-level header drops its submenu below itself; the two roles checked above open to
  // the right.
  Eintragsprobe kopf(MenuItemRole::TopLevelHeader, false, false, false, false);
  EXPECT_EQ(kopf.Klappe()->Placement(), PlacementMode::Bottom);
  // The frame is read from the popup while the submenu is closed, so it has to exist before the
  // first opening.
  auto* rahmen = dynamic_cast<Border*>(innen.Klappe()->Kind().get());
  ASSERT_TRUE(rahmen);
  EXPECT_EQ(rahmen->MinWidth(), 120);
  EXPECT_EQ(Name(rahmen->Background()), "Theme.KlappFlaeche");
  EXPECT_EQ(Name(rahmen->BorderBrush()), "Theme.KlappRand");
  EXPECT_EQ(rahmen->BorderThickness(), (Thickness{1, 1, 1, 1}));

  EXPECT_THROW(FluentListen::MenueEintrag(nullptr), basis::ArgumentNullFehler);
}

TEST(FluentMenue, ThemesRegisterMenuAndTooltipStyles) {
  FluentStile::Verbinde();
  for (const bool dunkel : {false, true}) {
    const std::shared_ptr<Theme> theme = Fluent::Standardtheme(dunkel);
    // Shared pointers compare by identity: each theme must hold the very style object its accessor
    // returns, not an equal copy, in light and in dark.
    EXPECT_EQ(theme->StilFuer(&MenuItem::KlassenTyp()), FluentListen::MenuItemStil());
    EXPECT_EQ(theme->StilFuer(&ContextMenu::KlassenTyp()), FluentListen::ContextMenuStil());
    EXPECT_EQ(theme->StilFuer(&Menu::KlassenTyp()), FluentListen::MenuStil());
    EXPECT_EQ(theme->StilFuer(&ToolTip::KlassenTyp()), FluentVorlagen::QuickInfoStil());

    auto tip = FrameworkElement::Neu<ToolTip>();
    tip->SetTheme(theme);
    tip->SetContent(u"Speichert die Datei");
    tip->Measure({400, 100});
    tip->Arrange({0, 0, 400, 100});
    auto* rand = dynamic_cast<Border*>(tip->GetVisualChild(0));
    ASSERT_TRUE(rand);
    // Compared by identity as well, so the border must show the same brush object that the lookup
    // yields for this tooltip.
    EXPECT_EQ(rand->Background(), FluentVorlagen::Pinsel(*tip, Fluent_Farben::ToolTipFlaeche));
    EXPECT_EQ(rand->BorderThickness(), (Thickness{1, 1, 1, 1}));
    // The padding is applied once, by the presenter.
    EXPECT_EQ(rand->Padding(), Thickness{});
    auto* inhalt = dynamic_cast<ContentPresenter*>(rand->Child().get());
    ASSERT_TRUE(inhalt);
    EXPECT_EQ(inhalt->Margin(), tip->Padding());
    // Guards the two checks above: with a padding of zero they would hold even if nobody applied
    // it.
    EXPECT_NE(tip->Padding(), Thickness{});
  }
}

}  // namespace
}  // namespace varnek::ui
