/*
 * Turns a TIFF-structured EXIF block into an ExifData record and prints its parts as text.
 * TryDecode reads the header, then IFD0, and follows two of its tags to the Exif and GPS
 * directories; the Read functions pull single fields out of a directory already read. An absent
 * field stays none, while a DatenFehler from the TIFF layer drops the whole record.
 */
#include "imaging/ExifCodec.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::imaging {

double ExifRational::Value() const noexcept { return TiffDirectory::Ratio(Numerator, Denominator); }

std::string ExifRational::Text() const {
  return basis::Textform("ExifRational")
      .Feld("Numerator", Numerator)
      .Feld("Denominator", Denominator)
      .Feld("Value", Value())
      .Ende();
}

double ExifGpsCoordinate::DecimalDegrees() const noexcept {
  // 47 degrees, 22 minutes and 30 seconds give 47 + 22/60 + 30/3600 = 47.375, or -47.375 for "S".
  // Only the exact texts "S" and "W" negate; with another reference the value keeps its sign.
  const double d = Degrees + Minutes / 60 + Seconds / 3600;
  return Reference == "S" || Reference == "W" ? -d : d;
}

std::string ExifGpsCoordinate::Text() const {
  return basis::Textform("ExifGpsCoordinate")
      .Feld("Reference", Reference)
      .Feld("Degrees", Degrees)
      .Feld("Minutes", Minutes)
      .Feld("Seconds", Seconds)
      .Feld("DecimalDegrees", DecimalDegrees())
      .Ende();
}

std::string ExifData::Text() const {
  return basis::Textform("ExifData")
      .Feld("Make", Make)
      .Feld("Model", Model)
      .Feld("LensModel", LensModel)
      .Feld("Orientation", Orientation)
      .Feld("DateTime", DateTime)
      .Feld("DateTimeOriginal", DateTimeOriginal)
      .Feld("ExposureTime", ExposureTime)
      .Feld("FNumber", FNumber)
      .Feld("Iso", Iso)
      .Feld("FocalLength", FocalLength)
      .Feld("GpsLatitude", GpsLatitude)
      .Feld("GpsLongitude", GpsLongitude)
      .Feld("Software", Software)
      .Ende();
}

namespace ExifCodec {

namespace {

// The first value of a tag with at least one, else none.
std::optional<std::int64_t> ErsterWert(std::span<const std::uint8_t> data, const TiffDirectory::Directory& d,
                                       std::uint16_t tag, bool big) {
  const auto it = d.find(tag);
  // A tag with Count 0 leaves here, since front() on an empty vector is undefined.
  if (it == d.end() || it->second.Count < 1) return std::nullopt;
  return TiffDirectory::ReadValues(data, it->second, big).front();
}

std::optional<std::int32_t> Ganz32(std::optional<std::int64_t> v) {
  if (!v) return std::nullopt;
  // Keeps the low 32 bits and reads them as signed, so a stored 4294967295 becomes -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
}

}  // namespace

std::optional<std::string> ReadAscii(std::span<const std::uint8_t> data, const TiffDirectory::Directory& directory,
                                     std::uint16_t tag) {
  const std::vector<std::uint8_t> b = TiffDirectory::ReadBytes(data, directory, tag);
  // None is decided before the NULs are cut: a tag of nothing but NUL bytes gives an empty string,
  // not none.
  if (b.empty()) return std::nullopt;
  std::string t;
  t.reserve(b.size());
  for (std::uint8_t c : b) t.push_back(c > 127 ? '?' : static_cast<char>(c));
  while (!t.empty() && t.back() == '\0') t.pop_back();
  return t;
}

std::optional<ExifRational> ReadRational(std::span<const std::uint8_t> data, const TiffDirectory::Directory& directory,
                                         std::uint16_t tag, bool bigEndian) {
  const auto it = directory.find(tag);
  // An offset beyond the end is ruled out before the subtraction, which would otherwise wrap
  // around in unsigned arithmetic. With 16 bytes, offset 8 leaves 8 and is read, offset 12 leaves
  // 4 and gives none.
  if (it == directory.end() || it->second.Type != 5 || it->second.ValueOffset < 0 ||
      static_cast<std::uint64_t>(it->second.ValueOffset) > data.size() ||
      data.size() - static_cast<std::uint64_t>(it->second.ValueOffset) < 8)
    return std::nullopt;
  const std::int64_t p = it->second.ValueOffset;
  return ExifRational{TiffDirectory::ReadUInt32(data, p, bigEndian), TiffDirectory::ReadUInt32(data, p + 4, bigEndian)};
}

std::optional<ExifGpsCoordinate> ReadGpsCoordinate(std::span<const std::uint8_t> data,
                                                   const TiffDirectory::Directory& directory,
                                                   std::uint16_t referenceTag, std::uint16_t valueTag, bool bigEndian) {
  const auto it = directory.find(valueTag);
  // The three components are indexed below, so fewer than three count as no coordinate. Values
  // lying outside the data fail the whole record instead, through the exception TryDecode catches.
  if (it == directory.end() || it->second.Count < 3) return std::nullopt;
  std::string referenz(1, 'N');
  if (std::optional<std::string> ref = ReadAscii(data, directory, referenceTag); ref && !ref->empty())
    referenz = std::move(*ref);
  const std::vector<double> w = TiffDirectory::ReadRationals(data, it->second, bigEndian);
  return ExifGpsCoordinate{std::move(referenz), w[0], w[1], w[2]};
}

bool TryDecode(std::span<const std::uint8_t> data, std::optional<ExifData>& exif) {
  // Cleared first and set only after the last read, so a false result never leaves an old or
  // half-filled record.
  exif.reset();
  TiffDirectory::Header kopf;
  if (!TiffDirectory::TryReadHeader(data, kopf)) return false;
  const bool big = kopf.BigEndian;
  try {
    const TiffDirectory::Directory ifd0 = TiffDirectory::Read(data, kopf.FirstIfdOffset, big, kopf.BigTiff);
    ExifData e;
    e.Make = ReadAscii(data, ifd0, 271);
    e.Model = ReadAscii(data, ifd0, 272);
    e.DateTime = ReadAscii(data, ifd0, 306);
    e.Software = ReadAscii(data, ifd0, 305);
    e.Orientation = Ganz32(ErsterWert(data, ifd0, 274, big));
    // The value is the offset of a further directory in the same data, read with the header's byte
    // order and BigTIFF setting. Without the tag these six fields stay none.
    if (const auto exifIfd = ErsterWert(data, ifd0, 34665, big)) {
      const TiffDirectory::Directory d = TiffDirectory::Read(data, *exifIfd, big, kopf.BigTiff);
      e.LensModel = ReadAscii(data, d, 42036);
      e.DateTimeOriginal = ReadAscii(data, d, 36867);
      e.ExposureTime = ReadRational(data, d, 33434, big);
      e.FNumber = ReadRational(data, d, 33437, big);
      e.FocalLength = ReadRational(data, d, 37386, big);
      e.Iso = Ganz32(ErsterWert(data, d, 34855, big));
    }
    if (const auto gps = ErsterWert(data, ifd0, 34853, big)) {
      const TiffDirectory::Directory d = TiffDirectory::Read(data, *gps, big, kopf.BigTiff);
      // The reference tag comes first, then the value tag; swapped, the hemisphere would be looked
      // for in the degrees.
      e.GpsLatitude = ReadGpsCoordinate(data, d, 1, 2, big);
      e.GpsLongitude = ReadGpsCoordinate(data, d, 3, 4, big);
    }
    exif = std::move(e);
    return true;
  } catch (const basis::DatenFehler&) {
    return false;
  }
}

}  // namespace ExifCodec

}  // namespace varnek::imaging
