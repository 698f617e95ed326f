#pragma once
// Tests only: the pictures of the oracle tests beside cairo — an element drawn by the rasteriser
// with room around it, and a picture set onto a sheet of RGBA on white.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/core/UIElement.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::ui::test {

struct Orakelbild {
  int W = 0, H = 0;
  std::vector<std::uint32_t> Pixel;  // premultiplied ARGB
};

// The element drawn at scale `skala`, moved by `rand` units so that what it draws beyond its
// box (a focus frame) stays on the picture.
inline Orakelbild Gezeichnet(UIElement& e, int w, int h, double skala, double rand) {
  DrawingContext dc;
  dc.Open(DrawingList::CreateReusable());
  dc.PushTransform(Matrix::CreateTranslation(rand, rand));
  e.Zeichne(&dc);
  dc.Pop();
  auto liste = dc.Close();
  PixelFlaeche f(w, h);
  Rasterisierer r;
  r.Zeichne(*liste, f, skala, f.Gesamt());
  return {f.Breite(), f.Hoehe(), f.Pixel()};
}

// One cell of the sheet, composed over white; what falls outside the sheet is left out.
inline void Setze(std::vector<std::uint8_t>& blatt, int blattW, const Orakelbild& b, int x0, int y0) {
  const int blattH = static_cast<int>(blatt.size() / 4 / static_cast<std::size_t>(blattW));
  for (int y = 0; y < b.H; ++y)
    for (int x = 0; x < b.W; ++x) {
      const int bx = x0 + x, by = y0 + y;
      if (bx >= blattW || by >= blattH) continue;
      const std::uint32_t p = b.Pixel[static_cast<std::size_t>(y * b.W + x)];
      const std::uint32_t a = p >> 24;
      std::uint8_t* z = &blatt[(static_cast<std::size_t>(by) * blattW + bx) * 4];
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t c = (p >> (16 - 8 * k)) & 255;
        z[k] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, c + (255 - a)));
      }
    }
}

}  // namespace varnek::ui::test
