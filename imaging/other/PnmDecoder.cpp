/*
 * Turns the Netpbm types P1 to P6 into opaque 8-bit RGBA. Decode reads the header through
 * ReadNumber, checks dimensions and remaining length, and only then allocates and fills the
 * picture in one branch per storage form. A single byte position runs through header and plain
 * samples, and each reader leaves it just behind what it consumed. Malformed or short input ends
 * in a basis::DatenFehler.
 */
#include "imaging/other/PnmDecoder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::imaging::PnmDecoder {

namespace {

[[noreturn]] void KeineZahl() { throw basis::DatenFehler("Netpbm: es wurde eine Zahl erwartet."); }
[[noreturn]] void ZuKurz() { throw basis::DatenFehler("Netpbm: die Bilddaten sind zu kurz."); }

// Skips whitespace and comments running from '#' to the line's end. It may stop at the end of the
// data, so callers must test pos before reading.
void UeberspringeLeeres(std::span<const std::uint8_t> b, std::size_t& pos) {
  while (pos < b.size()) {
    if (IsSpace(b[pos])) {
      ++pos;
    } else if (b[pos] == '#') {
      while (pos < b.size() && b[pos] != '\n') ++pos;
    } else {
      break;
    }
  }
}

bool Ziffer(std::uint8_t b) { return b >= '0' && b <= '9'; }

// Every sample value of 0..maxval (and the rest of 16 bits) to its 8-bit value.
std::vector<std::uint8_t> Skala(std::uint32_t maxval) {
  // All 16-bit values have an entry, so a two-byte sample above maxval needs no range check and
  // simply yields 255.
  std::vector<std::uint8_t> t(65536);
  for (std::uint32_t v = 0; v < t.size(); ++v) t[v] = Scale(v, maxval);
  return t;
}

}  // namespace

// Rounds down and caps at 255: 512 of 1023 gives 127. The product is formed in 64 bits so that it
// cannot overflow. maxval must not be 0, which Decode ensures before calling.
std::uint8_t Scale(std::uint32_t value, std::uint32_t maxval) noexcept {
  const std::uint64_t v = maxval == 255 ? value : std::uint64_t{value} * 255 / maxval;
  return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

std::int32_t ReadNumber(std::span<const std::uint8_t> bytes, std::size_t& position) {
  UeberspringeLeeres(bytes, position);
  if (position >= bytes.size() || !Ziffer(bytes[position])) KeineZahl();
  std::int64_t wert = 0;
  while (position < bytes.size() && Ziffer(bytes[position])) {
    wert = wert * 10 + (bytes[position++] - '0');
    // Tested after each digit, so wert cannot overflow however long the digit run is.
    if (wert > 2147483647) KeineZahl();
  }
  return static_cast<std::int32_t>(wert);
}

RgbaImage Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 'P')
    throw basis::DatenFehler("Kein Netpbm-Bild: die Datei beginnt nicht mit 'P'.");
  const int typ = bytes[1] - '0';
  if (typ < 1 || typ > 6) throw basis::DatenFehler("Netpbm-Typ P" + std::to_string(typ) + " wird nicht unterstuetzt.");
  std::size_t pos = 2;
  const std::int64_t breite = ReadNumber(bytes, pos);
  const std::int64_t hoehe = ReadNumber(bytes, pos);
  const bool bitmap = typ == 1 || typ == 4;
  // Bitmaps have no maximum value in their header; reading one would swallow pixel data.
  const std::int64_t maxval = bitmap ? 1 : ReadNumber(bytes, pos);
  const std::string masse = std::to_string(breite) + "x" + std::to_string(hoehe);
  if (breite <= 0 || hoehe <= 0 || maxval < 1 || maxval > 65535)
    throw basis::DatenFehler("Netpbm: unbrauchbare Kopfangaben " + masse + ", max " + std::to_string(maxval) + ".");
  // Both factors fit in 31 bits, so the 64-bit product cannot overflow.
  if (breite * hoehe > PixelCap) throw basis::DatenFehler("Netpbm: " + masse + " ueberschreitet den Pixel-Deckel.");
  const bool binaer = typ >= 4;
  // Exactly one separator is skipped, since the next byte may be a sample that merely looks like
  // whitespace.
  if (binaer && pos < bytes.size() && IsSpace(bytes[pos])) ++pos;

  const std::uint64_t pixel = static_cast<std::uint64_t>(breite * hoehe);
  const std::uint64_t kanaele = typ == 3 || typ == 6 ? 3 : 1;
  const std::uint64_t proben = pixel * kanaele;
  const std::uint64_t rest = bytes.size() - pos;
  // Checked before the picture is allocated; a shorter file would fail the same way later.
  if (typ == 4) {
    // Rows are padded to whole bytes: width 9 takes 2. With height 3 and 5 bytes left, 5 / 3 = 1
    // is too few.
    if (rest / static_cast<std::uint64_t>(hoehe) < static_cast<std::uint64_t>((breite + 7) / 8)) ZuKurz();
  } else if (binaer) {
    if (rest / (maxval >= 256 ? 2 : 1) < proben) ZuKurz();
  } else if (rest < (typ == 1 ? pixel : 2 * proben - 1)) {
    // Each plain sample needs a digit, and P2 and P3 samples a separator besides.
    KeineZahl();
  }

  // Filling with 255 sets alpha in advance; the branches below write only the three colour bytes.
  auto feld = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(pixel * 4), std::uint8_t{255});
  std::uint8_t* aus = feld->data();
  const std::uint8_t* d = bytes.data();
  switch (typ) {
    case 1:
      for (std::uint64_t i = 0; i < pixel; ++i) {
        // One digit is one pixel, as every Netpbm reader takes it: "10" is black, white.
        UeberspringeLeeres(bytes, pos);
        if (pos >= bytes.size() || !Ziffer(d[pos])) KeineZahl();
        // In bitmaps 0 is white, and any other digit counts as black.
        const std::uint8_t v = d[pos++] == '0' ? 255 : 0;
        aus[4 * i] = aus[4 * i + 1] = aus[4 * i + 2] = v;
      }
      break;
    case 4: {
      const auto zeile = static_cast<std::uint64_t>((breite + 7) / 8);
      for (std::int64_t y = 0; y < hoehe; ++y) {
        const std::uint8_t* q = d + pos + static_cast<std::uint64_t>(y) * zeile;
        std::uint8_t* z = aus + static_cast<std::uint64_t>(y * breite) * 4;
        for (std::int64_t x = 0; x < breite; ++x) {
          // The highest bit is the leftmost pixel: x = 10 reads bit 5 of the row's second byte.
          const std::uint8_t v = (q[x >> 3] >> (7 - (x & 7)) & 1) != 0 ? 0 : 255;
          z[4 * x] = z[4 * x + 1] = z[4 * x + 2] = v;
        }
      }
      break;
    }
    case 2:
    case 3: {
      const auto skala = Skala(static_cast<std::uint32_t>(maxval));
      for (std::uint64_t i = 0; i < pixel; ++i) {
        std::uint8_t* p = aus + 4 * i;
        for (std::uint64_t k = 0; k < kanaele; ++k) {
          const auto v = static_cast<std::uint32_t>(ReadNumber(bytes, pos));
          // ReadNumber can return far more than the table holds, so larger values are set to 255
          // without a lookup.
          p[k] = v > 65535 ? 255 : skala[v];
        }
        if (kanaele == 1) p[1] = p[2] = p[0];
      }
      break;
    }
    default: {
      const std::uint8_t* q = d + pos;
      // Samples are already 8-bit values here, so the table is not built.
      if (maxval == 255) {
        for (std::uint64_t i = 0; i < pixel; ++i, q += kanaele) {
          std::uint8_t* p = aus + 4 * i;
          p[0] = q[0];
          p[1] = q[kanaele == 3 ? 1 : 0];
          p[2] = q[kanaele == 3 ? 2 : 0];
        }
        break;
      }
      const auto skala = Skala(static_cast<std::uint32_t>(maxval));
      const bool zwei = maxval >= 256;
      for (std::uint64_t i = 0; i < pixel; ++i) {
        std::uint8_t* p = aus + 4 * i;
        for (std::uint64_t k = 0; k < kanaele; ++k) {
          std::uint32_t v = *q++;
          // Two-byte samples have the high byte first: 01 02 is 258.
          if (zwei) v = v << 8 | *q++;
          p[k] = skala[v];
        }
        if (kanaele == 1) p[1] = p[2] = p[0];
      }
    }
  }
  return RgbaImage(static_cast<std::int32_t>(breite), static_cast<std::int32_t>(hoehe), std::move(feld));
}

}  // namespace varnek::imaging::PnmDecoder
