// The table side of the CFF outline reader: INDEX, DICT, the subroutines, the Font DICTs of
// CID-keyed fonts and the glyph table seac composes from.
#include <string>

#include "basis/Fehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/CffData.h"
#include "fonts/cff/CffOpenTypeWrapper.h"
#include "fonts/cff/CffRanges.h"

namespace varnek::fonts {

namespace {

[[noreturn]] void Kaputt(const char* nachricht) { throw basis::DatenFehler(nachricht); }

constexpr const char* kJenseits = "CFF: Zugriff jenseits der Tabelle.";

// Signed, so that offsets can be compared with it and subtracted from it without wrapping to a
// huge unsigned value.
std::int64_t Groesse(ByteSpan s) { return static_cast<std::int64_t>(s.size()); }

// The sum is taken in 64 bits: an offset of 2147483647 plus a size of 1 would overflow an int32. A
// size or offset of zero or less counts as no Private DICT at all.
bool PrivateBrauchbar(ByteSpan tabelle, std::int32_t groesse, std::int32_t offset) {
  return groesse > 0 && offset > 0 && std::int64_t{offset} + groesse <= Groesse(tabelle);
}

// The local subroutines a Private DICT names, or none.
std::vector<GlyphBoundsReader::IndexEntry> LokaleSubrs(ByteSpan tabelle, const GlyphBoundsReader::Dict& dict) {
  // Operator 18 gives the size first and the offset second; swapping them would still compile. An
  // unusable range yields an empty list here, whereas malformed bytes inside a usable range throw
  // from the parse below.
  std::int32_t groesse = 0, offset = 0;
  if (!GlyphBoundsReader::TryTwoOperands(dict, 18, groesse, offset) || !PrivateBrauchbar(tabelle, groesse, offset))
    return {};
  const auto privat = GlyphBoundsReader::ParseDict(
      tabelle.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(groesse)));
  // Operator 19 counts from the start of the Private DICT, not from the table: a Private DICT at
  // 200 with the operand 40 has its INDEX at 240. The default -1 marks an absent operator.
  const std::int32_t subrs = GlyphBoundsReader::SingleOperand(privat, 19, -1);
  if (subrs < 0) return {};
  // Read from the whole table rather than from the Private span, so the entries' starts are table
  // positions like those of the charstrings and global subroutines.
  return GlyphBoundsReader::ReadIndex(tabelle, std::int64_t{offset} + subrs).first;
}

}  // namespace

std::int32_t GlyphBoundsReader::Bias(std::int64_t count) { return cff::Bias(count); }

// Compares the length with the room left instead of adding it to the position, so a huge length
// cannot overflow the sum. The position is checked first, which keeps the subtraction from going
// negative. A length of 0 exactly at the end passes.
void GlyphBoundsReader::Require(ByteSpan span, std::int64_t position, std::int64_t length) {
  if (position < 0 || length < 0 || position > Groesse(span) || length > Groesse(span) - position) Kaputt(kJenseits);
}

std::pair<std::vector<GlyphBoundsReader::IndexEntry>, std::int64_t> GlyphBoundsReader::ReadIndex(ByteSpan span,
                                                                                                 std::int64_t p) {
  return cff::ReadIndex(span, p, cff::Format::Cff);
}

double GlyphBoundsReader::ParseReal(ByteSpan span, std::int64_t& p) { return cff::ParseReal(span, p); }

GlyphBoundsReader::Dict GlyphBoundsReader::ParseDict(ByteSpan span) { return cff::ReadDict(span, cff::Format::Cff); }

// True even for an operator without operands, where SingleOperand would answer its standard; the
// two are not interchangeable.
bool GlyphBoundsReader::HasOperator(const Dict& dict, std::int32_t op) {
  for (const auto& e : dict)
    if (e.Operator == op) return true;
  return false;
}

// The standard stands in where the operator is absent or has no operands. An operand that does not
// fit is converted, not replaced by it: 3e9 becomes 2147483647 and NaN becomes 0.
std::int32_t GlyphBoundsReader::SingleOperand(const Dict& dict, std::int32_t op, std::int32_t standard) {
  return cff::LastOperand(dict, op, standard);
}

bool GlyphBoundsReader::TryTwoOperands(const Dict& dict, std::int32_t op, std::int32_t& first, std::int32_t& second) {
  return cff::FirstTwoOperands(dict, op, first, second);
}

std::int32_t GlyphBoundsReader::StandardEncodingSid(std::int32_t c) {
  struct Bereich {
    std::int32_t von, bis, sid;
  };
  // Appendix B of Adobe Technical Note 5176 (CFF): runs of codes with consecutive string ids.
  static constexpr Bereich kBereiche[] = {
      {32, 126, 1},    {161, 175, 96},  {177, 180, 111}, {182, 189, 115}, {191, 191, 123},
      {193, 200, 124}, {202, 203, 132}, {205, 208, 134}, {225, 225, 138}, {227, 227, 139},
      {232, 235, 140}, {241, 241, 144}, {245, 245, 145}, {248, 251, 146},
  };
  // Code 65 falls in the run from 32 with id 1, giving 1 + 33 = 34; code 194 falls in the run from
  // 193 with id 124, giving 125. A code in a gap, such as 176, drops out of the loop to 0, the id
  // of .notdef.
  for (const auto& b : kBereiche)
    if (c >= b.von && c <= b.bis) return b.sid + (c - b.von);
  return 0;
}

// Fills one string id per glyph; the size of sids is the glyph count and must be set by the
// caller. Damage never throws here: glyphs that a cut or unknown charset does not reach keep the
// value the caller put in.
void CffOpenTypeWrapper::ReadCharset(ByteSpan t, std::int64_t offset, std::vector<std::int32_t>& sids) {
  const std::int64_t n = static_cast<std::int64_t>(sids.size()), ende = static_cast<std::int64_t>(t.size());
  if (n == 0) return;
  sids[0] = 0;
  if (offset < 0 || offset >= ende) return;
  const std::uint8_t format = t[static_cast<std::size_t>(offset)];
  // A charset leaves out glyph 0, whose id is fixed at 0, so the data starts with glyph 1.
  std::int64_t p = offset + 1, g = 1;
  if (format == 0) {
    for (; g < n && p + 2 <= ende; ++g, p += 2) sids[static_cast<std::size_t>(g)] = lesen::U16(t, p);
  } else if (format == 1 || format == 2) {
    // A range is a two-byte first id followed by a count of one byte in format 1 and two bytes in
    // format 2.
    const std::int64_t breite = format == 1 ? 3 : 4;
    while (g < n && p + breite <= ende) {
      const std::int64_t erste = lesen::U16(t, p);
      const std::int64_t uebrig = format == 1 ? t[static_cast<std::size_t>(p + 2)] : lesen::U16(t, p + 2);
      p += breite;
      // The count tells how many glyphs follow the first, hence the inclusive bound: first 34 with
      // count 0 gives one glyph. The test on g cuts a range that runs past the last glyph.
      for (std::int64_t k = 0; k <= uebrig && g < n; ++k, ++g)
        sids[static_cast<std::size_t>(g)] = static_cast<std::int32_t>(erste + k);
    }
  }
}

// Maps each of the 256 standard codes to a glyph, which seac needs to find its base and accent.
// The result is empty when the charset is 1 or 2, which number predefined charsets and are not
// offsets, or when the offset lies outside the table.
std::optional<std::array<std::int32_t, 256>> GlyphBoundsReader::StandardGids(ByteSpan table, const Dict& topDict,
                                                                             std::int32_t glyphCount) {
  const std::int32_t charset = SingleOperand(topDict, 15, 0);
  if (charset == 1 || charset == 2 || glyphCount < 1 || charset < 0 || charset >= Groesse(table)) return std::nullopt;
  std::vector<std::int32_t> sids(static_cast<std::size_t>(glyphCount), 0);
  if (charset == 0) {
    // Charset 0 is the predefined ISOAdobe one, where the id equals the glyph index.
    for (std::int32_t g = 0; g < glyphCount; ++g) sids[static_cast<std::size_t>(g)] = g;
  } else {
    CffOpenTypeWrapper::ReadCharset(table, charset, sids);
  }
  // The lowest glyph of a shared id wins; string ids are 16-bit, glyph 0 is never taken.
  std::vector<std::int32_t> glyphVon(65536, 0);
  // Counting down lets the lower glyph overwrite the higher: if glyphs 1 and 2 both have id 34,
  // glyph 1 is written last.
  for (std::int32_t g = glyphCount - 1; g >= 1; --g) {
    const std::int32_t sid = sids[static_cast<std::size_t>(g)];
    // A range starting near 65535 can run beyond 16 bits in ReadCharset; without this bound such
    // an id would index past the array.
    if (sid >= 0 && sid < 65536) glyphVon[static_cast<std::size_t>(sid)] = g;
  }
  std::array<std::int32_t, 256> tabelle{};
  for (std::int32_t code = 0; code < 256; ++code) {
    const std::int32_t sid = StandardEncodingSid(code);
    // The test for 0 matters because glyphs without an id were entered under id 0 above; an
    // unassigned code would otherwise pick one of them.
    tabelle[static_cast<std::size_t>(code)] = sid == 0 ? 0 : glyphVon[static_cast<std::size_t>(sid)];
  }
  return tabelle;
}

// Throws a data error for a missing or damaged table. The checks follow the layout: each INDEX is
// found from the end of the one before.
std::shared_ptr<const GlyphBoundsReader> GlyphBoundsReader::CreateCff(TrueTypeFont::Zeiger font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  std::int32_t o = 0, l = 0;
  if (!font->TryGetTable("CFF ", o, l) || o < 0 || l <= 0 || !Innerhalb(font->FontData(), o, l))
    Kaputt("CFF: Tabelle fehlt.");
  const ByteSpan quelle = font->FontData().subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(l));
  // The reader keeps its own copy of the table, and all entries are offsets into it, so they stay
  // valid when the vector is moved into CffData.
  std::vector<std::uint8_t> kopie(quelle.begin(), quelle.end());
  const ByteSpan t(kopie);
  if (t.size() < 4) Kaputt("CFF: zu kurz.");
  const std::int64_t hdrSize = t[2];
  if (hdrSize < 4 || hdrSize > Groesse(t)) Kaputt("CFF: ungueltige hdrSize.");
  // No offsets lead to these four INDEXes, so the names and strings are read just to find where
  // the next one begins.
  auto [namen, p1] = ReadIndex(t, hdrSize);
  auto [topDicts, p2] = ReadIndex(t, p1);
  if (topDicts.empty()) Kaputt("CFF: leerer Top-DICT-INDEX.");
  auto [strings, p3] = ReadIndex(t, p2);
  auto [gsubrs, p4] = ReadIndex(t, p3);
  (void)namen;
  (void)strings;
  (void)p4;
  // Further Top DICTs are ignored; the first font is the one read.
  const Dict top =
      ParseDict(t.subspan(static_cast<std::size_t>(topDicts[0].start), static_cast<std::size_t>(topDicts[0].length)));
  const std::int32_t charStringsOffset = SingleOperand(top, 17, -1);
  if (charStringsOffset < 0) Kaputt("CFF: kein CharStrings-Operator.");
  auto charStrings = ReadIndex(t, charStringsOffset).first;
  // Operator 1230 marks a CID-keyed font, whose local subroutines hang on its Font DICTs instead
  // of on the Top DICT.
  if (HasOperator(top, 1230))
    return CreateCid(std::move(font), std::move(kopie), top, std::move(charStrings), std::move(gsubrs));

  auto daten = std::make_shared<CffData>();
  daten->localSubrs = LokaleSubrs(t, top);
  // The sizes are taken before the moves below, which empty both vectors.
  daten->globalBias = Bias(static_cast<std::int64_t>(gsubrs.size()));
  daten->localBias = Bias(static_cast<std::int64_t>(daten->localSubrs.size()));
  daten->standardGids = StandardGids(t, top, static_cast<std::int32_t>(charStrings.size()));
  daten->charStrings = std::move(charStrings);
  daten->globalSubrs = std::move(gsubrs);
  daten->tabelle = std::move(kopie);
  auto leser = std::make_shared<GlyphBoundsReader>(std::move(font));
  leser->cff_ = true;
  leser->cffData_ = std::move(daten);
  return leser;
}

std::shared_ptr<const GlyphBoundsReader> GlyphBoundsReader::CreateCid(TrueTypeFont::Zeiger font,
                                                                      std::vector<std::uint8_t> table,
                                                                      const Dict& topDict,
                                                                      std::vector<IndexEntry> charStrings,
                                                                      std::vector<IndexEntry> globalSubrs) {
  const ByteSpan t(table);
  const std::int32_t fdArray = SingleOperand(topDict, 1236, -1), fdSelect = SingleOperand(topDict, 1237, -1);
  // Both operators default to -1, so absence and an offset of 0 are refused together.
  if (fdArray < 1 || fdSelect < 1) Kaputt("CFF: CID-keyed ohne FDArray oder FDSelect.");
  const auto fonts = ReadIndex(t, fdArray).first;
  // FDSelect stores a Font DICT index in one byte, so 256 is the most it can address.
  if (fonts.empty() || fonts.size() > 256) Kaputt("CFF: FDArray leer oder zu gross.");
  auto daten = std::make_shared<CffData>();
  daten->cid = true;
  for (const auto& e : fonts) {
    // fdSubrs and fdBias run in parallel: entry i of both belongs to Font DICT i, so each push
    // needs its partner.
    daten->fdSubrs.push_back(
        LokaleSubrs(t, ParseDict(t.subspan(static_cast<std::size_t>(e.start), static_cast<std::size_t>(e.length)))));
    daten->fdBias.push_back(Bias(static_cast<std::int64_t>(daten->fdSubrs.back().size())));
  }
  const std::int64_t glyphen = static_cast<std::int64_t>(charStrings.size());
  // Every glyph starts with Font DICT 0. Indices are later stored as read; one without a Font DICT
  // makes the glyph fail when it calls a local subroutine.
  daten->fdSelect.assign(static_cast<std::size_t>(glyphen), 0);
  if (std::int64_t{fdSelect} + 1 > Groesse(t)) Kaputt(kJenseits);
  const std::uint8_t format = t[static_cast<std::size_t>(fdSelect)];
  if (format == 0) {
    // One check for all glyphs, so the loop can index freely.
    Require(t, std::int64_t{fdSelect} + 1, glyphen);
    for (std::int64_t g = 0; g < glyphen; ++g)
      daten->fdSelect[static_cast<std::size_t>(g)] = t[static_cast<std::size_t>(fdSelect + 1 + g)];
  } else if (format == 3) {
    if (std::int64_t{fdSelect} + 3 > Groesse(t)) Kaputt(kJenseits);
    const std::int64_t bereiche = lesen::U16(t, std::int64_t{fdSelect} + 1);
    const std::int64_t p = std::int64_t{fdSelect} + 3;
    // Three bytes per range plus a two-byte sentinel: two ranges need 8 bytes.
    Require(t, p, 3 * bereiche + 2);
    // Range j has its first glyph in two bytes and its Font DICT in the third. With j equal to the
    // range count, the first callback lands on the sentinel, which the check above includes.
    cff::BereicheFuellen(
        glyphen, bereiche, [&](std::int64_t j) { return std::int64_t{lesen::U16(t, p + 3 * j)}; },
        [&](std::int64_t j) { return t[static_cast<std::size_t>(p + 3 * j + 2)]; },
        [&](std::int64_t g, std::uint8_t fd) { daten->fdSelect[static_cast<std::size_t>(g)] = fd; });
  } else {
    Kaputt("CFF: FDSelect-Format nicht unterstuetzt.");
  }
  daten->globalBias = Bias(static_cast<std::int64_t>(globalSubrs.size()));
  // The bias of an empty list, since the real ones are in fdBias. standardGids stays unset, and
  // seac draws nothing in such a font.
  daten->localBias = Bias(0);
  daten->charStrings = std::move(charStrings);
  daten->globalSubrs = std::move(globalSubrs);
  daten->tabelle = std::move(table);
  auto leser = std::make_shared<GlyphBoundsReader>(std::move(font));
  leser->cff_ = true;
  leser->cffData_ = std::move(daten);
  return leser;
}

// 0 when the reader holds no CFF data.
std::int32_t GlyphBoundsReader::CffGlyphCount() const noexcept {
  return cffData_ ? static_cast<std::int32_t>(cffData_->charStrings.size()) : 0;
}

}  // namespace varnek::fonts
