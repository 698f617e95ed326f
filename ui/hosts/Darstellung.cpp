/*
 * Draws a window's element tree, either as pixels through Zeichne or as a drawing list through
 * ZeichneVektoren. Zeichne lays the tree out, takes its dirty areas, turns them into a few pixel
 * regions, records the tree for those views and fills them in flaeche_, moving scrolled pixels
 * where it can; it returns the regions that changed. Both paths share vollNeu_, which asks for a
 * complete frame after a change of size or scale or a failed frame, and both check first that they
 * run on the root's thread.
 */
#include "ui/hosts/Darstellung.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "basis/Fehler.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

namespace {

// Clamped edges stay within ±2^20, so a width is at most 2^21 and int32 arithmetic on it cannot
// overflow.
constexpr double Grenze = 1048576;

}  // namespace

Darstellung::Darstellung(std::shared_ptr<Fensterwurzel> wurzel, std::optional<Color> hintergrund)
    : wurzel_(std::move(wurzel)) {
  if (!wurzel_) throw basis::ArgumentNullFehler("wurzel");
  wurzel_->PruefeZugriff();
  if (hintergrund) hintergrund_ = *hintergrund;
  recorder_ = std::make_unique<DrawingContext>();
  liste_ = DrawingList::CreateReusable();
  wurzel_->SetSammeltSchmutzbereiche(true);
  kandidaten_.reserve(16);
  geschichtet_.reserve(16);
  vorherBilder_.reserve(16);
  laeufe_.reserve(64);
  staende_.reserve(16);
  zugBereiche_.reserve(4 * HoechsteBereiche + 6 + 2 * HoechsteUeber);
}

// The layers' surfaces belong to this window's frames; without the renderer nobody refreshes them.
Darstellung::~Darstellung() { GibEbenenFrei(); }

void Darstellung::PruefeThread() const { wurzel_->PruefeZugriff(); }

// --- pure parts ---------------------------------------------------------------------------

double Darstellung::BegrenzeSkalierung(double s) {
  // Unusable scales become 1 instead of the nearest bound: 0 gives 1, while 0.1 gives 0.25 and 20
  // gives 16.
  if (!std::isfinite(s) || !(s > 0)) return 1;
  if (s < 0.25) return 0.25;
  if (s > 16) return 16;
  return s;
}

double Darstellung::Endlich(double wert) {
  // An infinite size becomes 0, not the cap of 100000.
  if (!std::isfinite(wert) || !(wert > 0)) return 0;
  return std::min(wert, 100000.0);
}

Darstellung::Mass Darstellung::Pixelmass(double breite, double hoehe) {
  auto seite = [](double v) -> std::int32_t {
    const double r = std::nearbyint(v);
    if (!(r > 0)) return 0;
    return r >= HoechsteSeite ? HoechsteSeite : static_cast<std::int32_t>(r);
  };
  Mass m{seite(breite), seite(hoehe)};
  // Only the height gives way when the area is too large. The product needs 64 bits, and the
  // division rounds down, so the result stays within HoechstePixel.
  if (static_cast<std::int64_t>(m.Breite) * m.Hoehe > HoechstePixel)
    m.Hoehe = static_cast<std::int32_t>(HoechstePixel / std::max(m.Breite, 1));
  return m;
}

PixelRechteck Darstellung::InPixel(const Rect& r, double s) {
  if (!(r.Width > 0 && r.Height > 0)) return {};
  // Rounds outward and adds one more pixel on each side. With X = 10.2, width 5 and s = 1.5 the
  // edges 15.3 and 22.8 become 14 and 24.
  double l = std::floor(r.X * s) - 1, t = std::floor(r.Y * s) - 1;
  double re = std::ceil((r.X + r.Width) * s) + 1, u = std::ceil((r.Y + r.Height) * s) + 1;
  // A NaN edge says nothing about where the dirt is, so the whole range counts as dirty; the
  // caller cuts it to the surface.
  if (std::isnan(l) || std::isnan(t) || std::isnan(re) || std::isnan(u)) return {-1048576, -1048576, 2097152, 2097152};
  auto klemme = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -Grenze, Grenze)); };
  const std::int32_t a = klemme(l), b = klemme(t), c = klemme(re), d = klemme(u);
  if (!(a < c && b < d)) return {};
  return {a, b, c - a, d - b};
}

bool Darstellung::Beruehren(const PixelRechteck& a, const PixelRechteck& b) {
  // With <= regions that merely share an edge count as touching: 0 to 10 and 10 to 20 fuse into
  // one.
  return b.X <= a.X + a.Breite && a.X <= b.X + b.Breite && b.Y <= a.Y + a.Hoehe && a.Y <= b.Y + b.Hoehe;
}

PixelRechteck Darstellung::Huelle(const PixelRechteck& a, const PixelRechteck& b) {
  const std::int32_t x = std::min(a.X, b.X), y = std::min(a.Y, b.Y);
  return {x, y, std::max(a.X + a.Breite, b.X + b.Breite) - x, std::max(a.Y + a.Hoehe, b.Y + b.Hoehe) - y};
}

// Writes the regions to aus and returns their number. A full frame is one region; otherwise the
// single rectangles win, and grenzen is used only when there are none.
std::int32_t Darstellung::Pixelbereiche(bool voll, std::span<const Rect> rechtecke, const Rect& grenzen, double s,
                                        const PixelRechteck& g, std::array<PixelRechteck, HoechsteBereiche>& aus) {
  if (voll) {
    aus[0] = g;
    return 1;
  }
  std::int32_t n = 0;
  if (!rechtecke.empty()) {
    for (const Rect& r : rechtecke) {
      if (n == HoechsteBereiche) break;
      const PixelRechteck p = InPixel(r, s).Schnitt(g);
      if (p.Breite > 0 && p.Hoehe > 0) aus[static_cast<std::size_t>(n++)] = p;
    }
    // Fusing may make a region touch one met before, so the search starts over after each fuse.
    for (bool weiter = true; weiter;) {
      weiter = false;
      for (std::int32_t j = 0; j < n && !weiter; ++j)
        for (std::int32_t k = j + 1; k < n; ++k) {
          if (!Beruehren(aus[static_cast<std::size_t>(j)], aus[static_cast<std::size_t>(k)])) continue;
          aus[static_cast<std::size_t>(j)] = Huelle(aus[static_cast<std::size_t>(j)], aus[static_cast<std::size_t>(k)]);
          // The last region fills the gap, so the first n entries stay contiguous; their order
          // does not matter.
          aus[static_cast<std::size_t>(k)] = aus[static_cast<std::size_t>(n - 1)];
          --n;
          weiter = true;
          break;
        }
    }
    return n;
  }
  const PixelRechteck p = InPixel(grenzen, s).Schnitt(g);
  if (p.IstLeer()) return 0;
  aus[0] = p;
  return 1;
}

// Exact comparison on purpose: even a tiny scale or rotation would need resampling, which copying
// pixels cannot do.
bool Darstellung::NurVerschoben(const Matrix& m) {
  return m.M11 == 1 && m.M22 == 1 && m.M12 == 0 && m.M21 == 0 && std::isfinite(m.OffsetX) && std::isfinite(m.OffsetY);
}

// Moves the picture in place by whole pixels. The strips it uncovers keep their old pixels, so the
// caller must redraw them; a shift that leaves no overlap does nothing.
void Darstellung::Verschiebe(PixelFlaeche& flaeche, std::int32_t dx, std::int32_t dy) {
  const std::int32_t w = flaeche.Breite(), h = flaeche.Hoehe();
  const std::int64_t adx = std::abs(static_cast<std::int64_t>(dx)), ady = std::abs(static_cast<std::int64_t>(dy));
  if (adx >= w || ady >= h || (dx == 0 && dy == 0)) return;
  std::uint32_t* p = flaeche.Pixel().data();
  const std::size_t breite = static_cast<std::size_t>(w);
  const std::int32_t zeilen = h - static_cast<std::int32_t>(ady);
  if (dx == 0) {
    const std::size_t von = dy > 0 ? 0 : static_cast<std::size_t>(-dy);
    const std::size_t nach = dy > 0 ? static_cast<std::size_t>(dy) : 0;
    std::memmove(p + nach * breite, p + von * breite,
                 static_cast<std::size_t>(zeilen) * breite * sizeof(std::uint32_t));
    return;
  }
  // For dx = -3 each row reads from column 3, writes to column 0 and moves w - 3 pixels.
  const std::size_t vonX = static_cast<std::size_t>(std::max(-dx, 0)),
                    nachX = static_cast<std::size_t>(std::max(dx, 0));
  const std::size_t n = static_cast<std::size_t>(w - static_cast<std::int32_t>(adx)) * sizeof(std::uint32_t);
  auto zeile = [&](std::int32_t y) {
    std::memmove(p + static_cast<std::size_t>(y + dy) * breite + nachX, p + static_cast<std::size_t>(y) * breite + vonX,
                 n);
  };
  if (dy > 0) {
    // Moving down starts at the bottom, so no row is overwritten before it is read: with h = 5 and
    // dy = 2, row 2 goes to 4, then 1 to 3, then 0 to 2.
    for (std::int32_t y = h - 1 - dy; y >= 0; --y) zeile(y);
  } else {
    for (std::int32_t y = -dy; y < h; ++y) zeile(y);
  }
}

// --- frame --------------------------------------------------------------------------------

double Darstellung::UebernimmSkalierung(double skalierung) {
  const double s = BegrenzeSkalierung(skalierung);
  if (!(wurzel_->Skalierung() == s)) {
    wurzel_->SetSkalierung(s);
    vollNeu_ = true;
  }
  return s;
}

// Turns the first n regions back into layout units, one pixel wider all round. X = 14 and width 10
// at s = 2 give X = 6.5 and width 6.
void Darstellung::Sicht(std::int32_t n, double s) {
  for (std::int32_t i = 0; i < n; ++i) {
    const PixelRechteck& b = bereiche_[static_cast<std::size_t>(i)];
    sichten_[static_cast<std::size_t>(i)] =
        Rect{(static_cast<double>(b.X) - 1) / s, (static_cast<double>(b.Y) - 1) / s,
             (static_cast<double>(b.Breite) + 2) / s, (static_cast<double>(b.Hoehe) + 2) / s};
  }
}

const DrawingList& Darstellung::NimmAuf(std::int32_t sichten) {
  kandidaten_.clear();
  Visual::SetzeEbenenSammlung(&kandidaten_);
  // Resets the static pointer even when drawing throws; otherwise later recordings would still
  // reach this object's list.
  struct Ende {
    ~Ende() { Visual::SetzeEbenenSammlung(nullptr); }
  } ende;
  recorder_->Open(liste_);
  // Stays true if Zeichne throws, which tells VerwirfAufzeichnung that the recorder is still open.
  offen_ = true;
  const std::int32_t vorher = Visual::AusgelasseneTeilbaeume();
  wurzel_->Zeichne(recorder_.get(), std::span<const Rect>(sichten_.data(), static_cast<std::size_t>(sichten)));
  offen_ = false;
  recorder_->Close();
  // The counter is compared before and after, so only subtrees left out during this recording
  // count.
  gekappt_ = Visual::AusgelasseneTeilbaeume() != vorher;
  return *liste_;
}

void Darstellung::VerwirfAufzeichnung() {
  if (!offen_) return;
  offen_ = false;
  try {
    recorder_->Close();
  } catch (...) {
    // A recorder that cannot even be closed is replaced, so the next frame can open one again.
    recorder_ = std::make_unique<DrawingContext>();
  }
}

// The regions are copied into a buffer that only grows; the span Zeichne returns points into it
// and holds until a later frame rewrites it.
void Darstellung::Gib(std::int32_t n, const PixelRechteck* quelle) {
  if (ausgabe_.size() < static_cast<std::size_t>(n))
    ausgabe_.resize(std::max<std::size_t>(HoechsteBereiche, static_cast<std::size_t>(n)));
  std::copy(quelle, quelle + n, ausgabe_.begin());
  ausgabeZahl_ = n;
}

std::span<const PixelRechteck> Darstellung::Zeichne(Size groesse, double skalierung) {
  PruefeThread();
  const double s = UebernimmSkalierung(skalierung);
  const double breite = Endlich(groesse.Width), hoehe = Endlich(groesse.Height);
  // Layout comes before the dirty areas are read, so whatever it marks is drawn in this frame.
  baumGueltig_ = LayoutManager::Aktualisiere(wurzel_.get(), Size{breite, hoehe});

  const Mass m = Pixelmass(s * breite, s * hoehe);
  if (!flaeche_ || flaeche_->Breite() != m.Breite || flaeche_->Hoehe() != m.Hoehe) {
    flaeche_ = std::make_shared<PixelFlaeche>(m.Breite, m.Hoehe);
    vollNeu_ = true;
  }
  // A vector frame took the dirty areas without touching flaeche_, so the surface is out of date.
  if (vollNachVektoren_) {
    vollNeu_ = true;
    vollNachVektoren_ = false;
  }

  // Copied out before NimmSchmutzBereich is called, so the rectangles last whatever that call does
  // to the root's list.
  const std::span<const Rect> gemeldet = wurzel_->SchmutzBereiche();
  const std::int32_t anzahl = static_cast<std::int32_t>(std::min<std::size_t>(gemeldet.size(), HoechsteBereiche));
  std::copy(gemeldet.begin(), gemeldet.begin() + anzahl, schmutz_.begin());
  const Rect grenzen = wurzel_->NimmSchmutzBereich();

  const bool voll = vollNeu_;
  vollNeu_ = false;
  vorbereitet_ = Verschiebung{};
  fensterzug_ = Verschiebung{};
  ausgabeZahl_ = 0;

  const std::int32_t n = Pixelbereiche(voll, std::span<const Rect>(schmutz_.data(), static_cast<std::size_t>(anzahl)),
                                       grenzen, s, flaeche_->Gesamt(), bereiche_);
  if (n == 0) return {};
  PixelRechteck u = bereiche_[0];
  for (std::int32_t i = 1; i < n; ++i) u = Huelle(u, bereiche_[static_cast<std::size_t>(i)]);

  SignalArgs::Bereich nesting;
  try {
    Sicht(n, s);
    NimmAuf(n);
    // The first recording gathers the layer candidates OrdneEbenen works on; when it returns true,
    // the same regions are recorded again.
    if (OrdneEbenen(s)) NimmAuf(n);
    FuehreEbenenNach(s);
    // A scrolled opaque layer whose pixels the window shows: the window's pixels move with it.
    const bool zug = !voll && BereiteFensterzugVor(n, s);
    // The shifted area must lie wholly inside the hull of the dirty regions: its intersection with
    // u has to be the area itself.
    const bool verschieben = !zug && kannVerschieben_ && !voll && kandidat_.Da &&
                             kandidat_.Bereich.Schnitt(u) == kandidat_.Bereich && !kandidat_.Bereich.IstLeer();
    if (verschieben)
      BereiteSeiteVor(kandidat_.Bereich, kandidat_.Dx, kandidat_.Dy);
    else
      kandidat_ = Verschiebung{};
    const std::uint32_t grund = PixelFlaeche::Vormultipliziert(hintergrund_);
    if (zug) {
      ZeichneFensterzug(n, grund, s);
      if (kannVerschieben_) {
        vorbereitet_ = fensterzug_;
        Gib(static_cast<std::int32_t>(zugBereiche_.size()), zugBereiche_.data());
      }
    } else {
      for (std::int32_t i = 0; i < n; ++i) {
        const PixelRechteck& b = bereiche_[static_cast<std::size_t>(i)];
        rasterisierer_.ZeichneGrundiert(*liste_, *flaeche_, s, b, grund);
        zaehler_.Fensterpixel += static_cast<std::uint64_t>(b.Breite) * static_cast<std::uint64_t>(b.Hoehe);
      }
    }
    if (kandidat_.Da) MeldeNachVerschiebung(u, kandidat_.Bereich, kandidat_.Dx, kandidat_.Dy);
    MerkeStaende(voll, n, s);
  } catch (...) {
    // The surface may be half painted and the dirty areas are already taken, so only a full frame
    // can repair it. An error that MeldeEinmal accepts ends here with no regions; otherwise it is
    // remembered and thrown on.
    vollNeu_ = true;
    MarkiereEbenenUngueltig();
    VerwirfAufzeichnung();
    kandidaten_.clear();
    kandidat_ = Verschiebung{};
    vorbereitet_ = Verschiebung{};
    fensterzug_ = Verschiebung{};
    staende_.clear();
    ausgabeZahl_ = 0;
    const std::exception_ptr fehler = std::current_exception();
    if (SignalArgs::MeldeEinmal(fehler)) return {};
    SignalArgs::MerkeUnbehandelt(fehler);
    throw;
  }
  kandidaten_.clear();
  ++zaehler_.Bilder;
  zaehler_.LetzteBereiche = n;
  // A prepared window shift has already put its own regions in ausgabe_, and this would overwrite
  // them.
  if (!vorbereitet_.Da) Gib(n, bereiche_.data());
  return {ausgabe_.data(), static_cast<std::size_t>(ausgabeZahl_)};
}

// Returns 1 when the window took the list, 2 when it declined, and 0 when there was nothing to
// show or the error was reported.
std::int32_t Darstellung::ZeichneVektoren(Size groesse, double skalierung, IVektorFenster* fenster) {
  if (!fenster) throw basis::ArgumentNullFehler("fenster");
  PruefeThread();
  const double s = UebernimmSkalierung(skalierung);
  const double breite = Endlich(groesse.Width), hoehe = Endlich(groesse.Height);
  baumGueltig_ = LayoutManager::Aktualisiere(wurzel_.get(), Size{breite, hoehe});
  const Mass m = Pixelmass(s * breite, s * hoehe);
  // This path has no surface to compare with, so it remembers the last size itself.
  if (!(m == vektorMass_)) {
    vektorMass_ = m;
    vollNeu_ = true;
  }
  const Rect grenzen = wurzel_->NimmSchmutzBereich();
  if (!vollNeu_ && InPixel(grenzen, s).Schnitt({0, 0, m.Breite, m.Hoehe}).IstLeer()) return 0;
  // Leaves vollNeu_ as it is, so a pending full frame waits until the window has an area.
  if (m.Breite == 0 || m.Hoehe == 0) return 0;
  vollNeu_ = false;

  SignalArgs::Bereich nesting;
  bool genommen = false;
  try {
    recorder_->SetMitVerweisen(true);
    struct Ende {
      DrawingContext* r;
      ~Ende() { r->SetMitVerweisen(false); }
    } ende{recorder_.get()};
    recorder_->Open(liste_);
    offen_ = true;
    wurzel_->Zeichne(recorder_.get());
    offen_ = false;
    recorder_->Close();
    // Packed as straight ARGB, unlike the premultiplied ground colour Zeichne uses.
    const std::uint32_t farbe = (std::uint32_t{hintergrund_.A} << 24) | (std::uint32_t{hintergrund_.R} << 16) |
                                (std::uint32_t{hintergrund_.G} << 8) | hintergrund_.B;
    genommen = fenster->ZeigeVektoren(liste_, farbe, m.Breite, m.Hoehe, s);
  } catch (...) {
    vollNeu_ = true;
    // The recorder's own flag is restored by then; a broken recording is dropped here.
    VerwirfAufzeichnung();
    const std::exception_ptr fehler = std::current_exception();
    if (SignalArgs::MeldeEinmal(fehler)) return 0;
    SignalArgs::MerkeUnbehandelt(fehler);
    throw;
  }
  if (!genommen) {
    vollNeu_ = true;
    return 2;
  }
  vollNachVektoren_ = true;
  ++zaehler_.Vektorbilder;
  return 1;
}

// Drops the surface, the layers and the remembered states; the next Zeichne builds a new surface
// and draws it in full.
void Darstellung::GibFrei() {
  PruefeThread();
  flaeche_.reset();
  GibEbenenFrei();
  staende_.clear();
  seite_.reset();
  rasterisierer_.LeereVorraete();
  vollNeu_ = true;
}

// Empties only the rasteriser's stores. The surface stays, so no full frame is needed.
void Darstellung::Entlaste() {
  PruefeThread();
  rasterisierer_.LeereVorraete();
}

}  // namespace varnek::ui
