#pragma once
// The menu bar: entries side by side, the window-wide Alt and F10 handling, and the searches
// for a window's main menu and system bar. No window of this toolkit carries one, so both
// searches find nothing and the keys fall through.
#include <cstdint>
#include <memory>

#include "ui/controls/more/MenuBase.h"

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

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
};

}  // namespace varnek::ui
