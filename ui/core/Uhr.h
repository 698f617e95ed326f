#pragma once
// The clock of the dispatcher timers: a millisecond reading and one wake-up per dispatcher,
// armed for the earliest due time. Systemuhr is the real one; tests drive their own.
#include <cstdint>
#include <memory>

namespace varnek::ui {

class Dispatcher;

class Uhr {
public:
  static constexpr std::int64_t NichtGestellt = INT64_MAX;

  virtual ~Uhr() = default;
  virtual std::int64_t Jetzt() = 0;
  // Calls dispatcher.WeckePruefung() from any thread at `faellig`; NichtGestellt disarms.
  // Called under the dispatcher's lock.
  virtual void WeckeUm(std::int64_t faellig, Dispatcher& dispatcher) = 0;
  // The dispatcher ended; release what belongs to it.
  virtual void Loese(Dispatcher& dispatcher) = 0;
};

class Systemuhr final : public Uhr {
public:
  static std::shared_ptr<Systemuhr> Gemeinsam();

  // The monotonic tick count in milliseconds.
  std::int64_t Jetzt() override;
  void WeckeUm(std::int64_t faellig, Dispatcher& dispatcher) override;
  void Loese(Dispatcher& dispatcher) override;
};

}  // namespace varnek::ui
