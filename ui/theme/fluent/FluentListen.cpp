#include "ui/theme/fluent/FluentListen.h"

#include <cmath>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/Selector.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {
const VarnekProperty<>* const zeile[] = {UIElement::IsPointerOverProperty, UIElement::IsFocusedProperty,
                                         UIElement::IsEnabledProperty, Selector::IsSelectedProperty};
const VarnekProperty<>* const zeilentext[] = {UIElement::IsEnabledProperty, Selector::IsSelectedProperty,
                                              TextElement::ForegroundProperty};

bool Brauchbar(double v) { return std::isfinite(v) && v >= 0 && v <= FluentVorlagen::HoechstesMass; }

// The transparent brush rows share: hit-testable, showing nothing.
const ui::Pinsel& Durchsichtig() {
  static const ui::Pinsel p = std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255});
  return p;
}
}  // namespace

const Uebergang<ui::Pinsel>& FluentListen::Listenwechsel() {
  static const Uebergang<ui::Pinsel> u(Zeitspanne{830'000}, &Interpolationen::Pinselmischung);
  return u;
}

std::span<const VarnekProperty<>* const> FluentListen::Zeilenzustaende() { return zeile; }
std::span<const VarnekProperty<>* const> FluentListen::Zeilentextzustaende() { return zeilentext; }

bool FluentListen::Gewaehlt(const Control& c) { return c.GetValue(Selector::IsSelectedProperty); }
bool FluentListen::Hervorgehoben(const Control& c) { return c.IsPointerOver(); }

ui::Pinsel FluentListen::Zeilenflaeche(const Control& c) {
  if (!c.IsEnabled()) return nullptr;
  if (Gewaehlt(c))
    return FluentVorlagen::Pinsel(c, Hervorgehoben(c) ? ThemeFarben::ZeileGewaehltUeber : ThemeFarben::ZeileGewaehlt);
  if (c.IsPointerOver()) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileUeber);
  return Durchsichtig();
}

ui::Pinsel FluentListen::Zeilentext(const Control& c) {
  if (c.IsEnabled() && Gewaehlt(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileGewaehltText);
  return c.GetValue(TextElement::ForegroundProperty);
}

double FluentListen::MarkeBreite(const Control& c) {
  double v = 0;
  return c.TryFindResource(&ThemeMasse::MarkeBreite, v) && Brauchbar(v) ? v : 3;
}

Visibility FluentListen::Markensicht(const Control& c) {
  if (!Gewaehlt(c)) return Visibility::Hidden;
  return MarkeBreite(c) > 0 ? Visibility::Visible : Visibility::Hidden;
}

std::shared_ptr<FrameworkElement> FluentListen::Eintrag(VorlagenKontext* k,
                                                        const std::shared_ptr<FrameworkElement>& zeile) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!zeile) throw basis::ArgumentNullFehler("zeile");
  auto wurzel = FrameworkElement::Neu<Grid>();

  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  flaeche->SetMargin({4, 2, 4, 2});
  k->Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(
      flaeche.get(), Border::BackgroundProperty, [](Control& c) { return Zeilenflaeche(c); }, Listenwechsel(),
      Zeilenzustaende());
  wurzel->Children().Add(flaeche);

  auto marke = k->Teil(u"PART_Auswahl", FrameworkElement::Neu<Border>());
  marke->SetMargin({4, 0, 0, 0});
  marke->SetHorizontalAlignment(HorizontalAlignment::Left);
  marke->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<double>(marke.get(), FrameworkElement::WidthProperty, [](Control& c) { return MarkeBreite(c); });
  k->Binde<double>(marke.get(), FrameworkElement::HeightProperty,
                   [](Control& c) { return FluentVorlagen::Mass(c, ThemeMasse::MarkeHoehe, 16); });
  k->Binde<ui::CornerRadius>(marke.get(), Border::CornerRadiusProperty, [](Control& c) {
    const double r = MarkeBreite(c) / 2;
    return ui::CornerRadius{r, r, r, r};
  });
  k->Binde<ui::Pinsel>(marke.get(), Border::BackgroundProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileMarke); });
  k->Binde<Visibility>(
      marke.get(), UIElement::VisibilityProperty, [](Control& c) { return Markensicht(c); }, Zeilenzustaende());
  wurzel->Children().Add(marke);

  zeile->SetMargin({4, 2, 4, 2});
  if (auto* rand = dynamic_cast<Border*>(zeile.get())) rand->SetBackground(nullptr);
  k->Binde<TextElement::Pinsel>(
      zeile.get(), TextElement::ForegroundProperty, [](Control& c) { return Zeilentext(c); }, Zeilentextzustaende());
  wurzel->Children().Add(zeile);
  wurzel->Children().Add(FluentVorlagen::Fokusrahmen(k));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentListen::ListBoxItemVorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<ListBoxItem>([](ListBoxItem& z, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        return Eintrag(&k, ListBoxItem::Zeile(z, k));
      });
  return vorlage;
}

}  // namespace varnek::ui
