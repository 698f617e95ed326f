#include "ui/controls/listen/Listenmenue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/fenster/Lebenszeichen.h"
#include "ui/controls/more/Separator.h"

namespace varnek::ui {

namespace {

struct Zeile {
  const ListBox* Box;
  std::weak_ptr<const char> Zeichen;
  std::shared_ptr<ContextMenu> Menue;
};

struct Tabelle {
  std::mutex Sperre;
  std::vector<Zeile> Zeilen;
};

Tabelle& DieTabelle() {
  static Tabelle* t = new Tabelle();
  return *t;
}

// Takes the rows of gone list boxes out; the caller lets them go outside the lock.
std::vector<Zeile> Raeume(std::vector<Zeile>& zeilen) {
  std::vector<Zeile> weg;
  for (std::size_t i = 0; i < zeilen.size();) {
    if (zeilen[i].Zeichen.expired()) {
      weg.push_back(std::move(zeilen[i]));
      zeilen[i] = std::move(zeilen.back());
      zeilen.pop_back();
    } else {
      ++i;
    }
  }
  return weg;
}

// The same list box: same address and the same token (an address can be reused).
std::shared_ptr<ContextMenu> Finde(const std::vector<Zeile>& zeilen, const ListBox* box,
                                   const std::weak_ptr<const char>& zeichen) {
  for (const Zeile& z : zeilen)
    if (z.Box == box && !z.Zeichen.owner_before(zeichen) && !zeichen.owner_before(z.Zeichen)) return z.Menue;
  return nullptr;
}

std::u16string Standard(Standardtext t) { return std::u16string(Standardtexte::Text(t)); }

}  // namespace

std::shared_ptr<MenuItem> Listenmenue::Eintrag(const std::u16string& kopf, bool aktiv, std::function<void()> aktion,
                                               const std::u16string& geste) {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->VarnekObject::SetValue(HeaderedItemsControl::HeaderProperty, Objekt(kopf), Vorrang::Lokal);
  e->VarnekObject::SetValue(UIElement::IsEnabledProperty, aktiv, Vorrang::Lokal);
  e->VarnekObject::SetValue(MenuItem::InputGestureTextProperty, geste, Vorrang::Lokal);
  if (aktion)
    e->AddHandler(MenuItem::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                            [aktion = std::move(aktion)](UIElement&, RoutedEventArgs&) { aktion(); }));
  return e;
}

std::shared_ptr<ContextMenu> Listenmenue::Erzeuge(ListBox& box) {
  auto menue = FrameworkElement::Neu<ContextMenu>();
  // The handler holds neither the menu nor the list box.
  menue->Opened()
      .Abonniere([liste = &box, zeichen = Lebenszeichen::Von(box)](ContextMenu& m) {
        ItemCollection& items = m.Items();
        items.Clear();
        if (zeichen.expired()) return;
        items.Add(Objekt(Eintrag(Standard(Standardtext::Kopieren), Gewaehlt(*liste), [liste] { Kopiere(liste); }, {})));
        if (Mehrfach(*liste)) {
          items.Add(Objekt(FrameworkElement::Neu<Separator>()));
          items.Add(
              Objekt(Eintrag(Standard(Standardtext::AllesAuswaehlen), true, [liste] { AlleWaehlen(*liste); }, {})));
        }
      })
      .Behalten();
  return menue;
}

std::shared_ptr<ContextMenu> Listenmenue::Von(UIElement* element) {
  auto* box = dynamic_cast<ListBox*>(element);
  if (!box) return nullptr;
  const std::weak_ptr<const char> zeichen = Lebenszeichen::Von(*box);
  Tabelle& t = DieTabelle();
  std::vector<Zeile> weg;
  {
    std::lock_guard sperre(t.Sperre);
    weg = Raeume(t.Zeilen);
    if (auto menue = Finde(t.Zeilen, box, zeichen)) return menue;
  }
  weg.clear();
  auto menue = Erzeuge(*box);
  std::lock_guard sperre(t.Sperre);
  if (auto schon = Finde(t.Zeilen, box, zeichen)) return schon;
  t.Zeilen.push_back({box, zeichen, menue});
  return menue;
}

void Listenmenue::Anmelden() {
  ContextMenuService::SetzeListenmenue([](ListBox& box) { return Von(&box); });
}

std::size_t Listenmenue::Tabellengroesse() {
  Tabelle& t = DieTabelle();
  std::lock_guard sperre(t.Sperre);
  return t.Zeilen.size();
}

}  // namespace varnek::ui
