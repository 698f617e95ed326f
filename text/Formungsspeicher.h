#pragma once
// The most recent shaping results of one face: a small table with least-recently-used
// replacement by a logical clock, guarded by its own lock. A hit allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "text/shaping/ShapedGlyph.h"

namespace varnek::text {

// A shaping result shared by the cache and every caller; nobody changes it.
using Glyphenfolge = std::shared_ptr<const std::vector<ShapedGlyph>>;
using Codepunktfolge = std::shared_ptr<const std::vector<char32_t>>;

class Formungsspeicher {
public:
  static constexpr std::size_t kEintraege = 256;
  static constexpr std::size_t kLaengsterSchluessel = 512;

  struct Eintrag {
    std::int32_t Streuwert = 0;
    std::int32_t Richtung = 0;
    Codepunktfolge Codepoints;
    Glyphenfolge Glyphen;
    std::int64_t Zeit = 0;

    bool operator==(const Eintrag&) const = default;
    std::size_t Hash() const;
    std::string Text() const;
  };

  bool Versuche(std::span<const char32_t> codepoints, std::int32_t richtung, Glyphenfolge& glyphen) const;
  void Merke(std::span<const char32_t> codepoints, std::int32_t richtung, Glyphenfolge glyphen);
  // A miss's path without doing the work twice: the hash of Versuche goes on to Merke, and
  // Merke keeps the caller's copy of the code points.
  bool Versuche(std::span<const char32_t> codepoints, std::int32_t richtung, Glyphenfolge& glyphen,
                std::int32_t& streuwert) const;
  void Merke(const Codepunktfolge& codepoints, std::int32_t richtung, Glyphenfolge glyphen, std::int32_t streuwert);

  // The shared empty arrays.
  static const Glyphenfolge& KeineGlyphen();
  static const Codepunktfolge& KeineCodepunkte();

  // For tests: the entries in use, in slot order.
  std::vector<Eintrag> Eintraege() const;

private:
  static std::int32_t Streuwert(std::span<const char32_t> codepoints, std::int32_t richtung) noexcept;
  static bool Gleich(const std::vector<char32_t>& feld, std::span<const char32_t> codepoints) noexcept;
  // Under the lock: the matching slot, or kEintraege.
  std::size_t Suche(std::int32_t streuwert, std::span<const char32_t> codepoints, std::int32_t richtung) const noexcept;

  mutable std::mutex sperre_;
  mutable std::array<Eintrag, kEintraege> eintraege_;
  // A search walks the chain of its hash's bucket, and the least recently used entry is the
  // tail of a list in clock order: a miss no longer reads every entry twice.
  void Verkette(std::size_t platz) noexcept;
  void Vorne(std::size_t platz) const noexcept;
  static constexpr std::int16_t kNichts = -1;
  std::array<std::int16_t, kEintraege> kopf_ = Leer();
  std::array<std::int16_t, kEintraege> kette_ = Leer();
  mutable std::array<std::int16_t, kEintraege> vor_ = Leer(), nach_ = Leer();
  mutable std::int16_t juengster_ = kNichts, aeltester_ = kNichts;
  static constexpr std::array<std::int16_t, kEintraege> Leer() {
    std::array<std::int16_t, kEintraege> a{};
    a.fill(kNichts);
    return a;
  }
  std::size_t anzahl_ = 0;
  mutable std::int64_t uhr_ = 0;
};

}  // namespace varnek::text
