#pragma once
#include <cmath>
#include <cstddef>
#include <string>

#include "ui/graphics/DoppelGleich.h"
#include "ui/graphics/Rect.h"
#include "ui/graphics/Thickness.h"

namespace varnek::ui {

class PathGeometry;

// The x and y radius of each corner: top-left, top-right, bottom-right, bottom-left.
struct Eckellipsen {
  double ObenLinksX = 0, ObenLinksY = 0;
  double ObenRechtsX = 0, ObenRechtsY = 0;
  double UntenRechtsX = 0, UntenRechtsY = 0;
  double UntenLinksX = 0, UntenLinksY = 0;

  bool operator==(const Eckellipsen&) const = default;
};

// A rectangle by its edges with its corner ellipses, ready to be written into a path.
struct Rundrechteck {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  Eckellipsen Radien;

  bool operator==(const Rundrechteck&) const = default;
};

struct CornerRadius {
  double TopLeft = 0;
  double TopRight = 0;
  double BottomRight = 0;
  double BottomLeft = 0;

  bool IstGueltig() const;
  bool IstEckig() const { return TopLeft == 0 && TopRight == 0 && BottomRight == 0 && BottomLeft == 0; }

  // The radii shrunk proportionally so that no two corners of the rectangle overlap.
  CornerRadius Aussen(const Rect& rect) const;
  Eckellipsen Ellipsen() const;
  // The inner corners of a border of that thickness: elliptical where the sides differ,
  // square once the border is thicker than the radius.
  Eckellipsen Innen(const Rect& rect, const Thickness& dicke) const;
  static Rect Eingerueckt(const Rect& rect, const Thickness& dicke);
  static Rundrechteck Berechne(const Rect& rect, const Eckellipsen& radien);
  // Writes figure 0 or 1 of a reusable path buffer.
  static void Setze(PathGeometry& pfad, int figur, const Rundrechteck& r, bool rund);
  // Outer outline as figure 0, inner as figure 1: the ring a border fills even-odd.
  void FuelleRing(PathGeometry& pfad, const Rect& rect, const Thickness& dicke, bool rund) const;

  bool operator==(const CornerRadius& o) const {
    return GleichOderNaN(TopLeft, o.TopLeft) && GleichOderNaN(TopRight, o.TopRight) &&
           GleichOderNaN(BottomRight, o.BottomRight) && GleichOderNaN(BottomLeft, o.BottomLeft);
  }
  std::size_t Hash() const;
  std::string Text() const;
};

}  // namespace varnek::ui
