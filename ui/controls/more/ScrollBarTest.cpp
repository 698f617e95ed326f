/*
 * Lays a scroll bar out in a Fensterwurzel of fixed size and checks its defaults, its steps, its
 * button names and its thumb drag. Leistenprobe already runs a first layout when it is built; a
 * test that then changes range, viewport or orientation calls Lege again before it reads
 * rectangles or sends pointer input. Steps are raised as click events on the template parts, while
 * the drag goes through EingabeVerwaltung by coordinates.
 */
#include "ui/controls/more/ScrollBar.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/Linkszeiger.h"

namespace varnek::ui {
namespace {

struct Leistenprobe {
  std::shared_ptr<ScrollBar> Leiste = FrameworkElement::Neu<ScrollBar>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Built from a bare pointer to Wurzel; declared after it, so it is destroyed first.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  Size Groesse;

  explicit Leistenprobe(Orientation richtung = Orientation::Vertical) {
    Leiste->SetOrientation(richtung);
    // Rounding is off here and on the root, so rectangles keep the exact sums the tests compare.
    Leiste->SetUseLayoutRounding(false);
    Groesse = richtung == Orientation::Vertical ? Size{16, 200} : Size{200, 16};
    Wurzel = std::make_shared<Fensterwurzel>(Leiste);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), Groesse); }
  void Klicke(UIElement* knopf) {
    RoutedEventArgs a(ButtonBase::ClickEvent);
    knopf->RaiseEvent(a);
  }
  void Sende(EingabeArt art, Point wo) { test::SendeLinks(*Verwaltung, art, wo); }
};

TEST(ScrollBar, DefaultsAndTheEmptyViewportThumb) {
  Leistenprobe p;
  EXPECT_EQ(p.Leiste->Minimum(), 0);
  EXPECT_EQ(p.Leiste->Maximum(), 1);
  EXPECT_EQ(p.Leiste->Value(), 0);
  EXPECT_FALSE(p.Leiste->Focusable());
  ASSERT_NE(p.Leiste->Bahnteil(), nullptr);
  ASSERT_NE(p.Leiste->ZeileZurueck(), nullptr);
  // 200 high, 16 for each line button, the thumb 8 at the least.
  EXPECT_EQ(p.Leiste->Bahnteil()->Lage().Height, 168);
  EXPECT_EQ(p.Leiste->Bahnteil()->Thumb()->Lage().Height, 8);
  EXPECT_EQ(p.Leiste->ZeileZurueck()->Lage().Height, 16);
  EXPECT_EQ(p.Leiste->Lage().Width, 16);
}

TEST(ScrollBar, ClicksStepAndStopAtTheEnds) {
  Leistenprobe p;
  p.Leiste->SetMaximum(100);
  p.Leiste->SetLargeChange(10);
  p.Leiste->SetSmallChange(3);
  p.Lege();
  Track* t = p.Leiste->Bahnteil();
  struct Fall {
    const char* name;
    UIElement* knopf;
    double vorher, nachher;
  };
  // The range is 0 to 100 and the ends clamp: 95 + 10 gives 100, 4 - 10 and 1 - 3 give 0. In
  // between, 95 - 10 gives 85 and 50 + 3 gives 53.
  const Fall faelle[] = {
      {"page forward at the end", t->SeiteVor(), 95, 100},        {"page back", t->SeiteZurueck(), 95, 85},
      {"page back at the start", t->SeiteZurueck(), 4, 0},        {"line forward", p.Leiste->ZeileVor(), 50, 53},
      {"line back at the start", p.Leiste->ZeileZurueck(), 1, 0},
  };
  for (const Fall& f : faelle) {
    p.Leiste->SetValue(f.vorher);
    p.Klicke(f.knopf);
    EXPECT_EQ(p.Leiste->Value(), f.nachher) << f.name;
  }
  // A click from something else inside the bar changes nothing and stays unhandled.
  p.Leiste->SetValue(50);
  RoutedEventArgs a(ButtonBase::ClickEvent);
  t->RaiseEvent(a);
  EXPECT_FALSE(a.Handled());
  EXPECT_EQ(p.Leiste->Value(), 50);
}

TEST(ScrollBar, OrientationRenamesTheButtonsAndDocksThem) {
  Leistenprobe p;
  // Used again after the switch, so the test also relies on the orientation change keeping the
  // same track and page buttons.
  Track* t = p.Leiste->Bahnteil();
  EXPECT_EQ(p.Leiste->ZeileZurueck()->Automation().Name(), u"Zeile nach oben");
  EXPECT_EQ(p.Leiste->ZeileVor()->Automation().Name(), u"Zeile nach unten");
  EXPECT_EQ(t->SeiteZurueck()->Automation().Name(), u"Seite nach oben");
  EXPECT_EQ(t->SeiteVor()->Automation().Name(), u"Seite nach unten");
  p.Leiste->SetOrientation(Orientation::Horizontal);
  p.Groesse = {200, 16};
  p.Lege();
  EXPECT_EQ(p.Leiste->ZeileZurueck()->Automation().Name(), u"Spalte nach links");
  EXPECT_EQ(p.Leiste->ZeileVor()->Automation().Name(), u"Spalte nach rechts");
  EXPECT_EQ(t->SeiteZurueck()->Automation().Name(), u"Seite nach links");
  EXPECT_EQ(t->SeiteVor()->Automation().Name(), u"Seite nach rechts");
  // The forward button docks at the far end, 200 - 16 = 184, and the track keeps 200 - 2 × 16 =
  // 168.
  EXPECT_EQ(p.Leiste->ZeileVor()->Lage().X, 184);
  EXPECT_EQ(p.Leiste->ZeileVor()->Lage().Width, 16);
  EXPECT_EQ(t->Lage().Width, 168);
}

TEST(ScrollBar, ThumbDragFollowsTheStartValueBeyondTheEnd) {
  Leistenprobe p;
  p.Leiste->SetMaximum(160);
  p.Leiste->SetViewportSize(8);
  p.Lege();
  // Track 168 long, thumb 8 (8 × 168 / 168): a unit of drag is a unit of value.
  Thumb* d = p.Leiste->Bahnteil()->Thumb();
  ASSERT_EQ(d->Lage().Height, 8);
  // At value 0 the thumb spans 16 to 24, just below the upper line button, so y = 20 grabs it.
  p.Sende(EingabeArt::ZeigerGedrueckt, {8, 20});
  ASSERT_TRUE(d->IsDragging());
  p.Sende(EingabeArt::ZeigerBewegt, {8, 60});
  EXPECT_DOUBLE_EQ(p.Leiste->Value(), 40);
  p.Sende(EingabeArt::ZeigerBewegt, {8, 900});
  EXPECT_DOUBLE_EQ(p.Leiste->Value(), 160);
  // The 10 counts from the press: 30 - 20, added to the start value 0. Adding each move to the
  // clamped 160 would give 160 - 870 and end at 0.
  p.Sende(EingabeArt::ZeigerBewegt, {8, 30});
  EXPECT_DOUBLE_EQ(p.Leiste->Value(), 10);
  p.Sende(EingabeArt::ZeigerLosgelassen, {8, 30});
  EXPECT_FALSE(d->IsDragging());
}

}  // namespace
}  // namespace varnek::ui
