/*
 * Builds the looks of a segmented control, lays its segments in a row and turns pointer and key
 * input into selection. Input arrives at static class handlers, which find the segment through
 * SegmentVon and change the selection through Betaetige. A press captures the pointer and is
 * remembered in gedrueckt_ and zeiger_; moves, release and lost capture act only for that pointer,
 * and Loese ends the press. The row panel writes the segments' positions while it measures, so a
 * change of visibility reaches GetLage with the next layout.
 */
#include "ui/controls/more/SegmentedControl.h"

#include <algorithm>
#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

namespace {
// Null counts as not visible, so the result of a failed dynamic_cast can be passed in. Anything
// but Collapsed keeps its slot.
bool Sichtbar(const UIElement* kind) { return kind && kind->Visibility() != Visibility::Collapsed; }
}  // namespace

// --- the segment ----------------------------------------------------------------------------

SegmentedControlItem::SegmentedControlItem() = default;

// The switch is looked up from the segment itself, so resources set on the control reach it. Where
// none is found there is no check mark and the icon stays.
bool SegmentedControlItem::MitHaken(const SegmentedControlItem& item) {
  if (!Selector::GetIsSelected(&item)) return false;
  bool haken = false;
  return item.TryFindResource(&ThemeMasse::SegmentHaken, haken) && haken;
}

// Local coordinates, half open: at a width of 50, x = 50 is already outside and belongs to the
// next segment. NaN fails the comparisons and misses.
bool SegmentedControlItem::HitTestCore(Point punkt) {
  return punkt.X >= 0 && punkt.Y >= 0 && punkt.X < Lage().Width && punkt.Y < Lage().Height;
}

std::shared_ptr<FrameworkElement> SegmentedControlItem::Baue(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto symbol = k->Teil(u"PART_Symbol", FrameworkElement::Neu<PathIcon>());
  symbol->SetWidth(14);
  symbol->SetHeight(14);
  symbol->SetVerticalAlignment(VerticalAlignment::Center);
  auto segment = [](Control& c) -> const SegmentedControlItem* { return dynamic_cast<SegmentedControlItem*>(&c); };
  // The check mark wins over the icon: a selected segment shows Haken even when Icon is set, and
  // gets its icon back when it is deselected.
  k->Binde<PathIcon::Geometrie>(symbol.get(), PathIcon::DataProperty,
                                [segment](Control& c) -> PathIcon::Geometrie {
                                  const SegmentedControlItem* s = segment(c);
                                  if (!s) return nullptr;
                                  return MitHaken(*s) ? Symbole::Haken() : s->Icon();
                                },
                                {IconProperty, Selector::IsSelectedProperty});
  // With neither icon nor check mark the symbol is collapsed, so its 14 units take no room beside
  // the content.
  k->Binde<ui::Visibility>(symbol.get(), UIElement::VisibilityProperty,
                           [segment](Control& c) {
                             const SegmentedControlItem* s = segment(c);
                             return s && (MitHaken(*s) || s->Icon()) ? Visibility::Visible : Visibility::Collapsed;
                           },
                           {IconProperty, Selector::IsSelectedProperty});
  k->Binde<Thickness>(symbol.get(), FrameworkElement::MarginProperty,
                      [](Control& c) {
                        // The gap of 6 parts symbol and content; without content it would push a
                        // lone icon 3 off centre.
                        auto* cc = dynamic_cast<ContentControl*>(&c);
                        return cc && cc->Content().IstNull() ? Thickness{} : Thickness{0, 0, 6, 0};
                      },
                      {ContentControl::ContentProperty});

  auto inhalt = k->Teil(u"PART_Inhalt", std::make_shared<ContentPresenter>());
  k->Binde(inhalt.get(), ContentPresenter::ContentProperty, ContentControl::ContentProperty);
  k->Binde(inhalt.get(), ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty);
  k->Binde(inhalt.get(), ContentPresenter::ContentTemplateSelectorProperty,
           ContentControl::ContentTemplateSelectorProperty);
  k->Binde(inhalt.get(), ContentPresenter::ContentStringFormatProperty, ContentControl::ContentStringFormatProperty);
  inhalt->SetVerticalAlignment(VerticalAlignment::Center);

  auto stapel = FrameworkElement::Neu<StackPanel>();
  stapel->SetOrientation(Orientation::Horizontal);
  stapel->SetHorizontalAlignment(HorizontalAlignment::Center);
  stapel->SetVerticalAlignment(VerticalAlignment::Center);
  stapel->FuegeHinzu(symbol);
  stapel->FuegeHinzu(inhalt);

  auto rand = FrameworkElement::Neu<Border>();
  k->Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
  rand->SetChild(stapel);
  return rand;
}

std::shared_ptr<ControlTemplate> SegmentedControlItem::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<SegmentedControlItem>(
      [](SegmentedControlItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

// --- the panel ------------------------------------------------------------------------------

bool Segmentreihe::GleicheBreite() const {
  // A row hosted by anything but a SegmentedControl has no switch to ask and takes equal widths.
  auto* besitzer = dynamic_cast<SegmentedControl*>(ItemsControl::GetItemsOwner(this));
  return !besitzer || besitzer->IsEqualWidth();
}

// Asks for the count times the widest visible segment, or for the plain sum when widths may
// differ: 40, 60 and 80 give 240 or 180. With no visible segment the result is 0 by 0.
Size Segmentreihe::MeasureOverride(Size verfuegbar) {
  SegmentedControl::OrdneLagen(*this);
  const double unendlich = std::numeric_limits<double>::infinity();
  double maxW = 0, sumW = 0, maxH = 0;
  std::int32_t n = 0;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    // Unlimited width yields the segment's own desired width. A collapsed child is measured too,
    // but stays out of the sums and the count.
    kind->Measure({unendlich, verfuegbar.Height});
    if (!Sichtbar(kind)) continue;
    const Size g = kind->GemesseneGroesse();
    maxW = std::max(maxW, g.Width);
    sumW += g.Width;
    maxH = std::max(maxH, g.Height);
    ++n;
  }
  return {GleicheBreite() ? maxW * n : sumW, maxH};
}

// The first loop counts the visible segments and sums their widths, the second places them edge to
// edge. For 40, 60 and 80 in 300, equal widths give 100 each; otherwise the 120 left over are
// split, giving 80, 100 and 120.
Size Segmentreihe::ArrangeOverride(Size endgroesse) {
  const double w = endgroesse.Width;
  const bool gleich = GleicheBreite();
  VisualStand stand = NimmKinderStand();
  std::int32_t n = 0;
  double sumW = 0;
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!Sichtbar(kind)) continue;
    ++n;
    sumW += kind->GemesseneGroesse().Width;
  }
  // No share when the row is narrower than the sum: segments keep their desired widths and run
  // past the end. The test of n also keeps the division defined.
  const double extra = !gleich && n > 0 && w > sumW ? (w - sumW) / n : 0;
  double x = 0;
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    if (!Sichtbar(kind)) {
      // An empty slot replaces the one from an earlier pass; x does not move, so the neighbours
      // close up.
      kind->Arrange({0, 0, 0, 0});
      continue;
    }
    // Reached only for a visible child, so n is at least 1.
    const double b = gleich ? w / n : kind->GemesseneGroesse().Width + extra;
    kind->Arrange({x, 0, b, endgroesse.Height});
    x += b;
  }
  return endgroesse;
}

// --- the control ----------------------------------------------------------------------------

SegmentedControl::SegmentedControl() {
  // Class handlers serve the whole type, so the static initialiser registers them once, with the
  // first control; doing it in each construction would add them again.
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteGedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerMovedEvent, &Bewegt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerReleasedEvent, &Losgelassen);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren);
    return true;
  }();
  (void)einmal;
  SetValue(ItemsPanelProperty, Panelvorlage(), Vorrang::Theme);
}

const std::shared_ptr<ItemsPanelTemplate>& SegmentedControl::Panelvorlage() {
  static const auto vorlage = std::make_shared<ItemsPanelTemplate>(
      [] { return std::static_pointer_cast<Panel>(FrameworkElement::Neu<Segmentreihe>()); });
  return vorlage;
}

std::shared_ptr<FrameworkElement> SegmentedControl::Baue(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto rand = FrameworkElement::Neu<Border>();
  k->Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
  rand->SetChild(ItemsControl::ElementPanel(k));
  return rand;
}

std::shared_ptr<ControlTemplate> SegmentedControl::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<SegmentedControl>(
      [](SegmentedControl&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

// A segment added as an item is used as it stands; other items get a new segment from
// GetContainerForItemOverride.
bool SegmentedControl::IsItemItsOwnContainerOverride(const Objekt& element) {
  return dynamic_cast<SegmentedControlItem*>(element.Element()) != nullptr;
}

std::shared_ptr<UIElement> SegmentedControl::GetContainerForItemOverride() {
  return FrameworkElement::Neu<SegmentedControlItem>();
}

// Two loops, because the last position is known only once the visible children are counted. Four
// visible segments become Erstes, Mitte, Mitte, Letztes; a single one is Einzeln, which is tested
// first because it is also number 0.
void SegmentedControl::OrdneLagen(Panel& panel) {
  std::int32_t n = 0, zaehler = 0;
  for (std::int32_t i = 0; i < panel.KinderZahl(); ++i)
    if (Sichtbar(dynamic_cast<UIElement*>(panel.GetVisualChild(i)))) ++n;
  for (std::int32_t i = 0; i < panel.KinderZahl(); ++i) {
    auto* s = dynamic_cast<SegmentedControlItem*>(panel.GetVisualChild(i));
    if (!Sichtbar(s)) continue;
    const Segmentlage lage = n == 1             ? Segmentlage::Einzeln
                             : zaehler == 0     ? Segmentlage::Erstes
                             : zaehler == n - 1 ? Segmentlage::Letztes
                                                : Segmentlage::Mitte;
    ++zaehler;
    // Writing only real differences keeps repeated measure passes from setting the property again
    // and again.
    if (s->GetLage() != lage) s->SetValue(SegmentedControlItem::LagePropertyKey, lage);
  }
}

// Climbs from the event source through the visual parents and stops at this control. The owner
// test passes over a segment that belongs to another control nested in the content, so the outer
// one is found. Null when the source lies in no segment.
SegmentedControlItem* SegmentedControl::SegmentVon(RoutedEventArgs& e) {
  for (auto* v = static_cast<Visual*>(e.Source()); v && v != this; v = v->VisualParent())
    if (auto* s = dynamic_cast<SegmentedControlItem*>(v); s && ItemsControlFromItemContainer(s) == this) return s;
  return nullptr;
}

// In Single mode an unselected segment replaces the selection, and the selected one is cleared
// only when no selection is required. The other modes toggle: with A and B selected A can go, with
// A alone it stays if a selection is required.
void SegmentedControl::Betaetige(SegmentedControlItem& segment) {
  const std::int32_t index = Generator().IndexFromContainer(&segment);
  // Checked again here because the segment may have been disabled or removed from the items
  // between press and release.
  if (index < 0 || !segment.IsEnabled()) return;
  const Objekt element = Generator().ItemFromContainer(&segment);
  const bool gewaehlt = GetIsSelected(&segment);
  const bool letztes = gewaehlt && Modell().Zahl() == 1;
  if (SelectionMode() == ui::SelectionMode::Single) {
    if (!gewaehlt)
      Modell().Waehle(element, index);
    else if (!IsSelectionRequired())
      Modell().Entferne(element);
  } else if (!gewaehlt) {
    Modell().Fuege(element);
  } else if (!(letztes && IsSelectionRequired())) {
    Modell().Entferne(element);
  }
}

void SegmentedControl::Loese() {
  if (gedrueckt_) gedrueckt_->SetValue(SegmentedControlItem::IsPressedPropertyKey, false);
  gedrueckt_ = nullptr;
  zeiger_ = 0;
}

void SegmentedControl::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  auto& c = static_cast<SegmentedControl&>(s);
  // One press at a time: while a segment is held, a second pointer is turned away here and cannot
  // overwrite zeiger_.
  if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links || c.gedrueckt_) return;
  SegmentedControlItem* segment = c.SegmentVon(e);
  if (!segment || !segment->IsEnabled()) return;
  EingabeVerwaltung* m = EingabeVerwaltung::Von(&c);
  // Capture comes before any state is written, so a refusal leaves the control unpressed and the
  // event unhandled. Once captured, moves and the release arrive here even from outside the
  // control.
  if (!m || !m->Fange(&c, e.ZeigerId())) return;
  e.SetHandled(true);
  c.gedrueckt_ = segment;
  c.zeiger_ = e.ZeigerId();
  segment->SetValue(SegmentedControlItem::IsPressedPropertyKey, true);
  if (segment->Focusable()) segment->Focus();
}

namespace {
bool Ueber(const SegmentedControlItem& s, const PointerEventArgs& e) {
  const Point p = e.PositionIn(&s);
  // Written so that NaN compares false.
  return p.X >= 0 && p.Y >= 0 && p.X < s.Lage().Width && p.Y < s.Lage().Height;
}
}  // namespace

void SegmentedControl::Bewegt(UIElement& s, PointerEventArgs& e) {
  auto& c = static_cast<SegmentedControl&>(s);
  if (!c.gedrueckt_ || e.ZeigerId() != c.zeiger_) return;
  e.SetHandled(true);
  // Follows the pointer both ways: leaving the segment lifts the pressed state, coming back
  // restores it, and the press itself goes on.
  c.gedrueckt_->SetValue(SegmentedControlItem::IsPressedPropertyKey, Ueber(*c.gedrueckt_, e));
}

void SegmentedControl::Losgelassen(UIElement& s, PointerEventArgs& e) {
  auto& c = static_cast<SegmentedControl&>(s);
  if (!c.gedrueckt_ || e.ZeigerId() != c.zeiger_) return;
  e.SetHandled(true);
  SegmentedControlItem* segment = c.gedrueckt_;
  const bool treffer = Ueber(*segment, e);
  // The press ends before the capture is given up, so a PointerCaptureLost raised by that finds
  // gedrueckt_ null and does nothing. Selection comes last, when the control is already ready for
  // the next press; the local pointer still names the segment.
  c.Loese();
  if (EingabeVerwaltung* m = EingabeVerwaltung::Von(&c)) m->GibFrei(&c, e.ZeigerId());
  if (treffer) c.Betaetige(*segment);
}

void SegmentedControl::FangVerloren(UIElement& s, PointerEventArgs& e) {
  auto& c = static_cast<SegmentedControl&>(s);
  if (c.gedrueckt_ && e.ZeigerId() == c.zeiger_) c.Loese();
}

void SegmentedControl::TasteGedrueckt(UIElement& s, KeyEventArgs& e) {
  auto& c = static_cast<SegmentedControl&>(s);
  if (e.Handled()) return;
  SegmentedControlItem* segment = c.SegmentVon(e);
  if (!segment) return;
  if (e.Key() == Key::Space || e.Key() == Key::Enter) {
    e.SetHandled(true);
    c.Betaetige(*segment);
    return;
  }
  if (e.Key() != Key::Left && e.Key() != Key::Right) return;
  const std::int32_t schritt = e.Key() == Key::Right ? 1 : -1;
  const std::int32_t anzahl = c.Items().Count();
  // Walks in one direction without wrapping, past indices without a segment and segments that are
  // not visible or not enabled. With the middle of three disabled, Left from index 2 lands on 0.
  // If none is found the key stays unhandled.
  for (std::int32_t i = c.Generator().IndexFromContainer(segment) + schritt; i >= 0 && i < anzahl; i += schritt) {
    auto* n = dynamic_cast<SegmentedControlItem*>(c.Generator().ContainerFromIndex(i));
    if (!n || n->Visibility() != Visibility::Visible || !n->IsEnabled()) continue;
    e.SetHandled(true);
    n->Focus();
    // Only Single mode lets the selection follow the focus; in the others Space or Enter toggles
    // the segment reached.
    if (c.SelectionMode() == ui::SelectionMode::Single) c.Betaetige(*n);
    return;
  }
}

}  // namespace varnek::ui
