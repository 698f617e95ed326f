#pragma once
// Tests only: the text of the `T` that `f` throws, for comparing with the expected message.
// Nothing thrown gives "kein Fehler", another exception "andere Ausnahme: " and its text, so
// that a table can hold rows that must pass beside rows that must fail.
#include <exception>
#include <string>
#include <type_traits>

namespace varnek::basis::test {

template <typename T, typename F>
std::string ErwarteFehler(F&& f) {
  if constexpr (std::is_same_v<T, std::exception>) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
  } else {
    try {
      f();
    } catch (const T& e) {
      return e.what();
    } catch (const std::exception& e) {
      return std::string("andere Ausnahme: ") + e.what();
    }
  }
  return "kein Fehler";
}

}  // namespace varnek::basis::test
