/*
 * Decodes a RIFF/WEBP byte range into one RGBA picture or a list of composed animation frames. A
 * walk over the chunks picks the image data: lossy data goes to Vp8LossyDecoder, with a separate
 * alpha plane written over the result, and lossless data goes through a BitReader into DecodeArgb.
 * There the transforms are read, the entropy-coded image is decoded into the output buffer, and
 * the transforms are undone in that same buffer, last one first. One BitReader is shared by all
 * nested reads, so the order of the read calls is the stream format itself. DecodeAnimation builds
 * each frame on a copy of the previous canvas. Damaged input ends in an exception.
 */
#include "imaging/WebPDecoder.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "basis/Fehler.h"
#include "imaging/ApngImage.h"
#include "imaging/GrosseSeiten.h"
#include "imaging/Vp8LossyDecoder.h"

namespace varnek::imaging {

namespace {

#include "imaging/WebPTabellen.inc"

// The attribute lets a function end in this call without returning a value. Code behind a check
// relies on the throw: indices and sizes are used unchecked afterwards.
[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler(text); }

// Needs four readable bytes at p. Each byte is widened before the shift, because p[3] << 24 in
// plain int could reach the sign bit. The bytes 10 01 00 00 (hex) give 0x110 = 272.
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint32_t Le24(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}
// Compares four bytes and no terminator, so a type of three letters must be written with its
// trailing space, as in "VP8 ".
bool IstTyp(const std::uint8_t* p, const char* typ) { return std::memcmp(p, typ, 4) == 0; }

void PruefeKopf(std::span<const std::uint8_t> data) {
  // The size test stands first, so that the comparisons stay inside the 12 header bytes; callers
  // then cut or skip these 12 bytes without another check.
  if (data.size() < 12 || !IstTyp(data.data(), "RIFF") || !IstTyp(data.data() + 8, "WEBP"))
    Kaputt("Kein WebP (RIFF/WEBP-Kopf fehlt).");
}

// Number of blocks of 2^bits that cover the length, rounded up: 17 pixels with bits 4 give (17 +
// 15) >> 4 = 2. The sum is 64-bit so that it cannot overflow for a 32-bit length.
std::int64_t Bloecke(std::int64_t laenge, int bits) { return (laenge + (std::int64_t{1} << bits) - 1) >> bits; }

// Channel-wise helpers on the four bytes of a word.
std::uint32_t Kanal(std::uint32_t w, int k) { return (w >> (8 * k)) & 0xFF; }
int Klemme(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The order in which the stream stores the lengths of the code-length code. The stream may stop
// after four or more of them; symbols further back in this list then keep length 0.
constexpr int kLaengenReihenfolge[19] = {17, 18, 0, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Bounds memory and time: a group index has 16 bits, and every group up to the highest index
// brings five codes of its own.
constexpr int kMaxGruppen = 20'000;

// One transform as read from the stream, with what its inverse needs. Art is 0 for the predictor,
// 1 for colour, 2 for green and 3 for the palette; for 2 the image stays empty.
struct Transform {
  int Art = 0;
  std::vector<std::uint32_t> Bild;  // block image or palette
  int Bits = 0;                     // size bits, or packing bits of colour indexing
  // Words per row of the block image, used by kinds 0 and 1 to find a pixel's block.
  std::int32_t Blockbreite = 0;
  // BreiteVorher is the row width the inverse produces, BreiteNachher the width it starts from.
  // They differ only for a palette that packs several pixels into one word.
  std::int32_t BreiteVorher = 0, BreiteNachher = 0;
};

// breite is the width left by the transforms read before this one, not the picture width. The
// images read here pass false for hauptbild, so they carry no meta image, and the recursion
// through DecodeImageStream ends there.
Transform ReadTransform(int art, std::int32_t breite, std::int32_t hoehe, WebPDecoder::BitReader& leser) {
  Transform t;
  t.Art = art;
  t.BreiteVorher = t.BreiteNachher = breite;
  if (art == 0 || art == 1) {
    // Gives 2 to 9, that is blocks of 4 to 512 pixels. InversFarbe relies on the lower bound when
    // it works on four pixels at a time.
    t.Bits = static_cast<int>(leser.ReadBits(3)) + 2;
    t.Blockbreite = static_cast<std::int32_t>(Bloecke(breite, t.Bits));
    t.Bild =
        WebPDecoder::DecodeImageStream(t.Blockbreite, static_cast<std::int32_t>(Bloecke(hoehe, t.Bits)), false, leser);
  } else if (art == 3) {
    const int anzahl = static_cast<int>(leser.ReadBits(8)) + 1;
    t.Bild = WebPDecoder::DecodeImageStream(anzahl, 1, false, leser);
    // The palette is stored as differences from the entry before, so the sums must run from front
    // to back.
    for (std::size_t i = 1; i < t.Bild.size(); ++i) t.Bild[i] = WebPDecoder::AddPixels(t.Bild[i], t.Bild[i - 1]);
    // Bits is the base-2 logarithm of the pixels per word. Five colours need 4-bit indices, so
    // Bits is 1, two pixels share a word, and a row of 7 pixels shrinks to 4 words.
    t.Bits = anzahl <= 2 ? 3 : anzahl <= 4 ? 2 : anzahl <= 16 ? 1 : 0;
    t.BreiteNachher = static_cast<std::int32_t>(Bloecke(breite, t.Bits));
  }
  return t;
}

// The entropy-coded image into p (breite x hoehe words).
void DekodiereBild(std::int32_t breite, std::int32_t hoehe, bool hauptbild, WebPDecoder::BitReader& leser,
                   std::uint32_t* p) {
  using WebPDecoder::HuffmanTree;
  int cacheBits = 0;
  if (leser.ReadBit() == 1) {
    cacheBits = static_cast<int>(leser.ReadBits(4));
    // An explicit 0 is refused because 0 stands for "no cache" from here on. The upper limit keeps
    // the cache at 2048 entries or fewer.
    if (cacheBits < 1 || cacheBits > 11) Kaputt("Ungueltige VP8L-Farb-Cache-Bits " + std::to_string(cacheBits) + ".");
  }
  std::vector<std::uint32_t> meta;
  int metaBits = 0;
  std::int32_t metaBreite = 0;
  std::size_t gruppen = 1;
  // The order of the test matters: a nested image has no such bit in the stream, so none may be
  // read for it.
  if (hauptbild && leser.ReadBit() == 1) {
    metaBits = static_cast<int>(leser.ReadBits(3)) + 2;
    metaBreite = static_cast<std::int32_t>(Bloecke(breite, metaBits));
    meta =
        WebPDecoder::DecodeImageStream(metaBreite, static_cast<std::int32_t>(Bloecke(hoehe, metaBits)), false, leser);
    std::uint32_t groesste = 0;
    for (std::uint32_t& m : meta) {
      // The group index sits in the red and green bytes: 0xFF000300 becomes 3. The image is
      // rewritten to plain indices once, so the pixel loop need not unpack them.
      m = (m >> 8) & 0xFFFF;
      groesste = std::max(groesste, m);
    }
    // The highest index decides how many groups follow in the stream, even if some lower index is
    // not used by a block.
    if (groesste >= kMaxGruppen) Kaputt("VP8L: zu viele Huffman-Gruppen.");
    gruppen = groesste + 1;
  }
  const int cacheGroesse = cacheBits == 0 ? 0 : 1 << cacheBits;
  std::vector<WebPDecoder::HuffmanGroup> gr;
  gr.reserve(gruppen);
  // The groups lie back to back in the stream, so all must be read, in this order, before the
  // first pixel code.
  for (std::size_t i = 0; i < gruppen; ++i) gr.push_back(WebPDecoder::ReadHuffmanGroup(cacheGroesse, leser));
  // Codes of one symbol take no bits: their part of a literal is fixed per group and not looked
  // up, which shortens the chain of dependent look-ups from one code to the next.
  struct Literal {
    // The bits of the one-symbol channels, already shifted to their place in the ARGB word.
    std::uint32_t fest = 0;
    // True where the channel takes bits and must be looked up for each literal.
    bool rot = true, blau = true, alpha = true;
  };
  std::vector<Literal> literale(gruppen);
  for (std::size_t i = 0; i < gruppen; ++i) {
    const auto& c = gr[i].Codes;
    Literal& l = literale[i];
    // Code 0 is left out here: its symbol also decides between literal, copy and cache, so it is
    // looked up for every symbol.
    l.rot = !c[1].IstFest();
    l.blau = !c[2].IstFest();
    l.alpha = !c[3].IstFest();
    if (!l.alpha) l.fest |= static_cast<std::uint32_t>(c[3].ErstesSymbol()) << 24;
    if (!l.rot) l.fest |= static_cast<std::uint32_t>(c[1].ErstesSymbol()) << 16;
    if (!l.blau) l.fest |= static_cast<std::uint32_t>(c[2].ErstesSymbol());
  }
  const std::size_t w = static_cast<std::size_t>(breite);
  const std::size_t gesamt = w * static_cast<std::size_t>(hoehe);
  std::vector<std::uint32_t> cache(static_cast<std::size_t>(cacheGroesse));
  const int schieben = 32 - cacheBits;
  auto merke = [&](std::uint32_t argb) {
    // The top cacheBits bits of the product are the slot: 0x00000001 with 4 bits gives 0x1E35A7BD
    // >> 28 = 1. Without a cache the shift would be 32, which is undefined for a 32-bit word,
    // hence the test. Every pixel must be entered in stream order, or later cache symbols would
    // name other colours.
    if (cacheBits != 0) cache[(argb * 0x1E35A7BDu) >> schieben] = argb;
  };
  // One symbol; an unreached pattern takes 15 bits, so the end of the stream is reported first.
  auto lies = [&leser](const HuffmanTree& t) {
    const std::uint32_t e = t.Eintrag(leser.Vorschau());
    if (e == HuffmanTree::kUnerreicht) [[unlikely]] {
      leser.Verbrauche(15);
      Kaputt("VP8L: ungueltiger Huffman-Code.");
    }
    // An entry holds the code length in its low five bits and the symbol from bit 8 up. Nimm does
    // not test for the end of the stream; the pixel loop calls PruefeEnde after a group of codes
    // instead.
    leser.Nimm(static_cast<int>(e & 31u));
    return e >> 8;
  };
  // The loop keeps j = y * w + x; j addresses the output, x and y the meta image.
  std::size_t j = 0, x = 0, y = 0;
  // The group changes only where a new block of the meta image begins.
  const std::size_t blockMaske = meta.empty() ? ~std::size_t{0} : (std::size_t{1} << metaBits) - 1;
  std::size_t gi = 0;
  auto waehle = [&] {
    if (!meta.empty()) gi = meta[(y >> metaBits) * static_cast<std::size_t>(metaBreite) + (x >> metaBits)];
  };
  waehle();
  while (j < gesamt) {
    // Without a meta image the mask is all ones, so this holds only at x = 0 and group 0 stays
    // chosen. With blocks of 16 it holds at x = 0, 16, 32 and so on.
    if ((x & blockMaske) == 0) waehle();
    const auto& codes = gr[gi].Codes;
    const std::uint32_t gruen = lies(codes[0]);
    // The first code covers three ranges: 0 to 255 is the green of a literal, 256 to 279 a copy
    // length, and from 280 on a cache slot.
    if (gruen < 256) {
      const Literal& l = literale[gi];
      std::uint32_t argb = l.fest | gruen << 8;
      if (l.rot || l.blau || l.alpha) {
        // Red, blue, alpha is the order of the codes in the stream. A channel with one symbol is
        // skipped because it takes no bits there.
        if (l.rot) argb |= lies(codes[1]) << 16;
        if (l.blau) argb |= lies(codes[2]);
        if (l.alpha) argb |= lies(codes[3]) << 24;
      }
      // Covers all codes of the literal at once, before the word is stored.
      leser.PruefeEnde();
      p[j++] = argb;
      merke(argb);
      if (++x == w) {
        x = 0;
        ++y;
      }
    } else if (gruen < 280) {
      leser.PruefeEnde();
      const std::uint32_t laenge = WebPDecoder::GetCopyValue(static_cast<int>(gruen) - 256, leser);
      // The distance symbol is looked up before GetCopyValue reads its extra bits, and both come
      // after the complete length.
      const std::uint32_t code = WebPDecoder::GetCopyValue(static_cast<int>(lies(codes[4])), leser);
      leser.PruefeEnde();
      const std::int64_t abstand = WebPDecoder::PlaneCodeToDistance(breite, code);
      // The sign is tested before the cast to unsigned. Comparing the length with gesamt - j
      // cannot wrap, since j < gesamt inside the loop. After this the copy stays within the pixels
      // already written and the end of the buffer.
      if (abstand < 1 || static_cast<std::uint64_t>(abstand) > j || laenge > gesamt - j)
        Kaputt("VP8L: ungueltige LZ77-Rueckwaertsreferenz.");
      const std::uint32_t* von = p + j - static_cast<std::size_t>(abstand);
      std::uint32_t* nach = p + j;
      for (std::uint32_t k = 0; k < laenge; ++k) nach[k] = von[k];  // overlapping runs repeat, front to back
      // The copy does not read the cache, so entering its pixels afterwards, front to back, leaves
      // the same cache as entering them one by one.
      if (cacheBits != 0)
        for (std::uint32_t k = 0; k < laenge; ++k) merke(nach[k]);
      j += laenge;
      // A copy may run over several rows. With w = 10, x = 7 and a length of 25, x becomes 32, y
      // grows by 3 and x ends at 2.
      x += laenge;
      y += x / w;
      x %= w;
      // A copy can end in the middle of a block, where the test at the top of the loop would not
      // choose the group. After the last pixel y equals the height and would index past the meta
      // image.
      if (j < gesamt) waehle();
    } else {
      leser.PruefeEnde();
      // The slot is in range because the first alphabet has exactly 280 + cacheGroesse symbols.
      // Without a cache this branch cannot be reached.
      const std::uint32_t argb = cache[gruen - 280];
      p[j++] = argb;
      // A filled slot receives the value it already holds. A slot never filled yields 0, whose own
      // place is slot 0, so this entry is not redundant.
      merke(argb);
      if (++x == w) {
        x = 0;
        ++y;
      }
    }
  }
}

// One run of pixels with one predictor mode: z is the row, o the row above, x from von to bis
// (von > 0). The last column's top-right is the first pixel of this row, the word after the top one.
template <int Modus>
void Lauf(std::uint32_t* z, const std::uint32_t* o, std::size_t von, std::size_t bis) {
  // Runs left to right because z[x - 1] must already be restored. z[0] must be restored before the
  // first run, since the last column reads it as o[x + 1].
  for (std::size_t x = von; x < bis; ++x)
    z[x] = WebPDecoder::AddPixels(z[x], WebPDecoder::Predict(Modus, z[x - 1], o[x], o[x - 1], o[x + 1]));
}

#if defined(__SSE2__)
// Average2 per byte, rounded down: the rounded-up average less the lost half.
__m128i Mittel(__m128i a, __m128i b) {
  // For 3 and 4 the instruction gives 4, the differing low bit is 1, and the result is 3, as in
  // Average2.
  return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}
__m128i Wort(const std::uint32_t* p) { return _mm_cvtsi32_si128(static_cast<int>(*p)); }

// Modes that use the left pixel, with it kept in a register: the chain from one pixel to the
// next is a few byte operations.
template <int Modus>
void LaufSse2(std::uint32_t* z, const std::uint32_t* o, std::size_t von, std::size_t bis) {
  const __m128i null = _mm_setzero_si128();
  // The pixel before the run is already restored; from here on the register carries each new
  // result to the next pixel.
  __m128i l = Wort(z + von - 1);
  for (std::size_t x = von; x < bis; ++x) {
    const __m128i t = Wort(o + x);
    __m128i vorhersage;
    // The mode is resolved at compile time. A mode without a branch of its own would compile as
    // 13, so only the modes listed here may be instantiated.
    if constexpr (Modus == 1) {
      vorhersage = l;
    } else if constexpr (Modus == 5) {
      vorhersage = Mittel(Mittel(l, Wort(o + x + 1)), t);
    } else if constexpr (Modus == 6) {
      vorhersage = Mittel(l, Wort(o + x - 1));
    } else if constexpr (Modus == 7) {
      vorhersage = Mittel(l, t);
    } else if constexpr (Modus == 10) {
      vorhersage = Mittel(Mittel(l, Wort(o + x - 1)), Mittel(t, Wort(o + x + 1)));
    } else if constexpr (Modus == 11) {
      // Sums of |t - tl| and |l - tl| over the four bytes (the rest of the lanes is zero).
      const __m128i tl = Wort(o + x - 1);
      // The estimate l + t - tl lies |t - tl| away from l and |l - tl| away from t, which is why
      // pl is formed from t and pt from l.
      const int pl = _mm_cvtsi128_si32(_mm_sad_epu8(t, tl)), pt = _mm_cvtsi128_si32(_mm_sad_epu8(l, tl));
      vorhersage = pl < pt ? l : t;
    } else if constexpr (Modus == 12) {
      const __m128i tl = _mm_unpacklo_epi8(Wort(o + x - 1), null);
      // The 16-bit lanes hold -255 to 510 without overflow; the saturating pack then clamps to
      // 0..255 as Klemme does.
      const __m128i s = _mm_sub_epi16(_mm_add_epi16(_mm_unpacklo_epi8(l, null), _mm_unpacklo_epi8(t, null)), tl);
      vorhersage = _mm_packus_epi16(s, s);
    } else {  // 13: a + (a - tl) / 2 with a the average of l and t, the halving towards zero
      const __m128i a = _mm_unpacklo_epi8(Mittel(l, t), null);
      const __m128i d = _mm_sub_epi16(a, _mm_unpacklo_epi8(Wort(o + x - 1), null));
      // Adding the sign bit before the shift rounds towards zero like the scalar division: -3
      // becomes -2 and then -1, where the shift alone would give -2.
      const __m128i halb = _mm_srai_epi16(_mm_add_epi16(d, _mm_srli_epi16(d, 15)), 1);
      const __m128i s = _mm_add_epi16(a, halb);
      vorhersage = _mm_packus_epi16(s, s);
    }
    // The byte sums wrap within each channel, as in AddPixels.
    l = _mm_add_epi8(Wort(z + x), vorhersage);
    z[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(l));
  }
}
#endif

using LaufFunktion = void (*)(std::uint32_t*, const std::uint32_t*, std::size_t, std::size_t);
#if defined(__SSE2__)
// Indexed by predictor mode, so each entry must stand at its own number. Modes 0, 2, 3, 4, 8 and 9
// do not use the left pixel and take the plain loop.
constexpr LaufFunktion kLaeufe[14] = {Lauf<0>,      LaufSse2<1>,  Lauf<2>,      Lauf<3>,     Lauf<4>,
                                      LaufSse2<5>,  LaufSse2<6>,  LaufSse2<7>,  Lauf<8>,     Lauf<9>,
                                      LaufSse2<10>, LaufSse2<11>, LaufSse2<12>, LaufSse2<13>};
#else
constexpr LaufFunktion kLaeufe[14] = {Lauf<0>, Lauf<1>, Lauf<2>, Lauf<3>,  Lauf<4>,  Lauf<5>,  Lauf<6>,
                                      Lauf<7>, Lauf<8>, Lauf<9>, Lauf<10>, Lauf<11>, Lauf<12>, Lauf<13>};
#endif

void InversPraediktor(const Transform& t, std::uint32_t* p, std::int32_t w, std::int32_t h) {
  const std::size_t breite = static_cast<std::size_t>(w), block = std::size_t{1} << t.Bits;
  std::uint32_t* z = p;
  // The first row and the first column ignore the mode image, because some neighbours do not exist
  // there. The first pixel is predicted as opaque black, the rest of the row from the left.
  z[0] = WebPDecoder::AddPixels(z[0], 0xFF000000u);
  for (std::size_t x = 1; x < breite; ++x) z[x] = WebPDecoder::AddPixels(z[x], z[x - 1]);
  for (std::int32_t y = 1; y < h; ++y) {
    // The row above is fully restored by now, so the rows must be processed from top to bottom.
    const std::uint32_t* o = z;
    z += breite;
    const std::uint32_t* modi = t.Bild.data() + static_cast<std::size_t>(y >> t.Bits) * t.Blockbreite;
    // The first column is predicted from the pixel above. This comes before the runs, which read
    // z[0] as left neighbour and as top-right of the last column.
    z[0] = WebPDecoder::AddPixels(z[0], o[0]);
    for (std::size_t von = 1; von < breite;) {
      // The run ends at the next block boundary or the row's end. With blocks of 16 and a width of
      // 40, the runs are 1 to 15, 16 to 31 and 32 to 39.
      const std::size_t bis = std::min(breite, (von / block + 1) * block);
      const auto modus = static_cast<std::size_t>(Kanal(modi[von >> t.Bits], 1));
      // A mode is a whole byte; values from 14 on act as mode 1, in agreement with the default
      // case of Predict.
      kLaeufe[modus < 14 ? modus : 1](z, o, von, bis);
      von = bis;
    }
  }
}

// Both bytes count as signed, and the factor has five fractional bits. Factor 0xE0 is -32, so a
// value of 3 gives -96 >> 5 = -3. The shift rounds down: -1 stays -1.
int Delta(std::uint32_t faktor, std::uint32_t wert) {
  return (static_cast<int>(static_cast<std::int8_t>(faktor)) * static_cast<int>(static_cast<std::int8_t>(wert))) >> 5;
}

// One pixel; m holds green-to-red, green-to-blue and red-to-blue in its low three bytes.
std::uint32_t Farbe(std::uint32_t m, std::uint32_t a) {
  const std::uint32_t g = Kanal(a, 1);
  const std::uint32_t r = (Kanal(a, 2) + static_cast<std::uint32_t>(Delta(m, g))) & 0xFF;
  // Blue uses the red just restored, not the stored one, so red has to come first. A negative
  // delta wraps as unsigned, and the mask leaves the correct byte.
  const std::uint32_t b =
      (Kanal(a, 0) + static_cast<std::uint32_t>(Delta(m >> 8, g)) + static_cast<std::uint32_t>(Delta(m >> 16, r))) &
      0xFF;
  return (a & 0xFF00FF00u) | r << 16 | b;
}

void InversFarbe(const Transform& t, std::uint32_t* p, std::int32_t w, std::int32_t h) {
  // The inverse uses no neighbouring pixels, just the factors of the pixel's own block, so it can
  // run block by block.
  const std::size_t breite = static_cast<std::size_t>(w), block = std::size_t{1} << t.Bits;
  for (std::int32_t y = 0; y < h; ++y) {
    const std::uint32_t* bloecke = t.Bild.data() + static_cast<std::size_t>(y >> t.Bits) * t.Blockbreite;
    std::uint32_t* z = p + static_cast<std::size_t>(y) * breite;
    for (std::size_t von = 0; von < breite; von += block) {
      const std::uint32_t m = bloecke[von >> t.Bits];
      const std::size_t bis = std::min(breite, von + block);
      std::size_t x = von;
#if defined(__SSE2__)
      // Four pixels of one block (at least four wide) at once. With the 8-bit factor scaled by
      // 8 and the 8-bit value in a lane's high byte, the high half of the 16-bit product is
      // (factor * value) >> 5, rounded down like the scalar shift. Lanes: blue-green, red-alpha.
      const auto faktor = [](std::uint32_t f) {
        // The scaled factor lies between -1024 and 1016 and fits a 16-bit lane. Factor 32 becomes
        // 256; a value of 3 in the high byte is 768, and 256 * 768 >> 16 = 3, equal to (32 * 3) >>
        // 5.
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int8_t>(f & 0xFF) * 8));
      };
      // The low lane of each pixel holds the green-to-blue factor, the high lane green-to-red,
      // matching the blue-green and red-alpha halves of the word.
      const __m128i ausGruen = _mm_set1_epi32(static_cast<int>(faktor(m) << 16 | faktor(m >> 8)));
      const __m128i ausRot = _mm_set1_epi32(static_cast<int>(faktor(m >> 16)));
      const __m128i rotBlau = _mm_set1_epi32(0x00FF00FF), hoch = _mm_set1_epi32(0xFF00), tief = _mm_set1_epi32(0xFF);
      for (; x + 4 <= bis; x += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + x));
        __m128i g = _mm_and_si128(a, hoch);
        // Copies each pixel's green from its low lane to its high lane, so that one multiplication
        // serves blue and red.
        g = _mm_shufflehi_epi16(_mm_shufflelo_epi16(g, _MM_SHUFFLE(2, 2, 0, 0)), _MM_SHUFFLE(2, 2, 0, 0));
        a = _mm_add_epi8(a, _mm_and_si128(_mm_mulhi_epi16(g, ausGruen), rotBlau));
        // Taken from the updated word: red moves to the high byte of the low lane, where blue's
        // share is computed.
        const __m128i r = _mm_and_si128(_mm_srli_epi32(a, 8), hoch);
        a = _mm_add_epi8(a, _mm_and_si128(_mm_mulhi_epi16(r, ausRot), tief));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(z + x), a);
      }
#endif
      // Blocks are multiples of four pixels, so with SSE2 this handles just the tail of a block
      // cut off by the right edge; otherwise it handles everything.
      for (; x < bis; ++x) z[x] = Farbe(m, z[x]);
    }
  }
}

void InversGruen(std::uint32_t* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Green to red and blue of four words at once; byte sums wrap as in the scalar form.
  for (; i + 4 <= n; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // Green sits alone in the low byte of each word; together with its copy 16 bits higher it adds
    // to blue and red, while green and alpha get 0.
    const __m128i g = _mm_and_si128(_mm_srli_epi32(a, 8), _mm_set1_epi32(0xFF));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_add_epi8(a, _mm_or_si128(g, _mm_slli_epi32(g, 16))));
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t a = p[i], g = Kanal(a, 1);
    p[i] = (a & 0xFF00FF00u) | ((Kanal(a, 2) + g) & 0xFF) << 16 | ((Kanal(a, 0) + g) & 0xFF);
  }
}

// The word whose bytes in memory are the ARGB word's R, G, B, A.
std::uint32_t RgbaWort(std::uint32_t a) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(a >> 16), static_cast<std::uint8_t>(a >> 8),
                                 static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 24)};
  // Built through memory rather than by shifts, so the byte order of the machine does not matter.
  std::uint32_t w;
  std::memcpy(&w, bytes, 4);
  return w;
}

// ARGB words to RGBA bytes in place: in memory B, G, R, A, so red and blue trade places.
void ZuRgba(std::uint32_t* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // With the other two channels masked out, shifting by 16 both ways swaps red and blue without
    // stray bits.
    const __m128i rb = _mm_and_si128(a, _mm_set1_epi32(0x00FF00FF));
    const __m128i ga = _mm_and_si128(a, _mm_set1_epi32(static_cast<int>(0xFF00FF00u)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i),
                     _mm_or_si128(ga, _mm_or_si128(_mm_srli_epi32(rb, 16), _mm_slli_epi32(rb, 16))));
  }
#endif
  for (; i < n; ++i) p[i] = RgbaWort(p[i]);
}

// In place from the last pixel back: a pixel's packed word never lies behind a pixel still to
// be written, since the packed rows are no wider than the unpacked ones. One packed word at a
// time, its 2^B pixels written after it was read.
template <int B>
void Entpacke(const std::array<std::uint32_t, 256>& palette, std::uint32_t* p, std::size_t w, std::size_t wp,
              std::size_t h) {
  // For B = 2 an index has 2 bits, a word holds 4 pixels and the mask is 3. B = 0 is the unpacked
  // palette with 8-bit indices.
  constexpr int breiteJe = 8 >> B, jeWort = 1 << B;
  constexpr std::uint32_t maske = (1u << breiteJe) - 1;
  // Words of which all pixels are used. A width of 10 with B = 2 gives 2 full words, while wp is
  // 3; the third holds pixels 8 and 9.
  const std::size_t volle = w >> B;
  // The pixels of every possible packed byte, copied at once.
  std::vector<std::uint32_t> tafel(256 * jeWort);
  // The first pixel sits in the lowest bits: with one bit per pixel the byte 0b00000010 gives
  // index 0 for pixel 0 and index 1 for pixel 1.
  for (std::uint32_t g = 0; g < 256; ++g)
    for (int i = 0; i < jeWort; ++i) tafel[g * jeWort + i] = palette[(g >> (breiteJe * i)) & maske];
  for (std::size_t y = h; y-- > 0;) {
    const std::uint32_t* ein = p + y * wp;
    std::uint32_t* z = p + y * w;
    if (volle < wp) {  // the last word, only partly used
      // Read before the loop writes, because in the top row source and target start at the same
      // address.
      const std::uint32_t gruen = Kanal(ein[volle], 1);
      for (std::size_t x = w; x-- > volle << B;) z[x] = palette[(gruen >> (breiteJe * (x & (jeWort - 1)))) & maske];
    }
    // Back to front for the same reason as the rows. For the first word of the top row the source
    // is itself overwritten, but its index is taken while the argument is formed, before the copy
    // starts.
    for (std::size_t k = volle; k-- > 0;)
      std::memcpy(z + (k << B), tafel.data() + Kanal(ein[k], 1) * jeWort, sizeof(std::uint32_t) * jeWort);
  }
}

// rgba: the palette's entries are turned into RGBA bytes first, for when nothing follows.
void InversPalette(const Transform& t, std::uint32_t* p, std::int32_t h, bool rgba) {
  // Indices past the palette give 0.
  std::array<std::uint32_t, 256> palette{};
  // The array is always 256 long, so that no index needs a check: 5 colours use 4-bit indices,
  // which can also name 5 to 15.
  std::copy_n(t.Bild.begin(), std::min<std::size_t>(t.Bild.size(), 256), palette.begin());
  if (rgba)
    for (std::uint32_t& e : palette) e = RgbaWort(e);
  const std::size_t w = static_cast<std::size_t>(t.BreiteVorher), wp = static_cast<std::size_t>(t.BreiteNachher);
  const auto hh = static_cast<std::size_t>(h);
  // ReadTransform yields 0 to 3 for a palette, so the default is the case of eight pixels per
  // word.
  switch (t.Bits) {
    case 0: Entpacke<0>(palette, p, w, wp, hh); break;
    case 1: Entpacke<1>(palette, p, w, wp, hh); break;
    case 2: Entpacke<2>(palette, p, w, wp, hh); break;
    default: Entpacke<3>(palette, p, w, wp, hh); break;
  }
}

// Transforms, the main image and the inverse transforms: the body of a lossless stream, into
// p (breite x hoehe words), as ARGB words or, with rgba, as RGBA bytes.
void DecodeArgb(WebPDecoder::BitReader& leser, std::int32_t breite, std::int32_t hoehe, std::uint32_t* p, bool rgba) {
  std::vector<Transform> transforms;
  // A kind may occur once, so the loop reads at most four transforms.
  bool gesehen[4] = {};
  // A palette may narrow the image. Transforms read after it, and the main image, are then sized
  // by the packed width.
  std::int32_t w = breite;
  while (leser.ReadBit() == 1) {
    const int art = static_cast<int>(leser.ReadBits(2));
    if (gesehen[art]) Kaputt("VP8L: doppelte Transformation.");
    gesehen[art] = true;
    transforms.push_back(ReadTransform(art, w, hoehe, leser));
    w = transforms.back().BreiteNachher;
  }
  // The packed rows lie close together at the start of p, which is sized for the full width;
  // InversPalette spreads them out later.
  DekodiereBild(w, hoehe, true, leser, p);
  // A palette undone last gives RGBA at once.
  const bool palettenRgba = rgba && !transforms.empty() && transforms.front().Art == 3;
  // The transform read last was applied last and must be undone first, so that each inverse finds
  // the width and pixel form it expects.
  for (auto t = transforms.rbegin(); t != transforms.rend(); ++t) {
    switch (t->Art) {
      case 0: InversPraediktor(*t, p, t->BreiteVorher, hoehe); break;
      case 1: InversFarbe(*t, p, t->BreiteVorher, hoehe); break;
      case 2: InversGruen(p, static_cast<std::size_t>(t->BreiteVorher) * static_cast<std::size_t>(hoehe)); break;
      // The flag is set only if the palette was read first and so is undone last. Otherwise
      // further inverses follow, and they need ARGB words.
      default: InversPalette(*t, p, hoehe, palettenRgba); break;
    }
  }
  if (rgba && !palettenRgba) ZuRgba(p, static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe));
}

// Pixels of alpha 0 become transparent black.
void LoescheDurchsichtige(std::vector<std::uint8_t>& rgba) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= rgba.size(); i += 16) {
    auto* q = reinterpret_cast<__m128i*>(rgba.data() + i);
    const __m128i v = _mm_loadu_si128(q);
    // Alpha is the top byte of each word here. A lane becomes all ones where it is 0, and the
    // and-not then clears that whole pixel.
    const __m128i null = _mm_cmpeq_epi32(_mm_srli_epi32(v, 24), _mm_setzero_si128());
    _mm_storeu_si128(q, _mm_andnot_si128(null, v));
  }
#endif
  for (; i + 4 <= rgba.size(); i += 4)
    if (rgba[i + 3] == 0) std::memset(rgba.data() + i, 0, 4);
}

std::string ZuGross(const char* format, std::int64_t w, std::int64_t h) {
  return std::string(format) + " ist zu gross: " + std::to_string(w) + "x" + std::to_string(h) +
         " ueberschreitet die Grenze von " + std::to_string(WebPDecoder::Pixeldeckel) + " Pixeln.";
}

}  // namespace

std::string WebPAnimation::Text() const {
  std::ostringstream s;
  s << "WebPAnimation { Width = " << Width << ", Height = " << Height << ", Frames = [" << Frames.size()
    << " Bilder], LoopCount = " << LoopCount << " }";
  return s.str();
}

namespace WebPDecoder {

// ---- picture buffers ----

std::shared_ptr<std::vector<std::uint8_t>> Bildpuffer(std::size_t n) {
  // The vector comes back with size 0 and room for n bytes. The caller must resize or fill it; up
  // to n bytes this does not move the memory already passed to GrosseSeiten.
  auto v = std::make_shared<std::vector<std::uint8_t>>();
  v->reserve(n);
  GrosseSeiten(v->data(), n);
  return v;
}

// ---- bit reader and prefix codes ----

BitReader::BitReader(std::span<const std::uint8_t> daten)
    : daten_(daten), grenze_(8 * (std::uint64_t{daten.size()} + 9)) {}

// Refills byte by byte and supplies zeros past the end. naechstes_ keeps counting those zeros,
// which is how PruefeEnde later notices that too much was taken.
void BitReader::FuelleAmEnde() {
  // At 56 bits or fewer a whole byte still fits above the ones held, so no bit is shifted out of
  // the 64.
  while (bits_ <= 56) {
    const std::uint64_t byte = naechstes_ < daten_.size() ? daten_[naechstes_] : 0;
    puffer_ |= byte << bits_;
    ++naechstes_;
    bits_ += 8;
  }
}

// Takes the bits first and tests afterwards, so that the exception comes as soon as the position
// lies past the limit.
void BitReader::Verbrauche(int n) {
  Nimm(n);
  PruefeEnde();
}

// The position is the bits loaded less the bits still held. For 2 bytes of data the limit is 8 *
// 11 = 88; 12 bytes loaded with 7 bits left make 89, and that throws.
void BitReader::PruefeEnde() const {
  // Taking bit k needs byte k / 8; bytes beyond length + 8 do not exist.
  if (8 * std::uint64_t{naechstes_} - static_cast<std::uint64_t>(bits_) > grenze_)
    Kaputt("VP8L: Bitstrom vorzeitig zu Ende.");
}

std::uint32_t BitReader::ReadBits(int n) {
  if (n == 0) return 0;
  // Refused before the shift and the refill, which could not supply an arbitrary number of bits.
  if (n < 0 || n > 24) Kaputt("VP8L: unzulaessige Bitanzahl " + std::to_string(n) + ".");
  if (bits_ < n) Fuelle();
  const auto wert = static_cast<std::uint32_t>(puffer_ & ((std::uint64_t{1} << n) - 1));
  Verbrauche(n);
  return wert;
}

// A code of one or two symbols, given directly by the stream or by BuildHuffman. Two equal symbols
// collapse into the form that takes no bits. The table is filled as well, so a caller can look
// symbols up without asking for the kind of code.
HuffmanTree HuffmanTree::Simple(int anzahl, int kleiner, int groesser) {
  HuffmanTree t;
  t.einfach_ = true;
  if (anzahl == 1 || kleiner == groesser) {
    t.paar_ = {static_cast<std::uint16_t>(kleiner), static_cast<std::uint16_t>(kleiner)};
    // Length 0 in every entry: a look-up returns the symbol and takes nothing from the stream.
    t.tabelle_.assign(256, std::uint32_t{t.paar_[0]} << 8);
  } else {
    t.paar_ = {static_cast<std::uint16_t>(std::min(kleiner, groesser)),
               static_cast<std::uint16_t>(std::max(kleiner, groesser))};
    t.tabelle_.resize(256);
    // The next bit of the stream is bit 0 of the index. For the symbols 5 and 3, a 0 gives 3 and a
    // 1 gives 5.
    for (std::size_t i = 0; i < 256; ++i) t.tabelle_[i] = std::uint32_t{t.paar_[i & 1]} << 8 | 1u;
  }
  return t;
}

// anzahlen[l] is the number of codes of length l; sortiert lists the symbols by length and then by
// value, and must hold as many as the counts add up to. BuildHuffman has already refused overfull
// codes, which would overwrite each other's entries here.
HuffmanTree HuffmanTree::Canonical(const std::array<std::uint16_t, 16>& anzahlen, std::vector<std::uint16_t> sortiert) {
  HuffmanTree t;
  t.einfach_ = false;
  // The first bit read is the code's top bit and arrives in bit 0 of the look-ahead, so each
  // code is entered bit-reversed. Codes longer than 8 bits share a second table per 8-bit
  // prefix, as wide as the longest code under that prefix.
  struct Code {
    std::uint32_t umgekehrt;
    int laenge;
    std::uint16_t symbol;
  };
  std::vector<Code> codes;
  codes.reserve(sortiert.size());
  std::uint32_t code = 0;
  std::size_t index = 0;
  // Codes count upwards within a length and double on the step to the next one. Lengths 1, 2, 2
  // give 0, 10 and 11 in binary.
  for (int l = 1; l <= 15; ++l, code <<= 1)
    for (int k = 0; k < anzahlen[static_cast<std::size_t>(l)]; ++k, ++code, ++index) {
      std::uint32_t umgekehrt = 0;
      // Code 110 of length 3 becomes 011, the index that appears when its bits arrive first to
      // last.
      for (int b = 0; b < l; ++b) umgekehrt |= ((code >> b) & 1) << (l - 1 - b);
      codes.push_back({umgekehrt, l, sortiert[index]});
    }
  // Bits needed beyond the first eight, per prefix; at most 7, since codes end at 15 bits.
  std::array<int, 256> tiefe{};
  for (const Code& c : codes)
    if (c.laenge > 8) tiefe[c.umgekehrt & 0xFF] = std::max(tiefe[c.umgekehrt & 0xFF], c.laenge - 8);
  std::size_t groesse = 256;
  std::array<std::uint32_t, 256> anfang{};
  for (std::size_t i = 0; i < 256; ++i)
    if (tiefe[i] > 0) {
      anfang[i] = static_cast<std::uint32_t>(groesse);
      groesse += std::size_t{1} << tiefe[i];
    }
  // Every slot starts as unreached. What an incomplete code leaves open stays so and is reported
  // when the stream hits it.
  t.tabelle_.assign(groesse, kUnerreicht);
  // A prefix with longer codes gets a link: start of the second table, flag 32 and its index
  // width. If the first such prefix has 11-bit codes, the link is 256 << 8 | 32 | 3, and the table
  // takes 8 slots.
  for (std::size_t i = 0; i < 256; ++i)
    if (tiefe[i] > 0) t.tabelle_[i] = anfang[i] << 8 | 32u | static_cast<std::uint32_t>(tiefe[i]);
  for (const Code& c : codes) {
    const std::uint32_t eintrag = std::uint32_t{c.symbol} << 8 | static_cast<std::uint32_t>(c.laenge);
    if (c.laenge <= 8) {
      // The bits above the code are free, so it fills every slot that ends in it: a 6-bit code
      // takes four, 64 apart.
      for (std::uint32_t rest = c.umgekehrt; rest < 256; rest += 1u << c.laenge) t.tabelle_[rest] = eintrag;
      continue;
    }
    const std::size_t prefix = c.umgekehrt & 0xFF;
    // The same filling within the second table, by the bits after the eighth. The entry keeps the
    // full length, so taking it removes prefix and rest together.
    for (std::uint32_t rest = c.umgekehrt >> 8; rest < (1u << tiefe[prefix]); rest += 1u << (c.laenge - 8))
      t.tabelle_[anfang[prefix] + rest] = eintrag;
  }
  return t;
}

// A one-symbol code returns without touching the reader. Unlike the look-up in the pixel loop,
// this one tests for the end of the stream with each table code.
int HuffmanTree::Decode(BitReader& leser) const {
  if (einfach_) return paar_[0] == paar_[1] ? paar_[0] : paar_[leser.ReadBit()];
  const std::uint32_t eintrag = Eintrag(leser.Vorschau());
  if (eintrag != kUnerreicht) {
    leser.Verbrauche(static_cast<int>(eintrag & 31u));
    return static_cast<int>(eintrag >> 8);
  }
  leser.Verbrauche(15);  // the end of the stream is reported first, as when reading bit by bit
  Kaputt("VP8L: ungueltiger Huffman-Code.");
}

// Turns code lengths, indexed by symbol, into a tree. Length 0 means unused; no length may exceed
// 15, since they index 16 counters.
HuffmanTree BuildHuffman(std::span<const std::uint8_t> laengen) {
  std::array<std::uint16_t, 16> anzahlen{};
  int belegt = 0, einziges = 0;
  for (std::size_t s = 0; s < laengen.size(); ++s)
    if (laengen[s] != 0) {
      ++anzahlen[laengen[s]];
      ++belegt;
      einziges = static_cast<int>(s);
    }
  if (belegt == 0) Kaputt("VP8L: leerer Huffman-Code.");
  // A single symbol takes no bits, whatever length was stored for it.
  if (belegt == 1) return HuffmanTree::Simple(1, einziges, einziges);
  // frei is the number of codes still open at length l. Lengths 1, 2, 2 leave (2 - 1) * 2 = 2
  // after the first step and 0 after the second; three codes of length 1 exceed 2 and are refused.
  std::int64_t frei = 2;
  for (int l = 1; l <= 15; ++l) {
    if (anzahlen[static_cast<std::size_t>(l)] > frei) Kaputt("VP8L: uebervollstaendiger Huffman-Code.");
    frei = (frei - anzahlen[static_cast<std::size_t>(l)]) * 2;
  }
  std::array<int, 16> anfang{};
  for (int l = 2; l <= 15; ++l)
    anfang[static_cast<std::size_t>(l)] =
        anfang[static_cast<std::size_t>(l - 1)] + anzahlen[static_cast<std::size_t>(l - 1)];
  std::vector<std::uint16_t> sortiert(static_cast<std::size_t>(belegt));
  // A counting sort: anfang holds the next free place per length, and going through the symbols
  // upwards keeps them ordered within a length, as canonical codes require.
  for (std::size_t s = 0; s < laengen.size(); ++s)
    if (laengen[s] != 0) sortiert[static_cast<std::size_t>(anfang[laengen[s]]++)] = static_cast<std::uint16_t>(s);
  return HuffmanTree::Canonical(anzahlen, std::move(sortiert));
}

HuffmanTree ReadHuffmanCode(int alphabet, BitReader& leser) {
  if (leser.ReadBit() == 1) {
    const int anzahl = static_cast<int>(leser.ReadBit()) + 1;
    // The first symbol has 1 or 8 bits, the second always 8.
    const int erstesBreite = leser.ReadBit() == 1 ? 8 : 1;
    const int s0 = static_cast<int>(leser.ReadBits(erstesBreite));
    const int s1 = anzahl == 2 ? static_cast<int>(leser.ReadBits(8)) : s0;
    // Needed because 8 bits reach 255, while the distance alphabet ends at 39.
    if (s0 >= alphabet || s1 >= alphabet) Kaputt("VP8L: einfacher Huffman-Code mit Symbol ausserhalb des Alphabets.");
    return HuffmanTree::Simple(anzahl, s0, s1);
  }
  std::uint8_t codeLaengen[19] = {};
  // Gives 4 to 19, so the index into the order table stays in range.
  const int n = static_cast<int>(leser.ReadBits(4)) + 4;
  for (int i = 0; i < n; ++i) codeLaengen[kLaengenReihenfolge[i]] = static_cast<std::uint8_t>(leser.ReadBits(3));
  const HuffmanTree laengenCode = BuildHuffman(codeLaengen);
  // Limits the tokens read, not the symbols: one repeat token counts once however many lengths it
  // fills. Symbols not reached keep length 0.
  std::int64_t grenze = alphabet;
  if (leser.ReadBit() == 1) {
    const int k = static_cast<int>(leser.ReadBits(3));
    grenze = 2 + leser.ReadBits(2 + 2 * k);
    if (grenze > alphabet) Kaputt("VP8L: max_symbol groesser als das Alphabet.");
  }
  std::vector<std::uint8_t> laengen(static_cast<std::size_t>(alphabet), 0);
  int pos = 0;
  // The length token 16 repeats if no length other than 0 has come before it.
  std::uint8_t vorige = 8;
  while (pos < alphabet && grenze-- > 0) {
    const int token = laengenCode.Decode(leser);
    if (token < 16) {
      laengen[static_cast<std::size_t>(pos++)] = static_cast<std::uint8_t>(token);
      // Zeros do not count as the previous length: after 5, 0 a token 16 repeats the 5.
      if (token != 0) vorige = static_cast<std::uint8_t>(token);
      continue;
    }
    int wiederholung;
    std::uint8_t wert = 0;
    if (token == 16) {
      // Token 16 repeats the last length 3 to 6 times; 17 writes 3 to 10 zeros and 18 writes 11 to
      // 138.
      wiederholung = 3 + static_cast<int>(leser.ReadBits(2));
      wert = vorige;
    } else if (token == 17) {
      wiederholung = 3 + static_cast<int>(leser.ReadBits(3));
    } else {
      wiederholung = 11 + static_cast<int>(leser.ReadBits(7));
    }
    if (pos + wiederholung > alphabet) Kaputt("VP8L: Code-Laengen-Wiederholung ueberlaeuft das Alphabet.");
    std::fill_n(laengen.begin() + pos, wiederholung, wert);
    pos += wiederholung;
  }
  return BuildHuffman(laengen);
}

HuffmanGroup ReadHuffmanGroup(int cacheGroesse, BitReader& leser) {
  HuffmanGroup g;
  // Green with the 24 copy lengths, red, blue, alpha, distance, in stream order. The cache slots
  // extend the first alphabet alone.
  constexpr int alphabete[5] = {256 + 24, 256, 256, 256, 40};
  for (int i = 0; i < 5; ++i)
    g.Codes[static_cast<std::size_t>(i)] = ReadHuffmanCode(alphabete[i] + (i == 0 ? cacheGroesse : 0), leser);
  return g;
}

// ---- entropy-coded image ----

std::uint32_t GetCopyValue(int prefix, BitReader& leser) {
  // Prefixes 0 to 3 are the values 1 to 4 and have no extra bits.
  if (prefix < 4) return static_cast<std::uint32_t>(prefix) + 1;
  const int e = (prefix - 2) >> 1;
  // Prefix 7 has e = 2, so (2 + 1) << 2 = 12 plus two bits plus 1 covers 13 to 16. The largest
  // prefix, 39, reads 18 bits, within what ReadBits allows.
  return ((2u + (static_cast<std::uint32_t>(prefix) & 1)) << e) + leser.ReadBits(e) + 1;
}

std::int64_t PlaneCodeToDistance(std::int32_t breite, std::int64_t code) {
  if (code < 1) return 1;
  // Codes up to 120 name a nearby pixel by column and row offset; larger ones are plain distances,
  // so 121 means the pixel just before.
  if (code > 120) return code - 120;
  const std::int64_t d = kDistanzX[static_cast<std::size_t>(code - 1)] +
                         std::int64_t{kDistanzY[static_cast<std::size_t>(code - 1)]} * breite;
  // In a narrow picture the column offset can outweigh the rows and give 0 or less; the distance
  // is then 1.
  return d < 1 ? 1 : d;
}

std::vector<std::uint32_t> DecodeImageStream(std::int32_t breite, std::int32_t hoehe, bool hauptbild,
                                             BitReader& leser) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe));
  DekodiereBild(breite, hoehe, hauptbild, leser, p.data());
  return p;
}

// ---- pixel operations ----

std::uint32_t AddPixels(std::uint32_t a, std::uint32_t b) {
  // Every second channel is added on its own, so a carry falls into a masked gap or out of the
  // word. Each channel wraps modulo 256: 0x01 + 0xFF gives 0.
  return (((a & 0xFF00FF00u) + (b & 0xFF00FF00u)) & 0xFF00FF00u) |
         (((a & 0x00FF00FFu) + (b & 0x00FF00FFu)) & 0x00FF00FFu);
}

std::uint32_t Average2(std::uint32_t a, std::uint32_t b) {
  // Per channel (x + y) >> 1 = (x & y) + ((x ^ y) >> 1), the mask keeping the channels apart.
  return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1);
}

std::uint32_t Select(std::uint32_t l, std::uint32_t t, std::uint32_t tl) {
  int pl = 0, pt = 0;
  for (int k = 0; k < 4; ++k) {
    const int vl = static_cast<int>(Kanal(l, k)), vt = static_cast<int>(Kanal(t, k)),
              vtl = static_cast<int>(Kanal(tl, k));
    const int schaetzung = vl + vt - vtl;
    pl += std::abs(schaetzung - vl);
    pt += std::abs(schaetzung - vt);
  }
  // On a tie the top pixel wins, and LaufSse2 must decide the same way. With l = 10, t = 20, tl =
  // 10 in one channel the estimate is 20, pl is 10 and pt 0, so t is taken.
  return pl < pt ? l : t;
}

std::uint32_t ClampAddSubtractFull(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t r = 0;
  for (int k = 0; k < 4; ++k)
    r |= static_cast<std::uint32_t>(
             Klemme(static_cast<int>(Kanal(a, k)) + static_cast<int>(Kanal(b, k)) - static_cast<int>(Kanal(c, k))))
         << (8 * k);
  return r;
}

std::uint32_t ClampAddSubtractHalf(std::uint32_t a, std::uint32_t b) {
  std::uint32_t r = 0;
  for (int k = 0; k < 4; ++k) {
    const int va = static_cast<int>(Kanal(a, k)), vb = static_cast<int>(Kanal(b, k));
    // The division rounds towards zero: for 10 and 13 it gives 10 - 1 = 9, where a right shift
    // would give 8.
    r |= static_cast<std::uint32_t>(Klemme(va + (va - vb) / 2)) << (8 * k);
  }
  return r;
}

// The scalar meaning of the modes. LaufSse2 repeats some of them in registers, so a change here
// has to be made there too, or the result would depend on the machine.
std::uint32_t Predict(int modus, std::uint32_t l, std::uint32_t t, std::uint32_t tl, std::uint32_t tr) {
  switch (modus) {
    case 0: return 0xFF000000u;
    case 2: return t;
    case 3: return tr;
    case 4: return tl;
    case 5: return Average2(Average2(l, tr), t);
    case 6: return Average2(l, tl);
    case 7: return Average2(l, t);
    case 8: return Average2(tl, t);
    case 9: return Average2(t, tr);
    case 10: return Average2(Average2(l, tl), Average2(t, tr));
    case 11: return Select(l, t, tl);
    case 12: return ClampAddSubtractFull(l, t, tl);
    case 13: return ClampAddSubtractHalf(Average2(l, t), tl);
    default: return l;  // 1, and 14-255 like 1
  }
}

// ---- lossless entry ----

RgbaImage DecodeVp8l(std::span<const std::uint8_t> payload) {
  BitReader leser(payload);
  if (leser.ReadBits(8) != 0x2F) Kaputt("VP8L-Signaturbyte fehlt.");
  // 14 bits plus 1 give 1 to 16384, so neither side can be 0.
  const std::int32_t breite = static_cast<std::int32_t>(leser.ReadBits(14)) + 1;
  const std::int32_t hoehe = static_cast<std::int32_t>(leser.ReadBits(14)) + 1;
  (void)leser.ReadBit();
  const std::uint32_t version = leser.ReadBits(3);
  if (version != 0)
    throw basis::NichtUnterstuetztFehler("VP8L-Version " + std::to_string(version) +
                                         " wird nicht unterstuetzt (nur 0).");
  // Stands before the allocation, so a few header bytes cannot demand an oversized buffer.
  if (std::int64_t{breite} * hoehe > Pixeldeckel) Kaputt(ZuGross("WebP", breite, hoehe));
  // The words are decoded into the picture's own bytes and turned into RGBA there.
  const std::size_t n = static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe);
  auto rgba = Bildpuffer(n * 4);
  rgba->resize(n * 4);
  DecodeArgb(leser, breite, hoehe, reinterpret_cast<std::uint32_t*>(rgba->data()), true);
  return RgbaImage(breite, hoehe, std::move(rgba));
}

// For a stream without signature and size fields: the caller supplies the dimensions and gets ARGB
// words, not RGBA bytes.
std::vector<std::uint32_t> DecodeVp8lOhneKopf(std::span<const std::uint8_t> daten, std::int32_t breite,
                                              std::int32_t hoehe) {
  if (std::int64_t{breite} * hoehe > Pixeldeckel) Kaputt(ZuGross("WebP", breite, hoehe));
  BitReader leser(daten);
  std::vector<std::uint32_t> p(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe));
  DecodeArgb(leser, breite, hoehe, p.data(), false);
  return p;
}

// Overwrites the alpha of an already decoded picture; rgba must hold breite * hoehe pixels of four
// bytes.
void WendeAlphaAn(std::span<const std::uint8_t> alph, std::vector<std::uint8_t>& rgba, std::int32_t breite,
                  std::int32_t hoehe) {
  if (alph.empty()) Kaputt("WebP: ALPH-Daten zu kurz.");
  // Bits 0 and 1 are the compression, bits 2 and 3 the filter: 0x09 means compression 1 with
  // filter 2.
  const int kompression = alph[0] & 3, filter = (alph[0] >> 2) & 3;
  const std::size_t w = static_cast<std::size_t>(breite), h = static_cast<std::size_t>(hoehe), n = w * h;
  std::unique_ptr<std::uint32_t[]> woerter;
  if (kompression == 0) {
    if (alph.size() - 1 < n) Kaputt("WebP: ALPH-Daten zu kurz.");
  } else if (kompression == 1) {
    if (std::int64_t{breite} * hoehe > Pixeldeckel) Kaputt(ZuGross("WebP", breite, hoehe));
    // Every word is written before it is read, so the buffer starts uninitialised.
    woerter.reset(new std::uint32_t[n]);
    GrosseSeiten(woerter.get(), n * 4);
    BitReader leser(alph.subspan(1));
    // Stays in ARGB form because the alpha values are carried in the green channel, from where the
    // row loop takes them with a shift by 8.
    DecodeArgb(leser, breite, hoehe, woerter.get(), false);
  } else {
    Kaputt("WebP: ALPH-Kompression " + std::to_string(kompression) + " ist unbekannt.");
  }
  // Row by row: the values, the filter undone from the restored row above (byte sums wrap),
  // into the pixels' alpha.
  std::vector<std::uint8_t> oben(w), z(w);
  for (std::size_t y = 0; y < h; ++y) {
    if (woerter)
      for (std::size_t x = 0; x < w; ++x) z[x] = static_cast<std::uint8_t>(woerter[y * w + x] >> 8);
    else
      std::memcpy(z.data(), alph.data() + 1 + y * w, w);
    // The first row has nothing above it, so each filter predicts from the left there, and the
    // first value stands as stored.
    if (filter != 0 && y == 0) {
      for (std::size_t x = 1; x < w; ++x) z[x] = static_cast<std::uint8_t>(z[x] + z[x - 1]);
    } else if (filter != 0) {
      const std::uint8_t* o = oben.data();
      z[0] = static_cast<std::uint8_t>(z[0] + o[0]);
      // Filter 1 predicts from the left, 2 from above and 3 from left + above - above-left,
      // clamped. The first column was already predicted from above in all three.
      if (filter == 1)
        for (std::size_t x = 1; x < w; ++x) z[x] = static_cast<std::uint8_t>(z[x] + z[x - 1]);
      else if (filter == 2)
        for (std::size_t x = 1; x < w; ++x) z[x] = static_cast<std::uint8_t>(z[x] + o[x]);
      else
        for (std::size_t x = 1; x < w; ++x)
          z[x] = static_cast<std::uint8_t>(z[x] + Klemme(int{z[x - 1]} + int{o[x]} - int{o[x - 1]}));
    }
    std::uint8_t* ziel = rgba.data() + y * w * 4 + 3;
    for (std::size_t x = 0; x < w; ++x) ziel[4 * x] = z[x];
    // The restored row becomes the row above. The other buffer may hold old values, since the next
    // round overwrites it completely.
    std::swap(oben, z);
  }
}

// ---- container ----

namespace {

// The still image of a run of chunks: the first "VP8L" or "VP8 ", with an ALPH before it.
RgbaImage BildAusChunks(std::span<const std::uint8_t> chunks) {
  const std::uint64_t laenge = chunks.size();
  std::optional<std::span<const std::uint8_t>> alph;
  for (std::uint64_t p = 0; p + 8 <= laenge;) {
    const std::uint32_t groesse = Le32(&chunks[p + 4]);
    // The loop condition guarantees p + 8 <= laenge, so the subtraction cannot wrap, and the
    // payload lies wholly inside the chunks.
    if (groesse >= 0x80000000u || groesse > laenge - p - 8) Kaputt("WebP-Chunk abgeschnitten.");
    const std::uint8_t* typ = &chunks[p];
    const auto nutzlast = chunks.subspan(p + 8, groesse);
    if (IstTyp(typ, "VP8L")) return DecodeVp8l(nutzlast);
    if (IstTyp(typ, "VP8 ")) {
      RgbaImage bild = Vp8LossyDecoder::Decode(nutzlast);
      if (alph) WendeAlphaAn(*alph, *bild.Feld(), bild.Width(), bild.Height());
      return bild;
    }
    // The first ALPH counts, and just if it precedes the "VP8 " chunk, because that one ends the
    // search.
    if (IstTyp(typ, "ALPH") && !alph) alph = nutzlast;
    // Chunks of odd size are followed by a padding byte: size 5 moves on by 8 + 5 + 1 = 14. If the
    // last padding byte is absent, p passes the end and the loop stops.
    p += 8 + std::uint64_t{groesse} + (groesse & 1);
  }
  throw basis::NichtUnterstuetztFehler("WebP ohne dekodierbares VP8L- oder VP8-Bild.");
}

}  // namespace

RgbaImage Decode(std::span<const std::uint8_t> data) {
  PruefeKopf(data);
  return BildAusChunks(data.subspan(12));
}

void Male(std::vector<std::uint8_t>& leinwand, std::int32_t breite, std::int32_t hoehe, const RgbaImage& bild,
          std::int32_t x, std::int32_t y, bool noBlend) {
  ApngImage::Male(leinwand, breite, hoehe, bild, x, y, noBlend ? 0 : 1);
}

void Loesche(std::vector<std::uint8_t>& leinwand, std::int32_t breite, std::int32_t hoehe, std::int32_t x,
             std::int32_t y, std::int32_t w, std::int32_t h) {
  ApngImage::Loesche(leinwand, breite, hoehe, x, y, w, h);
}

// budget is counted in pixels over all frames. The first frame is decoded whatever it costs; when
// a later one no longer fits, the frames so far are returned without an error.
WebPAnimation DecodeAnimation(std::span<const std::uint8_t> data, std::int64_t budget) {
  PruefeKopf(data);
  const std::uint64_t laenge = data.size();
  std::int64_t cw = 0, ch = 0, verbraucht = 0;
  std::int32_t schleifen = 0;
  bool anim = false;
  std::vector<AnimationFrame> frames;
  // The canvas is the last frame's pixels with the disposal still owed on them; while it is
  // all transparent black (at first, or after a whole-canvas disposal) there is nothing to copy.
  std::shared_ptr<std::vector<std::uint8_t>> vorige;
  bool leer = true, hatLeinwand = false, loeschen = false;
  std::int64_t lx = 0, ly = 0, lw = 0, lh = 0;
  for (std::uint64_t p = 12; p + 8 <= laenge;) {
    const std::uint32_t groesse = std::min<std::uint32_t>(Le32(&data[p + 4]), 0x7FFFFFFFu);
    if (groesse > laenge - p - 8) Kaputt("WebP-Chunk abgeschnitten.");
    const std::uint8_t* typ = &data[p];
    const auto nutzlast = data.subspan(p + 8, groesse);
    // Advanced before the payload is handled, so the branches below need not care about the
    // position.
    p += 8 + std::uint64_t{groesse} + (groesse & 1);
    if (IstTyp(typ, "VP8X") && groesse >= 10) {
      // Both sides are stored as 24 bits less one; the size test before guards these ten bytes.
      const std::int64_t w = std::int64_t{Le24(&nutzlast[4])} + 1, h = std::int64_t{Le24(&nutzlast[7])} + 1;
      // The canvas buffer is sized at the first frame; a later VP8X must not move its bounds.
      if (hatLeinwand && (w != cw || h != ch)) Kaputt("WebP: VP8X nach dem ersten ANMF-Bild aendert die Flaeche.");
      cw = w;
      ch = h;
    } else if (IstTyp(typ, "ANIM") && groesse >= 6) {
      anim = true;
      schleifen = static_cast<std::int32_t>(nutzlast[4] | nutzlast[5] << 8);
    } else if (IstTyp(typ, "ANMF") && groesse >= 16) {
      // Offsets are stored halved, so frames start at even positions; sizes are stored less one.
      const std::int64_t x = 2 * std::int64_t{Le24(&nutzlast[0])}, y = 2 * std::int64_t{Le24(&nutzlast[3])};
      const std::int64_t w = std::int64_t{Le24(&nutzlast[6])} + 1, h = std::int64_t{Le24(&nutzlast[9])} + 1;
      const auto dauer = static_cast<std::int32_t>(Le24(&nutzlast[12]));
      const std::uint8_t flags = nutzlast[15];
      // Without canvas dimensions the first frame defines them: offset plus size, so that it fits
      // exactly.
      if (cw < 1 || ch < 1) {
        cw = x + w;
        ch = y + h;
      }
      if (cw * ch > Pixeldeckel) Kaputt("WebP-Flaeche ueberschreitet den Pixel-Deckel.");
      // Each frame costs the larger of canvas and frame: a huge frame is decoded before it is clipped.
      const std::int64_t kosten = std::max(cw * ch, w * h);
      // With a budget of 1,000,000 and a canvas of 640x480 = 307,200, three frames cost 921,600;
      // the fourth finds 78,400 left and ends the loop.
      if (!frames.empty() && kosten > budget - verbraucht) break;
      hatLeinwand = true;
      const RgbaImage bild = BildAusChunks(nutzlast.subspan(16));
      // Placement, cost and disposal use the header's size, so the picture must really have it.
      if (bild.Width() != w || bild.Height() != h)
        Kaputt("WebP: der ANMF-Kopf nennt " + std::to_string(w) + "x" + std::to_string(h) + ", das Bild ist aber " +
               std::to_string(bild.Width()) + "x" + std::to_string(bild.Height()) + ".");
      const auto bw = static_cast<std::int32_t>(cw), bh = static_cast<std::int32_t>(ch);
      const bool ohneMischen = (flags & 2) != 0;
      std::shared_ptr<std::vector<std::uint8_t>> neu;
      if (x == 0 && y == 0 && w == cw && h == ch && (ohneMischen || leer) &&
          bild.Rgba().size() == static_cast<std::size_t>(cw * ch * 4)) {
        // The frame replaces the whole canvas: its own pixels are the shown state. "Over"
        // transparent black keeps each pixel but clears the colour of the transparent ones.
        neu = bild.Feld();
        if (!ohneMischen) LoescheDurchsichtige(*neu);
      } else {
        neu = Bildpuffer(static_cast<std::size_t>(cw * ch * 4));
        // The new canvas starts as zeros, which is transparent black, or as a copy. The old buffer
        // is not drawn into, because the frame already stored shares it.
        if (leer)
          neu->resize(static_cast<std::size_t>(cw * ch * 4));
        else
          neu->assign(vorige->begin(), vorige->end());
        // Clears the rectangle of the previous frame, before the new one is painted. Doing it this
        // late keeps the stored previous frame as it was shown.
        if (loeschen && !leer)
          Loesche(*neu, bw, bh, static_cast<std::int32_t>(lx), static_cast<std::int32_t>(ly),
                  static_cast<std::int32_t>(lw), static_cast<std::int32_t>(lh));
        Male(*neu, bw, bh, bild, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), ohneMischen);
      }
      frames.push_back({std::make_shared<const RgbaImage>(bw, bh, neu), dauer});
      verbraucht += kosten;
      vorige = std::move(neu);
      loeschen = (flags & 1) != 0;
      // Only a disposal that covers the whole canvas leaves it empty; after any other frame the
      // next one must start from a copy.
      leer = loeschen && x <= 0 && y <= 0 && x + w >= cw && y + h >= ch;
      lx = x;
      ly = y;
      lw = w;
      lh = h;
    }
  }
  // Frames without an ANIM chunk do not make an animation. The data is then decoded as a still
  // image and returned as one frame of duration 0.
  if (anim && !frames.empty())
    return WebPAnimation{static_cast<std::int32_t>(cw), static_cast<std::int32_t>(ch), std::move(frames), schleifen};
  RgbaImage bild = Decode(data);
  const std::int32_t w = bild.Width(), h = bild.Height();
  return WebPAnimation{w, h, {AnimationFrame{std::make_shared<const RgbaImage>(std::move(bild)), 0}}, 0};
}

}  // namespace WebPDecoder

}  // namespace varnek::imaging
