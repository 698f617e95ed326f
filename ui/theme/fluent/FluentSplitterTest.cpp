// The Fluent dock splitter: surface by state, the grip across or along the bar by the docking
// side and the theme's grip measures, and the splitter and split-container styles.
#include "ui/theme/fluent/FluentSplitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/more/SplitContainer.h"
#include "ui/controls/more/Splitter.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Probetheme.h"

namespace varnek::ui {
namespace {

using test::Name;

// A laid-out DockPanel with a bordered neighbour and the splitter on the same side. An empty
// optional leaves that measure out of the theme, so the fallbacks can be tested with the same
// setup.
struct Splitterprobe {
  std::shared_ptr<DockPanel> Feld = FrameworkElement::Neu<DockPanel>();
  std::shared_ptr<Border> Links = FrameworkElement::Neu<Border>();
  std::shared_ptr<Splitter> Teiler = FrameworkElement::Neu<Splitter>();

  Splitterprobe(Dock seite, std::optional<double> breite, std::optional<double> laenge) {
    auto theme = test::Probetheme();
    if (breite) theme->Ressourcen().Setze(&ThemeMasse::TeilerBreite, *breite);
    if (laenge) theme->Ressourcen().Setze(&ThemeMasse::TeilerGriffLaenge, *laenge);
    // The styles are entered by hand here, so these cases do not depend on FluentStile::Verbinde.
    FluentVorlagen::TrageDockteilerStile(*theme);
    Feld->SetTheme(theme);
    Links->SetWidth(80);
    Links->SetHeight(80);
    DockPanel::SetDock(Links.get(), seite);
    DockPanel::SetDock(Teiler.get(), seite);
    Feld->FuegeHinzu(Links);
    Feld->FuegeHinzu(Teiler);
    // A further child follows, so the splitter is not the last one in the panel.
    Feld->FuegeHinzu(FrameworkElement::Neu<Border>());
    Feld->Measure({300, 200});
    Feld->Arrange({0, 0, 300, 200});
  }
  // Relies on the child order of Dockteiler: child 0 of the splitter is the template's root grid,
  // and child 1 of that grid is the grip, between surface and focus frame. Reordering the children
  // there breaks this lookup.
  Border* Griff() const { return dynamic_cast<Border*>(Teiler->GetVisualChild(0)->GetVisualChild(1)); }
};

TEST(FluentSplitter, GripAcrossOrAlongTheBar) {
  struct Fall {
    const char* name;
    Dock seite;
    std::optional<double> breite, laenge;
    double griffBreite, griffHoehe;
    Visibility sicht;
    double teilerBreite;
  };
  using V = Visibility;
  // Thickness is min(4, bar width). In "right" a bar of 6 gives a grip 4 wide and 24 high while
  // the bar itself stays 6. Without measures the thickness falls back to 4 and the length to 0, so
  // the grip is collapsed.
  const Fall faelle[] = {
      {"fallbacks: no grip", Dock::Left, std::nullopt, std::nullopt, 4, 0, V::Collapsed, 3},
      {"left", Dock::Left, 2.0, 24.0, 2, 24, V::Visible, 2},
      {"right", Dock::Right, 6.0, 24.0, 4, 24, V::Visible, 6},
      {"top", Dock::Top, 2.0, 24.0, 24, 2, V::Visible, 2},
      {"bottom, wide bar still 4 thick", Dock::Bottom, 10.0, 30.0, 30, 4, V::Visible, 10},
      {"widest bar", Dock::Top, 1000.0, 16.0, 16, 4, V::Visible, 1000},
  };
  for (const Fall& f : faelle) {
    Splitterprobe p(f.seite, f.breite, f.laenge);
    ASSERT_NE(p.Griff(), nullptr) << f.name;
    EXPECT_EQ(p.Griff()->Width(), f.griffBreite) << f.name;
    EXPECT_EQ(p.Griff()->Height(), f.griffHoehe) << f.name;
    EXPECT_EQ(p.Griff()->Visibility(), f.sicht) << f.name;
    // Dockteiler sets no corner radius, whereas the grid splitter's grip is rounded by half its
    // thickness.
    EXPECT_EQ(p.Griff()->CornerRadius(), ui::CornerRadius{}) << f.name << ": the splitter's grip is square";
    EXPECT_EQ(Name(p.Griff()->Background()), "Theme.TeilerGriff") << f.name;
    EXPECT_FALSE(p.Griff()->IsHitTestVisible());
    // The style's width from "Theme.TeilerBreite"; the splitter's own 3 when the theme has none.
    EXPECT_EQ(p.Teiler->SplitterWidth(), f.teilerBreite) << f.name;
  }
  // Docked anew: the grip turns with the bar.
  Splitterprobe p(Dock::Left, 2.0, 24.0);
  // Only the attached property changes, with no new layout pass, so the swap from 2 by 24 to 24 by
  // 2 must come from the bindings' dependency on DockProperty.
  DockPanel::SetDock(p.Teiler.get(), Dock::Top);
  EXPECT_EQ(p.Griff()->Width(), 24);
  EXPECT_EQ(p.Griff()->Height(), 2);
  EXPECT_EQ(FluentVorlagen::SplitterGriff(*p.Teiler, true), 24);
  EXPECT_EQ(FluentVorlagen::SplitterGriff(*p.Teiler, false), 2);
}

TEST(FluentSplitter, SurfaceByState) {
  struct Fall {
    bool ueber, aus;
    std::string flaeche;
  };
  // The third case has both flags set and expects the plain surface, which pins down that disabled
  // beats hovered.
  for (const Fall& f : {Fall{false, false, "Theme.TeilerFlaeche"}, Fall{true, false, "Theme.TeilerUeber"},
                        Fall{true, true, "Theme.TeilerFlaeche"}, Fall{false, true, "Theme.TeilerFlaeche"}}) {
    Splitterprobe p(Dock::Left, std::nullopt, std::nullopt);
    // The hover state is written through the property's key, so no pointer input has to be
    // simulated.
    p.Teiler->SetValue(UIElement::IsPointerOverKey, f.ueber);
    p.Teiler->SetIsEnabled(!f.aus);
    auto flaeche = p.Teiler->GetTemplateChild<Border>(u"PART_Flaeche", true);
    ASSERT_NE(flaeche, nullptr);
    EXPECT_EQ(Name(flaeche->Background()), f.flaeche) << f.ueber << f.aus;
  }
}

TEST(FluentSplitter, StylesRegistered) {
  // Must come before the first standard theme is built, because it supplies the steps that enter
  // these styles.
  FluentStile::Verbinde();
  auto hell = Fluent::Standardtheme(false);
  // Compares pointers, which works because SplitterStil returns the same shared instance on each
  // call.
  EXPECT_EQ(hell->StilFuer(&Splitter::KlassenTyp()), FluentVorlagen::SplitterStil());
  EXPECT_EQ(Fluent::Standardtheme(true)->StilFuer(&SplitContainer::KlassenTyp()), FluentVorlagen::SplitContainerStil());
  double breite = 0;
  // The expected width is read from the theme itself, so changing the theme's number does not
  // break the test.
  ASSERT_TRUE(hell->Ressourcen().TryGet(&ThemeMasse::TeilerBreite, breite));
  auto c = FrameworkElement::Neu<SplitContainer>();
  c->SetTheme(hell);
  c->Measure({300, 200});
  EXPECT_EQ(c->SplitterWidth(), breite);
  auto s = FrameworkElement::Neu<Splitter>();
  s->SetTheme(hell);
  s->Measure({300, 200});
  EXPECT_EQ(s->Template(), FluentVorlagen::SplitterVorlage());
  EXPECT_EQ(s->SplitterWidth(), breite);
  EXPECT_NE(s->GetTemplateChild<Border>(u"PART_Fokus", false), nullptr) << "the focus frame";
  // Dockteiler checks its context before using it, so null ends in an exception instead of a
  // half-built tree.
  EXPECT_ANY_THROW(FluentVorlagen::Dockteiler(nullptr));
}

}  // namespace
}  // namespace varnek::ui
