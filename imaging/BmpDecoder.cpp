/*
 * Turns the bytes of a bitmap file into RGBA with the top row first. Decode validates the header,
 * settles masks, colour table and pixel offset, and unpacks run-length data into a buffer laid out
 * like plain stored rows, so that Zeilenwandler handles both kinds alike. The size checks have to
 * come before the row loop, since Zeilenwandler reads its rows without bounds checks. Kaputt
 * reports damaged data, Fremd a variant that is not supported.
 */
#include "imaging/BmpDecoder.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::imaging::BmpDecoder {

namespace {

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

[[noreturn]] void Kaputt(const std::string& nachricht) { throw basis::DatenFehler(nachricht); }
[[noreturn]] void Fremd(const std::string& nachricht) { throw basis::NichtUnterstuetztFehler(nachricht); }

// One mask taken apart once, so a row needs no bit counting.
struct Feld {
  std::uint32_t maske = 0;
  int schiebung = 0, bits = 0;
  std::uint32_t hoechster = 0;  // 2^bits - 1 for narrow fields

  // An empty mask stops here: its shift would be 32, which is undefined for a 32-bit value.
  explicit Feld(std::uint32_t m) : maske(m) {
    if (m == 0) return;
    schiebung = std::countr_zero(m);
    bits = std::popcount(m);
    hoechster = bits < 8 ? (1u << bits) - 1 : 0;
  }
  std::uint8_t Wert(std::uint32_t v) const noexcept {
    if (maske == 0) return 0;
    const std::uint32_t c = (v & maske) >> schiebung;
    if (bits >= 8) return static_cast<std::uint8_t>(c >> (bits - 8));
    // Rounded stretch: 16 in a 5-bit field gives (4080 + 15) / 31 = 132, and the full 31 gives
    // 255.
    const std::uint64_t w = (std::uint64_t{c} * 255 + hoechster / 2) / hoechster;
    // Only a mask with holes can give more than its field holds.
    return w > 255 ? 255 : static_cast<std::uint8_t>(w);
  }
};

// Both sides are kept in 64 bits, so that negating the height and multiplying the two cannot
// overflow.
struct Kopf {
  std::uint32_t groesse = 0;
  std::int64_t breite = 0, hoehe = 0;
  bool vonOben = false;
  std::uint32_t tiefe = 0, kompression = 0, farbenBenutzt = 0;
};

// Stored rows of indices or values to RGBA, one row at a time.
struct Zeilenwandler {
  std::int32_t breite;
  std::uint32_t tiefe;
  const std::array<std::array<std::uint8_t, 4>, 256>& tabelle;
  Feld rot, gruen, blau, alpha;

  void Wandle(const std::uint8_t* z, std::uint8_t* ziel) const {
    const std::int32_t w = breite;
    switch (tiefe) {
      case 1:
        // The leftmost pixel sits in the top bit: x = 9 reads bit 6 of byte 1.
        for (std::int32_t x = 0; x < w; ++x)
          std::memcpy(ziel + 4 * x, tabelle[(z[x >> 3] >> (7 - (x & 7))) & 1].data(), 4);
        break;
      case 4:
        for (std::int32_t x = 0; x < w; ++x)
          std::memcpy(ziel + 4 * x, tabelle[(x & 1) ? z[x >> 1] & 0x0F : z[x >> 1] >> 4].data(), 4);
        break;
      case 8:
        for (std::int32_t x = 0; x < w; ++x) std::memcpy(ziel + 4 * x, tabelle[z[x]].data(), 4);
        break;
      case 24:
        for (std::int32_t x = 0; x < w; ++x, z += 3, ziel += 4) {
          ziel[0] = z[2];
          ziel[1] = z[1];
          ziel[2] = z[0];
          ziel[3] = 255;
        }
        break;
      default:
        for (std::int32_t x = 0; x < w; ++x, ziel += 4) {
          // Only 16 and 32 bits get here, as Decode has refused other depths.
          const std::uint32_t v = tiefe == 16 ? Le16(z + 2 * x) : Le32(z + 4 * x);
          ziel[0] = rot.Wert(v);
          ziel[1] = gruen.Wert(v);
          ziel[2] = blau.Wert(v);
          ziel[3] = alpha.maske != 0 ? alpha.Wert(v) : 255;
        }
    }
  }
};

// RLE8 and RLE4 into one buffer of stored rows; cut-off data simply ends the unpacking.
void PackeAus(std::span<const std::uint8_t> d, std::size_t pos, std::uint32_t tiefe, std::int64_t breite,
              std::int64_t hoehe, std::int64_t schritt, std::vector<std::uint8_t>& puffer) {
  std::int64_t x = 0, y = 0;
  const auto setze = [&](std::uint8_t index) {
    // Pixels outside the bitmap are dropped, but x still moves on, so an overlong run does not
    // wrap into the next row.
    if (x >= 0 && x < breite && y >= 0 && y < hoehe) {
      // At 4 bits two pixels share a byte, so the other nibble has to be kept.
      std::uint8_t& b = puffer[static_cast<std::size_t>(y * schritt + (tiefe == 8 ? x : x / 2))];
      if (tiefe == 8)
        b = index;
      else
        b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (index & 0x0F))
                    : static_cast<std::uint8_t>((b & 0x0F) | index << 4);
    }
    ++x;
  };
  const std::size_t n = d.size();
  while (pos + 1 < n && y < hoehe) {
    const std::uint8_t anzahl = d[pos], wert = d[pos + 1];
    pos += 2;
    if (anzahl > 0) {
      for (int i = 0; i < anzahl; ++i) setze(tiefe == 8 ? wert : (i & 1) ? wert & 0x0F : wert >> 4);
      continue;
    }
    // A count of 0 starts a command: 0 ends the row, 1 the bitmap, 2 moves the position, and 3 or
    // more announces that many literal pixels.
    if (wert == 0) {
      x = 0;
      ++y;
    } else if (wert == 1) {
      return;
    } else if (wert == 2) {
      // pos is at most n here, so the unsigned difference cannot wrap.
      if (n - pos < 2) return;
      x += d[pos];
      y += d[pos + 1];
      pos += 2;
    } else {
      const std::size_t bytes = tiefe == 8 ? wert : (wert + 1u) / 2;
      if (n - pos < bytes) return;
      for (int i = 0; i < wert; ++i)
        setze(tiefe == 8 ? d[pos + i] : (i & 1) ? d[pos + i / 2] & 0x0F : d[pos + i / 2] >> 4);
      // Literals are padded to an even length: 5 pixels at 4 bits take 3 bytes and a pad. If the
      // pad is missing, pos ends beyond n and the loop stops.
      pos += bytes + (bytes & 1);
    }
  }
}

}  // namespace

std::uint8_t ChannelMasks::Extract(std::uint32_t v, std::uint32_t mask) noexcept { return Feld(mask).Wert(v); }

RgbaImage Decode(std::span<const std::uint8_t> d) {
  const std::size_t laenge = d.size();
  // 26 bytes cover the file header and the smallest info header, so the core header fields up to
  // byte 25 are in range.
  if (laenge < 26 || d[0] != 'B' || d[1] != 'M') Kaputt("Kein BMP: die Datei beginnt nicht mit 'BM' oder ist zu kurz.");
  Kopf k;
  k.groesse = Le32(&d[14]);
  // The fields of a Windows header reach byte 33 even when it claims fewer bytes.
  const std::uint64_t noetig = k.groesse == 12 ? 26 : std::max<std::uint64_t>(std::uint64_t{k.groesse} + 14, 34);
  if (k.groesse < 12 || k.groesse > 1024 || laenge < noetig)
    Kaputt("BMP: unbrauchbare Kopfgroesse " + std::to_string(k.groesse) + ".");
  const bool kern = k.groesse == 12;
  if (kern) {
    k.breite = Le16(&d[18]);
    k.hoehe = Le16(&d[20]);
    k.tiefe = Le16(&d[24]);
  } else {
    k.breite = static_cast<std::int32_t>(Le32(&d[18]));
    k.hoehe = static_cast<std::int32_t>(Le32(&d[22]));
    k.tiefe = Le16(&d[28]);
    k.kompression = Le32(&d[30]);
    k.farbenBenutzt = k.groesse >= 36 ? Le32(&d[46]) : 0;
  }
  // Negated, this height would be 2^31, one more than the int32 row count below can hold.
  if (k.hoehe == INT32_MIN) Kaputt("BMP: unbrauchbare Hoehe.");
  if (k.hoehe < 0) {
    k.hoehe = -k.hoehe;
    k.vonOben = true;
  }
  const std::string masse = std::to_string(k.breite) + "x" + std::to_string(k.hoehe);
  if (k.breite <= 0 || k.hoehe <= 0) Kaputt("BMP: unbrauchbare Masse " + masse + ".");
  // Must precede the buffer sizes and the int32 casts below, which rely on a bounded product.
  if (k.breite * k.hoehe > PixelCap) Kaputt("BMP: " + masse + " ueberschreitet den Pixel-Deckel.");
  const std::uint32_t t = k.tiefe;
  if (t != 1 && t != 4 && t != 8 && t != 16 && t != 24 && t != 32)
    Fremd("BMP mit " + std::to_string(t) + " Bit je Bildpunkt wird nicht unterstuetzt.");
  if (k.kompression == 4 || k.kompression == 5) Fremd("BMP mit eingebettetem JPEG/PNG wird nicht unterstuetzt.");
  if (k.kompression > 5) Fremd("BMP-Kompression " + std::to_string(k.kompression) + " wird nicht unterstuetzt.");

  ChannelMasks m;
  // The three masks end at header size + 26; if the file is shorter, the default masks apply
  // without an error.
  if (k.kompression == 3 && k.groesse >= 40 && laenge >= std::uint64_t{k.groesse} + 26) {
    // Short headers have the masks right behind them, at 62 for a size of 48; from 52 bytes on
    // they lie inside the header at 54.
    const std::size_t ab = k.groesse < 52 ? 14 + k.groesse : 54;
    m.Red = Le32(&d[ab]);
    m.Green = Le32(&d[ab + 4]);
    m.Blue = Le32(&d[ab + 8]);
    m.Alpha = k.groesse >= 56 ? Le32(&d[66]) : 0;
  } else if (t == 16) {
    m = {0x7C00, 0x03E0, 0x001F, 0};
  } else {
    m = {0x00FF0000, 0x0000FF00, 0x000000FF, t == 32 ? 0xFF000000u : 0u};
  }

  // Starts as transparent black, which is what an index without a stored entry yields.
  std::array<std::array<std::uint8_t, 4>, 256> tabelle{};
  const std::size_t eintrag = kern ? 3 : 4;
  const std::size_t tabelleAb = 14 + k.groesse;
  if (t <= 8) {
    const std::uint32_t moeglich = 1u << t;
    // A count of 0, or one above the possible number, means a full table.
    const std::uint32_t n = k.farbenBenutzt >= 1 && k.farbenBenutzt <= moeglich ? k.farbenBenutzt : moeglich;
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::size_t p = tabelleAb + i * eintrag;
      if (p + 2 >= laenge) break;
      tabelle[i] = {d[p + 2], d[p + 1], d[p], 255};
    }
  }
  const std::int32_t feldAb = static_cast<std::int32_t>(Le32(&d[10]));
  std::int64_t ab;
  // An offset that points into the headers or past the file is replaced by the end of a full
  // table: 54 + 2 * 4 = 62 for 1 bit and a 40-byte header. Offsets from 2^31 on have turned
  // negative and go the same way.
  if (feldAb >= static_cast<std::int64_t>(tabelleAb) && static_cast<std::uint64_t>(feldAb) < laenge)
    ab = feldAb;
  else
    ab = static_cast<std::int64_t>(tabelleAb) +
         (t <= 8 ? (std::int64_t{1} << t) * static_cast<std::int64_t>(eintrag) : 0);
  // Rows are padded to 32 bits: 2 pixels of 24 bits are 48 bits, and (48 + 31) / 32 * 4 = 8 bytes.
  const std::int64_t schritt = (std::int64_t{t} * k.breite + 31) / 32 * 4;

  std::vector<std::uint8_t> entpackt;
  const std::uint8_t* zeilen;
  if (k.kompression == 1 || k.kompression == 2) {
    if ((k.kompression == 1 && t != 8) || (k.kompression == 2 && t != 4))
      Kaputt("BMP: Kompression " + std::to_string(k.kompression) + " passt nicht zu " + std::to_string(t) +
             " Bit je Bildpunkt.");
    if (static_cast<std::uint64_t>(ab) > laenge) Kaputt("BMP: die Pixeldaten liegen ausserhalb der Datei.");
    // Zero filled, so pixels that the run-length data skips or fails to reach use table entry 0.
    entpackt.assign(static_cast<std::size_t>(schritt * k.hoehe), 0);
    PackeAus(d, static_cast<std::size_t>(ab), t, k.breite, k.hoehe, schritt, entpackt);
    zeilen = entpackt.data();
  } else {
    // Stored rows are read in place, so this check keeps the row loop inside the file; the padding
    // of the last row counts too.
    if (static_cast<std::uint64_t>(schritt * k.hoehe + ab) > laenge)
      Kaputt("BMP: die Pixeldaten sind kuerzer als der Bildkopf angibt.");
    zeilen = d.data() + ab;
  }

  const auto w = static_cast<std::int32_t>(k.breite), h = static_cast<std::int32_t>(k.hoehe);
  auto rgba = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(k.breite * k.hoehe * 4));
  const Zeilenwandler wandler{w, t, tabelle, Feld(m.Red), Feld(m.Green), Feld(m.Blue), Feld(m.Alpha)};
  for (std::int32_t i = 0; i < h; ++i) {
    // A positive height means bottom row first: with h = 2, stored row 0 lands in y = 1.
    const std::int32_t y = k.vonOben ? i : h - 1 - i;
    wandler.Wandle(zeilen + static_cast<std::size_t>(i * schritt), rgba->data() + std::size_t(y) * std::size_t(w) * 4);
  }
  return RgbaImage(w, h, std::move(rgba));
}

}  // namespace varnek::imaging::BmpDecoder
