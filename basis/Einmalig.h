#pragma once
// A value built once on first use while other threads wait. A failure while building is
// remembered and raised again on every later use (std::call_once would retry instead).
#include <exception>
#include <functional>
#include <mutex>
#include <optional>

namespace varnek::basis {

template <typename T>
class Einmalig {
public:
  explicit Einmalig(std::function<T()> bauen) : bauen_(std::move(bauen)) {}
  Einmalig(const Einmalig&) = delete;
  Einmalig& operator=(const Einmalig&) = delete;

  const T& Wert() const {
    std::call_once(einmal_, [this] {
      try {
        wert_.emplace(bauen_());
      } catch (...) {
        fehler_ = std::current_exception();
      }
    });
    if (fehler_) std::rethrow_exception(fehler_);
    return *wert_;
  }

private:
  std::function<T()> bauen_;
  mutable std::once_flag einmal_;
  mutable std::optional<T> wert_;
  mutable std::exception_ptr fehler_;
};

}  // namespace varnek::basis
