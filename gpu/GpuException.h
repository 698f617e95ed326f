#pragma once
#include <stdexcept>
#include <string>

namespace varnek::gpu {

// A failed graphics call; Verloren marks a lost device, which stays lost.
class GpuException : public std::runtime_error {
public:
  explicit GpuException(const std::string& nachricht, bool verloren = false)
      : std::runtime_error(nachricht), verloren_(verloren) {}
  bool Verloren() const noexcept { return verloren_; }

private:
  bool verloren_;
};

}  // namespace varnek::gpu
