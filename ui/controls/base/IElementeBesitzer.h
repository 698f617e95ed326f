#pragma once
// What a virtualising panel needs of the items control it hosts items for: the items, their
// containers, and the preparing and clearing of a container.
#include <cstdint>
#include <memory>

#include "ui/controls/base/Objekt.h"

namespace varnek::ui {

class UIElement;

class IElementeBesitzer {
public:
  virtual std::int32_t AnzeigeAnzahl() const = 0;
  virtual Objekt LiesElement(std::int32_t index) = 0;
  virtual bool IsItemItsOwnContainerOverride(const Objekt& element) = 0;
  virtual std::shared_ptr<UIElement> NeuerContainer() = 0;
  virtual void Bereite(UIElement& container, const Objekt& element, std::int32_t index) = 0;
  virtual void Raeume(UIElement& container) = 0;
  // The item a generated container shows; an item that is its own container is its own item.
  virtual Objekt ElementDesContainers(UIElement& container) const = 0;

protected:
  ~IElementeBesitzer() = default;
};

}  // namespace varnek::ui
