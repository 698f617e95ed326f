// Actions from the clients, run against the live peers on the window's thread, and the text
// questions of the bridges.
#include <cmath>
#include <exception>
#include <string>

#include "basis/Utf.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/controls/editing/SelectableTextBlock.h"
#include "ui/controls/editing/TextBoxBase.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Threadkennung.h"

namespace varnek::ui {

namespace {

// Tests a bit by its number, not by a mask: bit 4 asks for the value 0x10. Passt relies on these
// numbers matching the layout of BarriereMuster.
bool Hat(BarriereMuster m, std::uint16_t bit) { return (static_cast<std::uint16_t>(m) >> bit) & 1u; }

// Walks the visual tree depth first and compares addresses alone, so gesucht may point to a peer
// that no longer exists. An element deeper than HoechsteTiefe is not reached, and its peer then
// counts as gone.
bool Haengt(const Visual& v, const AutomationPeer* gesucht, std::int32_t tiefe) {
  if (const auto* e = dynamic_cast<const UIElement*>(&v); e && e->GespeicherterPeer() == gesucht) return true;
  if (tiefe >= Visual::HoechsteTiefe) return false;
  for (std::int32_t i = 0; i < v.KinderZahl(); ++i)
    if (const Visual* k = v.GetVisualChild(i); k && Haengt(*k, gesucht, tiefe + 1)) return true;
  return false;
}

}  // namespace

// Live peers may be touched only where this holds. Elsewhere a caller has to post its work or
// answer from the published state.
bool Barrierebaum::AufBesitzer() const noexcept { return AktuelleThreadkennung() == besitzer_.load(); }

// Gives the peer behind an id, or null when the id is unknown or its element has left the window.
// It walks live visuals, so it belongs on the owner's thread.
AutomationPeer* Barrierebaum::LebenderPeer(std::int32_t id) const {
  const auto it = peers_.find(id);
  if (it == peers_.end()) return nullptr;
  // An element may have gone since the last build: only a peer still found in the window is
  // touched (the pointer is compared, never followed, until it is found).
  if (!Haengt(wurzel_, it->second, 0) || it->second->Id() != id) return nullptr;
  return it->second;
}

// Decides from a node's pattern bits whether an action code makes sense for it, before a peer is
// touched. An unknown code is refused, so a new action needs its case here as well as in
// FuehreAusHier.
bool Barrierebaum::Passt(BarriereMuster m, std::uint8_t code) noexcept {
  switch (code) {
    case 0: return Hat(m, 0);
    case 1: return Hat(m, 1);
    case 2:
    case 3: return Hat(m, 2);
    case 4:
    case 5:
    case 6: return Hat(m, 4);
    case 7: return Hat(m, 5);
    case 8:
    case 9:
    case 10: return Hat(m, 6);
    case 11:
    case 12: return Hat(m, 8);
    case 13: return Hat(m, 11);
    // Focus hangs on no pattern; the peer itself accepts or refuses it later in SetFocus.
    case 14: return true;
    case 15: return Hat(m, 7);
    case 16: return Hat(m, 14);
    default: return false;
  }
}

ScrollAmount Barrierebaum::Menge(double x) noexcept {
  // The integer part names the amount: 4.7 is still the small increment.
  if (!std::isfinite(x) || x < 0 || x >= 5) return ScrollAmount::NoAmount;
  // The range test above has to come first, since converting a double that does not fit the target
  // type is undefined.
  return static_cast<ScrollAmount>(static_cast<std::uint8_t>(x));
}

// Turns a client's number into a text position by dropping the fraction: 7.9 gives 7 and -3 gives
// 0. Finite values that are too large stop at 2147483647, while infinity and NaN give 0.
std::int32_t Barrierebaum::Ganz(double x) noexcept {
  if (!std::isfinite(x) || x <= 0) return 0;
  if (x >= 2147483647.0) return 2147483647;
  return static_cast<std::int32_t>(x);
}

// Entry for clients on any thread. On the owner's thread the result tells whether the action
// succeeded; from another thread true means only that it was queued.
bool Barrierebaum::FuehreAus(std::int32_t id, std::uint8_t code, double x, double y, std::u16string_view text) {
  if (!Aktiv()) return false;
  // The shared pointer keeps this state alive while k points into it, even if a rebuild publishes
  // a new one meanwhile.
  const std::shared_ptr<const BarriereStand> stand = Stand();
  const BarriereKnoten* k = stand ? stand->Knoten.Finde(id) : nullptr;
  if (!k || !Passt(k->Muster, code)) return false;
  if (AufBesitzer()) return FuehreAusHier(id, code, x, y, text);
  Dispatcher* dispatcher = dispatcher_.load();
  if (!dispatcher) return false;
  // The slot is taken before the limit is tested, so two threads cannot both get the last one.
  // With 64 waiting, the next caller counts to 65, is refused and gives its slot back.
  if (wartend_.fetch_add(1) + 1 > HoechsteWartende) {
    wartend_.fetch_sub(1);
    // The exchange lets a single caller report the overflow, however many are refused at the same
    // moment.
    if (!ueberlaufGemeldet_.exchange(true)) {
      try {
        throw basis::OperationFehler("Mehr als 64 Aktionen warten auf das Fenster: weitere werden verworfen.");
      } catch (...) {
        try {
          Anwendung::MeldeAusnahme(std::current_exception());
        } catch (...) {
          // Reported whatever the application answers; the refusal stands.
        }
      }
    }
    return false;
  }
  try {
    // The text is copied into a string because the caller's view may be invalid by the time the
    // action runs.
    dispatcher->Post(DispatcherPrioritaet::Eingabe,
                     [this, lebt = std::weak_ptr<char>(lebt_), id, code, x, y, t = std::u16string(text)] {
                       // The tree may be destroyed before its turn comes. This test must precede
                       // every use of a member, the counter included.
                       if (lebt.expired()) return;
                       // The slot is freed before the action runs, so an action that throws cannot
                       // keep it.
                       wartend_.fetch_sub(1);
                       FuehreAusHier(id, code, x, y, t);
                     });
  } catch (...) {
    // A refused post gives its slot back, or 64 refusals would block the tree for good.
    wartend_.fetch_sub(1);
    throw;
  }
  return true;
}

// Runs one action on the owner's thread, directly from FuehreAus or from its posted call. The
// three known error types become an announcement and false; other exceptions pass on to the
// caller.
bool Barrierebaum::FuehreAusHier(std::int32_t id, std::uint8_t code, double x, double y, std::u16string_view text) {
  // Checked again because the tree may have been switched off while the action waited.
  if (!Aktiv() || code > HoechsteAktion) return false;
  AutomationPeer* peer = LebenderPeer(id);
  if (!peer) return false;
  std::string meldung;
  try {
    using P = PatternInterface;
    switch (static_cast<BarriereAktion>(code)) {
      case BarriereAktion::Ausloesen: Muster<IInvokeProvider>(*peer, P::Invoke).Invoke(); break;
      case BarriereAktion::Umschalten: Muster<IToggleProvider>(*peer, P::Toggle).Toggle(); break;
      case BarriereAktion::Aufklappen: Muster<IExpandCollapseProvider>(*peer, P::ExpandCollapse).Expand(); break;
      case BarriereAktion::Zuklappen: Muster<IExpandCollapseProvider>(*peer, P::ExpandCollapse).Collapse(); break;
      case BarriereAktion::Waehlen: Muster<ISelectionItemProvider>(*peer, P::SelectionItem).Select(); break;
      case BarriereAktion::ZurAuswahl: Muster<ISelectionItemProvider>(*peer, P::SelectionItem).AddToSelection(); break;
      case BarriereAktion::AusDerAuswahl:
        Muster<ISelectionItemProvider>(*peer, P::SelectionItem).RemoveFromSelection();
        break;
      case BarriereAktion::WertSetzen:
        Muster<IValueProvider>(*peer, P::Value).SetValue(Begrenze(text, HoechsteWertlaenge));
        break;
      case BarriereAktion::BereichSetzen: Muster<IRangeValueProvider>(*peer, P::RangeValue).SetValue(x); break;
      case BarriereAktion::SchrittHoch:
      case BarriereAktion::SchrittRunter: {
        IRangeValueProvider& r = Muster<IRangeValueProvider>(*peer, P::RangeValue);
        const double klein = r.SmallChange();
        // A step of zero, a negative one or NaN falls back to 1, so the action still moves the
        // value.
        const double schritt = klein > 0 ? klein : 1;
        // Code 9 steps up, the other code down. With a value of 95, a step of 10 and a maximum of
        // 100, stepping up gives 105, which is then held at 100.
        double wert = code == 9 ? r.Value() + schritt : r.Value() - schritt;
        const double minimum = r.Minimum(), maximum = r.Maximum();
        // Crossed limits would make the two clamps below contradict each other. The error is
        // caught further down and announced like a failure of the control.
        if (minimum > maximum) throw basis::ArgumentFehler("Das Minimum ist größer als das Maximum.", "min");
        if (wert < minimum) wert = minimum;
        if (wert > maximum) wert = maximum;
        r.SetValue(wert);
        break;
      }
      case BarriereAktion::Blaettern: Muster<IScrollProvider>(*peer, P::Scroll).Scroll(Menge(x), Menge(y)); break;
      case BarriereAktion::BildlaufSetzen: Muster<IScrollProvider>(*peer, P::Scroll).SetScrollPercent(x, y); break;
      case BarriereAktion::InSicht: Muster<IScrollItemProvider>(*peer, P::ScrollItem).ScrollIntoView(); break;
      case BarriereAktion::Fokus:
        // A refused focus is a plain false, without an announcement.
        if (!peer->SetFocus()) return false;
        break;
      case BarriereAktion::TextWaehlen: Muster<ITextProvider>(*peer, P::Text).Select(Ganz(x), Ganz(y)); break;
      case BarriereAktion::Verschieben: Muster<ITransformProvider>(*peer, P::Transform).Move(x, y); break;
    }
    return true;
  } catch (const basis::OperationFehler& e) {
    meldung = e.what();
  } catch (const basis::ArgumentFehler& e) {
    meldung = e.what();
  } catch (const basis::DatenFehler& e) {
    meldung = e.what();
  }
  // The client of a posted action no longer waits for a result, so the error text travels as a
  // message of the element with the next update.
  NimmMeldung(&peer->Owner(), basis::Utf16(meldung, basis::Schlecht::Ersetzen), AutomationLiveSetting::Assertive);
  FordereAn();
  return false;
}

// Gives a character's rectangle in the window. Off the owner's thread, or without a usable text
// element, the node's whole rectangle from the last build stands in; an unknown id gives an empty
// one.
Rect Barrierebaum::ZeichenRechteck(std::int32_t id, std::int32_t index) {
  const std::shared_ptr<const BarriereStand> stand = Stand();
  const BarriereKnoten* k = stand ? stand->Knoten.Finde(id) : nullptr;
  if (!k) return {};
  if (!AufBesitzer()) return k->Rechteck;
  try {
    AutomationPeer* peer = LebenderPeer(id);
    if (!peer || !dynamic_cast<ITextProvider*>(peer->GetPattern(PatternInterface::Text))) return k->Rechteck;
    UIElement& element = peer->Owner();
    if (auto* block = dynamic_cast<SelectableTextBlock*>(&element))
      return ImFenster(*block, block->ZeichenRechteck(index));
    if (auto* box = dynamic_cast<TextBoxBase*>(&element)) return ImFenster(*box, box->ZeichenRechteck(index));
    return k->Rechteck;
  } catch (...) {
    // An exception the application does not accept goes on to the caller. The text questions below
    // follow the same rule.
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    return k->Rechteck;
  }
}

// Null covers a foreign thread, a vanished peer and a pattern without attributes alike, so the
// three questions below need a single test.
ITextAttributeProvider* Barrierebaum::Attribute(std::int32_t id) {
  if (!AufBesitzer()) return nullptr;
  try {
    AutomationPeer* peer = LebenderPeer(id);
    return peer ? dynamic_cast<ITextAttributeProvider*>(peer->GetPattern(PatternInterface::Text)) : nullptr;
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    return nullptr;
  }
}

std::optional<Textattribute> Barrierebaum::TextAttribute(std::int32_t id, std::int32_t index, std::int32_t& anfang,
                                                         std::int32_t& ende) {
  // Set first, so that every way out without an answer leaves an empty run at index.
  anfang = ende = index;
  ITextAttributeProvider* p = Attribute(id);
  if (!p) return std::nullopt;
  try {
    return p->TextAttribute(index, anfang, ende);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    // A run the provider half wrote before it failed is no answer.
    anfang = ende = index;
    return std::nullopt;
  }
}

std::optional<Textspanne> Barrierebaum::TextZeile(std::int32_t id, std::int32_t index) {
  ITextAttributeProvider* p = Attribute(id);
  if (!p) return std::nullopt;
  try {
    return p->TextZeile(index);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    return std::nullopt;
  }
}

std::optional<Textspanne> Barrierebaum::TextAbsatz(std::int32_t id, std::int32_t index) {
  ITextAttributeProvider* p = Attribute(id);
  if (!p) return std::nullopt;
  try {
    return p->TextAbsatz(index);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    return std::nullopt;
  }
}

}  // namespace varnek::ui
