#include "ui/hosts/windows/WindowsSystemtasten.h"

namespace varnek::ui {

namespace {

// Linux has no system keys to take from the desktop.
class OhneHaken final : public WindowsSystemtasten::IHaken {
public:
  bool Haken(WindowsSystemtasten::Rueckruf) override { return false; }
  void Loese() override {}
};

}  // namespace

std::unique_ptr<WindowsSystemtasten::IHaken> WindowsSystemtasten::EchterHaken() {
  return std::make_unique<OhneHaken>();
}

}  // namespace varnek::ui
