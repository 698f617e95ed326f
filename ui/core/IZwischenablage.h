#pragma once
// The clipboard text service that host windows implement and text controls use through the
// window's input manager.
#include <optional>
#include <string>

namespace varnek::ui {

class IZwischenablage {
public:
  virtual ~IZwischenablage() = default;
  virtual std::optional<std::u16string> LeseText() = 0;
  // True when the clipboard now holds the text.
  virtual bool SchreibeText(const std::u16string& text) = 0;
};

}  // namespace varnek::ui
