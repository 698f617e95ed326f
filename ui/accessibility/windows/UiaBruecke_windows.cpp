/*
 * Connects a window's accessibility tree to UI Automation. A root request switches the tree on and
 * hands out the root's provider; Element then makes or reuses one provider per node of the current
 * snapshot. Each delivery from the tree reaches Melde, which first drops the providers of removed
 * nodes and then raises the events. Trenne ends the link for good: it empties the cache, then
 * gives up the window handle. Providers are disconnected and released outside the cache's stripe
 * locks.
 */
#include "ui/accessibility/windows/UiaBruecke.h"

#include <vector>

#include "basis/Fehler.h"
#include "ui/accessibility/windows/Bildschirmlage.h"
#include "ui/accessibility/windows/UiaElement.h"
#include "ui/accessibility/windows/UiaFehler.h"
#include "ui/accessibility/windows/UiaNativ.h"
#include "ui/accessibility/windows/UiaUebersetzung.h"
#include "ui/accessibility/windows/Uiaanschluss.h"
#include "ui/core/Anwendung.h"
#include "ui/hosts/windows/ComObjekt.h"

namespace varnek::ui {

namespace {

using Halt = ComHalt<UiaElement>;

// UiaRootObjectId: the object id UI Automation asks a window for.
constexpr std::int32_t kWurzelobjekt = -25;

// Multiplies with 32-bit wraparound and keeps the top 6 bits, so the result is 0..63 and fits the
// 64 stripes. Neighbouring ids spread out: id 1 lands in stripe 39, id 2 in stripe 15. The shift
// and Streifen must change together.
std::size_t StreifenVon(std::int32_t id) noexcept {
  return static_cast<std::size_t>(static_cast<std::uint32_t>(id) * 2654435761u >> 26);
}

}  // namespace

void InstalliereUiaBruecke() { UiaBruecke::Installiere(); }

void UiaBruecke::Installiere() {
  IFensterbruecke::SetzeFabrik([](void* fenster, std::shared_ptr<IBarrierebaum> baum,
                                  std::function<double()> skala) -> std::shared_ptr<IFensterbruecke> {
    auto eigener = std::dynamic_pointer_cast<Barrierebaum>(std::move(baum));
    // The bridge needs the concrete Barrierebaum; a tree of another kind gets no bridge.
    if (!eigener) return nullptr;
    return Erzeuge(static_cast<HWND>(fenster), std::move(eigener), std::move(skala));
  });
}

std::shared_ptr<UiaBruecke> UiaBruecke::Erzeuge(HWND fenster, std::shared_ptr<Barrierebaum> baum,
                                                std::function<double()> skala) {
  if (!baum) throw basis::ArgumentNullFehler("baum");
  // make_shared cannot reach the private constructor. The shared_ptr must exist before the
  // subscription, which takes a weak_ptr from it: the bridge owns the tree, so a strong pointer in
  // the tree's handler would close a cycle and keep both alive.
  std::shared_ptr<UiaBruecke> b(new UiaBruecke(fenster, std::move(baum), std::move(skala)));
  b->abo_ = b->baum_->Ereignisse().Abonniere(
      [schwach = std::weak_ptr<UiaBruecke>(b)](const std::shared_ptr<const IBarriereLieferung>& lieferung) {
        const auto bruecke = schwach.lock();
        const auto* l = dynamic_cast<const BarriereLieferung*>(lieferung.get());
        if (bruecke && l) bruecke->Melde(l->Stand(), l->Ereignisse());
      });
  return b;
}

UiaBruecke::UiaBruecke(HWND fenster, std::shared_ptr<Barrierebaum> baum, std::function<double()> skala)
    : fenster_(fenster), baum_(std::move(baum)), skala_(std::move(skala)) {}

UiaBruecke::~UiaBruecke() {
  // Only reached once the cache is empty (its providers keep the bridge).
  abo_.Kuendigen();
}

std::int64_t UiaBruecke::Antworte(std::uint64_t wParam, std::int64_t lParam) {
  // Only the low 32 bits count, read as signed, so 0xFFFFFFE7 names the root just as -25 does. A
  // return of 0 leaves the request unanswered.
  if (static_cast<std::int32_t>(static_cast<std::uint32_t>(lParam & 0xFFFFFFFF)) != kWurzelobjekt) return 0;
  if (Getrennt()) return 0;
  // Comes before Wurzel, which has nothing to return as long as the tree holds no snapshot.
  baum_->Aktiviere();
  Halt wurzel(Wurzel());
  if (!wurzel.get()) return 0;
  return UiaNativ::Aktuell().UiaReturnRawElementProvider(fenster_.load(), static_cast<WPARAM>(wParam),
                                                         static_cast<LPARAM>(lParam), wurzel->Einfach());
}

void UiaBruecke::Trenne() {
  // The exchange lets only the first call through. It also raises the flag before the cache is
  // emptied, so Element calls that start later no longer fill it.
  if (getrennt_.exchange(true)) return;
  abo_.Kuendigen();
  std::vector<UiaElement*> alle;
  for (Streifenplatz& s : cache_) {
    std::lock_guard halt(s.sperre);
    for (const auto& [id, e] : s.elemente) alle.push_back(e);
    s.elemente.clear();
  }
  anzahl_.store(0);
  // No stripe lock is held here: a disconnect or a last Release may lead back into this bridge,
  // and std::mutex is not recursive. The Release gives up the cache's reference.
  for (UiaElement* e : alle) {
    Trennen(e);
    e->Release();
  }
  if (const HWND h = fenster_.load()) {
    // A null provider tells UI Automation to let go of what it keeps for this window. This call
    // and Trennen both need the handle, so they precede the clearing of fenster_.
    try {
      UiaNativ::Aktuell().UiaReturnRawElementProvider(h, 0, 0, nullptr);
    } catch (const basis::NichtUnterstuetztFehler&) {
      // Without the library no client ever held anything.
    }
  }
  // The handle is given up next: later provider calls must not reach a window of the same
  // handle.
  fenster_.store(nullptr);
}

UiaElement* UiaBruecke::Wurzel() {
  const std::shared_ptr<const BarriereStand> stand = Stand();
  return stand ? Element(stand->Wurzel.Id) : nullptr;
}

UiaElement* UiaBruecke::Element(std::int32_t id) {
  if (id == 0) return nullptr;
  // Holding the snapshot keeps the node pointer valid even if the tree publishes a new one
  // meanwhile.
  const std::shared_ptr<const BarriereStand> stand = Stand();
  const BarriereKnoten* k = stand ? stand->Knoten.Finde(id) : nullptr;
  if (!k) return nullptr;
  const bool wurzel = id == stand->Wurzel.Id;
  // A detached bridge caches nothing more: the cache would hold its providers and they it.
  if (Getrennt()) return new UiaElement(shared_from_this(), id, k->Eltern, wurzel);
  // Must run before this method takes its own stripe lock, because Raeume locks each stripe in
  // turn and would deadlock. It drops only nodes that left the snapshot, so a tree with more live
  // nodes can keep the cache above the limit.
  if (anzahl_.load(std::memory_order_relaxed) > HoechsteProvider) Raeume(*stand);
  Streifenplatz& s = cache_[StreifenVon(id)];
  std::lock_guard halt(s.sperre);
  const auto it = s.elemente.find(id);
  if (it != s.elemente.end()) {
    it->second->AddRef();
    return it->second;
  }
  auto* e = new UiaElement(shared_from_this(), id, k->Eltern, wurzel);
  s.elemente.emplace(id, e);
  anzahl_.fetch_add(1, std::memory_order_relaxed);
  // A new provider starts with one reference, which the cache keeps; this second one belongs to
  // the caller.
  e->AddRef();
  return e;
}

void UiaBruecke::Raeume(const BarriereStand& stand) {
  std::vector<UiaElement*> weg;
  for (Streifenplatz& s : cache_) {
    std::lock_guard halt(s.sperre);
    for (auto it = s.elemente.begin(); it != s.elemente.end();) {
      if (!stand.Knoten.Enthaelt(it->first)) {
        weg.push_back(it->second);
        it = s.elemente.erase(it);
        anzahl_.fetch_sub(1, std::memory_order_relaxed);
      } else {
        ++it;
      }
    }
  }
  for (UiaElement* e : weg) {
    Trennen(e);
    e->Release();
  }
}

// The caller takes over the cache's reference and has to release it. Null means that no provider
// is cached for the id.
UiaElement* UiaBruecke::NimmHeraus(std::int32_t id) {
  Streifenplatz& s = cache_[StreifenVon(id)];
  std::lock_guard halt(s.sperre);
  const auto it = s.elemente.find(id);
  if (it == s.elemente.end()) return nullptr;
  UiaElement* e = it->second;
  s.elemente.erase(it);
  anzahl_.fetch_sub(1, std::memory_order_relaxed);
  return e;
}

void UiaBruecke::Trennen(UiaElement* element) {
  if (!fenster_.load()) return;
  try {
    UiaNativ::Aktuell().UiaDisconnectProvider(element->Einfach());
  } catch (const basis::NichtUnterstuetztFehler&) {
    // Without the library no client holds the provider.
  }
}

std::optional<std::int32_t> UiaBruecke::Zelle(std::int32_t gitter, std::int32_t zeile, std::int32_t spalte) {
  return zellen_.Finde(Stand(), gitter, zeile, spalte);
}

IRawElementProviderSimple* UiaBruecke::HostProvider() {
  const HWND h = fenster_.load();
  if (!h) return nullptr;
  IRawElementProviderSimple* p = nullptr;
  const HRESULT hr = UiaNativ::Aktuell().UiaHostProviderFromHwnd(h, &p);
  if (FAILED(hr)) throw UiaFehler(hr, "UiaHostProviderFromHwnd ist gescheitert.");
  return p;
}

Point UiaBruecke::Ursprung() {
  const HWND h = fenster_.load();
  if (!h) return {};
  POINT p{0, 0};
  if (!ClientToScreen(h, &p)) return {};
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

Rect UiaBruecke::Bildschirm(const Rect& r) {
  // Written as a negation so that a NaN width or height also yields the empty rectangle.
  if (!(r.Width > 0 && r.Height > 0)) return {};
  return Bildschirmlage::Bildschirm(r, Ursprung(), skala_ ? skala_() : 1.0);
}

Point UiaBruecke::Einheiten(double x, double y) {
  return Bildschirmlage::Einheiten(x, y, Ursprung(), skala_ ? skala_() : 1.0);
}

// --- events ---------------------------------------------------------------------------------

void UiaBruecke::Ereignis(std::int32_t id, std::int32_t ereignis) {
  // Element creates a provider if none is cached, so an event does not depend on an earlier
  // request. For a node that left the tree nothing is raised.
  Halt e(Element(id));
  if (e.get()) UiaNativ::Aktuell().UiaRaiseAutomationEvent(e->Einfach(), ereignis);
}

void UiaBruecke::Struktur(std::int32_t id, std::int32_t art, std::int32_t laufzeitwert) {
  Halt e(Element(id));
  if (!e.get()) return;
  // The runtime id has two parts, the prefix 3 and a node id. For a removal it names the removed
  // node, while the event itself is raised on a node that still exists.
  int kennung[2] = {3, laufzeitwert};
  UiaNativ::Aktuell().UiaRaiseStructureChangedEvent(e->Einfach(), art, kennung, 2);
}

void UiaBruecke::Eigenschaft(const BarriereKnoten& knoten, std::int32_t eigenschaft, bool fokus) {
  Halt e(Element(knoten.Id));
  if (!e.get()) return;
  const UiaNativ::Quellen& q = UiaNativ::Aktuell();
  // The value may own memory, so it is cleared on both ways out. The old value is passed as empty.
  VARIANT neu = Variante::Aus(UiaUebersetzung::NeuerWert(knoten, eigenschaft, fokus));
  try {
    q.UiaRaiseAutomationPropertyChangedEvent(e->Einfach(), eigenschaft, Variante::Leer(), neu);
  } catch (...) {
    q.VariantClear(&neu);
    throw;
  }
  q.VariantClear(&neu);
}

void UiaBruecke::Ansage(std::int32_t id, std::u16string_view text, AutomationLiveSetting dringlichkeit) {
  if (UiaNativ::OhneAnsagen()) return;
  Halt e(Element(id));
  // If the node has left the tree, the root carries its announcement.
  if (!e.get()) e.Setze(Wurzel());
  if (!e.get()) return;
  UiaNativ::Ansage(e->Einfach(), 4, dringlichkeit == AutomationLiveSetting::Assertive ? 1 : 2, text,
                   u"Varnek.UI.Ansage");
}

void UiaBruecke::Melde(const std::shared_ptr<const BarriereStand>& stand,
                       std::span<const BarriereEreignis> ereignisse) {
  using A = BarriereEreignisArt;
  try {
    const bool hoeren = UiaNativ::ClientsAreListening();
    // This pass runs even when nobody listens; otherwise the providers of removed nodes would stay
    // cached. The parent is noted before the Release, because the new snapshot no longer knows the
    // removed node.
    for (const BarriereEreignis& e : ereignisse) {
      if (e.Art != A::Entfernt) continue;
      if (UiaElement* p = NimmHeraus(e.Id)) {
        if (hoeren) entferntEltern_[e.Id] = p->Eltern();
        Trennen(p);
        p->Release();
      }
    }
    if (hoeren && stand) {
      const std::int32_t wurzel = stand->Wurzel.Id;
      for (const BarriereEreignis& e : ereignisse) {
        switch (e.Art) {
          case A::Neuaufbau: Struktur(wurzel, 2, wurzel); break;
          case A::KinderGeaendert: Struktur(e.Id, 2, e.Id); break;
          case A::Entfernt: {
            std::int32_t ziel = wurzel;
            // The former parent reports the removal if it still exists. When a panel vanishes
            // together with its button, the button's parent is gone too, so the root reports. The
            // root also reports for a node that had no cached provider, since no parent was noted.
            if (const auto it = entferntEltern_.find(e.Id); it != entferntEltern_.end()) {
              if (stand->Knoten.Enthaelt(it->second)) ziel = it->second;
              entferntEltern_.erase(it);
            }
            Struktur(ziel, 1, e.Id);
            break;
          }
          case A::EigenschaftGeaendert: {
            const BarriereKnoten* k = stand->Knoten.Finde(e.Id);
            if (!k) break;
            for (const std::int32_t id : UiaUebersetzung::Eigenschaften(*k, e.Eigenschaften))
              Eigenschaft(*k, id, e.Id == stand->Fokus);
            if (Hat(e.Eigenschaften, BarriereEigenschaft::Text)) Ereignis(e.Id, 20014);
            if (Hat(e.Eigenschaften, BarriereEigenschaft::Wert) && Hat(k->Muster, BarriereMuster::Text))
              Ereignis(e.Id, 20015);
            // Raised only when the entry is selected after the change; losing the selection does
            // not raise it.
            if (Hat(e.Eigenschaften, BarriereEigenschaft::Zustand) && UiaUebersetzung::Gewaehlt(*k) &&
                Hat(k->Muster, BarriereMuster::Auswahleintrag))
              Ereignis(e.Id, 20012);
            break;
          }
          case A::FokusGeaendert: Ereignis(e.Id, 20005); break;
          case A::LiveGeaendert: Ereignis(e.Id, 20024); break;
          case A::Meldung: Ansage(e.Id, e.Text ? std::u16string_view(*e.Text) : u"", e.Dringlichkeit); break;
          default: break;
        }
      }
    }
  } catch (...) {
    // The noted parents belong to one delivery; leftovers could give a later removal a stale
    // parent. The exception goes on to the caller only if the application does not take it.
    entferntEltern_.clear();
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    return;
  }
  entferntEltern_.clear();
}

}  // namespace varnek::ui
