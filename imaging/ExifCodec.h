#pragma once
// The few EXIF fields the system shows, from a TIFF-structured EXIF block. Damage never
// reaches the caller: the block then has no record.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "imaging/other/TiffDirectory.h"

namespace varnek::imaging {

struct ExifRational {
  std::uint32_t Numerator = 0;
  std::uint32_t Denominator = 0;

  double Value() const noexcept;
  bool operator==(const ExifRational&) const = default;
  std::string Text() const;
};

struct ExifGpsCoordinate {
  std::string Reference;
  double Degrees = 0;
  double Minutes = 0;
  double Seconds = 0;

  // Negative for the references "S" and "W".
  double DecimalDegrees() const noexcept;
  bool operator==(const ExifGpsCoordinate&) const = default;
  std::string Text() const;
};

struct ExifData {
  std::optional<std::string> Make;
  std::optional<std::string> Model;
  std::optional<std::string> LensModel;
  std::optional<std::int32_t> Orientation;
  std::optional<std::string> DateTime;
  std::optional<std::string> DateTimeOriginal;
  std::optional<ExifRational> ExposureTime;
  std::optional<ExifRational> FNumber;
  std::optional<std::int32_t> Iso;
  std::optional<ExifRational> FocalLength;
  std::optional<ExifGpsCoordinate> GpsLatitude;
  std::optional<ExifGpsCoordinate> GpsLongitude;
  std::optional<std::string> Software;

  bool operator==(const ExifData&) const = default;
  std::string Text() const;
};

namespace ExifCodec {

// True with the record when the block starts with a TIFF header and reads whole; never throws
// for damaged data.
bool TryDecode(std::span<const std::uint8_t> data, std::optional<ExifData>& exif);
// All Count bytes whatever the type, bytes above 127 as '?', trailing NULs cut; none when empty.
std::optional<std::string> ReadAscii(std::span<const std::uint8_t> data, const TiffDirectory::Directory& directory,
                                     std::uint16_t tag);
// The first rational of a RATIONAL tag only.
std::optional<ExifRational> ReadRational(std::span<const std::uint8_t> data, const TiffDirectory::Directory& directory,
                                         std::uint16_t tag, bool bigEndian);
// A missing or empty reference counts as "N".
std::optional<ExifGpsCoordinate> ReadGpsCoordinate(std::span<const std::uint8_t> data,
                                                   const TiffDirectory::Directory& directory,
                                                   std::uint16_t referenceTag, std::uint16_t valueTag, bool bigEndian);

}  // namespace ExifCodec

}  // namespace varnek::imaging
