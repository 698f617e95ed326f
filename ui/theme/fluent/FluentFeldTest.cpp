// The Fluent text field and number field: surface, outline and focus line by state, the focus
// line's height from the theme, the placeholder's visibility and place, the number field's
// parts and step buttons, and a gallery of both themes drawn headless.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/Validation.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/NumericUpDown.h"
#include "ui/controls/editing/PasswordBox.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentEingabe.h"
#include "ui/theme/fluent/FluentRand.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

using test::Knopfbuehne;
using test::Name;

// A null placeholder leaves the property unset, while an empty one is stored as an empty string.
// The placeholder test needs both, as they are separate inputs with the same expected result.
std::shared_ptr<TextBox> Feld(const char16_t* text, const char16_t* platzhalter = nullptr) {
  auto b = FrameworkElement::Neu<TextBox>();
  b->SetText(text);
  if (platzhalter) b->SetPlaceholderText(std::make_shared<const std::u16string>(platzhalter));
  return b;
}

// The states a field can be put into. They serve as table rows in the colour test and, without
// FehlerFokus, as columns of the gallery.
enum class Lage : std::uint8_t { Ruhe, Ueber, Fokus, Aus, Fehler, FehlerFokus };

// Brings the field into a state by pointer and key input where that is possible, and by setting
// properties otherwise. It expects a field at rest: states are not undone, so every case needs a
// new stage.
void Stelle(Knopfbuehne& b, Lage l) {
  switch (l) {
    case Lage::Ruhe: break;
    case Lage::Ueber: b.Bewege(b.Mitte()); break;
    case Lage::Fokus: b.Taste(Key::Tab); break;
    case Lage::Aus: b.Knopf->SetIsEnabled(false); break;
    // The error flag is read-only to normal callers. Setting it through its key spares the test a
    // binding with a failing rule.
    case Lage::Fehler: b.Knopf->SetValue(Validation::HasErrorPropertyKey, true); break;
    case Lage::FehlerFokus:
      b.Knopf->SetValue(Validation::HasErrorPropertyKey, true);
      b.Taste(Key::Tab);
      break;
  }
  // Runs frames for the resting state as well, so that layout and any colour run can settle before
  // brushes are compared or a picture is taken.
  b.Takte(20);
}

TEST(FluentFeld, FarbenNachZustand) {
  struct Fall {
    Lage L;
    // False passes the FeldRandFokus key to the theme helper, and the focused field is then
    // expected to keep its resting outline, Fluent.Rand with Fluent.RandStark below. With true,
    // the focus colour takes both.
    bool randFokus;
    const char *Flaeche, *Rand, *Unten;
    // The line is not tied to focus alone: an error shows it too, even without focus. Its colour
    // is checked in every case, also while it is hidden.
    bool Linie;
    const char* Linienfarbe;
  } const faelle[] = {
      {Lage::Ruhe, true, "Fluent.Flaeche", "Fluent.Rand", "Fluent.RandStark", false, "Fluent.Akzent"},
      {Lage::Ueber, true, "Fluent.FlaecheUeber", "Fluent.Rand", "Fluent.RandStark", false, "Fluent.Akzent"},
      {Lage::Fokus, true, "Fluent.EingabeAktiv", "Theme.FeldRandFokus", "Theme.FeldRandFokus", true, "Fluent.Akzent"},
      {Lage::Fokus, false, "Fluent.EingabeAktiv", "Fluent.Rand", "Fluent.RandStark", true, "Fluent.Akzent"},
      {Lage::Aus, true, "Fluent.FlaecheAus", "Fluent.Rand", "Fluent.Rand", false, "Fluent.Akzent"},
      {Lage::Fehler, true, "Fluent.Flaeche", "Fluent.Kritisch", "Fluent.Kritisch", true, "Fluent.Kritisch"},
      {Lage::FehlerFokus, true, "Fluent.EingabeAktiv", "Fluent.Kritisch", "Fluent.Kritisch", true, "Fluent.Kritisch"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.L)) + (f.randFokus ? " mit" : " ohne"));
    auto theme = f.randFokus ? test::Knopftheme() : test::Knopftheme({&ThemeFarben::FeldRandFokus});
    auto box = Feld(u"Text");
    Knopfbuehne b(box, theme, nullptr, 220, 60);
    Stelle(b, f.L);
    auto wurzel = box->Vorlagenwurzel();
    ASSERT_TRUE(wurzel);
    // Surface and outline are found by their position under the template root, not by a part name.
    // If the template's order changes, the casts give null and the assertion below stops the case.
    auto* flaeche = dynamic_cast<Border*>(wurzel->GetVisualChild(0));
    auto* rand = dynamic_cast<FluentRand*>(wurzel->GetVisualChild(1));
    ASSERT_TRUE(flaeche && rand);
    EXPECT_EQ(Name(flaeche->Background()), f.Flaeche);
    EXPECT_EQ(Name(rand->Rand()), f.Rand);
    // The bottom edge has a colour of its own. At rest it is stronger than the other sides; when
    // disabled, in error or with a focus outline it matches them.
    EXPECT_EQ(Name(rand->Unten()), f.Unten);
    auto linie = box->GetTemplateChild<Border>(u"PART_Fokuslinie", true);
    EXPECT_EQ(linie->Visibility() == Visibility::Visible, f.Linie);
    EXPECT_EQ(Name(linie->Background()), f.Linienfarbe);
    // The height stays 2 in every state, so the line is switched by its visibility and not by
    // shrinking it.
    EXPECT_EQ(linie->Height(), 2);
  }
}

// An unset thickness gives the default of 2 and a set one is taken as it is, down to 0. A
// thickness of -1 counts as 0, and a line of height 0 is also taken out of view.
TEST(FluentFeld, FokuslinieAusDemTheme) {
  for (const auto& [dicke, hoehe, sichtbar] :
       {std::tuple{std::optional<double>{}, 2.0, true}, std::tuple{std::optional<double>{0.0}, 0.0, false},
        std::tuple{std::optional<double>{3.0}, 3.0, true}, std::tuple{std::optional<double>{-1.0}, 0.0, false}}) {
    auto theme = test::Knopftheme();
    if (dicke) theme->Ressourcen().Setze(&ThemeMasse::FokuslinieDicke, *dicke);
    auto box = Feld(u"");
    Knopfbuehne b(box, theme, nullptr, 220, 60);
    // Focus is needed here: at rest the line is hidden anyway, and its visibility would say
    // nothing about the thickness.
    Stelle(b, Lage::Fokus);
    auto linie = box->GetTemplateChild<Border>(u"PART_Fokuslinie", true);
    if (hoehe >= 0) {
      EXPECT_EQ(linie->Height(), hoehe);
    }
    EXPECT_EQ(linie->Visibility() == Visibility::Visible, sichtbar) << dicke.value_or(-99);
  }
}

TEST(FluentFeld, PlatzhalterUndMehrzeilig) {
  auto theme = test::Knopftheme();
  // Hidden and Collapsed are kept apart on purpose. Text over an existing placeholder only hides
  // it, so it still takes part in layout; a null or empty placeholder collapses and takes no room.
  struct Fall {
    const char16_t* text;
    const char16_t* platzhalter;
    bool mehrzeilig;
    Visibility sicht;
  } const faelle[] = {
      {u"", u"Name", false, Visibility::Visible}, {u"Anna", u"Name", false, Visibility::Hidden},
      {u"", u"", false, Visibility::Collapsed},   {u"", nullptr, false, Visibility::Collapsed},
      {u"", u"Notiz", true, Visibility::Visible},
  };
  for (const auto& f : faelle) {
    auto box = Feld(f.text, f.platzhalter);
    box->SetAcceptsReturn(f.mehrzeilig);
    Knopfbuehne b(box, theme, nullptr, 220, 60);
    auto wurzel = box->Vorlagenwurzel();
    auto platzhalter = box->GetTemplateChild<TextBlock>(u"PART_Platzhalter", true);
    auto inhalt = box->GetTemplateChild<ScrollViewer>(u"PART_ContentHost", true);
    // The placeholder comes before the content host.
    EXPECT_EQ(wurzel->GetVisualChild(2), platzhalter.get());
    // Coming later among the children, the content host is drawn over the placeholder.
    EXPECT_EQ(wurzel->GetVisualChild(3), inhalt.get());
    EXPECT_EQ(platzhalter->Visibility(), f.sicht);
    // A click on the placeholder must reach the field behind it, or the user could not place the
    // caret there.
    EXPECT_FALSE(platzhalter->IsHitTestVisible());
    EXPECT_EQ(Name(platzhalter->GetValue(TextElement::ForegroundProperty)), "Theme.PlatzhalterText");
    // With several lines the placeholder sits at the top, where the first typed line will appear,
    // and the host fills the field. A single line centres both.
    EXPECT_EQ(platzhalter->VerticalAlignment(), f.mehrzeilig ? VerticalAlignment::Top : VerticalAlignment::Center);
    EXPECT_EQ(inhalt->VerticalAlignment(), f.mehrzeilig ? VerticalAlignment::Stretch : VerticalAlignment::Center);
    // Typing away the placeholder keeps its place.
    if (f.sicht == Visibility::Visible) {
      box->SetText(u"x");
      b.Takte(2);
      EXPECT_EQ(platzhalter->Visibility(), Visibility::Hidden);
    }
  }
  // A password box takes the same template.
  auto kennwort = FrameworkElement::Neu<PasswordBox>();
  Knopfbuehne k(kennwort, theme, nullptr, 220, 60);
  // Finding the focus line's part is enough to show that the box did not fall back to some
  // template without it.
  EXPECT_TRUE(kennwort->GetTemplateChild<Border>(u"PART_Fokuslinie", true));
}

// The step buttons are as wide as the field is high, but at most 32: a height of 40 gives 32, and
// 28 gives 28. Without a set height the result is 32 again.
TEST(FluentFeld, Zahlenfeld) {
  for (const auto& [feldhoehe, breite] :
       {std::pair{std::optional<double>{40.0}, 32.0}, std::pair{std::optional<double>{28.0}, 28.0},
        std::pair{std::optional<double>{}, 32.0}}) {
    auto theme = test::Knopftheme();
    if (feldhoehe) theme->Ressourcen().Setze(&ThemeMasse::FeldHoehe, *feldhoehe);
    auto zahl = FrameworkElement::Neu<NumericUpDown>();
    Knopfbuehne b(zahl, theme, nullptr, 220, 60);
    // The three parts are dereferenced from here on, so a missing one has to end the test.
    ASSERT_TRUE(zahl->Text() && zahl->Hoch() && zahl->Runter());
    auto* wurzel = dynamic_cast<DockPanel*>(zahl->Vorlagenwurzel().get());
    ASSERT_TRUE(wurzel);
    // A dock panel places its children in order. The runter button comes first and takes the right
    // edge, the hoch button goes beside it, and the text comes last and gets the room that is
    // left.
    EXPECT_EQ(wurzel->GetVisualChild(0), zahl->Runter());
    EXPECT_EQ(wurzel->GetVisualChild(1), zahl->Hoch());
    EXPECT_EQ(wurzel->GetVisualChild(2), zahl->Text());
    EXPECT_EQ(zahl->Runter()->GetValue(DockPanel::DockProperty), Dock::Right);
    EXPECT_EQ(zahl->Text()->MinWidth(), 32);
    EXPECT_EQ(zahl->Hoch()->Width(), breite);
    // The buttons stay out of the focus order, so stepping the value by mouse leaves the keyboard
    // focus in the text.
    EXPECT_FALSE(zahl->Hoch()->Focusable());
    EXPECT_EQ(zahl->Hoch()->Margin(), (Thickness{4, 0, 0, 0}));
    // The runter button stands right of the hoch button.
    EXPECT_GT(zahl->Runter()->LokalZuWurzel().Transform({0, 0}).X, zahl->Hoch()->LokalZuWurzel().Transform({0, 0}).X);
  }
}

TEST(FluentFeld, Galerie) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  constexpr int breite = 200, hoehe = 84;
  const Lage spalten[] = {Lage::Ruhe, Lage::Ueber, Lage::Fokus, Lage::Aus, Lage::Fehler};
  // The rows hold factories instead of finished controls, because each picture needs an untouched
  // one: a state such as disabled or in error would carry over to the next column.
  const std::function<std::shared_ptr<Control>()> zeilen[] = {
      [] { return Feld(u"Anna Muster"); },
      [] { return Feld(u"", u"Name eingeben"); },
      [] {
        auto k = FrameworkElement::Neu<PasswordBox>();
        k->SetPassword(u"geheim");
        return k;
      },
      [] {
        auto k = FrameworkElement::Neu<PasswordBox>();
        // Differs from the row above only in the mask character, so the two can be compared in the
        // picture.
        k->SetPasswordChar(u'*');
        k->SetPassword(u"geheim");
        return k;
      },
      [] {
        auto m = Feld(u"Zeile eins\nZeile zwei");
        m->SetAcceptsReturn(true);
        return m;
      },
      [] {
        auto z = FrameworkElement::Neu<NumericUpDown>();
        return z;
      },
  };
  // Six rows by five columns make 30 pictures for each theme, joined into one image file per
  // theme.
  for (bool dunkel : {false, true}) {
    auto theme = Fluent::Standardtheme(dunkel);
    std::vector<std::vector<std::vector<std::uint8_t>>> bilder;
    for (const auto& mache : zeilen) {
      std::vector<std::vector<std::uint8_t>> zeile;
      for (Lage l : spalten) {
        auto feld = mache();
        Knopfbuehne b(feld, theme, schriften, breite, hoehe);
        // The inner text box exists only once the stage has applied the template, so the number is
        // filled in here and not in the factory.
        if (auto* zahl = dynamic_cast<NumericUpDown*>(feld.get()); zahl && zahl->Text()) zahl->Text()->SetText(u"42");
        Stelle(b, l);
        // Checks that something was drawn before the picture is read.
        ASSERT_TRUE(b.Fenster->LetzteFlaeche());
        zeile.push_back(b.Bild());
      }
      bilder.push_back(std::move(zeile));
    }
    int w = 0, h = 0;
    const auto bild = test::Zusammensetzen(bilder, breite, hoehe, 2, 128, w, h);
    // The image is written for viewing and is not compared with a stored one.
    basis::test::SchreibePng(basis::test::Ausgabepfad(dunkel ? "eingabe_dunkel.png" : "eingabe_hell.png"), bild, w, h);
  }
}

}  // namespace
}  // namespace varnek::ui
