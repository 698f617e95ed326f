/*
 * Turns the bytes of an sfnt font into lookups for tables, characters, advance widths, names and
 * glyph positions. Parse unpacks WOFF and WOFF2 input and passes the result to ParseEigene; both
 * paths and collection members end in ParseSfnt, which reads the directory, then head, hhea and
 * maxp, then builds the character map. ParseSfnt does not compare table ranges with the data size,
 * so the readers check their own: a required field outside the data throws DatenFehler, while the
 * lookups on a finished font answer 0, false or nothing. After parsing, only the kerning slot
 * changes.
 */
#include "fonts/TrueTypeFont.h"

#include <algorithm>
#include <limits>

#include "basis/Utf.h"
#include "fonts/SfntWriter.h"
#include "fonts/Woff2Font.h"
#include "fonts/WoffFont.h"

namespace varnek::fonts {

using basis::DatenFehler;

namespace {

// Limits the codes examined in formats 2, 4 and 12, whose ranges may be huge or overlap, so a
// small file cannot demand unbounded work. Reaching it ends the subtable quietly and keeps what is
// mapped so far.
constexpr std::int64_t kCodesJeTabelle = 0x40000;

[[noreturn]] void JenseitsDerDatei() { throw DatenFehler("sfnt: Lesezugriff jenseits der Datei."); }

// Data shorter than four bytes matches no signature and so reaches ParseSfnt, which reports it as
// too short.
bool BeginntMit(ByteSpan d, const char* sig) {
  return d.size() >= 4 && d[0] == std::uint8_t(sig[0]) && d[1] == std::uint8_t(sig[1]) &&
         d[2] == std::uint8_t(sig[2]) && d[3] == std::uint8_t(sig[3]);
}

// The caller must have checked four bytes at o. Bytes above 0x7F become '?', so two tags that
// differ only in such bytes count as the same tag.
std::string TagAus(ByteSpan d, std::int64_t o) {
  std::string tag(4, ' ');
  for (int i = 0; i < 4; ++i) {
    std::uint8_t b = d[static_cast<std::size_t>(o + i)];
    tag[static_cast<std::size_t>(i)] = b > 0x7F ? '?' : static_cast<char>(b);
  }
  return tag;
}

// NUL is deliberately absent from this set; ReadNameRecord strips it in a second pass.
bool IstLeerraum(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <typename Pred>
std::u16string Beschnitten(const std::u16string& s, Pred weg) {
  std::size_t a = 0, e = s.size();
  while (a < e && weg(s[a])) ++a;
  while (e > a && weg(s[e - 1])) --e;
  return s.substr(a, e - a);
}

// Big-endian UTF-16 with every ill-formed unit replaced; an odd last byte is one more U+FFFD.
std::u16string DekodiereUtf16Be(ByteSpan d) {
  std::u16string roh;
  roh.reserve(d.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < d.size(); i += 2) roh.push_back(static_cast<char16_t>((d[i] << 8) | d[i + 1]));
  std::u16string text;
  text.reserve(roh.size() + 1);
  // The loop has no step of its own: LiesUtf16 moves pos past the one or two units it consumed.
  for (std::size_t pos = 0; pos < roh.size();) basis::HaengeUtf16An(text, basis::LiesUtf16(roh, pos));
  if (d.size() % 2 != 0) text.push_back(u'\uFFFD');
  return text;
}

// A code mapped twice keeps the later glyph. Glyph numbers are not compared with numGlyphs_ here;
// AdvanceWidth and TryGlyphLocation turn down those out of range.
void Setze(std::unordered_map<char32_t, std::int32_t>& karte, std::uint32_t code, std::uint32_t gid) {
  karte[static_cast<char32_t>(code)] = static_cast<std::int32_t>(gid);
}

// The 262 bytes are a 6-byte header plus 256 one-byte glyph numbers, so this one check covers the
// reads in the loop.
void ParseFormat0(ByteSpan d, std::int64_t s, std::unordered_map<char32_t, std::int32_t>& karte) {
  if (s + 6 < 0 || !Innerhalb(d, s, 262)) throw DatenFehler("sfnt: cmap Format 0 zu kurz.");
  for (std::uint32_t code = 0; code < 256; ++code) {
    std::uint8_t gid = d[static_cast<std::size_t>(s + 6 + code)];
    if (gid != 0) Setze(karte, code, gid);
  }
}

// The 256 keys start at s + 6 and the 8-byte sub-headers follow at s + 518. A key is a sub-header
// index times 8. Index 0 makes j a complete one-byte code; otherwise j is the high byte, so j =
// 0x81 with firstCode 0x40 and i = 2 gives code 0x8142.
void ParseFormat2(ByteSpan d, std::int64_t s, std::unordered_map<char32_t, std::int32_t>& karte) {
  std::int64_t geprueft = 0;
  for (std::uint32_t j = 0; j < 256; ++j) {
    std::uint32_t k = TrueTypeFont::U16(d, s + 6 + 2 * j);
    std::int64_t h = s + 518 + 8 * (k / 8);
    std::uint32_t firstCode = TrueTypeFont::U16(d, h);
    std::uint32_t entryCount = TrueTypeFont::U16(d, h + 2);
    std::int32_t idDelta = TrueTypeFont::S16(d, h + 4);
    std::uint32_t idRangeOffset = TrueTypeFont::U16(d, h + 6);
    // idRangeOffset counts from its own position, h + 6, not from the start of the subtable.
    std::int64_t feld = h + 6 + idRangeOffset;
    auto eintrag = [&](std::uint32_t code, std::int64_t i) {
      std::uint32_t v = TrueTypeFont::U16(d, feld + 2 * i);
      // The delta applies only to a nonzero entry, since 0 means no glyph. The mask wraps the sum
      // to 16 bits: 5 with a delta of -3 gives 2.
      if (v != 0) Setze(karte, code, static_cast<std::uint32_t>(v + idDelta) & 0xFFFF);
    };
    if (k / 8 != 0) {
      for (std::uint32_t i = 0; i < entryCount; ++i) {
        if (++geprueft > kCodesJeTabelle) return;
        eintrag(j * 256 + firstCode + i, i);
      }
    } else if (firstCode <= j && j < firstCode + entryCount) {
      if (++geprueft > kCodesJeTabelle) return;
      eintrag(j, j - firstCode);
    }
  }
}

// Four parallel arrays of segX2 bytes each, with two padding bytes after the end codes. With segX2
// = 4 the end codes lie at s + 14, the start codes at s + 20, the deltas at s + 24 and the range
// offsets at s + 28.
void ParseFormat4(ByteSpan d, std::int64_t s, std::unordered_map<char32_t, std::int32_t>& karte) {
  std::int64_t segX2 = TrueTypeFont::U16(d, s + 6);
  std::int64_t segmente = segX2 / 2;
  std::int64_t geprueft = 0;
  for (std::int64_t j = 0; j < segmente; ++j) {
    std::uint32_t endCode = TrueTypeFont::U16(d, s + 14 + 2 * j);
    std::uint32_t startCode = TrueTypeFont::U16(d, s + 16 + segX2 + 2 * j);
    std::int32_t idDelta = TrueTypeFont::S16(d, s + 16 + 2 * segX2 + 2 * j);
    std::int64_t r = s + 16 + 3 * segX2 + 2 * j;
    std::uint32_t idRangeOffset = TrueTypeFont::U16(d, r);
    // The counter is 32 bits wide, so an end code of 0xFFFF cannot make it wrap. 0xFFFF itself
    // stays unmapped.
    for (std::uint32_t code = startCode; code <= endCode && code < 0xFFFF; ++code) {
      if (++geprueft > kCodesJeTabelle) return;
      std::uint32_t gid;
      if (idRangeOffset == 0) {
        gid = static_cast<std::uint32_t>(static_cast<std::int32_t>(code) + idDelta) & 0xFFFF;
      } else {
        // The offset counts from the range offset field at r: an offset of 4 and a code two past
        // startCode read at r + 8. An entry outside the data skips that one code, whereas a
        // missing segment field fails the parse.
        std::int64_t p = r + idRangeOffset + 2 * std::int64_t(code - startCode);
        if (!Innerhalb(d, p, 2)) continue;
        std::uint32_t v = lesen::U16(d, p);
        if (v == 0) continue;
        gid = static_cast<std::uint32_t>(static_cast<std::int32_t>(v) + idDelta) & 0xFFFF;
      }
      if (gid != 0) Setze(karte, code, gid);
    }
  }
}

// entryCount has 16 bits, so at most 65,535 codes are read and no work limit is needed. A list
// that runs past the data fails the parse.
void ParseFormat6(ByteSpan d, std::int64_t s, std::unordered_map<char32_t, std::int32_t>& karte) {
  std::uint32_t firstCode = TrueTypeFont::U16(d, s + 6);
  std::uint32_t entryCount = TrueTypeFont::U16(d, s + 8);
  for (std::uint32_t i = 0; i < entryCount; ++i) {
    std::uint32_t gid = TrueTypeFont::U16(d, s + 10 + 2 * std::int64_t(i));
    if (gid != 0) Setze(karte, firstCode + i, gid);
  }
}

void ParseFormat12(ByteSpan d, std::int64_t s, std::unordered_map<char32_t, std::int32_t>& karte) {
  std::uint32_t nGroups = TrueTypeFont::U32(d, s + 12);
  std::int64_t geprueft = 0;
  for (std::uint32_t g = 0; g < nGroups; ++g) {
    std::int64_t p = s + 16 + 12 * std::int64_t(g);
    // nGroups is a full 32-bit value from the file; this check stops the loop at the end of the
    // data and keeps the groups already read.
    if (!Innerhalb(d, p, 12)) return;
    std::uint32_t start = lesen::U32(d, p), ende = lesen::U32(d, p + 4), gid = lesen::U32(d, p + 8);
    if (start > 0x10FFFF) continue;
    // Without the clamp, an end of 0xFFFFFFFF would never be exceeded by the 32-bit counter below.
    ende = std::min<std::uint32_t>(ende, 0x10FFFF);
    for (std::uint32_t code = start; code <= ende; ++code) {
      if (++geprueft > kCodesJeTabelle) return;
      Setze(karte, code, gid + (code - start));
    }
  }
}

}  // namespace

std::uint16_t TrueTypeFont::U16(ByteSpan d, std::int64_t o) {
  if (!Innerhalb(d, o, 2)) JenseitsDerDatei();
  return lesen::U16(d, o);
}
// Goes through U16 and so shares its range check; 0xFF38 comes out as -200.
std::int16_t TrueTypeFont::S16(ByteSpan d, std::int64_t o) { return static_cast<std::int16_t>(U16(d, o)); }
std::uint32_t TrueTypeFont::U32(ByteSpan d, std::int64_t o) {
  if (!Innerhalb(d, o, 4)) JenseitsDerDatei();
  return lesen::U32(d, o);
}

// Plain sfnt bytes stay borrowed, while unpacked ones move into the font. ParseEigene does not
// look at signatures again, so unpacking happens once.
TrueTypeFont::Zeiger TrueTypeFont::Parse(ByteSpan data) {
  if (BeginntMit(data, "wOFF")) return ParseEigene(WoffFont::Unpack(data));
  if (BeginntMit(data, "wOF2")) return ParseEigene(Woff2Font::Unpack(data));
  return ParseSfnt(data, 0);
}

TrueTypeFont::Zeiger TrueTypeFont::ParseEigene(std::vector<std::uint8_t> data) {
  auto eigene = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
  ByteSpan bytes(*eigene);
  auto font = ParseSfnt(bytes, 0);
  // ParseSfnt only stored a span. From here on the font itself keeps the bytes behind it alive; if
  // ParseSfnt throws, the local pointer releases them.
  font->eigene_ = std::move(eigene);
  return font;
}

TrueTypeFont::Zeiger TrueTypeFont::ParseCollectionMember(ByteSpan data, std::int32_t index) {
  if (data.size() < 12 || lesen::U32(data, 0) != 0x74746366u) throw DatenFehler("Keine Schriftsammlung (ttcf).");
  std::uint32_t numFonts = lesen::U32(data, 8);
  // The sign is tested before the cast, which would turn -1 into 4294967295. The range covers the
  // offset list up to this entry: index 1 needs 20 bytes.
  if (index < 0 || std::uint32_t(index) >= numFonts || !Innerhalb(data, 0, 12 + 4 * (std::int64_t(index) + 1)))
    throw DatenFehler("Die Sammlung enthaelt keine Schrift Nummer " + std::to_string(index) + ".");
  std::int64_t d = lesen::U32(data, 12 + 4 * std::int64_t(index));
  if (d < 12 || !Innerhalb(data, d, 12)) throw DatenFehler("Das Tabellenverzeichnis liegt ausserhalb der Sammlung.");
  // Table offsets count from the start of the collection, so the whole data is passed along with
  // the directory position d.
  auto font = ParseSfnt(data, d);
  for (const auto& [tag, ort] : font->tabellen_)
    if (!Innerhalb(data, ort.offset, ort.length)) throw DatenFehler("Eine Tabelle liegt ausserhalb der Sammlung.");
  return font;
}

// d is the position of the table directory. It is 0 for a single font and at least 12 for a
// collection member, and AsStandalone tells the two apart by it.
std::shared_ptr<TrueTypeFont> TrueTypeFont::ParseSfnt(ByteSpan data, std::int64_t d) {
  if (!Innerhalb(data, d, 12)) throw DatenFehler("Zu kurz fuer eine sfnt-Datei.");
  std::shared_ptr<TrueTypeFont> font(new TrueTypeFont());
  font->daten_ = data;
  font->directoryOffset_ = static_cast<std::int32_t>(d);
  std::uint32_t numTables = U16(data, d + 4);
  for (std::uint32_t i = 0; i < numTables; ++i) {
    std::int64_t r = d + 12 + 16 * std::int64_t(i);
    if (!Innerhalb(data, r, 16)) throw DatenFehler("Tabellenverzeichnis abgeschnitten.");
    std::string tag = TagAus(data, r);
    std::uint32_t offset = lesen::U32(data, r + 8), laenge = lesen::U32(data, r + 12);
    // One test for both top bits: larger values do not fit the signed fields of TabellenOrt. A
    // range past the end of the data is still accepted here.
    if ((offset | laenge) & 0x80000000u)
      throw DatenFehler("Tabelle '" + tag + "' hat einen ungueltigen Offset/Laenge.");
    TabellenOrt ort{static_cast<std::int32_t>(offset), static_cast<std::int32_t>(laenge)};
    // The current size is the position a new tag is about to get. For a repeated tag try_emplace
    // keeps the old position, and the later record overwrites that entry.
    auto [it, neu] = font->index_.try_emplace(tag, font->tabellen_.size());
    if (neu)
      font->tabellen_.emplace_back(tag, ort);
    else
      font->tabellen_[it->second].second = ort;
  }
  auto head = [&](const char* tag) -> std::int64_t {
    std::int32_t o, l;
    if (!font->TryGetTable(tag, o, l)) throw DatenFehler(std::string("Pflichttabelle '") + tag + "' fehlt.");
    return o;
  };
  std::int64_t h = head("head"), hh = head("hhea"), mp = head("maxp");
  // These reads are bounded by the data, not by the table's length: with a head of 20 bytes, h +
  // 50 reads from whatever follows it.
  font->unitsPerEm_ = U16(data, h + 18);
  font->indexToLocFormat_ = S16(data, h + 50);
  font->ascender_ = S16(data, hh + 4);
  font->descender_ = S16(data, hh + 6);
  font->numberOfHMetrics_ = U16(data, hh + 34);
  font->numGlyphs_ = U16(data, mp + 4);
  if (font->unitsPerEm_ == 0) throw DatenFehler("sfnt: unitsPerEm ist 0.");
  std::int32_t c, cl;
  font->cmap_ = BuildCmap(data, font->TryGetTable("cmap", c, cl) ? c : -1);
  std::int32_t hm, hml;
  font->hmtx_ = font->TryGetTable("hmtx", hm, hml) ? hm : -1;
  return font;
}

// Chooses one encoding record and reads only its subtable. An unsupported format there leaves the
// map empty, with no second try.
std::unordered_map<char32_t, std::int32_t> TrueTypeFont::BuildCmap(ByteSpan d, std::int64_t c) {
  std::unordered_map<char32_t, std::int32_t> karte;
  if (c <= 0 || !Innerhalb(d, c, 4)) return karte;
  std::uint32_t numTables = lesen::U16(d, c + 2);
  int besteWertung = -1;
  std::int64_t gewaehlt = -1;
  for (std::uint32_t i = 0; i < numTables; ++i) {
    std::int64_t e = c + 4 + 8 * std::int64_t(i);
    if (!Innerhalb(d, e, 8)) break;
    std::uint32_t plattform = lesen::U16(d, e), kodierung = lesen::U16(d, e + 2);
    // The stored offset is added in 32 bits, as the format's readers do.
    std::int64_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(c) + lesen::U32(d, e + 4));
    int wertung = plattform == 3 && kodierung == 10 ? 3 : plattform == 3 && kodierung == 1 ? 2 : plattform == 0 ? 1 : 0;
    // The strict comparison keeps the first of equally ranked records. Since the best rank starts
    // at -1, a record of rank 0 serves when nothing better exists. Subtables starting outside the
    // data are passed over.
    if (wertung > besteWertung && s > 0 && s < static_cast<std::int64_t>(d.size())) {
      besteWertung = wertung;
      gewaehlt = s;
    }
  }
  if (gewaehlt < 0) return karte;
  switch (U16(d, gewaehlt)) {
    case 0: ParseFormat0(d, gewaehlt, karte); break;
    case 2: ParseFormat2(d, gewaehlt, karte); break;
    case 4: ParseFormat4(d, gewaehlt, karte); break;
    case 6: ParseFormat6(d, gewaehlt, karte); break;
    case 12: ParseFormat12(d, gewaehlt, karte); break;
    default: break;
  }
  return karte;
}

TrueTypeFont::Zeiger TrueTypeFont::AsStandalone() const {
  // A directory at 0 means the data already is a single font, so the same object is returned.
  // Otherwise the tables are copied into a new file that no longer depends on the collection's
  // bytes; its kerning slot starts empty.
  if (directoryOffset_ == 0) return shared_from_this();
  std::uint32_t version = U32(daten_, directoryOffset_);
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> tabellen;
  tabellen.reserve(tabellen_.size());
  for (const auto& [tag, ort] : tabellen_) {
    if (!Innerhalb(daten_, ort.offset, ort.length)) throw DatenFehler("Eine Tabelle liegt ausserhalb der Sammlung.");
    auto teil = daten_.subspan(static_cast<std::size_t>(ort.offset), static_cast<std::size_t>(ort.length));
    tabellen.emplace_back(tag, std::vector<std::uint8_t>(teil.begin(), teil.end()));
  }
  return ParseEigene(SfntWriter::Write(version, tabellen));
}

bool TrueTypeFont::TryGetTable(std::string_view tag, std::int32_t& offset, std::int32_t& length) const {
  auto it = index_.find(std::string(tag));
  if (it == index_.end()) {
    offset = length = 0;
    return false;
  }
  offset = tabellen_[it->second].second.offset;
  length = tabellen_[it->second].second.length;
  return true;
}

// Answers 0 both for a missing code and for one mapped to glyph 0.
std::int32_t TrueTypeFont::GidForCodepoint(char32_t codepoint) const {
  auto it = cmap_.find(codepoint);
  return it == cmap_.end() ? 0 : it->second;
}

std::int32_t TrueTypeFont::AdvanceWidth(std::int32_t glyph) const {
  if (glyph < 0 || glyph >= numGlyphs_) return 0;
  // shaping asks for every glyph: the table is looked up once, at parsing
  if (hmtx_ < 0 || numberOfHMetrics_ == 0) return 0;
  // Glyphs past the last full metric share its advance: with two metrics, glyph 5 reads metric 1,
  // four bytes into hmtx.
  if (glyph >= numberOfHMetrics_) glyph = numberOfHMetrics_ - 1;
  std::int64_t p = std::int64_t(hmtx_) + 4 * std::int64_t(glyph);
  if (!Innerhalb(daten_, p, 2)) return 0;
  return lesen::U16(daten_, p);
}

std::optional<std::u16string> TrueTypeFont::FamilyName() const {
  auto name = ReadNameRecord(16);
  // ReadNameRecord also returns nothing when the preferred records are blank or damaged, so the
  // fallback covers those cases too.
  return name ? name : ReadNameRecord(1);
}

std::optional<std::u16string> TrueTypeFont::SubfamilyName() const {
  auto name = ReadNameRecord(17);
  return name ? name : ReadNameRecord(2);
}

std::optional<std::u16string> TrueTypeFont::ReadNameRecord(std::uint16_t nameId) const {
  std::int32_t name, laenge;
  if (!TryGetTable("name", name, laenge)) return std::nullopt;
  std::optional<std::u16string> bester;
  int besteWertung = std::numeric_limits<int>::max();
  // A damaged table costs only the records past the damage: a name found before it stays.
  if (!Innerhalb(daten_, name, 6)) return std::nullopt;
  std::uint32_t anzahl = lesen::U16(daten_, name + 2);
  std::int64_t speicher = std::int64_t(name) + lesen::U16(daten_, name + 4);
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    std::int64_t r = std::int64_t(name) + 6 + 12 * std::int64_t(i);
    if (!Innerhalb(daten_, r, 12)) break;
    std::uint32_t plattform = lesen::U16(daten_, r), sprache = lesen::U16(daten_, r + 4);
    if (lesen::U16(daten_, r + 6) != nameId) continue;
    int rang = plattform == 3 ? 0 : plattform == 0 ? 1 : plattform == 1 ? 2 : -1;
    if (rang < 0) continue;
    bool bevorzugt = (plattform == 3 && sprache == 0x0409) || (plattform == 1 && sprache == 0) || plattform == 0;
    // The lowest score wins: English Windows 0, other Windows 1, Unicode 2, English Macintosh 4,
    // other Macintosh 5. Equal scores keep the earlier record.
    int wertung = 2 * rang + (bevorzugt ? 0 : 1);
    if (wertung >= besteWertung) continue;
    std::int64_t l = lesen::U16(daten_, r + 8);
    std::int64_t s = speicher + lesen::U16(daten_, r + 10);
    if (l == 0 || !Innerhalb(daten_, s, l)) continue;
    auto roh = daten_.subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(l));
    std::u16string text;
    if (plattform == 1) {
      for (std::uint8_t b : roh) text.push_back(static_cast<char16_t>(b));
    } else {
      text = DekodiereUtf16Be(roh);
    }
    // White space goes first, then NULs, so a space enclosed by NULs survives. Text that ends up
    // empty leaves the score alone, and a lower-ranked record can still supply the name.
    text = Beschnitten(Beschnitten(text, IstLeerraum), [](char16_t c) { return c == 0; });
    if (!text.empty()) {
      bester = std::move(text);
      besteWertung = wertung;
    }
  }
  return bester;
}

// Short entries hold half the offset, so 5 means 10. An entry outside the data gives -1, which
// TryGlyphLocation rejects.
std::int64_t TrueTypeFont::LocaAt(std::int64_t i, std::int64_t loca) const {
  if (indexToLocFormat_ == 0) {
    std::int64_t p = loca + 2 * i;
    return Innerhalb(daten_, p, 2) ? 2 * std::int64_t(lesen::U16(daten_, p)) : -1;
  }
  std::int64_t p = loca + 4 * i;
  // A long entry is handed on as a signed 32-bit value; one with bit 31 set counts as negative.
  return Innerhalb(daten_, p, 4) ? std::int64_t(static_cast<std::int32_t>(lesen::U32(daten_, p))) : -1;
}

bool TrueTypeFont::TryGlyphLocation(std::int32_t glyph, std::int32_t& offset, std::int32_t& length) const {
  offset = length = 0;
  if (glyph < 0 || glyph >= numGlyphs_) return false;
  std::int32_t glyf, gl, loca, ll;
  if (!TryGetTable("glyf", glyf, gl) || !TryGetTable("loca", loca, ll)) return false;
  // A glyph's length is the distance to the next entry, so the last glyph needs one entry more
  // than there are glyphs. Equal entries are a valid empty glyph.
  std::int64_t a = LocaAt(glyph, loca), b = LocaAt(std::int64_t(glyph) + 1, loca);
  if (a < 0 || b < 0 || b < a) return false;
  std::int64_t o = std::int64_t(glyf) + a, l = b - a;
  if (!Innerhalb(daten_, o, l) || o > std::numeric_limits<std::int32_t>::max()) return false;
  offset = static_cast<std::int32_t>(o);
  length = static_cast<std::int32_t>(l);
  return true;
}

// The wrapper keeps a null wert distinct from an unbuilt slot. When another thread was first, the
// failed exchange loads its entry into erwartet, and that one is returned.
std::shared_ptr<const TrueTypeFont::KerningEintrag> TrueTypeFont::SetzeKerning(std::shared_ptr<const void> wert) const {
  auto neu = std::make_shared<const KerningEintrag>(KerningEintrag{std::move(wert)});
  std::shared_ptr<const KerningEintrag> erwartet;
  if (kerning_.compare_exchange_strong(erwartet, neu, std::memory_order_acq_rel)) return neu;
  return erwartet;
}

}  // namespace varnek::fonts
