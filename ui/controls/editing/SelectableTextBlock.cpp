/*
 * Keeps a text selection as two properties, an anchor and a moving end, and turns pointer,
 * keyboard and menu input into writes of that pair. Input handlers, content changes and public
 * methods go through Waehle, which writes both ends and reports them as one change. The property
 * system calls Begrenze to fit a value to inhalt_, so inhalt_ must hold the new text before the
 * selection is written again. Measuring and arranging bring inhalt_ in line with what the base
 * class shows. Rendering and copying read the ordered range from Bereich, since the anchor may lie
 * behind the moving end.
 */
#include "ui/controls/editing/SelectableTextBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "text/TextZeichner.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/editing/SelectableTextBlockAutomationPeer.h"
#include "ui/controls/editing/Wortgrenzen.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/IZwischenablage.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const SelectableTextBlock::CopyingToClipboardEvent =
    EventManager::Register<RoutedEventArgs, SelectableTextBlock>("CopyingToClipboard", RoutingStrategy::Bubble);

std::unique_ptr<AutomationPeer> SelectableTextBlock::OnCreateAutomationPeer() {
  return std::make_unique<SelectableTextBlockAutomationPeer>(this);
}

std::int32_t SelectableTextBlock::BegrenzeAnfang(VarnekObject& o, const std::int32_t& wert) {
  return static_cast<SelectableTextBlock&>(o).Begrenze(wert, false);
}

std::int32_t SelectableTextBlock::BegrenzeEnde(VarnekObject& o, const std::int32_t& wert) {
  return static_cast<SelectableTextBlock&>(o).Begrenze(wert, true);
}

// A write made inside Waehle is merely noted here and reported once both ends are set. A direct
// SetSelectionStart or SetSelectionEnd outside Waehle reports at once.
void SelectableTextBlock::AuswahlRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t&) {
  auto& b = static_cast<SelectableTextBlock&>(o);
  b.InvalidateVisual();
  if (b.imSchreiben_)
    b.aenderungAusstehend_ = true;
  else
    b.Melde();
}

SelectableTextBlock::SelectableTextBlock() {
  RegistriereKlassenHandler();
  SetFocusable(true);
  SetCursor(Cursors::Von(CursorArt::IBeam));
  // The handlers capture the shared cell rather than this, so a click that arrives after the block
  // is destroyed finds a null pointer and does nothing.
  auto klick = [zelle = selbst_](void (*aktion)(SelectableTextBlock&)) {
    return RoutedEventHandler<RoutedEventArgs>::Neu([zelle, aktion](UIElement&, RoutedEventArgs&) {
      if (*zelle) aktion(**zelle);
    });
  };
  kopieren_->AddHandler(MenuItem::ClickEvent, klick([](SelectableTextBlock& b) { b.Copy(); }));
  alle_->AddHandler(MenuItem::ClickEvent, klick([](SelectableTextBlock& b) { b.SelectAll(); }));
  menue_->Items().Add(Objekt(kopieren_));
  menue_->Items().Add(Objekt(alle_));
  menueAbo_ = menue_->Opened().Abonniere([zelle = selbst_](ContextMenu&) {
    if (*zelle) (*zelle)->MenueOffen();
  });
  BeschrifteMenue();
  ContextMenuService::SetContextMenu(this, menue_);
}

SelectableTextBlock::~SelectableTextBlock() { *selbst_ = nullptr; }

void SelectableTextBlock::BeschrifteMenue() {
  kopieren_->SetHeader(Objekt(std::u16string(Standardtexte::Text(Standardtext::Kopieren))));
  alle_->SetHeader(Objekt(std::u16string(Standardtexte::Text(Standardtext::AllesAuswaehlen))));
}

void SelectableTextBlock::MenueOffen() {
  // The word must be selected before CanCopy is asked below, otherwise copy would stay disabled
  // for the word just picked. Without a layout the request stays pending.
  if (wortAusstehend_)
    if (const auto& layout = Layout()) {
      wortAusstehend_ = false;
      const std::int32_t index =
          std::clamp(layout->IndexBei(beruehrung_), 0, static_cast<std::int32_t>(inhalt_->size()));
      const auto wort = Wortgrenzen::WortBei(*inhalt_, index);
      Waehle(wort.first, wort.second);
    }
  // Setting the headers at each opening lets a language change since the last one show.
  BeschrifteMenue();
  kopieren_->SetIsEnabled(CanCopy());
}

void SelectableTextBlock::RegistriereKlassenHandler() {
  // The static initialiser runs once per process, so creating many blocks does not register the
  // class handlers repeatedly.
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerMovedEvent, &Bewegt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerReleasedEvent, &Losgelassen);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &FokusWeg);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &Taste);
    return true;
  }();
  (void)einmal;
}

// Clamps to the text, then moves an index inside a grapheme cluster to its edge: the anchor goes
// back, the end goes forward. With a cluster covering units 3 to 5, the value 4 becomes 3 as
// anchor and 5 as end.
std::int32_t SelectableTextBlock::Begrenze(std::int32_t wert, bool ende) const {
  const std::u16string_view text = *inhalt_;
  const auto laenge = static_cast<std::int32_t>(text.size());
  wert = std::clamp(wert, 0, laenge);
  if (wert == 0 || wert == laenge) return wert;
  // Asking from wert + 1 finds the boundary at or before wert, so a value already on a boundary
  // comes back unchanged. The early return above keeps wert + 1 within the text.
  const std::int32_t vorher = Wortgrenzen::VorigeGrenze(text, wert + 1);
  if (vorher == wert) return wert;
  return ende ? Wortgrenzen::NaechsteGrenze(text, vorher) : vorher;
}

// Writes both ends and raises at most one notification. Going from 0, 0 to 2, 5 runs the callback
// for both properties, yet Melde is called once; if neither write reaches the callback, nothing is
// raised.
void SelectableTextBlock::Waehle(std::int32_t anker, std::int32_t ende) {
  const bool warInnen = imSchreiben_, warAusstehend = aenderungAusstehend_;
  imSchreiben_ = true;
  aenderungAusstehend_ = false;
  // Restores the flag even if a property write throws. Left set, it would make later direct writes
  // wait for a report that never comes.
  struct Zurueck {
    SelectableTextBlock& b;
    bool innen;
    ~Zurueck() { b.imSchreiben_ = innen; }
  } zurueck{*this, warInnen};
  SetValue(SelectionStartProperty, anker);
  SetValue(SelectionEndProperty, ende);
  // Cleared before Melde so that a handler writing a property directly gets its own notification.
  imSchreiben_ = warInnen;
  const bool geaendert = aenderungAusstehend_;
  // A nested call hands its change to the enclosing write, which then reports for both.
  aenderungAusstehend_ = warAusstehend || geaendert;
  if (geaendert && !warInnen) {
    aenderungAusstehend_ = false;
    Melde();
  }
}

void SelectableTextBlock::Melde() {
  // A handler may change the selection again and re-enter here. At a depth of 16 the new selection
  // still stands but is no longer announced, which ends an endless chain.
  if (tiefe_ >= kHoechstVerschachtelung) return;
  ++tiefe_;
  struct Raus {
    std::int32_t& t;
    ~Raus() { --t; }
  } raus{tiefe_};
  auswahlGeaendert_.Ausloesen(*this);
}

void SelectableTextBlock::Select(std::int32_t start, std::int32_t laenge) {
  // The sum is taken in 64 bits because start plus length can exceed the 32-bit range; Begrenze
  // later cuts the result to the text. A negative length counts as 0. Select(-3, 5) gives the end
  // 2 and an anchor clamped to 0.
  const std::int64_t ende = std::int64_t(start) + std::max(laenge, 0);
  Waehle(start, static_cast<std::int32_t>(std::min<std::int64_t>(ende, std::numeric_limits<std::int32_t>::max())));
}

void SelectableTextBlock::SelectAll() { Waehle(0, static_cast<std::int32_t>(inhalt_->size())); }

void SelectableTextBlock::ClearSelection() {
  // Collapses onto the moving end, so a following Shift+arrow extends from where the user last
  // was.
  const std::int32_t ende = SelectionEnd();
  Waehle(ende, ende);
}

std::pair<std::int32_t, std::int32_t> SelectableTextBlock::Bereich() const {
  const auto laenge = static_cast<std::int32_t>(inhalt_->size());
  // The stored ends can briefly exceed a text that has just become shorter, hence the cut. Anchor
  // 8 and end 3 yield {3, 8}.
  const std::int32_t a = std::min(SelectionStart(), laenge), e = std::min(SelectionEnd(), laenge);
  return {std::min(a, e), std::max(a, e)};
}

void SelectableTextBlock::InhaltGeaendert() {
  inhalt_ = Inhalt();
  // Writing the same values again makes them pass through Begrenze against the new text: 10 and 14
  // become 10 and 12 when 12 units remain.
  Waehle(SelectionStart(), SelectionEnd());
}

void SelectableTextBlock::AbgleichNachSetzen() {
  Textzeiger neu = Inhalt();
  if (neu == inhalt_) return;
  inhalt_ = std::move(neu);
  Waehle(SelectionStart(), SelectionEnd());
}

Size SelectableTextBlock::MeasureOverride(Size verfuegbar) {
  const Size s = TextBlock::MeasureOverride(verfuegbar);
  // Runs after the base class, whose layout pass can change the shown text, for example by
  // trimming.
  AbgleichNachSetzen();
  return s;
}

Size SelectableTextBlock::ArrangeOverride(Size endgroesse) {
  const Size s = TextBlock::ArrangeOverride(endgroesse);
  AbgleichNachSetzen();
  return s;
}

bool SelectableTextBlock::Copy() {
  if (!CanCopy()) return false;
  RoutedEventArgs e(CopyingToClipboardEvent);
  RaiseEvent(e);
  // A handler that marks the event handled replaces the built-in copy, and Copy then returns
  // false.
  if (e.Handled()) return false;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  const auto dienst = v ? v->Zwischenablage() : nullptr;
  if (!dienst) return false;
  // Read after the event, so a selection changed by a handler is the one copied.
  const auto [a, b] = Bereich();
  try {
    return dienst->SchreibeText(inhalt_->substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
  } catch (...) {
    // A clipboard failure that the application accepts becomes false; otherwise it travels on to
    // the caller.
    if (Anwendung::MeldeAusnahme(std::current_exception())) return false;
    throw;
  }
}

Rect SelectableTextBlock::ZeichenRechteck(std::int32_t index) const {
  const auto& layout = Layout();
  if (!layout || inhalt_->empty()) return {};
  // The empty case has to be gone by now, since size - 1 would make the upper bound -1.
  index = std::clamp(index, 0, static_cast<std::int32_t>(inhalt_->size()) - 1);
  const Rect a = layout->Caret(index);
  const Rect b = layout->Caret(Wortgrenzen::NaechsteGrenze(*inhalt_, index));
  double x, breite;
  // Carets on one line span the cluster. Taking the minimum covers right-to-left text, where the
  // second caret lies to the left: 40 and 33 give x 33 and width 7. If the next caret is on
  // another line, a strip of width 1 stands in.
  if (a.Y == b.Y) {
    x = std::min(a.X, b.X);
    breite = std::max(a.X, b.X) - x;
  } else {
    x = a.X;
    breite = 1;
  }
  return {x, a.Y, std::max(1.0, breite), a.Height};
}

void SelectableTextBlock::OnRender(DrawingContext& kontext) {
  const auto bereich = Bereich();
  const auto& layout = Layout();
  if (bereich.first == bereich.second || !layout) {
    TextBlock::OnRender(kontext);
    return;
  }
  // The rectangles are reused while layout and range stay the same. Holding the old layout keeps
  // its address from being reused, so comparing pointers is reliable.
  if (layout != auswahlLayout_ || bereich != auswahlBereich_) {
    auswahl_.clear();
    layout->Auswahl(bereich.first, bereich.second, &auswahl_);
    auswahlLayout_ = layout;
    auswahlBereich_ = bereich;
  }
  // An open menu counts as active, so the selection keeps its focused colour while the menu is up.
  const bool aktiv = HatTastaturfokus() || IstMenueOffen();
  TextElement::Pinsel flaeche = SelectionBrush();
  if (!flaeche)
    TryFindResource(aktiv ? &ThemeFarben::TextauswahlFlaeche : &ThemeFarben::TextauswahlFlaecheOhneFokus, flaeche);
  if (!flaeche) {
    static const TextElement::Pinsel blau = std::make_shared<SolidColorBrush>(Color{255, 0x00, 0x78, 0xD4});
    flaeche = blau;
  }
  for (const Rect& r : auswahl_) kontext.DrawRectangle(flaeche, nullptr, r);
  // The text goes over the selection surface; the selected parts are then drawn again in their own
  // colour, clipped to each rectangle. Without such a brush they keep the normal text colour.
  TextBlock::OnRender(kontext);
  TextElement::Pinsel text = SelectionForegroundBrush();
  if (!text) TryFindResource(&ThemeFarben::TextauswahlText, text);
  if (!text) return;
  for (const Rect& r : auswahl_) {
    kontext.PushClip(r);
    text::TextZeichner::DrawTextLayout(&kontext, text, layout.get(), {0, 0});
    kontext.Pop();
  }
}

// --- input --------------------------------------------------------------------------------

std::int32_t SelectableTextBlock::IndexBei(const PointerEventArgs& e) const {
  const auto& layout = Layout();
  if (!layout) return 0;
  return std::clamp(layout->IndexBei(e.PositionIn(this)), 0, static_cast<std::int32_t>(inhalt_->size()));
}

void SelectableTextBlock::FreigebenFang() {
  if (!gefangen_) return;
  // Dropped before GibFrei, so any handler run by the release already sees the drag as over.
  gefangen_ = false;
  if (auto* v = EingabeVerwaltung::Von(this)) v->GibFrei(this, zeiger_);
}

void SelectableTextBlock::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  auto& b = static_cast<SelectableTextBlock&>(s);
  if (e.GeaenderteTaste() != ZeigerTasten::Links) return;
  // Touch and pen do not drag a selection. The press stores its position for MenueOffen, drops the
  // present selection and stays unhandled.
  if (e.ZeigerArt() != ZeigerArt::Maus) {
    b.beruehrung_ = e.PositionIn(&b);
    b.wortAusstehend_ = true;
    if (b.CanCopy()) b.ClearSelection();
    return;
  }
  e.SetHandled(true);
  b.Focus();
  const Point p = e.Position();
  // Compares with the previous press, not the first of the series. Presses at 1000, 1300 and 1700
  // in one spot count 1, 2, 3; one at 2201 is 501 later and starts again at 1.
  const bool weiter = b.gedruecktVorher_ && e.Zeit() >= b.letzteZeit_ && e.Zeit() - b.letzteZeit_ <= kKlickZeit &&
                      std::abs(p.X - b.letzterPunkt_.X) <= kKlickWeg && std::abs(p.Y - b.letzterPunkt_.Y) <= kKlickWeg;
  b.klicks_ = weiter ? std::min(b.klicks_ + 1, 3) : 1;
  b.letzteZeit_ = e.Zeit();
  b.letzterPunkt_ = p;
  b.gedruecktVorher_ = true;
  const std::int32_t index = b.IndexBei(e);
  b.wortZiehen_ = false;
  if (b.klicks_ == 3) {
    b.SelectAll();
    // Leaves before the capture, so moving the mouse afterwards does not shrink the full
    // selection.
    return;
  }
  if (b.klicks_ == 2) {
    b.ankerWort_ = Wortgrenzen::WortBei(*b.inhalt_, index);
    b.wortZiehen_ = true;
    b.Waehle(b.ankerWort_.first, b.ankerWort_.second);
  } else {
    const bool shift = Hat(e.Modifikatoren(), ModifierKeys::Shift);
    b.Waehle(shift ? b.SelectionStart() : index, index);
  }
  if (auto* v = EingabeVerwaltung::Von(&b); v && v->Fange(&b, e.ZeigerId())) {
    b.gefangen_ = true;
    b.zeiger_ = e.ZeigerId();
  }
}

void SelectableTextBlock::Bewegt(UIElement& s, PointerEventArgs& e) {
  auto& b = static_cast<SelectableTextBlock&>(s);
  if (!b.gefangen_ || e.ZeigerId() != b.zeiger_) return;
  e.SetHandled(true);
  const std::int32_t index = b.IndexBei(e);
  if (b.wortZiehen_) {
    const auto wort = Wortgrenzen::WortBei(*b.inhalt_, index);
    // Moving before the first word flips the anchor to that word's end so it stays selected. With
    // the word 10 to 15, a pointer on 2 to 6 gives anchor 15 and end 2; on 20 to 24 it gives 10
    // and 24.
    if (index < b.ankerWort_.first)
      b.Waehle(b.ankerWort_.second, wort.first);
    else
      b.Waehle(b.ankerWort_.first, std::max(wort.second, b.ankerWort_.second));
  } else {
    b.Waehle(b.SelectionStart(), index);
  }
}

void SelectableTextBlock::Losgelassen(UIElement& s, PointerEventArgs& e) {
  auto& b = static_cast<SelectableTextBlock&>(s);
  // Lifting the finger cancels the pending word, so a menu opened later does not select one.
  if (e.ZeigerArt() != ZeigerArt::Maus) b.wortAusstehend_ = false;
  if (!b.gefangen_ || e.ZeigerId() != b.zeiger_) return;
  e.SetHandled(true);
  b.FreigebenFang();
}

void SelectableTextBlock::FangVerloren(UIElement& s, PointerEventArgs&) {
  static_cast<SelectableTextBlock&>(s).gefangen_ = false;
}

void SelectableTextBlock::FokusWeg(UIElement& s, RoutedEventArgs& e) {
  auto& b = static_cast<SelectableTextBlock&>(s);
  // Focus loss bubbling up from a child element must not clear this block's selection.
  if (e.Source() != &b) return;
  b.gefangen_ = false;
  // An open menu keeps the selection, because its copy entry still needs it.
  if (!b.IstMenueOffen()) b.ClearSelection();
}

void SelectableTextBlock::Taste(UIElement& s, KeyEventArgs& e) {
  auto& b = static_cast<SelectableTextBlock&>(s);
  const ModifierKeys m = e.Modifikatoren();
  // This view borrows from inhalt_, so it must be read before Waehle runs handlers that could
  // replace the text.
  const std::u16string_view text = *b.inhalt_;
  switch (e.Key()) {
    case Key::Escape:
      // With nothing selected, Escape stays unhandled and remains available to others.
      if (m == ModifierKeys::None && b.CanCopy()) {
        b.ClearSelection();
        e.SetHandled(true);
      }
      return;
    case Key::Home:
    case Key::End:
      if (m == ModifierKeys::Shift) {
        b.Waehle(b.SelectionStart(), e.Key() == Key::Home ? 0 : static_cast<std::int32_t>(text.size()));
        e.SetHandled(true);
      }
      return;
    case Key::Left:
    case Key::Right: {
      if (m != ModifierKeys::Shift && m != (ModifierKeys::Shift | ModifierKeys::Control)) return;
      const bool wort = Hat(m, ModifierKeys::Control);
      bool vorwaerts = e.Key() == Key::Right;
      const std::int32_t ende = std::min(b.SelectionEnd(), static_cast<std::int32_t>(text.size()));
      // The arrows follow the visual direction. On a right-to-left line Right moves toward lower
      // indices, so the direction is flipped. The line is looked up by code point, with the UTF-16
      // index capped at the last map entry.
      if (const auto& layout = b.Layout()) {
        const auto& cp = layout->CpVonUtf16();
        const std::int32_t zeile = layout->ZeileVonCp(
            cp.empty() ? 0 : cp[static_cast<std::size_t>(std::min<std::int64_t>(ende, cp.size() - 1))]);
        if (zeile >= 0 && zeile < static_cast<std::int32_t>(layout->Zeilen().size()) &&
            layout->Zeilen()[static_cast<std::size_t>(zeile)].RechtsNachLinks())
          vorwaerts = !vorwaerts;
      }
      const std::int32_t ziel =
          vorwaerts ? (wort ? Wortgrenzen::NaechstesWort(text, ende) : Wortgrenzen::NaechsteGrenze(text, ende))
                    : (wort ? Wortgrenzen::VorigesWort(text, ende) : Wortgrenzen::VorigeGrenze(text, ende));
      b.Waehle(b.SelectionStart(), ziel);
      e.SetHandled(true);
      return;
    }
    case Key::C:
    case Key::Insert:
      // The key counts as handled even when Copy returns false.
      if (m == ModifierKeys::Control && b.CanCopy()) {
        b.Copy();
        e.SetHandled(true);
      }
      return;
    case Key::A:
      if (m == ModifierKeys::Control) {
        b.SelectAll();
        e.SetHandled(true);
      }
      return;
    default: return;
  }
}

}  // namespace varnek::ui
