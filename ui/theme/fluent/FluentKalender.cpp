/*
 * Builds the control templates of the calendar, its month block, its day and month cells and its
 * navigation buttons, together with the styles that carry them. TrageKalenderStile enters the
 * styles in a theme; a style names its template, and the template's builder creates the elements
 * and binds their colours and measures to functions of the control. Those functions combine the
 * control's state with switches looked up in the theme, so one template can show today, selection
 * and range as fills, rings or a band. Templates and styles are function-local statics, built on
 * first use and then shared by every theme they are entered in.
 */
#include "ui/theme/fluent/FluentKalender.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/UniformGrid.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentKnoepfe.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

using T = ThemeFarben;
using M = ThemeMasse;

// Handed to the day cell's bindings for surface, band shape, ring, text colour and weight, as the
// states their results depend on. A new state read by TagFlaeche, TagText, TagRing, TagFett or
// BandZelle belongs in this list too.
const VarnekProperty<>* const tag[] = {UIElement::IsEnabledProperty,
                                       UIElement::IsPointerOverProperty,
                                       ButtonBase::IsPressedProperty,
                                       CalendarDayButton::IsTodayProperty,
                                       CalendarDayButton::IsSelectedProperty,
                                       CalendarDayButton::IsInactiveProperty,
                                       CalendarDayButton::IsBlackedOutProperty,
                                       CalendarDayButton::IsHighlightedProperty,
                                       CalendarDayButton::IsBoldedProperty};
// For the pointer layer of a day cell, whose functions ask for nothing but these four; today,
// selection and range do not touch it.
const VarnekProperty<>* const tagKurz[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                           ButtonBase::IsPressedProperty, CalendarDayButton::IsBlackedOutProperty};
// The states of a month cell, which knows neither today nor blackout but does know whether it
// contains selected days.
const VarnekProperty<>* const monat[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                         ButtonBase::IsPressedProperty, CalendarButton::IsInactiveProperty,
                                         CalendarButton::HasSelectedDaysProperty};
// The strike line depends on this one state; the rest of its condition is a theme switch.
const VarnekProperty<>* const blackout[] = {CalendarDayButton::IsBlackedOutProperty};

// A switch that is missing counts as `fehlt`.
bool Schalter(const FrameworkElement& e, const RessourcenSchluessel<bool>& s, bool fehlt) {
  // The fallback is returned whenever the lookup fails, whatever the call may have left in `an`.
  bool an = fehlt;
  return e.TryFindResource(&s, an) ? an : fehlt;
}
// In ring mode pointer, press and range are shown as borders and not as fills. Each binding pair
// below tests it in opposite ways, so that just one of the two takes the colour.
bool Ringmodus(const FrameworkElement& e) { return Schalter(e, M::KalenderZustandAlsRand, false); }
// The only one of these three switches that counts as on when the theme lacks it: without an
// entry, today is filled.
bool HeuteGefuellt(const FrameworkElement& e) { return Schalter(e, M::KalenderHeuteGefuellt, true); }
bool TitelOben(const FrameworkElement& e) { return Schalter(e, M::KalenderTitelOben, false); }

// Null for a control of another type. The state functions take any Control, so each has to test
// the result before use.
const CalendarDayButton* Tag(const Control& c) { return dynamic_cast<const CalendarDayButton*>(&c); }
const CalendarButton* Monat(const Control& c) { return dynamic_cast<const CalendarButton*>(&c); }

bool Gedrueckt(const Control& c) {
  const auto* b = dynamic_cast<const ButtonBase*>(&c);
  return b && b->IsPressed();
}

ui::CornerRadius Rund(double r) { return ui::CornerRadius{r, r, r, r}; }
double Radius(const Control& c) { return FluentVorlagen::Mass(c, M::KalenderZellRadius, 20); }
double Ring(const Control& c) { return FluentVorlagen::Mass(c, M::KalenderRingDicke, 2); }
Thickness Ueberall(double d) { return Thickness{d, d, d, d}; }

// Pressed, pointer over or none.
ui::Pinsel Zustandsfarbe(const Control& c) {
  // Press is asked before pointer: a pressed button usually lies under the pointer too, and the
  // hover colour would otherwise hide the press.
  if (Gedrueckt(c)) return FluentVorlagen::Pinsel(c, T::KalenderTagGedrueckt);
  if (c.IsPointerOver()) return FluentVorlagen::Pinsel(c, T::KalenderTagUeber);
  return nullptr;
}

// The template is set by hand because TrageKalenderStile enters no style for Kalenderknopf. The
// button is registered under its part name in the same step, and its content is left to whoever
// looks up the part.
std::shared_ptr<Kalenderknopf> Navigationsknopf(VorlagenKontext* k, const std::u16string& name) {
  auto knopf = k->Teil(name, FrameworkElement::Neu<Kalenderknopf>());
  knopf->SetTemplate(FluentVorlagen::KalenderknopfVorlage());
  return knopf;
}

}  // namespace

// The spans point at static arrays, so callers may keep them for as long as the program runs.
std::span<const VarnekProperty<>* const> FluentVorlagen::Tagzustaende() { return tag; }
std::span<const VarnekProperty<>* const> FluentVorlagen::TagzustaendeKurz() { return tagKurz; }
std::span<const VarnekProperty<>* const> FluentVorlagen::Monatszellzustaende() { return monat; }

// The first match wins: filled today, then range, then selection. A selected day inside a
// highlighted range therefore takes the range colour, unless ring mode is on. Disabled cells and
// cells without a date get no surface.
std::shared_ptr<const Brush> FluentVorlagen::TagFlaeche(const Control& c) {
  const auto* d = Tag(c);
  if (!d || !c.IsEnabled() || !d->HatDatum()) return nullptr;
  if (d->IsToday() && HeuteGefuellt(c)) return Pinsel(c, T::KalenderHeuteFlaeche);
  // In ring mode TagVorlage draws the range as a border, so a highlighted day passes on to the
  // selection test and can still be filled as selected.
  if (d->IsHighlighted() && !Ringmodus(c)) return Pinsel(c, T::KalenderBereichFlaeche);
  if (d->IsSelected()) return Pinsel(c, T::KalenderAuswahlFlaeche);
  return nullptr;
}

// Unlike the surface, every path names a colour, even for a control that is no day cell. A filled
// today comes first because its text has to stand out from that fill; blackout comes before
// selection. A selected day of another month fails the selection test and ends at
// KalenderAndererMonatText.
std::shared_ptr<const Brush> FluentVorlagen::TagText(const Control& c) {
  const auto* d = Tag(c);
  if (!d) return Pinsel(c, T::KalenderTagText);
  if (d->IsToday() && HeuteGefuellt(c)) return Pinsel(c, T::KalenderHeuteText);
  if (d->IsBlackedOut()) return Pinsel(c, T::KalenderGesperrtText);
  if (d->IsSelected() && !d->IsInactive()) return Pinsel(c, T::KalenderAuswahlText);
  // Reached by today only when the theme does not fill it; the colour then marks the day by its
  // text alone. A today shown in a neighbouring month takes the muted colour of the next test.
  if (d->IsToday() && !d->IsInactive()) return Pinsel(c, T::KalenderHeuteText);
  if (d->IsInactive()) return Pinsel(c, T::KalenderAndererMonatText);
  return Pinsel(c, T::KalenderTagText);
}

// A selected day has a ring in either look, in today's border colour if it is also a filled today.
// An unselected day gets one only if it is today and today is not filled. IsEnabled is not asked,
// so the ring does not depend on it.
std::shared_ptr<const Brush> FluentVorlagen::TagRing(const Control& c) {
  const auto* d = Tag(c);
  if (!d || !d->HatDatum()) return nullptr;
  if (d->IsSelected())
    return Pinsel(c, d->IsToday() && HeuteGefuellt(c) ? T::KalenderHeuteRand : T::KalenderAuswahlRand);
  // Starts as true and needs a successful lookup, which matches HeuteGefuellt: a theme without the
  // switch counts as filled and adds no ring.
  bool gefuellt = true;
  if (d->IsToday() && c.TryFindResource(&M::KalenderHeuteGefuellt, gefuellt) && !gefuellt)
    return Pinsel(c, T::KalenderHeuteRand);
  return nullptr;
}

// A day marked as bolded needs no switch. Selection and today each have their own, and the two do
// not mix: for a day that is both, KalenderAuswahlFett decides and KalenderHeuteFett is never
// asked, so it stays normal if only the latter is on.
bool FluentVorlagen::TagFett(const Control& c) {
  const auto* d = Tag(c);
  if (!d || !d->HatDatum()) return false;
  if (d->IsBolded()) return true;
  if (d->IsSelected() && !d->IsInactive() && Schalter(c, M::KalenderAuswahlFett, false)) return true;
  if (d->IsToday() && !d->IsSelected()) return Schalter(c, M::KalenderHeuteFett, false);
  return false;
}

// True if the cell is one piece of a continuous range band. TagVorlage then squares its corners
// and drops its side margins. A filled today is left out and keeps its own rounded shape within
// the band.
bool FluentVorlagen::BandZelle(const Control& c) {
  const auto* d = Tag(c);
  if (!d || !d->IsHighlighted() || !c.IsEnabled() || !d->HatDatum()) return false;
  if (d->IsToday() && HeuteGefuellt(c)) return false;
  return Schalter(c, M::KalenderBereichAlsBand, false);
}

// The button belongs to an outer template and `k` is that template's context, so the glyph's
// colour is worked out from the outer control and not from this button. The caller registers the
// part name.
std::shared_ptr<Kalenderknopf> FluentVorlagen::Pfeilknopf(VorlagenKontext* k, GlyphenForm form) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto knopf = FrameworkElement::Neu<Kalenderknopf>();
  knopf->SetTemplate(KalenderknopfVorlage());
  auto glyphe = FrameworkElement::Neu<FluentGlyphe>();
  glyphe->SetForm(form);
  // 20 by 20 is the glyph's design box, so FluentGlyphe draws it at scale 1. Centred in the 32 by
  // 32 button without padding, it has (32 - 20) / 2 = 6 free on each side.
  glyphe->SetWidth(20);
  glyphe->SetHeight(20);
  k->Binde<ui::Pinsel>(glyphe.get(), FluentGlyphe::FuellungProperty,
                       [](Control& c) { return Pinsel(c, T::KalenderWochentagText); });
  knopf->SetContent(glyphe);
  knopf->SetWidth(32);
  knopf->SetHeight(32);
  knopf->SetPadding(Thickness{});
  // These take effect through KalenderknopfVorlage, which binds the content's own alignment to
  // them.
  knopf->SetValue(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center);
  knopf->SetValue(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
  return knopf;
}

// The header with arrows and title above a body with weekdays and days. KalenderVorlage asks for
// the month raster as well, KalendermonatVorlage does not. The named parts are registered in the
// caller's context, and the panels for weekdays, days and months are left empty here.
std::shared_ptr<FrameworkElement> FluentVorlagen::MonatBlock(VorlagenKontext* k, bool mitMonaten) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto kopf = FrameworkElement::Neu<Grid>();
  // Four columns for three buttons, because the arrows change places. With the title on the left
  // they stand in 2 and 3 and column 0 is empty; otherwise they stand in 0 and 2 and column 3 is
  // empty. An empty Auto column takes no width, and the star column with the title gets the rest.
  for (int i = 0; i < 4; ++i)
    kopf->ColumnDefinitions().Add(
        std::make_shared<ColumnDefinition>(i == 1 ? GridLength::Star(1) : GridLength::Auto()));
  auto zurueck = k->Teil(u"PART_Zurueck", Pfeilknopf(k, GlyphenForm::PfeilLinks));
  auto titel = Navigationsknopf(k, u"PART_Titel");
  titel->SetPadding(Thickness{8, 0, 8, 0});
  titel->SetMinHeight(32);
  Grid::SetColumn(titel.get(), 1);
  auto vor = k->Teil(u"PART_Vor", Pfeilknopf(k, GlyphenForm::PfeilRechts));
  // Only the column is bound, so a theme with the other layout moves the same buttons and their
  // part names stay valid.
  k->Binde<std::int32_t>(zurueck.get(), Grid::ColumnProperty, [](Control& c) { return TitelOben(c) ? 2 : 0; });
  k->Binde<std::int32_t>(vor.get(), Grid::ColumnProperty, [](Control& c) { return TitelOben(c) ? 3 : 2; });
  k->Binde<HorizontalAlignment>(titel.get(), FrameworkElement::HorizontalAlignmentProperty, [](Control& c) {
    return TitelOben(c) ? HorizontalAlignment::Left : HorizontalAlignment::Stretch;
  });
  // Without the switch the title fills its column and its text is centred between the arrows. With
  // it, button and text both go to the left.
  k->Binde<HorizontalAlignment>(titel.get(), Control::HorizontalContentAlignmentProperty, [](Control& c) {
    return TitelOben(c) ? HorizontalAlignment::Left : HorizontalAlignment::Center;
  });
  kopf->FuegeHinzu(zurueck);
  kopf->FuegeHinzu(titel);
  kopf->FuegeHinzu(vor);

  // Size and colour are set on the panel, which draws no text itself, for the labels placed in it.
  auto wochentage = k->Teil(u"PART_Wochentage", FrameworkElement::Neu<UniformGrid>());
  wochentage->SetRows(1);
  wochentage->SetValue(TextElement::FontSizeProperty, 12.0);
  k->Binde<ui::Pinsel>(wochentage.get(), TextElement::ForegroundProperty,
                       [](Control& c) { return Pinsel(c, T::KalenderWochentagText); });
  auto tage = k->Teil(u"PART_Tage", FrameworkElement::Neu<StackPanel>());
  k->Binde<ui::Pinsel>(tage.get(), TextElement::ForegroundProperty,
                       [](Control& c) { return Pinsel(c, T::KalenderWochentagText); });
  // Weekdays and days share one element with the table role, so that the column labels belong to
  // the same table as the days.
  auto gitter = k->Teil(u"PART_Gitter", FrameworkElement::Neu<Kalendergitter>());
  gitter->Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Tabelle);
  gitter->FuegeHinzu(wochentage);
  gitter->FuegeHinzu(tage);
  auto koerper = FrameworkElement::Neu<Grid>();
  koerper->FuegeHinzu(gitter);
  // The raster lies in the same grid cell as the day table and starts hidden, so the days show
  // first. Its 4 by 3 cells hold twelve months.
  if (mitMonaten) {
    auto monate = k->Teil(u"PART_Monate", FrameworkElement::Neu<Kalenderraster>());
    monate->SetColumns(4);
    monate->SetRows(3);
    monate->SetVisibility(ui::Visibility::Hidden);
    monate->Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Tabelle);
    koerper->FuegeHinzu(monate);
  }
  auto wurzel = FrameworkElement::Neu<StackPanel>();
  wurzel->FuegeHinzu(kopf);
  wurzel->FuegeHinzu(koerper);
  return wurzel;
}

// Used by the arrows, the title and the today button. Fill and border share the colour from
// Zustandsfarbe, and ring mode decides which of them shows it.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::KalenderknopfVorlage() {
  static const auto v = ControlTemplate::Fuer<ButtonBase>([](ButtonBase&,
                                                             VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
    auto rand = FrameworkElement::Neu<Border>();
    rand->SetCornerRadius(Rund(4));
    k.Binde<ui::Pinsel>(
        rand.get(), Border::BackgroundProperty,
        [](Control& c) -> ui::Pinsel {
          // Null in ring mode, where the border binding below takes over the colour; a disabled
          // button shows neither.
          if (!c.IsEnabled() || Ringmodus(c)) return nullptr;
          return Zustandsfarbe(c);
        },
        Kalenderfarbwechsel(), Druckzustaende());
    // The thickness follows the theme and not the pointer. The border takes up its room even while
    // it has no brush, so the content does not shift when the ring appears.
    k.Binde<Thickness>(rand.get(), Border::BorderThicknessProperty,
                       [](Control& c) { return Ringmodus(c) ? Ueberall(Ring(c)) : Thickness{}; });
    k.Binde<ui::Pinsel>(
        rand.get(), Border::BorderBrushProperty,
        [](Control& c) -> ui::Pinsel {
          if (!Ringmodus(c) || !c.IsEnabled()) return nullptr;
          return Zustandsfarbe(c);
        },
        Kalenderfarbwechsel(), Druckzustaende());
    auto inhalt = ContentControl::Darsteller(&k);
    k.Binde<ui::Pinsel>(
        inhalt.get(), TextElement::ForegroundProperty,
        [](Control& c) { return Pinsel(c, c.IsEnabled() ? T::KalenderTitelText : T::KalenderGesperrtText); },
        Druckzustaende());
    k.Binde(inhalt.get(), FrameworkElement::HorizontalAlignmentProperty, Control::HorizontalContentAlignmentProperty);
    k.Binde(inhalt.get(), FrameworkElement::VerticalAlignmentProperty, Control::VerticalContentAlignmentProperty);
    k.Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
    rand->SetChild(inhalt);
    auto wurzel = FrameworkElement::Neu<Grid>();
    wurzel->FuegeHinzu(rand);
    // Added after the border, so the focus frame lies on top of fill and content.
    wurzel->FuegeHinzu(Fokusrahmen(&k));
    return wurzel;
  });
  return v;
}

// A day is built from separate layers so that its states can show together: a selected day in a
// range may have a fill, a range border and a ring at once. The colours come from TagFlaeche,
// TagRing and TagText; only the pointer layer and the range border are worked out here.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::TagVorlage() {
  static const auto v = ControlTemplate::Fuer<CalendarDayButton>(
      [](CalendarDayButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto schicht = FrameworkElement::Neu<Border>();
        // A margin of 2 on each cell leaves 4 between the shapes of two adjoining days.
        schicht->SetMargin(Ueberall(2));
        k.Binde<ui::CornerRadius>(schicht.get(), Border::CornerRadiusProperty,
                                  [](Control& c) { return Rund(Radius(c)); });
        k.Binde<ui::Pinsel>(
            schicht.get(), Border::BackgroundProperty,
            [](Control& c) -> ui::Pinsel {
              const auto* d = Tag(c);
              // A blacked-out day does not react to pointer or press. The border binding of this
              // layer repeats the test, so it holds in ring mode too.
              if (!c.IsEnabled() || Ringmodus(c) || (d && d->IsBlackedOut())) return nullptr;
              return Zustandsfarbe(c);
            },
            Kalenderfarbwechsel(), TagzustaendeKurz());
        k.Binde<Thickness>(schicht.get(), Border::BorderThicknessProperty,
                           [](Control& c) { return Ringmodus(c) ? Ueberall(Ring(c)) : Thickness{}; });
        k.Binde<ui::Pinsel>(
            schicht.get(), Border::BorderBrushProperty,
            [](Control& c) -> ui::Pinsel {
              const auto* d = Tag(c);
              if (!c.IsEnabled() || !Ringmodus(c) || (d && d->IsBlackedOut())) return nullptr;
              return Zustandsfarbe(c);
            },
            Kalenderfarbwechsel(), TagzustaendeKurz());

        auto flaeche = k.Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
        flaeche->SetMargin(Ueberall(2));
        // Square corners go with the zero side margins bound next: 0 left and right, 2 above and
        // below. Neighbouring band cells then touch without a gap and form one strip, while other
        // days keep rounded shapes with 2 all round.
        k.Binde<ui::CornerRadius>(
            flaeche.get(), Border::CornerRadiusProperty,
            [](Control& c) { return BandZelle(c) ? Rund(0) : Rund(Radius(c)); }, Tagzustaende());
        k.Binde<Thickness>(
            flaeche.get(), FrameworkElement::MarginProperty,
            [](Control& c) {
              return BandZelle(c) ? Thickness{0, 2, 0, 2} : Ueberall(2);
            },
            Tagzustaende());
        k.Binde<ui::Pinsel>(
            flaeche.get(), Border::BackgroundProperty, [](Control& c) { return TagFlaeche(c); }, Tagzustaende());
        k.Binde<Thickness>(flaeche.get(), Border::BorderThicknessProperty,
                           [](Control& c) { return Ringmodus(c) ? Ueberall(Ring(c)) : Thickness{}; });
        k.Binde<ui::Pinsel>(
            flaeche.get(), Border::BorderBrushProperty,
            [](Control& c) -> ui::Pinsel {
              // The counterpart to the range test in TagFlaeche: there the range is a fill outside
              // ring mode, here a border within it, so a highlighted day never gets both.
              const auto* d = Tag(c);
              if (d && d->IsHighlighted() && c.IsEnabled() && d->HatDatum() && Ringmodus(c))
                return Pinsel(c, T::KalenderBereichFlaeche);
              return nullptr;
            },
            Tagzustaende());

        // An element of its own, since the border of the surface below may already be taken by the
        // range. The two can thus have different colours on one day.
        auto ring = FrameworkElement::Neu<Border>();
        ring->SetMargin(Ueberall(2));
        ring->SetBorderThickness(Ueberall(2));
        k.Binde<ui::CornerRadius>(ring.get(), Border::CornerRadiusProperty, [](Control& c) { return Rund(Radius(c)); });
        // Bound without asking for ring mode, unlike the layers below: a day without a ring simply
        // gets no brush from TagRing.
        k.Binde<Thickness>(ring.get(), Border::BorderThicknessProperty, [](Control& c) { return Ueberall(Ring(c)); });
        k.Binde<ui::Pinsel>(
            ring.get(), Border::BorderBrushProperty, [](Control& c) { return TagRing(c); }, Tagzustaende());

        auto inhalt = ContentControl::Darsteller(&k);
        inhalt->SetHorizontalAlignment(HorizontalAlignment::Center);
        inhalt->SetVerticalAlignment(VerticalAlignment::Center);
        k.Binde<ui::Pinsel>(
            inhalt.get(), TextElement::ForegroundProperty, [](Control& c) { return TagText(c); }, Tagzustaende());
        // TagFett decides whether a weight is set at all, and the second function says which.
        k.Binde<std::int32_t>(
            inhalt.get(), TextElement::FontWeightProperty, [](Control& c) { return TagFett(c); },
            [](Control& c) {
              const auto* d = Tag(c);
              // The theme's own weight applies to days marked as bolded. If it is 600, a bolded
              // day gets 600, while one that is bold through selection or today gets 700.
              if (!d || !d->IsBolded()) return 700;
              std::int32_t g = 700;
              return c.TryFindResource(&M::KalenderFettGewicht, g) ? g : 700;
            },
            std::nullopt, Tagzustaende());

        // Struck through the middle of the cell, 10 in from each side. It takes no part in hit
        // testing, so the pointer reaches the day beneath it.
        auto strich = FrameworkElement::Neu<Border>();
        strich->SetHeight(1);
        strich->SetHorizontalAlignment(HorizontalAlignment::Stretch);
        strich->SetVerticalAlignment(VerticalAlignment::Center);
        strich->SetMargin(Thickness{10, 0, 10, 0});
        strich->SetValue(Visual::IsHitTestVisibleProperty, false);
        k.Binde<ui::Pinsel>(strich.get(), Border::BackgroundProperty,
                            [](Control& c) { return Pinsel(c, T::KalenderGesperrtText); });
        // A theme without the switch strikes blacked-out days through; it has to set the switch to
        // false to leave the line out.
        k.Binde<ui::Visibility>(
            strich.get(), Visual::VisibilityProperty,
            [](Control& c) {
              const auto* d = Tag(c);
              return d && d->IsBlackedOut() && Schalter(c, M::KalenderGesperrtDurchgestrichen, true)
                         ? ui::Visibility::Visible
                         : ui::Visibility::Collapsed;
            },
            std::span<const VarnekProperty<>* const>(blackout));

        // The grid has one cell, so the order of adding is the order of drawing. The pointer layer
        // goes in first and lies under the surface; the text stays above every fill, and the
        // strike line crosses the text.
        auto wurzel = FrameworkElement::Neu<Grid>();
        wurzel->FuegeHinzu(schicht);
        wurzel->FuegeHinzu(flaeche);
        wurzel->FuegeHinzu(ring);
        wurzel->FuegeHinzu(inhalt);
        wurzel->FuegeHinzu(strich);
        wurzel->FuegeHinzu(Fokusrahmen(&k));
        return wurzel;
      });
  return v;
}

// One border carries all states here, with no separate pointer layer, so fill and border each have
// to rank selection against pointer and press.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::MonatszellenVorlage() {
  static const auto v = ControlTemplate::Fuer<CalendarButton>(
      [](CalendarButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto flaeche = k.Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
        flaeche->SetMargin(Ueberall(2));
        // Half the radius of the day cells: 20 in the theme gives 10 here.
        k.Binde<ui::CornerRadius>(flaeche.get(), Border::CornerRadiusProperty,
                                  [](Control& c) { return Rund(Radius(c) / 2); });
        k.Binde<Thickness>(flaeche.get(), Border::BorderThicknessProperty,
                           [](Control& c) { return Ueberall(Ring(c)); });
        k.Binde<ui::Pinsel>(
            flaeche.get(), Border::BackgroundProperty,
            [](Control& c) -> ui::Pinsel {
              const auto* m = Monat(c);
              if (!m || !m->HatDatum() || !c.IsEnabled()) return nullptr;
              // Tested before ring mode and pointer, so a month with selected days keeps its
              // selection fill while hovered or pressed.
              if (m->HasSelectedDays()) return Pinsel(c, T::KalenderAuswahlFlaeche);
              if (Ringmodus(c)) return nullptr;
              return Zustandsfarbe(c);
            },
            Monatszellzustaende());
        k.Binde<ui::Pinsel>(
            flaeche.get(), Border::BorderBrushProperty,
            [](Control& c) -> ui::Pinsel {
              const auto* m = Monat(c);
              if (!m || !m->HatDatum() || !c.IsEnabled()) return nullptr;
              // The border ranks the other way round from the fill. In ring mode a hovered month
              // with selected days keeps KalenderAuswahlFlaeche inside but takes KalenderTagUeber
              // as its border; once the pointer leaves, the border returns to KalenderAuswahlRand.
              if (Ringmodus(c) && (Gedrueckt(c) || c.IsPointerOver())) return Zustandsfarbe(c);
              if (m->HasSelectedDays()) return Pinsel(c, T::KalenderAuswahlRand);
              return nullptr;
            },
            Monatszellzustaende());
        auto inhalt = ContentControl::Darsteller(&k);
        inhalt->SetHorizontalAlignment(HorizontalAlignment::Center);
        inhalt->SetVerticalAlignment(VerticalAlignment::Center);
        k.Binde<ui::Pinsel>(
            inhalt.get(), TextElement::ForegroundProperty,
            [](Control& c) {
              const auto* m = Monat(c);
              // Comes before selection, because the fill is dropped for a disabled month and the
              // selection's text colour would then stand on the bare calendar surface.
              if (!c.IsEnabled()) return Pinsel(c, T::KalenderGesperrtText);
              if (m && m->HasSelectedDays()) return Pinsel(c, T::KalenderAuswahlText);
              if (m && m->IsInactive()) return Pinsel(c, T::KalenderAndererMonatText);
              return Pinsel(c, T::KalenderTagText);
            },
            Monatszellzustaende());
        auto wurzel = FrameworkElement::Neu<Grid>();
        wurzel->FuegeHinzu(flaeche);
        wurzel->FuegeHinzu(inhalt);
        wurzel->FuegeHinzu(Fokusrahmen(&k));
        return wurzel;
      });
  return v;
}

// The outer border takes its look from the calendar's own properties, so KalenderStil or a value
// set on the control can change it without a new template.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::KalenderVorlage() {
  static const auto v =
      ControlTemplate::Fuer<Calendar>([](Calendar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = FrameworkElement::Neu<Border>();
        k.Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
        auto stapel = FrameworkElement::Neu<StackPanel>();
        // Starts as a raster of one cell with one month block in it.
        auto raster = k.Teil(u"PART_Raster", FrameworkElement::Neu<UniformGrid>());
        raster->SetColumns(1);
        raster->SetRows(1);
        // MonatBlock registers its parts in the calendar's context `k`, so PART_Titel, PART_Tage
        // and the rest are parts of the calendar, next to PART_Monat for the whole block.
        raster->FuegeHinzu(k.Teil(u"PART_Monat", MonatBlock(&k, true)));
        stapel->FuegeHinzu(raster);
        auto heute = Navigationsknopf(&k, u"PART_Heute");
        heute->SetPadding(Thickness{8, 0, 8, 0});
        heute->SetMinHeight(32);
        // The button spans the full width while its text stays at the left, in line with the 8 of
        // padding.
        heute->SetHorizontalAlignment(HorizontalAlignment::Stretch);
        heute->SetValue(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left);
        stapel->FuegeHinzu(heute);
        rand->SetChild(stapel);
        return rand;
      });
  return v;
}

// The block alone is the whole template. Each Kalendermonat builds it in its own context, so
// several of them can use the same part names side by side.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::KalendermonatVorlage() {
  static const auto v = ControlTemplate::Fuer<Kalendermonat>(
      [](Kalendermonat&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return MonatBlock(&k, false); });
  return v;
}

namespace {

// Entries with an address, such as &T::KalenderFlaeche, name a theme resource and not a value.
// That lets one shared style give different colours and border widths in different themes; the
// padding of 8 is fixed.
const std::shared_ptr<Style>& KalenderStil() {
  static const std::shared_ptr<Style> s = [] {
    auto stil = Style::Neu(&Calendar::KlassenTyp());
    stil->Setze(Control::TemplateProperty, FluentVorlagen::KalenderVorlage())
        .Setze(Control::BackgroundProperty, &T::KalenderFlaeche)
        .Setze(Control::BorderBrushProperty, &T::KalenderRand)
        .Setze(Control::PaddingProperty, Thickness{8, 8, 8, 8})
        .Setze(Control::BorderThicknessProperty, &M::KalenderRandDicke)
        .Setze(TextElement::ForegroundProperty, &T::KalenderTagText);
    return stil;
  }();
  return s;
}

// Carries the template alone; the colours inside come from the bindings in MonatBlock.
const std::shared_ptr<Style>& MonatsblockStil() {
  static const std::shared_ptr<Style> s = [] {
    auto stil = Style::Neu(&Kalendermonat::KlassenTyp());
    stil->Setze(Control::TemplateProperty, FluentVorlagen::KalendermonatVorlage());
    return stil;
  }();
  return s;
}

// Built on the button style, so it has to undo what would disturb a small cell: no background of
// its own because TagVorlage draws the surfaces, no padding, and a minimum height of 0 so that
// KalenderZelle alone sets the size. Width and height use the same key, which keeps the cell
// square.
const std::shared_ptr<Style>& TagStil() {
  static const std::shared_ptr<Style> s = [] {
    auto stil = Style::Neu(&CalendarDayButton::KlassenTyp(), FluentVorlagen::KnopfStil());
    stil->Setze(Control::TemplateProperty, FluentVorlagen::TagVorlage())
        .Setze(Control::BackgroundProperty, nullptr)
        .Setze(FrameworkElement::WidthProperty, &M::KalenderZelle)
        .Setze(FrameworkElement::HeightProperty, &M::KalenderZelle)
        .Setze(FrameworkElement::MinHeightProperty, 0.0)
        .Setze(Control::PaddingProperty, Thickness{})
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Center)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center);
    return stil;
  }();
  return s;
}

// Takes back the same button settings as TagStil but sets no size: the cells stretch to fill their
// places in the month raster.
const std::shared_ptr<Style>& MonatszellenStil() {
  static const std::shared_ptr<Style> s = [] {
    auto stil = Style::Neu(&CalendarButton::KlassenTyp(), FluentVorlagen::KnopfStil());
    stil->Setze(Control::TemplateProperty, FluentVorlagen::MonatszellenVorlage())
        .Setze(Control::BackgroundProperty, nullptr)
        .Setze(FrameworkElement::MinHeightProperty, 0.0)
        .Setze(Control::PaddingProperty, Thickness{})
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Stretch)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Stretch)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center);
    return stil;
  }();
  return s;
}

}  // namespace

// Each style is entered under the type it was created for. Kalenderknopf is not among them, which
// is why Navigationsknopf and Pfeilknopf set its template themselves.
void FluentVorlagen::TrageKalenderStile(Theme& theme) {
  theme.SetzeStil(&Calendar::KlassenTyp(), KalenderStil());
  theme.SetzeStil(&Kalendermonat::KlassenTyp(), MonatsblockStil());
  theme.SetzeStil(&CalendarDayButton::KlassenTyp(), TagStil());
  theme.SetzeStil(&CalendarButton::KlassenTyp(), MonatszellenStil());
}

}  // namespace varnek::ui
