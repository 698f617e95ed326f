/*
 * Turns a PNG file into packed colours in three stages. The chunk walk takes size and colour type
 * from IHDR and joins the IDAT payloads, since the compressed stream may be split between chunks
 * at any byte. The joined stream is inflated into rows that each lead with a filter byte. Each row
 * is then unfiltered against the row above, so rows must be worked from the top down. `breite` and
 * `hoehe` may already be changed when false comes back.
 */
#pragma once
// Tests only: reads the PNGs that outside tools (hb-view, pango-view) write, to set them beside
// our own pictures. Posix tests only: needs zlib.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace varnek::basis::test {

// A PNG of 8 bits per sample, not interlaced, as 0xRRGGBB over white; false when unreadable.
inline bool LiesPng(const std::string& pfad, int& breite, int& hoehe, std::vector<std::uint32_t>& pixel) {
  std::ifstream ein(pfad, std::ios::binary);
  const std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  if (d.size() < 8) return false;
  const auto be32 = [&](std::size_t i) {
    return (std::uint32_t(d[i]) << 24) | (std::uint32_t(d[i + 1]) << 16) | (std::uint32_t(d[i + 2]) << 8) | d[i + 3];
  };
  std::vector<std::uint8_t> idat;
  int farbtyp = -1;
  for (std::size_t i = 8; i + 8 <= d.size();) {
    const std::uint32_t n = be32(i);
    const std::string typ(reinterpret_cast<const char*>(&d[i + 4]), 4);
    if (i + 12 + n > d.size()) return false;
    if (typ == "IHDR") {
      breite = int(be32(i + 8));
      hoehe = int(be32(i + 12));
      if (d[i + 16] != 8 || d[i + 20] != 0) return false;
      farbtyp = d[i + 17];
    } else if (typ == "IDAT") {
      idat.insert(idat.end(), d.begin() + long(i + 8), d.begin() + long(i + 8 + n));
    }
    // `n` counts the payload alone; the other 12 bytes are length, type and checksum, four each.
    i += 12 + n;
  }
  // Bytes per pixel: grey 1, RGB 3, grey with alpha 2, RGBA 4. Palette pictures (type 3) give 0
  // and are refused, as is a file without IHDR.
  const int bpp = farbtyp == 0 ? 1 : farbtyp == 2 ? 3 : farbtyp == 4 ? 2 : farbtyp == 6 ? 4 : 0;
  if (!bpp || breite <= 0 || hoehe <= 0 || breite > 8000 || hoehe > 8000) return false;
  const std::size_t zeile = std::size_t(breite) * bpp;
  std::vector<std::uint8_t> roh((zeile + 1) * std::size_t(hoehe));
  uLongf laenge = roh.size();
  // `laenge` goes in as the room and comes back as the bytes written, so a stream too short for
  // the picture fails too.
  if (uncompress(roh.data(), &laenge, idat.data(), idat.size()) != Z_OK || laenge != roh.size()) return false;
  std::vector<std::uint8_t> vorige(zeile, 0), jetzt(zeile);
  pixel.assign(std::size_t(breite) * std::size_t(hoehe), 0xFFFFFF);
  for (int y = 0; y < hoehe; ++y) {
    const std::uint8_t* z = &roh[std::size_t(y) * (zeile + 1)];
    for (std::size_t x = 0; x < zeile; ++x) {
      const int a = x >= std::size_t(bpp) ? jetzt[x - bpp] : 0, b = vorige[x],
                c = x >= std::size_t(bpp) ? vorige[x - bpp] : 0;
      int v = z[1 + x];
      switch (z[0]) {
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: {
          // Paeth: the neighbour closest to a + b - c wins, and ties go to a, then b; another
          // order would decode wrong colours.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: break;
      }
      jetzt[x] = std::uint8_t(v);
    }
    for (int x = 0; x < breite; ++x) {
      const std::uint8_t* q = &jetzt[std::size_t(x) * bpp];
      int r = q[0], g = q[0], bl = q[0], al = 255;
      if (bpp >= 3) g = q[1], bl = q[2];
      if (bpp == 2) al = q[1];
      if (bpp == 4) al = q[3];
      // Black at alpha 128 gives (0 + 255 * 127) / 255 = 127.
      const auto mische = [&](int k) { return (k * al + 255 * (255 - al)) / 255; };
      pixel[std::size_t(y) * breite + x] =
          (std::uint32_t(mische(r)) << 16) | (std::uint32_t(mische(g)) << 8) | mische(bl);
    }
    // The old row left in `jetzt` needs no clearing: each byte is overwritten before it is read as
    // a left neighbour.
    std::swap(vorige, jetzt);
  }
  return true;
}

}  // namespace varnek::basis::test
