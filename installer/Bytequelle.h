#pragma once
// A source of bytes read front to back: the gzip layer over a stream, the tar reader over
// the gzip layer, or memory in tests.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>

namespace varnek::fristwerk::installer {

class Bytequelle {
public:
  virtual ~Bytequelle() = default;
  // Fills up to `ziel.size()` bytes; 0 only at the end of the data.
  virtual std::size_t Lies(std::span<std::uint8_t> ziel) = 0;
};

// Reads a std::istream; leaves it open.
class Stromquelle : public Bytequelle {
public:
  explicit Stromquelle(std::istream& strom) : strom_(strom) {}
  std::size_t Lies(std::span<std::uint8_t> ziel) override;

private:
  std::istream& strom_;
};

class Speicherquelle : public Bytequelle {
public:
  explicit Speicherquelle(std::span<const std::uint8_t> daten) : daten_(daten) {}
  std::size_t Lies(std::span<std::uint8_t> ziel) override;

private:
  std::span<const std::uint8_t> daten_;
  std::size_t pos_ = 0;
};

}  // namespace varnek::fristwerk::installer
