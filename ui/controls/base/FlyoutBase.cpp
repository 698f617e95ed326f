#include "ui/controls/base/FlyoutBase.h"

#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

void FlyoutBase::ZeigeBei(FrameworkElement& ziel) {
  if (ziel_ == &ziel) return;
  if (ziel_) Verberge();
  ziel_ = &ziel;
  OnZeigen(ziel);
}

void FlyoutBase::Verberge() {
  if (!ziel_) return;
  ziel_ = nullptr;
  OnVerbergen();
  geschlossen_.Ausloesen();
}

}  // namespace varnek::ui
