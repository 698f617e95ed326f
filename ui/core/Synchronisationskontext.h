#pragma once
// The per-thread slot through which continuations, progress reports and similar callbacks
// find their way back to the thread that started them.
#include <functional>

namespace varnek::ui {

class Synchronisationskontext {
public:
  using Rueckruf = std::function<void(void*)>;

  virtual ~Synchronisationskontext() = default;
  // Queues the callback; never waits.
  virtual void Post(Rueckruf d, void* zustand) = 0;
  // Runs the callback on the context's thread and waits for it.
  virtual void Send(Rueckruf d, void* zustand) = 0;

  static Synchronisationskontext* Aktueller() noexcept;
  static void SetzeAktuellen(Synchronisationskontext* kontext) noexcept;
};

}  // namespace varnek::ui
