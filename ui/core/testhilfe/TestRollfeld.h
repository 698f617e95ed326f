#pragma once
// For tests: a panel that places its children at fixed rectangles, and a scroll element that
// keeps its content in a scroll layer the way the scroll viewer does.
#include <memory>
#include <utility>
#include <vector>

#include "ui/core/FrameworkElement.h"
#include "ui/core/Verschiebeebene.h"

namespace varnek::ui::test {

class Leinwand : public FrameworkElement {
public:
  VARNEK_TYP(Leinwand, FrameworkElement)

  template <typename T>
  std::shared_ptr<T> Setze(std::shared_ptr<T> kind, const Rect& lage) {
    plaetze_.push_back({kind.get(), lage});
    AddVisualChild(kind);
    return kind;
  }
  void Verschiebe(const UIElement* kind, const Rect& lage) {
    for (auto& p : plaetze_)
      if (p.first == kind) p.second = lage;
    InvalidateArrange();
  }

protected:
  Size MeasureOverride(Size verfuegbar) override {
    for (auto& p : plaetze_) p.first->Measure({p.second.Width, p.second.Height});
    return {std::isfinite(verfuegbar.Width) ? verfuegbar.Width : 0,
            std::isfinite(verfuegbar.Height) ? verfuegbar.Height : 0};
  }
  Size ArrangeOverride(Size endgroesse) override {
    for (auto& p : plaetze_) p.first->Arrange(p.second);
    return endgroesse;
  }
  void KindEntfernt(Visual& kind) override {
    std::erase_if(plaetze_, [&](const auto& p) { return p.first == &kind; });
    FrameworkElement::KindEntfernt(kind);
  }

private:
  std::vector<std::pair<UIElement*, Rect>> plaetze_;
};

// Shows its content of the given size moved by the scroll offset, clipped to its own area. The
// first scroll creates the layer.
class Rollfeld : public FrameworkElement, public IEbenentraeger {
public:
  VARNEK_TYP(Rollfeld, FrameworkElement)

  Rollfeld() : IEbenentraeger(this) { SetClipToBounds(true); }

  void SetzeInhalt(std::shared_ptr<UIElement> inhalt, Size groesse) {
    if (inhalt_) RemoveVisualChild(inhalt_.get());
    VerwirfEbene();
    inhalt_ = std::move(inhalt);
    inhaltsgroesse_ = groesse;
    versatz_ = {};
    if (inhalt_) AddVisualChild(inhalt_);
    InvalidateMeasure();
  }
  void ScrolleZu(Point versatz) {
    if (versatz == versatz_) return;
    versatz_ = versatz;
    if (inhalt_) ErzeugeEbene();
    InvalidateArrange();
  }
  const Point& Versatz() const noexcept { return versatz_; }
  UIElement* Inhalt() const noexcept { return inhalt_.get(); }
  void Verwirf() { VerwirfEbene(); }

  bool Moeglich = true;

  IEbenentraeger* Ebenentraeger() noexcept override { return this; }
  Visual* EbenenInhalt() const override { return inhalt_.get(); }
  Point EbenenUrsprung() const override {
    if (!inhalt_) return {};
    const Matrix m = inhalt_->LokalZuEltern();
    return {m.OffsetX, m.OffsetY};
  }
  bool EbeneMoeglich() const override { return Moeglich; }
  bool OrdnetInhaltAn() const override { return ordnet_; }

protected:
  Size MeasureOverride(Size verfuegbar) override {
    if (inhalt_) inhalt_->Measure(inhaltsgroesse_);
    return {std::isfinite(verfuegbar.Width) ? verfuegbar.Width : 0,
            std::isfinite(verfuegbar.Height) ? verfuegbar.Height : 0};
  }
  Size ArrangeOverride(Size endgroesse) override {
    if (inhalt_) {
      ordnet_ = true;
      struct Ende {
        bool& b;
        ~Ende() { b = false; }
      } ende{ordnet_};
      inhalt_->Arrange({-versatz_.X, -versatz_.Y, inhaltsgroesse_.Width, inhaltsgroesse_.Height});
    }
    return endgroesse;
  }

private:
  std::shared_ptr<UIElement> inhalt_;
  Size inhaltsgroesse_{};
  Point versatz_{};
  bool ordnet_ = false;
};

}  // namespace varnek::ui::test
