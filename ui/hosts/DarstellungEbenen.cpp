// The renderer's scroll layers: which viewers get pixels within the budget, how a layer follows
// its content, and how a pure scroll becomes a pixel move of the window.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/core/UIElement.h"
#include "ui/hosts/Darstellung.h"

namespace varnek::ui {

namespace {

// Bound on a layer's window position in device pixels. Clamping to it keeps the cast to 32-bit
// integers defined and leaves headroom for adding a width or height afterwards.
constexpr double Grenze = 1048576;

bool Ganz(double v) { return std::fabs(v - std::nearbyint(v)) <= 1e-6; }

// The negated comparison sends NaN to 0 together with zero and negative values. Large values stop
// at the biggest 32-bit integer instead of overflowing the cast.
std::int32_t Saettige(double v) {
  if (!(v > 0)) return 0;
  return v >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(v);
}

// A layer without a bitmap costs nothing in the budget. The width is widened first so that the
// product is formed in 64 bits.
std::int64_t Bildflaeche(const Verschiebeebene& e) {
  return e.Bild() ? static_cast<std::int64_t>(e.Bild()->Breite()) * e.Bild()->Hoehe() : 0;
}

// `und` starts with the alpha bits alone, so ANDing whole pixels ignores colour and loses a bit as
// soon as one alpha is below 255. The test after each row ends the scan early. `r` must lie inside
// the surface, since nothing is clipped here; an empty `r` counts as opaque.
bool Deckend(const PixelFlaeche& f, const PixelRechteck& r) {
  const std::uint32_t* p = f.Pixel().data();
  const std::size_t breite = static_cast<std::size_t>(f.Breite());
  std::uint32_t und = 0xFF000000u;
  for (std::int32_t y = 0; y < r.Hoehe; ++y) {
    const std::uint32_t* zeile = p + static_cast<std::size_t>(r.Y + y) * breite + static_cast<std::size_t>(r.X);
    for (std::int32_t x = 0; x < r.Breite; ++x) und &= zeile[x];
    if (und != 0xFF000000u) return false;
  }
  return true;
}

}  // namespace

bool Darstellung::IstKandidat(const Verschiebeebene* e) const {
  for (const auto& k : kandidaten_)
    if (k.get() == e) return true;
  return false;
}

// Compares addresses and never dereferences `e`, so MerkeStaende can ask about the layer of an old
// state without needing that layer to exist.
bool Darstellung::IstGeschichtet(const Verschiebeebene* e) const {
  for (const auto& k : geschichtet_)
    if (k.get() == e) return true;
  return false;
}

// Decides whether a viewer may own a pixel surface and how large it must be. A failed condition
// answers the default result, not eligible with size 0 by 0, which OrdneEbenen then treats as a
// need of zero pixels.
Darstellung::Eignungsergebnis Darstellung::Eignung(Visual& viewer, IEbenentraeger& traeger, Verschiebeebene& ebene,
                                                   double s) const {
  Visual* inhalt = traeger.EbenenInhalt();
  if (!inhalt) return {};
  const Matrix zurWurzel = viewer.LokalZuWurzel();
  if (!NurVerschoben(zurWurzel) || !NurVerschoben(inhalt->LokalZuEltern())) return {};
  if (!traeger.EbeneMoeglich()) return {};
  // The viewer's corner must land on a whole device pixel. Otherwise the layer's pixel grid and
  // the window's would not coincide, and shifting window pixels could not match a fresh drawing.
  if (!Ganz(zurWurzel.OffsetX * s) || !Ganz(zurWurzel.OffsetY * s)) return {};
  // Partly covered edge pixels count, so a width of 33.4 at scale 1.5 is 50.1 and becomes 51.
  // Subtracting 1e-6 keeps a product such as 150.0000001 from growing to 151.
  const double w = std::ceil(viewer.Lage().Width * s - 1e-6), h = std::ceil(viewer.Lage().Height * s - 1e-6);
  // Written as negated comparisons so that NaN sizes are refused as well. The area limit is
  // checked in floating point, before the sizes are narrowed to integers.
  if (!(w >= 32 && h >= 32) || !(w * h <= static_cast<double>(HoechstePixel))) return {};
  for (const DrawingCommand& b : ebene.Liste()->Commands())
    if (b.Kind == DrawingCommandKind::PushBlendMode || b.Kind == DrawingCommandKind::PushOpacityMask) return {};
  return {true, Saettige(w), Saettige(h)};
}

// Tells a viewer that was merely culled from one that is really gone. It holds only if the last
// recording skipped something and the chain up to the root is visible with non-zero opacity; a
// hidden or detached viewer answers false, and OrdneEbenen then releases its layer.
bool Darstellung::Ausgelassen(const Visual& viewer) const {
  if (!gekappt_) return false;
  const Visual* v = &viewer;
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
    if (v->Visibility() != Visibility::Visible || !(v->Opacity() > 0)) return false;
    if (v == wurzel_.get()) return true;
  }
  return false;
}

// Hands out surfaces in two passes: first it releases layers that are neither recorded nor merely
// culled, then it walks the candidates in order and grants pixels while the budget lasts. Answers
// whether a candidate's bitmap appeared, vanished or was replaced.
bool Darstellung::OrdneEbenen(double s) {
  // Runs backwards so that erasing an entry does not move the ones still to be visited.
  for (std::size_t i = geschichtet_.size(); i-- > 0;) {
    Verschiebeebene& e = *geschichtet_[i];
    const Visual* viewer = e.Besitzer();
    const bool behalten = viewer && e.Bild() && (IstKandidat(&e) || Ausgelassen(*viewer));
    if (!behalten) {
      e.GibFrei();
      geschichtet_.erase(geschichtet_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The layers together may hold about as many pixels as the window. At 360 by 240 that is 86400,
  // and a kept layer of 300 by 200 leaves 26400.
  std::int64_t budget = static_cast<std::int64_t>(flaeche_->Breite()) * flaeche_->Hoehe();
  for (const auto& e : geschichtet_) budget -= Bildflaeche(*e);

  vorherBilder_.clear();
  for (const auto& k : kandidaten_) vorherBilder_.push_back(k->Bild().get());
  for (const auto& k : kandidaten_) {
    Verschiebeebene& e = *k;
    Visual* viewer = e.Besitzer();
    IEbenentraeger* traeger = e.Traeger();
    // The carrier may meanwhile use a different layer; this one then takes no part in the
    // distribution.
    if (!viewer || !traeger || traeger->Ebene() != &e) continue;
    const bool geschichtet = IstGeschichtet(&e);
    // Gives back the layer's own share before testing its new need. Without this the 300 by 200
    // layer above would compete with itself for the remaining 26400 pixels and lose its surface.
    if (geschichtet) budget += Bildflaeche(e);
    const Eignungsergebnis g = Eignung(*viewer, *traeger, e, s);
    const std::int64_t bedarf = static_cast<std::int64_t>(g.Breite) * g.Hoehe;
    if (g.Geeignet && budget >= bedarf) {
      budget -= bedarf;
      // A surface of the right size and scale is kept with its pixels, so a steady frame allocates
      // nothing here.
      if (!e.Bild() || e.Bild()->Breite() != g.Breite || e.Bild()->Hoehe() != g.Hoehe || e.Skalierung() != s) {
        e.SetzeFlaeche(g.Breite, g.Hoehe, s);
        // The remembered opacity and window position describe the replaced surface. Left in place,
        // they could allow a window move based on pixels that no longer exist.
        std::erase_if(staende_, [&](const Ebenenstand& st) { return st.Ebene == &e; });
      }
      if (!geschichtet) geschichtet_.push_back(k);
    } else {
      e.GibFrei();
      if (geschichtet) geschichtet_.erase(std::find(geschichtet_.begin(), geschichtet_.end(), k));
    }
  }
  bool geaendert = false;
  // Compares by index, which relies on kandidaten_ not changing since vorherBilder_ was filled.
  for (std::size_t i = 0; i < kandidaten_.size(); ++i)
    if (kandidaten_[i]->Bild().get() != vorherBilder_[i]) geaendert = true;
  return geaendert;
}

// Brings each layer's pixels up to its content: an invalid layer is redrawn whole, a scrolled one
// is shifted and gets its exposed strips, and dirty regions are added to that. Along the way it
// picks the scroll that BereiteFensterzugVor may turn into a window move.
void Darstellung::FuehreEbenenNach(double s) {
  // Cleared first, so that a frame without a scroll cannot reuse the move of an earlier one.
  kandidat_ = Verschiebung{};
  kandidatEbene_ = nullptr;
  kandidatZahl_ = 0;
  for (const auto& zeiger : geschichtet_) {
    Verschiebeebene& e = *zeiger;
    Visual* viewer = e.Besitzer();
    IEbenentraeger* traeger = e.Traeger();
    if (!viewer || !traeger || !traeger->EbenenInhalt() || !e.Flaeche()) continue;
    PixelFlaeche& flaeche = *e.Flaeche();
    const std::int32_t w = flaeche.Breite(), h = flaeche.Hoehe();
    const PixelRechteck ganz{0, 0, w, h};
    const Point o = traeger->EbenenUrsprung();
    std::int32_t n = 0;
    // Stays true only while parts of the surface are kept; a whole redraw already covers the dirty
    // regions.
    bool schmutz = true;
    if (!e.Gueltig()) {
      ebenenBereiche_[0] = ganz;
      n = 1;
      schmutz = false;
    } else if (!(o == e.LetzterUrsprung())) {
      // The origin is the content's position inside the viewer. If it goes from -36 to -46 at
      // scale 1.5, dy is 15: the pixels move up by 15 rows and the bottom 15 rows are exposed.
      const double dx = (e.LetzterUrsprung().X - o.X) * s, dy = (e.LetzterUrsprung().Y - o.Y) * s;
      const double ex = std::nearbyint(dx), fy = std::nearbyint(dy);
      // A fractional shift cannot be done by copying pixels, and one as large as the surface
      // leaves nothing to keep; both fall back to a whole redraw. The check also keeps the casts
      // below in range.
      if (!Ganz(dx) || !Ganz(dy) || !(std::fabs(ex) < w) || !(std::fabs(fy) < h)) {
        ebenenBereiche_[0] = ganz;
        n = 1;
        schmutz = false;
      } else {
        const std::int32_t ei = static_cast<std::int32_t>(ex), fi = static_cast<std::int32_t>(fy);
        // Must come before the rasterising below, which fills the strips that the shift leaves
        // with stale pixels.
        Verschiebe(flaeche, -ei, -fi);
        const Matrix m = viewer->LokalZuWurzel();
        const PixelRechteck schirm = PixelRechteck{static_cast<std::int32_t>(std::nearbyint(s * m.OffsetX)),
                                                   static_cast<std::int32_t>(std::nearbyint(s * m.OffsetY)), w, h}
                                         .Schnitt(flaeche_->Gesamt());
        // One window move per frame: the scrolled layer with the largest visible area wins, and on
        // a tie the earlier one stays.
        if (!schirm.IstLeer() &&
            (!kandidat_.Da || static_cast<std::int64_t>(schirm.Breite) * schirm.Hoehe >
                                  static_cast<std::int64_t>(kandidat_.Bereich.Breite) * kandidat_.Bereich.Hoehe)) {
          kandidat_ = Verschiebung{true, -ei, -fi, schirm};
          kandidatEbene_ = &e;
        }
        // A diagonal scroll yields a horizontal and a vertical strip. They overlap in a corner,
        // which is drawn and counted twice.
        if (fi > 0) ebenenBereiche_[static_cast<std::size_t>(n++)] = {0, h - fi, w, fi};
        if (fi < 0) ebenenBereiche_[static_cast<std::size_t>(n++)] = {0, 0, w, -fi};
        if (ei > 0) ebenenBereiche_[static_cast<std::size_t>(n++)] = {w - ei, 0, ei, h};
        if (ei < 0) ebenenBereiche_[static_cast<std::size_t>(n++)] = {0, 0, -ei, h};
      }
    }
    if (schmutz) {
      for (const Rect& d : e.Schmutz().Bereiche()) {
        // Dirty rectangles are in content coordinates. Adding the new origin, not the last one,
        // puts them where the content lies after the shift.
        const PixelRechteck p = InPixel(Rect{d.X + o.X, d.Y + o.Y, d.Width, d.Height}, s).Schnitt(ganz);
        if (!p.IstLeer() && n < static_cast<std::int32_t>(ebenenBereiche_.size()))
          ebenenBereiche_[static_cast<std::size_t>(n++)] = p;
      }
    }
    e.Schmutz().Leere();
    // Marked invalid until the pixels are complete: if rasterising throws, the next frame finds
    // the layer invalid and redraws it whole.
    e.SetGueltig(false);
    Ebenenstand* stand = Stand(&e);
    if (!stand) stand = &NeuerStand(&e);
    bool ganzNeu = false;
    for (std::int32_t i = 0; i < n; ++i) {
      const PixelRechteck& b = ebenenBereiche_[static_cast<std::size_t>(i)];
      // The ground 0 is fully transparent, so places the content does not cover stay transparent
      // and Deckend can detect them.
      rasterisierer_.ZeichneGrundiert(*e.Liste(), flaeche, s, b, 0);
      zaehler_.Ebenenpixel += static_cast<std::uint64_t>(b.Breite) * static_cast<std::uint64_t>(b.Hoehe);
      ganzNeu = ganzNeu || b == ganz;
    }
    // Only a whole redraw can make a layer opaque again; afterwards the redrawn parts decide.
    if (ganzNeu) {
      stand->Deckend = Deckend(flaeche, ganz);
    } else {
      for (std::int32_t i = 0; i < n && stand->Deckend; ++i)
        stand->Deckend = Deckend(flaeche, ebenenBereiche_[static_cast<std::size_t>(i)]);
    }
    // ebenenBereiche_ is reused by the next layer, so the candidate's regions are copied out for
    // ZeichneFensterzug. A later, larger candidate overwrites the copy.
    if (kandidatEbene_ == &e) {
      std::copy(ebenenBereiche_.begin(), ebenenBereiche_.begin() + n, kandidatBereiche_.begin());
      kandidatZahl_ = n;
    }
    e.SetLetzterUrsprung(o);
    e.SetGueltig(true);
    // The surface's area in content coordinates: with an origin of -46 it starts at y 46.
    e.SetGueltigerBereich(Rect{-o.X, -o.Y, viewer->Lage().Width, viewer->Lage().Height});
  }
}

void Darstellung::GibEbenenFrei() {
  for (const auto& e : geschichtet_) e->GibFrei();
  geschichtet_.clear();
}

// Keeps the surfaces and drops only the trust in their pixels; the next FuehreEbenenNach redraws
// them whole without allocating.
void Darstellung::MarkiereEbenenUngueltig() {
  for (const auto& e : geschichtet_) e->SetGueltig(false);
}

// Must run before the frame is rasterised, while the surface still holds what the window shows.
// `r` has to lie inside the surface, since nothing is clipped here.
void Darstellung::BereiteSeiteVor(const PixelRechteck& r, std::int32_t dx, std::int32_t dy) {
  if (!seite_ || seite_->Breite() != r.Breite || seite_->Hoehe() != r.Hoehe)
    seite_ = std::make_shared<PixelFlaeche>(r.Breite, r.Hoehe);
  // The copy and the shift in one pass: each page row takes the moved part from the row it moves
  // from and keeps its own pixels where nothing moves onto it, as Verschiebe on the copy would.
  const std::uint32_t* quelle = flaeche_->Pixel().data();
  std::uint32_t* ziel = seite_->Pixel().data();
  const std::size_t fb = static_cast<std::size_t>(flaeche_->Breite()), rb = static_cast<std::size_t>(r.Breite);
  const std::int64_t adx = std::abs(static_cast<std::int64_t>(dx)), ady = std::abs(static_cast<std::int64_t>(dy));
  // The same condition under which Verschiebe moves anything. If it fails, the page becomes a
  // plain copy of `r`.
  const bool schiebt = adx < r.Breite && ady < r.Hoehe && (dx != 0 || dy != 0);
  const std::int32_t vonX = std::max(-dx, 0), nachX = std::max(dx, 0);
  const std::int32_t breit = r.Breite - static_cast<std::int32_t>(adx);
  // Copies page columns x0 up to but excluding x1 of row `y`, reading from column `von` of row
  // `vonY`, both relative to `r`. An empty range does nothing, so callers need not test for
  // missing edges.
  const auto kopiere = [&](std::int32_t y, std::int32_t vonY, std::int32_t x0, std::int32_t x1, std::int32_t von) {
    if (x0 < x1)
      std::memcpy(ziel + static_cast<std::size_t>(y) * rb + static_cast<std::size_t>(x0),
                  quelle + static_cast<std::size_t>(r.Y + vonY) * fb + static_cast<std::size_t>(r.X + von),
                  static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
  };
  for (std::int32_t y = 0; y < r.Hoehe; ++y) {
    const std::int32_t vonY = y - dy;
    // No row moves onto this one, so it keeps its own pixels. With dy = -10 and 100 rows, rows 0
    // to 89 come from rows 10 to 99, and the last ten end up here.
    if (!schiebt || vonY < 0 || vonY >= r.Hoehe) {
      kopiere(y, y, 0, r.Breite, 0);
      continue;
    }
    // Left edge, moved middle, right edge. With dx = 15 the first 15 columns stay and the right
    // edge is empty; with dx = -15 it is the other way round.
    kopiere(y, y, 0, nachX, 0);
    kopiere(y, vonY, nachX, nachX + breit, vonX);
    kopiere(y, y, nachX + breit, r.Breite, nachX + breit);
  }
}

// Compares the finished surface with the page, so it needs a preceding BereiteSeiteVor with the
// same `r` and shift. It fills ausgabe_ and publishes the move that the window has to make before
// presenting.
std::int32_t Darstellung::MeldeNachVerschiebung(const PixelRechteck& u, const PixelRechteck& r, std::int32_t dx,
                                                std::int32_t dy) {
  std::array<PixelRechteck, 4> aussen{};
  std::int32_t na = 0;
  // Splits `u` around `r` into bands above and below at full width and pieces to the left and
  // right, so none overlap. For u = {0, 0, 360, 240} and r = {20, 30, 200, 100} the heights are 30
  // and 110 and the side widths 20 and 140.
  const PixelRechteck teile[4] = {
      {u.X, u.Y, u.Breite, r.Y - u.Y},
      {u.X, r.Y + r.Hoehe, u.Breite, u.Y + u.Hoehe - r.Y - r.Hoehe},
      {u.X, r.Y, r.X - u.X, r.Hoehe},
      {r.X + r.Breite, r.Y, u.X + u.Breite - r.X - r.Breite, r.Hoehe},
  };
  for (const PixelRechteck& t : teile)
    if (t.Breite > 0 && t.Hoehe > 0) aussen[static_cast<std::size_t>(na++)] = t;

  laeufe_.clear();
  const std::uint32_t* neu = flaeche_->Pixel().data();
  const std::uint32_t* alt = seite_->Pixel().data();
  const std::size_t fb = static_cast<std::size_t>(flaeche_->Breite()), rb = static_cast<std::size_t>(r.Breite);
  bool offen = false;
  std::int32_t anfang = 0, links = 0, rechts = 0;
  // Goes one step past the last row: there `anders` stays false, which closes a run that reaches
  // the bottom.
  for (std::int32_t y = 0; y <= r.Hoehe; ++y) {
    bool anders = false;
    std::int32_t t = 0, v = 0;
    if (y < r.Hoehe) {
      const std::uint32_t* a = neu + static_cast<std::size_t>(r.Y + y) * fb + static_cast<std::size_t>(r.X);
      const std::uint32_t* b = alt + static_cast<std::size_t>(y) * rb;
      // The row comparison is also what lets the two column scans end: they look for a difference
      // that is known to exist.
      if (std::memcmp(a, b, rb * sizeof(std::uint32_t)) != 0) {
        anders = true;
        while (a[t] == b[t]) ++t;
        v = r.Breite - 1;
        while (a[v] == b[v]) --v;
      }
    }
    if (anders) {
      if (!offen) {
        offen = true;
        anfang = y;
        links = t;
        rechts = v;
      } else {
        // The run's columns grow to the union of its rows. If rows 5 to 7 differ in columns
        // 10..20, 12..30 and 8..9, the result starts at column 8, row 5 and is 23 wide and 3 high.
        links = std::min(links, t);
        rechts = std::max(rechts, v);
      }
    } else if (offen) {
      offen = false;
      laeufe_.push_back({r.X + links, r.Y + anfang, rechts - links + 1, y - anfang});
    }
  }
  // Too many runs are reduced by joining the two neighbours with the smallest gap between them,
  // the upper pair on a tie. The joined rectangle also presents unchanged pixels in between, which
  // costs time but shows nothing wrong.
  while (laeufe_.size() > static_cast<std::size_t>(HoechsteLaeufe)) {
    std::size_t beste = 0;
    std::int64_t luecke = 0;
    for (std::size_t i = 0; i + 1 < laeufe_.size(); ++i) {
      const std::int64_t l = static_cast<std::int64_t>(laeufe_[i + 1].Y) - (laeufe_[i].Y + laeufe_[i].Hoehe);
      if (i == 0 || l < luecke) {
        beste = i;
        luecke = l;
      }
    }
    const PixelRechteck& a = laeufe_[beste];
    const PixelRechteck& b = laeufe_[beste + 1];
    const std::int32_t x = std::min(a.X, b.X);
    // Computed completely before the assignment, because `a` and `b` refer into the vector that is
    // changed next.
    const PixelRechteck m{x, a.Y, std::max(a.X + a.Breite, b.X + b.Breite) - x, b.Y + b.Hoehe - a.Y};
    laeufe_[beste] = m;
    laeufe_.erase(laeufe_.begin() + static_cast<std::ptrdiff_t>(beste) + 1);
  }
  const std::int32_t n = na + static_cast<std::int32_t>(laeufe_.size());
  // Grows once to the largest possible number, 4 outer parts plus 12 runs, so later frames need no
  // further allocation.
  if (ausgabe_.size() < static_cast<std::size_t>(n)) ausgabe_.resize(static_cast<std::size_t>(4 + HoechsteLaeufe));
  std::copy(aussen.begin(), aussen.begin() + na, ausgabe_.begin());
  std::copy(laeufe_.begin(), laeufe_.end(), ausgabe_.begin() + na);
  ausgabeZahl_ = n;
  vorbereitet_ = Verschiebung{true, dx, dy, r};
  return n;
}

// --- the window move ------------------------------------------------------------------------

void Darstellung::Verschiebe(PixelFlaeche& flaeche, const PixelRechteck& bereich, std::int32_t dx, std::int32_t dy) {
  const PixelRechteck r = bereich.Schnitt(flaeche.Gesamt());
  const std::int64_t adx = std::abs(static_cast<std::int64_t>(dx)), ady = std::abs(static_cast<std::int64_t>(dy));
  // A shift of zero, or one that leaves no overlap, keeps the pixels as they are; the caller
  // redraws what is exposed.
  if (r.IstLeer() || adx >= r.Breite || ady >= r.Hoehe || (dx == 0 && dy == 0)) return;
  std::uint32_t* p = flaeche.Pixel().data();
  const std::size_t breite = static_cast<std::size_t>(flaeche.Breite());
  const std::int32_t w = r.Breite - static_cast<std::int32_t>(adx), h = r.Hoehe - static_cast<std::int32_t>(ady);
  const std::size_t vonX = static_cast<std::size_t>(r.X + std::max(0, -dx));
  const std::size_t nachX = static_cast<std::size_t>(r.X + std::max(0, dx));
  // Source and target share a row when dy is 0 and may then overlap, hence memmove.
  const auto zeile = [&](std::int32_t i) {
    const std::size_t von = static_cast<std::size_t>(r.Y + std::max(0, -dy) + i);
    const std::size_t nach = static_cast<std::size_t>(r.Y + std::max(0, dy) + i);
    std::memmove(p + nach * breite + nachX, p + von * breite + vonX,
                 static_cast<std::size_t>(w) * sizeof(std::uint32_t));
  };
  // Moving down copies from the bottom row upwards and moving up from the top row downwards. The
  // other order would overwrite rows before they were read.
  if (dy > 0) {
    for (std::int32_t i = h - 1; i >= 0; --i) zeile(i);
  } else {
    for (std::int32_t i = 0; i < h; ++i) zeile(i);
  }
}

// The pointer goes stale once NeuerStand appends, as the vector may then reallocate.
Darstellung::Ebenenstand* Darstellung::Stand(const Verschiebeebene* e) {
  for (Ebenenstand& st : staende_)
    if (st.Ebene == e) return &st;
  return nullptr;
}

// Does not look for an existing entry, so callers ask Stand first. A new state is neither opaque
// nor matching, so it cannot permit a window move until a frame has proved both.
Darstellung::Ebenenstand& Darstellung::NeuerStand(const Verschiebeebene* e) {
  staende_.push_back(Ebenenstand{});
  staende_.back().Ebene = e;
  return staende_.back();
}

// Not cut to the window, unlike the candidate's rectangle. Comparing the two therefore reveals a
// layer that the window's edge cuts off.
PixelRechteck Darstellung::Schirmbereich(Visual& viewer, const PixelFlaeche& ebene, double s) const {
  const Matrix m = viewer.LokalZuWurzel();
  return {static_cast<std::int32_t>(std::clamp(std::nearbyint(s * m.OffsetX), -Grenze, Grenze)),
          static_cast<std::int32_t>(std::clamp(std::nearbyint(s * m.OffsetY), -Grenze, Grenze)), ebene.Breite(),
          ebene.Hoehe()};
}

// Whether the layer's opaque pixels reach the window unchanged inside `schirm`: no opacity on
// the way to the root and only rectangular clips that leave the whole rectangle inside.
bool Darstellung::KetteDeckt(Visual& viewer, const PixelRechteck& schirm, double s) {
  // Takes the bounds through the root into device pixels and lets each edge miss by 1e-6, so
  // rounding does not reject a clip that fits exactly.
  const auto umfasst = [&](const Rect& grenzen, const Visual& v) {
    const Rect r = Visual::Transformiere(grenzen, v.LokalZuWurzel());
    return r.X * s <= schirm.X + 1e-6 && r.Y * s <= schirm.Y + 1e-6 &&
           (r.X + r.Width) * s >= static_cast<double>(schirm.X) + schirm.Breite - 1e-6 &&
           (r.Y + r.Height) * s >= static_cast<double>(schirm.Y) + schirm.Hoehe - 1e-6;
  };
  Visual* v = &viewer;
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
    if (!(v->Opacity() >= 1) || !NurVerschoben(v->LokalZuEltern())) return false;
    if (const auto clip = v->Clip(); clip && !(clip->IstForm(Form::Rechteck) && umfasst(clip->Bounds(), *v)))
      return false;
    if (v->ClipToBounds() && !umfasst(Rect{0, 0, v->Lage().Width, v->Lage().Height}, *v)) return false;
    // Only arriving at the root proves the whole chain; a detached or too deep viewer falls
    // through to false.
    if (v == wurzel_.get()) return true;
  }
  return false;
}

// The pixel areas inside `schirm` that something drawn after the layer's content may cover:
// the viewer's later children (its bars), then the later children of every ancestor (the
// overlay entries among them). Beyond the slots the last area grows to take the rest.
std::int32_t Darstellung::Ueberdeckt(Visual& viewer, Visual& inhalt, const PixelRechteck& schirm, double s,
                                     std::array<PixelRechteck, HoechsteUeber>& aus) {
  std::int32_t n = 0;
  const auto nimm = [&](const Rect& r) {
    const PixelRechteck p = InPixel(r, s).Schnitt(schirm);
    if (p.IstLeer()) return;
    if (n < HoechsteUeber)
      aus[static_cast<std::size_t>(n++)] = p;
    else
      aus[HoechsteUeber - 1] = Huelle(aus[HoechsteUeber - 1], p);
  };
  // Prunes a whole subtree that is invisible, fully transparent or outside `schirm`. On success
  // `inWurzel` holds the subtree's hull in root coordinates.
  const auto trifft = [&](Visual& x, Rect& inWurzel) {
    if (x.Visibility() != Visibility::Visible || !(x.Opacity() > 0)) return false;
    inWurzel = Visual::Transformiere(x.Ausdehnungen(0).GrenzenHuelle, x.LokalZuWurzel());
    return !InPixel(inWurzel, s).Schnitt(schirm).IstLeer();
  };
  // The fixed stack avoids recursion and allocation while walking a subtree.
  constexpr std::int32_t Tiefe = 64;
  std::array<Visual*, Tiefe> stapel{};
  const auto teilbaum = [&](Visual& k) {
    std::int32_t oben = 0;
    stapel[static_cast<std::size_t>(oben++)] = &k;
    while (oben > 0) {
      Visual& x = *stapel[static_cast<std::size_t>(--oben)];
      Rect ganz;
      if (!trifft(x, ganz)) continue;
      // What the visual itself drew; its claimed area alone covers nothing.
      const Rect eigen = x.EigeneZeichnung(x.ZuletztGespiegelt())->Grenzen();
      if (eigen.Width > 0 && eigen.Height > 0) nimm(Visual::Transformiere(eigen, x.LokalZuWurzel()));
      const std::int32_t kinder = x.KinderZahl();
      // If the children do not fit on the stack, the hull of the whole subtree is taken instead.
      // That may report too much, never too little: with 60 waiting and 5 children, 65 exceeds 64.
      if (oben + kinder > Tiefe) {
        nimm(ganz);
        continue;
      }
      for (std::int32_t i = 0; i < kinder; ++i) stapel[static_cast<std::size_t>(oben++)] = x.GetVisualChild(i);
    }
  };
  // `kind` is the child through which the path to the root came. Siblings after it are drawn later
  // and may cover the layer; those before it lie underneath.
  Visual* kind = &inhalt;
  Visual* v = &viewer;
  for (std::int32_t tiefe = 0; v && tiefe < Visual::HoechsteTiefe; ++tiefe) {
    bool danach = false;
    for (std::int32_t i = 0; i < v->KinderZahl(); ++i) {
      Visual* k = v->GetVisualChild(i);
      if (danach) teilbaum(*k);
      if (k == kind) danach = true;
    }
    if (v == wurzel_.get()) break;
    kind = v;
    v = v->VisualParent();
  }
  return n;
}

// Checks whether shifting the window's pixels gives the same picture as drawing the layer again.
// fensterzug_ is set only after the last condition holds, so after a refusal it stays empty and
// MerkeStaende sees no move.
bool Darstellung::BereiteFensterzugVor(std::int32_t n, double s) {
  fensterzug_ = Verschiebung{};
  if (!kandidat_.Da || !kandidatEbene_) return false;
  const Ebenenstand* stand = Stand(kandidatEbene_);
  const PixelRechteck& schirm = kandidat_.Bereich;
  // The window must already show this opaque layer at this very place. A layer cut off by the
  // window's edge fails here, because its candidate rectangle is clipped and the stored one is
  // not.
  if (!stand || !stand->Stimmt || !stand->Deckend || !(stand->Schirm == schirm)) return false;
  bool drin = false;
  // One region of the frame has to contain the whole rectangle; otherwise the shift would change
  // pixels outside what the frame redraws.
  for (std::int32_t i = 0; i < n && !drin; ++i) drin = bereiche_[static_cast<std::size_t>(i)].Schnitt(schirm) == schirm;
  Visual* viewer = kandidatEbene_->Besitzer();
  IEbenentraeger* traeger = kandidatEbene_->Traeger();
  Visual* inhalt = traeger ? traeger->EbenenInhalt() : nullptr;
  if (!drin || !viewer || !inhalt || !KetteDeckt(*viewer, schirm, s)) return false;
  // Another layer's pixels in the same place would move with this one.
  for (const auto& e : geschichtet_) {
    if (e.get() == kandidatEbene_ || !e->Besitzer() || !e->Flaeche()) continue;
    if (!Schirmbereich(*e->Besitzer(), *e->Flaeche(), s).Schnitt(schirm).IstLeer()) return false;
  }
  ueberJetztZahl_ = Ueberdeckt(*viewer, *inhalt, schirm, s, ueberJetzt_);
  fensterzug_ = kandidat_;
  return true;
}

// Needs a successful BereiteFensterzugVor and must run before MerkeStaende, which replaces the
// covered areas of the previous frame that are read here.
void Darstellung::ZeichneFensterzug(std::int32_t n, std::uint32_t grund, double s) {
  const PixelRechteck& r = fensterzug_.Bereich;
  const std::int32_t dx = fensterzug_.Dx, dy = fensterzug_.Dy;
  // The shift comes first, since the rectangles drawn afterwards repair its result.
  Verschiebe(*flaeche_, r, dx, dy);
  zugBereiche_.clear();
  // Skips a rectangle that lies within one already taken. Partial overlaps remain and are merely
  // drawn twice, each time from the ground up.
  const auto nimm = [&](const PixelRechteck& p) {
    if (p.IstLeer()) return;
    for (const PixelRechteck& b : zugBereiche_)
      if (b.Schnitt(p) == p) return;
    zugBereiche_.push_back(p);
  };
  // The frame's regions outside the moved rectangle are drawn as they are.
  for (std::int32_t i = 0; i < n; ++i) {
    const PixelRechteck& b = bereiche_[static_cast<std::size_t>(i)];
    if (b.Schnitt(r).IstLeer()) {
      nimm(b);
      continue;
    }
    // Cuts `r` out of the region. From {0, 0, 360, 240} and r = {20, 30, 200, 100} remain {0, 0,
    // 360, 30}, {0, 130, 360, 110}, {0, 30, 20, 100} and {220, 30, 140, 100}; empty pieces are
    // dropped by `nimm`.
    const std::int32_t oben = std::max(b.Y, r.Y), unten = std::min(b.Unten(), r.Unten());
    nimm({b.X, b.Y, b.Breite, oben - b.Y});
    nimm({b.X, unten, b.Breite, b.Unten() - unten});
    nimm({b.X, oben, std::min(b.Rechts(), r.X) - b.X, unten - oben});
    const std::int32_t rechts = std::max(b.X, r.Rechts());
    nimm({rechts, oben, b.Rechts() - rechts, unten - oben});
  }
  // Inside it: what the layer redrew, what draws over it now, and where the shift brought
  // pixels of what drew over it before.
  for (std::int32_t i = 0; i < kandidatZahl_; ++i) {
    const PixelRechteck& b = kandidatBereiche_[static_cast<std::size_t>(i)];
    // The layer's regions are relative to its own surface; adding the corner of `r` brings them
    // into the window.
    nimm(PixelRechteck{r.X + b.X, r.Y + b.Y, b.Breite, b.Hoehe}.Schnitt(r));
  }
  for (std::int32_t i = 0; i < ueberJetztZahl_; ++i) nimm(ueberJetzt_[static_cast<std::size_t>(i)]);
  if (const Ebenenstand* stand = Stand(kandidatEbene_))
    for (std::int32_t i = 0; i < stand->UeberZahl; ++i) {
      const PixelRechteck& b = stand->Ueber[static_cast<std::size_t>(i)];
      // A bar at {210, 30, 10, 100} was shifted along with the layer. For dy = -10 its remains lie
      // at y 20 to 120, and the part inside the `r` above is {210, 30, 10, 90}.
      nimm(PixelRechteck{b.X + dx, b.Y + dy, b.Breite, b.Hoehe}.Schnitt(r));
    }
  for (const PixelRechteck& b : zugBereiche_) {
    rasterisierer_.ZeichneGrundiert(*liste_, *flaeche_, s, b, grund);
    zaehler_.Fensterpixel += static_cast<std::uint64_t>(b.Breite) * static_cast<std::uint64_t>(b.Hoehe);
  }
  ++zaehler_.Fensterzuege;
}

// After a frame: for each layer, whether the window now shows its pixels, where, and what was
// drawn over them.
void Darstellung::MerkeStaende(bool voll, std::int32_t n, double s) {
  // Drops states of layers that lost their surface. It compares pointers only, so the layer itself
  // may already be gone.
  std::erase_if(staende_, [&](const Ebenenstand& st) { return !IstGeschichtet(st.Ebene); });
  for (const auto& zeiger : geschichtet_) {
    Verschiebeebene& e = *zeiger;
    Visual* viewer = e.Besitzer();
    IEbenentraeger* traeger = e.Traeger();
    Visual* inhalt = traeger ? traeger->EbenenInhalt() : nullptr;
    if (!viewer || !inhalt || !e.Flaeche()) continue;
    Ebenenstand* stand = Stand(&e);
    if (!stand) stand = &NeuerStand(&e);
    const PixelRechteck schirm = Schirmbereich(*viewer, *e.Flaeche(), s);
    if (!IstKandidat(&e)) {
      // Not recorded: its pixels in the window were left alone.
      if (!(schirm == stand->Schirm)) stand->Stimmt = false;
      continue;
    }
    bool stimmt = schirm.Schnitt(flaeche_->Gesamt()) == schirm && !schirm.IstLeer();
    // A partial frame proves nothing by itself. Unless the layer was moved by the window move or
    // already matched here, one region must have redrawn its whole rectangle: with a region {0, 0,
    // 100, 240} and a layer at {20, 30, 200, 100} it does not match.
    if (stimmt && !voll && !(fensterzug_.Da && kandidatEbene_ == &e) && !(stand->Stimmt && schirm == stand->Schirm)) {
      bool drin = false;
      for (std::int32_t i = 0; i < n && !drin; ++i)
        drin = bereiche_[static_cast<std::size_t>(i)].Schnitt(schirm) == schirm;
      stimmt = drin;
    }
    stand->Stimmt = stimmt;
    stand->Schirm = schirm;
    // Remembered for the next frame, where ZeichneFensterzug redraws the places to which these
    // areas were shifted.
    stand->UeberZahl = stimmt ? Ueberdeckt(*viewer, *inhalt, schirm, s, stand->Ueber) : 0;
  }
}

}  // namespace varnek::ui
