/*
 * Turns glyph outlines into 8-bit coverage masks and keeps them within a byte budget. Hole looks
 * up a key, has Rastere build the mask on a miss, and files the result. reihenfolge_ owns the
 * masks, most recently used first, while eintraege_ maps each key to its list node; the two and
 * kosten_ must change together. Rastere works in the members konturen_, akkumulator_ and zeile_,
 * so one cache must not be used from two threads at once.
 */
#include "ui/graphics/Glyphencache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basis/Textform.h"
#include "ui/graphics/Abflacher.h"

namespace varnek::ui {

namespace {
constexpr std::uint32_t Faktor = static_cast<std::uint32_t>(-1521134295);

// Keys that compare equal must hash equally: minus zero becomes plain zero, and every NaN is
// folded into one value. Sharing that value with infinity costs a collision at most.
std::uint32_t Streuwert(double d) {
  if (d == 0) d = 0;
  if (std::isnan(d)) d = INFINITY;
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

// Casting a double outside the int32 range is undefined, so it is clamped first; NaN would pass
// through the clamp and is handled separately.
std::int32_t Saettige(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}
}  // namespace

std::int32_t GlyphSchluessel::Hash() const {
  std::uint32_t h = Schrift ? static_cast<std::uint32_t>(std::hash<const void*>()(Schrift.get())) : 0;
  h = h * Faktor + static_cast<std::uint32_t>(Glyphe);
  h = h * Faktor + Streuwert(Sx);
  h = h * Faktor + Streuwert(Sy);
  h = h * Faktor + static_cast<std::uint32_t>(StufeX);
  return static_cast<std::int32_t>(h);
}

std::string GlyphSchluessel::Text() const {
  return basis::Textform("GlyphSchluessel")
      .Feld("Schrift", Schrift ? "IGlyphTypeface" : "")
      .Feld("Glyphe", Glyphe)
      .Feld("Sx", Sx)
      .Feld("Sy", Sy)
      .Feld("StufeX", StufeX)
      .Ende();
}

// With a budget of 0 nothing is ever kept, since each entry costs at least Eintragskosten.
Glyphencache::Glyphencache(std::int64_t budget) : budget_(std::max<std::int64_t>(budget, 0)) {}

const GlyphMaske* Glyphencache::Hole(const std::shared_ptr<const IGlyphTypeface>& schrift, std::int32_t glyphe,
                                     double sx, double sy, std::int32_t stufeX) {
  const double u = schrift ? schrift->EinheitenJeEm() : 1000;
  // Compares the em in pixels: 0.016 × 1000 units is 16 and passes, 0.257 gives 257 and is
  // refused. The negated form refuses NaN as well.
  if (!(std::fabs(sx) * u <= 256) || !(u * std::fabs(sy) <= 256)) return nullptr;
  GlyphSchluessel schluessel{schrift, glyphe, sx, sy, stufeX};
  if (const auto it = eintraege_.find(schluessel); it != eintraege_.end()) {
    // Splicing relinks the node without copying the mask, so the iterators stored in eintraege_
    // stay valid.
    if (it->second != reihenfolge_.begin()) reihenfolge_.splice(reihenfolge_.begin(), reihenfolge_, it->second);
    return reihenfolge_.front().ZuGross ? nullptr : &reihenfolge_.front();
  }
  GlyphMaske neu = Rastere(schluessel);
  const std::int64_t kosten = static_cast<std::int64_t>(neu.Maske.size()) + Eintragskosten;
  // Such a mask would empty the cache and still not fit. With a budget of 300, a 25 × 25 mask
  // costs 625 + 128 = 753 and goes to einmal_.
  if (kosten > budget_) {
    einmal_ = std::move(neu);
    return einmal_.ZuGross ? nullptr : &einmal_;
  }
  while (kosten + kosten_ > budget_ && !reihenfolge_.empty()) {
    // A reference into the last node, so its size and key have to be read before pop_back destroys
    // it.
    const GlyphMaske& alt = reihenfolge_.back();
    kosten_ -= static_cast<std::int64_t>(alt.Maske.size()) + Eintragskosten;
    eintraege_.erase(alt.Schluessel);
    reihenfolge_.pop_back();
  }
  reihenfolge_.push_front(std::move(neu));
  eintraege_.emplace(std::move(schluessel), reihenfolge_.begin());
  kosten_ += kosten;
  return reihenfolge_.front().ZuGross ? nullptr : &reihenfolge_.front();
}

GlyphMaske Glyphencache::Rastere(const GlyphSchluessel& s) {
  GlyphMaske m;
  m.Schluessel = s;
  std::shared_ptr<const PathGeometry> umriss;
  // A glyph without an outline yields a mask of width 0, not a null answer; Hole caches it like
  // any other.
  if (!s.Schrift || s.Schrift == GlyphRun::OhneUmrisse() || !s.Schrift->TryGetGlyphOutline(s.Glyphe, umriss) || !umriss)
    return m;
  // A step is a quarter pixel: at scale 0.016, step 2 moves an edge at 100 units from 1.6 to 2.1.
  const Matrix g{s.Sx, 0, 0, s.Sy, s.StufeX * 0.25, 0};
  if (!Abflacher::Flache(*umriss, g, konturen_)) return m;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (std::int32_t i = 0; i < konturen_.Anzahl; ++i) {
    x0 = std::min(x0, konturen_.XWerte[static_cast<std::size_t>(i)]);
    x1 = std::max(x1, konturen_.XWerte[static_cast<std::size_t>(i)]);
    y0 = std::min(y0, konturen_.YWerte[static_cast<std::size_t>(i)]);
    y1 = std::max(y1, konturen_.YWerte[static_cast<std::size_t>(i)]);
  }
  // Rounds outwards to whole pixels: 1.6 to 9.6 becomes 1 to 10, a width of 9. The differences are
  // taken in 64 bits because saturated bounds would overflow 32. Without points the bounds stay
  // inverted and the size comes out negative, giving an empty mask.
  const std::int32_t x = Saettige(std::floor(x0)), y = Saettige(std::floor(y0));
  const std::int64_t breite = static_cast<std::int64_t>(Saettige(std::ceil(x1))) - x;
  const std::int64_t hoehe = static_cast<std::int64_t>(Saettige(std::ceil(y1))) - y;
  if (breite > 512 || hoehe > 512) {
    m.ZuGross = true;
    return m;
  }
  if (breite < 1 || hoehe < 1) return m;
  m.X = x;
  m.Y = y;
  m.Breite = static_cast<std::int32_t>(breite);
  m.Hoehe = static_cast<std::int32_t>(hoehe);
  m.Maske.resize(static_cast<std::size_t>(breite * hoehe));
  akkumulator_.Beginne(m.Breite, m.Hoehe);
  for (const Kontur& k : konturen_.Konturliste) {
    for (std::int32_t i = 0; i < k.Anzahl; ++i) {
      // The modulo joins the last point to the first, closing the contour.
      const auto a = static_cast<std::size_t>(k.Anfang + i),
                 b = static_cast<std::size_t>(k.Anfang + (i + 1) % k.Anzahl);
      akkumulator_.Kante(konturen_.XWerte[a] - x, konturen_.YWerte[a] - y, konturen_.XWerte[b] - x,
                         konturen_.YWerte[b] - y);
    }
  }
  if (zeile_.size() < static_cast<std::size_t>(m.Breite)) zeile_.assign(static_cast<std::size_t>(m.Breite), 0.0f);
  for (std::int32_t j = 0; j < m.Hoehe; ++j) {
    akkumulator_.Deckung(j, FillRule::Nonzero, zeile_.data());
    std::uint8_t* ziel = m.Maske.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(m.Breite);
    for (std::int32_t c = 0; c < m.Breite; ++c) {
      const float v = 255.0f * zeile_[static_cast<std::size_t>(c)] + 0.5f;
      // Adding 0.5 above rounds to nearest: coverage 0.9 gives 230. The negated test sends NaN and
      // negative values to 0 before the cast.
      ziel[c] = !(v >= 0) ? 0 : v >= 255 ? 255 : static_cast<std::uint8_t>(v);
    }
  }
  return m;
}

// Invalidates masks handed out by Hole earlier; the budget and the working buffers remain.
void Glyphencache::Leere() {
  eintraege_.clear();
  reihenfolge_.clear();
  kosten_ = 0;
  einmal_ = {};
}

}  // namespace varnek::ui
