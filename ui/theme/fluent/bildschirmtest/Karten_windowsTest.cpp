// The card page in a real window on the X server under Wine: its screenshot equals the page
// drawn on a headless window, closed and opened; a click on the expander's header toggles it and
// a click on its content does not; Tab and Space toggle it, a held Space once; the log inside
// scrolls by the wheel; a card pressed, left and released there gives no click, pressed and
// released on it one.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Kartenseite.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

class KartenFenster : public test::Seitenfenster<test::Kartenseite> {
protected:
  KartenFenster() : Seitenfenster("varnek-karten", Size{360, 400}) {}
  void SetUp() override {
    Seitenfenster::SetUp();
    if (!Bereit()) return;
    seite->Karte->AddHandler(
        Card::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs&) { ++klicks; }));
  }
  std::shared_ptr<FrameworkElement> Kopfzeile() const {
    return seite->Aufklapper->GetTemplateChild<FrameworkElement>(u"PART_Kopfzeile", true);
  }
  void Vergleiche(const std::string& name, bool offen) {
    test::Kartenseite kopie(schriften);
    kopie.Aufklapper->SetIsExpanded(offen);
    const auto a = fenster->Vergleiche(name, kopie.Wurzel);
    EXPECT_TRUE(a.value("gleich", false)) << name << ": " << a.dump();
  }

  int klicks = 0;
};

TEST_F(KartenFenster, BildschirmGleichtDerHeadlessSeite) {
  Vergleiche("karten-zu", false);
  // Opened by a click, the pointer moved off again so that no hover colour is in the picture.
  Zeiger(Mitte(*Kopfzeile()));
  Xdo({"click", "1"});
  ASSERT_TRUE(seite->Aufklapper->IsExpanded());
  Zeiger(Bildschirm(*seite->Wurzel, seite->Wurzel->Lage().Width - 2, seite->Wurzel->Lage().Height - 2));
  Vergleiche("karten-offen", true);
}

TEST_F(KartenFenster, KopfKlapptInhaltNicht) {
  int auf = 0, zu = 0;
  seite->Aufklapper->AddHandler(Expander::ExpandedEvent,
                                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++auf; }));
  seite->Aufklapper->AddHandler(Expander::CollapsedEvent,
                                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++zu; }));
  Zeiger(Mitte(*Kopfzeile()));
  Xdo({"click", "1"});
  ASSERT_TRUE(seite->Aufklapper->IsExpanded());
  Zeiger(Mitte(*seite->Protokoll));
  Xdo({"click", "1"});
  EXPECT_TRUE(seite->Aufklapper->IsExpanded()) << "a click on the content leaves the expander open";
  Zeiger(Mitte(*Kopfzeile()));
  Xdo({"click", "1"});
  EXPECT_FALSE(seite->Aufklapper->IsExpanded());
  EXPECT_EQ(auf, 1);
  EXPECT_EQ(zu, 1);
}

TEST_F(KartenFenster, TabUndLeertaste) {
  // The expander is the page's first tab stop.
  Xdo({"key", "Tab"});
  ASSERT_TRUE(seite->Aufklapper->IsFocused());
  Xdo({"key", "space"});
  EXPECT_TRUE(seite->Aufklapper->IsExpanded());
  Xdo({"key", "space"});
  EXPECT_FALSE(seite->Aufklapper->IsExpanded());
}

TEST_F(KartenFenster, GehalteneLeertasteKlapptEinmal) {
  Xdo({"key", "Tab"});
  ASSERT_TRUE(seite->Aufklapper->IsFocused());
  int wiederholt = 0, auf = 0, zu = 0;
  seite->Aufklapper->AddHandler(UIElement::PreviewKeyDownEvent,
                                RoutedEventHandler<KeyEventArgs>::Neu([&](UIElement&, KeyEventArgs& e) {
                                  if (e.Key() == Key::Space && e.Wiederholung()) ++wiederholt;
                                }));
  seite->Aufklapper->AddHandler(Expander::ExpandedEvent,
                                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++auf; }));
  seite->Aufklapper->AddHandler(Expander::CollapsedEvent,
                                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++zu; }));
  const auto an = treiber->Tastenwiederholung(true);
  if (an.value("rc", -1) != 0) GTEST_SKIP() << "keine Tastenwiederholung (xset): " << an.dump();
  struct Aus {
    test::Treiber& t;
    ~Aus() { t.Tastenwiederholung(false); }
  } aus{*treiber};
  // Held 1.5 s: the X server repeats, the window gets repeated key-downs, the expander opens once.
  Xdo({"keydown", "space"});
  treiber->Warte(1.5);
  Xdo({"keyup", "space"});
  EXPECT_GT(wiederholt, 2) << "the hold repeated";
  EXPECT_TRUE(seite->Aufklapper->IsExpanded());
  EXPECT_EQ(auf, 1);
  EXPECT_EQ(zu, 0);
}

TEST_F(KartenFenster, ProtokollRolltMitDemRad) {
  seite->Aufklapper->SetIsExpanded(true);
  test::PumpeBis([] { return false; }, 300ms);
  test::PumpeLeer();
  ASSERT_EQ(seite->Protokoll->Offset().Y, 0);
  Zeiger(Mitte(*seite->Protokoll));
  Xdo({"click", "5"});
  const double nachUnten = seite->Protokoll->Offset().Y;
  EXPECT_GT(nachUnten, 0) << "wheel down scrolls the log";
  Xdo({"click", "4"});
  EXPECT_LT(seite->Protokoll->Offset().Y, nachUnten);
}

TEST_F(KartenFenster, KarteKlicktNurBeimLoslassenAufIhr) {
  Zeiger(Mitte(*seite->Karte));
  Xdo({"mousedown", "1"});
  Zeiger(Bildschirm(*seite->Karte, seite->Karte->Lage().Width / 2, seite->Karte->Lage().Height + 60));
  Xdo({"mouseup", "1"});
  EXPECT_EQ(klicks, 0) << "released outside the card";
  Zeiger(Mitte(*seite->Karte));
  Xdo({"click", "1"});
  EXPECT_EQ(klicks, 1);
}

}  // namespace
}  // namespace varnek::ui
