#pragma once
// One parsed font: a plain sfnt font, a member of a collection, or an unpacked WOFF file.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

// Where a table lies within FontData.
struct TabellenOrt {
  std::int32_t offset = 0;
  std::int32_t length = 0;
  bool operator==(const TabellenOrt&) const = default;
};

class TrueTypeFont : public std::enable_shared_from_this<TrueTypeFont> {
public:
  using Zeiger = std::shared_ptr<const TrueTypeFont>;

  // The kerning reader belongs to the text layout, which comes later than this folder; the
  // font only keeps its result. `wert` null means the font has no kerning.
  struct KerningEintrag {
    std::shared_ptr<const void> wert;
  };

  // The caller's bytes are borrowed: they must outlive the font (WOFF input is the exception,
  // its unpacked bytes are owned by the font).
  static Zeiger Parse(ByteSpan data);
  static Zeiger ParseCollectionMember(ByteSpan data, std::int32_t index);
  // A font that owns its bytes (the result of an unpacker or a writer).
  static Zeiger ParseEigene(std::vector<std::uint8_t> data);

  Zeiger AsStandalone() const;

  // Directory order, each tag once; a later record of a tag replaced the earlier one in place.
  const std::vector<std::pair<std::string, TabellenOrt>>& Tables() const noexcept { return tabellen_; }
  bool TryGetTable(std::string_view tag, std::int32_t& offset, std::int32_t& length) const;
  bool HatTabelle(std::string_view tag) const { return index_.count(std::string(tag)) != 0; }
  bool HasCffOutlines() const { return HatTabelle("CFF ") && !HatTabelle("glyf"); }

  const std::unordered_map<char32_t, std::int32_t>& Cmap() const noexcept { return cmap_; }
  std::int32_t GidForCodepoint(char32_t codepoint) const;

  ByteSpan FontData() const noexcept { return daten_; }
  std::int32_t DirectoryOffset() const noexcept { return directoryOffset_; }
  std::int32_t UnitsPerEm() const noexcept { return unitsPerEm_; }
  std::int32_t NumGlyphs() const noexcept { return numGlyphs_; }
  std::int32_t NumberOfHMetrics() const noexcept { return numberOfHMetrics_; }
  std::int32_t Ascender() const noexcept { return ascender_; }
  std::int32_t Descender() const noexcept { return descender_; }
  std::int32_t IndexToLocFormat() const noexcept { return indexToLocFormat_; }

  std::int32_t AdvanceWidth(std::int32_t glyph) const;
  std::optional<std::u16string> FamilyName() const;
  std::optional<std::u16string> SubfamilyName() const;
  std::optional<std::u16string> ReadNameRecord(std::uint16_t nameId) const;
  bool TryGlyphLocation(std::int32_t glyph, std::int32_t& offset, std::int32_t& length) const;

  // Null until built; then the one published entry (whichever thread published first).
  std::shared_ptr<const KerningEintrag> Kerning() const { return kerning_.load(std::memory_order_acquire); }
  // Publishes a built entry unless one is there already; returns the entry that stays.
  std::shared_ptr<const KerningEintrag> SetzeKerning(std::shared_ptr<const void> wert) const;

  // The big-endian readers of the container: a read past the end is damaged data.
  static std::uint16_t U16(ByteSpan d, std::int64_t o);
  static std::int16_t S16(ByteSpan d, std::int64_t o);
  static std::uint32_t U32(ByteSpan d, std::int64_t o);

  // The character map of a cmap table at offset c (-1: none).
  static std::unordered_map<char32_t, std::int32_t> BuildCmap(ByteSpan d, std::int64_t c);

  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

private:
  TrueTypeFont() = default;
  static std::shared_ptr<TrueTypeFont> ParseSfnt(ByteSpan data, std::int64_t d);
  std::int64_t LocaAt(std::int64_t i, std::int64_t loca) const;

  std::shared_ptr<const std::vector<std::uint8_t>> eigene_;
  ByteSpan daten_;
  std::int32_t directoryOffset_ = 0;
  std::vector<std::pair<std::string, TabellenOrt>> tabellen_;
  std::unordered_map<std::string, std::size_t> index_;
  std::unordered_map<char32_t, std::int32_t> cmap_;
  std::int32_t unitsPerEm_ = 0;
  std::int32_t numGlyphs_ = 0;
  std::int32_t numberOfHMetrics_ = 0;
  std::int32_t ascender_ = 0;
  std::int32_t descender_ = 0;
  std::int32_t indexToLocFormat_ = 0;
  std::int32_t hmtx_ = -1;
  // A plain write from two threads would be a data race; the slot is published atomically.
  mutable std::atomic<std::shared_ptr<const KerningEintrag>> kerning_;
};

}  // namespace varnek::fonts
