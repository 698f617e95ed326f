#pragma once
// The items control that hosts menu entries. Each UI thread keeps the menus that are open or
// have an open submenu; a press anywhere else in their window closes them, and that press
// does nothing more.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/base/ItemsControl.h"

namespace varnek::ui {

class MenuItem;

class MenuBase : public ItemsControl {
public:
  VARNEK_TYP(MenuBase, ItemsControl)
  static constexpr std::int32_t HoechsteSchritte = 1024;

  MenuBase();
  ~MenuBase() override;

  // Closes every submenu and leaves the registry; with `fokusZurueck`, a menu that holds the
  // focus hands it back.
  virtual void SchliesseAlle(bool fokusZurueck);
  // Whether the window's focused element is the menu or lies in its focus scope.
  bool HatFokus() const;
  static bool Enthaelt(const MenuBase* menue, const Visual* element);

  // The open-menu registry of this thread; entries leave it when they die.
  static void Angemeldet(MenuBase* menue);
  static void Abmelden(MenuBase* menue);
  static void PruefeAnmeldung(MenuBase* menue);
  static const std::vector<MenuBase*>& Angemeldete();

  // The root of a menu tree that closes as a whole (the context menu).
  virtual bool IstWurzelmenue() const { return false; }
  virtual bool WurzelOffen() const { return false; }
  virtual void SchliesseWurzel() {}

  // The menu items among the entries, in order (separators and missing containers skipped).
  static std::vector<MenuItem*> KinderFolge(ItemsControl& besitzer);

protected:
  bool IsItemItsOwnContainerOverride(const Objekt& element) override;
  std::shared_ptr<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const Objekt& element) override;
};

}  // namespace varnek::ui
