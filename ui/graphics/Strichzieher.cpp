/*
 * Turns contours into the filled pieces of a pen stroke: a rectangle per segment, plus separate
 * closed polygons for joins and caps, which may overlap. Erzeuge sets the target, pen and half
 * width that the other methods read, then sends each cleaned contour either straight to Polylinie
 * or through Stricheln, which cuts it into dashes and passes each one to Polylinie. Entdopple has
 * to run before segments are drawn, because it also fills laengen_. Once voll_ is set, the loops
 * stop and Erzeuge empties the target.
 */
#include "ui/graphics/Strichzieher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnek::ui {

namespace {
Point Plus(Point a, Point b) { return {a.X + b.X, a.Y + b.Y}; }
Point Minus(Point a, Point b) { return {a.X - b.X, a.Y - b.Y}; }
Point Mal(Point a, double s) { return {a.X * s, a.Y * s}; }
double Abstand(Point a, Point b) { return std::hypot(a.X - b.X, a.Y - b.Y); }
}  // namespace

void Strichzieher::Erzeuge(const Konturen& eingabe, const Pen& stift, double breite, Konturen& ziel) {
  ziel.Leere();
  voll_ = false;
  striche_ = 0;
  ziel_ = &ziel;
  stift_ = &stift;
  halbbreite_ = std::min(breite, 10000000.0) * 0.5;
  // Negated so that a NaN width, which std::min hands through here, also leaves ziel empty.
  if (!(halbbreite_ > 0)) return;
  double summe = 0;
  for (double s : stift.DashArray()) summe += s;
  for (const Kontur& k : eingabe.Konturliste) {
    punkte_.clear();
    for (std::int32_t i = 0; i < k.Anzahl; ++i) {
      const auto j = static_cast<std::size_t>(k.Anfang + i);
      punkte_.push_back({eingabe.XWerte[j], eingabe.YWerte[j]});
    }
    Entdopple(punkte_);
    // A closed contour that repeats its start point would otherwise get a closing segment of no
    // length, and Richtung would divide by zero.
    if (k.Geschlossen && punkte_.size() >= 2 && Abstand(punkte_.back(), punkte_.front()) <= 1e-9) punkte_.pop_back();
    // A pattern shorter than 0.1 in total, or an empty one, is drawn solid; Stricheln can thus
    // rely on a period above zero.
    if (summe * breite >= 0.1)
      Stricheln(k.Geschlossen, breite);
    else
      Polylinie(punkte_, k.Geschlossen, true);
    if (voll_) {
      ziel.Leere();
      return;
    }
  }
}

void Strichzieher::Polylinie(std::vector<Point>& p, bool geschlossen, bool entdoppelt) {
  if (!entdoppelt) Entdopple(p);
  const std::size_t n = p.size();
  if (n == 0) return;
  if (n == 1) {
    if (!geschlossen) Punktkappe(p[0]);
    return;
  }
  const std::size_t s = geschlossen ? n : n - 1;
  // Each segment's direction once: the segment's rectangle and both its joins use it. The
  // lengths are those Entdopple measured (the same hypot of the same differences).
  richtungen_.resize(s);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double l = laengen_[i];
    richtungen_[i] = {(p[i + 1].X - p[i].X) / l, (p[i + 1].Y - p[i].Y) / l};
  }
  // Entdopple measures no closing edge, so this direction is computed separately.
  if (geschlossen) richtungen_[n - 1] = Richtung(p[n - 1], p[0]);
  for (std::size_t i = 0; i < s && !voll_; ++i) Viereck(p[i], p[i + 1 < n ? i + 1 : 0], richtungen_[i]);
  if (geschlossen) {
    for (std::size_t i = 0; i < n && !voll_; ++i) Verbindung(richtungen_[i > 0 ? i - 1 : n - 1], p[i], richtungen_[i]);
  } else {
    for (std::size_t i = 1; i + 1 < n && !voll_; ++i) Verbindung(richtungen_[i - 1], p[i], richtungen_[i]);
    if (!voll_) Kappe(p[0], Richtung(p[1], p[0]));
    if (!voll_) Kappe(p[n - 1], Richtung(p[n - 2], p[n - 1]));
  }
}

void Strichzieher::Viereck(Point a, Point b) { Viereck(a, b, Richtung(a, b)); }

void Strichzieher::Viereck(Point a, Point b, Point u) {
  const Point o{-u.Y * halbbreite_, u.X * halbbreite_};
  const Point ecken[] = {Plus(a, o), Plus(b, o), Minus(b, o), Minus(a, o)};
  Polygon(ecken);
}

void Strichzieher::Verbindung(Point u1, Point v, Point u2) {
  const double kreuz = u1.X * u2.Y - u1.Y * u2.X, punkt = u1.X * u2.X + u1.Y * u2.Y;
  // Only a straight continuation needs no join. A reversal also has a cross product near 0, but
  // its dot product is negative.
  if (std::fabs(kreuz) < 1e-9 && punkt > 0) return;
  const PenLineJoin art = stift_->LineJoin();
  if (art == PenLineJoin::Round) {
    Kreis(v);
    return;
  }
  // The sign picks the outer side of the turn, where the gap is. For u1 = (1, 0), u2 = (0, 1) and
  // half width h, a is v + (0, -h) and b is v + (h, 0).
  const double l = kreuz > 0 ? -halbbreite_ : halbbreite_;
  const Point a = Plus(v, Point{-u1.Y * l, u1.X * l});
  const Point b = Plus(v, Point{-u2.Y * l, u2.X * l});
  if (art == PenLineJoin::Miter) {
    const Point e = Plus(Minus(a, v), Minus(b, v));
    const double le = std::hypot(e.X, e.Y);
    if (le > 1e-12) {
      const Point av = Minus(a, v);
      const double c = (av.X * e.X + av.Y * e.Y) / (le * halbbreite_);
      // 1 / c is the miter length over the half width, about 1.414 at a right angle. Above the
      // limit the join falls through to the plain triangle.
      if (c > 1e-12 && stift_->MiterLimit() >= 1 / c) {
        const Point m = Plus(v, Mal(e, halbbreite_ / c / le));
        const Point ecken[] = {v, a, m, b};
        Polygon(ecken);
        return;
      }
    }
  }
  const Point ecken[] = {v, a, b};
  Polygon(ecken);
}

void Strichzieher::Kappe(Point ende, Point r) {
  switch (stift_->LineCap()) {
    case PenLineCap::Square: Viereck(ende, Plus(ende, Mal(r, halbbreite_))); break;
    case PenLineCap::Round: Kreis(ende); break;
    default: break;
  }
}

void Strichzieher::Punktkappe(Point c) {
  const double h = halbbreite_;
  switch (stift_->LineCap()) {
    case PenLineCap::Square: {
      const Point ecken[] = {{c.X - h, c.Y - h}, {c.X + h, c.Y - h}, {c.X + h, c.Y + h}, {c.X - h, c.Y + h}};
      Polygon(ecken);
      break;
    }
    case PenLineCap::Round: Kreis(c); break;
    default: break;
  }
}

void Strichzieher::Kreis(Point c) {
  int n = 8;
  if (halbbreite_ > 0.1) {
    // Enough corners to keep the chords within 0.1 of the circle: radius 5 gives ceil(15.7) = 16.
    // Radii up to 0.1 keep 8, as acos would leave its domain below 0.05.
    const double w = std::ceil(std::numbers::pi / std::acos(1 - 0.1 / halbbreite_));
    n = static_cast<int>(std::clamp(w, 8.0, 256.0));
  }
  if (Voll()) return;
  const std::int32_t anfang = ziel_->Anzahl;
  for (int i = 0; i < n; ++i) {
    const double w = 2 * std::numbers::pi * i / n;
    ziel_->Punkt(static_cast<float>(c.X + halbbreite_ * std::cos(w)),
                 static_cast<float>(c.Y + halbbreite_ * std::sin(w)));
  }
  ziel_->BeendeKontur(anfang, true);
}

void Strichzieher::Polygon(std::span<const Point> p) {
  double summe = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point a = p[i], b = p[(i + 1) % p.size()];
    summe += a.X * b.Y - a.Y * b.X;
  }
  if (Voll()) return;
  const std::int32_t anfang = ziel_->Anzahl;
  // Points are written so that the signed area is not negative, the same sense as in Kreis;
  // overlapping pieces then add up under a nonzero fill instead of cancelling.
  if (summe >= 0)
    for (const Point& q : p) ziel_->Punkt(static_cast<float>(q.X), static_cast<float>(q.Y));
  else
    for (auto q = p.rbegin(); q != p.rend(); ++q) ziel_->Punkt(static_cast<float>(q->X), static_cast<float>(q->Y));
  ziel_->BeendeKontur(anfang, true);
}

bool Strichzieher::Voll() {
  // Tested before a piece is added, so the count can pass the limit by one piece before this
  // trips.
  if (!voll_ && ziel_->Anzahl > HoechstePunktzahl) voll_ = true;
  return voll_;
}

void Strichzieher::Stricheln(bool geschlossen, double breite) {
  const auto& muster = stift_->DashArray();
  const std::size_t k = muster.size();
  const std::size_t n = punkte_.size();
  double laenge = 0;
  for (double s : muster) laenge += s * breite;
  // With an odd count, dash and gap swap roles on each pass: {3} means 3 on, 3 off, a period of 6
  // widths.
  if (k % 2) laenge *= 2;
  double a = std::fmod(stift_->DashOffset() * breite, laenge);
  if (a < 0) a += laenge;
  std::size_t j = 0, verbraucht = 0;
  // Pattern {2, 1}, width 2, offset 2.5: a = 5, less the dash of 4 leaves 1, so the line starts in
  // the gap with f = 1 to go. The 2 * k bound ends the loop despite rounding.
  while (verbraucht < 2 * k && a >= muster[j] * breite) {
    a -= muster[j] * breite;
    j = (j + 1) % k;
    ++verbraucht;
  }
  bool unten = verbraucht % 2 == 0;
  double f = muster[j] * breite - a;
  strich_.clear();
  if (n == 0) return;
  if (unten) strich_.push_back(punkte_[0]);
  const std::size_t segmente = geschlossen ? n : n - 1;
  for (std::size_t i = 0; i < segmente; ++i) {
    const Point p = punkte_[i], q = punkte_[(i + 1) % n];
    // Measured anew, since Polylinie overwrites laengen_ for each dash.
    const double t = Abstand(p, q);
    double tau = 0;
    while (f < t - tau) {
      if (++striche_ > HoechsteStrichzahl) {
        voll_ = true;
        return;
      }
      tau += f;
      const Point x = Plus(p, Mal(Minus(q, p), tau / t));
      if (unten) {
        strich_.push_back(x);
        Polylinie(strich_, false);
        strich_.clear();
        if (voll_) return;
      } else {
        strich_.clear();
        strich_.push_back(x);
      }
      j = (j + 1) % k;
      unten = !unten;
      f = muster[j] * breite;
    }
    // The rest of the dash or gap carries over the corner, so a dash can bend and gets a join
    // there.
    f -= t - tau;
    if (unten) strich_.push_back(q);
  }
  if (unten && !strich_.empty()) Polylinie(strich_, false);
}

void Strichzieher::Entdopple(std::vector<Point>& p) {
  if (p.empty()) return;
  if (laengen_.size() < p.size()) laengen_.resize(p.size());
  std::size_t behalten = 1;
  for (std::size_t i = 1; i < p.size(); ++i) {
    // Compared with the last kept point, so tiny steps add up until one counts. A point with a NaN
    // distance is dropped.
    const double l = Abstand(p[behalten - 1], p[i]);
    if (l > 1e-9) {
      laengen_[behalten - 1] = l;
      p[behalten++] = p[i];
    }
  }
  p.resize(behalten);
}

Point Strichzieher::Richtung(Point a, Point b) {
  const double l = Abstand(a, b);
  return {(b.X - a.X) / l, (b.Y - a.Y) / l};
}

}  // namespace varnek::ui
