// Many threads at once on one face: all see the first stored outline, layer list, instance and
// shaping result.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "text/Schrift.h"
#include "text/testhilfe/Schriftproben.h"

namespace varnek::text {
namespace {

using namespace schriftproben;
using testhilfe::Lade;

// Eight threads are released together onto one shared face and repeat the same lookups in the same
// order. Each thread records the addresses it was given in its own slot, and after the join all
// slots must equal that of thread 0, which shows that results are shared and not merely equal.
constexpr int kFaeden = 8;

template <typename F>
void Gleichzeitig(F arbeit) {
  // Start gate: no thread begins its work until all have counted themselves in, so the first,
  // uncached lookups overlap. The number started must equal the number awaited, or the loop spins
  // forever.
  std::atomic<int> bereit{0};
  std::vector<std::thread> faeden;
  for (int f = 0; f < kFaeden; ++f)
    faeden.emplace_back([&, f] {
      bereit.fetch_add(1);
      while (bereit.load() < kFaeden) std::this_thread::yield();
      arbeit(f);
    });
  for (auto& t : faeden) t.join();
}

TEST(SchriftFaeden, UmrisseUndFormen) {
  auto schrift = Lade(kGrund);
  const std::int32_t glyphen = schrift->Font()->NumGlyphs();
  std::vector<std::vector<const ui::PathGeometry*>> umrisse(kFaeden);
  std::vector<std::vector<const std::vector<ShapedGlyph>*>> formen(kFaeden);
  const std::u32string texte[] = {U"AO", U"OA", U"A O", U"ZZ", U"\u05D0\u05D1"};
  Gleichzeitig([&](int f) {
    for (int runde = 0; runde < 50; ++runde) {
      for (std::int32_t g = 0; g < glyphen; ++g) {
        std::shared_ptr<const ui::PathGeometry> u;
        schrift->TryGetGlyphOutline(g, u);
        // Only the last round is recorded, when racing first lookups have settled on one stored
        // outline.
        if (runde == 49) umrisse[f].push_back(u.get());
      }
      for (const auto& t : texte) {
        auto r = schrift->Forme(t, runde % 2);
        // Rounds 48 and 49 cover directions 0 and 1, giving ten pointers per thread.
        if (runde >= 48) formen[f].push_back(r.get());
      }
    }
  });
  for (int f = 1; f < kFaeden; ++f) {
    EXPECT_EQ(umrisse[f], umrisse[0]);
    EXPECT_EQ(formen[f], formen[0]);
  }
}

TEST(SchriftFaeden, EbenenUndInstanzen) {
  auto farbig = Lade(kColr1);
  auto variabel = Lade(kVierAchsen);
  std::vector<std::vector<const void*>> gesehen(kFaeden);
  Gleichzeitig([&](int f) {
    for (int runde = 0; runde < 20; ++runde) {
      std::vector<ui::Farbebene> ebenen;
      for (std::int32_t g = 4; g <= 8; ++g) {
        farbig->TryGetFarbebenen(g, ebenen);
        // An empty layer list makes at(0) throw, which ends the process from inside a thread.
        if (runde == 19) gesehen[f].push_back(ebenen.at(0).Pinsel.get());
      }
      auto i = variabel->Instanz({{"wght", 500.0 + runde % 4}});
      // Rounds 16 to 19 ask for weights 500 to 503, so each of the four instances is recorded
      // once.
      if (runde >= 16) gesehen[f].push_back(i.get());
      if (runde == 19) gesehen[f].push_back(&variabel->Achsen());
    }
  });
  for (int f = 1; f < kFaeden; ++f) EXPECT_EQ(gesehen[f], gesehen[0]);
}

}  // namespace
}  // namespace varnek::text
