// exiftool is the reference: it writes the fields into JPEG files, cuts out their EXIF block
// and reads the values back, which our record must equal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "imaging/ExifCodec.h"
#include "imaging/other/testhilfe/Orakel.h"

namespace varnek::imaging {
namespace {

using namespace test;

// The value of "Name": in exiftool's JSON, as text (strings without their quotes); none when absent.
std::optional<std::string> JsonWert(const std::string& json, const std::string& name) {
  // The quotes and the colon belong to the search text, so "Model" is not found inside
  // "LensModel".
  const std::size_t p = json.find("\"" + name + "\": ");
  if (p == std::string::npos) return std::nullopt;
  // Steps over the name, its two quotes, the colon and the blank: for "ISO": 400 the value starts
  // 3 + 4 = 7 characters after p.
  std::size_t a = p + name.size() + 4;
  if (json[a] == '"') {
    // The text ends at the next quote; escapes are not resolved, so the values in the cases must
    // do without quotes and backslashes.
    const std::size_t e = json.find('"', a + 1);
    return json.substr(a + 1, e - a - 1);
  }
  const std::size_t e = json.find_first_of(",\n}", a);
  return json.substr(a, e - a);
}

void Text(const std::string& json, const char* name, const std::optional<std::string>& ist) {
  SCOPED_TRACE(name);
  // Two absent values count as equal.
  EXPECT_EQ(ist, JsonWert(json, name));
}

void Zahl(const std::string& json, const char* name, std::optional<double> ist) {
  SCOPED_TRACE(name);
  const auto soll = JsonWert(json, name);
  // A fatal failure leaves only this function, so the test goes on with the next field; it also
  // keeps *ist below from being read when empty.
  ASSERT_EQ(ist.has_value(), soll.has_value());
  if (soll) {
    // Absolute and relative slack together: about 4.8e-8 for 47.375, close to 1e-9 for 1/8000.
    EXPECT_NEAR(*ist, std::stod(*soll), 1e-9 + 1e-9 * std::abs(*ist));
  }
}

TEST(ExifOrakel, RecordsEqualExiftool) {
  if (!HatProgramm("exiftool") || !HatProgramm("convert")) GTEST_SKIP() << "exiftool oder ImageMagick fehlen";
  const fs::path o = Arbeitsordner("exif");
  // The # after Orientation hands exiftool the number itself instead of its description.
  const std::string alle =
      "-Make=Herstellerin -Model='Kamera 7' -Orientation#=6 -ModifyDate='2024:01:02 03:04:05' "
      "-DateTimeOriginal='2024:05:06 07:08:09' -ExposureTime=1/250 -FNumber=2.8 -ISO=400 -FocalLength=50 "
      "-Software='Programm 2'";
  // Between them the cases cover both byte orders, the four compass references, a block without
  // GPS and one given fields of IFD0 only.
  const std::pair<const char*, std::string> faelle[] = {
      {"mm-sued-west", alle + " -ExifByteOrder=MM -LensModel='Objektiv 50mm' -GPSLatitude=47.375 "
                              "-GPSLatitudeRef=S -GPSLongitude=8.5125 -GPSLongitudeRef=W"},
      {"ii-nord-ost", alle + " -ExifByteOrder=II -GPSLatitude=52.5 -GPSLatitudeRef=N -GPSLongitude=13.25 "
                             "-GPSLongitudeRef=E"},
      {"ii-ohne-gps", "-ExifByteOrder=II -Make=Nur -Orientation#=3 -ExposureTime=1/8000 -ISO=12800"},
      {"mm-ohne-exif-ifd", "-ExifByteOrder=MM -Model=Allein -Software=X"},
  };
  for (const auto& [name, felder] : faelle) {
    SCOPED_TRACE(name);
    const fs::path jpg = o / (std::string(name) + ".jpg"), blk = o / (std::string(name) + ".exif");
    ASSERT_EQ(std::system(("convert rose: '" + jpg.string() + "'").c_str()), 0);
    ASSERT_EQ(std::system(("exiftool -q -overwrite_original " + felder + " '" + jpg.string() + "'").c_str()), 0);
    // The block must begin with the TIFF header, without the "Exif" prefix, or TryDecode refuses
    // it.
    SchreibeDatei(blk, Ausgabe("exiftool -b -EXIF '" + jpg.string() + "'"));
    // -n asks for plain numbers: an exposure printed as 1/250 would be read by std::stod as 1.
    const Bytes j = Ausgabe(
        "exiftool -n -j -Make -Model -LensModel -Orientation -ModifyDate -DateTimeOriginal "
        "-ExposureTime -FNumber -ISO -FocalLength -GPSLatitude -GPSLongitude -Software '" +
        jpg.string() + "'");
    const std::string json(j.begin(), j.end());
    std::optional<ExifData> e;
    ASSERT_TRUE(ExifCodec::TryDecode(LiesDatei(blk), e));
    Text(json, "Make", e->Make);
    Text(json, "Model", e->Model);
    Text(json, "LensModel", e->LensModel);
    // exiftool names tag 306 ModifyDate.
    Text(json, "ModifyDate", e->DateTime);
    Text(json, "DateTimeOriginal", e->DateTimeOriginal);
    Text(json, "Software", e->Software);
    // These bring rationals, integers and coordinates to one optional double and pass none through
    // as none.
    const auto wert = [](const auto& r) { return r ? std::optional<double>(r->Value()) : std::nullopt; };
    const auto ganz = [](const auto& r) { return r ? std::optional<double>(*r) : std::nullopt; };
    const auto grad = [](const auto& r) { return r ? std::optional<double>(r->DecimalDegrees()) : std::nullopt; };
    Zahl(json, "Orientation", ganz(e->Orientation));
    Zahl(json, "ISO", ganz(e->Iso));
    Zahl(json, "ExposureTime", wert(e->ExposureTime));
    Zahl(json, "FNumber", wert(e->FNumber));
    Zahl(json, "FocalLength", wert(e->FocalLength));
    Zahl(json, "GPSLatitude", grad(e->GpsLatitude));
    Zahl(json, "GPSLongitude", grad(e->GpsLongitude));
  }
}

}  // namespace
}  // namespace varnek::imaging
