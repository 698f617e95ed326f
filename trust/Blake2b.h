#pragma once
// Unkeyed BLAKE2b with a digest of 1 to 64 bytes.
#include <cstdint>
#include <span>

namespace varnek::trust {

namespace blake2b_wege {
enum class Weg;
void Hash(Weg weg, std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel);
}  // namespace blake2b_wege

class Blake2b {
public:
  // `ausgabeLaenge` 1 to 64, else BereichFehler.
  explicit Blake2b(int ausgabeLaenge);
  ~Blake2b();
  Blake2b(const Blake2b&) = delete;
  Blake2b& operator=(const Blake2b&) = delete;

  void Fuege(std::span<const std::uint8_t> daten);
  // Writes the digest; `ziel` must have the length given at the start. Clears the state:
  // the object is finished afterwards.
  void Beende(std::span<std::uint8_t> ziel);

  static void Hash(std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel);

private:
  using Verdichtung = void (*)(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2],
                               bool letzter);
  friend void blake2b_wege::Hash(blake2b_wege::Weg, std::span<const std::uint8_t>, std::span<std::uint8_t>);
  Blake2b(int ausgabeLaenge, Verdichtung verdichte);

  Verdichtung verdichte_;

  std::uint64_t h_[8];
  std::uint64_t zaehler_[2] = {0, 0};
  std::uint8_t puffer_[128];
  std::size_t fuellung_ = 0;
  int laenge_;
  bool beendet_ = false;
};

}  // namespace varnek::trust
