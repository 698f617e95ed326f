/*
 * Gives a window its menu bar keys: F10 or a lone press of Alt toggles the menu mode, and Alt with
 * a character presses an access key of the main menu. The first bar built registers the handlers
 * on Fensterwurzel, and they look the main menu up again when a key needs it instead of holding a
 * pointer. Whether Alt is still alone is a flag per thread, kept by the preview handlers and used
 * up when Alt comes up.
 */
#include "ui/controls/more/Menu.h"

#include <deque>

#include "basis/Fadeneigen.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {

namespace {

struct Altzustand {
  // True from the first key-down of Alt until a repeat, another key, a pointer press or the
  // release of Alt ends it.
  bool Allein = false;
};

bool& Allein() { return basis::Fadeneigen<Altzustand>().Allein; }

bool IstAlt(Key k) { return k == Key::LeftAlt || k == Key::RightAlt; }

// Breadth first through a queue, so a bar near the root wins over one nested deeper. A
// Fensterwurzel is searched from its content, anything else from itself; an empty window gives
// null. A menu that fails `passt` is still searched below.
template <typename Passt>
Menu* SucheMenue(UIElement* wurzel, Passt&& passt) {
  auto* w = dynamic_cast<Fensterwurzel*>(wurzel);
  Visual* start = w ? w->Inhalt() : wurzel;
  if (!start) return nullptr;
  std::deque<Visual*> offen{start};
  for (std::int32_t n = 0; !offen.empty() && n < Menu::HoechsteSuche; ++n) {
    Visual* v = offen.front();
    offen.pop_front();
    // A hidden element drops out with its whole subtree, but still uses up one step of
    // HoechsteSuche.
    if (v->Visibility() != Visibility::Visible) continue;
    if (auto* m = dynamic_cast<Menu*>(v); m && passt(*m)) return m;
    for (std::int32_t i = 0; i < v->KinderZahl(); ++i)
      if (Visual* k = v->GetVisualChild(i)) offen.push_back(k);
  }
  return nullptr;
}

void RegistriereFensterhandler() {
  static const bool einmal = [] {
    const Typ* typ = &Fensterwurzel::KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(
        typ, UIElement::PreviewKeyDownEvent,
        [](UIElement& s, KeyEventArgs& e) {
          if (IstAlt(e.Key())) {
            // A repeated key-down clears the flag, so holding Alt until it repeats does not toggle
            // the menu on release.
            Allein() = !e.Wiederholung();
            return;
          }
          // Cleared before the Handled test: a key that was handled elsewhere must still end the
          // lone press, or letting go of Alt after it would toggle the menu.
          Allein() = false;
          if (e.Handled()) return;
          if (e.Key() == Key::F10 && e.Modifikatoren() == ModifierKeys::None) {
            // The result is true only when the menu was closed, so an F10 that moves the focus
            // into the bar travels on unhandled.
            e.SetHandled(Menu::UmschaltenMenuemodus(&s));
            return;
          }
          if (e.Modifikatoren() == ModifierKeys::Alt)
            if (const char16_t c = MenuItem::Zeichen(e.Key()))
              if (Menu* haupt = Menu::Hauptmenue(&s))
                if (MenuItem::ZugriffstasteDruecken(*haupt, c)) e.SetHandled(true);
        },
        true);
    EventManager::RegisterClassHandler<KeyEventArgs>(
        typ, UIElement::PreviewKeyUpEvent,
        [](UIElement& s, KeyEventArgs& e) {
          if (!IstAlt(e.Key()) || !Allein()) return;
          // Cleared before toggling: with both Alt keys down, the first release toggles and the
          // second finds the flag down.
          Allein() = false;
          if (Menu::UmschaltenMenuemodus(&s)) e.SetHandled(true);
        },
        true);
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PreviewPointerPressedEvent, [](UIElement&, PointerEventArgs&) { Allein() = false; }, true);
    EventManager::RegisterClassHandler<TextInputEventArgs>(
        typ, UIElement::PreviewTextInputEvent, [](UIElement& s, TextInputEventArgs& e) {
          if (e.Handled() || e.Modifikatoren() != ModifierKeys::Alt) return;
          if (const char16_t c = MenuItem::ZeichenAusText(e.Zeichen()))
            if (Menu* haupt = Menu::Hauptmenue(&s))
              if (MenuItem::ZugriffstasteDruecken(*haupt, c)) e.SetHandled(true);
        });
    return true;
  }();
  (void)einmal;
}

const bool klassen = [] {
  ItemsControl::ItemsPanelProperty->OverrideMetadata(&Menu::KlassenTyp(), std::make_shared<ItemsPanelTemplate>([] {
    auto p = FrameworkElement::Neu<StackPanel>();
    p->SetOrientation(Orientation::Horizontal);
    return std::shared_ptr<Panel>(p);
  }));
  return true;
}();

}  // namespace

// Holds the menu by a plain pointer that ~Menu clears, so a binding that still shares this object
// afterwards calls into nothing.
class Menu::Vertreter final : public ISystemmenue {
public:
  explicit Vertreter(Menu* menue) : menue_(menue) {}
  void AlsSystemmenue(bool gezeigt) override {
    if (menue_) menue_->AlsSystemmenue(gezeigt);
  }
  Menu* menue_;
};

Menu::Menu() : vertreter_(std::make_shared<Vertreter>(this)) {
  (void)klassen;
  RegistriereFensterhandler();
  InstalliereSuche();
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Menueleiste);
}

Menu::~Menu() { static_cast<Vertreter&>(*vertreter_).menue_ = nullptr; }

void Menu::AlsSystemmenue(bool) {}

void Menu::InstalliereSuche() {
  static const bool einmal = [] {
    ISystemmenue::SetzeSuche([](UIElement& wurzel) -> std::shared_ptr<ISystemmenue> {
      Menu* m = Systemmenue(&wurzel);
      return m ? m->vertreter_ : nullptr;
    });
    return true;
  }();
  (void)einmal;
}

bool Menu::AltAllein() { return Allein(); }

Menu* Menu::Systemmenue(UIElement* wurzel) {
  return SucheMenue(wurzel, [](Menu& m) { return m.Systemleiste() && m.IsMainMenu(); });
}

Menu* Menu::Hauptmenue(UIElement* wurzel) {
  return SucheMenue(wurzel, [](Menu& m) { return m.IsMainMenu(); });
}

bool Menu::UmschaltenMenuemodus(UIElement* wurzel) {
  // Without a main menu nothing changes and the key stays unhandled.
  Menu* haupt = Hauptmenue(wurzel);
  if (!haupt) return false;
  if (haupt->HatFokus()) {
    haupt->SchliesseAlle(true);
    return true;
  }
  // The menu mode: the bar's first entry takes the focus.
  MenuItem::FokussiereErsten(*haupt);
  return false;
}

std::shared_ptr<ControlTemplate> Menu::StandardVorlage() const {
  // Built on the first call and shared by later ones; what differs between menus comes in through
  // the bindings.
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Menu>([](Menu&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = FrameworkElement::Neu<Border>();
        k.Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
        rand->SetChild(ItemsControl::ElementPanel(&k));
        return rand;
      });
  return vorlage;
}

}  // namespace varnek::ui
