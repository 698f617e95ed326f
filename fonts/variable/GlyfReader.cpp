/*
 * Reads glyphs and their metrics out of a font's raw tables and writes a font without variations
 * from replaced glyphs. The constructor looks up the table positions and header values once, and
 * the reading methods compute from them, with Read joining range, advance and side bearing into a
 * MutableGlyph. Rebuild goes the other way: it lays out new glyf, loca and hmtx tables, copies the
 * remaining ones and adjusts the header fields that depend on the new layout.
 */
#include "fonts/variable/GlyfReader.h"

#include <algorithm>
#include <array>

#include "basis/Fehler.h"

namespace varnek::fonts {

namespace {

// Answers -1 for a missing table, which the methods below test as a negative position.
std::int64_t Ort(const TrueTypeFont& f, std::string_view tag) {
  std::int32_t o = 0, l = 0;
  return f.TryGetTable(tag, o, l) ? o : -1;
}

std::uint32_t Lies16(const std::vector<std::uint8_t>& b, std::size_t o) { return (b[o] << 8) | b[o + 1]; }

}  // namespace

bool GlyfReader::IstVariationstabelle(std::string_view tag) {
  static constexpr std::array<std::string_view, 7> kEntfernt = {"fvar", "gvar", "avar", "HVAR", "MVAR", "STAT", "cvar"};
  return std::find(kEntfernt.begin(), kEntfernt.end(), tag) != kEntfernt.end();
}

GlyfReader::GlyfReader(TrueTypeFont::Zeiger font) : font_(std::move(font)) {
  if (!font_) throw basis::ArgumentNullFehler("font");
  daten_ = font_->FontData();
  glyf_ = Ort(*font_, "glyf");
  loca_ = Ort(*font_, "loca");
  hmtx_ = Ort(*font_, "hmtx");
  longLoca_ = lesen::S16(daten_, Ort(*font_, "head") + 50) == 1;
  numberOfHMetrics_ = lesen::U16(daten_, Ort(*font_, "hhea") + 34);
  numGlyphs_ = lesen::U16(daten_, Ort(*font_, "maxp") + 4);
}

std::int32_t GlyfReader::AdvanceWidth(std::int32_t g) const {
  // The zero check also protects the next line, where a count of 0 would give record -1.
  if (hmtx_ < 0 || numberOfHMetrics_ == 0) return 0;
  // Glyphs beyond the last full record share its advance: with 3 records, glyph 7 reads record 2.
  const std::int64_t i = std::min(g, numberOfHMetrics_ - 1);
  return lesen::U16(daten_, hmtx_ + 4 * i);
}

std::int32_t GlyfReader::LeftSideBearing(std::int32_t g) const {
  if (hmtx_ < 0) return 0;
  if (g < numberOfHMetrics_) return lesen::S16(daten_, hmtx_ + 4 * std::int64_t{g} + 2);
  // Behind the n full records of 4 bytes come bare 2-byte bearings, so glyph g lies at 4n + 2(g -
  // n) = 2g + 2n. For n = 3 and g = 5 that is 16.
  return lesen::S16(daten_, hmtx_ + 2 * std::int64_t{g} + 2 * std::int64_t{numberOfHMetrics_});
}

std::pair<std::int64_t, std::int64_t> GlyfReader::GlyphRange(std::int32_t g) const {
  if (loca_ < 0) lesen::Ausserhalb();
  if (longLoca_)
    return {lesen::U32(daten_, loca_ + 4 * std::int64_t{g}), lesen::U32(daten_, loca_ + 4 * std::int64_t{g} + 4)};
  // The short form stores half the offset, so 50 stands for byte 100. The end is the next glyph's
  // start, which is why loca holds one entry more than there are glyphs.
  return {std::int64_t{lesen::U16(daten_, loca_ + 2 * std::int64_t{g})} * 2,
          std::int64_t{lesen::U16(daten_, loca_ + 2 * std::int64_t{g} + 2)} * 2};
}

MutableGlyph GlyfReader::Read(std::int32_t g) const {
  const auto [start, ende] = GlyphRange(g);
  const std::int32_t advance = AdvanceWidth(g);
  // Equal offsets mean a glyph without outline, such as a space; reversed ones are treated alike.
  // It comes before the glyf check, so such glyphs are answered even without that table.
  if (start >= ende) return MutableGlyph::Empty(advance);
  if (glyf_ < 0) lesen::Ausserhalb();
  return MutableGlyph::Parse(daten_, glyf_ + start, advance, LeftSideBearing(g));
}

std::vector<std::uint8_t> GlyfReader::BuildLoca(const std::vector<std::uint32_t>& offsets, bool lang) {
  std::vector<std::uint8_t> t;
  t.reserve(offsets.size() * (lang ? 4 : 2));
  for (std::uint32_t o : offsets) {
    if (lang) MutableGlyph::WriteU16(t, o >> 16);
    // The short form needs even offsets of at most 0x1FFFE, since halving drops an odd bit and the
    // result must fit 16 bits. Rebuild ensures both.
    MutableGlyph::WriteU16(t, lang ? o & 0xFFFF : o / 2);
  }
  return t;
}

std::vector<std::uint8_t> GlyfReader::BuildHmtx(const std::vector<std::int32_t>& advances,
                                                const std::vector<std::int32_t>& sideBearings) {
  std::vector<std::uint8_t> t;
  t.reserve(advances.size() * 4);
  for (std::size_t g = 0; g < advances.size(); ++g) {
    // Every glyph gets a full 4-byte record, so hhea must count them all. Advances outside the
    // unsigned 16-bit range are clamped: -3 becomes 0.
    MutableGlyph::WriteU16(t, static_cast<std::uint32_t>(std::clamp(advances[g], 0, 65535)));
    MutableGlyph::WriteI16(t, sideBearings.at(g));
  }
  return t;
}

std::vector<std::uint8_t> GlyfReader::Assemble(ByteSpan source, const std::vector<SfntWriter::Tabelle>& tables) {
  return SfntWriter::Write(lesen::U32(source, 0), tables);
}

std::vector<std::uint8_t> GlyfReader::Rebuild(const std::vector<std::vector<std::uint8_t>>& glyphs,
                                              const std::vector<std::int32_t>& advances,
                                              const std::vector<std::int32_t>& sideBearings) const {
  const auto n = static_cast<std::size_t>(numGlyphs_);
  if (glyphs.size() < n || advances.size() < n || sideBearings.size() < n)
    throw basis::ArgumentFehler("Fuer jede Glyphe braucht es Daten und Metriken.", "glyphs");
  std::size_t gesamt = 0;
  // Rounds each length up to even, 7 to 8 while 8 stays, matching the padding below. Summing first
  // lets an oversized table fail before anything is allocated, as loca offsets have only 32 bits.
  for (std::size_t g = 0; g < n; ++g) gesamt += (glyphs[g].size() + 1) & ~std::size_t{1};
  if (gesamt > 0xFFFFFFFFu) throw basis::BereichFehler("Die neue glyf-Tabelle ist zu gross.", "glyphs");
  std::vector<std::uint8_t> glyf;
  glyf.reserve(gesamt);
  std::vector<std::uint32_t> loca;
  loca.reserve(n + 1);
  for (std::size_t g = 0; g < n; ++g) {
    loca.push_back(static_cast<std::uint32_t>(glyf.size()));
    glyf.insert(glyf.end(), glyphs[g].begin(), glyphs[g].end());
    if (glyf.size() % 2) glyf.push_back(0);
  }
  // The closing entry gives the last glyph its end.
  loca.push_back(static_cast<std::uint32_t>(glyf.size()));
  // Must be decided before the loop below moves `glyf` away. The size is even, so 0x1FFFE is the
  // largest that fits the short form, stored as 0xFFFF.
  const bool lang = glyf.size() > 0x1FFFF;
  // Surplus entries are cut off so that hmtx gets exactly as many records as hhea will state.
  const std::vector<std::int32_t> adv(advances.begin(), advances.begin() + static_cast<std::ptrdiff_t>(n));

  std::vector<SfntWriter::Tabelle> tabellen;
  for (const auto& [tag, ort] : font_->Tables()) {
    if (IstVariationstabelle(tag)) continue;
    if (tag == "glyf") {
      tabellen.emplace_back(tag, std::move(glyf));
      continue;
    }
    if (tag == "loca") {
      tabellen.emplace_back(tag, BuildLoca(loca, lang));
      continue;
    }
    if (tag == "hmtx") {
      tabellen.emplace_back(tag, BuildHmtx(adv, sideBearings));
      continue;
    }
    if (!Innerhalb(daten_, ort.offset, ort.length)) lesen::Ausserhalb();
    std::vector<std::uint8_t> kopie(daten_.begin() + ort.offset, daten_.begin() + ort.offset + ort.length);
    if (tag == "head") {
      if (kopie.size() < 52) throw basis::BereichFehler("Die head-Tabelle ist zu kurz.", "head");
      // Has to agree with the width passed to BuildLoca, or readers would misread every glyph
      // position.
      SchreibeU16(kopie, 50, lang ? 1 : 0);
    } else if (tag == "GDEF" && kopie.size() >= 18 && Lies16(kopie, 0) == 1 && Lies16(kopie, 2) >= 3) {
      // A variation store without fvar makes the whole file invalid to strict readers; the
      // layout keeps its default-instance values either way.
      SchreibeU32(kopie, 14, 0);
    } else if (tag == "hhea") {
      if (kopie.size() < 36) throw basis::BereichFehler("Die hhea-Tabelle ist zu kurz.", "hhea");
      // The old count may be smaller, and readers would then take the later full records for bare
      // side bearings.
      SchreibeU16(kopie, 34, static_cast<std::uint32_t>(numGlyphs_));
    }
    tabellen.emplace_back(tag, std::move(kopie));
  }
  return Assemble(daten_, tabellen);
}

}  // namespace varnek::fonts
