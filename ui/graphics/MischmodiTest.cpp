/*
 * Compares the float blender with a double-precision reference over 16 modes and 25 pairs of
 * backdrop and source, then pins down edge cases and single helpers. The reference functions take
 * straight colours as arrays in R, G, B order, while the pixels under test are premultiplied, so
 * the main test divides by alpha before it calls them and composites their result itself.
 */
#include "ui/graphics/Mischmodi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace varnek::ui {
// Redeclared with its fixed underlying type, which is enough to cast plain numbers to it without
// the enumerators.
enum class BlendMode : std::uint8_t;
namespace {

using D3 = std::array<double, 3>;

// The published definitions, in double precision, as an independent reference.
double Lum(D3 c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }
D3 Clip(D3 c) {
  const double l = Lum(c), n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
  for (double& k : c) {
    if (n < 0) k = l + (k - l) * l / (l - n);
  }
  for (double& k : c) {
    if (x > 1) k = l + (k - l) * (1 - l) / (x - l);
  }
  return c;
}
D3 SetLum(D3 c, double l) {
  const double d = l - Lum(c);
  return Clip({c[0] + d, c[1] + d, c[2] + d});
}
double Sat(D3 c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }
// Works by index instead of by value: mx and mn are the positions of the extremes and the
// remaining one is 3 − mx − mn, e.g. 3 − 0 − 2 = 1.
D3 SetSat(D3 c, double s) {
  int mx = 0, mn = 0;
  for (int i = 1; i < 3; ++i) {
    if (c[i] > c[mx]) mx = i;
    if (c[i] < c[mn]) mn = i;
  }
  // With three equal channels mx and mn are both 0 and mid would be 3, outside the array.
  if (c[mx] <= c[mn]) return {0, 0, 0};
  const int mid = 3 - mx - mn;
  D3 r{};
  r[mid] = (c[mid] - c[mn]) * s / (c[mx] - c[mn]);
  r[mx] = s;
  r[mn] = 0;
  return r;
}
double HardLight(double cb, double cs) { return cs <= 0.5 ? cb * 2 * cs : cb + (2 * cs - 1) - cb * (2 * cs - 1); }
double Separabel(int m, double cb, double cs) {
  switch (m) {
    case 1: return cb * cs;
    case 2: return cb + cs - cb * cs;
    case 3: return HardLight(cs, cb);
    case 4: return std::min(cb, cs);
    case 5: return std::max(cb, cs);
    // The order decides cb = 0 with cs = 1: the result is 0, not 1.
    case 6: return cb == 0 ? 0 : cs == 1 ? 1 : std::min(1.0, cb / (1 - cs));
    case 7: return cb == 1 ? 1 : cs == 0 ? 0 : 1 - std::min(1.0, (1 - cb) / cs);
    case 8: return HardLight(cb, cs);
    case 9: {
      if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
      const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
      return cb + (2 * cs - 1) * (d - cb);
    }
    case 10: return std::fabs(cb - cs);
    case 11: return cb + cs - 2 * cb * cs;
    default: return cs;
  }
}
D3 Referenz(int m, D3 cb, D3 cs) {
  switch (m) {
    case 12: return SetLum(SetSat(cs, Sat(cb)), Lum(cb));
    case 13: return SetLum(SetSat(cb, Sat(cs)), Lum(cb));
    case 14: return SetLum(cs, Lum(cb));
    case 15: return SetLum(cb, Lum(cs));
    default: return {Separabel(m, cb[0], cs[0]), Separabel(m, cb[1], cs[1]), Separabel(m, cb[2], cs[2])};
  }
}

// s is the bit position: 24 for alpha, then 16, 8 and 0 for red, green and blue.
int Kanal(std::uint32_t p, int s) { return static_cast<int>((p >> s) & 255); }

TEST(MischmodiTest, AlleModiGleichenDenVeroeffentlichtenFormeln) {
  // Every channel is at most its alpha, as premultiplied pixels need, and no alpha is 0, so the
  // divisions below are defined. The greys 0x80 and 0x7F fall just above and just below 0.5, where
  // the light modes switch formula.
  const std::uint32_t hintergruende[] = {0xFF336699u, 0x80402010u, 0xFFF0C020u, 0x40101010u, 0xFF808080u};
  const std::uint32_t quellen[] = {0xFFCC3300u, 0x99204060u, 0xFF10E0F0u, 0x20100804u, 0xFF7F7F7Fu};
  for (int m = 0; m < 16; ++m)
    for (std::uint32_t hg : hintergruende)
      for (std::uint32_t q : quellen) {
        const double ab = Kanal(hg, 24) / 255.0, as = Kanal(q, 24) / 255.0;
        D3 cb, cs, pb, ps;
        for (int i = 0; i < 3; ++i) {
          pb[i] = Kanal(hg, 16 - 8 * i) / 255.0;
          ps[i] = Kanal(q, 16 - 8 * i) / 255.0;
          cb[i] = pb[i] / ab;
          cs[i] = ps[i] / as;
        }
        const D3 b = Referenz(m, cb, cs);
        std::uint32_t p = hg;
        Mischmodi::Mische(p, static_cast<float>(ps[0]), static_cast<float>(ps[1]), static_cast<float>(ps[2]),
                          static_cast<float>(as), static_cast<BlendMode>(m));
        EXPECT_NEAR(Kanal(p, 24), std::lround((as + ab - as * ab) * 255), 1) << m;
        for (int i = 0; i < 3; ++i) {
          // Premultiplied compositing: source outside the backdrop, backdrop outside the source,
          // and the blended colour weighted with as · ab.
          const double soll = (ps[i] * (1 - ab) + pb[i] * (1 - as) + as * ab * b[i]) * 255;
          // One level of slack covers rounding to a byte plus single-precision error.
          EXPECT_NEAR(Kanal(p, 16 - 8 * i), soll, 1.01)
              << "Modus " << m << std::hex << " über " << hg << " mit " << q << " Kanal " << i;
        }
      }
}

TEST(MischmodiTest, Randfaelle) {
  for (int m = 0; m < 17; ++m) {
    const auto modus = static_cast<BlendMode>(m);
    std::uint32_t p = 0xFF336699u;
    Mischmodi::Mische(p, 0.5f, 0.5f, 0.5f, 0.0f, modus);
    EXPECT_EQ(p, 0xFF336699u) << "Alpha 0 ändert nichts, Modus " << m;
    p = 0;
    // 0.6 · 255 = 153 = 0x99, and 0.1 · 255 = 25.5 rounds up to 0x1A.
    Mischmodi::Mische(p, 0.2f, 0.4f, 0.1f, 0.6f, modus);
    EXPECT_EQ(p, 0x9933661Au) << "auf Transparent bleibt die Quelle, Modus " << m;
  }
  // Takes the backdrop by value and returns it blended with an opaque source, so each case below
  // starts from a fresh pixel.
  auto deckend = [](std::uint32_t hg, float r, float g, float b, int m) {
    Mischmodi::Mische(hg, r, g, b, 1.0f, static_cast<BlendMode>(m));
    return hg;
  };
  EXPECT_EQ(deckend(0xFF336699u, 1, 1, 1, 1), 0xFF336699u);            // Multiply white
  EXPECT_EQ(deckend(0xFF336699u, 0, 0, 0, 2), 0xFF336699u);            // Screen black
  EXPECT_EQ(deckend(0xFF336699u, 0.2f, 0.4f, 0.6f, 10), 0xFF000000u);  // Difference of itself
  EXPECT_EQ(deckend(0xFF336699u, 1, 0, 0, 16), 0xFFFF0000u);           // 16 behaves as Normal
  EXPECT_EQ(deckend(0xFF336699u, 1, 0, 0, 200), 0xFFFF0000u);
  // Hue of a grey source: a grey of the backdrop's luminance.
  const std::uint32_t grau = deckend(0xFFCC3300u, 0.5f, 0.5f, 0.5f, 12);
  EXPECT_EQ(Kanal(grau, 16), Kanal(grau, 8));
  EXPECT_EQ(Kanal(grau, 8), Kanal(grau, 0));
  // 0xCC is 204 and 0x33 is 51, so the expected grey is about 91.
  EXPECT_NEAR(Kanal(grau, 0), 0.3 * 204 + 0.59 * 51, 1);
  // Luminosity keeps hue and saturation of a saturated backdrop, clipped into range.
  const std::uint32_t l = deckend(0xFFFF0000u, 0.9f, 0.9f, 0.9f, 15);
  // Raising red to luminance 0.9 gives (1.6, 0.6, 0.6); clipping brings red to 1 and the others to
  // about 0.857.
  EXPECT_EQ(Kanal(l, 16), 255);
  EXPECT_EQ(Kanal(l, 8), Kanal(l, 0));
  EXPECT_NEAR(0.3 * Kanal(l, 16) + 0.59 * Kanal(l, 8) + 0.11 * Kanal(l, 0), 0.9 * 255, 1.5);
}

TEST(MischmodiTest, Bausteine) {
  EXPECT_EQ(Mischmodi::Byte(NAN), 0u);
  EXPECT_EQ(Mischmodi::Byte(-3), 0u);
  EXPECT_EQ(Mischmodi::Byte(1e30f), 255u);
  EXPECT_EQ(Mischmodi::Byte(0.5f / 255), 1u);  // half up
  EXPECT_EQ(Mischmodi::SetSat({0.7f, 0.7f, 0.2f}, 0.4f), (Mischmodi::Rgb{0.4f, 0.4f, 0.0f}));
  EXPECT_EQ(Mischmodi::SetSat({0.3f, 0.3f, 0.3f}, 0.4f), (Mischmodi::Rgb{}));
  EXPECT_EQ(Mischmodi::ClipColor({0.5f, 0.5f, 0.5f}), (Mischmodi::Rgb{0.5f, 0.5f, 0.5f}));
  // Leaves the range on both sides, so both steps run: red goes from 1.5 to about 1.36 and then to
  // about 0.93.
  const auto c = Mischmodi::ClipColor({1.5f, 0.2f, -0.1f});
  for (float k : {c.R, c.G, c.B}) {
    EXPECT_GE(k, -1e-6f);
    EXPECT_LE(k, 1 + 1e-6f);
  }
}

}  // namespace
}  // namespace varnek::ui
