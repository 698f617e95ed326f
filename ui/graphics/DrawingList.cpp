/*
 * Keeps recorded draw commands and works out the rectangle they can paint. While recording,
 * geometries come from a pool that BeginneAufnahme rewinds; Uebernimm then takes the finished
 * command array and raises a change count. Grenzen compares that count with the one its cached
 * result belongs to and calls Berechne only when they differ. Berechne walks the commands once
 * with a stack of transforms, unites the mapped shapes, and answers Unbegrenzt as soon as
 * something cannot be bounded. Its scratch memory belongs to the thread and is reused from call to
 * call.
 */
#include "ui/graphics/DrawingList.h"

#include "basis/Fadeneigen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

namespace varnek::ui {

namespace {

// Maps all four corners, since rotation or shear can make any of them the extreme one, and returns
// the upright box around them. A mirrored {0, 0, 2, 1} with M11 = -1 becomes {-2, 0, 2, 1}.
// Non-finite extremes give nullopt, which Berechne turns into Unbegrenzt.
std::optional<Rect> Lege(const Rect& r, const Matrix& m) {
  const Point a = m.Transform({r.X, r.Y}), b = m.Transform({r.X + r.Width, r.Y}),
              c = m.Transform({r.X, r.Y + r.Height}), d = m.Transform({r.X + r.Width, r.Y + r.Height});
  const double x0 = MinNaN(MinNaN(a.X, b.X), MinNaN(c.X, d.X)), x1 = MaxNaN(MaxNaN(a.X, b.X), MaxNaN(c.X, d.X));
  const double y0 = MinNaN(MinNaN(a.Y, b.Y), MinNaN(c.Y, d.Y)), y1 = MaxNaN(MaxNaN(a.Y, b.Y), MaxNaN(c.Y, d.Y));
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect Weite(const Rect& r, double a) { return {r.X - a, r.Y - a, r.Width + 2 * a, r.Height + 2 * a}; }

Rect Vereinige(const Rect& a, const Rect& b) {
  const double x = std::min(a.X, b.X), y = std::min(a.Y, b.Y);
  return {x, y, std::max(a.X + a.Width, b.X + b.Width) - x, std::max(a.Y + a.Height, b.Y + b.Height) - y};
}

// How far a pen stroked in device space reaches in the list's space, per unit of thickness.
double Streckungsverhaeltnis(const Matrix& m) {
  // With s1 >= s2 the singular values of the matrix, d is s1 * s2 and q is s1² + s2².
  const double d = std::fabs(m.M11 * m.M22 - m.M12 * m.M21);
  const double q = m.M11 * m.M11 + m.M12 * m.M12 + m.M21 * m.M21 + m.M22 * m.M22;
  if (d > 0 && std::isfinite(q)) {
    // The roots are s1 + s2 and s1 - s2, so half their difference is s2, the weakest stretch.
    // Rounding can push q - 2d just below zero under a uniform scale, hence the clamp. Scaling by
    // (4, 1) gives d = 4, q = 17, roots 5 and 3, sigma 1 and a result of 2; a uniform scale gives
    // 1.
    const double sigma = (std::sqrt(std::max(0.0, q + 2 * d)) - std::sqrt(std::max(0.0, q - 2 * d))) * 0.5;
    if (sigma > 0) return std::sqrt(d) / sigma;
  }
  return INFINITY;
}

// What one glyph of one face at one size contributes to bounds. A text repeats few glyphs many
// times, and each question to the face costs a look-up under its lock.
struct Glyphenwissen {
  // Ebenen records only that the glyph has colour layers, not the layers themselves; Grenzen is
  // filled for Umriss alone.
  enum Art : std::uint8_t { Ebenen, Bild, Umriss, Nichts };
  std::uint64_t Rechnung = 0;  // the bounds computation that filled the entry; 0 never
  const IGlyphTypeface* Schrift = nullptr;
  double Groesse = 0;
  std::int32_t Glyphe = 0;
  Art Was = Nichts;
  Rect Grenzen;
};

// Scratch storage per thread, so bounds of lists cost no allocation once warm.
struct Notizen {
  std::vector<Matrix> stapel;
  std::vector<Farbebene> ebenen;
  // Valid only within one computation: a face may be freed and its address reused after it.
  std::array<Glyphenwissen, 512> glyphen{};
  std::uint64_t rechnung = 0;
  Notizen() {
    stapel.reserve(16);
    ebenen.reserve(4);
  }
};

Notizen& Notiz() { return basis::Fadeneigen<Notizen>(); }

}  // namespace

// befehle_ is declared before anzahl_ in the class, so it is initialised first and the size is
// read from the filled member. Swapping the declarations would break this.
DrawingList::DrawingList(std::vector<DrawingCommand> befehle)
    : befehle_(std::move(befehle)), anzahl_(static_cast<std::int32_t>(befehle_.size())) {}

const std::shared_ptr<const DrawingList>& DrawingList::Leer() {
  static const std::shared_ptr<const DrawingList> leer =
      std::make_shared<const DrawingList>(std::vector<DrawingCommand>{});
  return leer;
}

// Slots are handed out in order, so a recording that asks for the same forms in the same order
// finds a match in each slot. A slot of another form gets a new geometry. The returned reference
// points into the pool, and a later call that grows it (0, 4, 8, 16 slots) invalidates it.
const std::shared_ptr<PathGeometry>& DrawingList::EigeneGeometrie(Form form) {
  if (static_cast<std::size_t>(belegt_) == geometrien_.size())
    geometrien_.resize(std::max<std::size_t>(4, 2 * geometrien_.size()));
  auto& eintrag = geometrien_[static_cast<std::size_t>(belegt_)];
  if (!eintrag || !eintrag->IstForm(form)) eintrag = PathGeometry::Eigene(form);
  ++belegt_;
  return eintrag;
}

void DrawingList::Uebernimm(std::vector<DrawingCommand>& befehle) {
  ++aenderungen_;
  // Read before any swap, because afterwards `befehle` may hold the list's previous commands.
  const std::size_t n = befehle.size();
  if (befehle_.capacity() >= befehle.capacity()) {
    befehle_.swap(befehle);
  } else if (befehle_.capacity() >= n) {
    // Moved, not copied: copies would count every reference up now and down at the clear.
    befehle_.assign(std::make_move_iterator(befehle.begin()), std::make_move_iterator(befehle.end()));
  } else {
    // Too small: the list takes the recording's array and the recorder new room as large, so
    // that the next refill swaps; nothing is moved.
    std::vector<DrawingCommand> frisch;
    // Reserving the recorder's full capacity, not just n, is what lets the capacity test above
    // succeed next time. With a list of room 4 and a recorder of room 64, 40 commands end up here,
    // while 3 would have been moved.
    frisch.reserve(befehle.capacity());
    befehle_.swap(befehle);
    befehle.swap(frisch);
  }
  // After a swap this destroys the commands of the previous recording and drops their references,
  // yet keeps the array's room for the recorder.
  befehle.clear();
  anzahl_ = static_cast<std::int32_t>(n);
}

Rect DrawingList::Grenzen() const {
  // The cache mark starts at -1 and the change count at 0, so the first call computes even if the
  // list was never refilled.
  if (grenzenBei_ != aenderungen_) {
    grenzenWert_ = Berechne(Commands());
    grenzenBei_ = aenderungen_;
  }
  return grenzenWert_;
}

// Clips and opacity do not shrink the result, so it may be larger than what is finally visible.
Rect DrawingList::Berechne(std::span<const DrawingCommand> befehle) {
  using K = DrawingCommandKind;
  Notizen& notiz = Notiz();
  const std::uint64_t rechnung = ++notiz.rechnung;
  auto& stapel = notiz.stapel;
  // An earlier computation may have returned midway or seen pushes without a Pop, so leftovers are
  // possible here.
  stapel.clear();
  Matrix jetzt = Matrix::Identity;
  // An empty start rectangle would pull the union to the origin: a lone {50, 50, 10, 10} would
  // come out as {0, 0, 60, 60}.
  bool hat = false;
  Rect vereint{};
  auto nimm = [&](const Rect& d) {
    vereint = hat ? Vereinige(vereint, d) : d;
    hat = true;
  };
  auto positiv = [](const Rect& d) { return d.Width > 0 && d.Height > 0; };

  for (const DrawingCommand& b : befehle) {
    switch (b.Kind) {
      case K::PushTransform:
        stapel.push_back(jetzt);
        // The inner transform applies first. Inside a translation by 10, a pushed scale of 2 takes
        // x = 1 to 12.
        jetzt = b.Transform * jetzt;
        break;
      case K::PushClip:
      case K::PushOpacity:
      case K::PushBlendMode:
      // These leave the transform alone but still push it, because Pop does not know which kind of
      // push it closes.
      case K::PushOpacityMask: stapel.push_back(jetzt); break;
      case K::Pop:
        // A surplus Pop is ignored and the current transform stays.
        if (!stapel.empty()) {
          jetzt = stapel.back();
          stapel.pop_back();
        }
        break;
      case K::DrawGeometry: {
        const bool stift = b.Pen && b.Pen->Thickness() > 0;
        if ((!b.Brush && !stift) || !b.Geometry) break;
        Rect r = b.Geometry->Bounds();
        if (stift) {
          const double k = Streckungsverhaeltnis(jetzt);
          // A transform that flattens the plane, or a non-finite one, leaves no finite reach for
          // the pen.
          if (!std::isfinite(k)) return Unbegrenzt;
          // A mitred corner reaches half the thickness times the miter limit; the floor of √2
          // covers the corner of a square end. Thickness 1.5 with limit 10 and k = 1 widens each
          // side by 7.5. The widening precedes the mapping, so k converts it to list units.
          r = Weite(r, b.Pen->Thickness() * 0.5 * std::max(std::sqrt(2.0), b.Pen->MiterLimit()) * k);
        }
        const auto d = Lege(r, jetzt);
        if (!d) return Unbegrenzt;
        // A bare fill without area adds nothing, whereas a shape with a pen counts even when it is
        // flat.
        if (positiv(*d) || b.Pen) nimm(*d);
        break;
      }
      case K::DrawImage: {
        if (!b.Geometry) break;
        const auto d = Lege(b.Geometry->Bounds(), jetzt);
        if (!d) return Unbegrenzt;
        nimm(*d);
        break;
      }
      case K::DrawGlyphRun: {
        if (!b.GlyphRun || !b.GlyphRun->Typeface()) break;
        const GlyphRun& lauf = *b.GlyphRun;
        const IGlyphTypeface& schrift = *lauf.Typeface();
        const double einheiten = schrift.EinheitenJeEm();
        // Written as a negation so that NaN is skipped too, along with zero, which would divide by
        // zero below.
        if (!(einheiten > 0)) break;
        const double s = lauf.EmSize() / einheiten;
        // Without rotation or shear the corners need no full transform; finite values only, so
        // the dropped terms are exact zeros and the bounds come out as the full transform's.
        const bool achsentreu = jetzt.M12 == 0 && jetzt.M21 == 0 && std::isfinite(jetzt.M11) &&
                                std::isfinite(jetzt.M22) && std::isfinite(jetzt.OffsetX) &&
                                std::isfinite(jetzt.OffsetY) && std::isfinite(s);
        const double sx = s * jetzt.M11, sy = -s * jetzt.M22;
        for (std::int32_t i = 0; i < lauf.Count(); ++i) {
          const std::int32_t glyphe = lauf.Glyphs()[static_cast<std::size_t>(i)];
          const Point pos = lauf.Positions()[static_cast<std::size_t>(i)];
          // Scales font units to the em size and flips y, then moves the glyph to its place in the
          // run.
          const Matrix g{s, 0, 0, -s, lauf.Origin().X + pos.X, lauf.Origin().Y + pos.Y};
          Glyphenwissen* schnell = nullptr;
          if (achsentreu && std::isfinite(g.OffsetX) && std::isfinite(g.OffsetY)) {
            // The cast keeps the index non-negative. Glyphs 3 and 515 share a slot, so the whole
            // key is compared and the later one simply replaces the earlier.
            Glyphenwissen& w = notiz.glyphen[static_cast<std::uint32_t>(glyphe) % notiz.glyphen.size()];
            if (w.Rechnung == rechnung && w.Schrift == &schrift && w.Glyphe == glyphe && w.Groesse == lauf.EmSize() &&
                (w.Was == Glyphenwissen::Nichts || w.Was == Glyphenwissen::Umriss))
              schnell = &w;
          }
          if (schnell) {
            if (schnell->Was == Glyphenwissen::Nichts) continue;
            const Rect& r = schnell->Grenzen;
            if (std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height)) {
              const double ox = g.OffsetX * jetzt.M11 + jetzt.OffsetX, oy = g.OffsetY * jetzt.M22 + jetzt.OffsetY;
              // sy is normally negative, so the corners can arrive swapped and are sorted below.
              // With sy = -0.012, y from 100 to 700 becomes -1.2 to -8.4 before the offset.
              const double xa = r.X * sx + ox, xb = (r.X + r.Width) * sx + ox;
              const double ya = r.Y * sy + oy, yb = (r.Y + r.Height) * sy + oy;
              // On overflow nothing is taken here; the full path below repeats the work and
              // reports Unbegrenzt.
              if (std::isfinite(xa) && std::isfinite(xb) && std::isfinite(ya) && std::isfinite(yb)) {
                const double x0 = std::min(xa, xb), y0 = std::min(ya, yb);
                const Rect d{x0, y0, std::max(xa, xb) - x0, std::max(ya, yb) - y0};
                if (positiv(d)) nimm(d);
                continue;
              }
            }
          }
          const Matrix t = g * jetzt;
          Glyphenwissen& w = notiz.glyphen[static_cast<std::uint32_t>(glyphe) % notiz.glyphen.size()];
          if (w.Rechnung != rechnung || w.Schrift != &schrift || w.Glyphe != glyphe || !(w.Groesse == lauf.EmSize())) {
            // The key is stored with Nichts first, so a glyph that yields nothing is remembered as
            // well and not asked for again.
            w = Glyphenwissen{rechnung, &schrift, lauf.EmSize(), glyphe, Glyphenwissen::Nichts, Rect{}};
            notiz.ebenen.clear();
            Farbbild bild;
            std::shared_ptr<const PathGeometry> umriss;
            if (schrift.TryGetFarbebenen(glyphe, notiz.ebenen) && !notiz.ebenen.empty()) {
              w.Was = Glyphenwissen::Ebenen;
            } else if (schrift.TryGetFarbbild(glyphe, lauf.EmSize(), bild)) {
              w.Was = Glyphenwissen::Bild;
            } else if (schrift.TryGetGlyphOutline(glyphe, umriss) && umriss) {
              w.Was = Glyphenwissen::Umriss;
              w.Grenzen = umriss->Bounds();
            }
          } else if (w.Was == Glyphenwissen::Ebenen) {
            notiz.ebenen.clear();
            // The shared layer vector may hold another glyph's layers by now, so a hit must fetch
            // them again.
            schrift.TryGetFarbebenen(glyphe, notiz.ebenen);
          }
          switch (w.Was) {
            case Glyphenwissen::Ebenen:
              for (const Farbebene& e : notiz.ebenen) {
                if (!e.Umriss) continue;
                const auto d = Lege(e.Umriss->Bounds(), e.Transform * t);
                if (!d) return Unbegrenzt;
                nimm(*d);
              }
              break;
            // One bitmap glyph makes the whole list unbounded, whatever was united so far.
            case Glyphenwissen::Bild: return Unbegrenzt;
            case Glyphenwissen::Umriss: {
              const auto d = Lege(w.Grenzen, t);
              if (!d) return Unbegrenzt;
              if (positiv(*d)) nimm(*d);
              break;
            }
            case Glyphenwissen::Nichts: break;
          }
        }
        notiz.ebenen.clear();
        break;
      }
      default: break;
    }
  }
  return hat ? vereint : Rect{};
}

}  // namespace varnek::ui
