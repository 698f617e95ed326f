/*
 * Runs a tree of visuals: children, layout slots, recordings, hit tests, extents and dirty areas.
 * Zeichne walks the tree with an explicit per-thread stack, takes each visual's cached recording
 * from EigeneZeichnung and leaves out subtrees whose cached extents miss the view. A change
 * reports its area up the parent chain, where the root collects it and asks for a frame, and it
 * also drops the extents it affects. Scroll layers cut into both paths: their content is recorded
 * into a list of its own, and reports from inside are passed to the layer as well. Child arrays
 * are shared with open snapshots and copied before a change, so a walk keeps a steady view while
 * callbacks alter the tree.
 */
#include "ui/core/Visual.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "ui/core/Bildfolgen.h"
#include "ui/core/IVerschiebendeKinder.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/Verschiebeebene.h"
#include "ui/core/Visual_Stapel.h"

namespace varnek::ui {

namespace {

// One visual on the explicit drawing stack. Pushes counts the transform, opacity and clips put on
// the target, which Schliesse must take off again. Summe maps the visual's coordinates to those of
// the view and is only computed when culling; otherwise it stays all zero and must not be used.
struct ZeichenRahmen {
  Visual* V = nullptr;
  // The child drawn through the scroll layer of V.
  Visual* EbenenKind = nullptr;
  std::int32_t Pushes = 0;
  std::int32_t Naechster = 0;
  std::int32_t Tiefe = 0;
  bool Gespiegelt = false;
  // V's DarstellungRechtsNachLinks, valid while no recording ran since (Faden::Aufnahmen).
  bool RechtsNachLinks = false;
  // Zero never equals Faden::Aufnahmen, which starts at 1, so an unset value is read afresh.
  std::uint64_t RechtsNachLinksStand = 0;
  VisualStand Stand;
  Matrix Summe{0, 0, 0, 0, 0, 0};
};

// One visual whose children are still being hit tested. P is the point in V's own coordinates, and
// Naechster runs down to -1, which means that the children are done and V itself is next.
struct TrefferRahmen {
  Visual* V = nullptr;
  std::shared_ptr<Kinderfeld> Feld;
  Point P{};
  std::int32_t Naechster = 0;
  std::int32_t Tiefe = 0;
};

// One visual whose children's extents are being merged. Vollstaendig turns false when the depth
// limit cut something off, and Ungezeichnet turns true when V or a merged child has no recording
// yet; both pass up to the parent. Eigen says that V belongs to this thread, the condition for
// caching the result in it.
struct AusdehnungsRahmen {
  Visual* V = nullptr;
  std::shared_ptr<Kinderfeld> Feld;
  std::int32_t Naechster = 0;
  std::int32_t Anzahl = 0;
  std::int32_t Tiefe = 0;
  bool Vollstaendig = true;
  bool Ungezeichnet = false;
  bool Eigen = false;
  // V's DarstellungRechtsNachLinks, read once for all its children (the walk runs no code
  // that could change it).
  bool RechtsNachLinks = false;
  Rect Flaeche{};
  Rect Grenzen{};
};

// Scratch of the walks on one thread, kept for the thread's life.
struct Faden {
  // Number of the outermost Zeichne call on this thread. The first frame gets 1, so 0 can stand
  // for "drawn in no frame".
  std::uint64_t Bildnummer = 0;
  std::int32_t Zeichentiefe = 0;
  std::vector<Rect> Bereiche = std::vector<Rect>(8);
  std::int32_t BereichZahl = 0;
  // The rectangles culling tests: the frame's regions, or a scroll layer's view.
  const Rect* Sicht = nullptr;
  std::int32_t SichtZahl = 0;
  std::int32_t Ausgelassen = 0;
  // Counts the recordings on this thread: code run by a recording may change any property.
  std::uint64_t Aufnahmen = 1;
  std::vector<std::shared_ptr<Verschiebeebene>>* Ebenen = nullptr;
  std::unique_ptr<DrawingContext> Ersatz;
  // Set while a recording uses Ersatz; a recording started inside another one then makes a context
  // of its own.
  bool ErsatzBelegt = false;
  Visual_Stapel<ZeichenRahmen> Zeichnen;
  Visual_Stapel<TrefferRahmen> Treffer;
  Visual_Stapel<AusdehnungsRahmen> Ausdehnen;
};

Faden& DiesesFaden() { return basis::Fadeneigen<Faden>(); }

const std::shared_ptr<Kinderfeld>& LeeresFeld() {
  // One empty array serves every visual without children. It has no capacity, so the first
  // insertion finds it full and FuegeEin moves to a new array before writing; the shared one is
  // never written to.
  static const std::shared_ptr<Kinderfeld> leer = std::make_shared<Kinderfeld>();
  return leer;
}

bool Endlich(const Rect& r) {
  return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

bool Beruehrt(const Rect& a, const Rect& b) {
  // Shared edges count as touching: a box ending at x 10 meets one starting at 10. When in doubt
  // the culling draws.
  return a.X <= b.Right() && b.X <= a.Right() && a.Y <= b.Bottom() && b.Y <= a.Bottom();
}

bool AufEigenemThread(const VarnekObject& o) { return o.Besitzerthread() == AktuelleThreadkennung(); }

// The bounding box of the four corners (an identity never gets here).
[[gnu::noinline]] Rect AllgemeinesAbbild(const Rect& r, const Matrix& m) {
  // All four corners are needed because a rotation or mirroring can make any of them the
  // outermost. With the mirror (-1, 0, 0, 1, 100, 0) the rectangle (10, 0, 20, 5) has its x edges
  // at 90 and 70 and becomes (70, 0, 20, 5).
  const Point a = m.Transform({r.X, r.Y});
  const Point b = m.Transform({r.Right(), r.Y});
  const Point c = m.Transform({r.X, r.Bottom()});
  const Point d = m.Transform({r.Right(), r.Bottom()});
  const double x0 = MinNaN(MinNaN(a.X, b.X), MinNaN(c.X, d.X));
  const double y0 = MinNaN(MinNaN(a.Y, b.Y), MinNaN(c.Y, d.Y));
  const double x1 = MaxNaN(MaxNaN(a.X, b.X), MaxNaN(c.X, d.X));
  const double y1 = MaxNaN(MaxNaN(a.Y, b.Y), MaxNaN(c.Y, d.Y));
  return {x0, y0, x1 - x0, y1 - y0};
}

inline Rect Abbild(const Rect& r, const Matrix& m) {
  if (m.M11 == 1 && m.M12 == 0 && m.M21 == 0 && m.M22 == 1) {
    if (m.OffsetX == 0 && m.OffsetY == 0) return r;
    // A translation, the common case: the sums of the general path (a product with a
    // diagonal 1 is the factor itself, one with a zero entry a signed zero) and, while no
    // corner is NaN, the minimum and maximum without the NaN tests, bit for bit the same.
    const double rechts = r.Right(), unten = r.Bottom();
    const double zy = r.Y * m.M21, zu = unten * m.M21, zx = r.X * m.M12, zr = rechts * m.M12;
    const double ax = r.X + zy + m.OffsetX, bx = rechts + zy + m.OffsetX;
    const double cx = r.X + zu + m.OffsetX, dx = rechts + zu + m.OffsetX;
    const double ay = zx + r.Y + m.OffsetY, by = zr + r.Y + m.OffsetY;
    const double cy = zx + unten + m.OffsetY, dy = zr + unten + m.OffsetY;
    // One NaN among the eight values makes the sum NaN, so a single comparison tests them all.
    // Infinities of opposite sign do so too, which merely sends the rectangle down the general
    // path.
    const double summe = ax + bx + cx + dx + ay + by + cy + dy;
    if (summe == summe) {
      auto kleiner = [](double a, double b) { return b < a ? b : a; };
      auto groesser = [](double a, double b) { return b > a ? b : a; };
      const double x0 = kleiner(kleiner(ax, bx), kleiner(cx, dx));
      const double y0 = kleiner(kleiner(ay, by), kleiner(cy, dy));
      const double x1 = groesser(groesser(ax, bx), groesser(cx, dx));
      const double y1 = groesser(groesser(ay, by), groesser(cy, dy));
      return {x0, y0, x1 - x0, y1 - y0};
    }
  }
  return AllgemeinesAbbild(r, m);
}

}  // namespace

// --- snapshots ----------------------------------------------------------------------------

Visual* VisualStand::Item(std::int32_t index) const {
  // Checked against the count at the time of the snapshot, not the array's size: the array usually
  // has spare empty places behind the children.
  if (index < 0 || index >= Anzahl) throw basis::BereichFehler("index");
  return Feld->Plaetze[static_cast<std::size_t>(index)].get();
}

// The token moves along and leaves 0 behind, so only one of the two objects gives the snapshot
// back.
VisualStand::VisualStand(VisualStand&& o) noexcept
    : Besitzer(o.Besitzer),
      Feld(std::move(o.Feld)),
      Token(std::exchange(o.Token, 0)),
      Vorher(o.Vorher),
      Anzahl(o.Anzahl) {}

VisualStand& VisualStand::operator=(VisualStand&& o) noexcept {
  if (this != &o) {
    // The snapshot held so far must be given back before its token is overwritten, or its visual
    // would go on counting it as open.
    Dispose();
    Besitzer = o.Besitzer;
    Feld = std::move(o.Feld);
    Token = std::exchange(o.Token, 0);
    Vorher = o.Vorher;
    Anzahl = o.Anzahl;
  }
  return *this;
}

void VisualStand::Dispose() noexcept {
  // Token 0 means that the snapshot was never counted, was moved away or is already given back.
  // That makes a second call harmless.
  if (Token != 0 && Besitzer) Besitzer->GibStand(Feld.get(), Token, Vorher);
  Token = 0;
  Feld.reset();
}

Visual::Visual() : kinder_(LeeresFeld()) {}

Visual::~Visual() {
  // Others may still hold a child, so its parent pointer must not outlive this visual. Errors from
  // cutting the inheritance link are swallowed because an exception leaving a destructor ends the
  // program.
  for (std::int32_t i = 0; i < kinderZahl_; ++i) {
    Visual* kind = kinder_->Plaetze[static_cast<std::size_t>(i)].get();
    if (!kind) continue;
    kind->eltern_ = nullptr;
    if (kind->VererbungsEltern() == this) {
      try {
        kind->SetzeVererbungsEltern(nullptr);
      } catch (...) {
      }
    }
  }
}

VisualStand Visual::NimmKinderStand() const {
  VisualStand s;
  s.Besitzer = const_cast<Visual*>(this);
  // The snapshot shares the array instead of copying it. The count of open snapshots makes
  // FuegeEin and RemoveVisualChild switch to a copy first, so the common case of drawing without
  // changes costs no copy.
  s.Feld = kinder_;
  s.Anzahl = std::clamp<std::int32_t>(kinderZahl_, 0, static_cast<std::int32_t>(kinder_->Plaetze.size()));
  if (AufEigenemThread(*this) && offeneStaende_ < std::numeric_limits<std::int32_t>::max()) {
    ++offeneStaende_;
    s.Token = ++standZaehler_;
    s.Vorher = letzterStand_;
    letzterStand_ = s.Token;
  }
  return s;
}

void Visual::GibStand(const Kinderfeld* feld, std::uint64_t token, std::uint64_t vorher) const {
  // Only the newest snapshot of the current array lowers the count. With tokens 1 and 2 open,
  // giving back 1 first is ignored and giving back 2 leaves the count at 1; the next change then
  // makes one copy more than needed, but no open snapshot is overlooked. Snapshots of an array
  // already replaced are ignored as well.
  if (!AufEigenemThread(*this) || token != letzterStand_ || feld != kinder_.get()) return;
  letzterStand_ = vorher;
  if (offeneStaende_ > 0) --offeneStaende_;
}

// --- children -----------------------------------------------------------------------------

void Visual::Ersetze(std::size_t kapazitaet) {
  // Copies the pointers rather than moving them, since open snapshots may still read the old
  // array. No snapshot of the new one exists yet, so the count starts again at 0. The capacity
  // must be at least the number of children.
  auto neu = std::make_shared<Kinderfeld>();
  neu->Plaetze.resize(kapazitaet);
  for (std::int32_t i = 0; i < kinderZahl_; ++i)
    neu->Plaetze[static_cast<std::size_t>(i)] = kinder_->Plaetze[static_cast<std::size_t>(i)];
  kinder_ = std::move(neu);
  offeneStaende_ = 0;
  letzterStand_ = 0;
}

void Visual::AddVisualChild(std::shared_ptr<Visual> kind) {
  if (!kind) throw basis::ArgumentNullFehler("kind");
  FuegeEin(kinderZahl_, std::move(kind));
}

void Visual::InsertVisualChild(std::int32_t index, std::shared_ptr<Visual> kind) {
  if (!kind) throw basis::ArgumentNullFehler("kind");
  if (index < 0 || index > kinderZahl_)
    throw basis::BereichFehler("Erlaubt ist 0 bis " + std::to_string(kinderZahl_) + ".", "index");
  FuegeEin(index, std::move(kind));
}

void Visual::FuegeEin(std::int32_t index, std::shared_ptr<Visual> kind) {
  // Every check comes before the first change, so a refused child leaves both visuals as they
  // were.
  PruefeZugriff();
  kind->PruefeZugriff();
  if (kind->eltern_) throw basis::OperationFehler("Das Visual hat schon einen Elternteil; zuerst dort entfernen.");
  // Starts at this visual itself, so adding a visual to itself is refused just like adding one of
  // its ancestors. A cycle would break the walks up the parent chain.
  for (const Visual* a = this; a; a = a->eltern_)
    if (a == kind.get())
      throw basis::OperationFehler("Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.");
  // A full array grows from 0 to 4 and then doubles; with spare room but an open snapshot it is
  // copied at the same capacity. Only after that may the places be shifted.
  const std::size_t kapazitaet = kinder_->Plaetze.size();
  const bool voll = static_cast<std::size_t>(kinderZahl_) == kapazitaet;
  if (offeneStaende_ > 0 || voll)
    Ersetze(voll ? std::max<std::size_t>(4, 2 * static_cast<std::size_t>(kinderZahl_)) : kapazitaet);
  auto& plaetze = kinder_->Plaetze;
  for (std::int32_t i = kinderZahl_; i > index; --i)
    plaetze[static_cast<std::size_t>(i)] = std::move(plaetze[static_cast<std::size_t>(i - 1)]);
  Visual* k = kind.get();
  plaetze[static_cast<std::size_t>(index)] = std::move(kind);
  ++kinderZahl_;
  k->eltern_ = this;

  std::exception_ptr zurueck;
  try {
    k->SetzeVererbungsEltern(this);
  } catch (...) {
    // An error here may come from a listener after the link was already made. The child then
    // stays, the remaining steps run, and the error is thrown at the end.
    if (k->VererbungsEltern() == this) {
      zurueck = std::current_exception();
    } else {
      // Without the link the insertion is undone: the gap is closed and the parent pointer
      // cleared. The local pointer keeps the child alive until then, as the array may have been
      // its last owner.
      auto halte = std::move(plaetze[static_cast<std::size_t>(index)]);
      for (std::int32_t i = index; i + 1 < kinderZahl_; ++i)
        plaetze[static_cast<std::size_t>(i)] = std::move(plaetze[static_cast<std::size_t>(i + 1)]);
      --kinderZahl_;
      plaetze[static_cast<std::size_t>(kinderZahl_)].reset();
      k->eltern_ = nullptr;
      throw;
    }
  }
  VerwirfAusdehnung();
  // What the child gathered as the root of its own tree is void under the new parent. Its whole
  // subtree is reported next, which covers the area in the coordinates of the new root.
  k->schmutz_ = Rect{};
  if (k->bereiche_) k->bereiche_->Leere();
  try {
    k->MeldeTeilbaum();
  } catch (...) {
    if (!zurueck) zurueck = std::current_exception();
  }
  try {
    NachEinfuegen(*k);
  } catch (...) {
    if (!zurueck) zurueck = std::current_exception();
  }
  if (zurueck) std::rethrow_exception(zurueck);
}

void Visual::RemoveVisualChild(Visual* kind) {
  if (!kind) throw basis::ArgumentNullFehler("kind");
  PruefeZugriff();
  if (kind->eltern_ != this) throw basis::OperationFehler("Das Visual ist kein Kind dieses Elternteils.");
  // The report climbs the parent chain, so the vacated area must be reported while the child is
  // still linked.
  kind->MeldeTeilbaum();
  std::int32_t index = kinderZahl_ - 1;
  while (index >= 0 && kinder_->Plaetze[static_cast<std::size_t>(index)].get() != kind) --index;
  // Keeps the child alive through the notifications below, even if the array held the last
  // reference.
  std::shared_ptr<Visual> halte = kinder_->Plaetze[static_cast<std::size_t>(index)];
  // An array above 16 places is halved once a quarter or less stays in use: with 32 places and 9
  // children, removing one leaves 8 = 32 / 4, so it shrinks to 16. Half of that is free, so the
  // next insertion does not grow it again at once.
  const std::size_t kapazitaet = kinder_->Plaetze.size();
  if (kapazitaet > 16 && kapazitaet / 4 >= static_cast<std::size_t>(kinderZahl_ - 1))
    Ersetze(kapazitaet / 2);
  else if (offeneStaende_ > 0)
    Ersetze(kapazitaet);
  auto& plaetze = kinder_->Plaetze;
  for (std::int32_t i = index; i + 1 < kinderZahl_; ++i)
    plaetze[static_cast<std::size_t>(i)] = std::move(plaetze[static_cast<std::size_t>(i + 1)]);
  --kinderZahl_;
  plaetze[static_cast<std::size_t>(kinderZahl_)].reset();
  kind->eltern_ = nullptr;
  VerwirfAusdehnung();

  // The child is already gone from the array, so errors cannot stop the removal, and KindEntfernt
  // runs even if cutting the inheritance link failed. The first error reaches the caller; a second
  // one beside it is only reported.
  SignalArgs::Bereich bereich;
  std::exception_ptr erster;
  try {
    kind->SetzeVererbungsEltern(nullptr);
  } catch (...) {
    erster = std::current_exception();
  }
  try {
    KindEntfernt(*kind);
  } catch (...) {
    if (!erster) throw;
    SignalArgs::MeldeEinmal(std::current_exception());
  }
  if (erster) {
    SignalArgs::MerkeUnbehandelt(erster);
    std::rethrow_exception(erster);
  }
}

Visual* Visual::GetVisualChild(std::int32_t index) const {
  if (index < 0 || index >= kinderZahl_)
    throw basis::BereichFehler("Erlaubt ist 0 bis " + std::to_string(kinderZahl_ - 1) + ".", "index");
  return kinder_->Plaetze[static_cast<std::size_t>(index)].get();
}

// --- layout slot and transforms -----------------------------------------------------------

void Visual::SetzeLage(const Rect& rect) {
  PruefeZugriff();
  if (rect == lage_) return;
  // A pure move keeps the recording and may take one of the two scroll shortcuts below; a new size
  // takes the full path.
  const bool groesse = !GleichOderNaN(rect.Width, lage_.Width) || !GleichOderNaN(rect.Height, lage_.Height);
  if (!groesse && eltern_) {
    // A scroll: the viewer's area is repainted; the content's own pixels stay valid.
    IEbenentraeger* t = eltern_->Ebenentraeger();
    // Scrolled content reports only the viewer's area, not its subtree, so the layer gets no dirty
    // parts. Scrolling a viewer at (20, 10) of size 100 × 50 from 20 to 30 makes just (20, 10,
    // 100, 50) dirty at the root.
    if (t && t->OrdnetInhaltAn() && t->EbenenInhalt() == this) {
      lage_ = rect;
      eltern_->VerwirfAusdehnung();
      eltern_->MeldeFlaeche();
      return;
    }
  }
  if (eltern_) {
    IVerschiebendeKinder* v = eltern_->VerschiebendeKinder();
    if (v && v->OrdnetKinderAn()) {
      // The panel hears of every move while it arranges, whichever path the child then takes.
      v->KindVerschoben();
      // Moved by exactly the panel's scroll: the layer's pixels of the child stay valid.
      const Point schritt = v->Rollschritt();
      if (!groesse && std::abs(rect.X - lage_.X + schritt.X) <= 1e-6 &&
          std::abs(rect.Y - lage_.Y + schritt.Y) <= 1e-6) {
        lage_ = rect;
        eltern_->VerwirfAusdehnung();
        return;
      }
    }
  }
  // Reported once before and once after the change, because both the old and the new place need
  // repainting and each report reads the slot as it is at that moment.
  MeldeTeilbaum();
  lage_ = rect;
  if (groesse) {
    // The recording and the cached clip rectangle were made for the old size. RandGeometrie and
    // EigeneZeichnung build them again when next asked.
    gueltig_ = false;
    randGeometrie_.reset();
    VerwirfAusdehnung();
  } else if (eltern_) {
    eltern_->VerwirfAusdehnung();
  }
  MeldeTeilbaum();
}

bool Visual::Gespiegelt() const {
  // Only a change of direction against the parent mirrors. A right-to-left child in a
  // right-to-left parent is not turned a second time, while a left-to-right child in it is turned
  // back.
  const bool selbst = DarstellungRechtsNachLinks();
  return eltern_ ? selbst != eltern_->DarstellungRechtsNachLinks() : selbst;
}

Matrix Visual::LokalZuEltern() const { return LokalZuEltern(Gespiegelt()); }

Matrix Visual::LokalZuEltern(bool gespiegelt) const {
  // RenderTransform() without the copy.
  const Wertspeicher<Matrix>* speicher = Finde(*RenderTransformProperty);
  const Matrix& rt = speicher ? speicher->Wert : RenderTransformProperty->StandardFuer(*this);
  const bool ohneTransform =
      rt.M11 == 1 && rt.M12 == 0 && rt.M21 == 0 && rt.M22 == 1 && rt.OffsetX == 0 && rt.OffsetY == 0;
  // The product below of the identity with the offset, written out (0 + x turns a negative
  // zero into a positive one, as the product does).
  if (!gespiegelt && ohneTransform) return {1, 0, 0, 1, 0.0 + lage_.X, 0.0 + lage_.Y};
  Matrix m = Matrix::Identity;
  // Turns x into Width - x: at width 100 a point at 10 lands on 90. The mirror acts first, in the
  // visual's own coordinates, then the render transform, then the offset of the slot.
  if (gespiegelt) m = Matrix{-1, 0, 0, 1, lage_.Width, 0};
  if (!ohneTransform) m = m * rt;
  return m * Matrix::CreateTranslation(lage_.X, lage_.Y);
}

Matrix Visual::LokalZuElternUnter(bool elternRechtsNachLinks) const {
  // Same result as LokalZuEltern() when the argument is the real parent's direction, but it spares
  // reading that property again for every child.
  return LokalZuEltern(DarstellungRechtsNachLinks() != elternRechtsNachLinks);
}

Matrix Visual::LokalZuWurzel() const {
  Matrix m = LokalZuEltern();
  const Visual* v = eltern_;
  // The visual's own matrix comes first and each ancestor's is multiplied on the right, including
  // that of the root. The depth limit ends the climb in a very deep tree.
  for (std::int32_t n = 1; v && n < HoechsteTiefe; ++n, v = v->eltern_) m = m * v->LokalZuEltern();
  return m;
}

bool Visual::AufSchirmGespiegelt() const {
  bool ergebnis = false;
  const Visual* v = this;
  // Two mirrors cancel each other, so only the parity along the chain counts.
  for (std::int32_t n = 0; v && n < HoechsteTiefe; ++n, v = v->eltern_) ergebnis = ergebnis != v->Gespiegelt();
  return ergebnis;
}

void Visual::MeldeSpiegelung() {
  MeldeTeilbaum();
  VerwirfAusdehnung();
  MeldeTeilbaum();
}

void Visual::TransformGeaendert(const Matrix& alt) {
  // The visual's own extents stay valid, since they are in its own coordinates; its transform only
  // enters those of the parent.
  if (eltern_) eltern_->VerwirfAusdehnung();
  const Ausdehnung a = Ausdehnungen(0);
  MeldeFlaeche(a.FlaechenHuelle, alt * Matrix::CreateTranslation(lage_.X, lage_.Y));
  MeldeFlaeche(a.FlaechenHuelle, LokalZuEltern());
}

void Visual::SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) {
  if (eltern_) eltern_->VerwirfAusdehnung();
  // Works for a visual just hidden, too: the extents walk skips hidden children but does not test
  // the visual it starts from, so the vacated area is still found.
  MeldeTeilbaum();
  if (eltern_)
    if (OverlayEbene* ebene = OverlayEbene::Von(this)) ebene->SichtbarkeitGeaendert();
  if (neu == Visibility::Visible && alt != Visibility::Visible) {
    SichtbarWieder();
    WeckeNachkommen();
  }
}

void Visual::WeckeNachkommen() {
  struct Stufe {
    VisualStand stand;
    std::int32_t naechster;
  };
  // A recycled row is woken on every scroll step: its first levels stay on the machine stack,
  // so the step allocates nothing.
  constexpr std::size_t kFlach = 16;
  std::array<Stufe, kFlach> flach;
  std::vector<Stufe> tief;
  std::size_t tiefe = 0;
  // With 16 flat levels, depth 16 is flach[15] and depth 17 is tief[0].
  auto oben = [&]() -> Stufe& { return tiefe <= kFlach ? flach[tiefe - 1] : tief[tiefe - 1 - kFlach]; };
  auto lege = [&](VisualStand stand) {
    if (tiefe < kFlach)
      flach[tiefe] = {std::move(stand), 0};
    else
      tief.push_back({std::move(stand), 0});
    ++tiefe;
  };
  lege(NimmKinderStand());
  while (tiefe > 0) {
    Stufe& s = oben();
    if (s.naechster >= s.stand.Anzahl) {
      // Places in the flat array are not destroyed when a level ends, so the snapshot is given
      // back by hand. Going from the innermost level outwards is also the order GibStand needs to
      // lower its count.
      s.stand.Dispose();
      if (tiefe > kFlach) tief.pop_back();
      --tiefe;
      continue;
    }
    // The index moves on before a child's level is added, because adding one can relocate the
    // entries in tief and leave s dangling.
    Visual* kind = s.stand.Feld->Plaetze[static_cast<std::size_t>(s.naechster++)].get();
    // A hidden child keeps its whole subtree hidden; SichtbarkeitGeaendert wakes that subtree when
    // the child itself is shown.
    if (!kind || kind->Visibility() != Visibility::Visible) continue;
    kind->SichtbarWieder();
    if (kind->kinderZahl_ > 0 && static_cast<std::int32_t>(tiefe) < HoechsteTiefe) lege(kind->NimmKinderStand());
  }
}

const std::shared_ptr<const PathGeometry>& Visual::RandGeometrie() {
  if (!randGeometrie_) {
    randGeometrie_ = PathGeometry::Rectangle({0, 0, lage_.Width, lage_.Height});
  }
  return randGeometrie_;
}

void Visual::FordereBildAn() { bildAngefordert_.Ausloesen(); }

// --- drawing ------------------------------------------------------------------------------

void Visual::InvalidateVisual() {
  PruefeZugriff();
  // Only marks the recording as stale. The old list stays current until the next EigeneZeichnung,
  // and several calls before a frame lead to one new recording.
  gueltig_ = false;
  MeldeFlaeche();
  VerwirfAusdehnung();
}

std::int32_t Visual::AusgelasseneTeilbaeume() { return DiesesFaden().Ausgelassen; }
void Visual::SetzeEbenenSammlung(std::vector<std::shared_ptr<Verschiebeebene>>* sammlung) noexcept {
  // Only the pointer is kept, per thread. The caller owns the collection and must set nullptr
  // again before it goes out of scope.
  DiesesFaden().Ebenen = sammlung;
}
std::vector<std::shared_ptr<Verschiebeebene>>* Visual::EbenenSammlung() noexcept { return DiesesFaden().Ebenen; }
std::uint64_t Visual::Bildnummer() { return DiesesFaden().Bildnummer; }

std::shared_ptr<const BitmapSource> Visual::Waehle(const std::shared_ptr<const BitmapSource>& bild) {
  if (!bildfolgen_) bildfolgen_ = std::make_unique<Bildfolgen>(*this);
  return bildfolgen_->Waehle(bild);
}

std::shared_ptr<DrawingList> Visual::EigeneZeichnung(bool gespiegelt) {
  // The mirroring is part of the cache key: a list recorded for one orientation is not used for
  // the other.
  if (gueltig_ && gespiegeltAufgenommen_ == gespiegelt) return aktuelle_;
  gueltig_ = false;
  PruefeZugriff();
  // Reached when OnRender leads back to drawing the same visual. The last finished list, or an
  // empty one, ends the recursion.
  if (zeichnetGerade_) {
    if (aktuelle_) return aktuelle_;
    static const std::shared_ptr<DrawingList> leer = std::make_shared<DrawingList>(std::vector<DrawingCommand>{});
    return leer;
  }
  Faden& f = DiesesFaden();
  // Two lists take turns: the first recording fills A, the second B, the third A again. A list
  // drawn in the current frame is left alone, because that frame may still refer to it; a new one
  // is made instead.
  std::shared_ptr<DrawingList> ziel =
      (vorige_ && vorigGezeichnet_ != f.Bildnummer) ? vorige_ : std::make_shared<DrawingList>();
  std::unique_ptr<DrawingContext> eigener;
  DrawingContext* kontext;
  if (!f.ErsatzBelegt) {
    if (!f.Ersatz) f.Ersatz = std::make_unique<DrawingContext>();
    kontext = f.Ersatz.get();
    f.ErsatzBelegt = true;
  } else {
    eigener = std::make_unique<DrawingContext>();
    kontext = eigener.get();
  }
  // Frees the shared context on every way out, including an exception from OnRender.
  struct Rueckgabe {
    Faden& f;
    bool gemeinsam;
    ~Rueckgabe() {
      if (gemeinsam) f.ErsatzBelegt = false;
    }
  } rueckgabe{f, eigener == nullptr};

  kontext->Open(ziel);
  kontext->SetGespiegelt(gespiegelt);
  kontext->SetBildwahl(this);
  gespiegeltAufgenommen_ = gespiegelt;
  zeichnetGerade_ = true;
  if (bildfolgen_) bildfolgen_->Beginne();
  std::shared_ptr<DrawingList> ergebnis;
  ++f.Aufnahmen;
  try {
    OnRender(*kontext);
  } catch (...) {
    // After a failure the previous recording stays current and gueltig_ stays false, so the next
    // call tries again. The context is closed because the shared one will be opened again by the
    // next recording.
    zeichnetGerade_ = false;
    kontext->SetBildwahl(nullptr);
    try {
      kontext->Close();
    } catch (...) {
    }
    if (bildfolgen_) bildfolgen_->Beende();
    throw;
  }
  zeichnetGerade_ = false;
  kontext->SetBildwahl(nullptr);
  if (bildfolgen_) bildfolgen_->Beende();
  ergebnis = kontext->Close();
  ++aufnahmen_;
  const std::shared_ptr<DrawingList> alt = aktuelle_;
  vorige_ = alt;
  vorigGezeichnet_ = aktuellGezeichnet_;
  aktuelle_ = ergebnis;
  // The new list has not been drawn yet; Betrete enters the frame number once it is. The old list
  // takes its own number along so that the choice of target above can test it.
  aktuellGezeichnet_ = 0;
  gueltig_ = true;
  // The extents contain the bounds of the list, so unchanged bounds leave them valid. A first
  // recording always drops them, since Ungezeichnet changes too.
  if (!alt || !(ergebnis->Grenzen() == alt->Grenzen())) VerwirfAusdehnung();
  return ergebnis;
}

bool Visual::AusserhalbDerSicht(Visual& kind, const Matrix& summe) const {
  return AusserhalbDerSicht(kind, summe, nullptr);
}

bool Visual::AusserhalbDerSicht(Visual& kind, const Matrix& summe, const bool* rechtsNachLinks) const {
  // False means "must be visited", and every doubtful case answers so: a foreign thread, a subtree
  // with an unrecorded visual, bounds that are not finite. Hidden children also get false; Betrete
  // drops them without their counting as culled.
  if (!AufEigenemThread(kind)) return false;
  if (kind.Visibility() != Visibility::Visible || !(kind.Opacity() > 0)) return false;
  const Ausdehnung a = kind.Ausdehnungen(0);
  if (a.Ungezeichnet) return false;
  const Matrix l =
      rechtsNachLinks && kind.eltern_ == this ? kind.LokalZuElternUnter(*rechtsNachLinks) : kind.LokalZuEltern();
  // The child's hull goes through its own matrix and then the parent's sum into the coordinates of
  // the view rectangles.
  const Rect box = Abbild(a.GrenzenHuelle, l * summe);
  if (!Endlich(box)) return false;
  const Faden& f = DiesesFaden();
  for (std::int32_t i = 0; i < f.SichtZahl; ++i)
    if (Beruehrt(box, f.Sicht[i])) return false;
  return true;
}

struct Zeichenwalk {
  static void Schliesse(Faden& f, DrawingContext& ziel) {
    ZeichenRahmen& r = f.Zeichnen.Oben();
    // The count is copied out first, since the frame is gone after Entferne.
    const std::int32_t pushes = r.Pushes;
    r.Stand.Dispose();
    f.Zeichnen.Entferne();
    for (std::int32_t i = 0; i < pushes; ++i) ziel.Pop();
  }

  // The DarstellungRechtsNachLinks of frame r's visual.
  static bool RechtsNachLinks(Faden& f, ZeichenRahmen& r) {
    if (r.RechtsNachLinksStand != f.Aufnahmen) {
      r.RechtsNachLinks = r.V->DarstellungRechtsNachLinks();
      r.RechtsNachLinksStand = f.Aufnahmen;
    }
    return r.RechtsNachLinks;
  }

  // `eltern`, when set, is the visual of the frame below with its DarstellungRechtsNachLinks.
  static void Betrete(Faden& f, Visual& v, DrawingContext& ziel, std::int32_t tiefe, bool elternSpiegel,
                      const Matrix& elternSumme, bool kappen, const Visual* eltern = nullptr,
                      bool elternRechtsNachLinks = false) {
    if (tiefe >= Visual::HoechsteTiefe) return;
    if (v.Visibility() != Visibility::Visible) return;
    // The negated comparison also drops a NaN opacity.
    const double deckkraft = v.Opacity();
    if (!(deckkraft > 0)) return;
    const bool selbst = v.DarstellungRechtsNachLinks();
    // The direction handed in is only used if its visual really is the parent. For a root both
    // sides are null and the comparison with false gives the same answer as Gespiegelt().
    const bool g = v.eltern_ == eltern ? selbst != elternRechtsNachLinks : v.Gespiegelt();
    const Matrix l = v.LokalZuEltern(g);
    v.zuletztGespiegelt_ = g;
    const bool spiegel = elternSpiegel != g;
    Visual* ebenenKind = nullptr;
    // Without a collection point the content is drawn like any other child and the layer stays
    // untouched.
    if (f.Ebenen)
      if (IEbenentraeger* t = v.Ebenentraeger(); t && t->Ebene()) ebenenKind = t->EbenenInhalt();
    const std::int32_t i = f.Zeichnen.Neu();
    {
      ZeichenRahmen& r = f.Zeichnen[i];
      r.V = &v;
      r.EbenenKind = ebenenKind;
      r.Tiefe = tiefe;
      r.Gespiegelt = spiegel;
      r.RechtsNachLinks = selbst;
      r.RechtsNachLinksStand = f.Aufnahmen;
      r.Naechster = 0;
      r.Pushes = 0;
      r.Summe = kappen ? l * elternSumme : Matrix{0, 0, 0, 0, 0, 0};
      // The transform goes first, so opacity and both clips work in the visual's own coordinates.
      // Each push is counted right after it succeeds, so an exception in between leaves the count
      // exact for Schliesse.
      if (!l.IsIdentity()) {
        ziel.PushTransform(l);
        ++r.Pushes;
      }
      if (deckkraft < 1) {
        ziel.PushOpacity(deckkraft);
        ++r.Pushes;
      }
      if (auto clip = v.Clip()) {
        ziel.PushClip(clip);
        ++r.Pushes;
      }
      if (v.ClipToBounds()) {
        ziel.PushClip(v.RandGeometrie());
        ++r.Pushes;
      }
    }
    // A recording may run a nested walk on the same stack, which can move the frames.
    const std::shared_ptr<DrawingList> liste = v.EigeneZeichnung(spiegel);
    // Marks the list as in use by this frame, which stops EigeneZeichnung from recording over it
    // later in the same frame.
    if (AufEigenemThread(v)) v.aktuellGezeichnet_ = f.Bildnummer;
    ziel.DrawVerweis(liste);
    // Taken after OnRender, so children that it added or removed are already accounted for. The
    // frame is looked up again by index because the stack may have moved.
    if (v.kinderZahl_ > 0) f.Zeichnen[i].Stand = v.NimmKinderStand();
  }

  // The content goes into the layer's own list, culled to the viewer's area only (the layer
  // keeps pixels beyond the frame's regions); the window's list gets the layer's bitmap.
  static void UeberEbene(Faden& f, Visual& viewer, Visual& inhalt, DrawingContext& ziel, std::int32_t tiefe,
                         bool spiegel, const Matrix& summe, bool kappen) {
    IEbenentraeger* t = viewer.Ebenentraeger();
    // A reference of its own keeps the layer alive should code run by a recording make the viewer
    // drop it.
    const std::shared_ptr<Verschiebeebene> ebene = t->EbenenZeiger();
    DrawingContext& aufnahme = ebene->Aufnahme();
    try {
      aufnahme.Open(ebene->Liste());
    } catch (...) {
      ebene->SetzeAufnahme(std::make_unique<DrawingContext>());
      throw;
    }
    // The view is replaced for the content's walk and put back on both ways out. It points to a
    // local rectangle, so it must not stay set after this function.
    const Rect* sicht = f.Sicht;
    const std::int32_t sichtZahl = f.SichtZahl;
    Rect ansicht;
    if (kappen) {
      // The viewer's whole area, in the same coordinates as the frame's regions. With a viewer at
      // (20, 10) of 100 × 50 scrolled by 5 and a dirty region of only 5 × 5, rows 0 to 2 of 20
      // each are still recorded and the other 12 of 15 are culled.
      ansicht = Visual::Transformiere(Rect{0, 0, viewer.Lage().Width, viewer.Lage().Height}, summe);
      f.Sicht = &ansicht;
      f.SichtZahl = 1;
    }
    try {
      Ab(f, inhalt, aufnahme, tiefe, spiegel, summe, kappen);
    } catch (...) {
      f.Sicht = sicht;
      f.SichtZahl = sichtZahl;
      try {
        aufnahme.Close();
      } catch (...) {
        ebene->SetzeAufnahme(std::make_unique<DrawingContext>());
      }
      throw;
    }
    f.Sicht = sicht;
    f.SichtZahl = sichtZahl;
    aufnahme.Close();
    // Entered only after the recording is complete, so a failed one does not reach the collection.
    if (f.Ebenen) f.Ebenen->push_back(ebene);
    // Until the layer has a bitmap, the content goes into the window's list directly. With one,
    // the bitmap covers its own size: 150 × 75 pixels at scale 1.5 fill 100 × 50 units, one
    // surface pixel per device pixel, which is why no smoothing is wanted.
    if (!ebene->Bild()) {
      ziel.DrawDrawing(ebene->Liste());
    } else {
      ziel.DrawImage(ebene->Bild(), Rect{0, 0, ebene->Groesse().Width, ebene->Groesse().Height},
                     BitmapScalingMode::NearestNeighbor);
      ebene->Genutzt();
    }
  }

  static void Ab(Faden& f, Visual& start, DrawingContext& ziel, std::int32_t tiefe, bool spiegel, const Matrix& summe,
                 bool kappen) {
    auto& stapel = f.Zeichnen;
    // The walk only works on frames above this height. Those below belong to an outer walk on the
    // same thread, for which a recording started this one.
    const std::int32_t h = stapel.Anzahl();
    try {
      Betrete(f, start, ziel, tiefe, spiegel, summe, kappen);
      while (stapel.Anzahl() > h) {
        ZeichenRahmen& r = stapel.Oben();
        if (r.Naechster >= r.Stand.Anzahl) {
          Schliesse(f, ziel);
          continue;
        }
        Visual* kind = r.Stand.Feld->Plaetze[static_cast<std::size_t>(r.Naechster++)].get();
        if (!kind) continue;
        // The layered child skips the culling test and is recorded by a nested walk into the
        // layer.
        if (kind == r.EbenenKind) {
          const Matrix s = r.Summe;
          UeberEbene(f, *r.V, *kind, ziel, r.Tiefe + 1, r.Gespiegelt, s, kappen);
          continue;
        }
        const bool rnl = RechtsNachLinks(f, r);
        if (kappen && r.V->AusserhalbDerSicht(*kind, r.Summe, &rnl)) {
          ++f.Ausgelassen;
          continue;
        }
        // Copied because Betrete adds a frame, which can move the one r refers to.
        const Matrix s = r.Summe;
        Betrete(f, *kind, ziel, r.Tiefe + 1, r.Gespiegelt, s, kappen, r.V, rnl);
      }
    } catch (...) {
      // Closes this walk's frames from the innermost out, so the pushes on the target are taken
      // back as far as possible before the error goes on. A failing pop must not keep the
      // remaining frames on the stack.
      while (stapel.Anzahl() > h) {
        try {
          Schliesse(f, ziel);
        } catch (...) {
        }
      }
      throw;
    }
  }
};

void Visual::Zeichne(DrawingContext* ziel, std::span<const Rect> bereiche) {
  if (!ziel) throw basis::ArgumentNullFehler("ziel");
  Faden& f = DiesesFaden();
  // Only the outermost call starts a new frame and sets regions. A nested call, made from within a
  // recording, shares the frame number, ignores its regions and draws without culling.
  const bool aussen = f.Zeichentiefe == 0;
  ++f.Zeichentiefe;
  struct Ende {
    Faden& f;
    bool aussen;
    ~Ende() {
      --f.Zeichentiefe;
      if (aussen) {
        f.BereichZahl = 0;
        f.SichtZahl = 0;
      }
    }
  } ende{f, aussen};
  bool kappen = false;
  if (aussen) {
    ++f.Bildnummer;
    if (!bereiche.empty()) {
      if (f.Bereiche.size() < bereiche.size()) f.Bereiche.resize(std::max<std::size_t>(8, bereiche.size()));
      // Copied into storage of the thread, because the view must stay readable for the whole walk.
      // No regions at all means that everything is drawn.
      std::copy(bereiche.begin(), bereiche.end(), f.Bereiche.begin());
      f.BereichZahl = static_cast<std::int32_t>(bereiche.size());
      f.Sicht = f.Bereiche.data();
      f.SichtZahl = f.BereichZahl;
      kappen = true;
    }
  }
  Zeichenwalk::Ab(f, *this, *ziel, 0, false, Matrix::Identity, kappen);
}

// --- hit testing --------------------------------------------------------------------------

bool Visual::TrifftSelbst(Point punkt) {
  try {
    // An exception counts as a miss if MeldeEinmal takes it; otherwise it goes on to the caller of
    // HitTest.
    return HitTestCore(punkt);
  } catch (...) {
    if (SignalArgs::MeldeEinmal(std::current_exception())) return false;
    throw;
  }
}

struct Trefferwalk {
  // True when the walk found its answer at this visual (a hit leaf).
  static bool BetreteTreffer(Faden& f, Visual& v, Point p, std::int32_t tiefe, Visual*& treffer) {
    if (tiefe >= Visual::HoechsteTiefe) return false;
    if (v.Visibility() != Visibility::Visible || !v.IsHitTestVisible()) return false;
    Matrix umkehr;
    // A transform without an inverse, such as a scale of 0, flattens the visual to nothing that
    // could be hit.
    if (!v.LokalZuEltern().TryInvert(umkehr)) return false;
    const Point q = umkehr.Transform(p);
    if (auto clip = v.Clip(); clip && !clip->Contains(q)) return false;
    const Rect& lage = v.Lage();
    // Left and top belong to the area, right and bottom do not: at width 100 the point 99.9 hits
    // and 100 misses, so of two neighbours sharing an edge only one is hit.
    if (v.ClipToBounds() && !(q.X >= 0 && q.Y >= 0 && q.X < lage.Width && q.Y < lage.Height)) return false;
    const std::int32_t anzahl =
        std::clamp<std::int32_t>(v.kinderZahl_, 0, static_cast<std::int32_t>(v.kinder_->Plaetze.size()));
    // A leaf is tested at once and needs no frame. A visual with children is tested after them,
    // because they lie above it.
    if (anzahl == 0) {
      if (v.TrifftSelbst(q)) {
        treffer = &v;
        return true;
      }
      return false;
    }
    // The array is read directly; holding it keeps children alive if a test changes the tree.
    const std::int32_t i = f.Treffer.Neu();
    TrefferRahmen& r = f.Treffer[i];
    r.V = &v;
    r.Feld = v.kinder_;
    r.P = q;
    // Begins with the last child, which is drawn last and so lies on top.
    r.Naechster = anzahl - 1;
    r.Tiefe = tiefe;
    return false;
  }
};

Visual* Visual::HitTest(Point punkt) {
  if (!std::isfinite(punkt.X) || !std::isfinite(punkt.Y)) return nullptr;
  SignalArgs::Bereich bereich;
  Faden& f = DiesesFaden();
  auto& stapel = f.Treffer;
  const std::int32_t h = stapel.Anzahl();
  struct Aufraeumen {
    Visual_Stapel<TrefferRahmen>& s;
    std::int32_t h;
    // Removes leftover frames on every exit, so a hit found deep down or an exception leaves the
    // stack as it was.
    ~Aufraeumen() {
      while (s.Anzahl() > h) s.Entferne();
    }
  } aufraeumen{stapel, h};
  Visual* treffer = nullptr;
  if (Trefferwalk::BetreteTreffer(f, *this, punkt, 0, treffer)) return treffer;
  while (stapel.Anzahl() > h) {
    TrefferRahmen& r = stapel.Oben();
    if (r.Naechster < 0) {
      // The values are copied and the frame removed before the test, since HitTestCore may itself
      // start a hit test on the same stack.
      Visual* v = r.V;
      const Point q = r.P;
      stapel.Entferne();
      if (v->TrifftSelbst(q)) return v;
      continue;
    }
    const std::int32_t index = r.Naechster--;
    if (index >= static_cast<std::int32_t>(r.Feld->Plaetze.size())) continue;
    Visual* kind = r.Feld->Plaetze[static_cast<std::size_t>(index)].get();
    if (!kind) continue;
    const Point q = r.P;
    const std::int32_t tiefe = r.Tiefe + 1;
    if (Trefferwalk::BetreteTreffer(f, *kind, q, tiefe, treffer)) return treffer;
  }
  return nullptr;
}

// --- extents and dirty areas --------------------------------------------------------------

Rect Visual::Transformiere(const Rect& r, const Matrix& m) { return Abbild(r, m); }

Rect Visual::VereinigeGrenzen(const Rect& a, const Rect& b) {
  // Only (0, 0, 0, 0) and negative sizes count as empty. A line of width 0 still extends the
  // bounds: (0, 0, 10, 10) with (20, 5, 0, 10) gives (0, 0, 20, 15).
  const bool bNull = b.X == 0 && b.Y == 0 && b.Width == 0 && b.Height == 0;
  if (bNull || b.Width < 0 || b.Height < 0) return a;
  if (a.X == 0 && a.Y == 0 && a.Width == 0 && a.Height == 0) return b;
  const double x = MinNaN(a.X, b.X);
  const double y = MinNaN(a.Y, b.Y);
  return {x, y, MaxNaN(a.Right(), b.Right()) - x, MaxNaN(a.Bottom(), b.Bottom()) - y};
}

Rect Visual::EigeneGrenzen() const {
  const Rect bereich = Zeichenbereich();
  // A recording may draw beyond the visual's nominal area, so its bounds are added once there is
  // one.
  return aktuelle_ ? VereinigeGrenzen(bereich, aktuelle_->Grenzen()) : bereich;
}

void Visual::VerwirfAusdehnung() {
  Visual* v = this;
  // Stops at the first visual already invalid: extents are built from the visible children
  // upwards, so those above it were dropped with it. Repeated changes in one subtree thus cost
  // little.
  for (std::int32_t n = 0; v && n < HoechsteTiefe && v->ausdehnungGueltig_; ++n, v = v->eltern_)
    v->ausdehnungGueltig_ = false;
}

struct Ausdehnungswalk {
  static void Mische(AusdehnungsRahmen& r, const Visual& kind, const Ausdehnung& a) {
    // The child's hulls are in its own coordinates and must be mapped into those of the parent
    // before merging.
    const Matrix m = kind.VisualParent() == r.V ? kind.LokalZuElternUnter(r.RechtsNachLinks) : kind.LokalZuEltern();
    r.Flaeche = r.Flaeche.Union(Abbild(a.FlaechenHuelle, m));
    r.Grenzen = Visual::VereinigeGrenzen(r.Grenzen, Abbild(a.GrenzenHuelle, m));
    r.Vollstaendig = r.Vollstaendig && a.Vollstaendig;
    r.Ungezeichnet = r.Ungezeichnet || a.Ungezeichnet;
  }
  static Ausdehnung Eigene(const Visual& x, std::int32_t tiefe, bool eigen) {
    Ausdehnung a;
    a.FlaechenHuelle = x.Zeichenbereich();
    // For a visual of another thread only the nominal area is used, not the bounds of its
    // recording.
    a.GrenzenHuelle = eigen ? x.EigeneGrenzen() : a.FlaechenHuelle;
    a.Vollstaendig = tiefe < Visual::HoechsteTiefe;
    a.Ungezeichnet = !x.aktuelle_;
    return a;
  }
  static void Schiebe(Faden& f, Visual& x, std::int32_t tiefe) {
    const bool eigen = AufEigenemThread(x);
    const Ausdehnung a = Eigene(x, tiefe, eigen);
    const std::int32_t i = f.Ausdehnen.Neu();
    AusdehnungsRahmen& r = f.Ausdehnen[i];
    r.V = &x;
    r.Feld = x.kinder_;
    r.Naechster = 0;
    // At the depth limit no children are entered, and Eigene has already marked the result as
    // incomplete.
    r.Anzahl = tiefe >= Visual::HoechsteTiefe
                   ? 0
                   : std::clamp<std::int32_t>(x.kinderZahl_, 0, static_cast<std::int32_t>(x.kinder_->Plaetze.size()));
    r.Tiefe = tiefe;
    r.Vollstaendig = a.Vollstaendig;
    r.Ungezeichnet = a.Ungezeichnet;
    r.Eigen = eigen;
    r.RechtsNachLinks = r.Anzahl > 0 && x.DarstellungRechtsNachLinks();
    r.Flaeche = a.FlaechenHuelle;
    r.Grenzen = a.GrenzenHuelle;
  }
  static Ausdehnung Lauf(Visual& v, std::int32_t tiefe) {
    Faden& f = DiesesFaden();
    auto& stapel = f.Ausdehnen;
    const std::int32_t h = stapel.Anzahl();
    try {
      Schiebe(f, v, tiefe);
      for (;;) {
        AusdehnungsRahmen& r = stapel.Oben();
        if (r.Naechster >= r.Anzahl) {
          const Ausdehnung werte{r.Flaeche, r.Grenzen, r.Vollstaendig, r.Ungezeichnet};
          Visual* x = r.V;
          // An incomplete result depends on the depth at which the walk began, so it must not be
          // cached; a later walk starting further down could reach more.
          if (werte.Vollstaendig && r.Eigen) {
            x->ausdehnung_ = werte;
            x->ausdehnungGueltig_ = true;
          }
          stapel.Entferne();
          if (stapel.Anzahl() == h) return werte;
          Mische(stapel.Oben(), *x, werte);
          continue;
        }
        Visual* c = r.Feld->Plaetze[static_cast<std::size_t>(r.Naechster++)].get();
        // Hidden children add nothing, which is why a change of visibility drops the extents of
        // the parent.
        if (!c || c->Visibility() != Visibility::Visible) continue;
        if (c->ausdehnungGueltig_) {
          Mische(r, *c, c->ausdehnung_);
          continue;
        }
        // A leaf is measured in place without a frame, under the same caching conditions as above.
        if (c->kinderZahl_ == 0) {
          const bool eigen = AufEigenemThread(*c);
          const Ausdehnung a = Eigene(*c, r.Tiefe + 1, eigen);
          if (eigen && r.Tiefe + 1 < Visual::HoechsteTiefe) {
            c->ausdehnung_ = a;
            c->ausdehnungGueltig_ = true;
          }
          Mische(r, *c, a);
          continue;
        }
        const std::int32_t t = r.Tiefe + 1;
        Schiebe(f, *c, t);
      }
    } catch (...) {
      while (stapel.Anzahl() > h) stapel.Entferne();
      throw;
    }
  }
};

Ausdehnung Visual::Ausdehnungen(std::int32_t tiefe) {
  // A cached result is always complete, so the depth passed in does not matter for it.
  if (ausdehnungGueltig_) return ausdehnung_;
  return Ausdehnungswalk::Lauf(*this, tiefe);
}

void Visual::MeldeFlaeche() { MeldeFlaeche(Zeichenbereich(), LokalZuEltern()); }

// Covers the visual and its visible descendants, where MeldeFlaeche() covers only its own area.
void Visual::MeldeTeilbaum() { MeldeFlaeche(Ausdehnungen(0).FlaechenHuelle, LokalZuEltern()); }

namespace {

// The layer of the scroll viewer `traeger` when `inhalt` is its layered content.
Verschiebeebene* EbeneUeber(Visual* traeger, const Visual* inhalt, IEbenentraeger*& t) {
  if (!traeger) return nullptr;
  t = traeger->Ebenentraeger();
  // A layer counts only for the content it keeps; other children of the viewer, such as scroll
  // bars, do not report into it.
  if (!t || !t->Ebene() || t->EbenenInhalt() != inhalt) return nullptr;
  return t->Ebene();
}

}  // namespace

void Visual::MeldeFlaeche(const Rect& rect, const Matrix& m) {
  IEbenentraeger* traeger = nullptr;
  // The layer is told before any transform is applied, as it wants content coordinates. A row at
  // (0, 40, 100, 20) reports just that to the layer; scrolled by 20 in a viewer at (20, 10) it
  // becomes (20, 30, 100, 20) at the root.
  if (Verschiebeebene* e = EbeneUeber(eltern_, this, traeger)) e->Melde(traeger->InInhalt(this, rect));
  Rect r = Transformiere(rect, m);
  // Empty and NaN areas end here.
  if (!(r.Width > 0 && r.Height > 0)) return;
  Visual* t = this;
  for (std::int32_t n = 0; n < HoechsteTiefe && t->eltern_; ++n) {
    Visual* p = t->eltern_;
    // Every ancestor may be the content of a further scroll viewer, so nested layers each receive
    // the area in their own content coordinates.
    if (Verschiebeebene* e = EbeneUeber(p->eltern_, p, traeger)) e->Melde(traeger->InInhalt(p, r));
    r = Transformiere(r, p->LokalZuEltern());
    t = p;
  }
  // A frame is requested only when the dirty area goes from empty to non-empty. Further reports
  // join that request until NimmSchmutzBereich empties the area. If the depth limit stopped the
  // climb below the root, no frame is requested.
  const bool warLeer = !(t->schmutz_.Width > 0 && t->schmutz_.Height > 0);
  t->schmutz_ = t->schmutz_.Union(r);
  if (t->bereiche_) t->bereiche_->Melde(r);
  if (warLeer && !t->eltern_) t->FordereBildAn();
}

void Visual::SetSammeltSchmutzbereiche(bool an) {
  if (an == (bereiche_ != nullptr)) return;
  if (!an) {
    bereiche_.reset();
    return;
  }
  bereiche_ = std::make_unique<Schmutzbereiche>(8);
  // Takes over what was dirty before collecting began, so the separate regions do not miss it.
  if (schmutz_.Width > 0 && schmutz_.Height > 0) bereiche_->Melde(schmutz_);
}

std::span<const Rect> Visual::SchmutzBereiche() const {
  // The span looks into the collector's own storage, so it has to be read before
  // NimmSchmutzBereich clears it.
  return bereiche_ ? bereiche_->Bereiche() : std::span<const Rect>{};
}

Rect Visual::NimmSchmutzBereich() {
  const Rect r = schmutz_;
  // Emptying the area also lets the next report request a frame again.
  schmutz_ = Rect{};
  if (bereiche_) bereiche_->Leere();
  return r;
}

}  // namespace varnek::ui
