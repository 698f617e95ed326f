#pragma once
// A timer whose Tick runs on its dispatcher's thread at a fixed interval. Its operations may
// come from any thread; destroy it on the dispatcher's thread.
#include <chrono>
#include <cstdint>
#include <memory>

#include "basis/Ereignis.h"
#include "ui/core/Dispatcher.h"

namespace varnek::ui {

struct Dispatcher::Zeitgeber {
  DispatcherTimer* Timer;
  DispatcherPrioritaet Prioritaet;
  std::int64_t IntervallMs = 0;
  std::int64_t Faellig = 0;
  std::int64_t Folgenummer = 0;
  std::int32_t HeapIndex = -1;
  bool Laeuft = false;
  // 0 idle, 1 waiting in the heap, 2 moved into a ring with its tick pending.
  std::uint8_t Planung = 0;
  Zeitspanne Interval{0};
};

class DispatcherTimer {
public:
  explicit DispatcherTimer(std::shared_ptr<Dispatcher> dispatcher,
                           DispatcherPrioritaet prioritaet = DispatcherPrioritaet::Normal);
  ~DispatcherTimer();
  DispatcherTimer(const DispatcherTimer&) = delete;
  DispatcherTimer& operator=(const DispatcherTimer&) = delete;

  Zeitspanne Interval() const;
  void SetInterval(Zeitspanne wert);
  void Starte();
  void Stoppe();
  bool Laeuft() const;
  basis::Ereignis<DispatcherTimer&>& Tick() noexcept { return tick_; }
  const std::shared_ptr<Dispatcher>& ZugehoerigerDispatcher() const noexcept { return dispatcher_; }

private:
  friend class Dispatcher;
  std::shared_ptr<Dispatcher> dispatcher_;
  std::shared_ptr<Dispatcher::Zeitgeber> zustand_;
  basis::Ereignis<DispatcherTimer&> tick_;
};

}  // namespace varnek::ui
