#pragma once
// A toggle button shown as a switch: a pill with a sliding knob and an on or off caption. Its
// own template is used unless a style sets another.
#include <memory>

#include "ui/controls/base/PinselPuffer.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/base/Uebergang.h"

namespace varnek::ui {

class ToggleSwitch : public ToggleButton {
public:
  VARNEK_TYP(ToggleSwitch, ToggleButton)

  static inline VarnekProperty<Objekt>* const OnContentProperty =
      VarnekProperty<Objekt>::Register<ToggleSwitch>("OnContent", PropertyMetadata<Objekt>(Objekt{}));
  static inline VarnekProperty<Objekt>* const OffContentProperty =
      VarnekProperty<Objekt>::Register<ToggleSwitch>("OffContent", PropertyMetadata<Objekt>(Objekt{}));

  ToggleSwitch();

  Objekt OnContent() const { return GetValue(OnContentProperty); }
  void SetOnContent(Objekt v) { SetValue(OnContentProperty, std::move(v)); }
  Objekt OffContent() const { return GetValue(OffContentProperty); }
  void SetOffContent(Objekt v) { SetValue(OffContentProperty, std::move(v)); }

  // The knob's move: 167 ms, eased by 1 − (1 − t)³.
  static const Uebergang<Thickness>& Knopfweg();
  static const Pinsel& AusPinsel();
  static const Pinsel& WeissPinsel();
  // The class's own template: the pill "PART_Pille", the knob "PART_Knopf", the caption
  // "PART_Inhalt".
  static std::shared_ptr<ControlTemplate> EigeneVorlage();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override { return EigeneVorlage(); }
};

}  // namespace varnek::ui
