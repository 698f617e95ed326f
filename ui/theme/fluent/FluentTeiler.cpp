/*
 * Provides the grid splitter's template and style, the range slider's template and style, and the
 * splitter helpers that the dock splitter also uses. The grid splitter's tree is a surface, a
 * centred grip and a focus frame, whose bindings take colours and measures from the theme. The
 * states list and the two grip measures are shared, so changing them affects both kinds of
 * splitter. The Trage functions enter the finished styles in a theme.
 */
#include "ui/theme/fluent/FluentTeiler.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/more/GridSplitter.h"
#include "ui/controls/more/RangeSlider.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentRegler.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

// Lives at namespace scope because Teilerzustaende hands out a span that points into it.
const VarnekProperty<>* const teilerzustaende[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                                   Thumb::IsDraggingProperty};

// A control that is no GridSplitter counts as a column splitter, so its grip would stand upright.
bool Spalten(const Control& c) {
  const auto* g = dynamic_cast<const GridSplitter*>(&c);
  return !g || g->IstSpaltenTeiler();
}

ui::Pinsel Flaeche(Control& c) {
  const RessourcenSchluessel<ui::Pinsel>* s = &ThemeFarben::TeilerFlaeche;
  if (c.IsEnabled()) {
    const auto* g = dynamic_cast<const GridSplitter*>(&c);
    // Dragging is tested before hovering, since the pointer is usually over the splitter during a
    // drag and would otherwise hide the pressed colour. A disabled control skips both tests.
    if (g && g->IsDragging())
      s = &ThemeFarben::TeilerGedrueckt;
    else if (c.IsPointerOver())
      s = &ThemeFarben::TeilerUeber;
  }
  return FluentVorlagen::Pinsel(c, *s);
}

}  // namespace

std::span<const VarnekProperty<>* const> FluentVorlagen::Teilerzustaende() { return teilerzustaende; }

// The constant is both cap and fallback: a theme width of 2 gives 2, a width of 10 gives 4, and a
// missing one gives 4.
double FluentVorlagen::Teilergriffdicke(const FrameworkElement& e) {
  return std::min(GriffdickeHoechstens, Mass(e, ThemeMasse::TeilerBreite, GriffdickeHoechstens));
}

// The fallback of 0 means no grip, so a theme opts in by setting a length.
double FluentVorlagen::Teilergrifflaenge(const FrameworkElement& e) {
  return Mass(e, ThemeMasse::TeilerGriffLaenge, 0);
}

// The order of the children is the drawing order: the grip lies on the surface and the focus frame
// on both.
std::shared_ptr<Grid> FluentVorlagen::Rasterteiler(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BackgroundProperty, &Flaeche, Teilerzustaende());
  auto griff = FrameworkElement::Neu<Border>();
  griff->SetHorizontalAlignment(HorizontalAlignment::Center);
  griff->SetVerticalAlignment(VerticalAlignment::Center);
  griff->SetIsHitTestVisible(false);
  k->Binde<ui::Pinsel>(griff.get(), Border::BackgroundProperty,
                       [](Control& c) { return Pinsel(c, ThemeFarben::TeilerGriff); });
  // With thickness 2 and length 24 a column splitter's grip is 2 by 24 and a row splitter's 24 by
  // 2. Naming IstSpaltenTeilerProperty keeps both extents in step when the direction changes.
  k->Binde<double>(griff.get(), FrameworkElement::WidthProperty,
                   [](Control& c) { return Spalten(c) ? Teilergriffdicke(c) : Teilergrifflaenge(c); },
                   {GridSplitter::IstSpaltenTeilerProperty});
  k->Binde<double>(griff.get(), FrameworkElement::HeightProperty,
                   [](Control& c) { return Spalten(c) ? Teilergrifflaenge(c) : Teilergriffdicke(c); },
                   {GridSplitter::IstSpaltenTeilerProperty});
  k->Binde<ui::CornerRadius>(griff.get(), Border::CornerRadiusProperty, [](Control& c) {
    // Half the thickness rounds the short ends fully: a grip 4 thick gets a radius of 2.
    const double r = Teilergriffdicke(c) / 2;
    return ui::CornerRadius{r, r, r, r};
  });
  k->Binde<Visibility>(griff.get(), UIElement::VisibilityProperty, [](Control& c) {
    return Teilergrifflaenge(c) > 0 ? Visibility::Visible : Visibility::Collapsed;
  });
  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(flaeche);
  wurzel->Children().Add(griff);
  wurzel->Children().Add(Fokusrahmen(k));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::RasterteilerVorlage() {
  static const auto v = ControlTemplate::Fuer<GridSplitter>(
      [](GridSplitter&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Rasterteiler(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentVorlagen::RasterteilerStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&GridSplitter::KlassenTyp());
    s->Setze(Control::TemplateProperty, RasterteilerVorlage());
    return s;
  }();
  return stil;
}

void FluentVorlagen::TrageTeilerStile(Theme& theme) {
  theme.SetzeStil(&GridSplitter::KlassenTyp(), RasterteilerStil());
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::BereichsreglerVorlage() {
  static const auto v =
      ControlTemplate::Fuer<RangeSlider>([](RangeSlider&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        // RangeSlider builds its own tree here; the Fluent part is the thumb template passed in.
        return RangeSlider::Baue(&k, FluentEingabe::GriffVorlage());
      });
  return v;
}

const std::shared_ptr<Style>& FluentVorlagen::BereichsreglerStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&RangeSlider::KlassenTyp());
    // Both colours are set as resource keys, so the shared style takes them from the theme in use.
    // The template does not name them; they travel in the control's Background and Foreground.
    s->Setze(Control::TemplateProperty, BereichsreglerVorlage())
        .Setze(Control::BackgroundProperty, &ThemeFarben::BereichsreglerBahn)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::BereichsreglerSpur);
    return s;
  }();
  return stil;
}

void FluentVorlagen::TrageBereichsreglerStile(Theme& theme) {
  theme.SetzeStil(&RangeSlider::KlassenTyp(), BereichsreglerStil());
}

}  // namespace varnek::ui
