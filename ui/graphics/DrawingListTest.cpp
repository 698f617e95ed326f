// Refilling a reusable list must not allocate once warm: counted through the global
// allocation functions of this test binary.
#include "ui/graphics/DrawingList.h"

#include <gtest/gtest.h>

#include "basis/Allokationszaehler.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "ui/graphics/DrawingContext.h"

using varnek::basis::allokationen::Zaehle;

namespace varnek::ui {
namespace {

// Gives every glyph index the same outline, so the runs in the test have bounds without a real
// font.
class Umrisse : public IGlyphTypeface {
public:
  std::shared_ptr<const PathGeometry> umriss = PathGeometry::Rectangle({0, 100, 400, 600});
  bool TryGetGlyphOutline(std::int32_t, std::shared_ptr<const PathGeometry>& o) const override {
    o = umriss;
    return true;
  }
};

// Records a mix of command kinds over and over into the same lists and demands that, after a
// single warming fill, neither recording nor computing bounds requests memory.
TEST(DrawingList, NachfuellenOhneAllokation) {
  auto pinsel = std::make_shared<const SolidColorBrush>(Color{255, 10, 20, 30});
  auto stift = std::make_shared<const Pen>(pinsel, 1.5);
  auto bild = BitmapSource::Create(2, 2, std::vector<std::uint32_t>(4, 0xff000000u), 96, 96);
  auto lauf = std::make_shared<GlyphRun>(8);
  const std::int32_t glyphen[3] = {3, 4, 5};
  const Point lagen[3] = {{0, 0}, {7, 0}, {14, 0}};
  auto schrift = std::make_shared<const Umrisse>();
  auto kind = DrawingList::CreateReusable();
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;

  // The round only shifts positions; which call is made depends on i alone. Each round thus asks
  // for the same kinds of shape in the same order, which the geometry pool needs in order to reuse
  // its slots.
  auto bild_aufnehmen = [&](int runde) {
    dc.Open(kind);
    dc.DrawRectangle(pinsel, nullptr, {0, 0, 3, 3});
    dc.Close();
    // Refills the one run in place, since a new run per round would itself allocate.
    lauf->Setze(schrift, 12, {double(runde), 0}, glyphen, lagen);
    dc.Open(liste);
    int befehle = 0;
    // The loop counts commands by its own additions. Eight steps add 1 + 1 + 1 + 3 + 3 + 3 + 3 + 5
    // = 20, so it stops after 4000 steps. Were the additions too generous, the size check after
    // the first fill would fail.
    for (int i = 0; befehle < 10000; ++i) {
      const double x = (i + runde) % 97;
      switch (i % 8) {
        case 0:
          dc.DrawRectangle(pinsel, stift, {x, 1, 5, 5});
          befehle += 1;
          break;
        case 1:
          dc.DrawRoundedRectangle(pinsel, nullptr, {x, 2, 8, 8}, 2, 2);
          befehle += 1;
          break;
        case 2:
          dc.DrawLine(stift, {x, 0}, {x + 3, 4});
          befehle += 1;
          break;
        case 3:
          dc.PushTransform(Matrix::CreateTranslation(x, 1));
          dc.DrawGlyphRun(pinsel, lauf);
          dc.Pop();
          befehle += 3;
          break;
        case 4:
          dc.PushClip(Rect{0, 0, x + 1, 9});
          dc.DrawImage(bild, {x, 3, 4, 4}, BitmapScalingMode::Linear);
          dc.Pop();
          befehle += 3;
          break;
        case 5:
          dc.PushOpacity(0.5);
          dc.DrawVerweis(kind);
          dc.Pop();
          befehle += 3;
          break;
        case 6:
          // Switched on for this one call and off again, so that case 5 keeps recording the same
          // child the other way.
          dc.SetMitVerweisen(true);
          dc.DrawVerweis(kind);
          dc.SetMitVerweisen(false);
          befehle += 3;
          break;
        default:
          dc.PushTransform(Matrix::CreateScale(-1, 1));
          dc.DrawImage(bild, {x, 0, 2, 2}, {});
          dc.Pop();
          befehle += 5;
          break;
      }
    }
    dc.Close();
    // Asking for the bounds inside the lambda puts their computation under the allocation count
    // too.
    return liste->Grenzen();
  };

  Rect erste;
  // The first fill allocates, which also shows that the count is hooked up.
  EXPECT_GT(Zaehle([&] { erste = bild_aufnehmen(0); }).Anforderungen, 0);
  EXPECT_GE(liste->Commands().size(), 10000u);
  EXPECT_FALSE(erste.IsEmpty());
  Rect letzte;
  EXPECT_EQ(Zaehle([&] {
              // Runs 100 fills that alternate between contents 0 and 1, so the bounds cannot come
              // from an unchanged list. The last round, 101, records content 1, which is what the
              // final comparison records again.
              for (int runde = 2; runde < 102; ++runde) letzte = bild_aufnehmen(runde % 2);
            }).Anforderungen,
            0);
  EXPECT_EQ(letzte, bild_aufnehmen(1));
}

// Refills of growing and shrinking size, with a recorder shared with a second list: each list
// shows exactly its last recording, and the commands it gave up hold no references any more.
TEST(DrawingList, NachfuellenGibtAlteBefehleFrei) {
  DrawingContext dc;
  auto liste = DrawingList::CreateReusable();
  auto andere = DrawingList::CreateReusable();
  std::vector<std::shared_ptr<const Brush>> vorige;
  // Covers growth, shrinking, an empty recording and a return to a size seen before.
  const int groessen[] = {3, 40, 1, 0, 40, 7, 40};
  for (const int n : groessen) {
    // A new brush object each round: the three rounds of 40 have equal colours, but the pointer
    // comparison below still tells them apart.
    const auto pinsel = std::make_shared<const SolidColorBrush>(Color{255, static_cast<std::uint8_t>(n), 0, 0});
    dc.Open(liste);
    for (int i = 0; i < n; ++i) dc.DrawRectangle(pinsel, nullptr, {double(i), 0, 1, 1});
    dc.Close();
    // Recorded before `liste` is checked, so reusing the recorder must not disturb the list filled
    // just before.
    dc.Open(andere);
    dc.DrawRectangle(pinsel, nullptr, {0, 0, 2, 2});
    dc.Close();
    ASSERT_EQ(liste->Commands().size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(liste->Commands()[static_cast<std::size_t>(i)].Brush, pinsel) << n;
      EXPECT_EQ(liste->Commands()[static_cast<std::size_t>(i)].Geometry->Bounds(), (Rect{double(i), 0, 1, 1})) << n;
    }
    ASSERT_EQ(andere->Commands().size(), 1u);
    EXPECT_EQ(andere->Commands()[0].Brush, pinsel);
    // Unit squares side by side unite to {0, 0, n, 1}; without a pen nothing is widened. An empty
    // recording must give the empty rectangle, not the bounds cached from the round before.
    EXPECT_EQ(liste->Grenzen(), n == 0 ? Rect{} : (Rect{0, 0, double(n), 1})) << n;
    // A count of 1 means `vorige` is the only holder left, so neither the lists nor the recorder
    // keep old commands.
    for (const auto& p : vorige) EXPECT_EQ(p.use_count(), 1) << "a brush of an earlier round is still held, " << n;
    // Added only after the check, because this round's brush is still held by the local variable
    // and both lists.
    vorige.push_back(pinsel);
  }
}

}  // namespace
}  // namespace varnek::ui
