#pragma once
// Turns a toolkit menu (a context menu or a tree of menu items) into the plain entries a host
// builds an operating-system menu from, and carries a choice there back to the menu item.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/hosts/NativesMenue.h"

namespace varnek::ui {

class ItemsControl;

namespace Menuebau {

inline constexpr std::int32_t HoechsteIds = 4096;
// Submenus from this depth on come out empty.
inline constexpr std::int32_t HoechsteTiefe = 32;
inline constexpr std::size_t HoechsteTextlaenge = 256;

struct Zerlegt {
  std::u16string Markiert;
  std::u16string Klar;
  bool HatTaste = false;
  char16_t Taste = 0;
};

// "_" before a letter or digit marks the access key (the first mark only), "__" is one literal
// underscore, any other "_" disappears; the plain text stops at 256 characters.
Zerlegt Zerlege(std::u16string_view beschriftung);
// The conversion of one menu (a ContextMenu or a MenuItem); none gives the shared empty list.
std::shared_ptr<const NativesMenue> Aus(ItemsControl* menue);
// One level, ids from the shared counter (which stops past 4096).
std::vector<NativerMenueeintrag> Ebene(ItemsControl& menue, std::int32_t tiefe, std::int32_t& zaehler);

}  // namespace Menuebau

}  // namespace varnek::ui
