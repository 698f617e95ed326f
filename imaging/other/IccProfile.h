#pragma once
// An ICC profile (versions 2 and 4) read from bytes: header, tag table and the text tags.
// The colour tags are read by IccToneCurve, IccMultiLut and the transforms.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/other/IccColor.h"

namespace varnek::imaging {

enum class IccDeviceClass : std::int32_t {
  Input = 0,
  Display = 1,
  Output = 2,
  DeviceLink = 3,
  ColorSpace = 4,
  Abstract = 5,
  NamedColor = 6,
};

enum class IccColorSpace : std::int32_t {
  Xyz = 0,
  Lab = 1,
  Luv = 2,
  YCbCr = 3,
  Yxy = 4,
  Rgb = 5,
  Gray = 6,
  Hsv = 7,
  Hls = 8,
  Cmyk = 9,
  Cmy = 10,
  Color2 = 11,
  Color3,
  Color4,
  Color5,
  Color6,
  Color7,
  Color8,
  Color9,
  Color10,
  Color11,
  Color12,
  Color13,
  Color14,
  Color15,
};

enum class IccRenderingIntent : std::int32_t {
  Perceptual = 0,
  RelativeColorimetric = 1,
  Saturation = 2,
  AbsoluteColorimetric = 3,
};

// The number of device values of a colour space; BereichFehler for values outside the list.
std::int32_t ChannelCount(IccColorSpace space);
// Member names, as the text forms write them.
std::string Text(IccDeviceClass wert);
std::string Text(IccColorSpace wert);
std::string Text(IccRenderingIntent wert);

struct IccTag {
  std::string Signature;
  std::int32_t Offset = 0;
  std::int32_t Length = 0;
  std::string TypeSignature;  // empty when the tag is shorter than 4 bytes
  bool operator==(const IccTag&) const = default;
  std::string Text() const;
};

class IccProfile {
public:
  static IccProfile Parse(std::span<const std::uint8_t> bytes);
  // False on damaged data; other errors pass.
  static bool TryParse(std::span<const std::uint8_t> bytes, std::optional<IccProfile>& profile);

  const std::vector<std::uint8_t>& Data() const noexcept { return data_; }
  std::int32_t Size() const noexcept { return size_; }
  const std::string& Cmm() const noexcept { return cmm_; }
  std::int32_t VersionMajor() const noexcept { return versionMajor_; }
  std::int32_t VersionMinor() const noexcept { return versionMinor_; }
  IccDeviceClass DeviceClass() const noexcept { return deviceClass_; }
  IccColorSpace ColorSpace() const noexcept { return colorSpace_; }
  IccColorSpace ConnectionSpace() const noexcept { return connectionSpace_; }
  IccRenderingIntent RenderingIntent() const noexcept { return renderingIntent_; }
  const IccXyz& Illuminant() const noexcept { return illuminant_; }
  const std::map<std::string, IccTag, std::less<>>& Tags() const noexcept { return tags_; }
  const std::vector<IccTag>& TagList() const noexcept { return tagList_; }
  bool HasMatrixTrc() const;

  // Empty when the profile has no such tag.
  std::span<const std::uint8_t> TagData(std::string_view signature) const;
  // The text of a 'desc', 'mluc' or 'text' tag (UTF-8), or none, never an error.
  std::optional<std::string> TextOf(std::string_view signature) const;
  std::string Text() const;

  // Readers on a span; a range outside it raises DatenFehler.
  static std::uint32_t ReadUInt32(std::span<const std::uint8_t> bytes, std::int64_t pos);
  static double ReadS15Fixed16(std::span<const std::uint8_t> bytes, std::int64_t pos);
  // Bytes above 127 become '?'.
  static std::string Ascii(std::span<const std::uint8_t> bytes, std::int64_t pos, std::int64_t count);
  static IccDeviceClass ParseDeviceClass(std::string_view signature);
  static IccColorSpace ParseColorSpace(std::string_view signature);
  static IccRenderingIntent ParseIntent(std::uint32_t value);

  static std::optional<std::string> ReadTextDescription(std::span<const std::uint8_t> tag);
  static std::optional<std::string> ReadMultiLocalized(std::span<const std::uint8_t> tag);
  static std::optional<std::string> ReadAsciiText(std::span<const std::uint8_t> tag);

private:
  IccProfile() = default;

  std::vector<std::uint8_t> data_;
  std::int32_t size_ = 0;
  std::string cmm_;
  std::int32_t versionMajor_ = 0;
  std::int32_t versionMinor_ = 0;
  IccDeviceClass deviceClass_ = IccDeviceClass::Input;
  IccColorSpace colorSpace_ = IccColorSpace::Xyz;
  IccColorSpace connectionSpace_ = IccColorSpace::Xyz;
  IccRenderingIntent renderingIntent_ = IccRenderingIntent::Perceptual;
  IccXyz illuminant_;
  std::map<std::string, IccTag, std::less<>> tags_;
  std::vector<IccTag> tagList_;
};

}  // namespace varnek::imaging

template <>
struct std::hash<varnek::imaging::IccTag> {
  std::size_t operator()(const varnek::imaging::IccTag& t) const noexcept;
};
