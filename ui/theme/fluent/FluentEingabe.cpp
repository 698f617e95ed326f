#include "ui/theme/fluent/FluentEingabe.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentRegler.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

const VarnekProperty<>* const schalter[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                            ToggleButton::IsCheckedProperty};

// The switch's measures count as found, without the cap of the other templates; only a value
// that no size can take (negative, infinite, NaN) gives the fallback.
double Wie(const Control& c, const RessourcenSchluessel<double>& schluessel, double ersatz) {
  double wert = 0;
  if (!c.TryFindResource(&schluessel, wert) || !std::isfinite(wert) || wert < 0) return ersatz;
  return wert;
}
double Breite(const Control& c) { return Wie(c, ThemeMasse::KippBreite, 40); }
double Hoehe(const Control& c) { return Wie(c, ThemeMasse::KippHoehe, 20); }
double Knopf(const Control& c) { return Wie(c, ThemeMasse::KippKnopf, 12); }
ui::CornerRadius Halb(double d) { return {d / 2, d / 2, d / 2, d / 2}; }

ui::Pinsel Pillenflaeche(Control& c) {
  const bool an = FluentEingabe::An(c);
  const RessourcenSchluessel<ui::Pinsel>* s;
  if (!c.IsEnabled())
    s = an ? &Fluent_Farben::AkzentAus : &Fluent_Farben::FlaecheAus;
  else if (c.IsPointerOver())
    s = an ? &Fluent_Farben::AkzentUeber : &Fluent_Farben::AltUeber;
  else
    s = an ? &Fluent_Farben::Akzent : &Fluent_Farben::AltFlaeche;
  return FluentVorlagen::Pinsel(c, *s);
}
ui::Pinsel Pillenrand(Control& c) {
  if (FluentEingabe::An(c)) return nullptr;
  return FluentVorlagen::Pinsel(c, c.IsEnabled() ? Fluent_Farben::RandStark : Fluent_Farben::RandStarkAus);
}
ui::Pinsel Knopffarbe(Control& c) {
  const bool an = FluentEingabe::An(c);
  if (c.IsEnabled()) return FluentVorlagen::Pinsel(c, an ? Fluent_Farben::TextAufAkzent : Fluent_Farben::TextSekundaer);
  return FluentVorlagen::Pinsel(c, an ? Fluent_Farben::TextAufAkzentAus : Fluent_Farben::TextAus);
}

}  // namespace

std::span<const VarnekProperty<>* const> FluentEingabe::Schalterzustaende() { return schalter; }

bool FluentEingabe::An(const Control& c) {
  const auto* t = dynamic_cast<const ToggleButton*>(&c);
  return t && t->IsChecked() == true;
}

Thickness FluentEingabe::KnopfRand(const Control& c) {
  const double w = Breite(c), h = Hoehe(c), k = Knopf(c);
  const double rand = std::max(0.0, (h - k) / 2);
  const double links = An(c) ? std::max(0.0, w - k - rand) : rand;
  return {links, 0, 0, 0};
}

Objekt FluentEingabe::Beschriftung(const Control& c) {
  Objekt text;
  if (const auto* s = dynamic_cast<const ToggleSwitch*>(&c)) text = An(c) ? s->OnContent() : s->OffContent();
  if (!text.IstNull()) return text;
  const auto* inhalt = dynamic_cast<const ContentControl*>(&c);
  return inhalt ? inhalt->Content() : Objekt{};
}

std::shared_ptr<StackPanel> FluentEingabe::Kippschalter(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto pille = k->Teil(u"PART_Pille", FrameworkElement::Neu<Border>());
  pille->SetBorderThickness({1, 1, 1, 1});
  pille->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<double>(pille.get(), FrameworkElement::WidthProperty, &Breite);
  k->Binde<double>(pille.get(), FrameworkElement::HeightProperty, &Hoehe);
  k->Binde<ui::CornerRadius>(pille.get(), Border::CornerRadiusProperty, [](Control& c) { return Halb(Hoehe(c)); });
  k->Binde<ui::Pinsel>(pille.get(), Border::BackgroundProperty, &Pillenflaeche, FluentVorlagen::Farbwechsel(),
                       Schalterzustaende());
  k->Binde<ui::Pinsel>(pille.get(), Border::BorderBrushProperty, &Pillenrand, Schalterzustaende());

  auto knopf = k->Teil(u"PART_Knopf", FrameworkElement::Neu<Border>());
  knopf->SetHorizontalAlignment(HorizontalAlignment::Left);
  knopf->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<double>(knopf.get(), FrameworkElement::WidthProperty, &Knopf);
  k->Binde<double>(knopf.get(), FrameworkElement::HeightProperty, &Knopf);
  k->Binde<ui::CornerRadius>(knopf.get(), Border::CornerRadiusProperty, [](Control& c) { return Halb(Knopf(c)); });
  // Made anew for each tree, as the switch's own knob: 167 ms, eased out cubically.
  k->Binde<Thickness>(
      knopf.get(), FrameworkElement::MarginProperty, &KnopfRand,
      Uebergang<Thickness>(Zeitspanne{1'670'000}, &Interpolationen::Randmischung, &Beschleunigungen::KubischAus),
      {ToggleButton::IsCheckedProperty});
  k->Binde<ui::Pinsel>(knopf.get(), Border::BackgroundProperty, &Knopffarbe, Schalterzustaende());

  auto bahn = FrameworkElement::Neu<Grid>();
  bahn->SetVerticalAlignment(VerticalAlignment::Center);
  bahn->Children().Add(pille);
  bahn->Children().Add(knopf);

  auto inhalt = k->Teil(u"PART_Inhalt", std::make_shared<ContentPresenter>());
  inhalt->SetMargin({12, 0, 0, 0});
  inhalt->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<Objekt>(inhalt.get(), ContentPresenter::ContentProperty, &Beschriftung,
                   {ToggleButton::IsCheckedProperty, ToggleSwitch::OnContentProperty, ToggleSwitch::OffContentProperty,
                    ContentControl::ContentProperty});
  k->Binde<ui::Pinsel>(inhalt.get(), TextElement::ForegroundProperty,
                       [](Control& c) {
                         return FluentVorlagen::Pinsel(
                             c, c.IsEnabled() ? Fluent_Farben::TextPrimaer : Fluent_Farben::TextAus);
                       },
                       {UIElement::IsEnabledProperty});

  auto wurzel = FrameworkElement::Neu<StackPanel>();
  wurzel->SetOrientation(Orientation::Horizontal);
  wurzel->Children().Add(bahn);
  wurzel->Children().Add(inhalt);
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentEingabe::KippschalterVorlage() {
  // The switch takes keyboard focus like every button, so it shows the focus frame over its
  // pill and label as they do.
  static const auto v =
      ControlTemplate::Fuer<ToggleSwitch>([](ToggleSwitch&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto wurzel = FrameworkElement::Neu<Grid>();
        wurzel->Children().Add(Kippschalter(&k));
        wurzel->Children().Add(FluentVorlagen::Fokusrahmen(&k));
        return wurzel;
      });
  return v;
}

const std::shared_ptr<Style>& FluentEingabe::KippschalterStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ToggleSwitch::KlassenTyp());
    s->Setze(Control::TemplateProperty, KippschalterVorlage())
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    return s;
  }();
  return stil;
}

void FluentEingabe::Trage(Theme& theme) {
  theme.SetzeStil(&ToggleSwitch::KlassenTyp(), KippschalterStil());
  TrageRegler(theme);
}

}  // namespace varnek::ui
