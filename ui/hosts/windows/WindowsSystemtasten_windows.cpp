#include <windows.h>

#include "ui/hosts/windows/WindowsSystemtasten.h"

#include <exception>

#include "basis/Fadeneigen.h"
#include "ui/hosts/windows/WindowsFenster.h"

namespace varnek::ui {

namespace {

class Systemhaken;

// The system calls the hook procedure on the thread that installed the hook, with no way to
// pass it an object: the callback waits in the thread's slot.
struct Platz {
  const Systemhaken* besitzer = nullptr;
  WindowsSystemtasten::Rueckruf rueckruf;
};
Platz& DieserPlatz() { return basis::Fadeneigen<Platz>(); }

LRESULT CALLBACK Hakenprozedur(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && DieserPlatz().rueckruf && lParam) {
    const auto* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    try {
      // A copy: the callback may remove the hook and with it the slot's contents.
      const WindowsSystemtasten::Rueckruf rueckruf = DieserPlatz().rueckruf;
      if (rueckruf(static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(k->vkCode),
                   static_cast<std::int32_t>(k->scanCode), static_cast<std::int32_t>(k->flags)))
        return 1;
    } catch (...) {
      WindowsFenster::MerkeAusnahme(std::current_exception());
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class Systemhaken final : public WindowsSystemtasten::IHaken {
public:
  ~Systemhaken() override { Loese(); }

  bool Haken(WindowsSystemtasten::Rueckruf rueckruf) override {
    if (griff_) return true;
    DieserPlatz() = Platz{this, std::move(rueckruf)};
    griff_ = SetWindowsHookExW(WH_KEYBOARD_LL, &Hakenprozedur, GetModuleHandleW(nullptr), 0);
    if (!griff_ && DieserPlatz().besitzer == this) DieserPlatz() = Platz{};
    return griff_ != nullptr;
  }

  void Loese() override {
    if (griff_) UnhookWindowsHookEx(griff_);
    griff_ = nullptr;
    // Another window of the thread may have taken the slot since.
    if (DieserPlatz().besitzer == this) DieserPlatz() = Platz{};
  }

private:
  HHOOK griff_ = nullptr;
};

}  // namespace

std::unique_ptr<WindowsSystemtasten::IHaken> WindowsSystemtasten::EchterHaken() {
  return std::make_unique<Systemhaken>();
}

}  // namespace varnek::ui
