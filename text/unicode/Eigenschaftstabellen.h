#pragma once
// One Unicode 17.0 character property per class, for any code point, from compiled range
// runs. Lookups allocate nothing; values outside U+0000..U+10FFFF answer 0.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::text {

// Bidirectional classes in the order of UAX #9's class table.
struct Bidi {
  enum : std::uint8_t {
    L,
    R,
    AL,
    EN,
    ES,
    ET,
    AN,
    CS,
    NSM,
    BN,
    B,
    S,
    WS,
    ON,
    LRE,
    LRO,
    RLE,
    RLO,
    PDF,
    LRI,
    RLI,
    FSI,
    PDI
  };
};

enum class JoiningType : std::uint8_t { U = 0, R = 1, L = 2, D = 3, C = 4, T = 5 };

// Script codes: 0 Unknown, then the long names in ordinal order.
struct Schrift {
  static constexpr std::uint8_t Unknown = 0;
  static constexpr std::uint8_t Arabic = 4;
  static constexpr std::uint8_t Common = 26;
  static constexpr std::uint8_t Cyrillic = 31;
  static constexpr std::uint8_t Greek = 46;
  static constexpr std::uint8_t Han = 51;
  static constexpr std::uint8_t Hebrew = 56;
  static constexpr std::uint8_t Inherited = 59;
  static constexpr std::uint8_t Latin = 75;
};

// Decoded run table: run i covers [starts[i], starts[i + 1]). Decoded once more into two
// stages (a page of kSeite code points names its block of values; equal blocks are shared), so
// a lookup is two loads.
class Laufliste {
public:
  // Decodes the Base64 run format; `breite` is the value width in bytes (1 or 2).
  Laufliste(const char* base64, int breite);
  std::uint16_t Wert(char32_t codepoint) const noexcept {
    if (static_cast<std::uint32_t>(codepoint) > 0x10FFFF) return 0;
    return bloecke_[(static_cast<std::size_t>(seiten_[codepoint >> kSeitenbits]) << kSeitenbits) |
                    (codepoint & (kSeite - 1))];
  }
  // The same value by binary search in the runs.
  std::uint16_t Laufwert(char32_t codepoint) const noexcept;
  std::size_t Laeufe() const noexcept { return starts_.size(); }
  std::size_t Bloecke() const noexcept { return bloecke_.size() >> kSeitenbits; }

private:
  static constexpr int kSeitenbits = 7;
  static constexpr char32_t kSeite = char32_t{1} << kSeitenbits;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint16_t> werte_;
  std::vector<std::uint16_t> seiten_;
  std::vector<std::uint16_t> bloecke_;
};

// One unsigned LEB128 value at `position`, which moves past it; damaged data raises DatenFehler.
std::uint32_t LiesVarint(std::span<const std::uint8_t> bytes, std::size_t& position);

namespace BidiClassTable {

std::uint8_t Of(char32_t codepoint) noexcept;
inline std::uint32_t ReadVarint(std::span<const std::uint8_t> bytes, std::size_t& position) {
  return LiesVarint(bytes, position);
}
}  // namespace BidiClassTable

namespace JoiningTypeTable {

JoiningType Of(char32_t codepoint) noexcept;
inline std::uint32_t ReadVarint(std::span<const std::uint8_t> bytes, std::size_t& position) {
  return LiesVarint(bytes, position);
}
}  // namespace JoiningTypeTable

namespace ScriptTable {

std::uint8_t Of(char32_t codepoint) noexcept;
inline std::uint32_t ReadVarint(std::span<const std::uint8_t> bytes, std::size_t& position) {
  return LiesVarint(bytes, position);
}
}  // namespace ScriptTable

// Bits 0-5 the Indic syllabic category, bits 6-9 the positional category.
namespace IndicCategory {

std::uint16_t Raw(char32_t codepoint) noexcept;
inline std::uint32_t ReadVarint(std::span<const std::uint8_t> bytes, std::size_t& position) {
  return LiesVarint(bytes, position);
}
}  // namespace IndicCategory

}  // namespace varnek::text
