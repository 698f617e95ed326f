#pragma once

namespace varnek::ui {

// A premultiplied colour in single precision, channels 0 … 1.
struct Farbe4 {
  float R = 0, G = 0, B = 0, A = 0;
  bool operator==(const Farbe4&) const = default;

  // Straight bytes to premultiplied floats: a = A / 255, each colour (c / 255) × a.
  static Farbe4 Aus(unsigned char a, unsigned char r, unsigned char g, unsigned char b) {
    const float fa = static_cast<float>(a) / 255.0f;
    return {(static_cast<float>(r) / 255.0f) * fa, (static_cast<float>(g) / 255.0f) * fa,
            (static_cast<float>(b) / 255.0f) * fa, fa};
  }
};

}  // namespace varnek::ui
