#pragma once
// The menu bar: entries side by side, the window-wide Alt and F10 handling, and the searches
// for a window's main menu and system bar. No window of this toolkit carries one, so both
// searches find nothing and the keys fall through.
#include <cstdint>
#include <memory>

#include "ui/controls/more/MenuBase.h"
#include "ui/hosts/ISystemmenue.h"

namespace varnek::ui {

class Menu : public MenuBase {
public:
  VARNEK_TYP(Menu, MenuBase)
  static constexpr std::int32_t HoechsteSuche = 100'000;

private:
  static void LeisteRueckruf(VarnekObject& o, const bool&, const bool&) { static_cast<Menu&>(o).InvalidateMeasure(); }

public:
  static inline VarnekProperty<bool>* const IsMainMenuProperty =
      VarnekProperty<bool>::Register<Menu>("IsMainMenu", PropertyMetadata<bool>(true));
  static inline VarnekProperty<bool>* const SystemleisteProperty =
      VarnekProperty<bool>::Register<Menu>("Systemleiste", PropertyMetadata<bool>(true).MitGeaendert(&LeisteRueckruf));

  Menu();
  ~Menu() override;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  bool IsMainMenu() const { return GetValue(IsMainMenuProperty); }
  void SetIsMainMenu(bool v) { SetValue(IsMainMenuProperty, v); }
  bool Systemleiste() const { return GetValue(SystemleisteProperty); }
  void SetSystemleiste(bool v) { SetValue(SystemleisteProperty, v); }

  // The window's system bar and main menu: menu bars marked so, found breadth first among the
  // shown elements of the content.
  static Menu* Systemmenue(UIElement* wurzel);
  static Menu* Hauptmenue(UIElement* wurzel);
  // True when the main menu held the focus and closed.
  static bool UmschaltenMenuemodus(UIElement* wurzel);
  // Alt was pressed alone so far (per UI thread).
  static bool AltAllein();

  // Told when it becomes, or stops being, the window's shown system menu; no menu bar of this
  // toolkit acts on it.
  void AlsSystemmenue(bool gezeigt);
  // What a window binding holds of this menu as its system menu: one object per menu, safe to
  // call after the menu is gone.
  const std::shared_ptr<ISystemmenue>& Systemvertreter() const noexcept { return vertreter_; }
  // Makes Systemmenue the process's system-menu search; the first menu bar does it, since a
  // tree without one has no system menu anyway.
  static void InstalliereSuche();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  class Vertreter;
  std::shared_ptr<ISystemmenue> vertreter_;
};

}  // namespace varnek::ui
