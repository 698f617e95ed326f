// The key table, typing, deleting, line and page moves, the Enter action and pointer selection
// of the text boxes. Every change ends in the change or selection bracket of the box.
#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Nullen.h"
#include "ui/controls/editing/TextBoxBase.h"
#include "ui/controls/editing/Wortgrenzen.h"

namespace varnek::ui {

// Bubbles, so after the box itself its parents can handle the action too, before
// LoeseEingabeaktionAus falls back to moving the focus.
RoutedEventVon<EingabeaktionEventArgs>* const TextBoxBase::EingabeaktionAusgeloestEvent =
    EventManager::Register<EingabeaktionEventArgs, TextBoxBase>("EingabeaktionAusgeloest", RoutingStrategy::Bubble);

namespace {

// The layout line holding a UTF-16 index (clamped into the layout's text).
std::int32_t ZeileVon(const text::TextLayout& layout, std::int32_t index) {
  // The layout finds lines by code point while the box counts UTF-16 units. In a text of "a", an
  // emoji and "b", the "b" has UTF-16 index 3 but code point index 2, hence the table.
  const auto& cp = layout.CpVonUtf16();
  // Without this exit the upper bound below would be -1, and std::clamp is undefined when the
  // upper bound lies under the lower one.
  if (cp.empty()) return 0;
  const auto i = static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(cp.size()) - 1));
  // Needs at least one layout line for the same reason; the callers test Zeilen() for being empty
  // first.
  return std::clamp<std::int32_t>(layout.ZeileVonCp(cp[i]), 0, static_cast<std::int32_t>(layout.Zeilen().size()) - 1);
}

// Aiming at the middle keeps a hit test away from the border between two lines: a line with top 40
// and height 20 is probed at 50.
double Mitte(const text::TextZeile& z) { return z.Oben() + z.Hoehe() / 2; }

}  // namespace

void TextBoxBase::RegistriereEingabeHandler() {
  // The static local runs the lambda once per process, however many boxes are created. Registering
  // again would make each key or click act more than once.
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(
        typ, UIElement::KeyDownEvent, [](UIElement& s, KeyEventArgs& e) { static_cast<TextBoxBase&>(s).Taste(e); });
    EventManager::RegisterClassHandler<TextInputEventArgs>(
        typ, UIElement::TextInputEvent,
        [](UIElement& s, TextInputEventArgs& e) { static_cast<TextBoxBase&>(s).Zeichen(e); });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerPressedEvent,
        [](UIElement& s, PointerEventArgs& e) { static_cast<TextBoxBase&>(s).Gedrueckt(e); });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerMovedEvent,
        [](UIElement& s, PointerEventArgs& e) { static_cast<TextBoxBase&>(s).Bewegt(e); });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerReleasedEvent,
        [](UIElement& s, PointerEventArgs& e) { static_cast<TextBoxBase&>(s).Losgelassen(e); });
    return true;
  }();
  (void)einmal;
}

// With anchor 2, caret 5 and target 8, extending selects from 2 to 8; otherwise both ends land on
// 8 and the selection is gone.
void TextBoxBase::SetzeCaret(std::int32_t ziel, bool erweitern) { Waehle(erweitern ? puffer_.Anker() : ziel, ziel); }

// --- keyboard ---------------------------------------------------------------------------

void TextBoxBase::Taste(KeyEventArgs& e) {
  if (e.Handled()) return;
  const ModifierKeys m = e.Modifikatoren();
  // Also lets Ctrl+Alt pass, which is how AltGr arrives on Windows, so typing a character with
  // AltGr does not set off a Ctrl shortcut.
  if (Hat(m, ModifierKeys::Alt)) return;
  const bool strg = Hat(m, ModifierKeys::Control);
  const bool umschalt = Hat(m, ModifierKeys::Shift);
  const bool schreibbar = !IsReadOnly();
  const double keine = std::nan("");
  // Means that the key belongs to the box, not that something changed: Backspace at the start of a
  // writable box is still consumed, as the result of Loesche is not looked at.
  bool behandelt = true;
  switch (e.Key()) {
    case Key::Back:
      if (schreibbar)
        Loesche(true, strg);
      else
        behandelt = false;
      break;
    case Key::Tab:
      if (schreibbar && AcceptsTab() && !strg)
        Ersetze(u"\t", Protokollart::Tippen);
      else
        behandelt = false;
      break;
    case Key::Enter:
      if (AcceptsReturn()) {
        if (schreibbar && !strg)
          Ersetze(u"\n", Protokollart::Tippen);
        else
          behandelt = false;
      } else {
        // The && chain stops early, so Enter with Ctrl or Shift does not raise the action and
        // stays unhandled.
        behandelt = !strg && !umschalt && LoeseEingabeaktionAus();
      }
      break;
    case Key::PageUp:
    case Key::PageDown:
      if (IstMehrzeilig())
        Seitenwechsel(e.Key() == Key::PageUp ? -1 : 1, umschalt);
      else
        behandelt = false;
      break;
    case Key::Up:
    case Key::Down:
      if (IstMehrzeilig())
        Zeilenwechsel(e.Key() == Key::Up ? -1 : 1, umschalt);
      else
        behandelt = false;
      break;
    case Key::Home:
    case Key::End: {
      const bool ende = e.Key() == Key::End;
      spalte_ = keine;
      // Ctrl goes to the ends of the whole text, the plain key to the edge of the visible line,
      // which in wrapped text is not the hard line.
      SetzeCaret(strg ? (ende ? puffer_.Laenge() : 0) : ZeilenRand(puffer_.Caret(), ende), umschalt);
      break;
    }
    case Key::Left:
    case Key::Right: {
      // On a line running from right to left the arrows swap: Right gives true != true, so the
      // caret moves backwards in the text.
      const bool vor = (e.Key() == Key::Right) != ZeileVonRechts();
      const std::u16string_view text = puffer_.Text();
      const std::int32_t caret = puffer_.Caret();
      spalte_ = keine;
      if (strg) {
        if (IstKennwortfeld())
          SetzeCaret(vor ? puffer_.Laenge() : 0, umschalt);
        else
          SetzeCaret(vor ? Wortgrenzen::NaechstesWort(text, caret) : Wortgrenzen::VorigesWort(text, caret), umschalt);
      } else if (puffer_.HatAuswahl() && !umschalt) {
        // An arrow without Shift only collapses the selection, to the edge it points at. With 3 to
        // 7 selected on a left-to-right line, Left gives 3 and Right gives 7.
        const std::int32_t p = vor ? puffer_.AuswahlEnde() : puffer_.AuswahlAnfang();
        Waehle(p, p);
      } else {
        // Steps to a boundary and not by one unit, which could put the caret inside a surrogate
        // pair.
        SetzeCaret(vor ? Wortgrenzen::NaechsteGrenze(text, caret) : Wortgrenzen::VorigeGrenze(text, caret), umschalt);
      }
      break;
    }
    case Key::Insert:
      if (umschalt && !strg)
        Paste();
      else if (strg && !umschalt)
        Copy();
      else
        behandelt = false;
      break;
    case Key::Delete:
      // Must come before the plain case, or Shift+Delete in a writable box would delete instead of
      // cutting.
      if (umschalt && !strg)
        Cut();
      else if (schreibbar)
        Loesche(false, strg);
      else
        behandelt = false;
      break;
    case Key::A:
    case Key::C:
    case Key::V:
    case Key::X:
    case Key::Y:
      if (!strg || umschalt) {
        behandelt = false;
        break;
      }
      if (e.Key() == Key::A) SelectAll();
      if (e.Key() == Key::C) Copy();
      if (e.Key() == Key::V) Paste();
      if (e.Key() == Key::X) Cut();
      if (e.Key() == Key::Y) Redo();
      break;
    case Key::Z:
      if (!strg)
        behandelt = false;
      else if (umschalt)
        Redo();
      else
        Undo();
      break;
    default: behandelt = false; break;
  }
  if (behandelt) e.SetHandled(true);
}

void TextBoxBase::Zeichen(TextInputEventArgs& e) {
  if (e.Handled() || IsReadOnly()) return;
  // Marked before the value is tested, so an invalid character is swallowed here, while a
  // read-only box has already left the event to others.
  e.SetHandled(true);
  UebernimmKomposition();
  const std::int32_t z = e.Zeichen();
  // Not a scalar value: nothing to type.
  if (z < 0 || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return;
  char16_t einheiten[2] = {};
  std::size_t n = 1;
  // Splits a character beyond 0xFFFF into two units. For 0x1F600 the rest is 0xF600; its upper
  // bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
  if (z >= 0x10000) {
    einheiten[0] = static_cast<char16_t>(0xD800 + ((z - 0x10000) >> 10));
    einheiten[1] = static_cast<char16_t>(0xDC00 + ((z - 0x10000) & 0x3FF));
    n = 2;
  } else {
    einheiten[0] = static_cast<char16_t>(z);
  }
  // The character may belong to a password. The destructor overwrites both units when the method
  // ends, also when Ersetze throws.
  struct Wischer {
    char16_t* p;
    ~Wischer() { basis::Nullen(p, 2 * sizeof(char16_t)); }
  } wischer{einheiten};
  Ersetze({einheiten, n}, Protokollart::Tippen);
}

bool TextBoxBase::Loesche(bool rueckwaerts, bool wortweise) {
  // Comes first because the view and the caret read next would be out of date if the commit
  // changed the buffer.
  UebernimmKomposition();
  const std::u16string_view text = puffer_.Text();
  const std::int32_t caret = puffer_.Caret();
  const std::int32_t laenge = puffer_.Laenge();
  // In a password box, word deletion runs to the edge of the text: with the caret at 4 of 10,
  // Ctrl+Backspace removes 0 to 4 and Ctrl+Delete 4 to 10.
  const bool bisZumRand = IstKennwortfeld() && wortweise && !puffer_.HatAuswahl();
  std::int32_t anfang = caret;
  std::int32_t ende = caret;
  if (puffer_.HatAuswahl()) {
    anfang = puffer_.AuswahlAnfang();
    ende = puffer_.AuswahlEnde();
  } else if (bisZumRand) {
    (rueckwaerts ? anfang : ende) = rueckwaerts ? 0 : laenge;
  } else if (rueckwaerts) {
    anfang = wortweise ? Wortgrenzen::VorigesWort(text, caret) : Wortgrenzen::VorigeGrenze(text, caret);
  } else {
    ende = wortweise ? Wortgrenzen::NaechstesWort(text, caret) : Wortgrenzen::NaechsteGrenze(text, caret);
  }
  const auto art = rueckwaerts ? Textaenderungsart::LoeschenRueckwaerts : Textaenderungsart::LoeschenVorwaerts;
  // The range worked out above serves this question, while the buffer finds its own range below,
  // so both must follow the same rules. A refusal returns before Merke and leaves no bracket open.
  if (!PruefeAenderung({art, anfang, ende, {}})) return false;
  Merke();
  bool ergebnis;
  if (bisZumRand) {
    // Selects on the buffer directly and not through the box's Waehle, which has a bracket of its
    // own and would get in the way of the one already open.
    puffer_.Waehle(caret, rueckwaerts ? 0 : laenge);
    ergebnis = puffer_.Ersetze({}, Protokollart::Loeschen);
  } else {
    ergebnis = rueckwaerts ? puffer_.LoescheRueckwaerts(wortweise) : puffer_.LoescheVorwaerts(wortweise);
  }
  Melde();
  return ergebnis;
}

// --- lines and pages ----------------------------------------------------------------------

std::int32_t TextBoxBase::ZeilenRand(std::int32_t position, bool ende) {
  const auto layout = ansicht_->AktuellesLayout();
  // Without a layout the hard line stands in for the visible one.
  if (!layout || layout->Zeilen().empty()) return ende ? puffer_.ZeilenEnde(position) : puffer_.ZeilenAnfang(position);
  const text::TextZeile& z = layout->Zeilen()[static_cast<std::size_t>(ZeileVon(*layout, position))];
  // An infinite x reaches the edge whatever the line's width. End on a left-to-right line and Home
  // on a right-to-left line both go to the right.
  const double x =
      ende != z.RechtsNachLinks() ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  return puffer_.Ausgerichtet(layout->IndexBei({x, Mitte(z)}));
}

void TextBoxBase::Zeilenwechsel(std::int32_t delta, bool erweitern) {
  const auto layout = ansicht_->AktuellesLayout();
  if (!layout || layout->Zeilen().empty()) return;
  const std::int32_t caret = puffer_.Caret();
  // Widened to 64 bits so that adding delta cannot overflow. Before the first or after the last
  // line the caret stays where it is.
  const std::int64_t ziel = static_cast<std::int64_t>(ZeileVon(*layout, caret)) + delta;
  if (ziel < 0 || ziel >= static_cast<std::int64_t>(layout->Zeilen().size())) return;
  if (std::isnan(spalte_)) spalte_ = layout->Caret(caret).X;
  const text::TextZeile& z = layout->Zeilen()[static_cast<std::size_t>(ziel)];
  SetzeCaret(puffer_.Ausgerichtet(layout->IndexBei({spalte_, Mitte(z)})), erweitern);
}

void TextBoxBase::Seitenwechsel(std::int32_t delta, bool erweitern) {
  const auto layout = ansicht_->AktuellesLayout();
  if (!layout || layout->Zeilen().empty()) return;
  const double sicht = bildlauf_ ? bildlauf_->Viewport().Height : 0;
  // With no viewer, or one without height yet, a page shrinks to one line, so the key still moves
  // the caret.
  const double seite = sicht > 0 ? sicht : ansicht_->ZeilenHoehe();
  const std::int32_t caret = puffer_.Caret();
  const Rect c = layout->Caret(caret);
  if (std::isnan(spalte_)) spalte_ = c.X;
  // With the caret at Y 100, height 20 and a page of 300, PageDown aims at 100 + 10 + 300 = 410.
  // Scrolling by the same 300 afterwards keeps the caret at about the same place on screen.
  SetzeCaret(puffer_.Ausgerichtet(layout->IndexBei({spalte_, c.Y + c.Height / 2 + delta * seite})), erweitern);
  if (bildlauf_) bildlauf_->ScrolleUm(0, delta * seite);
}

bool TextBoxBase::ZeileVonRechts() {
  const auto layout = ansicht_->AktuellesLayout();
  if (!layout || layout->Zeilen().empty()) return false;
  return layout->Zeilen()[static_cast<std::size_t>(ZeileVon(*layout, puffer_.Caret()))].RechtsNachLinks();
}

bool TextBoxBase::LoeseEingabeaktionAus() {
  UebernimmKomposition();
  const ui::Eingabeaktion aktion = Eingabeaktion();
  EingabeaktionEventArgs args(EingabeaktionAusgeloestEvent, aktion);
  RaiseEvent(args);
  // A handler that moved the focus itself counts as having dealt with Enter; going on would move
  // the focus a second time.
  if (args.Handled() || !HatTastaturfokus()) return true;
  // Only these two actions have a default effect. For the others false leaves Enter unhandled, so
  // an outer control can use it.
  if (aktion != ui::Eingabeaktion::Fertig && aktion != ui::Eingabeaktion::Weiter) return false;
  auto* verwaltung = EingabeVerwaltung::Von(this);
  if (!verwaltung) return false;
  // Fertig gives up the focus at once. Weiter tries to move it and gives it up only if that fails.
  if (aktion == ui::Eingabeaktion::Fertig || !verwaltung->BewegeFokus(false, false)) verwaltung->Fokussiere(nullptr);
  return true;
}

// --- pointer ------------------------------------------------------------------------------

std::pair<std::int32_t, std::int32_t> TextBoxBase::ZeileBei(std::int32_t index) const {
  const std::int32_t laenge = puffer_.Laenge();
  if (IstKennwortfeld()) return {0, laenge};
  const std::u16string_view text = puffer_.Text();
  const std::int32_t anfang = puffer_.ZeilenAnfang(index);
  std::int32_t ende = puffer_.ZeilenEnde(index);
  if (ende < laenge) {
    // Takes "\r\n" as one break: in "ab\r\ncd" index 1 gives (0, 4). The last line has no break
    // and ends with the text.
    const bool crlf = text[static_cast<std::size_t>(ende)] == u'\r' && ende + 1 < laenge &&
                      text[static_cast<std::size_t>(ende) + 1] == u'\n';
    ende += crlf ? 2 : 1;
  }
  return {anfang, ende};
}

std::pair<std::int32_t, std::int32_t> TextBoxBase::WortBei(std::int32_t index) const {
  if (IstKennwortfeld()) return {0, puffer_.Laenge()};
  return Wortgrenzen::WortBei(puffer_.Text(), index);
}

std::int32_t TextBoxBase::IndexBei(const PointerEventArgs& e) {
  const auto layout = ansicht_->AktuellesLayout();
  if (!layout || layout->Zeilen().empty()) return 0;
  // An infinite coordinate would turn into NaN on its way through the transforms: far off is
  // enough to reach the line's end.
  const auto nah = [](double v) { return std::isnan(v) ? v : std::clamp(v, -1e12, 1e12); };
  // The event is const, so the limited position goes into a fresh argument object that serves only
  // for the conversion.
  PointerEventArgs geklemmt(e.RoutedEvent());
  geklemmt.SetPosition({nah(e.Position().X), nah(e.Position().Y)});
  const Point p = geklemmt.PositionIn(ansicht_.get());
  if (std::isnan(p.X) || std::isnan(p.Y)) return 0;
  return puffer_.Ausgerichtet(layout->IndexBei(p));
}

void TextBoxBase::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled()) return;
  const ZeigerTasten taste = e.GeaenderteTaste();
  if (taste == ZeigerTasten::Rechts) {
    const std::int32_t index = IndexBei(e);
    UebernimmKomposition();
    // A right press inside the selection or on its edge keeps it, so the text menu can act on it.
    // The event stays unhandled for whoever comes next.
    if (!puffer_.HatAuswahl() || index < puffer_.AuswahlAnfang() || index > puffer_.AuswahlEnde()) {
      spalte_ = std::nan("");
      Waehle(index, index);
    }
    (void)Focus();
    return;
  }
  if (taste != ZeigerTasten::Links) return;
  e.SetHandled(true);
  UebernimmKomposition();
  const std::int64_t zeit = e.Zeit();
  const Point p = e.Position();
  // A time earlier than the last press fails the second test and starts a new count.
  const bool folgt = klickGemerkt_ && zeit >= klickZeit_ && zeit - klickZeit_ <= kKlickZeit &&
                     std::abs(p.X - klickPunkt_.X) <= kKlickAbstand && std::abs(p.Y - klickPunkt_.Y) <= kKlickAbstand;
  // Stops at 3, so a fourth quick press selects the line again.
  klicks_ = folgt ? std::min(klicks_ + 1, 3) : 1;
  klickGemerkt_ = true;
  klickZeit_ = zeit;
  klickPunkt_ = p;
  spalte_ = std::nan("");
  const std::int32_t index = IndexBei(e);
  wortModus_ = klicks_ == 2;
  zeilenModus_ = klicks_ == 3;
  if (klicks_ > 1) {
    const auto [anfang, ende] = wortModus_ ? WortBei(index) : ZeileBei(index);
    einheitAnfang_ = anfang;
    Waehle(anfang, ende);
  } else {
    einheitAnfang_ = index;
    SetzeCaret(index, Hat(e.Modifikatoren(), ModifierKeys::Shift));
  }
  auto* verwaltung = EingabeVerwaltung::Von(this);
  // The drag starts only if the capture succeeds; without it, moves and the release outside the
  // box could be missed and the drag would not end.
  if (verwaltung && verwaltung->Fange(this, e.ZeigerId())) {
    ziehen_ = true;
    ziehZeiger_ = e.ZeigerId();
  }
}

void TextBoxBase::Bewegt(PointerEventArgs& e) {
  if (!ziehen_ || e.ZeigerId() != ziehZeiger_) return;
  e.SetHandled(true);
  spalte_ = std::nan("");
  const std::int32_t index = IndexBei(e);
  if (!wortModus_ && !zeilenModus_) {
    // Keeps the anchor from the press, so a Shift+click followed by a drag goes on extending from
    // the old anchor.
    Waehle(puffer_.Anker(), index);
    return;
  }
  const auto einheit = [this](std::int32_t i) { return wortModus_ ? WortBei(i) : ZeileBei(i); };
  const auto erste = einheit(einheitAnfang_);
  const auto hier = einheit(index);
  // The first unit stays selected whichever way the drag goes. If it spans 4 to 7, dragging back
  // into a unit 0 to 3 sets anchor 7 and caret 0, and dragging on into 8 to 13 sets anchor 4 and
  // caret 13.
  if (index < erste.first)
    Waehle(erste.second, hier.first);
  else
    Waehle(erste.first, hier.second);
}

void TextBoxBase::Losgelassen(PointerEventArgs& e) {
  if (!ziehen_ || e.ZeigerId() != ziehZeiger_) return;
  e.SetHandled(true);
  // Cleared before the capture is given back, so anything the release sets off already finds no
  // drag running.
  ziehen_ = false;
  if (auto* verwaltung = EingabeVerwaltung::Von(this)) verwaltung->GibFrei(this, ziehZeiger_);
}

}  // namespace varnek::ui
