/*
 * Parses ICC profile bytes into an IccProfile and writes profiles, tags and enum values as text.
 * Parse checks length, signature, declared size and tag table in that order, keeps its own copy of
 * the bytes and then fills the header fields from it. TagData returns views into that copy,
 * relying on the ranges Parse has checked. TextOf hands such a view to one of three readers,
 * chosen by the type signature in the tag's data. Parse reports damaged data as DatenFehler,
 * whereas TextOf turns it into an absent text.
 */
#include "imaging/other/IccProfile.h"

#include <array>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "basis/Utf.h"

namespace varnek::imaging {

namespace {

using basis::DatenFehler;

// 128 header bytes plus the 4-byte tag count at byte 128; the tag table starts here.
constexpr std::int64_t kKopf = 132;
constexpr std::int64_t kMaxTags = 4096;

// The position is the enum value, because ParseDeviceClass casts the index: "prtr" at index 2
// becomes Output. This table, the names below and the enum must keep the same order.
constexpr std::array<const char*, 7> kKlassenSignaturen{"scnr", "mntr", "prtr", "link", "spac", "abst", "nmcl"};
constexpr std::array<const char*, 7> kKlassenNamen{"Input",      "Display",  "Output",    "DeviceLink",
                                                   "ColorSpace", "Abstract", "NamedColor"};
// Same index rule as for the classes. Padding spaces belong to the signature: "RGB " matches,
// "RGB" does not.
constexpr std::array<const char*, 25> kRaumSignaturen{
    "XYZ ", "Lab ", "Luv ", "YCbr", "Yxy ", "RGB ", "GRAY", "HSV ", "HLS ", "CMYK", "CMY ", "2CLR", "3CLR",
    "4CLR", "5CLR", "6CLR", "7CLR", "8CLR", "9CLR", "ACLR", "BCLR", "CCLR", "DCLR", "ECLR", "FCLR"};
constexpr std::array<const char*, 25> kRaumNamen{
    "Xyz",    "Lab",     "Luv",     "YCbCr",   "Yxy",     "Rgb",     "Gray",   "Hsv",    "Hls",
    "Cmyk",   "Cmy",     "Color2",  "Color3",  "Color4",  "Color5",  "Color6", "Color7", "Color8",
    "Color9", "Color10", "Color11", "Color12", "Color13", "Color14", "Color15"};
constexpr std::array<const char*, 4> kIntentNamen{"Perceptual", "RelativeColorimetric", "Saturation",
                                                  "AbsoluteColorimetric"};

// Counts, sizes and offsets of 2^31 or more stand for "unusable".
std::int32_t Zahl(std::uint32_t wert) { return wert >= 0x80000000u ? -1 : static_cast<std::int32_t>(wert); }

std::string OhneNullAmEnde(std::string text) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

// Compares count with the bytes left after pos instead of adding the two, so a large count cannot
// overflow the test. The difference is not negative, since pos beyond the end is refused first. A
// count of 0 at the very end passes.
void Bereich(std::span<const std::uint8_t> bytes, std::int64_t pos, std::int64_t count) {
  if (pos < 0 || count < 0 || pos > static_cast<std::int64_t>(bytes.size()) ||
      count > static_cast<std::int64_t>(bytes.size()) - pos)
    throw DatenFehler("ICC-Profil: Zugriff auf Byte " + std::to_string(pos) + ".." + std::to_string(pos + count) +
                      " liegt ausserhalb der Daten.");
}

}  // namespace

std::int32_t ChannelCount(IccColorSpace space) {
  const auto v = static_cast<std::int32_t>(space);
  // The enum has a fixed underlying type, so a cast can produce a value without an enumerator;
  // such values stop here.
  if (v < 0 || v > 24) throw basis::BereichFehler("Unbekannter ICC-Farbraum.", "space");
  if (space == IccColorSpace::Gray) return 1;
  if (space == IccColorSpace::Cmyk) return 4;
  // The values from Color2 on run without gaps: Color2 is 11 and gives 2, Color15 is 24 and gives
  // 15.
  if (v >= static_cast<std::int32_t>(IccColorSpace::Color2)) return v - 9;
  return 3;
}

// Unlike ChannelCount, the Text functions accept values outside the enum and write them as a
// number, so 9 becomes "9".
std::string Text(IccDeviceClass wert) {
  const auto v = static_cast<std::int32_t>(wert);
  return v >= 0 && v < 7 ? kKlassenNamen[v] : std::to_string(v);
}

std::string Text(IccColorSpace wert) {
  const auto v = static_cast<std::int32_t>(wert);
  return v >= 0 && v < 25 ? kRaumNamen[v] : std::to_string(v);
}

std::string Text(IccRenderingIntent wert) {
  const auto v = static_cast<std::int32_t>(wert);
  return v >= 0 && v < 4 ? kIntentNamen[v] : std::to_string(v);
}

std::string IccTag::Text() const {
  return basis::Textform("IccTag")
      .Feld("Signature", Signature)
      .Feld("Offset", Offset)
      .Feld("Length", Length)
      .Feld("TypeSignature", TypeSignature)
      .Ende();
}

// Big-endian: the bytes 01 02 03 04 give 0x01020304. Each shifted byte is widened to 32 unsigned
// bits first, because a shift by 24 could otherwise reach the sign bit of int.
std::uint32_t IccProfile::ReadUInt32(std::span<const std::uint8_t> b, std::int64_t pos) {
  Bereich(b, pos, 4);
  const auto p = static_cast<std::size_t>(pos);
  return std::uint32_t(b[p]) << 24 | std::uint32_t(b[p + 1]) << 16 | std::uint32_t(b[p + 2]) << 8 | b[p + 3];
}

// Signed fixed point with 16 fraction bits: 0x00018000 gives 1.5 and 0xFFFF0000 gives -1.0. The
// cast to a signed type must come before the division, or negative values would turn into large
// positive ones.
double IccProfile::ReadS15Fixed16(std::span<const std::uint8_t> b, std::int64_t pos) {
  return static_cast<std::int32_t>(ReadUInt32(b, pos)) / 65536.0;
}

std::string IccProfile::Ascii(std::span<const std::uint8_t> b, std::int64_t pos, std::int64_t count) {
  Bereich(b, pos, count);
  std::string text(static_cast<std::size_t>(count), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t c = b[static_cast<std::size_t>(pos) + i];
    // One output character for each byte keeps the length equal to count, and the result is plain
    // ASCII and therefore valid UTF-8. NUL bytes stay in the text; callers strip them where
    // needed.
    text[i] = c > 127 ? '?' : static_cast<char>(c);
  }
  return text;
}

IccDeviceClass IccProfile::ParseDeviceClass(std::string_view signature) {
  for (std::size_t i = 0; i < kKlassenSignaturen.size(); ++i)
    if (signature == kKlassenSignaturen[i]) return static_cast<IccDeviceClass>(i);
  throw DatenFehler("ICC-Profil: unbekannte Geraeteklasse '" + std::string(signature) + "'.");
}

IccColorSpace IccProfile::ParseColorSpace(std::string_view signature) {
  for (std::size_t i = 0; i < kRaumSignaturen.size(); ++i)
    if (signature == kRaumSignaturen[i]) return static_cast<IccColorSpace>(i);
  throw DatenFehler("ICC-Profil: unbekannter Farbraum '" + std::string(signature) + "'.");
}

IccRenderingIntent IccProfile::ParseIntent(std::uint32_t value) {
  if (value > 3) throw DatenFehler("ICC-Profil: unbekannter Wiedergabe-Intent " + std::to_string(value) + ".");
  return static_cast<IccRenderingIntent>(value);
}

// The input may be longer than the profile; bytes after the declared size are ignored. The result
// owns its data, so the caller's buffer may go away afterwards.
IccProfile IccProfile::Parse(std::span<const std::uint8_t> bytes) {
  const auto laenge = static_cast<std::int64_t>(bytes.size());
  // Must come first: the reads at fixed header positions below rely on these 132 bytes.
  if (laenge < kKopf)
    throw DatenFehler("ICC-Profil: die Daten sind mit " + std::to_string(laenge) +
                      " Byte zu kurz (Kopf und Tag-Zaehler brauchen 132).");
  if (Ascii(bytes, 36, 4) != "acsp")
    throw DatenFehler("ICC-Profil: die Signatur 'acsp' bei Byte 36 fehlt \xE2\x80\x94 das sind keine ICC-Daten.");
  const std::int32_t size = Zahl(ReadUInt32(bytes, 0));
  // A size of 2^31 or more arrives as -1 and fails the lower bound.
  if (size < kKopf || size > laenge)
    throw DatenFehler("ICC-Profil: die im Kopf angegebene Groesse " + std::to_string(size) + " passt nicht zu den " +
                      std::to_string(laenge) + " gelieferten Bytes.");
  IccProfile p;
  p.size_ = size;
  p.data_.assign(bytes.begin(), bytes.begin() + size);
  // Reading from the copy keeps the rest of the parse within the declared size, even if the input
  // goes on.
  const std::span<const std::uint8_t> d(p.data_);

  const std::int32_t anzahl = Zahl(ReadUInt32(d, 128));
  if (anzahl < 0 || anzahl > kMaxTags)
    throw DatenFehler("ICC-Profil: unbrauchbare Tag-Anzahl " + std::to_string(anzahl) + ".");
  // Two entries need 132 + 24 = 156 bytes, so a size of 155 is refused. After this check the loop
  // can read each entry in full.
  if (kKopf + 12 * std::int64_t(anzahl) > size)
    throw DatenFehler("ICC-Profil: die Tag-Tabelle mit " + std::to_string(anzahl) +
                      " Eintraegen reicht ueber das Profilende hinaus.");
  p.tagList_.reserve(static_cast<std::size_t>(anzahl));
  for (std::int32_t i = 0; i < anzahl; ++i) {
    const std::int64_t pos = kKopf + 12 * std::int64_t(i);
    IccTag tag;
    tag.Signature = Ascii(d, pos, 4);
    tag.Offset = Zahl(ReadUInt32(d, pos + 4));
    tag.Length = Zahl(ReadUInt32(d, pos + 8));
    // Unusable offsets and lengths are -1 and fail the first two tests. The sum is taken in 64
    // bits, since two large 32-bit values could overflow. TagData depends on this check and makes
    // none of its own.
    if (tag.Offset < 128 || tag.Length < 0 || std::int64_t(tag.Offset) + tag.Length > size)
      throw DatenFehler("ICC-Profil: der Tag '" + tag.Signature + "' zeigt mit Versatz " + std::to_string(tag.Offset) +
                        " und Laenge " + std::to_string(tag.Length) + " aus dem Profil hinaus.");
    if (tag.Length >= 4) tag.TypeSignature = Ascii(d, tag.Offset, 4);
    // emplace does not replace an existing key, so the first of several tags with the same
    // signature wins in the map, while the list keeps them all in table order. The copy into the
    // map must precede the move in the next line.
    p.tags_.emplace(tag.Signature, tag);
    p.tagList_.push_back(std::move(tag));
  }

  std::string cmm = Ascii(d, 4, 4);
  while (!cmm.empty() && (cmm.back() == '\0' || cmm.back() == ' ')) cmm.pop_back();
  p.cmm_ = std::move(cmm);
  p.versionMajor_ = d[8];
  // The minor version is the upper half of the byte: 0x30 gives 3.
  p.versionMinor_ = d[9] >> 4;
  // The class, spaces and intent are checked after the tag table, so a profile with a bad table
  // and a bad class reports the table.
  p.deviceClass_ = ParseDeviceClass(Ascii(d, 12, 4));
  p.colorSpace_ = ParseColorSpace(Ascii(d, 16, 4));
  p.connectionSpace_ = ParseColorSpace(Ascii(d, 20, 4));
  p.renderingIntent_ = ParseIntent(ReadUInt32(d, 64));
  p.illuminant_ = {ReadS15Fixed16(d, 68), ReadS15Fixed16(d, 72), ReadS15Fixed16(d, 76)};
  return p;
}

bool IccProfile::TryParse(std::span<const std::uint8_t> bytes, std::optional<IccProfile>& profile) {
  try {
    profile = Parse(bytes);
    return true;
  } catch (const DatenFehler&) {
    // Clears a profile the caller may have passed in, so a failure does not leave an old value
    // behind.
    profile.reset();
    return false;
  }
}

// Tests only that the six tags are present, not their types or contents.
bool IccProfile::HasMatrixTrc() const {
  for (const char* s : {"rXYZ", "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"})
    if (!tags_.contains(s)) return false;
  return true;
}

// The view points into data_ and becomes invalid with the profile. For a repeated signature it
// shows the first entry.
std::span<const std::uint8_t> IccProfile::TagData(std::string_view signature) const {
  const auto it = tags_.find(signature);
  if (it == tags_.end()) return {};
  return std::span<const std::uint8_t>(data_).subspan(static_cast<std::size_t>(it->second.Offset),
                                                      static_cast<std::size_t>(it->second.Length));
}

std::optional<std::string> IccProfile::TextOf(std::string_view signature) const {
  const auto it = tags_.find(signature);
  // All three readers expect their content from byte 8 on, after the type signature and four more
  // bytes.
  if (it == tags_.end() || it->second.Length < 8) return std::nullopt;
  const std::span<const std::uint8_t> tag = TagData(signature);
  try {
    const std::string& typ = it->second.TypeSignature;
    if (typ == "desc") return ReadTextDescription(tag);
    if (typ == "mluc") return ReadMultiLocalized(tag);
    if (typ == "text") return ReadAsciiText(tag);
  } catch (const DatenFehler&) {
  }
  // Reached for other tag types and after a caught DatenFehler.
  return std::nullopt;
}

std::optional<std::string> IccProfile::ReadTextDescription(std::span<const std::uint8_t> tag) {
  const auto n = static_cast<std::int64_t>(tag.size());
  if (n <= 11) return std::nullopt;
  const std::int64_t anzahl = ReadUInt32(tag, 8);
  // The count includes the closing NUL, so 1 means an empty text and gives none. In 64 bits, 12 +
  // 0xFFFFFFFF does not wrap and is refused as too long.
  if (anzahl < 2 || 12 + anzahl > n) return std::nullopt;
  return OhneNullAmEnde(Ascii(tag, 12, anzahl));
}

// After a 16-byte head come records with the language at byte 0, the text length in bytes at 4 and
// the offset from the tag start at 8. The first English record is used, otherwise the first record
// of the table.
std::optional<std::string> IccProfile::ReadMultiLocalized(std::span<const std::uint8_t> tag) {
  const auto n = static_cast<std::int64_t>(tag.size());
  if (n <= 15) return std::nullopt;
  const std::int64_t anzahl = ReadUInt32(tag, 8);
  const std::int64_t groesse = ReadUInt32(tag, 12);
  // Dividing avoids the product of two 32-bit values, which could exceed the signed 64-bit range.
  // Passing also proves that every record lies inside the tag, which the unchecked indexing in the
  // loop needs.
  if (anzahl < 1 || groesse < 12 || anzahl > (n - 16) / groesse) return std::nullopt;
  std::int64_t satz = 16;
  for (std::int64_t i = 0; i < anzahl; ++i) {
    const std::int64_t pos = 16 + i * groesse;
    // Setting bit 0x20 lowers ASCII letters, so "EN" and "en" both match.
    const char a = static_cast<char>(tag[static_cast<std::size_t>(pos)] | 0x20);
    const char b = static_cast<char>(tag[static_cast<std::size_t>(pos) + 1] | 0x20);
    if (a == 'e' && b == 'n') {
      satz = pos;
      break;
    }
  }
  const std::int64_t laenge = ReadUInt32(tag, satz + 4);
  const std::int64_t versatz = Zahl(ReadUInt32(tag, satz + 8));
  if (laenge < 1 || versatz < 0 || versatz + laenge > n) return std::nullopt;
  // Two bytes make one UTF-16 unit; an odd last byte is dropped.
  std::u16string utf16(static_cast<std::size_t>(laenge / 2), u'\0');
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const std::size_t p = static_cast<std::size_t>(versatz) + 2 * i;
    utf16[i] = static_cast<char16_t>(tag[p] << 8 | tag[p + 1]);
  }
  while (!utf16.empty() && utf16.back() == u'\0') utf16.pop_back();
  return basis::Utf8(utf16, basis::Schlecht::Ersetzen);
}

std::optional<std::string> IccProfile::ReadAsciiText(std::span<const std::uint8_t> tag) {
  // Guards the subtraction below, which would give a negative count for a shorter tag.
  if (tag.size() < 8) return std::nullopt;
  std::string text = OhneNullAmEnde(Ascii(tag, 8, static_cast<std::int64_t>(tag.size()) - 8));
  if (text.empty()) return std::nullopt;
  return text;
}

// The free functions need the imaging:: prefix because this member hides them. ChannelCount cannot
// throw here, as Parse stores only listed colour spaces.
std::string IccProfile::Text() const {
  const std::optional<std::string> beschreibung = TextOf("desc");
  return (beschreibung ? *beschreibung : std::string("(ohne Beschreibung)")) + " \xE2\x80\x94 " +
         imaging::Text(deviceClass_) + ", " + imaging::Text(colorSpace_) + " (" +
         std::to_string(ChannelCount(colorSpace_)) + " Kanaele) nach " + imaging::Text(connectionSpace_) + ", v" +
         std::to_string(versionMajor_) + "." + std::to_string(versionMinor_);
}

}  // namespace varnek::imaging

// Uses the same four fields as operator==, so equal tags hash alike. Multiplying before each xor
// makes the order count: swapping offset and length normally changes the result.
std::size_t std::hash<varnek::imaging::IccTag>::operator()(const varnek::imaging::IccTag& t) const noexcept {
  std::size_t h = std::hash<std::string>()(t.Signature);
  for (const std::size_t teil : {std::hash<std::int32_t>()(t.Offset), std::hash<std::int32_t>()(t.Length),
                                 std::hash<std::string>()(t.TypeSignature)})
    h = h * 1'000'003u ^ teil;
  return h;
}
