/*
 * Keeps one process-wide list of elements and their access keys, finds the element a key press
 * means inside a given window, and triggers it. SetTaste only stores the text; Merke parses it and
 * keeps the list up to date. The list holds life tokens and not owners, so entries of dead
 * elements are swept out whenever Merke or Suche passes over them. A mutex guards it because
 * elements of several threads share it.
 */
#include "ui/controls/fenster/Zugriffstaste.h"

#include <mutex>
#include <vector>

#include "ui/controls/base/Button.h"
#include "ui/controls/fenster/ITextfeld.h"
#include "ui/controls/fenster/Lebenszeichen.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Threadkennung.h"

namespace varnek::ui {

namespace {

struct Eintrag {
  std::weak_ptr<const char> Leben;
  // Compared, never read, unless Leben holds and the entry is of the calling thread.
  UIElement* Element = nullptr;
  std::int32_t Faden = 0;
  std::uint8_t Taste = 0;
  std::uint8_t Modifikatoren = 0;
};

struct Register {
  std::mutex Sperre;
  std::vector<Eintrag> Liste;
};

// Built on first use, so it is ready even when a property is set during static initialisation.
Register& Verzeichnis() {
  static Register r;
  return r;
}

bool Sichtbar(const Visual& v) { return v.Visibility() == Visibility::Visible; }

}  // namespace

void Zugriffstaste::SetTaste(UIElement* element, std::optional<std::u16string> text) {
  if (!element) throw basis::ArgumentNullFehler("element");
  element->VarnekObject::SetValue(TasteProperty, std::move(text), Vorrang::Lokal);
}

std::optional<std::u16string> Zugriffstaste::GetTaste(const UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(TasteProperty);
}

// A missing or unparsable text, or one without a key, removes the element's entry and adds none.
void Zugriffstaste::Merke(VarnekObject& objekt, const std::u16string* text) {
  auto* element = dynamic_cast<UIElement*>(&objekt);
  if (!element) return;
  KeyGesture geste;
  const bool gilt = text && KeyGesture::TryParse(*text, geste) && geste.Key != Key::None;
  std::weak_ptr<const char> leben;
  if (gilt) leben = Lebenszeichen::Von(*element);
  Register& r = Verzeichnis();
  std::lock_guard sperre(r.Sperre);
  // Dropping the old entry first gives each element at most one, and lets it be replaced even when
  // the list is full.
  std::erase_if(r.Liste, [&](const Eintrag& e) { return e.Leben.expired() || e.Element == element; });
  // At the limit the new entry is dropped without an error.
  if (!gilt || r.Liste.size() >= HoechsteEintraege) return;
  r.Liste.push_back(Eintrag{leben, element, element->Besitzerthread(), static_cast<std::uint8_t>(geste.Key),
                            static_cast<std::uint8_t>(geste.Modifiers)});
}

UIElement* Zugriffstaste::Suche(UIElement& fenster, Key taste, ModifierKeys modifikatoren) {
  const auto gesucht = static_cast<std::uint8_t>(taste);
  const auto mods = static_cast<std::uint8_t>(modifikatoren);
  const std::int32_t faden = AktuelleThreadkennung();
  Register& r = Verzeichnis();
  // Stays locked through IsEnabled and Stelle. The mutex is not recursive, so nothing reached from
  // there may come back into this list.
  std::lock_guard sperre(r.Sperre);
  UIElement* bestes = nullptr;
  std::int64_t bestePosition = 0;
  // Runs backwards so that erasing an entry shifts only those already visited.
  for (std::size_t i = r.Liste.size(); i-- > 0;) {
    Eintrag& e = r.Liste[i];
    if (e.Leben.expired()) {
      r.Liste.erase(r.Liste.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Another thread's element never lies in this window; it is neither read nor held here.
    if (e.Faden != faden) continue;
    if (e.Taste == 0 || e.Taste != gesucht || e.Modifikatoren != mods) continue;
    UIElement* kandidat = e.Element;
    if (!kandidat->IsEnabled()) continue;
    const Stellung s = Stelle(fenster, *kandidat);
    if (!s.Gefunden) continue;
    // The lowest position wins, which is the earliest element in tree order and not the first
    // registered.
    if (!bestes || s.Position <= bestePosition) {
      bestes = kandidat;
      bestePosition = s.Position;
    }
  }
  return bestes;
}

Zugriffstaste::Stellung Zugriffstaste::Stelle(UIElement& fenster, UIElement& element) {
  const Visual* v = &element;
  bool erreicht = false;
  // Each ancestor up to and including the window must be visible. This cheap climb also rejects
  // elements of other windows before the tree is counted.
  for (std::int32_t schritt = 0; v && schritt <= HoechsteTiefe; ++schritt, v = v->VisualParent()) {
    if (!Sichtbar(*v)) return {};
    if (v == &fenster) {
      erreicht = true;
      break;
    }
  }
  if (!erreicht) return {};
  std::int64_t anzahl = 0;
  std::int64_t budget = HoechsteKinder;
  if (!Zaehle(fenster, element, anzahl, budget, 0)) return {};
  return {true, anzahl};
}

// Counts the elements that precede the target, parents before children. In a window with two leaf
// children, the window has position 0, the first child 1 and the second 2.
bool Zugriffstaste::Zaehle(Visual& element, const Visual& ziel, std::int64_t& anzahl, std::int64_t& budget,
                           std::int32_t tiefe) {
  if (&element == &ziel) return true;
  ++anzahl;
  if (tiefe >= HoechsteTiefe) return false;
  const std::int32_t n = element.KinderZahl();
  for (std::int32_t i = 0; i < n; ++i) {
    // Each child slot costs one unit, even an empty one; when the budget runs out, the target
    // counts as not found.
    if (budget <= 0) return false;
    --budget;
    Visual* kind = element.GetVisualChild(i);
    if (kind && Zaehle(*kind, ziel, anzahl, budget, tiefe + 1)) return true;
  }
  return false;
}

void Zugriffstaste::Loese(UIElement& ziel) {
  if (auto* knopf = dynamic_cast<Button*>(&ziel)) {
    // A disabled button does nothing, and the return keeps the focus where it is.
    if (knopf->IsEnabled()) knopf->Klicke();
    return;
  }
  if (!ziel.Focus())
    if (UIElement* erstes = FokusHilfe::Suche(&ziel, Fokusbudget)) erstes->Focus();
  // Looks at the target itself, so a text field focused as a descendant is not selected.
  if (auto* feld = dynamic_cast<ITextfeld*>(&ziel)) feld->SelectAll();
}

std::size_t Zugriffstaste::Eintraege() {
  Register& r = Verzeichnis();
  std::lock_guard sperre(r.Sperre);
  // May include entries of dead elements that have not been swept out yet.
  return r.Liste.size();
}

namespace FokusHilfe {

namespace {

// The budget is shared by reference across the whole recursion. An invisible element ends its
// branch, while a disabled or unfocusable one is only passed over and its children are still
// tried.
UIElement* Suche(Visual* v, std::int32_t& budget, std::int32_t tiefe) {
  if (!v || budget <= 0) return nullptr;
  --budget;
  if (!Sichtbar(*v)) return nullptr;
  if (auto* e = dynamic_cast<UIElement*>(v); e && e->Focusable() && e->IsEnabled()) return e;
  if (tiefe >= Zugriffstaste::HoechsteTiefe) return nullptr;
  const std::int32_t n = v->KinderZahl();
  for (std::int32_t i = 0; i < n && budget > 0; ++i)
    if (UIElement* fund = Suche(v->GetVisualChild(i), budget, tiefe + 1)) return fund;
  return nullptr;
}

}  // namespace

UIElement* Suche(UIElement* element, std::int32_t budget) { return Suche(element, budget, 0); }

}  // namespace FokusHilfe

}  // namespace varnek::ui
