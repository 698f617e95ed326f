#include <gtest/gtest.h>

#include <chrono>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/fenster/Window.h"
#include "ui/controls/fenster/Zugriffstaste.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace varnek::ui {
namespace {

// The styles must be in place before the first Fluent theme is built (any Show builds one).
const bool verbunden = (FluentStile::Verbinde(), true);

std::shared_ptr<Button> Knopf(const char16_t* text) {
  auto b = FrameworkElement::Neu<Button>();
  b->SetContent(Objekt(text));
  b->SetMargin({0, 0, 0, 8});
  b->SetWidth(140);
  return b;
}

// A dialog-like window: default, cancel, a focused button and an access-key target, in the
// headless render; the Fluent window style gives the surface.
TEST(FensterBild, DialogMitStandardAbbruchUndZugriffstaste) {
  ASSERT_TRUE(verbunden);
  VARNEK_PROBEBIBLIOTHEK(schriften);
  auto ok = Knopf(u"OK");
  ok->SetIsDefault(true);
  auto abbrechen = Knopf(u"Abbrechen");
  abbrechen->SetIsCancel(true);
  auto weiter = Knopf(u"Weiter");
  auto immer = FrameworkElement::Neu<CheckBox>();
  immer->SetContent(Objekt(u"Immer so"));
  test::Hostfenster f({ok, abbrechen, weiter, immer});
  f.Spalte->SetMargin({16, 16, 16, 16});
  f.Fenster->SetTheme(Fluent::Hell());
  f.Fenster->SetValue(TextElement::SchriftbibliothekProperty, schriften);
  f.Fenster->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
  f.Fenster->SetValue(TextElement::FontSizeProperty, 14.0);
  f.Fenster->SetWidth(240);
  f.Fenster->SetHeight(200);
  f.Fenster->SetTitle(u"Dialog");
  f.Zeige();
  Zugriffstaste::SetTaste(immer.get(), std::u16string(u"Alt+I"));
  EXPECT_TRUE(f.Tippe(Key::I, ModifierKeys::Alt));
  EXPECT_TRUE(immer->HatTastaturfokus());
  // A check box takes Enter itself (any button does): the default button is not armed.
  EXPECT_FALSE(ok->IsDefaulted());
  ASSERT_TRUE(ok->Focus());
  EXPECT_TRUE(ok->IsDefaulted());
  ASSERT_TRUE(weiter->Focus());
  EXPECT_FALSE(ok->IsDefaulted());
  f.Hf().Takte(std::chrono::milliseconds(16));
  f.Hf().Takte(std::chrono::milliseconds(400));
  ASSERT_TRUE(f.Hf().LetzteFlaeche());
  const PixelFlaeche& bild = *f.Hf().LetzteFlaeche();
  EXPECT_EQ(bild.Breite(), 240);
  // The window's surface is the Fluent window background.
  EXPECT_EQ(bild.Pixel()[static_cast<std::size_t>(bild.Breite()) * 190 + 230], 0xFFF3F3F3u);
  test::SchreibePng(bild, basis::test::Ausgabepfad("fenster_dialog.png"));
}

TEST(FensterBild, RahmenUndRichtungFolgenDemFenster) {
  ASSERT_TRUE(verbunden);
  test::Hostfenster f;
  f.Fenster->SetTheme(Fluent::Standardtheme(true));
  f.Fenster->SetFlowDirection(FlowDirection::RightToLeft);
  f.Zeige();
  EXPECT_TRUE(f.Hf().DunklerRahmen());
  EXPECT_TRUE(f.Hf().RechtsNachLinks());
  f.Fenster->SetTheme(Fluent::Hell());
  EXPECT_FALSE(f.Hf().DunklerRahmen());
  f.Fenster->SetFlowDirection(FlowDirection::LeftToRight);
  EXPECT_FALSE(f.Hf().RechtsNachLinks());
}

}  // namespace
}  // namespace varnek::ui
