// This file replaces the program's allocation functions to count them.
#include "basis/Allokationszaehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

#include <gtest/gtest.h>

#include "imaging/other/IccMultiLut.h"

#include <cmath>
#include <functional>

#include "basis/Fehler.h"
#include "imaging/other/IccToneCurve.h"
#include "imaging/other/testhilfe/IccTestprofile.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using namespace testhilfe;

// Builds tone curves and multi-dimensional tables as tag bytes in memory, parses them and compares
// the evaluated values with numbers worked out by hand. The curve tests come first, since the
// input and output stages of the tables are made of the same curves. Damaged tags go through
// ErwarteFehler, which hands back the message of the expected error type, so the exact wording is
// part of what is tested. The final test counts heap requests through the replaced allocation
// functions.
TEST(IccToneCurve, KurvenArten) {
  const IccToneCurve id = IccToneCurve::Parse(Curv({}));
  EXPECT_EQ(id.Kind(), IccToneCurveKind::Identity);
  EXPECT_DOUBLE_EQ(id.Evaluate(0.3), 0.3);
  // Input outside [0, 1] is clamped even for the identity, and NaN ends up at 0, so the stages
  // after the curve get a finite number.
  EXPECT_DOUBLE_EQ(id.Evaluate(-2), 0.0);
  EXPECT_DOUBLE_EQ(id.Evaluate(7), 1.0);
  EXPECT_DOUBLE_EQ(id.Evaluate(std::nan("")), 0.0);

  // A single entry is an exponent in u8Fixed8, not a table: 0x0233 is 563, and 563 / 256 =
  // 2.19921875.
  const IccToneCurve gamma = IccToneCurve::Parse(Curv({0x0233}));
  EXPECT_EQ(gamma.Kind(), IccToneCurveKind::Gamma);
  EXPECT_DOUBLE_EQ(gamma.Gamma(), 2.19921875);
  EXPECT_DOUBLE_EQ(gamma.Evaluate(0.5), std::pow(0.5, 2.19921875));

  // From two entries on, the values form a table with linear interpolation. The exact comparison
  // at 1.0 pins the upper end, where the last entry itself must come back although it has no right
  // neighbour.
  const IccToneCurve zwei = IccToneCurve::Parse(Curv({0, 65535}));
  EXPECT_EQ(zwei.Kind(), IccToneCurveKind::Table);
  EXPECT_DOUBLE_EQ(zwei.Evaluate(0.25), 0.25);
  EXPECT_EQ(zwei.Evaluate(1.0), 1.0);
  // Three entries sit at 0, 0.5 and 1. Input 0.25 is halfway between 0 and 1000, so 500; 0.75 is
  // halfway between 1000 and 60000, so 30500. Input 1.5 is clamped to the last entry.
  const IccToneCurve drei = IccToneCurve::Parse(Curv({0, 1000, 60000}));
  EXPECT_DOUBLE_EQ(drei.Evaluate(0.25), 500 / 65535.0);
  EXPECT_DOUBLE_EQ(drei.Evaluate(0.75), 30500 / 65535.0);
  EXPECT_EQ(drei.Evaluate(1.5), 60000 / 65535.0);
}

TEST(IccToneCurve, Parametrisch) {
  // The values in p stand in the order of the tag: g, a, b, c, d, e, f. Their number must fit the
  // function type, because the loop compares it with the number of parsed parameters.
  struct Fall {
    std::uint16_t typ;
    std::initializer_list<double> p;
    double x, erwartet;
  };
  // The sRGB curve, used for type 3: inputs from d upwards take the power branch, smaller ones the
  // line c * x. The two type 3 cases, 0.5 and 0.02, lie on either side of 0.04045.
  const double g = 2.4, a = 1 / 1.055, b = 0.055 / 1.055, c = 1 / 12.92, d = 0.04045;
  // Type 2 adds its fourth value on both branches: at 0.5 it gives (2 * 0.5 - 0.5)^2 + 0.125 =
  // 0.375, and at 0.1, below -b/a = 0.25, just 0.125. Type 4 adds e above d and f below it: 0.5 *
  // 0.25 + 0.125 = 0.25.
  const Fall faelle[] = {
      {0, {2.0}, 0.5, 0.25},
      {1, {2.0, 2.0, -0.5}, 0.5, 0.25},  // (2x - 0.5)^2
      {1, {2.0, 2.0, -0.5}, 0.2, 0.0},   // below -b/a
      {2, {2.0, 2.0, -0.5, 0.125}, 0.5, 0.375},
      {2, {2.0, 2.0, -0.5, 0.125}, 0.1, 0.125},
      {3, {g, a, b, c, d}, 0.5, std::pow(a * 0.5 + b, g)},
      {3, {g, a, b, c, d}, 0.02, c * 0.02},
      {4, {1.0, 1.0, 0.0, 0.5, 0.5, 0.25, 0.125}, 1.0, 1.25},  // e > 0 leads above 1
      {4, {1.0, 1.0, 0.0, 0.5, 0.5, 0.25, 0.125}, 0.25, 0.25},
  };
  for (const Fall& f : faelle) {
    const IccToneCurve k = IccToneCurve::Parse(Para(f.typ, f.p));
    EXPECT_EQ(k.Kind(), IccToneCurveKind::Parametric);
    EXPECT_EQ(k.Parameters().size(), f.p.size());
    // The tolerance leaves room for the s15Fixed16 parameters, which come in steps of 1/65536, so
    // 2.4 or 1/1.055 is not stored exactly. The result is not clamped at the top, as the 1.25 case
    // shows.
    EXPECT_NEAR(k.Evaluate(f.x), f.erwartet, 1e-4) << "Typ " << f.typ << " bei " << f.x;
  }
  // A negative exponent at 0 would be infinite; the curve stays finite.
  EXPECT_TRUE(std::isfinite(IccToneCurve::Parse(Para(0, {-1.0})).Evaluate(0)));
}

TEST(IccToneCurve, Ablehnungen) {
  // Three entries need six bytes after the count; dropping the last byte makes the table run one
  // byte past the tag.
  Bytes lang = Curv({1, 2, 3});
  lang.pop_back();
  Bytes typ3 = Para(3, {1, 1, 0, 1});
  // Each case breaks one thing, so the message shows which check fired. The 11-byte 'curv' lacks
  // the last byte of its count, and the 13-byte one announces a gamma value but holds only one of
  // its two bytes.
  const std::pair<Bytes, std::string> faelle[] = {
      {Bytes{'c', 'u', 'r', 'v'}, "Tonwertkurve: der Tag ist zu kurz fuer eine Typ-Signatur."},
      {Bytes{'s', 'f', '3', '2', 0, 0, 0, 0}, "Tonwertkurve: unbekannter Typ 'sf32'."},
      {Bytes{'c', 'u', 'r', 'v', 0, 0, 0, 0, 0, 0, 0}, "curv: der Tag ist zu kurz fuer die Anzahl."},
      {Bytes{'c', 'u', 'r', 'v', 0, 0, 0, 0, 0, 0, 0, 1, 2}, "curv: der Gamma-Wert fehlt."},
      {lang, "curv: die Tabelle mit 3 Eintraegen reicht ueber den Tag hinaus."},
      {Bytes{'p', 'a', 'r', 'a', 0, 0, 0, 0, 0, 0, 0}, "para: der Tag ist zu kurz fuer den Funktionstyp."},
      {Para(5, {1}), "para: unbekannter Funktionstyp 5."},
      {typ3, "para: Funktionstyp 3 braucht 5 Parameter, der Tag ist zu kurz."},
      {Para(0, {0.0}), "para: der Exponent g ist null."},
      {Para(1, {1.0, 0.0, 0.5}), "para: der Koeffizient a ist null."},
      {Para(2, {1.0, 0.0, 0.5, 0}), "para: der Koeffizient a ist null."},
  };
  for (const auto& [bytes, meldung] : faelle)
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { (void)IccToneCurve::Parse(bytes); }), meldung);
  // Here a = 0 is accepted, unlike in types 1 and 2. Those place their threshold at -b/a and would
  // divide by zero, while type 3 carries its threshold as the separate parameter d.
  EXPECT_EQ(IccToneCurve::Parse(Para(3, {1.0, 0.0, 0.5, 1, 0})).Kind(), IccToneCurveKind::Parametric);
}

TEST(IccToneCurve, AusTabelle) {
  // An empty table handed in by a caller is an argument error, whereas the same condition inside a
  // tag must be a data error; Mft2Eintraege checks that other side.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { (void)IccToneCurve::FromTable({}); }),
            "Die Tabelle darf nicht leer sein. (Parameter „table“)");
  // One table entry means exponent 1 whatever its value: 12345 is neither read as a gamma, as
  // Parse does with a single 'curv' entry, nor kept as a table.
  const std::uint16_t eins[] = {12345};
  const IccToneCurve k = IccToneCurve::FromTable(eins);
  EXPECT_EQ(k.Kind(), IccToneCurveKind::Gamma);
  EXPECT_EQ(k.Gamma(), 1.0);
  EXPECT_TRUE(k.Table().empty());
}

// A 3 → 2 table whose node (i, j, k) of a grid of n holds (i + j + k, i × n + k) × 1000.
std::uint32_t Knoten(long p, int k, int n) {
  // Splits the running node number with the last input varying fastest. For n = 3, p = 15 gives i
  // = 1, j = 2, l = 0, and both outputs are then 3000.
  const long i = p / (n * n), j = p / n % n, l = p % n;
  return static_cast<std::uint32_t>(k == 0 ? (i + j + l) * 1000 : (i * n + l) * 1000);
}

TEST(IccMultiLut, Mft2Gitter) {
  const IccMultiLut lut = IccMultiLut::Parse(Mft2(3, 2, 3, [](long p, int k) { return Knoten(p, k, 3); }));
  EXPECT_EQ(lut.InputChannels(), 3);
  EXPECT_EQ(lut.OutputChannels(), 2);
  EXPECT_EQ(lut.GridPoints(), (std::vector<std::int32_t>{3, 3, 3}));
  EXPECT_FALSE(lut.InputMatrix().has_value());  // identity
  // The output tables of a lut are kept as the curves directly after the CLUT. The later matrix
  // and output curves stay empty, so those steps drop out of the evaluation.
  ASSERT_TRUE(lut.ClutCurves().has_value());
  EXPECT_FALSE(lut.Matrix().has_value());
  EXPECT_FALSE(lut.OutputCurves().has_value());
  // At a node every other corner weighs 0.
  const std::vector<double> knoten = lut.Evaluate(std::vector<double>{0.5, 1.0, 0.0});
  // Input (0.5, 1, 0) times 2 is node (1, 2, 0): 1 + 2 + 0 = 3 for the first output and 1 * 3 + 0
  // = 3 for the second.
  EXPECT_DOUBLE_EQ(knoten[0], 3000 / 65535.0);
  EXPECT_DOUBLE_EQ(knoten[1], 3000 / 65535.0);
  // Multilinear: the mean of the cell's corners in the middle.
  const std::vector<double> mitte = lut.Evaluate(std::vector<double>{0.25, 0.25, 0.25});
  // Input 0.25 lies at 0.5 of the first cell in each dimension. The mean of i + j + k over its
  // corners is 1.5, and that of 3i + k is 2. Eight weighted terms are summed, hence a small
  // tolerance instead of equality.
  EXPECT_NEAR(mitte[0], 1500 / 65535.0, 1e-12);
  EXPECT_NEAR(mitte[1], 2000 / 65535.0, 1e-12);
  const std::vector<double> aussen = lut.Evaluate(std::vector<double>{2, -1, 1});
  // The input (2, -1, 1) is clamped to (1, 0, 1), which is node (2, 0, 2) with the sum 4. This
  // also covers the upper edge, where no further node follows.
  EXPECT_DOUBLE_EQ(aussen[0], 4000 / 65535.0);
}

TEST(IccMultiLut, Mft2Gitter2Mittelwert) {
  const IccMultiLut lut = IccMultiLut::Parse(Mft2(3, 1, 2, [](long p, int) { return std::uint32_t(p * 100); }));
  // All eight nodes of the 2-grid weigh the same here, so the result is the mean of 0 to 700, that
  // is 350.
  EXPECT_NEAR(lut.Evaluate(std::vector<double>{0.5, 0.5, 0.5})[0], 350 / 65535.0, 1e-12);
}

TEST(IccMultiLut, Mft2Eintraege) {
  // One input entry gives the exponent 1, that is the identity.
  const IccMultiLut eins = IccMultiLut::Parse(Mft2(
      1, 1, 2, [](long p, int) { return p ? 65535u : 0u; }, 1, 2));
  // The kind is Gamma with exponent 1, not Identity, because a single entry goes the way of
  // FromTable. The values are the same, but code that asks for the kind sees a difference.
  EXPECT_EQ(eins.InputCurves()[0].Kind(), IccToneCurveKind::Gamma);
  EXPECT_DOUBLE_EQ(eins.Evaluate(std::vector<double>{0.3})[0], 0.3);
  // No entries: damaged data, not an argument error out of FromTable.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              (void)IccMultiLut::Parse(Mft2(
                  1, 1, 2, [](long, int) { return 0u; }, 0, 2));
            }),
            "lut: eine Tabelle ohne Eintraege.");
  // The output tables have an entry count of their own, so zero must be refused there as well as
  // for the input tables.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              (void)IccMultiLut::Parse(Mft2(
                  1, 1, 2, [](long, int) { return 0u; }, 2, 0));
            }),
            "lut: eine Tabelle ohne Eintraege.");
}

// Fills the whole CLUT with one value. The last flag is inverted on its way to the helper:
// einheitsmatrix = true leads to a tag whose matrix is the identity, which the parser then leaves
// out.
Bytes Mft1(int ein, int aus, int gitter, std::uint8_t wert, bool einheitsmatrix) {
  return testhilfe::Mft1(
      ein, aus, gitter, [wert](long, int) { return wert; }, !einheitsmatrix);
}

TEST(IccMultiLut, Mft1) {
  const IccMultiLut lut = IccMultiLut::Parse(Mft1(3, 3, 2, 51, true));
  EXPECT_FALSE(lut.InputMatrix().has_value());
  // Table entries of 8 bits are widened by the factor 257, so that 255 becomes exactly 65535 and 1
  // becomes 257. A shift by 8 would stop at 65280 and never reach 1.0.
  EXPECT_EQ(lut.InputCurves()[0].Table().back(), 65535);
  EXPECT_EQ(lut.InputCurves()[0].Table()[1], 257);
  // CLUT values are stored already scaled to [0, 1]: 51 / 255 = 0.2. As every node holds the same
  // value, the next check gets 0.2 for arbitrary input.
  EXPECT_DOUBLE_EQ(lut.Clut()[0], 0.2);
  EXPECT_NEAR(lut.Evaluate(std::vector<double>{0.1, 0.7, 0.9})[2], 0.2, 1e-12);
  const IccMultiLut mit = IccMultiLut::Parse(Mft1(3, 3, 2, 51, false));
  ASSERT_TRUE(mit.InputMatrix().has_value());
  EXPECT_EQ((*mit.InputMatrix())[1], 0.25);
  // The matrix counts only with three input channels. With four it is dropped although the tag
  // carries one, and parsing still succeeds.
  EXPECT_FALSE(IccMultiLut::Parse(Mft1(4, 3, 2, 0, false)).InputMatrix().has_value());
}

TEST(IccMultiLut, MabAufbau) {
  // A curves: gamma 2 on both inputs; CLUT 2 × 2 → 3 of 8-bit values; M curves identity;
  // matrix: swaps outputs 0 and 1 and adds 0.1 to output 2; B curves: x^0.5.
  Bytes matrix;
  // Nine coefficients row by row, then the three offsets. The first two rows swap outputs 0 and 1,
  // and the last offset adds 0.1 to output 2.
  for (double v : {0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.1}) S15(matrix, v);
  const Bytes clut = ClutElement(2, 3, 2, 1, [](long p, int k) { return std::uint32_t(p * 50 + k * 10); });
  // The stages are passed from the output side to the input side: B curves, matrix, M curves,
  // CLUT, A curves. Evaluation runs the other way round. The single entry 512 is gamma 512 / 256 =
  // 2.
  const Bytes tag = Mab(2, 3, Kurven(Para(0, {0.5}), 3), matrix, Kurven(Curv({}), 3), clut, Kurven(Curv({512}), 2));
  const IccMultiLut lut = IccMultiLut::Parse(tag);
  EXPECT_EQ(lut.GridPoints(), (std::vector<std::int32_t>{2, 2}));
  ASSERT_TRUE(lut.Matrix().has_value());
  ASSERT_TRUE(lut.OutputCurves().has_value());
  const double x0 = std::sqrt(0.5), x1 = std::sqrt(0.5);  // inputs whose square is 0.5
  const std::vector<double> y = lut.Evaluate(std::vector<double>{x0, x1});
  // Bilinear at (0.5, 0.5): the mean of nodes 0..3, i.e. (75 + 10k) / 255.
  EXPECT_NEAR(y[0], std::sqrt(85 / 255.0), 1e-6);
  // The matrix has swapped the first two outputs, so output 1 shows the mean of output 0, 75 /
  // 255. The root is taken last, since the B curves follow the matrix.
  EXPECT_NEAR(y[1], std::sqrt(75 / 255.0), 1e-6);
  // The offset 0.1 sits under the root for the same reason. It has no exact s15Fixed16 form and is
  // off by about 6e-6, so this tolerance is wider than the two before.
  EXPECT_NEAR(y[2], std::sqrt(95 / 255.0 + 0.1), 1e-4);
  // 16-bit CLUT, no M, no matrix, no B.
  const Bytes clut16 = ClutElement(1, 1, 3, 2, [](long p, int) { return std::uint32_t(p * 30000); });
  // Empty byte vectors stand for stages that are absent. Input 0.75 on three nodes is position
  // 1.5, between 30000 and 60000, so 45000.
  const IccMultiLut einfach = IccMultiLut::Parse(Mab(1, 1, {}, {}, {}, clut16, Kurven(Curv({}), 1)));
  EXPECT_NEAR(einfach.Evaluate(std::vector<double>{0.75})[0], 45000 / 65535.0, 1e-12);
  EXPECT_FALSE(einfach.ClutCurves().has_value());
}

TEST(IccMultiLut, Ablehnungen) {
  const Bytes a1 = Kurven(Curv({}), 1);
  const Bytes clut = ClutElement(1, 1, 2, 1, [](long, int) { return 0u; });
  // Starts from a valid 'mAB ' tag and changes only the signature, so the refusal must come from
  // the type and not from the content.
  Bytes mba = Mab(1, 1, {}, {}, {}, clut, a1);
  mba[1] = 'B';
  mba[2] = 'A';
  Bytes mft2 = Mft2(1, 1, 2, [](long, int) { return 0u; });
  // Bytes 8, 9 and 10 hold the input channels, output channels and grid size. 16 is the first
  // channel count above MaxChannels.
  Bytes kanaele = mft2;
  kanaele[9] = 16;
  // With one node per dimension there is no cell to interpolate in.
  Bytes gitter = mft2;
  gitter[10] = 1;
  Bytes kurz = mft2;
  kurz.pop_back();
  // 15 inputs are still allowed, but 4^15 is 1,073,741,824 points against a limit of 16,777,216.
  // The expected message shows that the size is judged before the length of the tables.
  Bytes gross = Mft2(1, 1, 2, [](long, int) { return 0u; });
  gross[8] = 15;
  gross[10] = 4;  // 4^15 points
  // A CLUT element begins with 16 bytes of grid sizes, one per dimension, followed by the bytes
  // per value at index 16; the data starts at 20.
  Bytes clutGitter = clut;
  clutGitter[0] = 1;
  Bytes clutPraezision = clut;
  clutPraezision[16] = 3;
  // Announces 200 nodes while the element holds data for two.
  Bytes clutGross = clut;
  clutGross[0] = 200;
  Bytes matrix;
  for (int i = 0; i < 12; ++i) S15(matrix, 0);
  Bytes matrixKurz = Mab(1, 3, {}, matrix, {}, ClutElement(1, 3, 2, 1, [](long, int) { return 0u; }), a1);
  // Moves the matrix offset, stored at byte 16, to 40 bytes before the end; twelve values of four
  // bytes need 48.
  SetzeBe32(matrixKurz, 16, static_cast<std::uint32_t>(matrixKurz.size() - 40));
  Bytes clutKopf = Mab(1, 1, {}, {}, {}, clut, a1);
  // Leaves 19 bytes from the CLUT offset to the end, one less than its 20-byte header.
  SetzeBe32(clutKopf, 24, static_cast<std::uint32_t>(clutKopf.size() - 19));
  Bytes mabKurz = Mab(1, 1, {}, {}, {}, clut, a1);
  mabKurz.resize(31);
  // Four dimensions of 255 nodes make over four billion points. The limit must be applied before
  // any size is derived from that product.
  Bytes grossesGitter(20, 255);
  grossesGitter[16] = 1;
  Bytes ohneKurvenTyp = Kurven(Curv({}), 1);
  ohneKurvenTyp[0] = 'x';
  // The length of a curve is needed to find the one behind it, so the table reader refuses an
  // unknown function type itself. Its message therefore begins with mAB and not with para.
  Bytes paraTyp = Para(7, {1});
  Bytes kurveLang = Curv({1, 2});
  SetzeBe32(kurveLang, 8, 1000);
  // The 51-byte lut is one byte short of its 52-byte header. In the messages with an arrow the
  // literal is split after \x92, because a digit directly behind it would be read as part of the
  // hex escape.
  const std::pair<Bytes, std::string> faelle[] = {
      {Bytes{'m', 'f', 't', '2', 0, 0, 0, 0, 1, 1, 2}, "A2B: der Tag ist zu kurz fuer eine Typ-Signatur."},
      {mba, "A2B: unbekannter Tabellentyp 'mBA '."},
      {Bytes(Curv({0, 1, 2, 3})), "A2B: unbekannter Tabellentyp 'curv'."},
      {Bytes(mft2.begin(), mft2.begin() + 51), "lut: der Tag ist zu kurz fuer den Kopf."},
      {kanaele,
       "lut: unbrauchbare Kanal-/Gitterangaben (1\xE2\x86\x92"
       "16, Gitter 2)."},
      {gitter,
       "lut: unbrauchbare Kanal-/Gitterangaben (1\xE2\x86\x92"
       "1, Gitter 1)."},
      {gross, "lut: das Gitter ist unbrauchbar gross."},
      {kurz, "lut: die Tabellen reichen ueber den Tag hinaus."},
      {mabKurz, "mAB: der Tag ist zu kurz fuer den Kopf."},
      {Mab(0, 1, {}, {}, {}, clut, a1),
       "mAB: unbrauchbare Kanalangaben (0\xE2\x86\x92"
       "1)."},
      {Mab(1, 1, a1, {}, {}, {}, {}), "mAB: ohne A-Kurven und CLUT ist der Geraeteweg nicht abbildbar."},
      {Mab(1, 1, {}, {}, {}, clut, {}), "mAB: ohne A-Kurven und CLUT ist der Geraeteweg nicht abbildbar."},
      {Mab(2, 1, {}, {}, {}, clut, a1), "mAB: eine Kurve reicht ueber den Tag hinaus."},
      {Mab(1, 1, {}, {}, {}, clut, ohneKurvenTyp), "mAB: unbekannter Kurventyp 'xurv'."},
      {Mab(1, 1, {}, {}, {}, clut, paraTyp), "mAB: unbekannter para-Funktionstyp 7."},
      {Mab(1, 1, {}, {}, {}, clut, kurveLang), "mAB: eine Kurve reicht ueber den Tag hinaus."},
      {clutKopf, "mAB: der CLUT-Kopf reicht ueber den Tag hinaus."},
      {Mab(1, 1, {}, {}, {}, clutGitter, a1), "mAB: eine Gitterdimension ist kleiner als 2."},
      {Mab(4, 1, {}, {}, {}, grossesGitter, Kurven(Curv({}), 4)), "mAB: das Gitter ist unbrauchbar gross."},
      {Mab(1, 1, {}, {}, {}, clutPraezision, a1), "mAB: unbrauchbare CLUT-Praezision 3."},
      {Mab(1, 1, {}, {}, {}, clutGross, a1), "mAB: die CLUT-Daten reichen ueber den Tag hinaus."},
      {matrixKurz, "mAB: die Matrix reicht ueber den Tag hinaus."},
      // The matrix needs three outputs; refused at once rather than on every colour.
      {Mab(1, 1, {}, matrix, {}, clut, a1), "mAB: die Matrix braucht drei Ausgabekanaele, die Tabelle hat 1."},
      {Mab(1, 1, {}, {}, {}, clut, Kurven(Para(0, {0.0}), 1)), "para: der Exponent g ist null."},
  };
  int i = 0;
  for (const auto& [bytes, meldung] : faelle)
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { (void)IccMultiLut::Parse(bytes); }), meldung) << "Fall " << i++;
}

TEST(IccMultiLut, FalscheEingabeUndAllokationen) {
  const IccMultiLut lut =
      IccMultiLut::Parse(Mft2(3, 3, 17, [](long p, int k) { return std::uint32_t((p * 7 + k) % 65536); }));
  // The count is checked before any value is read, and the message names both the needed and the
  // given number of channels.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] {
              (void)lut.Evaluate(std::vector<double>{0.5, 0.5});
            }),
            "Der Geraetewert braucht 3 Kanaele, geliefert wurden 2. (Parameter „input“)");
  // A plain array, so that passing the input to Evaluate does not itself cause an allocation
  // inside the counted call.
  const double ein[] = {0.3, 0.6, 0.9};
  std::vector<double> y;
  // The one request is the returned vector, which y takes over by move. A second one would mean
  // that a step of the evaluation uses heap memory for each colour.
  EXPECT_EQ(basis::allokationen::Zaehle([&] { y = lut.Evaluate(ein); }).Anforderungen, 1);  // the result only
  EXPECT_EQ(y.size(), 3u);
}

}  // namespace
}  // namespace varnek::imaging
