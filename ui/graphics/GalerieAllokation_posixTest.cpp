// Counts allocations through the sanitizer's malloc hook (the Linux build always runs under
// it), so that a steady re-render can be shown to allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "ui/graphics/Rasterisierer.h"

// From the sanitizer runtime; GCC ships no header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*beiMalloc)(const volatile void*, std::size_t),
                                                         void (*beiFree)(const volatile void*));

namespace varnek::ui {

std::shared_ptr<const DrawingList> GalerieSzenen();

namespace {

std::atomic<bool> zaehlen{false};
std::atomic<long> anforderungen{0};

void BeiMalloc(const volatile void*, std::size_t) {
  if (zaehlen.load(std::memory_order_relaxed)) anforderungen.fetch_add(1, std::memory_order_relaxed);
}
void BeiFree(const volatile void*) {}

TEST(GalerieAllokationTest, WiederholtesZeichnenBrauchtKeinenSpeicher) {
  static const int eingerichtet = __sanitizer_install_malloc_and_free_hooks(BeiMalloc, BeiFree);
  ASSERT_NE(eingerichtet, 0);
  const auto liste = GalerieSzenen();
  Rasterisierer r;
  PixelFlaeche f(640, 400);
  r.Zeichne(*liste, f, 2, f.Gesamt());
  r.Zeichne(*liste, f, 2, f.Gesamt());
  anforderungen = 0;
  zaehlen = true;
  r.Zeichne(*liste, f, 2, f.Gesamt());
  r.Zeichne(*liste, f, 2, {10, 10, 300, 200});
  zaehlen = false;
  EXPECT_EQ(anforderungen.load(), 0);
  // The counter itself works: a fresh rasteriser has to allocate its buffers.
  zaehlen = true;
  Rasterisierer neu;
  zaehlen = false;
  EXPECT_GT(anforderungen.load(), 0);
}

}  // namespace
}  // namespace varnek::ui
