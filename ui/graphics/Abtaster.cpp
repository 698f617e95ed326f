#include "ui/graphics/Abtaster.h"

#include <algorithm>
#include <cmath>

namespace varnek::ui {

namespace {
constexpr float C = 1.0f / 255.0f;

void AlsVoll(Abtaster& a, Color farbe) {
  a = {};
  a.Farbwert = Abtaster::Vormultipliziert(farbe);
}

Color LetzteFarbe(const GradientBrush& v) { return v.Stops().empty() ? Color{} : v.Stops().back().Color; }

void Verlaufsteil(Abtaster& a, const std::shared_ptr<const GradientBrush>& v, const Matrix& umkehr) {
  a.Verlauf = v.get();
  auto tabelle = Verlaufstabelle::Fuer(v);
  if (!tabelle->Eintraege().empty()) a.Tabelle = std::move(tabelle);
  a.VorAnfang = v->VorAnfang();
  a.NachEnde = v->NachEnde();
  a.Umkehr = umkehr;
}

// Clamp to edge; NaN and negatives give 0.
std::int32_t Begrenze(double v, std::int32_t n) {
  if (!(v >= 0)) return 0;
  if (v >= n - 1) return n - 1;
  return static_cast<std::int32_t>(v);
}
}  // namespace

Farbe4 Abtaster::Vormultipliziert(Color c) { return Farbe4::Aus(c.A, c.R, c.G, c.B); }

bool Abtaster::Erzeuge(const std::shared_ptr<const Brush>& pinsel, const Matrix& m, Abtaster& a) {
  a = {};
  if (!pinsel) return false;
  if (const auto* voll = dynamic_cast<const SolidColorBrush*>(pinsel.get())) {
    AlsVoll(a, voll->Color());
    return true;
  }
  Matrix u;
  const bool umkehrbar = m.TryInvert(u);
  if (const auto* lin = dynamic_cast<const LinearGradientBrush*>(pinsel.get())) {
    const double dx = lin->Endpunkt().X - lin->Startpunkt().X, dy = lin->Endpunkt().Y - lin->Startpunkt().Y;
    const double l = dx * dx + dy * dy;
    if (!(l > 0) || !umkehrbar) {
      AlsVoll(a, LetzteFarbe(*lin));
      return true;
    }
    Verlaufsteil(a, std::static_pointer_cast<const GradientBrush>(pinsel), u);
    a.Art = Linear;
    a.P1 = (dx * u.M11 + dy * u.M12) / l;
    a.P2 = (dx * u.M21 + dy * u.M22) / l;
    a.P3 = ((u.OffsetX - lin->Startpunkt().X) * dx + (u.OffsetY - lin->Startpunkt().Y) * dy) / l;
    return true;
  }
  if (const auto* rad = dynamic_cast<const RadialGradientBrush*>(pinsel.get())) {
    if (!(rad->RadiusX() > 0) || !(rad->RadiusY() > 0) || !umkehrbar) {
      AlsVoll(a, LetzteFarbe(*rad));
      return true;
    }
    Verlaufsteil(a, std::static_pointer_cast<const GradientBrush>(pinsel), u);
    const Point c = rad->Mitte(), o = rad->Ursprung();
    a.Art = (o == c && rad->Ursprungsradius() == 0) ? Radial : Kegel;
    a.P1 = c.X;
    a.P2 = c.Y;
    a.P3 = rad->RadiusX();
    a.P4 = rad->RadiusY();
    if (a.Art == Kegel) {
      a.Kx = (o.X - c.X) / a.P3;
      a.Ky = (o.Y - c.Y) / a.P4;
      a.Kr = rad->Ursprungsradius();
    }
    return true;
  }
  if (dynamic_cast<const MeshGradientBrush*>(pinsel.get())) {
    if (!umkehrbar) {
      AlsVoll(a, Color{});
      return true;
    }
    a.Art = Gitter;
    a.Netz = Gitterindex::Fuer(std::static_pointer_cast<const MeshGradientBrush>(pinsel));
    a.Umkehr = u;
    return true;
  }
  return false;
}

bool Abtaster::ErzeugeBild(const std::shared_ptr<const BitmapSource>& bild, const Matrix& m, BitmapScalingMode modus,
                           Abtaster& a) {
  a = {};
  Matrix u;
  if (!bild || !m.TryInvert(u)) return false;
  a.Art = Bild;
  a.P1 = bild->Breite();
  a.P2 = bild->Hoehe();
  a.Umkehr = u;
  a.Stufen = Bildstufen::Fuer(bild);
  const auto art = static_cast<std::uint8_t>(modus);
  if (art == 1 || art == 2) {
    a.Stufe1 = a.Stufen->Hole(0);
    a.Glatt = art == 2;
    return true;
  }
  const double s = std::max(std::sqrt(u.M11 * u.M11 + u.M12 * u.M12), std::sqrt(u.M21 * u.M21 + u.M22 * u.M22));
  const double l = s > 1 ? std::log2(s) : 0;
  const int n = a.Stufen->Anzahl();
  a.Glatt = true;
  if (l >= n - 1) {
    a.Stufe1 = a.Stufen->Hole(n - 1);
    return true;
  }
  const int i = static_cast<int>(std::floor(l));
  a.Stufe1 = a.Stufen->Hole(i);
  const float anteil = static_cast<float>(l - i);
  if (anteil > 0) {
    a.Stufe2 = a.Stufen->Hole(i + 1);
    a.Anteil = anteil;
  }
  return true;
}

bool Abtaster::Gilt(double t) const {
  if (!(Kr + (1 - Kr) * t >= 0)) return false;
  if (!(t >= 0 || VorAnfang)) return false;
  return t <= 1 || NachEnde;
}

bool Abtaster::Tabellenplaetze(std::int32_t x0, std::int32_t y, std::int32_t n, std::int32_t* aus) const {
  if (!Tabelle || (Art != Linear && Art != Radial)) return false;
  const double anfang = Tabelle->Anfang(), massstab = Tabelle->Massstab();
  const bool vor = VorAnfang, nach = NachEnde;
  const double py = y + 0.5;
  const Matrix& u = Umkehr;
  // The same expressions as Farbe and Verlaufstabelle::Index, in the same order, so every pixel
  // gets the same entry; only the row's share is hoisted. Positions first, then entries, both
  // without branches so that the compiler can vectorise them.
  constexpr std::int32_t Stueck = 64;
  double t[Stueck];
  for (std::int32_t s = 0; s < n; s += Stueck) {
    const std::int32_t m = std::min(Stueck, n - s);
    const std::int32_t xs = x0 + s;
    if (Art == Linear) {
      const double zeile = py * P2;
      for (std::int32_t i = 0; i < m; ++i) t[i] = (xs + i + 0.5) * P1 + zeile + P3;
    } else {
      const double zx = py * u.M21, zy = py * u.M22;
      for (std::int32_t i = 0; i < m; ++i) {
        const double px = xs + i + 0.5;
        const double p = (px * u.M11 + zx + u.OffsetX - P1) / P3, q = (px * u.M12 + zy + u.OffsetY - P2) / P4;
        t[i] = std::sqrt(p * p + q * q);
      }
    }
    for (std::int32_t i = 0; i < m; ++i) {
      const double k = (t[i] - anfang) * massstab + 0.5;
      const std::int32_t platz = k > 0 ? static_cast<std::int32_t>(k < 1023.0 ? k : 1023.0) : 0;
      const bool gilt = (t[i] >= 0 || (vor && t[i] < 0)) && (t[i] <= 1 || (nach && t[i] > 1));
      aus[s + i] = gilt ? platz : -1;
    }
  }
  return true;
}

double Abtaster::KegelPosition(double p, double q) const {
  const double c = Kr, f = 1 - c;
  const double qa = Kx * Kx + Ky * Ky - f * f;
  const double dx = p - Kx, dy = q - Ky;
  const double qb = Kx * dx + Ky * dy - c * f;
  const double qc = dx * dx + dy * dy - c * c;
  if (std::fabs(qa) < 1e-12) {
    if (qb == 0) return NAN;
    const double t = -qc / (2 * qb);
    return Gilt(t) ? t : NAN;
  }
  const double d = qb * qb - qc * qa;
  if (d < 0) return NAN;
  const double w = std::sqrt(d);
  const double t1 = (-qb - w) / qa, t2 = (w - qb) / qa;
  const double gross = std::max(t1, t2), klein = std::min(t1, t2);
  if (Gilt(gross)) return gross;
  if (Gilt(klein)) return klein;
  return NAN;
}

Farbe4 Abtaster::FarbeAllgemein(double x, double y) const {
  double t;
  switch (Art) {
    case Voll: return Farbwert;
    case Linear: t = x * P1 + y * P2 + P3; break;
    case Radial:
    case Kegel: {
      const Point uv = Umkehr.Transform({x, y});
      const double p = (uv.X - P1) / P3, q = (uv.Y - P2) / P4;
      t = Art == Radial ? std::sqrt(p * p + q * q) : KegelPosition(p, q);
      break;
    }
    case Bild: return BildFarbe(x, y);
    case Gitter: {
      ui::Color c;
      if (Netz && Netz->Farbe(Umkehr.Transform({x, y}), c)) return Vormultipliziert(c);
      return {};
    }
    default: return {};
  }
  if (std::isnan(t) || (t < 0 && !VorAnfang) || (t > 1 && !NachEnde)) return {};
  return Tabelle ? Tabelle->Vormultipliziert(t) : Vormultipliziert(Verlauf->ColorAt(t));
}

Farbe4 Abtaster::BildFarbe(double x, double y) const {
  if (!Stufe1) return {};
  const Point uv = Umkehr.Transform({x, y});
  const Farbe4 a = Taste(*Stufe1, uv.X, uv.Y);
  if (!Stufe2) return a;
  const Farbe4 b = Taste(*Stufe2, uv.X, uv.Y);
  const float k = 1 - Anteil;
  return {k * a.R + Anteil * b.R, k * a.G + Anteil * b.G, k * a.B + Anteil * b.B, k * a.A + Anteil * b.A};
}

Farbe4 Abtaster::Taste(const Bildstufe& s, double u, double v) const {
  double x = (s.Breite * u) / P1, y = (v * s.Hoehe) / P2;
  auto pixel = [&](std::int32_t c, std::int32_t r) {
    return s.Pixel[static_cast<std::size_t>(r) * static_cast<std::size_t>(s.Breite) + static_cast<std::size_t>(c)];
  };
  if (!Glatt) {
    const std::uint32_t p = pixel(Begrenze(x, s.Breite), Begrenze(y, s.Hoehe));
    return {static_cast<float>((p >> 16) & 255) * C, static_cast<float>((p >> 8) & 255) * C,
            static_cast<float>(p & 255) * C, static_cast<float>(p >> 24) * C};
  }
  x -= 0.5;
  y -= 0.5;
  if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0;
  // Beyond one pixel outside, clamping to the edge makes the weights irrelevant.
  x = std::clamp(x, -1.0, static_cast<double>(s.Breite));
  y = std::clamp(y, -1.0, static_cast<double>(s.Hoehe));
  const double x0 = std::floor(x), y0 = std::floor(y);
  const auto ix = static_cast<std::int32_t>(x0), iy = static_cast<std::int32_t>(y0);
  const std::int32_t c0 = std::clamp(ix, 0, s.Breite - 1), c1 = std::clamp(ix + 1, 0, s.Breite - 1);
  const std::int32_t r0 = std::clamp(iy, 0, s.Hoehe - 1), r1 = std::clamp(iy + 1, 0, s.Hoehe - 1);
  const float fx = static_cast<float>(x - x0), fy = static_cast<float>(y - y0);
  const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
  const std::uint32_t p00 = pixel(c0, r0), p10 = pixel(c1, r0), p01 = pixel(c0, r1), p11 = pixel(c1, r1);
  auto kanal = [&](int sh) {
    return (w00 * static_cast<float>((p00 >> sh) & 255) + w10 * static_cast<float>((p10 >> sh) & 255) +
            w01 * static_cast<float>((p01 >> sh) & 255) + w11 * static_cast<float>((p11 >> sh) & 255)) *
           C;
  };
  return {kanal(16), kanal(8), kanal(0), kanal(24)};
}

}  // namespace varnek::ui
