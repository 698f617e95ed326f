#pragma once
// Test helpers for real windows under Wine: a bounded message pump and the display check.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace varnek::ui::test {

inline bool HatBildschirm() { return std::getenv("DISPLAY") != nullptr; }

// Dispatches messages until `fertig` holds or the time is up; true when it held.
inline bool PumpeBis(const std::function<bool()>& fertig,
                     std::chrono::milliseconds hoechstens = std::chrono::seconds(5)) {
  const auto ende = std::chrono::steady_clock::now() + hoechstens;
  MSG m;
  while (!fertig()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
  return true;
}

// Dispatches what is waiting now (and what that posts), for a short bounded time.
inline void PumpeLeer() {
  PumpeBis([] { return false; }, std::chrono::milliseconds(150));
}

}  // namespace varnek::ui::test
