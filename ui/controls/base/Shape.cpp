/*
 * Turns property changes into the smallest needed mix of a new pen, a new geometry, a new measure
 * and a redraw. Arrange builds the geometry through BaueGerendert and derives the ink bounds from
 * it; rendering and hit testing then use that geometry and fetch the pen on demand. Pen and
 * geometry each have a valid flag and a version, so a change that arrives during a build leaves
 * the result usable but not cached. Dash list changes take a separate path through Wache, whose
 * flags are applied by a posted call or by the next measure, whichever comes first.
 */
#include "ui/controls/base/Shape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"

namespace varnek::ui {

// What a dash list may touch from another thread: three flags and the dispatcher. The shape
// pointer is read and cleared on the owner thread only.
class Shape::Wache : public DoubleCollection::Beobachter {
public:
  std::atomic<bool> Stift{false};
  std::atomic<bool> Geometrie{false};
  // True while a call is queued, so many list changes in a row lead to one post.
  std::atomic<bool> Gepostet{false};
  std::weak_ptr<Dispatcher> Verteiler;
  // Weak, because a strong pointer to itself would keep the object alive for good. The posted call
  // holds a copy and finds nothing once the shape has released its Wache.
  std::weak_ptr<Wache> Selbst;
  Shape* Form = nullptr;

  void ListeGeaendert() noexcept override {
    // Set before posting, so that the posted call finds the flag.
    Stift.store(true, std::memory_order_release);
    Poste();
  }

  void Poste() noexcept {
    if (Gepostet.exchange(true, std::memory_order_acq_rel)) return;
    auto verteiler = Verteiler.lock();
    // Without a dispatcher nothing can be queued. Gepostet is taken back so that a later change
    // tries again, and Stift stays set for the next measure.
    if (!verteiler) {
      Gepostet.store(false, std::memory_order_release);
      return;
    }
    try {
      verteiler->Post(DispatcherPrioritaet::Normal, [w = Selbst] {
        if (auto wache = w.lock())
          if (wache->Form) wache->Form->VerarbeiteFremde();
      });
    } catch (...) {
      // The flags stay set; the next measure applies them.
      Gepostet.store(false, std::memory_order_release);
    }
  }
};

void Shape::StiftRueckruf(VarnekObject& o) {
  auto& s = static_cast<Shape&>(o);
  s.StiftNeu();
  // Join and miter limit change how far the stroke reaches, so the ink bounds are taken anew along
  // with the redraw.
  s.InvalidateVisual();
  s.NeueTinte();
}

void Shape::FillRueckruf(VarnekObject& o, const Pinsel&, const Pinsel&) { static_cast<Shape&>(o).InvalidateVisual(); }

void Shape::StrokeRueckruf(VarnekObject& o, const Pinsel& alt, const Pinsel& neu) {
  // True when the stroke appears or disappears. Wirksam then jumps between 0 and the thickness,
  // which affects layout; swapping one brush for another does not.
  static_cast<Shape&>(o).StiftGeaendert((alt == nullptr) != (neu == nullptr));
}

void Shape::DickeRueckruf(VarnekObject& o, const double&, const double&) {
  auto& s = static_cast<Shape&>(o);
  s.StiftNeu();
  // The thickness enters both the measured size and the key that arrange compares, so geometry and
  // ink bounds follow in the next arrange.
  s.InvalidateMeasure();
  s.InvalidateVisual();
}

void Shape::MusterRueckruf(VarnekObject& o, const Muster& alt, const Muster& neu) {
  static_cast<Shape&>(o).MusterGeaendert(alt, neu);
}

void Shape::StretchRueckruf(VarnekObject& o, const ui::Stretch&, const ui::Stretch&) {
  static_cast<Shape&>(o).GeometrieGeaendert();
}

Shape::Shape() : wache_(std::make_shared<Wache>()) {
  wache_->Selbst = wache_;
  wache_->Form = this;
  // Without a dispatcher on the constructing thread, list changes wait for the next measure.
  if (Dispatcher* d = Dispatcher::Aktueller()) wache_->Verteiler = d->weak_from_this();
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Bild);
}

Shape::~Shape() {
  // A call that is still queued checks this pointer and does nothing once it is null.
  wache_->Form = nullptr;
  if (auto m = GetValue(StrokeDashArrayProperty)) m->Vergiss(wache_.get());
}

double Shape::Wirksam() const { return Stroke() ? StrokeThickness() : 0.0; }

std::shared_ptr<const Pen> Shape::HoleStift() {
  if (stiftGueltig_) return stift_;
  // Remembered before the properties are read. If one changes during the build, the versions
  // differ below and the next call builds again.
  const std::uint64_t version = stiftVersion_;
  std::shared_ptr<const Pen> stift;
  auto pinsel = Stroke();
  const double dicke = StrokeThickness();
  if (pinsel && dicke > 0) {
    if (auto m = StrokeDashArray())
      m->KopiereIn(muster_);
    else
      muster_.clear();
    stift = std::make_shared<Pen>(std::move(pinsel), dicke, StrokeLineJoin(), StrokeLineCap(), StrokeMiterLimit(),
                                  muster_, StrokeDashOffset());
    ++stiftbauten_;
  }
  // A null pen is kept as well, so a shape without a stroke does not repeat the work.
  stift_ = stift;
  stiftGueltig_ = version == stiftVersion_;
  return stift;
}

std::shared_ptr<const PathGeometry> Shape::HoleBeschnitt() {
  const Size groesse{Lage().Width, Lage().Height};
  if (!beschnitt_ || !(beschnittFuer_ == groesse)) {
    beschnitt_ = PathGeometry::Rectangle({0, 0, groesse.Width, groesse.Height});
    beschnittFuer_ = groesse;
  }
  return beschnitt_;
}

std::optional<Rect> Shape::Flaeche(Size groesse, double t, ui::Stretch stretch) {
  if (stretch == ui::Stretch::None) return std::nullopt;
  // For 100 x 60 and a stroke of 10, w is 90 and h is 50. Uniform gives a square of 50,
  // UniformToFill one of 90 and Fill 90 x 50, all starting at (5, 5), so that the outer half of
  // the stroke stays inside. A stroke thicker than the size gives 0 instead of a negative length.
  const double w = std::max(0.0, groesse.Width - t), h = std::max(0.0, groesse.Height - t);
  switch (stretch) {
    case ui::Stretch::Uniform: return Rect{t / 2, t / 2, std::min(w, h), std::min(w, h)};
    case ui::Stretch::UniformToFill: return Rect{t / 2, t / 2, std::max(w, h), std::max(w, h)};
    default: return Rect{t / 2, t / 2, w, h};
  }
}

void Shape::GeometrieGeaendert() {
  geometrieGueltig_ = false;
  ++geometrieVersion_;
  InvalidateMeasure();
  InvalidateVisual();
}

void Shape::StiftGeaendert(bool nullWechsel) {
  StiftNeu();
  // With a null change the arrange that follows brings the ink bounds up to date; otherwise it is
  // done here.
  if (nullWechsel) InvalidateMeasure();
  InvalidateVisual();
  if (!nullWechsel) NeueTinte();
}

void Shape::MusterGeaendert(const Muster& alt, const Muster& neu) {
  if (alt) alt->Vergiss(wache_.get());
  // A list takes a limited number of observers. The shape still draws with a full list's values
  // but does not hear of later changes, and this is reported, not thrown, so that setting the
  // property goes on.
  if (neu && !neu->Beobachte(wache_)) {
    const basis::OperationFehler fehler("Die Liste wird schon von " +
                                        std::to_string(DoubleCollection::HoechstBeobachter) +
                                        " Elementen beobachtet; diese Form folgt ihren Änderungen nicht.");
    Anwendung::Melde(std::make_exception_ptr(fehler));
  }
  StiftNeu();
  InvalidateVisual();
  NeueTinte();
}

void Shape::VerarbeiteFremde() {
  PruefeZugriff();
  // Cleared before the flags are taken, so a change from here on posts again. In the reverse
  // order, a change between the two steps would find Gepostet still true and wait for the next
  // measure.
  wache_->Gepostet.store(false, std::memory_order_release);
  const bool stift = wache_->Stift.exchange(false, std::memory_order_acq_rel);
  const bool geometrie = wache_->Geometrie.exchange(false, std::memory_order_acq_rel);
  if (!stift && !geometrie) return;
  try {
    Verarbeite(stift, geometrie);
  } catch (...) {
    if (!Anwendung::Melde(std::current_exception())) throw;
  }
}

void Shape::Verarbeite(bool stift, bool geometrie) {
  if (stift) {
    StiftNeu();
    InvalidateVisual();
    NeueTinte();
  }
  if (geometrie) GeometrieGeaendert();
}

void Shape::NeueTinte() {
  Rect neu{};
  // UniformToFill is clipped to the slot when drawn, so it has no ink outside and the bounds stay
  // empty.
  if (geometrie_ && Stretch() != ui::Stretch::UniformToFill) {
    const double wurzel2 = std::sqrt(2.0);
    const double faktor = StrokeLineJoin() == PenLineJoin::Miter ? std::max(wurzel2, StrokeMiterLimit()) : wurzel2;
    // The reach on each side: thickness 4 with miter joins and a limit of 10 gives 10 * 4 / 2 =
    // 20, so the width grows by 40. Other joins use the root of 2, the distance to the corner of a
    // square as large as half the thickness.
    const double f = faktor * Wirksam() / 2;
    const Rect& b = geometrie_->Bounds();
    neu = {b.X - f, b.Y - f, b.Width + 2 * f, b.Height + 2 * f};
    if (!std::isfinite(neu.X) || !std::isfinite(neu.Y) || !std::isfinite(neu.Width) || !std::isfinite(neu.Height))
      neu = {};
  }
  if (neu == tinte_) return;
  // Called on both sides of the assignment because Zeichenbereich depends on tinte_: the first
  // call still sees the old bounds, the second the new ones.
  InvalidateVisual();
  tinte_ = neu;
  InvalidateVisual();
}

Rect Shape::Zeichenbereich() const {
  const Rect eigen = FrameworkElement::Zeichenbereich();
  // Ink that is flat in one direction still counts; it is ignored when both lengths are 0.
  if (tinte_.Width <= 0 && tinte_.Height <= 0) return eigen;
  const double l = std::min(eigen.X, tinte_.X), o = std::min(eigen.Y, tinte_.Y);
  const double r = std::max(eigen.X + eigen.Width, tinte_.X + tinte_.Width);
  const double u = std::max(eigen.Y + eigen.Height, tinte_.Y + tinte_.Height);
  return {l, o, r - l, u - o};
}

void Shape::OnRender(DrawingContext& kontext) {
  if (!geometrie_) return;
  auto fuellung = Fill();
  auto stift = HoleStift();
  if (!fuellung && !stift) return;
  if (Stretch() == ui::Stretch::UniformToFill) {
    kontext.PushClip(HoleBeschnitt());
    kontext.DrawGeometry(fuellung, stift, geometrie_);
    kontext.Pop();
  } else {
    kontext.DrawGeometry(fuellung, stift, geometrie_);
  }
}

bool Shape::HitTestCore(Point punkt) {
  if (!geometrie_) return false;
  // Without a fill the inside is not hit, just the stroke. The fill is tested first, so a hit
  // there needs no pen.
  if (Fill() && geometrie_->Contains(punkt)) return true;
  auto stift = HoleStift();
  return stift && geometrie_->StrokeContains(*stift, punkt);
}

Size Shape::MeasureOverride(Size v) {
  // Applies what a post has not delivered yet, so that measuring works with current values.
  VerarbeiteFremde();
  const double t = Wirksam();
  Size d{t, t};
  if (Stretch() == ui::Stretch::UniformToFill) {
    // An offer of 100 x 60 asks for a square of 100, and with one finite side that side decides.
    // With none, the stroke thickness remains, as for the other stretches.
    const bool bw = std::isfinite(v.Width), bh = std::isfinite(v.Height);
    if (bw && bh)
      d.Width = d.Height = std::max(v.Width, v.Height);
    else if (bw)
      d.Width = d.Height = v.Width;
    else if (bh)
      d.Width = d.Height = v.Height;
  }
  auto sauber = [](double x) { return std::isfinite(x) && x > 0 ? x : 0.0; };
  return {sauber(d.Width), sauber(d.Height)};
}

Size Shape::ArrangeOverride(Size endgroesse) {
  const double t = Wirksam();
  const ui::Stretch art = Stretch();
  if (geometrieGueltig_ && schluessel_.Breite == endgroesse.Width && schluessel_.Hoehe == endgroesse.Height &&
      schluessel_.Art == art && schluessel_.Dicke == t && schluessel_.Version == geometrieVersion_) {
    NeueTinte();
    return endgroesse;
  }
  letzte_ = endgroesse;
  // If BaueGerendert itself causes a geometry change, the versions differ afterwards. The result
  // serves for this pass, and the next arrange builds again.
  const std::uint64_t version = geometrieVersion_;
  const auto flaeche = Flaeche(endgroesse, t, art);
  // Stretch None has no area and so no geometry, and nothing is drawn or hit.
  geometrie_ = flaeche ? BaueGerendert(*flaeche) : nullptr;
  ++bauten_;
  geometrieGueltig_ = version == geometrieVersion_;
  schluessel_ = {t, version, art, endgroesse.Width, endgroesse.Height};
  NeueTinte();
  return endgroesse;
}

}  // namespace varnek::ui
