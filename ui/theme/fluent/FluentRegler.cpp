/*
 * Builds the control trees for slider, thumb and progress bar and hands them to a theme.
 * TrageRegler registers two styles; each style sets a template, and the template calls its builder
 * (Regler, Griff or Balken) for the tree. The builders bind sizes, radii and brushes to functions
 * of the templated control, which look up theme resources and fall back to fixed measures. Regler
 * also gives its thumb the template that leads to Griff. Templates and styles are shared statics
 * made on first use.
 */
#include "ui/theme/fluent/FluentRegler.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/ProgressBar.h"
#include "ui/controls/more/Slider.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

const VarnekProperty<>* const griffzustaende[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                                  Thumb::IsDraggingProperty};

// These measures count as found, without the cap of the other templates; only a value that no
// size can take (negative, infinite, NaN) gives the fallback, as the switch's.
double Gefunden(const FrameworkElement& e, const RessourcenSchluessel<double>& schluessel, double ersatz) {
  double wert = ersatz;
  // The fallback is assigned again because the lookup may already have written an unusable value
  // into wert. Zero passes, so callers must cope with a size of 0.
  if (!e.TryFindResource(&schluessel, wert) || !std::isfinite(wert) || wert < 0) wert = ersatz;
  return wert;
}
double Griffgroesse(const Control& c) { return Gefunden(c, ThemeMasse::GriffGroesse, FluentEingabe::GriffErsatz); }
ui::CornerRadius Halb(double d) { return {d / 2, d / 2, d / 2, d / 2}; }

// The accent brush for rail, dot and indicator: the effective foreground while enabled, a fixed
// theme colour otherwise. Bindings to it therefore name IsEnabled and Foreground as the properties
// to watch.
ui::Pinsel VorneOderAus(Control& c) {
  return c.IsEnabled() ? TextElement::WirksamerVordergrund(&c) : FluentVorlagen::Pinsel(c, Fluent_Farben::AkzentAus);
}

}  // namespace

// The span refers to an array with static lifetime, so it stays valid after the call.
std::span<const VarnekProperty<>* const> FluentEingabe::Griffzustaende() { return griffzustaende; }

double FluentEingabe::Punkt(const Control& daumen) {
  const double p = Gefunden(daumen, ThemeMasse::ReglerPunkt, PunktErsatz);
  if (!(p > 0)) return 0;
  const auto* t = dynamic_cast<const Thumb*>(&daumen);
  // Dragging is tested before the pointer, since a dragged thumb is usually under the pointer too
  // and must shrink, not grow. With 12 found, the results are 10 dragged, 14 hovered and 12 at
  // rest; 1 found gives 0 when dragged. A control that is no Thumb skips this test.
  if (t && t->IsDragging()) return std::max(p - 2, 0.0);
  if (daumen.IsPointerOver()) return p + 2;
  return p;
}

// A thickness of 3 gives radii of 1.5, while a hairline of 1 keeps square ends.
ui::CornerRadius FluentEingabe::LinienRadius(double dicke) { return dicke > 1 ? Halb(dicke) : ui::CornerRadius{}; }

std::shared_ptr<DockPanel> FluentEingabe::Regler(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  // The slider supplies the track with its usual bindings; the steps below replace only the
  // thumb's template and size and the brushes of the two rails.
  std::shared_ptr<Track> bahn = Slider::Bahn(k);
  Thumb* daumen = bahn->Thumb();
  daumen->SetTemplate(GriffVorlage());
  // Width and height take the same measure that Griff halves for its radius, so 20 units give a
  // square box with corners of 10, a circle.
  k->Binde<double>(daumen, FrameworkElement::WidthProperty, &Griffgroesse);
  k->Binde<double>(daumen, FrameworkElement::HeightProperty, &Griffgroesse);
  // Written after the track's own bindings, so these win.
  k->Binde<ui::Pinsel>(bahn->SeiteZurueck(), Control::BackgroundProperty, &VorneOderAus,
                       {UIElement::IsEnabledProperty, TextElement::ForegroundProperty});
  k->Binde<ui::Pinsel>(bahn->SeiteVor(), Control::BackgroundProperty,
                       [](Control& c) {
                         return c.IsEnabled() ? c.Background() : FluentVorlagen::Pinsel(c, Fluent_Farben::RandStarkAus);
                       },
                       {UIElement::IsEnabledProperty, Control::BackgroundProperty});
  auto wurzel = FrameworkElement::Neu<DockPanel>();
  for (std::int32_t platz : {1, 2}) {
    std::shared_ptr<TickBar> striche = Slider::Teilstriche(
        k, platz, [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::TextSekundaer); });
    // Half the reserve stays free at each end: on a 200-unit bar the ticks run from 10 to 190, the
    // same span the centre of a 20-unit thumb can cover.
    striche->SetReservedSpace(StrichReserve);
    wurzel->FuegeHinzu(striche);
  }
  wurzel->FuegeHinzu(bahn);
  return wurzel;
}

std::shared_ptr<Grid> FluentEingabe::Griff(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto knopf = FrameworkElement::Neu<Border>();
  knopf->SetBorderThickness({1, 1, 1, 1});
  k->Binde<ui::CornerRadius>(knopf.get(), Border::CornerRadiusProperty,
                             [](Control& c) { return Halb(Griffgroesse(c)); });
  k->Binde<ui::Pinsel>(knopf.get(), Border::BackgroundProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::KnopfFlaeche); });
  // A brush found under GriffRand takes precedence; without one the knob uses the general border
  // colour.
  k->Binde<ui::Pinsel>(knopf.get(), Border::BorderBrushProperty, [](Control& c) {
    std::shared_ptr<const Brush> p;
    if (c.TryFindResource(&ThemeFarben::GriffRand, p)) return p;
    return FluentVorlagen::Pinsel(c, Fluent_Farben::Rand);
  });
  auto punkt = FrameworkElement::Neu<Border>();
  punkt->SetHorizontalAlignment(HorizontalAlignment::Center);
  punkt->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<double>(punkt.get(), FrameworkElement::WidthProperty, &Punkt, Griffzustaende());
  k->Binde<double>(punkt.get(), FrameworkElement::HeightProperty, &Punkt, Griffzustaende());
  // The radius is computed from Punkt again, so it needs the same watched states as width and
  // height. Otherwise a dot grown from 12 to 14 would keep corners of 6 instead of 7.
  k->Binde<ui::CornerRadius>(
      punkt.get(), Border::CornerRadiusProperty, [](Control& c) { return Halb(Punkt(c)); }, Griffzustaende());
  k->Binde<ui::Pinsel>(punkt.get(), Border::BackgroundProperty, &VorneOderAus,
                       {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, Thumb::IsDraggingProperty,
                        TextElement::ForegroundProperty});
  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(knopf);
  // Added after the knob, so the dot lies on top of the knob's filled background.
  wurzel->Children().Add(punkt);
  return wurzel;
}

std::shared_ptr<Grid> FluentEingabe::Balken(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto linie = FrameworkElement::Neu<Border>();
  linie->SetVerticalAlignment(VerticalAlignment::Center);
  // Height and radius bindings share these lambdas, so both come from the same lookup and fallback
  // and cannot drift apart.
  auto dicke = [](Control& c) { return Gefunden(c, ThemeMasse::BalkenLinie, LinieErsatz); };
  auto anzeiger = [](Control& c) { return Gefunden(c, ThemeMasse::BalkenAnzeiger, AnzeigerErsatz); };
  k->Binde<double>(linie.get(), FrameworkElement::HeightProperty, dicke);
  k->Binde<ui::CornerRadius>(linie.get(), Border::CornerRadiusProperty,
                             [dicke](Control& c) { return LinienRadius(dicke(c)); });
  k->Binde(linie.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  auto anzeige = k->Teil(u"PART_Indicator", FrameworkElement::Neu<Border>());
  // No width is bound here; left alignment makes the indicator grow from the left edge with
  // whatever width it is given.
  anzeige->SetHorizontalAlignment(HorizontalAlignment::Left);
  anzeige->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<double>(anzeige.get(), FrameworkElement::HeightProperty, anzeiger);
  // Halb rather than LinienRadius, so the indicator has round ends at every thickness above 0,
  // even at 1.
  k->Binde<ui::CornerRadius>(anzeige.get(), Border::CornerRadiusProperty,
                             [anzeiger](Control& c) { return Halb(anzeiger(c)); });
  k->Binde<ui::Pinsel>(anzeige.get(), Border::BackgroundProperty, &VorneOderAus,
                       {UIElement::IsEnabledProperty, TextElement::ForegroundProperty});
  auto spur = k->Teil(u"PART_Track", FrameworkElement::Neu<Grid>());
  // Keeps the track at least as tall as the indicator, 3 units by fallback, although the line
  // behind it may be only 1.
  k->Binde<double>(spur.get(), FrameworkElement::MinHeightProperty, anzeiger);
  spur->Children().Add(linie);
  spur->Children().Add(anzeige);
  return spur;
}

const std::shared_ptr<ControlTemplate>& FluentEingabe::ReglerVorlage() {
  // The template is created once, but its function builds a new tree from the context it receives
  // on each call, so controls share the template and not the elements.
  static const auto v = ControlTemplate::Fuer<Slider>(
      [](Slider&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Regler(&k); });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentEingabe::GriffVorlage() {
  static const auto v = ControlTemplate::Fuer<Thumb>(
      [](Thumb&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Griff(&k); });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentEingabe::BalkenVorlage() {
  static const auto v = ControlTemplate::Fuer<ProgressBar>(
      [](ProgressBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Balken(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentEingabe::ReglerStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&Slider::KlassenTyp());
    // The colours are given as resource keys, not as finished brushes. The foreground set here is
    // what VorneOderAus reads, and the background colours the rail after the thumb.
    s->Setze(Control::TemplateProperty, ReglerVorlage())
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::Akzent)
        .Setze(Control::BackgroundProperty, &Fluent_Farben::RandStark);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentEingabe::BalkenStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ProgressBar::KlassenTyp());
    // The minimum height uses the same key as the indicator's thickness, so a theme that changes
    // that measure moves both together.
    s->Setze(Control::TemplateProperty, BalkenVorlage())
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::Akzent)
        .Setze(Control::BackgroundProperty, &Fluent_Farben::RandStark)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::BalkenAnzeiger);
    return s;
  }();
  return stil;
}

void FluentEingabe::TrageRegler(Theme& theme) {
  // Styles are registered by class type. The style objects are shared statics, so every theme
  // passed in receives the same two.
  theme.SetzeStil(&Slider::KlassenTyp(), ReglerStil());
  theme.SetzeStil(&ProgressBar::KlassenTyp(), BalkenStil());
}

}  // namespace varnek::ui
