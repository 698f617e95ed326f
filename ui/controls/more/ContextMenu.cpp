/*
 * Shows a context menu in an overlay entry and decides which menu belongs to a right click, a menu
 * key or a long press. Handlers on the window root look up the nearest menu with Finde and open it
 * with Oeffne, which sets target and place and then IsOpen. The property callback leads to Zeige
 * or Verberge, which build and take down the entry. eintrag_ is the mark of an open menu: it is
 * set only once opening has succeeded and emptied first on closing. Halten follows one press per
 * window root until it opens the menu or is cancelled.
 */
#include "ui/controls/more/ContextMenu.h"

#include <exception>
#include <mutex>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/FlyoutBase.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/more/ITextmenueZiel.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/Textmenue.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"

namespace varnek::ui {

namespace {

struct Quellen {
  std::mutex Sperre;
  ContextMenuService::Listenquelle Liste;
};

Quellen& Hooks() {
  static Quellen q;
  return q;
}

// The entry closed last on this thread: a key or click that closed the menu is still being
// routed through it, so it lives until the next menu closes.
std::shared_ptr<OverlayEintrag>& ZuletztGeschlossen() { return basis::Fadeneigen<std::shared_ptr<OverlayEintrag>>(); }

void MeldeFehler(const std::exception_ptr& fehler) {
  // If the application does not take the exception, it goes on to the caller.
  if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
}

void RegistriereMenuetasten() {
  // The static's initialiser runs once, even with several threads, so making many menus does not
  // add the handlers again.
  static const bool einmal = [] {
    const Typ* typ = &ContextMenu::KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, [](UIElement& s, KeyEventArgs& e) {
      // Acts only while the menu itself is the source, not one of its entries, and only without
      // modifier keys.
      if (e.Handled() || e.Source() != &s || e.Modifikatoren() != ModifierKeys::None) return;
      if (static_cast<ContextMenu&>(s).HandleTaste(e)) e.SetHandled(true);
    });
    EventManager::RegisterClassHandler<TextInputEventArgs>(
        typ, UIElement::TextInputEvent, [](UIElement& s, TextInputEventArgs& e) {
          if (e.Handled() || e.Source() != &s || e.Modifikatoren() != ModifierKeys::None) return;
          if (const char16_t c = MenuItem::ZeichenAusText(e.Zeichen()))
            e.SetHandled(MenuItem::ZugriffstasteDruecken(static_cast<ContextMenu&>(s), c));
        });
    return true;
  }();
  (void)einmal;
}

}  // namespace

// --- the menu -------------------------------------------------------------------------------

void ContextMenu::OffenRueckruf(VarnekObject& o, const bool&, const bool& neu) {
  auto& m = static_cast<ContextMenu&>(o);
  if (neu)
    m.Zeige();
  else
    m.Verberge();
}

ContextMenu::ContextMenu() {
  RegistriereMenuetasten();
  ContextMenuService::Anmelden();
}

ContextMenu::~ContextMenu() {
  if (!eintrag_) return;
  if (auto* ebene = dynamic_cast<OverlayEbene*>(eintrag_->VisualParent())) {
    // A destructor that lets an exception out ends the program, so a failure is only reported here
    // and not rethrown as in MeldeFehler.
    try {
      ebene->Schliesse(eintrag_.get());
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
  // The menu may be a value of its owner that is being destroyed: unhooking must not walk there.
  eintrag_->VergissBesitzer();
  eintrag_->SetChild(nullptr);
}

std::shared_ptr<ControlTemplate> ContextMenu::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<ContextMenu>([](ContextMenu&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = FrameworkElement::Neu<Border>();
        k.Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
        rand->SetChild(ItemsControl::ElementPanel(&k));
        return rand;
      });
  return vorlage;
}

void ContextMenu::Zeige() {
  // Makes a second call harmless while the entry exists.
  if (eintrag_) return;
  UIElement* ziel = PlacementTarget();
  OverlayEbene* ebene = ziel ? OverlayEbene::Von(ziel) : nullptr;
  auto* besitzer = dynamic_cast<FrameworkElement*>(ziel);
  if (!ebene || !besitzer) {
    // IsOpen is set back before the error is reported, so it is already right if MeldeFehler
    // throws. The callback runs Verberge, which returns at once because eintrag_ is still empty.
    SetIsOpen(false);
    MeldeFehler(std::make_exception_ptr(
        basis::OperationFehler("Das Kontextmenü braucht ein PlacementTarget in einem Fenster.")));
    return;
  }
  auto eintrag = std::make_shared<KontextEintrag>(besitzer, this);
  try {
    // The entry shares the menu's life without owning it: the menu is held by whoever set it.
    eintrag->SetChild(std::shared_ptr<UIElement>(std::shared_ptr<UIElement>{}, this));
    ebene->Oeffne(eintrag);
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    // The entry's pointer does not own the menu, so it is taken out on each way that gives the
    // entry up; otherwise it could outlast the menu it points to.
    eintrag->SetChild(nullptr);
    SetIsOpen(false);
    MeldeFehler(fehler);
    return;
  }
  // An entry finds its menu through the items host, and a click from automation or a key may
  // come before the first layout pass: the host is built now. The template reports its own
  // failure.
  try {
    ApplyTemplate();
  } catch (...) {
    // Verberge cannot clean up yet, as eintrag_ is not set. The entry is therefore closed and
    // emptied by hand before IsOpen goes back.
    ebene->Schliesse(eintrag.get());
    eintrag->SetChild(nullptr);
    SetIsOpen(false);
    throw;
  }
  // From here on Verberge can close the menu, so the entry is stored before Focus and the opened
  // event, both of which may run other code.
  eintrag_ = std::move(eintrag);
  MenuBase::Angemeldet(this);
  Focus();
  geoeffnet_.Ausloesen(*this);
}

void ContextMenu::Verberge() {
  if (!eintrag_) return;
  // Asked first, because closing takes the focus away and the answer would be lost.
  const bool hatteFokus = HatFokus();
  // Emptying eintrag_ before anything else is called lets a nested Verberge return at once, while
  // the local pointer keeps the entry alive to the end.
  const std::shared_ptr<KontextEintrag> eintrag = std::move(eintrag_);
  eintrag_ = nullptr;
  MenuBase::SchliesseAlle(false);
  if (hatteFokus) FocusManager::FokusZurueck(this);
  if (auto* ebene = dynamic_cast<OverlayEbene*>(eintrag->VisualParent())) ebene->Schliesse(eintrag.get());
  eintrag->SetChild(nullptr);
  ZuletztGeschlossen() = eintrag;
  geschlossen_.Ausloesen(*this);
}

void ContextMenu::SchliesseAlle(bool fokusZurueck) {
  const bool hatteFokus = fokusZurueck && HatFokus();
  MenuBase::SchliesseAlle(false);
  SetIsOpen(false);
  if (hatteFokus) FocusManager::FokusZurueck(this);
}

// Beside a target the menu goes below it, and above only if it would pass the lower edge and fits
// there. For a target at y 100, 20 high, and a menu 60 high in a viewport of 150: below would end
// at 180, so y becomes 100 - 60 = 40. If the place above were negative, the menu stays below.
Point ContextMenu::Lage(Size viewport, Size groesse) {
  const double h = HorizontalOffset();
  const double v = VerticalOffset();
  const bool rtl = FlowDirection() == ui::FlowDirection::RightToLeft;
  UIElement* ziel = PlacementTarget();
  if (Placement() != PlacementMode::Absolute && ziel) {
    const Rect t = Popup::Huelle(*ziel);
    double y = t.Y + t.Height + v;
    if (viewport.Height < y + groesse.Height) {
      const double oben = t.Y - groesse.Height - v;
      if (oben >= 0) y = oben;
    }
    // From right to left the right edges meet: a target at x 10, 80 wide, and a menu 50 wide give
    // 10 + 80 - 50 = 40.
    const double x = rtl ? t.X + t.Width - groesse.Width - h : t.X + h;
    return {x, y};
  }
  // From right to left the menu lies left of the point if there is room: point 100 and width 60
  // give 40, but point 30 stays 30.
  const double x = rtl && h - groesse.Width >= 0 ? h - groesse.Width : h;
  return {x, v};
}

bool ContextMenu::HandleTaste(KeyEventArgs& e) {
  const Key taste = e.Key();
  if (taste == Key::Escape) {
    SchliesseAlle(true);
    return true;
  }
  // A key with a character ends here with the access key's answer and is not looked at as an
  // arrow.
  if (const char16_t c = MenuItem::Zeichen(taste)) return MenuItem::ZugriffstasteDruecken(*this, c);
  if (taste != Key::Down && taste != Key::Up) return false;
  // Down takes the first entry that is enabled and accepts the focus, Up the last one. If none
  // does, the key stays unhandled.
  const std::vector<MenuItem*> folge = KinderFolge(*this);
  if (taste == Key::Down) {
    for (MenuItem* m : folge)
      if (m->IsEnabled() && m->Focus()) return true;
  } else {
    for (auto it = folge.rbegin(); it != folge.rend(); ++it)
      if ((*it)->IsEnabled() && (*it)->Focus()) return true;
  }
  return false;
}

// --- the service ----------------------------------------------------------------------------

void ContextMenuService::SetContextMenu(UIElement* element, std::shared_ptr<ContextMenu> menue) {
  if (!element) throw basis::ArgumentNullFehler("element");
  element->VarnekObject::SetValue(ContextMenuProperty, std::move(menue), Vorrang::Lokal);
}

std::shared_ptr<ContextMenu> ContextMenuService::GetContextMenu(const UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(ContextMenuProperty);
}

void ContextMenuService::SetzeListenmenue(Listenquelle quelle) {
  {
    // The lock covers only the exchange and is released before Anmelden runs.
    std::lock_guard sperre(Hooks().Sperre);
    Hooks().Liste = std::move(quelle);
  }
  // A list's menu opens through the handlers, also when no other menu was made yet.
  Anmelden();
}

// Walks up the event route and stops at the first element that carries a menu of some kind. A
// ListBox met on the way is only remembered and asked last, so a menu set further up wins over the
// list's own.
ContextMenuService::Fund ContextMenuService::Finde(UIElement* element) {
  ListBox* liste = nullptr;
  Visual* v = element;
  for (std::int32_t n = 0; v && n < HoechsteSchritte; ++n, v = v->RoutenEltern()) {
    // Inside a menu no further context menu is looked for.
    if (dynamic_cast<ContextMenu*>(v)) return {};
    auto* e = dynamic_cast<UIElement*>(v);
    if (!e) continue;
    std::shared_ptr<ContextMenu> menue;
    bool traegt = false;
    if (FlyoutBase::GetContextFlyout(e)) {
      // Flyouts are never shown in this toolkit: the element carries a menu that is none.
      traegt = true;
    } else if ((menue = e->GetValue(ContextMenuProperty))) {
      traegt = true;
    } else if (auto* text = dynamic_cast<ITextmenueZiel*>(e)) {
      traegt = true;
      menue = Textmenue::Von(*text).Menue();
    }
    if (traegt) {
      // A disabled element or one without a usable menu ends the search; menus further up are not
      // used in its place.
      if (!e->IsEnabled() || !menue) return {};
      return {true, e, std::move(menue)};
    }
    if (!liste) liste = dynamic_cast<ListBox*>(e);
  }
  if (liste && liste->IsEnabled()) {
    Listenquelle quelle;
    {
      // The source is copied under the lock and called without it. The mutex is not recursive, so
      // a source that called SetzeListenmenue under the lock would block itself.
      std::lock_guard sperre(Hooks().Sperre);
      quelle = Hooks().Liste;
    }
    if (quelle)
      if (auto menue = quelle(*liste)) return {true, liste, std::move(menue)};
  }
  return {};
}

void ContextMenuService::Oeffne(ContextMenu& menue, UIElement* ziel, PlacementMode art, Point punkt) {
  // An open menu is closed first, since Zeige does nothing while an entry exists. Target,
  // placement and offsets are set before IsOpen because opening reads the target at once.
  if (menue.IsOpen()) menue.SetIsOpen(false);
  menue.SetPlacementTarget(ziel);
  menue.SetPlacement(art);
  const bool absolut = art == PlacementMode::Absolute;
  menue.SetHorizontalOffset(absolut ? punkt.X : 0);
  menue.SetVerticalOffset(absolut ? punkt.Y : 0);
  menue.SetIsOpen(true);
}

namespace {

std::shared_ptr<ContextMenuService::Halten> HaltenVon(UIElement& wurzel, bool anlegen) {
  // One Halten per window root, kept in a property of the root. Only a press creates it; moves and
  // releases ask with anlegen false and do nothing if there was none.
  auto halten = wurzel.GetValue(ContextMenuService::HaltenProperty);
  if (!halten && anlegen) {
    halten = std::make_shared<ContextMenuService::Halten>();
    halten->Selbst = halten;
    wurzel.VarnekObject::SetValue(ContextMenuService::HaltenProperty, halten, Vorrang::Lokal);
  }
  return halten;
}

// Pen counts as touch here; only the mouse is left out.
bool IstBeruehrung(const PointerEventArgs& e) { return e.ZeigerArt() != ZeigerArt::Maus; }

}  // namespace

void ContextMenuService::Anmelden() {
  static const bool einmal = [] {
    const Typ* typ = &Fensterwurzel::KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerReleasedEvent,
        [](UIElement&, PointerEventArgs& e) {
          if (e.GeaenderteTaste() != ZeigerTasten::Rechts || !e.Source()) return;
          Fund f = Finde(e.Source());
          if (!f.Gefunden) return;
          e.SetHandled(true);
          Oeffne(*f.Menue, f.Element, PlacementMode::Absolute, e.Position());
        },
        true);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, [](UIElement& s, KeyEventArgs& e) {
      if (e.Handled()) return;
      const bool menuetaste = e.Key() == Key::Apps && e.Modifikatoren() == ModifierKeys::None;
      const bool umschaltF10 = e.Key() == Key::F10 && e.Modifikatoren() == ModifierKeys::Shift;
      if (!menuetaste && !umschaltF10) return;
      // The search starts at the focused element, not at the event's source, and the menu opens
      // below the element found, as a key has no position.
      EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&s);
      UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
      if (!fokus) return;
      Fund f = Finde(fokus);
      if (!f.Gefunden) return;
      e.SetHandled(true);
      Oeffne(*f.Menue, f.Element, PlacementMode::Bottom, {0, 0});
    });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PreviewPointerPressedEvent,
        [](UIElement& s, PointerEventArgs& e) {
          if (!IstBeruehrung(e) || e.GeaenderteTaste() != ZeigerTasten::Links) return;
          HaltenVon(s, true)->Druck(s, e);
        },
        true);
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PreviewPointerMovedEvent,
        [](UIElement& s, PointerEventArgs& e) {
          if (!IstBeruehrung(e)) return;
          if (auto h = HaltenVon(s, false)) h->Bewegung(e);
        },
        true);
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PreviewPointerReleasedEvent,
        [](UIElement& s, PointerEventArgs& e) {
          if (!IstBeruehrung(e)) return;
          if (auto h = HaltenVon(s, false))
            if (h->Loslassen(e)) e.SetHandled(true);
        },
        true);
    return true;
  }();
  (void)einmal;
}

// --- press and hold -------------------------------------------------------------------------

void ContextMenuService::Halten::Beende() {
  // Inside a tick the manager drops the participant by its answer.
  if (verwaltung_ && !imTakt_)
    if (auto selbst = Selbst.lock()) verwaltung_->EntferneTaktTeilnehmer(selbst);
  // zeigerId_ and geoeffnet_ are left as they are, since Loslassen still needs them after the menu
  // has opened to recognise and swallow the release.
  verwaltung_ = nullptr;
  element_ = nullptr;
  menue_ = nullptr;
  gefangen_ = nullptr;
  gefangenGesehen_ = false;
  aktiv_ = false;
}

void ContextMenuService::Halten::Druck(UIElement& wurzel, const PointerEventArgs& e) {
  // A second pointer during a hold cancels it and starts none of its own, so gestures with two
  // fingers open no menu.
  if (aktiv_ && e.ZeigerId() != zeigerId_) {
    Beende();
    return;
  }
  if (e.ZeigerId() == zeigerId_) {
    geoeffnet_ = false;
    if (aktiv_) Beende();
  }
  Fund f = Finde(e.Source());
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&wurzel);
  if (!f.Gefunden || !eingabe) return;
  verwaltung_ = eingabe;
  element_ = f.Element;
  menue_ = std::move(f.Menue);
  zeigerId_ = e.ZeigerId();
  start_ = e.Position();
  startzeit_ = e.Zeit();
  aktiv_ = true;
  geoeffnet_ = false;
  // Registers for ticks; from now on Takt measures the time, so a finger that lies still and sends
  // no events can open the menu too.
  if (auto selbst = Selbst.lock()) eingabe->MeldeAnimation(selbst);
}

void ContextMenuService::Halten::Bewegung(const PointerEventArgs& e) {
  if (!aktiv_ || e.ZeigerId() != zeigerId_) return;
  const double dx = e.Position().X - start_.X;
  const double dy = e.Position().Y - start_.Y;
  // Compares squares and so needs no root: a move of 3 and 4 gives 25, a distance of 5. A distance
  // of exactly Haltweg still holds.
  if (dx * dx + dy * dy > Haltweg * Haltweg) Beende();
}

bool ContextMenuService::Halten::Loslassen(const PointerEventArgs& e) {
  if (e.ZeigerId() != zeigerId_) return false;
  // Read before it is reset. True means that this pointer opened the menu, and the caller then
  // marks the release as handled so it does not act as a click as well.
  const bool schlucken = geoeffnet_;
  geoeffnet_ = false;
  Beende();
  return schlucken;
}

// The answer says whether ticks go on. While imTakt_ is set, Beende does not remove the
// participant itself; the local struct resets the flag on each way out, also on an exception.
bool ContextMenuService::Halten::Takt(std::int64_t zeit) {
  imTakt_ = true;
  struct Ende {
    bool& b;
    ~Ende() { b = false; }
  } ende{imTakt_};
  if (!aktiv_ || !verwaltung_) {
    Beende();
    return false;
  }
  bool da = false;
  for (std::int32_t i = 0; i < EingabeVerwaltung::Zeigerplaetze; ++i) {
    const Zeigerplatz& p = verwaltung_->Platz(i);
    da = da || (p.Belegt && p.ZeigerId == zeigerId_);
  }
  // The pointer no longer holds a place, so the hold ends even without a release event.
  if (!da) {
    Beende();
    return false;
  }
  UIElement* fang = verwaltung_->Fang(zeigerId_);
  // The first tick notes who has captured the pointer. If that changes later, for instance because
  // a control takes the pointer for dragging, the hold is over.
  if (!gefangenGesehen_) {
    gefangen_ = fang;
    gefangenGesehen_ = true;
  } else if (fang != gefangen_) {
    Beende();
    return false;
  }
  if (zeit - startzeit_ < Haltedauer) return true;
  Oeffnen();
  return aktiv_;
}

void ContextMenuService::Halten::Oeffnen() {
  // Copied first, because Beende clears the members and ends the hold before other code runs.
  UIElement* element = element_;
  const std::shared_ptr<ContextMenu> menue = menue_;
  const Point wo = start_;
  const std::uint32_t id = zeigerId_;
  EingabeVerwaltung* eingabe = verwaltung_;
  Beende();
  // The element must still belong to the same input manager, and it and its visual parents must be
  // visible.
  auto imFenster = [&] {
    if (!element || EingabeVerwaltung::Von(element) != eingabe) return false;
    const Visual* v = element;
    for (std::int32_t n = 0; v && n < HoechsteSchritte; ++n, v = v->VisualParent())
      if (v->Visibility() != Visibility::Visible) return false;
    return true;
  };
  if (!imFenster()) return;
  // Looked up again, as the menu may have been replaced or removed, or the element disabled,
  // during the hold.
  Fund f = Finde(element);
  if (!f.Gefunden || f.Menue != menue) return;
  // Takes the pointer from the element that held it. That may run other code, so the next line
  // checks for a new hold and for the element's place once more.
  if (UIElement* fang = eingabe->Fang(id)) eingabe->GibFrei(fang, id);
  if (aktiv_ || !imFenster()) return;
  // Set before opening, so the release that follows is swallowed by Loslassen.
  geoeffnet_ = true;
  Oeffne(*menue, element, PlacementMode::Absolute, wo);
}

}  // namespace varnek::ui
