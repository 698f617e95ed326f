/*
 * Shows one content element through a viewport and moves it by bars, wheel, touch drag with
 * inertia and bring-into-view requests. These inputs end in ScrolleZu, which clamps the target and
 * either stores it in versatz_ or hands it to a VirtualizingStackPanel, which then keeps the
 * offset itself. ArrangeOverride places the content, updates extent and bars and raises
 * ScrollChanged when something differs from the last report. A drag runs through FingerAuf,
 * FingerBewegt and FingerAb; after the release Takt goes on scrolling with falling speed until
 * HalteAn.
 */
#include "ui/controls/base/ScrollViewer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/controls/base/ScrollViewerAutomationPeer.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/more/ScrollBar.h"
#include "ui/core/Gesten.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

std::unique_ptr<AutomationPeer> ScrollViewer::OnCreateAutomationPeer() {
  return std::make_unique<ScrollViewerAutomationPeer>(this);
}

RoutedEventVon<ScrollChangedEventArgs>* const ScrollViewer::ScrollChangedEvent =
    EventManager::Register<ScrollChangedEventArgs, ScrollViewer>("ScrollChanged", RoutingStrategy::Bubble);

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// NaN differs from itself, so a plain comparison would see a change in two equal values and scroll
// or report again each time.
bool GleichOderBeideNaN(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool Gleich(Point a, Point b) { return GleichOderBeideNaN(a.X, b.X) && GleichOderBeideNaN(a.Y, b.Y); }
bool Gleich(Size a, Size b) { return GleichOderBeideNaN(a.Width, b.Width) && GleichOderBeideNaN(a.Height, b.Height); }
// Turns negative, infinite and NaN lengths into 0, so that they reach neither the extent nor the
// bars.
double Sauber(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Counts the BringeInSicht calls nested on this thread, across all viewers, because each one may
// trigger the next in an outer viewer.
thread_local std::int32_t verschachtelung = 0;

}  // namespace

void ScrollChangedEventArgs::Setze(Point versatz, Size ausdehnung, Size sicht, Point alterVersatz, Size alteAusdehnung,
                                   Size alteSicht) {
  Offset = versatz;
  Extent = ausdehnung;
  Viewport = sicht;
  OffsetChange = {versatz.X - alterVersatz.X, versatz.Y - alterVersatz.Y};
  ExtentChange = {ausdehnung.Width - alteAusdehnung.Width, ausdehnung.Height - alteAusdehnung.Height};
  ViewportChange = {sicht.Width - alteSicht.Width, sicht.Height - alteSicht.Height};
}

// The input manager gets this object instead of the viewer. The viewer's destructor clears the
// pointer, after which a late tick returns false.
class ScrollViewer::Vertreter final : public ITaktTeilnehmer {
public:
  explicit Vertreter(ScrollViewer& v) : viewer_(&v) {}
  bool Takt(std::int64_t zeit) override { return viewer_ && viewer_->Takt(zeit); }
  ScrollViewer* viewer_;
};

ScrollViewer::ScrollViewer() : IEbenentraeger(this) {
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerWheelEventArgs>(typ, UIElement::PointerWheelChangedEvent, &Rad);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &FingerAuf, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PreviewPointerMovedEvent, &FingerBewegt, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerReleasedEvent, &FingerAb, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren, true);
    EventManager::RegisterClassHandler<RequestBringIntoViewEventArgs>(typ, FrameworkElement::RequestBringIntoViewEvent,
                                                                      &BringeInSicht);
    return true;
  }();
  (void)handler;
}

ScrollViewer::~ScrollViewer() {
  if (vertreter_) vertreter_->viewer_ = nullptr;
}

// Null for missing content and for content of another type. A non-null result means that the panel
// owns the offset and versatz_ is not used.
VirtualizingStackPanel* ScrollViewer::Panel() const noexcept {
  return dynamic_cast<VirtualizingStackPanel*>(inhalt_.get());
}

void ScrollViewer::SetContent(std::shared_ptr<UIElement> inhalt) {
  PruefeZugriff();
  if (inhalt == inhalt_) return;
  // The new child is added first, so if that throws the old content is still in place. inhalt_
  // then changes before the old child is removed, so that KindEntfernt does not match it and clear
  // the new content.
  if (inhalt) AddVisualChild(inhalt);
  std::shared_ptr<UIElement> alt = std::move(inhalt_);
  inhalt_ = std::move(inhalt);
  if (alt) RemoveVisualChild(alt.get());
  VerwirfEbene();
  LeistenNachOben();
  versatz_ = {};
  letzterPanelVersatz_ = 0;
  InvalidateMeasure();
}

void ScrollViewer::KindEntfernt(Visual& kind) {
  if (&kind == inhalt_.get()) {
    inhalt_.reset();
    VerwirfEbene();
  }
  FrameworkElement::KindEntfernt(kind);
}

Point ScrollViewer::Offset() const {
  if (VirtualizingStackPanel* p = Panel()) return {0, Sauber(p->Offset().Y)};
  return versatz_;
}

// A NaN component means "leave this axis" and takes the value from ersatz. With an extent of 1000
// and a viewport of 300 the limit is 700, so 900 becomes 700; content smaller than the viewport
// gives a limit of 0.
Point ScrollViewer::Begrenze(Point gewuenscht, Point ersatz) const {
  const double maxX = std::max(0.0, ausdehnung_.Width - sicht_.Width);
  const double maxY = std::max(0.0, ausdehnung_.Height - sicht_.Height);
  return {std::isnan(gewuenscht.X) ? ersatz.X : std::clamp(gewuenscht.X, 0.0, maxX),
          std::isnan(gewuenscht.Y) ? ersatz.Y : std::clamp(gewuenscht.Y, 0.0, maxY)};
}

void ScrollViewer::ScrolleZu(Point versatz) {
  PruefeZugriff();
  const Point ziel = Begrenze(versatz, Offset());
  if (VirtualizingStackPanel* p = Panel()) {
    p->SetOffset(ziel);
    return;
  }
  if (Gleich(ziel, versatz_)) return;
  versatz_ = ziel;
  BereiteEbeneVor();
  InvalidateArrange();
}

void ScrollViewer::ScrolleUm(double dx, double dy) {
  const Point o = Offset();
  ScrolleZu({o.X + dx, o.Y + dy});
}

// Moves by the least amount that shows the rectangle. The far edge goes first and the near edge
// has the last word: with a viewport height of 100 at offset 0, a rectangle at 250 with height 30
// gives 180. With height 150 it does not fit, and 250 puts its top at the viewport's top.
void ScrollViewer::ScrollIntoView(const Rect& r) {
  Point o = Offset();
  if (r.X + r.Width > o.X + sicht_.Width) o.X = r.X + r.Width - sicht_.Width;
  if (r.Y + r.Height > o.Y + sicht_.Height) o.Y = r.Y + r.Height - sicht_.Height;
  o.X = std::min(r.X, o.X);
  o.Y = std::min(r.Y, o.Y);
  ScrolleZu(o);
}

bool ScrollViewer::EbeneMoeglich() const {
  VirtualizingStackPanel* p = Panel();
  return !p || p->EbeneMoeglich();
}

void ScrollViewer::BereiteEbeneVor() {
  if (!inhalt_ || !EbeneMoeglich() || Ebene()) return;
  ErzeugeEbene();
}

// Takes the panel's KinderVersatz out of the origin, while InInhalt adds the same amount to the
// rectangles. The two have to change together, or the layer's content would be shifted.
Point ScrollViewer::EbenenUrsprung() const {
  if (!inhalt_) return {};
  const Matrix m = inhalt_->LokalZuEltern();
  Point u{m.OffsetX, m.OffsetY};
  if (VirtualizingStackPanel* p = Panel()) {
    const Point k = p->KinderVersatz();
    u = {u.X - k.X, u.Y - k.Y};
  }
  return u;
}

Rect ScrollViewer::InInhalt(const Visual* inhalt, const Rect& r) const {
  VirtualizingStackPanel* p = Panel();
  if (!p || inhalt != p || !(r.Width > 0) || !(r.Height > 0)) return r;
  const Point k = p->KinderVersatz();
  return {r.X + k.X, r.Y + k.Y, r.Width, r.Height};
}

// --- layout -------------------------------------------------------------------------------

Size ScrollViewer::MeasureOverride(Size verfuegbar) {
  for (ScrollBar* l : {senkrecht_.get(), waagrecht_.get()})
    if (l) l->Measure(verfuegbar);
  if (!inhalt_) return {};
  Size vorgabe = verfuegbar;
  // Other content may grow without limit on each axis that can scroll, so its desired size becomes
  // the extent. A virtualizing panel gets the finite size instead, as it does its own scrolling.
  if (!Panel()) {
    if (HorizontalScrollBarVisibility() != ScrollBarVisibility::Disabled) vorgabe.Width = INFINITY;
    if (VerticalScrollBarVisibility() != ScrollBarVisibility::Disabled) vorgabe.Height = INFINITY;
  }
  inhalt_->Measure(vorgabe);
  const Size& d = inhalt_->GemesseneGroesse();
  return {std::min(verfuegbar.Width, d.Width), std::min(verfuegbar.Height, d.Height)};
}

Size ScrollViewer::ArrangeOverride(Size endgroesse) {
  sicht_ = endgroesse;
  if (!hatClip_ || !(clipGroesse_ == endgroesse)) {
    SetClip(PathGeometry::Rectangle({0, 0, endgroesse.Width, endgroesse.Height}));
    hatClip_ = true;
    clipGroesse_ = endgroesse;
  }
  if (VirtualizingStackPanel* p = Panel()) {
    const double pv = p->Offset().Y;
    // The panel's offset can also change without ScrolleZu, so it is compared with the one of the
    // last arrangement to have the layer ready.
    if (pv != letzterPanelVersatz_) {
      BereiteEbeneVor();
      MeldeFlaeche();
    }
    letzterPanelVersatz_ = pv;
    p->Arrange({0, 0, endgroesse.Width, endgroesse.Height});
    // The panel's extent is read after its Arrange, so the offset can be clamped only now; a
    // shrunken list would otherwise stay scrolled past its end.
    ausdehnung_ = {Sauber(p->Extent().Width), Sauber(p->Extent().Height)};
    const Point o = Offset();
    const Point b = Begrenze(o, o);
    if (!Gleich(b, o)) p->SetOffset(b);
  } else if (inhalt_) {
    const Size& d = inhalt_->GemesseneGroesse();
    ausdehnung_ = {
        HorizontalScrollBarVisibility() == ScrollBarVisibility::Disabled ? endgroesse.Width
                                                                         : std::max(endgroesse.Width, d.Width),
        VerticalScrollBarVisibility() == ScrollBarVisibility::Disabled ? endgroesse.Height
                                                                       : std::max(endgroesse.Height, d.Height)};
    // The extent may have shrunk since the last pass: with a viewport of 300, an offset of 700
    // falls back to 300 when the extent drops from 1000 to 600.
    versatz_ = Begrenze(versatz_, versatz_);
    ordnet_ = true;
    struct Ende {
      bool& b;
      ~Ende() { b = false; }
    } ende{ordnet_};
    inhalt_->Arrange({-versatz_.X, -versatz_.Y, ausdehnung_.Width, ausdehnung_.Height});
  } else {
    ausdehnung_ = {};
  }
  // The bars need the new extent and the clamped offset, and the report comes last so that
  // handlers see the finished state.
  OrdneLeisten(endgroesse);
  MeldeBildlauf();
  return endgroesse;
}

// --- bars ---------------------------------------------------------------------------------

std::shared_ptr<ScrollBar> ScrollViewer::NeueLeiste(bool senkrecht) {
  auto l = FrameworkElement::Neu<ScrollBar>();
  l->SetOrientation(senkrecht ? Orientation::Vertical : Orientation::Horizontal);
  l->SetSmallChange(16);
  // While fuehrt_ is set, the viewer itself is writing the bar's values, and reacting would scroll
  // again from within the layout. NaN leaves the other axis where it is.
  abos_[senkrecht ? 0 : 1] = l->WertGeaendert().Abonniere([this, senkrecht](RangeBase&, const WertGeaendertArgs& a) {
    if (fuehrt_) return;
    ScrolleZu(senkrecht ? Point{NaN, a.NewValue} : Point{a.NewValue, NaN});
  });
  AddVisualChild(l);
  return l;
}

ScrollBar* ScrollViewer::Leiste(std::shared_ptr<ScrollBar>& platz, bool zeigen, bool senkrecht, Size endgroesse) {
  if (!zeigen) {
    if (platz) platz->SetVisibility(Visibility::Collapsed);
    return nullptr;
  }
  if (!platz) platz = NeueLeiste(senkrecht);
  platz->SetVisibility(Visibility::Visible);
  // The bar may have been created or shown just now, after the measure pass, and OrdneLeisten
  // needs its size at once.
  platz->Measure(endgroesse);
  return platz.get();
}

void ScrollViewer::Fuehre(ScrollBar& l, double ausdehnung, double sicht, double versatz) {
  const double max = std::max(0.0, ausdehnung - sicht);
  // The range goes in before the value, so that the new offset does not meet the limits of the
  // previous layout.
  l.SetMaximum(max);
  l.SetViewportSize(Sauber(sicht));
  l.SetLargeChange(Sauber(sicht));
  l.SetValue(versatz);
  l.SetIsEnabled(max > 0);
}

void ScrollViewer::OrdneLeisten(Size g) {
  const auto zeigt = [](ScrollBarVisibility v, double ausdehnung, double sicht) {
    return v == ScrollBarVisibility::Visible || (v == ScrollBarVisibility::Auto && ausdehnung > sicht);
  };
  ScrollBar* s = Leiste(senkrecht_, zeigt(VerticalScrollBarVisibility(), ausdehnung_.Height, sicht_.Height), true, g);
  ScrollBar* w = Leiste(waagrecht_, zeigt(HorizontalScrollBarVisibility(), ausdehnung_.Width, sicht_.Width), false, g);
  const double sd = s ? s->GemesseneGroesse().Width : 0;
  const double wd = w ? w->GemesseneGroesse().Height : 0;
  {
    fuehrt_ = true;
    struct Ende {
      bool& b;
      ~Ende() { b = false; }
    } ende{fuehrt_};
    const Point o = Offset();
    if (s) Fuehre(*s, ausdehnung_.Height, sicht_.Height, o.Y);
    if (w) Fuehre(*w, ausdehnung_.Width, sicht_.Width, o.X);
  }
  // The bars lie over the content and do not reduce the viewport. In an area of 200 by 100 with
  // bars 12 thick, the vertical one stands at x 188 with height 88 and the horizontal one at y 88
  // with width 188, which leaves the corner free.
  if (s) s->Arrange({std::max(0.0, g.Width - sd), 0, sd, std::max(0.0, g.Height - wd)});
  if (w) w->Arrange({0, std::max(0.0, g.Height - wd), std::max(0.0, g.Width - sd), wd});
}

// Removes each bar and adds it again, so that it comes after content that was added later. The
// local shared_ptr keeps the bar alive in between.
void ScrollViewer::LeistenNachOben() {
  for (std::shared_ptr<ScrollBar>* platz : {&senkrecht_, &waagrecht_}) {
    if (!*platz) continue;
    std::shared_ptr<ScrollBar> l = *platz;
    RemoveVisualChild(l.get());
    AddVisualChild(l);
  }
}

bool ScrollViewer::InLeiste(const Visual* v) const {
  for (std::int32_t i = 0; v && v != this && i < 1024; ++i, v = v->VisualParent())
    if (v == senkrecht_.get() || v == waagrecht_.get()) return true;
  return false;
}

void ScrollViewer::MeldeBildlauf() {
  const Point o = Offset();
  if (Gleich(o, gemeldeterVersatz_) && Gleich(ausdehnung_, gemeldeteAusdehnung_) && Gleich(sicht_, gemeldeteSicht_))
    return;
  const Point altO = gemeldeterVersatz_;
  const Size altA = gemeldeteAusdehnung_, altS = gemeldeteSicht_;
  // The new state is stored before the event is raised. A handler that causes another report is
  // then compared with these values and does not get the same change twice.
  gemeldeterVersatz_ = o;
  gemeldeteAusdehnung_ = ausdehnung_;
  gemeldeteSicht_ = sicht_;
  // Lent out while raised; a nested report gets a fresh one.
  std::shared_ptr<ScrollChangedEventArgs> a = std::move(argumente_);
  if (!a) a = std::make_shared<ScrollChangedEventArgs>(ScrollChangedEvent);
  struct Zurueck {
    std::shared_ptr<ScrollChangedEventArgs>& platz;
    std::shared_ptr<ScrollChangedEventArgs>& a;
    ~Zurueck() {
      a->SetSource(nullptr);
      // If a nested report has already put its arguments back, the slot is taken and this object
      // is let go.
      if (!platz) platz = std::move(a);
    }
  } zurueck{argumente_, a};
  a->Setze(o, ausdehnung_, sicht_, altO, altA, altS);
  a->SetHandled(false);
  a->SetSource(this);
  RaiseEvent(*a);
}

// --- wheel and touch ----------------------------------------------------------------------

void ScrollViewer::Rad(UIElement& s, PointerWheelEventArgs& e) {
  auto& v = static_cast<ScrollViewer&>(s);
  if (e.Handled()) return;
  const double rx = e.RadX(), ry = e.RadY();
  if (!std::isfinite(rx) || !std::isfinite(ry)) return;
  double dx = rx * Radschritt, dy = ry * -Radschritt;
  // Shift turns the vertical wheel into horizontal scrolling, unless the device already reports a
  // horizontal part.
  if ((static_cast<std::uint8_t>(e.Modifikatoren()) & static_cast<std::uint8_t>(ModifierKeys::Shift)) && rx == 0) {
    dx = ry * -Radschritt;
    dy = 0;
  }
  const Point vorher = v.Offset();
  v.ScrolleUm(dx, dy);
  // At the end the wheel bubbles on to an outer viewer.
  if (!Gleich(v.Offset(), vorher)) e.SetHandled(true);
}

// A finger moving towards negative values scrolls forward and needs room before the end; the other
// way needs an offset above 0. Travel within Schlupf counts as no drag.
bool ScrollViewer::KannFangen(Point weg) const {
  const auto hatWeg = [](double d, double versatz, double max) {
    return (d < -Schlupf && versatz < max) || (d > Schlupf && versatz > 0);
  };
  const Point o = Offset();
  if (HorizontalScrollBarVisibility() != ScrollBarVisibility::Disabled &&
      hatWeg(weg.X, o.X, ausdehnung_.Width - sicht_.Width))
    return true;
  return VerticalScrollBarVisibility() != ScrollBarVisibility::Disabled &&
         hatWeg(weg.Y, o.Y, ausdehnung_.Height - sicht_.Height);
}

bool ScrollViewer::SchiebtFinger(std::uint32_t zeigerId) const { return verfolgt_ && finger_ == zeigerId && schiebt_; }

bool ScrollViewer::SchiebtOderFaengt(const PointerEventArgs& e) const {
  if (!verfolgt_ || finger_ != e.ZeigerId()) return false;
  if (schiebt_) return true;
  const Point p = e.Position();
  const Point weg{p.X - start_.X, p.Y - start_.Y};
  return std::isfinite(weg.X) && std::isfinite(weg.Y) && KannFangen(weg);
}

// Asks the viewers between the event's source and this one whether they already slide or could
// with this travel, so the innermost one that can move goes first.
bool ScrollViewer::InnererUebernimmt(const PointerEventArgs& e) const {
  const Visual* v = e.Source();
  for (std::int32_t i = 0; v && v != this && i < 1024; ++i, v = v->VisualParent())
    if (auto* innen = dynamic_cast<const ScrollViewer*>(v))
      if (innen->SchiebtOderFaengt(e)) return true;
  return false;
}

void ScrollViewer::FingerAuf(UIElement& s, PointerEventArgs& e) {
  auto& v = static_cast<ScrollViewer&>(s);
  if (e.ZeigerArt() != ZeigerArt::Touch) return;
  if ((v.verfolgt_ && v.schiebt_) || v.InLeiste(e.Source())) return;
  // A new touch stops inertia that is still running. A second finger takes over the tracking only
  // while the first has not begun to slide.
  v.HalteAn();
  v.verfolgt_ = true;
  v.schiebt_ = false;
  v.finger_ = e.ZeigerId();
  v.start_ = v.letzte_ = e.Position();
  v.startVersatz_ = v.Offset();
  v.letzteZeit_ = e.Zeit();
  v.geschwindigkeit_ = {};
}

void ScrollViewer::FingerBewegt(UIElement& s, PointerEventArgs& e) {
  auto& v = static_cast<ScrollViewer&>(s);
  if (!v.verfolgt_ || e.ZeigerId() != v.finger_) return;
  const Point p = e.Position();
  const Point weg{p.X - v.start_.X, p.Y - v.start_.Y};
  if (!std::isfinite(weg.X) || !std::isfinite(weg.Y)) return;
  if (!v.schiebt_) {
    if (!v.KannFangen(weg) || v.InnererUebernimmt(e)) return;
    EingabeVerwaltung* m = EingabeVerwaltung::Von(&v);
    if (!m) return;
    if (UIElement* halter = m->Fang(e.ZeigerId()); halter && halter != &v && Gesten::Manipuliert(halter, e.ZeigerId()))
      return;
    if (!m->Fange(&v, e.ZeigerId())) return;
    v.schiebt_ = true;
  }
  // With an unchanged time stamp the speed and the last point stay as they are, and the next later
  // event covers both moves. A move of -8 within 16 time units gives a speed of 500.
  if (e.Zeit() > v.letzteZeit_) {
    const double dt = static_cast<double>(e.Zeit() - v.letzteZeit_);
    const auto tempo = [dt](double d) {
      const double t = d * -1000 / dt;
      return std::isnan(t) ? 0.0 : std::clamp(t, -HoechsteGeschwindigkeit, HoechsteGeschwindigkeit);
    };
    v.geschwindigkeit_ = {tempo(p.X - v.letzte_.X), tempo(p.Y - v.letzte_.Y)};
    v.letzte_ = p;
    v.letzteZeit_ = e.Zeit();
  }
  // Computed from the start of the drag rather than step by step, so clamping at an end adds up no
  // error. A finger that went from 200 to 170 with a start offset of 100 asks for 130.
  v.ScrolleZu({v.startVersatz_.X - weg.X, v.startVersatz_.Y - weg.Y});
  e.SetHandled(true);
}

void ScrollViewer::FingerAb(UIElement& s, PointerEventArgs& e) {
  auto& v = static_cast<ScrollViewer&>(s);
  if (!v.verfolgt_ || e.ZeigerId() != v.finger_) return;
  const bool schob = v.schiebt_;
  // The state is cleared before the capture is released, so FangVerloren finds no drag to end.
  v.verfolgt_ = v.schiebt_ = false;
  if (!schob) return;
  e.SetHandled(true);
  if (EingabeVerwaltung* m = EingabeVerwaltung::Von(&v); m && m->Fang(e.ZeigerId()) == &v) m->GibFrei(&v, e.ZeigerId());
  // A finger that rested before lifting should not fling the content with its earlier speed.
  if (e.Zeit() - v.letzteZeit_ > 100) v.geschwindigkeit_ = {};
  if (std::max(std::abs(v.geschwindigkeit_.X), std::abs(v.geschwindigkeit_.Y)) < Ruhegeschwindigkeit) return;
  v.verwaltung_ = EingabeVerwaltung::Von(&v);
  if (!v.verwaltung_) return;
  v.taktZeit_ = e.Zeit();
  v.taktZeitGesetzt_ = true;
  v.stillstand_ = 0;
  v.traege_ = true;
  if (!v.vertreter_) v.vertreter_ = std::make_shared<Vertreter>(v);
  v.verwaltung_->MeldeAnimation(v.vertreter_);
}

void ScrollViewer::FangVerloren(UIElement& s, PointerEventArgs& e) {
  auto& v = static_cast<ScrollViewer&>(s);
  if (v.verfolgt_ && v.schiebt_ && e.ZeigerId() == v.finger_) v.verfolgt_ = v.schiebt_ = false;
}

bool ScrollViewer::Takt(std::int64_t zeit) {
  if (!traege_) return false;
  // Inertia ends when the viewer has left the tree or moved to another input manager.
  if (verwaltung_ == EingabeVerwaltung::Von(this) && verwaltung_) {
    try {
      // The step is in seconds and at most 0.1, so a stalled frame makes no big jump. At speed
      // 1000 such a step scrolls by 100 and leaves a speed of about 670.
      const double dt = std::clamp(static_cast<double>(zeit - taktZeit_) / 1000, 0.0, 0.1);
      if (dt != 0) {
        stillstand_ = 0;
        taktZeit_ = zeit;
        const Point vorher = Offset();
        ScrolleUm(dt * geschwindigkeit_.X, dt * geschwindigkeit_.Y);
        const Point nachher = Offset();
        const double abfall = std::exp(-4 * dt);
        // An axis that did not move has reached its end and loses its speed, while the other one
        // may go on.
        geschwindigkeit_.X = nachher.X != vorher.X ? geschwindigkeit_.X * abfall : 0;
        geschwindigkeit_.Y = nachher.Y != vorher.Y ? geschwindigkeit_.Y * abfall : 0;
        if (std::max(std::abs(geschwindigkeit_.X), std::abs(geschwindigkeit_.Y)) < Ruhegeschwindigkeit) HalteAn();
        return traege_;
      }
      // Ticks without elapsed time are tolerated 16 times in a row; the next one ends the inertia.
      if (++stillstand_ <= 16) return traege_;
    } catch (...) {
      HalteAn();
      throw;
    }
  }
  HalteAn();
  return traege_;
}

void ScrollViewer::HalteAn() {
  traege_ = false;
  taktZeitGesetzt_ = false;
  verwaltung_ = nullptr;
  geschwindigkeit_ = {};
}

// --- bring into view ----------------------------------------------------------------------

void ScrollViewer::BringeInSicht(UIElement& s, RequestBringIntoViewEventArgs& e) {
  auto& v = static_cast<ScrollViewer&>(s);
  UIElement* ziel = e.Element();
  // A request for the viewer itself is left for an outer one, which is what the BringIntoView at
  // the end relies on.
  if (e.Handled() || !v.inhalt_ || !ziel || ziel == &v) return;
  const Visual* w = ziel;
  std::int32_t i = 0;
  for (; w && w != v.inhalt_.get() && i < 1024; ++i) w = w->VisualParent();
  if (w != v.inhalt_.get()) return;
  // A content transform without an inverse, such as a scale of 0, gives no position to scroll to.
  Matrix umkehr;
  if (!v.inhalt_->LokalZuWurzel().TryInvert(umkehr)) return;
  const Matrix m = ziel->LokalZuWurzel() * umkehr;
  const Rect& r = e.Rechteck();
  // All four corners are needed, because a rotated target has its extremes at other corners than
  // an upright one.
  const Point ecken[] = {m.Transform({r.X, r.Y}), m.Transform({r.X + r.Width, r.Y}), m.Transform({r.X, r.Y + r.Height}),
                         m.Transform({r.X + r.Width, r.Y + r.Height})};
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Point& p : ecken) {
    x0 = std::min(x0, p.X);
    y0 = std::min(y0, p.Y);
    x1 = std::max(x1, p.X);
    y1 = std::max(y1, p.Y);
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  Rect box{x0, y0, x1 - x0, y1 - y0};
  // The panel's children lie where the last arrangement put them, so the offset of that pass is
  // added and not the current one, which may have changed since.
  if (v.Panel()) box.Y += v.letzterPanelVersatz_;
  v.ScrollIntoView(box);
  e.SetHandled(true);
  if (verschachtelung > HoechsteVerschachtelung - 1) return;
  ++verschachtelung;
  struct Ende {
    ~Ende() { --verschachtelung; }
  } ende;
  const Point o = v.Offset();
  // Passes the rectangle on in the viewer's own coordinates: a box at 500 with the new offset 450
  // lies at 50. Nested viewers thus scroll from the inside out.
  v.BringIntoView({box.X - o.X, box.Y - o.Y, box.Width, box.Height});
}

}  // namespace varnek::ui
