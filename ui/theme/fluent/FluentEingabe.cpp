#include "ui/theme/fluent/FluentEingabe.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/controls/base/Validation.h"
#include "ui/controls/editing/NumericUpDown.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/editing/TextBoxBase.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentRand.h"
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

const VarnekProperty<>* const feld[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                        UIElement::IsFocusedProperty, Validation::HasErrorProperty,
                                        Control::BackgroundProperty};
const VarnekProperty<>* const mehrzeilig[] = {TextBoxBase::AcceptsReturnProperty, TextBoxBase::TextWrappingProperty};

bool Fehler(const Control& c) { return c.GetValue(Validation::HasErrorProperty); }
bool Mehrzeilig(const Control& c) {
  const auto* box = dynamic_cast<const TextBoxBase*>(&c);
  return box && box->IstMehrzeilig();
}

ui::Pinsel Feldflaeche(Control& c) {
  if (!c.IsEnabled()) return FluentVorlagen::Pinsel(c, Fluent_Farben::FlaecheAus);
  if (c.HatTastaturfokus()) return FluentVorlagen::Pinsel(c, Fluent_Farben::EingabeAktiv);
  if (c.IsPointerOver()) return FluentVorlagen::Pinsel(c, Fluent_Farben::FlaecheUeber);
  return c.Background();
}

// The line's height as the theme gives it; 2 without the key. A value no height can take is 0
// (the line is hidden then).
double Fokusliniendicke(const Control& c) {
  double d = 0;
  if (!c.TryFindResource(&ThemeMasse::FokuslinieDicke, d)) return 2;
  return std::isfinite(d) && d > 0 ? d : 0;
}

ui::Visibility Fokuslinie(Control& c) {
  if (!c.HatTastaturfokus() && !Fehler(c)) return ui::Visibility::Hidden;
  double d = 0;
  if (c.TryFindResource(&ThemeMasse::FokuslinieDicke, d) && !(d > 0)) return ui::Visibility::Hidden;
  return ui::Visibility::Visible;
}

ui::Visibility Platzhaltersicht(Control& c) {
  const auto* box = dynamic_cast<const TextBoxBase*>(&c);
  if (!box) return ui::Visibility::Collapsed;
  if (box->PlatzhalterSichtbar()) return ui::Visibility::Visible;
  const auto text = box->PlaceholderText();
  return text && !text->empty() ? ui::Visibility::Hidden : ui::Visibility::Collapsed;
}

}  // namespace

std::span<const VarnekProperty<>* const> FluentEingabe::Schalterzustaende() { return schalter; }
std::span<const VarnekProperty<>* const> FluentEingabe::Feldzustaende() { return feld; }

const Uebergang<ui::Pinsel>& FluentEingabe::Eingabewechsel() {
  static const Uebergang<ui::Pinsel> u(Zeitspanne{830'000}, &Interpolationen::Pinselmischung);
  return u;
}

ui::Pinsel FluentEingabe::FeldRand(const Control& c, const RessourcenSchluessel<ui::Pinsel>& schluessel) {
  if (Fehler(c)) return FluentVorlagen::Pinsel(c, Fluent_Farben::Kritisch);
  ui::Pinsel fokus;
  if (c.HatTastaturfokus() && c.TryFindResource(&ThemeFarben::FeldRandFokus, fokus)) return fokus;
  return FluentVorlagen::Pinsel(c, schluessel);
}

std::shared_ptr<Grid> FluentEingabe::Feld(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto flaeche = FrameworkElement::Neu<Border>();
  k->Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BackgroundProperty, &Feldflaeche, Eingabewechsel(), Feldzustaende());

  auto rand = FrameworkElement::Neu<FluentRand>(4);
  k->Binde(rand.get(), FluentRand::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(
      rand.get(), FluentRand::RandProperty, [](Control& c) { return FeldRand(c, Fluent_Farben::Rand); },
      Feldzustaende());
  k->Binde<ui::Pinsel>(
      rand.get(), FluentRand::UntenProperty,
      [](Control& c) { return FeldRand(c, c.IsEnabled() ? Fluent_Farben::RandStark : Fluent_Farben::Rand); },
      Feldzustaende());

  auto platzhalter = k->Teil(u"PART_Platzhalter", FrameworkElement::Neu<TextBlock>());
  platzhalter->SetIsHitTestVisible(false);
  platzhalter->SetTextWrapping(ui::TextWrapping::NoWrap);
  platzhalter->SetTextTrimming(TextTrimming::CharacterEllipsis);
  k->Binde<TextBlock::Textzeiger>(platzhalter.get(), TextBlock::TextProperty,
                                  [](Control& c) {
                                    const auto* box = dynamic_cast<const TextBoxBase*>(&c);
                                    auto text = box ? box->PlaceholderText() : nullptr;
                                    return text ? text : TextBlock::LeererText();
                                  },
                                  {TextBoxBase::PlaceholderTextProperty});
  k->Binde(platzhalter.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
  k->Binde<ui::VerticalAlignment>(
      platzhalter.get(), FrameworkElement::VerticalAlignmentProperty,
      [](Control& c) { return Mehrzeilig(c) ? ui::VerticalAlignment::Top : ui::VerticalAlignment::Center; },
      std::span<const VarnekProperty<>* const>(mehrzeilig));
  k->Binde<text::TextAusrichtung>(platzhalter.get(), TextBlock::TextAlignmentProperty,
                                  [](Control& c) {
                                    const auto* box = dynamic_cast<const TextBoxBase*>(&c);
                                    return box ? box->TextAlignment() : text::TextAusrichtung::Anfang;
                                  },
                                  {TextBoxBase::TextAlignmentProperty});
  k->Binde<TextElement::Pinsel>(platzhalter.get(), TextElement::ForegroundProperty,
                                [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::PlatzhalterText); });
  k->Binde<ui::Visibility>(platzhalter.get(), Visual::VisibilityProperty, &Platzhaltersicht,
                           {TextBoxBase::PlatzhalterSichtbarProperty, TextBoxBase::PlaceholderTextProperty});

  auto inhalt = k->Teil(u"PART_ContentHost", FrameworkElement::Neu<ScrollViewer>());
  k->Binde(inhalt.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
  k->Binde<ui::VerticalAlignment>(
      inhalt.get(), FrameworkElement::VerticalAlignmentProperty,
      [](Control& c) { return Mehrzeilig(c) ? ui::VerticalAlignment::Stretch : ui::VerticalAlignment::Center; },
      std::span<const VarnekProperty<>* const>(mehrzeilig));

  auto linie = k->Teil(u"PART_Fokuslinie", FrameworkElement::Neu<Border>());
  linie->SetVerticalAlignment(ui::VerticalAlignment::Bottom);
  k->Binde<double>(linie.get(), FrameworkElement::HeightProperty, &Fokusliniendicke);
  k->Binde<ui::CornerRadius>(linie.get(), Border::CornerRadiusProperty,
                             [](Control& c) {
                               const ui::CornerRadius r = c.CornerRadius();
                               return ui::CornerRadius{0, 0, r.BottomRight, r.BottomLeft};
                             },
                             {Control::CornerRadiusProperty});
  k->Binde<ui::Pinsel>(
      linie.get(), Border::BackgroundProperty,
      [](Control& c) { return FluentVorlagen::Pinsel(c, Fehler(c) ? Fluent_Farben::Kritisch : Fluent_Farben::Akzent); },
      Feldzustaende());
  k->Binde<ui::Visibility>(linie.get(), Visual::VisibilityProperty, &Fokuslinie, Feldzustaende());

  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(flaeche);
  wurzel->Children().Add(rand);
  wurzel->Children().Add(platzhalter);
  wurzel->Children().Add(inhalt);
  wurzel->Children().Add(linie);
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentEingabe::FeldVorlage() {
  static const auto v = ControlTemplate::Fuer<TextBoxBase>(
      [](TextBoxBase&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Feld(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentEingabe::TextBoxBaseStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&TextBoxBase::KlassenTyp());
    s->Setze(Control::TemplateProperty, FeldVorlage())
        .Setze(Control::BackgroundProperty, &Fluent_Farben::Flaeche)
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, &ThemeMasse::FeldAbstand)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::FeldRadius)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::FeldHoehe);
    return s;
  }();
  return stil;
}

std::shared_ptr<RepeatButton> FluentEingabe::Pfeilknopf(VorlagenKontext* k, GlyphenForm form) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto knopf = FrameworkElement::Neu<RepeatButton>();
  knopf->SetFocusable(false);
  knopf->SetMargin({4, 0, 0, 0});
  knopf->SetPadding({0, 0, 0, 0});
  k->Binde<double>(knopf.get(), FrameworkElement::WidthProperty,
                   [](Control& c) { return std::min(32.0, FluentVorlagen::Mass(c, ThemeMasse::FeldHoehe, 32)); });
  auto glyphe = FrameworkElement::Neu<FluentGlyphe>();
  glyphe->SetWidth(24);
  glyphe->SetHeight(24);
  glyphe->SetForm(form);
  k->Binde<ui::Pinsel>(glyphe.get(), FluentGlyphe::FuellungProperty,
                       [](Control& c) {
                         return FluentVorlagen::Pinsel(
                             c, c.IsEnabled() ? Fluent_Farben::TextSekundaer : Fluent_Farben::TextAus);
                       },
                       {UIElement::IsEnabledProperty});
  knopf->SetContent(Objekt(std::shared_ptr<UIElement>(glyphe)));
  return knopf;
}

std::shared_ptr<DockPanel> FluentEingabe::Zahlenfeld(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto runter = k->Teil(u"PART_Runter", Pfeilknopf(k, GlyphenForm::PfeilUnten));
  auto hoch = k->Teil(u"PART_Hoch", Pfeilknopf(k, GlyphenForm::PfeilOben));
  runter->SetValue(DockPanel::DockProperty, ui::Dock::Right);
  hoch->SetValue(DockPanel::DockProperty, ui::Dock::Right);
  auto text = k->Teil(u"PART_Text", FrameworkElement::Neu<TextBox>());
  text->SetMinWidth(32);
  auto wurzel = FrameworkElement::Neu<DockPanel>();
  wurzel->Children().Add(runter);
  wurzel->Children().Add(hoch);
  wurzel->Children().Add(text);
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentEingabe::ZahlenfeldVorlage() {
  static const auto v = ControlTemplate::Fuer<NumericUpDown>(
      [](NumericUpDown&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Zahlenfeld(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentEingabe::ZahlenfeldStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&NumericUpDown::KlassenTyp());
    s->Setze(Control::TemplateProperty, ZahlenfeldVorlage());
    return s;
  }();
  return stil;
}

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
  theme.SetzeStil(&TextBoxBase::KlassenTyp(), TextBoxBaseStil());
  theme.SetzeStil(&NumericUpDown::KlassenTyp(), ZahlenfeldStil());
  theme.SetzeStil(&ToggleSwitch::KlassenTyp(), KippschalterStil());
  TrageRegler(theme);
}

}  // namespace varnek::ui
