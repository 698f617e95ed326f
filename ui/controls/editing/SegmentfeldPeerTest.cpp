// The segmented field's cells as a client sees them: roles, names and places among the
// editable parts, the focus descendant, value and range value only for editable parts, the
// rounding and clamping of numbers and the refusals byte for byte.
#include "ui/controls/editing/SegmentfeldPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/editing/Ortszeitquelle.h"
#include "ui/controls/editing/Segmentfeld.h"
#include "ui/controls/editing/testhilfe/Testzeitquelle.h"
#include "ui/controls/editing/testhilfe/Textfenster.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// Dereferences the result of Aus unchecked, so pass only dates that exist.
DatumZeit D(int j, int m, int t, int h = 0, int mi = 0) { return *DatumZeit::Aus(j, m, t, h, mi); }
std::string U8(std::u16string_view t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }
AutomationPeer* Peer(UIElement* e) { return UIElementAutomationPeer::CreatePeerForElement(e); }

// A field with the pattern in a window, focused, its clock fixed.
struct Feldprobe {
  std::shared_ptr<test::Testzeitquelle> quelle = std::make_shared<test::Testzeitquelle>();
  std::shared_ptr<Segmentfeld> feld;
  std::unique_ptr<test::Textfenster> fenster;

  explicit Feldprobe(std::u16string_view muster, DatumZeit wert = D(2025, 6, 15), const char16_t* format = u"de-CH") {
    // The time source is set before the field is created, so a reading during construction already
    // gets the constant time.
    quelle->utc = D(2026, 12, 28, 12).Ticks();
    Ortszeitquelle::Setze(quelle);
    feld = Segmentfeld::Neu();
    feld->SetzeFormat(Kalenderformat::Vorlage(format));
    feld->SetzeMuster(std::u16string(muster));
    feld->SetzeWert(wert);
    // The window receives the field, but no focus is set here; the focus test starts from exactly
    // that state.
    fenster = std::make_unique<test::Textfenster>(std::initializer_list<std::shared_ptr<UIElement>>{feld});
  }
  // The source is set globally, and without this reset the next test would inherit the constant
  // clock. The members still exist while this body runs.
  ~Feldprobe() { Ortszeitquelle::Setze(nullptr); }

  Segmentzelle* Zelle(std::int32_t i) const { return feld->Zelle(i); }
  AutomationPeer* ZellPeer(std::int32_t i) const { return Peer(Zelle(i)); }
  // A refused pattern arrives as null, because dynamic_cast passes a null pointer through. The
  // peer is asked anew on each call.
  IRangeValueProvider* Bereich(std::int32_t i) const {
    return dynamic_cast<IRangeValueProvider*>(ZellPeer(i)->GetPattern(PatternInterface::RangeValue));
  }
  IValueProvider* Wert(std::int32_t i) const {
    return dynamic_cast<IValueProvider*>(ZellPeer(i)->GetPattern(PatternInterface::Value));
  }
  // Uses its own format and pattern, so the expected texts do not depend on what the tested field
  // displays.
  std::string Text() const {
    return U8(Kalenderformat::Vorlage(u"de-CH")->Formatiere(feld->Wert(), u"yyyy-MM-dd HH:mm"));
  }
};

TEST(Segmentpeers, CellsOfADateReportTheirPlaceAmongTheEditableParts) {
  Feldprobe p(u"dd.MM.yyyy");
  // Three date parts and two dots; the dots are the literal cells 1 and 3.
  ASSERT_EQ(p.feld->Zellzahl(), 5);
  EXPECT_NE(dynamic_cast<SegmentfeldPeer*>(Peer(p.feld.get())), nullptr);
  struct Fall {
    AutomationRolle rolle;
    const char* name;
    std::int32_t position;
    // One flag predicts three things, since value, range value and the focusable state all hang on
    // whether the part is editable.
    bool muster;
  };
  const Fall faelle[] = {
      {AutomationRolle::Drehfeld, "Tag", 1, true},   {AutomationRolle::Keine, "", 0, false},
      {AutomationRolle::Drehfeld, "Monat", 2, true}, {AutomationRolle::Keine, "", 0, false},
      {AutomationRolle::Drehfeld, "Jahr", 3, true},
  };
  for (std::int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Fall& f = faelle[i];
    AutomationPeer* peer = p.ZellPeer(i);
    ASSERT_NE(dynamic_cast<SegmentzellePeer*>(peer), nullptr);
    EXPECT_EQ(peer->GetRolle(), f.rolle);
    EXPECT_EQ(U8(peer->GetName()), f.name);
    EXPECT_EQ(peer->GetPositionInSet(), f.position);
    // The size is 3 on the dots too; only their position is 0.
    EXPECT_EQ(peer->GetSizeOfSet(), 3);
    EXPECT_EQ(p.Wert(i) != nullptr, f.muster);
    EXPECT_EQ(p.Bereich(i) != nullptr, f.muster);
    EXPECT_EQ(Hat(peer->GetZustand(), AutomationZustand::Fokussierbar), f.muster);
  }
}

TEST(Segmentpeers, NamesByKind) {
  // 15 June 2025 is a Sunday.
  Feldprobe p(u"dddd d MMMM yy H h m s tt", D(2025, 6, 15, 14, 5), u"en-US");
  // Each blank is a literal cell, so the nine named parts sit on the even indices 0 to 16.
  struct Fall {
    std::int32_t index;
    AutomationRolle rolle;
    const char* name;
  };
  const Fall faelle[] = {
      {0, AutomationRolle::Text, "Sunday"},         {2, AutomationRolle::Drehfeld, "Tag"},
      {4, AutomationRolle::Drehfeld, "Monat"},      {6, AutomationRolle::Drehfeld, "Jahr"},
      {8, AutomationRolle::Drehfeld, "Stunde"},     {10, AutomationRolle::Drehfeld, "Stunde"},
      {12, AutomationRolle::Drehfeld, "Minute"},    {14, AutomationRolle::Drehfeld, "Sekunde"},
      {16, AutomationRolle::Drehfeld, "Tageszeit"}, {1, AutomationRolle::Keine, ""},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(p.ZellPeer(f.index)->GetRolle(), f.rolle) << f.index;
    // The names of the parts stay German although the field formats in en-US; only the weekday's
    // name comes from the format.
    EXPECT_EQ(U8(p.ZellPeer(f.index)->GetName()), f.name) << f.index;
  }
  // The weekday is shown text: no value, no range, no place.
  EXPECT_EQ(p.Wert(0), nullptr);
  EXPECT_EQ(p.ZellPeer(0)->GetPositionInSet(), 0);
  // Eighth and last of the editable parts: the weekday in cell 0 is not counted.
  EXPECT_EQ(p.ZellPeer(16)->GetPositionInSet(), 8);
  EXPECT_EQ(U8(p.Wert(16)->Value()), "PM");
}

TEST(Segmentpeers, NumbersAreRoundedHalfToEvenAndClamped) {
  Feldprobe p(u"dd.MM.yyyy HH:mm");
  IRangeValueProvider* tag = p.Bereich(0);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->Value(), 15);
  EXPECT_EQ(tag->Minimum(), 1);
  // June has 30 days; the upper end follows the month of the present value.
  EXPECT_EQ(tag->Maximum(), 30);
  EXPECT_EQ(tag->SmallChange(), 1);
  EXPECT_EQ(tag->LargeChange(), 1);
  EXPECT_FALSE(tag->IsReadOnly());
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Fall {
    std::int32_t index;
    double wert;
    const char* erwartet;
  };
  // 2.5 and 16.5 fall to the even 2 and 16, while 3.5 rises to 4. -0.0 becomes 0 and is then
  // lifted to day 1. 1e10 is first cut to the largest 32-bit number and then to day 30 by the
  // field; minute 59.5 rounds to 60 and is cut to 59. NaN and both infinities leave the 15th in
  // place.
  const Fall faelle[] = {
      {0, 2.5, "2025-06-02 00:00"},    {0, 3.5, "2025-06-04 00:00"},    {0, 16.5, "2025-06-16 00:00"},
      {0, 2.4999, "2025-06-02 00:00"}, {0, 7.51, "2025-06-08 00:00"},   {0, -0.0, "2025-06-01 00:00"},
      {0, nan, "2025-06-15 00:00"},    {0, inf, "2025-06-15 00:00"},    {0, -inf, "2025-06-15 00:00"},
      {0, 1e10, "2025-06-30 00:00"},   {0, -1e10, "2025-06-01 00:00"},  {0, 1e308, "2025-06-30 00:00"},
      {4, 2024.5, "2024-06-15 00:00"}, {4, 2025.5, "2026-06-15 00:00"}, {6, 22.5, "2025-06-15 22:00"},
      {8, 59.5, "2025-06-15 00:59"},
  };
  for (const Fall& f : faelle) {
    // Each row starts from the same date, because the previous write would otherwise shift value
    // and range.
    p.feld->SetzeWert(D(2025, 6, 15));
    p.Bereich(f.index)->SetValue(f.wert);
    EXPECT_EQ(p.Text(), f.erwartet) << f.index << " " << f.wert;
  }
  // The text road: the field's own reading of a part's text.
  p.feld->SetzeWert(D(2025, 6, 15));
  EXPECT_EQ(U8(p.Wert(2)->Value()), "06");
  p.Wert(2)->SetValue(u"11");
  // Blanks around the number are accepted.
  p.Wert(0)->SetValue(u" 3 ");
  EXPECT_EQ(p.Text(), "2025-11-03 00:00");
  EXPECT_EQ(p.Bereich(2)->Value(), 11);
}

TEST(Segmentpeers, RefusalsComeBeforeAnyChange) {
  Feldprobe p(u"dd.MM.yyyy");
  struct Fall {
    const char* name;
    std::function<void()> tu;
  };
  // Each lambda fetches its provider only when run, so it meets the field in the state of that
  // moment. The NaN row shows that the refusal comes before non-finite numbers are ignored.
  const Fall faelle[] = {
      {"Zahl", [&] { p.Bereich(0)->SetValue(3); }},
      {"NaN", [&] { p.Bereich(0)->SetValue(std::numeric_limits<double>::quiet_NaN()); }},
      {"Text", [&] { p.Wert(0)->SetValue(u"3"); }},
  };
  p.feld->SetIsEnabled(false);
  EXPECT_TRUE(p.Bereich(0)->IsReadOnly());
  EXPECT_TRUE(p.Wert(0)->IsReadOnly());
  for (const Fall& f : faelle)
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>(f.tu),
              "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.")
        << f.name;
  // Inactive and read-only: the enabled check speaks first.
  p.feld->SetzeSchreibgeschuetzt(true);
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>(faelle[0].tu),
            "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.");
  p.feld->SetIsEnabled(true);
  EXPECT_TRUE(p.Bereich(0)->IsReadOnly());
  EXPECT_TRUE(Hat(p.ZellPeer(0)->GetZustand(), AutomationZustand::Schreibgeschuetzt));
  for (const Fall& f : faelle)
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>(f.tu),
              "Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.")
        << f.name;
  // None of the refused writes has left a trace in the value.
  EXPECT_EQ(p.Text(), "2025-06-15 00:00");
  p.feld->SetzeSchreibgeschuetzt(false);
  // The switch back is visible at once, because the peer asks the field on each call.
  EXPECT_FALSE(p.Bereich(0)->IsReadOnly());
  EXPECT_FALSE(Hat(p.ZellPeer(0)->GetZustand(), AutomationZustand::Schreibgeschuetzt));
}

TEST(Segmentpeers, FocusDescendantAndCellsWithoutAField) {
  Feldprobe p(u"dd.MM.yyyy");
  AutomationPeer* feld = Peer(p.feld.get());
  EXPECT_EQ(feld->GetFokusNachfahre(), nullptr);
  // SetFocus activates the cell and focuses the field.
  EXPECT_TRUE(p.ZellPeer(2)->SetFocus());
  EXPECT_TRUE(p.feld->HatTastaturfokus());
  EXPECT_EQ(p.feld->Aktiv(), 2);
  // Compares addresses: both ways must lead to the same peer object for the cell, not merely to an
  // equal one.
  EXPECT_EQ(feld->GetFokusNachfahre(), p.ZellPeer(2));
  EXPECT_TRUE(Hat(p.ZellPeer(2)->GetZustand(), AutomationZustand::Fokussiert));
  EXPECT_FALSE(Hat(p.ZellPeer(0)->GetZustand(), AutomationZustand::Fokussiert));
  // A literal cannot take the focus: the active part stays.
  EXPECT_TRUE(p.ZellPeer(1)->SetFocus());
  EXPECT_EQ(feld->GetFokusNachfahre(), p.ZellPeer(2));
  EXPECT_FALSE(Hat(p.ZellPeer(1)->GetZustand(), AutomationZustand::Fokussierbar));
  p.fenster->Verwaltung->Fokussiere(nullptr);
  // An active part alone is not enough; without keyboard focus on the field there is no focus
  // descendant.
  EXPECT_EQ(feld->GetFokusNachfahre(), nullptr);
  EXPECT_FALSE(Hat(p.ZellPeer(2)->GetZustand(), AutomationZustand::Fokussiert));

  // A cell without a field (released, or never placed) answers with nothing and changes nothing.
  for (const Segmentart art : {Segmentart::Tag, Segmentart::Wochentag}) {
    SCOPED_TRACE(static_cast<int>(art));
    auto zelle = FrameworkElement::Neu<Segmentzelle>(nullptr, 0, art, FrameworkElement::Neu<Zelltext>());
    AutomationPeer* peer = Peer(zelle.get());
    EXPECT_EQ(peer->GetPositionInSet(), 0);
    EXPECT_EQ(peer->GetSizeOfSet(), 0);
    EXPECT_FALSE(peer->SetFocus());
    // Holds for the day as well: GetZustand returns before it looks at the kind when there is no
    // field.
    EXPECT_FALSE(Hat(peer->GetZustand(), AutomationZustand::Fokussierbar));
    auto* bereich = dynamic_cast<IRangeValueProvider*>(peer->GetPattern(PatternInterface::RangeValue));
    auto* wert = dynamic_cast<IValueProvider*>(peer->GetPattern(PatternInterface::Value));
    if (art == Segmentart::Wochentag) {
      EXPECT_EQ(U8(peer->GetName()), "");
      EXPECT_TRUE(!bereich && !wert);
      continue;
    }
    EXPECT_EQ(U8(peer->GetName()), "Tag");
    // The day offers both patterns even without a field; their reads then give 0 or empty text.
    ASSERT_TRUE(bereich && wert);
    EXPECT_EQ(bereich->Value(), 0);
    EXPECT_EQ(bereich->Minimum(), 0);
    EXPECT_EQ(bereich->Maximum(), 0);
    EXPECT_TRUE(bereich->IsReadOnly());
    EXPECT_TRUE(wert->IsReadOnly());
    EXPECT_EQ(U8(wert->Value()), "");
    // Both writes return before Pruefe, which needs a field, so nothing is thrown and the helper
    // answers "kein Fehler".
    EXPECT_EQ(ErwarteFehler<std::exception>([&] {
                bereich->SetValue(5);
                wert->SetValue(u"5");
              }),
              "kein Fehler");
  }
}

}  // namespace
}  // namespace varnek::ui
