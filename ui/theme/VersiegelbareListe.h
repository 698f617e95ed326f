#pragma once
// The list behind every collection of a style and of a trigger: open while the style is being
// built, sealed for good once the style (or a style based on it) is first used. Reading is
// always allowed; the flag is published with release, so a thread that sees it sealed sees the
// finished list.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::ui {

class Style;
class Trigger;
class EventTrigger;

template <typename T>
class VersiegelbareListe {
public:
  using Element = std::shared_ptr<T>;

  VersiegelbareListe() = default;
  VersiegelbareListe(const VersiegelbareListe&) = delete;
  VersiegelbareListe& operator=(const VersiegelbareListe&) = delete;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(eintraege_.size()); }
  bool IstLeer() const noexcept { return eintraege_.empty(); }
  const Element& operator[](std::int32_t index) const {
    if (index < 0 || index >= Count()) throw basis::BereichFehler("index");
    return eintraege_[static_cast<std::size_t>(index)];
  }
  auto begin() const noexcept { return eintraege_.cbegin(); }
  auto end() const noexcept { return eintraege_.cend(); }

  void Add(Element item) { Insert(Count(), std::move(item)); }
  void Insert(std::int32_t index, Element item) {
    PruefeOffen();
    if (!item) throw basis::ArgumentNullFehler("item");
    if (index < 0 || index > Count()) throw basis::BereichFehler("index");
    eintraege_.insert(eintraege_.begin() + index, std::move(item));
  }
  void RemoveAt(std::int32_t index) {
    PruefeOffen();
    if (index < 0 || index >= Count()) throw basis::BereichFehler("index");
    eintraege_.erase(eintraege_.begin() + index);
  }
  // The first occurrence; false when the item is not in the list.
  bool Remove(const T* item) {
    PruefeOffen();
    for (auto i = eintraege_.begin(); i != eintraege_.end(); ++i)
      if (i->get() == item) {
        eintraege_.erase(i);
        return true;
      }
    return false;
  }
  void Clear() {
    PruefeOffen();
    eintraege_.clear();
  }

  bool IstVersiegelt() const noexcept { return versiegelt_.load(std::memory_order_acquire); }
  void PruefeOffen() const {
    if (IstVersiegelt())
      throw basis::OperationFehler("Ein angewendeter Style ist versiegelt und kann nicht mehr geändert werden.");
  }

private:
  friend class Style;
  friend class Trigger;
  friend class EventTrigger;
  void Versiegle() noexcept { versiegelt_.store(true, std::memory_order_release); }

  std::vector<Element> eintraege_;
  std::atomic<bool> versiegelt_{false};
};

}  // namespace varnek::ui
