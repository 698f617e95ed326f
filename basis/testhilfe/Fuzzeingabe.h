#pragma once
// Fuzz targets only: the input read from the front. Past the end every read gives zeros, so a
// target asks for what it needs without counting and still ends, since it loops on `Leer`.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace varnek::basis::test {

class Fuzzeingabe {
public:
  Fuzzeingabe(const std::uint8_t* daten, std::size_t laenge) : daten_(daten), laenge_(laenge) {}

  std::uint8_t Byte() { return pos_ < laenge_ ? daten_[pos_++] : 0; }
  // Four bytes, the first the highest.
  std::uint32_t Wort() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
    return w;
  }
  // The next sizeof(T) bytes as they lie in memory; the missing tail stays zero.
  template <typename T>
  T Nimm() {
    static_assert(std::is_trivially_copyable_v<T>);
    T wert{};
    const std::size_t k = std::min(sizeof(T), Rest());
    if (k > 0) std::memcpy(&wert, daten_ + pos_, k);
    pos_ += k;
    return wert;
  }
  bool Leer() const { return pos_ >= laenge_; }
  std::size_t Rest() const { return laenge_ - std::min(pos_, laenge_); }
  const std::uint8_t* Jetzt() const { return daten_ + std::min(pos_, laenge_); }

private:
  const std::uint8_t* daten_;
  std::size_t laenge_;
  std::size_t pos_ = 0;
};

}  // namespace varnek::basis::test
