// ICC profiles and conversions against lcms2 (library, transicc), exiftool and Pillow's ImageCms, on the profiles
// of colord-data and icc-profiles-free and the linkicc-made tables of testdaten/ (icc_machen.sh).
// Skipped when lcms2 or the profiles are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basis/Texthilfen.h"
#include "imaging/other/IccColorConverter.h"
#include "imaging/other/IccProfile.h"
#include "imaging/other/IccStandardProfiles.h"

#if defined(VARNEK_LCMS2)
#include <lcms2.h>
#endif

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Checks profile parsing and colour transforms against independent implementations: lcms2 within
// the process, and exiftool, transicc and Pillow as child processes. Small helpers read files,
// collect the profiles and run commands, while owning pointers close the lcms2 handles. The tests
// then send the same colours through both sides and bound the largest difference. Missing profiles
// or tools lead to a skipped test or an omitted case instead of a failure. Without lcms2 at build
// time, a single skipped test takes the place of all others.
Bytes Lies(const fs::path& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

fs::path Testdaten() {
  // Without the variable the path is empty, and a file name appended to it is then looked up in
  // the working folder. The tests check for the files they need and skip when they are not there.
  const char* p = std::getenv("VARNEK_TESTDATEN");
  return p ? fs::path(p) : fs::path();
}

std::vector<fs::path> Profile() {
  std::vector<fs::path> alle;
  for (const fs::path& ordner : {fs::path("/usr/share/color/icc"), Testdaten()}) {
    // A folder that does not exist is passed over, because the recursive iterator would throw on
    // it. The callers notice from the number of profiles.
    if (ordner.empty() || !fs::is_directory(ordner)) continue;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
      std::string ext = e.path().extension().string();
      // Compared in lower case so that names such as LCMSXYZI.ICM are found too.
      std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return char(std::tolower(c)); });
      if (e.is_regular_file() && (ext == ".icc" || ext == ".icm")) alle.push_back(e.path());
    }
  }
  // Directory iteration has no defined order. Sorting keeps the exiftool command line and the
  // printed list the same from run to run.
  std::sort(alle.begin(), alle.end());
  return alle;
}

// Runs the command through the shell and returns what it wrote to standard output. The exit status
// is dropped, so callers judge by the text: an empty result for "command -v", or a word echoed
// after &&. Error output arrives only if the command itself redirects it.
std::string Ausgabe(const std::string& befehl) {
  std::string text;
  if (FILE* f = popen(befehl.c_str(), "r")) {
    char puffer[4096];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) text.append(puffer, n);
    pclose(f);
  }
  return text;
}

bool IstAscii(const std::string& s) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
  // pass as smaller than 128.
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// Beside the test binary, whatever the working folder.
fs::path Bauordner() {
  // Resolves the link to the running binary, which exists only on Linux. Creating the folder again
  // when it is already there is not an error.
  const fs::path p = fs::read_symlink("/proc/self/exe").parent_path() / "icc-orakel";
  fs::create_directories(p);
  return p;
}

#if defined(VARNEK_LCMS2)

// lcms2 hands out profiles as plain void pointers, so the deleter alone knows how to release them.
// unique_ptr does not call it for null, which covers a failed open.
struct ProfilZu {
  void operator()(void* h) const { cmsCloseProfile(h); }
};
using LcmsProfil = std::unique_ptr<void, ProfilZu>;
// Transforms are void pointers as well. Because the deleter types differ, the compiler refuses to
// mix up a profile with a transform.
struct TransformZu {
  void operator()(void* t) const { cmsDeleteTransform(t); }
};
using LcmsTransform = std::unique_ptr<void, TransformZu>;

// Data that lcms2 refuses gives a null handle, which is why the tests check the result before
// asking it for anything.
LcmsProfil LcmsOeffne(const Bytes& b) {
  return LcmsProfil(cmsOpenProfileFromMem(b.data(), static_cast<cmsUInt32Number>(b.size())));
}

IccDeviceClass Klasse(cmsProfileClassSignature s) {
  switch (s) {
    case cmsSigInputClass: return IccDeviceClass::Input;
    case cmsSigDisplayClass: return IccDeviceClass::Display;
    case cmsSigOutputClass: return IccDeviceClass::Output;
    case cmsSigLinkClass: return IccDeviceClass::DeviceLink;
    case cmsSigColorSpaceClass: return IccDeviceClass::ColorSpace;
    case cmsSigAbstractClass: return IccDeviceClass::Abstract;
    // Whatever is not listed above counts as a named-colour profile, so an unknown signature would
    // be reported as NamedColor too.
    default: return IccDeviceClass::NamedColor;
  }
}

IccColorSpace Raum(cmsColorSpaceSignature s) {
  switch (s) {
    case cmsSigXYZData: return IccColorSpace::Xyz;
    case cmsSigLabData: return IccColorSpace::Lab;
    case cmsSigRgbData: return IccColorSpace::Rgb;
    case cmsSigGrayData: return IccColorSpace::Gray;
    case cmsSigCmykData: return IccColorSpace::Cmyk;
    // A value outside the listed spaces, so a space that this function does not know cannot pass
    // as one of the five it does.
    default: return static_cast<IccColorSpace>(-1);
  }
}

TEST(IccOrakel, KopfUndTexteWieLcmsUndExiftool) {
  const std::vector<fs::path> profile = Profile();
  // So few files mean that the distribution packages are not installed, and the comparison would
  // say little.
  if (profile.size() < 20) GTEST_SKIP() << "colord-data / icc-profiles-free fehlen";
  // exiftool once over all files: version, class, data and connection space, then the
  // descriptions (exiftool lists every record; the first is compared).
  std::string befehl =
      "exiftool -a -s3 -ProfileVersion -ProfileClass -ColorSpaceData -ProfileConnectionSpace -ProfileDescription";
  // The quotes keep paths with blanks together in the shell.
  for (const fs::path& p : profile) befehl += " '" + p.string() + "'";
  std::map<fs::path, std::vector<std::string>> exif;
  // Warnings are discarded; mixed into the output they would be taken for values of the current
  // file.
  const std::string ausgabe = Ausgabe(befehl + " 2>/dev/null");
  fs::path datei;
  for (std::size_t pos = 0; pos < ausgabe.size();) {
    // find returns npos when the last line has no newline. The minimum turns that into the end of
    // the text, and pos = ende + 1 then ends the loop.
    const std::size_t ende = std::min(ausgabe.find('\n', pos), ausgabe.size());
    const std::string zeile = ausgabe.substr(pos, ende - pos);
    pos = ende + 1;
    // With several files exiftool prints a heading of eight equals signs, a blank and the path
    // before each one, so the path starts at character 9. The lines after it belong to that file.
    if (zeile.rfind("======== ", 0) == 0)
      datei = zeile.substr(9);
    else if (!datei.empty())
      exif[datei].push_back(zeile);
  }
  // The wording exiftool prints for each class. The lookups below use at(), which throws for a key
  // without an entry, so a new kind of profile needs a line here or in the next map.
  const std::map<IccDeviceClass, std::string> klassen = {
      {IccDeviceClass::Input, "Input Device Profile"},   {IccDeviceClass::Display, "Display Device Profile"},
      {IccDeviceClass::Output, "Output Device Profile"}, {IccDeviceClass::ColorSpace, "ColorSpace Conversion Profile"},
      {IccDeviceClass::Abstract, "Abstract Profile"},    {IccDeviceClass::NamedColor, "NamedColor Profile"}};
  const std::map<IccColorSpace, std::string> raeume = {{IccColorSpace::Rgb, "RGB"},
                                                       {IccColorSpace::Xyz, "XYZ"},
                                                       {IccColorSpace::Lab, "Lab"},
                                                       {IccColorSpace::Gray, "GRAY"}};
  int gelesen = 0, mitExif = 0;
  for (const fs::path& pfad : profile) {
    SCOPED_TRACE(pfad.string());
    const Bytes b = Lies(pfad);
    const IccProfile p = IccProfile::Parse(b);
    const LcmsProfil h = LcmsOeffne(b);
    ASSERT_TRUE(h);
    const cmsUInt32Number v = cmsGetEncodedICCversion(h.get());
    // The encoded version has the major number in the top byte and the minor number in the next
    // four bits: 0x02400000 is 2 and 4.
    EXPECT_EQ(p.VersionMajor(), int(v >> 24));
    EXPECT_EQ(p.VersionMinor(), int(v >> 20 & 0xF));
    EXPECT_EQ(p.DeviceClass(), Klasse(cmsGetDeviceClass(h.get())));
    EXPECT_EQ(p.ColorSpace(), Raum(cmsGetColorSpace(h.get())));
    EXPECT_EQ(p.ConnectionSpace(), Raum(cmsGetPCS(h.get())));
    EXPECT_EQ(static_cast<cmsUInt32Number>(p.RenderingIntent()), cmsGetHeaderRenderingIntent(h.get()));
    const std::optional<std::string> text = p.TextOf("desc");
    ASSERT_TRUE(text.has_value());
    // Zeroed beforehand, so that the buffer is an empty string if lcms2 writes nothing.
    char puffer[1024] = {};
    cmsGetProfileInfoASCII(h.get(), cmsInfoDescription, "en", "US", puffer, sizeof puffer);
    // lcms2 is asked for an ASCII text here, so a description with other characters cannot be
    // expected to match and is not compared.
    if (IstAscii(*text)) {
      EXPECT_EQ(*text, puffer);
    }
    const auto e = exif.find(pfad);
    // With -s3 exiftool prints bare values, and only their position tells what they are, in the
    // order of the options. Fewer than five lines mean that one is missing and the rest have moved
    // up, so the file is left out.
    if (e != exif.end() && e->second.size() >= 5) {
      const std::vector<std::string>& z = e->second;
      // Tests for a prefix, since exiftool prints three numbers such as 2.4.0. The dot at the end
      // keeps 2.4 from matching 2.40.
      EXPECT_EQ(z[0].rfind(std::to_string(p.VersionMajor()) + "." + std::to_string(p.VersionMinor()) + ".", 0), 0u)
          << z[0];
      EXPECT_EQ(klassen.at(p.DeviceClass()), z[1]);
      EXPECT_EQ(raeume.at(p.ColorSpace()), z[2]);
      EXPECT_EQ(raeume.at(p.ConnectionSpace()), z[3]);
      // exiftool drops trailing blanks.
      if (IstAscii(*text)) {
        EXPECT_EQ(std::string(basis::GetrimmtAscii(*text)), z[4]);
      }
      ++mitExif;
    }
    ++gelesen;
  }
  EXPECT_EQ(gelesen, int(profile.size()));
  // When exiftool is installed, enough files must really have been compared. Otherwise a changed
  // heading format would leave the map empty and the test would pass without checking anything.
  if (!Ausgabe("command -v exiftool").empty()) {
    EXPECT_GT(mitExif, 20);
  }
}

TEST(IccOrakel, EingebautesProfilBeiExiftoolUndTransicc) {
  if (Ausgabe("command -v exiftool").empty() || Ausgabe("command -v transicc").empty())
    GTEST_SKIP() << "exiftool oder transicc fehlt";
  const fs::path datei = Bauordner() / "eingebaut.icc";
  const Bytes b = IccStandardProfiles::BuildMatrixTrcRgb();
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the tools below open it.
  std::ofstream(datei, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  EXPECT_EQ(Ausgabe("exiftool -s -s -s -ProfileDescription '" + datei.string() + "'"), "sRGB (Varnek built-in)\n");
  EXPECT_EQ(Ausgabe("exiftool -s -s -s -ProfileVersion -ProfileClass '" + datei.string() + "'"),
            "2.4.0\nDisplay Device Profile\n");
  // Pillow's ImageCms reads the description back.
  if (Ausgabe("/usr/bin/python3 -c 'import PIL.ImageCms' 2>&1 && echo ja").find("ja") != std::string::npos) {
    // The description from ImageCms already ends with a newline, so print adds none. The path is
    // passed as an argument and does not have to be quoted inside the Python code.
    EXPECT_EQ(Ausgabe("/usr/bin/python3 -c \"import sys; from PIL import ImageCms; "
                      "print(ImageCms.getProfileDescription(ImageCms.getOpenProfile(sys.argv[1])), end='')\" '" +
                      datei.string() + "'"),
              "sRGB (Varnek built-in)\n");
  }
  // transicc takes it as input: white (255 255 255) to XYZ.
  const std::string xyz = Ausgabe("echo '255 255 255' | transicc -n -i '" + datei.string() + "' -o '*XYZ' 2>&1");
  // transicc prints XYZ on a scale to 100. Device white must come out close to the D50 white of
  // the connection space, about 96.42, 100 and 82.49.
  EXPECT_NE(xyz.find("96.4279 99.9985 82.5088"), std::string::npos) << xyz;
}

// One device value grid per dimension, nodes of a 9-point table and the points between.
std::vector<double> Gitter(int n) {
  std::vector<double> w;
  // Both ends are exact: i = 0 gives 0 and i = n - 1 gives 1. n must be at least 2, as the divisor
  // is n - 1.
  for (int i = 0; i < n; ++i) w.push_back(double(i) / (n - 1));
  return w;
}

// Two separate maxima, because at the nodes both interpolation methods must agree, while between
// them they may differ.
struct Abweichung {
  double knoten = 0, zwischen = 0;
};

TEST(IccOrakel, GeraetNachXyzWieLcms) {
  const std::vector<fs::path> profile = Profile();
  if (profile.size() < 20) GTEST_SKIP() << "Profile fehlen";
  // Made once and shared by all transforms of the loop, so it has to outlive them.
  const LcmsProfil xyzProfil(cmsCreateXYZProfile());
  int verglichen = 0;
  for (const fs::path& pfad : profile) {
    const Bytes b = Lies(pfad);
    const IccProfile p = IccProfile::Parse(b);
    // The grid below feeds three channels in the RGB format of lcms2; other data spaces would need
    // a different loop and format.
    if (p.ColorSpace() != IccColorSpace::Rgb) continue;
    const auto t = IccColorTransform::Create(&p, IccRenderingIntent::Perceptual);
    // Some profiles offer nothing to build a forward transform from. They are left out here, and
    // the count at the end makes sure that not too many take this way.
    if (!t) continue;
    SCOPED_TRACE(pfad.string());
    const LcmsProfil h = LcmsOeffne(b);
    // Relative: lcms takes A2B0 when there is no A2B1 and adds no black-point step.
    const LcmsTransform lt(cmsCreateTransform(h.get(), TYPE_RGB_DBL, xyzProfil.get(), TYPE_XYZ_DBL,
                                              INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE));
    ASSERT_TRUE(lt);
    Abweichung a;
    for (double r : Gitter(17))
      for (double g : Gitter(17))
        for (double bl : Gitter(17)) {
          const double ein[3] = {r, g, bl};
          double aus[3];
          // Converts one pixel. The double XYZ format delivers plain XYZ values, so they can be
          // compared with ToConnectionSpace without scaling.
          cmsDoTransform(lt.get(), ein, aus, 1);
          const IccXyz x = t->ToConnectionSpace(ein);
          const double d = std::max({std::fabs(x.X - aus[0]), std::fabs(x.Y - aus[1]), std::fabs(x.Z - aus[2])});
          // Every other point of a 17-grid is a node of the 9-point tables.
          const bool knoten = std::fmod(r * 8, 1) == 0 && std::fmod(g * 8, 1) == 0 && std::fmod(bl * 8, 1) == 0;
          double& feld = knoten ? a.knoten : a.zwischen;
          feld = std::max(feld, d);
        }
    const bool tabelle = t->Lut().has_value();
    std::printf("  %-28s %s Knoten %.2e zwischen %.2e\n", pfad.filename().c_str(), tabelle ? "Tabelle" : "Matrix ",
                a.knoten, a.zwischen);
    // Matrix/TRC: 'para' and gamma curves agree to 1e-7, 'curv' tables to a few 1e-5 (lcms
    // evaluates them in single precision). Tables: equal at the 9-point nodes, between them
    // tetrahedral against multilinear.
    EXPECT_LT(a.knoten, 5e-5);
    // The wide limit applies only to tables. A matrix profile has no grid, so its points between
    // the nodes must be as close as those on them.
    EXPECT_LT(a.zwischen, tabelle ? 8e-3 : 5e-5);
    ++verglichen;
  }
  // Profiles can leave the loop early through continue, and without this check the test would pass
  // even if every one of them did.
  EXPECT_GT(verglichen, 20);
}

TEST(IccOrakel, EingebautNachZielWieLcms) {
  const fs::path daten = Testdaten();
  if (!fs::exists(daten / "icc_lab_rgb_mft2.icc")) GTEST_SKIP() << "testdaten fehlen";
  // Both sides read these same bytes, so a difference found below cannot come from different
  // source profiles.
  const Bytes quelleBytes = IccStandardProfiles::BuildMatrixTrcRgb();
  const IccProfile quelle = IccProfile::Parse(quelleBytes);
  const LcmsProfil lq = LcmsOeffne(quelleBytes);
  // Tolerances as measured: lcms interpolates tetrahedrally, we multilinearly. The XYZ table's
  // 9 nodes span X 0 to 2, so dark colours fall into one cell over the steep sRGB curve.
  struct Ziel {
    // The intent applies to our converter, where it selects the table of the target; lcms2 is
    // given the relative intent for each of them. The tolerance is the largest difference allowed
    // per channel on a scale of 0 to 1.
    fs::path pfad;
    IccRenderingIntent intent;
    double toleranz;
  };
  const Ziel ziele[] = {{daten / "icc_lab_rgb_mft2.icc", IccRenderingIntent::Perceptual, 1e-4},
                        {daten / "icc_lab_rgb_mft2_v4.icc", IccRenderingIntent::Perceptual, 1e-4},
                        {daten / "icc_lab_rgb_mft2_b2a1.icc", IccRenderingIntent::RelativeColorimetric, 1e-4},
                        {daten / "icc_xyz_rgb_mft2.icc", IccRenderingIntent::Perceptual, 0.15},
                        {"/usr/share/color/icc/LCMSXYZI.ICM", IccRenderingIntent::RelativeColorimetric, 1e-4},
                        {"/usr/share/color/icc/LCMSLABI.ICM", IccRenderingIntent::RelativeColorimetric, 1e-4}};
  for (const Ziel& z : ziele) {
    // The last two targets come from a system package and may be absent, in which case the others
    // are still compared.
    if (!fs::exists(z.pfad)) continue;
    SCOPED_TRACE(z.pfad.string());
    const Bytes b = Lies(z.pfad);
    const IccProfile p = IccProfile::Parse(b);
    const auto k = IccColorConverter::Create(&quelle, &p, z.intent);
    ASSERT_TRUE(k.has_value());
    const LcmsProfil lz = LcmsOeffne(b);
    // The output format of lcms2 has to match the data space of the target. Anything other than
    // RGB and XYZ is taken as Lab, which fits the six targets above.
    const cmsUInt32Number format = p.ColorSpace() == IccColorSpace::Rgb   ? TYPE_RGB_DBL
                                   : p.ColorSpace() == IccColorSpace::Xyz ? TYPE_XYZ_DBL
                                                                          : TYPE_Lab_DBL;
    // NOOPTIMIZE keeps lcms2 from replacing the chain of steps by a precomputed one, whose own
    // error would enter the comparison. NOCACHE switches off the reuse of the previous pixel's
    // result.
    const LcmsTransform lt(cmsCreateTransform(lq.get(), TYPE_RGB_DBL, lz.get(), format, INTENT_RELATIVE_COLORIMETRIC,
                                              cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE));
    ASSERT_TRUE(lt);
    double groesste = 0;
    for (double r : Gitter(9))
      for (double g : Gitter(9))
        for (double bl : Gitter(9)) {
          const double ein[3] = {r, g, bl};
          double aus[3];
          cmsDoTransform(lt.get(), ein, aus, 1);
          // The two halves of the converter are chained by hand: device RGB to XYZ, then XYZ to
          // the target. The result stays in double precision, so the small tolerances are not lost
          // to rounding.
          const std::vector<double> y =
              k->DestinationTransform().FromConnectionSpace(k->SourceTransform().ToConnectionSpace(ein));
          double wir[3] = {y[0], y[1], y[2]};
          if (p.ColorSpace() == IccColorSpace::Xyz) {
            // Our result is a fraction of the 16-bit range, in which XYZ 1.0 is stored as 32768.
            // The factor brings it back to XYZ: 0.5 becomes about 1.0, as lcms2 delivers it.
            for (double& w : wir) w *= 65535.0 / 32768.0;
          }
          if (p.ColorSpace() == IccColorSpace::Lab) {
            // The device side of a 16-bit lut uses the legacy Lab encoding too.
            const IccLab lab = IccColor::DecodeLab({wir[0], wir[1], wir[2]}, true);
            wir[0] = lab.L / 100;  // compared in units of the full scale
            // Shifts a and b from -128 to 127 into 0 to 1, so neutral 0 becomes 128 / 255. The
            // lcms2 values go through the same steps below, and one tolerance then serves Lab and
            // RGB targets alike.
            wir[1] = (lab.A + 128) / 255;
            wir[2] = (lab.B + 128) / 255;
            aus[0] /= 100;
            aus[1] = (aus[1] + 128) / 255;
            aus[2] = (aus[2] + 128) / 255;
          }
          for (int i = 0; i < 3; ++i) groesste = std::max(groesste, std::fabs(wir[i] - aus[i]));
        }
    // Printed also when the test passes, so that the margin to the tolerance stays visible.
    std::printf("  %-28s groesste Abweichung %.2e\n", z.pfad.filename().c_str(), groesste);
    EXPECT_LT(groesste, z.toleranz);
  }
}

// At the nodes of a B2A table both interpolations take the node: equal there up to lcms'
// 16-bit steps. (Fed from its own Lab v4 space, lcms reads the v4-marked 'mft2' otherwise than
// from XYZ; that one is compared in the chain from the built-in profile only.)
TEST(IccOrakel, VerbindungsraumNachZielAnKnoten) {
  const fs::path daten = Testdaten();
  if (!fs::exists(daten / "icc_xyz_rgb_mft2.icc")) GTEST_SKIP() << "testdaten fehlen";
  // One table is fed with XYZ and the other with Lab, so both ways of encoding the connection
  // space are covered.
  for (const char* name : {"icc_xyz_rgb_mft2.icc", "icc_lab_rgb_mft2.icc"}) {
    SCOPED_TRACE(name);
    const Bytes b = Lies(daten / name);
    const IccProfile p = IccProfile::Parse(b);
    const auto t = IccBackwardTransform::Create(&p, IccRenderingIntent::Perceptual);
    ASSERT_TRUE(t.has_value());
    const bool xyz = p.ConnectionSpace() == IccColorSpace::Xyz;
    // The null white point selects D50, the same white that LabToXyz gets below. With another
    // white the two sides would be given different colours.
    const LcmsProfil quelle(xyz ? cmsCreateXYZProfile() : cmsCreateLab4Profile(nullptr));
    const LcmsProfil ziel = LcmsOeffne(b);
    const LcmsTransform lt(cmsCreateTransform(quelle.get(), xyz ? TYPE_XYZ_DBL : TYPE_Lab_DBL, ziel.get(), TYPE_RGB_DBL,
                                              INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE));
    ASSERT_TRUE(lt);
    double groesste = 0;
    // The last Lab node lies above L 100 and a, b 127, where lcms clips its v4 input.
    const int n = xyz ? 9 : 8;
    // The step is 1/8 in both cases and only the end differs: XYZ runs up to 8/8, Lab stops at
    // 7/8.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
          // Node values of the table's encoding (16-bit lut: the legacy Lab one).
          const std::array<double, 3> s{i / 8.0, j / 8.0, k / 8.0};
          // The same colour in two forms: x goes to our transform, which takes XYZ, and ein goes
          // to lcms2 in the space of its source profile.
          IccXyz x;
          double ein[3];
          if (xyz) {
            x = IccColor::DecodeXyz(s);
            ein[0] = x.X, ein[1] = x.Y, ein[2] = x.Z;
          } else {
            const IccLab lab = IccColor::DecodeLab(s, true);
            // Our transform has to turn this XYZ back into Lab before it reads the table. The
            // round trip must hit the node closely, or interpolation would enter the comparison.
            x = IccColor::LabToXyz(lab, IccColor::D50);
            ein[0] = lab.L, ein[1] = lab.A, ein[2] = lab.B;
          }
          double aus[3];
          cmsDoTransform(lt.get(), ein, aus, 1);
          const std::vector<double> wir = t->FromConnectionSpace(x);
          for (int c = 0; c < 3; ++c) groesste = std::max(groesste, std::fabs(wir[std::size_t(c)] - aus[c]));
        }
    std::printf("  %-28s an Knoten %.2e\n", name, groesste);
    // One 16-bit step is about 1.5e-5, so this allows between six and seven steps.
    EXPECT_LT(groesste, 1e-4);
  }
}

// For a person to look at: ramps of the built-in profile converted into each RGB test profile,
// ours on the left, lcms' on the right, one band of six ramps per profile
// (build/…/imaging/other/icc-orakel/icc-rampen.png).
TEST(IccOrakel, RampenBlatt) {
  const fs::path daten = Testdaten();
  if (!fs::exists(daten / "icc_lab_rgb_mft2.icc") ||
      Ausgabe("/usr/bin/python3 -c 'import PIL' 2>&1 && echo ja").find("ja") == std::string::npos)
    GTEST_SKIP() << "testdaten oder python3-pil fehlen";
  const Bytes quelleBytes = IccStandardProfiles::BuildMatrixTrcRgb();
  const IccProfile quelle = IccProfile::Parse(quelleBytes);
  const LcmsProfil lq = LcmsOeffne(quelleBytes);
  // The order here is the order of the bands in the picture from top to bottom.
  const char* namen[] = {"icc_lab_rgb_mft2.icc", "icc_lab_rgb_mft2_v4.icc", "icc_xyz_rgb_mft2.icc"};
  // Ramps from black or white to the primaries and secondaries, and grey.
  const std::array<std::array<double, 6>, 6> rampen{{{0, 0, 0, 1, 0, 0},
                                                     {0, 0, 0, 0, 1, 0},
                                                     {0, 0, 0, 0, 0, 1},
                                                     {0, 0, 0, 1, 1, 1},
                                                     {1, 1, 1, 0, 1, 1},
                                                     {1, 1, 1, 1, 0, 1}}};
  constexpr int breite = 256, hoehe = 14, luecke = 8;
  // Two ramps side by side with a gap to the left, between and to the right: 2 * 256 + 3 * 8 = 536
  // pixels. A band is 6 * 14 + 8 = 92 rows high, and three bands and the top gap make 284.
  const int bildBreite = 2 * breite + 3 * luecke;
  const int band = int(rampen.size()) * hoehe + luecke;
  const int bildHoehe = int(std::size(namen)) * band + luecke;
  // Starts out white, so the gaps need no drawing.
  std::vector<std::uint8_t> bild(std::size_t(bildBreite) * bildHoehe * 3, 255);
  // Writes one pixel of three bytes. The clamp has to come before the conversion: an interpolated
  // 1.002 would round to 256 and turn into 0 as a byte, a black dot in a bright ramp.
  auto setze = [&](int x, int y, const double* rgb) {
    for (int c = 0; c < 3; ++c)
      bild[(std::size_t(y) * bildBreite + x) * 3 + std::size_t(c)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(rgb[c], 0.0, 1.0) * 255));
  };
  for (std::size_t z = 0; z < std::size(namen); ++z) {
    const Bytes b = Lies(daten / namen[z]);
    const IccProfile p = IccProfile::Parse(b);
    const auto k = IccColorConverter::Create(&quelle, &p, IccRenderingIntent::Perceptual);
    ASSERT_TRUE(k.has_value()) << namen[z];
    const LcmsProfil lz = LcmsOeffne(b);
    const LcmsTransform lt(cmsCreateTransform(lq.get(), TYPE_RGB_DBL, lz.get(), TYPE_RGB_DBL, INTENT_PERCEPTUAL,
                                              cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE));
    for (std::size_t r = 0; r < rampen.size(); ++r)
      for (int x = 0; x < breite; ++x) {
        // Divides by the width less one, so that the last column reaches exactly the end colour.
        const double t = x / double(breite - 1);
        double ein[3];
        // The first three numbers of a ramp are its start and the last three its end. The fifth
        // one runs from white (1, 1, 1) to cyan (0, 1, 1).
        for (int c = 0; c < 3; ++c) ein[c] = rampen[r][std::size_t(c)] * (1 - t) + rampen[r][std::size_t(c) + 3] * t;
        const std::vector<double> wir =
            k->DestinationTransform().FromConnectionSpace(k->SourceTransform().ToConnectionSpace(ein));
        double lcms[3];
        cmsDoTransform(lt.get(), ein, lcms, 1);
        for (int y = 0; y < hoehe; ++y) {
          // The top gap, the bands above, the ramps above within the band, then the row: z = 1, r
          // = 2, y = 0 is 8 + 92 + 28 = 128.
          const int zeile = luecke + int(z) * band + int(r) * hoehe + y;
          setze(luecke + x, zeile, wir.data());
          // The right half begins at 2 * 8 + 256 = 272. Equal rows in both halves make a
          // difference in colour easy to see.
          setze(2 * luecke + breite + x, zeile, lcms);
        }
      }
  }
  const fs::path ppm = Bauordner() / "icc-rampen.ppm", png = Bauordner() / "icc-rampen.png";
  {
    // The enclosing block closes the stream, so the file is complete before Python opens it.
    std::ofstream f(ppm, std::ios::binary);
    f << "P6\n" << bildBreite << " " << bildHoehe << "\n255\n";
    f.write(reinterpret_cast<const char*>(bild.data()), std::streamsize(bild.size()));
  }
  // Pillow picks the output format from the file extension. The text of the command is not used;
  // the existence of the picture is checked next.
  Ausgabe("/usr/bin/python3 -c \"import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])\" '" +
          ppm.string() + "' '" + png.string() + "'");
  EXPECT_TRUE(fs::exists(png));
  // Only the intermediate file is removed; the PNG stays for viewing.
  fs::remove(ppm);
}

TEST(IccOrakel, MbaNamensfarbenUndGrauGebenNichts) {
  const IccProfile quelle = IccProfile::Parse(IccStandardProfiles::BuildMatrixTrcRgb());
  int geprueft = 0;
  for (const fs::path& pfad :
       {Testdaten() / "icc_lab_rgb_mba.icc", fs::path("/usr/share/color/icc/colord/x11-colors.icc"),
        fs::path("/usr/share/color/icc/colord/Crayons.icc")}) {
    if (!fs::exists(pfad)) continue;
    SCOPED_TRACE(pfad.string());
    const IccProfile p = IccProfile::Parse(Lies(pfad));
    // Reads the tag list first, to show that the profile itself was parsed. The empty results
    // below then come from the kind of profile and not from unread data.
    EXPECT_EQ(p.TagList().back().TypeSignature.empty(), false);
    // A target that cannot be used gives an empty optional, not an exception, and the converter
    // built on it is empty too. A caller has to test for this before converting.
    EXPECT_FALSE(IccBackwardTransform::Create(&p, IccRenderingIntent::Perceptual).has_value());
    EXPECT_FALSE(IccColorConverter::Create(&quelle, &p, IccRenderingIntent::Perceptual).has_value());
    ++geprueft;
  }
  // A grey profile has only its curve: no transform.
  for (const char* grau : {"/usr/share/color/icc/Gray.icc", "/usr/share/color/icc/Gray-CIE_L.icc"}) {
    if (!fs::exists(grau)) continue;
    const IccProfile p = IccProfile::Parse(Lies(grau));
    // Asks for the forward direction here, while the loop above asked for the backward one and the
    // full converter.
    EXPECT_FALSE(IccColorTransform::Create(&p, IccRenderingIntent::Perceptual).has_value()) << grau;
    ++geprueft;
  }
  // Stands at the end because only now is it known whether any of the files existed. A single one
  // that was checked is enough for a real result.
  if (geprueft == 0) GTEST_SKIP() << "Profile fehlen";
}

#else

// Keeps the suite visible in the test report of a build without lcms2, as skipped instead of
// silently absent.
TEST(IccOrakel, OhneLcms2) { GTEST_SKIP() << "lcms2 fehlt"; }

#endif

}  // namespace
}  // namespace varnek::imaging
