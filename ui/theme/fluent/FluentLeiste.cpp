/*
 * Builds the scroll bar's look as a template and wraps it in a style that TrageLeiste enters in a
 * theme under the ScrollBar type. The template calls Leiste, which sets a dock panel in a border
 * and fills it with two buttons from Pfeil and the track from ScrollBar. The visual values are
 * mostly bindings whose functions read the scroll bar itself, so one tree serves both orientations
 * and follows the pointer and the enabled state. The small helpers at the top hold the readings
 * these bindings share.
 */
#include "ui/theme/fluent/FluentLeiste.h"

#include <algorithm>
#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/more/ScrollBar.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/FluentRegistrierung.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

// Stands for a width or height that is left to the layout: the bindings below return it for the
// direction they do not fix.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The cast is unchecked, so these helpers may only be given the control of a scroll bar's
// template.
const ScrollBar& Als(const Control& c) { return static_cast<const ScrollBar&>(c); }
bool Senkrecht(const Control& c) { return Als(c).Orientation() == Orientation::Vertical; }
// A disabled bar under the pointer does not count as active and gets neither fill nor arrows.
bool Aktiv(const Control& c) { return c.IsPointerOver() && c.IsEnabled(); }
double Dicke(const Control& c) {
  return FluentVorlagen::Mass(c, ThemeMasse::Leistendicke, FluentVorlagen::LeistendickeErsatz);
}
// Only the pointer counts here, not the enabled state: a disabled bar hides its thumb, so its
// thickness does not show.
double Griff(const Control& c) {
  return c.IsPointerOver() ? FluentVorlagen::Mass(c, ThemeMasse::GriffdickeUeber, FluentVorlagen::GriffdickeUeberErsatz)
                           : FluentVorlagen::Mass(c, ThemeMasse::Griffdicke, FluentVorlagen::GriffdickeErsatz);
}

// Over, enabled and the orientation.
const VarnekProperty<>* const leistenzustand[] = {UIElement::IsPointerOverProperty, UIElement::IsEnabledProperty,
                                                  ScrollBar::OrientationProperty};
// The array has static storage, so the span stays valid after the call.
std::span<const VarnekProperty<>* const> Leistenzustand() { return leistenzustand; }

}  // namespace

// Built on the first call and shared from then on. The builder captures nothing, so each use gets
// its own border from the same template.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::Inhaltsflaeche() {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<ContentControl>(
      [](ContentControl&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto b = FrameworkElement::Neu<Border>();
        k.Binde(b.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        b->SetChild(ContentControl::Darsteller(&k));
        return b;
      });
  return vorlage;
}

// The bindings read the control being templated, the scroll bar, and not the button. With vor
// true, a vertical bar 12 thick gets a down arrow docked at the bottom, 12 high and with its width
// left open.
std::shared_ptr<RepeatButton> FluentVorlagen::Pfeil(VorlagenKontext* k, bool vor) {
  if (!k) throw basis::ArgumentNullFehler("kontext");
  std::shared_ptr<RepeatButton> knopf = ScrollBar::Schaltflaeche();
  knopf->SetTemplate(Inhaltsflaeche());
  auto glyphe = FrameworkElement::Neu<FluentGlyphe>();
  // Both sides follow the bar's thickness, which keeps the glyph square in either orientation.
  k->Binde<double>(glyphe.get(), FrameworkElement::WidthProperty, [](Control& c) { return Dicke(c); });
  k->Binde<double>(glyphe.get(), FrameworkElement::HeightProperty, [](Control& c) { return Dicke(c); });
  k->Binde<GlyphenForm>(glyphe.get(), FluentGlyphe::FormProperty,
                        [vor](Control& c) {
                          if (Senkrecht(c)) return vor ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
                          return vor ? GlyphenForm::PfeilRechts : GlyphenForm::PfeilLinks;
                        },
                        {ScrollBar::OrientationProperty});
  k->Binde<std::shared_ptr<const Brush>>(glyphe.get(), FluentGlyphe::FuellungProperty,
                                         [](Control& c) { return Pinsel(c, Fluent_Farben::TextSekundaer); });
  knopf->SetContent(glyphe);
  // Only the visibility switches, so the button stays in the tree as the same named part while the
  // pointer comes and goes.
  k->Binde<Visibility>(
      knopf.get(), UIElement::VisibilityProperty,
      [](Control& c) { return Aktiv(c) ? Visibility::Visible : Visibility::Hidden; }, Leistenzustaende());
  k->Binde<double>(knopf.get(), FrameworkElement::WidthProperty,
                   [](Control& c) { return Senkrecht(c) ? NaN : Dicke(c); }, {ScrollBar::OrientationProperty});
  k->Binde<double>(knopf.get(), FrameworkElement::HeightProperty,
                   [](Control& c) { return Senkrecht(c) ? Dicke(c) : NaN; }, {ScrollBar::OrientationProperty});
  k->Binde<Dock>(knopf.get(), DockPanel::DockProperty,
                 [vor](Control& c) {
                   if (Senkrecht(c)) return vor ? Dock::Bottom : Dock::Top;
                   return vor ? Dock::Right : Dock::Left;
                 },
                 {ScrollBar::OrientationProperty});
  return knopf;
}

// The arrows join the dock panel before the track, which is given no dock side and takes the room
// between them.
std::shared_ptr<FrameworkElement> FluentVorlagen::Leiste(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("kontext");
  auto wurzel = FrameworkElement::Neu<Border>();
  // Without a brush the border paints no background, which is the look at rest and when disabled.
  k->Binde<std::shared_ptr<const Brush>>(
      wurzel.get(), Border::BackgroundProperty,
      [](Control& c) { return Aktiv(c) ? Pinsel(c, Fluent_Farben::LeisteFlaeche) : nullptr; }, Farbwechsel(),
      Leistenzustaende());
  // Half the thickness rounds the ends fully: 12 gives a radius of 6.
  k->Binde<CornerRadius>(wurzel.get(), Border::CornerRadiusProperty, [](Control& c) {
    const double r = Dicke(c) / 2;
    return CornerRadius{r, r, r, r};
  });
  // The thickness is fixed across the bar only; its length comes from whoever lays it out.
  k->Binde<double>(wurzel.get(), FrameworkElement::WidthProperty,
                   [](Control& c) { return Senkrecht(c) ? Dicke(c) : NaN; }, {ScrollBar::OrientationProperty});
  k->Binde<double>(wurzel.get(), FrameworkElement::HeightProperty,
                   [](Control& c) { return Senkrecht(c) ? NaN : Dicke(c); }, {ScrollBar::OrientationProperty});
  auto dock = FrameworkElement::Neu<DockPanel>();
  dock->FuegeHinzu(k->Teil(u"PART_ZeileZurueck", Pfeil(k, false)));
  dock->FuegeHinzu(k->Teil(u"PART_ZeileVor", Pfeil(k, true)));
  std::shared_ptr<Track> bahn = ScrollBar::Bahn(k);
  Thumb* daumen = bahn->Thumb();
  // The thumb is given no thickness of its own; the margin leaves it what remains. A bar of 12
  // with a thumb of 6 gives 3 on both sides, and with 8 under the pointer 2, so the thumb grows
  // evenly from its middle.
  k->Binde<Thickness>(
      daumen, FrameworkElement::MarginProperty,
      [](Control& c) {
        // Never negative, also when the theme's thumb is thicker than its bar.
        const double m = std::max(0.0, (Dicke(c) - Griff(c)) / 2);
        return Senkrecht(c) ? Thickness{m, 0, m, 0} : Thickness{0, m, 0, m};
      },
      Leistenzustand());
  k->Binde<Visibility>(
      daumen, UIElement::VisibilityProperty,
      [](Control& c) { return c.IsEnabled() ? Visibility::Visible : Visibility::Hidden; }, Leistenzustaende());
  dock->FuegeHinzu(bahn);
  wurzel->SetChild(dock);
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::Leistenvorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<ScrollBar>(
      [](ScrollBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Leiste(&k); });
  return vorlage;
}

// Each call makes a new style around the one shared template. Colour and radius are set as theme
// keys, not as fixed values.
std::shared_ptr<Style> FluentVorlagen::LeistenStil() {
  auto stil = Style::Neu(&ScrollBar::KlassenTyp());
  stil->Setze(Control::TemplateProperty, Leistenvorlage())
      .Setze(Control::ForegroundProperty, &ThemeFarben::LeisteGriff)
      .Setze(Control::CornerRadiusProperty, &ThemeMasse::GriffRadius);
  return stil;
}

void FluentVorlagen::TrageLeiste(Theme& theme) { theme.SetzeStil(&ScrollBar::KlassenTyp(), LeistenStil()); }

}  // namespace varnek::ui
