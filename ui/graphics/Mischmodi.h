#pragma once
// The sixteen blend modes of W3C Compositing and Blending Level 1 on premultiplied pixels,
// combined with source-over, in single precision.
#include <cstdint>

namespace varnek::ui {

enum class BlendMode : std::uint8_t;

namespace Mischmodi {

// A straight (not premultiplied) colour, channels 0 … 1.
struct Rgb {
  float R = 0, G = 0, B = 0;
  bool operator==(const Rgb&) const = default;
};

// Blends the premultiplied source (r, g, b, a) onto the premultiplied pixel in place; mode
// values of 16 and above behave as Normal.
void Mische(std::uint32_t& pixel, float r, float g, float b, float a, BlendMode modus);
Rgb Mischfarbe(Rgb cb, Rgb cs, BlendMode modus);
float Kanal(float cb, float cs, BlendMode modus);
float HardLight(float x, float y);
float SoftLight(float x, float y);
float Lum(Rgb c);
float Sat(Rgb c);
Rgb SetSat(Rgb c, float s);
Rgb SetLum(Rgb c, float l);
Rgb ClipColor(Rgb c);
// Round half up, NaN gives 0, clamped to 0 … 255.
std::uint32_t Byte(float x);
}  // namespace Mischmodi

}  // namespace varnek::ui
