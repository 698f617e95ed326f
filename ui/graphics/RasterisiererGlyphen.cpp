// Glyph runs and images: the two command kinds that are not plain geometry.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/graphics/Abflacher.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::ui {

namespace {
constexpr float C = 0.003921569f;
}  // namespace

void Rasterisierer::ZeichneGlyphen(const GlyphRun& lauf, const std::shared_ptr<const Brush>& pinsel) {
  const auto& schrift = lauf.Typeface();
  if (!schrift) return;
  const double u = schrift->EinheitenJeEm();
  if (!(u >= 1)) return;
  const bool cacheweg = glyphencache_ && matrix_.M12 == 0 && matrix_.M21 == 0;
  Abtaster farbe;
  if (cacheweg && !Abtaster::Erzeuge(pinsel, matrix_, farbe)) return;
  const double pixelJeEm = lauf.EmSize() * std::sqrt(std::fabs(matrix_.Determinant()));
  const double k = lauf.EmSize() / u;
  const bool ohneUmrisse = schrift == GlyphRun::OhneUmrisse();
  const auto anzahl = static_cast<std::size_t>(std::max(0, lauf.Count()));
  for (std::size_t i = 0; i < anzahl && i < lauf.Glyphs().size() && i < lauf.Positions().size(); ++i) {
    const std::int32_t glyphe = lauf.Glyphs()[i];
    const Point pos = lauf.Positions()[i];
    const Matrix g = Matrix{k, 0, 0, -k, lauf.Origin().X + pos.X, lauf.Origin().Y + pos.Y} * matrix_;
    if (schrift->TryGetFarbebenen(glyphe, farbebenen_) && !farbebenen_.empty()) {
      ZeichneFarbig(g, pinsel);
      continue;
    }
    if (!ohneUmrisse) {
      Farbbild bild;
      if (schrift->TryGetFarbbild(glyphe, pixelJeEm, bild) && bild.Bild) {
        ZeichneFarbbild(bild, g);
        continue;
      }
    }
    if (cacheweg && ZeichneMaske(schrift, glyphe, g, farbe)) continue;
    if (ohneUmrisse) continue;
    std::shared_ptr<const PathGeometry> umriss;
    if (!schrift->TryGetGlyphOutline(glyphe, umriss) || !umriss) continue;
    if (Ausserhalb(umriss->Bounds(), g, 0)) continue;
    if (Abflacher::Flache(*umriss, g, fuellkonturen_)) Fuelle(fuellkonturen_, FillRule::Nonzero, pinsel);
  }
}

bool Rasterisierer::ZeichneMaske(const std::shared_ptr<const IGlyphTypeface>& schrift, std::int32_t glyphe,
                                 const Matrix& g, const Abtaster& farbe) {
  if (!(std::fabs(g.OffsetX) <= 10000000) || !(std::fabs(g.OffsetY) <= 10000000)) return false;
  const auto q = static_cast<std::int64_t>(std::floor(g.OffsetX * 4 + 0.5));
  const auto px = static_cast<std::int64_t>(std::floor(static_cast<double>(q) * 0.25));
  const auto stufe = static_cast<std::int32_t>(q - 4 * px);
  const auto py = static_cast<std::int64_t>(std::floor(g.OffsetY + 0.5));
  const GlyphMaske* m = glyphencache_->Hole(schrift, glyphe, g.M11, g.M22, stufe);
  if (!m) return false;
  if (m->Breite == 0) return true;
  const PixelRechteck lage{static_cast<std::int32_t>(px + m->X), static_cast<std::int32_t>(py + m->Y), m->Breite, m->Hoehe};
  const PixelRechteck b = lage.Schnitt(grenze_);
  if (b.IstLeer()) return true;
  if (zeile_.size() < static_cast<std::size_t>(b.Breite)) zeile_.assign(static_cast<std::size_t>(b.Breite), 0.0f);
  for (std::int32_t y = b.Y; y < b.Unten(); ++y) {
    const std::uint8_t* quelle = m->Maske.data() + static_cast<std::size_t>(y - lage.Y) * static_cast<std::size_t>(m->Breite) +
                                 static_cast<std::size_t>(b.X - lage.X);
    for (std::int32_t i = 0; i < b.Breite; ++i) zeile_[static_cast<std::size_t>(i)] = static_cast<float>(quelle[i]) * C;
    MischeZeile(y, b.X, zeile_.data(), b.Breite, farbe);
  }
  return true;
}

void Rasterisierer::ZeichneFarbig(const Matrix& g, const std::shared_ptr<const Brush>& pinsel) {
  for (const Farbebene& ebene : farbebenen_) {
    if (!ebene.Umriss) continue;
    const Matrix t = ebene.Transform * g;
    if (!Abflacher::Flache(*ebene.Umriss, t, fuellkonturen_)) continue;
    if (ebene.Pinsel)
      Fuelle(fuellkonturen_, FillRule::Nonzero, ebene.Pinsel, nullptr, &t);
    else
      Fuelle(fuellkonturen_, FillRule::Nonzero, pinsel);
  }
}

void Rasterisierer::ZeichneFarbbild(const Farbbild& bild, const Matrix& g) {
  const Rect& l = bild.Lage;
  if (!bildrechteck_) bildrechteck_ = PathGeometry::Eigene(Form::Rechteck);
  if (!Abflacher::Flache(bildrechteck_->AlsRechteck(l), g, fuellkonturen_)) return;
  PixelRechteck b;
  Grenzen(fuellkonturen_, b);
  b = b.Schnitt(grenze_);
  if (b.IstLeer()) return;
  const Matrix m = Matrix{l.Width / bild.Bild->Breite(), 0, 0, -l.Height / bild.Bild->Hoehe(), l.X, l.Y + l.Height} * g;
  Abtaster abtaster;
  if (!Abtaster::ErzeugeBild(bild.Bild, m, BitmapScalingMode::HighQuality, abtaster)) return;
  Baender(b, fuellkonturen_, FillRule::Nonzero, abtaster, nullptr);
}

void Rasterisierer::ZeichneBild(const DrawingCommand& befehl) {
  if (!befehl.Image || !befehl.Geometry) return;
  if (!Abflacher::Flache(*befehl.Geometry, matrix_, fuellkonturen_)) return;
  PixelRechteck b;
  Grenzen(fuellkonturen_, b);
  b = b.Schnitt(grenze_);
  if (b.IstLeer()) return;
  const BitmapSource& bild = *befehl.Image;
  const Matrix m = Matrix::CreateScale(1.0 / bild.Breite(), 1.0 / bild.Hoehe()) * befehl.Transform * matrix_;
  std::int32_t dx, dy;
  if (befehl.Scaling == BitmapScalingMode::NearestNeighbor && Deckungsgleich(m, dx, dy)) {
    KopiereBild(bild, dx, dy, b);
    return;
  }
  Abtaster abtaster;
  if (!Abtaster::ErzeugeBild(befehl.Image, m, befehl.Scaling, abtaster)) return;
  Baender(b, fuellkonturen_, FillRule::Nonzero, abtaster, nullptr);
}

bool Rasterisierer::Deckungsgleich(const Matrix& m, std::int32_t& dx, std::int32_t& dy) {
  constexpr double e = 0.000001;
  if (!(std::fabs(m.M11 - 1) <= e && std::fabs(m.M22 - 1) <= e && std::fabs(m.M12) <= e && std::fabs(m.M21) <= e))
    return false;
  const double rx = std::round(m.OffsetX), ry = std::round(m.OffsetY);
  if (!(std::fabs(m.OffsetX - rx) <= e && std::fabs(m.OffsetY - ry) <= e)) return false;
  if (!(std::fabs(rx) <= 16777216 && std::fabs(ry) <= 16777216)) return false;
  dx = static_cast<std::int32_t>(rx);
  dy = static_cast<std::int32_t>(ry);
  return true;
}

void Rasterisierer::KopiereBild(const BitmapSource& bild, std::int32_t dx, std::int32_t dy, PixelRechteck b) {
  b = b.Schnitt({dx, dy, bild.Breite(), bild.Hoehe()});
  if (b.IstLeer()) return;
  if (wartend_ > 0) Materialisiere();
  Markiere(b);
  const std::uint32_t* quelle = bild.Pixeldaten().data();
  for (std::int32_t y = b.Y; y < b.Unten(); ++y) {
    std::uint32_t* z = Zeile(b.X, y);
    const std::uint32_t* s = quelle + static_cast<std::size_t>(y - dy) * static_cast<std::size_t>(bild.Breite()) +
                             static_cast<std::size_t>(b.X - dx);
    const std::uint8_t* m =
        maske_ ? maske_->data() + static_cast<std::size_t>(y - bereich_.Y) * static_cast<std::size_t>(bereich_.Breite) +
                     static_cast<std::size_t>(b.X - bereich_.X)
               : nullptr;
    if (!m) {
      // An opaque row (a scroll layer's, mostly) is a plain copy.
      std::uint32_t und = 0xFFFFFFFFu;
      for (std::int32_t i = 0; i < b.Breite; ++i) und &= s[i];
      if ((und >> 24) == 255) {
        std::memcpy(z, s, static_cast<std::size_t>(b.Breite) * sizeof(std::uint32_t));
        continue;
      }
    }
    for (std::int32_t i = 0; i < b.Breite; ++i) {
      const std::uint32_t p = s[i];
      if (p == 0) continue;
      const std::uint32_t o = m ? m[i] : 255;
      if (o == 0) continue;
      if (o == 255 && (p >> 24) == 255) {
        z[i] = p;
        continue;
      }
      const float f = (static_cast<float>(o) * C) * C;
      MischePixel(z[i], static_cast<float>((p >> 16) & 255) * f, static_cast<float>((p >> 8) & 255) * f,
                  static_cast<float>(p & 255) * f, static_cast<float>(p >> 24) * f);
    }
  }
}

}  // namespace varnek::ui
