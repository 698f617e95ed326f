/*
 * Builds, rewrites, bounds and hit-tests paths held as a verb list plus a flat array of points.
 * The verb tables of the standard shapes are shared between geometries, so a shape is recognised
 * by its table pointer and its points can be rewritten in place. After a change of points
 * Bearbeitet must run, because Contains rejects by the control-point box and StrokeContains by the
 * cached tight bounds. Fill tests sum winding numbers over edges; stroke tests feed flattened
 * segments to a small state machine that checks bodies, joins and caps.
 */
#include "ui/graphics/PathGeometry.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/graphics/Pen.h"
#include "ui/graphics/Pfadleser.h"

namespace varnek::ui {

namespace {

constexpr double K = 0.5522847498307936;  // cubic approximation of a quarter ellipse

using V = PathVerb;

// Writes the sequence mal times in a row, giving one table for several subfigures of the same
// shape.
VerbListe Tabelle(std::initializer_list<PathVerb> verbs, int mal = 1) {
  auto v = std::make_shared<std::vector<PathVerb>>();
  for (int i = 0; i < mal; ++i) v->insert(v->end(), verbs);
  return v;
}

const std::initializer_list<PathVerb> kRechteck{V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::Close};
// One point for MoveTo, then four times an edge (1) and a corner (3): 1 + 4 · 4 = 17 points.
const std::initializer_list<PathVerb> kRund{V::MoveTo, V::LineTo,  V::CubicTo, V::LineTo,  V::CubicTo,
                                            V::LineTo, V::CubicTo, V::LineTo,  V::CubicTo, V::Close};

// The function-local static keeps one table for the whole program run; IstForm relies on that
// identity. The same holds for the tables below.
const VerbListe& RechteckTabelle() {
  static const VerbListe t = Tabelle(kRechteck);
  return t;
}
const VerbListe& RundTabelle() {
  static const VerbListe t = Tabelle(kRund);
  return t;
}
const VerbListe& EllipseTabelle() {
  static const VerbListe t = Tabelle({V::MoveTo, V::CubicTo, V::CubicTo, V::CubicTo, V::CubicTo, V::Close});
  return t;
}
const VerbListe& LinieTabelle() {
  static const VerbListe t = Tabelle({V::MoveTo, V::LineTo});
  return t;
}
const VerbListe& ZweiRechteckeTabelle() {
  static const VerbListe t = Tabelle(kRechteck, 2);
  return t;
}
const VerbListe& ZweiRundeTabelle() {
  static const VerbListe t = Tabelle(kRund, 2);
  return t;
}

const VerbListe& TabelleVon(Form f) {
  switch (f) {
    case Form::Rechteck: return RechteckTabelle();
    case Form::RundesRechteck: return RundTabelle();
    case Form::Ellipse: return EllipseTabelle();
    default: return LinieTabelle();
  }
}

// Must agree with the point count of the table from TabelleVon, or the constructor throws; for the
// ellipse 1 + 4 · 3 = 13.
std::size_t PunkteVon(Form f) {
  switch (f) {
    case Form::Rechteck: return 4;
    case Form::RundesRechteck: return 17;
    case Form::Ellipse: return 13;
    default: return 2;
  }
}

// Starts at the top edge after the top-left corner and runs via the right, bottom and left edges
// back to it. For the box 0, 0, 100, 50 with radii of 10, the top edge ends at (90, 0) and the
// corner's cubic goes through the controls (95.52, 0) and (100, 4.48) to (100, 10).
void SchreibeRund(Point* p, double l, double t, double r, double b, double tlx, double tly, double trx, double try_,
                  double brx, double bry, double blx, double bly) {
  // One corner: its three points after the edge that ends at e; a cubic only when both radii
  // are positive, otherwise all three at e so the figure runs straight on.
  auto ecke = [](Point* q, Point e, bool rund, Point c1, Point c2, Point ende) {
    if (rund) {
      q[0] = c1;
      q[1] = c2;
      q[2] = ende;
    } else {
      q[0] = q[1] = q[2] = e;
    }
  };
  p[0] = {l + tlx, t};
  p[1] = {r - trx, t};
  ecke(p + 2, p[1], trx > 0 && try_ > 0, {r - trx + K * trx, t}, {r, t + try_ - K * try_}, {r, t + try_});
  p[5] = {r, b - bry};
  ecke(p + 6, p[5], brx > 0 && bry > 0, {r, b - bry + K * bry}, {r - brx + K * brx, b}, {r - brx, b});
  p[9] = {l + blx, b};
  ecke(p + 10, p[9], blx > 0 && bly > 0, {l + blx - K * blx, b}, {l, b - bly + K * bly}, {l, b - bly});
  p[13] = {l, t + tly};
  ecke(p + 14, p[13], tlx > 0 && tly > 0, {l, t + tly - K * tly}, {l + tlx - K * tlx, t}, {l + tlx, t});
}

}  // namespace

// Covers control points as well, so for curves the box can be larger than the shape but still
// encloses it. Without points it is the empty rectangle.
Rect Umschliessende(std::span<const Point> points) {
  if (points.empty()) return {};
  double x0 = points[0].X, x1 = x0, y0 = points[0].Y, y1 = y0;
  for (const Point& p : points.subspan(1)) {
    x0 = MinNaN(x0, p.X);
    x1 = MaxNaN(x1, p.X);
    y0 = MinNaN(y0, p.Y);
    y1 = MaxNaN(y1, p.Y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

PathGeometry::PathGeometry(VerbListe verbs, std::vector<Point> points, ui::FillRule fillRule)
    : verbs_(std::move(verbs)), points_(std::move(points)), fillRule_(fillRule) {
  // A null list becomes an empty one, so the other methods can dereference verbs_ without a check.
  if (!verbs_) verbs_ = std::make_shared<const std::vector<PathVerb>>();
  // Every walk over the verbs indexes the points blindly; a mismatch must stop here.
  std::size_t noetig = 0;
  // MoveTo, QuadraticTo and Close, for example, need 1 + 2 + 0 = 3 points.
  for (PathVerb v : *verbs_) {
    switch (v) {
      case PathVerb::MoveTo:
      case PathVerb::LineTo: noetig += 1; break;
      case PathVerb::QuadraticTo: noetig += 2; break;
      case PathVerb::CubicTo: noetig += 3; break;
      case PathVerb::Close: break;
      default: throw basis::ArgumentFehler("Unbekannter Pfadschritt.", "verbs");
    }
  }
  if (noetig != points_.size())
    throw basis::ArgumentFehler("Die Zahl der Punkte passt nicht zu den Schritten.", "points");
  bounds_ = Umschliessende(points_);
}

std::shared_ptr<PathGeometry> PathGeometry::Rectangle(const Rect& rect) {
  auto g = std::make_shared<PathGeometry>(RechteckTabelle(), std::vector<Point>(4), ui::FillRule::EvenOdd);
  g->AlsRechteck(rect);
  return g;
}

std::pair<double, double> PathGeometry::Radien(const Rect& rect, double rx, double ry) {
  // Limits a radius to 0 up to half the side, so 30 on a width of 40 becomes 20; NaN passes
  // through for the caller to handle.
  auto klemme = [](double r, double halb) { return std::isnan(r) ? r : std::min(std::max(r, 0.0), halb); };
  return {klemme(rx, rect.Width / 2), klemme(ry, rect.Height / 2)};
}

std::shared_ptr<PathGeometry> PathGeometry::RoundedRectangle(const Rect& rect, double rx, double ry) {
  const auto [x, y] = Radien(rect, rx, ry);
  // Written as a negation so that a NaN radius also falls back to the plain rectangle, as do zero
  // radii and boxes without a positive size.
  if (!(x > 0 && y > 0)) return Rectangle(rect);
  auto g = std::make_shared<PathGeometry>(RundTabelle(), std::vector<Point>(17), ui::FillRule::EvenOdd);
  g->AlsRundesRechteck(rect, x, y);
  return g;
}

std::shared_ptr<PathGeometry> PathGeometry::Ellipse(Point mitte, double rx, double ry) {
  auto g = std::make_shared<PathGeometry>(EllipseTabelle(), std::vector<Point>(13), ui::FillRule::EvenOdd);
  g->AlsEllipse(mitte, rx, ry);
  return g;
}

std::shared_ptr<PathGeometry> PathGeometry::Linie(Point a, Point b) {
  auto g = std::make_shared<PathGeometry>(LinieTabelle(), std::vector<Point>(2), ui::FillRule::EvenOdd);
  g->AlsLinie(a, b);
  return g;
}

// The points start at zero; the matching Als method has to fill them. For a rounded rectangle that
// is AlsRundesRechteck with its 17 points.
std::shared_ptr<PathGeometry> PathGeometry::Eigene(Form form) {
  auto g = std::make_shared<PathGeometry>(TabelleVon(form), std::vector<Point>(PunkteVon(form)), ui::FillRule::EvenOdd);
  g->istEigen_ = true;
  return g;
}

std::shared_ptr<PathGeometry> PathGeometry::EigenerPuffer(bool rund, int teilfiguren, ui::FillRule fillRule) {
  // Tables exist for one and two subfigures only.
  if (teilfiguren != 1 && teilfiguren != 2) throw basis::BereichFehler("teilfiguren");
  const VerbListe& t = rund ? (teilfiguren == 1 ? RundTabelle() : ZweiRundeTabelle())
                            : (teilfiguren == 1 ? RechteckTabelle() : ZweiRechteckeTabelle());
  // All points start at zero. Set each subfigure with SetzeRechteck or SetzeRund, then call Fertig
  // once so the bounds fit.
  auto g = std::make_shared<PathGeometry>(t, std::vector<Point>((rund ? 17 : 4) * teilfiguren), fillRule);
  g->istEigen_ = true;
  return g;
}

// Turns the reader's null result and message into an exception, so the returned pointer is not
// null.
std::shared_ptr<const PathGeometry> PathGeometry::Parse(std::u16string_view daten) {
  std::string meldung;
  auto g = Pfadleser::Lies(daten, meldung);
  if (!g) throw basis::DatenFehler("Pfad: " + meldung);
  return g;
}

// Compares table pointers, not contents: a path with the same verbs assembled by PathBuilder does
// not count as the form, nor does a buffer with two subfigures.
bool PathGeometry::IstForm(Form form) const { return verbs_ == TabelleVon(form); }

// The verb table is shared and the points are copied, so rewriting one geometry leaves the other
// alone. istEigen_ is not passed on.
std::shared_ptr<PathGeometry> PathGeometry::Kopie() const {
  return std::make_shared<PathGeometry>(verbs_, points_, fillRule_);
}

// Has to follow every change to points_; otherwise the hit tests reject points by the box of the
// old shape.
void PathGeometry::Bearbeitet() {
  bounds_ = Umschliessende(points_);
  engGueltig_ = false;
  eng_ = {};
}

// bis is the end of the range to be written, exclusive, so it may equal the number of points.
void PathGeometry::PruefeIndex(std::size_t bis) const {
  if (bis > points_.size()) throw basis::BereichFehler("figur");
}

// Replaces points only and leaves the verbs as they are, so the geometry must carry the rectangle
// table for the result to be a rectangle. The other Als methods need their own tables likewise.
PathGeometry& PathGeometry::AlsRechteck(const Rect& r) {
  SetzeRechteck(0, r.X, r.Y, r.X + r.Width, r.Y + r.Height);
  Bearbeitet();
  return *this;
}

// Uses the radii as given for all four corners; RoundedRectangle limits them with Radien
// beforehand.
PathGeometry& PathGeometry::AlsRundesRechteck(const Rect& r, double rx, double ry) {
  SetzeRund(0, r.X, r.Y, r.X + r.Width, r.Y + r.Height, rx, ry, rx, ry, rx, ry, rx, ry);
  Bearbeitet();
  return *this;
}

// Four cubics, one per quarter, starting at the right end and passing (cx, cy + ry) first. With rx
// = 10 a control point lies about 5.52 from the axis. The last point repeats the first, so Close
// adds no visible edge.
PathGeometry& PathGeometry::AlsEllipse(Point m, double rx, double ry) {
  PruefeIndex(13);
  const double cx = m.X, cy = m.Y;
  Point* p = points_.data();
  p[0] = {cx + rx, cy};
  p[1] = {cx + rx, cy + K * ry};
  p[2] = {cx + K * rx, cy + ry};
  p[3] = {cx, cy + ry};
  p[4] = {cx - K * rx, cy + ry};
  p[5] = {cx - rx, cy + K * ry};
  p[6] = {cx - rx, cy};
  p[7] = {cx - rx, cy - K * ry};
  p[8] = {cx - K * rx, cy - ry};
  p[9] = {cx, cy - ry};
  p[10] = {cx + K * rx, cy - ry};
  p[11] = {cx + rx, cy - K * ry};
  p[12] = {cx + rx, cy};
  Bearbeitet();
  return *this;
}

PathGeometry& PathGeometry::AlsLinie(Point a, Point b) {
  PruefeIndex(2);
  points_[0] = a;
  points_[1] = b;
  Bearbeitet();
  return *this;
}

// Takes edges, not a size, and does not renew the bounds, so that several subfigures can be set
// before one Fertig.
void PathGeometry::SetzeRechteck(int figur, double l, double t, double r, double b) {
  if (figur < 0) throw basis::BereichFehler("figur");
  // Subfigure 1 starts at point 4, right behind the four corners of subfigure 0.
  const std::size_t i = 4 * static_cast<std::size_t>(figur);
  PruefeIndex(i + 4);
  points_[i] = {l, t};
  points_[i + 1] = {r, t};
  points_[i + 2] = {r, b};
  points_[i + 3] = {l, b};
}

// Like SetzeRechteck it leaves the bounds stale until Fertig; each subfigure takes 17 points.
void PathGeometry::SetzeRund(int figur, double l, double t, double r, double b, double tlx, double tly, double trx,
                             double try_, double brx, double bry, double blx, double bly) {
  if (figur < 0) throw basis::BereichFehler("figur");
  const std::size_t i = 17 * static_cast<std::size_t>(figur);
  PruefeIndex(i + 17);
  SchreibeRund(points_.data() + i, l, t, r, b, tlx, tly, trx, try_, brx, bry, blx, bly);
}

void PathGeometry::Fertig() { Bearbeitet(); }

// ---- tight bounds ----

namespace {

bool Endlich(Point p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

Point Quad(Point a, Point b, Point c, double t) {
  const double u = 1 - t;
  return {u * u * a.X + 2 * u * t * b.X + t * t * c.X, u * u * a.Y + 2 * u * t * b.Y + t * t * c.Y};
}

Point Kub(Point a, Point b, Point c, Point d, double t) {
  const double u = 1 - t;
  const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
  return {k0 * a.X + k1 * b.X + k2 * c.X + k3 * d.X, k0 * a.Y + k1 * b.Y + k2 * c.Y + k3 * d.Y};
}

// Collects a box from finite points and ignores the rest. genommen tells an empty box from one
// that holds just the origin.
struct Huelle {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool genommen = false;

  void Nimm(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!genommen) {
      minX = maxX = x;
      minY = maxY = y;
      genommen = true;
      return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  void Nimm(Point p) { Nimm(p.X, p.Y); }
  Rect Ergebnis() const { return genommen ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{}; }

  void Quadratisch(Point p0, Point p1, Point p2) {
    // The end point counts even when another point of the curve is not finite, since the path goes
    // on from there.
    Nimm(p2);
    if (!Endlich(p0) || !Endlich(p1) || !Endlich(p2)) return;
    Nimm(p0);
    auto extrem = [&](double a, double b, double c) {
      const double g = a - 2 * b + c;
      if (g == 0) return;
      // The derivative is zero at this t. For 0, 10, 0 it is −10 / −20 = 0.5, where the curve
      // reaches 5, so the box ends at 5 and not at the control point's 10.
      const double t = (a - b) / g;
      if (t > 0 && t < 1) Nimm(Quad(p0, p1, p2, t));
    };
    extrem(p0.X, p1.X, p2.X);
    extrem(p0.Y, p1.Y, p2.Y);
  }

  void Kubisch(Point p0, Point p1, Point p2, Point p3) {
    Nimm(p3);
    if (!Endlich(p0) || !Endlich(p1) || !Endlich(p2) || !Endlich(p3)) return;
    Nimm(p0);
    auto stelle = [&](double t) {
      if (t > 0 && t < 1) Nimm(Kub(p0, p1, p2, p3, t));
    };
    auto extrem = [&](double e, double d, double c, double b) {
      // A third of the derivative is f + g·t + h·t². For 0, 10, 10, 0 this gives f = 10, g = −20,
      // h = 0, thus t = 0.5 and an extreme of 7.5.
      const double f = d - e, g = 2 * (c - d - f), h = f - 2 * (c - d) + (b - c);
      // With h negligible, dividing by 2h would blow up, so the linear equation is solved instead.
      // The 1e-300 makes the test hold when all three coefficients are 0.
      if ((std::fabs(g) + std::fabs(f) + 1e-300) * 1e-12 > std::fabs(h)) {
        if (g != 0) stelle(-f / g);
        return;
      }
      const double D = g * g - 4 * h * f;
      // Without real roots the coordinate has no turning point; the negation also catches NaN.
      if (!(D >= 0)) return;
      const double w = std::sqrt(D);
      stelle((w - g) / (2 * h));
      stelle((-g - w) / (2 * h));
    };
    extrem(p0.X, p1.X, p2.X, p3.X);
    extrem(p0.Y, p1.Y, p2.Y, p3.Y);
  }
};

}  // namespace

// Adds the interior extremes of each curve to the end points, so the box fits the curves
// themselves. Though const, the first call after a change writes the cache that later calls
// return.
Rect PathGeometry::EngeGrenzen() const {
  if (engGueltig_) return eng_;
  Huelle h;
  Point c{}, s{};
  std::size_t i = 0;
  const Point* p = points_.data();
  for (PathVerb v : *verbs_) {
    switch (v) {
      case V::MoveTo:
        c = s = p[i];
        h.Nimm(c);
        i += 1;
        break;
      case V::LineTo:
        c = p[i];
        h.Nimm(c);
        i += 1;
        break;
      case V::QuadraticTo:
        h.Quadratisch(c, p[i], p[i + 1]);
        c = p[i + 1];
        i += 2;
        break;
      case V::CubicTo:
        h.Kubisch(c, p[i], p[i + 1], p[i + 2]);
        c = p[i + 2];
        i += 3;
        break;
      // After closing, the current point is the figure's start again, and a following curve begins
      // there.
      case V::Close: c = s; break;
    }
  }
  eng_ = h.Ergebnis();
  engGueltig_ = true;
  return eng_;
}

// ---- fill hit test ----

namespace {

// Winding share of one edge: +1 or −1 if it crosses the height of p at a larger X, by its
// direction, else 0. The height range includes the lower end and excludes the upper one, so a
// vertex shared by two edges is not counted twice and horizontal edges give 0. From (10, 0) to
// (10, 10) with p = (5, 5), kreuz is 50 and the result 1.
int Kante(Point a, Point b, Point p) {
  const double kreuz = (b.X - a.X) * (p.Y - a.Y) - (p.X - a.X) * (b.Y - a.Y);
  if (a.Y <= p.Y) return (p.Y < b.Y && kreuz > 0) ? 1 : 0;
  return (b.Y <= p.Y && kreuz < 0) ? -1 : 0;
}

}  // namespace

bool PathGeometry::Contains(Point p) const {
  if (!Endlich(p)) return false;
  const Rect& b = bounds_;
  // Cheap rejection by the control-point box, which encloses the curves.
  if (p.X < b.X || p.X > b.X + b.Width || p.Y < b.Y || p.Y > b.Y + b.Height) return false;
  Point c{}, s{};
  long summe = 0;
  std::size_t i = 0;
  const Point* q = points_.data();
  auto kurve = [&](auto punkt) {
    Point vorher = c;
    // Each curve becomes 16 chords. 1/16 is exact in binary, so the last t is exactly 1 and the
    // chain ends on the curve's end point without a gap.
    for (int k = 1; k <= 16; ++k) {
      const Point jetzt = punkt(k * 0.0625);
      summe += Kante(vorher, jetzt, p);
      vorher = jetzt;
    }
  };
  for (PathVerb v : *verbs_) {
    switch (v) {
      case V::MoveTo:
        // An unclosed figure is closed for filling before the next one starts. On the first MoveTo
        // both points are the origin and the edge adds 0.
        summe += Kante(c, s, p);
        s = c = q[i];
        i += 1;
        break;
      case V::LineTo:
        summe += Kante(c, q[i], p);
        c = q[i];
        i += 1;
        break;
      case V::QuadraticTo: {
        const Point a = c, k1 = q[i], e = q[i + 1];
        kurve([&](double t) { return Quad(a, k1, e, t); });
        c = e;
        i += 2;
        break;
      }
      case V::CubicTo: {
        const Point a = c, k1 = q[i], k2 = q[i + 1], e = q[i + 2];
        kurve([&](double t) { return Kub(a, k1, k2, e, t); });
        c = e;
        i += 3;
        break;
      }
      case V::Close:
        summe += Kante(c, s, p);
        c = s;
        break;
    }
  }
  // Closes the last figure; after a Close the edge has no length and adds nothing.
  summe += Kante(c, s, p);
  // Two nested rectangles running the same way give 2 in the inner one: inside for Nonzero,
  // outside for EvenOdd.
  return fillRule_ == ui::FillRule::Nonzero ? summe != 0 : (summe & 1) != 0;
}

// ---- stroke hit test ----

namespace {

// Follows one figure at a time: Oeffne starts it, Strecke and Kurve add segments, Ende or
// Schliesse finishes it with caps or a closing join. treffer is not reset once set, and later
// steps then do no more tests. w is half the pen width.
struct Konturtest {
  double px, py, w, w2, miterLimit;
  PenLineCap cap;
  PenLineJoin join;
  double sx = 0, sy = 0, cx = 0, cy = 0;
  double erstX = 0, erstY = 0, letztX = 0, letztY = 0;
  // segmentGegeben notes that a segment was given, even one without length, while anzahl counts
  // only those with a usable direction; Ende needs the difference for dots.
  bool offen = false, segmentGegeben = false, erstGemerkt = false;
  int anzahl = 0;
  bool treffer = false;

  Konturtest(Point p, double halb, PenLineCap c, PenLineJoin j, double limit)
      : px(p.X), py(p.Y), w(halb), w2(halb * halb), miterLimit(limit), cap(c), join(j) {}

  void Oeffne(double x, double y) {
    sx = cx = x;
    sy = cy = y;
    offen = true;
    segmentGegeben = false;
    anzahl = 0;
    erstGemerkt = false;
  }

  // Takes the square root because the chord error falls with the square of the count; with the
  // values StrokeContains passes, a chord strays at most 0.25 units from the curve unless the
  // limit of 1024 applies. 10 gives 4 steps, NaN gives 1.
  static int Schritte(double x) {
    const double n = std::ceil(std::sqrt(x));
    if (!(n >= 1)) return 1;
    return n > 1024 ? 1024 : static_cast<int>(n);
  }

  bool Nah(double x, double y) const { return (px - x) * (px - x) + (py - y) * (py - y) <= w2; }

  static double Kreuz(double ax, double ay, double bx, double by, double x, double y) {
    return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
  }

  bool Dreieck(double ax, double ay, double bx, double by, double cx_, double cy_) const {
    // A triangle without area would otherwise accept points anywhere along its line.
    if (Kreuz(ax, ay, bx, by, cx_, cy_) == 0) return false;
    const double d1 = Kreuz(ax, ay, bx, by, px, py);
    const double d2 = Kreuz(bx, by, cx_, cy_, px, py);
    const double d3 = Kreuz(cx_, cy_, ax, ay, px, py);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Inside means no two signs differ, whichever way the corners run; points on an edge count.
    return !(neg && pos);
  }

  // Tests the join at v between the incoming unit direction u1 and the outgoing u2. Joints inside
  // a flattened curve (innen) are treated as round whatever the pen's join, since they are not
  // real corners.
  void Ecke(double vx, double vy, double u1x, double u1y, double u2x, double u2y, bool innen) {
    if (innen || join == PenLineJoin::Round) {
      if (Nah(vx, vy)) treffer = true;
      return;
    }
    const double dot = u1x * u2x + u1y * u2y;
    const double kreuz = u1x * u2y - u1y * u2x;
    // Going straight on leaves no wedge to fill.
    if (dot > 0 && std::fabs(kreuz) < 1e-12) return;
    // Picks the outer side of the turn. From (1, 0) to (0, 1) kreuz is 1, so a lies at v + (0, −w)
    // and b at v + (w, 0).
    const double s = kreuz > 0 ? -1 : 1;
    const double ax = vx + s * w * -u1y, ay = vy + s * w * u1x;
    const double bx = vx + s * w * -u2y, by = vy + s * w * u2x;
    // This is the bevel, which is part of a miter join too.
    if (Dreieck(vx, vy, ax, ay, bx, by)) {
      treffer = true;
      return;
    }
    if (join != PenLineJoin::Miter) return;
    const double q = 1 + dot;
    // The root is the ratio of miter length to pen width: 1.41 for a right angle. Beyond the limit
    // the bevel remains; near a full reversal q approaches 0 and must not be divided by.
    if (q < 1e-9 || std::sqrt(2 / q) > miterLimit) return;
    const double mx = vx + ((ax - vx) + (bx - vx)) / q, my = vy + ((ay - vy) + (by - vy)) / q;
    if (Dreieck(vx, vy, ax, ay, mx, my) || Dreieck(vx, vy, mx, my, bx, by)) treffer = true;
  }

  void Strecke(double ax, double ay, double bx, double by, bool innen) {
    if (treffer) return;
    // Set before the returns below, so a segment without length can still produce a dot with round
    // or square caps.
    segmentGegeben = true;
    cx = bx;
    cy = by;
    const double dx = bx - ax, dy = by - ay;
    // Dividing by the larger component first keeps the squares from overflowing or vanishing for
    // extreme lengths.
    const double m = std::max(std::fabs(dx), std::fabs(dy));
    if (!(m > 0) || !std::isfinite(m)) return;
    double ux = dx / m, uy = dy / m;
    const double l = std::sqrt(ux * ux + uy * uy);
    ux /= l;
    uy /= l;
    const double laenge = m * l;
    // Rounding leftovers (a figure closing 1e-15 beside its start) have no direction worth a
    // join: the stroker drops such points too, so a miter spike here would hit nothing drawn.
    if (laenge <= 1e-9) return;
    // The join belongs to the start of this segment and needs the direction of the one before; the
    // first segment has none.
    if (anzahl > 0) {
      Ecke(ax, ay, letztX, letztY, ux, uy, innen);
      if (treffer) return;
    }
    ++anzahl;
    if (!erstGemerkt) {
      erstX = ux;
      erstY = uy;
      erstGemerkt = true;
    }
    letztX = ux;
    letztY = uy;
    const double r = (px - ax) * ux + (py - ay) * uy;
    // r is the position along the segment, the other value the distance from its line. Between (0,
    // 0) and (10, 0) with w = 1, the point (4, 0.5) gives 4 and 0.5 and hits.
    if (r >= 0 && r <= laenge && std::fabs(uy * (px - ax) - (py - ay) * ux) <= w) treffer = true;
  }

  // The cap reaches w beyond the end. The direction follows the figure, so at its start the cap
  // lies at negative entlang.
  bool Quadrat(double ex, double ey, double dx, double dy, bool amAnfang) const {
    const double entlang = (px - ex) * dx + (py - ey) * dy;
    const double seite = std::fabs(dy * (px - ex) - (py - ey) * dx);
    if (seite > w) return false;
    return amAnfang ? (-w <= entlang && entlang <= 0) : (0 <= entlang && entlang <= w);
  }

  void Ende(bool schliessend) {
    if (!offen) return;
    offen = false;
    if (treffer) return;
    if (anzahl > 0) {
      if (schliessend) {
        // A closed figure has a join at its start in place of the two caps.
        Ecke(sx, sy, letztX, letztY, erstX, erstY, false);
      } else if (cap == PenLineCap::Square) {
        if (Quadrat(sx, sy, erstX, erstY, true) || Quadrat(cx, cy, letztX, letztY, false)) treffer = true;
      } else if (cap == PenLineCap::Round) {
        if (Nah(sx, sy) || Nah(cx, cy)) treffer = true;
      }
    } else if (!schliessend && segmentGegeben) {
      // A figure of zero length has no direction: a round cap gives a disc, a square one an
      // axis-parallel square, a flat one nothing.
      if (cap == PenLineCap::Round) {
        if (Nah(sx, sy)) treffer = true;
      } else if (cap == PenLineCap::Square) {
        if (std::fabs(px - sx) <= w && std::fabs(py - sy) <= w) treffer = true;
      }
    }
  }

  void Schliesse() {
    if (!offen) return;
    if (anzahl > 0) {
      // The closing edge is needed only if the figure has not returned to its start already.
      if (cx != sx || cy != sy) Strecke(cx, cy, sx, sy, false);
      Ende(true);
    }
    offen = false;
    // Steps after Close continue from the start point; since offen is false, they open a new
    // figure there.
    cx = sx;
    cy = sy;
  }

  // Cuts a curve into Schritte(x) chords, where x measures its bend.
  template <typename F>
  void Kurve(double x, F punkt, Point ende) {
    if (!offen) Oeffne(sx, sy);
    const int n = Schritte(x);
    double vx = cx, vy = cy;
    for (int i = 1; i <= n && !treffer; ++i) {
      // The last chord ends on the given end point itself, so rounding cannot separate it from the
      // next segment.
      const Point q = i == n ? ende : punkt(static_cast<double>(i) / n);
      // Only the first chord meets the previous segment with the pen's join; the later ones are
      // inner joints.
      Strecke(vx, vy, q.X, q.Y, i > 1);
      vx = q.X;
      vy = q.Y;
    }
  }
};

double Laenge(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace

bool PathGeometry::StrokeContains(const Pen* pen, Point p) const {
  if (!pen) throw basis::ArgumentNullFehler("pen");
  const double w = pen->Thickness() * 0.5;
  // A width of 0 or NaN draws nothing to hit.
  if (!(w > 0) || !Endlich(p) || verbs_->empty()) return false;
  // How far the stroke can reach beyond the path. A square cap's corner lies 1.41 w away, which
  // 1.5 covers; a miter tip can reach w times the limit, so w = 2 and limit 10 give 20.
  const double m = pen->LineJoin() != PenLineJoin::Miter ? w * 1.5 : w * std::max(1.5, pen->MiterLimit());
  const Rect e = EngeGrenzen();
  if (!(p.X >= e.X - m && p.X <= e.X + e.Width + m && p.Y >= e.Y - m && p.Y <= e.Y + e.Height + m)) return false;

  Konturtest k(p, w, pen->LineCap(), pen->LineJoin(), pen->MiterLimit());
  std::size_t i = 0;
  const Point* q = points_.data();
  for (PathVerb v : *verbs_) {
    switch (v) {
      case V::MoveTo:
        // Ends the previous figure with its caps; before the first one nothing is open and the
        // call does nothing.
        k.Ende(false);
        k.Oeffne(q[i].X, q[i].Y);
        i += 1;
        break;
      case V::LineTo:
        if (!k.offen) k.Oeffne(k.sx, k.sy);
        k.Strecke(k.cx, k.cy, q[i].X, q[i].Y, false);
        i += 1;
        break;
      case V::QuadraticTo: {
        if (!k.offen) k.Oeffne(k.sx, k.sy);
        const Point a{k.cx, k.cy}, c1 = q[i], e = q[i + 1];
        k.Kurve(
            Laenge(a.X - 2 * c1.X + e.X, a.Y - 2 * c1.Y + e.Y), [&](double t) { return Quad(a, c1, e, t); }, e);
        i += 2;
        break;
      }
      case V::CubicTo: {
        if (!k.offen) k.Oeffne(k.sx, k.sy);
        const Point a{k.cx, k.cy}, c1 = q[i], c2 = q[i + 1], e = q[i + 2];
        // A cubic's second derivative is at most 6 times the larger of these lengths, against 2
        // for the quadratic; the factor 3 gives both the same chord error.
        const double x = 3 * std::max(Laenge(a.X - 2 * c1.X + c2.X, a.Y - 2 * c1.Y + c2.Y),
                                      Laenge(c1.X - 2 * c2.X + e.X, c1.Y - 2 * c2.Y + e.Y));
        k.Kurve(
            x, [&](double t) { return Kub(a, c1, c2, e, t); }, e);
        i += 3;
        break;
      }
      case V::Close: k.Schliesse(); break;
    }
    if (k.treffer) return true;
  }
  // A last figure without Close still needs its caps tested.
  k.Ende(false);
  return k.treffer;
}

}  // namespace varnek::ui
