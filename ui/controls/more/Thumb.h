#pragma once
// Turns a left-button press, the moves and the release into three events; it holds the pointer
// for the whole drag and reports offsets from the press, so rounding never accumulates.
#include <cstdint>
#include <memory>

#include "ui/controls/base/Control.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/RoutedEvent.h"

namespace varnek::ui {

class ZiehArgs : public RoutedEventArgs {
public:
  ZiehArgs(const ui::RoutedEvent* ereignis, double horizontal, double vertikal, bool abgebrochen = false)
      : RoutedEventArgs(ereignis), HorizontalChange(horizontal), VerticalChange(vertikal), Canceled(abgebrochen) {}
  double HorizontalChange;
  double VerticalChange;
  bool Canceled;
};

class Thumb : public Control {
public:
  VARNEK_TYP(Thumb, Control)

  static RoutedEventVon<ZiehArgs>* const DragStartedEvent;
  static RoutedEventVon<ZiehArgs>* const DragDeltaEvent;
  static RoutedEventVon<ZiehArgs>* const DragCompletedEvent;

  static inline const VarnekPropertyKey<bool> IsDraggingPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<Thumb>("IsDragging", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsDraggingProperty = IsDraggingPropertyKey.Eigenschaft();

  Thumb();

  bool IsDragging() const { return GetValue(IsDraggingProperty); }
  // Ends a running drag as cancelled.
  void CancelDrag();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void Bewegt(UIElement& s, PointerEventArgs& e);
  static void Losgelassen(UIElement& s, PointerEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  void Beende(double dx, double dy, bool abgebrochen);

  bool zieht_ = false;
  std::uint32_t zeiger_ = 0;
  Point druck_{};
  std::shared_ptr<ZiehArgs> delta_;
};

}  // namespace varnek::ui
