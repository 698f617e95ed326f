// The Fluent date, date-and-time and time fields: insets, measures and their limits, the
// drop-down surface, the glyph button, the colours by state, the registration, and a gallery.
#include "ui/theme/fluent/FluentDatum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/Validation.h"
#include "ui/controls/editing/DatePicker.h"
#include "ui/controls/editing/DateTimePicker.h"
#include "ui/controls/editing/Segmentfeld.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/editing/TimePicker.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentRand.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

using test::Knopfbuehne;
using test::Name;

// The result of Aus is dereferenced unchecked, so the parts must form a valid date and time. Hour
// and minute default to midnight.
DatumZeit D(int j, int m, int t, int h = 0, int mi = 0) { return *DatumZeit::Aus(j, m, t, h, mi); }

// Builds on the button theme of the test helpers, adds both registration steps and runs the
// callback last, so a measure set there replaces whatever the theme held under the same key. An
// empty callback is skipped, which leaves the fallbacks of the measures to be tested.
std::shared_ptr<Theme> Datumstheme(const std::function<void(ResourceDictionary&)>& masse = {}) {
  auto theme = test::Knopftheme();
  FluentVorlagen::TrageDatumsfeldStile(*theme);
  FluentVorlagen::TrageZeitStile(*theme);
  if (masse) masse(theme->Ressourcen());
  return theme;
}

// Relies on the popup being the last child of the template root, in all three field templates.
// Gives null when that last child is no popup or its content is no Border; the root itself must be
// a Panel with at least one child, so the template has to be applied first.
Border* Flaeche(Control& c) {
  auto* wurzel = dynamic_cast<Panel*>(c.Vorlagenwurzel().get());
  auto* popup = dynamic_cast<Popup*>(wurzel->Children()[wurzel->Children().Count() - 1]);
  return popup ? dynamic_cast<Border*>(popup->Kind().get()) : nullptr;
}
// Finds the popup by the same position as Flaeche, last under the template root, and gives null if
// another element stands there.
Popup* Klappe(Control& c) {
  auto* wurzel = dynamic_cast<Panel*>(c.Vorlagenwurzel().get());
  return dynamic_cast<Popup*>(wurzel->Children()[wurzel->Children().Count() - 1]);
}

// Follows one date field from rest to error to disabled on the same instance, so the later checks
// also show that the template reacts to property changes after it was built.
TEST(FluentDatum, DatumsfeldMitFehler) {
  auto picker = FrameworkElement::Neu<DatePicker>();
  picker->SetWidth(220);
  Knopfbuehne b(picker, Datumstheme(), nullptr, 260, 80);
  auto text = picker->GetTemplateChild<TextBox>(u"PART_Text", true);
  auto platzhalter = picker->GetTemplateChild<TextBlock>(u"PART_Platzhalter", true);
  auto symbol = picker->GetTemplateChild<PathIcon>(u"PART_Fehlersymbol", true);
  auto knopf = picker->GetTemplateChild<Button>(u"PART_Knopf", true);
  // The right inset is the field's own 6 plus the 32 of the button, so text ends before the glyph.
  EXPECT_EQ(text->Padding(), (Thickness{10, 5, 6 + 32, 6}));
  EXPECT_EQ(platzhalter->Margin(), (Thickness{11, 0, 32, 0}));
  EXPECT_EQ(Name(platzhalter->Foreground()), "Fluent.TextSekundaer");
  EXPECT_EQ(symbol->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(symbol->Data(), Symbole::Fehler());
  // The symbol stands 4 beside the 32 wide button. With its width of 14 it reaches 36 + 14 = 50
  // from the right edge, which fits into the 60 that the text keeps free once there is an error.
  EXPECT_EQ(symbol->Margin(), (Thickness{0, 0, 36, 0}));
  EXPECT_DOUBLE_EQ(symbol->Width(), 14);
  EXPECT_EQ(Name(symbol->Foreground()), "Fluent.Kritisch");
  EXPECT_EQ(knopf->Template(), FluentVorlagen::DatumsknopfVorlage());
  EXPECT_FALSE(knopf->Focusable());
  EXPECT_DOUBLE_EQ(knopf->Width(), 32);
  EXPECT_EQ(knopf->Margin(), (Thickness{0, 0, 0, 2}));
  EXPECT_EQ(knopf->HorizontalAlignment(), HorizontalAlignment::Right);
  EXPECT_DOUBLE_EQ(Klappe(*picker)->VerticalOffset(), 4);
  EXPECT_FALSE(Klappe(*picker)->IsOpen());

  // Sets the error state directly through the property key, with no validation run behind it. The
  // padding is read without another tick, so the inset has to follow the property at once: 6 + 32
  // + 22 = 60.
  picker->SetValue(Validation::HasErrorPropertyKey, true);
  EXPECT_EQ(text->Padding(), (Thickness{10, 5, 6 + 32 + 22, 6}));
  EXPECT_EQ(symbol->Visibility(), Visibility::Visible);
  // The error is still set here; the placeholder must take the disabled colour all the same.
  picker->SetIsEnabled(false);
  EXPECT_EQ(Name(platzhalter->Foreground()), "Fluent.TextAus");
}

// Measures as the theme gives them, their fallbacks and limits.
TEST(FluentDatum, MasseUndGrenzen) {
  // One row of theme measures and what they must become: dreh is the width of each spin button,
  // klappe that of the drop-down surface, ecken its corners, feld the padding of the date text box
  // and unten the bottom edge of the surface.
  struct Fall {
    const char* was;
    std::function<void(ResourceDictionary&)> masse;
    double dreh, klappe;
    CornerRadius ecken;
    Thickness feld;
    double unten;
  };
  const double nan = std::nan("");
  const Fall faelle[] = {
      {"ohne Schlüssel", {}, 24, 242, {8, 8, 8, 8}, {10, 5, 38, 6}, 2},
      {"grosse Werte",
       [](ResourceDictionary& r) {
         // Above the upper limit, so 100 becomes 64.
         r.Setze(&ThemeMasse::DatumsfeldDrehknopfBreite, 100.0);
         r.Setze(&ThemeMasse::ZeitklappeBreite, 5000.0);
         // Corners are capped one by one: 5000 becomes 1000 while 2, 3 and 4 stay as given.
         r.Setze(&ThemeMasse::DatumsklappeRadius, CornerRadius{2, 3, 4, 5000});
         // Without the shadow the bottom edge of the surface is 1 like the other sides; with it,
         // as in the other rows, it is 2.
         r.Setze(&ThemeMasse::DatumsklappeSchatten, false);
       },
       64,
       1000,
       {2, 3, 4, 1000},
       {10, 5, 38, 6},
       1},
      {"kleine Werte",
       [nan](ResourceDictionary& r) {
         // Below the lower limits: 5 becomes 12 here, and the surface width of 50 becomes 120.
         r.Setze(&ThemeMasse::DatumsfeldDrehknopfBreite, 5.0);
         r.Setze(&ThemeMasse::ZeitklappeBreite, 50.0);
         // Unlike a corner that is too large, a single negative one discards the whole value, so
         // all four fall back to 8.
         r.Setze(&ThemeMasse::DatumsklappeRadius, CornerRadius{2, -1, 2, 2});
         // Lies within its limits and is used as it is, which makes the right text inset 6 + 20 =
         // 26.
         r.Setze(&ThemeMasse::DatumsfeldKnopfBreite, 20.0);
       },
       12,
       120,
       {8, 8, 8, 8},
       {10, 5, 26, 6},
       2},
      {"NaN-Ecke",
       [nan](ResourceDictionary& r) {
         // A corner that is not a number has the same effect as a negative one: the three usable
         // corners are dropped too.
         r.Setze(&ThemeMasse::DatumsklappeRadius, CornerRadius{nan, 1, 1, 1});
       },
       24,
       242,
       {8, 8, 8, 8},
       {10, 5, 38, 6},
       2},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    auto theme = Datumstheme(f.masse);
    auto dt = FrameworkElement::Neu<DateTimePicker>();
    auto zeit = FrameworkElement::Neu<TimePicker>();
    auto datum = FrameworkElement::Neu<DatePicker>();
    // No window is needed for measures. The theme is set before Measure, so the templates and
    // their parts come from this row's theme by the time the checks look them up.
    for (auto& c : {std::shared_ptr<Control>(dt), std::shared_ptr<Control>(zeit), std::shared_ptr<Control>(datum)}) {
      c->SetTheme(theme);
      c->Measure({300, 60});
      c->Arrange({0, 0, 300, 40});
    }
    EXPECT_DOUBLE_EQ(dt->GetTemplateChild<RepeatButton>(u"PART_Hoch", true)->Width(), f.dreh);
    EXPECT_DOUBLE_EQ(dt->GetTemplateChild<RepeatButton>(u"PART_Runter", true)->Width(), f.dreh);
    // Both fields read the same key but apply it differently: the time field's surface has exactly
    // this width, while that of the date-and-time field may grow beyond it.
    EXPECT_DOUBLE_EQ(Flaeche(*zeit)->Width(), f.klappe);
    EXPECT_DOUBLE_EQ(Flaeche(*dt)->MinWidth(), f.klappe);
    for (Control* c :
         {static_cast<Control*>(dt.get()), static_cast<Control*>(zeit.get()), static_cast<Control*>(datum.get())}) {
      EXPECT_EQ(Flaeche(*c)->CornerRadius(), f.ecken) << c->ObjektTyp().Name();
      EXPECT_EQ(Flaeche(*c)->BorderThickness(), (Thickness{1, 1, 1, f.unten}));
      EXPECT_EQ(Name(Flaeche(*c)->Background()), "Theme.DatumsklappeFlaeche");
      EXPECT_EQ(Name(Flaeche(*c)->BorderBrush()), "Theme.DatumsklappeRand");
    }
    EXPECT_EQ(datum->GetTemplateChild<TextBox>(u"PART_Text", true)->Padding(), f.feld);
  }
  // A side no inset can take counts as 0 (checked on a plain control: the text box's own style
  // would refuse such a padding).
  auto knopf = FrameworkElement::Neu<Button>();
  // Expected side by side: 10 stays, the NaN becomes 0, -3 becomes 0 and then gains the 32 of the
  // button, and 2000 is capped at 1000. The button has no validation error, so the extra 22 is not
  // added.
  knopf->SetTheme(Datumstheme([nan](ResourceDictionary& r) {
    r.Setze(&ThemeMasse::FeldAbstand, Thickness{10, nan, -3, 2000});
  }));
  EXPECT_EQ(FluentVorlagen::DatumFeldAbstand(*knopf), (Thickness{10, 0, 32, 1000}));
}

// Background, edge and focus line of both segmented fields by state.
TEST(FluentDatum, SegmentfelderNachZustand) {
  for (const bool zeitfeld : {false, true}) {
    // Three cases of the line thickness: no key and -1 both fall back to 2, while 0 is a valid
    // value that switches the line off.
    for (const std::optional<double> dicke :
         {std::optional<double>{}, std::optional<double>(0.0), std::optional<double>(-1.0)}) {
      SCOPED_TRACE(std::string(zeitfeld ? "Zeit " : "Datum ") + (dicke ? std::to_string(*dicke) : "ohne"));
      auto theme = Datumstheme([dicke](ResourceDictionary& r) {
        if (dicke) r.Setze(&ThemeMasse::FokuslinieDicke, *dicke);
      });
      std::shared_ptr<Control> feld;
      if (zeitfeld)
        feld = FrameworkElement::Neu<TimePicker>();
      else
        feld = FrameworkElement::Neu<DateTimePicker>();
      feld->SetWidth(260);
      Knopfbuehne b(feld, theme, nullptr, 300, 80);
      // Each class has its own property for the focus of its segments, so the pointer is chosen
      // along with the field.
      const VarnekProperty<bool>* fokus =
          zeitfeld ? TimePicker::SegmentFokusProperty : DateTimePicker::SegmentFokusProperty;
      auto* wurzel = dynamic_cast<Panel*>(feld->Vorlagenwurzel().get());
      // The template order matters here: surface first, edge second. Both are looked up by
      // position.
      auto* flaeche = dynamic_cast<Border*>(wurzel->Children()[0]);
      auto* rand = dynamic_cast<FluentRand*>(wurzel->Children()[1]);
      auto linie = feld->GetTemplateChild<Border>(u"PART_Fokuslinie", true);
      auto segmente = feld->GetTemplateChild<Segmentfeld>(u"PART_Segmente", true);
      auto knopf = feld->GetTemplateChild<Button>(u"PART_Knopf", true);
      ASSERT_TRUE(flaeche && rand);
      EXPECT_EQ(knopf->Template(),
                zeitfeld ? FluentVorlagen::ZeitknopfVorlage() : FluentVorlagen::DatumsknopfVorlage());
      EXPECT_EQ(Name(flaeche->Background()), "Fluent.Flaeche");
      EXPECT_EQ(Name(rand->Unten()), "Fluent.RandStark");
      EXPECT_EQ(linie->Visibility(), Visibility::Hidden);
      EXPECT_EQ(segmente->HorizontalAlignment(), HorizontalAlignment::Left);
      // The time field's segments keep the whole 32 of the button free by their margin. In the
      // date-and-time field the buttons are docked beside the segments and take their own room, so
      // a gap of 4 is enough.
      EXPECT_EQ(segmente->Margin(), zeitfeld ? (Thickness{10, 0, 32, 0}) : (Thickness{10, 0, 4, 0}));

      // The focus goes to the inner segment field, not to the picker; the picker has to report it
      // through its own property, on which the active look is checked.
      ASSERT_TRUE(segmente->Focus());
      b.Takte(20);
      EXPECT_TRUE(feld->GetValue(fokus));
      EXPECT_EQ(Name(flaeche->Background()), "Fluent.EingabeAktiv");
      // True for the missing key and for -1, false only for 0.
      const bool zeigt = !dicke || *dicke != 0;
      EXPECT_EQ(linie->Visibility(), zeigt ? Visibility::Visible : Visibility::Hidden);
      EXPECT_DOUBLE_EQ(linie->Height(), zeigt ? 2 : 0);
      EXPECT_EQ(Name(linie->Background()), "Fluent.Akzent");

      // The field is disabled straight after it had the focus, so the disabled background has to
      // win over the active one.
      feld->SetIsEnabled(false);
      b.Takte(20);
      EXPECT_EQ(Name(flaeche->Background()), "Fluent.FlaecheAus");
      EXPECT_EQ(Name(rand->Unten()), "Fluent.Rand");
    }
  }
}

// Uses a left inset of 12 instead of the usual 10 to show which parts follow Theme.FeldAbstand:
// the segments move to 12, the check box stays at 10.
TEST(FluentDatum, DatumZeitTeile) {
  auto dt = FrameworkElement::Neu<DateTimePicker>();
  dt->SetWidth(300);
  Knopfbuehne b(dt, Datumstheme([](ResourceDictionary& r) {
                  r.Setze(&ThemeMasse::FeldAbstand, Thickness{12, 5, 6, 6});
                }),
                nullptr, 340, 80);
  auto haken = dt->GetTemplateChild<CheckBox>(u"PART_Haken", true);
  auto knopf = dt->GetTemplateChild<Button>(u"PART_Knopf", true);
  auto runter = dt->GetTemplateChild<RepeatButton>(u"PART_Runter", true);
  auto hoch = dt->GetTemplateChild<RepeatButton>(u"PART_Hoch", true);
  auto segmente = dt->GetTemplateChild<Segmentfeld>(u"PART_Segmente", true);
  EXPECT_EQ(haken->Margin(), (Thickness{10, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(haken->MinWidth(), 0);
  EXPECT_EQ(haken->GetValue(DockPanel::DockProperty), Dock::Left);
  EXPECT_EQ(runter->Margin(), (Thickness{0, 2, 2, 4}));
  EXPECT_EQ(hoch->Margin(), (Thickness{0, 2, 0, 4}));
  EXPECT_EQ(segmente->Margin(), (Thickness{12, 0, 4, 0}));
  auto* leiste = dynamic_cast<DockPanel*>(segmente->VisualParent());
  ASSERT_NE(leiste, nullptr);
  // Child order is layout order in a DockPanel: what comes earlier takes the outer edge. So the
  // drop-down button ends up rightmost, then the down button, then the up button, and the segments
  // come last with what is left.
  const UIElement* reihe[] = {haken.get(), knopf.get(), runter.get(), hoch.get(), segmente.get()};
  ASSERT_EQ(leiste->Children().Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(leiste->Children()[i], reihe[i]) << i;
  EXPECT_GT(knopf->LetzteAnordnung().X, runter->LetzteAnordnung().X);
  EXPECT_GT(runter->LetzteAnordnung().X, hoch->LetzteAnordnung().X);
  EXPECT_EQ(Name(dt->GetValue(TextElement::ForegroundProperty)), "Fluent.TextPrimaer");
  EXPECT_EQ(Name(segmente->GetValue(TextElement::ForegroundProperty)), "Fluent.TextPrimaer");
}

// The glyph button: hover surface by state (transparent but hit-testable otherwise), the
// theme's symbol or the built-in one, the colour by IsEnabled.
TEST(FluentDatum, Klappknopf) {
  // Any symbol other than the calendar will do, so that the theme's choice can be told from the
  // built-in fallback.
  const auto eigen = Symbole::Stern();
  for (const bool mitSymbol : {false, true}) {
    // Capturing by reference works because Datumstheme runs the callback before it returns and
    // does not keep it.
    auto theme = Datumstheme([&](ResourceDictionary& r) {
      if (mitSymbol) r.Setze(&ThemeMasse::DatumsfeldKnopfSymbol, eigen);
    });
    // Each state gets a new button and stage, so no hover or press carries over from the state
    // before.
    for (const test::Spalte s : {test::Spalte::Ruhe, test::Spalte::Ueber, test::Spalte::Gedrueckt, test::Spalte::Aus}) {
      auto knopf = FrameworkElement::Neu<Button>();
      knopf->SetTemplate(FluentVorlagen::DatumsknopfVorlage());
      knopf->SetWidth(32);
      knopf->SetHeight(32);
      Knopfbuehne b(knopf, theme, nullptr, 80, 80);
      b.Stelle(s);
      auto* wurzel = dynamic_cast<Panel*>(knopf->Vorlagenwurzel().get());
      auto* flaeche = dynamic_cast<Border*>(wurzel->Children()[0]);
      auto* bild = dynamic_cast<PathIcon*>(wurzel->Children()[1]);
      ASSERT_TRUE(flaeche && bild);
      EXPECT_EQ(flaeche->Margin(), (Thickness{3, 3, 3, 3}));
      EXPECT_EQ(flaeche->CornerRadius(), (CornerRadius{4, 4, 4, 4}));
      // The "?" is what Name gives for the plain transparent brush of the states at rest and
      // disabled, which is no theme brush; its colour is checked separately below.
      const std::string erwartet = s == test::Spalte::Ueber       ? "Theme.ZeileUeber"
                                   : s == test::Spalte::Gedrueckt ? "Theme.ZeileGewaehltUeber"
                                                                  : "?";
      EXPECT_EQ(Name(flaeche->Background()), erwartet) << int(s);
      if (erwartet == "?") {
        auto* voll = dynamic_cast<const SolidColorBrush*>(flaeche->Background().get());
        ASSERT_NE(voll, nullptr);
        EXPECT_EQ(voll->Color(), (Color{0, 0xFF, 0xFF, 0xFF}));
      }
      EXPECT_EQ(bild->Data(), mitSymbol ? eigen : Symbole::Kalender());
      EXPECT_EQ(Name(bild->Foreground()), s == test::Spalte::Aus ? "Fluent.TextAus" : "Fluent.TextSekundaer");
    }
  }
  // The clock instance shares the template structure, symbol second, and differs in its fallback
  // geometry. No symbol is set in this theme, so the built-in clock must show.
  auto zeit = FrameworkElement::Neu<Button>();
  zeit->SetTemplate(FluentVorlagen::ZeitknopfVorlage());
  Knopfbuehne b(zeit, Datumstheme(), nullptr, 80, 80);
  auto* wurzel = dynamic_cast<Panel*>(zeit->Vorlagenwurzel().get());
  EXPECT_EQ(dynamic_cast<PathIcon*>(wurzel->Children()[1])->Data(), Symbole::Uhr());
}

// Compares pointers, not contents: the light and the dark theme must both hand out the very style
// objects that the accessors return.
TEST(FluentDatum, Registrierung) {
  FluentStile::Verbinde();
  for (const bool dunkel : {false, true}) {
    auto theme = Fluent::Standardtheme(dunkel);
    EXPECT_EQ(theme->StilFuer(&DatePicker::KlassenTyp()), FluentVorlagen::DatumsfeldStil());
    EXPECT_EQ(theme->StilFuer(&DateTimePicker::KlassenTyp()), FluentVorlagen::DatumZeitStil());
    EXPECT_EQ(theme->StilFuer(&TimePicker::KlassenTyp()), FluentVorlagen::ZeitfeldStil());
    EXPECT_EQ(theme->StilFuer(&Segmentfeld::KlassenTyp()), FluentVorlagen::SegmentfeldStil());
  }
  EXPECT_THROW(FluentVorlagen::DatumKlappenflaeche(nullptr), basis::ArgumentNullFehler);
}

// Rows: the date field (empty with placeholder, with a date, with an error, disabled), the
// date-and-time field (with check box and spin buttons, disabled) and the time field.
TEST(FluentDatum, Galerie) {
  TextBlock::AlsTextanzeige();
  FluentStile::Verbinde();
  constexpr int breite = 560, hoehe = 200;
  const auto format = Kalenderformat::Vorlage(u"de-CH");
  for (const bool dunkel : {false, true}) {
    PixelFlaeche blatt(breite, hoehe);
    const std::uint32_t grund = dunkel ? 0xFF202020u : 0xFFF8F8F8u;
    for (auto& p : blatt.Pixel()) p = grund;
    // Draws one control onto the sheet without a window: lay out, fill in sample content, lay out
    // again, record into a drawing list, rasterise. The control is arranged at the origin and only
    // the translation moves it to its place on the sheet.
    auto zeichne = [&](const std::shared_ptr<Control>& c, double x, double y, double w,
                       const char16_t* text = nullptr) {
      c->SetTheme(Fluent::Standardtheme(dunkel));
      c->SetUseLayoutRounding(false);
      c->Measure({w, 40});
      c->Arrange({0, 0, w, c->GemesseneGroesse().Height});
      // Reading the text into the picker is not designed yet: the text box shows it alone.
      if (auto feld = c->GetTemplateChild<TextBox>(u"PART_Text", false); feld && text) {
        feld->SetText(text);
        // The text box exists only after the first layout has built the template, so its text
        // arrives late and needs a second pass.
        c->Measure({w, 40});
        c->Arrange({0, 0, w, c->GemesseneGroesse().Height});
      }
      // The lookup is optional because the date field has no such part; it gives null there and
      // the block is skipped.
      if (auto feld = c->GetTemplateChild<Segmentfeld>(u"PART_Segmente", false)) {
        feld->SetzeFormat(format);
        feld->SetzeMuster(std::u16string(dynamic_cast<TimePicker*>(c.get()) ? u"HH:mm" : u"dd.MM.yyyy HH:mm"));
        feld->SetzeWert(D(2025, 3, 14, 9, 30));
        c->Measure({w, 40});
        c->Arrange({0, 0, w, c->GemesseneGroesse().Height});
      }
      DrawingContext dc;
      dc.Open(DrawingList::CreateReusable());
      dc.PushTransform(Matrix::CreateTranslation(x, y));
      c->Zeichne(&dc);
      dc.Pop();
      auto liste = dc.Close();
      Rasterisierer r;
      r.Zeichne(*liste, blatt, 1.0, blatt.Gesamt());
    };
    for (int i = 0; i < 4; ++i) {
      auto d = FrameworkElement::Neu<DatePicker>();
      d->SetValue(DatePicker::PlaceholderTextProperty, std::make_shared<const std::u16string>(u"Datum wählen"));
      if (i == 1 || i == 2)
        d->SetValue(DatePicker::TextProperty, std::make_shared<const std::u16string>(u"14.03.2025"));
      if (i == 2) d->SetValue(Validation::HasErrorPropertyKey, true);
      if (i == 3) d->SetIsEnabled(false);
      // Two columns 275 apart and two rows 45 apart: i = 3, the disabled field, lands at x = 10 +
      // 275 = 285 and y = 10 + 45 = 55. The text is passed again although the property is set,
      // since the text box does not take it from the picker.
      zeichne(d, 10 + (i % 2) * 275, 10 + (i / 2) * 45, 265, i == 1 || i == 2 ? u"14.03.2025" : nullptr);
    }
    for (int i = 0; i < 2; ++i) {
      auto dt = FrameworkElement::Neu<DateTimePicker>();
      if (i == 1) dt->SetIsEnabled(false);
      zeichne(dt, 10 + i * 275, 100, 265);
    }
    auto zeit = FrameworkElement::Neu<TimePicker>();
    zeichne(zeit, 10, 145, 160);
    const std::string name = std::string("fluent_datum_") + (dunkel ? "dunkel" : "hell");
    test::SchreibePng(blatt, basis::test::Ausgabepfad(name + ".png"));
    int gemalt = 0;
    for (const std::uint32_t p : blatt.Pixel()) gemalt += p != grund;
    // A coarse lower bound: 1800 of the 112000 pixels must differ from the ground. It catches a
    // sheet that stayed empty, not a wrong look, which is left to the eye on the written picture.
    EXPECT_GT(gemalt, 60 * 30);
  }
}

}  // namespace
}  // namespace varnek::ui
