/*
 * Checks the colour arithmetic, the two transform halves and the converter against small profiles
 * assembled in memory. Most tables hold values that make the expected result computable by hand: a
 * constant, a channel sum, or a copy of the input. The tests pin down which tag an intent selects,
 * when the forward half falls back to the matrix model, and that the backward half never does.
 * Damaged tags must lead to a fallback or an empty result, whereas wrong arguments must raise.
 */
#include "imaging/other/IccColorConverter.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/other/IccStandardProfiles.h"
#include "imaging/other/testhilfe/IccTestprofile.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using namespace testhilfe;

void Nahe(const IccXyz& a, const IccXyz& b, double toleranz) {
  EXPECT_NEAR(a.X, b.X, toleranz);
  EXPECT_NEAR(a.Y, b.Y, toleranz);
  EXPECT_NEAR(a.Z, b.Z, toleranz);
}

// White against itself gives the ratio 1 three times, hence L = 116 − 16 = 100 and a = b = 0. The
// later checks cover the normal and the legacy scale, with values inside and outside the encodable
// range.
TEST(IccColor, LabUndKodierungen) {
  const IccLab weiss = IccColor::XyzToLab(IccColor::D50, IccColor::D50);
  EXPECT_NEAR(weiss.L, 100, 1e-12);
  EXPECT_NEAR(weiss.A, 0, 1e-12);
  EXPECT_NEAR(weiss.B, 0, 1e-12);
  Nahe(IccColor::LabToXyz({100, 0, 0}, IccColor::D50), IccColor::D50, 1e-12);
  // Below the linear threshold both directions meet.
  const IccXyz dunkel{0.001, 0.002, 0.0005};
  // For Y the ratio 0.002 maps to 0.002 / 0.12842 + 0.13793 ≈ 0.1535, which is below 6/29 ≈
  // 0.2069, so the way back takes the linear branch too.
  Nahe(IccColor::LabToXyz(IccColor::XyzToLab(dunkel, IccColor::D50), IccColor::D50), dunkel, 1e-15);
  // The threshold itself still belongs to the linear branch, whose value there must equal the cube
  // root, 6/29.
  EXPECT_NEAR(IccColor::LabForward(0.008856451679035631), 0.20689655172413793, 1e-15);

  // 100 / 100.390625 is 0xFF00 / 0xFFFF, about 0.9961, so legacy white stays below the top of the
  // table range.
  EXPECT_NEAR(IccColor::EncodeLab({100, 0, 0}, true)[0], 100 / 100.390625, 1e-15);
  EXPECT_EQ(IccColor::EncodeLab({100, 0, 0}, false)[0], 1.0);
  EXPECT_EQ(IccColor::DecodeLab({1, 0, 1}, true).L, 100.390625);
  EXPECT_EQ(IccColor::DecodeLab({1, 0, 1}, false).L, 100);
  EXPECT_EQ(IccColor::DecodeLab({1, 0, 1}, true).A, -128);
  // The legacy scale of a and b: 0x8000 is 0 and 0xFFFF is 127.99609375.
  EXPECT_EQ(IccColor::DecodeLab({1, 0, 1}, true).B, 65535 / 256.0 - 128);
  EXPECT_EQ(IccColor::DecodeLab({1, 0, 1}, false).B, 127);
  // 0x8000 / 65535 × 65535 / 256 is exactly 128, so a neutral colour decodes to 0 with no residue.
  EXPECT_EQ(IccColor::DecodeLab({0, 0x8000 / 65535.0, 0}, true).A, 0);
  // L −5 is clamped to 0, while −128 and 127 are the exact ends of the normal a and b range.
  EXPECT_EQ(IccColor::EncodeLab({-5, -128, 127}, false), (std::array<double, 3>{0, 0, 1}));
  EXPECT_NEAR(IccColor::EncodeLab({-5, 0, 127}, true)[1], 0x8000 / 65535.0, 1e-15);
  EXPECT_EQ(IccColor::EncodeLab({200, -300, 300}, false), (std::array<double, 3>{1, 0, 1}));
  // 1 lands near the middle of the range, 3 exceeds the maximum of just under 2 and is clamped to
  // 1, and −1 is clamped to 0.
  EXPECT_EQ(IccColor::EncodeXyz({1, 3, -1})[0], 32768 / 65535.0);
  EXPECT_EQ(IccColor::EncodeXyz({1, 3, -1})[1], 1.0);
  EXPECT_EQ(IccColor::EncodeXyz({1, 3, -1})[2], 0.0);
  EXPECT_EQ(IccColor::DecodeXyz({32768 / 65535.0, 1, 0}).X, 1.0);
}

TEST(IccColor, Matrizen) {
  // The determinant is 2 × 12 + 0 × (−4) + 1 × 1 = 25. The matrix is not symmetric, so a
  // transposed inverse would fail the check.
  const std::array<double, 9> m{2, 0, 1, 1, 3, 0, 0, 1, 4};
  const std::array<double, 9> inv = IccColor::Invert(m);
  const std::array<double, 3> v = IccColor::MultiplyVector(inv, IccColor::MultiplyVector(m, {0.3, -2, 5}));
  EXPECT_NEAR(v[0], 0.3, 1e-12);
  EXPECT_NEAR(v[1], -2, 1e-12);
  EXPECT_NEAR(v[2], 5, 1e-12);
  // The rows are multiples of one another, so the determinant is exactly 0.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] {
              (void)IccColor::Invert({1, 1, 1, 2, 2, 2, 3, 3, 3});
            }),
            "Die Matrix ist nicht invertierbar (Determinante nahe null).");
}

// The matrix/TRC tags of the built-in profile, with or without the TRCs.
Tags MatrixTrc(bool mitTrc = true) {
  // The order matters to callers: entries 0 to 2 are the colorants and 3 to 5 the curves, and
  // later tests replace entries by index.
  Tags t = {{"rXYZ", Xyz(0.436066, 0.222488, 0.013916)},
            {"gXYZ", Xyz(0.385147, 0.716873, 0.097076)},
            {"bXYZ", Xyz(0.143066, 0.060623, 0.714096)}};
  // 0x0233 is 563, and 563 / 256 = 2.19921875 is the exponent the tests expect.
  if (mitTrc)
    for (const char* s : {"rTRC", "gTRC", "bTRC"}) t.push_back({s, Curv({0x0233})});
  return t;
}

// A 3 → 3 table giving XYZ (0.5, 0.25, 0.125) × input channel sum in PCS encoding.
Bytes TabelleXyz() {
  return Mft2(3, 3, 2, [](long p, int k) {
    // The first channel varies slowest in a table, so for grid 2 it is bit 2 of the point index p
    // and the last channel is bit 0.
    const long summe = (p >> 2 & 1) + (p >> 1 & 1) + (p & 1);
    const double wert[] = {0.5, 0.25, 0.125};
    // 32768 encodes 1.0. At p = 7 the sum is 3, so output 0 stores 0.5 × 32768 = 16384, which
    // decodes to 0.5 again.
    return static_cast<std::uint32_t>(std::lround(wert[k] * summe / 3 * 32768));
  });
}

IccProfile Lies(const Bytes& b) { return IccProfile::Parse(b); }

TEST(IccColorTransform, AuswahlNachIntent) {
  // The profile holds both a table for the colorimetric intents and the matrix model, so Lut()
  // shows which way was chosen.
  Tags tags = MatrixTrc();
  tags.push_back({"A2B1", TabelleXyz()});
  const IccProfile p = Lies(Profil("mntr", "RGB ", "XYZ ", tags));
  const std::optional<IccColorTransform> rel = IccColorTransform::Create(&p, IccRenderingIntent::RelativeColorimetric);
  ASSERT_TRUE(rel.has_value());
  EXPECT_TRUE(rel->Lut().has_value());
  const std::vector<double> weiss{1, 1, 1};
  Nahe(rel->ToConnectionSpace(weiss), {0.5, 0.25, 0.125}, 1e-4);
  const std::optional<IccColorTransform> abs = IccColorTransform::Create(&p, IccRenderingIntent::AbsoluteColorimetric);
  EXPECT_TRUE(abs->Lut().has_value());
  // Perceptual asks for A2B0, which is absent. The A2B1 table is not borrowed; the matrix model
  // answers instead.
  const std::optional<IccColorTransform> wahr = IccColorTransform::Create(&p, IccRenderingIntent::Perceptual);
  ASSERT_TRUE(wahr.has_value());
  EXPECT_FALSE(wahr->Lut().has_value());
  EXPECT_EQ(wahr->Channels(), 3);
  // The sums of the encoded colorants (0x6FA2 + 0x6299 + 0x24A0 …).
  Nahe(wahr->ToConnectionSpace(weiss), {63195 / 65536.0, 65535 / 65536.0, 54073 / 65536.0}, 1e-12);
  // With green and blue at 0 just the red column remains, scaled by 0.5^2.19921875 ≈ 0.218. The
  // tolerance leaves room for the rounding of the stored colorant.
  const IccXyz halb = wahr->ToConnectionSpace(std::vector<double>{0.5, 0, 0});
  EXPECT_NEAR(halb.Y, std::pow(0.5, 2.19921875) * 0.222488, 1e-5);
  // The inverse is formed at once.
  const std::array<double, 3> zurueck = IccColor::MultiplyVector(wahr->InverseMatrix(), {halb.X, halb.Y, halb.Z});
  // The inverse matrix leads back to the linear value after the curve, not to the device value
  // 0.5.
  EXPECT_NEAR(zurueck[0], std::pow(0.5, 2.19921875), 1e-12);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] {
              (void)wahr->ToConnectionSpace(std::vector<double>{1, 2});
            }),
            "Der Geraetewert braucht 3 Kanaele, geliefert wurden 2. (Parameter „device“)");
}

TEST(IccColorTransform, RueckfallUndKeinWeg) {
  Bytes kaputt = TabelleXyz();
  // A 3 → 3 table with grid 2 needs at least 52 + 2 × (3 + 3 × 9) = 112 bytes even with one entry
  // per curve, so 100 bytes are too few.
  kaputt.resize(100);
  Tags mitKaputt = MatrixTrc();
  mitKaputt.push_back({"A2B1", kaputt});
  const IccProfile p = Lies(Profil("mntr", "RGB ", "XYZ ", mitKaputt));
  const auto rel = IccColorTransform::Create(&p, IccRenderingIntent::RelativeColorimetric);
  ASSERT_TRUE(rel.has_value());
  // The damaged table is passed over without an error and the intact matrix model takes its place.
  EXPECT_FALSE(rel->Lut().has_value());

  // A grey profile has no A2B tag here, and the matrix model accepts RGB only.
  const IccProfile grau = Lies(Profil("mntr", "GRAY", "XYZ ", {{"kTRC", Curv({0x0100})}}));
  EXPECT_FALSE(IccColorTransform::Create(&grau, IccRenderingIntent::Perceptual).has_value());
  // Three equal columns cannot be inverted.
  Tags gleich = MatrixTrc();
  gleich[1].second = gleich[0].second;
  gleich[2].second = gleich[0].second;
  const IccProfile singulaer = Lies(Profil("mntr", "RGB ", "XYZ ", gleich));
  EXPECT_FALSE(IccColorTransform::FromMatrixTrc(&singulaer).has_value());
  Tags ohneXyz = MatrixTrc();
  // The red colorant becomes a curve, so the tag exists but has the wrong type.
  ohneXyz[0].second = Curv({0});
  const IccProfile keinXyz = Lies(Profil("mntr", "RGB ", "XYZ ", ohneXyz));
  EXPECT_FALSE(IccColorTransform::FromMatrixTrc(&keinXyz).has_value());
  // Called directly, ColumnXyz raises; FromMatrixTrc above turns the same error into an empty
  // result.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { (void)IccColorTransform::ColumnXyz(keinXyz, "rXYZ"); }),
            "Der Tag 'rXYZ' ist kein XYZ-Wert.");
  Tags kurveKaputt = MatrixTrc();
  // Entry 4 is gTRC. One unusable curve is enough to rule out the whole model.
  kurveKaputt[4].second = Para(0, {0.0});
  const IccProfile trcKaputt = Lies(Profil("mntr", "RGB ", "XYZ ", kurveKaputt));
  EXPECT_FALSE(IccColorTransform::FromMatrixTrc(&trcKaputt).has_value());
  // The matrix tags are complete, so the colour space alone causes the refusal.
  const IccProfile cmyk = Lies(Profil("prtr", "CMYK", "XYZ ", MatrixTrc()));
  EXPECT_FALSE(IccColorTransform::FromMatrixTrc(&cmyk).has_value());
  EXPECT_THROW((void)IccColorTransform::Create(nullptr, IccRenderingIntent::Perceptual), basis::ArgumentNullFehler);
}

// A 16-bit table with no entries is damaged data: fallback or none, never an argument error.
TEST(IccColorTransform, LeereTabelleIstBeschaedigt) {
  const Bytes leer = Mft2(
      3, 3, 2, [](long, int) { return 0u; }, 0, 2);
  Tags tags = MatrixTrc();
  tags.push_back({"A2B0", leer});
  tags.push_back({"B2A0", leer});
  const IccProfile p = Lies(Profil("mntr", "RGB ", "XYZ ", tags));
  const auto hin = IccColorTransform::Create(&p, IccRenderingIntent::Perceptual);
  // The forward half survives through the matrix model; the backward half has no such way out, and
  // so the converter cannot be built either.
  ASSERT_TRUE(hin.has_value());
  EXPECT_FALSE(hin->Lut().has_value());
  EXPECT_FALSE(IccBackwardTransform::Create(&p, IccRenderingIntent::Perceptual).has_value());
  EXPECT_FALSE(IccColorConverter::Create(&p, &p, IccRenderingIntent::Perceptual).has_value());
}

// Lab tables: the 16-bit lut keeps the legacy L scale in every version, 'mft1' and 'mAB ' never.
TEST(IccColorTransform, LegacyLabNachTabellentyp) {
  // White of the table: L 0xFF00, a and b 0x8000 for 'mft2' (legacy); L 0xFF, a and b 0x80 else.
  const Bytes mft2 = Mft2(3, 3, 2, [](long, int k) { return k == 0 ? 0xFF00u : 0x8000u; });
  // The grid is constant, so the interpolated colour does not depend on the device value and
  // errors in the Lab scale show up undisturbed.
  const Bytes clut = ClutElement(3, 3, 2, 1, [](long, int k) { return k == 0 ? 0xFFu : 0x80u; });
  const Bytes mab = Mab(3, 3, Kurven(Curv({}), 3), {}, {}, clut, Kurven(Curv({}), 3));
  const Bytes mft1 = Mft1(3, 3, 2, [](long, int k) { return k == 0 ? 0xFFu : 0x80u; });
  struct Fall {
    const char* name;
    Bytes tabelle;
    int version;
    bool legacy;
  };
  // 'mft2' in a version 4 profile is the telling case: the table type decides, not the profile
  // version.
  const Fall faelle[] = {
      {"mft2 v2", mft2, 2, true}, {"mft2 v4", mft2, 4, true}, {"mft1 v2", mft1, 2, false}, {"mAB v4", mab, 4, false}};
  for (const Fall& f : faelle) {
    // One table serves both directions, which works because it has three inputs and three outputs.
    const IccProfile p = Lies(Profil("scnr", "RGB ", "Lab ", {{"A2B0", f.tabelle}, {"B2A0", f.tabelle}}, f.version));
    const auto t = IccColorTransform::Create(&p, IccRenderingIntent::Perceptual);
    ASSERT_TRUE(t.has_value()) << f.name;
    EXPECT_EQ(t->LegacyLab(), f.legacy) << f.name;
    const IccXyz xyz = t->ToConnectionSpace(std::vector<double>{0.2, 0.4, 0.6});
    const IccLab lab = IccColor::XyzToLab(xyz, IccColor::D50);
    // The wrong scale would be caught: 0xFF00 read on the normal scale gives L ≈ 99.61, and 0x8000
    // gives a ≈ −0.50.
    EXPECT_NEAR(lab.L, 100, 1e-9) << f.name;
    EXPECT_NEAR(lab.A, 0, 1e-9) << f.name;
    EXPECT_NEAR(lab.B, 0, 1e-9) << f.name;
    const auto b = IccBackwardTransform::Create(&p, IccRenderingIntent::Perceptual);
    ASSERT_TRUE(b.has_value()) << f.name;
    EXPECT_EQ(b->LegacyLab(), f.legacy) << f.name;
  }
  // The reverse combination: a version 2 profile does not make an 'mAB ' table legacy.
  const IccProfile v2 = Lies(Profil("scnr", "RGB ", "Lab ", {{"A2B0", mab}}, 2));
  EXPECT_FALSE(IccColorTransform::Create(&v2, IccRenderingIntent::Perceptual)->LegacyLab());
}

TEST(IccBackwardTransform, NurB2aDesIntents) {
  Bytes mba = Mab(3, 3, Kurven(Curv({}), 3), {}, {}, ClutElement(3, 3, 2, 1, [](long, int) { return 0u; }),
                  Kurven(Curv({}), 3));
  // Patching two letters turns the signature into 'mBA ', a type IccMultiLut::Parse refuses.
  mba[1] = 'B';
  mba[2] = 'A';
  // Output k is bit 2 − k of the point index, that is, input channel k at that corner.
  // Interpolation between such corners returns the input unchanged.
  const Bytes b2a = Mft2(3, 3, 2, [](long p, int k) { return static_cast<std::uint32_t>((p >> (2 - k) & 1) * 65535); });
  const IccProfile quelle = IccProfile::Parse(IccStandardProfiles::BuildMatrixTrcRgb());
  const IccProfile mitMba = Lies(Profil("mntr", "RGB ", "XYZ ", {{"B2A1", mba}, {"B2A0", b2a}}));
  // B2A1 exists but is unreadable, and B2A2 further down is missing. In neither case does the
  // readable B2A0 step in.
  EXPECT_FALSE(IccBackwardTransform::Create(&mitMba, IccRenderingIntent::RelativeColorimetric).has_value());
  EXPECT_FALSE(IccColorConverter::Create(&quelle, &mitMba, IccRenderingIntent::RelativeColorimetric).has_value());
  EXPECT_FALSE(IccBackwardTransform::Create(&mitMba, IccRenderingIntent::Saturation).has_value());
  // The built-in profile has no B2A tag and no inverse of its matrix is used.
  EXPECT_FALSE(IccBackwardTransform::Create(&quelle, IccRenderingIntent::Perceptual).has_value());

  const auto k = IccColorConverter::Create(&quelle, &mitMba, IccRenderingIntent::Perceptual);
  ASSERT_TRUE(k.has_value());
  // The table passes the encoded XYZ through: white 0.9642 → 0.9642 × 32768 / 65535.
  const IccXyz xyz = k->SourceTransform().ToConnectionSpace(std::vector<double>{1, 1, 1});
  const std::vector<double> geraet = k->DestinationTransform().FromConnectionSpace(xyz);
  ASSERT_EQ(geraet.size(), 3u);
  EXPECT_NEAR(geraet[0], xyz.X * 32768 / 65535, 1e-12);
  EXPECT_NEAR(geraet[2], xyz.Z * 32768 / 65535, 1e-12);
  EXPECT_THROW((void)IccColorConverter::Create(nullptr, &quelle, IccRenderingIntent::Perceptual),
               basis::ArgumentNullFehler);
  // The parameter name in the message shows that the second pointer was the one refused.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { (void)IccColorConverter::Create(&quelle, nullptr, IccRenderingIntent::Perceptual); }),
            "Der Wert darf nicht fehlen. (Parameter „destination“)");
}

}  // namespace
}  // namespace varnek::imaging
