/*
 * Runs a menu entry from input to effect: class handlers turn keys, text and pointer events into
 * Betaetige, OnClick or a change of IsSubmenuOpen. UntermenueGeaendert then keeps the tree
 * consistent, with one open submenu per owner, closed children under a closed entry and the root
 * menu in MenuBase's registry. The pointer press is kept per thread, because press and release may
 * hit different entries. A command is watched through an observer that can be cut off at any time,
 * and the default template ties the row and the popup to the entry's properties.
 */
#include "ui/controls/more/MenuItem.h"

#include <cmath>
#include <exception>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/MenuItemAutomationPeer.h"
#include "ui/controls/more/Separator.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Schreibrichtung.h"
#include "ui/core/Zeichenklassen.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const MenuItem::ClickEvent =
    EventManager::Register<RoutedEventArgs, MenuItem>("Click", RoutingStrategy::Bubble);

namespace {

struct Zeigerzustand {
  // The entry under the last left press, or null. It is not owned: the entry's destructor clears
  // it.
  MenuItem* Gedrueckt = nullptr;
  Point Druck{};
  // Once set it stays set until the next MerkeDruck, even if the pointer returns to where it was
  // pressed.
  bool Gezogen = false;
};

Zeigerzustand& Zeiger() { return basis::Fadeneigen<Zeigerzustand>(); }

// Starts with the element itself and climbs the visual parents, so a press on a text inside an
// entry yields that entry.
MenuItem* NaechsterEintrag(const Visual* v) {
  for (std::int32_t n = 0; v && n < MenuItem::HoechsteSchritte; ++n, v = v->VisualParent())
    if (auto* e = dynamic_cast<MenuItem*>(const_cast<Visual*>(v))) return const_cast<MenuItem*>(e);
  return nullptr;
}

bool IstOben(MenuItemRole r) { return r == MenuItemRole::TopLevelItem || r == MenuItemRole::TopLevelHeader; }

// Reports a failure; true when the application handled it.
bool Gemeldet(const std::exception_ptr& fehler) { return Anwendung::MeldeAusnahme(fehler); }

// Runs `f` and offers a failure to the application. An exception nobody handles is thrown on, so
// callers must still expect one.
void Geschuetzt(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    if (!Gemeldet(fehler)) std::rethrow_exception(fehler);
  }
}

void RegistriereKlassenhandler();

}  // namespace

// --- the command observer -------------------------------------------------------------------

MenuItem::BefehlsBeobachter::BefehlsBeobachter(MenuItem& eintrag, std::shared_ptr<ICommand> befehl)
    : eintrag_(&eintrag), befehl_(std::move(befehl)), zelle_(std::make_shared<BefehlsBeobachter*>(this)) {
  if (!befehl_) throw basis::ArgumentNullFehler("befehl");
  // The handler captures the shared cell and not the observer. It may therefore outlive the
  // observer inside the command: once the cell is null, a late call does nothing.
  handler_ = std::make_shared<const std::function<void()>>([zelle = zelle_] {
    if (BefehlsBeobachter* b = *zelle) b->Geaendert();
  });
  befehl_->AddCanExecuteChanged(handler_);
}

MenuItem::BefehlsBeobachter::~BefehlsBeobachter() {
  try {
    Loese();
  } catch (...) {
    // A command that fails to let go keeps a handler that reaches nobody.
  }
}

void MenuItem::BefehlsBeobachter::Geaendert() {
  if (eintrag_)
    eintrag_->PruefeCommand();
  else
    Loese();
}

// The cell is cleared before the command is asked to remove the handler, so the link is dead even
// if that call throws. Moving handler_ out first makes a second or nested call return early.
void MenuItem::BefehlsBeobachter::Loese() {
  eintrag_ = nullptr;
  if (!handler_) return;
  *zelle_ = nullptr;
  const ICommand::Handler handler = std::move(handler_);
  handler_ = nullptr;
  befehl_->RemoveCanExecuteChanged(handler);
}

// --- the item -------------------------------------------------------------------------------

MenuItem::MenuItem() {
  RegistriereKlassenhandler();
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Menueeintrag);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Ausloesen);
  // Automation takes the same path as the Enter key: an entry with children opens and focuses its
  // first child, one without is clicked.
  Automation().SetAktion([this](AutomationAktionen) { Betaetige(*this, true); });
  VarnekObject::SetValue(UIElement::IsTabStopProperty, false, Vorrang::Theme);
  AktualisiereRolle();
}

std::unique_ptr<AutomationPeer> MenuItem::OnCreateAutomationPeer() {
  return std::make_unique<MenuItemAutomationPeer>(this);
}

MenuItem::~MenuItem() {
  // The popup's subscription captures `this`, so it has to end before the entry does.
  popupAbo_.Kuendigen();
  if (Zeiger().Gedrueckt == this) Zeiger().Gedrueckt = nullptr;
}

MenuItem* MenuItem::GedrueckterEintrag() { return Zeiger().Gedrueckt; }
bool MenuItem::Gezogen() { return Zeiger().Gezogen; }

void MenuItem::MerkeDruck(const Visual* quelle, Point wo) {
  Zeigerzustand& z = Zeiger();
  z.Gedrueckt = NaechsterEintrag(quelle);
  z.Druck = wo;
  z.Gezogen = false;
}

void MenuItem::MerkeBewegung(Point wo) {
  Zeigerzustand& z = Zeiger();
  // Measured per axis, not as a distance: reaching Ziehschwelle in X or in Y alone is enough.
  if (std::abs(wo.X - z.Druck.X) >= Ziehschwelle || std::abs(wo.Y - z.Druck.Y) >= Ziehschwelle) z.Gezogen = true;
}

// --- header and access key ------------------------------------------------------------------

char16_t MenuItem::Gross(char16_t c) {
  // Clearing bit 0x20 turns u'a' (0x61) into u'A' (0x41). Other ASCII characters and single
  // surrogates come back unchanged.
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c & ~0x20);
  if (c < 128 || (c >= 0xD800 && c <= 0xDFFF)) return c;
  const char32_t g = basis::Grossbuchstabe(c);
  // A mapping out of the BMP keeps the character as it is.
  return g <= 0xFFFF ? static_cast<char16_t>(g) : c;
}

// Splits the access key from the shown text. "_Datei" shows "Datei" with key D, and "a__b" shows
// "a_b" without a key. With "_Neu _Alt" the first mark wins, so the key is N and the second
// underscore merely vanishes. A header that is not text is shown as it is and has no key.
void MenuItem::OnHeaderChanged(const Objekt& neu) {
  HeaderedItemsControl::OnHeaderChanged(neu);
  hatTaste_ = false;
  taste_ = 0;
  if (const std::u16string* text = neu.Text()) {
    std::u16string anzeige;
    anzeige.reserve(text->size());
    for (std::size_t i = 0; i < text->size(); ++i) {
      char16_t c = (*text)[i];
      // An underscore at the very end has nothing to mark and stays visible. Before a character
      // that is neither letter nor digit it is dropped without setting a key.
      if (c == u'_' && i + 1 < text->size()) {
        c = (*text)[++i];
        if (c != u'_' && !hatTaste_ && (IstBuchstabe(c) || IstDezimalziffer(c))) {
          hatTaste_ = true;
          taste_ = Gross(c);
        }
      }
      anzeige.push_back(c);
    }
    Automation().Setze(AutomationFeld::Name, anzeige);
    VarnekObject::SetValue(AnzeigeKopfPropertyKey, Objekt(std::move(anzeige)));
  } else {
    VarnekObject::SetValue(AnzeigeKopfPropertyKey, neu);
  }
}

// Relies on D0 to D9 and A to Z being consecutive in Key: Key::C lies two after Key::A and gives
// u'C'. Letters come out in upper case, other keys give 0.
char16_t MenuItem::Zeichen(Key taste) {
  const auto k = static_cast<std::uint8_t>(taste);
  if (taste >= Key::D0 && taste <= Key::D9)
    return static_cast<char16_t>(u'0' + (k - static_cast<std::uint8_t>(Key::D0)));
  if (taste >= Key::A && taste <= Key::Z) return static_cast<char16_t>(u'A' + (k - static_cast<std::uint8_t>(Key::A)));
  return 0;
}

// ASCII gives 0 here because letters and digits of that range are matched on key-down through
// Zeichen. Surrogates and values above 0xFFFF do not fit one char16_t and give 0 too.
char16_t MenuItem::ZeichenAusText(std::int32_t zeichen) {
  if (zeichen < 128 || zeichen > 0xFFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF)) return 0;
  const auto c = static_cast<char32_t>(zeichen);
  return IstBuchstabe(c) || IstDezimalziffer(c) ? static_cast<char16_t>(zeichen) : char16_t{0};
}

bool MenuItem::HatZugriffstaste(const MenuItem& eintrag, char16_t zeichen) {
  // taste_ was stored in upper case, so raising `zeichen` makes the match ignore case. The test
  // for 0 keeps "no character" from matching.
  return zeichen != 0 && eintrag.hatTaste_ && eintrag.taste_ == Gross(zeichen);
}

// A single match is focused and activated. Several matches only pass the focus around, and the
// user then confirms with Enter or Space. Disabled and hidden entries do not count, and true means
// that at least one entry matched.
bool MenuItem::ZugriffstasteDruecken(ItemsControl& besitzer, char16_t zeichen) {
  std::vector<MenuItem*> treffer;
  for (MenuItem* e : MenuBase::KinderFolge(besitzer))
    if (e->IsEnabled() && e->Visibility() == Visibility::Visible && HatZugriffstaste(*e, zeichen)) treffer.push_back(e);
  if (treffer.empty()) return false;
  if (treffer.size() == 1) {
    treffer.front()->Focus();
    Betaetige(*treffer.front(), true);
    return true;
  }
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&besitzer);
  const UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  std::size_t naechster = 0;
  // The loop stops one short of the end so that the focus wraps. With three matches, focus on
  // index 1 leads to 2, while focus on index 2 is not found and leaves 0. Focus outside the
  // matches also starts at 0.
  for (std::size_t i = 0; i + 1 < treffer.size(); ++i)
    if (treffer[i] == fokus) naechster = i + 1;
  treffer[naechster]->Focus();
  return true;
}

// --- click, activation, submenus ------------------------------------------------------------

MenuBase* MenuItem::Wurzel(const MenuItem& eintrag) {
  const UIElement* e = &eintrag;
  for (std::int32_t n = 0; e && n < HoechsteSchritte; ++n) {
    ItemsControl* besitzer = ItemsControl::ItemsControlFromItemContainer(e);
    if (auto* eintragOben = dynamic_cast<MenuItem*>(besitzer)) {
      e = eintragOben;
      continue;
    }
    auto* menue = dynamic_cast<MenuBase*>(besitzer);
    return menue && menue->IstWurzelmenue() ? menue : nullptr;
  }
  return nullptr;
}

// An entry whose owner is no MenuItem has depth 1, an entry in its submenu 2, and so on.
std::int32_t MenuItem::Tiefe(const MenuItem& eintrag) {
  std::int32_t tiefe = 1;
  const UIElement* e = &eintrag;
  for (std::int32_t n = 0; n < HoechsteSchritte; ++n) {
    auto* oben = dynamic_cast<MenuItem*>(ItemsControl::ItemsControlFromItemContainer(e));
    if (!oben) break;
    ++tiefe;
    e = oben;
  }
  return tiefe;
}

void MenuItem::OnClick() {
  if (!IsEnabled()) return;
  MenuBase* wurzel = Wurzel(*this);
  // Command and parameter are read before the menu closes and before Click is raised, so neither
  // step can swap what gets executed.
  const std::shared_ptr<ICommand> befehl = Command();
  const Objekt parameter = CommandParameter();
  // Toggled before Click, so that handlers already see the new check state.
  if (IsCheckable()) VarnekObject::SetValue(IsCheckedProperty, !IsChecked(), Vorrang::Lokal);
  if (wurzel) wurzel->SchliesseWurzel();
  Geschuetzt([&] {
    RoutedEventArgs e(ClickEvent);
    RaiseEvent(e);
    // CanExecute is asked again here, since a Click handler may have changed the answer. An
    // exception in Click skips the command.
    if (befehl && befehl->CanExecute(parameter)) befehl->Execute(parameter);
  });
}

bool MenuItem::FokussiereErsten(ItemsControl& besitzer) {
  for (MenuItem* e : MenuBase::KinderFolge(besitzer))
    if (e->IsEnabled() && e->Visibility() == Visibility::Visible && e->Focus()) return true;
  return false;
}

void MenuItem::Betaetige(MenuItem& eintrag, bool ersterFokus) {
  if (!eintrag.IsEnabled()) return;
  if (!eintrag.HasItems()) {
    eintrag.OnClick();
    return;
  }
  // The template must exist before the submenu opens: it supplies the popup and the panel whose
  // entries get the focus next.
  eintrag.ApplyTemplate();
  eintrag.SetIsSubmenuOpen(true);
  // Asked again after opening, because UntermenueGeaendert closes a submenu that lies too deep.
  if (ersterFokus && eintrag.IsSubmenuOpen()) FokussiereErsten(eintrag);
}

// Brings the rest of the tree in line with a submenu that was opened or closed. Opening closes the
// siblings and registers the root menu. Closing works downwards through the children, then shuts
// the popup, and last lets the root leave the registry if nothing else in it is open.
void MenuItem::UntermenueGeaendert(MenuItem& eintrag, bool offen) {
  if (offen && Tiefe(eintrag) > HoechsteTiefe) {
    // Closed first and reported afterwards, so the tree is in order again even when the exception
    // leaves this method.
    eintrag.SetIsSubmenuOpen(false);
    const auto fehler = std::make_exception_ptr(basis::OperationFehler("Untermenüs sind höchstens 32 Ebenen tief."));
    if (Gemeldet(fehler)) return;
    std::rethrow_exception(fehler);
  }
  eintrag.AutomationNeu();
  ItemsControl* besitzer = ItemsControl::ItemsControlFromItemContainer(&eintrag);
  MenuBase* wurzel = Wurzel(eintrag);
  if (offen) {
    if (besitzer)
      for (MenuItem* geschwister : MenuBase::KinderFolge(*besitzer))
        if (geschwister != &eintrag) geschwister->SetIsSubmenuOpen(false);
    if (wurzel) MenuBase::Angemeldet(wurzel);
  } else {
    for (MenuItem* kind : MenuBase::KinderFolge(eintrag)) kind->SetIsSubmenuOpen(false);
    if (eintrag.popup_ && eintrag.popup_->IsOpen()) eintrag.popup_->SetIsOpen(false);
    // A root that is itself still open stays registered, or a press outside would no longer close
    // it.
    if (wurzel && !wurzel->WurzelOffen()) MenuBase::PruefeAnmeldung(wurzel);
  }
}

void MenuItem::PopupZu() {
  // The popup reports its closing here, also when the entry caused it. By then IsSubmenuOpen is
  // already false in that case, and the test ends the circle.
  if (IsSubmenuOpen()) SetIsSubmenuOpen(false);
}

void MenuItem::OnApplyTemplate() {
  HeaderedItemsControl::OnApplyTemplate();
  // A new template brings a new popup, so the link to the old one is cut before popup_ is
  // replaced.
  popupAbo_.Kuendigen();
  popup_ = GetTemplateChild<Popup>(u"PART_Popup", false);
  // A template without PART_Popup is accepted; popup_ is then null and is tested before use.
  if (popup_) popupAbo_ = popup_->Closed().Abonniere([this](Popup&) { PopupZu(); });
  AktualisiereRolle();
}

void MenuItem::OnItemsChanged(const NotifyCollectionChangedEventArgs& e) {
  HeaderedItemsControl::OnItemsChanged(e);
  AktualisiereRolle();
}

void MenuItem::AktualisiereRolle() {
  // The role set here follows from HasItems alone, which is why a change of the items leads back
  // to this method.
  const MenuItemRole rolle = HasItems() ? MenuItemRole::SubmenuHeader : MenuItemRole::SubmenuItem;
  if (Role() != rolle) VarnekObject::SetValue(RolePropertyKey, rolle);
  AutomationNeu();
}

void MenuItem::AutomationNeu() {
  // Clears just the two bits this method manages and keeps the others. A checked entry with a
  // closed submenu ends up with Angekreuzt and without Aufgeklappt.
  AutomationZustand z = Automation().Zustand() & ~(AutomationZustand::Angekreuzt | AutomationZustand::Aufgeklappt);
  if (IsCheckable() && IsChecked()) z = z | AutomationZustand::Angekreuzt;
  if (IsSubmenuOpen()) z = z | AutomationZustand::Aufgeklappt;
  Automation().Setze(AutomationFeld::Zustand, z);
  // Children take precedence: a checkable entry that has a submenu offers AufZuklappen, not
  // Umschalten.
  Automation().Setze(AutomationFeld::Aktionen, HasItems()      ? AutomationAktionen::AufZuklappen
                                               : IsCheckable() ? AutomationAktionen::Umschalten
                                                               : AutomationAktionen::Ausloesen);
}

// --- command state --------------------------------------------------------------------------

void MenuItem::CommandGewechselt() {
  // The old observer goes first, so the previous command has lost its handler before the new one
  // is watched.
  beobachter_.reset();
  if (auto befehl = Command()) beobachter_ = std::make_unique<BefehlsBeobachter>(*this, std::move(befehl));
  PruefeCommand();
  NeueGeste();
}

void MenuItem::PruefeCommand() {
  const std::shared_ptr<ICommand> befehl = Command();
  // An entry without a command can be executed. The answer is cached in kannAusfuehren_, and
  // IsEnabled is worked out again only when it flips.
  const bool kann = !befehl || befehl->CanExecute(CommandParameter());
  if (kann == kannAusfuehren_) return;
  kannAusfuehren_ = kann;
  AktualisiereIsEnabled();
}

void MenuItem::NeueGeste() {
  const std::u16string geste = InputGestureText();
  // Compared before writing: MeasureOverride calls this on each measure pass, and an unchanged
  // text must not count as a property change.
  if (AngezeigteGeste() != geste) VarnekObject::SetValue(AngezeigteGestePropertyKey, geste);
}

Size MenuItem::MeasureOverride(Size verfuegbar) {
  NeueGeste();
  return HeaderedItemsControl::MeasureOverride(verfuegbar);
}

// --- containers -----------------------------------------------------------------------------

void MenuItem::Vorbereiten(UIElement& container, const Objekt& element, const std::shared_ptr<DataTemplate>& vorlage) {
  auto* eintrag = dynamic_cast<MenuItem*>(&container);
  if (!eintrag) return;
  // An entry that is its own container keeps the header it was given. Otherwise the item becomes
  // the header of the generated entry and the owner's ItemTemplate its header template.
  if (element.Element() != &container) {
    eintrag->VarnekObject::SetValue(HeaderProperty, element, Vorrang::Lokal);
    eintrag->VarnekObject::SetValue(HeaderTemplateProperty, vorlage, Vorrang::Lokal);
  }
  eintrag->AktualisiereRolle();
}

bool MenuItem::IsItemItsOwnContainerOverride(const Objekt& element) {
  UIElement* e = element.Element();
  return dynamic_cast<MenuItem*>(e) || dynamic_cast<Separator*>(e);
}

std::shared_ptr<UIElement> MenuItem::GetContainerForItemOverride() { return FrameworkElement::Neu<MenuItem>(); }

void MenuItem::PrepareContainerForItemOverride(UIElement& container, const Objekt& element) {
  HeaderedItemsControl::PrepareContainerForItemOverride(container, element);
  Vorbereiten(container, element, ItemTemplate());
}

// --- keys -----------------------------------------------------------------------------------

MenuItem* MenuItem::Nachbar(ItemsControl& besitzer, int richtung, const MenuItem* eintrag) {
  const std::int32_t anzahl = besitzer.Items().Count();
  if (anzahl <= 0) return nullptr;
  std::int32_t index = besitzer.Generator().IndexFromContainer(eintrag);
  // An unknown start is placed just outside the list, so the first step lands on index 0 going
  // forward and on the last entry going back.
  if (index < 0) index = richtung > 0 ? -1 : anzahl;
  // Starting from a known entry, anzahl - 1 steps reach the others once each without coming back
  // to it.
  for (std::int32_t n = 0; n < anzahl - 1 || (n == 0 && anzahl == 1); ++n) {
    // In C++ the remainder of a negative number is negative, hence the second addition. From index
    // 0 with -1 and four entries: -1 % 4 is -1, plus 4 is 3, the last entry.
    index = ((index + richtung) % anzahl + anzahl) % anzahl;
    auto* e = dynamic_cast<MenuItem*>(besitzer.Generator().ContainerFromIndex(index));
    if (e && e != eintrag && e->IsEnabled() && e->Visibility() == Visibility::Visible) return e;
  }
  return nullptr;
}

// The entry itself may be the answer. Null means that no entry on the way up has the role
// TopLevelHeader.
MenuItem* MenuItem::ObersterKopf(MenuItem& eintrag) {
  MenuItem* e = &eintrag;
  for (std::int32_t n = 0; e && n < HoechsteSchritte; ++n) {
    if (e->Role() == MenuItemRole::TopLevelHeader) return e;
    e = dynamic_cast<MenuItem*>(ItemsControl::ItemsControlFromItemContainer(e));
  }
  return nullptr;
}

void MenuItem::WechsleLeiste(MenuItem& eintrag, int richtung) {
  ItemsControl* besitzer = ItemsControl::ItemsControlFromItemContainer(&eintrag);
  MenuItem* nachbar = besitzer ? Nachbar(*besitzer, richtung, &eintrag) : nullptr;
  if (!nachbar) return;
  // Read before closing, because it decides whether the neighbour opens too. A neighbour without
  // children just gets the focus.
  const bool warOffen = eintrag.IsSubmenuOpen();
  eintrag.SetIsSubmenuOpen(false);
  nachbar->Focus();
  if (warOffen && nachbar->HasItems()) Betaetige(*nachbar, true);
}

// Returns whether the key was used; the caller marks the event handled from that. Access keys
// among the siblings are tried before the switch, and with any modifier held the key is left
// alone.
bool MenuItem::HandleTaste(KeyEventArgs& e) {
  const Key taste = Schreibrichtung::Waagrecht(this, e.Key());
  ItemsControl* besitzer = ItemsControl::ItemsControlFromItemContainer(this);
  if (e.Modifikatoren() != ModifierKeys::None) return false;
  if (const char16_t c = Zeichen(taste); c && besitzer && ZugriffstasteDruecken(*besitzer, c)) return true;
  const MenuItemRole rolle = Role();
  const bool oben = IstOben(rolle);
  auto* eltern = dynamic_cast<MenuItem*>(besitzer);
  switch (taste) {
    case Key::Enter:
    case Key::Space: Betaetige(*this, true); return true;
    case Key::Escape:
      // Escape goes back one step at a time: first the entry's own submenu, then the parent's with
      // the focus moving to the parent, and finally the whole root menu.
      if (IsSubmenuOpen()) {
        SetIsSubmenuOpen(false);
      } else if (eltern) {
        eltern->SetIsSubmenuOpen(false);
        eltern->Focus();
      } else if (MenuBase* wurzel = Wurzel(*this)) {
        wurzel->SchliesseAlle(true);
      } else {
        return false;
      }
      return true;
    case Key::Up:
    case Key::Down:
      if (oben) {
        if (!HasItems()) return false;
        Betaetige(*this, true);
        return true;
      }
      if (besitzer)
        if (MenuItem* n = Nachbar(*besitzer, taste == Key::Down ? 1 : -1, this)) n->Focus();
      // Counts as used even if there is no neighbour, so the arrow key does not go on to whatever
      // lies around the menu.
      return true;
    case Key::Left:
      if (oben) {
        WechsleLeiste(*this, -1);
      } else if (eltern && eltern->Role() == MenuItemRole::TopLevelHeader) {
        WechsleLeiste(*eltern, -1);
      } else if (eltern) {
        eltern->SetIsSubmenuOpen(false);
        eltern->Focus();
      } else {
        return false;
      }
      return true;
    case Key::Right:
      if (oben) {
        WechsleLeiste(*this, 1);
      } else if (rolle == MenuItemRole::SubmenuHeader) {
        Betaetige(*this, true);
      } else if (MenuItem* kopf = ObersterKopf(*this)) {
        WechsleLeiste(*kopf, 1);
      } else {
        return false;
      }
      return true;
    default: return false;
  }
}

namespace {

void RegistriereKlassenhandler() {
  static const bool einmal = [] {
    const Typ* typ = &MenuItem::KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, [](UIElement& s, KeyEventArgs& e) {
      // Submenu entries lie inside other entries, so the event can pass several of them. Only the
      // entry it started at may act, or a parent would handle the key again.
      if (e.Handled() || e.Source() != &s) return;
      if (static_cast<MenuItem&>(s).HandleTaste(e)) e.SetHandled(true);
    });
    EventManager::RegisterClassHandler<TextInputEventArgs>(
        typ, UIElement::TextInputEvent, [](UIElement& s, TextInputEventArgs& e) {
          if (e.Handled() || e.Source() != &s || e.Modifikatoren() != ModifierKeys::None) return;
          const char16_t c = MenuItem::ZeichenAusText(e.Zeichen());
          ItemsControl* besitzer = ItemsControl::ItemsControlFromItemContainer(&s);
          if (c && besitzer && MenuItem::ZugriffstasteDruecken(*besitzer, c)) e.SetHandled(true);
        });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerPressedEvent, [](UIElement& s, PointerEventArgs& e) {
          if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links || NaechsterEintrag(e.Source()) != &s) return;
          auto& eintrag = static_cast<MenuItem&>(s);
          // Handled even without children: the press belongs to the entry, while the click itself
          // waits for the release.
          e.SetHandled(true);
          if (!eintrag.HasItems()) return;
          if (eintrag.Role() == MenuItemRole::TopLevelHeader) {
            // Remembered before the switch, since afterwards IsSubmenuOpen already has the new
            // value. A second press on an open header closes it and lets the root menu hand the
            // focus back.
            const bool zu = eintrag.IsSubmenuOpen();
            eintrag.SetIsSubmenuOpen(!zu);
            if (zu)
              if (MenuBase* wurzel = MenuItem::Wurzel(eintrag)) wurzel->SchliesseAlle(true);
          } else {
            eintrag.SetIsSubmenuOpen(true);
          }
        });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerReleasedEvent, [](UIElement& s, PointerEventArgs& e) {
          if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links || NaechsterEintrag(e.Source()) != &s) return;
          auto& eintrag = static_cast<MenuItem&>(s);
          if (eintrag.HasItems()) return;
          // A release clicks if the press began on this entry, or if the pointer was dragged here
          // from elsewhere, as when pressing a header, pulling down to an entry and letting go. A
          // release without either is ignored.
          const bool klick = MenuItem::GedrueckterEintrag() == &eintrag || MenuItem::Gezogen();
          // Reset after `klick` is worked out and before OnClick runs, so the same press cannot
          // count for a second release.
          MenuItem::MerkeDruck(nullptr, {});
          if (!klick) return;
          e.SetHandled(true);
          if (eintrag.IsEnabled()) eintrag.OnClick();
        });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerEnteredEvent, [](UIElement& s, PointerEventArgs&) {
          auto& eintrag = static_cast<MenuItem&>(s);
          if (!eintrag.IsEnabled()) return;
          ItemsControl* besitzer = ItemsControl::ItemsControlFromItemContainer(&eintrag);
          // At the top level hovering does nothing until one of the siblings is open; from then on
          // the open submenu follows the pointer.
          if (IstOben(eintrag.Role())) {
            bool offen = false;
            if (besitzer)
              for (MenuItem* e : MenuBase::KinderFolge(*besitzer)) offen = offen || e->IsSubmenuOpen();
            if (!offen) return;
          }
          eintrag.Focus();
          if (eintrag.HasItems()) {
            eintrag.SetIsSubmenuOpen(true);
          } else if (besitzer) {
            // Hovering over an entry without children closes whichever submenu a sibling has open.
            for (MenuItem* e : MenuBase::KinderFolge(*besitzer)) e->SetIsSubmenuOpen(false);
          }
        });
    return true;
  }();
  (void)einmal;
}

}  // namespace

// --- templates ------------------------------------------------------------------------------

std::shared_ptr<Border> MenuItem::Zeile(VorlagenKontext* k, std::shared_ptr<Border> flaeche,
                                        std::shared_ptr<UIElement> haken, std::shared_ptr<UIElement> pfeil) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!flaeche) throw basis::ArgumentNullFehler("flaeche");
  auto e = [](Control& c) -> MenuItem& { return static_cast<MenuItem&>(c); };
  auto kopf = k->Teil(u"PART_Kopf", std::make_shared<ContentPresenter>());
  kopf->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde(kopf.get(), ContentPresenter::ContentProperty, AnzeigeKopfProperty);
  k->Binde(kopf.get(), ContentPresenter::ContentTemplateProperty, HeaderTemplateProperty);
  k->Binde(kopf.get(), ContentPresenter::ContentStringFormatProperty, HeaderStringFormatProperty);

  auto geste = FrameworkElement::Neu<TextBlock>();
  geste->SetVerticalAlignment(VerticalAlignment::Center);
  geste->SetMargin({24, 0, 0, 0});
  k->Binde<TextBlock::Textzeiger>(
      geste.get(), TextBlock::TextProperty,
      [e](Control& c) { return std::make_shared<const std::u16string>(e(c).AngezeigteGeste()); },
      {AngezeigteGesteProperty});
  k->Binde<ui::Visibility>(geste.get(), Visual::VisibilityProperty,
                           [e](Control& c) {
                             // The gesture text shows for a SubmenuItem only; an entry that opens
                             // a submenu shows the arrow instead.
                             return !e(c).AngezeigteGeste().empty() && e(c).Role() == MenuItemRole::SubmenuItem
                                        ? Visibility::Visible
                                        : Visibility::Collapsed;
                           },
                           {AngezeigteGesteProperty, RoleProperty});

  auto bild = FrameworkElement::Neu<PathIcon>();
  bild->SetWidth(16);
  bild->SetHeight(16);
  bild->SetVerticalAlignment(VerticalAlignment::Center);
  bild->SetMargin({0, 0, 8, 0});
  k->Binde(bild.get(), PathIcon::DataProperty, IconProperty);
  k->Binde<ui::Visibility>(bild.get(), Visual::VisibilityProperty,
                           [e](Control& c) {
                             const MenuItemRole r = e(c).Role();
                             // Check mark and icon take turns in the same place: a checked entry
                             // hides its icon.
                             return !e(c).IsChecked() && e(c).Icon() &&
                                            (r == MenuItemRole::SubmenuItem || r == MenuItemRole::SubmenuHeader)
                                        ? Visibility::Visible
                                        : Visibility::Collapsed;
                           },
                           {IsCheckedProperty, IconProperty, RoleProperty});

  auto panel = FrameworkElement::Neu<DockPanel>();
  if (haken) {
    k->Binde<ui::Visibility>(haken.get(), Visual::VisibilityProperty,
                             [e](Control& c) {
                               if (e(c).IsChecked()) return Visibility::Visible;
                               // Hidden keeps the space, Collapsed gives it up. With the default
                               // 16 wide mark and its margin of 8, an unchecked entry without icon
                               // keeps 24 free, as much as an icon takes, so the headers line up.
                               return e(c).Icon() || IstOben(e(c).Role()) ? Visibility::Collapsed : Visibility::Hidden;
                             },
                             {IsCheckedProperty, IconProperty, RoleProperty});
    if (auto* fe = dynamic_cast<FrameworkElement*>(haken.get())) fe->SetMargin({0, 0, 8, 0});
    DockPanel::SetDock(haken.get(), Dock::Left);
    panel->Children().Add(haken);
  }
  DockPanel::SetDock(bild.get(), Dock::Left);
  panel->Children().Add(bild);
  if (pfeil) {
    k->Binde<ui::Visibility>(pfeil.get(), Visual::VisibilityProperty,
                             [e](Control& c) {
                               return e(c).Role() == MenuItemRole::SubmenuHeader ? Visibility::Visible
                                                                                 : Visibility::Collapsed;
                             },
                             {RoleProperty});
    if (auto* fe = dynamic_cast<FrameworkElement*>(pfeil.get())) fe->SetMargin({16, 0, 0, 0});
    DockPanel::SetDock(pfeil.get(), Dock::Right);
    panel->Children().Add(pfeil);
  }
  // The children's order matters in a dock panel: the arrow was added before the gesture and lies
  // further out on the right. The header comes last and gets what remains between them.
  DockPanel::SetDock(geste.get(), Dock::Right);
  panel->Children().Add(geste);
  panel->Children().Add(kopf);
  flaeche->SetChild(panel);
  return flaeche;
}

std::shared_ptr<Popup> MenuItem::Klappe(VorlagenKontext* k, std::shared_ptr<Border> flaeche) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!flaeche) throw basis::ArgumentNullFehler("flaeche");
  auto rollen = FrameworkElement::Neu<ScrollViewer>();
  // The panel for the child entries sits in a scroll viewer that scrolls vertically only, so a
  // submenu taller than its popup can still be reached to the end.
  rollen->SetContent(ItemsControl::ElementPanel(k));
  rollen->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Disabled);
  rollen->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  flaeche->SetChild(rollen);
  auto popup = FrameworkElement::Neu<Popup>(flaeche);
  popup->VarnekObject::SetValue(Popup::PlacementTargetProperty, static_cast<UIElement*>(&k->Besitzer()),
                                Vorrang::Lokal);
  popup->VarnekObject::SetValue(Popup::BleibtNebenZielProperty, true, Vorrang::Lokal);
  // OnApplyTemplate looks the popup up under this name; with another name its closing would no
  // longer reset IsSubmenuOpen.
  k->Teil(u"PART_Popup", popup);
  k->Binde(popup.get(), Popup::IsOpenProperty, IsSubmenuOpenProperty);
  k->Binde<PlacementMode>(popup.get(), Popup::PlacementProperty,
                          [](Control& c) {
                            // A top-level header drops its submenu below itself, other entries
                            // open theirs to the side.
                            return static_cast<MenuItem&>(c).Role() == MenuItemRole::TopLevelHeader
                                       ? PlacementMode::Bottom
                                       : PlacementMode::Right;
                          },
                          {RoleProperty});
  return popup;
}

std::shared_ptr<ControlTemplate> MenuItem::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<MenuItem>([](MenuItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        // The brush and both shapes are created once and shared by the entries that use this
        // template; the elements themselves are new for each entry.
        static const std::shared_ptr<const Brush> durchsichtig = std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0});
        static const PathIcon::Geometrie hakenform =
            PathGeometry::Parse(u"M 2 8 L 3.5 6.5 L 6.5 9.5 L 12.5 3.5 L 14 5 L 6.5 12.5 Z");
        static const PathIcon::Geometrie pfeilform =
            PathGeometry::Parse(u"M 3 1.5 L 4.5 0 L 10.5 6 L 4.5 12 L 3 10.5 L 7.5 6 Z");
        auto haken = FrameworkElement::Neu<PathIcon>();
        haken->SetWidth(16);
        haken->SetHeight(16);
        haken->SetData(hakenform);
        auto pfeil = FrameworkElement::Neu<PathIcon>();
        pfeil->SetWidth(12);
        pfeil->SetHeight(12);
        pfeil->SetData(pfeilform);
        auto flaeche = FrameworkElement::Neu<Border>();
        k.Binde<std::shared_ptr<const Brush>>(flaeche.get(), Border::BackgroundProperty,
                                              [](Control& c) {
                                                std::shared_ptr<const Brush> b = c.Background();
                                                // An entry without a background gets the transparent
                                                // brush, so the row's border is never without one.
                                                return b ? b : durchsichtig;
                                              },
                                              {Control::BackgroundProperty});
        k.Binde(flaeche.get(), Border::PaddingProperty, Control::PaddingProperty);
        auto raster = FrameworkElement::Neu<Grid>();
        // Row and popup share one grid cell, since a template has a single root and must hold
        // both.
        raster->Children().Add(Zeile(&k, flaeche, haken, pfeil));
        raster->Children().Add(Klappe(&k, FrameworkElement::Neu<Border>()));
        return raster;
      });
  return vorlage;
}

}  // namespace varnek::ui
