// A context menu with checks, an icon, gesture texts and an open submenu, drawn headless with
// the default templates at scale 1 and 1.5 into the build folder.
#include <gtest/gtest.h>

#include <memory>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/Separator.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Darstellung.h"

namespace varnek::ui {
namespace {

// Hides the namesake idea of the other tests behind a gesture text and fixed padding, so that rows
// have the same spacing in the picture.
std::shared_ptr<MenuItem> Eintrag(const char16_t* kopf, const char16_t* geste = u"") {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->SetHeader(Objekt(kopf));
  e->SetInputGestureText(geste);
  e->SetPadding({8, 4, 8, 4});
  return e;
}

// Only the open state and the position of the submenu are asserted. The two PNG files are written
// for viewing and compared with nothing, so a purely visual change doesn't fail this test.
TEST(MenueBild, KontextmenueMitUntermenue) {
  TextBlock::AlsTextanzeige();
  auto flaeche = FrameworkElement::Neu<test::Leinwand>();
  flaeche->SetValue(Control::ForegroundProperty, Pinsel(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0})));
  auto ziel = flaeche->Setze(FrameworkElement::Neu<test::Leinwand>(), {20, 20, 100, 30});
  auto menue = FrameworkElement::Neu<ContextMenu>();
  menue->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 249, 249, 249}));
  menue->SetBorderBrush(std::make_shared<SolidColorBrush>(Color{255, 160, 160, 160}));
  menue->SetBorderThickness({1, 1, 1, 1});
  menue->SetPadding({2, 2, 2, 2});
  auto kopieren = Eintrag(u"_Kopieren", u"Strg+C");
  auto umbruch = Eintrag(u"_Zeilenumbruch");
  umbruch->SetIsCheckable(true);
  umbruch->SetIsChecked(true);
  auto bild = Eintrag(u"_Bild speichern");
  // A closed square from 2 to 14 on both axes, 12 units wide.
  bild->SetIcon(PathGeometry::Parse(u"M 2 2 L 14 2 L 14 14 L 2 14 Z"));
  auto ansicht = Eintrag(u"_Ansicht");
  auto gross = Eintrag(u"_Groß");
  auto klein = Eintrag(u"_Klein");
  klein->SetIsCheckable(true);
  klein->SetIsChecked(true);
  ansicht->Items().Add(Objekt(gross));
  ansicht->Items().Add(Objekt(klein));
  for (auto& e : {kopieren, umbruch, bild}) menue->Items().Add(Objekt(e));
  menue->Items().Add(Objekt(FrameworkElement::Neu<Separator>()));
  menue->Items().Add(Objekt(ansicht));
  ContextMenuService::SetContextMenu(ziel.get(), menue);
  auto wurzel = std::make_shared<Fensterwurzel>(flaeche);
  // Holds the root's raw pointer, so it is declared after wurzel and destroyed before it.
  EingabeVerwaltung verwaltung(wurzel.get());
  Darstellung darstellung(wurzel);
  // Drawn once before opening, so that ziel has its bounds when the menu is placed below it.
  darstellung.Zeichne({420, 260}, 1);
  ContextMenuService::Oeffne(*menue, ziel.get(), PlacementMode::Bottom, {});
  darstellung.Zeichne({420, 260}, 1);
  ansicht->ApplyTemplate();
  ansicht->SetIsSubmenuOpen(true);
  // The pixel size grows with the scale, 630 by 390 at 1.5, so the logical area stays 420 by 260
  // and both pictures show the same layout.
  for (double skalierung : {1.0, 1.5}) {
    darstellung.Zeichne({420 * skalierung, 260 * skalierung}, skalierung);
    // The picture is saved after a second pass at the same scale, so a position that settles
    // during the first is shown in its final place.
    darstellung.Zeichne({420 * skalierung, 260 * skalierung}, skalierung);
    ASSERT_TRUE(darstellung.Flaeche());
    test::SchreibePng(*darstellung.Flaeche(),
                      basis::test::Ausgabepfad(skalierung == 1 ? "menue_1.png" : "menue_1_5.png"));
  }
  ASSERT_TRUE(ansicht->Untermenue());
  EXPECT_TRUE(ansicht->Untermenue()->IstOffen());
  // The submenu opens to the right of its header.
  const Rect kopf = Popup::Huelle(*ansicht);
  const Rect unter = Popup::Huelle(*gross);
  // The first entry stands for the submenu's left edge, with one unit of tolerance: a header from
  // 20 to 170 would need it at 169 or more.
  EXPECT_GE(unter.X, kopf.X + kopf.Width - 1);
}

}  // namespace
}  // namespace varnek::ui
