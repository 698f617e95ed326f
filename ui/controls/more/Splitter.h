#pragma once
// A draggable divider that resizes the element just before it in its panel: a splitter docked
// left or right (or taller than wide) moves sideways, one docked top or bottom moves up and
// down. The element keeps at least MinSize, the room after the splitter at least MinExtra.
#include <cmath>

#include "ui/controls/more/Thumb.h"

namespace varnek::ui {

class Splitter : public Thumb {
public:
  VARNEK_TYP(Splitter, Thumb)

private:
  static bool IstMass(const double& v) { return std::isfinite(v) && v >= 0; }

public:
  static constexpr double HoechsteBreite = 1000;
  static inline VarnekProperty<double>* const SplitterWidthProperty = VarnekProperty<double>::Register<Splitter>(
      "SplitterWidth", PropertyMetadata<double>(3.0)
                           .MitPruefe([](const double& v) { return IstMass(v) && v <= HoechsteBreite; })
                           .MitGeaendert([](VarnekObject& o, const double&, const double&) {
                             static_cast<UIElement&>(o).InvalidateMeasure();
                           }));
  static inline VarnekProperty<double>* const MinSizeProperty =
      VarnekProperty<double>::Register<Splitter>("MinSize", PropertyMetadata<double>(25.0).MitPruefe(&IstMass));
  static inline VarnekProperty<double>* const MinExtraProperty =
      VarnekProperty<double>::Register<Splitter>("MinExtra", PropertyMetadata<double>(25.0).MitPruefe(&IstMass));
  static inline VarnekProperty<double>* const KeyboardIncrementProperty = VarnekProperty<double>::Register<Splitter>(
      "KeyboardIncrement",
      PropertyMetadata<double>(10.0).MitPruefe([](const double& v) { return std::isfinite(v) && v > 0; }));

  Splitter();

  double SplitterWidth() const { return GetValue(SplitterWidthProperty); }
  void SetSplitterWidth(double v) { SetValue(SplitterWidthProperty, v); }
  double MinSize() const { return GetValue(MinSizeProperty); }
  void SetMinSize(double v) { SetValue(MinSizeProperty, v); }
  double MinExtra() const { return GetValue(MinExtraProperty); }
  void SetMinExtra(double v) { SetValue(MinExtraProperty, v); }
  double KeyboardIncrement() const { return GetValue(KeyboardIncrementProperty); }
  void SetKeyboardIncrement(double v) { SetValue(KeyboardIncrementProperty, v); }

  // Whether the splitter moves sideways (it divides columns).
  bool Seitwaerts() const;
  // The element it resizes, or none.
  FrameworkElement* Ziel() const;
  // Moves the boundary by the amount within the limits; false when nothing moved.
  bool Verschiebe(double betrag);

protected:
  Size MeasureOverride(Size verfuegbar) override;

private:
  static void ZiehenBeginnt(UIElement& s, ZiehArgs& e);
  static void Gezogen(UIElement& s, ZiehArgs& e);
  static void ZiehenEndet(UIElement& s, ZiehArgs& e);
  static void TasteGedrueckt(UIElement& s, KeyEventArgs& e);
  static void ZeigerTrittEin(UIElement& s, PointerEventArgs& e);

  double start_ = 0;
};

}  // namespace varnek::ui
