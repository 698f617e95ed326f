/*
 * Builds SPIR-V binaries in memory: Modul hands out ids and appends encoded instructions to four
 * word lists, which Fertig joins behind the header. Ecke and Pixel may emit in whatever order
 * makes the ids available, because the section number decides which list an instruction lands in.
 * Within one section the call order is kept, so a type must be made before whatever refers to it
 * and code must be emitted in execution order. Both programs start from Grundtypen_ and so agree
 * on a push-constant block of four vec4: Ecke reads members 0 and 1, Pixel reads member 2.
 */
#include "gpu/vulkan/Spirv.h"

#include <bit>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::gpu {

namespace {
// Opcodes and enumerants of SPIR-V 1.0 and GLSL.std.450.
enum : std::uint16_t {
  OpExtInstImport = 11,
  OpExtInst = 12,
  OpMemoryModel = 14,
  OpEntryPoint = 15,
  OpExecutionMode = 16,
  OpCapability = 17,
  OpTypeVoid = 19,
  OpTypeInt = 21,
  OpTypeFloat = 22,
  OpTypeVector = 23,
  OpTypeImage = 25,
  OpTypeSampledImage = 27,
  OpTypeStruct = 30,
  OpTypePointer = 32,
  OpTypeFunction = 33,
  OpConstant = 43,
  OpConstantComposite = 44,
  OpFunction = 54,
  OpFunctionEnd = 56,
  OpVariable = 59,
  OpLoad = 61,
  OpStore = 62,
  OpAccessChain = 65,
  OpDecorate = 71,
  OpMemberDecorate = 72,
  OpVectorShuffle = 79,
  OpCompositeConstruct = 80,
  OpCompositeExtract = 81,
  OpImageSampleImplicitLod = 87,
  OpConvertSToF = 111,
  OpFAdd = 129,
  OpFSub = 131,
  OpFMul = 133,
  OpVectorTimesScalar = 142,
  OpShiftRightArithmetic = 195,
  OpBitwiseAnd = 199,
  OpLabel = 248,
  OpReturn = 253,
};
enum : std::uint32_t {
  KlasseUniformConstant = 0,
  KlasseInput = 1,
  KlasseOutput = 3,
  KlassePushConstant = 9,
  DekoBlock = 2,
  DekoBuiltIn = 11,
  DekoLocation = 30,
  DekoBinding = 33,
  DekoDescriptorSet = 34,
  DekoOffset = 35,
  BuiltInPosition = 0,
  BuiltInVertexIndex = 42,
  // These two number instructions inside the GLSL.std.450 set and are operands of OpExtInst, not
  // opcodes; that FClamp equals OpConstant (43) is no clash.
  FClamp = 43,
  FMix = 46,
};

// Needed for instructions with a string between other operands: its word count varies, so the
// operands cannot be one fixed initializer list.
std::vector<std::uint32_t> Verbinde(std::initializer_list<std::uint32_t> vorne, const std::vector<std::uint32_t>& text,
                                    std::initializer_list<std::uint32_t> hinten) {
  std::vector<std::uint32_t> w(vorne);
  w.insert(w.end(), text.begin(), text.end());
  w.insert(w.end(), hinten.begin(), hinten.end());
  return w;
}

// lo + (hi − lo) × e for the two corners packed in r.
std::uint32_t Mische(Spirv::Modul& m, const Spirv::Grundtypen& t, std::uint32_t r, std::uint32_t e) {
  // With r = (-1, -1, 1, 1) and e = (1, 0): lo = (-1, -1), hi = (1, 1), d = (2, 2), p = (2, 0),
  // and the result is (1, -1).
  const std::uint32_t lo = m.Rechne(OpVectorShuffle, t.Vec2, {r, r, 0, 1});
  const std::uint32_t hi = m.Rechne(OpVectorShuffle, t.Vec2, {r, r, 2, 3});
  const std::uint32_t d = m.Rechne(OpFSub, t.Vec2, {hi, lo});
  const std::uint32_t p = m.Rechne(OpFMul, t.Vec2, {d, e});
  return m.Rechne(OpFAdd, t.Vec2, {lo, p});
}
}  // namespace

// The first word holds the length, itself included, in the upper 16 bits and the opcode in the
// lower 16: OpCapability with one operand gives 0x00020011. The length field limits an instruction
// to 65535 words. A section outside 1 to 4 throws before anything is written.
void Spirv::Modul::Schreibe(int abschnitt, std::uint16_t opcode, std::span<const std::uint32_t> woerter) {
  if (abschnitt < 1 || abschnitt > 4) throw basis::BereichFehler("abschnitt");
  auto& a = abschnitte_[abschnitt - 1];
  a.push_back(static_cast<std::uint32_t>(woerter.size() + 1) << 16 | opcode);
  a.insert(a.end(), woerter.begin(), woerter.end());
}

// Equal requests are not merged; each call declares a new type. SPIR-V forbids declaring the same
// scalar or vector type twice, so types in Grundtypen must be reused from there and not made
// again.
std::uint32_t Spirv::Modul::Typ(std::uint16_t opcode, std::initializer_list<std::uint32_t> woerter) {
  const std::uint32_t id = NeueId();
  std::vector<std::uint32_t> w{id};
  w.insert(w.end(), woerter);
  Schreibe(3, opcode, w);
  return id;
}

// Fits only instructions whose operands begin with result type and result id. OpStore, OpReturn
// and OpLabel do not, and go through Schreibe directly.
std::uint32_t Spirv::Modul::Rechne(std::uint16_t opcode, std::uint32_t typ,
                                   std::initializer_list<std::uint32_t> woerter) {
  const std::uint32_t id = NeueId();
  std::vector<std::uint32_t> w{typ, id};
  w.insert(w.end(), woerter);
  Schreibe(4, opcode, w);
  return id;
}

std::uint32_t Spirv::Modul::Zahl(std::uint32_t typ, float wert) {
  const std::uint32_t id = NeueId();
  // The operand is the bit pattern of the float, not its value converted to an integer: 1.5
  // becomes 0x3FC00000.
  Schreibe(3, OpConstant, {typ, id, std::bit_cast<std::uint32_t>(wert)});
  return id;
}

std::uint32_t Spirv::Modul::Ganz(std::uint32_t typ, std::int32_t wert) {
  const std::uint32_t id = NeueId();
  Schreibe(3, OpConstant, {typ, id, static_cast<std::uint32_t>(wert)});
  return id;
}

// The storage class stands in the pointer type as well as in the variable, and SPIR-V requires
// both to agree; the caller has to pass a matching pair.
std::uint32_t Spirv::Modul::Variable(std::uint32_t zeigertyp, std::uint32_t speicherklasse) {
  const std::uint32_t id = NeueId();
  Schreibe(3, OpVariable, {zeigertyp, id, speicherklasse});
  return id;
}

std::vector<std::uint32_t> Spirv::Modul::Text(std::string_view text) {
  // The extra word leaves room for at least one zero byte, the terminator SPIR-V demands. "abc"
  // fits in one word, 0x00636261, while "main" fills its word and needs a second one of zeros.
  std::vector<std::uint32_t> w(text.size() / 4 + 1, 0);
  for (std::size_t i = 0; i < text.size(); ++i)
    w[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * (i % 4));
  return w;
}

std::vector<std::uint8_t> Spirv::Modul::Fertig() const {
  // Magic number, version 1.0, generator 0, id bound, reserved 0. Ids start at 1 and count up, so
  // the next free id is exactly the bound, which must be greater than every id in use.
  std::vector<std::uint32_t> w{0x07230203u, 0x00010000u, 0u, naechste_, 0u};
  for (const auto& a : abschnitte_) w.insert(w.end(), a.begin(), a.end());
  std::vector<std::uint8_t> bytes;
  bytes.reserve(w.size() * 4);
  // Shifting each word out low byte first makes the result little-endian whatever the byte order
  // of the host.
  for (std::uint32_t x : w)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
  return bytes;
}

Spirv::Grundtypen Spirv::Grundtypen_(Modul& m) {
  Grundtypen t{};
  t.Void = m.Typ(OpTypeVoid, {});
  t.Fn = m.Typ(OpTypeFunction, {t.Void});
  t.Float = m.Typ(OpTypeFloat, {32});
  t.Int = m.Typ(OpTypeInt, {32, 1});
  t.Vec2 = m.Typ(OpTypeVector, {t.Float, 2});
  t.Vec4 = m.Typ(OpTypeVector, {t.Float, 4});
  t.Block = m.Typ(OpTypeStruct, {t.Vec4, t.Vec4, t.Vec4, t.Vec4});
  m.Schreibe(2, OpDecorate, {t.Block, DekoBlock});
  // A vec4 takes 16 bytes, so the members lie at 0, 16, 32 and 48. The data pushed by the host
  // must follow this layout in both programs.
  for (std::uint32_t i = 0; i < 4; ++i) m.Schreibe(2, OpMemberDecorate, {t.Block, i, DekoOffset, 16 * i});
  t.PcVec4 = m.Typ(OpTypePointer, {KlassePushConstant, t.Vec4});
  return t;
}

std::vector<std::uint8_t> Spirv::Ecke() {
  Modul m;
  m.Schreibe(1, OpCapability, {1});
  m.Schreibe(1, OpMemoryModel, {0, 1});
  const Grundtypen t = Grundtypen_(m);

  const std::uint32_t pcZeiger = m.Typ(OpTypePointer, {KlassePushConstant, t.Block});
  const std::uint32_t pc = m.Variable(pcZeiger, KlassePushConstant);
  const std::uint32_t eingangInt = m.Typ(OpTypePointer, {KlasseInput, t.Int});
  const std::uint32_t idx = m.Variable(eingangInt, KlasseInput);
  const std::uint32_t ausgangVec4 = m.Typ(OpTypePointer, {KlasseOutput, t.Vec4});
  const std::uint32_t pos = m.Variable(ausgangVec4, KlasseOutput);
  const std::uint32_t ausgangVec2 = m.Typ(OpTypePointer, {KlasseOutput, t.Vec2});
  const std::uint32_t uv = m.Variable(ausgangVec2, KlasseOutput);
  const std::uint32_t i0 = m.Ganz(t.Int, 0);
  const std::uint32_t i1 = m.Ganz(t.Int, 1);
  const std::uint32_t f0 = m.Zahl(t.Float, 0.0f);
  const std::uint32_t f1 = m.Zahl(t.Float, 1.0f);

  const std::uint32_t fn = m.NeueId();
  // The interface must list every Input and Output variable the function uses; in SPIR-V 1.0 the
  // push-constant variable does not belong there. The ids have to exist by now, though section 1
  // ends up in front of their declarations.
  m.Schreibe(1, OpEntryPoint, Verbinde({0, fn}, Modul::Text("main"), {idx, pos, uv}));
  m.Schreibe(2, OpDecorate, {idx, DekoBuiltIn, BuiltInVertexIndex});
  m.Schreibe(2, OpDecorate, {pos, DekoBuiltIn, BuiltInPosition});
  m.Schreibe(2, OpDecorate, {uv, DekoLocation, 0});

  m.Schreibe(4, OpFunction, {t.Void, fn, 0, t.Fn});
  m.Schreibe(4, OpLabel, {m.NeueId()});
  const std::uint32_t i = m.Rechne(OpLoad, t.Int, {idx});
  // The corner comes from the vertex index alone, with no vertex buffer: bit 0 gives ex, the
  // remaining bits ey. Indices 0 to 3 yield (0,0), (1,0), (0,1) and (1,1); a larger index would
  // push ey beyond 1.
  const std::uint32_t a = m.Rechne(OpBitwiseAnd, t.Int, {i, i1});
  const std::uint32_t ex = m.Rechne(OpConvertSToF, t.Float, {a});
  const std::uint32_t b = m.Rechne(OpShiftRightArithmetic, t.Int, {i, i1});
  const std::uint32_t ey = m.Rechne(OpConvertSToF, t.Float, {b});
  const std::uint32_t e = m.Rechne(OpCompositeConstruct, t.Vec2, {ex, ey});
  const std::uint32_t zz = m.Rechne(OpAccessChain, t.PcVec4, {pc, i0});
  const std::uint32_t z = m.Rechne(OpLoad, t.Vec4, {zz});
  const std::uint32_t qz = m.Rechne(OpAccessChain, t.PcVec4, {pc, i1});
  const std::uint32_t q = m.Rechne(OpLoad, t.Vec4, {qz});
  const std::uint32_t p = Mische(m, t, z, e);
  const std::uint32_t px = m.Rechne(OpCompositeExtract, t.Float, {p, 0});
  const std::uint32_t py = m.Rechne(OpCompositeExtract, t.Float, {p, 1});
  // With w = 1 the perspective division changes nothing, so member 0 of the block holds its
  // corners directly in normalized device coordinates.
  const std::uint32_t pv = m.Rechne(OpCompositeConstruct, t.Vec4, {px, py, f0, f1});
  m.Schreibe(4, OpStore, {pos, pv});
  const std::uint32_t tc = Mische(m, t, q, e);
  m.Schreibe(4, OpStore, {uv, tc});
  m.Schreibe(4, OpReturn, {});
  m.Schreibe(4, OpFunctionEnd, {});
  return m.Fertig();
}

std::vector<std::uint8_t> Spirv::Pixel() {
  Modul m;
  m.Schreibe(1, OpCapability, {1});
  const std::uint32_t glsl = m.NeueId();
  m.Schreibe(1, OpExtInstImport, Verbinde({glsl}, Modul::Text("GLSL.std.450"), {}));
  m.Schreibe(1, OpMemoryModel, {0, 1});
  const Grundtypen t = Grundtypen_(m);

  const std::uint32_t vec3 = m.Typ(OpTypeVector, {t.Float, 3});
  const std::uint32_t pcZeiger = m.Typ(OpTypePointer, {KlassePushConstant, t.Block});
  const std::uint32_t pc = m.Variable(pcZeiger, KlassePushConstant);
  // A two-dimensional, non-arrayed, single-sampled image that is used with a sampler; its format
  // is left unknown.
  const std::uint32_t img = m.Typ(OpTypeImage, {t.Float, 1, 0, 0, 0, 1, 0});
  const std::uint32_t simg = m.Typ(OpTypeSampledImage, {img});
  const std::uint32_t simgZeiger = m.Typ(OpTypePointer, {KlasseUniformConstant, simg});
  const std::uint32_t t0 = m.Variable(simgZeiger, KlasseUniformConstant);
  const std::uint32_t t1 = m.Variable(simgZeiger, KlasseUniformConstant);
  const std::uint32_t eingangVec2 = m.Typ(OpTypePointer, {KlasseInput, t.Vec2});
  const std::uint32_t uvIn = m.Variable(eingangVec2, KlasseInput);
  const std::uint32_t ausgangVec4 = m.Typ(OpTypePointer, {KlasseOutput, t.Vec4});
  const std::uint32_t farbe = m.Variable(ausgangVec4, KlasseOutput);
  const std::uint32_t i2 = m.Ganz(t.Int, 2);
  const std::uint32_t f255 = m.Zahl(t.Float, 255.0f);
  const std::uint32_t f16 = m.Zahl(t.Float, 16.0f);
  const std::uint32_t f298 = m.Zahl(t.Float, 298.0f);
  const std::uint32_t f128 = m.Zahl(t.Float, 128.0f);
  const std::uint32_t f459 = m.Zahl(t.Float, 459.0f);
  const std::uint32_t f55 = m.Zahl(t.Float, 55.0f);
  const std::uint32_t f136 = m.Zahl(t.Float, 136.0f);
  const std::uint32_t f541 = m.Zahl(t.Float, 541.0f);
  const std::uint32_t fSkala = m.Zahl(t.Float, 1.0f / 65280.0f);
  const std::uint32_t f0 = m.Zahl(t.Float, 0.0f);
  const std::uint32_t f1 = m.Zahl(t.Float, 1.0f);
  // The ids are taken by hand because neither helper fits: Typ would put the id before the type,
  // and Rechne would write into the code section.
  const std::uint32_t null3 = m.NeueId();
  const std::uint32_t eins3 = m.NeueId();
  m.Schreibe(3, OpConstantComposite, {vec3, null3, f0, f0, f0});
  m.Schreibe(3, OpConstantComposite, {vec3, eins3, f1, f1, f1});

  const std::uint32_t fn = m.NeueId();
  m.Schreibe(1, OpEntryPoint, Verbinde({4, fn}, Modul::Text("main"), {uvIn, farbe}));
  m.Schreibe(1, OpExecutionMode, {fn, 7});
  // Location 0 and the vec2 type must match the uv output of Ecke, or the two stages do not link.
  m.Schreibe(2, OpDecorate, {uvIn, DekoLocation, 0});
  m.Schreibe(2, OpDecorate, {farbe, DekoLocation, 0});
  m.Schreibe(2, OpDecorate, {t0, DekoDescriptorSet, 0});
  m.Schreibe(2, OpDecorate, {t0, DekoBinding, 0});
  m.Schreibe(2, OpDecorate, {t1, DekoDescriptorSet, 0});
  m.Schreibe(2, OpDecorate, {t1, DekoBinding, 1});

  m.Schreibe(4, OpFunction, {t.Void, fn, 0, t.Fn});
  m.Schreibe(4, OpLabel, {m.NeueId()});
  const std::uint32_t u = m.Rechne(OpLoad, t.Vec2, {uvIn});
  const std::uint32_t l0 = m.Rechne(OpLoad, simg, {t0});
  const std::uint32_t s0 = m.Rechne(OpImageSampleImplicitLod, t.Vec4, {l0, u});
  const std::uint32_t l1 = m.Rechne(OpLoad, simg, {t1});
  // Both textures are sampled whatever nv says, so binding 1 needs a valid image even when only
  // the first texture counts.
  const std::uint32_t s1 = m.Rechne(OpImageSampleImplicitLod, t.Vec4, {l1, u});
  const std::uint32_t wz = m.Rechne(OpAccessChain, t.PcVec4, {pc, i2});
  const std::uint32_t w = m.Rechne(OpLoad, t.Vec4, {wz});
  const std::uint32_t op = m.Rechne(OpCompositeExtract, t.Float, {w, 0});
  const std::uint32_t nv = m.Rechne(OpCompositeExtract, t.Float, {w, 1});
  const std::uint32_t bgra = m.Rechne(OpVectorTimesScalar, t.Vec4, {s0, op});

  // Emits two instructions per call and turns a normalized sample back into the 0 to 255 scale on
  // which the offsets 16 and 128 are defined.
  auto mal255 = [&](std::uint32_t v, std::uint32_t k) {
    const std::uint32_t x = m.Rechne(OpCompositeExtract, t.Float, {v, k});
    return m.Rechne(OpFMul, t.Float, {x, f255});
  };
  // The factors are in 256ths and the result is on the 255 scale, hence fSkala = 1 / (256 × 255).
  // Sample value 235 with neutral cb and cr gives 298 × 219 = 65262, scaled to about 0.9997; 16
  // gives 0.
  const std::uint32_t yl = m.Rechne(OpFSub, t.Float, {mal255(s0, 0), f16});
  const std::uint32_t y = m.Rechne(OpFMul, t.Float, {f298, yl});
  const std::uint32_t cb = m.Rechne(OpFSub, t.Float, {mal255(s1, 0), f128});
  const std::uint32_t cr = m.Rechne(OpFSub, t.Float, {mal255(s1, 1), f128});
  // The nested Rechne runs before the outer one, so the product is defined ahead of the addition
  // that uses it.
  const std::uint32_t r = m.Rechne(OpFAdd, t.Float, {y, m.Rechne(OpFMul, t.Float, {f459, cr})});
  const std::uint32_t g1 = m.Rechne(OpFSub, t.Float, {y, m.Rechne(OpFMul, t.Float, {f55, cb})});
  const std::uint32_t g = m.Rechne(OpFSub, t.Float, {g1, m.Rechne(OpFMul, t.Float, {f136, cr})});
  const std::uint32_t b = m.Rechne(OpFAdd, t.Float, {y, m.Rechne(OpFMul, t.Float, {f541, cb})});
  const std::uint32_t rgb = m.Rechne(OpCompositeConstruct, vec3, {r, g, b});
  const std::uint32_t c = m.Rechne(OpVectorTimesScalar, vec3, {rgb, fSkala});
  // Values outside the nominal range leave 0 to 1: a luma of 255 gives 298 × 239 / 65280, about
  // 1.09, and a luma of 0 about -0.07.
  const std::uint32_t k = m.Rechne(OpExtInst, vec3, {glsl, FClamp, c, null3, eins3});
  const std::uint32_t k4 = m.Rechne(OpCompositeConstruct, t.Vec4, {k, f1});
  const std::uint32_t nvc = m.Rechne(OpVectorTimesScalar, t.Vec4, {k4, op});
  const std::uint32_t sel = m.Rechne(OpCompositeConstruct, t.Vec4, {nv, nv, nv, nv});
  // nv = 0 selects bgra and nv = 1 the converted colour; values between blend them. Both sides
  // already carry op in all four channels, alpha included.
  const std::uint32_t aus = m.Rechne(OpExtInst, t.Vec4, {glsl, FMix, bgra, nvc, sel});
  m.Schreibe(4, OpStore, {farbe, aus});
  m.Schreibe(4, OpReturn, {});
  m.Schreibe(4, OpFunctionEnd, {});
  return m.Fertig();
}

}  // namespace varnek::gpu
