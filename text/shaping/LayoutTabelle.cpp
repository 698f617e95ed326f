#include "text/shaping/LayoutTabelle.h"

#include <algorithm>

#include "basis/Textform.h"
#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

std::string Lookup::Text() const {
  return basis::Textform("Lookup")
      .Feld("Type", Type)
      .Feld("SubOffsets", SubOffsets ? *SubOffsets : std::vector<std::int64_t>{})
      .Ende();
}

namespace layout {

std::optional<LayoutTabelle> LiesLayout(ByteSpan d, std::int64_t g, std::uint16_t extensionTyp) {
  if (g < 0) return std::nullopt;
  LayoutTabelle t;
  try {
    std::int64_t featureList = g + U16(d, g + 6), lookupList = g + U16(d, g + 8);
    std::uint32_t lookupCount = U16(d, lookupList);
    std::int64_t subtabellen = 0;
    for (std::uint32_t i = 0; i < lookupCount; ++i) {
      std::int64_t lookup = lookupList + U16(d, lookupList + 2 + 2 * std::int64_t{i});
      std::int32_t typ = U16(d, lookup);
      std::uint32_t n = U16(d, lookup + 4);
      subtabellen += n;
      if (subtabellen > SubtabellenGrenze) return std::nullopt;
      auto offsets = std::make_shared<std::vector<std::int64_t>>();
      offsets->reserve(n);
      std::int32_t gewickelt = typ;
      for (std::uint32_t j = 0; j < n; ++j) {
        std::int64_t sub = lookup + U16(d, lookup + 6 + 2 * std::int64_t{j});
        if (typ == extensionTyp) {
          gewickelt = U16(d, sub + 2);
          sub += U32(d, sub + 4);
        }
        offsets->push_back(sub);
      }
      t.lookups.push_back({gewickelt, std::move(offsets)});
    }
    std::uint32_t featureCount = U16(d, featureList);
    std::int64_t indizes = 0;
    for (std::uint32_t r = 0; r < featureCount; ++r) {
      std::int64_t rec = featureList + 2 + 6 * std::int64_t{r};
      std::string tag(4, ' ');
      for (int i = 0; i < 4; ++i) {
        std::uint8_t b = fonts::lesen::U8(d, rec + i);
        tag[static_cast<std::size_t>(i)] = b > 0x7F ? '?' : static_cast<char>(b);
      }
      std::int64_t feature = featureList + U16(d, rec + 4);
      std::uint32_t n = U16(d, feature + 2);
      indizes += n;
      if (indizes > FeatureIndexGrenze) return std::nullopt;
      std::vector<std::int32_t> liste;
      liste.reserve(n);
      for (std::uint32_t k = 0; k < n; ++k) liste.push_back(U16(d, feature + 4 + 2 * std::int64_t{k}));
      auto [it, neu] = t.features.try_emplace(tag, liste);
      if (!neu) {
        auto& alt = it->second;
        alt.insert(alt.end(), liste.begin(), liste.end());
        std::sort(alt.begin(), alt.end());
        alt.erase(std::unique(alt.begin(), alt.end()), alt.end());
      }
    }
  } catch (const basis::BereichFehler&) {
    return std::nullopt;
  }
  if (t.lookups.empty() || t.features.empty()) return std::nullopt;
  return t;
}

std::vector<std::int32_t> LookupMenge(const LayoutTabelle& t, std::span<const std::string_view> features) {
  std::vector<std::int32_t> menge;
  for (std::string_view tag : features) {
    auto it = t.features.find(std::string(tag));
    if (it != t.features.end()) menge.insert(menge.end(), it->second.begin(), it->second.end());
  }
  std::sort(menge.begin(), menge.end());
  menge.erase(std::unique(menge.begin(), menge.end()), menge.end());
  return menge;
}

std::int32_t CoverageIndex(ByteSpan d, std::int64_t o, std::int32_t glyph) {
  std::uint16_t format = U16(d, o);
  std::uint32_t n = U16(d, o + 2);
  if (format == 1) {
    for (std::uint32_t i = 0; i < n; ++i)
      if (U16(d, o + 4 + 2 * std::int64_t{i}) == glyph) return static_cast<std::int32_t>(i);
  } else if (format == 2) {
    for (std::uint32_t i = 0; i < n; ++i) {
      std::int64_t r = o + 4 + 6 * std::int64_t{i};
      std::int32_t start = U16(d, r), ende = U16(d, r + 2);
      if (start <= glyph && glyph <= ende) return U16(d, r + 4) + glyph - start;
    }
  }
  return -1;
}

std::int32_t ClassOf(ByteSpan d, std::int64_t o, std::int32_t glyph) {
  std::uint16_t format = U16(d, o);
  if (format == 1) {
    std::int32_t start = U16(d, o + 2);
    std::int32_t n = U16(d, o + 4);
    if (glyph >= start && glyph < start + n) return U16(d, o + 6 + 2 * std::int64_t{glyph - start});
  } else if (format == 2) {
    std::uint32_t n = U16(d, o + 2);
    for (std::uint32_t i = 0; i < n; ++i) {
      std::int64_t r = o + 4 + 6 * std::int64_t{i};
      if (U16(d, r) <= glyph && glyph <= U16(d, r + 2)) return U16(d, r + 4);
    }
  }
  return 0;
}

}  // namespace layout
}  // namespace varnek::text
