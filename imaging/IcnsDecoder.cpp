/*
 * Turns an icns container into RGBA images. DecodeAll indexes the blocks by type, then walks
 * kArten, charges each block's area to a shared budget and sends it to the RGB, ARGB or
 * embedded-file path. The first two unpack colour planes through DecodePlanes and join them in
 * Zusammen; embedded files go to the PNG or JPEG 2000 decoder. A block that fails with a data or
 * unsupported error is dropped, so an error surfaces only for a bad container or when no image is
 * left. Decode picks the largest result.
 */
#include "imaging/IcnsDecoder.h"

#include <array>
#include <cstring>
#include <map>
#include <string>

#include "basis/Fehler.h"
#include "imaging/IcoDecoder.h"
#include "imaging/PngDecoder.h"
#include "imaging/Rasterbild.h"

namespace varnek::imaging::IcnsDecoder {

namespace {

[[noreturn]] void Kaputt(const std::string& nachricht) { throw basis::DatenFehler(nachricht); }

// Big-endian read without a bounds check: the caller guarantees that p + 3 lies inside d.
std::uint32_t ReadU32(std::span<const std::uint8_t> d, std::size_t p) {
  return std::uint32_t{d[p]} << 24 | std::uint32_t{d[p + 1]} << 16 | std::uint32_t{d[p + 2]} << 8 | d[p + 3];
}

// Packs four letters in the byte order ReadU32 yields, so "is32" becomes 0x69733332 and compares
// directly with a type read from the file.
constexpr std::uint32_t TypeOf(const char (&t)[5]) {
  return std::uint32_t(std::uint8_t(t[0])) << 24 | std::uint32_t(std::uint8_t(t[1])) << 16 |
         std::uint32_t(std::uint8_t(t[2])) << 8 | std::uint8_t(t[3]);
}

enum class Gruppe { Rgb, Argb, Eingebettet };

// maske is the type of the separate alpha block, 0 where the format has none.
struct Art {
  std::uint32_t typ;
  Gruppe gruppe;
  std::int32_t seite;  // 0: from the embedded file
  std::uint32_t maske;
};

// The order matters: it decides who draws on the budget first, the order of DecodeAll's result and
// which of two equally large images Decode returns.
constexpr std::array<Art, 14> kArten = {{
    {TypeOf("is32"), Gruppe::Rgb, 16, TypeOf("s8mk")},
    {TypeOf("il32"), Gruppe::Rgb, 32, TypeOf("l8mk")},
    {TypeOf("ih32"), Gruppe::Rgb, 48, TypeOf("h8mk")},
    {TypeOf("it32"), Gruppe::Rgb, 128, TypeOf("t8mk")},
    {TypeOf("ic04"), Gruppe::Argb, 16, 0},
    {TypeOf("ic05"), Gruppe::Argb, 32, 0},
    {TypeOf("ic07"), Gruppe::Eingebettet, 0, 0},
    {TypeOf("ic08"), Gruppe::Eingebettet, 0, 0},
    {TypeOf("ic09"), Gruppe::Eingebettet, 0, 0},
    {TypeOf("ic10"), Gruppe::Eingebettet, 0, 0},
    {TypeOf("ic11"), Gruppe::Eingebettet, 0, 0},
    {TypeOf("ic12"), Gruppe::Eingebettet, 0, 0},
    {TypeOf("ic13"), Gruppe::Eingebettet, 0, 0},
    {TypeOf("ic14"), Gruppe::Eingebettet, 0, 0},
}};

std::string Typtext(std::uint32_t t) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(t >> (24 - 8 * i));
  return s;
}

// One plane from the stream at pos; pos moves behind the last run used.
void DecodeRlePlane(std::span<const std::uint8_t> d, std::size_t& pos, std::uint8_t* ebene, std::size_t pixel) {
  std::size_t voll = 0;
  while (voll < pixel) {
    if (pos >= d.size()) Kaputt("ICNS: der RLE-Strom endet vorzeitig.");
    const std::uint8_t b = d[pos++];
    // Control bytes from 0x80 repeat the next byte b - 125 times, so 0x80 gives 3 and 0xFF gives
    // 130. The count is clipped to the plane, which keeps memset inside it.
    if (b >= 0x80) {
      if (pos >= d.size()) Kaputt("ICNS: der RLE-Strom endet vorzeitig (Wiederholungswert fehlt).");
      const std::size_t n = std::min<std::size_t>(b - 125u, pixel - voll);
      std::memset(ebene + voll, d[pos++], n);
      voll += n;
    } else {
      // Control bytes below 0x80 announce b + 1 literal bytes, 1 to 128. Only k of them are copied
      // if the plane fills up, but pos skips all n, so the next plane starts at a control byte.
      const std::size_t n = b + 1u;
      if (d.size() - pos < n) Kaputt("ICNS: der RLE-Strom endet vorzeitig (woertliche Bytes fehlen).");
      const std::size_t k = std::min(n, pixel - voll);
      std::memcpy(ebene + voll, &d[pos], k);
      voll += k;
      pos += n;
    }
  }
}

bool IstPng(std::span<const std::uint8_t> d) {
  return d.size() > 7 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G';
}

// r, g, b and a are plane numbers within ebenen, each plane holding n * n bytes; a negative a
// makes the image opaque.
RgbaImage Zusammen(std::int32_t n, const std::vector<std::uint8_t>& ebenen, int r, int g, int b, int a) {
  const std::size_t p = std::size_t(n) * std::size_t(n);
  auto rgba = std::make_shared<std::vector<std::uint8_t>>(p * 4);
  std::uint8_t* z = rgba->data();
  for (std::size_t i = 0; i < p; ++i, z += 4) {
    z[0] = ebenen[r * p + i];
    z[1] = ebenen[g * p + i];
    z[2] = ebenen[b * p + i];
    z[3] = a < 0 ? 255 : ebenen[a * p + i];
  }
  return RgbaImage(n, n, std::move(rgba));
}

RgbaImage DecodeRgbBlock(std::span<const std::uint8_t> d, std::int32_t n, bool it32,
                         const std::span<const std::uint8_t>* maske) {
  if (it32) {
    // it32 data starts with four extra bytes, which must go before DecodePlanes compares the size
    // with that of raw pixels.
    if (d.size() < 4) Kaputt("ICNS: der it32-Block ist zu kurz fuer das Nullwort.");
    d = d.subspan(4);
  }
  const std::int64_t p = std::int64_t{n} * n;
  RgbaImage bild = Zusammen(n, DecodePlanes(d, 3, p), 0, 1, 2, -1);
  // A missing or too short mask leaves the image opaque instead of failing the block.
  if (maske && static_cast<std::int64_t>(maske->size()) >= p) {
    std::uint8_t* z = bild.Feld()->data();
    for (std::int64_t i = 0; i < p; ++i) z[4 * i + 3] = (*maske)[static_cast<std::size_t>(i)];
  }
  return bild;
}

RgbaImage DecodeArgbBlock(std::span<const std::uint8_t> d, std::int32_t n) {
  if (d.size() < 4 || std::memcmp(d.data(), "ARGB", 4) != 0) Kaputt("ICNS: ein ARGB-Block ohne 'ARGB'-Kennung.");
  // Alpha is stored as plane 0, hence the order 1, 2, 3, 0.
  return Zusammen(n, DecodePlanes(d.subspan(4), 4, std::int64_t{n} * n), 1, 2, 3, 0);
}

RgbaImage FromJpeg2000(std::span<const std::uint8_t> d) { return Rasterbild::AusJpeg2000(d); }

RgbaImage DecodeModernBlock(std::span<const std::uint8_t> d) {
  if (IstPng(d)) return PngDecoder::Decode(d);
  // A bare JPEG 2000 codestream opens with its SOC and SIZ markers; a JP2 file has its signature
  // box type at offset 4.
  const bool codestrom = d.size() >= 4 && d[0] == 0xFF && d[1] == 0x4F && d[2] == 0xFF && d[3] == 0x51;
  const bool jp2 = d.size() >= 12 && std::memcmp(d.data() + 4, "jP  ", 4) == 0;
  if (codestrom || jp2) return FromJpeg2000(d);
  Kaputt("ICNS: unbekanntes eingebettetes Bildformat (weder PNG noch JPEG 2000).");
}

// Pixel area known before decoding. For a PNG it comes from the IHDR width and height at offsets
// 16 and 20, each capped at INT32_MAX so the product fits 64 bits.
std::int64_t Flaeche(const Art& art, std::span<const std::uint8_t> d) {
  if (art.seite > 0) return std::int64_t{art.seite} * art.seite;
  if (!IstPng(d) || d.size() < 24) return 0;
  return std::min<std::int64_t>(ReadU32(d, 16), INT32_MAX) * std::min<std::int64_t>(ReadU32(d, 20), INT32_MAX);
}

}  // namespace

std::vector<std::uint8_t> DecodePlanes(std::span<const std::uint8_t> d, std::int32_t kanaele, std::int64_t pixel) {
  const std::size_t p = static_cast<std::size_t>(pixel), k = static_cast<std::size_t>(kanaele);
  std::vector<std::uint8_t> ebenen(k * p);
  // Exactly k * p bytes means uncompressed, interleaved pixels, for example 768 for 16 x 16 with
  // three channels. Other sizes are read as run-length data, one whole plane after another from a
  // single advancing pos.
  if (d.size() == k * p) {
    for (std::size_t i = 0; i < p; ++i)
      for (std::size_t j = 0; j < k; ++j) ebenen[j * p + i] = d[i * k + j];
    return ebenen;
  }
  std::size_t pos = 0;
  for (std::size_t j = 0; j < k; ++j) DecodeRlePlane(d, pos, ebenen.data() + j * p, p);
  return ebenen;
}

std::vector<IcnsImage> DecodeAll(std::span<const std::uint8_t> d) {
  if (d.size() < 8 || std::memcmp(d.data(), "icns", 4) != 0) Kaputt("Kein ICNS: die Kennung 'icns' fehlt.");
  const std::uint32_t dateilaenge = ReadU32(d, 4);
  if (dateilaenge < 8 || dateilaenge > d.size()) Kaputt("ICNS: unbrauchbare Dateilaenge im Kopf.");
  std::map<std::uint32_t, std::span<const std::uint8_t>> bloecke;
  // pos never passes dateilaenge, because each accepted length fits the rest; the unsigned
  // subtraction therefore cannot wrap.
  for (std::size_t pos = 8; dateilaenge - pos >= 8;) {
    const auto laenge = static_cast<std::int32_t>(ReadU32(d, pos + 4));
    // Lengths from 2^31 up turn negative and stop the walk like those under 8. Blocks found so far
    // are kept.
    if (laenge < 8 || static_cast<std::uint64_t>(laenge) > dateilaenge - pos) break;
    // A repeated type overwrites the earlier block. The spans point into d, without copying.
    bloecke[ReadU32(d, pos)] = d.subspan(pos + 8, static_cast<std::size_t>(laenge) - 8);
    pos += static_cast<std::size_t>(laenge);
  }
  if (bloecke.empty()) Kaputt("ICNS: kein Block gefunden.");
  std::vector<IcnsImage> bilder;
  IcoDecoder::Budget budget;
  for (const Art& art : kArten) {
    const auto it = bloecke.find(art.typ);
    if (it == bloecke.end()) continue;
    const auto daten = it->second;
    // Charged before decoding, so a refused block costs no pixel memory; later, smaller ones still
    // get their turn.
    if (!budget.Nimm(Flaeche(art, daten))) continue;
    try {
      std::shared_ptr<const RgbaImage> bild;
      if (art.gruppe == Gruppe::Rgb) {
        const auto m = bloecke.find(art.maske);
        bild = std::make_shared<const RgbaImage>(
            DecodeRgbBlock(daten, art.seite, art.typ == TypeOf("it32"), m == bloecke.end() ? nullptr : &m->second));
      } else if (art.gruppe == Gruppe::Argb) {
        bild = std::make_shared<const RgbaImage>(DecodeArgbBlock(daten, art.seite));
      } else {
        bild = std::make_shared<const RgbaImage>(DecodeModernBlock(daten));
      }
      bilder.push_back({std::move(bild), Typtext(art.typ)});
    } catch (const basis::DatenFehler&) {
    } catch (const basis::NichtUnterstuetztFehler&) {
    }
  }
  if (bilder.empty()) Kaputt("ICNS: kein brauchbares Bild enthalten.");
  return bilder;
}

RgbaImage Decode(std::span<const std::uint8_t> bytes) {
  const std::vector<IcnsImage> alle = DecodeAll(bytes);
  const IcnsImage* best = &alle.front();
  // The strict comparison keeps the earlier image on a tie: is32 wins over ic04, both 16 x 16.
  for (const IcnsImage& b : alle)
    if (std::int64_t{b.Image->Width()} * b.Image->Height() > std::int64_t{best->Image->Width()} * best->Image->Height())
      best = &b;
  return *best->Image;
}

}  // namespace varnek::imaging::IcnsDecoder
