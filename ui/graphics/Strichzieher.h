#pragma once
// The area a pen covers, as a union of convex pieces (one rectangle per segment, one polygon
// per join and cap), all of one orientation, to be filled non-zero.
#include <cstdint>
#include <span>
#include <vector>

#include "ui/graphics/Konturen.h"
#include "ui/graphics/Pen.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

class Strichzieher {
public:
  static constexpr std::int32_t HoechstePunktzahl = 1000000;
  static constexpr std::int32_t HoechsteStrichzahl = 1000000;

  // Strokes every contour of eingabe (device pixels) with the given width into ziel; a stroke
  // that hits a limit leaves ziel empty.
  void Erzeuge(const Konturen& eingabe, const Pen& stift, double breite, Konturen& ziel);

private:
  // entdoppelt: punkte has no two consecutive points closer than Entdopple allows.
  void Polylinie(std::vector<Point>& punkte, bool geschlossen, bool entdoppelt = false);
  void Stricheln(bool geschlossen, double breite);
  void Viereck(Point a, Point b);
  void Viereck(Point a, Point b, Point richtung);
  // Join at ecke of the segment arriving in direction rein and the one leaving in direction raus.
  void Verbindung(Point rein, Point ecke, Point raus);
  void Kappe(Point ende, Point richtung);
  void Punktkappe(Point c);
  void Kreis(Point mitte);
  void Polygon(std::span<const Point> punkte);
  bool Voll();
  // Also measures the kept segments: laengen_[i] from punkte[i] to punkte[i + 1] (i + 1 < size).
  void Entdopple(std::vector<Point>& punkte);
  static Point Richtung(Point a, Point b);

  std::vector<Point> punkte_;
  std::vector<Point> strich_;
  std::vector<Point> richtungen_;
  std::vector<double> laengen_;
  Konturen* ziel_ = nullptr;
  const Pen* stift_ = nullptr;
  double halbbreite_ = 0;
  std::int32_t striche_ = 0;
  bool voll_ = false;
};

}  // namespace varnek::ui
