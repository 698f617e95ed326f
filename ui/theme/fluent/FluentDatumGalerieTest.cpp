// The date, date-and-time and time fields on a headless window for a person to look at: the
// Fluent templates and the controls' own, light and dark; at rest, with a highlighted part,
// empty, disabled, read-only, with an error and in en-US. A few pixels check what the eye sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/Validation.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Datumsseite.h"

namespace varnek::ui {
namespace {

using test::RichteSegmenteEin;

DatumZeit D(int j, int m, int t, int h = 0, int mi = 0) { return *DatumZeit::Aus(j, m, t, h, mi); }

std::uint32_t Argb(const std::shared_ptr<const Brush>& b) {
  const auto* s = dynamic_cast<const SolidColorBrush*>(b.get());
  if (!s) return 0;
  const Color c = s->Color();
  return static_cast<std::uint32_t>(c.A) << 24 | static_cast<std::uint32_t>(c.R) << 16 |
         static_cast<std::uint32_t>(c.G) << 8 | c.B;
}

// One sheet: a label column and a column of fields; `fluent` false puts the controls' own
// templates on the pickers (the cells inside keep the theme's styles).
struct Blatt {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<Grid> Raster = FrameworkElement::Neu<Grid>();
  std::shared_ptr<Segmentfeld> Ruhe;
  std::shared_ptr<Segmentfeld> Aktiv;  // gets the focus once the sheet is in a window
  std::shared_ptr<Segmentfeld> Aus;
  std::shared_ptr<Segmentfeld> Schmal;  // its cells need more room than it has
  std::shared_ptr<DateTimePicker> SchmalerPicker;
  std::int32_t zeile = 0;
  bool fluent;
  bool dunkel;

  Blatt(const std::shared_ptr<text::Schriftbibliothek>& schriften, bool fluent_, bool dunkel_)
      : fluent(fluent_), dunkel(dunkel_) {
    test::RichteSeitenwurzelEin(*Wurzel, schriften);
    Wurzel->SetTheme(Fluent::Standardtheme(dunkel));
    Wurzel->SetBackground(FluentVorlagen::Pinsel(*Wurzel, Fluent_Farben::FensterHintergrund));
    Wurzel->SetChild(Raster);
    Raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Pixel(150)));
    Raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
  }

  template <typename T>
  std::shared_ptr<T> Zeile(const char16_t* name, double breite) {
    Raster->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Pixel(44)));
    auto schild = FrameworkElement::Neu<TextBlock>();
    schild->SetText(std::make_shared<const std::u16string>(name));
    schild->SetVerticalAlignment(VerticalAlignment::Center);
    schild->SetValue(Grid::RowProperty, zeile);
    Raster->Children().Add(schild);
    auto c = FrameworkElement::Neu<T>();
    if (!fluent) {
      c->SetTemplate(T::Standard());
      // The own templates draw no frame unless the owner gives one.
      c->SetBorderBrush(FluentVorlagen::Pinsel(*Wurzel, Fluent_Farben::RandStark));
      c->SetBorderThickness({1, 1, 1, 1});
      c->SetBackground(FluentVorlagen::Pinsel(*Wurzel, Fluent_Farben::Flaeche));
    }
    c->SetWidth(breite);
    c->SetHorizontalAlignment(HorizontalAlignment::Left);
    c->SetVerticalAlignment(VerticalAlignment::Center);
    c->SetValue(Grid::RowProperty, zeile);
    c->SetValue(Grid::ColumnProperty, 1);
    Raster->Children().Add(c);
    ++zeile;
    return c;
  }

  void Fuelle() {
    const auto datumZeit = u"dd.MM.yyyy HH:mm";
    Ruhe = RichteSegmenteEin(*Zeile<DateTimePicker>(u"Ruhe", 300), datumZeit, u"de-CH", D(2025, 3, 14, 9, 30));
    Aktiv =
        RichteSegmenteEin(*Zeile<DateTimePicker>(u"Aktiv (Monat)", 300), datumZeit, u"de-CH", D(2025, 3, 14, 9, 30));
    RichteSegmenteEin(*Zeile<DateTimePicker>(u"Leer", 300), datumZeit, u"de-CH", D(2025, 3, 14, 9, 30))
        ->SetzeLeer(true);
    auto aus = Zeile<DateTimePicker>(u"Gesperrt", 300);
    Aus = RichteSegmenteEin(*aus, datumZeit, u"de-CH", D(2025, 3, 14, 9, 30));
    aus->SetIsEnabled(false);
    RichteSegmenteEin(*Zeile<DateTimePicker>(u"Schreibgeschützt", 300), datumZeit, u"de-CH", D(2025, 3, 14, 9, 30))
        ->SetzeSchreibgeschuetzt(true);
    RichteSegmenteEin(*Zeile<DateTimePicker>(u"en-US", 320), u"MMM d, yyyy h:mm tt", u"en-US", D(2025, 3, 14, 21, 5));
    SchmalerPicker = Zeile<DateTimePicker>(u"Zu schmal", 200);
    Schmal = RichteSegmenteEin(*SchmalerPicker, u"MMM d, yyyy h:mm tt", u"en-US", D(2025, 3, 14, 21, 5));
    RichteSegmenteEin(*Zeile<TimePicker>(u"Zeit en-US", 160), u"h:mm tt", u"en-US", D(2025, 3, 14, 21, 5));
    RichteSegmenteEin(*Zeile<TimePicker>(u"Zeit gesperrt", 160), u"HH:mm", u"de-CH", D(2025, 3, 14, 9, 30))
        ->SetIsEnabled(false);
    auto platz = std::make_shared<const std::u16string>(u"Datum wählen");
    Zeile<DatePicker>(u"Datum leer", 240)->SetValue(DatePicker::PlaceholderTextProperty, platz);
    auto mitText = Zeile<DatePicker>(u"Datum", 240);
    mitText->ApplyTemplate();
    // Reading the text into the picker is not designed yet: the text box shows it alone.
    mitText->GetTemplateChild<TextBox>(u"PART_Text", true)->SetText(u"14.03.2025");
    auto fehler = Zeile<DatePicker>(u"Datum, Fehler", 240);
    fehler->ApplyTemplate();
    fehler->GetTemplateChild<TextBox>(u"PART_Text", true)->SetText(u"31.02.2025");
    fehler->SetValue(Validation::HasErrorPropertyKey, true);
    auto nurLesen = Zeile<DatePicker>(u"Datum, nur lesen", 240);
    nurLesen->ApplyTemplate();
    auto text = nurLesen->GetTemplateChild<TextBox>(u"PART_Text", true);
    text->SetText(u"14.03.2025");
    text->SetIsReadOnly(true);
    auto gesperrt = Zeile<DatePicker>(u"Datum gesperrt", 240);
    gesperrt->SetValue(DatePicker::PlaceholderTextProperty, platz);
    gesperrt->SetIsEnabled(false);
  }
};

// A pixel of the sheet at a point of an element, in device pixels of scale 1.
std::uint32_t PixelBei(const PixelFlaeche& f, const FrameworkElement& e, double x, double y) {
  const Point p = e.LokalZuWurzel().Transform({x, y});
  const int px = static_cast<int>(p.X), py = static_cast<int>(p.Y);
  return f.Pixel()[static_cast<std::size_t>(py * f.Breite() + px)];
}

int Abstand(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int k = 0; k < 24; k += 8)
    d = std::max(d, std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)));
  return d;
}

// The ink of an element's area: the pixel farthest from the colour at its left edge (glyph
// edges blend into the ground, the fullest glyph pixel stands farthest from it).
std::uint32_t Tinte(const PixelFlaeche& f, const FrameworkElement& e) {
  const std::uint32_t grund = PixelBei(f, e, 0.5, e.Lage().Height / 2);
  std::uint32_t tinte = grund;
  for (double y = 0.5; y < e.Lage().Height; y += 1)
    for (double x = 0.5; x < e.Lage().Width; x += 1)
      if (const std::uint32_t p = PixelBei(f, e, x, y); Abstand(p, grund) > Abstand(tinte, grund)) tinte = p;
  return tinte;
}

TEST(FluentDatumGalerie, VorlagenZustaendeHellUndDunkel) {
  VARNEK_PROBEBIBLIOTHEK(bib);
  FluentStile::Verbinde();
  for (const bool fluent : {true, false})
    for (const bool dunkel : {false, true}) {
      const std::string name =
          std::string("datum_galerie_") + (fluent ? "fluent_" : "standard_") + (dunkel ? "dunkel" : "hell");
      SCOPED_TRACE(name);
      Blatt blatt(bib, fluent, dunkel);
      blatt.Fuelle();
      HeadlessHost host;
      FensterOptionen o;
      o.Breite = 500;
      o.Hoehe = 44 * blatt.zeile + 24;
      auto fenster = host.ErzeugeHeadlessFenster(o);
      auto bindung = std::make_shared<Fensterbindung>(fenster, blatt.Wurzel);
      fenster->Aktiviere();
      fenster->Takte(Zeitspanne{0});
      ASSERT_TRUE(blatt.Aktiv->Aktiviere(2));
      fenster->Takte(Zeitspanne{10'000'000});
      fenster->Takte(Zeitspanne{20'000'000});
      const PixelFlaeche& bild = *fenster->LetzteFlaeche();
      test::SchreibePng(bild, basis::test::Ausgabepfad(name + ".png"));

      // The highlighted month: its cell filled with the selection colour, its text in the
      // selection text colour; the day beside it is not filled.
      ASSERT_EQ(blatt.Aktiv->Aktiv(), 2);
      const auto flaeche = Argb(FluentVorlagen::Pinsel(*blatt.Wurzel, ThemeFarben::SegmentAuswahlFlaeche));
      const auto schrift = Argb(FluentVorlagen::Pinsel(*blatt.Wurzel, ThemeFarben::SegmentAuswahlText));
      ASSERT_NE(flaeche, 0u);
      const Segmentzelle& monat = *blatt.Aktiv->Zelle(2);
      EXPECT_EQ(PixelBei(bild, monat, 1, monat.Lage().Height / 2), flaeche);
      EXPECT_LE(Abstand(Tinte(bild, monat), schrift), 24);
      EXPECT_NE(PixelBei(bild, *blatt.Aktiv->Zelle(0), 1, monat.Lage().Height / 2), flaeche);
      // The disabled field's digits stand fainter than the same digits at rest.
      const Segmentzelle& ruhe = *blatt.Ruhe->Zelle(0);
      const Segmentzelle& aus = *blatt.Aus->Zelle(0);
      const std::uint32_t grund = PixelBei(bild, ruhe, 0.5, ruhe.Lage().Height / 2);
      EXPECT_LT(Abstand(Tinte(bild, aus), PixelBei(bild, aus, 0.5, aus.Lage().Height / 2)) + 40,
                Abstand(Tinte(bild, ruhe), grund));
      // A field too narrow for its cells cuts them off at its slot instead of drawing them on
      // over the buttons and past the picker's edge.
      auto& picker = *blatt.SchmalerPicker;
      const auto fenstergrund = Argb(FluentVorlagen::Pinsel(*blatt.Wurzel, Fluent_Farben::FensterHintergrund));
      ASSERT_EQ(fenstergrund >> 24, 0xFFu);
      int fremd = 0;
      for (double y = 0.5; y < picker.Lage().Height; y += 1)
        for (double x = picker.Lage().Width + 1.5; x < picker.Lage().Width + 60; x += 1)
          fremd += PixelBei(bild, picker, x, y) != fenstergrund;
      EXPECT_EQ(fremd, 0);
      bindung->Dispose();
    }
}

}  // namespace
}  // namespace varnek::ui
