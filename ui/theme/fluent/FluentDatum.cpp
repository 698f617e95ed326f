/*
 * Builds the element trees and styles of the date field, the date-and-time field and the time
 * field, and the text colour of the segment field. A style carries its template; the template's
 * builder makes a new tree for each control, names the parts the control looks for and binds
 * colours and measures to functions that read the control and its theme. The small helpers at the
 * top make the pieces the trees share. Templates and styles are created on first use and then
 * shared, so nothing belonging to one control may be kept in them. The two registration functions
 * at the end put the styles into a theme.
 */
#include "ui/theme/fluent/FluentDatum.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/Validation.h"
#include "ui/controls/editing/DatePicker.h"
#include "ui/controls/editing/DateTimePicker.h"
#include "ui/controls/editing/Segmentfeld.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/editing/TimePicker.h"
#include "ui/graphics/Brush.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentEingabe.h"
#include "ui/theme/fluent/FluentRand.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

// The properties after which a bound colour or visibility is computed again. A state that a
// binding function reads but that is not listed would leave the old value standing. The two lists
// differ in the last entry, because each picker has its own property for the focus of its
// segments.
const VarnekProperty<>* const datumszustaende[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                                   DateTimePicker::SegmentFokusProperty};
const VarnekProperty<>* const zeitzustaende[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                                 TimePicker::SegmentFokusProperty};

// Also refuses NaN, infinity and negative values; 0 passes.
bool Endlich(double v) { return std::isfinite(v) && v >= 0; }

// Theme.FeldAbstand as found: the fallback only without the key.
Thickness Feldabstand(const FrameworkElement& e) {
  // A value found in the theme is returned unchecked. DatumFeldAbstand filters it side by side
  // before it becomes the padding of the text box.
  Thickness t;
  if (e.TryFindResource(&ThemeMasse::FeldAbstand, t)) return t;
  return {10, 5, 6, 6};
}

bool Fehler(const Control& c) { return c.GetValue(Validation::HasErrorProperty); }

// The result depends on IsEnabled, so a binding that uses this must list IsEnabledProperty among
// its triggers.
ui::Pinsel Aktiv(Control& c, const RessourcenSchluessel<ui::Pinsel>& an, const RessourcenSchluessel<ui::Pinsel>& aus) {
  return FluentVorlagen::Pinsel(c, c.IsEnabled() ? an : aus);
}

// Fills the hit zone of the glyph button even where nothing shows.
const ui::Pinsel& Durchsichtig() {
  static const ui::Pinsel p = std::make_shared<SolidColorBrush>(Color{0x00, 0xFF, 0xFF, 0xFF});
  return p;
}

// The background and edge of the date-and-time and time fields.
void Feldflaeche(VorlagenKontext& k, Grid& wurzel, const VarnekProperty<bool>* fokus,
                 std::span<const VarnekProperty<>* const> zustaende) {
  auto flaeche = FrameworkElement::Neu<Border>();
  k.Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  // The lambda runs long after this function has returned, so it copies the property pointer
  // instead of referring to the parameter.
  k.Binde<ui::Pinsel>(
      flaeche.get(), Border::BackgroundProperty,
      [fokus](Control& c) {
        // The order decides the mixed cases: disabled beats focus and focus beats hover. A field
        // that is both focused and hovered gets EingabeAktiv.
        if (!c.IsEnabled()) return FluentVorlagen::Pinsel(c, Fluent_Farben::FlaecheAus);
        if (c.GetValue(fokus)) return FluentVorlagen::Pinsel(c, Fluent_Farben::EingabeAktiv);
        if (c.IsPointerOver()) return FluentVorlagen::Pinsel(c, Fluent_Farben::FlaecheUeber);
        return FluentVorlagen::Pinsel(c, Fluent_Farben::Flaeche);
      },
      FluentVorlagen::Feldfarbwechsel(), zustaende);
  auto rand = FrameworkElement::Neu<FluentRand>();
  k.Binde(rand.get(), FluentRand::CornerRadiusProperty, Control::CornerRadiusProperty);
  // This colour reads no state of the control, so the binding names no trigger.
  k.Binde<ui::Pinsel>(rand.get(), FluentRand::RandProperty,
                      [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::Rand); });
  // The lower edge is stronger while the field is enabled. When disabled it takes the same colour
  // as the rest of the edge, and the frame looks even all round.
  k.Binde<ui::Pinsel>(rand.get(), FluentRand::UntenProperty,
                      [](Control& c) { return Aktiv(c, Fluent_Farben::RandStark, Fluent_Farben::Rand); },
                      {UIElement::IsEnabledProperty});
  // Later children of the grid are drawn over earlier ones: first the fill, then the edge. The
  // callers run this before they add their own content, or the fill would cover it.
  wurzel.Children().Add(flaeche);
  wurzel.Children().Add(rand);
}

// The accent line at the bottom of a focused field. It lies over the content, so it takes no part
// in hit testing and clicks reach what is beneath.
std::shared_ptr<Border> Fokuslinie(VorlagenKontext& k, const VarnekProperty<bool>* fokus,
                                   std::span<const VarnekProperty<>* const> zustaende) {
  auto linie = k.Teil(u"PART_Fokuslinie", FrameworkElement::Neu<Border>());
  linie->SetVerticalAlignment(ui::VerticalAlignment::Bottom);
  linie->SetIsHitTestVisible(false);
  k.Binde<double>(linie.get(), FrameworkElement::HeightProperty,
                  [](Control& c) { return FluentVorlagen::Datumsfokuslinie(c); });
  k.Binde<ui::CornerRadius>(linie.get(), Border::CornerRadiusProperty,
                            [](Control& c) {
                              // Only the lower corners are taken over, so the line follows the
                              // rounded bottom of the field: a radius of 4 all round gives {0, 0,
                              // 4, 4}.
                              const ui::CornerRadius r = c.CornerRadius();
                              return ui::CornerRadius{0, 0, r.BottomRight, r.BottomLeft};
                            },
                            {Control::CornerRadiusProperty});
  k.Binde<ui::Pinsel>(linie.get(), Border::BackgroundProperty,
                      [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::Akzent); });
  k.Binde<ui::Visibility>(
      linie.get(), Visual::VisibilityProperty,
      [fokus](Control& c) {
        // A theme can switch the line off with a thickness of 0. Hidden rather than Collapsed
        // keeps the line's place in the layout, so gaining or losing focus moves nothing.
        return c.GetValue(fokus) && FluentVorlagen::Datumsfokuslinie(c) > 0 ? ui::Visibility::Visible
                                                                            : ui::Visibility::Hidden;
      },
      zustaende);
  return linie;
}

// The button that opens the popup, shared by the three fields; they differ in the template passed
// in and in where they place it.
std::shared_ptr<Button> Klappknopf(VorlagenKontext& k, const std::shared_ptr<ControlTemplate>& vorlage) {
  auto knopf = k.Teil(u"PART_Knopf", FrameworkElement::Neu<Button>());
  // A click on the button must not take the keyboard focus out of the field.
  knopf->SetFocusable(false);
  knopf->SetTemplate(vorlage);
  knopf->SetPadding({0, 0, 0, 0});
  knopf->SetValue(Control::HorizontalContentAlignmentProperty, ui::HorizontalAlignment::Center);
  knopf->SetValue(Control::VerticalContentAlignmentProperty, ui::VerticalAlignment::Center);
  k.Binde<double>(knopf.get(), FrameworkElement::WidthProperty,
                  [](Control& c) { return FluentVorlagen::Datumsknopfbreite(c); });
  return knopf;
}

void Klappenabstand(VorlagenKontext& k, Popup& klappe) {
  // The offset is bound instead of set once, so it is looked up for the control that owns the
  // popup.
  k.Binde<double>(&klappe, Popup::VerticalOffsetProperty,
                  [](Control& c) { return FluentVorlagen::Datumsklappenabstand(c); });
}

// The place where the date-and-time and time pickers show their segments. The margin is left to
// the caller, since the neighbours differ.
std::shared_ptr<Segmentfeld> Segmentfeldteil(VorlagenKontext& k) {
  auto segmente = k.Teil(u"PART_Segmente", Segmentfeld::Neu());
  segmente->SetVerticalAlignment(ui::VerticalAlignment::Center);
  segmente->SetHorizontalAlignment(ui::HorizontalAlignment::Left);
  return segmente;
}

}  // namespace

ui::CornerRadius FluentVorlagen::DatumRadius(const FrameworkElement& element) {
  ui::CornerRadius r{8, 8, 8, 8};
  // Falls back as a whole: without the key, or with a single unusable corner, all four become 8.
  // {4, −1, 4, 4} therefore gives {8, 8, 8, 8} and not a mix.
  if (!element.TryFindResource(&ThemeMasse::DatumsklappeRadius, r)) return {8, 8, 8, 8};
  if (!Endlich(r.TopLeft) || !Endlich(r.TopRight) || !Endlich(r.BottomRight) || !Endlich(r.BottomLeft))
    return {8, 8, 8, 8};
  // Usable corners are capped one by one, so uneven radii stay uneven below the limit.
  return {std::min(r.TopLeft, HoechstesMass), std::min(r.TopRight, HoechstesMass),
          std::min(r.BottomRight, HoechstesMass), std::min(r.BottomLeft, HoechstesMass)};
}

double FluentVorlagen::Datumsknopfbreite(const FrameworkElement& e) {
  return Mass(e, ThemeMasse::DatumsfeldKnopfBreite, 32);
}
double FluentVorlagen::Datumsdrehbreite(const FrameworkElement& e) {
  // Keeps the arrow buttons usable under odd theme values: 5 becomes 12 and 100 becomes 64.
  return std::clamp(Mass(e, ThemeMasse::DatumsfeldDrehknopfBreite, 24), 12.0, 64.0);
}
double FluentVorlagen::Datumsfokuslinie(const FrameworkElement& e) { return Mass(e, ThemeMasse::FokuslinieDicke, 2); }
double FluentVorlagen::Datumsklappenabstand(const FrameworkElement& e) {
  return Mass(e, ThemeMasse::DatumsklappeAbstand, 4);
}
double FluentVorlagen::Zeitklappenbreite(const FrameworkElement& e) {
  // The time popup uses this as its width, the date-and-time popup as its least width. 50 in the
  // theme becomes 120, and 2000 becomes 1000.
  return std::clamp(Mass(e, ThemeMasse::ZeitklappeBreite, 242), 120.0, 1000.0);
}

// The text box padding, with room on the right for what lies over the box: the button and, on an
// error, 22 for the symbol. With the fallback values the right side is 6 + 32 = 38, and 60 with an
// error. The 22 covers the symbol's 14 and a gap of 4 on either side.
Thickness FluentVorlagen::DatumFeldAbstand(const Control& c) {
  const Thickness t = Feldabstand(c);
  // An unusable side becomes 0 by itself and the other sides keep their values, unlike the radius,
  // which is replaced as a whole.
  const auto seite = [](double v) { return Endlich(v) ? std::min(v, HoechstesMass) : 0.0; };
  return {seite(t.Left), seite(t.Top), seite(t.Right) + Datumsknopfbreite(c) + (Fehler(c) ? 22 : 0), seite(t.Bottom)};
}

// The surface of all three popups. The functions bound here take the field as their control, so
// the popup follows the resources of the field it belongs to.
std::shared_ptr<Border> FluentVorlagen::DatumKlappenflaeche(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto flaeche = FrameworkElement::Neu<Border>();
  flaeche->SetBorderThickness({1, 1, 1, 1});
  k->Binde<ui::CornerRadius>(flaeche.get(), Border::CornerRadiusProperty, [](Control& c) { return DatumRadius(c); });
  k->Binde<Thickness>(flaeche.get(), Border::BorderThicknessProperty, [](Control& c) {
    bool schatten = true;
    // The flag is set back to true when the lookup fails, so a theme without the key gets the
    // shadow look.
    if (!c.TryFindResource(&ThemeMasse::DatumsklappeSchatten, schatten)) schatten = true;
    // The shadow is suggested by a thicker lower edge: {1, 1, 1, 2} with it, {1, 1, 1, 1} without.
    return Thickness{1, 1, 1, schatten ? 2.0 : 1.0};
  });
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BackgroundProperty,
                       [](Control& c) { return Pinsel(c, ThemeFarben::DatumsklappeFlaeche); });
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BorderBrushProperty,
                       [](Control& c) { return Pinsel(c, ThemeFarben::DatumsklappeRand); });
  return flaeche;
}

std::shared_ptr<ControlTemplate> FluentVorlagen::KlappKnopfVorlage(const themeschluessel::Form& symbol,
                                                                   std::shared_ptr<const PathGeometry> ersatz) {
  // The template keeps the address of the key, not a copy, so the key must live as long as the
  // template; the callers in this file pass members of ThemeMasse. The fallback shape is held by
  // shared ownership.
  return ControlTemplate::Fuer<ButtonBase>(
      [schluessel = &symbol, ersatz](ButtonBase&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto flaeche = FrameworkElement::Neu<Border>();
        // The highlight is smaller than the button: at a width of 32 it is 26 wide.
        flaeche->SetMargin({3, 3, 3, 3});
        flaeche->SetCornerRadius({4, 4, 4, 4});
        k.Binde<ui::Pinsel>(
            flaeche.get(), Border::BackgroundProperty,
            [](Control& c) {
              const auto& b = static_cast<const ButtonBase&>(c);
              // Pressed is asked before hover because a pressed button is usually under the
              // pointer as well. A disabled button shows neither and stays transparent.
              if (b.IsEnabled() && b.IsPressed()) return Pinsel(c, ThemeFarben::ZeileGewaehltUeber);
              if (b.IsEnabled() && b.IsPointerOver()) return Pinsel(c, ThemeFarben::ZeileUeber);
              return Durchsichtig();
            },
            Feldfarbwechsel(), Druckzustaende());
        auto bild = FrameworkElement::Neu<PathIcon>();
        bild->SetWidth(16);
        bild->SetHeight(16);
        bild->SetHorizontalAlignment(ui::HorizontalAlignment::Center);
        bild->SetVerticalAlignment(ui::VerticalAlignment::Center);
        k.Binde<PathIcon::Geometrie>(bild.get(), PathIcon::DataProperty, [schluessel, ersatz](Control& c) {
          std::shared_ptr<const PathGeometry> form;
          // A key that is present but holds no shape counts as not found, so the button still
          // shows the fallback symbol.
          if (c.TryFindResource(schluessel, form) && form) return PathIcon::Geometrie(form);
          return PathIcon::Geometrie(ersatz);
        });
        k.Binde<TextElement::Pinsel>(
            bild.get(), PathIcon::ForegroundProperty,
            [](Control& c) { return Aktiv(c, Fluent_Farben::TextSekundaer, Fluent_Farben::TextAus); },
            {UIElement::IsEnabledProperty});
        auto wurzel = FrameworkElement::Neu<Grid>();
        // The fill goes in first so that the symbol is drawn on top of it.
        wurzel->Children().Add(flaeche);
        wurzel->Children().Add(bild);
        return wurzel;
      });
}

// Used by the date field and the date-and-time field alike; the time field has its own, with the
// clock as fallback.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::DatumsknopfVorlage() {
  static const auto v = KlappKnopfVorlage(ThemeMasse::DatumsfeldKnopfSymbol, Symbole::Kalender());
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::ZeitknopfVorlage() {
  static const auto v = KlappKnopfVorlage(ThemeMasse::ZeitfeldKnopfSymbol, Symbole::Uhr());
  return v;
}

std::span<const VarnekProperty<>* const> FluentVorlagen::Datumszustaende() { return datumszustaende; }
std::span<const VarnekProperty<>* const> FluentVorlagen::Zeitzustaende() { return zeitzustaende; }

// Here the text box fills the grid and is itself the face of the field; the other parts are laid
// over it. That is why this tree uses neither Feldflaeche nor Fokuslinie.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::DatumsfeldVorlage() {
  static const auto v = ControlTemplate::Fuer<DatePicker>([](DatePicker&,
                                                             VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
    auto text = k.Teil(u"PART_Text", FrameworkElement::Neu<TextBox>());
    // The padding grows when an error appears, so the error property has to trigger it; otherwise
    // the text would run under the symbol.
    k.Binde<Thickness>(text.get(), Control::PaddingProperty, [](Control& c) { return DatumFeldAbstand(c); },
                       {Validation::HasErrorProperty});

    auto platzhalter = k.Teil(u"PART_Platzhalter", FrameworkElement::Neu<TextBlock>());
    // The placeholder lies over the text box, and a click on it has to reach the box.
    platzhalter->SetIsHitTestVisible(false);
    platzhalter->SetVerticalAlignment(ui::VerticalAlignment::Center);
    platzhalter->SetHorizontalAlignment(ui::HorizontalAlignment::Left);
    k.Binde(platzhalter.get(), TextBlock::TextProperty, DatePicker::PlatzhalterAnzeigeProperty);
    // Starts 1 to the right of the text padding, at 11 with the fallback values, and ends before
    // the button. It reads just the left side of the padding, which an error does not change, so
    // no trigger is needed.
    k.Binde<Thickness>(platzhalter.get(), FrameworkElement::MarginProperty, [](Control& c) {
      return Thickness{DatumFeldAbstand(c).Left + 1, 0, Datumsknopfbreite(c), 0};
    });
    k.Binde<TextElement::Pinsel>(
        platzhalter.get(), TextElement::ForegroundProperty,
        [](Control& c) { return Aktiv(c, Fluent_Farben::TextSekundaer, Fluent_Farben::TextAus); },
        {UIElement::IsEnabledProperty});
    k.Binde<ui::Visibility>(
        platzhalter.get(), Visual::VisibilityProperty,
        [](Control& c) {
          // The picker itself decides whether the placeholder shows. The three properties below
          // are what makes the question be asked again.
          return static_cast<DatePicker&>(c).PlatzhalterSichtbar() ? ui::Visibility::Visible : ui::Visibility::Hidden;
        },
        {DatePicker::TextProperty, DatePicker::TextfeldFokusProperty, DatePicker::PlatzhalterAnzeigeProperty});

    auto fehler = k.Teil(u"PART_Fehlersymbol", FrameworkElement::Neu<PathIcon>());
    fehler->SetWidth(14);
    fehler->SetHeight(14);
    fehler->SetHorizontalAlignment(ui::HorizontalAlignment::Right);
    fehler->SetVerticalAlignment(ui::VerticalAlignment::Center);
    fehler->SetIsHitTestVisible(false);
    fehler->SetData(Symbole::Fehler());
    // Sits 4 to the left of the button: with a button of 32 it covers the strip from 36 to 50,
    // measured from the right edge, inside the room DatumFeldAbstand keeps free.
    k.Binde<Thickness>(fehler.get(), FrameworkElement::MarginProperty, [](Control& c) {
      return Thickness{0, 0, Datumsknopfbreite(c) + 4, 0};
    });
    k.Binde<TextElement::Pinsel>(fehler.get(), PathIcon::ForegroundProperty,
                                 [](Control& c) { return Pinsel(c, Fluent_Farben::Kritisch); });
    k.Binde<ui::Visibility>(fehler.get(), Visual::VisibilityProperty,
                            [](Control& c) { return Fehler(c) ? ui::Visibility::Visible : ui::Visibility::Collapsed; },
                            {Validation::HasErrorProperty});

    auto knopf = Klappknopf(k, DatumsknopfVorlage());
    knopf->SetHorizontalAlignment(ui::HorizontalAlignment::Right);
    // Lifts the lower end of the button by the thickness of the focus line, so the button does not
    // cover the line.
    k.Binde<Thickness>(knopf.get(), FrameworkElement::MarginProperty, [](Control& c) {
      return Thickness{0, 0, 0, Datumsfokuslinie(c)};
    });

    // The picker builds the popup's content; this theme supplies just the surface around it and
    // the distance to the field.
    auto klappe = DatePicker::Klappe(&k, DatumKlappenflaeche(&k));
    Klappenabstand(k, *klappe);

    auto wurzel = FrameworkElement::Neu<Grid>();
    // The text box comes first because it fills the whole cell: added later, it would be drawn
    // over the placeholder, the symbol and the button.
    wurzel->Children().Add(text);
    wurzel->Children().Add(platzhalter);
    wurzel->Children().Add(fehler);
    wurzel->Children().Add(knopf);
    wurzel->Children().Add(klappe);
    return wurzel;
  });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::DatumZeitVorlage() {
  static const auto v = ControlTemplate::Fuer<DateTimePicker>(
      [](DateTimePicker&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto wurzel = FrameworkElement::Neu<Grid>();
        // Has to come before the row of parts is added, so that fill and edge lie behind them.
        Feldflaeche(k, *wurzel, DateTimePicker::SegmentFokusProperty, Datumszustaende());

        auto haken = k.Teil(u"PART_Haken", FrameworkElement::Neu<CheckBox>());
        haken->SetVerticalAlignment(ui::VerticalAlignment::Center);
        // With no least width and no padding, the check box takes no more room than it needs in
        // front of the segments.
        haken->SetMinWidth(0);
        haken->SetPadding({0, 0, 0, 0});
        haken->SetValue(DockPanel::DockProperty, ui::Dock::Left);
        k.Binde<Thickness>(haken.get(), FrameworkElement::MarginProperty, [](Control& c) {
          // 2 less than the field's left padding: 8 with the fallback of 10.
          return Thickness{Feldabstand(c).Left - 2, 0, 0, 0};
        });

        auto knopf = Klappknopf(k, DatumsknopfVorlage());
        knopf->SetValue(DockPanel::DockProperty, ui::Dock::Right);

        auto runter = k.Teil(u"PART_Runter", FluentEingabe::Pfeilknopf(&k, GlyphenForm::PfeilUnten));
        runter->SetMargin({0, 2, 2, 4});
        runter->SetValue(DockPanel::DockProperty, ui::Dock::Right);
        // Its right margin is 0 where the down arrow has 2, so the two arrows stand directly next
        // to each other.
        auto hoch = k.Teil(u"PART_Hoch", FluentEingabe::Pfeilknopf(&k, GlyphenForm::PfeilOben));
        hoch->SetMargin({0, 2, 0, 4});
        hoch->SetValue(DockPanel::DockProperty, ui::Dock::Right);
        // Both arrows share one width. The function is given the picker as its control, not the
        // arrow button.
        for (auto* dreh : {runter.get(), hoch.get()})
          k.Binde<double>(dreh, FrameworkElement::WidthProperty, [](Control& c) { return Datumsdrehbreite(c); });

        auto segmente = Segmentfeldteil(k);
        k.Binde<Thickness>(segmente.get(), FrameworkElement::MarginProperty, [](Control& c) {
          return Thickness{Feldabstand(c).Left, 0, 4, 0};
        });

        auto leiste = FrameworkElement::Neu<DockPanel>();
        // A dock panel hands out its edges in child order. From the right this gives the popup
        // button, then down, then up, so the eye reads segments, up, down, button. The segments
        // come last and get the room the others leave.
        leiste->Children().Add(haken);
        leiste->Children().Add(knopf);
        leiste->Children().Add(runter);
        leiste->Children().Add(hoch);
        leiste->Children().Add(segmente);
        wurzel->Children().Add(leiste);
        // Added after the row, so the line is drawn over the lower end of the buttons.
        wurzel->Children().Add(Fokuslinie(k, DateTimePicker::SegmentFokusProperty, Datumszustaende()));

        auto flaeche = DatumKlappenflaeche(&k);
        // A least width, not a fixed one: the popup may grow when its content needs more.
        k.Binde<double>(flaeche.get(), FrameworkElement::MinWidthProperty,
                        [](Control& c) { return Zeitklappenbreite(c); });
        auto klappe = DateTimePicker::Klappe(&k, flaeche);
        Klappenabstand(k, *klappe);
        wurzel->Children().Add(klappe);
        return wurzel;
      });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::ZeitfeldVorlage() {
  static const auto v = ControlTemplate::Fuer<TimePicker>([](TimePicker&,
                                                             VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
    auto wurzel = FrameworkElement::Neu<Grid>();
    Feldflaeche(k, *wurzel, TimePicker::SegmentFokusProperty, Zeitzustaende());

    auto segmente = Segmentfeldteil(k);
    // There is no dock panel in this tree; the button lies over the right end of the grid. The
    // right margin keeps the segments out from under it: 10 on the left and 32 on the right with
    // the fallback values.
    k.Binde<Thickness>(segmente.get(), FrameworkElement::MarginProperty, [](Control& c) {
      return Thickness{Feldabstand(c).Left, 0, Datumsknopfbreite(c), 0};
    });
    wurzel->Children().Add(segmente);

    auto knopf = Klappknopf(k, ZeitknopfVorlage());
    knopf->SetHorizontalAlignment(ui::HorizontalAlignment::Right);
    k.Binde<Thickness>(knopf.get(), FrameworkElement::MarginProperty, [](Control& c) {
      return Thickness{0, 0, 0, Datumsfokuslinie(c)};
    });
    wurzel->Children().Add(knopf);
    wurzel->Children().Add(Fokuslinie(k, TimePicker::SegmentFokusProperty, Zeitzustaende()));

    auto flaeche = DatumKlappenflaeche(&k);
    // The width is fixed here, unlike in the date-and-time popup, so the content has to fit into
    // it.
    k.Binde<double>(flaeche.get(), FrameworkElement::WidthProperty, [](Control& c) { return Zeitklappenbreite(c); });
    auto klappe = TimePicker::Klappe(&k, flaeche);
    Klappenabstand(k, *klappe);
    wurzel->Children().Add(klappe);
    return wurzel;
  });
  return v;
}

// Colours and measures are set as keys, not values, so one style object serves each theme and the
// lookup happens at the element. No corner radius is set, because nothing in the date field's
// template binds to it.
const std::shared_ptr<Style>& FluentVorlagen::DatumsfeldStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&DatePicker::KlassenTyp());
    s->Setze(Control::TemplateProperty, DatumsfeldVorlage())
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::FeldHoehe);
    return s;
  }();
  return stil;
}

// Sets the text colour and no template; it applies to the segment fields inside the date-and-time
// and the time picker.
const std::shared_ptr<Style>& FluentVorlagen::SegmentfeldStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&Segmentfeld::KlassenTyp());
    s->Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer);
    return s;
  }();
  return stil;
}

// The corner radius must be set here: the fill, the edge and the focus line of the template take
// theirs from the control.
const std::shared_ptr<Style>& FluentVorlagen::DatumZeitStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&DateTimePicker::KlassenTyp());
    s->Setze(Control::TemplateProperty, DatumZeitVorlage())
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::FeldRadius)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::FeldHoehe);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentVorlagen::ZeitfeldStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&TimePicker::KlassenTyp());
    s->Setze(Control::TemplateProperty, ZeitfeldVorlage())
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::FeldRadius)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::FeldHoehe);
    return s;
  }();
  return stil;
}

// Also registers the segment field, which the time picker uses too. TrageZeitStile does not repeat
// that, so a theme with a time field needs both calls; their order does not matter.
void FluentVorlagen::TrageDatumsfeldStile(Theme& theme) {
  theme.SetzeStil(&DatePicker::KlassenTyp(), DatumsfeldStil());
  theme.SetzeStil(&Segmentfeld::KlassenTyp(), SegmentfeldStil());
  theme.SetzeStil(&DateTimePicker::KlassenTyp(), DatumZeitStil());
}

void FluentVorlagen::TrageZeitStile(Theme& theme) { theme.SetzeStil(&TimePicker::KlassenTyp(), ZeitfeldStil()); }

}  // namespace varnek::ui
