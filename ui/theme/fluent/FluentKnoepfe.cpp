/*
 * Builds the templates and styles of the Fluent buttons and chooses their brushes by interaction
 * state. A style carries a template, whose builder lays out the parts and binds their properties
 * to functions that take the control and return a brush or a measure. The colour functions share
 * the state number from Von, where 1 is hover, 2 pressed, 3 disabled and anything else rest, and
 * most also ask whether the control is emphasised. A split button nests two ordinary buttons: it
 * binds their Background and Foreground, and their own surface then treats these as resting
 * colours.
 */
#include "ui/theme/fluent/FluentKnoepfe.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/DropDownButton.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/SplitButton.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/base/ToggleSplitButton.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentRand.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

using Schluessel = RessourcenSchluessel<std::shared_ptr<const Brush>>;

// IsChecked has three values, so the comparison with true leaves out both false and undetermined.
// A control that is no ToggleButton gives false.
bool Angekreuzt(const Control& c) {
  const auto* t = dynamic_cast<const ToggleButton*>(&c);
  return t && t->IsChecked() == true;
}

// Gives null for an empty pointer as well as for any other kind of brush. The result doesn't own
// the brush, so the caller has to keep the shared pointer alive while using it.
const SolidColorBrush* Voll(const std::shared_ptr<const Brush>& b) {
  return dynamic_cast<const SolidColorBrush*>(b.get());
}

// Turns the Grid into the base type, so that the template lambdas return a FrameworkElement
// pointer without spelling out a return type.
std::shared_ptr<FrameworkElement> Wurzel(const std::shared_ptr<Grid>& g) { return g; }

// A half of a split button showing the switched-on colours: its own template root's parent is
// that split button. Such a half follows the accent states, so that its text on accent stays
// readable under the pointer and while pressed.
bool AngeschalteteHaelfte(const Control& c) {
  // Two steps up the visual tree: from the half to the grid built by Teilknopf, and from there to
  // the split button. The comparison with the template root keeps out a button that merely sits in
  // some other grid below a switched-on split button. A missing parent at either step gives false.
  const Visual* raster = c.VisualParent();
  const auto* teil = raster ? dynamic_cast<const Control*>(raster->VisualParent()) : nullptr;
  return teil && teil->Vorlagenwurzel().get() == raster && FluentVorlagen::An(*teil);
}

}  // namespace

// The flag and the control's own check state are asked first; the walk up the visual tree runs
// only when both say no.
bool FluentVorlagen::Hervorgehoben(const Control& c, bool akzent) {
  return akzent || Angekreuzt(c) || AngeschalteteHaelfte(c);
}

std::shared_ptr<const Brush> FluentVorlagen::Fuellung(const Control& c, bool akzent) {
  const int zustand = Von(c);
  // At rest a switched-on half keeps its bound fill, as the accent surface keeps its own.
  akzent = akzent || AngeschalteteHaelfte(c);
  if (Hervorgehoben(c, akzent)) {
    switch (zustand) {
      case 1: return Pinsel(c, Fluent_Farben::AkzentUeber);
      case 2: return Pinsel(c, Fluent_Farben::AkzentGedrueckt);
      case 3: return Pinsel(c, Fluent_Farben::AkzentAus);
      // A checked toggle button still has the plain surface as its Background from KnopfStil, so
      // returning that would hide the checked state at rest; it takes the accent key instead. With
      // the flag set, or for a switched-on half, Background already holds the right colour, and a
      // brush set by the caller is kept.
      default: return akzent ? c.Background() : Pinsel(c, Fluent_Farben::Akzent);
    }
  }
  switch (zustand) {
    case 1: return Pinsel(c, Fluent_Farben::FlaecheUeber);
    case 2: return Pinsel(c, Fluent_Farben::FlaecheGedrueckt);
    case 3: return Pinsel(c, Fluent_Farben::FlaecheAus);
    default: return c.Background();
  }
}

// Returns a reference to one of two key objects, not a copy. Both have the same type, which the
// conditional needs in order to yield the object itself and not a temporary.
const RessourcenSchluessel<std::shared_ptr<const Brush>>& FluentVorlagen::RandFuer(const Control& c) {
  return Von(c) == 1 ? ThemeFarben::RandUeber : Fluent_Farben::Rand;
}

std::shared_ptr<const Brush> FluentVorlagen::UntenFuer(const Control& c) {
  if (Von(c) == 1) {
    auto ueber = Pinsel(c, ThemeFarben::RandUeber);
    const auto rand = Pinsel(c, Fluent_Farben::Rand);
    const auto* u = Voll(ueber);
    const auto* r = Voll(rand);
    // The hover brush is used only if it visibly differs from the normal edge. With equal colours,
    // a missing brush or one that isn't solid, the result is Fluent.RandUnten, so the lower edge
    // stays set off from the ring.
    if (u && r && u->Color() != r->Color()) return ueber;
  }
  return Pinsel(c, Fluent_Farben::RandUnten);
}

// Pressed and disabled, states 2 and 3, take the same key as the rest of the ring, so the lower
// edge no longer stands out. Only at rest and under the pointer does it get a brush of its own.
std::shared_ptr<const Brush> FluentVorlagen::Unterkante(const Control& c, bool akzent) {
  const bool hervor = Hervorgehoben(c, akzent);
  if (Von(c) >= 2) return Pinsel(c, hervor ? Fluent_Farben::AkzentRand : Fluent_Farben::Rand);
  return hervor ? Pinsel(c, Fluent_Farben::AkzentRandUnten) : UntenFuer(c);
}

std::shared_ptr<const Brush> FluentVorlagen::Textfarbe(const Control& c, bool akzent) {
  const int zustand = Von(c);
  // On an emphasised surface only the disabled state changes the text; hover and press show in the
  // fill alone.
  if (Hervorgehoben(c, akzent))
    return Pinsel(c, zustand == 3 ? Fluent_Farben::TextAufAkzentAus : Fluent_Farben::TextAufAkzent);
  if (zustand == 2) {
    std::shared_ptr<const Brush> gedrueckt;
    // This key is optional: a theme without it falls back to the secondary text colour.
    if (c.TryFindResource(&ThemeFarben::TextGedrueckt, gedrueckt)) return gedrueckt;
    return Pinsel(c, Fluent_Farben::TextSekundaer);
  }
  if (zustand == 3) return Pinsel(c, Fluent_Farben::TextAus);
  // At rest and under the pointer the control's own Foreground wins, which KnopfStil fills from a
  // theme key. The primary text colour steps in only when that value is null.
  auto eigen = c.GetValue(TextElement::ForegroundProperty);
  return eigen ? eigen : Pinsel(c, Fluent_Farben::TextPrimaer);
}

std::shared_ptr<Grid> FluentVorlagen::Schaltflaeche(VorlagenKontext* k, bool akzent, bool mitPfeil) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto wurzel = FrameworkElement::Neu<Grid>();
  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  k->Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  // The plus sign turns each captureless lambda into a plain function pointer. Two lambdas have
  // different types, and the conditional needs a common one. The flag is thus fixed when the
  // template is built, while the state is read on each evaluation.
  k->Binde<ui::Pinsel>(
      flaeche.get(), Border::BackgroundProperty,
      akzent ? +[](Control& c) { return Fuellung(c, true); } : +[](Control& c) { return Fuellung(c, false); },
      Farbwechsel(), Knopfzustaende());

  auto rand = k->Teil(u"PART_Rand", FrameworkElement::Neu<FluentRand>(4));
  k->Binde(rand.get(), FluentRand::CornerRadiusProperty, Control::CornerRadiusProperty);
  // The ring has a single thickness, taken from the top side: a BorderThickness of {1, 3, 2, 5}
  // draws a ring of 3, and the other sides have no effect.
  k->Binde<double>(rand.get(), FluentRand::DickeProperty, [](Control& c) { return c.BorderThickness().Top; },
                   {Control::BorderThicknessProperty});
  // With the flag set the control is emphasised in all states, so the ring's key is fixed. Without
  // it a toggle button or a split-button half can change sides at run time, so the binding has to
  // ask Hervorgehoben again each time.
  if (akzent) {
    k->Binde<ui::Pinsel>(
        rand.get(), FluentRand::RandProperty, [](Control& c) { return Pinsel(c, Fluent_Farben::AkzentRand); },
        Knopfzustaende());
    k->Binde<ui::Pinsel>(
        rand.get(), FluentRand::UntenProperty, [](Control& c) { return Unterkante(c, true); }, Knopfzustaende());
  } else {
    k->Binde<ui::Pinsel>(
        rand.get(), FluentRand::RandProperty,
        [](Control& c) { return Pinsel(c, Hervorgehoben(c, false) ? Fluent_Farben::AkzentRand : RandFuer(c)); },
        Knopfzustaende());
    k->Binde<ui::Pinsel>(
        rand.get(), FluentRand::UntenProperty, [](Control& c) { return Unterkante(c, false); }, Knopfzustaende());
  }

  // With the arrow, the colour goes on the wrapper, so that the chevron greys out with the text.
  std::shared_ptr<FrameworkElement> inhalt = ContentControl::Darsteller(k);
  if (mitPfeil) inhalt = DropDownButton::MitPfeil(inhalt);
  k->Binde<ui::Pinsel>(
      inhalt.get(), TextElement::ForegroundProperty,
      akzent ? +[](Control& c) { return Textfarbe(c, true); } : +[](Control& c) { return Textfarbe(c, false); },
      Farbwechsel(), Knopfzustaende());

  // All four children share the grid's only cell, so the order of adding is the stacking order:
  // the fill lies under the ring, the content above both and the focus frame on top.
  wurzel->Children().Add(flaeche);
  wurzel->Children().Add(rand);
  wurzel->Children().Add(inhalt);
  wurzel->Children().Add(Fokusrahmen(k));
  return wurzel;
}

std::shared_ptr<const Brush> FluentVorlagen::Leistenflaeche(const Control& c) {
  switch (Von(c)) {
    case 1: return Pinsel(c, Fluent_Farben::FlaecheUeber);
    case 2: return Pinsel(c, Fluent_Farben::FlaecheGedrueckt);
    case 3: return nullptr;
    // A checked button at rest looks like a pressed one. The states before it win, so it shows the
    // hover fill under the pointer and, like an unchecked one, no fill when disabled.
    default: return Angekreuzt(c) ? Pinsel(c, Fluent_Farben::FlaecheGedrueckt) : nullptr;
  }
}

// This template has no PART_Rand, so code that reads the ring must allow for its absence here.
std::shared_ptr<Grid> FluentVorlagen::Leistenknopf(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto wurzel = FrameworkElement::Neu<Grid>();
  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  k->Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BackgroundProperty, &Leistenflaeche, Farbwechsel(), Leistenzustaende());
  auto inhalt = ContentControl::Darsteller(k);
  k->Binde<ui::Pinsel>(
      inhalt.get(), TextElement::ForegroundProperty,
      [](Control& c) -> ui::Pinsel {
        // Textfarbe would be wrong here: it gives a checked button the text for accent surfaces,
        // but the toolbar never paints an accent fill. So only the disabled state replaces the
        // button's own Foreground.
        if (Von(c) == 3) return Pinsel(c, Fluent_Farben::TextAus);
        auto eigen = c.GetValue(TextElement::ForegroundProperty);
        return eigen ? eigen : Pinsel(c, Fluent_Farben::TextPrimaer);
      },
      Farbwechsel(), Leistenzustaende());
  wurzel->Children().Add(flaeche);
  wurzel->Children().Add(inhalt);
  wurzel->Children().Add(Fokusrahmen(k));
  return wurzel;
}

ui::CornerRadius FluentVorlagen::Teilecken(const Control& c, bool links) {
  const ui::CornerRadius r = c.CornerRadius();
  const double abstand = Mass(c, ThemeMasse::KlappknopfTrennerAbstand, 0);
  // The inner radius comes from this half's outer top corner and is capped at 4. With a gap of 2
  // and corners of 8 the left half becomes {8, 4, 4, 8}; a top-left corner of 3 stays 3. With no
  // gap, or a negative one, the halves touch and the inner corners are square.
  const double innen = abstand > 0 ? std::min(links ? r.TopLeft : r.TopRight, 4.0) : 0.0;
  if (links) return {r.TopLeft, innen, innen, r.BottomLeft};
  return {innen, r.TopRight, r.BottomRight, innen};
}

// A plain SplitButton fails the cast and gives false, which lets one template serve both kinds of
// split button.
bool FluentVorlagen::An(const Control& c) {
  const auto* t = dynamic_cast<const ToggleSplitButton*>(&c);
  return t && t->IsChecked();
}

std::shared_ptr<Grid> FluentVorlagen::Teilknopf(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto wurzel = FrameworkElement::Neu<Grid>();
  // The main half takes the space left over; the divider and the arrow half are as wide as their
  // bound Width.
  wurzel->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
  wurzel->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Auto()));
  wurzel->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Auto()));

  // The functions receive the split button, not the half, so An can read its IsChecked. The
  // colours land on the half's Background and Foreground, where Fuellung and Textfarbe pick them
  // up at rest.
  auto farben = [k](Button* knopf) {
    k->Binde<ui::Pinsel>(
        knopf, Control::BackgroundProperty,
        [](Control& c) { return Pinsel(c, An(c) ? ThemeFarben::UmschaltknopfAn : Fluent_Farben::Flaeche); },
        {ToggleSplitButton::IsCheckedProperty});
    k->Binde<ui::Pinsel>(
        knopf, TextElement::ForegroundProperty,
        [](Control& c) { return Pinsel(c, An(c) ? Fluent_Farben::TextAufAkzent : ThemeFarben::SchaltflaecheText); },
        {ToggleSplitButton::IsCheckedProperty});
  };

  auto haupt = k->Teil(u"PART_PrimaryButton", FrameworkElement::Neu<Button>());
  Grid::SetColumn(haupt.get(), 0);
  // KnopfStil aligns a button left and centred, which would shrink the half to its content.
  // Stretch set on the half itself makes it fill its cell.
  haupt->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  haupt->SetVerticalAlignment(VerticalAlignment::Stretch);
  k->Binde(haupt.get(), ContentControl::ContentProperty, ContentControl::ContentProperty);
  k->Binde(haupt.get(), Control::PaddingProperty, Control::PaddingProperty);
  k->Binde<ui::CornerRadius>(haupt.get(), Control::CornerRadiusProperty, [](Control& c) { return Teilecken(c, true); },
                             {Control::CornerRadiusProperty});
  farben(haupt.get());

  auto trenner = FrameworkElement::Neu<Border>();
  Grid::SetColumn(trenner.get(), 1);
  k->Binde<double>(trenner.get(), FrameworkElement::WidthProperty, [](Control& c) {
    const double abstand = Mass(c, ThemeMasse::KlappknopfTrennerAbstand, 0);
    return abstand > 0 ? abstand : 1.0;
  });
  k->Binde<ui::Pinsel>(trenner.get(), Border::BackgroundProperty, [](Control& c) -> ui::Pinsel {
    if (Mass(c, ThemeMasse::KlappknopfTrennerAbstand, 0) > 0) return nullptr;
    return Pinsel(c, ThemeFarben::KlappknopfTrenner);
  });

  auto neben = k->Teil(u"PART_SecondaryButton", FrameworkElement::Neu<Button>());
  Grid::SetColumn(neben.get(), 2);
  neben->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  neben->SetVerticalAlignment(VerticalAlignment::Stretch);
  // Clears the padding that KnopfStil would bring in, so that the chevron of 12 has the whole
  // arrow half to itself.
  neben->SetPadding({});
  auto pfeil = FrameworkElement::Neu<PathIcon>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetData(Symbole::ChevronUnten());
  neben->SetContent(pfeil);
  k->Binde<double>(neben.get(), FrameworkElement::WidthProperty,
                   [](Control& c) { return Mass(c, ThemeMasse::KlappknopfPfeilBreite, 36); });
  k->Binde<ui::CornerRadius>(neben.get(), Control::CornerRadiusProperty, [](Control& c) { return Teilecken(c, false); },
                             {Control::CornerRadiusProperty});
  farben(neben.get());

  auto fokus = Fokusrahmen(k);
  // Spans the three columns, so that the focus frame runs around the whole split button and not
  // just the main half.
  Grid::SetColumnSpan(fokus.get(), 3);
  wurzel->Children().Add(haupt);
  wurzel->Children().Add(trenner);
  wurzel->Children().Add(neben);
  wurzel->Children().Add(fokus);
  return wurzel;
}

// The local static is built on the first call and lives until the program ends, so the returned
// reference stays valid. The same holds for the other templates and styles below.
const std::shared_ptr<ControlTemplate>& FluentVorlagen::KnopfVorlage() {
  static const auto v = ControlTemplate::Fuer<ButtonBase>(
      [](ButtonBase&, VorlagenKontext& k) { return Wurzel(Schaltflaeche(&k, false, false)); });
  return v;
}
const std::shared_ptr<ControlTemplate>& FluentVorlagen::AkzentVorlage() {
  static const auto v = ControlTemplate::Fuer<ButtonBase>(
      [](ButtonBase&, VorlagenKontext& k) { return Wurzel(Schaltflaeche(&k, true, false)); });
  return v;
}
const std::shared_ptr<ControlTemplate>& FluentVorlagen::KlappknopfVorlage() {
  static const auto v = ControlTemplate::Fuer<ButtonBase>(
      [](ButtonBase&, VorlagenKontext& k) { return Wurzel(Schaltflaeche(&k, false, true)); });
  return v;
}
const std::shared_ptr<ControlTemplate>& FluentVorlagen::LeistenknopfVorlage() {
  static const auto v =
      ControlTemplate::Fuer<ButtonBase>([](ButtonBase&, VorlagenKontext& k) { return Wurzel(Leistenknopf(&k)); });
  return v;
}
const std::shared_ptr<ControlTemplate>& FluentVorlagen::TeilknopfVorlage() {
  static const auto v =
      ControlTemplate::Fuer<SplitButton>([](SplitButton&, VorlagenKontext& k) { return Wurzel(Teilknopf(&k)); });
  return v;
}

const std::shared_ptr<Style>& FluentVorlagen::KnopfStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ButtonBase::KlassenTyp());
    // Colours and measures are given as the address of a key, not as a value, because one style
    // object serves all themes and each must supply its own. The alignments are fixed values and
    // the same everywhere.
    s->Setze(Control::TemplateProperty, KnopfVorlage())
        .Setze(Control::BackgroundProperty, &Fluent_Farben::Flaeche)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::SchaltflaecheText)
        .Setze(Control::PaddingProperty, &ThemeMasse::Innenabstand)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::Eckenradius)
        .Setze(Control::BorderThicknessProperty, &ThemeMasse::Randdicke)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentVorlagen::AkzentStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ButtonBase::KlassenTyp(), KnopfStil());
    // Background has to be replaced along with the template: at rest the accent surface paints the
    // control's Background, which would otherwise be the plain fill inherited from KnopfStil.
    s->Setze(Control::TemplateProperty, AkzentVorlage())
        .Setze(Control::BackgroundProperty, &Fluent_Farben::Akzent)
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextAufAkzent);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentVorlagen::KlappknopfStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&DropDownButton::KlassenTyp(), KnopfStil());
    s->Setze(Control::TemplateProperty, KlappknopfVorlage());
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentVorlagen::LeistenknopfStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ButtonBase::KlassenTyp(), KnopfStil());
    // The measures are fixed numbers here and don't follow the theme. The border is zero to match
    // a template without a ring, and the minimum height of 28 replaces the theme's button height.
    s->Setze(Control::TemplateProperty, LeistenknopfVorlage())
        .Setze(Control::PaddingProperty, Thickness{8, 4, 8, 4})
        .Setze(Control::BorderThicknessProperty, Thickness{})
        .Setze(FrameworkElement::MarginProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::MinHeightProperty, 28.0);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentVorlagen::TeilknopfStil() {
  static const std::shared_ptr<Style> stil = [] {
    // Has no base style: the halves get their colours from Teilknopf, and the alignments of
    // KnopfStil would keep the split button from following its container.
    auto s = Style::Neu(&SplitButton::KlassenTyp());
    s->Setze(Control::TemplateProperty, TeilknopfVorlage())
        .Setze(Control::PaddingProperty, &ThemeMasse::Innenabstand)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::Eckenradius)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe);
    return s;
  }();
  return stil;
}

void FluentVorlagen::TrageKnopfStil(Theme& theme) { theme.SetzeStil(&ButtonBase::KlassenTyp(), KnopfStil()); }

void FluentVorlagen::TrageKlappknopfStile(Theme& theme) {
  // ToggleSplitButton needs no entry, as it finds the one of its base type. DropDownButton needs
  // its own, or it would get the ButtonBase style and lose its arrow.
  theme.SetzeStil(&SplitButton::KlassenTyp(), TeilknopfStil());
  theme.SetzeStil(&DropDownButton::KlassenTyp(), KlappknopfStil());
}

}  // namespace varnek::ui
