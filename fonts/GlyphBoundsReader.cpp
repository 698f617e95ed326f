/*
 * Reads glyph boxes, outlines and point lists from a TrueType font, with glyf data decoded here
 * and CFF glyphs passed on when cff_ is set. An outline request runs FeedGlyf into a per-thread
 * collector, recursing through composites, and replays the result to the caller's sink on success.
 * Composite records are resolved into placed components, which may need the points of earlier
 * components. An Auftrag bounds the work of one glyf request, while atomic counters shared by
 * threads add up the cost over the font's life; once those run out, outline and point requests are
 * refused.
 */
#include "fonts/GlyphBoundsReader.h"

#include <initializer_list>
#include <vector>

#include "basis/Fadeneigen.h"
#include "basis/Textform.h"

namespace varnek::fonts {

namespace {

// Raised when a request has used up its budget; answered like a damaged glyph.
struct BudgetAufgebraucht {};

constexpr std::uint16_t kWords = 0x0001, kXyWerte = 0x0002, kScale = 0x0008, kMore = 0x0020, kXyScale = 0x0040,
                        kZweiMalZwei = 0x0080;

// Signed 16-bit value with 14 fraction bits: 0x4000 gives 1.0, 0x2000 gives 0.5 and 0xC000 gives
// -1.0.
double F2Dot14(ByteSpan d, std::int64_t o) { return lesen::S16(d, o) / 16384.0; }

GlyphPunkt Mitte(GlyphPunkt a, GlyphPunkt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// An outline is collected whole before the caller's sink sees it: a request that fails or
// runs out of budget half-way hands over nothing.
class Sammler final : public IQuadraticGlyphOutlineSink {
public:
  void MoveTo(double x, double y) override { Nimm('M', {x, y}); }
  void LineTo(double x, double y) override { Nimm('L', {x, y}); }
  void QuadraticTo(double cx, double cy, double x, double y) override { Nimm('Q', {cx, cy, x, y}); }
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override {
    Nimm('C', {x1, y1, x2, y2, x, y});
  }
  void Close() override { arten_.push_back('Z'); }
  // A hostile glyph's megabytes are not kept for the thread's lifetime.
  void Leere() {
    arten_.clear();
    werte_.clear();
    // clear() keeps the capacity, which is what makes later glyphs cheap. Above 65536 doubles,
    // swapping with empty temporaries really gives the memory back.
    if (werte_.capacity() > (std::size_t{1} << 16)) {
      std::vector<char>().swap(arten_);
      std::vector<double>().swap(werte_);
    }
  }
  // Replays the recording: w advances by the operand count of each letter, so these counts must
  // match what Nimm stored. 'Q' needs a non-null quadratisch, which holds because Gesammelt hands
  // out its quadratic pointer only if the caller's sink has that interface.
  void Uebergib(IGlyphOutlineSink& sink, IQuadraticGlyphOutlineSink* quadratisch) const {
    const double* w = werte_.data();
    for (char art : arten_) {
      switch (art) {
        case 'M': sink.MoveTo(w[0], w[1]), w += 2; break;
        case 'L': sink.LineTo(w[0], w[1]), w += 2; break;
        case 'Q': quadratisch->QuadraticTo(w[0], w[1], w[2], w[3]), w += 4; break;
        case 'C': sink.CubicTo(w[0], w[1], w[2], w[3], w[4], w[5]), w += 6; break;
        default: sink.Close(); break;
      }
    }
  }

private:
  void Nimm(char art, std::initializer_list<double> w) {
    arten_.push_back(art);
    werte_.insert(werte_.end(), w);
  }
  std::vector<char> arten_;
  std::vector<double> werte_;
};

struct Sammlerplatz {
  Sammler puffer;
  bool belegt = false;
};

// The collector is kept per thread between requests, so that drawing a glyph allocates
// nothing once warm; a sink that asks for an outline while it is handed one gets its own.
template <typename F>
bool Gesammelt(IGlyphOutlineSink& sink, F&& lies) {
  auto& [puffer, belegt] = basis::Fadeneigen<Sammlerplatz>();
  Sammler eigen;
  // The flag is still set while the sink is being served, so a nested request on this thread
  // records into its own collector instead of the one being replayed.
  Sammler& s = belegt ? eigen : puffer;
  // Restores the flag and empties the collector on success, failure and exceptions alike. It must
  // be built before belegt is set, since it saves the old value, and after eigen, so that it is
  // destroyed while s is still valid.
  struct Frei {
    bool& b;
    bool war;
    Sammler& s;
    ~Frei() {
      b = war;
      s.Leere();
    }
  } frei{belegt, belegt, s};
  belegt = true;
  auto* quadratisch = dynamic_cast<IQuadraticGlyphOutlineSink*>(&sink);
  if (!lies(static_cast<IGlyphOutlineSink&>(s), quadratisch ? static_cast<IQuadraticGlyphOutlineSink*>(&s) : nullptr))
    return false;
  s.Uebergib(sink, quadratisch);
  return true;
}

}  // namespace

std::string GlyphBox::Text() const {
  return basis::Textform("GlyphBox").Feld("xMin", xMin).Feld("yMin", yMin).Feld("xMax", xMax).Feld("yMax", yMax).Ende();
}

struct GlyphBoundsReader::Transform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // Points are row vectors: x' = a*x + c*y + e and y' = b*x + d*y + f.
  GlyphPunkt Auf(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  // This transform followed by `p`.
  Transform Dann(const Transform& p) const {
    // Example: scale 2 with e = 10, followed by scale 0.5 with e = 3, gives a = 1 and e = 10*0.5 +
    // 3 = 8. So x = 1 goes to 9, the same as 1 to 12 to 9 in two steps.
    return {a * p.a + b * p.c, a * p.b + b * p.d,       c * p.a + d * p.c,
            c * p.b + d * p.d, e * p.a + f * p.c + p.e, e * p.b + f * p.d + p.f};
  }
};

// One component of a composite: the glyph to draw and its placement in the composite's own
// coordinates, before the parent's transform.
struct GlyphBoundsReader::Teil {
  Transform t;
  std::int32_t glyph;
};

// A decoded simple glyph. flags, x and y run in parallel, one entry per point in font units; ende
// holds the index of the last point of each contour.
struct GlyphBoundsReader::Einfach {
  std::vector<std::int32_t> ende;
  std::vector<std::uint8_t> flags;
  std::vector<std::int32_t> x, y;
  std::vector<GlyphPunkt> punkte;  // transformed
};

// State of one request, passed by reference through the whole recursion so that nested components
// draw on the same budget. The point-list path leaves both sinks null.
struct GlyphBoundsReader::Auftrag {
  IGlyphOutlineSink* sink = nullptr;
  IQuadraticGlyphOutlineSink* quadratisch = nullptr;
  std::int64_t teile = 0;
  std::int64_t punkte = 0;
  void Teile() {
    if (++teile > kMaxTeileJeAuftrag) throw BudgetAufgebraucht{};
  }
  void Punkte(std::int64_t n) {
    punkte += n;
    if (punkte > kMaxPunkteJeAuftrag) throw BudgetAufgebraucht{};
  }
};

// Throws on a null font. The pointer is moved only in the final return, so it is still available
// for the fallback after CreateCff fails.
std::shared_ptr<const GlyphBoundsReader> GlyphBoundsReader::Create(TrueTypeFont::Zeiger font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  if (font->HasCffOutlines()) {
    try {
      return CreateCff(font);
    } catch (const basis::DatenFehler&) {
      // a damaged CFF table: a reader that finds no outlines
    }
  }
  return std::make_shared<const GlyphBoundsReader>(std::move(font));
}

GlyphBoundsReader::GlyphBoundsReader(TrueTypeFont::Zeiger font) : font_(std::move(font)) {
  if (!font_) throw basis::ArgumentNullFehler("font");
  // Three bits per glyph, rounded up to whole 64-bit words: 100 glyphs need 300 bits, so 5 words.
  // make_unique zeroes them, meaning nothing has been charged yet.
  bezahltWoerter_ = (static_cast<std::size_t>(std::max(font_->NumGlyphs(), 0)) * 3 + 63) / 64;
  bezahlt_ = std::make_unique<std::atomic<std::uint64_t>[]>(bezahltWoerter_);
}

std::string GlyphBoundsReader::Meldung() const { return Erschoepft() ? kErschoepft : std::string(); }

// Charges a glyph's cost to the font once per Art, so drawing the same text again does not use up
// the allowance. The negative check must come first, as the cast to size_t would wrap. With an Art
// value of 1, glyph 21 uses bit 64, which is bit 0 of word 1.
void GlyphBoundsReader::Berechne(Art art, std::int32_t glyph, std::int64_t punkte, std::int64_t operationen) const {
  if (glyph < 0) return;
  const std::size_t bit = static_cast<std::size_t>(glyph) * 3 + static_cast<std::size_t>(art);
  if (bit / 64 >= bezahltWoerter_) return;
  const std::uint64_t maske = std::uint64_t{1} << (bit % 64);
  // fetch_or returns the old word, so of several threads charging the same bit just one finds it
  // clear and goes on to add the cost.
  if (bezahlt_[bit / 64].fetch_or(maske, std::memory_order_relaxed) & maske) return;
  const std::int64_t p = punkte_.fetch_add(punkte, std::memory_order_relaxed) + punkte;
  const std::int64_t o = operationen_.fetch_add(operationen, std::memory_order_relaxed) + operationen;
  if (p > kMaxPunkteJeSchrift || o > kMaxOperationenJeSchrift) erschoepft_.store(true, std::memory_order_release);
}

// The box is reset first, so a glyph number out of range leaves a default box. Erschoepft() is not
// consulted here.
bool GlyphBoundsReader::TryGetBounds(std::int32_t glyph, GlyphBox& box) const {
  box = {};
  if (glyph < 0 || glyph >= font_->NumGlyphs()) return false;
  if (cff_) return TryGetCffBounds(glyph, box);
  return TryGetGlyfBounds(glyph, box);
}

bool GlyphBoundsReader::TryGetGlyfBounds(std::int32_t glyph, GlyphBox& box) const {
  std::int32_t o, l;
  // The glyph header is five 16-bit values: the contour count, then xMin, yMin, xMax and yMax. A
  // glyph without data, such as a space, has length 0 and so reports no box.
  if (!font_->TryGlyphLocation(glyph, o, l) || l < 10) return false;
  ByteSpan d = font_->FontData();
  if (!Innerhalb(d, o, 10)) return false;
  box = {lesen::S16(d, o + 2), lesen::S16(d, o + 4), lesen::S16(d, o + 6), lesen::S16(d, o + 8)};
  return true;
}

bool GlyphBoundsReader::TryGetOutline(std::int32_t glyph, IGlyphOutlineSink& sink) const {
  if (glyph < 0 || glyph >= font_->NumGlyphs() || Erschoepft()) return false;
  try {
    return Gesammelt(sink, [&](IGlyphOutlineSink& s, IQuadraticGlyphOutlineSink* q) {
      // CFF returns before the inner try, so its exceptions reach the outer handlers and nothing
      // is charged by the Berechne call below.
      if (cff_) return TryGetCffOutline(glyph, s);
      Auftrag a;
      a.sink = &s;
      a.quadratisch = q;
      bool gut = false;
      try {
        gut = FeedGlyf(glyph, a, Transform{}, 0);
      } catch (const BudgetAufgebraucht&) {
      } catch (const basis::DatenFehler&) {
      }
      // Runs after a failure too, so a glyph that breaks off half-way still counts with the points
      // it had claimed.
      Berechne(Art::Umriss, glyph, a.punkte, 0);
      return gut;
    });
  } catch (const basis::DatenFehler&) {
    return false;  // raised by the caller's sink
  } catch (const basis::BereichFehler&) {
    // For glyf outlines a range error is passed on to the caller; for CFF it counts as a glyph
    // without an outline.
    if (!cff_) throw;
    return false;
  }
}

// Returns nullopt when the budget runs out, since punkte is then never assigned. The cost is
// booked under Art::Punkte, separately from drawing the same glyph.
std::optional<std::vector<GlyphPunkt>> GlyphBoundsReader::GlyphPoints(std::int32_t glyph) const {
  if (Erschoepft()) return std::nullopt;
  Auftrag a;
  std::optional<std::vector<GlyphPunkt>> punkte;
  try {
    punkte = GlyphPoints(glyph, a, 0);
  } catch (const BudgetAufgebraucht&) {
  }
  Berechne(Art::Punkte, glyph, a.punkte, 0);
  return punkte;
}

// Draws one glyph under t and returns whether any contour came out. The depth check also ends
// composites that contain themselves.
bool GlyphBoundsReader::FeedGlyf(std::int32_t glyph, Auftrag& a, const Transform& t, int depth) const {
  if (depth > kMaxTiefe || glyph < 0 || glyph >= font_->NumGlyphs()) return false;
  std::int32_t o, l;
  if (!font_->TryGlyphLocation(glyph, o, l) || l < 10) return false;
  ByteSpan d = font_->FontData();
  if (!Innerhalb(d, o, 10)) return false;
  std::int32_t konturen = lesen::S16(d, o);
  // A negative count marks a composite. Branching off before the thread's buffer is claimed lets
  // the simple glyphs inside a composite use that buffer one after another.
  if (konturen < 0) return FeedComposite(o, l, a, t, depth);
  // The decoded arrays are kept per thread between requests, as the collector is.
  struct Platz {
    Einfach puffer;
    bool belegt = false;
  };
  auto& [puffer, belegt] = basis::Fadeneigen<Platz>();
  Einfach eigen;
  Einfach& g = belegt ? eigen : puffer;
  struct Frei {
    bool& b;
    bool war;
    ~Frei() { b = war; }
  } frei{belegt, belegt};
  belegt = true;
  if (!TryDecodeSimple(o, l, konturen, g, a)) return false;
  return FeedSimpleGlyf(g, a, t);
}

// Reads the fields in file order: contour ends, instructions, flags, all x, then all y. p is
// shared by the lambdas and passt guards the reads against the glyph's end. On false, g may be
// partly filled and must not be used.
bool GlyphBoundsReader::TryDecodeSimple(std::int64_t offset, std::int64_t length, std::int32_t contours, Einfach& g,
                                        Auftrag& a) const {
  ByteSpan d = font_->FontData();
  std::int64_t ende = offset + length;
  if (ende > static_cast<std::int64_t>(d.size())) return false;
  std::int64_t p = offset + 10;
  auto passt = [&](std::int64_t n) { return p + n <= ende; };
  if (!passt(2 * std::int64_t(contours))) return false;
  g.ende.resize(static_cast<std::size_t>(contours));
  for (auto& e : g.ende) {
    e = lesen::U16(d, p);
    p += 2;
  }
  // Contour ends are point indices, so ends of 3 and 7 mean 8 points. Zero contours give n = 0 and
  // are refused by the next line.
  std::int64_t n = contours == 0 ? 0 : std::int64_t(g.ende.back()) + 1;
  if (n < 1 || n > kMaxPunkteEinfach) return false;
  // Charged before the per-point arrays are resized, so an oversized request stops before that
  // memory is taken.
  a.Punkte(n);
  if (!passt(2)) return false;
  std::int64_t anweisungen = lesen::U16(d, p);
  // The instructions are skipped unread. A length that leads past the end is caught by the first
  // passt(1) in the flag loop, which runs because n is at least 1.
  p += 2 + anweisungen;
  g.flags.resize(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n;) {
    if (!passt(1)) return false;
    std::uint8_t f = d[static_cast<std::size_t>(p++)];
    g.flags[static_cast<std::size_t>(i++)] = f;
    // Bit 0x08 means a count of extra copies follows: a count of 3 makes four equal flags in all.
    // Copies beyond n are dropped.
    if (f & 0x08) {
      if (!passt(1)) return false;
      std::int64_t wiederholt = d[static_cast<std::size_t>(p++)];
      for (; wiederholt > 0 && i < n; --wiederholt) g.flags[static_cast<std::size_t>(i++)] = f;
    }
  }
  // Coordinates are stored as differences, and wert is the running sum. With kurz set, one byte
  // holds the size and gleich means plus; without kurz, gleich means no change and no bytes,
  // otherwise a signed 16-bit step follows. Short bytes 50 with gleich and 20 without give 50,
  // then 30.
  auto koordinaten = [&](std::vector<std::int32_t>& ziel, std::uint8_t kurz, std::uint8_t gleich) {
    ziel.resize(static_cast<std::size_t>(n));
    std::int32_t wert = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      std::uint8_t f = g.flags[static_cast<std::size_t>(i)];
      if (f & kurz) {
        if (!passt(1)) return false;
        std::int32_t b = d[static_cast<std::size_t>(p++)];
        wert += (f & gleich) ? b : -b;
      } else if (!(f & gleich)) {
        if (!passt(2)) return false;
        wert += lesen::S16(d, p);
        p += 2;
      }
      ziel[static_cast<std::size_t>(i)] = wert;
    }
    return true;
  };
  return koordinaten(g.x, 0x02, 0x10) && koordinaten(g.y, 0x04, 0x20);
}

bool GlyphBoundsReader::FeedSimpleGlyf(Einfach& g, Auftrag& a, const Transform& t) const {
  const std::int64_t n = static_cast<std::int64_t>(g.x.size());
  std::vector<GlyphPunkt>& punkte = g.punkte;
  punkte.resize(g.x.size());
  for (std::size_t i = 0; i < punkte.size(); ++i) punkte[i] = t.Auf(g.x[i], g.y[i]);
  bool etwas = false;
  std::int64_t anfang = 0;
  for (std::int32_t e : g.ende) {
    // Contour ends must rise and stay below n. Ends of 3, 2, 7 draw points 0 to 3 and then stop,
    // because 2 lies before the next start, 4; contours already emitted are kept.
    if (e < anfang || e >= n) break;
    EmitContour(punkte, g.flags, anfang, e, a);
    etwas = true;
    anfang = std::int64_t(e) + 1;
  }
  return etwas;
}

// Turns one closed contour into lines and curves. Indices wrap modulo n, so the walk starts at an
// on-curve point and comes back to it. The caller guarantees letzter >= erster, hence n is at
// least 1.
void GlyphBoundsReader::EmitContour(const std::vector<GlyphPunkt>& alle, const std::vector<std::uint8_t>& flags,
                                    std::int64_t erster, std::int64_t letzter, Auftrag& a) const {
  const std::int64_t n = letzter - erster + 1;
  auto Pt = [&](std::int64_t k) { return alle[static_cast<std::size_t>(erster + k % n)]; };
  auto On = [&](std::int64_t k) { return (flags[static_cast<std::size_t>(erster + k % n)] & 0x01) != 0; };
  std::int64_t i = -1;
  for (std::int64_t k = 0; k < n; ++k)
    if (On(k)) {
      i = k;
      break;
    }
  // With no on-curve point at all, the start is the implied point between the last and first
  // control points, which is also where the last curve ends.
  GlyphPunkt start = i >= 0 ? Pt(i) : Mitte(Pt(0), Pt(n - 1));
  a.sink->MoveTo(start.x, start.y);
  GlyphPunkt aktuell = start;
  auto QuadTo = [&](GlyphPunkt p0, GlyphPunkt c, GlyphPunkt p1) {
    if (a.quadratisch) {
      a.quadratisch->QuadraticTo(c.x, c.y, p1.x, p1.y);
      return;
    }
    constexpr double k = 2.0 / 3.0;
    // The same curve raised to a cubic, for sinks without quadratics. From (0,0) over (30,60) to
    // (60,0), the control points become (20,40) and (40,40).
    a.sink->CubicTo(p0.x + k * (c.x - p0.x), p0.y + k * (c.y - p0.y), p1.x + k * (c.x - p1.x), p1.y + k * (c.y - p1.y),
                    p1.x, p1.y);
  };
  for (std::int64_t j = 0; j < n; ++j) {
    std::int64_t k = i >= 0 ? i + 1 + j : j;
    if (On(k)) {
      aktuell = Pt(k);
      a.sink->LineTo(aktuell.x, aktuell.y);
      continue;
    }
    GlyphPunkt ende;
    // The on-curve point ends this curve, so j skips it; otherwise an extra LineTo to the same
    // place would follow. Two control points in a row imply an on-curve point midway between them.
    if (On(k + 1)) {
      ende = Pt(k + 1);
      ++j;
    } else {
      ende = Mitte(Pt(k), Pt(k + 1));
    }
    QuadTo(aktuell, Pt(k), ende);
    aktuell = ende;
  }
}

bool GlyphBoundsReader::FeedComposite(std::int64_t offset, std::int64_t length, Auftrag& a, const Transform& t,
                                      int depth) const {
  bool etwas = false;
  // The component's own placement applies first, then the parent's. A component that returns false
  // does not stop its siblings, and one drawn contour is enough for success.
  for (const Teil& teil : ResolveComponents(offset, length, a, depth))
    etwas |= FeedGlyf(teil.glyph, a, teil.t.Dann(t), depth + 1);
  return etwas;
}

// Reads the component records into placements. A record cut off by the end of the data ends the
// loop, and the components read before it are still returned.
std::vector<GlyphBoundsReader::Teil> GlyphBoundsReader::ResolveComponents(std::int64_t offset, std::int64_t length,
                                                                          Auftrag& a, int depth) const {
  ByteSpan d = font_->FontData();
  const std::int64_t ende = std::min<std::int64_t>(offset + length, static_cast<std::int64_t>(d.size()));
  std::int64_t p = offset + 10;
  std::vector<Teil> teile;
  std::optional<std::vector<GlyphPunkt>> bisher;  // the composite's points, once point matching starts
  std::uint16_t flags = kMore;
  while (flags & kMore) {
    if (p + 4 > ende) break;
    flags = lesen::U16(d, p);
    std::int32_t glyph = lesen::U16(d, p + 2);
    p += 4;
    std::int32_t arg1, arg2;
    // The same two arguments are read both ways, since kXyWerte decides their meaning: byte 0xFF
    // is the offset -1 or the point number 255.
    std::uint32_t punkt1, punkt2;
    if (flags & kWords) {
      if (p + 4 > ende) break;
      arg1 = lesen::S16(d, p);
      arg2 = lesen::S16(d, p + 2);
      punkt1 = lesen::U16(d, p);
      punkt2 = lesen::U16(d, p + 2);
      p += 4;
    } else {
      if (p + 2 > ende) break;
      arg1 = static_cast<std::int8_t>(d[static_cast<std::size_t>(p)]);
      arg2 = static_cast<std::int8_t>(d[static_cast<std::size_t>(p + 1)]);
      punkt1 = d[static_cast<std::size_t>(p)];
      punkt2 = d[static_cast<std::size_t>(p + 1)];
      p += 2;
    }
    Transform t;
    if (flags & kScale) {
      if (p + 2 > ende) break;
      t.a = t.d = F2Dot14(d, p);
      p += 2;
    } else if (flags & kXyScale) {
      if (p + 4 > ende) break;
      t.a = F2Dot14(d, p);
      t.d = F2Dot14(d, p + 2);
      p += 4;
    } else if (flags & kZweiMalZwei) {
      if (p + 8 > ende) break;
      t.a = F2Dot14(d, p);
      t.b = F2Dot14(d, p + 2);
      t.c = F2Dot14(d, p + 4);
      t.d = F2Dot14(d, p + 6);
      p += 8;
    }
    // Counted before point matching, which may decode whole glyphs, and across all nesting levels,
    // so composites that branch widely run into the limit.
    a.Teile();
    if (flags & kXyWerte) {
      t.e = arg1;
      t.f = arg2;
    } else {
      // Built on the first matched component from all earlier ones, then extended after each
      // further component. Composites placed by offsets alone never pay for it.
      if (!bisher) bisher = PunkteDerTeile(teile, a, depth);
      auto eigene = GlyphPoints(glyph, a, depth + 1);
      if (eigene && punkt1 < bisher->size() && punkt2 < eigene->size()) {
        GlyphPunkt ziel = (*bisher)[punkt1], q = (*eigene)[punkt2];
        // Chooses the offset that puts point q exactly on ziel after scaling: with scale 0.5, q =
        // (40,20) and ziel = (100,50), the offset is (80,40). If either number is out of range,
        // the offset stays 0.
        t.e = ziel.x - (t.a * q.x + t.c * q.y);
        t.f = ziel.y - (t.b * q.x + t.d * q.y);
      }
    }
    teile.push_back({t, glyph});
    if (bisher) {
      auto eigene = PunkteDerTeile({teile.back()}, a, depth);
      bisher->insert(bisher->end(), eigene.begin(), eigene.end());
    }
  }
  return teile;
}

// Point numbers run on through the components in order, so the order of teile matters. A component
// whose points can't be read adds none, and the numbers after it move up.
std::vector<GlyphPunkt> GlyphBoundsReader::PunkteDerTeile(const std::vector<Teil>& teile, Auftrag& a, int depth) const {
  std::vector<GlyphPunkt> alle;
  for (const Teil& teil : teile) {
    auto punkte = GlyphPoints(teil.glyph, a, depth + 1);
    if (!punkte) continue;
    for (const auto& q : *punkte) alle.push_back(teil.t.Auf(q.x, q.y));
  }
  return alle;
}

// Returns untransformed points in font units. An empty list means the glyph has no data or does
// not exist; nullopt means nesting too deep or data that does not decode.
std::optional<std::vector<GlyphPunkt>> GlyphBoundsReader::GlyphPoints(std::int32_t glyph, Auftrag& a, int depth) const {
  if (depth > kMaxTiefe) return std::nullopt;
  std::int32_t o, l;
  if (glyph < 0 || glyph >= font_->NumGlyphs() || !font_->TryGlyphLocation(glyph, o, l) || l < 10)
    return std::vector<GlyphPunkt>{};
  ByteSpan d = font_->FontData();
  if (!Innerhalb(d, o, 10)) return std::nullopt;
  std::int32_t konturen = lesen::S16(d, o);
  // ResolveComponents and PunkteDerTeile call back into this method with depth + 1, so the depth
  // check above bounds the recursion.
  if (konturen < 0) return PunkteDerTeile(ResolveComponents(o, l, a, depth), a, depth);
  Einfach g;
  if (!TryDecodeSimple(o, l, konturen, g, a)) return std::nullopt;
  std::vector<GlyphPunkt> punkte(g.x.size());
  for (std::size_t i = 0; i < punkte.size(); ++i) punkte[i] = {double(g.x[i]), double(g.y[i])};
  return punkte;
}

}  // namespace varnek::fonts
