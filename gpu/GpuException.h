#pragma once
#include <string>

#include "basis/Fehler.h"

namespace varnek::gpu {

// A failed graphics call; Verloren marks a lost device, which stays lost.
class GpuException : public basis::Fehler {
public:
  explicit GpuException(const std::string& nachricht, bool verloren = false)
      : basis::Fehler(nachricht), verloren_(verloren) {}
  const char* Art() const noexcept override { return "varnek::gpu::GpuException"; }
  bool Verloren() const noexcept { return verloren_; }

private:
  bool verloren_;
};

}  // namespace varnek::gpu
