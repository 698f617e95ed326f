/*
 * Checks the assembler and both shader programs by decoding their bytes again. Woerter turns bytes
 * into words, and Befehle splits the words after the header into instructions that the tests
 * search by opcode. The expectations are numeric opcodes and literal words, independent of the
 * enumerants in the implementation, so a wrong constant there shows up here.
 */
#include "gpu/vulkan/Spirv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace varnek::gpu {
namespace {

std::vector<std::uint32_t> Woerter(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint32_t> w(bytes.size() / 4);
  // The top byte is widened to unsigned before the shift; as an int, a value of 0x80 or more would
  // reach the sign bit.
  for (std::size_t i = 0; i < w.size(); ++i)
    w[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
           static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
  return w;
}

// The instructions of a module after its header: (opcode, operands).
struct Befehl {
  std::uint16_t opcode;
  std::vector<std::uint32_t> operanden;
};
std::vector<Befehl> Befehle(const std::vector<std::uint32_t>& w) {
  std::vector<Befehl> b;
  for (std::size_t i = 5; i < w.size();) {
    // For 0x0004003D the length is 4 and the opcode 61, so three operand words follow and the next
    // instruction starts four words on.
    const std::uint32_t n = w[i] >> 16;
    EXPECT_GE(n, 1u);
    // EXPECT_GE only records the failure. Without this break a zero length would loop forever, and
    // an overlong one would read past the end.
    if (n == 0 || i + n > w.size()) break;
    b.push_back({static_cast<std::uint16_t>(w[i] & 0xFFFF), {w.begin() + i + 1, w.begin() + i + n}});
    i += n;
  }
  return b;
}

TEST(SpirvTest, TextWoerter) {
  EXPECT_EQ(Spirv::Modul::Text("main"), (std::vector<std::uint32_t>{0x6E69616D, 0}));
  const auto glsl = Spirv::Modul::Text("GLSL.std.450");
  ASSERT_EQ(glsl.size(), 4u);
  EXPECT_EQ(glsl[0], 0x4C534C47u);  // "GLSL"
  EXPECT_EQ(glsl[3], 0u);
  EXPECT_EQ(Spirv::Modul::Text(""), (std::vector<std::uint32_t>{0}));
  EXPECT_EQ(Spirv::Modul::Text("abc"), (std::vector<std::uint32_t>{0x00636261}));
}

TEST(SpirvTest, ModulSchreibtAbschnitteInIhrerReihenfolge) {
  Spirv::Modul m;
  // The code instruction is written first on purpose: it must still come out behind sections 1 and
  // 3.
  m.Schreibe(4, 253, {});
  const std::uint32_t t = m.Typ(19, {});
  const std::uint32_t z = m.Zahl(t, 1.5f);
  m.Schreibe(1, 17, {1});
  const std::uint32_t r = m.Rechne(61, t, {z});
  EXPECT_EQ(t, 1u);
  EXPECT_EQ(z, 2u);
  EXPECT_EQ(r, 3u);
  const auto w = Woerter(m.Fertig());
  const std::vector<std::uint32_t> erwartet{
      0x07230203, 0x00010000, 0, 4,          0,  // header, bound = next free id
      0x00020011, 1,                             // section 1
      0x00020013, 1,                             // section 3: OpTypeVoid %1
      0x0004002B, 1,          2, 0x3FC00000,     // OpConstant %1 %2 1.5
      0x000100FD,                                // section 4: OpReturn
      0x0004003D, 1,          3, 2,              // OpLoad %1 %3 %2
  };
  EXPECT_EQ(w, erwartet);
}

TEST(SpirvTest, EckeBeginntMitKopfUndGrundbefehlen) {
  const auto w = Woerter(Spirv::Ecke());
  ASSERT_GE(w.size(), 10u);
  EXPECT_EQ(w[0], 0x07230203u);
  EXPECT_EQ(w[1], 0x00010000u);
  EXPECT_EQ(w[2], 0u);
  EXPECT_EQ(w[4], 0u);
  EXPECT_EQ(w[5], 0x00020011u);
  EXPECT_EQ(w[6], 1u);
  EXPECT_EQ(w[7], 0x0003000Eu);
  EXPECT_EQ(w[8], 0u);
  EXPECT_EQ(w[9], 1u);
  // Every id below the bound is defined once, none above it.
  std::uint32_t groesste = 0;
  for (const auto& b : Befehle(w)) {
    // Samples four opcodes: OpLoad, OpAccessChain, OpConvertSToF and OpBitwiseAnd. Each has the
    // result type as operand 0 and the result id as operand 1.
    if (b.opcode == 61 || b.opcode == 65 || b.opcode == 111 || b.opcode == 199)  // result is word 2
      groesste = std::max(groesste, b.operanden[1]);
  }
  EXPECT_LT(groesste, w[3]);
}

TEST(SpirvTest, EinstiegspunkteUndSchnittstellen) {
  struct Fall {
    const char* name;
    std::vector<std::uint8_t> modul;
    std::uint32_t modell;
    std::size_t schnittstellen;
  } faelle[] = {{"Ecke", Spirv::Ecke(), 0, 3}, {"Pixel", Spirv::Pixel(), 4, 2}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    int einstiege = 0;
    for (const auto& b : Befehle(Woerter(f.modul))) {
      if (b.opcode != 15) continue;
      ++einstiege;
      ASSERT_GE(b.operanden.size(), 4u);
      EXPECT_EQ(b.operanden[0], f.modell);
      EXPECT_EQ(b.operanden[2], 0x6E69616Du);  // "main"
      EXPECT_EQ(b.operanden[3], 0u);
      // Four operands come before the interface: execution model, function id and two words for
      // "main". Ecke therefore has 4 + 3 = 7, Pixel 4 + 2 = 6.
      EXPECT_EQ(b.operanden.size(), 4 + f.schnittstellen);
    }
    EXPECT_EQ(einstiege, 1);
  }
}

TEST(SpirvTest, PixelHatDieKonstantenDerUmrechnung) {
  std::vector<float> zahlen;
  for (const auto& b : Befehle(Woerter(Spirv::Pixel()))) {
    if (b.opcode != 43) continue;
    float f;
    // Operand 2 of OpConstant holds the raw bits, after type and id; copying them avoids a numeric
    // conversion.
    std::memcpy(&f, &b.operanden[2], 4);
    zahlen.push_back(f);
  }
  // int 2 comes first (its bit pattern), then the floats in order.
  ASSERT_EQ(zahlen.size(), 12u);
  const std::vector<float> erwartet{255, 16, 298, 128, 459, 55, 136, 541, 1.0f / 65280, 0, 1};
  // The order is that of the Zahl calls in Pixel, so moving one of them there breaks this
  // comparison.
  EXPECT_EQ(std::vector<float>(zahlen.begin() + 1, zahlen.end()), erwartet);
  EXPECT_NEAR(zahlen[9], 1.5318628e-5f, 1e-12f);
}

TEST(SpirvTest, ModuleSindJedesMalGleich) {
  EXPECT_EQ(Spirv::Ecke(), Spirv::Ecke());
  EXPECT_EQ(Spirv::Pixel(), Spirv::Pixel());
  EXPECT_EQ(Spirv::Ecke().size() % 4, 0u);
}

}  // namespace
}  // namespace varnek::gpu
