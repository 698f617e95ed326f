/*
 * Reads everything between the signature of a JPEG XL codestream and its first frame. ReadHeaders
 * takes the size, the image metadata, the transform data and the optional ICC profile in that
 * order, and hands back the info together with the reader, positioned to go on. Fields that
 * JpegXlImageInfo does not keep are still read, because the stream has no field markers and the
 * bit position must stay right. UeberspringeErweiterungen is shared with the frame header and its
 * loop filter.
 */
#include "imaging/jpegxl/JpegXlImageHeader.h"

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlIcc.h"

namespace varnek::imaging {

bool JpegXlImageInfo::HasAlpha() const {
  for (const auto& e : ExtraChannelList)
    if (e.Type == JpegXlExtraChannelType::Alpha) return true;
  return false;
}

namespace {

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

// All four ranges begin at 1, so a stored size cannot be zero.
std::uint32_t LiesGroessenwert(JpegXlBitReader& r) {
  return r.ReadU32(JxlB(9, 1), JxlB(13, 1), JxlB(18, 1), JxlB(30, 1));
}

// The stream holds the height first, but the pair returned is width, then height. The small form
// covers multiples of 8 up to 256.
std::pair<std::int32_t, std::int32_t> LiesGroesse(JpegXlBitReader& r) {
  const bool klein = r.ReadBool();
  const std::uint64_t hoehe = klein ? (r.Read(5) + 1ull) * 8 : LiesGroessenwert(r);
  const std::uint32_t verhaeltnis = r.Read(3);
  std::uint64_t breite;
  if (verhaeltnis == 0) {
    breite = klein ? (r.Read(5) + 1ull) * 8 : LiesGroessenwert(r);
  } else {
    static constexpr std::uint32_t zaehler[7] = {1, 12, 4, 3, 16, 5, 2}, nenner[7] = {1, 10, 3, 2, 9, 4, 1};
    // Ratio 5 is 16:9, so a height of 1080 gives 1920. The product is 64-bit and the quotient
    // rounds down.
    breite = hoehe * zaehler[verhaeltnis - 1] / nenner[verhaeltnis - 1];
  }
  if (breite == 0 || hoehe == 0) Kaputt("ein Bild ohne Ausdehnung.");
  // Reachable through the ratio: the largest height, 2^30, doubled by ratio 7 no longer fits.
  if (breite > 0x7FFFFFFF || hoehe > 0x7FFFFFFF) Kaputt("die Masse sind unbrauchbar gross.");
  return {static_cast<std::int32_t>(breite), static_cast<std::int32_t>(hoehe)};
}

// Reads the height, then the width unless a ratio replaces it, and keeps neither.
void UeberspringeVorschaugroesse(JpegXlBitReader& r) {
  const bool div8 = r.ReadBool();
  auto wert = [&] {
    if (div8)
      r.ReadU32(JxlK(16), JxlK(32), JxlB(5, 1), JxlB(9, 33));
    else
      r.ReadU32(JxlB(6, 1), JxlB(8, 65), JxlB(10, 321), JxlB(12, 1345));
  };
  wert();
  if (r.Read(3) == 0) wert();
}

// Returns bits per sample and exponent bits; 0 exponent bits marks integer samples.
std::pair<std::int32_t, std::int32_t> LiesBittiefe(JpegXlBitReader& r) {
  if (!r.ReadBool()) return {static_cast<std::int32_t>(r.ReadU32(JxlK(8), JxlK(10), JxlK(12), JxlB(6, 1))), 0};
  const auto bits = static_cast<std::int32_t>(r.ReadU32(JxlK(32), JxlK(16), JxlK(24), JxlB(6, 1)));
  const auto exp = static_cast<std::int32_t>(r.Read(4) + 1);
  if (exp < 2 || exp > 8) Kaputt(std::to_string(exp) + " Exponentenbits sind unzulaessig.");
  return {bits, exp};
}

std::string LiesName(JpegXlBitReader& r, const char* was) {
  const std::uint32_t n = r.ReadU32(JxlK(0), JxlB(4), JxlB(5, 16), JxlB(10, 48));
  if (n > 1071) Kaputt(std::string(was) + " der Laenge " + std::to_string(n) + " ist unzulaessig.");
  std::string name(n, '\0');
  for (auto& c : name) c = static_cast<char>(r.Read(8));
  return name;
}

// A set first bit yields the default channel with nothing more to read. Otherwise the trailing
// fields depend on Type, which must therefore be known first.
JpegXlExtraChannel LiesZusatzkanal(JpegXlBitReader& r) {
  JpegXlExtraChannel e;
  if (r.ReadBool()) return e;
  e.Type = static_cast<JpegXlExtraChannelType>(r.ReadEnum());
  e.BitsPerSample = LiesBittiefe(r).first;
  e.DimensionShift = static_cast<std::int32_t>(r.ReadU32(JxlK(0), JxlK(3), JxlK(4), JxlB(3, 1)));
  e.Name = LiesName(r, "ein Kanalname");
  if (e.Type == JpegXlExtraChannelType::Alpha) e.AlphaAssociated = r.ReadBool();
  if (e.Type == JpegXlExtraChannelType::SpotColour)
    for (int i = 0; i < 4; ++i) r.ReadF16();
  if (e.Type == JpegXlExtraChannelType::ColourFilterArray) r.ReadU32(JxlK(1), JxlB(2), JxlB(4, 3), JxlB(8, 19));
  return e;
}

// Coordinates are zigzag-coded integers in millionths: 625400 stands for 312700 and thus 0.3127.
std::array<float, 2> LiesCustomXy(JpegXlBitReader& r) {
  std::array<float, 2> xy;
  for (auto& v : xy) {
    const std::uint32_t u = r.ReadU32(JxlB(19), JxlB(19, 524288), JxlB(20, 1048576), JxlB(21, 2097152));
    const std::int64_t s = (u & 1) ? -((static_cast<std::int64_t>(u) + 1) / 2) : static_cast<std::int64_t>(u) / 2;
    v = static_cast<float>(static_cast<double>(s) / 1e6);
  }
  return xy;
}

// Defaults already in info remain wherever the stream sends nothing or the enum value 1.
void LiesFarbkodierung(JpegXlBitReader& r, JpegXlImageInfo& info) {
  if (r.ReadBool()) return;
  info.WantsIccProfile = r.ReadBool();
  info.ColourSpace = static_cast<JpegXlColourSpace>(r.ReadEnum());
  // With an ICC profile only the colour space is stored here; the profile describes the rest.
  if (info.WantsIccProfile) return;
  auto& k = info.ColourEncoding;
  const bool xyb = info.ColourSpace == JpegXlColourSpace::Xyb;
  if (!xyb) {
    switch (r.ReadEnum()) {
      case 1: break;
      case 2: {
        const auto xy = LiesCustomXy(r);
        k.WhiteX = xy[0];
        k.WhiteY = xy[1];
        break;
      }
      case 10: k.WhiteX = k.WhiteY = 1.0f / 3; break;
      case 11: k.WhiteX = 0.314f, k.WhiteY = 0.351f; break;
      default: Kaputt("unbekannter Weisspunkt.");
    }
  }
  // Grey and XYB images have no primaries in the stream.
  if (!xyb && info.ColourSpace != JpegXlColourSpace::Grey) {
    switch (r.ReadEnum()) {
      case 1: break;
      case 2:
        for (auto& p : k.Primaries) p = LiesCustomXy(r);
        break;
      case 9: k.Primaries = {{{0.708f, 0.292f}, {0.17f, 0.797f}, {0.131f, 0.046f}}}; break;
      case 11: k.Primaries = {{{0.68f, 0.32f}, {0.265f, 0.69f}, {0.15f, 0.06f}}}; break;
      default: Kaputt("unbekannte Primaerfarben.");
    }
  }
  if (!xyb) {
    if (r.ReadBool()) {
      const std::uint32_t g = r.Read(24);
      // Gamma is stored in units of 1e-7, so 4545455 means about 0.4545. Zero and values above 1
      // are rejected.
      k.Gamma = static_cast<float>(g / 1e7);
      if (g == 0 || g > 10'000'000) Kaputt("ein ungueltiges Gamma.");
    } else {
      k.TransferFunction = static_cast<std::int32_t>(r.ReadEnum());
    }
    r.ReadEnum();
  }
}

void LiesTransformationsdaten(JpegXlBitReader& r, JpegXlImageInfo& info) {
  if (r.ReadBool()) return;
  // The inner flag exists only for XYB images, so the short-circuit decides whether a bit is
  // consumed. Swapping the operands would shift the stream.
  if (info.XybEncoded && !r.ReadBool()) {
    for (auto& v : info.OpsinInverseMatrix) v = r.ReadF16();
    for (auto& v : info.OpsinBias) v = r.ReadF16();
    for (auto& v : info.QuantBias) v = r.ReadF16();
  }
  const std::uint32_t maske = r.Read(3);
  // Weights for 2x, 4x and 8x upsampling. The counts are triangles of symmetric matrices with side
  // 5, 10 and 20, for example 5 * 6 / 2 = 15.
  static constexpr int anzahl[3] = {15, 55, 210};
  for (int k = 0; k < 3; ++k)
    if (maske & (1u << k)) {
      info.HasUpsamplingWeights = true;
      for (int i = 0; i < anzahl[k]; ++i) info.UpsamplingWeights[static_cast<std::size_t>(k)].push_back(r.ReadF16());
    }
}

}  // namespace

// All lengths, in bits, come before all payloads, so they are summed and skipped in one go. Mask 5
// announces two lengths; 16 and 40 skip 56 bits.
void JpegXlImageHeader::UeberspringeErweiterungen(JpegXlBitReader& r) {
  const std::uint64_t maske = r.ReadU64();
  std::uint64_t summe = 0;
  const std::uint64_t grenze = static_cast<std::uint64_t>(r.ByteCount()) * 8;
  for (int i = 0; i < 64; ++i) {
    if (!(maske & (1ull << i))) continue;
    const std::uint64_t laenge = r.ReadU64();
    // Testing laenge alone first keeps the sum from wrapping, as summe never exceeds grenze.
    if (laenge > grenze || summe + laenge > grenze) Kaputt("unbrauchbare Laenge einer Erweiterung.");
    summe += laenge;
  }
  r.Skip(static_cast<std::int64_t>(summe));
}

std::pair<JpegXlImageInfo, JpegXlBitReader> JpegXlImageHeader::ReadHeaders(std::span<const std::uint8_t> strom) {
  if (strom.size() < 2 || strom[0] != 0xFF || strom[1] != 0x0A) Kaputt("die Signatur FF 0A fehlt.");
  JpegXlBitReader r(strom);
  r.Skip(16);
  JpegXlImageInfo info;
  std::tie(info.Width, info.Height) = LiesGroesse(r);
  // A set bit means default metadata, but transform data and alignment still follow below.
  if (!r.ReadBool()) {
    const bool extra = r.ReadBool();
    if (extra) {
      info.Orientation = static_cast<std::int32_t>(r.Read(3) + 1);
      // The intrinsic size is parsed, and so validated, but not kept.
      if (r.ReadBool()) LiesGroesse(r);
      info.HasPreview = r.ReadBool();
      if (info.HasPreview) UeberspringeVorschaugroesse(r);
      info.HasAnimation = r.ReadBool();
      if (info.HasAnimation) {
        r.ReadU32(JxlK(100), JxlK(1000), JxlB(10, 1), JxlB(30, 1));
        r.ReadU32(JxlK(1), JxlK(1001), JxlB(8, 1), JxlB(10, 1));
        r.ReadU32(JxlK(0), JxlB(3), JxlB(16), JxlB(32));
        info.HasTimecodes = r.ReadBool();
      }
    }
    std::tie(info.BitsPerSample, info.ExponentBitsPerSample) = LiesBittiefe(r);
    r.ReadBool();
    const std::uint32_t n = r.ReadU32(JxlK(0), JxlK(1), JxlB(4, 2), JxlB(12, 1));
    if (n > 256) Kaputt(std::to_string(n) + " Zusatzkanaele sind unbrauchbar viele.");
    for (std::uint32_t i = 0; i < n; ++i) info.ExtraChannelList.push_back(LiesZusatzkanal(r));
    info.XybEncoded = r.ReadBool();
    LiesFarbkodierung(r, info);
    // The tone mapping fields hang on the same flag as orientation and animation, though they come
    // much later.
    if (extra) {
      if (!r.ReadBool()) {
        info.IntensityTarget = r.ReadF16();
        r.ReadF16();
        r.ReadBool();
        r.ReadF16();
        if (!(info.IntensityTarget > 0)) Kaputt("die Zielhelligkeit ist ungueltig.");
      }
    }
    UeberspringeErweiterungen(r);
  }
  info.ColourChannels = info.ColourSpace == JpegXlColourSpace::Grey ? 1 : 3;
  // Needs XybEncoded, so it has to run after the metadata.
  LiesTransformationsdaten(r, info);
  // The profile lies behind the transform data, so it cannot be read where its flag is found.
  if (info.WantsIccProfile) info.IccBytes = std::make_shared<const std::vector<std::uint8_t>>(JpegXlIcc::Read(r));
  r.AlignToByte();
  return {std::move(info), r};
}

}  // namespace varnek::imaging
