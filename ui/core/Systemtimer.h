#pragma once
// A one-shot timer that can be armed again; its callback runs on a worker thread shared by
// all such timers. Destroying or stopping it never waits for a callback that is running.
#include <chrono>
#include <functional>
#include <memory>

namespace varnek::ui {

class Systemtimer {
public:
  explicit Systemtimer(std::function<void()> rueckruf);
  ~Systemtimer();
  Systemtimer(const Systemtimer&) = delete;
  Systemtimer& operator=(const Systemtimer&) = delete;

  // Replaces an earlier arming.
  void Arme(std::chrono::milliseconds in);
  void Stoppe();

  struct Zustand;

private:
  std::shared_ptr<Zustand> zustand_;
};

}  // namespace varnek::ui
