/*
 * Keeps a list per thread of the menus with something open and closes them when the pointer is
 * pressed outside them. The constructor registers two class handlers on Fensterwurzel, once per
 * process; they also feed MenuItem the press and drag data its click test needs. Menus enter the
 * list through Angemeldet and leave it through Abmelden, at the latest in the destructor, so the
 * list holds no dead pointers. The rest turns items into containers and answers questions about
 * focus and containment.
 */
#include "ui/controls/more/MenuBase.h"

#include <algorithm>

#include "basis/Fadeneigen.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/Separator.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Fokus.h"
#include "ui/core/OverlayEbene.h"

namespace varnek::ui {

namespace {

struct Register {
  std::vector<MenuBase*> Menues;
};

Register& Offene() { return basis::Fadeneigen<Register>(); }

// The left press is recorded first, even if it then closes a menu. Menus in another overlay layer,
// and those that contain the pressed element, stay open.
void DruckIrgendwo(UIElement& sender, PointerEventArgs& e) {
  if (e.GeaenderteTaste() == ZeigerTasten::Links) MenuItem::MerkeDruck(e.Source(), e.Position());
  OverlayEbene* ebene = OverlayEbene::Von(&sender);
  auto& liste = Offene().Menues;
  // Closing may change the list: walk a copy, from the last menu to the first.
  const std::vector<MenuBase*> kopie = liste;
  for (auto it = kopie.rbegin(); it != kopie.rend(); ++it) {
    MenuBase* menue = *it;
    // Closing one menu may have removed or destroyed another that is still in the copy. The
    // pointer is therefore looked up in the live list before it is used.
    if (std::find(liste.begin(), liste.end(), menue) == liste.end()) continue;
    OverlayEbene* seine = OverlayEbene::Von(menue);
    // A menu without an overlay layer is in no window any more, so it just leaves the list.
    if (!seine) {
      MenuBase::Abmelden(menue);
      continue;
    }
    if (seine != ebene || MenuBase::Enthaelt(menue, e.Source())) continue;
    // The focus is not handed back here, in contrast to closing by key.
    menue->SchliesseAlle(false);
    e.SetHandled(true);
  }
}

void RegistriereKlassenhandler() {
  static const bool einmal = [] {
    EventManager::RegisterClassHandler<PointerEventArgs>(&Fensterwurzel::KlassenTyp(),
                                                         UIElement::PreviewPointerPressedEvent, &DruckIrgendwo, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(
        &Fensterwurzel::KlassenTyp(), UIElement::PreviewPointerMovedEvent,
        [](UIElement&, PointerEventArgs& e) {
          if ((e.Tasten() & ZeigerTasten::Links) != ZeigerTasten::None) MenuItem::MerkeBewegung(e.Position());
        },
        true);
    return true;
  }();
  (void)einmal;
}

}  // namespace

MenuBase::MenuBase() {
  RegistriereKlassenhandler();
  // HatFokus relies on this: an entry's focus counts as the menu's because its focus scope is the
  // menu.
  FocusManager::SetIsFocusScope(this, true);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Menue);
}

MenuBase::~MenuBase() { Abmelden(this); }

// Null and a menu already listed are ignored, so one Abmelden undoes any number of calls.
void MenuBase::Angemeldet(MenuBase* menue) {
  auto& liste = Offene().Menues;
  if (menue && std::find(liste.begin(), liste.end(), menue) == liste.end()) liste.push_back(menue);
}

void MenuBase::Abmelden(MenuBase* menue) {
  auto& liste = Offene().Menues;
  liste.erase(std::remove(liste.begin(), liste.end(), menue), liste.end());
}

// Takes the menu off the list once none of its direct entries has an open submenu; deeper levels
// are not looked at.
void MenuBase::PruefeAnmeldung(MenuBase* menue) {
  if (!menue) return;
  for (MenuItem* eintrag : KinderFolge(*menue))
    if (eintrag->IsSubmenuOpen()) return;
  Abmelden(menue);
}

const std::vector<MenuBase*>& MenuBase::Angemeldete() { return Offene().Menues; }

std::vector<MenuItem*> MenuBase::KinderFolge(ItemsControl& besitzer) {
  std::vector<MenuItem*> folge;
  const std::int32_t anzahl = besitzer.Items().Count();
  for (std::int32_t i = 0; i < anzahl; ++i)
    if (auto* eintrag = dynamic_cast<MenuItem*>(besitzer.Generator().ContainerFromIndex(i))) folge.push_back(eintrag);
  return folge;
}

// The submenus close before the focus is tested, and the focus goes back only if it is still in
// this menu.
void MenuBase::SchliesseAlle(bool fokusZurueck) {
  for (MenuItem* eintrag : KinderFolge(*this)) eintrag->SetIsSubmenuOpen(false);
  Abmelden(this);
  if (fokusZurueck && HatFokus()) FocusManager::FokusZurueck(this);
}

bool MenuBase::HatFokus() const {
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  if (!fokus) return false;
  return fokus == this || FocusManager::GetFocusScope(fokus) == this;
}

// The element itself counts as contained. The walk follows RoutenEltern and gives up with false
// after HoechsteSchritte (1024) steps.
bool MenuBase::Enthaelt(const MenuBase* menue, const Visual* element) {
  for (std::int32_t n = 0; element && n < HoechsteSchritte; ++n, element = element->RoutenEltern())
    if (element == menue) return true;
  return false;
}

// Menu items and separators stand in the menu as they are; other elements are wrapped in a new
// MenuItem.
bool MenuBase::IsItemItsOwnContainerOverride(const Objekt& element) {
  UIElement* e = element.Element();
  return dynamic_cast<MenuItem*>(e) || dynamic_cast<Separator*>(e);
}

std::shared_ptr<UIElement> MenuBase::GetContainerForItemOverride() { return FrameworkElement::Neu<MenuItem>(); }

void MenuBase::PrepareContainerForItemOverride(UIElement& container, const Objekt& element) {
  ItemsControl::PrepareContainerForItemOverride(container, element);
  MenuItem::Vorbereiten(container, element, ItemTemplate());
}

}  // namespace varnek::ui
