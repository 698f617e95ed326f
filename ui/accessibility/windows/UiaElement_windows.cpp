/*
 * Answers UI Automation calls by looking the node up in the bridge's current snapshot and
 * translating the result into COM types. Lies finds the node, Mit also demands a pattern, and both
 * throw on failure; UiaAntwort and UiaSchuetze wrap the bodies so that an exception ends as an
 * HRESULT. Actions check their pattern where one applies and then pass through Fuehre to the tree.
 * Neighbours, containers and cells are fetched by id from the bridge, which hands out a reference
 * with each element.
 */
#include "ui/accessibility/windows/UiaElement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "ui/accessibility/windows/UiaBruecke.h"
#include "ui/accessibility/windows/UiaFehler.h"
#include "ui/accessibility/windows/UiaNativ.h"
#include "ui/accessibility/windows/UiaUebersetzung.h"

namespace varnek::ui {

namespace {

// The ids of IUnknown and the three provider interfaces, which QueryInterface matches before the
// pattern ids.
constexpr GUID kUnbekannt = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kEinfach = {0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
constexpr GUID kFragment = {0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};
constexpr GUID kFragmentwurzel = {0x620ce2a5, 0xab8f, 0x40a9, {0x86, 0xcb, 0xde, 0x3c, 0x75, 0x59, 0x9b, 0x58}};

// BOOL is an int, so this also makes the lambdas below return exactly the type the out parameter
// points to.
BOOL B(bool x) noexcept { return x ? TRUE : FALSE; }

// The stream's default format keeps error texts short: 100.0 becomes "100" and 0.25 becomes
// "0.25", where std::to_string would give "100.000000". It rounds to six significant digits, which
// is fine for a message but not for data.
std::string Zahltext(double x) {
  std::ostringstream s;
  s << x;
  return s.str();
}

}  // namespace

// The parent given here is only a starting value, which the first Lies replaces.
UiaElement::UiaElement(std::shared_ptr<UiaBruecke> bruecke, std::int32_t id, std::int32_t eltern, bool wurzel)
    : bruecke_(std::move(bruecke)), id_(id), eltern_(eltern), wurzel_(wurzel) {}

HRESULT UiaElement::QueryInterface(REFIID iid, void** aus) {
  // Tested first because the next statement writes through the pointer; the result must be null on
  // each failing path after it.
  if (!aus) return E_POINTER;
  *aus = nullptr;
  // COM requires that asking for IUnknown gives the same pointer each time, as clients compare
  // objects that way. With many IUnknown bases one has to be chosen for good, and it is the simple
  // provider's. Each static_cast below shifts the pointer to the vtable of its own base; storing
  // this without the cast would give the client the wrong methods. The node's patterns play no
  // part here: they are checked in GetPatternProvider and Mit.
  if (IsEqualGUID(iid, kUnbekannt) || IsEqualGUID(iid, kEinfach))
    *aus = static_cast<IRawElementProviderSimple*>(this);
  else if (IsEqualGUID(iid, kFragment))
    *aus = static_cast<IRawElementProviderFragment*>(this);
  else if (IsEqualGUID(iid, kFragmentwurzel))
    *aus = static_cast<IRawElementProviderFragmentRoot*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaInvoke_))
    *aus = static_cast<IUiaInvoke*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaToggle_))
    *aus = static_cast<IUiaToggle*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaExpandCollapse_))
    *aus = static_cast<IUiaExpandCollapse*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaSelection_))
    *aus = static_cast<IUiaSelection*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaSelectionItem_))
    *aus = static_cast<IUiaSelectionItem*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaValue_))
    *aus = static_cast<IUiaValue*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaRangeValue_))
    *aus = static_cast<IUiaRangeValue*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaScrollItem_))
    *aus = static_cast<IUiaScrollItem*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaScroll_))
    *aus = static_cast<IUiaScroll*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaTransform_))
    *aus = static_cast<IUiaTransform*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaGrid_))
    *aus = static_cast<IUiaGrid*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaGridItem_))
    *aus = static_cast<IUiaGridItem*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaTable_))
    *aus = static_cast<IUiaTable*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaTableItem_))
    *aus = static_cast<IUiaTableItem*>(this);
  else if (IsEqualGUID(iid, uia_ids::IUiaText_))
    *aus = static_cast<IUiaText*>(this);
  else
    return E_NOINTERFACE;
  // Reached only when a pointer was set, so the refusal above leaves the count unchanged.
  AddRef();
  return S_OK;
}

ULONG UiaElement::AddRef() { return ++zaehler_; }
ULONG UiaElement::Release() {
  // The result of the decrement is kept in a local variable. Reading the member again could show
  // another thread's change, and after the delete it no longer exists.
  const ULONG n = --zaehler_;
  if (n == 0) delete this;
  return n;
}

// Every lookup starts from the id, so a node that moved within the tree is still found. A missing
// snapshot and a missing node give the same error.
std::pair<std::shared_ptr<const BarriereStand>, const BarriereKnoten*> UiaElement::Lies() {
  std::shared_ptr<const BarriereStand> stand = bruecke_->Stand();
  const BarriereKnoten* k = stand ? stand->Knoten.Finde(id_) : nullptr;
  if (!k) throw UiaFehler::Weg();
  // A rebuild can hang the node under another parent, so each successful read refreshes the value
  // that Eltern returns.
  eltern_.store(k->Eltern, std::memory_order_relaxed);
  // The snapshot is returned along with the node because the pointer leads into it: the node is
  // only guaranteed to exist while that snapshot is held.
  return {std::move(stand), k};
}

std::pair<std::shared_ptr<const BarriereStand>, const BarriereKnoten*> UiaElement::Mit(BarriereMuster muster) {
  auto gelesen = Lies();
  // Existence is checked before the pattern, so a client holding a vanished node learns that it is
  // gone and not merely that a pattern is missing.
  if (!Hat(gelesen.second->Muster, muster)) throw UiaFehler::OhneMuster();
  return gelesen;
}

void UiaElement::Fuehre(BarriereAktion aktion, double a, double b, std::u16string_view text) {
  if (bruecke_->Baum().FuehreAus(id_, static_cast<std::uint8_t>(aktion), a, b, text)) return;
  // Fetched anew after the refusal, because the node may have been disabled since the caller's own
  // check.
  const std::shared_ptr<const BarriereStand> stand = bruecke_->Stand();
  const BarriereKnoten* k = stand ? stand->Knoten.Finde(id_) : nullptr;
  if (k && !Hat(k->Zustand, AutomationZustand::Aktiv)) throw UiaFehler::Inaktiv();
}

// For the id 8 and the children 5, 8, 9, a hint of 1 is confirmed by one comparison. A hint of 2
// finds 9 there, so the list is searched, and 1 is stored and returned.
std::int32_t UiaElement::Stelle(const std::vector<std::int32_t>& kinder) {
  const std::int32_t hinweis = stelle_.load(std::memory_order_relaxed);
  // The bounds are tested before the element is read, as the list may have become shorter since
  // the hint was stored.
  if (hinweis >= 0 && static_cast<std::size_t>(hinweis) < kinder.size() &&
      kinder[static_cast<std::size_t>(hinweis)] == id_)
    return hinweis;
  std::int32_t gefunden = -1;
  for (std::size_t i = 0; i < kinder.size(); ++i)
    if (kinder[i] == id_) {
      gefunden = static_cast<std::int32_t>(i);
      break;
    }
  // A failed search is stored too: -1 resets the hint, and the next call searches again.
  stelle_.store(gefunden, std::memory_order_relaxed);
  return gefunden;
}

// --- IRawElementProviderSimple ------------------------------------------------------------

HRESULT UiaElement::get_ProviderOptions(ProviderOptions* aus) {
  // The option is the same for every element, so no snapshot is read and the call succeeds even
  // after the node is gone.
  if (!aus) return E_POINTER;
  *aus = ProviderOptions_ServerSideProvider;
  return S_OK;
}

HRESULT UiaElement::GetPatternProvider(PATTERNID muster, IUnknown** aus) {
  return UiaAntwort(aus, [&]() -> IUnknown* {
    const BarriereMuster bit = UiaUebersetzung::Muster(muster);
    // Clients ask for patterns this program does not know. That is a normal question, so the
    // answer is null and not an error.
    if (bit == BarriereMuster::Keine) return nullptr;
    if (!Hat(Lies().second->Muster, bit)) return nullptr;
    // Comes after the two null answers, so a reference is added only when a pointer is really
    // handed out. The client releases it.
    AddRef();
    // One object serves all patterns. The cast names the base whose IUnknown is meant; the client
    // then queries it for the pattern's interface.
    return static_cast<IRawElementProviderSimple*>(this);
  });
}

HRESULT UiaElement::GetPropertyValue(PROPERTYID eigenschaft, VARIANT* aus) {
  if (!aus) return E_POINTER;
  *aus = Variante::Leer();
  return UiaSchuetze([&] {
    // Focus and the root rectangle belong to the snapshot, not to the node, and are therefore
    // passed in separately. If this throws, the variant stays empty as set above.
    const auto [stand, k] = Lies();
    *aus = Variante::Aus(UiaUebersetzung::Wert(*k, eigenschaft, stand->Fokus == id_, stand->Wurzel.Rechteck));
  });
}

HRESULT UiaElement::get_HostRawElementProvider(IRawElementProviderSimple** aus) {
  // Only the root is tied to a window, so only the root has a host provider. The others must
  // answer null, or each would present itself as a window.
  return UiaAntwort(aus, [&]() -> IRawElementProviderSimple* { return wurzel_ ? bruecke_->HostProvider() : nullptr; });
}

// --- IRawElementProviderFragment ----------------------------------------------------------

HRESULT UiaElement::Navigate(NavigateDirection richtung, IRawElementProviderFragment** aus) {
  return UiaAntwort(aus, [&]() -> IRawElementProviderFragment* {
    const auto [stand, k] = Lies();
    // As the cases show, 0 leads to the parent, 1 to the next and 2 to the previous sibling, 3 to
    // the first and 4 to the last child. Where there is nothing in that direction, the result is
    // null without an error.
    const auto r = static_cast<std::int32_t>(richtung);
    UiaElement* ziel = nullptr;
    switch (r) {
      case 0:
        // The root is the top of this fragment; what lies above it is the host window's concern.
        if (!wurzel_) ziel = bruecke_->Element(k->Eltern);
        break;
      case 3:
      case 4:
        if (!k->Kinder.empty()) ziel = bruecke_->Element(r == 3 ? k->Kinder.front() : k->Kinder.back());
        break;
      case 1:
      case 2: {
        if (wurzel_) break;
        const BarriereKnoten* eltern = stand->Knoten.Finde(k->Eltern);
        // The parent is looked up in the same snapshot as the node, so both lists come from one
        // state of the tree.
        if (!eltern) break;
        const std::int32_t i = Stelle(eltern->Kinder);
        if (i < 0) break;
        // Computed in 64 bits, so that the step cannot overflow and going back from the first
        // child gives a plain -1, which the next line turns into null. From position 4, direction
        // 1 gives 5 and direction 2 gives 3.
        const std::int64_t j = r == 1 ? std::int64_t{i} + 1 : std::int64_t{i} - 1;
        if (j < 0 || j >= static_cast<std::int64_t>(eltern->Kinder.size())) break;
        ziel = bruecke_->Element(eltern->Kinder[static_cast<std::size_t>(j)]);
        // The neighbour learns its position in advance. A client walking through a long list with
        // "next" then needs one comparison per step instead of a search from the start each time.
        if (ziel) ziel->SetzeStelle(static_cast<std::int32_t>(j));
        break;
      }
      default: break;
    }
    return ziel;
  });
}

HRESULT UiaElement::GetRuntimeId(SAFEARRAY** aus) {
  return UiaAntwort(aus, [&]() -> SAFEARRAY* {
    // The root leaves its id to the host window. For the others no snapshot is read, so the id can
    // still be compared after the node is gone.
    if (wurzel_) return nullptr;
    const std::int32_t werte[2] = {3, id_};
    return UiaNativ::Fuelle(VT_I4, std::span<const std::int32_t>(werte));
  });
}

HRESULT UiaElement::get_BoundingRectangle(UiaRect* aus) {
  if (!aus) return E_POINTER;
  *aus = UiaRect{};
  // The root reports an empty rectangle and success, before any lookup; its bounds come from the
  // host window.
  if (wurzel_) return S_OK;
  return UiaSchuetze([&] {
    // The node's rectangle is in the tree's units, while the client expects screen coordinates.
    // The bridge's Einheiten goes the opposite way.
    const Rect r = bruecke_->Bildschirm(Lies().second->Rechteck);
    *aus = UiaRect{r.X, r.Y, r.Width, r.Height};
  });
}

HRESULT UiaElement::GetEmbeddedFragmentRoots(SAFEARRAY** aus) {
  if (!aus) return E_POINTER;
  *aus = nullptr;
  return S_OK;
}

HRESULT UiaElement::SetFocus() {
  // Focus is no pattern, so the request goes straight to the tree without Mit.
  return UiaSchuetze([&] { Fuehre(BarriereAktion::Fokus); });
}

HRESULT UiaElement::get_FragmentRoot(IRawElementProviderFragmentRoot** aus) {
  return UiaAntwort(aus, [&]() -> IRawElementProviderFragmentRoot* { return bruecke_->Wurzel(); });
}

// --- IRawElementProviderFragmentRoot ------------------------------------------------------

HRESULT UiaElement::ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** aus) {
  return UiaAntwort(aus, [&]() -> IRawElementProviderFragment* {
    const std::shared_ptr<const BarriereStand> stand = bruecke_->Stand();
    if (!stand) return nullptr;
    // The point arrives in screen coordinates and must be converted before the hit test, which
    // works in the tree's units.
    return bruecke_->Element(stand->KnotenBei(bruecke_->Einheiten(x, y)).Id);
  });
}

HRESULT UiaElement::GetFocus(IRawElementProviderFragment** aus) {
  return UiaAntwort(aus, [&]() -> IRawElementProviderFragment* {
    const std::shared_ptr<const BarriereStand> stand = bruecke_->Stand();
    // A focus of 0 is treated as no focus. Focus on the root is also answered with null, so the
    // client stays with the root it already has.
    if (!stand || stand->Fokus == 0 || stand->Fokus == stand->Wurzel.Id) return nullptr;
    return bruecke_->Element(stand->Fokus);
  });
}

// --- patterns -----------------------------------------------------------------------------

HRESULT UiaElement::Invoke() {
  return UiaSchuetze([&] {
    // The result is dropped on purpose: the call is there for its exceptions, so that the tree is
    // not asked to act on a missing node or one without the pattern. The other actions below
    // follow the same two steps.
    Mit(BarriereMuster::Ausloesen);
    Fuehre(BarriereAktion::Ausloesen);
  });
}

HRESULT UiaElement::Toggle() {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Umschalten);
    Fuehre(BarriereAktion::Umschalten);
  });
}

HRESULT UiaElement::get_ToggleState(int* aus) {
  // The enum's number goes to the client unchanged, so its values must stay equal to the published
  // toggle states. The same applies to Klappzustand further down.
  return UiaAntwort(aus, [&] { return static_cast<int>(Mit(BarriereMuster::Umschalten).second->Umschaltzustand); });
}

HRESULT UiaElement::Expand() {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Klappen);
    // Opening and closing are separate actions under one pattern, so the tree is told the wanted
    // state and not merely to switch.
    Fuehre(BarriereAktion::Aufklappen);
  });
}

HRESULT UiaElement::Collapse() {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Klappen);
    Fuehre(BarriereAktion::Zuklappen);
  });
}

HRESULT UiaElement::get_ExpandCollapseState(int* aus) {
  return UiaAntwort(aus, [&] { return static_cast<int>(Mit(BarriereMuster::Klappen).second->Klappzustand); });
}

HRESULT UiaElement::AuswahlListe(SAFEARRAY** aus) {
  return UiaAntwort(aus, [&] {
    const auto [stand, k] = Mit(BarriereMuster::Auswahl);
    std::vector<IUnknown*> zeiger;
    // Reserved before the try block so that push_back need not allocate. It therefore cannot fail
    // between receiving an element and storing it, which would lose that element's reference.
    zeiger.reserve(k->Auswahl.size());
    try {
      // Selected ids for which the bridge has no element are left out, so the array can be shorter
      // than the node's own list.
      for (const std::int32_t id : k->Auswahl)
        if (UiaElement* e = bruecke_->Element(id)) zeiger.push_back(static_cast<IRawElementProviderSimple*>(e));
    } catch (...) {
      // Every pointer collected so far carries a reference from the bridge; without this loop
      // those elements would stay alive for good.
      for (IUnknown* z : zeiger) z->Release();
      throw;
    }
    return UiaNativ::Schnittstellen(zeiger);
  });
}

HRESULT UiaElement::get_CanSelectMultiple(BOOL* aus) {
  return UiaAntwort(aus, [&] { return B(Mit(BarriereMuster::Auswahl).second->MehrfachAuswahl); });
}

HRESULT UiaElement::get_IsSelectionRequired(BOOL* aus) {
  return UiaAntwort(aus, [&] { return B(Mit(BarriereMuster::Auswahl).second->AuswahlNoetig); });
}

HRESULT UiaElement::Select() {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Auswahleintrag);
    Fuehre(BarriereAktion::Waehlen);
  });
}

HRESULT UiaElement::AddToSelection() {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Auswahleintrag);
    Fuehre(BarriereAktion::ZurAuswahl);
  });
}

HRESULT UiaElement::RemoveFromSelection() {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Auswahleintrag);
    Fuehre(BarriereAktion::AusDerAuswahl);
  });
}

HRESULT UiaElement::get_IsSelected(BOOL* aus) {
  return UiaAntwort(aus, [&] { return B(UiaUebersetzung::Gewaehlt(*Mit(BarriereMuster::Auswahleintrag).second)); });
}

HRESULT UiaElement::get_SelectionContainer(IRawElementProviderSimple** aus) {
  return UiaAntwort(aus, [&]() -> IRawElementProviderSimple* {
    // The node stores only the id of its container. If the bridge has no element for it, the
    // client gets null.
    UiaElement* e = bruecke_->Element(Mit(BarriereMuster::Auswahleintrag).second->Auswahlbehaelter);
    return e ? e->Einfach() : nullptr;
  });
}

HRESULT UiaElement::SetValue(LPCWSTR wert) {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Wert);
    // On Windows wchar_t is a 16-bit UTF-16 unit, so the text can be viewed without conversion. A
    // null pointer counts as empty text. The view points into the client's buffer and must not be
    // kept beyond this call.
    const std::u16string_view text = wert ? std::u16string_view(reinterpret_cast<const char16_t*>(wert)) : u"";
    Fuehre(BarriereAktion::WertSetzen, 0, 0, text);
  });
}

HRESULT UiaElement::get_Value(BSTR* aus) {
  return UiaAntwort(aus, [&] {
    const BarriereKnoten* k = Mit(BarriereMuster::Wert).second;
    // For a password node the client gets an empty string and success, so the characters do not
    // leave through this getter.
    return Variante::Bstr(k->IstKennwort ? std::u16string_view() : std::u16string_view(k->Wert));
  });
}

HRESULT UiaElement::WertNurLesen(BOOL* aus) {
  return UiaAntwort(aus, [&] { return B(Mit(BarriereMuster::Wert).second->WertNurLesen); });
}

HRESULT UiaElement::SetValue(double wert) {
  return UiaSchuetze([&] {
    // The range is copied, so the limits in the check and in the error text are the same even if
    // the tree is rebuilt meanwhile.
    const BarriereBereich b = Mit(BarriereMuster::Bereich).second->Bereich;
    // The limits themselves are allowed. With a range of 0 to 100, the value 100 passes and 100.5
    // fails with "Erlaubt ist 0 bis 100." NaN and infinities are refused first.
    if (!std::isfinite(wert) || !(b.Minimum <= wert && wert <= b.Maximum))
      throw UiaFehler(UiaFehler::FalschesArgument,
                      "Erlaubt ist " + Zahltext(b.Minimum) + " bis " + Zahltext(b.Maximum) + ".");
    Fuehre(BarriereAktion::BereichSetzen, wert);
  });
}

HRESULT UiaElement::get_Value(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bereich).second->Bereich.Wert; });
}
HRESULT UiaElement::BereichNurLesen(BOOL* aus) {
  return UiaAntwort(aus, [&] { return B(Mit(BarriereMuster::Bereich).second->Bereich.NurLesen); });
}
HRESULT UiaElement::get_Maximum(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bereich).second->Bereich.Maximum; });
}
HRESULT UiaElement::get_Minimum(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bereich).second->Bereich.Minimum; });
}
HRESULT UiaElement::get_LargeChange(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bereich).second->Bereich.GrosserSchritt; });
}
HRESULT UiaElement::get_SmallChange(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bereich).second->Bereich.KleinerSchritt; });
}

HRESULT UiaElement::ScrollIntoView() {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Bildlaufeintrag);
    Fuehre(BarriereAktion::InSicht);
  });
}

// --- scroll, transform, grid and table ------------------------------------------------------

namespace {

// An empty array instead of a null pointer, so a client can loop over the result without a special
// case. The span is typed because an empty list alone would not tell what its elements are.
SAFEARRAY* Leer() { return UiaNativ::Schnittstellen(std::span<IUnknown* const>()); }

}  // namespace

HRESULT UiaElement::Scroll(int waagrecht, int senkrecht) {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Bildlauf);
    // Fuehre carries its numbers as double; the two int amounts fit exactly.
    Fuehre(BarriereAktion::Blaettern, waagrecht, senkrecht);
  });
}

HRESULT UiaElement::SetScrollPercent(double waagrecht, double senkrecht) {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Bildlauf);
    Fuehre(BarriereAktion::BildlaufSetzen, waagrecht, senkrecht);
  });
}

HRESULT UiaElement::get_HorizontalScrollPercent(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bildlauf).second->Bildlauf.Waagrecht; });
}
HRESULT UiaElement::get_VerticalScrollPercent(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bildlauf).second->Bildlauf.Senkrecht; });
}
HRESULT UiaElement::get_HorizontalViewSize(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bildlauf).second->Bildlauf.SichtWaagrecht; });
}
HRESULT UiaElement::get_VerticalViewSize(double* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Bildlauf).second->Bildlauf.SichtSenkrecht; });
}
HRESULT UiaElement::get_HorizontallyScrollable(BOOL* aus) {
  return UiaAntwort(aus, [&] { return B(Mit(BarriereMuster::Bildlauf).second->Bildlauf.RolltWaagrecht); });
}
HRESULT UiaElement::get_VerticallyScrollable(BOOL* aus) {
  return UiaAntwort(aus, [&] { return B(Mit(BarriereMuster::Bildlauf).second->Bildlauf.RolltSenkrecht); });
}

HRESULT UiaElement::Move(double x, double y) {
  return UiaSchuetze([&] {
    Mit(BarriereMuster::Verschieben);
    // Checked before the conversion, so that NaN or infinity does not get into the tree's
    // coordinates.
    if (!std::isfinite(x) || !std::isfinite(y))
      throw UiaFehler(UiaFehler::FalschesArgument, "Die Lage muss endlich sein.");
    // The client speaks in screen coordinates; this is the same conversion the hit test uses.
    const Point p = bruecke_->Einheiten(x, y);
    Fuehre(BarriereAktion::Verschieben, p.X, p.Y);
  });
}

// A constant refusal that does not look at the node, because no node can be resized or rotated.
HRESULT UiaElement::Resize(double, double) { return static_cast<HRESULT>(UiaFehler::Ungueltig); }
HRESULT UiaElement::Rotate(double) { return static_cast<HRESULT>(UiaFehler::Ungueltig); }

HRESULT UiaElement::get_CanMove(BOOL* aus) {
  // A node offering the pattern can still be disabled; it then answers FALSE here and not an
  // error. Without the pattern, Mit throws.
  return UiaAntwort(aus,
                    [&] { return B(Hat(Mit(BarriereMuster::Verschieben).second->Zustand, AutomationZustand::Aktiv)); });
}
HRESULT UiaElement::get_CanResize(BOOL* aus) {
  if (!aus) return E_POINTER;
  *aus = FALSE;
  return S_OK;
}
HRESULT UiaElement::get_CanRotate(BOOL* aus) {
  if (!aus) return E_POINTER;
  *aus = FALSE;
  return S_OK;
}

HRESULT UiaElement::GetItem(int zeile, int spalte, IRawElementProviderSimple** aus) {
  return UiaAntwort(aus, [&]() -> IRawElementProviderSimple* {
    const BarriereKnoten* k = Mit(BarriereMuster::Gitter).second;
    // Unsigned, so a negative index lies outside too.
    const auto zeilen = static_cast<std::uint32_t>(std::max(k->Zeilenzahl, 0));
    // A column count of 0 is raised to 1, so a plain list can be addressed through column 0. With
    // three rows and no columns, (2, 0) is valid while (2, 1) and (3, 0) are refused.
    const auto spalten = static_cast<std::uint32_t>(std::max(k->Spaltenzahl, 1));
    // Converted to unsigned, -1 becomes 4294967295, which is beyond any possible count.
    if (static_cast<std::uint32_t>(zeile) >= zeilen || static_cast<std::uint32_t>(spalte) >= spalten)
      throw UiaFehler(UiaFehler::FalschesArgument, "Zeile oder Spalte ausserhalb des Gitters.");
    const std::optional<std::int32_t> zelle = bruecke_->Zelle(id_, zeile, spalte);
    // An index inside the grid may still have no cell to show. That gives null and success, unlike
    // an index outside, which is an error.
    if (!zelle) return nullptr;
    UiaElement* e = bruecke_->Element(*zelle);
    return e ? e->Einfach() : nullptr;
  });
}

HRESULT UiaElement::get_RowCount(int* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Gitter).second->Zeilenzahl; });
}
HRESULT UiaElement::get_ColumnCount(int* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Gitter).second->Spaltenzahl; });
}
HRESULT UiaElement::get_Row(int* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Gittereintrag).second->Zeile; });
}
HRESULT UiaElement::get_Column(int* aus) {
  return UiaAntwort(aus, [&] { return Mit(BarriereMuster::Gittereintrag).second->Spalte; });
}
HRESULT UiaElement::get_RowSpan(int* aus) {
  // Cells do not span here, so the answer is 1 without a lookup; get_ColumnSpan does the same.
  if (!aus) return E_POINTER;
  *aus = 1;
  return S_OK;
}
HRESULT UiaElement::get_ColumnSpan(int* aus) {
  if (!aus) return E_POINTER;
  *aus = 1;
  return S_OK;
}
HRESULT UiaElement::get_ContainingGrid(IRawElementProviderSimple** aus) {
  return UiaAntwort(aus, [&]() -> IRawElementProviderSimple* {
    UiaElement* e = bruecke_->Element(Mit(BarriereMuster::Gittereintrag).second->Gitter);
    return e ? e->Einfach() : nullptr;
  });
}

HRESULT UiaElement::GetRowHeaders(SAFEARRAY** aus) {
  return UiaAntwort(aus, [] { return Leer(); });
}

HRESULT UiaElement::GetColumnHeaders(SAFEARRAY** aus) {
  return UiaAntwort(aus, [&] {
    // Both parts of the pair are kept: the header pointers collected below lead into this
    // snapshot, which has to live until the loop has read their ids.
    const auto [stand, k] = Mit(BarriereMuster::Tabelle);
    std::vector<const BarriereKnoten*> koepfe;
    BarriereTabelle::Koepfe(stand.get(), k, &koepfe);
    std::vector<IUnknown*> zeiger;
    try {
      for (const BarriereKnoten* kopf : koepfe)
        if (UiaElement* e = bruecke_->Element(kopf->Id)) zeiger.push_back(e->Einfach());
    } catch (...) {
      // Releases the elements gathered before the failure, as in AuswahlListe, since the client
      // will not get them.
      for (IUnknown* z : zeiger) z->Release();
      throw;
    }
    return UiaNativ::Schnittstellen(zeiger);
  });
}

HRESULT UiaElement::get_RowOrColumnMajor(int* aus) {
  return UiaAntwort(aus, [&] {
    // The answer is a constant, yet the call is needed so that a node without the table pattern
    // reports an error.
    Mit(BarriereMuster::Tabelle);
    return 0;
  });
}

HRESULT UiaElement::GetRowHeaderItems(SAFEARRAY** aus) {
  return UiaAntwort(aus, [&] {
    // Checks the node first, so an empty array means that there are no row headers and not that
    // the node is gone.
    Mit(BarriereMuster::Tabelleneintrag);
    return Leer();
  });
}

HRESULT UiaElement::GetColumnHeaderItems(SAFEARRAY** aus) {
  return UiaAntwort(aus, [&] {
    const auto [stand, k] = Mit(BarriereMuster::Tabelleneintrag);
    const BarriereKnoten* kopf = BarriereTabelle::Kopf(stand.get(), k);
    UiaElement* e = kopf ? bruecke_->Element(kopf->Id) : nullptr;
    // Covers two cases at once: the cell has no header, or the bridge has no element for it.
    if (!e) return Leer();
    IUnknown* z[1] = {e->Einfach()};
    return UiaNativ::Schnittstellen(z);
  });
}

// --- text -------------------------------------------------------------------------------------

namespace {

// The text pattern returns its ranges as an array even when there is just one. The caller passes
// in a newly created range, and its first reference is not released here.
SAFEARRAY* EinBereich(UiaTextBereich* b) {
  IUnknown* z[1] = {b};
  return UiaNativ::Schnittstellen(z);
}

}  // namespace

HRESULT UiaElement::TextAuswahl(SAFEARRAY** aus) {
  return UiaAntwort(aus, [&] {
    const BarriereText t = Mit(BarriereMuster::Text).second->Text;
    // The end is the start plus the length, so a selection at 4 with length 3 gives the range 4 to
    // 7, and length 0 gives an empty range at the caret's side of the text. The sum is formed in
    // 64 bits, so large values cannot overflow.
    return EinBereich(
        new UiaTextBereich(this, bruecke_, t.AuswahlAnfang, std::int64_t{t.AuswahlAnfang} + t.AuswahlLaenge));
  });
}

HRESULT UiaElement::GetVisibleRanges(SAFEARRAY** aus) {
  return UiaAntwort(aus, [&] {
    const std::int32_t laenge = Mit(BarriereMuster::Text).second->Text.Laenge;
    // The whole text is reported as one range, without regard to what is scrolled into view.
    return EinBereich(new UiaTextBereich(this, bruecke_, 0, laenge));
  });
}

HRESULT UiaElement::RangeFromChild(IRawElementProviderSimple*, IUiaTextRange** aus) {
  // The out pointer is cleared even though the call is refused, so a client that ignores the error
  // does not use a leftover value.
  if (aus) *aus = nullptr;
  return static_cast<HRESULT>(UiaFehler::Ungueltig);
}

HRESULT UiaElement::RangeFromPoint(UiaPunkt, IUiaTextRange** aus) {
  // The return type is spelled out because the lambda creates a UiaTextBereich, while the out
  // parameter expects the interface pointer.
  return UiaAntwort(aus, [&]() -> IUiaTextRange* {
    const std::int32_t caret = Lies().second->Text.Caret;
    // Start and end are equal, so the range is empty and marks the caret; the given point has no
    // influence.
    return new UiaTextBereich(this, bruecke_, caret, caret);
  });
}

HRESULT UiaElement::get_DocumentRange(IUiaTextRange** aus) {
  return UiaAntwort(aus, [&]() -> IUiaTextRange* {
    // Runs from 0 to the text's length, read at the time of the call.
    return new UiaTextBereich(this, bruecke_, 0, Mit(BarriereMuster::Text).second->Text.Laenge);
  });
}

HRESULT UiaElement::get_SupportedTextSelection(int* aus) {
  // The same constant for all nodes, so neither the snapshot nor the text pattern is consulted.
  if (!aus) return E_POINTER;
  *aus = 1;
  return S_OK;
}

}  // namespace varnek::ui
