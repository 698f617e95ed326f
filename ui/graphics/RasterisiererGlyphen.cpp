// Glyph runs and images: the two command kinds that are not plain geometry.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "basis/Vektorbefehle.h"

#include "ui/graphics/Abflacher.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::ui {

namespace {
// Maps a byte of 0 … 255 to 0 … 1. Where two bytes are multiplied, as mask and pixel in
// KopiereBild, it must be applied twice.
constexpr float C = 0.003921569f;

#if defined(__x86_64__) || defined(_M_X64)
// Copies from the start in blocks of 32 and then 8 pixels and stops at the first block with a
// pixel that is not opaque, so the answer is a multiple of 8. With n = 45 and only opaque pixels
// it copies 32 + 8 and answers 40; the last five are left to the caller. It may run only after
// Avx2() has answered true.
__attribute__((target("avx2"))) std::int32_t DeckendAcht(const std::uint32_t* s, std::uint32_t* z, std::int32_t n) {
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const auto lade = [&](std::int32_t i) __attribute__((target("avx2"))) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
  };
  const auto lege = [&](std::int32_t i, __m256i v) __attribute__((target("avx2"))) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + i), v);
  };
  std::int32_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i a = lade(i), b = lade(i + 8), c = lade(i + 16), d = lade(i + 24);
    // The AND of the four registers keeps an alpha bit only if all 32 pixels have it, so one test
    // covers them. After the break the loop below tries the same pixels again in eights: a hole at
    // pixel 20 still lets 0 … 15 be copied.
    if (!_mm256_testc_si256(_mm256_and_si256(_mm256_and_si256(a, b), _mm256_and_si256(c, d)), alpha)) break;
    lege(i, a);
    lege(i + 8, b);
    lege(i + 16, c);
    lege(i + 24, d);
  }
  for (; i + 8 <= n; i += 8) {
    const __m256i a = lade(i);
    if (!_mm256_testc_si256(a, alpha)) break;
    lege(i, a);
  }
  return i;
}

bool Avx2() {
  static const bool da = __builtin_cpu_supports("avx2");
  return da;
}
#endif

// Copies whole blocks of eight pixels from the start while every pixel is opaque; answers how
// many it copied.
std::int32_t KopiereDeckend(const std::uint32_t* s, std::uint32_t* z, std::int32_t n) {
#if defined(__x86_64__) || defined(_M_X64)
  if (Avx2()) return DeckendAcht(s, z, n);
#endif
  std::int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint32_t und = s[i];
    // The AND has 255 in its top byte only if all eight alphas are 255; a single 0xFE clears a bit
    // and ends the copying.
    for (std::int32_t k = 1; k < 8; ++k) und &= s[i + k];
    if ((und >> 24) != 255) break;
    std::memcpy(z + i, s + i, 8 * sizeof(std::uint32_t));
  }
  return i;
}
}  // namespace

// For each glyph the first way that works wins: colour layers, colour bitmap, cached mask, filled
// outline. The order matters, since a glyph with colours may have an outline too and would
// otherwise be drawn in the run's brush alone.
void Rasterisierer::ZeichneGlyphen(const GlyphRun& lauf, const std::shared_ptr<const Brush>& pinsel) {
  const auto& schrift = lauf.Typeface();
  if (!schrift) return;
  const double u = schrift->EinheitenJeEm();
  if (!(u >= 1)) return;
  // The cache is asked with M11 and M22 only, so a matrix that rotates or skews cannot use its
  // masks. Looking at matrix_ is enough, because the glyph's own matrix has zeros there.
  const bool cacheweg = glyphencache_ && matrix_.M12 == 0 && matrix_.M21 == 0;
  Abtaster farbe;
  if (cacheweg && !Abtaster::Erzeuge(pinsel, matrix_, farbe)) return;
  const double pixelJeEm = lauf.EmSize() * std::sqrt(std::fabs(matrix_.Determinant()));
  const double k = lauf.EmSize() / u;
  const bool ohneUmrisse = schrift == GlyphRun::OhneUmrisse();
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge number.
  // The loop also ends at the shorter of the glyph and position lists.
  const auto anzahl = static_cast<std::size_t>(std::max(0, lauf.Count()));
  for (std::size_t i = 0; i < anzahl && i < lauf.Glyphs().size() && i < lauf.Positions().size(); ++i) {
    const std::int32_t glyphe = lauf.Glyphs()[i];
    const Point pos = lauf.Positions()[i];
    // Turns font units with y upwards into drawing units with y downwards. At 16 per em and 1000
    // units k is 0.016, so the point (500, 500) of a glyph at (10, 15) lands on (18, 7) before
    // matrix_ applies.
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

// True means the glyph is dealt with, also when its mask is empty or lies outside the bounds;
// false sends the caller on to the outline.
bool Rasterisierer::ZeichneMaske(const std::shared_ptr<const IGlyphTypeface>& schrift, std::int32_t glyphe,
                                 const Matrix& g, const Abtaster& farbe) {
  // The negated comparisons also refuse NaN, and the limit keeps the casts below within range.
  if (!(std::fabs(g.OffsetX) <= 10000000) || !(std::fabs(g.OffsetY) <= 10000000)) return false;
  // The x position snaps to quarter pixels: 10.9 gives q = 44, pixel 11 and step 0, while 10.25
  // gives 41, pixel 10 and step 1. Rounding down keeps the step within 0 … 3 left of zero too:
  // −0.25 gives q = −1, pixel −1, step 3.
  const auto q = static_cast<std::int64_t>(std::floor(g.OffsetX * 4 + 0.5));
  const auto px = static_cast<std::int64_t>(std::floor(static_cast<double>(q) * 0.25));
  const auto stufe = static_cast<std::int32_t>(q - 4 * px);
  const auto py = static_cast<std::int64_t>(std::floor(g.OffsetY + 0.5));
  const GlyphMaske* m = glyphencache_->Hole(schrift, glyphe, g.M11, g.M22, stufe);
  if (!m) return false;
  if (m->Breite == 0) return true;
  const PixelRechteck lage{static_cast<std::int32_t>(px + m->X), static_cast<std::int32_t>(py + m->Y), m->Breite,
                           m->Hoehe};
  const PixelRechteck b = lage.Schnitt(grenze_);
  if (b.IstLeer()) return true;
  if (zeile_.size() < static_cast<std::size_t>(b.Breite)) zeile_.assign(static_cast<std::size_t>(b.Breite), 0.0f);
  for (std::int32_t y = b.Y; y < b.Unten(); ++y) {
    const std::uint8_t* quelle = m->Maske.data() +
                                 static_cast<std::size_t>(y - lage.Y) * static_cast<std::size_t>(m->Breite) +
                                 static_cast<std::size_t>(b.X - lage.X);
    for (std::int32_t i = 0; i < b.Breite; ++i) zeile_[static_cast<std::size_t>(i)] = static_cast<float>(quelle[i]) * C;
    MischeZeile(y, b.X, zeile_.data(), b.Breite, farbe);
  }
  return true;
}

// Paints the layers that ZeichneGlyphen has just put into farbebenen_, in their order, so later
// ones cover earlier ones. A layer without a brush takes that of the run.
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
  // Bitmap rows run downwards and font units upwards, hence the negative scale and the start at Y
  // + Height. With two rows over a box from 0 to 1000, row 0 begins at 1000 and the lower edge of
  // row 1 reaches 0.
  const Matrix m = Matrix{l.Width / bild.Bild->Breite(), 0, 0, -l.Height / bild.Bild->Hoehe(), l.X, l.Y + l.Height} * g;
  Abtaster abtaster;
  if (!Abtaster::ErzeugeBild(bild.Bild, m, BitmapScalingMode::HighQuality, abtaster)) return;
  Baender(b, fuellkonturen_, FillRule::Nonzero, abtaster, nullptr);
}

void Rasterisierer::ZeichneGrundiert(const DrawingList& liste, PixelFlaeche& ziel, double skalierung,
                                     PixelRechteck bereich, std::uint32_t grund) {
  grundZiel_ = &ziel;
  grundBereich_ = bereich.Schnitt(ziel.Gesamt());
  grundBis_ = grundBereich_.Unten();
  grund_ = grund;
  const DrawingCommand* erster = nullptr;
  for (const DrawingCommand& b : liste.Commands())
    if (!Schreibfrei(b.Kind)) {
      erster = &b;
      break;
    }
  if (!erster || erster->Kind != DrawingCommandKind::DrawImage) {
    // The rows get their background as the drawing reaches them, whatever the list does.
    grundBis_ = grundBereich_.Y;
    // As a destructor this also runs when Zeichne throws, so rows the drawing never reached still
    // get their background.
    struct Ende {
      Rasterisierer* r;
      ~Ende() { r->GrundiereBis(r->grundBereich_.Unten()); }
    } ende{this};
    Zeichne(&liste, &ziel, skalierung, bereich);
    return;
  }
  // ZeichneBild recognises the command by this address, so it must point into the list being drawn
  // and is cleared again before the method ends.
  grundBefehl_ = erster;
  // Should the list fail before its image, the region still gets its background.
  struct Ende {
    Rasterisierer* r;
    ~Ende() {
      if (r->grundBefehl_) r->Grundiere({});
      r->grundBefehl_ = nullptr;
    }
  } ende{this};
  Zeichne(&liste, &ziel, skalierung, bereich);
}

// Tells the kinds that only change state from those that may write pixels. A kind not named here
// counts as writing, so ZeichneGrundiert will not look past it for an image.
bool Rasterisierer::Schreibfrei(DrawingCommandKind art) {
  switch (art) {
    case DrawingCommandKind::PushTransform:
    case DrawingCommandKind::PushClip:
    case DrawingCommandKind::PushOpacity:
    case DrawingCommandKind::PushBlendMode:
    case DrawingCommandKind::PushOpacityMask:
    case DrawingCommandKind::Pop:
    case DrawingCommandKind::VerweisAnfang:
    case DrawingCommandKind::VerweisEnde: return true;
    default: return false;
  }
}

void Rasterisierer::ZeichneBild(const DrawingCommand& befehl) {
  // Writes the waiting background of ZeichneGrundiert before anything else is drawn.
  struct Grund {
    Rasterisierer* r;
    bool offen;
    void Jetzt() {
      if (offen) r->Grundiere({});
      offen = false;
    }
    ~Grund() { Jetzt(); }
  } grund{this, grundBefehl_ == &befehl};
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
    const bool offen = grund.offen;
    // The duty passes to KopiereBild, which can write background and image in one go. Left open,
    // the destructor would paint the background over the finished image.
    grund.offen = false;
    KopiereBild(bild, dx, dy, b, offen ? &grund_ : nullptr);
    return;
  }
  grund.Jetzt();
  Abtaster abtaster;
  if (!Abtaster::ErzeugeBild(befehl.Image, m, befehl.Scaling, abtaster)) return;
  Baender(b, fuellkonturen_, FillRule::Nonzero, abtaster, nullptr);
}

bool Rasterisierer::Deckungsgleich(const Matrix& m, std::int32_t& dx, std::int32_t& dy) {
  // The scale comes from 1 / width times the target width, which need not round to exactly 1, so a
  // small tolerance is allowed.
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

void Rasterisierer::KopiereBild(const BitmapSource& bild, std::int32_t dx, std::int32_t dy, PixelRechteck b,
                                const std::uint32_t* grund) {
  b = b.Schnitt({dx, dy, bild.Breite(), bild.Hoehe()});
  if (grund) {
    grundBefehl_ = nullptr;
    if (wartend_ > 0 || ziel_.Flaeche != grundZiel_ || ziel_.UrsprungX != 0 || ziel_.UrsprungY != 0) {
      // Drawn into a layer: the region must be cleared before the layer is blended onto it.
      Grundiere({});
      grund = nullptr;
    } else {
      Grundiere(b);
    }
  }
  // This exit has to come after the background step: an image that misses the region must still
  // leave it painted.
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
    // Without a mask, block copies alternate with stretches of at most eight single pixels. In a
    // row of 45 with a hole at 3, pixels 0 … 7 go singly, 8 … 39 as one block and the last five
    // singly. With a mask the whole row goes singly.
    for (std::int32_t i = 0; i < b.Breite;) {
      // Opaque blocks (a scroll layer's, mostly) are plain copies; the rest is blended pixel by pixel.
      if (!m) i += KopiereDeckend(s + i, z + i, b.Breite - i);
      const std::int32_t ende = m ? b.Breite : std::min(b.Breite, i + 8);
      // The background must be there before the loop, since transparent pixels are skipped and
      // translucent ones are blended with it. Block copies need none, as they overwrite the pixel.
      if (grund) std::fill(z + i, z + ende, *grund);
      for (; i < ende; ++i) {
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
}

}  // namespace varnek::ui
