/*
 * Reads a profile's tags into two one-way transforms that meet in XYZ against D50. The forward
 * transform evaluates an A2B table or, failing that, three tone curves followed by a colorant
 * matrix; the backward transform knows only a B2A table. Create and FromMatrixTrc settle the
 * choice and fill the fields, so the const conversion methods merely follow it. Unreadable tag
 * data ends in a fallback or an empty result, while a null profile or a wrong channel count
 * raises.
 */
#include "imaging/other/IccColorTransform.h"

#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace {

// The 16-bit lut type keeps the old Lab encoding (0xFF00 is L 100) in every profile version;
// 'mft1' and 'mAB ' tables use 0xFFFF for L 100.
bool AlteLabKodierung(const IccProfile& profile, std::string_view signature) {
  const auto it = profile.Tags().find(signature);
  // A missing tag counts as not legacy.
  return it != profile.Tags().end() && it->second.TypeSignature == "mft2";
}

}  // namespace

std::optional<IccColorTransform> IccColorTransform::Create(const IccProfile* profile, IccRenderingIntent intent) {
  const IccProfile& p = basis::NichtNull(profile, "profile");
  // Both colorimetric intents share the A2B1 table.
  const char* signatur = intent == IccRenderingIntent::Perceptual   ? "A2B0"
                         : intent == IccRenderingIntent::Saturation ? "A2B2"
                                                                    : "A2B1";
  if (p.Tags().contains(signatur)) {
    try {
      IccColorTransform t;
      // If parsing raises, the half-filled t is dropped and control reaches the matrix model
      // below.
      t.lut_ = IccMultiLut::Parse(p.TagData(signatur));
      // The connection space has three values; a table giving fewer is as unreadable.
      if (t.lut_->OutputChannels() < 3) return FromMatrixTrc(profile);
      // The channel count comes from the table, so a four-channel device works here, unlike in the
      // matrix model.
      t.channels_ = t.lut_->InputChannels();
      t.connectionSpace_ = p.ConnectionSpace();
      t.legacyLab_ = AlteLabKodierung(p, signatur);
      return t;
    } catch (const basis::DatenFehler&) {
    }
  }
  return FromMatrixTrc(profile);
}

std::optional<IccColorTransform> IccColorTransform::FromMatrixTrc(const IccProfile* profile) {
  const IccProfile& p = basis::NichtNull(profile, "profile");
  if (p.ColorSpace() != IccColorSpace::Rgb || !p.HasMatrixTrc()) return std::nullopt;
  try {
    IccColorTransform t;
    // Red, green, blue is also the column order of the matrix, so curve i must feed column i.
    for (const char* s : {"rTRC", "gTRC", "bTRC"}) t.curves_.push_back(IccToneCurve::Parse(p.TagData(s)));
    const IccXyz r = ColumnXyz(p, "rXYZ"), g = ColumnXyz(p, "gXYZ"), b = ColumnXyz(p, "bXYZ");
    // The colorants are columns, while the array is stored row by row.
    t.matrix_ = {r.X, g.X, b.X, r.Y, g.Y, b.Y, r.Z, g.Z, b.Z};
    // ToConnectionSpace does not need the inverse. Forming it here means that a profile with
    // dependent colorants yields no transform at all.
    t.inverseMatrix_ = IccColor::Invert(t.matrix_);
    t.channels_ = 3;
    t.connectionSpace_ = IccColorSpace::Xyz;
    return t;
  } catch (const basis::DatenFehler&) {
    // A damaged curve, a colorant of another type and a singular matrix all arrive here.
    return std::nullopt;
  }
}

IccXyz IccColorTransform::ColumnXyz(const IccProfile& profile, std::string_view signature) {
  const std::span<const std::uint8_t> tag = profile.TagData(signature);
  // 20 bytes are the type signature, four further bytes and three 4-byte numbers starting at
  // offset 8.
  if (tag.size() < 20 || IccProfile::Ascii(tag, 0, 4) != "XYZ ")
    throw basis::DatenFehler("Der Tag '" + std::string(signature) + "' ist kein XYZ-Wert.");
  return {IccProfile::ReadS15Fixed16(tag, 8), IccProfile::ReadS15Fixed16(tag, 12), IccProfile::ReadS15Fixed16(tag, 16)};
}

IccXyz IccColorTransform::ToConnectionSpace(std::span<const double> device) const {
  if (static_cast<std::int64_t>(device.size()) != channels_)
    throw basis::ArgumentFehler("Der Geraetewert braucht " + std::to_string(channels_) + " Kanaele, geliefert wurden " +
                                    std::to_string(device.size()) + ".",
                                "device");
  // Without a table there are exactly three curves, because FromMatrixTrc is then the one place
  // that built the object.
  if (!lut_) {
    const std::array<double, 3> rgb{curves_[0].Evaluate(device[0]), curves_[1].Evaluate(device[1]),
                                    curves_[2].Evaluate(device[2])};
    const std::array<double, 3> xyz = IccColor::MultiplyVector(matrix_, rgb);
    return {xyz[0], xyz[1], xyz[2]};
  }
  std::array<double, IccMultiLut::MaxChannels> s{};
  // EvaluateInto insists on a span of exactly OutputChannels values, hence the cut. Create has
  // ensured at least three, and outputs beyond the third are ignored.
  lut_->EvaluateInto(device, std::span<double>(s.data(), static_cast<std::size_t>(lut_->OutputChannels())));
  const std::array<double, 3> pcs{s[0], s[1], s[2]};
  if (connectionSpace_ == IccColorSpace::Lab)
    return IccColor::LabToXyz(IccColor::DecodeLab(pcs, legacyLab_), IccColor::D50);
  // A connection space other than Lab is read as XYZ.
  return IccColor::DecodeXyz(pcs);
}

std::optional<IccBackwardTransform> IccBackwardTransform::Create(const IccProfile* profile, IccRenderingIntent intent) {
  const IccProfile& p = basis::NichtNull(profile, "profile");
  // The same choice as for A2B, with the backward tags.
  const char* signatur = intent == IccRenderingIntent::Perceptual   ? "B2A0"
                         : intent == IccRenderingIntent::Saturation ? "B2A2"
                                                                    : "B2A1";
  if (!p.Tags().contains(signatur)) return std::nullopt;
  std::optional<IccMultiLut> lut;
  try {
    lut = IccMultiLut::Parse(p.TagData(signatur));
  } catch (const basis::DatenFehler&) {
    // Table types the parser does not know end here too, for instance 'mBA '.
    return std::nullopt;
  }
  // It takes the three connection-space values; any other table would fail on every colour.
  if (lut->InputChannels() != 3) return std::nullopt;
  return IccBackwardTransform(std::move(*lut), p.ConnectionSpace(), AlteLabKodierung(p, signatur));
}

std::vector<double> IccBackwardTransform::FromConnectionSpace(const IccXyz& xyz) const {
  std::vector<double> ergebnis(static_cast<std::size_t>(lut_.OutputChannels()));
  FromConnectionSpaceInto(xyz, ergebnis);
  return ergebnis;
}

void IccBackwardTransform::FromConnectionSpaceInto(const IccXyz& xyz, std::span<double> device) const {
  // Encoding clamps, so a colour outside the table's range is moved to its edge before the lookup:
  // Y = 3 becomes the table value 1.
  const std::array<double, 3> s = connectionSpace_ == IccColorSpace::Lab
                                      ? IccColor::EncodeLab(IccColor::XyzToLab(xyz, IccColor::D50), legacyLab_)
                                      : IccColor::EncodeXyz(xyz);
  // The length of device is checked in there; a span of another size raises ArgumentFehler.
  lut_.EvaluateInto(s, device);
}

}  // namespace varnek::imaging
