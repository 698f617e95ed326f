/*
 * Turns keys, pointer presses and drags into calls on the selection model, and keeps keyboard
 * focus and the tab stop on the current row. Class handlers receive the events. Since rows are
 * virtualised, a target row may not exist yet: its index then waits in fokusAusstehend_ until
 * ArrangeOverride finds the container. A press on a selected row may likewise wait in
 * aufgeschoben_ until the release completes it or a drag cancels it. Drops compute an insertion
 * index from the realised rows, change the list and then rebuild the selection.
 */
#include "ui/controls/base/ListBox.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/SelectorAutomationPeer.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/ZiehVorgang.h"

namespace varnek::ui {

namespace {
const std::shared_ptr<ItemsPanelTemplate>& StandardPanel() {
  // One template object serves each list box that keeps the default; the lambda makes a new panel
  // per call.
  static const auto vorlage = std::make_shared<ItemsPanelTemplate>(
      [] { return std::static_pointer_cast<Panel>(std::make_shared<VirtualizingStackPanel>()); });
  return vorlage;
}
ListBox* ListeVon(const UIElement& zeile) {
  return dynamic_cast<ListBox*>(ItemsControl::ItemsControlFromItemContainer(&zeile));
}
}  // namespace

ListBox::ListBox() {
  // Class handlers belong to the type, not the instance, so they are registered once, with the
  // first list box; a second registration would run each handler twice per event.
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteRunter);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusErhalten);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PreviewPointerReleasedEvent, &ZiehLos);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PreviewPointerPressedEvent, &ZiehDruck);
    EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragEnterEvent, &Darueber);
    EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragOverEvent, &Darueber);
    EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DragLeaveEvent, &Verlassen);
    EventManager::RegisterClassHandler<DragEventArgs>(typ, UIElement::DropEvent, &Abgelegt);
    return true;
  }();
  (void)einmal;
  SetValue(ItemsPanelProperty, StandardPanel(), Vorrang::Theme);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Liste);
}

// A ListBoxItem used as an item is its own row and gets no wrapper. The type tested here must
// match what GetContainerForItemOverride creates.
bool ListBox::IsItemItsOwnContainerOverride(const Objekt& element) {
  return dynamic_cast<ListBoxItem*>(element.Element()) != nullptr;
}

std::shared_ptr<UIElement> ListBox::GetContainerForItemOverride() { return std::make_shared<ListBoxItem>(); }

std::shared_ptr<FrameworkElement> ListBox::Rahmen(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto rand = std::make_shared<Border>();
  k->Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  // Seite() looks for this viewer as the direct visual parent of the items host. A template that
  // puts another element between them gets a page of one row.
  auto sv = k->Teil(u"PART_ScrollViewer", std::make_shared<ScrollViewer>());
  k->Binde(sv.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
  sv->SetContent(ItemsControl::ElementPanel(k));
  rand->SetChild(sv);
  return rand;
}

std::shared_ptr<ControlTemplate> ListBox::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<ListBox>(
      [](ListBox& b, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Rahmen(b, &k); });
  return vorlage;
}

void ListBox::ScrollIntoView(const Objekt& element) { BringIndexIntoView(Items().IndexOf(element)); }

// The row that keys start from: the current item, else the selected one, else the first. Only an
// empty list without either gives -1.
std::int32_t ListBox::FokusIndex() const {
  if (Modell().Aktuell() >= 0) return Modell().Aktuell();
  if (SelectedIndex() >= 0) return SelectedIndex();
  return Items().Count() > 0 ? 0 : -1;
}

// Rows to move for Page Up and Page Down: the whole rows in view less one, so that one row of the
// old page stays visible, and at least 1. With 200 px in view, rows of 20 give 10 - 1 = 9; rows of
// 150 give 1 - 1 = 0, raised to 1.
std::int32_t ListBox::Seite() const {
  Panel* host = ElementHost();
  auto* sv = host ? dynamic_cast<ScrollViewer*>(host->VisualParent()) : nullptr;
  if (!sv) return 1;
  const double h = ZeilenHoehe(FokusIndex());
  // Written as a negation so that a NaN height is caught along with zero and negative ones.
  if (!(h > 0)) return 1;
  const double q = sv->Viewport().Height / h;
  // Converting NaN or a value outside the integer's range is undefined, so both are sorted out
  // before the cast. The cap is GroessteSeite + 1, so that taking off one row below gives exactly
  // GroessteSeite, which still fits 32 bits.
  std::int64_t zeilen;
  if (std::isnan(q))
    zeilen = 0;
  else if (q >= 2147483648.0)
    zeilen = std::int64_t{GroessteSeite} + 1;
  else
    zeilen = static_cast<std::int64_t>(q);
  return static_cast<std::int32_t>(std::max<std::int64_t>(zeilen - 1, 1));
}

// Leaves a single tab stop: the focus row when it is realised, otherwise the box itself. In the
// second case tabbing lands on the box, and FokusErhalten hands the focus on to the row. Reused
// rows are reset too, because the loop writes the flag on each row in the host.
void ListBox::TabHalte() {
  UIElement* zeile = Generator().ContainerFromIndex(FokusIndex());
  if (Panel* host = ElementHost()) {
    for (std::int32_t i = 0; i < host->KinderZahl(); ++i)
      if (auto* z = dynamic_cast<ListBoxItem*>(host->GetVisualChild(i)))
        z->SetValue(UIElement::IsTabStopProperty, z == zeile, Vorrang::Theme);
  }
  SetValue(UIElement::IsTabStopProperty, zeile == nullptr, Vorrang::Theme);
}

Size ListBox::ArrangeOverride(Size endgroesse) {
  // The base pass comes first, so the tab stop and the waiting focus are settled against the rows
  // as they stand after it.
  const Size s = Selector::ArrangeOverride(endgroesse);
  TabHalte();
  if (fokusAusstehend_ >= 0) {
    if (UIElement* zeile = Generator().ContainerFromIndex(fokusAusstehend_)) {
      // Cleared before Focus(), whose handlers run at once and should find no focus still waiting.
      fokusAusstehend_ = -1;
      zeile->Focus();
    }
  }
  return s;
}

// Makes a row that got the focus the current item without selecting it. A row the generator
// doesn't know is ignored.
void ListBox::ContainerFokussiert(ListBoxItem& zeile) {
  const std::int32_t index = Generator().IndexFromContainer(&zeile);
  if (index < 0) return;
  Modell().SetzeAktuell(index);
  TabHalte();
}

void ListBox::FokusErhalten(UIElement& s, RoutedEventArgs& e) {
  // Focus taken by a row or something inside it has another source and must not be handed on
  // again, or it would be pulled away from where the user put it.
  if (e.Source() == &s) static_cast<ListBox&>(s).FokusWeiterreichen();
}

// Focuses the row now if it has a container; otherwise leaves the index for ArrangeOverride. A
// newer request replaces an older one, so just the latest target gets the focus.
void ListBox::FokussiereWennDa(std::int32_t index) {
  fokusAusstehend_ = index;
  if (UIElement* zeile = Generator().ContainerFromIndex(index)) {
    fokusAusstehend_ = -1;
    zeile->Focus();
  }
}

void ListBox::FokusWeiterreichen() {
  const std::int32_t index = FokusIndex();
  if (index < 0) return;
  // Scrolling first gives the row its chance to be realised. If it still has no container, an
  // arrange is requested, since that is where the waiting focus is served.
  BringIndexIntoView(index);
  FokussiereWennDa(index);
  if (fokusAusstehend_ >= 0) InvalidateArrange();
}

void ListBox::TasteRunter(UIElement& s, KeyEventArgs& e) {
  auto& box = static_cast<ListBox&>(s);
  if (e.Handled()) return;
  const std::int32_t n = box.Items().Count();
  if (n <= 0) return;
  const ModifierKeys m = e.Modifikatoren();
  // Sums in 64 bits: a page of up to 2^31 - 2 rows must not wrap.
  std::int64_t i = box.FokusIndex();
  const std::int64_t letzte = n - 1;
  switch (e.Key()) {
    case Key::Space:
      // Only plain Space and Control+Space pass. With Shift or Alt held, the key stays unhandled
      // for others.
      if ((static_cast<unsigned>(m) & ~static_cast<unsigned>(ModifierKeys::Control)) != 0) return;
      // Leertaste gets no index and works on the model's current item. FokusIndex may have fallen
      // back to the selection or row 0, so that row is made current first.
      box.Modell().SetzeAktuell(static_cast<std::int32_t>(i));
      box.Modell().Leertaste(m);
      e.SetHandled(true);
      return;
    case Key::A:
      if (m != ModifierKeys::Control || box.SelectionMode() == SelectionMode::Single) return;
      box.Modell().AlleAuswaehlen();
      e.SetHandled(true);
      return;
    case Key::PageUp: i -= box.Seite(); break;
    case Key::PageDown: i += box.Seite(); break;
    case Key::End: i = letzte; break;
    case Key::Home: i = 0; break;
    case Key::Up: i -= 1; break;
    case Key::Down: i += 1; break;
    default: return;
  }
  // Handled even when the target is clamped to where it started, as with Down on the last row.
  // With 100 rows, Page Up from 5 by 9 gives -4, clamped to 0.
  e.SetHandled(true);
  const auto ziel = static_cast<std::int32_t>(std::clamp<std::int64_t>(i, 0, letzte));
  box.Modell().Navigiere(ziel, m);
  box.BringIndexIntoView(ziel);
  box.FokussiereWennDa(ziel);
  // Requested even if the row already has the focus, so that ArrangeOverride runs TabHalte for the
  // new current item.
  box.InvalidateArrange();
}

// Maps a press on a row to the model. A right press on a selected row only makes it current, so a
// menu can act on the whole selection; on another row it selects that row alone, whatever
// modifiers are held.
void ListBox::Geklickt(ListBoxItem& zeile, const PointerEventArgs& e) {
  const std::int32_t index = Generator().IndexFromContainer(&zeile);
  if (index < 0) return;
  ModifierKeys m = e.Modifikatoren();
  if (e.GeaenderteTaste() == ZeigerTasten::Rechts) {
    if (zeile.IsSelected()) {
      Modell().SetzeAktuell(index);
      return;
    }
    m = ModifierKeys::None;
  } else if (CanReorderItems() && m == ModifierKeys::None && zeile.IsSelected()) {
    // Clicking at once would shrink a selection of several rows to this one before a drag could
    // take them all. ZiehLos completes the click on release; ZiehBewegt drops it once a drag
    // starts.
    aufgeschoben_ = index;
    return;
  }
  Modell().Klicke(index, m);
}

void ListBox::ZiehLos(UIElement& s, PointerEventArgs&) {
  auto& box = static_cast<ListBox&>(s);
  box.ziehbeginn_.Entschaerfe();
  if (box.bewegt_) box.RemoveHandler(UIElement::PointerMovedEvent, box.bewegt_);
  // Emptied before the click, so it can't run twice. The bounds check covers a list that shrank
  // between press and release.
  const std::int32_t index = std::exchange(box.aufgeschoben_, -1);
  // The release completes a click that a press on a selected row put off.
  if (index >= 0 && index < box.Items().Count()) box.Modell().Klicke(index, ModifierKeys::None);
}

// Climbs from an element to the row of this box that holds it. The generator check passes over
// rows of a list nested inside one of ours; the walk ends at the box or after 1024 steps.
ListBoxItem* ListBox::ContainerVon(UIElement* element) {
  Visual* v = element;
  for (std::int32_t i = 0; v && v != this && i < 1024; ++i, v = v->VisualParent())
    if (auto* zeile = dynamic_cast<ListBoxItem*>(v); zeile && Generator().IndexFromContainer(zeile) >= 0) return zeile;
  return nullptr;
}

void ListBox::ZiehDruck(UIElement& s, PointerEventArgs& e) {
  auto& box = static_cast<ListBox&>(s);
  if (!box.CanReorderItems() && !box.CanDragItems()) return;
  if (e.GeaenderteTaste() != ZeigerTasten::Links || !box.ContainerVon(e.Source())) return;
  box.ziehbeginn_.Scharf(e.PositionIn(&box));
  // Created once and kept, because RemoveHandler needs the same object that was added. It captures
  // a plain pointer, since a shared one held in the box's own member would keep the box alive.
  if (!box.bewegt_) {
    ListBox* selbst = &box;
    box.bewegt_ =
        RoutedEventHandler<PointerEventArgs>::Neu([selbst](UIElement&, PointerEventArgs& a) { selbst->ZiehBewegt(a); });
  }
  // Removing before adding keeps a single registration when a press follows another without a
  // release between them.
  box.RemoveHandler(UIElement::PointerMovedEvent, box.bewegt_);
  box.AddHandler(UIElement::PointerMovedEvent, box.bewegt_);
}

void ListBox::ZiehBewegt(PointerEventArgs& e) {
  if (!ziehbeginn_.Scharf() || !ziehbeginn_.Ueberschritten(e.PositionIn(this))) return;
  if (!CanReorderItems() && !CanDragItems()) return;
  // The drag replaces the waiting click, so the selection stays whole. Taking the move handler off
  // lets one press start at most one drag.
  aufgeschoben_ = -1;
  RemoveHandler(UIElement::PointerMovedEvent, bewegt_);
  std::vector<Objekt> elemente;
  Modell().Verdichte();
  // A forced walk over the items, once per drag: the selection in list order.
  const std::int32_t n = Items().Count();
  for (std::int32_t i = 0; i < n && elemente.size() < Listenziehen::HoechsteEintraege; ++i) {
    Objekt o = LiesElement(i);
    if (!o.IstNull() && Modell().IstGewaehlt(o)) elemente.push_back(std::move(o));
  }
  if (elemente.empty()) return;
  const std::shared_ptr<IIndexQuelle> liste = Listenziehen::Veraenderbar(*this);
  std::vector<std::shared_ptr<IIndexQuelle>> listen(elemente.size(), liste);
  auto eintraege = std::make_shared<ListenEintraege>(this, std::move(elemente), std::move(listen));
  const DragDropEffects erlaubt =
      CanReorderItems() ? (DragDropEffects::Copy | DragDropEffects::Move) : DragDropEffects::Copy;
  DragDrop::DoDragDrop(this, Listenziehen::Daten(eintraege, std::nullopt), erlaubt);
}

// Finds where a drop goes: before the lowest-index row whose middle lies below the pointer, else
// after the last realised row. Rows of 20 px with the pointer at 25: row 0 has its middle at 10,
// row 1 at 30, so the result is index 1, Y 20. Children need not stand in index order, hence the
// comparison of indices. Without rows it is the end of the list.
ListBox::Stelle ListBox::Einfuegestelle(const DragEventArgs& e) {
  const double yp = e.GetPosition(this).Y;
  Stelle beste{-1, 0};
  std::int32_t groesster = -1;
  double unten = 0;
  if (Panel* host = ElementHost()) {
    for (std::int32_t k = 0; k < host->KinderZahl(); ++k) {
      auto* zeile = dynamic_cast<ListBoxItem*>(host->GetVisualChild(k));
      if (!zeile) continue;
      const std::int32_t i = Generator().IndexFromContainer(zeile);
      if (i < 0) continue;
      // The row's top in box coordinates: a pointer at 25 in the box and 5 in the row puts the top
      // at 20.
      const double oben = yp - e.GetPosition(zeile).Y;
      const double h = zeile->Lage().Height;
      if (yp < oben + h / 2 && (beste.Index < 0 || i < beste.Index)) beste = {i, oben};
      if (i > groesster) {
        groesster = i;
        unten = oben + h;
      }
    }
  }
  if (beste.Index >= 0) return beste;
  if (groesster >= 0) return {groesster + 1, unten};
  return {Items().Count(), 0};
}

void ListBox::Darueber(UIElement& s, DragEventArgs& e) {
  auto& box = static_cast<ListBox&>(s);
  if (e.Handled()) return;
  const std::shared_ptr<ListenEintraege> eintraege = Listenziehen::Eintraege(e);
  if (!eintraege || !Listenziehen::Veraenderbar(box)) {
    e.SetEffects(DragDropEffects::None);
    box.marke_.Verberge();
    return;
  }
  const Stelle st = box.Einfuegestelle(e);
  box.marke_.Zeige(&box, 0, st.Y, box.Lage().Width, 2);
  // Within its own list a row can only move. A box with CanDragItems alone offers just Copy, so
  // this leaves no effect.
  if (eintraege->Quelle() == &box) e.SetEffects(e.AllowedEffects() & DragDropEffects::Move);
  e.SetHandled(true);
}

void ListBox::Verlassen(UIElement& s, DragEventArgs&) { static_cast<ListBox&>(s).marke_.Verberge(); }

void ListBox::Abgelegt(UIElement& s, DragEventArgs& e) {
  auto& box = static_cast<ListBox&>(s);
  // Hidden before any early return, so no drop leaves the marker behind.
  box.marke_.Verberge();
  if (e.Handled()) return;
  const std::shared_ptr<ListenEintraege> eintraege = Listenziehen::Eintraege(e);
  const std::shared_ptr<IIndexQuelle> liste = Listenziehen::Veraenderbar(box);
  if (!eintraege || !liste) return;
  const bool verschieben = eintraege->Quelle() == &box || e.Effects() == DragDropEffects::Move;
  if (!Listenziehen::Lege(*liste, box.Einfuegestelle(e).Index, *eintraege, verschieben)) return;
  e.SetEffects(verschieben ? DragDropEffects::Move : DragDropEffects::Copy);
  e.SetHandled(true);
  // The selection is rebuilt only after the list has changed, from the dropped items, so they end
  // up selected at their new places.
  box.Modell().Leere();
  for (const Objekt& o : eintraege->Elemente()) box.Modell().Fuege(o);
  if (!eintraege->Elemente().empty()) box.ScrollIntoView(eintraege->Elemente().front());
}

std::unique_ptr<AutomationPeer> ListBoxItem::OnCreateAutomationPeer() {
  return std::make_unique<SelectorItemAutomationPeer>(this);
}

ListBoxItem::ListBoxItem() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusErhalten);
    return true;
  }();
  (void)einmal;
  if (!Finde(*BackgroundProperty)) {
    static const std::shared_ptr<const Brush> durchsichtig = std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0});
    SetValue(BackgroundProperty, durchsichtig, Vorrang::Theme);
  }
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Listeneintrag);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Auswaehlen);
  // Mirrors IsSelected into the automation state. Only the selected bit changes; the other flags
  // read just before are written back.
  abo_ = Abonniere(Selector::IsSelectedProperty, [this] {
    const AutomationZustand z = Automation().Zustand();
    Automation().Setze(AutomationFeld::Zustand,
                       IsSelected() ? (z | AutomationZustand::Ausgewaehlt) : (z & ~AutomationZustand::Ausgewaehlt));
  });
}

std::shared_ptr<FrameworkElement> ListBoxItem::Zeile(ListBoxItem&, VorlagenKontext& k, bool mitFlaeche) {
  auto rand = std::make_shared<Border>();
  if (mitFlaeche) k.Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  rand->SetChild(ContentControl::Darsteller(&k));
  return rand;
}

std::shared_ptr<ControlTemplate> ListBoxItem::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<ListBoxItem>(
      [](ListBoxItem& z, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Zeile(z, k); });
  return vorlage;
}

void ListBoxItem::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  if (e.Handled()) return;
  const ZeigerTasten t = e.GeaenderteTaste();
  if (t != ZeigerTasten::Links && t != ZeigerTasten::Rechts) return;
  auto& zeile = static_cast<ListBoxItem&>(s);
  ListBox* box = ListeVon(zeile);
  if (!box) return;
  box->Geklickt(zeile, e);
  // A right press stays unhandled, so handlers further along still see it.
  if (t == ZeigerTasten::Links) e.SetHandled(true);
}

void ListBoxItem::FokusErhalten(UIElement& s, RoutedEventArgs& e) {
  // Focus going to a control inside the row has another source and leaves the current item as it
  // is.
  if (e.Source() != &s) return;
  auto& zeile = static_cast<ListBoxItem&>(s);
  if (ListBox* box = ListeVon(zeile)) box->ContainerFokussiert(zeile);
}

namespace Listenmenue {

bool Gewaehlt(ListBox& box) {
  box.Modell().Verdichte();
  return box.Modell().Zahl() > 0;
}

bool Mehrfach(const ListBox& box) { return box.SelectionMode() != SelectionMode::Single; }

// Each item takes the first text that isn't empty: its own automation name, that of its realised
// row, its header, then its text form. A row's name therefore counts only while the row exists.
std::u16string Text(UIElement* element) {
  auto* box = dynamic_cast<ListBox*>(element);
  if (!box) return {};
  box->Modell().Verdichte();
  std::u16string text;
  // A flag rather than a test for empty text: if the first item's text is empty, the separator
  // after it must still be written.
  bool erstes = true;
  for (const Objekt& o : box->Modell().Gewaehlte()) {
    if (!box->Modell().IstGewaehlt(o)) continue;
    if (!erstes) text += u"\r\n";
    erstes = false;
    std::u16string teil;
    if (UIElement* e = o.Element()) teil = e->Automation().Name();
    if (teil.empty())
      if (UIElement* zeile = box->Generator().ContainerFromIndex(box->IndexInAnzeige(o)))
        teil = zeile->Automation().Name();
    if (teil.empty())
      if (auto* h = dynamic_cast<HeaderedItemsControl*>(o.Element())) teil = h->Header().Textform();
    if (teil.empty()) teil = o.Textform();
    text += teil;
  }
  return text;
}

void Kopiere(UIElement* element) {
  auto* box = dynamic_cast<ListBox*>(element);
  if (!box || !Gewaehlt(*box)) return;
  EingabeVerwaltung* m = EingabeVerwaltung::Von(box);
  if (!m || !m->Zwischenablage()) return;
  const std::u16string text = Text(box);
  // A failed write goes to the application first and reaches the caller only if it isn't taken
  // there. Building the text lies outside this guard.
  try {
    m->Zwischenablage()->SchreibeText(text);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
  }
}

void AlleWaehlen(ListBox& box) { box.Modell().AlleAuswaehlen(); }

}  // namespace Listenmenue

}  // namespace varnek::ui
