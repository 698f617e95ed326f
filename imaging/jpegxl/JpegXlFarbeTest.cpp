/*
 * Checks the colour output in two ways: against values worked out independently, and by running
 * fast and plain forms of one calculation side by side. The ICC tests build small profiles in
 * memory and compare the conversions with matrix products from RgbNachXyz and Bradford. The curve
 * tests take Kodiere as the reference for KodiereEbene, and the sample tests take Farbwert and the
 * scalar loops as the reference for Farbwerte and Verschraenke. Plane functions work in place, so
 * tests that compare two runs give each its own copy of the inputs.
 */
#include "imaging/jpegxl/JpegXlFarbe.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/other/IccColorTransform.h"
#include "imaging/other/IccProfile.h"
#include "imaging/other/IccStandardProfiles.h"
#include "imaging/other/testhilfe/IccTestprofile.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

constexpr std::array<std::array<double, 2>, 3> Srgb = {
    {{0.6399987f, 0.33001015f}, {0.3000038f, 0.60000336f}, {0.15000205f, 0.059997205f}}};

// A fixed linear congruential sequence: the same inputs on every run.
struct Zufall {
  std::uint64_t zustand;
  // The state wraps modulo 2^64. The upper half is returned because the low bits of such a
  // sequence repeat after very short periods; the lowest one merely alternates.
  std::uint32_t operator()() {
    zustand = zustand * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(zustand >> 32);
  }
};

TEST(JpegXlFarbe, BuiltInProfileGetsItsOwnCurve) {
  // Through the built-in profile, linear sRGB must arrive as the Bradford-adapted XYZ; the
  // sRGB curve in its place shifts mid-tones and crushes shadows.
  const auto bytes = IccStandardProfiles::BuildMatrixTrcRgb();
  std::optional<IccProfile> profil;
  ASSERT_TRUE(IccProfile::TryParse(bytes, profil));
  const auto t = IccColorTransform::Create(&*profil, IccRenderingIntent::RelativeColorimetric);
  ASSERT_TRUE(t);
  const double linear[3] = {0.001, 0.2, 0.9};
  // Mal applies its right factor first: linear RGB to XYZ at white (0.3127, 0.329), then
  // adaptation to (0.3457, 0.3585), the D50 white of the ICC connection space. Rows are X, Y, Z
  // and columns r, g, b.
  const auto m = JpegXlFarbe::Mal(JpegXlFarbe::Bradford(0.3127, 0.329, 0.3457, 0.3585),
                                  JpegXlFarbe::RgbNachXyz(Srgb, 0.3127, 0.329));
  const double geraet[3] = {JpegXlFarbe::EingebautKodiere(linear[0]), JpegXlFarbe::EingebautKodiere(linear[1]),
                            JpegXlFarbe::EingebautKodiere(linear[2])};
  const auto xyz = t->ToConnectionSpace(geraet);
  const double erwartet[3] = {m[0][0] * 0.001 + m[0][1] * 0.2 + m[0][2] * 0.9,
                              m[1][0] * 0.001 + m[1][1] * 0.2 + m[1][2] * 0.9,
                              m[2][0] * 0.001 + m[2][1] * 0.2 + m[2][2] * 0.9};
  // The profile stores its colorants in 16.16 fixed point, about 1e-5 apart.
  EXPECT_NEAR(xyz.X, erwartet[0], 3e-5);
  EXPECT_NEAR(xyz.Y, erwartet[1], 3e-5);
  EXPECT_NEAR(xyz.Z, erwartet[2], 3e-5);
  // Against its own colorants the step is exact: the curve is the profile's.
  const auto r = IccColorTransform::ColumnXyz(*profil, "rXYZ"), g = IccColorTransform::ColumnXyz(*profil, "gXYZ"),
             b = IccColorTransform::ColumnXyz(*profil, "bXYZ");
  // The tolerance is 30 times tighter than above: with the profile's own colorants on both sides
  // their storage rounding cancels, so an error in EingebautKodiere has nowhere to hide.
  EXPECT_NEAR(xyz.X, r.X * 0.001 + g.X * 0.2 + b.X * 0.9, 1e-6);
  EXPECT_NEAR(xyz.Y, r.Y * 0.001 + g.Y * 0.2 + b.Y * 0.9, 1e-6);
  EXPECT_NEAR(xyz.Z, r.Z * 0.001 + g.Z * 0.2 + b.Z * 0.9, 1e-6);
  // A lone shadow value comes back as itself, not as about 0.00007.
  const double schatten[3] = {JpegXlFarbe::EingebautKodiere(0.001), 0, 0};
  const auto s = t->ToConnectionSpace(schatten);
  // With green and blue at zero only the red column counts: Y is about 0.22 x 0.001 = 0.00022.
  // Colorant rounding is scaled by 0.001 as well, so the tight tolerance holds even against m.
  EXPECT_NEAR(s.Y, m[1][0] * 0.001, 1e-6);
}

TEST(JpegXlFarbe, IntoAnEmbeddedTableProfile) {
  // A destination whose table hands the connection space's XYZ through: device = XYZ / (65535 / 32768).
  const auto tabelle = testhilfe::Mft2(3, 3, 2, [](long p, int k) { return ((p >> (2 - k)) & 1) ? 65535u : 0u; });
  const auto profil = IccStandardProfiles::Assemble(
      "mntr", "RGB ", "XYZ ", {{"wtpt", IccStandardProfiles::XyzType(0.9642, 1, 0.8249)}, {"B2A1", tabelle}});
  // Planes, not pixels: the first sample is (0.2, 0.5, 0.8) and the second is white.
  const std::vector<std::vector<float>> linear = {{0.2f, 1}, {0.5f, 1}, {0.8f, 1}};
  const auto geraet = JpegXlFarbe::LinearSrgbNachIcc(linear, 2, profil, 3);
  ASSERT_EQ(geraet.size(), 3u);
  const auto m = JpegXlFarbe::Mal(JpegXlFarbe::Bradford(0.3127, 0.329, 0.3457, 0.3585),
                                  JpegXlFarbe::RgbNachXyz(Srgb, 0.3127, 0.329));
  for (std::size_t c = 0; c < 3; ++c) {
    const double xyz = m[c][0] * 0.2 + m[c][1] * 0.5 + m[c][2] * 0.8;
    // 16-bit XYZ encodes 1.0 as 32768, so a device value is XYZ x 32768 / 65535; Y = 1 arrives as
    // about 0.500008.
    EXPECT_NEAR(geraet[c][0], xyz * 32768 / 65535, 1e-4) << c;
  }
  EXPECT_NEAR(geraet[1][1], 32768.0 / 65535, 1e-4);  // white: Y = 1
  // Grey output keeps one channel; a profile without a table cannot be converted into.
  EXPECT_EQ(JpegXlFarbe::LinearSrgbNachIcc(linear, 2, profil, 1).size(), 1u);
  ASSERT_EQ(ErwarteFehler<basis::NichtUnterstuetztFehler>(
                [&] { JpegXlFarbe::LinearSrgbNachIcc(linear, 2, IccStandardProfiles::BuildMatrixTrcRgb(), 3); }),
            "JPEG XL: in das eingebettete ICC-Profil laesst sich nicht umrechnen.");
  // Forty bytes cannot even hold the 128-byte ICC header, so this fails at parsing and must carry
  // a different message from the readable profile above.
  ASSERT_EQ(ErwarteFehler<basis::NichtUnterstuetztFehler>(
                [&] { JpegXlFarbe::LinearSrgbNachIcc(linear, 2, std::vector<std::uint8_t>(40, 7), 3); }),
            "JPEG XL: das eingebettete ICC-Profil ist nicht lesbar.");
}

TEST(JpegXlFarbe, OutputProfileMustMatchTheColourChannels) {
  const auto cmyk = IccStandardProfiles::Assemble("prtr", "CMYK", "Lab ",
                                                  {{"desc", IccStandardProfiles::TextDescription("CMYK")},
                                                   {"wtpt", IccStandardProfiles::XyzType(0.9642, 1, 0.8249)}});
  const auto grau = IccStandardProfiles::Assemble(
      "mntr", "GRAY", "XYZ ",
      {{"kTRC", IccStandardProfiles::GammaCurve(2.2)}, {"wtpt", IccStandardProfiles::XyzType(0.9642, 1, 0.8249)}});
  const auto rgb = IccStandardProfiles::BuildMatrixTrcRgb();
  struct Fall {
    // Null stands for an image without an embedded profile; otherwise it points at one of the
    // local vectors above.
    const std::vector<std::uint8_t>* Profil;
    std::int32_t Farben;
    bool Schwarz;
    bool Abgelehnt;
  };
  // Black is refused even with no profile present. Passing this check does not promise a
  // conversion: the matrix RGB profile is accepted here for three channels, while
  // LinearSrgbNachIcc throws for it in the test above.
  for (const Fall f : {Fall{&cmyk, 3, false, true}, Fall{&grau, 3, false, true}, Fall{&rgb, 1, false, true},
                       Fall{&rgb, 3, false, false}, Fall{&grau, 1, false, false}, Fall{nullptr, 3, true, true},
                       Fall{nullptr, 3, false, false}}) {
    JpegXlImageInfo info;
    info.ColourChannels = f.Farben;
    if (f.Profil) info.IccBytes = std::make_shared<const std::vector<std::uint8_t>>(*f.Profil);
    if (f.Schwarz) info.ExtraChannelList.push_back({JpegXlExtraChannelType::Black, 8, 0, "", false});
    // Stays empty when nothing is thrown, so one comparison covers both outcomes. An exception of
    // an unrelated type is not caught and fails the test.
    std::string meldung;
    try {
      JpegXlFarbe::PruefeAusgabeprofil(info);
    } catch (const basis::NichtUnterstuetztFehler& e) {
      meldung = e.what();
    }
    EXPECT_EQ(meldung, f.Abgelehnt ? "JPEG XL: in das eingebettete ICC-Profil laesst sich nicht umrechnen." : "")
        << f.Farben << (f.Schwarz ? " mit Schwarz" : "");
  }
}

TEST(JpegXlFarbe, TransferFunctions) {
  JpegXlFarbkodierung srgb;
  EXPECT_NEAR(JpegXlFarbe::Kodiere(-0.25f, srgb, 255), -JpegXlFarbe::Kodiere(0.25f, srgb, 255), 1e-7);
  // Both sides of the joint between the linear and the power segment: 0.0031308 x 12.92 = 0.04045,
  // and the power branch must continue from there without a jump.
  EXPECT_NEAR(JpegXlFarbe::Kodiere(0.0031308f, srgb, 255), 0.04045f, 1e-5);
  EXPECT_NEAR(JpegXlFarbe::Kodiere(0.0031309f, srgb, 255), 0.04045f, 1e-5);
  EXPECT_NEAR(JpegXlFarbe::Kodiere(1, srgb, 255), 1, 1e-6);
  JpegXlFarbkodierung pq = srgb, hlg = srgb, gamma = srgb;
  pq.TransferFunction = 16;
  hlg.TransferFunction = 18;
  // Gamma is the encoding exponent itself and takes precedence over the transfer function copied
  // from srgb: 0.25^0.5 = 0.5, with the sign carried over.
  gamma.Gamma = 0.5f;
  // PQ and HLG clamp negative input to 0, unlike the sRGB and gamma curves, which mirror it.
  EXPECT_EQ(JpegXlFarbe::Kodiere(-0.5f, pq, 10000), 0);
  EXPECT_EQ(JpegXlFarbe::Kodiere(-0.5f, hlg, 255), 0);
  // PQ is absolute, with its peak at 10000 cd/m2, so a value of 1 encodes as 1 only when the
  // intensity target is 10000.
  EXPECT_NEAR(JpegXlFarbe::Kodiere(1, pq, 10000), 1, 1e-5);
  EXPECT_NEAR(JpegXlFarbe::Kodiere(1, hlg, 255), 1, 1e-5);
  // 1/12 is where HLG changes from square root to logarithm: sqrt(3 / 12) = 0.5.
  EXPECT_NEAR(JpegXlFarbe::Kodiere(1 / 12.0f, hlg, 255), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(JpegXlFarbe::Kodiere(-0.25f, gamma, 255), -0.5f);
  const auto l = JpegXlFarbe::Leuchtdichte();
  // The luminance weights must sum to 1, otherwise white would change brightness.
  EXPECT_NEAR(JpegXlFarbe::Kodiere(l[0] + l[1] + l[2], srgb, 255), 1, 1e-6);
  EXPECT_NEAR(l[0], 0.2126, 1e-3);
}

// The plane's curve is a table; on every output grid it must round each value to the step the
// curve itself gives, also for values that sit right at a step's edge.
TEST(JpegXlFarbe, PlaneCurveRoundsLikeTheCurve) {
  const JpegXlFarbkodierung srgb;
  std::vector<float> werte;
  // Runs from about -0.00067 to 1.1, so values just outside the nominal range are covered too.
  for (std::int32_t i = -200; i <= 330000; ++i) werte.push_back(static_cast<float>(i) / 300000.0f);
  for (const float v : {0.0031308f, 0.00313081f, 1.0f, 7.99f, 8.0f, 9.5f, -2.0f}) werte.push_back(v);
  // Linear values whose curve lands on the edge between two 8-bit steps.
  for (std::int32_t k = 1; k < 255; ++k) {
    // Inverts the sRGB curve at a step's edge: k = 127 gives 127.5 / 255 = 0.5, which comes from a
    // linear value of about 0.214.
    const double ziel = (k + 0.5) / 255,
                 linear = ziel <= 0.04045 ? ziel / 12.92 : std::pow((ziel + 0.055) / 1.055, 2.4);
    // Near 0.2 neighbouring floats are about 1.5e-8 apart, so most of the 1e-9 offsets round away
    // there and nextafter supplies the values on either side. In the shadows floats lie much
    // closer together and the offsets themselves spread the samples.
    for (std::int32_t d = -8; d <= 8; ++d)
      werte.push_back(std::nextafter(static_cast<float>(linear), d < 0 ? 0.0f : 2.0f) + static_cast<float>(d) * 1e-9f);
  }
  // Computed in double, so that the check's own product does not round a value across an edge.
  const auto stufe = [](float v, double raster) { return std::floor(static_cast<double>(v) * raster + 0.5); };
  for (const double raster : {255.0, 255.0 * 64, 1023.0, 65535.0}) {
    auto ebene = werte;
    JpegXlFarbe::KodiereEbene(ebene, srgb, 255, raster);
    std::int32_t anders = 0;
    for (std::size_t i = 0; i < werte.size(); ++i) {
      const float genau = JpegXlFarbe::Kodiere(werte[i], srgb, 255);
      // Closeness alone would not be enough: 4e-6 is about a quarter of a step on the 65535 grid
      // and could still cross an edge, hence the separate count of differing steps.
      ASSERT_NEAR(ebene[i], genau, 4e-6) << werte[i];
      anders += stufe(ebene[i], raster) != stufe(genau, raster) ? 1 : 0;
    }
    EXPECT_EQ(anders, 0) << raster;
  }
  // Other curves take the exact path.
  JpegXlFarbkodierung pq = srgb;
  pq.TransferFunction = 16;
  std::vector<float> p = {0.25f};
  JpegXlFarbe::KodiereEbene(p, pq, 10000, 255);
  // Exact equality, because no table stands between KodiereEbene and Kodiere for this curve.
  EXPECT_EQ(p[0], JpegXlFarbe::Kodiere(0.25f, pq, 10000));
}

// The vector form of the plane curve gives the scalar form's values bit for bit, on random
// values of every size and sign, on random bit patterns (NaN and infinities among them) and on a
// length that leaves a tail.
TEST(JpegXlFarbe, PlaneCurveVectorFormEqualsScalarForm) {
  Zufall zufall{0x9E3779B97F4A7C15ull};
  std::vector<float> werte;
  // 200003 leaves a remainder of 3 for vector widths of 4, 8 and 16.
  for (std::int32_t i = 0; i < 200003; ++i) {
    const std::uint32_t z = zufall();
    // One value in five is a raw bit pattern, one lies between about -0.1 and 9.9, and the other
    // three between -0.01 and 0.99.
    if (i % 5 == 0)
      werte.push_back(std::bit_cast<float>(z));
    else
      werte.push_back((static_cast<float>(z) / 4294967296.0f - 0.01f) * (i % 5 == 1 ? 10.0f : 1.0f));
  }
  const JpegXlFarbkodierung srgb;
  for (const double raster : {255.0, 255.0 * 64, 65535.0}) {
    auto vektor = werte, skalar = werte;
    JpegXlFarbe::KodiereEbene(vektor, srgb, 255, raster);
    JpegXlFarbe::KodiereEbeneSkalar(skalar, srgb, 255, raster);
    // Compares bit patterns, since as floats a NaN would differ from itself and -0 would equal +0.
    for (std::size_t i = 0; i < werte.size(); ++i)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(vektor[i]), std::bit_cast<std::uint32_t>(skalar[i]))
          << werte[i] << " on " << raster;
  }
}

TEST(JpegXlFarbe, SamplesVectorFormEqualsScalarForm) {
  // Any bit pattern (NaN, infinities, negatives), values around 0..1, and the exact halves of the
  // 8-bit grid, where the rounding tips; a count that leaves a tail.
  Zufall zufall{0x2545F4914F6CDD1Dull};
  std::vector<float> werte;
  // Both lengths used below leave a tail: 12297 values for Farbwerte and 4099 per plane for
  // Verschraenke.
  for (std::int32_t i = 0; i < 3 * 4099; ++i) {
    const std::uint32_t z = zufall();
    werte.push_back(i % 3 == 0   ? std::bit_cast<float>(z)
                    : i % 3 == 1 ? static_cast<float>(z) / 4294967296.0f * 1.2f - 0.1f
                                 : (static_cast<float>(z % 256) + 0.5f) / 255.0f);
  }
  // Since 4099 is not divisible by 3, the planes start at different phases of the pattern, and
  // each pixel mixes a raw, an ordinary and a half-step value.
  const std::int64_t n = static_cast<std::int64_t>(werte.size() / 3);
  const float* r = werte.data();
  const float* g = r + n;
  const float* b = g + n;
  for (const double hoch : {255.0, 1023.0, 65535.0, 16777215.0}) {
    std::vector<std::int32_t> vektor(werte.size()), skalar(werte.size());
    JpegXlFarbe::Farbwerte(werte.data(), vektor.data(), static_cast<std::int64_t>(werte.size()), hoch, true);
    JpegXlFarbe::Farbwerte(werte.data(), skalar.data(), static_cast<std::int64_t>(werte.size()), hoch, false);
    EXPECT_EQ(vektor, skalar) << hoch;
    std::vector<std::int32_t> verschraenkt(werte.size()), einzeln(werte.size());
    JpegXlFarbe::Verschraenke(r, g, b, verschraenkt.data(), n, hoch, true);
    JpegXlFarbe::Verschraenke(r, g, b, einzeln.data(), n, hoch, false);
    ASSERT_EQ(verschraenkt, einzeln) << hoch;
    // Agreement of the two forms would not reveal a channel order wrong in both, so the middle
    // slot is also checked against green directly.
    for (std::int64_t i = 0; i < n; ++i)
      ASSERT_EQ(verschraenkt[static_cast<std::size_t>(3 * i + 1)], JpegXlFarbe::Farbwert(g[i], hoch)) << i;
  }
  // The edge between steps 0 and 1 lies at 0.5 / 255 = 0.00196078, between the last two inputs;
  // 0.5 gives 127.5 and rounds up to 128.
  const std::pair<float, std::int32_t> faelle[] = {{std::nanf(""), 0}, {-0.5f, 0},  {0, 0},          {1, 255},
                                                   {7, 255},           {0.5f, 128}, {0.0019607f, 0}, {0.0019608f, 1}};
  for (const auto& [wert, stufe] : faelle) EXPECT_EQ(JpegXlFarbe::Farbwert(wert, 255), stufe) << wert;
}

TEST(JpegXlFarbe, PrimariesNearSrgbLeaveLinearValues) {
  JpegXlFarbkodierung fast;
  // A shift this small still counts as sRGB. The comparison below is exact because the values must
  // be left untouched, not sent through a nearly neutral matrix.
  fast.Primaries[0][0] += 0.0009f;
  std::vector<std::vector<float>> e = {{0.1f}, {0.5f}, {0.9f}};
  JpegXlFarbe::LinearSrgbNachZiel(e, 1, fast);
  EXPECT_EQ(e[0][0], 0.1f);
  // Wide primaries pull a saturated sRGB red inwards; white stays white.
  JpegXlFarbkodierung weit;
  weit.Primaries = {{{0.708f, 0.292f}, {0.170f, 0.797f}, {0.131f, 0.046f}}};
  // The first pixel is pure red and the second white. In these primaries, those of BT.2020, sRGB
  // red becomes about (0.63, 0.07, 0.02).
  std::vector<std::vector<float>> r = {{1, 1}, {0, 1}, {0, 1}};
  JpegXlFarbe::LinearSrgbNachZiel(r, 2, weit);
  EXPECT_LT(r[0][0], 0.9f);
  EXPECT_GT(r[1][0], 0.0f);
  for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(r[c][1], 1, 1e-4);
  // An all-zero matrix has determinant 0, so Invertiere must throw instead of dividing by it.
  JpegXlFarbe::Matrix3 flach{};
  EXPECT_THROW(JpegXlFarbe::Invertiere(flach), basis::DatenFehler);
}

}  // namespace
}  // namespace varnek::imaging
