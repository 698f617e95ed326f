// Refilling a reusable list must not allocate once warm: counted through the global
// allocation functions of this test binary.
#include "ui/graphics/DrawingList.h"

#include <gtest/gtest.h>

#include "basis/Allokationszaehler.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "ui/graphics/DrawingContext.h"

using varnek::basis::allokationen::Zaehle;

namespace varnek::ui {
namespace {

class Umrisse : public IGlyphTypeface {
public:
  std::shared_ptr<const PathGeometry> umriss = PathGeometry::Rectangle({0, 100, 400, 600});
  bool TryGetGlyphOutline(std::int32_t, std::shared_ptr<const PathGeometry>& o) const override {
    o = umriss;
    return true;
  }
};

// Hands a freed block out again at once, as a busy heap does (and unlike a sanitizer's heap).
// Never freed itself: a thread's kept bounds may give blocks back after the test.
struct Wiederablage {
  std::vector<void*> frei;
};

template <typename T>
struct Wiederzuteiler {
  using value_type = T;
  Wiederablage* ablage;
  explicit Wiederzuteiler(Wiederablage* a) : ablage(a) {}
  template <typename U>
  explicit Wiederzuteiler(const Wiederzuteiler<U>& o) : ablage(o.ablage) {}
  T* allocate(std::size_t n) {
    if (n != 1 || ablage->frei.empty()) return static_cast<T*>(::operator new(n * sizeof(T)));
    void* p = ablage->frei.back();
    ablage->frei.pop_back();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1)
      ablage->frei.push_back(p);
    else
      ::operator delete(p);
  }
  template <typename U>
  bool operator==(const Wiederzuteiler<U>& o) const {
    return ablage == o.ablage;
  }
};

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

  auto bild_aufnehmen = [&](int runde) {
    dc.Open(kind);
    dc.DrawRectangle(pinsel, nullptr, {0, 0, 3, 3});
    dc.Close();
    lauf->Setze(schrift, 12, {double(runde), 0}, glyphen, lagen);
    dc.Open(liste);
    int befehle = 0;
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
    return liste->Grenzen();
  };

  Rect erste;
  // The first fill allocates, which also shows that the count is hooked up.
  EXPECT_GT(Zaehle([&] { erste = bild_aufnehmen(0); }).Anforderungen, 0);
  EXPECT_GE(liste->Commands().size(), 10000u);
  EXPECT_FALSE(erste.IsEmpty());
  Rect letzte;
  EXPECT_EQ(Zaehle([&] {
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
  const int groessen[] = {3, 40, 1, 0, 40, 7, 40};
  for (const int n : groessen) {
    const auto pinsel = std::make_shared<const SolidColorBrush>(Color{255, static_cast<std::uint8_t>(n), 0, 0});
    dc.Open(liste);
    for (int i = 0; i < n; ++i) dc.DrawRectangle(pinsel, nullptr, {double(i), 0, 1, 1});
    dc.Close();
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
    EXPECT_EQ(liste->Grenzen(), n == 0 ? Rect{} : (Rect{0, 0, double(n), 1})) << n;
    for (const auto& p : vorige) EXPECT_EQ(p.use_count(), 1) << "a brush of an earlier round is still held, " << n;
    vorige.push_back(pinsel);
  }
}

// A reusable list keeps its runs' bounds for the next refill. Runs freed and made anew (their
// memory comes back at once), a reusable run changed in place, and a kept run under a transform
// must still each count as they are now, the same as the bounds computed afresh.
TEST(DrawingList, GlyphenGrenzenUeberNachfuellungen) {
  const auto pinsel = std::make_shared<const SolidColorBrush>(Color{255, 10, 20, 30});
  auto schrift = std::make_shared<const Umrisse>();
  const std::int32_t glyphe[1] = {1};
  const Point lage[1] = {{0, 0}};
  static auto* const ablage = new Wiederablage;
  auto lauf = [&](double x) {
    return std::allocate_shared<const GlyphRun>(Wiederzuteiler<GlyphRun>(ablage), schrift, 10, Point{x, 20}, glyphe,
                                                lage);
  };
  // One glyph at (x, 20) covers x..x+4 and 13..19 (the outline at 10/1000, y flipped).
  auto bei = [](double x, double y = 13) { return Rect{x, y, 4, 6}; };
  auto fest = lauf(0);
  auto wieder = std::make_shared<GlyphRun>(4);
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  struct Schritt {
    const char* name;
    std::function<void()> zeichne;
    Rect soll;
  } schritte[] = {
      {"fest", [&] { dc.DrawGlyphRun(pinsel, fest); }, bei(0)},
      {"fest noch einmal", [&] { dc.DrawGlyphRun(pinsel, fest); }, bei(0)},
      {"fest verschoben",
       [&] {
         dc.PushTransform(Matrix::CreateTranslation(10, 0));
         dc.DrawGlyphRun(pinsel, fest);
         dc.Pop();
       },
       bei(10)},
      {"wiederverwendbar bei 5",
       [&] {
         wieder->Setze(schrift, 10, {5, 20}, glyphe, lage);
         dc.DrawGlyphRun(pinsel, wieder);
       },
       bei(5)},
      {"wiederverwendbar bei 30",
       [&] {
         wieder->Setze(schrift, 10, {30, 20}, glyphe, lage);
         dc.DrawGlyphRun(pinsel, wieder);
       },
       bei(30)},
  };
  for (const auto& s : schritte) {
    dc.Open(liste);
    s.zeichne();
    dc.Close();
    EXPECT_EQ(liste->Grenzen(), s.soll) << s.name;
    EXPECT_EQ(liste->Grenzen(), DrawingList::Berechne(liste->Commands())) << s.name;
  }
  // A round's runs are freed when the next round closes, so later rounds get their memory back.
  for (int runde = 0; runde < 50; ++runde) {
    const double x = 7.0 * runde;
    dc.Open(liste);
    for (int i = 0; i < 3; ++i) dc.DrawGlyphRun(pinsel, lauf(x + i));
    dc.Close();
    ASSERT_EQ(liste->Grenzen(), (Rect{x, 13, 6, 6})) << runde;
  }
}

}  // namespace
}  // namespace varnek::ui
