/*
 * Resizes two neighbouring rows or columns of a grid by drag, arrow key or a value set from code.
 * Every path starts with Ermittle, which picks the two definitions and records their sizes,
 * lengths and the allowed offsets. A drag keeps that record until it ends and counts its offset
 * from the recorded sizes, whereas a key or a set value uses a fresh record once. Setze writes the
 * result, and callers first check with Gehoert that the record still fits the tree. With a
 * preview, the drag moves just a bar in the overlay and the grid is written on release.
 */
#include "ui/controls/more/GridSplitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/more/GridSplitterAutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/Schreibrichtung.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

namespace {
// Runs once during static initialisation. The default alignment Right has a consequence further
// down: in Auto direction a splitter with no settings moves columns, and it resizes its own column
// and the next one.
const bool klassen = [] {
  const Typ* typ = &GridSplitter::KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, true);
  FrameworkElement::HorizontalAlignmentProperty->OverrideMetadata(typ, HorizontalAlignment::Right);
  UIElement::FocusableProperty->OverrideMetadata(&GridSplitter::Vorschauleiste::KlassenTyp(), false);
  return true;
}();

bool Endlich(double v) { return std::isfinite(v); }
}  // namespace

const std::shared_ptr<const Brush>& GridSplitter::Vorschaugrau() {
  static const std::shared_ptr<const Brush> pinsel = std::make_shared<SolidColorBrush>(Color{0x80, 0x80, 0x80, 0x80});
  return pinsel;
}

GridSplitter::Vorschauleiste::Vorschauleiste() { (void)klassen; }

std::shared_ptr<ControlTemplate> GridSplitter::Vorschauleiste::StandardVorlage() const {
  // One template serves all bars. The border's background is bound to the bar's, so a brush set
  // directly or by a style both show.
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<Vorschauleiste>(
      [](Vorschauleiste&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto b = std::make_shared<Border>();
        k.Binde(b.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        return b;
      });
  return vorlage;
}

std::unique_ptr<AutomationPeer> GridSplitter::OnCreateAutomationPeer() {
  return std::make_unique<GridSplitterAutomationPeer>(this);
}

GridSplitter::GridSplitter() {
  (void)klassen;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Teiler);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::WertSetzen);
  // A static local, so the handlers are registered with the first splitter and not again for later
  // ones; a second registration would handle each event twice.
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragStartedEvent, &ZiehenBeginnt);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragDeltaEvent, &Gezogen);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragCompletedEvent, &ZiehenEndet);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteGedrueckt);
    return true;
  }();
  (void)handler;
}

GridSplitter::~GridSplitter() = default;

void GridSplitter::RichtungGeaendert(VarnekObject& o, const GridResizeDirection&, const GridResizeDirection&) {
  auto& g = static_cast<GridSplitter&>(o);
  // The next arrange writes IstSpaltenTeiler anew.
  g.InvalidateArrange();
  // The cursor depends on the direction too and is refreshed now rather than with the next pointer
  // move.
  if (auto* v = EingabeVerwaltung::Von(&g)) v->AktualisiereCursor();
}

bool GridSplitter::SpaltenRichtung(Size groesse) const {
  switch (ResizeDirection()) {
    case GridResizeDirection::Columns: return true;
    case GridResizeDirection::Rows: return false;
    case GridResizeDirection::Auto: break;
  }
  // The horizontal alignment is asked first, so it wins when neither is Stretch. With both
  // stretched the shape decides: 5 by 200 moves columns, 200 by 5 moves rows, and a square moves
  // columns.
  if (HorizontalAlignment() != HorizontalAlignment::Stretch) return true;
  if (VerticalAlignment() != VerticalAlignment::Stretch) return false;
  return groesse.Width <= groesse.Height;
}

GridResizeBehavior GridSplitter::WirksamesVerhalten(bool spalten) const {
  const GridResizeBehavior v = ResizeBehavior();
  if (v != GridResizeBehavior::BasedOnAlignment) return v;
  if (spalten) {
    switch (HorizontalAlignment()) {
      case HorizontalAlignment::Left: return GridResizeBehavior::PreviousAndCurrent;
      case HorizontalAlignment::Right: return GridResizeBehavior::CurrentAndNext;
      default: return GridResizeBehavior::PreviousAndNext;
    }
  }
  switch (VerticalAlignment()) {
    case VerticalAlignment::Top: return GridResizeBehavior::PreviousAndCurrent;
    case VerticalAlignment::Bottom: return GridResizeBehavior::CurrentAndNext;
    default: return GridResizeBehavior::PreviousAndNext;
  }
}

// Takes the snapshot a resize works from. On false the record may not be used: the parent is no
// grid, the splitter spans several cells, a neighbour is missing or a size is not finite.
bool GridSplitter::Ermittle(ResizeRecord& r) const {
  r = ResizeRecord{};
  auto* grid = dynamic_cast<Grid*>(VisualParent());
  if (!grid) return false;
  const bool spalten = SpaltenRichtung({Lage().Width, Lage().Height});
  DefinitionListe& liste = spalten ? static_cast<DefinitionListe&>(grid->ColumnDefinitions())
                                   : static_cast<DefinitionListe&>(grid->RowDefinitions());
  const std::int32_t anzahl = liste.Count();
  if (anzahl < 1) return false;
  // An index past the end falls back to the last definition, and the span is cut to what is left.
  // With 3 columns, column 5 becomes 2 and a span of 4 there counts as 1.
  const std::int32_t i = std::min(anzahl - 1, Grid::Lies(this, spalten ? Grid::ColumnProperty : Grid::RowProperty));
  if (std::min(anzahl - i, Grid::Lies(this, spalten ? Grid::ColumnSpanProperty : Grid::RowSpanProperty)) != 1)
    return false;
  const GridResizeBehavior verhalten = WirksamesVerhalten(spalten);
  // For i = 1 the pairs are 1 and 2 for CurrentAndNext, 0 and 1 for PreviousAndCurrent, and 0 and
  // 2 for PreviousAndNext.
  const std::int32_t erste = verhalten == GridResizeBehavior::CurrentAndNext ? i : i - 1;
  const std::int32_t zweite = verhalten == GridResizeBehavior::PreviousAndCurrent ? i : i + 1;
  if (erste < 0 || zweite < 0 || erste >= anzahl || zweite >= anzahl) return false;
  const std::shared_ptr<DefinitionBase>& d1 = liste.Alle()[static_cast<std::size_t>(erste)];
  const std::shared_ptr<DefinitionBase>& d2 = liste.Alle()[static_cast<std::size_t>(zweite)];
  const double size1 = d1->Tatsaechlich(), size2 = d2->Tatsaechlich();
  if (!Endlich(size1) || !Endlich(size2)) return false;
  const double dicke = std::min(Lage().Width, Lage().Height);
  double min1 = d1->Minimum(), min2 = d2->Minimum();
  // The definition that holds the splitter may not become thinner than the splitter. With
  // PreviousAndNext neither of the two holds it, so both minimums stay.
  if (verhalten == GridResizeBehavior::CurrentAndNext) min1 = std::max(min1, dicke);
  if (verhalten == GridResizeBehavior::PreviousAndCurrent) min2 = std::max(min2, dicke);
  // Where a maximum lies below the minimum, the minimum wins.
  const double max1 = std::max(d1->Maximum(), min1), max2 = std::max(d2->Maximum(), min2);
  const bool stern1 = d1->Laenge().IsStar(), stern2 = d2->Laenge().IsStar();
  // Two stars share by weight. Otherwise a definition that is not a star gets a pixel length, the
  // first one if both qualify, so a lone star stays a star.
  r.mode = stern1 && stern2 ? SplitMode::Proportional : stern1 ? SplitMode::ResizeSecond : SplitMode::ResizeFirst;
  switch (r.mode) {
    case SplitMode::Proportional:
      // With sizes 100 and 200, minimums 20 and 50 and no maximums, the offset runs from -80 to
      // 150.
      r.minDelta = -std::min(size1 - min1, max2 - size2);
      r.maxDelta = std::min(max1 - size1, size2 - min2);
      break;
    case SplitMode::ResizeFirst:
      r.minDelta = min1 - size1;
      r.maxDelta = max1 - size1;
      // A star second is squeezed by the drag too: it keeps its minimum.
      if (stern2) r.maxDelta = std::min(r.maxDelta, size2 - min2);
      break;
    case SplitMode::ResizeSecond:
      // The star first shrinks with the drag: it keeps its minimum.
      r.minDelta = std::max(size2 - max2, min1 - size1);
      // A positive offset shrinks the second definition. With size 100, minimum 30 and maximum 150
      // it may run from -50 to 70, provided the first can give up 50.
      r.maxDelta = size2 - min2;
      break;
  }
  // A definition already outside its limits would give a range without 0. Forcing 0 into it keeps
  // the lower bound at or below the upper one, as std::clamp requires. A NaN passes through
  // std::min and std::max here, hence the two checks after them.
  r.minDelta = std::min(r.minDelta, 0.0);
  r.maxDelta = std::max(r.maxDelta, 0.0);
  if (std::isnan(r.minDelta)) r.minDelta = 0;
  if (std::isnan(r.maxDelta)) r.maxDelta = 0;
  r.cap = r.mode == SplitMode::ResizeFirst && stern2 ? size1 + std::max(size2 - min2, 0.0)
                                                     : std::numeric_limits<double>::infinity();
  r.grid = grid;
  r.first = d1;
  r.second = d2;
  r.size1 = size1;
  r.size2 = size2;
  r.columns = spalten;
  r.length1 = d1->Laenge();
  r.length2 = d2->Laenge();
  return true;
}

// Rows and columns can be removed, or the splitter moved, while a record is held. Writing through
// such a record would change definitions that are no longer this grid's.
bool GridSplitter::Gehoert(const ResizeRecord& r) const {
  return r.grid && r.first && r.second && VisualParent() == r.grid && r.first->Besitzer() == r.grid &&
         r.second->Besitzer() == r.grid;
}

void GridSplitter::Setze(const ResizeRecord& r, double a, double b) {
  if (!Endlich(a) || a < 0) a = 0;
  if (!Endlich(b) || b < 0) b = 0;
  switch (r.mode) {
    case SplitMode::ResizeFirst: r.first->Setze(GridLength::Pixel(a)); break;
    case SplitMode::ResizeSecond: r.second->Setze(GridLength::Pixel(b)); break;
    case SplitMode::Proportional: {
      const double d = a + b;
      // The sum of the weights is kept, so other star definitions retain their share. Weights 1
      // and 3 dragged to 200 and 200 pixels become 2 and 2.
      double e = r.length1.Value() + r.length2.Value();
      if (!Endlich(e)) e = d;
      if (!(d > 0) || !(e > 0) || !Endlich(d)) return;
      const double w1 = a / d * e;
      r.first->Setze(GridLength::Star(w1));
      r.second->Setze(GridLength::Star(std::max(e - w1, 0.0)));
      break;
    }
  }
  // Stores the new actual sizes at once, so an Ermittle before the next layout starts from them. A
  // neighbour that is neither written nor a star keeps its size and is skipped.
  if (r.mode != SplitMode::ResizeSecond || r.first->Laenge().IsStar()) r.first->SetzeTatsaechlich(a);
  if (r.mode != SplitMode::ResizeFirst || r.second->Laenge().IsStar()) r.second->SetzeTatsaechlich(b);
}

void GridSplitter::Stelle(const ResizeRecord& r) const {
  if (!Gehoert(r)) return;
  r.first->Setze(r.length1);
  r.second->Setze(r.length2);
}

bool GridSplitter::Verschiebe(const ResizeRecord& r, double x) const {
  // Checked before the clamp, which would let a NaN through.
  if (std::isnan(x)) return false;
  x = std::clamp(x, r.minDelta, r.maxDelta);
  if (x == 0 || !Gehoert(r)) return false;
  Setze(r, r.size1 + x, r.size2 - x);
  return true;
}

bool GridSplitter::LiesBereich(double& wert, double& minimum, double& maximum) const {
  wert = minimum = maximum = 0;
  ResizeRecord r;
  if (!Ermittle(r)) return false;
  // The value is the size of the first definition. With size 100 and offsets from -80 to 150 the
  // range is 20 to 250, and an unlimited maximum is reported as the largest finite double.
  wert = r.size1;
  minimum = std::max(r.size1 + r.minDelta, 0.0);
  maximum = std::min(r.size1 + r.maxDelta, r.cap);
  if (!Endlich(maximum)) maximum = std::numeric_limits<double>::max();
  return true;
}

bool GridSplitter::SetzeBereich(double position) {
  PruefeZugriff();
  // Refused during a drag, whose next step counts from its own recorded sizes and would overwrite
  // the value.
  if (aktiv_ || std::isnan(position)) return false;
  ResizeRecord r;
  if (!Ermittle(r)) return false;
  return Verschiebe(r, std::min(position, r.cap) - r.size1);
}

// The offset is the total since the drag began, not a step, so rounding does not add up and
// dragging back to 0 gives the recorded sizes again.
void GridSplitter::Bewege(double o) {
  o = std::clamp(o, record_.minDelta, record_.maxDelta);
  if (o == versatz_) return;
  if (vorschaumodus_) {
    versatz_ = o;
    AktualisiereVorschau();
    return;
  }
  if (!Gehoert(record_)) {
    aktiv_ = false;
    return;
  }
  versatz_ = o;
  Setze(record_, record_.size1 + o, record_.size2 - o);
}

void GridSplitter::ZiehenBeginnt(UIElement& s, ZiehArgs& e) {
  auto& g = static_cast<GridSplitter&>(s);
  // Drag events bubble, so one from another thumb inside must not start a resize here.
  if (e.Source() != &g) return;
  g.SchliesseVorschau();
  g.aktiv_ = g.Ermittle(g.record_);
  g.versatz_ = 0;
  if (g.aktiv_ && g.ShowsPreview()) g.OeffneVorschau();
}

void GridSplitter::Gezogen(UIElement& s, ZiehArgs& e) {
  auto& g = static_cast<GridSplitter&>(s);
  if (e.Source() != &g || !g.aktiv_) return;
  if (!g.Gehoert(g.record_)) {
    g.aktiv_ = false;
    g.SchliesseVorschau();
    return;
  }
  Matrix umkehr;
  if (!g.record_.grid->LokalZuWurzel().TryInvert(umkehr)) return;
  const double dx = e.HorizontalChange, dy = e.VerticalChange;
  // Turns the change into the grid's own units; the translation is left out because a change has
  // no position. In a grid scaled by 2, a change of 30 becomes 15.
  double o = g.record_.columns ? dx * umkehr.M11 + dy * umkehr.M21 : dx * umkehr.M12 + dy * umkehr.M22;
  if (!Endlich(o)) return;
  const double schritt = g.DragIncrement();
  // Halves go to the even step (the default rounding mode).
  const double gerastert = std::nearbyint(o / schritt) * schritt;
  if (Endlich(gerastert)) o = gerastert;
  g.Bewege(o);
}

void GridSplitter::ZiehenEndet(UIElement& s, ZiehArgs& e) {
  auto& g = static_cast<GridSplitter&>(s);
  if (e.Source() != &g) return;
  // Read before the preview is closed, since closing clears the flag.
  const bool vorschau = g.vorschaumodus_;
  g.SchliesseVorschau();
  if (!g.aktiv_) return;
  g.aktiv_ = false;
  if (!e.Canceled) {
    // A live drag has already written its sizes, so on release only a preview has something to
    // write. On cancel it is the other way round: a live drag restores the recorded lengths.
    if (vorschau && g.versatz_ != 0 && g.Gehoert(g.record_))
      Setze(g.record_, g.record_.size1 + g.versatz_, g.record_.size2 - g.versatz_);
  } else if (!vorschau) {
    g.Stelle(g.record_);
  }
}

void GridSplitter::TasteGedrueckt(UIElement& s, KeyEventArgs& e) {
  auto& g = static_cast<GridSplitter&>(s);
  if (e.Handled() || e.Modifikatoren() != ModifierKeys::None) return;
  const Key taste = Schreibrichtung::Waagrecht(&g, e.Key());
  if (taste == Key::Escape) {
    if (!g.aktiv_) return;
    e.SetHandled(true);
    // Cleared before CancelDrag, so a completed event raised by it finds no active drag and does
    // not restore a second time.
    g.aktiv_ = false;
    const bool vorschau = g.vorschaumodus_;
    g.SchliesseVorschau();
    if (!vorschau) g.Stelle(g.record_);
    g.CancelDrag();
    return;
  }
  if (taste != Key::Left && taste != Key::Right && taste != Key::Up && taste != Key::Down) return;
  if (g.aktiv_) return;
  ResizeRecord r;
  if (!g.Ermittle(r)) return;
  // Set before the axis is compared, so an arrow across the splitter's direction is consumed
  // without effect. When nothing can be resized, the key stays unhandled.
  e.SetHandled(true);
  const bool waagrecht = taste == Key::Left || taste == Key::Right;
  if (waagrecht != r.columns) return;
  const double schritt = g.KeyboardIncrement();
  g.Verschiebe(r, taste == Key::Left || taste == Key::Up ? -schritt : schritt);
}

void GridSplitter::OeffneVorschau() {
  OverlayEbene* ebene = OverlayEbene::Von(this);
  if (!ebene) return;
  auto leiste = FrameworkElement::Neu<Vorschauleiste>();
  // The bar can lie under the pointer and must not catch input meant for the drag.
  leiste->SetIsHitTestVisible(false);
  if (std::shared_ptr<ui::Style> stil = PreviewStyle()) {
    leiste->SetStyle(std::move(stil));
  } else {
    std::shared_ptr<const Brush> pinsel;
    if (!TryFindResource(&ThemeFarben::TeilerVorschau, pinsel) || !pinsel) pinsel = Vorschaugrau();
    leiste->SetBackground(pinsel);
  }
  auto eintrag = std::make_shared<VorschauEintrag>(this);
  eintrag->SetChild(leiste);
  try {
    ebene->Oeffne(eintrag);
  } catch (const basis::Fehler&) {
    // No room for the bar: the drag goes on live.
    return;
  }
  // Both fields are set after the overlay has accepted the entry; until then the mode stays off
  // and the drag writes the grid directly.
  vorschau_ = std::move(eintrag);
  vorschaumodus_ = true;
  AktualisiereVorschau();
}

void GridSplitter::AktualisiereVorschau() {
  if (!vorschau_ || !vorschau_->Child()) return;
  auto* leiste = dynamic_cast<Vorschauleiste*>(vorschau_->Child().get());
  if (!leiste || !Gehoert(record_)) return;
  const Matrix zuWurzel = LokalZuWurzel();
  // Two opposite corners are taken to the root. Their smaller coordinates give the top left even
  // where a transform mirrors the splitter.
  const Point a = zuWurzel.Transform({0, 0});
  const Point b = zuWurzel.Transform({Lage().Width, Lage().Height});
  const Matrix g = record_.grid->LokalZuWurzel();
  const double vx = record_.columns ? versatz_ : 0, vy = record_.columns ? 0 : versatz_;
  // The offset is in grid units, so the grid's matrix scales it, again without translation: 15 at
  // a scale of 2 moves the bar by 30.
  const Point versatz{vx * g.M11 + vy * g.M21, vx * g.M12 + vy * g.M22};
  const Point lage{std::min(a.X, b.X) + versatz.X, std::min(a.Y, b.Y) + versatz.Y};
  if (!Endlich(lage.X) || !Endlich(lage.Y)) return;
  const double breite = std::abs(b.X - a.X), hoehe = std::abs(b.Y - a.Y);
  if (Endlich(breite) && leiste->Width() != breite) leiste->SetWidth(breite);
  if (Endlich(hoehe) && leiste->Height() != hoehe) leiste->SetHeight(hoehe);
  if (vorschau_->Position().X != lage.X || vorschau_->Position().Y != lage.Y) {
    vorschau_->SetPosition(lage);
    vorschau_->InvalidateArrange();
  }
}

void GridSplitter::SchliesseVorschau() {
  // The entry moves to a local and the fields are reset before the overlay is called, so a nested
  // call finds nothing to close and the entry lives until this one returns.
  std::shared_ptr<VorschauEintrag> eintrag = std::move(vorschau_);
  vorschau_.reset();
  vorschaumodus_ = false;
  if (!eintrag) return;
  if (auto* ebene = dynamic_cast<OverlayEbene*>(eintrag->VisualParent())) ebene->Schliesse(eintrag.get());
}

bool GridSplitter::HitTestCore(Point p) {
  double t = 0;
  if (!TryFindResource(&ThemeMasse::TeilerTreffer, t)) t = 0;
  const bool spalten = SpaltenRichtung({Lage().Width, Lage().Height});
  const double breite = Lage().Width, hoehe = Lage().Height;
  double h = 0;
  // Widens a thin splitter's hit area across its direction, by at most 8 on each side. With a
  // target of 12 and a width of 4, h is 4 and x may run from -4 to 8.
  if (std::isfinite(t)) h = std::clamp((std::min(t, 1000.0) - (spalten ? breite : hoehe)) / 2, 0.0, 8.0);
  if (std::isnan(h)) h = 0;
  if (spalten) return p.X >= -h && p.X <= breite + h && p.Y >= 0 && p.Y <= hoehe;
  return p.Y >= -h && p.Y <= hoehe + h && p.X >= 0 && p.X <= breite;
}

std::shared_ptr<const ui::Cursor> GridSplitter::StandardCursor() const {
  // A disabled splitter offers no resize cursor of its own.
  if (!IsEnabled()) return nullptr;
  return Cursors::Von(SpaltenRichtung({Lage().Width, Lage().Height}) ? CursorArt::SizeWE : CursorArt::SizeNS);
}

Size GridSplitter::ArrangeOverride(Size endgroesse) {
  const Size ergebnis = Thumb::ArrangeOverride(endgroesse);
  const bool spalten = SpaltenRichtung(endgroesse);
  // Uses the size being arranged, which settles the direction in Auto, and writes only on a
  // change, so a repeated arrange sets nothing.
  if (spalten != IstSpaltenTeiler()) SetValue(IstSpaltenTeilerPropertyKey, spalten);
  return ergebnis;
}

}  // namespace varnek::ui
