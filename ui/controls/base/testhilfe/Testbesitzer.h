#pragma once
// Tests only: an items owner of a virtualising panel with numbered items and rows whose height
// a function gives, counting the containers it makes, prepares and clears.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/controls/base/IElementeBesitzer.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui::test {

class Zeile : public FrameworkElement {
public:
  VARNEK_TYP(Zeile, FrameworkElement)

  Objekt Element;
  std::int32_t Index = -1;
  double Hoehe = 20;
  double Breite = 100;

protected:
  Size MeasureOverride(Size) override { return {Breite, Hoehe}; }
};

class Testbesitzer : public IElementeBesitzer {
public:
  std::int32_t Anzahl = 0;
  // The row's height; none: 20.
  std::function<double(std::int32_t)> HoeheVon;
  // The item at an index; none: the index as a number.
  std::function<Objekt(std::int32_t)> ElementVon;

  // Items that are their own containers.
  std::vector<std::shared_ptr<UIElement>> Eigene;

  std::int32_t Neue = 0;
  std::int32_t Bereitet = 0;
  std::int32_t Geraeumt = 0;

  std::int32_t AnzeigeAnzahl() const override { return Anzahl; }
  Objekt LiesElement(std::int32_t index) override {
    return ElementVon ? ElementVon(index) : Objekt(static_cast<double>(index));
  }
  bool IsItemItsOwnContainerOverride(const Objekt& element) override { return element.IstElement(); }
  std::shared_ptr<UIElement> NeuerContainer() override {
    ++Neue;
    auto z = std::make_shared<Zeile>();
    z->SetUseLayoutRounding(false);
    return z;
  }
  void Bereite(UIElement& container, const Objekt& element, std::int32_t index) override {
    ++Bereitet;
    if (auto* z = dynamic_cast<Zeile*>(&container)) {
      z->Element = element;
      z->Index = index;
      const double h = HoeheVon ? HoeheVon(index) : 20;
      if (h != z->Hoehe) {
        z->Hoehe = h;
        z->InvalidateMeasure();
      }
    }
  }
  void Raeume(UIElement& container) override {
    ++Geraeumt;
    if (auto* z = dynamic_cast<Zeile*>(&container)) {
      z->Element = nullptr;
      z->Index = -1;
    }
  }
  Objekt ElementDesContainers(UIElement& container) const override {
    if (auto* z = dynamic_cast<Zeile*>(&container)) return z->Element;
    for (const auto& e : Eigene)
      if (e.get() == &container) return Objekt(e);
    return nullptr;
  }
};

}  // namespace varnek::ui::test
