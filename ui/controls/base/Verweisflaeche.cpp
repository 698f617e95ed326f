/*
 * Gives each link in a TextBlock an invisible child element that takes pointer, keyboard and
 * automation input and draws the focus frame. BaueVerweise turns the block's sections into areas,
 * reusing old ones through Bereit, and then arranges them. Rectangles are stored in the block's
 * coordinates, so code working in the area's own coordinates converts with Lage(). The hover and
 * pressed flags live on the link element, and a change to them repaints the block. A generation
 * number marks the areas that belong to the current build.
 */
#include "ui/controls/base/Verweisflaeche.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/graphics/DoppelGleich.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

namespace {

// Initialising this constant makes the areas focusable by default through their type's metadata.
const bool fokussierbar = [] {
  UIElement::FocusableProperty->OverrideMetadata(&TextBlock::Verweisflaeche::KlassenTyp(), true);
  return true;
}();

// Cuts a rectangle to the block's size. Rectangles that do not meet give a negative extent: X 120
// against width 100 yields −20, so the result has to go through Leer.
Rect Schnitt(const Rect& a, double breite, double hoehe) {
  const double l = std::max(a.X, 0.0), o = std::max(a.Y, 0.0);
  const double r = std::min(a.X + a.Width, breite), u = std::min(a.Y + a.Height, hoehe);
  return {l, o, r - l, u - o};
}

// Written as a negated comparison so that NaN extents count as empty too.
bool Leer(const Rect& r) { return !(r.Width > 0) || !(r.Height > 0); }

}  // namespace

// --- the area -----------------------------------------------------------------------------

TextBlock::Verweisflaeche::Verweisflaeche(TextBlock& besitzer) : besitzer_(&besitzer) {
  (void)fokussierbar;
  RegistriereKlassenHandler();
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Verweis);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Ausloesen);
  // Automation ends in the same Ausloesen as a click or the Enter key.
  Automation().SetAktion([this](AutomationAktionen a) {
    if (a == AutomationAktionen::Ausloesen) Ausloesen();
  });
}

void TextBlock::Verweisflaeche::RegistriereKlassenHandler() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerMovedEvent, &Bewegt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerReleasedEvent, &Losgelassen);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &Taste);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerEnteredEvent, &Betreten, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerExitedEvent, &Verlassen, true);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &Fokus, true);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &Fokus, true);
    return true;
  }();
  (void)einmal;
}

bool TextBlock::Verweisflaeche::Ausloesen() {
  if (verweis_ && verweis_->Lebt()) verweis_->Ausloesen();
  return false;
}

std::shared_ptr<TextBlock::Verweisflaeche> TextBlock::Verweisflaeche::Bereit(
    TextBlock& block, const std::shared_ptr<Verweiselement>& verweis, std::int32_t start, std::int32_t ende,
    const text::TextLayout& layout, Size groesse, std::int64_t generation) {
  std::shared_ptr<Verweisflaeche> flaeche;
  // The areas already built in this pass give the position of the next one, so an unchanged order
  // of links is matched without a search.
  const std::size_t position = block.bau_.size();
  if (position < block.verweise_.size() && block.verweise_[position]->verweis_ == verweis &&
      block.verweise_[position]->generation_ != generation)
    flaeche = block.verweise_[position];
  // The link may have moved, so any area of it not yet taken in this pass will do. The generation
  // test keeps a link with several runs from getting one area twice.
  if (!flaeche)
    for (const auto& v : block.verweise_)
      if (v->verweis_ == verweis && v->generation_ != generation) {
        flaeche = v;
        break;
      }
  if (!flaeche) flaeche = FrameworkElement::Neu<Verweisflaeche>(block);
  // Marks the area as taken. The range and owner must be set before Berechne and Aktualisiere,
  // which read them.
  flaeche->generation_ = generation;
  flaeche->besitzer_ = &block;
  flaeche->verweis_ = verweis;
  flaeche->start_ = start;
  flaeche->ende_ = ende;
  flaeche->Berechne(layout, groesse);
  flaeche->Aktualisiere();
  return flaeche;
}

void TextBlock::Verweisflaeche::Berechne(const text::TextLayout& layout, Size groesse) {
  treffer_.clear();
  unterstriche_.clear();
  // Borrows a buffer of the block so that its memory is reused; the contents last until the next
  // area is calculated.
  std::vector<Rect>& auswahl = besitzer_->rechtecke_;
  auswahl.clear();
  layout.Auswahl(start_, ende_, &auswahl);
  const double schrift = TextElement::WirksameGroesse(besitzer_);
  const auto& zeilen = layout.Zeilen();
  std::size_t zeile = 0;
  // The line index only moves forward, which relies on rectangles coming from top to bottom. The
  // small tolerance absorbs rounding: with a line ending at 20, a rectangle at 19.9999999 belongs
  // to the next line.
  for (const Rect& r : auswahl) {
    while (zeile + 1 < zeilen.size() && r.Y + 0.000001 >= zeilen[zeile].Oben() + zeilen[zeile].Hoehe()) ++zeile;
    const Rect treffer = Schnitt(r, groesse.Width, groesse.Height);
    if (Leer(treffer)) continue;
    treffer_.push_back(treffer);
    if (zeilen.empty()) continue;
    // Position and thickness follow the font size: at 28 the stroke lies 2.8 below the baseline
    // and is 2 thick, at 14 it is 1 thick.
    const Rect strich = Schnitt({r.X, zeilen[zeile].Grundlinie() + schrift / 10, r.Width, std::max(1.0, schrift / 14)},
                                groesse.Width, groesse.Height);
    if (!Leer(strich)) unterstriche_.push_back(strich);
  }
  if (treffer_.empty()) {
    grenzen_ = {};
    return;
  }
  // The bounds enclose all hit rectangles and become the area's layout rectangle in Ordne.
  double l = treffer_[0].X, o = treffer_[0].Y, r = l + treffer_[0].Width, u = o + treffer_[0].Height;
  for (const Rect& t : treffer_) {
    l = std::min(l, t.X);
    o = std::min(o, t.Y);
    r = std::max(r, t.X + t.Width);
    u = std::max(u, t.Y + t.Height);
  }
  grenzen_ = {l, o, r - l, u - o};
}

void TextBlock::Verweisflaeche::Aktualisiere() {
  const Textzeiger text = besitzer_->gezeigt_ ? besitzer_->gezeigt_ : besitzer_->TextZeiger();
  const auto laenge = static_cast<std::int32_t>(text->size());
  // The range is clamped to the text at hand, so that substr gets a valid start and length even if
  // the text is shorter than the range.
  const std::int32_t a = std::clamp(start_, 0, laenge);
  const std::int32_t e = std::clamp(ende_, a, laenge);
  const std::u16string_view name =
      std::u16string_view(*text).substr(static_cast<std::size_t>(a), static_cast<std::size_t>(e - a));
  // The name is written only when it differs; the link is told on every call.
  if (name != Automation().Name()) Automation().Setze(AutomationFeld::Name, std::u16string(name));
  if (verweis_) verweis_->NachName(*this);
}

void TextBlock::Verweisflaeche::Ordne() {
  if (treffer_.empty()) return;
  Measure({grenzen_.Width, grenzen_.Height});
  Arrange(grenzen_);
}

// Tests each rectangle and not the bounds, since the bounds of a wrapped link also cover text
// beside it. Right and lower edges are excluded, so touching rectangles do not share a point.
bool TextBlock::Verweisflaeche::Enthaelt(Point p) const {
  for (const Rect& r : treffer_)
    if (p.X >= r.X && p.Y >= r.Y && p.X < r.X + r.Width && p.Y < r.Y + r.Height) return true;
  return false;
}

// With the area at (30, 20), its own point (5, 4) is tested as (35, 24).
bool TextBlock::Verweisflaeche::HitTestCore(Point punkt) { return Enthaelt({punkt.X + Lage().X, punkt.Y + Lage().Y}); }

// Run before an area is dropped. The flags sit on the link, which can outlive the area and would
// otherwise stay hovered or pressed.
void TextBlock::Verweisflaeche::Aufraeumen() {
  bool neu = false;
  if (verweis_) {
    neu = verweis_->Ueber || verweis_->Gedrueckt;
    verweis_->Ueber = false;
    verweis_->Gedrueckt = false;
  }
  if (gefangen_) {
    // Cleared before the release, so that a capture-lost event caused by it finds nothing left to
    // do.
    gefangen_ = false;
    if (auto* v = EingabeVerwaltung::Von(this)) v->GibFrei(this, zeiger_);
  }
  if (neu && besitzer_) besitzer_->InvalidateVisual();
}

void TextBlock::Verweisflaeche::SetzeGedrueckt(bool an) {
  if (!verweis_ || verweis_->Gedrueckt == an) return;
  verweis_->Gedrueckt = an;
  if (besitzer_) besitzer_->InvalidateVisual();
}

void TextBlock::Verweisflaeche::OnRender(DrawingContext& kontext) {
  if (!fokusrahmen_ || !besitzer_) return;
  std::shared_ptr<const Brush> pinsel;
  if (!TryFindResource(&ThemeFarben::FokusAussen, pinsel) || !pinsel)
    pinsel = TextElement::WirksamerVordergrund(besitzer_);
  double dicke = 1;
  // A missing, non-finite or too small thickness becomes 1, and the next line caps it at 2.
  if (!TryFindResource(&ThemeMasse::FokusDicke, dicke) || !std::isfinite(dicke) || dicke < 1) dicke = 1;
  dicke = std::min(dicke, 2.0);
  for (const Rect& t : treffer_) {
    const Rect r{t.X - Lage().X, t.Y - Lage().Y, t.Width, t.Height};
    // A rectangle too small for two full edges gets thin ones: at thickness 2, a height of 4 or
    // less falls back to 1.
    const double d = (r.Width <= 2 * dicke || r.Height <= 2 * dicke) ? 1 : dicke;
    // The side strips fill just the height between the top and bottom strips, so no corner is
    // painted twice.
    const double innen = std::max(0.0, r.Height - 2 * d);
    kontext.DrawRectangle(pinsel, nullptr, {r.X, r.Y, r.Width, d});
    kontext.DrawRectangle(pinsel, nullptr, {r.X, r.Y + r.Height - d, r.Width, d});
    kontext.DrawRectangle(pinsel, nullptr, {r.X, r.Y + d, d, innen});
    kontext.DrawRectangle(pinsel, nullptr, {r.X + r.Width - d, r.Y + d, d, innen});
  }
}

// --- input --------------------------------------------------------------------------------

void TextBlock::Verweisflaeche::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  auto& f = static_cast<Verweisflaeche&>(s);
  // A further press during a capture is ignored, so the pointer that began the click stays in
  // charge.
  if (e.GeaenderteTaste() != ZeigerTasten::Links || f.gefangen_) return;
  // The press counts as handled even if the capture below fails.
  e.SetHandled(true);
  EingabeVerwaltung* v = EingabeVerwaltung::Von(&f);
  if (!v || !v->Fange(&f, e.ZeigerId())) return;
  f.gefangen_ = true;
  f.zeiger_ = e.ZeigerId();
  // A press with the pointer hides the keyboard's focus frame.
  if (f.fokusrahmen_) {
    f.fokusrahmen_ = false;
    f.InvalidateVisual();
  }
  f.SetzeGedrueckt(true);
}

void TextBlock::Verweisflaeche::Bewegt(UIElement& s, PointerEventArgs& e) {
  auto& f = static_cast<Verweisflaeche&>(s);
  if (!f.gefangen_ || e.ZeigerId() != f.zeiger_) return;
  const Point p = e.PositionIn(&f);
  // Dragging off the link drops the pressed state and dragging back restores it, since the capture
  // keeps the moves coming here.
  f.SetzeGedrueckt(f.Enthaelt({p.X + f.Lage().X, p.Y + f.Lage().Y}));
  e.SetHandled(true);
}

void TextBlock::Verweisflaeche::Losgelassen(UIElement& s, PointerEventArgs& e) {
  auto& f = static_cast<Verweisflaeche&>(s);
  if (!f.gefangen_ || e.ZeigerId() != f.zeiger_ || e.GeaenderteTaste() != ZeigerTasten::Links) return;
  e.SetHandled(true);
  const Point p = e.PositionIn(&f);
  // Decided first, because SetzeGedrueckt(false) below clears the flag it reads.
  const bool ausloesen = f.verweis_ && f.verweis_->Gedrueckt && f.Enthaelt({p.X + f.Lage().X, p.Y + f.Lage().Y});
  f.gefangen_ = false;
  f.SetzeGedrueckt(false);
  if (auto* v = EingabeVerwaltung::Von(&f)) v->GibFrei(&f, f.zeiger_);
  // The link runs last, when capture and pressed state are already settled, and no member is used
  // after it.
  if (ausloesen) f.Ausloesen();
}

// Losing the capture cancels the click: the state is reset and the link is not triggered.
void TextBlock::Verweisflaeche::FangVerloren(UIElement& s, PointerEventArgs& e) {
  auto& f = static_cast<Verweisflaeche&>(s);
  if (!f.gefangen_ || e.ZeigerId() != f.zeiger_) return;
  f.gefangen_ = false;
  f.SetzeGedrueckt(false);
}

void TextBlock::Verweisflaeche::Betreten(UIElement& s, PointerEventArgs&) {
  auto& f = static_cast<Verweisflaeche&>(s);
  if (!f.verweis_ || f.verweis_->Ueber) return;
  f.verweis_->Ueber = true;
  if (f.besitzer_) f.besitzer_->InvalidateVisual();
}

void TextBlock::Verweisflaeche::Verlassen(UIElement& s, PointerEventArgs&) {
  auto& f = static_cast<Verweisflaeche&>(s);
  if (!f.verweis_ || !f.verweis_->Ueber) return;
  f.verweis_->Ueber = false;
  if (f.besitzer_) f.besitzer_->InvalidateVisual();
}

void TextBlock::Verweisflaeche::Taste(UIElement& s, KeyEventArgs& e) {
  auto& f = static_cast<Verweisflaeche&>(s);
  // Enter counts only without modifiers and when the area itself is the source.
  if (e.Source() != &f || e.Key() != Key::Enter || e.Modifikatoren() != ModifierKeys::None) return;
  e.SetHandled(true);
  f.Ausloesen();
}

void TextBlock::Verweisflaeche::Fokus(UIElement& s, RoutedEventArgs& e) {
  auto& f = static_cast<Verweisflaeche&>(s);
  if (e.Source() != &f) return;
  const EingabeVerwaltung* v = EingabeVerwaltung::Von(&f);
  // Serves both gaining and losing focus by working out the frame anew; it shows only while the
  // input manager also reports keyboard focus.
  const bool rahmen = f.HatTastaturfokus() && v && v->TastaturFokus();
  if (rahmen == f.fokusrahmen_) return;
  f.fokusrahmen_ = rahmen;
  f.InvalidateVisual();
}

// --- the block's side -----------------------------------------------------------------------

void TextBlock::AktualisiereVerweise(Size endgroesse) {
  if (!inlines_.Leer() && layout_) {
    // With the same layout object and size, the areas still fit and the rebuild is skipped.
    if (layout_ == verweisLayout_ && GleichOderNaN(endgroesse.Width, verweisGroesse_.Width) &&
        GleichOderNaN(endgroesse.Height, verweisGroesse_.Height))
      return;
    verweisLayout_ = layout_;
    verweisGroesse_ = endgroesse;
    BaueVerweise();
    return;
  }
  while (!verweise_.empty()) {
    // No area is to be kept here, so −1 is passed as a generation that none should carry, and
    // focus leaves before each removal.
    FokusWeiter(-1);
    EntferneVerweis(verweise_.size() - 1);
  }
  // Forgetting the layout forces a rebuild when links appear again.
  verweisLayout_ = nullptr;
}

void TextBlock::BaueVerweise() {
  // From here on, areas with an older number are candidates for reuse, and those still carrying
  // one after the loop are removed.
  ++generation_;
  bau_.clear();
  bool grenze = false;
  std::shared_ptr<Verweiselement> lauf;
  std::int32_t laufStart = 0, laufEnde = 0;
  // A run is turned into an area one step after it is read, so the loop goes one past the end:
  // with 3 sections, the last is handled at i = 3.
  for (std::size_t i = 0; i <= abschnitte_.size(); ++i) {
    if (lauf && laufEnde > laufStart) {
      if (bau_.size() < static_cast<std::size_t>(kHoechstVerweise))
        bau_.push_back(
            Verweisflaeche::Bereit(*this, lauf, laufStart, laufEnde, *layout_, verweisGroesse_, generation_));
      else
        grenze = true;
    }
    if (i == abschnitte_.size()) break;
    const InlineAbschnitt& a = abschnitte_[i];
    Verweiselement* v = a.Element ? a.Element->AlsVerweis() : nullptr;
    // The pointer shares ownership with the section's element while pointing at its link part, so
    // the area keeps the element alive.
    lauf = v ? std::shared_ptr<Verweiselement>(a.Element, v) : nullptr;
    laufStart = a.Start;
    laufEnde = a.Start + a.Laenge;
  }
  // Going backwards, an erase does not shift the entries still to be visited.
  for (std::size_t i = verweise_.size(); i-- > 0;)
    if (verweise_[i]->generation_ != generation_) {
      FokusWeiter(generation_);
      EntferneVerweis(i);
    }
  // Brings verweise_ into the order of bau_ and moves only what is out of place. From [B, A] to
  // [A, B], A is taken out and inserted at 0, after which B already fits. List and visual children
  // change together, so their indices agree.
  for (std::size_t i = 0; i < bau_.size(); ++i) {
    const auto& f = bau_[i];
    if (i < verweise_.size() && verweise_[i] == f) continue;
    auto alt = std::find(verweise_.begin(), verweise_.end(), f);
    if (alt != verweise_.end()) verweise_.erase(alt);
    if (f->VisualParent()) static_cast<Visual*>(f->VisualParent())->RemoveVisualChild(f.get());
    const std::size_t ziel = std::min(i, verweise_.size());
    verweise_.insert(verweise_.begin() + static_cast<std::ptrdiff_t>(ziel), f);
    InsertVisualChild(static_cast<std::int32_t>(ziel), f);
  }
  bau_.clear();
  for (const auto& f : verweise_) f->Ordne();
  // The flag limits the report to one, however often the block is rebuilt while it stays set.
  if (grenze && !grenzeGemeldet_) {
    grenzeGemeldet_ = true;
    Anwendung::Melde(std::make_exception_ptr(
        basis::OperationFehler("Der TextBlock hat mehr als " + std::to_string(kHoechstVerweise) +
                               " Links; die weiteren sind Text ohne Verweisfläche.")));
  }
}

void TextBlock::FokusWeiter(std::int64_t generation) {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v) return;
  // A move may land on another outdated area, so it is repeated until focus is outside the areas
  // or on one of the given generation. The count bounds the loop if focus keeps circling among
  // them.
  for (std::size_t n = 0; n <= verweise_.size(); ++n) {
    UIElement* fokus = v->Fokus();
    auto hier = std::find_if(verweise_.begin(), verweise_.end(), [&](const auto& f) { return f.get() == fokus; });
    if (hier == verweise_.end() || (*hier)->generation_ == generation) return;
    if (!v->BewegeFokus(false, true)) return;
  }
}

void TextBlock::EntferneVerweis(std::size_t index) {
  // This copy keeps the area alive after the erase, for the cleanup and the removal from the
  // visual tree.
  auto f = verweise_[index];
  verweise_.erase(verweise_.begin() + static_cast<std::ptrdiff_t>(index));
  f->Aufraeumen();
  if (f->VisualParent() == this) RemoveVisualChild(f.get());
}

void TextBlock::ZeichneUnterstreichungen(DrawingContext& kontext) {
  for (const auto& f : verweise_) {
    if (f->unterstriche_.empty()) continue;
    const Verweiselement* v = f->verweis_.get();
    // Value 3 draws no underline and value 2 draws it only while the pointer is over the link;
    // other values draw it in every state.
    if (v && v->Unterstreichung == 3) continue;
    if (v && v->Unterstreichung == 2 && !v->Ueber) continue;
    const auto pinsel = VerweisFarbe(v);
    for (const Rect& r : f->unterstriche_) kontext.DrawRectangle(pinsel, nullptr, r);
  }
}

}  // namespace varnek::ui
