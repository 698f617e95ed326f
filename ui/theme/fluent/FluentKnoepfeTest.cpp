// The Fluent button surfaces, the toolbar and split buttons: which key each state function picks
// in each state, read back by name from a probe theme, and which style each button type reaches.
#include "ui/theme/fluent/FluentKnoepfe.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/DropDownButton.h"
#include "ui/controls/base/HyperlinkButton.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/SplitButton.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/base/ToggleSplitButton.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentAuswahl.h"
#include "ui/theme/fluent/FluentEingabe.h"
#include "ui/theme/fluent/FluentRand.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVerweis.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

// This binary's start-up call, before any theme is built.
const bool verbunden = (FluentStile::Verbinde(), true);

using test::Name;
using test::Zustand;

// Holds one whole look, so that a single comparison covers fill, ring, lower edge and text. The
// case tables fill it by position, so the order of the fields must not change.
struct Flaechenfarben {
  std::string Flaeche, Rand, Unten, Text;
  bool operator==(const Flaechenfarben&) const = default;
};
// GoogleTest finds this operator through the argument's namespace and prints the four key names on
// a mismatch instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Flaechenfarben& f) {
  return o << f.Flaeche << " / " << f.Rand << " / " << f.Unten << " / " << f.Text;
}

// Needs a control that already has its template, with both the surface and the ring. A toolbar
// button has no ring and is therefore read part by part in its own test.
Flaechenfarben Lies(Control& c) {
  auto flaeche = c.GetTemplateChild<Border>(u"PART_Flaeche", true);
  auto rand = c.GetTemplateChild<FluentRand>(u"PART_Rand", true);
  auto inhalt = test::Inhaltsteil(c);
  return {Name(flaeche->Background()), Name(rand->Rand()), Name(rand->Unten()),
          Name(inhalt->GetValue(TextElement::ForegroundProperty))};
}

// In the pressed and disabled rows the lower edge repeats the ring's key, while at rest it has its
// own. Under the pointer the plain surface uses the hover key for both, which relies on that key's
// colour differing from Fluent.Rand in the probe theme.
TEST(FluentKnoepfe, FlaecheInJedemZustand) {
  struct Fall {
    const char* Art;
    Zustand Z;
    Flaechenfarben Erwartet;
  } faelle[] = {
      {"schlicht", Zustand::Ruhe, {"Fluent.Flaeche", "Fluent.Rand", "Fluent.RandUnten", "Theme.SchaltflaecheText"}},
      {"schlicht",
       Zustand::Ueber,
       {"Fluent.FlaecheUeber", "Theme.RandUeber", "Theme.RandUeber", "Theme.SchaltflaecheText"}},
      {"schlicht",
       Zustand::Gedrueckt,
       {"Fluent.FlaecheGedrueckt", "Fluent.Rand", "Fluent.Rand", "Theme.TextGedrueckt"}},
      {"schlicht", Zustand::Aus, {"Fluent.FlaecheAus", "Fluent.Rand", "Fluent.Rand", "Fluent.TextAus"}},
      // Disabled wins over a press.
      {"schlicht", Zustand::AusGedrueckt, {"Fluent.FlaecheAus", "Fluent.Rand", "Fluent.Rand", "Fluent.TextAus"}},
      {"akzent",
       Zustand::Ruhe,
       {"Fluent.Akzent", "Fluent.AkzentRand", "Fluent.AkzentRandUnten", "Fluent.TextAufAkzent"}},
      {"akzent",
       Zustand::Ueber,
       {"Fluent.AkzentUeber", "Fluent.AkzentRand", "Fluent.AkzentRandUnten", "Fluent.TextAufAkzent"}},
      {"akzent",
       Zustand::Gedrueckt,
       {"Fluent.AkzentGedrueckt", "Fluent.AkzentRand", "Fluent.AkzentRand", "Fluent.TextAufAkzent"}},
      {"akzent",
       Zustand::Aus,
       {"Fluent.AkzentAus", "Fluent.AkzentRand", "Fluent.AkzentRand", "Fluent.TextAufAkzentAus"}},
      // A checked toggle button on the plain surface turns to the accent; undetermined does not.
      {"an", Zustand::Ruhe, {"Fluent.Akzent", "Fluent.AkzentRand", "Fluent.AkzentRandUnten", "Fluent.TextAufAkzent"}},
      {"an",
       Zustand::Ueber,
       {"Fluent.AkzentUeber", "Fluent.AkzentRand", "Fluent.AkzentRandUnten", "Fluent.TextAufAkzent"}},
      {"unbestimmt", Zustand::Ruhe, {"Fluent.Flaeche", "Fluent.Rand", "Fluent.RandUnten", "Theme.SchaltflaecheText"}},
      {"klapp",
       Zustand::Ueber,
       {"Fluent.FlaecheUeber", "Theme.RandUeber", "Theme.RandUeber", "Theme.SchaltflaecheText"}},
  };
  // No case changes the theme, so one serves them all; the button is made anew each time, so no
  // state carries over.
  auto theme = test::Knopftheme();
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.Art) + " " + std::to_string(static_cast<int>(f.Z)));
    std::shared_ptr<ButtonBase> k;
    // Copied into a string because comparing two char pointers with == would compare addresses,
    // not text.
    const std::string art = f.Art;
    if (art == "an" || art == "unbestimmt") {
      auto t = FrameworkElement::Neu<ToggleButton>();
      // An empty optional is the undetermined state, which must look like unchecked and not like
      // checked.
      t->SetIsChecked(art == "an" ? std::optional<bool>(true) : std::nullopt);
      k = t;
    } else if (art == "klapp") {
      k = FrameworkElement::Neu<DropDownButton>();
    } else {
      k = FrameworkElement::Neu<Button>();
      // The style goes on before Lege, so that the accent template is the one the parts are read
      // from. The other kinds get their style from the theme.
      if (art == "akzent") k->SetStyle(FluentVorlagen::AkzentStil());
    }
    test::Lege(*k, theme, u"Weiter");
    test::Setze(*k, f.Z);
    EXPECT_EQ(Lies(*k), f.Erwartet);
  }
}

// The button is laid out once and only IsChecked changes after that, so each expected fill shows
// that the binding reacts to the property without a new layout.
TEST(FluentKnoepfe, ToggleButtonFolgtIsChecked) {
  auto theme = test::Knopftheme();
  auto t = FrameworkElement::Neu<ToggleButton>();
  test::Lege(*t, theme, u"Fett");
  EXPECT_EQ(Lies(*t).Flaeche, "Fluent.Flaeche");
  t->SetIsChecked(true);
  EXPECT_EQ(Lies(*t).Flaeche, "Fluent.Akzent");
  t->SetIsChecked(std::nullopt);
  EXPECT_EQ(Lies(*t).Flaeche, "Fluent.Flaeche");
  // Goes from checked straight to unchecked, since the step before reached the plain fill by way
  // of undetermined.
  t->SetIsChecked(true);
  t->SetIsChecked(false);
  EXPECT_EQ(Lies(*t).Flaeche, "Fluent.Flaeche");
}

TEST(FluentKnoepfe, AkzentRuhtAufEigenemHintergrund) {
  auto theme = test::Knopftheme();
  auto k = FrameworkElement::Neu<Button>();
  k->SetStyle(FluentVorlagen::AkzentStil());
  // A brush made by hand belongs to no theme key, so it is compared by identity below and not by
  // name.
  const auto eigen = Fluent::Pinsel(0xFF123456);
  k->SetBackground(eigen);
  test::Lege(*k, theme, u"OK");
  EXPECT_EQ(k->GetTemplateChild<Border>(u"PART_Flaeche", true)->Background(), eigen);
  // The own brush counts only at rest: under the pointer Fuellung returns the accent hover key
  // whatever the Background is.
  test::Setze(*k, Zustand::Ueber);
  EXPECT_EQ(Lies(*k).Flaeche, "Fluent.AkzentUeber");
}

TEST(FluentKnoepfe, FehlendeUndGleicheSchluessel) {
  // Without Theme.TextGedrueckt a pressed plain button writes in Fluent.TextSekundaer.
  auto ohne = test::Knopftheme({&ThemeFarben::TextGedrueckt});
  auto k = FrameworkElement::Neu<Button>();
  test::Lege(*k, ohne, u"OK");
  test::Setze(*k, Zustand::Gedrueckt);
  EXPECT_EQ(Lies(*k).Text, "Fluent.TextSekundaer");
  // A hover edge of the same colour as the edge keeps the darker bottom edge.
  auto gleich = FrameworkElement::Neu<Button>();
  auto d = ResourceDictionary::Neu();
  auto theme = test::Knopftheme();
  // The theme has to be set first, because the next lookup of Fluent.Rand runs through this
  // button.
  gleich->SetTheme(theme);
  // The button's own dictionary puts the brush of Fluent.Rand under the hover key. UntenFuer then
  // finds two solid brushes of one colour and falls through to Fluent.RandUnten, although the
  // pointer is over the button.
  d->Setze(&ThemeFarben::RandUeber, FluentVorlagen::Pinsel(*gleich, Fluent_Farben::Rand));
  gleich->SetResources(d);
  test::Lege(*gleich, theme, u"OK");
  test::Setze(*gleich, Zustand::Ueber);
  EXPECT_EQ(Lies(*gleich).Unten, "Fluent.RandUnten");
  // Without Fluent.RandUnten no bottom edge.
  auto ohneUnten = FrameworkElement::Neu<Button>();
  test::Lege(*ohneUnten, test::Knopftheme({&Fluent_Farben::RandUnten}), u"OK");
  EXPECT_EQ(Lies(*ohneUnten).Unten, "");
}

TEST(FluentKnoepfe, RingDickeIstDieObereRandseite) {
  auto k = FrameworkElement::Neu<Button>();
  // Four different sides show which one is used: the 3 is the top, and a ring of 1, 2 or 5 would
  // mean another side was read.
  k->SetBorderThickness({1, 3, 2, 5});
  test::Lege(*k, test::Knopftheme(), u"OK");
  auto rand = k->GetTemplateChild<FluentRand>(u"PART_Rand", true);
  EXPECT_EQ(rand->Dicke(), 3);
  // Set after the layout, so the ring must follow the change of BorderThickness. The half must
  // also arrive unrounded.
  k->SetBorderThickness({0, 0.5, 0, 0});
  EXPECT_EQ(rand->Dicke(), 0.5);
}

// Pressed toolbar text stays at Theme.SchaltflaecheText, where a plain button would turn to
// Theme.TextGedrueckt. The checked rows show that checked looks like pressed at rest and that
// disabled takes this fill away again.
TEST(FluentKnoepfe, Leistenknopf) {
  struct Fall {
    bool Umschalter;
    Zustand Z;
    const char* Flaeche;
    const char* Text;
  } faelle[] = {
      {false, Zustand::Ruhe, "", "Theme.SchaltflaecheText"},
      {false, Zustand::Ueber, "Fluent.FlaecheUeber", "Theme.SchaltflaecheText"},
      {false, Zustand::Gedrueckt, "Fluent.FlaecheGedrueckt", "Theme.SchaltflaecheText"},
      {false, Zustand::Aus, "", "Fluent.TextAus"},
      {true, Zustand::Ruhe, "Fluent.FlaecheGedrueckt", "Theme.SchaltflaecheText"},
      {true, Zustand::Aus, "", "Fluent.TextAus"},
  };
  auto theme = test::Knopftheme();
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.Umschalter) + " " + std::to_string(static_cast<int>(f.Z)));
    std::shared_ptr<ButtonBase> k;
    if (f.Umschalter) {
      auto t = FrameworkElement::Neu<ToggleButton>();
      t->SetIsChecked(true);
      k = t;
    } else {
      k = FrameworkElement::Neu<Button>();
    }
    // The style is set by hand because a Button or ToggleButton finds KnopfStil by its type.
    k->SetStyle(FluentVorlagen::LeistenknopfStil());
    test::Lege(*k, theme, u"Fett");
    test::Setze(*k, f.Z);
    EXPECT_EQ(Name(k->GetTemplateChild<Border>(u"PART_Flaeche", true)->Background()), f.Flaeche);
    EXPECT_EQ(Name(test::Inhaltsteil(*k)->GetValue(TextElement::ForegroundProperty)), f.Text);
    // Asked with false, so that a missing part gives null and the test can check that the template
    // has no ring.
    EXPECT_EQ(k->GetTemplateChild<FluentRand>(u"PART_Rand", false), nullptr);
  }
  // A fresh button without any state set, to read the fixed measures that the style gives in place
  // of the theme's.
  auto k = FrameworkElement::Neu<Button>();
  k->SetStyle(FluentVorlagen::LeistenknopfStil());
  test::Lege(*k, theme, u"Fett");
  EXPECT_EQ(k->Padding(), (Thickness{8, 4, 8, 4}));
  EXPECT_EQ(k->BorderThickness(), Thickness{});
  EXPECT_EQ(k->Margin(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(k->MinHeight(), 28);
  // Two calls must hand out the same object, since themes share the style and compare it by
  // pointer.
  EXPECT_EQ(&FluentVorlagen::LeistenknopfStil(), &FluentVorlagen::LeistenknopfStil());
}

// A gap of -3 must act just like 0: square inner corners and a painted line of 1, not a negative
// width. Only the positive gap rounds the inner corners and leaves the divider unpainted.
TEST(FluentKnoepfe, TeilknopfHaelftenUndTrenner) {
  struct Fall {
    double Abstand;
    CornerRadius Links, Rechts;
    double Trennbreite;
    const char* Trennfarbe;
  } faelle[] = {
      {2, {8, 4, 4, 8}, {4, 8, 8, 4}, 2, ""},
      {0, {8, 0, 0, 8}, {0, 8, 8, 0}, 1, "Theme.KlappknopfTrenner"},
      {-3, {8, 0, 0, 8}, {0, 8, 8, 0}, 1, "Theme.KlappknopfTrenner"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Abstand);
    auto theme = test::Knopftheme();
    // The gap is set before the layout because the divider's bindings name no property to watch,
    // so a later change of the key is not something this test could count on.
    theme->Ressourcen().Setze(&ThemeMasse::KlappknopfTrennerAbstand, f.Abstand);
    auto s = FrameworkElement::Neu<SplitButton>();
    s->SetCornerRadius({8, 8, 8, 8});
    test::Lege(*s, theme, u"Speichern");
    auto links = s->GetTemplateChild<Button>(u"PART_PrimaryButton", true);
    auto rechts = s->GetTemplateChild<Button>(u"PART_SecondaryButton", true);
    EXPECT_EQ(links->CornerRadius(), f.Links);
    EXPECT_EQ(rechts->CornerRadius(), f.Rechts);
    EXPECT_EQ(FluentVorlagen::Teilecken(*s, true), f.Links);
    // The divider has no part name and is reached by position: the halves are children 0 and 2 of
    // the template's grid. Adding a child before it in Teilknopf breaks this line.
    auto* trenner = static_cast<Border*>(static_cast<Grid&>(*s->Vorlagenwurzel()).Children()[1]);
    EXPECT_EQ(trenner->Width(), f.Trennbreite);
    EXPECT_EQ(Name(trenner->Background()), f.Trennfarbe);
    EXPECT_EQ(rechts->Width(), 36);
    // The arrow half must have no padding although the button style sets one, while the main half
    // takes the split button's content.
    EXPECT_EQ(rechts->Padding(), Thickness{});
    EXPECT_EQ(links->Content(), Objekt(u"Speichern"));
  }
  // Corners beyond 4 are cut for the inner side only.
  auto theme = test::Knopftheme();
  theme->Ressourcen().Setze(&ThemeMasse::KlappknopfTrennerAbstand, 1.0);
  auto s = FrameworkElement::Neu<SplitButton>();
  s->SetCornerRadius({3, 9, 7, 5});
  test::Lege(*s, theme, u"A");
  // Traced through Teilecken: on the left min(3, 4) = 3 goes to both inner corners, on the right
  // min(9, 4) = 4. The bottom corners, 5 and 7, stay outside and have no say in the inner radius.
  EXPECT_EQ(FluentVorlagen::Teilecken(*s, true), (CornerRadius{3, 3, 3, 5}));
  EXPECT_EQ(FluentVorlagen::Teilecken(*s, false), (CornerRadius{4, 9, 7, 4}));
}

TEST(FluentKnoepfe, UmschaltTeilknopfFaerbtBeideHaelften) {
  auto theme = test::Knopftheme();
  auto s = FrameworkElement::Neu<ToggleSplitButton>();
  test::Lege(*s, theme, u"Fett");
  auto links = s->GetTemplateChild<Button>(u"PART_PrimaryButton", true);
  auto rechts = s->GetTemplateChild<Button>(u"PART_SecondaryButton", true);
  for (auto* b : {links.get(), rechts.get()}) {
    EXPECT_EQ(Name(b->Background()), "Fluent.Flaeche");
    EXPECT_EQ(Name(b->GetValue(TextElement::ForegroundProperty)), "Theme.SchaltflaecheText");
  }
  // Switched after the layout, so both halves must follow the split button's IsChecked through the
  // bindings that Teilknopf made.
  s->SetIsChecked(true);
  for (auto* b : {links.get(), rechts.get()}) {
    EXPECT_EQ(Name(b->Background()), "Theme.UmschaltknopfAn");
    EXPECT_EQ(Name(b->GetValue(TextElement::ForegroundProperty)), "Fluent.TextAufAkzent");
    // The inner buttons' own surface shows the bound fill at rest.
    EXPECT_EQ(Name(b->GetTemplateChild<Border>(u"PART_Flaeche", true)->Background()), "Theme.UmschaltknopfAn");
  }
  EXPECT_TRUE(FluentVorlagen::An(*s));
  // A plain SplitButton has no checked state and must never count as switched on.
  EXPECT_FALSE(FluentVorlagen::An(*FrameworkElement::Neu<SplitButton>()));
}

// A switched-on half follows the accent states, so its text on accent never stands on the plain
// surface's light fills; switched off, the plain states come back.
TEST(FluentKnoepfe, AngeschalteteHaelftenBleibenLesbar) {
  // At rest a switched-on half shows Theme.UmschaltknopfAn, the fill bound by the split button,
  // and not Fluent.Akzent as a checked toggle button does. The accent keys take over from hover
  // on. The last row checks that an unchecked split button leaves its halves on the plain states.
  struct Fall {
    bool An;
    Zustand Z;
    Flaechenfarben Erwartet;
  } faelle[] = {
      {true,
       Zustand::Ruhe,
       {"Theme.UmschaltknopfAn", "Fluent.AkzentRand", "Fluent.AkzentRandUnten", "Fluent.TextAufAkzent"}},
      {true,
       Zustand::Ueber,
       {"Fluent.AkzentUeber", "Fluent.AkzentRand", "Fluent.AkzentRandUnten", "Fluent.TextAufAkzent"}},
      {true,
       Zustand::Gedrueckt,
       {"Fluent.AkzentGedrueckt", "Fluent.AkzentRand", "Fluent.AkzentRand", "Fluent.TextAufAkzent"}},
      {true, Zustand::Aus, {"Fluent.AkzentAus", "Fluent.AkzentRand", "Fluent.AkzentRand", "Fluent.TextAufAkzentAus"}},
      {false, Zustand::Ueber, {"Fluent.FlaecheUeber", "Theme.RandUeber", "Theme.RandUeber", "Theme.SchaltflaecheText"}},
  };
  auto theme = test::Knopftheme();
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.An << " " << static_cast<int>(f.Z));
    auto s = FrameworkElement::Neu<ToggleSplitButton>();
    s->SetIsChecked(f.An);
    test::Lege(*s, theme, u"Liste");
    for (const char16_t* teil : {u"PART_PrimaryButton", u"PART_SecondaryButton"}) {
      auto haelfte = s->GetTemplateChild<Button>(teil, true);
      // The state is set on the half, not on the split button, because each half is a button with
      // its own template, pointer and pressed state. That is also why Lies can read it like any
      // other button.
      test::Setze(*haelfte, f.Z);
      EXPECT_EQ(Lies(*haelfte), f.Erwartet);
      // The half is a plain Button and the flag is false, so a true result can come only from the
      // walk up to the checked split button.
      EXPECT_EQ(FluentVorlagen::Hervorgehoben(*haelfte, false), f.An);
    }
  }
  // Switching off under the pointer gives the plain hover colours at once.
  auto s = FrameworkElement::Neu<ToggleSplitButton>();
  s->SetIsChecked(true);
  test::Lege(*s, theme, u"Liste");
  auto haupt = s->GetTemplateChild<Button>(u"PART_PrimaryButton", true);
  test::Setze(*haupt, Zustand::Ueber);
  // IsChecked belongs to the split button while the hover state belongs to the half. The half's
  // fill and text must change at once, without its own state being set again.
  s->SetIsChecked(false);
  EXPECT_EQ(Lies(*haupt).Flaeche, "Fluent.FlaecheUeber");
  EXPECT_EQ(Lies(*haupt).Text, "Theme.SchaltflaecheText");
  // A plain button inside some other grid is no half.
  auto fremd = FrameworkElement::Neu<Button>();
  test::Lege(*fremd, theme, u"A");
  EXPECT_FALSE(FluentVorlagen::Hervorgehoben(*fremd, false));
}

// The Fluent template's main half is the part that toggles the switched state.
TEST(FluentKnoepfe, HauptteilDerFluentVorlageSchaltet) {
  auto s = FrameworkElement::Neu<ToggleSplitButton>();
  test::Lege(*s, test::Knopftheme(), u"Liste");
  auto haupt = s->GetTemplateChild<Button>(u"PART_PrimaryButton", true);
  auto neben = s->GetTemplateChild<Button>(u"PART_SecondaryButton", true);
  // The control has to recognise this template's PART_PrimaryButton as its main part, otherwise a
  // click on it would not toggle anything.
  ASSERT_EQ(s->Hauptteil(), haupt.get());
  // The arrow half goes first, while IsChecked is still false, so a wrong toggle would show. The
  // automation action triggers the button without any pointer input.
  neben->Automation().Aktion()(AutomationAktionen::Ausloesen);
  EXPECT_FALSE(s->IsChecked());
  haupt->Automation().Aktion()(AutomationAktionen::Ausloesen);
  EXPECT_TRUE(s->IsChecked());
}

TEST(FluentKnoepfe, JederKnopftypFindetSeinenStil) {
  // The start-up call ran while this constant was initialised, before main. Without it the
  // standard themes below could not be expected to hold the Fluent styles.
  ASSERT_TRUE(verbunden);
  for (bool dunkel : {false, true}) {
    auto theme = Fluent::Standardtheme(dunkel);
    struct Fall {
      // Both fields point at objects that outlive the loop: the class types, and the static style
      // pointers whose references the style functions return.
      const Typ* T;
      const std::shared_ptr<Style>* Stil;
    } faelle[] = {
        {&ButtonBase::KlassenTyp(), &FluentVorlagen::KnopfStil()},
        {&Button::KlassenTyp(), &FluentVorlagen::KnopfStil()},
        {&RepeatButton::KlassenTyp(), &FluentVorlagen::KnopfStil()},
        {&ToggleButton::KlassenTyp(), &FluentVorlagen::KnopfStil()},
        {&CheckBox::KlassenTyp(), &FluentVorlagen::KaestchenStil()},
        {&RadioButton::KlassenTyp(), &FluentVorlagen::OptionsStil()},
        {&DropDownButton::KlassenTyp(), &FluentVorlagen::KlappknopfStil()},
        {&SplitButton::KlassenTyp(), &FluentVorlagen::TeilknopfStil()},
        {&ToggleSplitButton::KlassenTyp(), &FluentVorlagen::TeilknopfStil()},
        {&HyperlinkButton::KlassenTyp(), &FluentVorlagen::VerweisStil()},
        {&ToggleSwitch::KlassenTyp(), &FluentEingabe::KippschalterStil()},
    };
    // Compares style pointers, so an equal copy would fail. RepeatButton and ToggleButton have to
    // fall back to the ButtonBase entry and ToggleSplitButton to that of SplitButton, while
    // CheckBox, RadioButton and the others need an entry of their own to avoid the plain surface.
    for (const auto& f : faelle) EXPECT_EQ(theme->StilFuer(f.T), *f.Stil) << f.T->Name();
  }
  EXPECT_EQ(FluentVorlagen::AkzentStil()->BasedOn(), FluentVorlagen::KnopfStil());
  EXPECT_EQ(FluentVorlagen::KlappknopfStil()->BasedOn(), FluentVorlagen::KnopfStil());
  EXPECT_EQ(FluentVorlagen::LeistenknopfStil()->BasedOn(), FluentVorlagen::KnopfStil());
  // If the split button's style set the alignments, it would override what the control has by
  // default; KnopfStil does set them, and here they must be absent.
  EXPECT_FALSE(FluentVorlagen::TeilknopfStil()->Setzt(FrameworkElement::HorizontalAlignmentProperty));
  EXPECT_FALSE(FluentVorlagen::TeilknopfStil()->Setzt(FrameworkElement::VerticalAlignmentProperty));
  // A plain button shows the plain surface, not the accent one.
  auto k = FrameworkElement::Neu<Button>();
  test::Lege(*k, Fluent::Hell(), u"OK");
  // Only the theme can have supplied the template, as the button was given no style. The
  // alignments below come from the same style: the button sits at the left, its content in the
  // centre.
  EXPECT_EQ(k->Template(), FluentVorlagen::KnopfVorlage());
  EXPECT_EQ(k->HorizontalAlignment(), HorizontalAlignment::Left);
  EXPECT_EQ(k->GetValue(Control::HorizontalContentAlignmentProperty), HorizontalAlignment::Center);
  // A second call of the start-up is harmless.
  FluentStile::Verbinde();
}

}  // namespace
}  // namespace varnek::ui
