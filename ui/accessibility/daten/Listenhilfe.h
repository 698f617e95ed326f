#pragma once
// Helpers of the list peers. The scroll provider of a list (Bildlauf) comes with those peers.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace varnek::ui {

class UIElement;

namespace Listenhilfe {

// The name of a header: a text as it is, an element by its peer's name, anything else "".
std::u16string Kopfname(std::u16string_view text);
std::u16string Kopfname(UIElement* element);
template <typename T>
requires std::is_base_of_v<UIElement, T> std::u16string Kopfname(const std::shared_ptr<T>& element) {
  return Kopfname(static_cast<UIElement*>(element.get()));
}
template <typename T>
requires(!std::is_convertible_v<const T&, std::u16string_view> &&
         !std::is_convertible_v<const T&, UIElement*>) std::u16string Kopfname(const T&) {
  return u"";
}

}  // namespace Listenhilfe

}  // namespace varnek::ui
