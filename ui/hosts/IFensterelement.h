#pragma once
// What the window connection reads of the window element it shows. The toolkit's Window
// element (a later library) implements it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/graphics/Point.h"

namespace varnek::ui {

class NativesMenue;

class IFensterelement {
public:
  virtual ~IFensterelement() = default;

  virtual std::optional<std::u16string> Title() const = 0;
  // The wanted client size in device-independent units.
  virtual Size Wunschgroesse() const = 0;
  virtual bool ShowInTaskbar() const = 0;
  virtual bool Topmost() const = 0;
  // 0 SingleBorderWindow, 1 None.
  virtual std::int32_t WindowStyle() const = 0;
  virtual bool ShowActivated() const = 0;
  // The current system menu as native entries; none when the window has none.
  virtual std::shared_ptr<const NativesMenue> NativesSystemmenue() const = 0;
};

}  // namespace varnek::ui
