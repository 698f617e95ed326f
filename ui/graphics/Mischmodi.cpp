/*
 * Blends one premultiplied source colour onto a packed 32-bit pixel. Mische unpacks the pixel,
 * divides both colours by their alpha, lets Mischfarbe compute the blended colour and composites
 * the result back with rounding in Byte. Modes 12 to 15 work on the whole colour through luminance
 * and saturation, the others channel by channel through Kanal.
 */
#include "ui/graphics/Mischmodi.h"

#include <algorithm>
#include <cmath>

namespace varnek::ui {

namespace {
constexpr float C = 1.0f / 255.0f;
float Min3(Mischmodi::Rgb c) { return std::min(std::min(c.R, c.G), c.B); }
float Max3(Mischmodi::Rgb c) { return std::max(std::max(c.R, c.G), c.B); }
}  // namespace

std::uint32_t Mischmodi::Byte(float x) {
  const float v = x * 255.0f + 0.5f;
  // Negated so that NaN ends at 0 too; an x of 0.5 gives 127.5 + 0.5 = 128.
  if (!(v >= 1.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<std::uint32_t>(v);
}

// y selects the branch: up to 0.5 it multiplies x by 2y, above that it screens x with 2y − 1.
float Mischmodi::HardLight(float x, float y) {
  if (y <= 0.5f) return (x * 2) * y;
  const float t = y * 2 - 1;
  return (t + x) - t * x;
}

float Mischmodi::SoftLight(float x, float y) {
  const float d = x <= 0.25f ? ((16 * x - 12) * x + 4) * x : std::sqrt(x);
  if (y <= 0.5f) return x - ((1 - (y + y)) * x) * (1 - x);
  return x + (d - x) * ((y + y) - 1);
}

float Mischmodi::Kanal(float cb, float cs, BlendMode modus) {
  switch (static_cast<std::uint8_t>(modus)) {
    case 1: return cb * cs;
    case 2: return (cb + cs) - cs * cb;
    // The same formula as case 8 with backdrop and source swapped.
    case 3: return HardLight(cs, cb);
    case 4: return std::min(cb, cs);
    case 5: return std::max(cb, cs);
    case 6:
      // Both checks come before the division, which could otherwise be by 0; a black backdrop wins
      // over a white source.
      if (cb <= 0) return 0;
      if (cs >= 1) return 1;
      return std::min(1.0f, cb / (1 - cs));
    case 7:
      if (cb >= 1) return 1;
      if (cs <= 0) return 0;
      return 1 - std::min(1.0f, (1 - cb) / cs);
    case 8: return HardLight(cb, cs);
    case 9: return SoftLight(cb, cs);
    case 10: return std::fabs(cb - cs);
    case 11: return (cb + cs) - cs * (cb + cb);
    default: return cs;
  }
}

float Mischmodi::Lum(Rgb c) { return c.R * 0.3f + c.G * 0.59f + c.B * 0.11f; }
float Mischmodi::Sat(Rgb c) { return Max3(c) - Min3(c); }

Mischmodi::Rgb Mischmodi::ClipColor(Rgb c) {
  const float l = Lum(c), n = Min3(c), x = Max3(c);
  // Scales the distances from the luminance so that the lowest channel lands on 0 while the
  // luminance stays.
  if (n < 0 && l - n > 0) {
    for (float* k : {&c.R, &c.G, &c.B}) *k = ((*k - l) * l) / (l - n) + l;
  }
  if (x > 1 && x - l > 0) {
    for (float* k : {&c.R, &c.G, &c.B}) *k = ((*k - l) * (1 - l)) / (x - l) + l;
  }
  return c;
}

Mischmodi::Rgb Mischmodi::SetLum(Rgb c, float l) {
  const float d = l - Lum(c);
  return ClipColor({c.R + d, c.G + d, c.B + d});
}

Mischmodi::Rgb Mischmodi::SetSat(Rgb c, float s) {
  const float mn = Min3(c), mx = Max3(c);
  // A grey has no spread to scale and would divide by 0; it becomes black.
  if (!(mn < mx)) return {};
  auto kanal = [&](float k) { return k == mx ? s : k == mn ? 0.0f : ((k - mn) * s) / (mx - mn); };
  return {kanal(c.R), kanal(c.G), kanal(c.B)};
}

Mischmodi::Rgb Mischmodi::Mischfarbe(Rgb cb, Rgb cs, BlendMode modus) {
  switch (static_cast<std::uint8_t>(modus)) {
    case 12: return SetLum(SetSat(cs, Sat(cb)), Lum(cb));
    case 13: return SetLum(SetSat(cb, Sat(cs)), Lum(cb));
    case 14: return SetLum(cs, Lum(cb));
    case 15: return SetLum(cb, Lum(cs));
    default: return {Kanal(cb.R, cs.R, modus), Kanal(cb.G, cs.G, modus), Kanal(cb.B, cs.B, modus)};
  }
}

void Mischmodi::Mische(std::uint32_t& p, float r, float g, float b, float a, BlendMode modus) {
  if (a <= 0) return;
  const float ab = static_cast<float>(p >> 24) * C;
  const float br = static_cast<float>((p >> 16) & 255) * C;
  const float bg = static_cast<float>((p >> 8) & 255) * C;
  const float bb = static_cast<float>(p & 255) * C;
  // A fully transparent pixel has no colour to recover; with ab = 0 the blended term drops out
  // below, so black has no effect.
  const Rgb cb = ab > 0 ? Rgb{br / ab, bg / ab, bb / ab} : Rgb{};
  const Rgb cs{r / a, g / a, b / a};
  const Rgb m = Mischfarbe(cb, cs, modus);
  const float ba = ab * a;
  // The source counts where the pixel is transparent, the pixel where the source is, and the
  // blended colour where both cover.
  auto kanal = [&](float s, float d, float f) { return Byte(s * (1 - ab) + d * (1 - a) + f * ba); };
  p = (Byte(a + ab - a * ab) << 24) | (kanal(r, br, m.R) << 16) | (kanal(g, bg, m.G) << 8) | kanal(b, bb, m.B);
}

}  // namespace varnek::ui
