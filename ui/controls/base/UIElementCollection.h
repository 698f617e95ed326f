#pragma once
// The public view of a panel's children: it keeps no list of its own and reads the panel's
// visual children, among which plain visuals may sit.
#include <cstdint>
#include <iterator>
#include <memory>

#include "ui/core/UIElement.h"

namespace varnek::ui {

class Panel;

class UIElementCollection {
public:
  // Walks a snapshot taken at the start; plain visuals are passed over.
  class Aufzaehler {
  public:
    using value_type = UIElement*;
    using difference_type = std::ptrdiff_t;

    explicit Aufzaehler(VisualStand stand) : stand_(std::move(stand)) {}
    bool MoveNext();
    UIElement* Current() const noexcept { return aktuell_; }
    void Dispose() noexcept { stand_.Dispose(); }

    UIElement* operator*() const noexcept { return aktuell_; }
    Aufzaehler& operator++() {
      MoveNext();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const noexcept { return aktuell_ == nullptr; }

  private:
    VisualStand stand_;
    std::int32_t position_ = -1;
    UIElement* aktuell_ = nullptr;
  };

  explicit UIElementCollection(Panel& panel) noexcept : panel_(panel) {}
  UIElementCollection(const UIElementCollection&) = delete;
  UIElementCollection& operator=(const UIElementCollection&) = delete;

  std::int32_t Count() const noexcept;
  UIElement* operator[](std::int32_t index) const;
  void Add(std::shared_ptr<UIElement> kind);
  void Insert(std::int32_t index, std::shared_ptr<UIElement> kind);
  bool Remove(UIElement* kind);
  void RemoveAt(std::int32_t index);
  std::int32_t IndexOf(const UIElement* kind) const noexcept;
  void Clear();

  Aufzaehler GetEnumerator() const;
  Aufzaehler begin() const {
    Aufzaehler a = GetEnumerator();
    a.MoveNext();
    return a;
  }
  std::default_sentinel_t end() const noexcept { return {}; }

private:
  Panel& panel_;
};

}  // namespace varnek::ui
