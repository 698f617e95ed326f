/*
 * Puts a drop-down box and a tree row on a test stage under the Fluent list styles and checks the
 * brushes, margins and glyphs of their template parts. Brushes are compared by the name of their
 * theme key, not by colour. Within a case the order matters: theme keys go in before the control
 * is built, and the state is changed before the parts are read. Themes and controls are made anew
 * for each case, so no pointer position, open list or extra key carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/listen/ComboBox.h"
#include "ui/controls/listen/TreeView.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentListen.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"
#include "ui/theme/fluent/testhilfe/Knopfprobe.h"

namespace varnek::ui {
namespace {

using test::Knopfbuehne;
using test::Name;

// Enters the list styles on top of the button probe theme, so that the box and the tree row find
// their templates there.
std::shared_ptr<Theme> Klapptheme() {
  auto theme = test::Knopftheme();
  FluentListen::Trage(*theme);
  return theme;
}

std::shared_ptr<ComboBox> Klappbox(const std::shared_ptr<Theme>& theme) {
  auto box = FrameworkElement::Neu<ComboBox>();
  box->SetWidth(160);
  box->SetHeight(32);
  box->SetBackground(FluentVorlagen::Pinsel(*FrameworkElement::Neu<Border>(), ThemeFarben::SuchfeldFlaeche));
  box->SetTheme(theme);
  // The brush is looked up through the box itself, so SetTheme must have run first. As a value set
  // on the box it becomes the resting fill that the state test expects.
  box->SetBackground(FluentVorlagen::Pinsel(*box, ThemeFarben::SuchfeldFlaeche));
  box->Items().Add(Objekt(u"Eins"));
  box->Items().Add(Objekt(u"Zwei"));
  return box;
}

TEST(FluentKlappfeld, FlaecheNachZustand) {
  enum class Lage { Ruhe, Ueber, Offen, Aus };
  struct Fall {
    Lage L;
    const char* Flaeche;
    const char* Pfeil;
  } const faelle[] = {
      {Lage::Ruhe, "Theme.SuchfeldFlaeche", "Fluent.TextSekundaer"},
      {Lage::Ueber, "Fluent.FlaecheUeber", "Fluent.TextSekundaer"},
      {Lage::Offen, "Fluent.FlaecheGedrueckt", "Fluent.TextSekundaer"},
      {Lage::Aus, "Fluent.FlaecheAus", "Fluent.TextAus"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.L));
    auto theme = Klapptheme();
    auto box = Klappbox(theme);
    Knopfbuehne b(box, theme, nullptr, 240, 200);
    if (f.L == Lage::Ueber) b.Bewege(b.Mitte());
    // No press is made here: an open list alone must give the pressed fill, while the arrow keeps
    // its resting colour.
    if (f.L == Lage::Offen) box->SetIsDropDownOpen(true);
    if (f.L == Lage::Aus) box->SetIsEnabled(false);
    b.Takte(20);
    auto flaeche = box->GetTemplateChild<Border>(u"PART_Flaeche", true);
    EXPECT_EQ(Name(flaeche->Background()), f.Flaeche);
    ASSERT_NE(box->EditierHost(), nullptr);
    EXPECT_EQ(box->EditierHost()->Background(), nullptr);
    // The arrow has no part name, so it is reached through the edit host's parent as that panel's
    // first visual child. Reordering the panel's children breaks this lookup.
    auto* dock = dynamic_cast<Panel*>(box->EditierHost()->VisualParent());
    ASSERT_NE(dock, nullptr);
    auto* pfeil = dynamic_cast<FluentGlyphe*>(dock->GetVisualChild(0));
    ASSERT_NE(pfeil, nullptr);
    EXPECT_EQ(Name(pfeil->Fuellung()), f.Pfeil);
    EXPECT_EQ(pfeil->Margin(), (Thickness{0, 0, 11, 0}));
    EXPECT_EQ(pfeil->Form(), GlyphenForm::PfeilUnten);
    ASSERT_NE(box->Klappfenster(), nullptr);
    EXPECT_EQ(box->Klappfenster()->VerticalOffset(), 4);
  }
}

// The edit host keeps no binding to the background: after a theme switch under the pointer the
// face still shows through.
TEST(FluentKlappfeld, ThemewechselUnterDemZeiger) {
  auto hell = Klapptheme();
  auto box = Klappbox(hell);
  Knopfbuehne b(box, hell, nullptr, 240, 200);
  b.Bewege(b.Mitte());
  b.Takte(20);
  auto dunkel = Klapptheme();
  // Klappbox gave the box a theme of its own, so the box and the stage's root are both switched.
  // The pointer doesn't move again, so the hover fill must survive the switch by itself.
  box->SetTheme(dunkel);
  b.Wurzel->SetTheme(dunkel);
  b.Takte(20);
  auto flaeche = box->GetTemplateChild<Border>(u"PART_Flaeche", true);
  EXPECT_EQ(Name(flaeche->Background()), "Fluent.FlaecheUeber");
  EXPECT_EQ(box->EditierHost()->Background(), nullptr);
  // A new Background counts only at rest: under the pointer the face keeps its hover fill, and the
  // edit host must not pick the brush up either.
  box->SetBackground(FluentVorlagen::Pinsel(*box, ThemeFarben::KlappFlaeche));
  EXPECT_EQ(box->EditierHost()->Background(), nullptr);
  EXPECT_EQ(Name(flaeche->Background()), "Fluent.FlaecheUeber");
}

TEST(FluentKlappfeld, KlapprahmenUndSeineMasse) {
  struct Fall {
    const char* Name;
    std::optional<CornerRadius> Radius;
    std::optional<Thickness> Abstand;
    CornerRadius ErwartetRadius;
    Thickness ErwartetAbstand;
  };
  const double nan = std::nan("");
  // One bad side discards the whole value: {2, -1, 4, 5} gives {8, 8, 8, 8}, not {2, 8, 4, 5}, and
  // NaN does the same to the padding. Too large a side is cut alone: 5000 becomes 1000 and the
  // zeros beside it stay.
  const Fall faelle[] = {
      {"ohne Schlüssel", std::nullopt, std::nullopt, {8, 8, 8, 8}, {0, 2, 0, 2}},
      {"eigene Werte", CornerRadius{2, 3, 4, 5}, Thickness{1, 2, 3, 4}, {2, 3, 4, 5}, {1, 2, 3, 4}},
      {"eine negative Ecke", CornerRadius{2, -1, 4, 5}, Thickness{1, nan, 3, 4}, {8, 8, 8, 8}, {0, 2, 0, 2}},
      {"zu groß wird gekappt", CornerRadius{5000, 0, 0, 0}, Thickness{0, 0, 5000, 0}, {1000, 0, 0, 0}, {0, 0, 1000, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto theme = Klapptheme();
    if (f.Radius) theme->Ressourcen().Setze(&ThemeMasse::KlappRadius, *f.Radius);
    if (f.Abstand) theme->Ressourcen().Setze(&ThemeMasse::KlappAbstand, *f.Abstand);
    auto box = Klappbox(theme);
    Knopfbuehne b(box, theme, nullptr, 240, 200);
    // The list is never opened here, so the frame must have its measures as soon as the box is on
    // the stage.
    auto* rahmen = dynamic_cast<Border*>(box->Klappfenster()->Kind().get());
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->CornerRadius(), f.ErwartetRadius);
    EXPECT_EQ(rahmen->Padding(), f.ErwartetAbstand);
    EXPECT_EQ(rahmen->BorderThickness(), (Thickness{1, 1, 1, 1}));
    EXPECT_EQ(Name(rahmen->Background()), "Theme.KlappFlaeche");
    EXPECT_EQ(Name(rahmen->BorderBrush()), "Theme.KlappRand");
  }
}

}  // namespace
}  // namespace varnek::ui

namespace varnek::ui {
namespace {

// The tree row's check box gets a frame only while the selection is drawn in the accent colour.
TEST(FluentBaumzeile, KaestchenAufAkzent) {
  for (bool akzent : {false, true}) {
    SCOPED_TRACE(akzent);
    auto theme = Klapptheme();
    if (akzent) {
      ui::Pinsel farbe;
      theme->Ressourcen().TryGet(&Fluent_Farben::Akzent, farbe);
      // Giving the selected row the theme's own accent brush is what makes the second pass the
      // accent case.
      theme->Ressourcen().Setze(&ThemeFarben::ZeileGewaehlt, farbe);
    }
    auto zeile = FrameworkElement::Neu<TreeViewItem>();
    zeile->SetContent(Objekt(u"Knoten"));
    // Both flags are set through their property keys, so the row needs no tree around it to be
    // selected and to show a check box.
    zeile->SetValue(TreeViewItem::IsSelectedPropertyKey, true);
    zeile->SetValue(TreeViewItem::HatHakenPropertyKey, true);
    Knopfbuehne b(zeile, theme, nullptr, 240, 60);
    auto kaestchen = zeile->GetTemplateChild<Border>(u"PART_Kaestchen", true);
    EXPECT_EQ(FluentListen::AufAkzent(*zeile), akzent);
    EXPECT_EQ(kaestchen->BorderThickness(), (akzent ? Thickness{1, 1, 1, 1} : Thickness{}));
    // The frame adds 1 on each side and the margin gives 1 back, 4 to 3 and 0 to -1, so the check
    // box takes up the same room in both cases.
    EXPECT_EQ(kaestchen->Margin(), (akzent ? Thickness{-1, -1, 3, -1} : Thickness{0, 0, 4, 0}));
    EXPECT_EQ(Name(kaestchen->BorderBrush()), std::string(akzent ? "Theme.ZeileGewaehltText" : ""));
    auto pfeil = zeile->GetTemplateChild<Border>(u"PART_Aufklapper", true);
    auto* glyphe = dynamic_cast<FluentGlyphe*>(pfeil->Child().get());
    ASSERT_NE(glyphe, nullptr);
    EXPECT_EQ(glyphe->Form(), GlyphenForm::PfeilRechts);
    // The glyph fetched before expanding is read again, so the existing element must change its
    // form and not be replaced.
    zeile->SetIsExpanded(true);
    EXPECT_EQ(glyphe->Form(), GlyphenForm::PfeilUnten);
  }
}

}  // namespace
}  // namespace varnek::ui
