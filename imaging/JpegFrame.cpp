/*
 * Decodes the scans of one JPEG frame into sample planes and turns those planes into a pixel
 * image. DecodeScan reads a scan header, Walk visits the blocks in coded order, and one of the
 * block decoders (baseline, progressive or arithmetic) fills coefficients. These are either kept
 * for the whole frame until Finish dequantises and transforms them, or, when a single sequential
 * scan carries everything, transformed row by row from a small buffer while decoding. DC
 * predictors live in the components, while end-of-band runs, refinement state and arithmetic
 * models live in the frame, and restarts reset them. The order of calls is DecodeScan for the
 * scans, then Finish, then ToImage.
 */
#include "imaging/JpegFrame.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <string>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "imaging/JpegDecoder.h"
#include "imaging/JpegIdct.h"
#include "imaging/JpegSimd.h"
#include "imaging/JpegUpsampler.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnek::imaging {

namespace {

#include "imaging/JpegTabellen.inc"

// Rounds a quotient up, for a not negative and b positive: 17 over 8 gives (17 + 7) / 8 = 3. The
// sum is formed in 64 bits so that it cannot overflow near the 32-bit limit.
std::int32_t Aufgerundet(std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>((a + b - 1) / b); }

// Keeps the low 32 bits. Callers add in 64 bits first, so a DC sum driven out of range by damaged
// data wraps around instead of being a signed overflow.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// The component's samples, for every allocated block.
void LegeEbeneAn(JpegComponent& c, std::int32_t praezision) {
  const std::size_t n = std::size_t(c.allocatedAcross) * std::size_t(c.allocatedDown) * 64;
  // Just one of the two planes is filled. TransformBlock and the image builders choose by the same
  // precision test, so the tests must agree.
  if (praezision > 8)
    c.plane16.resize(n);
  else
    c.plane8.resize(n);
}

// Shifts the bit pattern as unsigned, which also works for negative values: -3 shifted by 2 gives
// -12.
std::int32_t Shl(std::int32_t v, std::int32_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << n);
}

}  // namespace

// The largest sampling factors found here define the MCU size and all later scaling. The 16-bit
// coefficient store is chosen just for progressive Huffman frames; sequential and arithmetic
// frames use the 32-bit one.
JpegFrame::JpegFrame(std::int32_t width, std::int32_t height, std::int32_t precision,
                     std::vector<JpegComponent> components, std::int32_t adobeTransform, bool progressive,
                     bool arithmetic)
    : components_(std::move(components)),
      sechzehn_(progressive && !arithmetic),
      width_(width),
      height_(height),
      precision_(precision),
      adobeTransform_(adobeTransform),
      progressive_(progressive),
      arithmetic_(arithmetic) {
  for (const JpegComponent& c : components_) {
    hmax_ = std::max(hmax_, c.h);
    vmax_ = std::max(vmax_, c.v);
  }
}

// Parses the count, then one id and table-selector pair per component, then Ss, Se and the Ah/Al
// byte. With three components the spectral fields are p[7], p[8] and p[9], hence the minimum of 2
// * 3 + 4 = 10 bytes. The selectors are stored in the frame's own components, and the Scan holds
// pointers into components_, so that vector must not be resized while a Scan is in use.
JpegFrame::Scan JpegFrame::ReadScanHeader(std::span<const std::uint8_t> p, const JpegTabellen& tabellen) {
  if (p.empty()) throw basis::DatenFehler("SOS-Segment ist zu kurz.");
  const std::size_t ns = p[0];
  if (ns == 0 || ns > components_.size() || p.size() < 2 * ns + 4)
    throw basis::DatenFehler("SOS-Segment nennt eine ungueltige Komponentenzahl.");
  Scan scan;
  scan.ss = p[2 * ns + 1];
  scan.se = p[2 * ns + 2];
  scan.ah = p[2 * ns + 3] >> 4;
  scan.al = p[2 * ns + 3] & 15;
  // These limits carry the later code: Ss and Se index 64-entry tables and shift a 64-bit mask,
  // and Al is a shift count that must leave 1 << Al within 16 bits (1 << 13 is 8192).
  if (!(scan.ss < 64 && scan.se < 64 && scan.se >= scan.ss && scan.ah <= 13 && scan.al <= 13))
    throw basis::DatenFehler("SOS nennt einen ungueltigen Spektralbereich (" + std::to_string(scan.ss) + ".." +
                             std::to_string(scan.se) + ", Ah " + std::to_string(scan.ah) + ", Al " +
                             std::to_string(scan.al) + ").");
  for (std::size_t i = 0; i < ns; ++i) {
    const std::int32_t cs = p[1 + 2 * i];
    const std::int32_t wahl = p[2 + 2 * i];
    JpegComponent* gefunden = nullptr;
    for (JpegComponent& c : components_)
      if (c.id == cs) {
        gefunden = &c;
        break;
      }
    if (!gefunden) throw basis::DatenFehler("SOS nennt die unbekannte Komponente " + std::to_string(cs) + ".");
    gefunden->td = wahl >> 4;
    gefunden->ta = wahl & 15;
    // The selector byte may be at most 63, which holds td to 0..3, and ta is tested separately. So
    // 0x11 gives tables 1 and 1, while 0x40 and 0x04 are refused. The check must come before the
    // table lookups below, which use both as indices.
    if (wahl > 63 || gefunden->ta > 3) throw basis::DatenFehler("SOS nennt einen ungueltigen Huffman-Tabellenindex.");
    // A table is demanded just for the part of the spectrum the scan covers: a scan with Ss = Se =
    // 0 passes without an AC table, and one with Ss > 0 without a DC table. Arithmetic scans use
    // no Huffman tables at all.
    if (!arithmetic_ && ((scan.ss == 0 && !tabellen.dc[static_cast<std::size_t>(gefunden->td)]) ||
                         (scan.se > 0 && !tabellen.ac[static_cast<std::size_t>(gefunden->ta)])))
      throw basis::DatenFehler("Die vom Scan verlangte Huffman-Tabelle fehlt (DC " + std::to_string(gefunden->td) +
                               ", AC " + std::to_string(gefunden->ta) + ").");
    scan.komponenten.push_back(gefunden);
  }
  return scan;
}

// Separates the blocks that carry picture samples from the blocks that get memory. For a frame 17
// wide with hmax_ 2, a component with h = 2 has 3 blocks across, but 2 * ceil(17 / 16) = 4 are
// allocated, because interleaved scans code whole MCUs. The stride follows the allocated count.
void JpegFrame::Geometrie() {
  for (JpegComponent& c : components_) {
    c.width = Aufgerundet(std::int64_t(width_) * c.h, hmax_);
    c.height = Aufgerundet(std::int64_t(height_) * c.v, vmax_);
    c.blocksAcross = Aufgerundet(c.width, 8);
    c.blocksDown = Aufgerundet(c.height, 8);
    c.allocatedAcross = c.h * Aufgerundet(width_, 8 * std::int64_t(hmax_));
    c.allocatedDown = c.v * Aufgerundet(height_, 8 * std::int64_t(vmax_));
    c.stride = c.allocatedAcross * 8;
  }
}

// Sets up storage for the whole frame, once. Later calls return at once, also after
// BereiteZeilenVor, which sets the same flag; the two layouts therefore exclude each other.
void JpegFrame::PrepareComponents() {
  if (vorbereitet_) return;
  vorbereitet_ = true;
  Geometrie();
  // The planes first: the coefficients, freed before the output is made, then lie on top, where
  // the output can take their place.
  for (JpegComponent& c : components_) LegeEbeneAn(c, precision_);
  std::size_t zusammen = 0;
  // All components share one store, one after the other. Starts are counted in coefficients and
  // are multiples of 64, so an index divided by 64 is a block number unique across the frame,
  // which beruehrt_ and masken_ rely on.
  for (JpegComponent& c : components_) {
    c.coefficientStart = zusammen;
    zusammen += std::size_t(c.allocatedAcross) * std::size_t(c.allocatedDown) * 64;
  }
  if (sechzehn_) {
    kurz_.resize(zusammen);
    masken_.resize(zusammen / 64);
  } else
    coefficients_.resize(zusammen);
  // Zero means the block has not been used yet. Block and Block16 clear a block on first access,
  // so nothing depends on what the resized coefficient store contains.
  beruehrt_.assign(zusammen / 64, 0);
}

// Decides whether rows can be transformed as soon as they are decoded. The coefficients are then
// gone, so no later scan may add to them: the frame must be sequential, still without storage, and
// complete in this one scan, with the quantisation tables already present.
bool JpegFrame::Zeilenweise(const Scan& scan, std::span<const std::uint8_t> d, std::size_t start,
                            const JpegTabellen& tabellen) const {
  if (progressive_ || vorbereitet_ || scan.komponenten.size() != components_.size()) return false;
  for (const JpegComponent& c : components_) {
    // Equal sizes alone do not prove completeness: a scan naming the first of three components
    // twice and the second once also has three entries. Counting each one finds that.
    if (std::count(scan.komponenten.begin(), scan.komponenten.end(), &c) != 1) return false;
    if (!tabellen.quant[static_cast<std::size_t>(c.tq)]) return false;
  }
  return JpegDecoder::NurNochDasEnde(d, start);
}

// The row-by-row counterpart of PrepareComponents: full sample planes, but coefficients for just
// one row of Walk. The quantisation factors are copied into faktoren_ in component order, because
// the transform runs during the scan.
void JpegFrame::BereiteZeilenVor(const JpegTabellen& tabellen) {
  vorbereitet_ = true;
  zeilenweise_ = true;
  Geometrie();
  std::size_t zusammen = 0;
  faktoren_.clear();
  for (JpegComponent& c : components_) {
    // One step of Walk covers v block rows of a component in an interleaved scan, but a single
    // block row when the frame has one component, whatever its v. The buffer must hold exactly
    // that much.
    c.pufferZeilen = components_.size() > 1 ? c.v : 1;
    c.pufferBasis = 0;
    c.coefficientStart = zusammen;
    zusammen += std::size_t(c.allocatedAcross) * std::size_t(c.pufferZeilen) * 64;
    LegeEbeneAn(c, precision_);
    faktoren_.push_back(Faktoren(*tabellen.quant[static_cast<std::size_t>(c.tq)]));
  }
  coefficients_.resize(zusammen);
  // The buffer has to start at zero, since Block does no first-use clearing here and the decoders
  // store just the coefficients that are coded.
  std::fill(coefficients_.begin(), coefficients_.end(), 0);
}

std::array<std::int32_t, 64> JpegFrame::Faktoren(const std::array<std::int32_t, 64>& q) noexcept {
  // Blocks are in natural order; so is this copy of the table.
  std::array<std::int32_t, 64> faktor;
  // q is indexed in zigzag order and the result by natural position, so TransformBlock can
  // multiply coefficient i by factor i directly.
  for (std::size_t l = 0; l < 64; ++l) faktor[kZickzackNatuerlich[l]] = q[l];
  return faktor;
}

// Transforms the rows now in the buffer into the plane and moves the window on. c must be an
// element of components_, because its factors are found from its address. The end is clipped to
// allocatedDown, so calls past the last row do nothing.
void JpegFrame::TransformiereZeilen(JpegComponent& c, JpegSimd::Stufe stufe) {
  const std::int32_t* faktor = faktoren_[static_cast<std::size_t>(&c - components_.data())].data();
  const std::int32_t bis = std::min(c.allocatedDown, c.pufferBasis + c.pufferZeilen);
  std::int32_t* block = coefficients_.data() + c.coefficientStart;
  const std::size_t n = std::size_t(c.allocatedAcross);
  for (std::int32_t zeile = c.pufferBasis; zeile < bis; ++zeile, block += 64 * n) {
    // The vector form takes the row up to a block it leaves; that one goes the scalar way.
    std::uint8_t* aus = precision_ == 8 ? c.plane8.data() + std::size_t(zeile) * 8 * std::size_t(c.stride) : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
      // The return value is the number of blocks handled, so i lands on the first one left over.
      // With 10 blocks and a result of 4, block 4 is done below and the next call starts at 5 with
      // 5 remaining. For samples above 8 bits aus is null and every block takes the scalar path.
      if (aus) i += JpegSimd::Transform8Reihe(block + 64 * i, n - i, faktor, aus + 8 * i, std::size_t(c.stride), stufe);
      if (i == n) break;
      TransformBlock(c, block + 64 * i, faktor, static_cast<std::int32_t>(i), zeile, JpegSimd::Stufe::Skalar);
      // The next row is decoded into this same memory, and the decoder writes no zeros, so old
      // coefficients left here would show up in the picture below.
      JpegSimd::Leere(block + 64 * i);
    }
  }
  // BlockIndex and the fast path in DecodeScan subtract this base, so it must move once per
  // finished row, after the blocks have been used.
  c.pufferBasis = bis;
}

void JpegFrame::TransformBlock(JpegComponent& c, const std::int32_t* block, const std::int32_t* faktor,
                               std::int32_t spalte, std::int32_t zeile, JpegSimd::Stufe stufe) {
  // The offset of the block's top left sample. With a stride of 32, the block in column 2 of row 1
  // starts at 1 * 8 * 32 + 2 * 8 = 272.
  const std::size_t ab = std::size_t(zeile) * 8 * std::size_t(c.stride) + std::size_t(spalte) * 8;
  // A false result means the vector form did not produce the block, and the scalar code below does
  // it.
  if (precision_ == 8 && JpegSimd::Transform8(block, faktor, c.plane8.data() + ab, std::size_t(c.stride), stufe))
    return;
  std::array<std::int32_t, 64> natuerlich;
  // Multiplied as unsigned so that extreme coefficients in damaged data wrap instead of
  // overflowing a signed type.
  for (std::size_t i = 0; i < 64; ++i)
    natuerlich[i] =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(block[i]) * static_cast<std::uint32_t>(faktor[i]));
  if (precision_ > 8) {
    std::array<std::int32_t, 64> aus;
    JpegIdct::TransformRoh(natuerlich, aus, precision_);
    for (std::size_t y = 0; y < 8; ++y)
      for (std::size_t x = 0; x < 8; ++x)
        c.plane16[ab + y * std::size_t(c.stride) + x] = static_cast<std::uint16_t>(aus[8 * y + x]);
  } else {
    std::array<std::uint8_t, 64> aus;
    JpegIdct::Transform(natuerlich, aus, precision_);
    for (std::size_t y = 0; y < 8; ++y)
      std::copy_n(aus.data() + 8 * y, 8, c.plane8.data() + ab + y * std::size_t(c.stride));
  }
}

// Turns block coordinates into an index into the coefficient store and refuses what lies outside.
// When rows are buffered, the row must also be in the current window: with pufferBasis 4 and
// pufferZeilen 2, rows 4 and 5 are accepted and become 0 and 1.
std::size_t JpegFrame::BlockIndex(const JpegComponent& c, std::int32_t spalte, std::int32_t zeile) const {
  if (spalte < 0 || zeile < 0 || spalte >= c.allocatedAcross || zeile >= c.allocatedDown)
    throw basis::DatenFehler("Ein Block liegt ausserhalb des Koeffizientenpuffers.");
  std::int32_t z = zeile;
  if (c.pufferZeilen > 0) {
    z -= c.pufferBasis;
    if (z < 0 || z >= c.pufferZeilen) throw basis::DatenFehler("Ein Block liegt ausserhalb des Koeffizientenpuffers.");
  }
  return c.coefficientStart + (std::size_t(z) * std::size_t(c.allocatedAcross) + std::size_t(spalte)) * 64;
}

std::span<std::int32_t, 64> JpegFrame::Block(JpegComponent& c, std::int32_t spalte, std::int32_t zeile) {
  const std::size_t ab = BlockIndex(c, spalte, zeile);
  std::int32_t* block = coefficients_.data() + ab;
  // The test of pufferZeilen has to come first, because BereiteZeilenVor does not size beruehrt_.
  // Buffered rows are cleared after their transform instead.
  if (c.pufferZeilen == 0 && !beruehrt_[ab / 64]) {
    JpegSimd::Leere(block);
    beruehrt_[ab / 64] = 1;
  }
  return std::span<std::int32_t, 64>(block, 64);
}

// The 16-bit form of Block. The block's mask is reset along with its coefficients, as the
// refinement scans take the mask as the record of which AC coefficients are nonzero.
std::int16_t* JpegFrame::Block16(JpegComponent& c, std::int32_t spalte, std::int32_t zeile) {
  const std::size_t ab = BlockIndex(c, spalte, zeile);
  std::int16_t* block = kurz_.data() + ab;
  if (!beruehrt_[ab / 64]) {
    JpegSimd::Leere(block);
    masken_[ab / 64] = 0;
    beruehrt_[ab / 64] = 1;
  }
  return block;
}

// Widens a stored block to the 32 bits TransformBlock expects. An entry equal to kGross is a
// marker, not a value, and has to be read through Lies.
void JpegFrame::WeiteBlock(const std::int16_t* block, std::int32_t* aus) const {
#if defined(__SSE2__)
  const __m128i marke = _mm_set1_epi16(kGross);
  __m128i gross = _mm_setzero_si128();
  for (std::size_t i = 0; i < 64; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    gross = _mm_or_si128(gross, _mm_cmpeq_epi16(v, marke));
    // Pairing each lane with itself puts the value in the upper half, and the arithmetic shift
    // brings it down with its sign: 0xFFFE becomes 0xFFFEFFFE and then -2.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(aus + i), _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(aus + i + 4), _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16));
  }
  // Without a marker in the block the widened values are final. Otherwise the loop below writes
  // all 64 again through Lies; it is also the whole method where SSE2 is absent.
  if (_mm_movemask_epi8(gross) == 0) return;
#endif
  for (std::size_t i = 0; i < 64; ++i) aus[i] = Lies(block + i);
}

// Visits the blocks of a scan in coded order and calls back for each block, each restart and each
// finished row. Several components are interleaved by MCU, including the padding blocks at the
// right and bottom edges.
template <typename Einheit, typename Neustart, typename ZeileFertig>
void JpegFrame::Walk(const Scan& scan, std::int32_t intervall, Einheit&& einheit, Neustart&& neustart,
                     ZeileFertig&& zeileFertig) {
  std::int64_t u = 0;
  if (scan.komponenten.size() > 1) {
    const std::int32_t mcusX = Aufgerundet(width_, 8 * std::int64_t(hmax_));
    const std::int32_t mcusY = Aufgerundet(height_, 8 * std::int64_t(vmax_));
    for (std::int32_t zeile = 0; zeile < mcusY; ++zeile) {
      for (std::int32_t spalte = 0; spalte < mcusX; ++spalte) {
        // Tested before a unit, not after it, so no restart is expected behind the last one. With
        // an interval of 4 and 8 units, neustart runs once, before the fifth.
        if (intervall > 0 && u == intervall) {
          neustart();
          u = 0;
        }
        // An MCU holds h by v blocks of each component. For h = v = 2, the MCU in column 3 of row
        // 1 covers block columns 6 and 7 in rows 2 and 3.
        for (JpegComponent* c : scan.komponenten)
          for (std::int32_t v = 0; v < c->v; ++v)
            for (std::int32_t h = 0; h < c->h; ++h) einheit(*c, spalte * c->h + h, zeile * c->v + v);
        ++u;
      }
      zeileFertig();
    }
    return;
  }
  JpegComponent& c = *scan.komponenten[0];
  // A scan of one component codes just the blocks that carry picture samples, without MCU padding.
  // At 17 samples across it has 3 blocks per row even where 4 are allocated, so using the
  // allocated size here would lose the place in the data.
  for (std::int32_t zeile = 0; zeile < c.blocksDown; ++zeile) {
    for (std::int32_t spalte = 0; spalte < c.blocksAcross; ++spalte) {
      if (intervall > 0 && u == intervall) {
        neustart();
        u = 0;
      }
      einheit(c, spalte, zeile);
      ++u;
    }
    zeileFertig();
  }
}

// Runs one scan from header to last block. The predictors and the entropy state start fresh with
// each scan, whereas the coefficients stay so that progressive scans can build on one another.
void JpegFrame::DecodeScan(std::span<const std::uint8_t> data, std::span<const std::uint8_t> scanHeader,
                           std::size_t start, const JpegTabellen& tabellen) {
  const Scan scan = ReadScanHeader(scanHeader, tabellen);
  if (scan.ss > 0 && scan.komponenten.size() > 1)
    throw basis::DatenFehler("Ein Scan ueber die Wechselanteile darf nur eine Komponente nennen.");
  // Must be asked before any storage is set up, since both kinds of preparation set the flag it
  // tests.
  const bool zeilenweise = Zeilenweise(scan, data, start, tabellen);
  if (zeilenweise)
    BereiteZeilenVor(tabellen);
  else
    PrepareComponents();
  for (JpegComponent* c : scan.komponenten) {
    c->lastDc = 0;
    c->dcContext = 0;
    // Finish refuses a frame in which a component still has a count of zero.
    ++c->scanCount;
  }
  const JpegSimd::Stufe stufe = JpegSimd::Beste();
  const auto zeileFertig = [&] {
    if (zeilenweise)
      for (JpegComponent* c : scan.komponenten) TransformiereZeilen(*c, stufe);
  };
  if (arithmetic_) {
    // Drops the models of the previous scan. GetDcModel and GetAcModel build new ones on demand,
    // with the conditioning values in force for this scan.
    dcModels_ = {};
    acModels_ = {};
    JpegArithmeticDecoder d(data, start);
    Walk(
        scan, tabellen.restartInterval,
        [&](JpegComponent& c, std::int32_t s, std::int32_t z) { DecodeBlockArithmetic(d, c, s, z, scan, tabellen); },
        [&] { RestartArithmetic(d, scan); }, zeileFertig);
  } else {
    eobRun_ = 0;
    refinementState_ = 0;
    refinementValue_ = 0;
    JpegBitReader bits(data, start);
    // The fast path dereferences both tables without a test. ReadScanHeader demands no AC table
    // when Se is 0, so their presence is checked here, and a scan lacking one goes through
    // DecodeBlock, which throws.
    bool tafelnDa = zeilenweise;
    for (const JpegComponent* c : scan.komponenten)
      tafelnDa =
          tafelnDa && tabellen.dc[static_cast<std::size_t>(c->td)] && tabellen.ac[static_cast<std::size_t>(c->ta)];
    if (tafelnDa) {
      // A row of MCUs in the buffer: Walk's blocks lie in it, and every table is there.
      Walk(
          scan, tabellen.restartInterval,
          [&](JpegComponent& c, std::int32_t s, std::int32_t z) {
            std::int32_t* b = coefficients_.data() + c.coefficientStart +
                              (std::size_t(z - c.pufferBasis) * std::size_t(c.allocatedAcross) + std::size_t(s)) * 64;
            DecodeBaselineBlock(bits, c, std::span<std::int32_t, 64>(b, 64),
                                *tabellen.dc[static_cast<std::size_t>(c.td)],
                                *tabellen.ac[static_cast<std::size_t>(c.ta)]);
          },
          [&] { Restart(bits, scan); }, zeileFertig);
    } else {
      Walk(
          scan, tabellen.restartInterval,
          [&](JpegComponent& c, std::int32_t s, std::int32_t z) { DecodeBlock(bits, c, s, z, scan, tabellen); },
          [&] { Restart(bits, scan); }, zeileFertig);
    }
  }
  // Rows below the scan's blocks hold no coefficients, as in a frame kept whole.
  if (zeilenweise)
    for (JpegComponent& c : components_)
      while (c.pufferBasis < c.allocatedDown) TransformiereZeilen(c, stufe);
}

// Picks the decoder for one Huffman block. In progressive frames Ss separates DC from AC scans,
// and Ah separates a first pass from a refinement that adds one more bit.
void JpegFrame::DecodeBlock(JpegBitReader& bits, JpegComponent& c, std::int32_t spalte, std::int32_t zeile,
                            const Scan& scan, const JpegTabellen& tabellen) {
  const auto& dc = tabellen.dc[static_cast<std::size_t>(c.td)];
  const auto& ac = tabellen.ac[static_cast<std::size_t>(c.ta)];
  if (!progressive_) {
    const std::span<std::int32_t, 64> block = Block(c, spalte, zeile);
    // A sequential block needs both tables whatever the scan's spectral range says.
    if (!dc || !ac)
      throw basis::DatenFehler("Die vom Scan verlangte Huffman-Tabelle fehlt (DC " + std::to_string(c.td) + ", AC " +
                               std::to_string(c.ta) + ").");
    DecodeBaselineBlock(bits, c, block, *dc, *ac);
    return;
  }
  std::int16_t* block = Block16(c, spalte, zeile);
  if (scan.ss > 0) {
    // Masks are kept one per block, so the block's position in the store divided by 64 finds the
    // right one. It is taken by reference because the AC decoders add bits to it.
    std::uint64_t& maske = masken_[static_cast<std::size_t>(block - kurz_.data()) / 64];
    if (scan.ah > 0)
      DecodeAcRefine(bits, block, maske, *ac, scan.ss, scan.se, scan.al);
    else
      DecodeAcFirst(bits, block, maske, *ac, scan.ss, scan.se, scan.al);
  } else if (scan.ah > 0)
    DecodeDcRefine(bits, block, scan.al);
  else
    DecodeDcFirst(bits, c, block, *dc, scan.al);
}

// The leftover bits of the current byte must go before the marker is looked for, since markers are
// byte aligned. Predictions, end-of-band runs and a pending refinement do not carry across a
// restart.
void JpegFrame::Restart(JpegBitReader& bits, const Scan& scan) {
  bits.DropBits();
  bits.ExpectRestartMarker();
  for (JpegComponent* c : scan.komponenten) c->lastDc = 0;
  eobRun_ = 0;
  refinementState_ = 0;
}

namespace {

// A DC difference, in one step where the look-ahead table has both symbol and value.
inline std::int32_t DcDifferenz(JpegBitReader& bits, const JpegHuffmanTable& tabelle) {
  std::int32_t wert = 0;
  bool hatWert;
  const std::int32_t s = tabelle.DecodeMitWert(bits, false, wert, hatWert);
  if (hatWert) return wert;
  if (s > 15) throw basis::DatenFehler("Ungueltige DC-Kategorie " + std::to_string(s) + ".");
  // The category s says how many more bits follow, and Extend maps them to a signed value. For s =
  // 3, the bits 010 are 2, below 4, so the difference is 2 - 7 = -5.
  return JpegBitReader::Extend(bits.Receive(s), s);
}

}  // namespace

// Decodes one sequential block into natural order, still undequantised. Coefficients that are
// skipped are not written, so the block must arrive zeroed.
void JpegFrame::DecodeBaselineBlock(JpegBitReader& bits, JpegComponent& c, std::span<std::int32_t, 64> block,
                                    const JpegHuffmanTable& dc, const JpegHuffmanTable& ac) {
  const std::int32_t diff = DcDifferenz(bits, dc);
  c.lastDc = Wrap(std::int64_t(c.lastDc) + diff);
  block[0] = c.lastDc;
  // DecodeMitWert's first step with the store in registers; every other step gets it back.
  const std::int32_t* vorn = ac.MitWertAc();
  // f is a local copy of the reader's bit store. Before any call on bits it must be put back with
  // Setze, and fetched again with Hole afterwards; otherwise bits would be read twice or lost.
  JpegBitReader::Fenster f = bits.Hole();
  std::int32_t k = 1;
  while (k <= 63) {
    if (f.anzahl < 9) {
      bits.Setze(f);
      bits.Nachladen();
      f = bits.Hole();
    }
    // Looks up the next 9 bits. Near the end of the data fewer may remain even after refilling,
    // and then 0 sends the step to the general decoder.
    const std::int32_t e = f.anzahl >= 9 ? vorn[(f.vorrat >> (f.anzahl - 9)) & 511] : 0;
    std::int32_t wert = 0, rs;
    bool schnell = true;
    if (e != 0) {
      // An entry packs the bits to consume (low 5), the run/size byte (next 8) and the signed
      // value above them. For -23994 that is 6 bits, 0x12 and -3: skip one zero, then store -3.
      f.anzahl -= e & 31;
      wert = e >> 13;
      rs = (e >> 5) & 255;
    } else {
      bits.Setze(f);
      rs = ac.DecodeMitWert(bits, true, wert, schnell);
      f = bits.Hole();
    }
    const std::int32_t r = rs >> 4, t = rs & 15;
    if (t != 0) {
      k += r;
      if (k > 63) throw basis::DatenFehler("AC-Koeffizient zeigt ueber das Blockende hinaus.");
      // Without the fast step the extra bits are read only once the position is known valid.
      if (!schnell) {
        bits.Setze(f);
        wert = JpegBitReader::Extend(bits.Receive(t), t);
        f = bits.Hole();
      }
      block[kZickzackNatuerlich[k]] = wert;
      ++k;
    } else if (r != 15) {
      // Size 0 with any run other than 15 ends the block, and the remaining coefficients stay
      // zero. Run 15 instead skips 16 positions and goes on.
      break;
    } else {
      k += 16;
    }
  }
  // The next block and a restart read from bits itself, so the local store has to be returned
  // here.
  bits.Setze(f);
}

void JpegFrame::DecodeDcFirst(JpegBitReader& bits, JpegComponent& c, std::int16_t* block, const JpegHuffmanTable& dc,
                              std::int32_t al) {
  // The prediction is kept unshifted, and just the stored coefficient is scaled by Al. A
  // prediction of 5 with Al = 2 stores 20, while the next difference is still added to 5.
  c.lastDc = Wrap(std::int64_t(c.lastDc) + DcDifferenz(bits, dc));
  // Goes through Schreibe because the shifted value can exceed 16 bits: 5 << 13 is 40960.
  Schreibe(block, Shl(c.lastDc, al));
}

// Adds one lower bit to the DC value. Setting the bit in two's complement is right for negative
// values too: -8 with Al = 1 becomes -6.
void JpegFrame::DecodeDcRefine(JpegBitReader& bits, std::int16_t* block, std::int32_t al) {
  if (bits.ReadBit() == 1)
    Schreibe(block, static_cast<std::int32_t>(static_cast<std::uint32_t>(Lies(block)) | (1u << al)));
}

void JpegFrame::DecodeAcFirst(JpegBitReader& bits, std::int16_t* block, std::uint64_t& maske,
                              const JpegHuffmanTable& ac, std::int32_t ss, std::int32_t se, std::int32_t al) {
  // An earlier block announced that this one has no coefficients in the band, so no bits are read
  // for it.
  if (eobRun_ > 0) {
    --eobRun_;
    return;
  }
  std::int32_t k = ss;
  while (k <= se) {
    std::int32_t wert = 0;
    bool schnell;
    const std::int32_t rs = ac.DecodeMitWert(bits, true, wert, schnell);
    const std::int32_t r = rs >> 4, s = rs & 15;
    if (s != 0) {
      k += r;
      if (k > se) throw basis::DatenFehler("AC-Koeffizient zeigt ueber den Spektralbereich hinaus.");
      Schreibe(block + kZickzackNatuerlich[k], Shl(schnell ? wert : JpegBitReader::Extend(bits.Receive(s), s), al));
      // Bits are numbered by zigzag position, not by place in the block. DecodeAcRefine depends on
      // this to tell old coefficients from zeros.
      maske |= std::uint64_t(1) << k;
      ++k;
    } else if (r < 15) {
      // The run counts further blocks, as the current one ends here. With r = 3 and extra bits
      // worth 5, eobRun_ is 8 - 1 + 5 = 12, so the next 12 blocks are skipped.
      eobRun_ = (1 << r) - 1;
      if (r > 0) eobRun_ += bits.Receive(r);
      return;
    } else {
      k += 16;
    }
  }
}

// Reads one correction bit for a coefficient already nonzero and, if it is set, moves the value
// away from zero by p1: with p1 = 4, 8 becomes 12 and -8 becomes -12. A value that already has
// this bit is left alone.
void JpegFrame::RefineExisting(JpegBitReader& bits, std::int16_t* coefficient, std::int32_t p1) {
  if (bits.ReadBit() == 0) return;
  const std::int32_t v = Lies(coefficient);
  if ((static_cast<std::uint32_t>(v) & static_cast<std::uint32_t>(p1)) == 0)
    Schreibe(coefficient, Wrap(std::int64_t(v) + (v >= 0 ? p1 : -p1)));
}

// A state machine over the band. State 0 reads a symbol, 1 passes 16 zero positions, 2 passes the
// run before a new coefficient, 3 places it, and 4 just refines what exists. Nonzero coefficients
// met on the way take a correction bit each and do not count towards the run, so bits must be read
// in exactly this order.
void JpegFrame::DecodeAcRefine(JpegBitReader& bits, std::int16_t* block, std::uint64_t& maske,
                               const JpegHuffmanTable& ac, std::int32_t ss, std::int32_t se, std::int32_t al) {
  const std::int32_t p1 = 1 << al, m1 = -p1;
  if (refinementState_ == 0 && eobRun_ > 0) {
    --eobRun_;
    refinementState_ = 4;
  }
  // Each state runs over the coefficients in a loop of its own until it changes.
  std::int32_t k = ss;
  while (k <= se) {
    switch (refinementState_) {
      case 0: {
        std::int32_t wert = 0;
        bool schnell;
        const std::int32_t rs = ac.DecodeMitWert(bits, true, wert, schnell);
        const std::int32_t r = rs >> 4, s = rs & 15;
        if (s != 0) {
          if (s != 1)
            throw basis::DatenFehler("Bei der Verfeinerung darf ein neuer Koeffizient nur ein Bit gross sein.");
          // The new coefficient's sign bit comes before the correction bits of those passed on the
          // way, so it is read now and kept until state 3 finds the place.
          refinementValue_ = (schnell ? wert > 0 : bits.ReadBit() == 1) ? p1 : m1;
          refinementRun_ = r;
          // For a run of 2, state 2 passes two zero positions and state 3 fills the next zero one.
          // A run of 0 needs no passing.
          refinementState_ = r == 0 ? 3 : 2;
        } else if (r < 15) {
          eobRun_ = (1 << r) - 1;
          if (r > 0) eobRun_ += bits.Receive(r);
          refinementState_ = 4;
        } else {
          refinementRun_ = 16;
          refinementState_ = 1;
        }
        break;
      }
      case 1:
      case 2:
        for (; k <= se; ++k) {
          if ((maske >> k) & 1) {
            RefineExisting(bits, block + kZickzackNatuerlich[k], p1);
          } else if (--refinementRun_ == 0) {
            refinementState_ = refinementState_ == 2 ? 3 : 0;
            // Leaving the loop skips its own increment, so the position just counted must be
            // stepped over here, or the next state would see it again.
            ++k;
            break;
          }
        }
        break;
      case 3:
        for (; k <= se; ++k) {
          if ((maske >> k) & 1) {
            RefineExisting(bits, block + kZickzackNatuerlich[k], p1);
          } else {
            // A plain store is enough: with Al at most 13 the value is at most 8192 in magnitude
            // and fits 16 bits.
            block[kZickzackNatuerlich[k]] = static_cast<std::int16_t>(refinementValue_);
            maske |= std::uint64_t(1) << k;
            refinementState_ = 0;
            ++k;
            break;
          }
        }
        break;
      default:
        // Only the coefficients already set, from k to se.
        for (std::uint64_t rest = (maske >> k << k) & (~std::uint64_t(0) >> (63 - se)); rest != 0; rest &= rest - 1)
          RefineExisting(bits, block + kZickzackNatuerlich[std::countr_zero(rest)], p1);
        k = se + 1;
        break;
    }
  }
  // State 4 ends with the block; whether the next one is skipped as well is decided by eobRun_.
  if (refinementState_ == 4) refinementState_ = 0;
}

JpegArithmeticDcModel& JpegFrame::GetDcModel(std::int32_t td, const JpegTabellen& t) {
  // The arithmetic selectors are 0 to 15; only the first four have conditioning values.
  const std::size_t i = static_cast<std::size_t>(td & 3);
  auto& m = dcModels_[i];
  // Built on first use within a scan and then kept, so its adapted statistics carry over from
  // block to block. Components with the same selector share one model.
  if (!m) m.emplace(t.l[i], t.u[i]);
  return *m;
}

JpegArithmeticAcModel& JpegFrame::GetAcModel(std::int32_t ta, const JpegTabellen& t) {
  const std::size_t i = static_cast<std::size_t>(ta & 3);
  auto& m = acModels_[i];
  if (!m) m.emplace(t.kx[i]);
  return *m;
}

// Resets just what the scan adapts: both models for a sequential frame, the DC model and
// prediction for a first DC pass, the AC model for an AC scan, and neither for a DC refinement.
void JpegFrame::RestartArithmetic(JpegArithmeticDecoder& d, const Scan& scan) {
  d.Restart();
  for (JpegComponent* c : scan.komponenten) {
    if (!progressive_ || (scan.ss == 0 && scan.ah == 0)) {
      if (auto& m = dcModels_[static_cast<std::size_t>(c->td & 3)]) m->Clear();
      c->lastDc = 0;
      c->dcContext = 0;
    }
    if (!progressive_ || scan.ss != 0)
      if (auto& m = acModels_[static_cast<std::size_t>(c->ta & 3)]) m->Clear();
  }
}

void JpegFrame::DecodeDcArithmetic(JpegArithmeticDecoder& d, JpegComponent& c, std::span<std::int32_t, 64> block,
                                   JpegArithmeticDcModel& model, std::int32_t al) {
  const std::int32_t diff = model.DecodeDiff(d, c.dcContext);
  // The prediction is kept modulo 2^16: 32767 plus 1 becomes -32768. The unsigned sum avoids a
  // signed overflow on the way.
  c.lastDc = static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(c.lastDc) + static_cast<std::uint32_t>(diff)));
  block[0] = Shl(c.lastDc, al);
}

// The arithmetic counterpart of DecodeBlock, with the same choice by Ss and Ah. It works on 32-bit
// blocks, as sechzehn_ is false for these frames.
void JpegFrame::DecodeBlockArithmetic(JpegArithmeticDecoder& d, JpegComponent& c, std::int32_t spalte,
                                      std::int32_t zeile, const Scan& scan, const JpegTabellen& t) {
  const std::span<std::int32_t, 64> block = Block(c, spalte, zeile);
  if (!progressive_) {
    DecodeDcArithmetic(d, c, block, GetDcModel(c.td, t), 0);
    GetAcModel(c.ta, t).DecodeBand(d, block, 1, 63, 0);
  } else if (scan.ss != 0) {
    if (scan.ah != 0)
      GetAcModel(c.ta, t).DecodeBandRefine(d, block, scan.ss, scan.se, scan.al);
    else
      GetAcModel(c.ta, t).DecodeBand(d, block, scan.ss, scan.se, scan.al);
  } else if (scan.ah == 0) {
    DecodeDcArithmetic(d, c, block, GetDcModel(c.td, t), scan.al);
  } else if (d.DecodeFixed() == 1) {
    block[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(block[0]) | (1u << scan.al));
  }
}

// Turns the kept coefficients into samples once all scans are in. It must come after the last
// DecodeScan: the coefficient stores are released below, and PrepareComponents would not create
// them again.
void JpegFrame::Finish(const JpegTabellen& tabellen) {
  for (const JpegComponent& c : components_)
    if (c.scanCount == 0)
      throw basis::NichtUnterstuetztFehler("Die Komponente " + std::to_string(c.id) +
                                           " wird von keinem Scan uebertragen — das Bild waere "
                                           "flaechig falsch eingefaerbt. Es muss unveraendert weiterverwendet werden.");
  PrepareComponents();
  const JpegSimd::Stufe stufe = JpegSimd::Beste();
  for (JpegComponent& c : components_) {
    const auto& q = tabellen.quant[static_cast<std::size_t>(c.tq)];
    if (!q) throw basis::DatenFehler("Die Quantisierungstabelle " + std::to_string(c.tq) + " fehlt.");
    // The samples were already made during the scan, so just the check for the table remains.
    if (zeilenweise_) continue;
    const std::array<std::int32_t, 64> faktor = Faktoren(*q);
    alignas(32) std::array<std::int32_t, 64> weit;
    // Covers the allocated blocks, also those no scan touched. Block and Block16 hand these out
    // cleared, so the plane is written in full.
    for (std::int32_t zeile = 0; zeile < c.allocatedDown; ++zeile)
      for (std::int32_t spalte = 0; spalte < c.allocatedAcross; ++spalte) {
        if (sechzehn_) WeiteBlock(Block16(c, spalte, zeile), weit.data());
        TransformBlock(c, sechzehn_ ? weit.data() : Block(c, spalte, zeile).data(), faktor.data(), spalte, zeile,
                       stufe);
      }
  }
  // Given back before the output is made (`= {}` would keep the memory: it clears through the
  // initialiser-list assignment).
  coefficients_ = decltype(coefficients_)();
  kurz_ = decltype(kurz_)();
  grosse_ = decltype(grosse_)();
  grosseBloecke_ = decltype(grosseBloecke_)();
  beruehrt_ = decltype(beruehrt_)();
}

// Builds the four conversion tables, indexed by the raw sample with its midpoint at half the
// range. For 1.402 the factor is 91881, so at 8 bits a Cr of 228 (100 above the middle) gives
// (9188100 + 32768) >> 16 = 140.
JpegFarbTafeln JpegFrame::FarbTafeln(std::int32_t bits) {
  const auto tafel = [bits](double faktor, bool runden, std::int32_t zusatz) {
    // The factor in 16-bit fixed point, rounded half away from zero.
    const std::int64_t f = static_cast<std::int64_t>(faktor * 65536.0 + (faktor < 0 ? -0.5 : 0.5));
    const std::int32_t n = 1 << bits;
    std::vector<std::int32_t> t(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int64_t d = i - n / 2;
      t[static_cast<std::size_t>(i)] =
          runden ? static_cast<std::int32_t>((f * d + 32768) >> 16) : static_cast<std::int32_t>(f * d + zusatz);
    }
    return t;
  };
  // The two green parts stay in 16-bit fixed point and are shifted after being added, so green is
  // rounded once. The 32768 that does this sits in the Cb table alone.
  return {tafel(1.402, true, 0), tafel(1.772, true, 0), tafel(-0.71414, false, 0), tafel(-0.34414, false, 32768)};
}

const JpegFarbTafeln& JpegFrame::Tafeln(std::int32_t bits) {
  static const JpegFarbTafeln acht = FarbTafeln(8);
  if (bits == 8) return acht;
  // Function-local statics are built by exactly one thread; the others wait.
  static const JpegFarbTafeln zwoelf = FarbTafeln(12);
  if (bits == 12) return zwoelf;
  struct Andere {
    JpegFarbTafeln tafeln;
  };
  auto& andere = basis::Fadeneigen<Andere>().tafeln;
  // Other depths are rebuilt on each call in reused storage, so a reference from here holds its
  // contents until that storage is filled again.
  andere = FarbTafeln(bits);
  return andere;
}

// Packs red into the lowest byte, then green and blue. For Y 128, Cb 128 and Cr 228, green is 128
// + ((32768 - 4680200) >> 16) = 128 - 71 = 57, and blue stays 128.
std::uint32_t JpegFrame::YCbCrToRgb(std::int32_t y, std::int32_t cb, std::int32_t cr) noexcept {
  const JpegFarbTafeln& t = Tafeln(8);
  const std::size_t b = static_cast<std::size_t>(cb & 255), r = static_cast<std::size_t>(cr & 255);
  const std::uint32_t rot = static_cast<std::uint32_t>(Clamp(y + t.crR[r]));
  const std::uint32_t gruen = static_cast<std::uint32_t>(Clamp(y + ((t.cbG[b] + t.crG[r]) >> 16)));
  const std::uint32_t blau = static_cast<std::uint32_t>(Clamp(y + t.cbB[b]));
  return rot | gruen << 8 | blau << 16;
}

template <typename T>
std::vector<T> JpegFrame::Hochgerechnet(const JpegComponent& c, std::span<const T> plane) const {
  return JpegUpsampler::Upsample<T>(plane, c.stride, c.width, c.height, hmax_ / c.h, vmax_ / c.v, width_, height_);
}

// Builds the 8-bit image from the planes, which Finish must have completed. Deeper samples go to
// ToImage12.
DecodedImage JpegFrame::ToImage() const {
  if (precision_ > 8) return ToImage12();
  const std::size_t breite = std::size_t(width_), hoehe = std::size_t(height_), n = breite * hoehe;
  const std::size_t k = components_.size();
  const JpegSimd::Stufe stufe = JpegSimd::Beste();
  // Row by row: components at full size are read in place, the others brought to the frame
  // size one row at a time.
  std::vector<std::vector<std::uint8_t>> puffer(k);
  for (std::size_t i = 0; i < k; ++i)
    puffer[i].resize(JpegUpsampler::Zeilenpuffer(components_[i].width, hmax_ / components_[i].h));
  const auto zeile = [&](std::size_t i, std::size_t y) {
    const JpegComponent& c = components_[i];
    return JpegUpsampler::Zeile<std::uint8_t>(c.plane8, c.stride, c.width, c.height, hmax_ / c.h, vmax_ / c.v,
                                              static_cast<std::int32_t>(y), puffer[i], stufe);
  };
  // Rows are appended, not written into a zeroed buffer: that would pass over the memory twice.
  auto aus = std::make_shared<std::vector<std::uint8_t>>();
  aus->reserve(n * k);
  if (k == 1) {
    for (std::size_t y = 0; y < hoehe; ++y) {
      const std::uint8_t* q = zeile(0, y);
      aus->insert(aus->end(), q, q + breite);
    }
    return DecodedImage(width_, height_, JpegColorSpace::Gray, std::move(aus));
  }
  // Three-byte pixels are written four bytes wide: room for one more.
  std::vector<std::uint8_t> zeilenpuffer(breite * k + 4);
  const std::int32_t t = adobeTransform_;
  const bool rgbIds = components_[0].id == 'R' && components_[1].id == 'G' && components_[2].id == 'B';
  // Three components are converted unless the transform is 0, or is -1 and the ids spell R, G, B;
  // ids 1, 2, 3 with -1 are converted. Four components are converted just for transform 2.
  const bool wandeln = k == 3 ? !(t == 0 || (t == -1 && rgbIds)) : t == 2;
  const bool umkehren = k == 4 && t >= 0;
  const JpegFarbTafeln& f = Tafeln(8);
  const std::int32_t* crR = f.crR.data();
  const std::int32_t* cbB = f.cbB.data();
  const std::int32_t* crG = f.crG.data();
  const std::int32_t* cbG = f.cbG.data();
  for (std::size_t y = 0; y < hoehe; ++y) {
    const std::uint8_t* a = zeile(0, y);
    const std::uint8_t* b = zeile(1, y);
    const std::uint8_t* c = zeile(2, y);
    const std::uint8_t* d = k == 4 ? zeile(3, y) : nullptr;
    std::uint8_t* z = zeilenpuffer.data();
    if (wandeln) {
      // YCbCr (or the YCC of YCCK) to RGB; YCCK keeps R, G, B as C, M, Y.
      const std::size_t x0 = JpegSimd::YCbCrZeile(a, b, c, d, z, breite, k, stufe);
      z += x0 * k;
      for (std::size_t x = x0; x < breite; ++x, z += k) {
        const std::int32_t yy = a[x], cb = b[x], cr = c[x];
        z[0] = static_cast<std::uint8_t>(Clamp(yy + crR[cr]));
        z[1] = static_cast<std::uint8_t>(Clamp(yy + ((cbG[cb] + crG[cr]) >> 16)));
        z[2] = static_cast<std::uint8_t>(Clamp(yy + cbB[cb]));
        if (d) z[3] = static_cast<std::uint8_t>(255 - d[x]);
      }
    } else if (umkehren) {
      for (std::size_t x = 0; x < breite; ++x, z += 4) {
        z[0] = static_cast<std::uint8_t>(255 - a[x]);
        z[1] = static_cast<std::uint8_t>(255 - b[x]);
        z[2] = static_cast<std::uint8_t>(255 - c[x]);
        z[3] = static_cast<std::uint8_t>(255 - d[x]);
      }
    } else {
      for (std::size_t x = 0; x < breite; ++x, z += k) {
        z[0] = a[x];
        z[1] = b[x];
        z[2] = c[x];
        if (d) z[3] = d[x];
      }
    }
    // Just the breite * k bytes of the row are taken; the four spare bytes at the end are not part
    // of the image.
    aus->insert(aus->end(), zeilenpuffer.data(), zeilenpuffer.data() + breite * k);
  }
  return DecodedImage(width_, height_, k == 3 ? JpegColorSpace::Rgb : JpegColorSpace::Cmyk, std::move(aus));
}

// The counterpart of ToImage for deeper samples. It upsamples whole planes first, calculates on
// the 12-bit scale and drops to 8 bits last, where 4095 >> 4 gives 255.
DecodedImage JpegFrame::ToImage12() const {
  const std::size_t n = std::size_t(width_) * std::size_t(height_);
  std::vector<std::vector<std::uint16_t>> ebenen;
  for (const JpegComponent& c : components_) ebenen.push_back(Hochgerechnet<std::uint16_t>(c, c.plane16));
  constexpr std::int32_t o = 4095;
  if (components_.size() == 1) {
    auto aus = std::make_shared<std::vector<std::uint8_t>>(n);
    for (std::size_t i = 0; i < n; ++i) (*aus)[i] = static_cast<std::uint8_t>(ebenen[0][i] >> 4);
    return DecodedImage(width_, height_, JpegColorSpace::Gray, std::move(aus));
  }
  const std::int32_t t = adobeTransform_;
  const bool rgbIds = components_[0].id == 'R' && components_[1].id == 'G' && components_[2].id == 'B';
  const bool wandeln = components_.size() == 3 ? !(t == 0 || (t == -1 && rgbIds)) : t == 2;
  const JpegFarbTafeln& f = Tafeln(12);
  const auto begrenzt = [](std::int32_t v) { return v < 0 ? 0 : v > o ? o : v; };
  const std::size_t k = components_.size();
  auto aus = std::make_shared<std::vector<std::uint8_t>>(n * k);
  std::uint8_t* z = aus->data();
  for (std::size_t i = 0; i < n; ++i, z += k) {
    std::int32_t s1 = ebenen[0][i], s2 = ebenen[1][i], s3 = ebenen[2][i];
    if (wandeln) {
      // The mask keeps the index inside the 4096 entries of the tables, whatever the 16-bit sample
      // holds.
      const std::size_t cb = static_cast<std::size_t>(s2 & o), cr = static_cast<std::size_t>(s3 & o);
      const std::int32_t r = begrenzt(s1 + f.crR[cr]);
      const std::int32_t g = begrenzt(s1 + ((f.cbG[cb] + f.crG[cr]) >> 16));
      const std::int32_t b = begrenzt(s1 + f.cbB[cb]);
      s1 = r, s2 = g, s3 = b;
    }
    if (k == 3) {
      z[0] = static_cast<std::uint8_t>(s1 >> 4);
      z[1] = static_cast<std::uint8_t>(s2 >> 4);
      z[2] = static_cast<std::uint8_t>(s3 >> 4);
      continue;
    }
    // For four components, C, M and Y are kept when they come from the conversion or when the
    // transform is -1, and are inverted otherwise. K follows the transform alone: with transform 2
    // it is inverted although the other three are kept.
    const bool behalten = wandeln || t == -1;
    z[0] = static_cast<std::uint8_t>((behalten ? s1 : o - s1) >> 4);
    z[1] = static_cast<std::uint8_t>((behalten ? s2 : o - s2) >> 4);
    z[2] = static_cast<std::uint8_t>((behalten ? s3 : o - s3) >> 4);
    const std::int32_t kk = ebenen[3][i];
    z[3] = static_cast<std::uint8_t>((t == -1 ? kk : o - kk) >> 4);
  }
  return DecodedImage(width_, height_, k == 3 ? JpegColorSpace::Rgb : JpegColorSpace::Cmyk, std::move(aus));
}

}  // namespace varnek::imaging
