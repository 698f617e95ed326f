// A steady frame over a large tree: layout, render walk into a reused list and hit tests
// allocate nothing once the thread's scratch is warm.
#include <gtest/gtest.h>

#include "basis/Allokationszaehler.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "ui/core/UIElement.h"
#include "ui/core/testhilfe/TestElemente.h"

using varnek::basis::allokationen::Zaehle;
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace varnek::ui {
namespace {

TEST(Elementbaum, RuhigesBildOhneAllokation) {
  auto wurzel = test::BaueRaster(100, 99);  // 10,001 visuals
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  const Rect schmutz[] = {{0, 0, 50, 50}};
  std::int64_t treffer = 0;
  static auto* const Klick = EventManager::Register<RoutedEventArgs, test::Reihe>("Klick", RoutingStrategy::Bubble);
  int gerufen = 0;
  wurzel->AddHandler(Klick, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++gerufen; }));
  auto* blatt = static_cast<UIElement*>(wurzel->GetVisualChild(7)->GetVisualChild(3));
  RoutedEventArgs klick(Klick);
  auto bild = [&] {
    klick.SetSource(nullptr);
    blatt->RaiseEvent(klick);
    EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {990, 1000}));
    dc.Open(liste);
    wurzel->Zeichne(&dc);
    dc.Close();
    dc.Open(liste);
    wurzel->Zeichne(&dc, schmutz);
    dc.Close();
    for (int i = 0; i < 1000; ++i) treffer += wurzel->HitTest({(i * 37) % 990 + 0.5, (i * 53) % 1000 + 0.5}) != nullptr;
  };
  bild();
  bild();
  EXPECT_EQ(Zaehle(bild).Anforderungen, 0);
  EXPECT_EQ(treffer, 3000);
  EXPECT_EQ(gerufen, 3);
  EXPECT_EQ(test::Rotwerte(*liste).size(), 36u) << "culling kept the 6 × 6 cells touching the rectangle";
}

}  // namespace
}  // namespace varnek::ui
