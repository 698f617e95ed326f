#pragma once
// A wait event, auto-reset (one waiter wakes and the event clears) or manual-reset. On Windows
// it is a kernel event whose handle hosts can wait on together with window input.
#include <chrono>
#include <memory>

namespace varnek::ui {

class Warteereignis {
public:
  explicit Warteereignis(bool manuell);
  ~Warteereignis();
  Warteereignis(const Warteereignis&) = delete;
  Warteereignis& operator=(const Warteereignis&) = delete;

  void Setze();
  void Zuruecksetzen();
  void Warte();
  // False when the time ran out first.
  bool Warte(std::chrono::milliseconds hoechstens);
  // The platform handle (a HANDLE on Windows), or null where there is none.
  void* NativerGriff() const noexcept;

private:
  struct Zustand;
  std::unique_ptr<Zustand> zustand_;
};

}  // namespace varnek::ui
