/*
 * Checks the pixel surface at its limits (zero, negative, largest and one column too many), the
 * rounding of premultiplied colours, and the integer rectangle's intersection, wrapping edges,
 * text and hash.
 */
#include "ui/graphics/PixelFlaeche.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

TEST(PixelFlaecheTest, NeueFlaecheIstTransparentUndGesamtDeckt) {
  PixelFlaeche f(3, 2);
  EXPECT_EQ(f.Pixel().size(), 6u);
  EXPECT_TRUE(std::all_of(f.Pixel().begin(), f.Pixel().end(), [](std::uint32_t p) { return p == 0; }));
  EXPECT_EQ(f.Gesamt(), (PixelRechteck{0, 0, 3, 2}));
  // A side of 0 is allowed and gives an empty surface, not an error.
  PixelFlaeche leer(0, 7);
  EXPECT_TRUE(leer.Pixel().empty());
  EXPECT_TRUE(leer.Gesamt().IstLeer());
}

TEST(PixelFlaecheTest, GroesseGrenzen) {
  struct Fall {
    std::int32_t b, h;
    const char* nachricht;
  };
  // One column more than the largest surface is 8,640 pixels too many. The last case would wrap in
  // 32 bits, so it shows that the product is formed in 64.
  const Fall abgelehnt[] = {{15361, 8640, "Unzulässige Flächengrösse 15361 × 8640."},
                            {-1, 10, "Unzulässige Flächengrösse -1 × 10."},
                            {10, -3, "Unzulässige Flächengrösse 10 × -3."},
                            {2147483647, 2147483647, "Unzulässige Flächengrösse 2147483647 × 2147483647."}};
  for (const Fall& f : abgelehnt) {
    EXPECT_EQ(ErwarteFehler<basis::BereichFehler>([&] { PixelFlaeche p(f.b, f.h); }),
              std::string(f.nachricht) + " (Parameter „breite“)");
  }
  // Exactly the limit is accepted; this allocates about 531 MB.
  PixelFlaeche gross(15360, 8640);
  EXPECT_EQ(gross.Pixel().size(), 132710400u);
}

TEST(PixelFlaecheTest, Vormultipliziert) {
  // Colours are given as alpha, red, green, blue. Blue 1 at alpha 128 is (128 + 127) / 255 = 1, so
  // it does not vanish.
  EXPECT_EQ(PixelFlaeche::Vormultipliziert({128, 255, 0, 1}), 0x80800001u);
  EXPECT_EQ(PixelFlaeche::Vormultipliziert({255, 12, 34, 56}), 0xFF0C2238u);
  EXPECT_EQ(PixelFlaeche::Vormultipliziert({0, 255, 255, 255}), 0u);
  // (200 × 100 + 127) / 255 = 78
  EXPECT_EQ(PixelFlaeche::Vormultipliziert({100, 200, 200, 200}), 0x644E4E4Eu);
}

TEST(PixelRechteckTest, Schnitt) {
  struct Fall {
    PixelRechteck a, b, erwartet;
  };
  // In order: touching edges, partial overlap, a side of zero, negative coordinates, one inside
  // the other.
  const Fall faelle[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 0, 0}},  {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {3, 3, 0, 4}, {0, 0, 0, 0}},   {{-5, -5, 5, 5}, {-10, -2, 20, 1}, {-5, -2, 5, 1}},
      {{2, 2, 3, 3}, {0, 0, 100, 100}, {2, 2, 3, 3}},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(f.a.Schnitt(f.b), f.erwartet) << f.a.Text() << " ∩ " << f.b.Text();
    // The intersection must not depend on which rectangle comes first.
    EXPECT_EQ(f.b.Schnitt(f.a), f.erwartet);
  }
}

TEST(PixelRechteckTest, AbgeleiteteWerteTextUndHash) {
  EXPECT_TRUE((PixelRechteck{0, 0, 0, 5}).IstLeer());
  const PixelRechteck r{-5, -5, 5, 5};
  EXPECT_FALSE(r.IstLeer());
  EXPECT_EQ(r.Rechts(), 0);
  EXPECT_EQ(r.Unten(), 0);
  EXPECT_EQ((PixelRechteck{2147483647, 0, 1, 1}).Rechts(), -2147483647 - 1);  // wraps
  EXPECT_EQ((PixelRechteck{1, 2, 3, 4}).Text(),
            "PixelRechteck { X = 1, Y = 2, Breite = 3, Hoehe = 4, Rechts = 4, Unten = 6, IstLeer = False }");
  // h = ((1·k + 2)·k + 3)·k + 4 with k = −1,521,134,295, wrapping.
  std::uint32_t k = static_cast<std::uint32_t>(-1521134295), h = 1;
  h = h * k + 2;
  h = h * k + 3;
  h = h * k + 4;
  EXPECT_EQ((PixelRechteck{1, 2, 3, 4}).Hash(), static_cast<std::int32_t>(h));
  // Swapping X and Y must change the hash, which a plain sum would not do.
  EXPECT_NE((PixelRechteck{1, 2, 3, 4}).Hash(), (PixelRechteck{2, 1, 3, 4}).Hash());
}

}  // namespace
}  // namespace varnek::ui
