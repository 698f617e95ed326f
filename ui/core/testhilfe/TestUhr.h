#pragma once
// For tests: a clock whose time the test sets and whose wake-up the test fires by hand.
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "ui/core/Dispatcher.h"
#include "ui/core/Uhr.h"

namespace varnek::ui::test {

class TestUhr final : public Uhr {
public:
  std::int64_t Jetzt() override {
    if (wirft.load()) throw std::runtime_error("Uhr kaputt");
    return jetzt.load();
  }
  void WeckeUm(std::int64_t faellig, Dispatcher& d) override {
    std::lock_guard s(m_);
    gestellt_ = faellig;
    dispatcher_ = &d;
  }
  void Loese(Dispatcher&) override {
    std::lock_guard s(m_);
    ++loesungen_;
    dispatcher_ = nullptr;
  }
  std::int64_t Gestellt() {
    std::lock_guard s(m_);
    return gestellt_;
  }
  int Loesungen() {
    std::lock_guard s(m_);
    return loesungen_;
  }
  // What the system timer does when the armed time has come.
  void Feuere() {
    Dispatcher* d;
    {
      std::lock_guard s(m_);
      d = dispatcher_;
    }
    if (d) d->WeckePruefung();
  }

  std::atomic<std::int64_t> jetzt{1000};
  std::atomic<bool> wirft{false};

private:
  std::mutex m_;
  std::int64_t gestellt_ = NichtGestellt;
  Dispatcher* dispatcher_ = nullptr;
  int loesungen_ = 0;
};

}  // namespace varnek::ui::test
