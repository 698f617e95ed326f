#pragma once
#include <functional>

#include "ui/hosts/HostArt.h"

namespace varnek::ui {

// A platform host: it makes the calling thread the UI thread and runs the application there.
class IVarnekHost {
public:
  virtual ~IVarnekHost() = default;

  virtual HostArt Art() const noexcept = 0;
  // Ensures the thread has a Dispatcher, calls `anwendungsStart` once on it, runs the host's
  // loop and returns when the run is over. An empty callback is an argument-null error.
  virtual void Starte(std::function<void()> anwendungsStart) = 0;
};

}  // namespace varnek::ui
