/*
 * Builds the visual tree and style of the dock splitter, plus a style for the split container that
 * sets its splitter width. TrageDockteilerStile enters both styles in a theme; the splitter's
 * style carries the template, and the template calls Dockteiler to build the tree. The bindings
 * made there take colours and grip measures through helpers shared with the grid splitter.
 * Template and styles are function-local statics, so the themes share one instance of each.
 */
#include "ui/theme/fluent/FluentSplitter.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/more/SplitContainer.h"
#include "ui/controls/more/Splitter.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentTeiler.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

// The bindings pass a plain Control, so it is cast first; one that is no Splitter gets an extent
// of 0.
double Griff(const Control& c, bool waagrecht) {
  const auto* s = dynamic_cast<const Splitter*>(&c);
  return s ? FluentVorlagen::SplitterGriff(*s, waagrecht) : 0;
}

}  // namespace

// One comparison serves both axes: with thickness 2 and length 24, a splitter docked left yields 2
// for true and 24 for false, one docked at the top 24 and 2.
double FluentVorlagen::SplitterGriff(const Splitter& splitter, bool waagrecht) {
  return waagrecht == splitter.Seitwaerts() ? Teilergriffdicke(splitter) : Teilergrifflaenge(splitter);
}

std::shared_ptr<Grid> FluentVorlagen::Dockteiler(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  k->Binde<ui::Pinsel>(
      flaeche.get(), Border::BackgroundProperty,
      [](Control& c) {
        // Disabled outranks the pointer: a disabled splitter keeps the plain surface colour even
        // while hovered.
        return Pinsel(c, c.IsEnabled() && c.IsPointerOver() ? ThemeFarben::TeilerUeber : ThemeFarben::TeilerFlaeche);
      },
      Teilerzustaende());
  auto griff = FrameworkElement::Neu<Border>();
  griff->SetHorizontalAlignment(HorizontalAlignment::Center);
  griff->SetVerticalAlignment(VerticalAlignment::Center);
  // The grip lies over the surface, so it is left out of hit testing and the pointer reaches what
  // is beneath it.
  griff->SetIsHitTestVisible(false);
  k->Binde<ui::Pinsel>(griff.get(), Border::BackgroundProperty,
                       [](Control& c) { return Pinsel(c, ThemeFarben::TeilerGriff); });
  // Naming DockProperty makes width and height follow a later change of the docking side without a
  // new tree.
  k->Binde<double>(griff.get(), FrameworkElement::WidthProperty, [](Control& c) { return Griff(c, true); },
                   {DockPanel::DockProperty});
  k->Binde<double>(griff.get(), FrameworkElement::HeightProperty, [](Control& c) { return Griff(c, false); },
                   {DockPanel::DockProperty});
  // The length falls back to 0 when the theme has none, which collapses the grip.
  k->Binde<Visibility>(griff.get(), UIElement::VisibilityProperty, [](Control& c) {
    return Teilergrifflaenge(c) > 0 ? Visibility::Visible : Visibility::Collapsed;
  });
  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(flaeche);
  wurzel->Children().Add(griff);
  wurzel->Children().Add(Fokusrahmen(k));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::SplitterVorlage() {
  static const auto v = ControlTemplate::Fuer<Splitter>(
      [](Splitter&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Dockteiler(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentVorlagen::SplitterStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&Splitter::KlassenTyp());
    // The width is given as a resource key, not a number, so one shared style serves themes with
    // different widths.
    s->Setze(Control::TemplateProperty, SplitterVorlage())
        .Setze(Splitter::SplitterWidthProperty, &ThemeMasse::TeilerBreite);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentVorlagen::SplitContainerStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&SplitContainer::KlassenTyp());
    s->Setze(SplitContainer::SplitterWidthProperty, &ThemeMasse::TeilerBreite);
    return s;
  }();
  return stil;
}

void FluentVorlagen::TrageDockteilerStile(Theme& theme) {
  theme.SetzeStil(&SplitContainer::KlassenTyp(), SplitContainerStil());
  theme.SetzeStil(&Splitter::KlassenTyp(), SplitterStil());
}

}  // namespace varnek::ui
