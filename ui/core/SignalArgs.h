#pragma once
// Per-thread bookkeeping of notification scopes: a failure of outside code is handed to the
// application's exception sink once per outermost scope, however many loops it passes.
#include <cstdint>
#include <exception>

namespace varnek::ui {

namespace SignalArgs {

std::int32_t Tiefe() noexcept;
const std::exception_ptr& Gemeldet() noexcept;

void Betrete() noexcept;
void Verlasse() noexcept;

// True when the sink marked the failure handled (the caller drops it); false when it was
// already reported in this scope or is unhandled (the caller keeps it for raising again).
bool MeldeEinmal(const std::exception_ptr& ausnahme);
void MerkeUnbehandelt(const std::exception_ptr& ausnahme) noexcept;

// One scope for the life of the object.
class Bereich {
public:
  Bereich() noexcept { Betrete(); }
  ~Bereich() { Verlasse(); }
  Bereich(const Bereich&) = delete;
  Bereich& operator=(const Bereich&) = delete;
};
}  // namespace SignalArgs

}  // namespace varnek::ui
