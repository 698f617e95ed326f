/*
 * Turns the bytes of a DNG file into sensor samples and those into an sRGB picture. ReadRaw parses
 * the TIFF header, lets FindRawDirectory pick the raw image, has ReadSamples unpack its tiles or
 * strips and collects pattern, levels and colour data. Develop takes that result and normalises,
 * balances, demosaics, converts and encodes it row by row. Sizes and offsets from the file are
 * checked before memory is allocated or blocks are decoded. Missing colour data falls back to
 * neutral values, while unusable raw data throws.
 */
#include "imaging/DngReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "basis/Fehler.h"
#include "imaging/BayerDemosaic.h"
#include "imaging/LosslessJpegDecoder.h"

namespace varnek::imaging::DngReader {

namespace {

namespace td = TiffDirectory;

// Linear sRGB to XYZ, row-major; CameraToSrgb multiplies the camera's matrix by it from the right.
constexpr std::array<double, 9> SrgbNachXyz = {0.4124564, 0.3575761, 0.1804375, 0.2126729, 0.7151522,
                                               0.072175,  0.0193339, 0.119192,  0.9503041};
// The identity, used where a colour matrix is absent or cannot be inverted.
constexpr std::array<double, 9> Einheit = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A missing tag and a tag without values both give nullopt, so callers state their default with
// value_or.
std::optional<std::int64_t> Erster(std::span<const std::uint8_t> data, const td::Directory& d, std::uint16_t tag,
                                   bool big) {
  const auto it = d.find(tag);
  if (it == d.end()) return std::nullopt;
  const std::vector<std::int64_t> v = td::ReadValues(data, it->second, big);
  if (v.empty()) return std::nullopt;
  return v.front();
}

std::vector<std::int64_t> Werte(std::span<const std::uint8_t> data, const td::Directory& d, std::uint16_t tag,
                                bool big) {
  const auto it = d.find(tag);
  return it == d.end() ? std::vector<std::int64_t>{} : td::ReadValues(data, it->second, big);
}

std::vector<double> Brueche(std::span<const std::uint8_t> data, const td::Directory& d, std::uint16_t tag, bool big) {
  const auto it = d.find(tag);
  return it == d.end() ? std::vector<double>{} : td::ReadRationals(data, it->second, big);
}

// NaN counts as 0, so damaged levels or gains never reach a conversion.
double Klemme01(double v) noexcept { return v > 0 ? (v < 1 ? v : 1) : 0; }

// Expects a >= 0 and b > 0; 100 cells in tiles of 64 give 2. Adding b - 1 first could overflow, as
// b may be a huge number from the file.
std::int64_t Aufgerundet(std::int64_t a, std::int64_t b) noexcept { return a / b + (a % b != 0 ? 1 : 0); }

// The lossless-JPEG frame of a block, read before its scan so a frame too large for its tile
// costs nothing; none where the decoder will find the damage itself.
std::optional<LosslessJpegDecoder::Frame> Rahmen(std::span<const std::uint8_t> d) {
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  std::size_t p = 2;
  // The decoder takes the last frame header before the scan.
  std::optional<LosslessJpegDecoder::Frame> rahmen;
  // Walks the marker segments; the bound guarantees that a marker and its two length bytes can be
  // read.
  while (p + 3 < d.size()) {
    // Steps over stray bytes and over 0xFF fill bytes in front of a marker.
    if (d[p] != 0xFF || d[p + 1] == 0xFF) {
      ++p;
      continue;
    }
    const std::uint8_t m = d[p + 1];
    // These markers stand alone without a length field, so reading one would misplace all that
    // follows.
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
      p += 2;
      continue;
    }
    // End of image or start of scan: no further header can count.
    if (m == 0xD9 || m == 0xDA) return rahmen;
    // The length includes its own two bytes. A length of 11 therefore means 9 bytes of content
    // from p + 4, and the next marker lies at p + 13.
    const std::size_t len = std::size_t(d[p + 2]) << 8 | d[p + 3];
    if (len < 2 || len > d.size() - p - 2) return rahmen;
    // The two lossless sequential frame types, Huffman and arithmetic coded.
    if (m == 0xC3 || m == 0xCB) rahmen = LosslessJpegDecoder::ReadFrame(d.subspan(p + 4, len - 2));
    p += 2 + len;
  }
  return rahmen;
}

const char* const Unauffindbar = "DNG: die Rohdaten sind nicht auffindbar.";

}  // namespace

// Compares the first directory with its subdirectories and takes the full-size raw image with the
// largest area. The returned sides are the unclamped values from the file, so the caller must
// still check them.
Rohverzeichnis FindRawDirectory(std::span<const std::uint8_t> data, const td::Directory& ifd0, bool bigEndian,
                                bool bigTiff) {
  std::vector<td::Directory> kandidaten{ifd0};
  std::set<std::int64_t> gelesen;
  for (const std::int64_t offset : Werte(data, ifd0, 330, bigEndian)) {
    // Many entries may name one large directory; it is read once.
    if (!gelesen.insert(offset).second) continue;
    // A damaged subdirectory is passed over, since another one may still hold the raw image.
    try {
      kandidaten.push_back(td::Read(data, offset, bigEndian, bigTiff));
    } catch (const basis::DatenFehler&) {
    }
  }
  Rohverzeichnis bestes;
  std::int64_t flaeche = 0;
  for (td::Directory& k : kandidaten) {
    const auto photometrie = Erster(data, k, 262, bigEndian);
    // Accepts colour-filter-array and linear raw data; ReadRaw later refuses the latter if it has
    // several values per cell.
    if (!photometrie || (*photometrie != 32803 && *photometrie != 34892)) continue;
    // Bit 0 marks a reduced-resolution copy, such as a preview.
    if (Erster(data, k, 254, bigEndian).value_or(0) & 1) continue;
    const std::int64_t w = Erster(data, k, 256, bigEndian).value_or(0);
    const std::int64_t h = Erster(data, k, 257, bigEndian).value_or(0);
    // Sides clamped so the product cannot overflow; such sizes are refused later anyway.
    constexpr std::int64_t seite = std::int64_t{1} << 31;
    const std::int64_t f = w <= 0 || h <= 0 ? 0 : std::min(w, seite) * std::min(h, seite);
    // Strictly larger, so the earlier directory wins a tie and one with an unusable side is never
    // chosen. An area still at 0 afterwards thus means that nothing was found.
    if (f > flaeche) {
      flaeche = f;
      bestes = {std::move(k), w, h};
    }
  }
  if (flaeche == 0) throw basis::DatenFehler("DNG: kein Rohbild-Verzeichnis gefunden.");
  return bestes;
}

// Collects the bits one by one, the most significant first; bits past the end of the row read as
// 0. From the bytes AB CD, 8 bits at position 4 give BC.
std::uint32_t ReadBitsBigEndian(std::span<const std::uint8_t> row, std::uint64_t bitPosition, std::int32_t bits) {
  std::uint32_t v = 0;
  for (std::int32_t i = 0; i < bits; ++i) {
    const std::uint64_t b = bitPosition + static_cast<std::uint64_t>(i);
    const std::uint64_t byte = b >> 3;
    const std::uint32_t bit = byte < row.size() ? (row[static_cast<std::size_t>(byte)] >> (7 - (b & 7))) & 1u : 0u;
    v = v << 1 | bit;
  }
  return v;
}

namespace {

// Packed values most significant bit first: each value read from the four bytes holding it,
// the row's last values bit by bit where those bytes run past its end.
void KopiereBits(std::span<const std::uint8_t> zeile, std::uint16_t* ziel, std::size_t n, std::int32_t bits) {
  const auto b = static_cast<std::uint64_t>(bits);
  const std::uint32_t maske = (1u << bits) - 1u;
  // Counts the values whose four-byte window fits into the row. With 12 bits and 7 bytes that is
  // 31 / 12 + 1 = 3: the third value starts in byte 3 and its window ends in byte 6.
  const std::size_t ganz = zeile.size() < 4 ? 0 : std::min<std::uint64_t>(n, ((zeile.size() - 4) * 8 + 7) / b + 1);
  const std::uint8_t* q = zeile.data();
  std::size_t c = 0;
  if (bits == 14) {
    // Four values in seven bytes.
    for (; c + 4 <= ganz; c += 4, q += 7) {
      // The 56 bits of one group. The bound on ganz covers the window of the group's fourth value,
      // which starts in byte 5, so q[6] is inside the row.
      const std::uint64_t v = std::uint64_t(q[0]) << 48 | std::uint64_t(q[1]) << 40 | std::uint64_t(q[2]) << 32 |
                              std::uint64_t(q[3]) << 24 | std::uint64_t(q[4]) << 16 | std::uint64_t(q[5]) << 8 | q[6];
      ziel[c] = static_cast<std::uint16_t>(v >> 42);
      ziel[c + 1] = static_cast<std::uint16_t>((v >> 28) & maske);
      ziel[c + 2] = static_cast<std::uint16_t>((v >> 14) & maske);
      ziel[c + 3] = static_cast<std::uint16_t>(v & maske);
    }
  }
  // Continues after the groups of four, or from the start for 10 and 12 bits. A value begins at
  // most 7 bits into its window, so even 14 bits fit in 32. For 10 bits, value 1 starts at bit 10:
  // byte 1, bit 2, shift 20.
  for (; c < ganz; ++c) {
    const std::uint64_t p = c * b;
    const std::uint8_t* w = zeile.data() + (p >> 3);
    const std::uint32_t wort = std::uint32_t(w[0]) << 24 | std::uint32_t(w[1]) << 16 | std::uint32_t(w[2]) << 8 | w[3];
    ziel[c] = static_cast<std::uint16_t>((wort >> (32 - (p & 7) - b)) & maske);
  }
  for (; c < n; ++c) ziel[c] = static_cast<std::uint16_t>(ReadBitsBigEndian(zeile, c * b, bits));
}

}  // namespace

// Writes a block of bw x bh uncompressed values with its top left cell at (x0, y0). What reaches
// past the right or lower edge of the image is cut off, and cells the block has no bytes for keep
// their value.
void CopyPacked(std::span<const std::uint8_t> block, std::vector<std::uint16_t>& samples, std::int32_t w,
                std::int32_t h, std::int64_t x0, std::int64_t y0, std::int64_t bw, std::int64_t bh, std::int32_t bits,
                bool bigEndian) {
  if (bw <= 0 || bh <= 0 || x0 < 0 || y0 < 0) return;
  // A row wider than any file only ever has its first row inside the block.
  const std::uint64_t zeilenbytes = bw > (std::int64_t{1} << 56) ? std::numeric_limits<std::uint64_t>::max() / 2
                                                                 : (static_cast<std::uint64_t>(bw) * bits + 7) / 8;
  // Columns inside the image: a tile of 64 at x0 = 64 in a row of 100 gives 36. A block that
  // starts beyond the right edge gives 0.
  const std::int64_t spalten = std::min<std::int64_t>(bw, w - std::min<std::int64_t>(x0, w));
  std::uint64_t start = 0;
  // Each row starts on a byte boundary and advances by the full block width, including the columns
  // that were cut off. Five 10-bit values take 7 bytes.
  for (std::int64_t r = 0; r < bh && y0 + r < h; ++r, start += zeilenbytes) {
    if (start >= block.size()) return;
    const std::span<const std::uint8_t> zeile =
        block.subspan(static_cast<std::size_t>(start),
                      static_cast<std::size_t>(std::min<std::uint64_t>(zeilenbytes, block.size() - start)));
    std::uint16_t* ziel =
        samples.data() + static_cast<std::size_t>(y0 + r) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0);
    const auto s = static_cast<std::size_t>(start);
    // Values whose bytes lie wholly inside the block; the rest read as 0 or end the block.
    const std::size_t rest = block.size() - s;
    const auto n = static_cast<std::size_t>(spalten);
    // Only 16-bit values follow the byte order of the file; narrower packed ones are read most
    // significant bit first in either case.
    if (bits == 16) {
      const std::size_t ganz = std::min(n, rest / 2);
      const std::uint8_t* q = block.data() + s;
      if (bigEndian)
        for (std::size_t c = 0; c < ganz; ++c) ziel[c] = static_cast<std::uint16_t>(q[2 * c] << 8 | q[2 * c + 1]);
      else
        for (std::size_t c = 0; c < ganz; ++c) ziel[c] = static_cast<std::uint16_t>(q[2 * c + 1] << 8 | q[2 * c]);
      // A row cut short means that the block is used up, so no later row can have data.
      if (ganz < n) return;
    } else if (bits == 8) {
      const std::size_t ganz = std::min(n, rest);
      std::copy_n(block.data() + s, ganz, ziel);
      if (ganz < n) return;
    } else {
      KopiereBits(zeile, ziel, n, bits);
    }
  }
}

// Decodes a block and copies the part that lies inside both the block and the image. The remaining
// allowance in werte is shared by all blocks of the image and is charged before the decoding, so
// that a costly block is refused at its header.
void CopyLosslessJpeg(std::span<const std::uint8_t> block, std::vector<std::uint16_t>& samples, std::int32_t w,
                      std::int32_t h, std::int64_t x0, std::int64_t y0, std::int64_t bw, std::int64_t bh,
                      std::int64_t& werte) {
  if (const auto f = Rahmen(block)) {
    constexpr std::int64_t seite = std::int64_t{1} << 31;
    const std::int64_t zahl = std::int64_t(f->Width) * f->Height * f->Components;
    // Clamping the sides to 2^31 keeps their product within 64 bits.
    if (zahl > std::clamp<std::int64_t>(bw, 0, seite) * std::clamp<std::int64_t>(bh, 0, seite))
      throw basis::DatenFehler(
          "DNG: ein verlustfrei komprimierter Block haelt mehr Werte, als seine Kachel Zellen hat.");
    if (zahl > werte)
      throw basis::DatenFehler(
          "DNG: die verlustfrei komprimierten Bloecke halten weit mehr Werte, als das Rohbild Zellen hat.");
    werte -= zahl;
  }
  const LosslessJpegImage bild = LosslessJpegDecoder::Decode(block);
  // The components of a row are taken as neighbouring cells: a frame of 64 columns with 2
  // components fills 128 cells.
  const std::int64_t proZeile = std::int64_t(bild.Width) * bild.Components;
  const std::int64_t zeilen = std::min<std::int64_t>(bild.Height, bh);
  // Bounded by the block, the decoded row and the image edge; a frame smaller than its tile leaves
  // the remaining cells at 0.
  const std::int64_t spalten = std::min(std::min(bw, proZeile), w - std::min<std::int64_t>(x0, w));
  for (std::int64_t l = 0; l < zeilen && y0 + l < h; ++l)
    for (std::int64_t j = 0; j < spalten; ++j)
      samples[static_cast<std::size_t>((y0 + l) * w + x0 + j)] =
          (*bild.Samples)[static_cast<std::size_t>(l * proZeile + j)];
}

// Works out the tile or strip layout, checks the block list against it, and only then allocates
// the cells and fills them block by block. Expects w and h to be positive and already bounded by
// the caller.
std::vector<std::uint16_t> ReadSamples(std::span<const std::uint8_t> data, const td::Directory& raw, bool bigEndian,
                                       std::int32_t w, std::int32_t h, std::int32_t bits) {
  if (bits != 8 && bits != 10 && bits != 12 && bits != 14 && bits != 16)
    throw basis::NichtUnterstuetztFehler("DNG: " + std::to_string(bits) + " Bit je Sensorwert werden nicht gelesen.");
  const std::int64_t tw = Erster(data, raw, 322, bigEndian).value_or(0);
  const std::int64_t th = Erster(data, raw, 323, bigEndian).value_or(0);
  // Without usable tile sizes or tile offsets the data are read as strips.
  const bool kacheln = tw > 0 && th > 0 && raw.contains(324);
  // Strips are treated as a single column of blocks as wide as the image; without a row count, one
  // strip spans the full height.
  std::int64_t bw = w, bh = h, quer = 1, noetig;
  if (kacheln) {
    bw = tw, bh = th;
    // An image of 100 x 50 with tiles of 64 x 32 has 2 tiles across and 2 down, so 4 blocks are
    // needed.
    quer = Aufgerundet(w, tw);
    noetig = quer * Aufgerundet(h, th);
  } else {
    const std::int64_t rps = Erster(data, raw, 278, bigEndian).value_or(0);
    if (rps > 0) bh = rps;
    noetig = Aufgerundet(h, bh);
  }
  const std::vector<std::int64_t> offsets = Werte(data, raw, kacheln ? 324 : 273, bigEndian);
  const std::vector<std::int64_t> laengen = Werte(data, raw, kacheln ? 325 : 279, bigEndian);
  // A layout that cannot cover every cell is refused before the cells are allocated.
  if (offsets.empty() || laengen.size() < offsets.size() || static_cast<std::int64_t>(offsets.size()) < noetig)
    throw basis::DatenFehler(Unauffindbar);
  const std::int64_t kompression = Erster(data, raw, 259, bigEndian).value_or(1);
  const bool gepackt = kompression == 1;
  if (!gepackt && kompression != 7 && kompression != 34892)
    throw basis::NichtUnterstuetztFehler("DNG: die Kompression " + std::to_string(kompression) +
                                         " wird nicht gelesen (nur unkomprimiert und verlustfreies JPEG).");
  // The top left cell of block i. Tiles run left to right, then down: with 2 across and tiles of
  // 64 x 32, block 3 lies at (64, 32). It is called for needed blocks only, which start inside the
  // image.
  const auto ort = [&](std::size_t i) {
    const auto n = static_cast<std::int64_t>(i);
    return kacheln ? std::pair{tw * (n % quer), th * (n / quer)} : std::pair{std::int64_t{0}, bh * n};
  };
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    // Subtracting from the file size avoids the overflow that offset plus length could have.
    // Surplus entries are checked here as well, though they are not decoded.
    if (offsets[i] < 0 || laengen[i] < 0 || static_cast<std::uint64_t>(offsets[i]) > data.size() ||
        static_cast<std::uint64_t>(laengen[i]) > data.size() - static_cast<std::uint64_t>(offsets[i]))
      throw basis::DatenFehler("DNG: ein Datenblock liegt ausserhalb der Datei.");
    // The length of a compressed block says nothing about the cells it covers, so the size test
    // below is for uncompressed data.
    if (!gepackt || static_cast<std::int64_t>(i) >= noetig) continue;
    // The last block needs bytes just for its rows inside the image. A needed block starts above
    // the lower edge, so this is at least 1 and can serve as divisor.
    const std::int64_t zeilen = std::min(bh, h - ort(i).second);
    const bool zuBreit = bw > (std::int64_t{1} << 56);
    const std::int64_t zeilenbytes = zuBreit ? 0 : (bw * bits + 7) / 8;
    // Dividing the length avoids an overflowing product. Rows of 100 values at 12 bits take 150
    // bytes, so 10 rows need a length of at least 1500.
    if (zuBreit || zeilenbytes > laengen[i] / zeilen) throw basis::DatenFehler(Unauffindbar);
  }
  // Zero-filled, which is the value of cells that no block reaches.
  std::vector<std::uint16_t> samples(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Edge tiles and strips taller than the image hold values no cell takes, but the decoding
  // stays in proportion to the image: a few bytes of entropy data can declare 64 million
  // samples, and strips or tiles can all point at the same block.
  std::int64_t werte = 4 * std::int64_t{w} * h + (std::int64_t{1} << 22);
  const auto bloecke = static_cast<std::size_t>(noetig);
  for (std::size_t i = 0; i < bloecke; ++i) {
    const auto block = data.subspan(static_cast<std::size_t>(offsets[i]), static_cast<std::size_t>(laengen[i]));
    const auto [x0, y0] = ort(i);
    if (gepackt)
      CopyPacked(block, samples, w, h, x0, y0, bw, bh, bits, bigEndian);
    else
      CopyLosslessJpeg(block, samples, w, h, x0, y0, bw, bh, werte);
  }
  return samples;
}

// Falls back to red, green, green, blue if the tag has fewer than four bytes. Colour codes above 2
// become green, because Develop uses the entries as indices into three gains.
std::array<std::int32_t, 4> ReadPattern(std::span<const std::uint8_t> data, const td::Directory& raw) {
  const std::vector<std::uint8_t> b = td::ReadBytes(data, raw, 33422);
  if (b.size() < 4) return {0, 1, 1, 2};
  std::array<std::int32_t, 4> p{};
  for (std::size_t i = 0; i < 4; ++i) p[i] = b[i] > 2 ? 1 : b[i];
  return p;
}

// Uses the first black and white value for the whole image. Without them black is 0 and white the
// largest sample, 16383 for 14 bits.
std::array<double, 2> ReadLevels(std::span<const std::uint8_t> data, const td::Directory& raw, bool bigEndian,
                                 std::int32_t bits) {
  const std::vector<double> schwarz = Brueche(data, raw, 50714, bigEndian);
  const std::vector<double> weiss = Brueche(data, raw, 50717, bigEndian);
  const double b = schwarz.empty() ? 0.0 : schwarz.front();
  double wl = weiss.empty() ? std::ldexp(1.0, bits) - 1 : weiss.front();
  // Keeps white above black, as the later division needs: 512 for both gives a white level of 513.
  if (b >= wl) wl = b + 1;
  return {b, wl};
}

// Takes the text up to the first zero byte, replaces bytes above 127 by question marks and trims
// white space at both ends. Text with nothing left counts as absent.
std::optional<std::string> ReadAscii(std::span<const std::uint8_t> data, const td::Directory& directory,
                                     std::uint16_t tag) {
  const std::vector<std::uint8_t> b = td::ReadBytes(data, directory, tag);
  std::string t;
  for (std::uint8_t c : b) {
    if (c == 0) break;
    t.push_back(c > 127 ? '?' : static_cast<char>(c));
  }
  const auto leer = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!t.empty() && leer(t.back())) t.pop_back();
  std::size_t a = 0;
  while (a < t.size() && leer(t[a])) ++a;
  t.erase(0, a);
  if (t.empty()) return std::nullopt;
  return t;
}

// Checks the identity, the size and the sample format before the samples are read, so unsuitable
// files fail before the large allocation.
DngRawImage ReadRaw(std::span<const std::uint8_t> data) {
  td::Header kopf;
  if (!td::TryReadHeader(data, kopf)) throw basis::DatenFehler("DNG: kein TIFF-Kopf.");
  const bool big = kopf.BigEndian;
  const td::Directory ifd0 = td::Read(data, kopf.FirstIfdOffset, big, kopf.BigTiff);
  // This tag tells a DNG from an ordinary TIFF file.
  if (!ifd0.contains(50706)) throw basis::DatenFehler("DNG: die Kennung DNGVersion fehlt.");
  const Rohverzeichnis roh = FindRawDirectory(data, ifd0, big, kopf.BigTiff);
  const std::int64_t w = roh.Width, h = roh.Height;
  // The single sides are tested before the product is formed, so it is not computed from arbitrary
  // 64-bit numbers.
  if (w <= 0 || h <= 0 || w > Zellendeckel || h > Zellendeckel || w * h > Zellendeckel)
    throw basis::DatenFehler("DNG: unbrauchbare Rohbildmasse " + std::to_string(w) + "x" + std::to_string(h) + ".");
  const std::int64_t bits64 = Erster(data, roh.Directory, 258, big).value_or(16);
  // A missing count is accepted as one value per cell.
  if (const auto spp = Erster(data, roh.Directory, 277, big); spp && *spp != 1)
    throw basis::NichtUnterstuetztFehler(
        "DNG: nur Rohdaten mit einem Wert je Sensorzelle werden gelesen (kein LinearRaw mit drei Kanaelen).");
  // Tested on the 64-bit value: narrowed first, 2^32 + 8 would turn into a valid 8.
  if (bits64 != 8 && bits64 != 10 && bits64 != 12 && bits64 != 14 && bits64 != 16)
    throw basis::NichtUnterstuetztFehler("DNG: " + std::to_string(bits64) + " Bit je Sensorwert werden nicht gelesen.");
  const auto bits = static_cast<std::int32_t>(bits64);
  DngRawImage r;
  r.Width = static_cast<std::int32_t>(w);
  r.Height = static_cast<std::int32_t>(h);
  r.Samples = std::make_shared<const std::vector<std::uint16_t>>(
      ReadSamples(data, roh.Directory, big, r.Width, r.Height, bits));
  r.Pattern = ReadPattern(data, roh.Directory);
  const auto stufen = ReadLevels(data, roh.Directory, big, bits);
  r.BlackLevel = stufen[0];
  r.WhiteLevel = stufen[1];
  // White balance and colour matrix come from the first directory, not from the raw one. With an
  // unexpected number of values they stay empty, and Develop uses neutral settings.
  if (const std::vector<double> n = Brueche(data, ifd0, 50728, big); n.size() == 3)
    r.AsShotNeutral = std::array<double, 3>{n[0], n[1], n[2]};
  if (const std::vector<double> m = Brueche(data, ifd0, 50721, big); m.size() == 9) {
    std::array<double, 9> a{};
    std::copy(m.begin(), m.end(), a.begin());
    r.ColorMatrix = a;
  }
  r.CameraModel = ReadAscii(data, ifd0, 50708);
  return r;
}

// Scales red and blue so that the neutral colour becomes grey, with green as the reference: (0.5,
// 1, 0.8) gives the gains (2, 1, 1.25). A component that is zero, negative or NaN switches the
// balance off.
std::array<double, 3> WhiteBalanceGain(const std::optional<std::array<double, 3>>& neutral) {
  if (!neutral || !((*neutral)[0] > 0 && (*neutral)[1] > 0 && (*neutral)[2] > 0)) return {1, 1, 1};
  const auto& n = *neutral;
  return {n[1] / n[0], 1, n[1] / n[2]};
}

std::array<double, 3> Weissabgleich(const DngRawImage& raw) { return WhiteBalanceGain(raw.AsShotNeutral); }

// Divides the adjugate by the determinant and returns nothing for a matrix too close to singular.
std::optional<std::array<double, 9>> Invert3x3(const std::array<double, 9>& m) {
  const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
  const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // Negated so that a NaN determinant is refused as well.
  if (!(std::abs(det) >= 1e-9)) return std::nullopt;
  return std::array<double, 9>{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
                               (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
                               (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
}

// Builds the matrix from linear sRGB to camera values and inverts it. Each row is first scaled to
// the sum 1, so (1, 1, 1) maps to itself in both directions and the grey set by the white balance
// stays grey.
std::array<double, 9> CameraToSrgb(const std::optional<std::array<double, 9>>& colorMatrix) {
  if (!colorMatrix) return Einheit;
  const auto& cm = *colorMatrix;
  std::array<double, 9> a{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double s = 0;
      for (int k = 0; k < 3; ++k)
        s += cm[static_cast<std::size_t>(r * 3 + k)] * SrgbNachXyz[static_cast<std::size_t>(k * 3 + c)];
      a[static_cast<std::size_t>(r * 3 + c)] = s;
    }
  for (std::size_t r = 0; r < 3; ++r) {
    const double summe = a[r * 3] + a[r * 3 + 1] + a[r * 3 + 2];
    if (!(std::abs(summe) >= 1e-9)) return Einheit;
    for (std::size_t c = 0; c < 3; ++c) a[r * 3 + c] /= summe;
  }
  return Invert3x3(a).value_or(Einheit);
}

std::array<double, 9> KameraNachSrgb(const DngRawImage& raw) { return CameraToSrgb(raw.ColorMatrix); }

// Clamps to the range 0 to 1 first. The straight part ends at about 0.04045; above it the power
// curve applies, and 0.5 becomes about 0.735.
double SrgbCurve(double linear) {
  const double v = Klemme01(linear);
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

namespace {

// The linear value at which each output byte begins, found once by bisection over doubles on
// the curve itself; counting the thresholds below a value gives the curve's own rounded byte.
// `ab[b]` counts those at or below b / Faecher, so one value meets at most a threshold or two.
struct Kodierer {
  static constexpr int Faecher = 16384;
  std::array<double, 255> schwellen{};
  std::array<std::uint8_t, Faecher + 1> ab{};

  Kodierer() {
    const auto direkt = [](double v) { return std::clamp(std::nearbyint(SrgbCurve(v) * 255), 0.0, 255.0); };
    for (int k = 1; k <= 255; ++k) {
      double lo = 0, hi = 1;
      // Keeps the byte of lo below k and that of hi at k or above. It ends when no double lies
      // between them, so hi is the smallest value that yields byte k.
      for (;;) {
        const double mitte = lo + (hi - lo) / 2;
        if (mitte <= lo || mitte >= hi) break;
        (direkt(mitte) >= k ? hi : lo) = mitte;
      }
      schwellen[static_cast<std::size_t>(k - 1)] = hi;
    }
    // Includes b = Faecher, because an input of exactly 1 lands in that last slot.
    for (std::size_t b = 0; b <= Faecher; ++b)
      ab[b] = static_cast<std::uint8_t>(std::upper_bound(schwellen.begin(), schwellen.end(), double(b) / Faecher) -
                                        schwellen.begin());
  }

  // Starts with the thresholds known to lie at or below the slot's beginning and steps over those
  // up to v. The count, at most 255, is the output byte itself.
  std::uint8_t operator()(double linear) const noexcept {
    const double v = Klemme01(linear);
    // Exact: a power of two times a value in [0, 1].
    std::size_t k = ab[static_cast<std::size_t>(v * Faecher)];
    while (k < schwellen.size() && schwellen[k] <= v) ++k;
    return static_cast<std::uint8_t>(k);
  }
};

// Built on first use and then shared; the language makes this initialisation thread-safe.
const Kodierer& DerKodierer() {
  static const Kodierer k;
  return k;
}

}  // namespace

std::uint8_t Kodiere8(double linear) { return DerKodierer()(linear); }

namespace {

// Inside the plane every 3 x 3 neighbourhood of one cell parity holds the same cells of a
// colour: their offsets in the demosaic's own order, so the sums come out the same.
struct Plan {
  // Nine slots, since a pattern of a single colour matches the whole neighbourhood.
  int n = 0;
  int dr[9]{}, dc[9]{};
};

// The cells a plan averages: row i of `z` at column x + o[i] - 1.
struct Quellen {
  // Eight are enough: the centre cell never belongs to another colour, and its own colour is not
  // averaged.
  const double* z[8];
  std::size_t o[8];
};

// The mean of n cells at x, x + 2, … below `bis`, summed in the plan's order.
template <int N>
void Mittel(const Quellen& q, std::size_t x, std::size_t bis, double* aus) {
  // Steps by two because the pattern repeats with that period. The offset o is 0 to 2, so x must
  // be at least 1 for the index not to wrap below zero.
  for (; x < bis; x += 2, aus += 2) {
    double summe = 0;
    for (int i = 0; i < N; ++i) summe += q.z[i][x + q.o[i] - 1];
    *aus = summe / N;
  }
}

// Picks the loop with a fixed cell count. The default stands for 8, so a count of 0 must be
// handled by the caller.
void Mittel(int n, const Quellen& q, std::size_t x, std::size_t bis, double* aus) {
  switch (n) {
    case 1: return Mittel<1>(q, x, bis, aus);
    case 2: return Mittel<2>(q, x, bis, aus);
    case 3: return Mittel<3>(q, x, bis, aus);
    case 4: return Mittel<4>(q, x, bis, aus);
    case 5: return Mittel<5>(q, x, bis, aus);
    case 6: return Mittel<6>(q, x, bis, aus);
    case 7: return Mittel<7>(q, x, bis, aus);
    default: return Mittel<8>(q, x, bis, aus);
  }
}

}  // namespace

// Streams through the image with three prepared rows at a time. Border cells go through rand,
// which handles missing neighbours; the interior runs over precomputed plans. Both paths end in
// schreibe, which applies the colour matrix and the curve.
RgbaImage Develop(const DngRawImage& raw) {
  if (!raw.Samples) throw basis::ArgumentNullFehler("raw");
  const std::int32_t w = raw.Width, h = raw.Height;
  // The loops below index the samples without further checks, so their number must match the sides
  // exactly.
  if (w <= 0 || h <= 0 || std::int64_t(w) * h > Zellendeckel ||
      raw.Samples->size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    throw basis::ArgumentFehler("Die Masse passen nicht zur Sensorebene.", "raw");
  const std::array<double, 3> gain = Weissabgleich(raw);
  const std::array<double, 9> m = KameraNachSrgb(raw);
  const Kodierer& kodiere = DerKodierer();
  // A span of at least 1 rules out a division by zero for hand-made input.
  const double schwarz = raw.BlackLevel, spanne = std::max(1.0, raw.WhiteLevel - raw.BlackLevel);
  const std::span<const std::int32_t> muster(raw.Pattern);
  const auto uw = static_cast<std::size_t>(w);
  // The demosaic reads three rows: a ring of normalised, balanced rows instead of a whole plane.
  std::vector<double> ring(3 * uw);
  // Three successive rows occupy different slots. Preparing row y + 1 overwrites row y - 2, which
  // is no longer read.
  const auto zeile = [&](std::int32_t r) { return ring.data() + static_cast<std::size_t>(r % 3) * uw; };
  const auto bereite = [&](std::int32_t r) {
    double* z = zeile(r);
    const std::uint16_t* s = raw.Samples->data() + static_cast<std::size_t>(r) * uw;
    // One gain per column parity, so the loop has no lookups.
    for (std::size_t p = 0; p < 2; ++p) {
      const double g = gain[static_cast<std::size_t>(muster[static_cast<std::size_t>(r & 1) * 2 + p])];
      // With black 100, white 1100 and a gain of 1.5, a sample of 600 becomes 0.5 and then 0.75.
      // The second clamp cuts off highlights that the gain lifts above 1.
      for (std::size_t x = p; x < uw; x += 2) z[x] = Klemme01(Klemme01((s[x] - schwarz) / spanne) * g);
    }
  };
  // The first index is row parity times 2 plus column parity. In the default pattern a red cell
  // has four green neighbours beside it and four blue ones at its corners.
  Plan plaene[4][3];
  for (int p = 0; p < 4; ++p)
    for (int k = 0; k < 3; ++k)
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if (muster[static_cast<std::size_t>((((p >> 1) + dr) & 1) * 2 + (((p & 1) + dc) & 1))] == k) {
            Plan& pl = plaene[p][k];
            pl.dr[pl.n] = dr, pl.dc[pl.n] = dc, ++pl.n;
          }
  auto rgba = std::make_shared<std::vector<std::uint8_t>>(uw * static_cast<std::size_t>(h) * 4);
  // Here ziel is the pixel itself. The matrix can give values below 0 or above 1, which the
  // encoder clamps.
  const auto schreibe = [&](std::uint8_t* ziel, const double* kamera) {
    for (std::size_t j = 0; j < 3; ++j)
      ziel[j] = kodiere(m[3 * j] * kamera[0] + m[3 * j + 1] * kamera[1] + m[3 * j + 2] * kamera[2]);
    ziel[3] = 255;
  };
  // The edge cells, whose neighbourhoods leave the plane.
  const auto rand = [&](std::int32_t x, std::int32_t y, std::uint8_t* ziel) {
    const std::int32_t farbe = muster[static_cast<std::size_t>((y & 1) * 2 + (x & 1))];
    double kamera[3];
    // The cell's own colour is its measured value; the other two come from the neighbours.
    for (std::int32_t k = 0; k < 3; ++k)
      kamera[k] = k == farbe ? zeile(y)[x] : BayerDemosaic::Nachbarn(zeile, w, h, muster, x, y, k);
    schreibe(ziel + 4 * static_cast<std::size_t>(x), kamera);
  };
  // Interior cells in runs: per colour and column parity one plan over the run, then the matrix.
  constexpr std::size_t Lauf = 64;
  // Holds one run per colour, with column x at index x - x0.
  double kamera[3][Lauf];
  bereite(0);
  for (std::int32_t y = 0; y < h; ++y) {
    // Prepared one row ahead, because row y reads its successor; the last row has none.
    if (y + 1 < h) bereite(y + 1);
    std::uint8_t* ziel = rgba->data() + static_cast<std::size_t>(y) * uw * 4;
    // The top and bottom rows, and images under three columns wide, have no cell with a complete
    // neighbourhood.
    if (y == 0 || y + 1 == h || w < 3) {
      for (std::int32_t x = 0; x < w; ++x) rand(x, y, ziel);
      continue;
    }
    // Fetched anew for each row, since the rows change their slots in the ring.
    const double* reihen[3] = {zeile(y - 1), zeile(y), zeile(y + 1)};
    // Per column parity and colour: the cells to average, offset by their column; none for the
    // cell's own colour or where the colour is absent, which take the cell's own value.
    Quellen quellen[2][3];
    int anzahl[2][3];
    for (std::size_t p = 0; p < 2; ++p) {
      const std::size_t paritaet = static_cast<std::size_t>(y & 1) * 2 + p;
      for (std::size_t k = 0; k < 3; ++k) {
        const Plan& pl = plaene[paritaet][k];
        const bool eigen = muster[paritaet] == static_cast<std::int32_t>(k) || pl.n == 0;
        anzahl[p][k] = eigen ? 0 : pl.n;
        for (std::size_t i = 0; i < static_cast<std::size_t>(anzahl[p][k]); ++i) {
          quellen[p][k].z[i] = reihen[pl.dr[i] + 1];
          quellen[p][k].o[i] = static_cast<std::size_t>(pl.dc[i] + 1);
        }
      }
    }
    rand(0, y, ziel);
    // Covers columns 1 to w - 2; the two outer ones go through rand. A width of 100 gives the runs
    // 1 to 64 and 65 to 98.
    for (std::size_t x0 = 1; x0 + 1 < uw; x0 += Lauf) {
      const std::size_t x1 = std::min(x0 + Lauf, uw - 1);
      for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t p = 0; p < 2; ++p) {
          // The first column of parity p in the run: from x0 = 65 it is 66 for p = 0 and 65 for p
          // = 1. The two passes fill alternate places of the buffer, so together they leave no
          // gap.
          const std::size_t erste = x0 + ((x0 & 1) != p ? 1 : 0);
          double* aus = kamera[k] + (erste - x0);
          if (anzahl[p][k] == 0)
            for (std::size_t x = erste; x < x1; x += 2, aus += 2) *aus = reihen[1][x];
          else
            Mittel(anzahl[p][k], quellen[p][k], erste, x1, aus);
        }
      for (std::size_t x = x0; x < x1; ++x) {
        const double k3[3] = {kamera[0][x - x0], kamera[1][x - x0], kamera[2][x - x0]};
        schreibe(ziel + 4 * x, k3);
      }
    }
    rand(w - 1, y, ziel);
  }
  return RgbaImage(w, h, std::move(rgba));
}

}  // namespace varnek::imaging::DngReader
