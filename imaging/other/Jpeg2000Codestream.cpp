/*
 * Reads the structure of a JPEG 2000 file without decoding image data. Parse finds the codestream,
 * walks its marker segments and fills one Jpeg2000Codestream: ParseSiz and ParseCod take over the
 * main parameters, ParseTilePart records where a tile-part's data lies. Quantization stays as raw
 * bytes there, because Jpeg2000QcdParser needs the band count to interpret it. The segment parsers
 * receive the position of the length field, two bytes after the start of the marker.
 */
#include "imaging/other/Jpeg2000Codestream.h"

#include <cstring>

#include "basis/Fehler.h"

namespace varnek::imaging {

std::string Jpeg2000Component::Text() const {
  return "Jpeg2000Component { BitDepth = " + std::to_string(BitDepth) + ", Signed = " + (Signed ? "True" : "False") +
         ", SubsamplingX = " + std::to_string(SubsamplingX) + ", SubsamplingY = " + std::to_string(SubsamplingY) + " }";
}

namespace {

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG 2000: " + text); }

using Daten = std::span<const std::uint8_t>;

// Positions are signed 64-bit so that sums with lengths from the file cannot wrap before the
// check.
std::uint32_t U16(Daten d, std::int64_t p) {
  if (p < 0 || p + 2 > static_cast<std::int64_t>(d.size())) Kaputt("16-Bit-Feld ausserhalb.");
  return std::uint32_t{d[static_cast<std::size_t>(p)]} << 8 | d[static_cast<std::size_t>(p + 1)];
}

std::uint32_t U32(Daten d, std::int64_t p) {
  if (p < 0 || p + 4 > static_cast<std::int64_t>(d.size())) Kaputt("32-Bit-Feld ausserhalb.");
  return U16(d, p) << 16 | U16(d, p + 2);
}

std::int64_t Laenge(Daten d, std::int64_t p) {
  if (p < 0 || p + 2 > static_cast<std::int64_t>(d.size())) Kaputt("Laengenfeld ausserhalb.");
  return U16(d, p);
}

// Names the markers that stop the parser; nullptr means the segment may be skipped. COD and QCD
// matter here only for tile headers, since Parse handles them itself in its own loop.
const char* Markername(std::uint8_t m) {
  switch (m) {
    case 0x52: return "COD";
    case 0x53: return "COC";
    case 0x5C: return "QCD";
    case 0x5D: return "QCC";
    case 0x5E: return "RGN";
    case 0x5F: return "POC";
    case 0x60: return "PPM";
    case 0x61: return "PPT";
    default: return nullptr;
  }
}

[[noreturn]] void NichtUnterstuetzt(const char* name, bool kachelkopf) {
  throw basis::NichtUnterstuetztFehler(std::string("JPEG 2000: der Marker ") + name +
                                       (kachelkopf ? " im Kachelkopf" : " im Hauptkopf") + " wird nicht unterstuetzt.");
}

void ParseSiz(Daten d, std::int64_t p, Jpeg2000Codestream& c) {
  const std::int64_t l = Laenge(d, p);
  if (l < 38) Kaputt("SIZ zu kurz.");
  // k counts the eight 32-bit fields from p + 4. Values from 2^31 on turn negative in the cast and
  // are rejected by the range check below.
  const auto s = [&](int k) { return static_cast<std::int32_t>(U32(d, p + 4 + 4 * k)); };
  const std::int32_t xsiz = s(0), ysiz = s(1), xo = s(2), yo = s(3), xt = s(4), yt = s(5), xto = s(6), yto = s(7);
  const std::int32_t csiz = static_cast<std::int32_t>(U16(d, p + 36));
  const std::int64_t breite = std::int64_t{xsiz} - xo, hoehe = std::int64_t{ysiz} - yo;
  if (xsiz <= 0 || ysiz <= 0 || xo < 0 || yo < 0 || breite <= 0 || hoehe <= 0 || xt <= 0 || yt <= 0 || xto < 0 ||
      yto < 0 || csiz < 1 || csiz > 16384)
    Kaputt("ungueltige SIZ-Masse.");
  // The three bytes per component must fit both the declared length and the data.
  if (l < 38 + 3 * std::int64_t{csiz} || p + 38 + 3 * std::int64_t{csiz} > static_cast<std::int64_t>(d.size()))
    Kaputt("SIZ-Komponentenliste zu kurz.");
  c.Width = static_cast<std::int32_t>(breite);
  c.Height = static_cast<std::int32_t>(hoehe);
  c.ImageOffsetX = xo;
  c.ImageOffsetY = yo;
  c.TileWidth = xt;
  c.TileHeight = yt;
  c.TileOffsetX = xto;
  c.TileOffsetY = yto;
  // Rounded up so that a partial tile at the edge counts: xsiz = 1000 with tiles of 256 and no
  // offset gives 1255 / 256 = 4.
  c.TilesAcross = static_cast<std::int32_t>((std::int64_t{xsiz} - xto + xt - 1) / xt);
  c.TilesDown = static_cast<std::int32_t>((std::int64_t{ysiz} - yto + yt - 1) / yt);
  c.Components.clear();
  for (std::int32_t i = 0; i < csiz; ++i) {
    const std::size_t q = static_cast<std::size_t>(p + 38 + 3 * i);
    // The low seven bits hold the depth minus one, the top bit the sign: 0x07 is 8 bits unsigned,
    // 0x87 is 8 bits signed.
    c.Components.push_back({(d[q] & 0x7F) + 1, (d[q] & 0x80) != 0, d[q + 1], d[q + 2]});
  }
}

void ParseCod(Daten d, std::int64_t p, Jpeg2000Codestream& c) {
  const std::int64_t l = Laenge(d, p);
  if (l < 12 || p + 12 > static_cast<std::int64_t>(d.size())) Kaputt("COD zu kurz.");
  const auto b = [&](int k) { return std::int32_t{d[static_cast<std::size_t>(p + k)]}; };
  Jpeg2000CodingStyle s;
  const std::int32_t scod = b(2);
  s.Progression = b(3);
  s.Layers = static_cast<std::int32_t>(U16(d, p + 4));
  s.UseMct = (b(6) & 1) != 0;
  s.DecompositionLevels = b(7);
  if (s.DecompositionLevels > 32 || b(8) > 8 || b(9) > 8) Kaputt("ungueltige COD-Parameter.");
  // The byte is the exponent minus 2: 4 gives 64, and the largest value let through, 8, gives
  // 1024.
  s.CodeBlockWidth = 1 << (b(8) + 2);
  s.CodeBlockHeight = 1 << (b(9) + 2);
  s.CodeBlockStyle = b(10);
  s.Reversible = b(11) == 1;
  s.Sop = (scod & 2) != 0;
  s.Eph = (scod & 4) != 0;
  if (scod & 1) {
    // One byte per resolution, levels + 1 in all, from p + 12 on: five levels need l >= 18.
    if (l < 13 + s.DecompositionLevels || p + 12 + s.DecompositionLevels + 1 > static_cast<std::int64_t>(d.size()))
      Kaputt("COD nennt Precincts, traegt sie aber nicht.");
    for (std::int32_t r = 0; r <= s.DecompositionLevels; ++r) s.PrecinctExponents.push_back(b(12 + r));
  }
  // Stored only after all checks have passed; a further COD replaces the whole style.
  c.CodingStyle = std::move(s);
  c.HasCod = true;
}

// Returns the position after the tile-part's data.
std::int64_t ParseTilePart(Daten d, std::int64_t p, Jpeg2000Codestream& c) {
  const std::int64_t n = static_cast<std::int64_t>(d.size());
  const std::int64_t l = Laenge(d, p);
  if (l < 10 || p + 9 > n) Kaputt("SOT zu kurz.");
  const std::int32_t isot = static_cast<std::int32_t>(U16(d, p + 2));
  const std::int64_t psot = U32(d, p + 4);
  const std::int32_t tpsot = d[static_cast<std::size_t>(p + 8)];
  std::int64_t q = p + l;
  std::int64_t start = -1;
  while (q + 2 <= n) {
    if (d[static_cast<std::size_t>(q)] != 0xFF) Kaputt("Marker im Kachelkopf erwartet bei " + std::to_string(q) + ".");
    const std::uint8_t m = d[static_cast<std::size_t>(q + 1)];
    if (m == 0x93) {
      start = q + 2;
      break;
    }
    if (const char* name = Markername(m)) NichtUnterstuetzt(name, true);
    // A length past the end needs no check of its own: the loop then ends without having found
    // SOD, and the error below follows.
    const std::int64_t lm = Laenge(d, q + 2);
    if (lm < 2) Kaputt("Marker-Segment reicht ueber die Daten hinaus.");
    q += 2 + lm;
  }
  if (start < 0 || start > n) Kaputt("SOD-Marker fehlt.");
  // Psot counts from the SOT marker at p - 2. With p = 100 and start = 112, 14 bytes are header,
  // so psot = 1014 leaves 1000 bytes of data. Zero means that the tile-part runs to the end.
  std::int64_t laenge = psot == 0 ? n - start : psot - (start - (p - 2));
  // A psot that is too small gives an empty part, a cut-off file keeps what is there. The returned
  // position thus stays between start and n, and the loop in Parse moves forward.
  if (laenge < 0) laenge = 0;
  if (laenge > n - start) laenge = n - start;
  // The casts fit because Parse refuses data above 0x7FFFFFFF bytes.
  c.TileParts.push_back({isot, tpsot, static_cast<std::int32_t>(start), static_cast<std::int32_t>(laenge)});
  return start + laenge;
}

}  // namespace

namespace Jpeg2000Codestreams {

bool IsJp2Signature(std::span<const std::uint8_t> data) {
  static constexpr std::uint8_t kSignatur[12] = {0, 0, 0, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
  return data.size() >= 12 && std::memcmp(data.data(), kSignatur, 12) == 0;
}

// Walks the top-level boxes by their lengths and returns the offset of the codestream box's
// content, or -1 if there is none or a box before it has an impossible length.
std::int32_t FindCodestreamBox(std::span<const std::uint8_t> data) {
  const std::int64_t n = static_cast<std::int64_t>(data.size());
  std::int64_t p = 0;
  while (p + 8 <= n) {
    const std::int64_t lbox = U32(data, p);
    const std::uint32_t tbox = U32(data, p + 4);
    std::int64_t kopf = 8, inhalt = 0;
    // Length 1 means that the real length follows the type in 64 bits. It is compared unsigned
    // before the cast, so a huge value cannot turn negative.
    if (lbox == 1) {
      if (p + 16 > n) return -1;
      const std::uint64_t xl = std::uint64_t{U32(data, p + 8)} << 32 | U32(data, p + 12);
      if (xl > static_cast<std::uint64_t>(n)) return -1;
      kopf = 16;
      inhalt = static_cast<std::int64_t>(xl) - 16;
    } else if (lbox == 0) {
      inhalt = n - p - 8;
    } else {
      inhalt = lbox - 8;
    }
    // Box lengths include the header, so 2 to 7, or an extended length below 16, give a negative
    // content here. What passes moves p by at least 8, so the loop ends.
    if (inhalt < 0 || p + kopf + inhalt > n) return -1;
    if (tbox == 0x6A703263) return static_cast<std::int32_t>(p + kopf);
    p += kopf + inhalt;
  }
  return -1;
}

Jpeg2000Codestream Parse(std::span<const std::uint8_t> data) {
  if (data.size() > 0x7FFFFFFF)
    throw basis::NichtUnterstuetztFehler("JPEG 2000: Dateien ueber 2 GiB sind nicht unterstuetzt.");
  std::int64_t anfang = 0;
  if (IsJp2Signature(data)) {
    anfang = FindCodestreamBox(data);
    if (anfang < 0 || anfang + 4 > static_cast<std::int64_t>(data.size())) Kaputt("kein Codestream gefunden.");
  }
  // From here on positions count from the SOC marker, not from the start of the file; this
  // includes the offsets in TileParts.
  const Daten d = data.subspan(static_cast<std::size_t>(anfang));
  if (d.size() < 2 || d[0] != 0xFF || d[1] != 0x4F) Kaputt("SOC-Marker (FF4F) fehlt.");
  Jpeg2000Codestream c;
  c.Bytes = d;
  const std::int64_t n = static_cast<std::int64_t>(d.size());
  std::int64_t p = 2;
  bool hauptkopf = true;
  while (p + 2 <= n) {
    if (d[static_cast<std::size_t>(p)] != 0xFF) Kaputt("Marker erwartet bei " + std::to_string(p) + ".");
    const std::uint8_t m = d[static_cast<std::size_t>(p + 1)];
    // The end marker is not required: without it the loop ends with the data.
    if (m == 0xD9) break;
    if (m == 0x90) {
      hauptkopf = false;
      // This is already the position of the next marker, so the step at the end of the loop must
      // not run.
      p = ParseTilePart(d, p + 2, c);
      continue;
    }
    const std::int64_t l = Laenge(d, p + 2);
    if (l < 2 || p + 2 + l > n) Kaputt("Marker-Segment reicht ueber die Daten hinaus.");
    if (m == 0x51) {
      ParseSiz(d, p + 2, c);
    } else if (m == 0x52) {
      ParseCod(d, p + 2, c);
    } else if (m == 0x5C) {
      if (l <= 2) Kaputt("QCD zu kurz.");
      // The first QCD of the main header counts. The stored bytes begin with the style byte, as
      // Jpeg2000QcdParser expects.
      if (hauptkopf && !c.HasQcd) {
        c.Qcd.assign(d.begin() + p + 4, d.begin() + p + 2 + l);
        c.HasQcd = true;
      }
    } else if (const char* name = Markername(m)) {
      NichtUnterstuetzt(name, false);
    }
    // The length counts its own two bytes but not the marker's, hence 2 + l.
    p += 2 + l;
  }
  if (c.Components.empty() || !c.HasCod) Kaputt("unvollstaendiger Kopf (SIZ/COD fehlt).");
  return c;
}

}  // namespace Jpeg2000Codestreams

namespace Jpeg2000QcdParser {

Jpeg2000Quantization2 Parse(std::span<const std::uint8_t> parameters, std::int32_t bandCount) {
  const std::size_t n = static_cast<std::size_t>(bandCount);
  if (parameters.empty()) Kaputt("QCD zu kurz.");
  Jpeg2000Quantization2 q;
  // For example 0x42 is style 2 with 2 guard bits.
  q.Style = parameters[0] & 0x1F;
  q.GuardBits = parameters[0] >> 5;
  const auto wort = [&](std::size_t i) { return std::int32_t{parameters[i]} << 8 | parameters[i + 1]; };
  if (q.Style == 0) {
    if (parameters.size() < n + 1) Kaputt("QCD (Stil 0) zu kurz.");
    // Style 0 stores one byte per band with the exponent in the top five bits and has no mantissa.
    for (std::size_t b = 0; b < n; ++b) q.Bands.push_back({parameters[b + 1] >> 3, 0});
  } else if (q.Style == 1) {
    if (parameters.size() < 3) Kaputt("QCD (Stil 1) zu kurz.");
    const std::int32_t v = wort(1);
    for (std::size_t b = 0; b < n; ++b) {
      // Style 1 stores a single word, and the exponent drops by one with each further group of
      // three bands: bands 0 to 3 use it as it is, 4 to 6 one less. A word of 0x4812 gives
      // exponent 9 and mantissa 18, so band 5 gets 8 and 18.
      const std::int32_t r = b == 0 ? 0 : static_cast<std::int32_t>((b - 1) / 3);
      q.Bands.push_back({(v >> 11) - r, v & 0x7FF});
    }
  } else if (q.Style == 2) {
    if (parameters.size() < 2 * n + 1) Kaputt("QCD (Stil 2) zu kurz.");
    // One word per band, five bits of exponent above eleven of mantissa; band 2 is read from bytes
    // 5 and 6.
    for (std::size_t b = 0; b < n; ++b) q.Bands.push_back({wort(1 + 2 * b) >> 11, wort(1 + 2 * b) & 0x7FF});
  } else {
    throw basis::NichtUnterstuetztFehler("JPEG 2000: unbekannter Quantisierungsstil " + std::to_string(q.Style) + ".");
  }
  return q;
}

}  // namespace Jpeg2000QcdParser

}  // namespace varnek::imaging
