#pragma once
// The system-key capture of a host window (the keys the system would take for itself, such as
// the Windows key), used through the window's input manager.

namespace varnek::ui {

class ISystemtasten {
public:
  virtual ~ISystemtasten() = default;
  virtual bool Abfangen() const noexcept = 0;
  // Captures the system keys while true.
  virtual void SetzeAbfangen(bool wert) = 0;
};

}  // namespace varnek::ui
