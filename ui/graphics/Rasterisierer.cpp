/*
 * Draws a list of commands onto a PixelFlaeche. Zeichne sets up clip, matrix, mask and target for
 * one run and hands each command to Befehl; pushes save that state through Lege, and StelleHer
 * puts it back at the pop. Shapes are flattened, cut into bands of 32 rows, summed to coverage and
 * blended row by row, with shortcuts for pixel-aligned rectangles. Layers for opacity, blend modes
 * and masks get a surface when the first pixel is due. Before a row is written, Materialisiere
 * must have served the waiting layers and Markiere must know the row.
 */
#include "ui/graphics/Rasterisierer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "basis/Vektorbefehle.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "ui/graphics/Abflacher.h"
#include "ui/graphics/Mischmodi.h"

namespace varnek::ui {

namespace {
// Turns a byte into 0 to 1. 255 times this float rounds to exactly 1, so a full mask byte leaves
// full coverage at 1 and the shortcuts that test for f == 1 still apply.
constexpr float C = 0.003921569f;
// Less coverage than this is not blended: 255 / 512 is just under half a step of a channel.
constexpr float Schwelle = 0.001953125f;  // 1/512
constexpr std::size_t Kantenpuffer = 4096;

// NaN and values beyond 32 bits are caught before the cast, which would be undefined for them.
std::int32_t Saettige(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Rounds to the nearest byte, 0.5 giving 128. The negated comparison sends NaN to 0 along with
// negative values.
std::uint8_t MaskenByte(float f) {
  const float v = 255.0f * f + 0.5f;
  if (!(v >= 0)) return 0;
  return v >= 255 ? 255 : static_cast<std::uint8_t>(v);
}

// Whether any of the first n points has a NaN coordinate.
bool HatNaN(const float* xs, const float* ys, std::int32_t n) {
  std::int32_t i = 0;
  bool nan = false;
#if defined(__x86_64__) || defined(_M_X64)
  __m128 o = _mm_setzero_ps();
  // The unordered comparison of x with y is true in a lane when either is NaN, so one comparison
  // covers both coordinates of four points.
  for (; i + 4 <= n; i += 4) o = _mm_or_ps(o, _mm_cmpunord_ps(_mm_loadu_ps(xs + i), _mm_loadu_ps(ys + i)));
  nan = _mm_movemask_ps(o) != 0;
#endif
  for (; i < n; ++i) nan = nan || std::isnan(xs[i]) || std::isnan(ys[i]);
  return nan;
}

// The leftmost and rightmost x the edges kanten[aktiv[0 … n)] reach between the rows anfang and
// ende; links > rechts when there are none.
void Reichweite(const Kantenenden* kanten, const std::int32_t* aktiv, std::int32_t n, float anfang, float ende,
                float& links, float& rechts) {
  links = INFINITY;
  rechts = -INFINITY;
  std::int32_t i = 0;
#if defined(__x86_64__) || defined(_M_X64)
  if (n >= 4) {
    // Four edges at a time, each in its lane with the scalar loop's operations: _mm_min_ps(b, a)
    // is std::min(a, b), _mm_max_ps(b, a) std::max(a, b), and NaN is never taken. The lanes'
    // extremes are the same values as the running ones.
    __m128 links4 = _mm_set1_ps(INFINITY), rechts4 = _mm_set1_ps(-INFINITY);
    const __m128 anfang4 = _mm_set1_ps(anfang), ende4 = _mm_set1_ps(ende);
    for (; i + 4 <= n; i += 4) {
      __m128 xa = _mm_loadu_ps(&kanten[aktiv[i]].XA), ya = _mm_loadu_ps(&kanten[aktiv[i + 1]].XA),
             xb = _mm_loadu_ps(&kanten[aktiv[i + 2]].XA), yb = _mm_loadu_ps(&kanten[aktiv[i + 3]].XA);
      // Four records are loaded as rows and transposed into columns. This relies on Kantenenden
      // holding XA, YA, XB and YB as adjacent floats in that order.
      _MM_TRANSPOSE4_PS(xa, ya, xb, yb);
      const __m128 m = _mm_div_ps(_mm_sub_ps(xb, xa), _mm_sub_ps(yb, ya));
      const __m128 tief = _mm_min_ps(yb, ya), hoch = _mm_max_ps(yb, ya);
      // std::clamp(v, lo, hi) is std::min(std::max(v, lo), hi).
      const __m128 t0 = _mm_min_ps(hoch, _mm_max_ps(tief, anfang4));
      const __m128 t1 = _mm_min_ps(hoch, _mm_max_ps(tief, ende4));
      const __m128 u0 = _mm_add_ps(xa, _mm_mul_ps(_mm_sub_ps(t0, ya), m));
      const __m128 u1 = _mm_add_ps(xa, _mm_mul_ps(_mm_sub_ps(t1, ya), m));
      links4 = _mm_min_ps(u1, _mm_min_ps(u0, links4));
      rechts4 = _mm_max_ps(u1, _mm_max_ps(u0, rechts4));
    }
    alignas(16) float l[4], r[4];
    _mm_store_ps(l, links4);
    _mm_store_ps(r, rechts4);
    for (int j = 0; j < 4; ++j) {
      links = std::min(links, l[j]);
      rechts = std::max(rechts, r[j]);
    }
  }
#endif
  for (; i < n; ++i) {
    const auto e = static_cast<std::size_t>(aktiv[i]);
    const float xa = kanten[e].XA, ya = kanten[e].YA, xb = kanten[e].XB, yb = kanten[e].YB;
    // Divides by the edge's height, so horizontal edges must not get here; LegeKantenAn leaves
    // them out of its count.
    const float m = (xb - xa) / (yb - ya);
    // Clamping to the edge's own rows keeps only the part inside the band. An edge from (0, 0) to
    // (10, 100) in rows 32 to 64 reaches from x = 3.2 to 6.4.
    const float t0 = std::clamp(anfang, std::min(ya, yb), std::max(ya, yb));
    const float t1 = std::clamp(ende, std::min(ya, yb), std::max(ya, yb));
    const float u0 = xa + (t0 - ya) * m, u1 = xa + (t1 - ya) * m;
    links = std::min({links, u0, u1});
    rechts = std::max({rechts, u0, u1});
  }
}

// Bits of a float (not NaN) that order as unsigned integers as the floats do; -0 counts as 0.
std::uint32_t Ordnungsbits(float f) {
  // Adding +0 turns -0 into +0, so both get the same bits.
  f += 0.0f;
  std::uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  // Negative floats are inverted, as their bits grow with the magnitude; the others move to the
  // upper half. So -1 becomes 0x407FFFFF and 1 becomes 0xBF800000.
  return (w & 0x80000000u) ? ~w : (w | 0x80000000u);
}

// n copies of v from p; std::fill_n stays a scalar loop here.
void Fuelle32(std::uint32_t* p, std::int32_t n, std::uint32_t v) {
  std::int32_t i = 0;
#if defined(__SSE2__)
  const __m128i w = _mm_set1_epi32(static_cast<int>(v));
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), w);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), w);
  }
#endif
  for (; i < n; ++i) p[i] = v;
}

// The first index from i on (before ende) whose pixel is not v, else ende.
std::int32_t GleicheBis(const std::uint32_t* p, std::int32_t i, std::int32_t ende, std::uint32_t v) {
#if defined(__SSE2__)
  const __m128i w = _mm_set1_epi32(static_cast<int>(v));
  for (; i + 4 <= ende; i += 4) {
    // Four mask bits per pixel, all set where it equals v. The trailing ones divided by 4 count
    // the equal pixels in front: 0x00ff means two.
    const int m = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), w));
    if (m != 0xffff) return i + std::countr_one(static_cast<unsigned>(m)) / 4;
  }
#endif
  while (i < ende && p[i] == v) ++i;
  return i;
}

bool IstVoll(const std::shared_ptr<const Brush>& b) { return dynamic_cast<const SolidColorBrush*>(b.get()) != nullptr; }

// Far beyond any surface, yet its width still fits.
constexpr PixelRechteck Unbegrenzt{-536870912, -536870912, 1073741824, 1073741824};

bool Enthaelt(const PixelRechteck& a, const PixelRechteck& r) {
  return r.X >= a.X && r.Y >= a.Y && r.Rechts() <= a.Rechts() && r.Unten() <= a.Unten();
}

// Both rectangles must be non-empty; an empty (0, 0, 0, 0) would drag the hull to the origin. That
// is why callers test IstLeer first and take the other rectangle as it is.
PixelRechteck Huelle(const PixelRechteck& a, const PixelRechteck& b) {
  const std::int32_t x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
  const std::int32_t x1 = std::max(a.Rechts(), b.Rechts()), y1 = std::max(a.Unten(), b.Unten());
  return {x0, y0, x1 - x0, y1 - y0};
}

// The device pixels of b under m grown by rand and one pixel more, as culling grows them;
// false when that is not finite.
bool AufPixeln(const Rect& b, const Matrix& m, double rand, PixelRechteck& aus) {
  // All four corners are transformed, since under a rotation any of them can become the outermost.
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Point p :
       {Point{b.X, b.Y}, Point{b.X + b.Width, b.Y}, Point{b.X, b.Y + b.Height}, Point{b.X + b.Width, b.Y + b.Height}}) {
    const Point q = m.Transform(p);
    x0 = MinNaN(x0, q.X), x1 = MaxNaN(x1, q.X), y0 = MinNaN(y0, q.Y), y1 = MaxNaN(y1, q.Y);
  }
  x0 -= rand + 1, y0 -= rand + 1, x1 += rand + 1, y1 += rand + 1;
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
  // Clamps while the value is still a double, so that the cast is defined and the width, at most
  // 1,073,741,824, fits 32 bits.
  const auto klemme = [](double v) {
    return static_cast<std::int32_t>(
        std::clamp(v, static_cast<double>(Unbegrenzt.X), static_cast<double>(Unbegrenzt.Rechts())));
  };
  const std::int32_t l = klemme(std::floor(x0)), o = klemme(std::floor(y0));
  aus = {l, o, klemme(std::ceil(x1)) - l, klemme(std::ceil(y1)) - o};
  return true;
}
}  // namespace

std::string Rasterisierer::Ziel::Text() const {
  return basis::Textform("Ziel")
      .Feld("Flaeche", Flaeche ? "PixelFlaeche" : "")
      .Feld("UrsprungX", UrsprungX)
      .Feld("UrsprungY", UrsprungY)
      .Ende();
}

std::string Rasterisierer::Eintrag::Text() const {
  return basis::Textform("Eintrag")
      .Feld("Art", ui::Text(Art))
      .Feld("Matrix", Matrix)
      .Feld("Grenze", Grenze)
      .Feld("Ziel", Ziel)
      .Feld("Maske", Maske ? "Byte[]" : "")
      .Feld("Deckkraft", Deckkraft)
      .Feld("Ebene", Ebene ? "PixelFlaeche" : "")
      .Feld("Wartet", Wartet)
      .Feld("Mischung", ui::Text(Mischung))
      .Feld("Weich", Weich ? "OpacityMask" : "")
      .Ende();
}

Rasterisierer::Rasterisierer() : Rasterisierer(std::make_shared<Glyphencache>(Cachegroesse)) {}

// The glyph cache can be shared: Maskenwerte gives it to the second rasteriser it creates.
Rasterisierer::Rasterisierer(std::shared_ptr<Glyphencache> cache) : glyphencache_(std::move(cache)) {
  kanten_.resize(256);
  for (auto* v : {&ordnung_, &aktiv_}) v->resize(256);
  for (auto* v : {&oben_, &unten_}) v->resize(256);
  schluessel_.resize(256);
}

// Checks the arguments before it touches any state. What lies outside bereich or the surface is
// never drawn, and an empty intersection ends the call at once. liste must stay alive and
// unchanged during the call, because Vorausschau reads it a second time.
void Rasterisierer::Zeichne(const DrawingList* liste, PixelFlaeche* ziel, double skalierung, PixelRechteck bereich) {
  if (!liste) throw basis::ArgumentNullFehler("liste");
  if (!ziel) throw basis::ArgumentNullFehler("ziel");
  if (!std::isfinite(skalierung) || !(skalierung > 0))
    throw basis::BereichFehler("Die Skalierung muss endlich und grösser als 0 sein.", "skalierung");
  Raeume();
  bereich_ = bereich.Schnitt(ziel->Gesamt());
  if (bereich_.IstLeer()) return;
  grenze_ = bereich_;
  matrix_ = Matrix::CreateScale(skalierung, skalierung);
  ziel_ = {ziel, 0, 0};
  liste_ = liste;
  // Kept for Vorausschau, which starts from the first command again when matrix_ may have moved
  // on.
  anfangsmatrix_ = matrix_;
  vorschauDa_ = false;
  vorschauStelle_ = 0;
  // The destructor clears up on an exception too, for instance at a Pop without a Push, so the
  // next call does not start with leftover layers or masks.
  struct Aufraeumer {
    Rasterisierer* r;
    ~Aufraeumer() { r->Raeume(); }
  } aufraeumer{this};
  for (const DrawingCommand& befehl : liste->Commands()) Befehl(befehl);
}

void Rasterisierer::Befehl(const DrawingCommand& b) {
  switch (b.Kind) {
    case DrawingCommandKind::DrawGeometry: ZeichneGeometrie(b); break;
    case DrawingCommandKind::PushTransform: {
      Eintrag e;
      e.Art = b.Kind;
      Lege(e);
      // Vorausschau multiplies in the same order; if the two differed, the predicted layer boxes
      // would miss what is drawn.
      matrix_ = b.Transform * matrix_;
      break;
    }
    case DrawingCommandKind::PushClip: {
      Eintrag e;
      e.Art = b.Kind;
      Lege(e);
      if (b.Geometry)
        Beschneide(*b.Geometry);
      else
        grenze_ = {};
      break;
    }
    case DrawingCommandKind::PushOpacity:
    case DrawingCommandKind::PushBlendMode:
    case DrawingCommandKind::PushOpacityMask: {
      Eintrag e;
      e.Art = b.Kind;
      // A list taken over as commands can carry what DrawingContext would have clamped; the
      // eight-wide and the scalar composite disagree on such values.
      e.Deckkraft = std::isnan(b.Opacity) || b.Opacity < 0 ? 0.0 : std::min(b.Opacity, 1.0);
      e.Mischung = b.Blend;
      e.Weich = b.Mask;
      // Under an empty clip nothing can be drawn, so the layer does not wait for a surface.
      e.Wartet = !grenze_.IstLeer();
      // Has to be called once for each layer push, also under an empty clip, because the
      // predictions are matched by their order alone.
      e.Umfang = NaechsterUmfang();
      Lege(e);
      if (e.Wartet) ++wartend_;
      break;
    }
    case DrawingCommandKind::Pop: {
      if (tiefe_ == 0) throw basis::BereichFehler("Pop ohne zugehöriges Push in der Zeichenliste.", "liste");
      // Taken off the stack before it is restored: SucheSchmutz and GibMaskeFrei search the
      // entries below tiefe_ and must no longer find this one.
      Eintrag e = std::move(stapel_[static_cast<std::size_t>(--tiefe_)]);
      stapel_[static_cast<std::size_t>(tiefe_)] = {};
      StelleHer(e);
      break;
    }
    case DrawingCommandKind::DrawGlyphRun:
      if (b.GlyphRun) ZeichneGlyphen(*b.GlyphRun, b.Brush);
      break;
    case DrawingCommandKind::DrawImage: ZeichneBild(b); break;
    default: break;
  }
}

// The caller fills in the kind and the layer settings, this adds the current state. vorlage must
// not lie in stapel_, as the resize would move it.
void Rasterisierer::Lege(const Eintrag& vorlage) {
  if (static_cast<std::size_t>(tiefe_) == stapel_.size()) stapel_.resize(stapel_.size() * 2);
  Eintrag& e = stapel_[static_cast<std::size_t>(tiefe_++)];
  e = vorlage;
  e.Matrix = matrix_;
  e.Grenze = grenze_;
  e.Ziel = ziel_;
  e.Maske = maske_;
  e.Ebene = nullptr;
}

// Undoes one push. A transform and a clip put back the one or two fields they changed; a layer
// that got a surface is composited onto the target below it.
void Rasterisierer::StelleHer(Eintrag& e) {
  switch (e.Art) {
    case DrawingCommandKind::PushTransform: matrix_ = e.Matrix; return;
    case DrawingCommandKind::PushClip:
      // Equal pointers mean the clip was a pixel-aligned rectangle and made no mask of its own.
      // Otherwise the clip's mask goes to the pool before the outer one returns.
      if (maske_ != e.Maske) GibMaskeFrei();
      maske_ = std::move(e.Maske);
      grenze_ = e.Grenze;
      return;
    default: break;
  }
  if (e.Ebene) {
    // From here on the target is the one below the layer, and schmutz_ must follow it before
    // Markiere is called, or the rows would be charged to the wrong layer.
    ziel_ = e.Ziel;
    SucheSchmutz();
    // The layer goes back to the pool whatever happens while it is composited.
    struct Rueckgabe {
      Rasterisierer* r;
      Eintrag& e;
      ~Rueckgabe() {
        r->GibEbeneFrei(std::move(e.Ebene), {e.Beschrieben.X - e.Umfang.X, e.Beschrieben.Y - e.Umfang.Y,
                                             e.Beschrieben.Breite, e.Beschrieben.Hoehe});
      }
    } rueckgabe{this, e};
    // Restricted to what was written, so a large layer with a small drawing costs little.
    const PixelRechteck teil = e.Beschrieben.Schnitt(e.Grenze);
    if (teil.IstLeer()) return;
    const float* werte = nullptr;
    if (e.Weich) {
      Maskenwerte(e);
      werte = maskenwerte_.data();
    }
    // First, as the layer below may have to grow to take it.
    Markiere(teil);
    Verschmelze(*e.Ebene, e.Umfang, e.Grenze, teil, static_cast<float>(e.Deckkraft), e.Mischung, werte);
    // Compositing left what it read transparent; only what lay outside teil is left to clear.
    if (teil == e.Beschrieben) e.Beschrieben = {};
  } else if (e.Wartet) {
    // Nothing was drawn inside, so no surface was ever fetched and there is nothing to composite.
    --wartend_;
  }
}

// Drops the state without compositing: a layer still open at the end of the list leaves no pixels
// behind. Masks and surfaces go back to their pools, so the method may run before and after a
// drawing.
void Rasterisierer::Raeume() {
  while (tiefe_ > 0) {
    Eintrag& e = stapel_[static_cast<std::size_t>(--tiefe_)];
    if (e.Art == DrawingCommandKind::PushClip) {
      if (maske_ != e.Maske) GibMaskeFrei();
      maske_ = std::move(e.Maske);
    }
    if (e.Ebene)
      GibEbeneFrei(std::move(e.Ebene), {e.Beschrieben.X - e.Umfang.X, e.Beschrieben.Y - e.Umfang.Y,
                                        e.Beschrieben.Breite, e.Beschrieben.Hoehe});
    e = {};
  }
  liste_ = nullptr;
  wartend_ = 0;
  schmutz_ = -1;
  GibMaskeFrei();
  ziel_ = {};
}

// Gives surfaces to the waiting layers from the outside in, as each one takes the surface before
// it as its target. Afterwards ziel_ is the innermost layer and none is waiting.
void Rasterisierer::Materialisiere() {
  for (std::int32_t i = 0; i < tiefe_ && wartend_ > 0; ++i) {
    Eintrag& e = stapel_[static_cast<std::size_t>(i)];
    if (!e.Wartet) continue;
    // The look-ahead expected no drawing here but one came, so the whole clip is taken.
    if (e.Umfang.IstLeer()) e.Umfang = e.Grenze;
    e.Ebene = HoleEbene(e.Umfang.Breite, e.Umfang.Hoehe);
    e.Ziel = ziel_;
    e.Wartet = false;
    e.Beschrieben = {};
    // The origin maps device coordinates to the smaller surface: for a layer at (100, 50) the
    // device pixel (103, 50) is element 3 of its first row.
    ziel_ = {e.Ebene.get(), e.Umfang.X, e.Umfang.Y};
    schmutz_ = i;
    --wartend_;
  }
}

// Announces that r is about to be written or read. Call it before Zeile, because a layer that has
// to grow moves to another surface and older row pointers then lead to the old one.
void Rasterisierer::Markiere(const PixelRechteck& r) {
  if (schmutz_ < 0) {
    // Written or read on the target itself: its rows waiting for their background get it first.
    if (r.Unten() > grundBis_ && grundBis_ < grundBereich_.Unten() && !r.IstLeer()) GrundiereBis(r.Unten());
    return;
  }
  if (r.IstLeer()) return;
  Eintrag& e = stapel_[static_cast<std::size_t>(schmutz_)];
  if (!Enthaelt(e.Umfang, r)) Erweitere(e);
  // One hull is kept per layer; it decides what is composited at the pop and what is cleared for
  // the pool.
  e.Beschrieben = e.Beschrieben.IstLeer() ? r : Huelle(e.Beschrieben, r);
}

// Paints the waiting background except for ausser, as strips above, left, right and below. With
// 100 × 100 and a hole at (20, 20, 60, 60) these are rows 0 to 19, columns 0 to 19 and 80 to 99
// beside the hole, and rows 80 to 99.
void Rasterisierer::Grundiere(const PixelRechteck& ausser) {
  grundBefehl_ = nullptr;
  const PixelRechteck& r = grundBereich_;
  if (r.IstLeer()) return;
  const PixelRechteck a = ausser.Schnitt(r);
  std::uint32_t* p = grundZiel_->Pixel().data();
  const std::size_t breite = static_cast<std::size_t>(grundZiel_->Breite());
  const auto streifen = [&](std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1) {
    for (std::int32_t y = y0; y < y1 && x0 < x1; ++y)
      Fuelle32(p + static_cast<std::size_t>(y) * breite + x0, x1 - x0, grund_);
  };
  if (a.IstLeer()) {
    streifen(r.X, r.Rechts(), r.Y, r.Unten());
    return;
  }
  streifen(r.X, r.Rechts(), r.Y, a.Y);
  streifen(r.X, a.X, a.Y, a.Unten());
  streifen(a.Rechts(), r.Rechts(), a.Y, a.Unten());
  streifen(r.X, r.Rechts(), a.Unten(), r.Unten());
}

// Fills the background down to row y, exclusive. grundBis_ only grows here, so a row is painted
// once and later drawing on it is not overwritten.
void Rasterisierer::GrundiereBis(std::int32_t y) {
  const PixelRechteck& g = grundBereich_;
  y = std::min(y, g.Unten());
  if (y <= grundBis_) return;
  std::uint32_t* p = grundZiel_->Pixel().data();
  const std::size_t breite = static_cast<std::size_t>(grundZiel_->Breite());
  for (std::int32_t z = grundBis_; z < y && !g.IstLeer(); ++z)
    Fuelle32(p + static_cast<std::size_t>(z) * breite + g.X, g.Breite, grund_);
  grundBis_ = y;
}

void Rasterisierer::Erweitere(Eintrag& e) {
  // Reached only when the look-ahead was wrong: the layer moves onto a surface of its whole
  // clip bounds, with what it holds so far.
  auto neu = HoleEbene(e.Grenze.Breite, e.Grenze.Hoehe);
  const PixelRechteck& b = e.Beschrieben;
  for (std::int32_t y = b.Y; y < b.Unten(); ++y)
    std::memcpy(neu->Pixel().data() +
                    static_cast<std::size_t>(y - e.Grenze.Y) * static_cast<std::size_t>(neu->Breite()) +
                    static_cast<std::size_t>(b.X - e.Grenze.X),
                e.Ebene->Pixel().data() +
                    static_cast<std::size_t>(y - e.Umfang.Y) * static_cast<std::size_t>(e.Ebene->Breite()) +
                    static_cast<std::size_t>(b.X - e.Umfang.X),
                static_cast<std::size_t>(b.Breite) * sizeof(std::uint32_t));
  // The written part is given in the old surface's own coordinates, so this must come before
  // Umfang takes the new origin.
  GibEbeneFrei(std::move(e.Ebene), {b.X - e.Umfang.X, b.Y - e.Umfang.Y, b.Breite, b.Hoehe});
  e.Ebene = std::move(neu);
  e.Umfang = e.Grenze;
  ziel_ = {e.Ebene.get(), e.Umfang.X, e.Umfang.Y};
}

// The box the next layer is expected to need, cut to the current clip. The n-th layer push gets
// the n-th prediction.
PixelRechteck Rasterisierer::NaechsterUmfang() {
  if (grenze_.IstLeer()) {
    // The look-ahead counts this layer too; without the step all later layers would get the
    // prediction of a neighbour.
    ++vorschauStelle_;
    return {};
  }
  if (!vorschauDa_) {
    Vorausschau();
    vorschauDa_ = true;
  }
  // No prediction for this layer: the whole clip is the answer that cannot be too small.
  if (vorschauStelle_ >= vorschau_.size()) return grenze_;
  const Vorschau& v = vorschau_[vorschauStelle_++];
  return v.Ganz ? grenze_ : v.Rechteck.Schnitt(grenze_);
}

void Rasterisierer::Vorausschau() {
  // One pass over the list, at its first layer: the stack of transforms and clips is followed as
  // Befehl will follow it, and each command's reach is added to the innermost open layer, whose
  // own reach goes to the one around it at its pop.
  vorschau_.clear();
  rahmen_.clear();
  if (!liste_) return;
  Matrix m = anfangsmatrix_;
  PixelRechteck schnitt = Unbegrenzt;
  std::int32_t innen = -1;
  const auto fuegeHinzu = [&](const Rect& b, double rand) {
    // Drawing outside any layer needs no prediction.
    if (innen < 0) return;
    Vorschau& v = vorschau_[static_cast<std::size_t>(innen)];
    if (v.Ganz) return;
    PixelRechteck r;
    if (!AufPixeln(b, m, rand, r)) {
      // A box that is not finite cannot be bounded, so the layer takes its whole clip.
      v.Ganz = true;
      return;
    }
    r = r.Schnitt(schnitt);
    if (!r.IstLeer()) v.Rechteck = v.Rechteck.IstLeer() ? r : Huelle(v.Rechteck, r);
  };
  for (const DrawingCommand& b : liste_->Commands()) {
    switch (b.Kind) {
      case DrawingCommandKind::PushTransform:
        rahmen_.push_back({m, schnitt});
        m = b.Transform * m;
        break;
      case DrawingCommandKind::PushClip: {
        rahmen_.push_back({m, schnitt});
        PixelRechteck r;
        // A clip whose box is not finite leaves schnitt as it was. That errs towards a larger
        // surface, while too small a one costs a move in Erweitere.
        if (!b.Geometry)
          schnitt = {};
        else if (AufPixeln(b.Geometry->Bounds(), m, 0, r))
          schnitt = schnitt.Schnitt(r);
        break;
      }
      case DrawingCommandKind::PushOpacity:
      case DrawingCommandKind::PushBlendMode:
      case DrawingCommandKind::PushOpacityMask:
        // Remembers this layer's index and the one around it, so that the pop can pass the reach
        // outwards.
        rahmen_.push_back({m, schnitt, static_cast<std::int32_t>(vorschau_.size()), innen});
        innen = static_cast<std::int32_t>(vorschau_.size());
        vorschau_.push_back({});
        break;
      case DrawingCommandKind::Pop: {
        if (rahmen_.empty()) return;  // Befehl rejects the list here
        const Rahmen f = rahmen_.back();
        rahmen_.pop_back();
        m = f.Matrix;
        schnitt = f.Schnitt;
        if (f.Ebene >= 0) {
          innen = f.Aeussere;
          // The outer layer receives the inner one's pixels when that is composited, so it must
          // reach at least as far.
          if (innen >= 0) {
            const Vorschau& v = vorschau_[static_cast<std::size_t>(f.Ebene)];
            Vorschau& a = vorschau_[static_cast<std::size_t>(innen)];
            if (v.Ganz)
              a.Ganz = true;
            else if (!v.Rechteck.IstLeer())
              a.Rechteck = a.Rechteck.IstLeer() ? v.Rechteck : Huelle(a.Rechteck, v.Rechteck);
          }
        }
        break;
      }
      case DrawingCommandKind::DrawGeometry:
        if (!b.Geometry) break;
        // The outline box includes the fill, so one box is enough when both are drawn.
        if (b.Pen && b.Pen->Thickness() > 0) {
          const Pen& p = *b.Pen;
          // As wide as culling allows for (Strichrand, at this command's transform).
          const double rand =
              std::sqrt(std::fabs(m.Determinant())) * p.Thickness() * 0.5 * std::max(std::sqrt(2.0), p.MiterLimit()) +
              1;
          fuegeHinzu(b.Geometry->Bounds(), rand);
        } else if (b.Brush) {
          fuegeHinzu(b.Geometry->Bounds(), 0);
        }
        break;
      case DrawingCommandKind::DrawImage:
        if (b.Image && b.Geometry) fuegeHinzu(b.Geometry->Bounds(), 0);
        break;
      case DrawingCommandKind::DrawGlyphRun:
        // Glyph outlines, colour layers and bitmaps reach beyond any box the run could give.
        if (b.GlyphRun && innen >= 0) vorschau_[static_cast<std::size_t>(innen)].Ganz = true;
        break;
      default: break;
    }
  }
}

// Finds the innermost open layer that has a surface; -1 stands for the target itself.
void Rasterisierer::SucheSchmutz() {
  schmutz_ = -1;
  for (std::int32_t i = tiefe_ - 1; i >= 0; --i)
    if (stapel_[static_cast<std::size_t>(i)].Ebene) {
      schmutz_ = i;
      return;
    }
}

// Address of the device pixel (x, y) in the current target. Nothing is checked: the pixel must lie
// in the surface, and the pointer holds until ziel_ changes.
std::uint32_t* Rasterisierer::Zeile(std::int32_t x, std::int32_t y) {
  PixelFlaeche& f = *ziel_.Flaeche;
  return f.Pixel().data() + static_cast<std::size_t>(y - ziel_.UrsprungY) * static_cast<std::size_t>(f.Breite()) +
         static_cast<std::size_t>(x - ziel_.UrsprungX);
}

#if defined(__x86_64__) || defined(_M_X64)
namespace {

#define AVX2 __attribute__((target("avx2"))) inline

// Kanal on eight values: + 0.5, below 1 (or NaN) gives 0, from 255 on 255, else cut off.
AVX2 __m256i Kanaele(__m256 v) {
  // min_ps hands back 255 for NaN; the ordered comparison is false for NaN and masks that to 0.
  const __m256 w = _mm256_add_ps(v, _mm256_set1_ps(0.5f));
  return _mm256_and_si256(_mm256_cvttps_epi32(_mm256_min_ps(w, _mm256_set1_ps(255.0f))),
                          _mm256_castps_si256(_mm256_cmp_ps(w, _mm256_set1_ps(1.0f), _CMP_GE_OQ)));
}

AVX2 __m256 Byte(__m256i x, int schub) {
  return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(x, schub), _mm256_set1_epi32(255)));
}

#undef AVX2

// Source-over of eight pixels at a time with the float steps of MischePixel in the same order,
// so the pixels are the same; returns how many it did. A transparent source pixel leaves its
// target as it is (k = 1, nothing added, and Kanal gives the byte back). The source is left
// transparent, as the pool wants it.
__attribute__((target("avx2"))) std::int32_t VerschmelzeAcht(std::uint32_t* quelle, std::uint32_t* ziel, std::int32_t n,
                                                             float m) {
  const __m256 vm = _mm256_set1_ps(m), vc = _mm256_set1_ps(C), v255 = _mm256_set1_ps(255.0f),
               eins = _mm256_set1_ps(1.0f);
  // The last pixel pair of the previous block and its result: a layer's areas of one colour
  // over a target of one colour give eight equal pairs at a time. Zero never matches a block
  // that is not skipped.
  __m256i letzteS = _mm256_setzero_si256(), letzteP = letzteS, letzteAus = letzteS;
  // Used to copy lane 7, the last pixel of a block, into all eight lanes for the comparison with
  // the next block.
  const __m256i sieben = _mm256_set1_epi32(7);
  const auto mische = [&](__m256i s, __m256i p) __attribute__((target("avx2"))) {
    const __m256 a = _mm256_mul_ps(vm, _mm256_mul_ps(vc, Byte(s, 24)));
    const __m256 k = _mm256_sub_ps(eins, a);
    const auto farbe = [&](int schub) __attribute__((target("avx2"))) {
      const __m256 r = _mm256_mul_ps(_mm256_mul_ps(Byte(s, schub), vc), vm);
      return Kanaele(_mm256_add_ps(_mm256_mul_ps(Byte(p, schub), k), _mm256_mul_ps(v255, r)));
    };
    const __m256i oa = Kanaele(_mm256_add_ps(_mm256_mul_ps(a, v255), _mm256_mul_ps(Byte(p, 24), k)));
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(oa, 24), _mm256_slli_epi32(farbe(16), 16)),
                           _mm256_or_si256(_mm256_slli_epi32(farbe(8), 8), farbe(0)));
  };
  std::int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(quelle + i));
    // Eight transparent source pixels change nothing and are already clear.
    if (_mm256_testz_si256(s, s)) continue;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(quelle + i), _mm256_setzero_si256());
    auto* zp = reinterpret_cast<__m256i*>(ziel + i);
    const __m256i p = _mm256_loadu_si256(zp);
    // All eight source and target pairs equal the remembered one, so its result is written without
    // any blending.
    if (_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi32(s, letzteS), _mm256_cmpeq_epi32(p, letzteP))) == -1) {
      _mm256_storeu_si256(zp, letzteAus);
      continue;
    }
    const __m256i aus = mische(s, p);
    _mm256_storeu_si256(zp, aus);
    letzteS = _mm256_permutevar8x32_epi32(s, sieben);
    letzteP = _mm256_permutevar8x32_epi32(p, sieben);
    letzteAus = _mm256_permutevar8x32_epi32(aus, sieben);
  }
  if (i < n) {
    // The rest of the row: lanes past its end read nothing and are not written.
    const __m256i drin = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(quelle + i), drin);
    if (!_mm256_testz_si256(s, s)) {
      _mm256_maskstore_epi32(reinterpret_cast<int*>(quelle + i), drin, _mm256_setzero_si256());
      int* zp = reinterpret_cast<int*>(ziel + i);
      const __m256i p = _mm256_maskload_epi32(zp, drin);
      // Transparent source pixels keep their target even at an infinite opacity.
      _mm256_maskstore_epi32(zp, drin,
                             _mm256_blendv_epi8(mische(s, p), p, _mm256_cmpeq_epi32(s, _mm256_setzero_si256())));
    }
    i = n;
  }
  return i;
}

bool Avx2() {
  // Asked once per process, not once per layer.
  static const bool da = __builtin_cpu_supports("avx2");
  return da;
}

}  // namespace
#endif

// Blends the layer's part teil onto the current target. lage is where the layer's surface lies, g
// the box werte is laid out for; both are device coordinates, and teil must lie in each. The layer
// is cleared while it is read.
void Rasterisierer::Verschmelze(PixelFlaeche& ebene, const PixelRechteck& lage, const PixelRechteck& g,
                                const PixelRechteck& teil, float deckkraft, BlendMode modus, const float* werte) {
  // Mode 0 and values above 15 are plain source-over; 1 to 15 go to Mischmodi.
  const bool normal = static_cast<std::uint8_t>(modus) == 0 || static_cast<std::uint8_t>(modus) > 15;
#if defined(__x86_64__) || defined(_M_X64)
  // The eight-wide path knows a single opacity, so a mask value per pixel or another blend mode
  // takes the loop below.
  const bool acht = normal && !werte && deckkraft > 0 && Avx2();
#endif
  for (std::int32_t y = teil.Y; y < teil.Unten(); ++y) {
    std::uint32_t* quelle = ebene.Pixel().data() +
                            static_cast<std::size_t>(y - lage.Y) * static_cast<std::size_t>(ebene.Breite()) +
                            static_cast<std::size_t>(teil.X - lage.X);
    std::uint32_t* ziel = Zeile(teil.X, y);
    const float* wertzeile = werte ? werte + static_cast<std::size_t>(y - g.Y) * static_cast<std::size_t>(g.Breite) +
                                         static_cast<std::size_t>(teil.X - g.X)
                                   : nullptr;
    std::int32_t i = 0;
#if defined(__x86_64__) || defined(_M_X64)
    // The target is mostly far from the cache (the layer is not): asked for two rows ahead.
    if (y + 2 < teil.Unten()) {
      const char* vor = reinterpret_cast<const char*>(Zeile(teil.X, y + 2));
      for (std::int32_t k = 0; k < teil.Breite * 4; k += 64) _mm_prefetch(vor + k, _MM_HINT_T0);
    }
    // Plain source-over at one opacity: eight pixels at a time, the rest below.
    if (acht) i = VerschmelzeAcht(quelle, ziel, teil.Breite, deckkraft);
#endif
    for (; i < teil.Breite; ++i) {
      const std::uint32_t s = quelle[i];
      if (s == 0) continue;
      // Cleared before the opacity is looked at, since StelleHer relies on all of teil being
      // transparent afterwards, even where a mask value is 0.
      quelle[i] = 0;
      float m = deckkraft;
      if (wertzeile) m *= wertzeile[i];
      if (!(m > 0)) continue;
      // The order of the multiplications matches the eight-wide path; another order could round
      // differently and show a seam between the two.
      const float r = (static_cast<float>((s >> 16) & 255) * C) * m, gg = (static_cast<float>((s >> 8) & 255) * C) * m,
                  b = (static_cast<float>(s & 255) * C) * m, a = m * (C * static_cast<float>(s >> 24));
      if (normal)
        MischePixel(ziel[i], r, gg, b, a);
      else
        Mischmodi::Mische(ziel[i], r, gg, b, a, modus);
    }
  }
}

// Draws the mask's content onto a surface of its own, as large as the layer's clip, and turns each
// pixel into a factor in maskenwerte_. A second rasteriser does it, because this one is in the
// middle of its list with its stack and buffers in use.
void Rasterisierer::Maskenwerte(const Eintrag& e) {
  const PixelRechteck& g = e.Grenze;
  auto flaeche = HoleEbene(g.Breite, g.Hoehe);
  struct Rueckgabe {
    Rasterisierer* r;
    std::shared_ptr<PixelFlaeche>& f;
    const PixelRechteck& g;
    ~Rueckgabe() { r->GibEbeneFrei(std::move(f), {0, 0, g.Breite, g.Hoehe}); }
  } rueckgabe{this, flaeche, g};
  std::vector<DrawingCommand> befehle;
  DrawingCommand schieben;
  schieben.Kind = DrawingCommandKind::PushTransform;
  // Uses the matrix in force at the push, then shifts the clip's corner to (0, 0) of the new
  // surface.
  schieben.Transform = e.Matrix * Matrix::CreateTranslation(-g.X, -g.Y);
  befehle.push_back(schieben);
  if (e.Weich->Inhalt)
    for (const DrawingCommand& b : e.Weich->Inhalt->Commands()) befehle.push_back(b);
  DrawingCommand zurueck;
  zurueck.Kind = DrawingCommandKind::Pop;
  befehle.push_back(zurueck);
  const DrawingList liste(std::move(befehle));
  Rasterisierer zweiter(glyphencache_);
  zweiter.Zeichne(liste, *flaeche, 1, {0, 0, g.Breite, g.Hoehe});
  maskenwerte_.resize(static_cast<std::size_t>(g.Breite) * static_cast<std::size_t>(g.Hoehe));
  for (std::int32_t r = 0; r < g.Hoehe; ++r)
    for (std::int32_t c = 0; c < g.Breite; ++c) {
      // Indexed with the surface's own width, as a pooled one can be wider than asked for; the
      // result is packed at g.Breite per row.
      const std::uint32_t p =
          flaeche->Pixel()[static_cast<std::size_t>(r) * static_cast<std::size_t>(flaeche->Breite()) +
                           static_cast<std::size_t>(c)];
      float v;
      // The channels are premultiplied, so transparent counts as black. Opaque white gives 1,
      // opaque pure green 0.59; without luminance the alpha alone counts.
      if (e.Weich->Luminanz)
        v = (static_cast<float>((p >> 16) & 255) * 0.3f + static_cast<float>((p >> 8) & 255) * 0.59f +
             static_cast<float>(p & 255) * 0.11f) /
            255.0f;
      else
        v = static_cast<float>(p >> 24) / 255.0f;
      maskenwerte_[static_cast<std::size_t>(r) * static_cast<std::size_t>(g.Breite) + static_cast<std::size_t>(c)] = v;
    }
}

// Narrows the clip by a shape. A rectangle on whole pixels shrinks grenze_ and leaves the mask
// alone, which keeps the fast paths without a mask open; other shapes get a coverage mask for the
// whole of bereich_.
void Rasterisierer::Beschneide(const PathGeometry& geometrie) {
  const bool flach = Abflacher::Flache(geometrie, matrix_, fuellkonturen_);
  PixelRechteck r;
  if (flach && RechteckAufPixeln(fuellkonturen_, r)) {
    grenze_ = grenze_.Schnitt(r);
    return;
  }
  const std::size_t n = static_cast<std::size_t>(bereich_.Breite) * static_cast<std::size_t>(bereich_.Hoehe);
  Maskenfeld neu = HoleMaske(n);
  // A pooled mask still holds old bytes, and Fuelle writes just the columns its edges reach.
  std::fill_n(neu->begin(), n, std::uint8_t{0});
  PixelRechteck b;
  if (flach && Grenzen(fuellkonturen_, b) && !b.IstLeer()) {
    // Without a brush the coverage goes into neu. SchreibeMaske multiplies it by maske_, so the
    // outer mask must stay in place until the end of this method; that is how nested clips
    // combine.
    Fuelle(fuellkonturen_, geometrie.FillRule(), nullptr, neu.get());
    grenze_ = b.Schnitt(grenze_);
  } else {
    grenze_ = {};
  }
  maske_ = std::move(neu);
}

// Takes the shortest pooled mask that is long enough, or makes a new one. It can be longer than n
// and its content is undefined to the caller.
Rasterisierer::Maskenfeld Rasterisierer::HoleMaske(std::size_t n) {
  int beste = -1;
  for (int i = 0; i < vorrat_; ++i)
    if (maskenvorrat_[i]->size() >= n && (beste < 0 || maskenvorrat_[i]->size() < maskenvorrat_[beste]->size()))
      beste = i;
  if (beste < 0) return std::make_shared<std::vector<std::uint8_t>>(n);
  Maskenfeld m = std::move(maskenvorrat_[beste]);
  // The last entry fills the hole, so the entries in use stay at 0 to vorrat_ - 1.
  maskenvorrat_[beste] = std::move(maskenvorrat_[--vorrat_]);
  maskenvorrat_[vorrat_] = nullptr;
  return m;
}

// Gives up maske_, which is null afterwards in any case. It enters the pool if no one else holds
// it here and it has at most 16,777,216 bytes.
void Rasterisierer::GibMaskeFrei() {
  Maskenfeld m = std::move(maske_);
  maske_ = nullptr;
  if (!m || m->size() > 16777216) return;
  // A mask still referenced by a stack entry is not free.
  for (std::int32_t i = 0; i < tiefe_; ++i)
    if (stapel_[static_cast<std::size_t>(i)].Maske == m) return;
  // Pooled twice, the same mask could be handed out to two clips.
  for (int i = 0; i < vorrat_; ++i)
    if (maskenvorrat_[i] == m) return;
  if (vorrat_ < 8) {
    maskenvorrat_[vorrat_++] = std::move(m);
    return;
  }
  // With all eight places taken, the shortest mask gives way if the new one is longer.
  int kuerzeste = 0;
  for (int i = 1; i < 8; ++i)
    if (maskenvorrat_[i]->size() < maskenvorrat_[kuerzeste]->size()) kuerzeste = i;
  if (maskenvorrat_[kuerzeste]->size() < m->size()) maskenvorrat_[kuerzeste] = std::move(m);
}

// Takes the pooled surface with the fewest pixels that is at least w wide and h high, or makes a
// new one. Callers must step from row to row by its own Breite, which can exceed w.
std::shared_ptr<PixelFlaeche> Rasterisierer::HoleEbene(std::int32_t w, std::int32_t h) {
  int beste = -1;
  auto pixel = [](const PixelFlaeche& f) { return static_cast<std::int64_t>(f.Breite()) * f.Hoehe(); };
  for (int i = 0; i < static_cast<int>(ebenenvorrat_.size()); ++i) {
    const auto& f = *ebenenvorrat_[static_cast<std::size_t>(i)];
    if (f.Breite() >= w && f.Hoehe() >= h &&
        (beste < 0 || pixel(f) < pixel(*ebenenvorrat_[static_cast<std::size_t>(beste)])))
      beste = i;
  }
  if (beste < 0) return std::make_shared<PixelFlaeche>(w, h);
  // Pooled surfaces are clean already (GibEbeneFrei cleared what was written).
  auto f = std::move(ebenenvorrat_[static_cast<std::size_t>(beste)]);
  ebenenvorrat_.erase(ebenenvorrat_.begin() + beste);
  return f;
}

// beschrieben is in the surface's own coordinates and must cover all that is not transparent,
// because just that part is cleared. Surfaces above 8,388,608 pixels are dropped.
void Rasterisierer::GibEbeneFrei(std::shared_ptr<PixelFlaeche> f, const PixelRechteck& beschrieben) {
  if (!f || static_cast<std::int64_t>(f->Breite()) * f->Hoehe() > 8388608) return;
  auto pixel = [](const PixelFlaeche& p) { return static_cast<std::int64_t>(p.Breite()) * p.Hoehe(); };
  std::size_t platz = ebenenvorrat_.size();
  if (platz == 8) {
    std::size_t kleinste = 0;
    for (std::size_t i = 1; i < ebenenvorrat_.size(); ++i)
      if (pixel(*ebenenvorrat_[i]) < pixel(*ebenenvorrat_[kleinste])) kleinste = i;
    // Decided before clearing, so a surface that is thrown away costs no cleaning.
    if (!(pixel(*ebenenvorrat_[kleinste]) < pixel(*f))) return;
    platz = kleinste;
  }
  const PixelRechteck r = beschrieben.Schnitt(f->Gesamt());
  for (std::int32_t y = r.Y; y < r.Unten(); ++y)
    std::fill_n(f->Pixel().begin() + static_cast<std::ptrdiff_t>(y) * f->Breite() + r.X, r.Breite, 0u);
  if (platz == ebenenvorrat_.size())
    ebenenvorrat_.push_back(std::move(f));
  else
    ebenenvorrat_[platz] = std::move(f);
}

void Rasterisierer::LeereVorraete() {
  ebenenvorrat_.clear();
  for (auto& m : maskenvorrat_) m = nullptr;
  vorrat_ = 0;
  if (glyphencache_) glyphencache_->Leere();
}

// Fills first, then strokes over it, both from the same flattened contours in fuellkonturen_.
// Culling comes before the flattening because it needs no more than the box.
void Rasterisierer::ZeichneGeometrie(const DrawingCommand& b) {
  if (!b.Geometry) return;
  const bool stift = b.Pen && b.Pen->Thickness() > 0;
  if (!b.Brush && !stift) return;
  if (Ausserhalb(b.Geometry->Bounds(), matrix_, stift ? Strichrand(*b.Pen) : 0)) return;
  if (!Abflacher::Flache(*b.Geometry, matrix_, fuellkonturen_)) return;
  if (b.Brush) {
    PixelRechteck r, innen;
    // On whole pixels no edge has partial coverage, so bands and edges can be left out.
    if (RechteckAufPixeln(fuellkonturen_, r)) {
      FuelleRechteck(r, b.Brush);
    } else if (static_cast<std::int32_t>(b.Geometry->FillRule()) != 1 && RingAufPixeln(fuellkonturen_, r, innen)) {
      // The four strips around the hole do not overlap, so a translucent brush is not applied
      // twice. Outer (0, 0, 10, 10) and inner (2, 2, 6, 6) give (0, 0, 10, 2), (0, 8, 10, 2), (0,
      // 2, 2, 6) and (8, 2, 2, 6).
      FuelleRechteck({r.X, r.Y, r.Breite, innen.Y - r.Y}, b.Brush);
      FuelleRechteck({r.X, innen.Y + innen.Hoehe, r.Breite, r.Y + r.Hoehe - innen.Y - innen.Hoehe}, b.Brush);
      FuelleRechteck({r.X, innen.Y, innen.X - r.X, innen.Hoehe}, b.Brush);
      FuelleRechteck({innen.X + innen.Breite, innen.Y, r.X + r.Breite - innen.X - innen.Breite, innen.Hoehe}, b.Brush);
    } else {
      Fuelle(fuellkonturen_, b.Geometry->FillRule(), b.Brush);
    }
  }
  if (stift) {
    // The contours are in device pixels already, so the pen's width is scaled by the root of the
    // determinant.
    strichzieher_.Erzeuge(fuellkonturen_, *b.Pen, std::sqrt(std::fabs(matrix_.Determinant())) * b.Pen->Thickness(),
                          strichkonturen_);
    // Nonzero, so that places where the outline overlaps itself stay filled.
    Fuelle(strichkonturen_, FillRule::Nonzero, b.Pen->Brush());
  }
}

// Fills contours with a brush, or writes their coverage to zielmaske when pinsel is null.
// malmatrix replaces the current matrix for the paint alone; the contours are in device pixels
// either way.
void Rasterisierer::Fuelle(const Konturen& k, FillRule regel, const std::shared_ptr<const Brush>& pinsel,
                           std::vector<std::uint8_t>* zielmaske, const ui::Matrix* malmatrix) {
  PixelRechteck b;
  Grenzen(k, b);
  b = b.Schnitt(grenze_);
  if (b.IstLeer()) return;
  Abtaster abtaster;
  // No sampler means there is nothing to paint with, and the shape is skipped.
  if (pinsel && !Abtaster::Erzeuge(pinsel, malmatrix ? *malmatrix : matrix_, abtaster)) return;
  Baender(b, k, regel, abtaster, zielmaske);
}

std::int32_t Rasterisierer::LegeKantenAn(const Konturen& k, bool ordne) {
  std::size_t n = 0;
  for (const Kontur& c : k.Konturliste) n += static_cast<std::size_t>(c.Anzahl);
  std::size_t laenge = kanten_.size();
  if (laenge > 65536 && n <= 16384)
    laenge = Kantenpuffer;
  else if (laenge < n)
    laenge = std::max(n, 2 * laenge);
  if (laenge != kanten_.size()) {
    kanten_.assign(laenge, {});
    kanten_.shrink_to_fit();
    for (auto* v : {&ordnung_, &aktiv_}) {
      v->assign(laenge, 0);
      v->shrink_to_fit();
    }
    for (auto* v : {&oben_, &unten_}) {
      v->assign(laenge, 0.0f);
      v->shrink_to_fit();
    }
    schluessel_.assign(laenge, 0);
    schluessel_.shrink_to_fit();
  }
  std::int32_t kanten = 0;
  const float* xs = k.XWerte.data();
  const float* ys = k.YWerte.data();
  Kantenenden* enden = kanten_.data();
  float* oben = oben_.data();
  float* unten = unten_.data();
  std::uint64_t* schluessel = schluessel_.data();
  const auto lege = [&](std::int32_t a, std::int32_t z) {
    const float ya = ys[a], yz = ys[z];
    const auto e = static_cast<std::size_t>(kanten);
    enden[e] = {xs[a], ya, xs[z], yz};
    oben[e] = std::min(ya, yz);
    unten[e] = std::max(ya, yz);
    // The top goes into the upper 32 bits and the index into the lower, so one integer sort orders
    // by both and carries the index along.
    if (ordne)
      schluessel[e] = (static_cast<std::uint64_t>(Ordnungsbits(oben[e])) << 32) | static_cast<std::uint32_t>(kanten);
    // A horizontal edge deposits nothing in any band: it is written over by the next one.
    kanten += ya != yz;
  };
  // Gaps (NaN points) are rare: one look at all points tells whether any edge needs the test.
  const bool nan = HatNaN(xs, ys, k.Anzahl);
  for (const Kontur& c : k.Konturliste) {
    if (c.Anzahl <= 0) continue;
    const std::int32_t letzter = c.Anfang + c.Anzahl - 1;
    if (!nan) {
      for (std::int32_t a = c.Anfang; a < letzter; ++a) lege(a, a + 1);
      // The closing edge is added here; contours need not repeat their first point.
      lege(letzter, c.Anfang);
      continue;
    }
    for (std::int32_t a = c.Anfang; a <= letzter; ++a) {
      const std::int32_t z = a < letzter ? a + 1 : c.Anfang;
      // An edge that touches a gap on either end is dropped, also the closing one.
      if (!(std::isnan(xs[a]) || std::isnan(ys[a]) || std::isnan(xs[z]) || std::isnan(ys[z]))) lege(a, z);
    }
  }
  if (!ordne) return kanten;
  // By top, equal tops by index.
  std::sort(schluessel_.begin(), schluessel_.begin() + kanten);
  for (std::int32_t i = 0; i < kanten; ++i)
    ordnung_[static_cast<std::size_t>(i)] =
        static_cast<std::int32_t>(schluessel_[static_cast<std::size_t>(i)] & 0xffffffffu);
  return kanten;
}

// Walks the box in bands of 32 rows. For each band it collects the crossing edges, limits the
// columns to their reach, has akkumulator_ sum them and then blends, repeats or stores each row.
void Rasterisierer::Baender(const PixelRechteck& b, const Konturen& k, FillRule regel, const Abtaster& abtaster,
                            std::vector<std::uint8_t>* zielmaske) {
  if (zeile_.size() < static_cast<std::size_t>(b.Breite)) zeile_.assign(static_cast<std::size_t>(b.Breite), 0.0f);
  // A shape of few bands takes each band's edges by one pass over all of them, in index order,
  // which is the order the sorted active list has: no sorting at all.
  const bool wenige = (b.Hoehe + 31) / 32 <= 8;
  const std::int32_t n = LegeKantenAn(k, !wenige);
  std::int32_t naechste = 0, aktive = 0;
  const float bx = static_cast<float>(b.X);
  for (std::int32_t y0 = b.Y; y0 < b.Unten();) {
    const std::int32_t zeilen = std::min(32, b.Unten() - y0);
    const float ende = static_cast<float>(y0 + zeilen), anfang = static_cast<float>(y0);
    if (wenige) {
      aktive = 0;
      const float* oben = oben_.data();
      const float* unten = unten_.data();
      std::int32_t* aktiv = aktiv_.data();
      for (std::int32_t e = 0; e < n; ++e) {
        // The index is always written, but the count moves on only if the edge crosses the band;
        // this spares a branch that is hard to predict.
        aktiv[aktive] = e;
        aktive += oben[e] < ende && !(unten[e] <= anfang);
      }
    } else {
      // Edges come in by their top and are removed once their bottom lies at or above the band's
      // first row, so each one joins once.
      while (naechste < n && oben_[static_cast<std::size_t>(ordnung_[static_cast<std::size_t>(naechste)])] < ende)
        aktiv_[static_cast<std::size_t>(aktive++)] = ordnung_[static_cast<std::size_t>(naechste++)];
      std::int32_t behalten = 0;
      for (std::int32_t i = 0; i < aktive; ++i) {
        const std::int32_t e = aktiv_[static_cast<std::size_t>(i)];
        if (!(unten_[static_cast<std::size_t>(e)] <= anfang)) aktiv_[static_cast<std::size_t>(behalten++)] = e;
      }
      aktive = behalten;
      // Back to index order: float sums depend on their order, and this one is the same as in the
      // single pass above.
      std::sort(aktiv_.begin(), aktiv_.begin() + aktive);
    }
    // Left of every edge crossing the band the sum is 0, and right of them it is 0 again
    // (contours are closed), so only the columns the edges reach are accumulated.
    float links, rechts;
    Reichweite(kanten_.data(), aktiv_.data(), aktive, anfang, ende, links, rechts);
    // Also true when no edge crosses the band.
    if (!(links <= rechts)) {
      y0 += zeilen;
      continue;
    }
    // Whole columns around the reach: edges from 12.3 to 40.2 in a box from 0 to 100 give columns
    // 12 up to 42, exclusive.
    const std::int32_t von = links > bx ? std::min(b.Rechts(), static_cast<std::int32_t>(std::floor(links))) : b.X;
    const std::int32_t bis = rechts < static_cast<float>(b.Rechts())
                                 ? std::max(von, static_cast<std::int32_t>(std::ceil(rechts)) + 1)
                                 : b.Rechts();
    const std::int32_t breite = std::min(bis, b.Rechts()) - von;
    if (breite <= 0) {
      y0 += zeilen;
      continue;
    }
    const float vx = static_cast<float>(von);
    const auto paare = static_cast<std::size_t>(breite / 8 + 1);
    if (laeufe_.size() < 2 * paare) laeufe_.resize(2 * paare);
    akkumulator_.Beginne(breite, zeilen);
    akkumulator_.Kanten(kanten_.data(), aktiv_.data(), aktive, vx, anfang);
    // Only solid paint without a clip mask takes the coverage as runs (everything else reads
    // every pixel's value), and only where a band is wide enough to hold some.
    const bool mitLaeufen = !zielmaske && !maske_ && abtaster.Art == Abtaster::Voll && breite >= 24;
    // Rows whose cells repeat the previous row's over a destination that repeats its previous
    // content where that matters (the straight sides of a shape over a plain background) come
    // out as that row did: they are written instead of summed and blended.
    const bool wiederholbar = !zielmaske && !maske_ && abtaster.Art == Abtaster::Voll;
    // gleich: row j's cells equal row j − 1's, and MerkeZeile has seen row j − 1 (or its equal).
    bool gleich = false;
    for (std::int32_t j = 0; j < zeilen; ++j) {
#if defined(__SSE2__)
      // The destination rows of a shape are far apart in memory: ask for them four rows ahead,
      // across the end of the band too (the next band's columns are mostly the same).
      if (breite >= 16 && y0 + j + 4 < b.Unten() && wartend_ == 0 &&
          (schmutz_ < 0 ||
           Enthaelt(stapel_[static_cast<std::size_t>(schmutz_)].Umfang, {von, y0 + j + 4, breite, 1}))) {
        // The conditions above keep the address inside the surface, as a layer may not reach four
        // rows further down.
        const char* p = reinterpret_cast<const char*>(Zeile(von, y0 + j + 4));
        for (std::int32_t o = 0; o < breite * 4; o += 64) _mm_prefetch(p + o, _MM_HINT_T0);
      }
#endif
      // When the repetition fails nothing has been written, and the row is computed below like any
      // other. When it succeeds, the remembered data stays valid for the next equal row.
      if (gleich && Wiederhole(y0 + j, von, breite)) {
        gleich = j + 1 < zeilen && akkumulator_.GleicheZeilen(j + 1, j);
        continue;
      }
      if (zielmaske) {
        akkumulator_.Deckung(j, regel, zeile_.data());
        SchreibeMaske(y0 + j, von, zeile_.data(), breite, *zielmaske);
        continue;
      }
      std::int32_t* laeufe = mitLaeufen ? laeufe_.data() : nullptr;
      const std::int32_t anzahl = akkumulator_.Deckung(j, regel, zeile_.data(), laeufe);
      gleich = wiederholbar && j + 1 < zeilen && akkumulator_.GleicheZeilen(j + 1, j);
      // Before MischeZeile, because it has to save the destination as it was before blending.
      if (gleich) MerkeZeile(y0 + j, von, breite, laeufe, anzahl, abtaster.Farbwert.A == 1);
      MischeZeile(y0 + j, von, zeile_.data(), breite, abtaster, laeufe, anzahl);
    }
    y0 += zeilen;
  }
}

// Prepares the reuse of a row. abhaengig_ gets the ranges whose result depends on the destination,
// deckend_ those that are overwritten, and vorher_ a copy of the destination in the former.
void Rasterisierer::MerkeZeile(std::int32_t y, std::int32_t x0, std::int32_t n, const std::int32_t* laeufe,
                               std::int32_t anzahl, bool deckend) {
  if (wartend_ > 0) Materialisiere();
  Markiere({x0, y, n, 1});
  abhaengig_.clear();
  deckend_.clear();
  const auto abhaengig = [&](std::int32_t a, std::int32_t e) {
    if (e <= a) return;
    // Adjoining ranges are merged, so that fewer comparisons and copies follow.
    if (!abhaengig_.empty() && abhaengig_.back() == a)
      abhaengig_.back() = e;
    else
      abhaengig_.insert(abhaengig_.end(), {a, e});
  };
  if (!laeufe) {
    abhaengig(0, n);
  } else {
    // Only what the blend of the runs leaves to the destination needs comparing: runs below the
    // threshold keep it, opaque full runs ignore it.
    std::int32_t i = 0;
    for (std::int32_t l = 0; l < anzahl; ++l) {
      // A full opaque run from 10 to 90 in a row of 100 leaves 0 to 10 and 90 to 100 to compare.
      // The coverage at the run's start stands for the whole run.
      const std::int32_t anfang = laeufe[2 * l], ende = laeufe[2 * l + 1];
      abhaengig(i, anfang);
      const float f = zeile_[static_cast<std::size_t>(anfang)];
      if (f == 1 && deckend)
        deckend_.insert(deckend_.end(), {anfang, ende});
      else if (f >= Schwelle)
        abhaengig(anfang, ende);
      i = ende;
    }
    abhaengig(i, n);
  }
  if (vorher_.size() < static_cast<std::size_t>(n)) vorher_.resize(static_cast<std::size_t>(n));
  const std::uint32_t* z = Zeile(x0, y);
  for (std::size_t k = 0; k < abhaengig_.size(); k += 2)
    std::memcpy(vorher_.data() + abhaengig_[k], z + abhaengig_[k],
                static_cast<std::size_t>(abhaengig_[k + 1] - abhaengig_[k]) * 4);
}

// Writes row y as a copy of the finished row above, if the destination here equals what lay under
// the remembered row. Returns false before any pixel is written otherwise.
bool Rasterisierer::Wiederhole(std::int32_t y, std::int32_t x0, std::int32_t n) {
  // Marked first: a layer that must grow for this row has moved before it is read.
  Markiere({x0, y, n, 1});
  std::uint32_t* z = Zeile(x0, y);
  for (std::size_t k = 0; k < abhaengig_.size(); k += 2)
    if (std::memcmp(z + abhaengig_[k], vorher_.data() + abhaengig_[k],
                    static_cast<std::size_t>(abhaengig_[k + 1] - abhaengig_[k]) * 4) != 0)
      return false;
  const std::uint32_t* oben = Zeile(x0, y - 1);
  for (std::size_t k = 0; k < abhaengig_.size(); k += 2)
    std::memcpy(z + abhaengig_[k], oben + abhaengig_[k],
                static_cast<std::size_t>(abhaengig_[k + 1] - abhaengig_[k]) * 4);
  // These ranges were not compared and are filled with vollPixel_, which MischeZeile set for the
  // remembered row.
  for (std::size_t k = 0; k < deckend_.size(); k += 2)
    Fuelle32(z + deckend_[k], deckend_[k + 1] - deckend_[k], vollPixel_);
  return true;
}

// Blends one row of coverage. laeufe holds anzahl pairs of start and end between which the
// coverage is constant; without runs anzahl must be 0.
void Rasterisierer::MischeZeile(std::int32_t y, std::int32_t x0, float* zeile, std::int32_t n, const Abtaster& abtaster,
                                const std::int32_t* laeufe, std::int32_t anzahl) {
  if (wartend_ > 0) Materialisiere();
  Markiere({x0, y, n, 1});
  std::uint32_t* ziel = Zeile(x0, y);
  // Masks are laid out for bereich_, not for the target, so the row is found from its corner.
  const std::uint8_t* maske =
      maske_ ? maske_->data() + static_cast<std::size_t>(y - bereich_.Y) * static_cast<std::size_t>(bereich_.Breite) +
                   static_cast<std::size_t>(x0 - bereich_.X)
             : nullptr;
  if (abtaster.Art != Abtaster::Voll) {
    MischeFarben(y, x0, zeile, maske, n, abtaster);
    return;
  }
  // Solid paint at full coverage: the blend depends on the destination alone, so the last
  // result is reused while the destination repeats (an opaque colour ignores it entirely).
  const Farbe4 c = abtaster.Farbwert;
  const bool deckend = c.A == 1;
  // Holds the paint blended over a transparent pixel and stays valid across rows; with an opaque
  // paint it is the final pixel over any destination.
  if (!(c == vollFarbe_)) {
    vollFarbe_ = c;
    vollPixel_ = 0;
    MischePixel(vollPixel_, c.R, c.G, c.B, c.A);
  }
  // A consistent pair to start with: destination 0 gives vollPixel_.
  std::uint32_t alt = 0, neu = vollPixel_;
  // Coverage below the threshold never gets to the comparison, so -1 cannot match.
  float teilF = -1;
  std::uint32_t teilAlt = 0, teilNeu = 0;
  auto pixel = [&](std::int32_t i, float f) {
    if (f == 1) {
      if (!deckend && ziel[i] != alt) {
        alt = neu = ziel[i];
        MischePixel(neu, c.R, c.G, c.B, c.A);
      }
      ziel[i] = neu;
      return;
    }
    if (!(f >= Schwelle)) return;
    // Partial coverage repeats along flat edges over one destination colour.
    if (f == teilF && ziel[i] == teilAlt) {
      ziel[i] = teilNeu;
      return;
    }
    teilF = f;
    // Saved before blending, which changes the pixel in place.
    teilAlt = ziel[i];
    MischePixel(ziel[i], f * c.R, f * c.G, f * c.B, f * c.A);
    teilNeu = ziel[i];
  };
  // Inside a shape and in the gaps between its parts no edge touches long runs of pixels: one
  // coverage holds for the whole run, which is mostly skipped or filled at once. pixel() is
  // called from one place only, so that the blend stays inlined.
  std::int32_t i = 0;
  // One turn more than there are runs, so that the pixels behind the last one are handled as well.
  for (std::int32_t l = 0; l <= anzahl; ++l) {
    const std::int32_t anfang = l < anzahl ? laeufe[2 * l] : n;
    for (; i < anfang; ++i) pixel(i, maske ? zeile[i] * (static_cast<float>(maske[i]) * C) : zeile[i]);
    if (l == anzahl) break;
    const std::int32_t ende = laeufe[2 * l + 1];
    // The mask is not applied inside a run, because Baender passes runs only when there is none.
    const float f = zeile[anfang];
    if (!(f >= Schwelle)) {
      i = ende;
    } else if (f == 1 && deckend) {
      Fuelle32(ziel + anfang, ende - anfang, neu);
      i = ende;
    } else {
      // One coverage over the run: each stretch of one destination colour is blended once.
      const float r = f * c.R, g = f * c.G, b = f * c.B, a = f * c.A;
      for (std::int32_t k = anfang; k < ende;) {
        const std::uint32_t d = ziel[k];
        if (!(f == teilF && d == teilAlt)) {
          teilF = f;
          teilAlt = d;
          teilNeu = d;
          MischePixel(teilNeu, r, g, b, a);
        }
        const std::int32_t e = GleicheBis(ziel, k + 1, ende, d);
        Fuelle32(ziel + k, e - k, teilNeu);
        k = e;
      }
      i = ende;
    }
  }
}

// One row of a paint that varies from pixel to pixel. deckung null means full coverage, maske null
// means no mask. Paints with a colour table are looked up by index for the whole row, others are
// asked for their colour one pixel at a time.
void Rasterisierer::MischeFarben(std::int32_t y, std::int32_t x0, const float* deckung, const std::uint8_t* maske,
                                 std::int32_t n, const Abtaster& abtaster) {
  std::uint32_t* ziel = Zeile(x0, y);
  if (plaetze_.size() < static_cast<std::size_t>(n)) plaetze_.resize(static_cast<std::size_t>(n));
  std::int32_t* plaetze = plaetze_.data();
  if (!abtaster.Tabellenplaetze(x0, y, n, plaetze)) {
    for (std::int32_t i = 0; i < n; ++i) {
      float f = deckung ? deckung[i] : 1.0f;
      if (maske) f *= static_cast<float>(maske[i]) * C;
      if (!(f >= Schwelle)) continue;
      // Sampled at the centre of the pixel.
      const Farbe4 c = abtaster.Farbe(x0 + i + 0.5, y + 0.5);
      MischePixel(ziel[i], f * c.R, f * c.G, f * c.B, f * c.A);
    }
    return;
  }
  // No paint leaves the pixel as it is; an opaque entry at full coverage is its finished pixel.
  const Farbe4* farben = abtaster.Tabelle->Vormultiplizierte().data();
  const std::uint32_t* deckend = abtaster.Tabelle->Deckend().data();
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t k = plaetze[i];
    if (k < 0) continue;
    float f = deckung ? deckung[i] : 1.0f;
    if (maske) f *= static_cast<float>(maske[i]) * C;
    if (f == 1 && deckend[k] != 0) {
      ziel[i] = deckend[k];
      continue;
    }
    if (!(f >= Schwelle)) continue;
    const Farbe4& c = farben[k];
    MischePixel(ziel[i], f * c.R, f * c.G, f * c.B, f * c.A);
  }
}

// Stores coverage times the outer mask: 0.5 under a mask byte of 128 gives 64. Both masks use the
// layout of bereich_.
void Rasterisierer::SchreibeMaske(std::int32_t y, std::int32_t x0, const float* zeile, std::int32_t n,
                                  std::vector<std::uint8_t>& zielmaske) {
  const std::size_t basis = static_cast<std::size_t>(y - bereich_.Y) * static_cast<std::size_t>(bereich_.Breite) +
                            static_cast<std::size_t>(x0 - bereich_.X);
  const std::uint8_t* alt = maske_ ? maske_->data() + basis : nullptr;
  std::uint8_t* neu = zielmaske.data() + basis;
  for (std::int32_t i = 0; i < n; ++i) {
    float f = zeile[i];
    if (alt) f *= static_cast<float>(alt[i]) * C;
    neu[i] = MaskenByte(f);
  }
}

// Fills whole pixels, so coverage is 1 and the clip mask is the only thing that can weaken it.
void Rasterisierer::FuelleRechteck(PixelRechteck r, const std::shared_ptr<const Brush>& pinsel) {
  r = r.Schnitt(grenze_);
  if (r.IstLeer()) return;
  Abtaster abtaster;
  if (!Abtaster::Erzeuge(pinsel, matrix_, abtaster)) return;
  if (wartend_ > 0) Materialisiere();
  const bool voll = IstVoll(pinsel);
  // A solid brush has one colour everywhere, so one sample serves the whole rectangle.
  const Farbe4 c = voll ? abtaster.Farbe(r.X + 0.5, r.Y + 0.5) : Farbe4{};
  if (schmutz_ < 0 && voll && !maske_ && c.A == 1 && r.X <= grundBereich_.X && r.Rechts() >= grundBereich_.Rechts() &&
      r.Unten() > grundBis_ && grundBis_ < grundBereich_.Unten()) {
    // Overwrites whole rows: those need no background first.
    GrundiereBis(r.Y);
    // The covered rows count as done although the fill below has yet to write them. With grundBis_
    // at 10 and a rectangle over rows 40 to 59, rows 10 to 39 get background and grundBis_ becomes
    // 60.
    grundBis_ = std::max(grundBis_, std::min(r.Unten(), grundBereich_.Unten()));
  } else {
    Markiere(r);
  }
  if (voll && !maske_) {
    if (c.A == 1) {
      std::uint32_t wert = 0;
      MischePixel(wert, c.R, c.G, c.B, c.A);
      for (std::int32_t y = r.Y; y < r.Unten(); ++y) Fuelle32(Zeile(r.X, y), r.Breite, wert);
      return;
    }
    // The last destination and its result are reused while the colour repeats. The first pair is
    // destination 0 and the paint over it.
    std::uint32_t altWert = 0, neuWert = 0;
    MischePixel(neuWert, c.R, c.G, c.B, c.A);
    for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
      std::uint32_t* z = Zeile(r.X, y);
      for (std::int32_t i = 0; i < r.Breite; ++i) {
        if (z[i] != altWert) {
          altWert = z[i];
          neuWert = altWert;
          MischePixel(neuWert, c.R, c.G, c.B, c.A);
        }
        z[i] = neuWert;
      }
    }
    return;
  }
  for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
    const std::uint8_t* m =
        maske_ ? maske_->data() + static_cast<std::size_t>(y - bereich_.Y) * static_cast<std::size_t>(bereich_.Breite) +
                     static_cast<std::size_t>(r.X - bereich_.X)
               : nullptr;
    if (!voll) {
      MischeFarben(y, r.X, nullptr, m, r.Breite, abtaster);
      continue;
    }
    std::uint32_t* z = Zeile(r.X, y);
    for (std::int32_t i = 0; i < r.Breite; ++i) {
      const float g = m ? static_cast<float>(m[i]) * C : 1.0f;
      if (!(g >= Schwelle)) continue;
      MischePixel(z[i], g * c.R, g * c.G, g * c.B, g * c.A);
    }
  }
}

// Smallest pixel box around the points; NaN points are passed over. False when there is no point
// or the box has no area. Points from 0.2 to 3.1 give 0 with a width of 4.
bool Rasterisierer::Grenzen(const Konturen& k, PixelRechteck& aus) {
  aus = {};
  if (k.Anzahl == 0) return false;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  std::int32_t i = 0;
#if defined(__SSE2__)
  // Four lanes at a time; minps/maxps keep the running value where the point is NaN, as std::min
  // and std::max do here, and the lanes' order cannot matter for the floored bounds.
  if (k.Anzahl >= 8) {
    __m128 lx0 = _mm_set1_ps(INFINITY), ly0 = lx0, lx1 = _mm_set1_ps(-INFINITY), ly1 = lx1;
    for (; i + 4 <= k.Anzahl; i += 4) {
      const __m128 x = _mm_loadu_ps(k.XWerte.data() + i), y = _mm_loadu_ps(k.YWerte.data() + i);
      lx0 = _mm_min_ps(x, lx0);
      lx1 = _mm_max_ps(x, lx1);
      ly0 = _mm_min_ps(y, ly0);
      ly1 = _mm_max_ps(y, ly1);
    }
    alignas(16) float w[4][4];
    _mm_store_ps(w[0], lx0);
    _mm_store_ps(w[1], lx1);
    _mm_store_ps(w[2], ly0);
    _mm_store_ps(w[3], ly1);
    for (int l = 0; l < 4; ++l)
      x0 = std::min(x0, w[0][l]), x1 = std::max(x1, w[1][l]), y0 = std::min(y0, w[2][l]), y1 = std::max(y1, w[3][l]);
  }
#endif
  for (; i < k.Anzahl; ++i) {
    const float x = k.XWerte[static_cast<std::size_t>(i)], y = k.YWerte[static_cast<std::size_t>(i)];
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  const std::int32_t x = Saettige(std::floor(x0)), y = Saettige(std::floor(y0));
  // The difference is formed in double and clamped again, as two saturated edges can lie further
  // apart than 32 bits hold. With nothing but NaN points it turns out negative.
  aus = {x, y, Saettige(static_cast<double>(Saettige(std::ceil(x1))) - x),
         Saettige(static_cast<double>(Saettige(std::ceil(y1))) - y)};
  return aus.Breite > 0 && aus.Hoehe > 0;
}

// Accepts four points, or five with the first repeated, that lie within 0.001 of whole pixels and
// are joined by horizontal and vertical sides. aus is set on success alone.
bool Rasterisierer::KonturAufPixeln(const Konturen& k, std::size_t i, PixelRechteck& aus) {
  const Kontur& c = k.Konturliste[i];
  const auto a = static_cast<std::size_t>(c.Anfang);
  if (c.Anzahl == 5) {
    if (k.XWerte[a + 4] != k.XWerte[a] || k.YWerte[a + 4] != k.YWerte[a]) return false;
  } else if (c.Anzahl != 4) {
    return false;
  }
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (std::size_t j = 0; j < 4; ++j) {
    const double x = k.XWerte[a + j], y = k.YWerte[a + j];
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    if (std::fabs(x - std::round(x)) > 0.001 || std::fabs(y - std::round(y)) > 0.001) return false;
    const double nx = k.XWerte[a + (j + 1) % 4], ny = k.YWerte[a + (j + 1) % 4];
    // A side on which both coordinates change is slanted.
    if (std::fabs(nx - x) > 0.001 && std::fabs(ny - y) > 0.001) return false;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  // 2 to the power 24: up to there a float holds every whole number, beyond it the test for whole
  // pixels would say nothing.
  if (x0 < -16777216 || y0 < -16777216 || x1 > 16777216 || y1 > 16777216) return false;
  const auto l = static_cast<std::int32_t>(std::round(x0)), o = static_cast<std::int32_t>(std::round(y0));
  aus = {l, o, std::max(0, static_cast<std::int32_t>(std::round(x1)) - l),
         std::max(0, static_cast<std::int32_t>(std::round(y1)) - o)};
  return true;
}

bool Rasterisierer::RechteckAufPixeln(const Konturen& k, PixelRechteck& aus) {
  return k.Konturliste.size() == 1 && KonturAufPixeln(k, 0, aus);
}

// Accepts two such contours in either order, one inside the other. Two equal ones pass as well and
// leave four empty strips.
bool Rasterisierer::RingAufPixeln(const Konturen& k, PixelRechteck& aussen, PixelRechteck& innen) {
  if (k.Konturliste.size() != 2) return false;
  PixelRechteck r0, r1;
  if (!KonturAufPixeln(k, 0, r0) || !KonturAufPixeln(k, 1, r1)) return false;
  // The intersection equals r0 when r0 lies inside r1, so after the swap r0 is the outer one.
  if (r0.Schnitt(r1) == r0) std::swap(r0, r1);
  if (r1.IstLeer() || r0.Schnitt(r1) != r1) return false;
  aussen = r0;
  innen = r1;
  return true;
}

// Says whether a shape can be skipped. In doubt the answer is false, since drawing too much costs
// time while skipping too much loses pixels.
bool Rasterisierer::Ausserhalb(const Rect& b, const ui::Matrix& m, double rand) const {
  if (grenze_.IstLeer()) return true;
  // A box without area can belong to a straight line that still has a stroke; NaN sides end up
  // here too.
  if (!(b.Width > 0) || !(b.Height > 0)) return false;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Point p :
       {Point{b.X, b.Y}, Point{b.X + b.Width, b.Y}, Point{b.X, b.Y + b.Height}, Point{b.X + b.Width, b.Y + b.Height}}) {
    const Point q = m.Transform(p);
    x0 = MinNaN(x0, q.X), x1 = MaxNaN(x1, q.X), y0 = MinNaN(y0, q.Y), y1 = MaxNaN(y1, q.Y);
  }
  x0 -= rand + 1, y0 -= rand + 1, x1 += rand + 1, y1 += rand + 1;
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
  // Mere contact with the clip's edge counts as outside; the extra pixel added above leaves room
  // for rounding.
  return !(x1 > grenze_.X && x0 < grenze_.Rechts() && y1 > grenze_.Y && y0 < grenze_.Unten());
}

// How far a stroke can reach beyond the outline, in device pixels. Thickness 3 at scale 2 with a
// miter limit of 10 gives 2 · 3 · 0.5 · 10 + 1 = 31. The root of 2 is the lower bound, for the
// corner of a square cap. Vorausschau uses the same formula with its own matrix, so a change here
// belongs there too.
double Rasterisierer::Strichrand(const Pen& stift) const {
  return std::sqrt(std::fabs(matrix_.Determinant())) * stift.Thickness() * 0.5 *
             std::max(std::sqrt(2.0), stift.MiterLimit()) +
         1;
}

}  // namespace varnek::ui
