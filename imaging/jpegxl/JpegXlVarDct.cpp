/*
 * Decodes the DCT-coded part of a JPEG XL frame and turns it into pixel planes. ReadGlobal reads
 * the scales and context tables and creates the object; ReadDcGroup then fills the DC planes and
 * the per-block fields, ReadAcGlobal loads matrices, orders and entropy codes, and ReadPassGroup
 * adds coefficients pass by pass. Reconstruct comes last: it dequantises, transforms and filters
 * in the same buffers that held the coefficients. Those float buffers carry int32 bit patterns
 * until then. The per-block fields are indexed by row * bx_ + column, and a transform's data sits
 * at its top left block.
 */
#include "imaging/jpegxl/JpegXlVarDct.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "basis/Fehler.h"
#include "imaging/GrosseSeiten.h"
#include "imaging/jpegxl/JpegXlAcStrategy.h"
#include "imaging/jpegxl/JpegXlDct.h"
#include "imaging/jpegxl/JpegXlRestoration.h"
#include "imaging/jpegxl/JpegXlUpsampling.h"

namespace varnek::imaging {

namespace {

#include "imaging/jpegxl/JpegXlVarDctTabellen.inc"

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

// The smallest k with 2^k >= x: 5 gives 3 and 8 gives 3. For x = 1 it is 0, so a choice with a
// single option reads no bits.
std::int32_t Log2Auf(std::int64_t x) {
  std::int32_t k = 0;
  while ((1ll << k) < x) ++k;
  return k;
}

// Unfolds signs from the lowest bit: 0, 1, 2, 3, 4 become 0, -1, 1, -2, 2. The 64-bit step is
// needed because u + 1 would wrap for the largest u.
std::int64_t Entpacke(std::uint32_t u) {
  return (u & 1) ? -(static_cast<std::int64_t>(u) + 1) / 2 : static_cast<std::int64_t>(u / 2);
}

// Three runs of 13 orders, for Y, X and B as BlockKontext computes its slot. The highest entry is
// 14, which matches the 15 contexts ReadGlobal assumes with this map.
constexpr std::uint8_t VorgabeKarte[39] = {0,  1,  2,  2,  3,  3,  4, 5, 6, 6, 6,  6,  6,  7,  8,  9,  9,  10, 11, 12,
                                           13, 14, 14, 14, 14, 14, 7, 8, 9, 9, 10, 11, 12, 13, 14, 14, 14, 14, 14};

constexpr std::int32_t KanalVonDc[3] = {1, 0, 2};  // the DC stream holds Y, X, B

}  // namespace

// One row of a block's coefficients (int32 bit patterns): the biased value times weight and scale,
// plus luma times the chroma factor where it applies. The scalar loop is branch-free; the SSE2 one
// divides only where a lane holds a value beyond +-1 and picks per lane as the scalar one does.
void JpegXlDequant::Zeile(const float* __restrict roh, const float* __restrict gewicht, float mul, float bias,
                          float bias3, bool mitLuma, float korr, const float* __restrict luma, float* __restrict aus,
                          std::int32_t n, bool simd) {
  // Counts the values finished by the vector loop; the scalar loops below start there and take the
  // remaining n % 4, or all of them without SSE2.
  std::int32_t v = 0;
#if defined(__SSE2__)
  if (simd) {
    const __m128 vbias = _mm_set1_ps(bias), vbias3 = _mm_set1_ps(bias3), vmul = _mm_set1_ps(mul);
    const __m128 eins = _mm_set1_ps(1.0f), alle = _mm_castsi128_ps(_mm_set1_epi32(-1));
    const __m128i ieins = _mm_set1_epi32(1), iminus = _mm_set1_epi32(-1);
    for (; v + 4 <= n; v += 4) {
      // The bits are loaded as integers and converted afterwards; reading them as floats would
      // give meaningless numbers.
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roh + v));
      const __m128 f = _mm_cvtepi32_ps(w);
      const __m128 null = _mm_castsi128_ps(_mm_cmpeq_epi32(w, _mm_setzero_si128()));
      const __m128 einer = _mm_castsi128_ps(_mm_or_si128(_mm_cmpeq_epi32(w, ieins), _mm_cmpeq_epi32(w, iminus)));
      // Lanes holding 1 or -1 become f times bias, and the mask leaves 0 in the others, which is
      // already right for zeros.
      __m128 aq = _mm_and_ps(einer, _mm_mul_ps(f, vbias));
      const __m128 weitere = _mm_andnot_ps(_mm_or_ps(null, einer), alle);
      if (_mm_movemask_ps(weitere) != 0) {
        // Zero lanes get the divisor 1, so nothing is divided by zero; their result is masked away
        // afterwards.
        const __m128 nenner = _mm_or_ps(_mm_and_ps(null, eins), _mm_andnot_ps(null, f));
        // Larger values move by bias3 / f: with bias3 = 0.15, 3 becomes 2.95 and -3 becomes -2.95.
        aq = _mm_or_ps(aq, _mm_and_ps(weitere, _mm_sub_ps(f, _mm_div_ps(vbias3, nenner))));
      }
      __m128 a = _mm_mul_ps(_mm_mul_ps(aq, _mm_loadu_ps(gewicht + v)), vmul);
      if (mitLuma) a = _mm_add_ps(a, _mm_mul_ps(_mm_set1_ps(korr), _mm_loadu_ps(luma + v)));
      _mm_storeu_ps(aus + v, a);
    }
  }
#else
  static_cast<void>(simd);
#endif
  for (std::int32_t i = v; i < n; ++i) {
    std::int32_t wert;
    // memcpy reads the integer out of a float's storage without breaking the aliasing rules.
    std::memcpy(&wert, roh + i, sizeof wert);
    const float f = static_cast<float>(wert);
    const float nenner = wert == 0 ? 1.0f : f;
    // Computed for every value and then possibly discarded, which keeps the loop free of branches.
    const float weit = f - bias3 / nenner;
    const float aq = wert == 1 || wert == -1 ? f * bias : wert == 0 ? 0.0f : weit;
    aus[i] = aq * gewicht[i] * mul;
  }
  // Starts at v, since the vector loop has already added luma to its own values.
  if (mitLuma)
    for (std::int32_t i = v; i < n; ++i) aus[i] += korr * luma[i];
}

JpegXlVarDct::JpegXlVarDct(const JpegXlImageInfo& info, const JpegXlFrameHeader& kopf, const JpegXlFrameDimensions& dim,
                           JpegXlModularFrame modular)
    : Modular(std::move(modular)), info_(info), kopf_(kopf), dim_(dim) {
  bx_ = dim.BlocksX;
  by_ = dim.BlocksY;
  const std::int64_t bloecke = static_cast<std::int64_t>(bx_) * by_;
  // The product is formed in 64 bits and checked before the block fields are sized. The limit also
  // keeps each block index within the int32 used by besitzer_.
  if (bloecke > 16777216 || bx_ <= 0 || by_ <= 0) Kaputt("der Rahmen ist unbrauchbar gross.");
  const auto n = static_cast<std::size_t>(bloecke);
  // -1 marks a block with no transform yet; LiesAcMetadaten relies on it to find the next free
  // block and Reconstruct to detect gaps.
  art_.assign(n, -1);
  besitzer_.assign(n, 0);
  quant_.assign(n, 1);
  schaerfe_.assign(n, 0);
  eimer_.assign(n, 0);
  kontextKarte_.assign(std::begin(VorgabeKarte), std::end(VorgabeKarte));
  // One chroma factor covers a tile of 8 x 8 blocks, rounded up: 9 blocks across need 2 tiles.
  kachelnProZeile_ = (bx_ + 7) / 8;
  const auto kacheln = static_cast<std::size_t>(kachelnProZeile_) * static_cast<std::size_t>((by_ + 7) / 8);
  korrX_.assign(kacheln, 0);
  korrB_.assign(kacheln, 0);
  for (std::size_t c = 0; c < 3; ++c) {
    dcBreite_[c] = bx_ >> kopf.HShift[c];
    dcHoehe_[c] = by_ >> kopf.VShift[c];
    dcBild_[c].assign(static_cast<std::size_t>(dcBreite_[c]) * static_cast<std::size_t>(dcHoehe_[c]), 0.0f);
    breite_[c] = 8 * dcBreite_[c];
    hoehe_[c] = 8 * dcHoehe_[c];
    const auto flaeche = static_cast<std::size_t>(breite_[c]) * static_cast<std::size_t>(hoehe_[c]);
    // Reserving first lets GrosseSeiten see the memory before resize writes to it; the later
    // resize stays within the reserved size, so the address holds.
    koeff_[c].reserve(flaeche);
    GrosseSeiten(koeff_[c].data(), flaeche * sizeof(float));
    // 0.0f has all bits clear and so also reads as the integer 0, the starting value to which
    // ReadPassGroup adds.
    koeff_[c].resize(flaeche, 0.0f);
  }
}

bool JpegXlVarDct::Ist444() const {
  for (std::size_t c = 0; c < 3; ++c)
    if (kopf_.HShift[c] != 0 || kopf_.VShift[c] != 0) return false;
  return true;
}

// The fields are read in stream order, and modular(r) continues on the same reader, so it must run
// after them. What was read before the object existed is stored in it afterwards.
std::unique_ptr<JpegXlVarDct> JpegXlVarDct::ReadGlobal(JpegXlBitReader& r, const JpegXlImageInfo& info,
                                                       const JpegXlFrameHeader& kopf, const JpegXlFrameDimensions& dim,
                                                       const std::array<float, 3>& dcMul, const ModularLeser& modular,
                                                       const std::vector<std::vector<float>>* dcRahmen) {
  const auto skala = static_cast<std::int32_t>(r.ReadU32(JxlB(11, 1), JxlB(11, 2049), JxlB(12, 4097), JxlB(16, 8193)));
  const auto dcQuant = static_cast<std::int32_t>(r.ReadU32(JxlK(16), JxlB(5, 1), JxlB(8, 1), JxlB(16, 1)));
  std::array<std::vector<std::int32_t>, 3> schwellen;
  std::vector<std::int32_t> qf;
  std::vector<std::uint8_t> karte(std::begin(VorgabeKarte), std::end(VorgabeKarte));
  std::int32_t kontexte = 15, kombinationen = 1;
  // A set bit keeps the default map with its 15 contexts and a single DC combination.
  if (!r.ReadBool()) {
    // n thresholds split a channel into n + 1 ranges, so the combinations multiply: 1, 2 and 0
    // thresholds give 2 * 3 * 1 = 6.
    for (auto& s : schwellen) {
      const std::uint32_t n = r.Read(4);
      for (std::uint32_t i = 0; i < n; ++i)
        s.push_back(
            static_cast<std::int32_t>(Entpacke(r.ReadU32(JxlB(4), JxlB(8, 16), JxlB(16, 272), JxlB(32, 65808)))));
      kombinationen *= static_cast<std::int32_t>(n) + 1;
    }
    const std::uint32_t n = r.Read(4);
    for (std::uint32_t i = 0; i < n; ++i)
      qf.push_back(static_cast<std::int32_t>(r.ReadU32(JxlB(2), JxlB(3, 4), JxlB(5, 12), JxlB(8, 44))) + 1);
    const std::int64_t produkt = static_cast<std::int64_t>(kombinationen) * (static_cast<std::int64_t>(n) + 1);
    // Keeps the map at no more than 39 * 64 = 2496 entries, and the DC combinations within the
    // uint8 that eimer_ stores.
    if (produkt > 64) Kaputt("die Block-Kontexttabelle ist zu gross.");
    const auto eintraege = static_cast<std::uint32_t>(39 * produkt);
    karte = eintraege >= 2 ? JpegXlEntropy::ReadContextMap(r, eintraege) : std::vector<std::uint8_t>(eintraege, 0);
    // The number of contexts is the highest map entry plus one; ReadAcGlobal sizes its histograms
    // by it.
    kontexte = 1;
    for (auto k : karte) kontexte = std::max<std::int32_t>(kontexte, k + 1);
    if (kontexte > 16) Kaputt("zu viele Block-Kontexte.");
  }
  float faktor = 84, basisX = 0, basisB = 1;
  std::int32_t versatzX = 0, versatzB = 0;
  if (!r.ReadBool()) {
    faktor = static_cast<float>(r.ReadU32(JxlK(84), JxlK(256), JxlB(8, 2), JxlB(16, 258)));
    basisX = r.ReadF16();
    basisB = r.ReadF16();
    if (std::abs(basisX) > 4 || std::abs(basisB) > 4) Kaputt("eine Grundkorrelation liegt ausserhalb des Bereichs.");
    // Eight bits shifted to the range -128 to 127.
    versatzX = static_cast<std::int32_t>(r.Read(8)) - 128;
    versatzB = static_cast<std::int32_t>(r.Read(8)) - 128;
  }
  auto v = std::make_unique<JpegXlVarDct>(info, kopf, dim, modular(r));
  v->dcMul_ = dcMul;
  v->globalScale_ = skala;
  v->dcQuant_ = dcQuant;
  v->dcSchwellen_ = std::move(schwellen);
  v->qfSchwellen_ = std::move(qf);
  v->kontextKarte_ = std::move(karte);
  v->blockKontexte_ = kontexte;
  v->dcKombinationen_ = kombinationen;
  v->FarbFaktor = faktor;
  v->BasisX = basisX;
  v->BasisB = basisB;
  v->DcVersatzX = versatzX;
  v->DcVersatzB = versatzB;
  // A DC frame supplies the planes ready made. The flag makes ReadDcGroup skip the DC stream and
  // Reconstruct skip the smoothing.
  if (dcRahmen) {
    v->dcRahmen_ = true;
    for (std::size_t c = 0; c < 3; ++c) {
      if (c >= dcRahmen->size() || (*dcRahmen)[c].size() < v->dcBild_[c].size()) Kaputt("der DC-Rahmen ist zu klein.");
      std::copy_n((*dcRahmen)[c].begin(), v->dcBild_[c].size(), v->dcBild_[c].begin());
    }
  }
  return v;
}

// Decodes one modular sub-image with the given channels, each described by width, height and two
// shifts. `strom` must be unique per stream: DC groups use 1 + g, metadata 1 + 2 * DC groups + g,
// and matrices start at 1 + 3 * DC groups.
JpegXlModularImage JpegXlVarDct::LiesStrom(JpegXlBitReader& r, std::int32_t strom,
                                           const std::vector<std::array<std::int32_t, 4>>& kanaele, std::int32_t w,
                                           std::int32_t h) {
  JpegXlModularImage bild;
  bild.Width = w;
  bild.Height = h;
  bild.BitDepth = info_.BitsPerSample;
  for (const auto& k : kanaele) bild.Channels.emplace_back(k[0], k[1], k[2], k[3]);
  const auto gruppenkopf =
      JpegXlModularDecoder::Decode(r, bild, strom, JpegXlModularOptions{}, Modular.GlobalTree.get());
  // Transforms are undone with the weighted header that belongs to the tree in use, the frame's
  // global one or the stream's own.
  JpegXlModularTransforms::UndoAll(bild,
                                   gruppenkopf.UseGlobalTree ? Modular.WeightedHeader : gruppenkopf.WeightedHeader);
  // Callers index channels and rows without further checks, so number and size are verified here
  // once.
  if (bild.Channels.size() < kanaele.size()) Kaputt("es fehlen Kanaele nach dem Dekodieren.");
  for (std::size_t i = 0; i < kanaele.size(); ++i)
    if (bild.Channels[i].Width < kanaele[i][0] || bild.Channels[i].Height < kanaele[i][1])
      Kaputt("ein Kanal ist kleiner als das Bild.");
  return bild;
}

void JpegXlVarDct::ReadDcGroup(JpegXlBitReader& r, std::int32_t g) {
  const std::int32_t gd = dim_.GroupDim;
  // Positions count blocks, not pixels: with GroupDim 256 and 3 DC groups across, g = 4 starts at
  // block (256, 256). Groups at the right and lower edge are cut to the blocks left.
  const std::int32_t x0 = gd * (g % dim_.DcGroupsX), y0 = gd * (g / dim_.DcGroupsX);
  const std::int32_t w = std::min(bx_ - x0, gd), h = std::min(by_ - y0, gd);
  if (w <= 0 || h <= 0) Kaputt("eine DC-Gruppe liegt ausserhalb des Rahmens.");
  if (!dcRahmen_) {
    // Extra precision: the DC values are scaled by 1 / 2^p, so p = 3 means steps of one eighth.
    const std::int32_t p = static_cast<std::int32_t>(r.Read(2));
    std::vector<std::array<std::int32_t, 4>> kanaele;
    for (std::int32_t i = 0; i < 3; ++i) {
      const auto c = static_cast<std::size_t>(KanalVonDc[i]);
      kanaele.push_back({w >> kopf_.HShift[c], h >> kopf_.VShift[c], 0, 0});
    }
    const auto dc = LiesStrom(r, 1 + g, kanaele, w, h);
    DequantDc(dc, x0, y0, w, h, 1.0f / static_cast<float>(1 << p));
  }
  // DC, modular data and metadata follow one another on the same reader, so this order is fixed.
  Modular.ReadDcGroup(r, g);
  LiesAcMetadaten(r, g, x0, y0, w, h);
}

void JpegXlVarDct::DequantDc(const JpegXlModularImage& dc, std::int32_t x0, std::int32_t y0, std::int32_t w,
                             std::int32_t h, float faktor) {
  // The step size per channel: globalScale_ 32768 and dcQuant_ 16 give 65536 / 32768 / 16 = 0.125,
  // then times dcMul_ and the precision factor.
  std::array<float, 3> mul{};
  for (std::size_t c = 0; c < 3; ++c)
    mul[c] = 65536.0f / static_cast<float>(globalScale_) / static_cast<float>(dcQuant_) * dcMul_[c] * faktor;
  const bool voll = Ist444();
  const auto& y = dc.Channels[0];
  for (std::int32_t i = 0; i < 3; ++i) {
    const auto c = static_cast<std::size_t>(KanalVonDc[i]);
    const auto& k = dc.Channels[static_cast<std::size_t>(i)];
    const std::int32_t kw = w >> kopf_.HShift[c], kh = h >> kopf_.VShift[c];
    const std::int32_t ox = x0 >> kopf_.HShift[c], oy = y0 >> kopf_.VShift[c];
    const float fc = c == 0 ? DcFaktorX() : DcFaktorB();
    for (std::int32_t row = 0; row < kh; ++row)
      for (std::int32_t col = 0; col < kw; ++col) {
        float v = static_cast<float>(k.Row(row)[col]) * mul[c];
        // X and B get their share of luma only without subsampling, where the three channels have
        // matching positions.
        if (voll && c != 1) v += static_cast<float>(y.Row(row)[col]) * mul[1] * fc;
        dcBild_[c][static_cast<std::size_t>(oy + row) * static_cast<std::size_t>(dcBreite_[c]) +
                   static_cast<std::size_t>(ox + col)] = v;
      }
  }
  // With one combination the bucket stays at the 0 set in the constructor.
  if (dcKombinationen_ < 2) return;
  for (std::int32_t row = 0; row < h; ++row)
    for (std::int32_t col = 0; col < w; ++col) {
      std::array<std::int32_t, 3> b{};
      for (std::int32_t i = 0; i < 3; ++i) {
        const auto c = static_cast<std::size_t>(KanalVonDc[i]);
        const std::int32_t q =
            dc.Channels[static_cast<std::size_t>(i)].Row(row >> kopf_.VShift[c])[col >> kopf_.HShift[c]];
        // Counts the thresholds strictly below the quantised value: for -5, 0, 7 and q = 0 the
        // result is 1.
        for (auto s : dcSchwellen_[c]) b[c] += s < q ? 1 : 0;
      }
      const auto nB = static_cast<std::int32_t>(dcSchwellen_[2].size()),
                 nY = static_cast<std::int32_t>(dcSchwellen_[1].size());
      // A mixed-radix number with X as the highest digit, then B, then Y. With one B and two Y
      // thresholds, X range 1, B range 0 and Y range 2 give (1 * 2 + 0) * 3 + 2 = 8.
      eimer_[static_cast<std::size_t>(y0 + row) * static_cast<std::size_t>(bx_) + static_cast<std::size_t>(x0 + col)] =
          static_cast<std::uint8_t>((b[0] * (nB + 1) + b[2]) * (nY + 1) + b[1]);
    }
}

// Reads four channels: the two chroma factors per tile, a list of n transforms with type and
// quantiser in two rows, and a sharpness per block. The list carries no positions; each entry
// belongs to the next block in raster order that is still free.
void JpegXlVarDct::LiesAcMetadaten(JpegXlBitReader& r, std::int32_t g, std::int32_t x0, std::int32_t y0, std::int32_t w,
                                   std::int32_t h) {
  const std::int32_t n = static_cast<std::int32_t>(r.Read(Log2Auf(static_cast<std::int64_t>(w) * h))) + 1;
  const std::int32_t tw = (w + 7) / 8, th = (h + 7) / 8;
  const auto meta =
      LiesStrom(r, 1 + 2 * dim_.NumDcGroups() + g, {{tw, th, 3, 3}, {tw, th, 3, 3}, {n, 2, 0, 0}, {w, h, 0, 0}}, w, h);
  for (std::int32_t row = 0; row < th; ++row)
    for (std::int32_t col = 0; col < tw; ++col) {
      const auto i = static_cast<std::size_t>(y0 / 8 + row) * static_cast<std::size_t>(kachelnProZeile_) +
                     static_cast<std::size_t>(x0 / 8 + col);
      korrX_[i] = static_cast<std::int8_t>(std::clamp(meta.Channels[0].Row(row)[col], -128, 127));
      korrB_[i] = static_cast<std::int8_t>(std::clamp(meta.Channels[1].Row(row)[col], -128, 127));
    }
  const std::int32_t* arten = meta.Channels[2].Row(0);
  const std::int32_t* quant = meta.Channels[2].Row(1);
  const std::int32_t gruppe = dim_.GroupDim / 8;
  const bool voll = Ist444();
  std::int32_t naechste = 0;
  for (std::int32_t row = 0; row < h; ++row)
    for (std::int32_t col = 0; col < w; ++col) {
      const std::int32_t x = x0 + col, y = y0 + row;
      const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(bx_) + static_cast<std::size_t>(x);
      const std::int32_t s = meta.Channels[3].Row(row)[col];
      if (s < 0 || s > 7) Kaputt("eine ungueltige Schaerfe.");
      schaerfe_[i] = static_cast<std::uint8_t>(s);
      // Already covered by an earlier transform. Its sharpness is stored above, because that
      // exists for each block and not for each transform.
      if (art_[i] >= 0) continue;
      if (naechste >= n) Kaputt("zu wenige Transformationsarten.");
      const std::int32_t typ = arten[naechste];
      if (typ < 0 || typ >= JpegXlAcStrategy::Arten) Kaputt("eine ungueltige Transformationsart.");
      const auto& a = JpegXlAcStrategy::Art(typ);
      if (!voll && (a.BloeckeX > 1 || a.BloeckeY > 1)) Kaputt("eine grosse Transformation trotz Unterabtastung.");
      // A transform must stay inside its AC group and DC group, as ReadPassGroup decodes it with
      // the group of its first block. With 32 blocks per group, one at 30 that is 4 wide fails.
      if (x % gruppe + a.BloeckeX > gruppe || y % gruppe + a.BloeckeY > gruppe || col + a.BloeckeX > w ||
          row + a.BloeckeY > h)
        Kaputt("eine Transformation ragt ueber ihre Gruppe hinaus.");
      for (std::int32_t dy = 0; dy < a.BloeckeY; ++dy)
        for (std::int32_t dx = 0; dx < a.BloeckeX; ++dx) {
          const auto j =
              i + static_cast<std::size_t>(dy) * static_cast<std::size_t>(bx_) + static_cast<std::size_t>(dx);
          // The first block was free, but others may belong to a transform from a row above, so
          // each one is checked before it is claimed.
          if (art_[j] >= 0) Kaputt("zwei Transformationen ueberlappen.");
          art_[j] = typ;
          besitzer_[j] = static_cast<std::int32_t>(i);
        }
      // Only the first block receives the quantiser, from 1 to 256; the others keep 1, so readers
      // go through besitzer_. The lower bound of 1 also permits the division in Reconstruct.
      quant_[i] = 1 + std::clamp(quant[naechste], 0, 255);
      ++naechste;
    }
}

// Maps DC bucket, quantiser range, order and channel to a block context. Channels are ordered Y,
// X, B here. With the default map and no thresholds, X with order 2 gives index 2 + 13 = 15 and so
// context 9.
std::int32_t JpegXlVarDct::BlockKontext(std::int32_t eimer, std::int32_t quant, std::int32_t art,
                                        std::int32_t kanal) const {
  std::int32_t q = 0;
  for (auto s : qfSchwellen_) q += s < quant ? 1 : 0;
  const std::int32_t slot = kanal == 0 ? 1 : kanal == 1 ? 0 : 2;
  const std::int32_t n = static_cast<std::int32_t>(qfSchwellen_.size()) + 1;
  const std::int64_t index = eimer + static_cast<std::int64_t>(q + (art + 13 * slot) * n) * dcKombinationen_;
  if (index < 0 || index >= static_cast<std::int64_t>(kontextKarte_.size()))
    Kaputt("ein Kontext liegt ausserhalb der Abbildung.");
  return kontextKarte_[static_cast<std::size_t>(index)];
}

// Must run before the first ReadPassGroup, which checks acGlobal_. The matrices come first, then
// the number of histogram sets, then an order table and an entropy code for each pass.
void JpegXlVarDct::ReadAcGlobal(JpegXlBitReader& r) {
  const std::int32_t dcs = dim_.NumDcGroups();
  // Matrices stored as images are fetched through the callback, as three channels of w x h each,
  // copied row by row into tightly packed lists.
  matrizen_ = JpegXlQuantMatrices::Read(
      r,
      [&](std::int32_t w, std::int32_t h, std::int32_t t) {
        const auto bild = LiesStrom(r, 1 + 3 * dcs + t, {{w, h, 0, 0}, {w, h, 0, 0}, {w, h, 0, 0}}, w, h);
        std::array<std::vector<std::int32_t>, 3> k;
        for (std::size_t c = 0; c < 3; ++c) {
          const auto& kanal = bild.Channels[c];
          for (std::int32_t y = 0; y < h; ++y) k[c].insert(k[c].end(), kanal.Row(y), kanal.Row(y) + w);
        }
        return k;
      },
      true);
  histogramme_ = static_cast<std::int32_t>(r.Read(Log2Auf(dim_.NumGroups()))) + 1;
  for (std::int32_t p = 0; p < kopf_.NumPasses; ++p) {
    const std::uint32_t maske = r.ReadU32(JxlK(0x5F), JxlK(0x13), JxlK(0), JxlB(13));
    ordnungen_.push_back(LiesReihenfolgen(r, maske));
    // 495 contexts per block context: 37 for the count of non-zero values and 458 for the
    // coefficients. ReadPassGroup splits them the same way.
    codes_.push_back(
        JpegXlEntropy::ReadHistograms(r, static_cast<std::uint32_t>(histogramme_ * blockKontexte_ * 495), false));
  }
  acGlobal_ = true;
}

std::vector<std::int32_t> JpegXlVarDct::LiesReihenfolgen(JpegXlBitReader& r, std::uint32_t maske) {
  std::vector<std::int32_t> ordnung(static_cast<std::size_t>(JpegXlAcStrategy::OrderSize));
  std::unique_ptr<JpegXlAnsReader> leser;
  // The reader takes bits as soon as it exists, so it is created only if at least one order is
  // custom.
  if (maske != 0) leser = std::make_unique<JpegXlAnsReader>(JpegXlEntropy::ReadHistograms(r, 8, false), r, 0);
  std::uint32_t erledigt = 0;
  for (std::int32_t typ = 0; typ < JpegXlAcStrategy::Arten; ++typ) {
    const auto& a = JpegXlAcStrategy::Art(typ);
    const std::uint32_t bit = 1u << a.Reihenfolge;
    // Several transform types share one order; the first type met fills it, and the others must
    // not read it again.
    if (erledigt & bit) continue;
    erledigt |= bit;
    const auto& natuerlich = JpegXlAcStrategy::NaturalOrder(typ);
    const auto n = static_cast<std::uint32_t>(natuerlich.size());
    for (std::int32_t c = 0; c < 3; ++c) {
      auto* ziel = ordnung.data() + JpegXlAcStrategy::OrderOffset(a.Reihenfolge, c);
      if (maske & bit) {
        const auto perm = JpegXlPermutation::Read(*leser, r, n, static_cast<std::uint32_t>(a.BloeckeX * a.BloeckeY));
        // The permutation is relative to the natural order: perm[k] = 5 puts the sixth natural
        // position at place k.
        for (std::uint32_t k = 0; k < n; ++k) ziel[k] = natuerlich[perm[k]];
      } else {
        std::copy(natuerlich.begin(), natuerlich.end(), ziel);
      }
    }
  }
  if (leser && !leser->EndStateOk()) Kaputt("der Endzustand der Koeffizienten-Reihenfolge stimmt nicht.");
  return ordnung;
}

// Reads one group of one pass and adds its values to koeff_. Passes may follow one another over
// the same blocks, as the values accumulate. The number of non-zero values already read in
// neighbouring blocks predicts the next one.
void JpegXlVarDct::ReadPassGroup(JpegXlBitReader& r, std::int32_t pass, std::int32_t g) {
  if (!acGlobal_ || pass >= static_cast<std::int32_t>(codes_.size())) Kaputt("der Abschnitt AC global fehlt.");
  const auto h = static_cast<std::int32_t>(r.Read(Log2Auf(histogramme_)));
  if (h >= histogramme_) Kaputt("ein ungueltiges Histogramm.");
  // Skips the contexts of the earlier histogram sets: with 15 block contexts, set 2 starts at 15 *
  // 495 * 2 = 14850.
  const std::int32_t versatz = blockKontexte_ * 495 * h;
  const auto& code = codes_[static_cast<std::size_t>(pass)];
  const auto kontexte = static_cast<std::int32_t>(code->ContextMap.size());
  JpegXlAnsReader s(code, r, 0);
  const std::int32_t e = dim_.GroupDim / 8;
  const std::int32_t gx = e * (g % dim_.GroupsX), gy = e * (g / dim_.GroupsX);
  const std::int32_t gw = std::min(bx_ - gx, e), gh = std::min(by_ - gy, e);
  if (gw <= 0 || gh <= 0) Kaputt("eine Gruppe liegt ausserhalb des Rahmens.");
  // A pass without an entry in PassShift is not shifted.
  const std::int32_t verschiebung =
      pass < static_cast<std::int32_t>(kopf_.PassShift.size()) ? kopf_.PassShift[static_cast<std::size_t>(pass)] : 0;
  const auto& ordnung = ordnungen_[static_cast<std::size_t>(pass)];
  const std::int32_t bk = blockKontexte_;
  std::array<std::vector<std::int32_t>, 3> nz;
  std::array<std::int32_t, 3> nzBreite{}, nzHoehe{};
  for (std::size_t c = 0; c < 3; ++c) {
    // Rounded up, and at least 1, so that a subsampled group still has a grid cell.
    nzBreite[c] = std::max(1, (gw + (1 << kopf_.HShift[c]) - 1) >> kopf_.HShift[c]);
    nzHoehe[c] = std::max(1, (gh + (1 << kopf_.VShift[c]) - 1) >> kopf_.VShift[c]);
    nz[c].assign(static_cast<std::size_t>(nzBreite[c] * nzHoehe[c]), 0);
  }
  // Context numbers are derived from stream data, so each is checked before it indexes the code's
  // context map.
  auto pruefe = [&](std::int64_t k) {
    if (k < 0 || k >= kontexte) Kaputt("ein Kontext liegt ausserhalb der Abbildung.");
    return static_cast<std::uint32_t>(k);
  };
  for (std::int32_t row = 0; row < gh; ++row)
    for (std::int32_t col = 0; col < gw; ++col) {
      const std::int32_t x = gx + col, y = gy + row;
      const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(bx_) + static_cast<std::size_t>(x);
      // A transform's data is stored once, at its first block; the other blocks it covers are
      // passed over.
      if (besitzer_[i] != static_cast<std::int32_t>(i)) continue;
      const std::int32_t typ = art_[i];
      const auto& a = JpegXlAcStrategy::Art(typ);
      const std::int32_t bloecke = a.BloeckeX * a.BloeckeY, l = Log2Auf(bloecke);
      for (std::int32_t kanal : {1, 0, 2}) {
        const auto c = static_cast<std::size_t>(kanal);
        const std::int32_t hs = kopf_.HShift[c], vs = kopf_.VShift[c];
        // A subsampled channel has data only at blocks on its coarser grid: with a shift of 1,
        // column 3 is skipped and column 2 is read.
        if ((col >> hs) << hs != col || (row >> vs) << vs != row) continue;
        const std::int32_t cx = col >> hs, cy = row >> vs;
        auto& raster = nz[c];
        const std::int32_t rb = nzBreite[c];
        // Without a neighbour the prediction is 32, with one it is that neighbour's count, with
        // two their mean rounded up: 3 and 4 give 4.
        std::int32_t p = 32;
        if (cx > 0 && cy > 0)
          p = (raster[static_cast<std::size_t>(cy * rb + cx - 1)] +
               raster[static_cast<std::size_t>((cy - 1) * rb + cx)] + 1) /
              2;
        else if (cx > 0)
          p = raster[static_cast<std::size_t>(cy * rb + cx - 1)];
        else if (cy > 0)
          p = raster[static_cast<std::size_t>((cy - 1) * rb + cx)];
        const std::int32_t b = BlockKontext(eimer_[i], quant_[i], a.Reihenfolge, kanal);
        // Folds the prediction into 37 classes: 0 to 7 stay as they are, 8 to 63 become 8 to 35 in
        // steps of two, and 64 or more becomes 36.
        const std::int32_t nzk = p < 8 ? p : p >= 64 ? 36 : 4 + p / 2;
        const std::uint32_t roh = s.ReadHybridUint(pruefe(static_cast<std::int64_t>(versatz) + b + nzk * bk), r);
        // One lowest coefficient per block comes from the DC plane, which leaves at most 63 per
        // block to be coded here.
        if (roh > static_cast<std::uint32_t>(63 * bloecke)) Kaputt("zu viele Nicht-Null-Werte in einem Block.");
        std::int32_t n = static_cast<std::int32_t>(roh);
        // The count per block, rounded up: 5 values over 2 blocks give (5 + 1) >> 1 = 3. It is
        // entered for each covered block, even when n is 0, so that later predictions find it.
        const std::int32_t eintrag = (n + bloecke - 1) >> l;
        for (std::int32_t dy = 0; dy < a.BloeckeY && cy + dy < nzHoehe[c]; ++dy)
          for (std::int32_t dx = 0; dx < a.BloeckeX && cx + dx < rb; ++dx)
            raster[static_cast<std::size_t>((cy + dy) * rb + cx + dx)] = eintrag;
        if (n == 0) continue;
        const std::int32_t* folge = ordnung.data() + JpegXlAcStrategy::OrderOffset(a.Reihenfolge, kanal);
        // Rows of 8, 16, ..., 256 coefficients: a shift and a mask find a coefficient's place.
        const std::int32_t zeile = 8 * a.BloeckeX, zeilenBits = std::countr_zero(static_cast<std::uint32_t>(zeile));
        float* ebene = koeff_[c].data();
        const auto px = static_cast<std::size_t>(8 * (x >> hs)), py = static_cast<std::size_t>(8 * (y >> vs));
        const auto kb = static_cast<std::size_t>(breite_[c]);
        // The block's rows lie a plane row apart: fetched ahead for the next blocks across.
        for (std::int32_t u = 0; u < 8 * a.BloeckeY; ++u)
          __builtin_prefetch(ebene + (py + static_cast<std::size_t>(u)) * kb + px + 64, 1);
        // Before the first coefficient there is no previous value, so the flag starts from the
        // density: 1 if there are at most 4 values per block.
        std::int32_t vorher = n <= 4 * bloecke ? 1 : 0;
        const std::int64_t basis = static_cast<std::int64_t>(versatz) + 37 * bk + 458 * b;
        // Starts behind the coefficients taken from DC and stops once the announced number of
        // non-zero values is reached; the rest stays as it was.
        for (std::int32_t k = bloecke; k < 64 * bloecke && n > 0; ++k) {
          const std::int64_t ctx =
              basis + 2 * (NichtNullKontext[(n + bloecke - 1) >> l] + FrequenzKontext[k >> l]) + vorher;
          const std::uint32_t u = s.ReadHybridUint(pruefe(ctx), r);
          // A pass may send coarse values: with a shift of 2, a 3 adds 12. The product is formed
          // in 64 bits.
          const std::int64_t wert = Entpacke(u) * (1ll << verschiebung);
          // The order gives a position inside the transform: with rows of 16, v = 35 is row 2,
          // column 3.
          const std::int32_t v = folge[k];
          float* ziel = ebene + (py + static_cast<std::size_t>(v >> zeilenBits)) * kb + px +
                        static_cast<std::size_t>(v & (zeile - 1));
          std::int32_t alt;
          std::memcpy(&alt, ziel, sizeof alt);
          // Adds to what earlier passes left. The sum is formed in 64 bits and limited to about
          // +-2^30, so it fits int32 again and repeated passes cannot overflow.
          const auto neu =
              static_cast<std::int32_t>(std::clamp<std::int64_t>(alt + wert, INT32_MIN / 2, INT32_MAX / 2));
          std::memcpy(ziel, &neu, sizeof neu);
          vorher = u != 0 ? 1 : 0;
          if (u != 0) --n;
        }
        // The positions ran out before all announced values were found.
        if (n > 0) Kaputt("die Zahl der Nicht-Null-Werte stimmt nicht.");
      }
    }
  // The end state and the reader's position are checked before the modular data of the group
  // continues on the same reader.
  if (!s.EndStateOk()) Kaputt("der Endzustand einer Gruppe stimmt nicht.");
  if (r.PastEnd()) Kaputt("eine Gruppe ist zu kurz.");
  Modular.ReadAcGroup(r, g, pass);
}

// Smooths the DC planes where neighbours differ by less than the quantisation can tell. Border
// blocks keep their values, and a plane without inner blocks is left alone.
void JpegXlVarDct::GlaetteGleichanteil() {
  if (bx_ <= 2 || by_ <= 2) return;
  std::array<float, 3> faktor{};
  for (std::size_t c = 0; c < 3; ++c)
    faktor[c] = 65536.0f / static_cast<float>(globalScale_) / static_cast<float>(dcQuant_) * dcMul_[c];
  // Results go to a copy, so each block sees its neighbours' original values and not smoothed
  // ones.
  auto neu = dcBild_;
  const auto w = static_cast<std::size_t>(bx_);
  for (std::size_t y = 1; y + 1 < static_cast<std::size_t>(by_); ++y)
    for (std::size_t x = 1; x + 1 < w; ++x) {
      std::array<float, 3> glatt{};
      float luecke = 0.5f;
      for (std::size_t c = 0; c < 3; ++c) {
        const auto& d = dcBild_[c];
        const float mitte = d[y * w + x];
        const float ecken =
            d[(y - 1) * w + x - 1] + d[(y - 1) * w + x + 1] + d[(y + 1) * w + x - 1] + d[(y + 1) * w + x + 1];
        const float seiten = d[(y - 1) * w + x] + d[(y + 1) * w + x] + d[y * w + x - 1] + d[y * w + x + 1];
        // The weights add up to 1 (4 * 0.03348 + 4 * 0.20345 + 0.05226), so a flat area does not
        // change.
        glatt[c] = 0.03348292f * ecken + 0.2034514f * seiten + 0.052262723f * mitte;
        // The change measured in quantisation steps; the largest of the three channels counts, so
        // one clear edge holds all channels back.
        luecke = std::max(luecke, std::abs((mitte - glatt[c]) / faktor[c]));
      }
      // Fades the smoothing out: a gap of 0.5 steps or less gives 1, 0.6 gives 0.6, and 0.75 or
      // more gives 0.
      const float f = std::max(3 - 4 * luecke, 0.0f);
      for (std::size_t c = 0; c < 3; ++c) {
        const float mitte = dcBild_[c][y * w + x];
        neu[c][y * w + x] = (glatt[c] - mitte) * f + mitte;
      }
    }
  dcBild_ = std::move(neu);
}

// Returns the planes and their row width. It works once per object, since the coefficient planes
// are moved out and become the result; a second call ends in an exception.
std::pair<std::vector<std::vector<float>>, std::int32_t> JpegXlVarDct::Reconstruct(bool hochrechnen) {
  if (!acGlobal_) Kaputt("der Abschnitt AC global fehlt.");
  // An unread block has no transform and would index the strategy table with -1.
  for (auto a : art_)
    if (a < 0) Kaputt("ein Block ohne Transformationsart.");
  const bool voll = Ist444();
  if (voll && !dcRahmen_ && (kopf_.Flags & 0x80) == 0) GlaetteGleichanteil();
  if (koeff_[1].empty()) Kaputt("der Rahmen ist schon rekonstruiert.");
  // Each block's pixels replace its own coefficients, which are read into k first.
  std::vector<std::vector<float>> ebenen(3);
  for (std::size_t c = 0; c < 3; ++c) ebenen[c] = std::move(koeff_[c]);
  // The X and B steps scale in powers of 0.8: a stored 2 leaves them as they are, 3 gives 0.8 and
  // 4 gives 0.64.
  const float xm = std::pow(0.8f, static_cast<float>(kopf_.XQmScale - 2));
  const float bm = std::pow(0.8f, static_cast<float>(kopf_.BQmScale - 2));
  std::array<std::vector<float>, 3> k;
  // Room for the largest transform, 256 x 256 coefficients; the buffers are reused for all blocks.
  for (auto& v : k) v.resize(256 * 256);
  const auto& bias = info_.QuantBias;
  for (std::int32_t y = 0; y < by_; ++y)
    for (std::int32_t x = 0; x < bx_; ++x) {
      const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(bx_) + static_cast<std::size_t>(x);
      if (besitzer_[i] != static_cast<std::int32_t>(i)) continue;
      const std::int32_t typ = art_[i];
      const auto& a = JpegXlAcStrategy::Art(typ);
      const std::int32_t anzahl = 64 * a.BloeckeX * a.BloeckeY, zeile = 8 * a.BloeckeX;
      // For globalScale_ 32768 and quantiser 4 this is 65536 / 32768 / 4 = 0.5.
      const float m = 65536.0f / static_cast<float>(globalScale_) / static_cast<float>(quant_[i]);
      const std::array<float, 3> mul = {m * xm, m, m * bm};
      float fx = 0, fb = 0;
      if (voll) {
        const auto t = static_cast<std::size_t>(y / 8) * static_cast<std::size_t>(kachelnProZeile_) +
                       static_cast<std::size_t>(x / 8);
        // Chroma from luma: the frame's base factor plus the tile's signed correction in units of
        // 1 / FarbFaktor.
        fx = BasisX + static_cast<float>(korrX_[t]) * (1 / FarbFaktor);
        fb = BasisB + static_cast<float>(korrB_[t]) * (1 / FarbFaktor);
      }
      std::array<bool, 3> da{};
      // Y goes first, because X and B add a multiple of the finished luma coefficients in k[1].
      for (std::int32_t kanal : {1, 0, 2}) {
        const auto c = static_cast<std::size_t>(kanal);
        const std::int32_t hs = kopf_.HShift[c], vs = kopf_.VShift[c];
        if ((x >> hs) << hs != x || (y >> vs) << vs != y) continue;
        da[c] = true;
        const auto& gewicht = matrizen_.Hole(a.Tabelle)[c];
        const auto px = static_cast<std::size_t>(8 * (x >> hs)), py = static_cast<std::size_t>(8 * (y >> vs));
        const auto kb = static_cast<std::size_t>(breite_[c]);
        const float* q = ebenen[c].data() + py * kb + px;
        const float korr = voll && c != 1 ? (c == 0 ? fx : fb) : 0.0f;
        for (std::int32_t zeilen = anzahl / zeile, u = 0; u < zeilen; ++u) {
          // A block row reads as many streams as it has pixel rows, more than the hardware follows.
          __builtin_prefetch(q + static_cast<std::size_t>(u) * kb + zeile + 64);
          JpegXlDequant::Zeile(q + static_cast<std::size_t>(u) * kb, gewicht.data() + u * zeile, mul[c], bias[c],
                               bias[3], voll && c != 1, korr, k[1].data() + u * zeile, k[c].data() + u * zeile, zeile);
        }
      }
      // A separate loop, so that X and B have used k[1] before the DC values are written into it
      // and it goes to the transform. All three channels are out of the planes by now, so
      // overwriting them loses nothing.
      for (std::size_t c = 0; c < 3; ++c) {
        if (!da[c]) continue;
        const std::int32_t dx = x >> kopf_.HShift[c], dy = y >> kopf_.VShift[c];
        JpegXlDct::LowestFrequenciesFromDc(typ, dcBild_[c].data() + static_cast<std::ptrdiff_t>(dy) * dcBreite_[c] + dx,
                                           dcBreite_[c], k[c].data());
        JpegXlDct::TransformToPixels(
            typ, k[c].data(), ebenen[c].data() + static_cast<std::ptrdiff_t>(8 * dy) * breite_[c] + 8 * dx, breite_[c]);
      }
    }
  // A frame with subsampled chroma leaves here, before the filters; without enlargement the planes
  // keep their own sizes and only Y's row width is returned.
  if (!voll) return {hochrechnen ? HochrechnenChroma(std::move(ebenen)) : std::move(ebenen), breite_[1]};
  const auto& f = kopf_.LoopFilter;
  // Smoothing comes before the edge-preserving filter, which therefore works on its output.
  if (f.Gaborish) JpegXlRestoration::Gaborish(ebenen, dim_.Width, dim_.Height, breite_[0], f);
  if (f.EpfIterations > 0) {
    const auto sigma = JpegXlRestoration::Sigma(f, bx_, by_, quant_, besitzer_, schaerfe_, globalScale_);
    JpegXlRestoration::EpfAlle(ebenen, dim_.Width, dim_.Height, breite_[0], sigma, bx_, f);
  }
  return {std::move(ebenen), breite_[0]};
}

namespace {

// One plane's rows at full resolution, asked for in rising order. Each source row is doubled
// across once (four row slots): output rows y and y + 1 share two of their three.
class Hochrechner {
public:
  Hochrechner(const float* q, std::int32_t qb, std::int32_t hs, std::int32_t vs, std::int32_t sw, std::int32_t sh,
              std::int32_t bw)
      : q_(q), qb_(qb), hs_(hs), vs_(vs), sw_(sw), sh_(sh), bw_(bw) {
    // Without subsampling Zeile points straight into the plane, so no buffers are needed.
    if (hs != 0 || vs != 0) {
      const auto n = static_cast<std::size_t>(std::max(bw, 0));
      zeilen_.resize(Plaetze * n);
      mischung_.resize(n);
    }
  }

  // The pointer leads into the plane, a row slot or the mixing buffer, so it holds only until the
  // next call. Vertically the weights are those of VerdoppleZeile: row 5 mixes source rows 2 and
  // 3, row 4 mixes 2 and 1.
  const float* Zeile(std::int32_t y) {
    if (hs_ == 0 && vs_ == 0) return q_ + static_cast<std::ptrdiff_t>(y) * qb_;
    if (vs_ == 0) return Quelle(y);
    // The slot filled four rows ago is the one free to go.
    const float* __restrict oben = Quelle(y >> 1);
    const float* __restrict unten = Quelle(JpegXlRestoration::Spiegel((y >> 1) + 2 * (y & 1) - 1, sh_));
    float* __restrict ziel = mischung_.data();
    for (std::int32_t x = 0; x < bw_; ++x) ziel[x] = 0.75f * oben[x] + 0.25f * unten[x];
    return ziel;
  }

private:
  static constexpr std::size_t Plaetze = 4;

  // Looks for the doubled row among the four slots and fills the next slot in turn if it is
  // missing. With four slots, fetching the second row of a pair cannot displace the first.
  const float* Quelle(std::int32_t r) {
    const auto n = static_cast<std::size_t>(std::max(bw_, 0));
    for (std::size_t p = 0; p < Plaetze; ++p)
      if (belegt_[p] == r) return zeilen_.data() + p * n;
    const std::size_t p = naechster_++ % Plaetze;
    belegt_[p] = r;
    float* ziel = zeilen_.data() + p * n;
    const float* z = q_ + static_cast<std::ptrdiff_t>(r) * qb_;
    if (hs_ == 0)
      std::copy_n(z, bw_, ziel);
    else
      JpegXlUpsampling::VerdoppleZeile(z, sw_, bw_, ziel);
    return ziel;
  }

  const float* q_;
  std::int32_t qb_, hs_, vs_, sw_, sh_, bw_;
  std::vector<float> zeilen_, mischung_;
  // -1 means empty; it cannot match a request, as the rows asked for are mirrored into the plane.
  std::array<std::int32_t, Plaetze> belegt_{-1, -1, -1, -1};
  std::size_t naechster_ = 0;
};

}  // namespace

// Hands the rows to `ziel` from top to bottom, one pointer per channel. The pointers are good only
// during that call, as the next row may reuse the buffers.
void JpegXlVarDct::ZeilenHochrechnen(const std::vector<std::vector<float>>& ebenen, const Zeilenziel& ziel) const {
  const std::int32_t w = breite_[1], h = hoehe_[1];
  const std::int32_t bw = std::min(dim_.Width, w), bh = std::min(dim_.Height, h);
  std::vector<Hochrechner> quellen;
  for (std::size_t c = 0; c < 3; ++c) {
    const std::int32_t hs = kopf_.HShift[c], vs = kopf_.VShift[c];
    // The source size is that of the picture, rounded up, and not that of the padded blocks: a
    // width of 101 halved gives 51. Mirroring thus happens at the picture's edge and block padding
    // does not leak in.
    quellen.emplace_back(ebenen[c].data(), breite_[c], hs, vs, (dim_.Width + (1 << hs) - 1) >> hs,
                         (dim_.Height + (1 << vs) - 1) >> vs, bw);
  }
  for (std::int32_t y = 0; y < bh; ++y) ziel(y, {quellen[0].Zeile(y), quellen[1].Zeile(y), quellen[2].Zeile(y)});
}

// Brings each channel to the row width and height of Y. Channels that already fit are passed
// through untouched.
std::vector<std::vector<float>> JpegXlVarDct::HochrechnenChroma(std::vector<std::vector<float>> ebenen) const {
  const std::int32_t w = breite_[1], h = hoehe_[1];
  const auto bw = static_cast<std::size_t>(std::max(std::min(dim_.Width, w), 0));
  const auto flaeche = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::array<bool, 3> neu{};
  std::array<std::vector<float>, 3> aus;
  for (std::size_t c = 0; c < 3; ++c) {
    neu[c] = kopf_.HShift[c] != 0 || kopf_.VShift[c] != 0 || breite_[c] != w;
    // Appended row by row, so that the new plane is written once, not zeroed first.
    if (neu[c]) aus[c].reserve(flaeche);
  }
  if (!neu[0] && !neu[1] && !neu[2]) return ebenen;
  ZeilenHochrechnen(ebenen, [&](std::int32_t, const std::array<const float*, 3>& zeilen) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (!neu[c]) continue;
      aus[c].insert(aus[c].end(), zeilen[c], zeilen[c] + bw);
      // Fills the row from the picture's edge up to the full row width, so that the next row
      // starts at a multiple of w.
      aus[c].resize(aus[c].size() + static_cast<std::size_t>(w) - bw, 0.0f);
    }
  });
  for (std::size_t c = 0; c < 3; ++c)
    if (neu[c]) {
      // Rows below the picture are added as zeros, and only now are the source planes replaced,
      // since the rows above were still read from them.
      aus[c].resize(flaeche, 0.0f);
      ebenen[c] = std::move(aus[c]);
    }
  return ebenen;
}

}  // namespace varnek::imaging
