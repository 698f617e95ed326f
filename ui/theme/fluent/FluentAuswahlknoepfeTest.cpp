// The Fluent chip, segment bar and segment, toolbar and status bar: the state functions by key
// name, the segment corners and dividers in both looks, the registration with the toolbar keys,
// the styles a toolbar gives its items, and a gallery in both themes.
#include "ui/theme/fluent/FluentAuswahlknoepfe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/more/Chip.h"
#include "ui/controls/more/ChipGroup.h"
#include "ui/controls/more/Schliessknopf.h"
#include "ui/controls/more/SegmentedControl.h"
#include "ui/controls/more/Separator.h"
#include "ui/controls/more/StatusBar.h"
#include "ui/controls/more/ToolBar.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentKnoepfe.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/FluentWerkzeugleiste.h"
#include "ui/theme/fluent/testhilfe/Probetheme.h"

namespace varnek::ui {
namespace {

// The comma operator runs Verbinde for its effect while the static variables of this test are
// initialised, and the variable itself just becomes true. The first chip test names it so that it
// counts as used.
const bool verbunden = (FluentStile::Verbinde(), true);

// Starts from the probe theme and adds the three measures these tests vary or read. The segment
// corners are derived from the bar radius: with the default of 4 the classic look gives 3, because
// 1 is taken off.
std::shared_ptr<Theme> Probe(bool schieber, ui::CornerRadius leiste = {4, 4, 4, 4}) {
  auto t = test::Probetheme();
  t->Ressourcen().Setze(&ThemeMasse::SegmentSchieber, schieber);
  t->Ressourcen().Setze(&ThemeMasse::SegmentRadius, leiste);
  t->Ressourcen().Setze(&ThemeMasse::ChipRadius, ui::CornerRadius{4, 4, 4, 4});
  return t;
}

// The probe theme holds colours only: the Fluent style of the type is set on the element itself.
void MitFluentStil(FrameworkElement& e) { e.SetStyle(Fluent::Standardtheme(false)->StilFuer(&e.ObjektTyp())); }

// Calls the three colour functions directly on a chip without a template, so a failure here points
// at the choice of key and not at a binding. Comparing key names instead of colour values keeps
// two keys with the same colour apart.
TEST(FluentChip, ColoursByState) {
  (void)verbunden;
  // One row is a set of states and the names of the keys expected for fill, edge and text. The
  // field aus is the reverse of IsEnabled and is negated when it is applied.
  struct Fall {
    const char* name;
    bool checkable, checked, ueber, gedrueckt, aus;
    std::string flaeche, rand, text;
  };
  // The rows also fix which state wins. The pressed row is hovered as well and still expects the
  // pressed fill; the selected row is hovered and keeps the selected fill. Disabling a selected
  // chip changes its text colour but not its fill or edge.
  const Fall faelle[] = {
      {"rest", false, false, false, false, false, "Theme.ChipFlaeche", "Theme.ChipRand", "Theme.ChipText"},
      {"over", false, false, true, false, false, "Fluent.FlaecheUeber", "Theme.ChipRand", "Theme.ChipText"},
      {"pressed", false, false, true, true, false, "Fluent.FlaecheGedrueckt", "Theme.ChipRand", "Theme.ChipText"},
      {"disabled", false, false, false, false, true, "Theme.ChipFlaeche", "Theme.ChipRand", "Fluent.TextAus"},
      // Checked but not checkable: not selected, the chip never toggles.
      {"checked only", false, true, false, false, false, "Theme.ChipFlaeche", "Theme.ChipRand", "Theme.ChipText"},
      {"selected", true, true, true, false, false, "Theme.ChipFlaecheGewaehlt", "Theme.ChipRandGewaehlt",
       "Theme.ChipTextGewaehlt"},
      {"selected, disabled", true, true, false, false, true, "Theme.ChipFlaecheGewaehlt", "Theme.ChipRandGewaehlt",
       "Fluent.TextAus"},
  };
  // A new chip for each row keeps a state set by one row from reaching the next.
  for (const Fall& f : faelle) {
    auto c = FrameworkElement::Neu<Chip>();
    c->SetTheme(test::Probetheme());
    c->SetIsCheckable(f.checkable);
    c->SetIsChecked(f.checked);
    // Hover and press are written through their property keys, so the test needs no pointer input
    // to reach these states.
    c->SetValue(UIElement::IsPointerOverKey, f.ueber);
    c->SetValue(ButtonBase::IsPressedPropertyKey, f.gedrueckt);
    c->SetIsEnabled(!f.aus);
    EXPECT_EQ(test::Name(FluentVorlagen::ChipFlaeche(*c)), f.flaeche) << f.name;
    EXPECT_EQ(test::Name(FluentVorlagen::ChipRand(*c)), f.rand) << f.name;
    EXPECT_EQ(test::Name(FluentVorlagen::ChipText(*c)), f.text) << f.name;
  }
}

// Checks the bound tree instead of the functions: after the one Measure, each state change must
// reach the border without a further layout pass.
TEST(FluentChip, TreeFollowsTheStates) {
  auto c = FrameworkElement::Neu<Chip>();
  c->SetTheme(Probe(false));
  MitFluentStil(*c);
  c->SetContent(Objekt(u"Filter"));
  // The tree has to exist before its children are read, so the theme, the style and the content
  // are set first and Measure follows.
  c->Measure({200, 40});
  ASSERT_EQ(c->Template(), FluentVorlagen::ChipVorlage());
  // The root is the grid that holds the border and the focus frame. The border is its child 0, so
  // another order of the children in the template would break the casts below.
  auto* wurzel = dynamic_cast<Grid*>(c->GetVisualChild(0));
  ASSERT_NE(wurzel, nullptr);
  auto* rand = dynamic_cast<Border*>(wurzel->GetVisualChild(0));
  ASSERT_NE(rand, nullptr);
  ASSERT_NE(c->GetTemplateChild<Schliessknopf>(u"PART_Schliessknopf", true), nullptr);
  EXPECT_NE(c->GetTemplateChild<Border>(u"PART_Fokus", true), nullptr);
  EXPECT_EQ(test::Name(rand->BorderBrush()), "Theme.ChipRand");
  EXPECT_EQ(c->CornerRadius(), (ui::CornerRadius{4, 4, 4, 4})) << "the theme's chip radius";
  // The test sets no padding itself; these values have to arrive through the Fluent style.
  EXPECT_EQ(c->Padding(), (Thickness{10, 2, 10, 2}));
  c->SetIsCheckable(true);
  c->SetIsChecked(true);
  EXPECT_EQ(test::Name(rand->BorderBrush()), "Theme.ChipRandGewaehlt");
  EXPECT_EQ(test::Name(rand->GetValue(TextElement::ForegroundProperty)), "Theme.ChipTextGewaehlt");
  // The chip is still checked here, so this is the selected and disabled case of the table above,
  // now seen through the binding.
  c->SetIsEnabled(false);
  EXPECT_EQ(test::Name(rand->GetValue(TextElement::ForegroundProperty)), "Fluent.TextAus");
}

// A bar with n segments that is already laid out when the constructor returns. Teile keeps the
// segments in item order, so index i is the segment at position i of the bar.
struct Leiste {
  std::shared_ptr<SegmentedControl> Bar = FrameworkElement::Neu<SegmentedControl>();
  std::vector<std::shared_ptr<SegmentedControlItem>> Teile;
  Leiste(std::shared_ptr<Theme> theme, int n) {
    // The theme goes to the bar alone. The segments find its keys through the bar they are added
    // to, which is why they get a style but no theme of their own.
    Bar->SetTheme(std::move(theme));
    MitFluentStil(*Bar);
    for (int i = 0; i < n; ++i) {
      auto s = FrameworkElement::Neu<SegmentedControlItem>();
      MitFluentStil(*s);
      // One letter per segment, counted up from A: three segments read A, B and C.
      s->SetContent(Objekt(std::u16string(1, static_cast<char16_t>(u'A' + i))));
      Teile.push_back(s);
      Bar->Items().Add(Objekt(std::shared_ptr<UIElement>(s)));
    }
    Bar->Measure({300, 40});
    // Arrange uses the size that Measure has just produced, so the bar gets exactly the room it
    // asked for.
    Bar->Arrange({0, 0, Bar->GemesseneGroesse().Width, Bar->GemesseneGroesse().Height});
  }
};

// Runs each row once in the classic and once in the slider look, with a new bar of one segment
// each time.
TEST(FluentSegment, FillByStateInBothLooks) {
  struct Fall {
    const char* name;
    bool gewaehlt, gedrueckt, ueber, aus;
    std::string klassisch, schieber;
  };
  // The selected row is pressed and hovered too, so it proves that selection beats both. In the
  // classic look a hovered but disabled segment falls back to the resting fill.
  const Fall faelle[] = {
      {"rest", false, false, false, false, "Theme.SegmentFlaeche", ""},
      {"over", false, false, true, false, "Fluent.FlaecheUeber", ""},
      {"over, disabled", false, false, true, true, "Theme.SegmentFlaeche", ""},
      {"pressed", false, true, true, false, "Fluent.FlaecheGedrueckt", "Fluent.FlaecheGedrueckt"},
      {"selected", true, true, true, false, "Theme.SegmentFlaecheGewaehlt", "Theme.SegmentFlaecheGewaehlt"},
  };
  for (const bool schieber : {false, true}) {
    for (const Fall& f : faelle) {
      Leiste l(Probe(schieber), 1);
      SegmentedControlItem& s = *l.Teile[0];
      // Selection goes through the bar's index, the way the control itself selects, and not
      // through a flag on the segment.
      if (f.gewaehlt) l.Bar->SetSelectedIndex(0);
      s.SetValue(SegmentedControlItem::IsPressedPropertyKey, f.gedrueckt);
      s.SetValue(UIElement::IsPointerOverKey, f.ueber);
      s.SetIsEnabled(!f.aus);
      EXPECT_EQ(test::Name(FluentVorlagen::SegmentFuellung(s)), schieber ? f.schieber : f.klassisch)
          << f.name << " slider " << schieber;
      // Hover and press have no part in the text colour: the pressed row expects the same text key
      // as the row at rest.
      EXPECT_EQ(test::Name(FluentVorlagen::SegmentText(s)), f.aus        ? "Fluent.TextAus"
                                                            : f.gewaehlt ? "Theme.SegmentTextGewaehlt"
                                                                         : "Theme.SegmentText")
          << f.name;
    }
  }
}

TEST(FluentSegment, CornersAndDividers) {
  using R = ui::CornerRadius;
  {
    // Classic: dividers left of the second and third, only the outer corners round (4 − 1).
    Leiste l(Probe(false), 3);
    // The corners run top left, top right, bottom right, bottom left. {3, 0, 0, 3} therefore
    // rounds the left side of the first segment and {0, 3, 3, 0} the right side of the last.
    const R ecken[] = {R{3, 0, 0, 3}, R{}, R{0, 3, 3, 0}};
    // A divider belongs to the segment on its right, as that segment's left edge of 1. The first
    // segment has no left neighbour and so no divider.
    const Thickness trenner[] = {Thickness{}, Thickness{1, 0, 0, 0}, Thickness{1, 0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
      const SegmentedControlItem& s = *l.Teile[i];
      EXPECT_EQ(FluentVorlagen::SegmentEcken(s), ecken[i]) << i;
      EXPECT_EQ(FluentVorlagen::SegmentTrennrand(s), trenner[i]) << i;
      // Child 0 of the segment is its grid and child 0 of that is the border. Reading the border
      // shows that the bindings deliver what the functions return.
      auto* rand = dynamic_cast<Border*>(l.Teile[i]->GetVisualChild(0)->GetVisualChild(0));
      ASSERT_NE(rand, nullptr);
      EXPECT_EQ(rand->CornerRadius(), ecken[i]) << "bound " << i;
      EXPECT_EQ(rand->BorderThickness(), trenner[i]) << "bound " << i;
      // The divider colour is expected on the first segment too; there the thickness of 0 alone
      // keeps the divider from showing.
      EXPECT_EQ(test::Name(rand->BorderBrush()), "Theme.SegmentTrenner");
    }
    // The last visible segment alone: all corners, no divider.
    l.Teile[1]->SetVisibility(Visibility::Collapsed);
    l.Teile[2]->SetVisibility(Visibility::Collapsed);
    // The bar is measured again after the two segments collapse, with a width other than the 300
    // of the constructor, before the corners are read.
    l.Bar->Measure({301, 40});
    EXPECT_EQ(FluentVorlagen::SegmentEcken(*l.Teile[0]), (R{3, 3, 3, 3}));
    EXPECT_EQ(FluentVorlagen::SegmentTrennrand(*l.Teile[0]), Thickness{});
  }
  {
    // Slider look: every corner r, no dividers; a bar radius of 2 gives 0, never negative.
    Leiste l(Probe(true, {2, 2, 2, 2}), 3);
    // The slider look takes 3 off the bar radius where the classic look takes 1. Here 2 − 3 would
    // be −1, and the result stops at 0.
    for (const auto& s : l.Teile) {
      EXPECT_EQ(FluentVorlagen::SegmentEcken(*s), R{});
      EXPECT_EQ(FluentVorlagen::SegmentTrennrand(*s), Thickness{});
    }
    Leiste m(Probe(true, {8, 8, 8, 8}), 2);
    // 8 − 3 gives 5 on every corner, although this is the last segment and the classic look would
    // round its right side only.
    EXPECT_EQ(FluentVorlagen::SegmentEcken(*m.Teile[1]), (R{5, 5, 5, 5}));
    auto* rand = dynamic_cast<Border*>(m.Bar->GetVisualChild(0));
    ASSERT_NE(rand, nullptr);
    EXPECT_EQ(test::Name(rand->Background()), "Theme.SegmentFlaeche");
    // The padding of 2 matches the further 2 that the slider look takes off the segment radius.
    // The bar's border is its direct child, with no grid between as in the segment.
    EXPECT_EQ(rand->Padding(), (Thickness{2, 2, 2, 2}));
  }
  {
    // A segment without a bar: 0; a bar radius of 0 in the classic look: 0, not −1.
    auto s = FrameworkElement::Neu<SegmentedControlItem>();
    // This segment stands alone, so it needs its own theme for the lookup to find the keys at all.
    s->SetTheme(Probe(false));
    EXPECT_EQ(FluentVorlagen::SegmentEcken(*s), R{});
    Leiste l(Probe(false, R{}), 1);
    EXPECT_EQ(FluentVorlagen::SegmentEcken(*l.Teile[0]), R{});
    auto* rand = dynamic_cast<Border*>(l.Bar->GetVisualChild(0));
    ASSERT_NE(rand, nullptr);
    EXPECT_EQ(rand->Background(), nullptr) << "the classic bar paints no fill";
    EXPECT_EQ(rand->Padding(), Thickness{});
  }
}

// Compares style pointers, not contents: equal pointers mean that two themes or two keys share one
// style object.
TEST(FluentLeisten, RegistrationAndToolbarItemStyles) {
  auto hell = Fluent::Standardtheme(false);
  auto dunkel = Fluent::Standardtheme(true);
  EXPECT_EQ(hell->StilFuer(&Chip::KlassenTyp())->TargetType(), &Chip::KlassenTyp());
  EXPECT_EQ(hell->StilFuer(&Schliessknopf::KlassenTyp()), dunkel->StilFuer(&Schliessknopf::KlassenTyp()));
  EXPECT_TRUE(hell->StilFuer(&Schliessknopf::KlassenTyp())->Setters().IstLeer()) << "the empty style";
  EXPECT_NE(hell->StilFuer(&ToolBar::KlassenTyp()), dunkel->StilFuer(&ToolBar::KlassenTyp()));
  EXPECT_NE(hell->StilFuer(&StatusBar::KlassenTyp()), dunkel->StilFuer(&StatusBar::KlassenTyp()));
  std::shared_ptr<Style> knopf, kipp, trenner, status;
  // The lookups are asserted because the pointers they fill are compared further down.
  ASSERT_TRUE(hell->Ressourcen().TryGet(&ToolBar::ButtonStyleKey, knopf));
  ASSERT_TRUE(hell->Ressourcen().TryGet(&ToolBar::ToggleButtonStyleKey, kipp));
  ASSERT_TRUE(hell->Ressourcen().TryGet(&StatusBar::SeparatorStyleKey, status));
  EXPECT_EQ(knopf, kipp);
  EXPECT_EQ(knopf, FluentVorlagen::LeistenknopfStil());
  EXPECT_EQ(status, FluentVorlagen::TrennerStil());

  auto leiste = FrameworkElement::Neu<ToolBar>();
  leiste->SetTheme(hell);
  auto b = FrameworkElement::Neu<Button>();
  auto t = FrameworkElement::Neu<ToggleButton>();
  auto s = FrameworkElement::Neu<Separator>();
  auto eigen = FrameworkElement::Neu<Button>();
  auto eigenerStil = Style::Neu(&Button::KlassenTyp());
  eigen->SetStyle(eigenerStil);
  // The four elements have different types, so the vector holds them as UIElement pointers. The
  // order matters later: the plain button is item 0 and is the one removed.
  for (const std::shared_ptr<UIElement>& e : std::vector<std::shared_ptr<UIElement>>{b, t, s, eigen})
    leiste->Items().Add(Objekt(e));
  leiste->Measure({400, 60});
  EXPECT_EQ(b->Style(), FluentVorlagen::LeistenknopfStil());
  EXPECT_EQ(t->Style(), FluentVorlagen::LeistenknopfStil());
  EXPECT_EQ(s->Style(), FluentVorlagen::TrennerStil());
  EXPECT_EQ(s->Width(), 1);
  EXPECT_EQ(eigen->Style(), eigenerStil) << "an item's own style wins";
  // Turning the toolbar must exchange the separator's style at once: a line of width 1 becomes a
  // line of height 1, with no Measure in between.
  leiste->SetOrientation(Orientation::Vertical);
  EXPECT_EQ(s->Style(), FluentVorlagen::WaagrechterTrennerStil());
  EXPECT_EQ(s->Height(), 1);
  leiste->Items().RemoveAt(0);
  EXPECT_EQ(b->Style(), nullptr) << "a removed button leaves the toolbar's style behind";
  // Both sides must be the same brush object, because the pointers are compared.
  EXPECT_EQ(leiste->Background(), FluentVorlagen::Pinsel(*leiste, Fluent_Farben::Flaeche));

  auto statusleiste = FrameworkElement::Neu<StatusBar>();
  statusleiste->SetTheme(dunkel);
  auto strich = FrameworkElement::Neu<Separator>();
  statusleiste->Items().Add(Objekt(std::shared_ptr<UIElement>(strich)));
  statusleiste->Measure({400, 40});
  // The theme is the dark one here, yet the style is the same object that the light toolbar gave
  // its separator.
  EXPECT_EQ(strich->Style(), FluentVorlagen::TrennerStil());
  EXPECT_EQ(statusleiste->BorderThickness(), (Thickness{0, 1, 0, 0}));
}

// Rows: chips (plain, checked, closable with an icon, disabled), the classic and the slider
// segment bar (second segment selected), a toolbar at two widths, a status bar squeezed into 160.
TEST(FluentAuswahlknoepfe, Gallery) {
  TextBlock::AlsTextanzeige();
  constexpr int breite = 520, hoehe = 300;
  for (const bool dunkel : {false, true}) {
    PixelFlaeche blatt(breite, hoehe);
    for (auto& p : blatt.Pixel()) p = dunkel ? 0xFF202020u : 0xFFF8F8F8u;
    // Puts one control on the sheet: theme, layout at the origin, recording into a drawing list,
    // then rasterising. The height passed in only limits Measure; Arrange uses the measured
    // height.
    auto zeichne = [&](const std::shared_ptr<Control>& c, double x, double y, double w, double h) {
      c->SetTheme(Fluent::Standardtheme(dunkel));
      c->SetUseLayoutRounding(false);
      c->Measure({w, h});
      c->Arrange({0, 0, w, c->GemesseneGroesse().Height});
      DrawingContext dc;
      dc.Open(DrawingList::CreateReusable());
      // The control is arranged at 0, 0, so this translation alone decides its place on the sheet.
      // The Pop before Close matches it.
      dc.PushTransform(Matrix::CreateTranslation(x, y));
      c->Zeichne(&dc);
      dc.Pop();
      auto liste = dc.Close();
      Rasterisierer r;
      r.Zeichne(*liste, blatt, 1.0, blatt.Gesamt());
    };
    for (int i = 0; i < 4; ++i) {
      auto c = FrameworkElement::Neu<Chip>();
      c->SetContent(Objekt(std::u16string(i == 3 ? u"Aus" : u"Filter")));
      c->SetIsCheckable(true);
      if (i == 1) c->SetIsChecked(true);
      if (i == 2) {
        c->SetIcon(Symbole::Schliessen());
        c->SetIsCloseIconVisible(true);
      }
      if (i == 3) c->SetIsEnabled(false);
      // The chips start at 10, 130, 250 and 370. With a width of 110 there are 10 pixels between
      // them, and the last ends at 480 of 520.
      zeichne(c, 10 + i * 120, 10, 110, 40);
    }
    for (const bool schieber : {false, true}) {
      auto bar = FrameworkElement::Neu<SegmentedControl>();
      auto res = ResourceDictionary::Neu();
      res->Setze(&ThemeMasse::SegmentSchieber, schieber);
      // The look is set in the bar's own resources, so both looks can be drawn under the same
      // standard theme.
      bar->SetResources(res);
      for (const char16_t* text : {u"Tag", u"Woche", u"Monat"}) bar->Items().Add(Objekt(std::u16string(text)));
      bar->SetSelectedIndex(1);
      zeichne(bar, 10 + (schieber ? 250 : 0), 60, 240, 40);
    }
    // Three buttons of at least 56 need 168 or more. That cannot fit into 140, so the narrow
    // toolbar must overflow, while 300 leaves room.
    for (const double w : {300.0, 140.0}) {
      auto leiste = FrameworkElement::Neu<ToolBar>();
      for (const char16_t* text : {u"Neu", u"Öffnen", u"Speichern"}) {
        auto b = FrameworkElement::Neu<Button>();
        b->SetContent(Objekt(std::u16string(text)));
        // Wide enough without fonts too (the Wine test prefix has none).
        b->SetMinWidth(56);
        leiste->Items().Add(Objekt(std::shared_ptr<UIElement>(b)));
        if (text[0] == u'Ö')
          leiste->Items().Add(Objekt(std::shared_ptr<UIElement>(FrameworkElement::Neu<Separator>())));
      }
      zeichne(leiste, 10, w > 200 ? 120 : 170, w, 44);
      EXPECT_EQ(leiste->HasOverflowItems(), w < 200) << w;
    }
    auto status = FrameworkElement::Neu<StatusBar>();
    for (const char16_t* text : {u"Bereit", u"Zeile 12", u"UTF-8"}) {
      auto t = FrameworkElement::Neu<TextBlock>();
      t->SetText(text);
      t->SetMargin({6, 2, 6, 2});
      status->Items().Add(Objekt(std::shared_ptr<UIElement>(t)));
      if (text[0] == u'B') status->Items().Add(Objekt(std::shared_ptr<UIElement>(FrameworkElement::Neu<Separator>())));
    }
    zeichne(status, 10, 230, 160, 40);
    const std::string name = std::string("fluent_auswahlknoepfe_") + (dunkel ? "dunkel" : "hell");
    test::SchreibePng(blatt, basis::test::Ausgabepfad(name + ".png"));
    int gemalt = 0;
    // Counts the pixels that differ from the background. The two colours must stay the same as
    // those that filled the sheet, or each pixel would count as painted.
    for (const std::uint32_t p : blatt.Pixel()) gemalt += p != (dunkel ? 0xFF202020u : 0xFFF8F8F8u);
    // 1600 of the 156000 pixels is a low bar: it shows that something was drawn, and the written
    // picture is there for judging how it looks.
    EXPECT_GT(gemalt, 40 * 40);
  }
}

}  // namespace
}  // namespace varnek::ui
