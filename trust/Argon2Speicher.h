#pragma once
// The work area of one Argon2 computation, straight from the system and faulted in before the
// hash runs: page faults inside the fill cost a fifth of its time. Zeroed before it goes back.
#include <cstddef>

namespace varnek::trust {

class Argon2Speicher {
public:
  // Throws std::bad_alloc when the system cannot give `bytes` (at least 1).
  explicit Argon2Speicher(std::size_t bytes);
  ~Argon2Speicher();
  Argon2Speicher(const Argon2Speicher&) = delete;
  Argon2Speicher& operator=(const Argon2Speicher&) = delete;

  void* Daten() const noexcept { return daten_; }
  std::size_t Groesse() const noexcept { return groesse_; }

private:
  void* abbildung_ = nullptr;  // as the system gave it
  std::size_t abgebildet_ = 0;
  void* daten_ = nullptr;
  std::size_t groesse_ = 0;
};

}  // namespace varnek::trust
