// The Fluent check box and radio button: box colours, mark and dot in every state and check
// value, read back by key name from a probe theme.
#include "ui/theme/fluent/FluentAuswahl.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

using test::Name;
using test::Zustand;

// Finds the dot by position: up from the named box to its grid, then the second child, which
// Auswahl adds after the box. The casts are unchecked, so this fits only a radio button whose
// template is already applied.
Border* Punktteil(Control& c) {
  auto* box = static_cast<Grid*>(c.GetTemplateChild<Border>(u"PART_Kaestchen", true)->VisualParent());
  return static_cast<Border*>(box->Children()[1]);
}
// Takes the same path for a check box, whose second child is a FluentGlyphe; on a radio button
// that slot holds a Border and the cast would be wrong.
FluentGlyphe* Glyphe(Control& c) {
  auto* box = static_cast<Grid*>(c.GetTemplateChild<Border>(u"PART_Kaestchen", true)->VisualParent());
  return static_cast<FluentGlyphe*>(box->Children()[1]);
}

// Runs ten cases on both controls, twenty in all, because the colours must not depend on which of
// the two is shown. Indeterminate rows expect the same accent colours as checked ones.
TEST(FluentAuswahl, KaestchenfarbenNachZustandUndWert) {
  struct Fall {
    std::optional<bool> Wert;
    Zustand Z;
    const char* Flaeche;
    const char* Rand;
  } faelle[] = {
      {true, Zustand::Ruhe, "Fluent.Akzent", ""},
      {true, Zustand::Ueber, "Fluent.AkzentUeber", ""},
      {true, Zustand::Gedrueckt, "Fluent.AkzentGedrueckt", ""},
      {true, Zustand::Aus, "Fluent.AkzentAus", ""},
      {std::nullopt, Zustand::Ruhe, "Fluent.Akzent", ""},
      {std::nullopt, Zustand::Aus, "Fluent.AkzentAus", ""},
      {false, Zustand::Ruhe, "Fluent.AltFlaeche", "Fluent.RandStark"},
      {false, Zustand::Ueber, "Fluent.AltUeber", "Fluent.RandStark"},
      {false, Zustand::Gedrueckt, "Fluent.AltGedrueckt", "Fluent.RandStark"},
      {false, Zustand::Aus, "", "Fluent.RandStarkAus"},
  };
  // One theme serves all runs, since no case changes its keys; the size tests below need a fresh
  // one per case.
  auto theme = test::Knopftheme();
  for (bool radio : {false, true})
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::to_string(radio) + " " + std::to_string(f.Wert.value_or(2)) + " " +
                   std::to_string(static_cast<int>(f.Z)));
      // The explicit cast on one branch gives the conditional a common type, as RadioButton and
      // CheckBox pointers do not convert to each other.
      std::shared_ptr<ToggleButton> k = radio ? std::shared_ptr<ToggleButton>(FrameworkElement::Neu<RadioButton>())
                                              : FrameworkElement::Neu<CheckBox>();
      k->SetIsChecked(f.Wert);
      test::Lege(*k, theme, u"Wahl");
      test::Setze(*k, f.Z);
      auto box = k->GetTemplateChild<Border>(u"PART_Kaestchen", true);
      EXPECT_EQ(Name(box->Background()), f.Flaeche);
      EXPECT_EQ(Name(box->BorderBrush()), f.Rand);
      // Calls the colour function directly as well, so a wrong colour rule can be told from a
      // binding that did not update.
      EXPECT_EQ(Name(FluentVorlagen::KaestchenFarbe(*k, true)), f.Flaeche);
      // The content's text colour depends on the enabled state alone, whatever the check value.
      const char* text = f.Z == Zustand::Aus ? "Fluent.TextAus" : "Fluent.TextPrimaer";
      EXPECT_EQ(
          Name(k->GetTemplateChild<FrameworkElement>(u"PART_Inhalt", true)->GetValue(TextElement::ForegroundProperty)),
          text);
    }
}

TEST(FluentAuswahl, HakenStrichUndNichts) {
  struct Fall {
    std::optional<bool> Wert;
    GlyphenForm Form;
  } faelle[] = {{true, GlyphenForm::Haken}, {false, GlyphenForm::Keine}, {std::nullopt, GlyphenForm::Strich}};
  auto theme = test::Knopftheme();
  for (const auto& f : faelle) {
    auto k = FrameworkElement::Neu<CheckBox>();
    k->SetIsChecked(f.Wert);
    test::Lege(*k, theme, u"Wahl");
    EXPECT_EQ(Glyphe(*k)->Form(), f.Form);
    EXPECT_EQ(Name(Glyphe(*k)->Fuellung()), "Fluent.TextAufAkzent");
    // The glyph has already been read above, so the new brush can only arrive through its binding
    // on the control's states.
    k->SetIsEnabled(false);
    EXPECT_EQ(Name(Glyphe(*k)->Fuellung()), "Fluent.TextAufAkzentAus");
  }
  // The indeterminate box is filled and dashed, with no border brush.
  auto k = FrameworkElement::Neu<CheckBox>();
  k->SetIsThreeState(true);
  k->SetIsChecked(std::nullopt);
  test::Lege(*k, theme, u"Teilweise");
  EXPECT_EQ(Glyphe(*k)->Form(), GlyphenForm::Strich);
  EXPECT_EQ(k->GetTemplateChild<Border>(u"PART_Kaestchen", true)->BorderBrush(), nullptr);
}

// Sizes come from FluentVorlagen::Punkt: 12 grows to 14 and shrinks to 10, while a key of 1 gives
// 3 under the pointer and max(0, 1 - 2) = 0 pressed. The values -4 and NaN are rejected, and the
// fallback 12 takes their place.
TEST(FluentAuswahl, PunktWaechstUndSchrumpft) {
  struct Fall {
    std::optional<double> Punkt;
    Zustand Z;
    double Groesse;
  } faelle[] = {
      {std::nullopt, Zustand::Ruhe, 12},
      {std::nullopt, Zustand::Ueber, 14},
      {std::nullopt, Zustand::Gedrueckt, 10},
      {std::nullopt, Zustand::Aus, 12},
      {1.0, Zustand::Gedrueckt, 0},
      {1.0, Zustand::Ueber, 3},
      {-4.0, Zustand::Ruhe, 12},
      {std::numeric_limits<double>::quiet_NaN(), Zustand::Ruhe, 12},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Punkt.value_or(-1));
    auto theme = test::Knopftheme();
    if (f.Punkt) theme->Ressourcen().Setze(&ThemeMasse::Punkt, *f.Punkt);
    auto r = FrameworkElement::Neu<RadioButton>();
    r->SetIsChecked(true);
    test::Lege(*r, theme, u"Eins");
    test::Setze(*r, f.Z);
    auto* punkt = Punktteil(*r);
    EXPECT_EQ(punkt->Width(), f.Groesse);
    EXPECT_EQ(punkt->Height(), f.Groesse);
    EXPECT_EQ(punkt->CornerRadius(), (CornerRadius{f.Groesse / 2, f.Groesse / 2, f.Groesse / 2, f.Groesse / 2}));
    // Visibility follows the check value, not the size, so even the pressed dot of size 0 is
    // Visible.
    EXPECT_EQ(punkt->Visibility(), Visibility::Visible);
  }
}

TEST(FluentAuswahl, PunktNurWennAngekreuzt) {
  auto theme = test::Knopftheme();
  // Unchecked and indeterminate must both hide the dot, since Auswahl shows it for true alone.
  for (std::optional<bool> wert : {std::optional<bool>(false), std::optional<bool>()}) {
    auto r = FrameworkElement::Neu<RadioButton>();
    r->SetIsChecked(wert);
    test::Lege(*r, theme, u"Eins");
    EXPECT_EQ(Punktteil(*r)->Visibility(), Visibility::Collapsed);
  }
  // Undetermined: an accent circle without border and without dot.
  auto r = FrameworkElement::Neu<RadioButton>();
  r->SetIsChecked(std::nullopt);
  test::Lege(*r, theme, u"Eins");
  auto box = r->GetTemplateChild<Border>(u"PART_Kaestchen", true);
  EXPECT_EQ(Name(box->Background()), "Fluent.Akzent");
  EXPECT_EQ(box->BorderBrush(), nullptr);
}

// The measure accepts 0, replaces -1 by the fallback 20 and caps 5000 at 1000.
TEST(FluentAuswahl, KaestchengroesseUndStil) {
  struct Fall {
    std::optional<double> Wert;
    double Groesse;
  } faelle[] = {{std::nullopt, 20}, {0.0, 0}, {-1.0, 20}, {16.0, 16}, {5000.0, 1000}};
  for (const auto& f : faelle) {
    auto theme = test::Knopftheme();
    if (f.Wert) theme->Ressourcen().Setze(&ThemeMasse::Kaestchen, *f.Wert);
    auto k = FrameworkElement::Neu<CheckBox>();
    test::Lege(*k, theme, u"Wahl");
    auto box = k->GetTemplateChild<Border>(u"PART_Kaestchen", true);
    EXPECT_EQ(box->Width(), f.Groesse);
    // The box and the grid around it are bound to the measure separately, so width is checked on
    // one and height on the other.
    EXPECT_EQ(static_cast<FrameworkElement*>(box->VisualParent())->Height(), f.Groesse);
  }
  auto theme = test::Knopftheme();
  // Different radii for the two keys show that each style was built with its own corner key.
  theme->Ressourcen().Setze(&ThemeMasse::KaestchenRadius, CornerRadius{4, 4, 4, 4});
  theme->Ressourcen().Setze(&ThemeMasse::KreisRadius, CornerRadius{10, 10, 10, 10});
  auto k = FrameworkElement::Neu<CheckBox>();
  auto r = FrameworkElement::Neu<RadioButton>();
  test::Lege(*k, theme, u"Wahl");
  test::Lege(*r, theme, u"Wahl");
  EXPECT_EQ(k->GetTemplateChild<Border>(u"PART_Kaestchen", true)->CornerRadius(), (CornerRadius{4, 4, 4, 4}));
  EXPECT_EQ(r->GetTemplateChild<Border>(u"PART_Kaestchen", true)->CornerRadius(), (CornerRadius{10, 10, 10, 10}));
  EXPECT_EQ(k->GetValue(Control::HorizontalContentAlignmentProperty), HorizontalAlignment::Left);
  EXPECT_EQ(k->GetValue(Control::VerticalContentAlignmentProperty), VerticalAlignment::Center);
  // The comparison holds because each template function keeps returning its one static object.
  EXPECT_EQ(k->Template(), FluentVorlagen::KaestchenVorlage());
  EXPECT_EQ(r->Template(), FluentVorlagen::OptionsVorlage());
}

}  // namespace
}  // namespace varnek::ui
