// The scroll viewer as a client sees it: percentages and view sizes, steps and pages, moves to
// a percentage with both axes checked first, and a page against a click on the bar's track.
#include "ui/controls/base/ScrollViewerAutomationPeer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/ScrollBar.h"
#include "ui/controls/more/testhilfe/Zweiwege.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
const char* keinBildlauf = "In dieser Richtung gibt es keinen Bildlauf.";
// The full text of the range error, parameter name included; the rejected value is not part of it.
const char* prozentFehler = "Erlaubt ist 0 bis 100. (Parameter „prozent“)";

// Stripes of 100 in changing colours, `breite` wide and `hoehe` high.
std::shared_ptr<UIElement> Streifen(double breite, double hoehe) {
  auto stapel = FrameworkElement::Neu<StackPanel>();
  stapel->SetUseLayoutRounding(false);
  stapel->SetWidth(breite);
  stapel->SetHeight(hoehe);
  // A height of 1000 gives ten stripes and a height of 0 gives none. At i = 9 the colour parts are
  // 225 and 25, so they still fit a byte and each stripe differs from its neighbours, which makes
  // a shifted picture visible.
  for (int i = 0; i * 100 < hoehe; ++i) {
    auto streifen = FrameworkElement::Neu<Border>();
    streifen->SetHeight(100);
    streifen->SetBackground(std::make_shared<SolidColorBrush>(
        Color{255, static_cast<std::uint8_t>(25 * i), 120, static_cast<std::uint8_t>(250 - 25 * i)}));
    stapel->Children().Add(streifen);
  }
  return stapel;
}

// A 200 x 200 viewer, the vertical bar always shown (over the content), the horizontal one as asked.
struct Sichtweg : test::Weg {
  std::shared_ptr<ScrollViewer> Viewer;
  explicit Sichtweg(Size inhalt, ScrollBarVisibility waagrecht = ScrollBarVisibility::Disabled)
      : Sichtweg(Neu(inhalt, waagrecht)) {}
  // The base is initialised before the member, so it still receives a filled v; the move into
  // Viewer comes after that.
  explicit Sichtweg(std::shared_ptr<ScrollViewer> v) : Weg(v, {200, 200}), Viewer(std::move(v)) {
    Horche(*Viewer, ScrollViewer::ScrollChangedEvent);
  }
  // Static because the delegating constructor calls it while there is no object yet.
  static std::shared_ptr<ScrollViewer> Neu(Size inhalt, ScrollBarVisibility waagrecht) {
    auto v = FrameworkElement::Neu<ScrollViewer>();
    v->SetUseLayoutRounding(false);
    v->SetHorizontalScrollBarVisibility(waagrecht);
    v->SetContent(Streifen(inhalt.Width, inhalt.Height));
    return v;
  }
  IScrollProvider* Bildlauf() {
    // GetPattern returns the general provider type, so the scroll interface has to be asked for;
    // the result is null if the peer does not offer it.
    return dynamic_cast<IScrollProvider*>(
        UIElementAutomationPeer::CreatePeerForElement(Viewer.get())->GetPattern(PatternInterface::Scroll));
  }
};

TEST(ScrollViewerAutomationPeer, PercentagesAndViewSizes) {
  // Content of 1000 in a viewport of 200 leaves 800 to scroll and shows 20 percent. The width of
  // 150 fits, so that axis shows 100 percent and reports -1.
  Sichtweg senkrecht({150, 1000});
  ASSERT_EQ(senkrecht.Viewer->Viewport(), (Size{200, 200}));
  IScrollProvider* s = senkrecht.Bildlauf();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(
      dynamic_cast<ScrollViewerAutomationPeer*>(UIElementAutomationPeer::CreatePeerForElement(senkrecht.Viewer.get())),
      nullptr);
  EXPECT_FALSE(s->HorizontallyScrollable());
  EXPECT_TRUE(s->VerticallyScrollable());
  EXPECT_EQ(s->HorizontalScrollPercent(), -1);
  EXPECT_EQ(s->VerticalScrollPercent(), 0);
  EXPECT_EQ(s->VerticalViewSize(), 20);
  EXPECT_EQ(s->HorizontalViewSize(), 100);
  // 200 of the 800 that can be scrolled is 25 percent; dividing by the whole extent would give 20.
  senkrecht.Viewer->ScrolleZu({0, 200});
  EXPECT_EQ(s->VerticalScrollPercent(), 25);
  // Wider than the viewport but the axis is disabled: not scrollable that way, and the extent
  // is the viewport's, so the whole width is in view.
  Sichtweg gesperrt({400, 1000});
  EXPECT_FALSE(gesperrt.Bildlauf()->HorizontallyScrollable());
  EXPECT_EQ(gesperrt.Bildlauf()->HorizontalScrollPercent(), -1);
  EXPECT_EQ(gesperrt.Viewer->Extent().Width, gesperrt.Viewer->Viewport().Width);
  EXPECT_EQ(gesperrt.Bildlauf()->HorizontalViewSize(), 100);
  // Content smaller than the viewport, and no content at all.
  for (Size inhalt : {Size{100, 100}, Size{0, 0}}) {
    // Auto instead of Disabled, so that the horizontal -1 comes from the sizes and not from the
    // visibility setting.
    Sichtweg klein(inhalt, ScrollBarVisibility::Auto);
    IScrollProvider* k = klein.Bildlauf();
    EXPECT_EQ(k->HorizontalScrollPercent(), -1) << inhalt.Width;
    EXPECT_EQ(k->VerticalScrollPercent(), -1) << inhalt.Width;
    EXPECT_EQ(k->HorizontalViewSize(), 100) << inhalt.Width;
    EXPECT_EQ(k->VerticalViewSize(), 100) << inhalt.Width;
  }
}

TEST(ScrollViewerAutomationPeer, ScrollStepsPagesAndRefusesADirectionWithout) {
  struct Fall {
    // Plain bytes instead of ScrollAmount, so that rows can also pass values the enum does not
    // have, such as 5 and 255.
    std::uint8_t h, v;
    double vorher, nachher;
    const char* fehler;  // nullptr: scrolled
  };
  // Vertically, 4 and 1 move by 48, 3 and 0 by the viewport's 200, and 2 not at all. From 20 a
  // small step back ends at 0, from 700 a page ends at 800. Unknown values do nothing on the
  // vertical axis, but on the horizontal one, which cannot scroll, 5 is refused because it is not
  // NoAmount. In row 4/4 the vertical step would be possible, yet the offset stays at 100.
  const Fall faelle[] = {
      {2, 4, 0, 48, nullptr},         {2, 1, 100, 52, nullptr},       {2, 1, 20, 0, nullptr},
      {2, 3, 100, 300, nullptr},      {2, 0, 500, 300, nullptr},      {2, 3, 700, 800, nullptr},
      {2, 2, 100, 100, nullptr},      {2, 5, 100, 100, nullptr},      {2, 255, 100, 100, nullptr},
      {3, 2, 100, 100, keinBildlauf}, {4, 4, 100, 100, keinBildlauf}, {5, 2, 100, 100, keinBildlauf},
  };
  for (const Fall& f : faelle) {
    // A new viewer for each row, so that no row starts from the offset another one left.
    Sichtweg p({150, 1000});
    p.Viewer->ScrolleZu({0, f.vorher});
    const std::string text = ErwarteFehler<basis::OperationFehler>(
        [&] { p.Bildlauf()->Scroll(static_cast<ScrollAmount>(f.h), static_cast<ScrollAmount>(f.v)); });
    const std::string wie = std::to_string(f.h) + "/" + std::to_string(f.v) + " ab " + std::to_string(f.vorher);
    // ErwarteFehler hands back the message, or "kein Fehler" when nothing was thrown, so one
    // comparison covers both outcomes.
    EXPECT_EQ(text, f.fehler ? f.fehler : "kein Fehler") << wie;
    // Checked for the refused rows as well: an error must leave the offset as it was.
    EXPECT_EQ(p.Viewer->Offset(), (Point{0, f.nachher})) << wie;
  }
  Sichtweg aus({150, 1000});
  aus.Viewer->SetIsEnabled(false);
  // The plus turns each lambda into a plain function pointer; without it the two would have
  // different types and could not share one list. Both calls ask for no movement, which shows that
  // the enabled check does not depend on the amounts.
  for (auto* aufruf : {+[](IScrollProvider& s) { s.Scroll(ScrollAmount::NoAmount, ScrollAmount::NoAmount); },
                       +[](IScrollProvider& s) { s.SetScrollPercent(-1, -1); }})
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { aufruf(*aus.Bildlauf()); }),
              "Bildlauf ist nicht möglich: Das Element ist nicht aktiv.");
}

// Rows with one good and one bad axis show that the good one is not applied: 50 with NaN stays at
// (100, 100). With a horizontal axis that cannot scroll, NaN gives the direction error, not the
// range error, because the direction is checked first.
TEST(ScrollViewerAutomationPeer, SetScrollPercentChecksBothAxesBeforeMoving) {
  struct Fall {
    bool beide;  // both axes scroll (1000 x 1000); else only the vertical one
    double h, v;
    Point nachher;
    const char* fehler;
  };
  // From (100, 100); the bars lie over the 200 x 200 viewport: 800 to scroll each way.
  const Fall faelle[] = {
      {true, -1, 50, {100, 400}, nullptr},        {true, -1, -1, {100, 100}, nullptr},
      {true, 0, 100, {0, 800}, nullptr},          {true, 0.0, 25, {0, 200}, nullptr},
      {true, 101, 0, {100, 100}, prozentFehler},  {true, nan, -1, {100, 100}, prozentFehler},
      {true, 50, nan, {100, 100}, prozentFehler}, {true, -1.5, 0, {100, 100}, prozentFehler},
      {true, inf, 0, {100, 100}, prozentFehler},  {true, 50, -inf, {100, 100}, prozentFehler},
      {false, -1, 50, {0, 400}, nullptr},         {false, 50, 50, {0, 100}, keinBildlauf},
      {false, nan, -1, {0, 100}, keinBildlauf},   {false, -1, 100.5, {0, 100}, prozentFehler},
  };
  for (const Fall& f : faelle) {
    Sichtweg p(f.beide ? Size{1000, 1000} : Size{150, 1000},
               f.beide ? ScrollBarVisibility::Visible : ScrollBarVisibility::Disabled);
    p.Viewer->ScrolleZu({100, 100});
    // Read back instead of assumed: with the horizontal axis disabled, the request for (100, 100)
    // ends at (0, 100).
    const Point vorher = p.Viewer->Offset();
    // The rows expect two different error types, so the common base is caught and the text tells
    // them apart.
    const std::string text = ErwarteFehler<std::exception>([&] { p.Bildlauf()->SetScrollPercent(f.h, f.v); });
    const std::string wie = std::to_string(f.beide) + " " + std::to_string(f.h) + "/" + std::to_string(f.v);
    EXPECT_EQ(text, f.fehler ? f.fehler : "kein Fehler") << wie;
    EXPECT_EQ(p.Viewer->Offset(), f.fehler ? vorher : f.nachher) << wie;
  }
}

TEST(ScrollViewerAutomationPeer, APageLeavesTheViewerAsAClickOnTheTrackDoes) {
  // Two viewers with the same content and start, one driven by the pointer and one by the peer, so
  // that their results can be compared.
  Sichtweg geste({150, 1000}), peer({150, 1000});
  ScrollBar* leiste = geste.Viewer->VertikaleLeiste();
  ASSERT_NE(leiste, nullptr);
  // Below the thumb on the vertical bar.
  geste.Klicke({192, 150});
  // A large step is one viewport height, so this goes from 0 to 200, the same distance the click
  // on the track has to cover.
  peer.Bildlauf()->Scroll(ScrollAmount::NoAmount, ScrollAmount::LargeIncrement);
  // Both are drawn before the comparison, so neither lags behind with a pending frame.
  geste.Zeichne();
  peer.Zeichne();
  EXPECT_EQ(geste.Viewer->Offset(), (Point{0, 200}));
  EXPECT_EQ(peer.Viewer->Offset(), (Point{0, 200}));
  // The whole list is compared, so a second scroll event for the one click would fail here.
  EXPECT_EQ(geste.Ereignisse, (std::vector<std::string>{"ScrollChanged @ ScrollViewer"}));
  // Goes beyond the offsets checked above and compares the two recorded runs with each other.
  EXPECT_TRUE(test::GleicheWege(geste, peer, "bildlauf_seite"));
}

}  // namespace
}  // namespace varnek::ui
