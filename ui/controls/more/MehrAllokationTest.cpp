// Steady work of the range controls allocates nothing: a thumb drag move.
#include <gtest/gtest.h>

#include "basis/Allokationszaehler.h"
#include "ui/controls/more/testhilfe/Zeigerprobe.h"

namespace varnek::ui {
namespace {

using basis::allokationen::Zaehle;

TEST(MehrAllokation, ThumbDragMoveAllocatesNothing) {
  test::Zeigerprobe p;
  double summe = 0;
  p.Daumen->AddHandler(Thumb::DragDeltaEvent,
                       RoutedEventHandler<ZiehArgs>::Neu([&](UIElement&, ZiehArgs& e) { summe += e.VerticalChange; }));
  ASSERT_TRUE(p.Druecke({10, 10}));
  p.Bewege({10, 11});
  p.Bewege({10, 12});
  EXPECT_EQ(Zaehle([&] { p.Bewege({10, 20}); }).Anforderungen, 0);
  EXPECT_EQ(summe, 1 + 2 + 10);
}

}  // namespace
}  // namespace varnek::ui
