#include "ui/theme/fluent/FluentReiter.h"

#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/HeaderedContentControl.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/TabItem.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentListen.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/FluentWerkzeugleiste.h"

namespace varnek::ui {

namespace {

const VarnekProperty<>* const reiter[] = {UIElement::IsPointerOverProperty, Selector::IsSelectedProperty,
                                          UIElement::IsEnabledProperty};

// Without a stroke the selection shows as a fill.
bool OhneStrich(const Control& c) { return FluentListen::Reiterstrich(c) == 0; }

// Stretched along the strip when the theme's marker width is usable and 0.
bool Gestreckt(const Control& c) { return FluentListen::MarkeBreite(c) == 0; }

ui::TabStripPlacement Seite(const Control& c) {
  const auto* t = dynamic_cast<const TabItem*>(&c);
  return t ? t->TabStripPlacement() : ui::TabStripPlacement::Top;
}

const ui::Pinsel& Durchsichtig() {
  static const ui::Pinsel p = std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255});
  return p;
}

}  // namespace

std::span<const VarnekProperty<>* const> FluentListen::Reiterzustaende() { return reiter; }

double FluentListen::Reiterstrich(const Control& c) { return FluentVorlagen::Mass(c, ThemeMasse::ReiterStrich, 3); }

ui::Pinsel FluentListen::Reiterflaeche(const Control& c) {
  if (c.IsEnabled() && Gewaehlt(c) && OhneStrich(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileGewaehlt);
  if (c.IsEnabled() && c.IsPointerOver()) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileUeber);
  return Durchsichtig();
}

ui::Pinsel FluentListen::Reitertext(const Control& c) {
  if (!c.IsEnabled()) return FluentVorlagen::Pinsel(c, Fluent_Farben::TextAus);
  if (Gewaehlt(c))
    return OhneStrich(c) ? FluentVorlagen::Pinsel(c, ThemeFarben::ZeileGewaehltText)
                         : FluentVorlagen::Pinsel(c, Fluent_Farben::TextPrimaer);
  return FluentVorlagen::Pinsel(c, Fluent_Farben::TextSekundaer);
}

FluentListen::Reitermarke FluentListen::Markenlage(const Control& c) {
  const double strich = Reiterstrich(c);
  const bool gestreckt = Gestreckt(c);
  const double laenge =
      gestreckt ? std::numeric_limits<double>::quiet_NaN() : FluentVorlagen::Mass(c, ThemeMasse::MarkeHoehe, 16);
  // Across a horizontal strip the stroke lies on the edge towards the content; along a vertical
  // one on the outer edge.
  switch (Seite(c)) {
    case ui::TabStripPlacement::Top:
    case ui::TabStripPlacement::Bottom:
      return {laenge, strich, gestreckt ? HorizontalAlignment::Stretch : HorizontalAlignment::Center,
              Seite(c) == ui::TabStripPlacement::Top ? VerticalAlignment::Bottom : VerticalAlignment::Top};
    case ui::TabStripPlacement::Left:
    case ui::TabStripPlacement::Right: break;
  }
  return {strich, laenge,
          Seite(c) == ui::TabStripPlacement::Left ? HorizontalAlignment::Left : HorizontalAlignment::Right,
          gestreckt ? VerticalAlignment::Stretch : VerticalAlignment::Center};
}

Visibility FluentListen::Reitermarkensicht(const Control& c) {
  return Gewaehlt(c) && Reiterstrich(c) != 0 ? Visibility::Visible : Visibility::Hidden;
}

std::shared_ptr<FrameworkElement> FluentListen::Reiter(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto wurzel = FrameworkElement::Neu<Grid>();

  auto flaeche = FrameworkElement::Neu<Border>();
  k->Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(
      flaeche.get(), Border::BackgroundProperty, [](Control& c) { return Reiterflaeche(c); }, Listenwechsel(),
      Reiterzustaende());
  wurzel->Children().Add(flaeche);

  auto kopf = HeaderedContentControl::Kopfdarsteller(k);
  k->Binde(kopf.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
  k->Binde<ui::Pinsel>(
      kopf.get(), TextElement::ForegroundProperty, [](Control& c) { return Reitertext(c); }, Listenwechsel(),
      Reiterzustaende());
  wurzel->Children().Add(kopf);

  auto marke = FrameworkElement::Neu<Border>();
  const std::initializer_list<const VarnekProperty<>*> seite = {TabItem::TabStripPlacementProperty};
  k->Binde<double>(
      marke.get(), FrameworkElement::WidthProperty, [](Control& c) { return Markenlage(c).Breite; }, seite);
  k->Binde<double>(
      marke.get(), FrameworkElement::HeightProperty, [](Control& c) { return Markenlage(c).Hoehe; }, seite);
  k->Binde<HorizontalAlignment>(
      marke.get(), FrameworkElement::HorizontalAlignmentProperty, [](Control& c) { return Markenlage(c).Waagrecht; },
      seite);
  k->Binde<VerticalAlignment>(
      marke.get(), FrameworkElement::VerticalAlignmentProperty, [](Control& c) { return Markenlage(c).Senkrecht; },
      seite);
  k->Binde<ui::CornerRadius>(marke.get(), Border::CornerRadiusProperty, [](Control& c) {
    const double r = Reiterstrich(c) / 2;
    return ui::CornerRadius{r, r, r, r};
  });
  k->Binde<ui::Pinsel>(marke.get(), Border::BackgroundProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::Akzent); });
  k->Binde<Visibility>(
      marke.get(), UIElement::VisibilityProperty, [](Control& c) { return Reitermarkensicht(c); }, Reiterzustaende());
  wurzel->Children().Add(marke);

  wurzel->Children().Add(FluentVorlagen::Fokusrahmen(k));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentListen::ReiterVorlage() {
  static const auto v = ControlTemplate::Fuer<TabItem>(
      [](TabItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Reiter(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentListen::ReiterStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&TabItem::KlassenTyp());
    s->Setze(Control::TemplateProperty, ReiterVorlage())
        .Setze(Control::PaddingProperty, Thickness{12, 6, 12, 9})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ReiterHoehe);
    return s;
  }();
  return stil;
}

void FluentListen::TrageReiterStile(Theme& theme) {
  theme.SetzeStil(&TabItem::KlassenTyp(), ReiterStil());
  FluentVorlagen::TrageTrennlinienStil(theme);
}

}  // namespace varnek::ui
