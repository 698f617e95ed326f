/*
 * Decodes a TGA file held in memory into 8-bit RGBA with the top row first. Decode reads the
 * 18-byte header, refuses unusable sizes, types and depths, loads the colour map, and checks that
 * enough data can be there before it allocates the picture. It then picks the pixel loop for the
 * depth, and that loop turns each stored value into a colour through the same reader that
 * ReadPixel offers for single values. The reader checks no bounds, so whoever calls it must have
 * done so.
 */
#include "imaging/other/TgaDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging::TgaDecoder {

namespace {

[[noreturn]] void ZuKurz() { throw basis::DatenFehler("TGA: die Bilddaten sind zu kurz."); }

// Masks to five bits itself, so callers just shift. The division rounds down: 31 gives 255 and 1
// gives 8.
std::uint8_t Fuenf(std::uint32_t v) { return static_cast<std::uint8_t>((v & 31) * 255 / 31); }

Bildpunkt Sechzehn(const std::uint8_t* p, bool mitAlpha) {
  // Low byte first, with red in bits 10 to 14, green in 5 to 9 and blue in 0 to 4: the bytes 0x00,
  // 0x7C are full red.
  const std::uint32_t v = static_cast<std::uint32_t>(p[0] | p[1] << 8);
  return {Fuenf(v >> 10), Fuenf(v >> 5), Fuenf(v), static_cast<std::uint8_t>(!mitAlpha || (v & 0x8000) != 0 ? 255 : 0)};
}

// What a pixel value needs besides its bytes. The palette is a view, so the vector behind it must
// outlive this struct.
struct Art {
  std::int32_t basis;
  std::span<const Bildpunkt> palette;
  bool alpha16;
};

// The depth is a template argument, so the choice of layout costs nothing per pixel. Reads (Tiefe
// + 7) / 8 bytes at p.
template <int Tiefe>
inline Bildpunkt Lies(const std::uint8_t* p, const Art& art) {
  if constexpr (Tiefe == 8) {
    // An index past the map, or any index without a map, gives opaque black.
    if (art.basis == 1) return p[0] < art.palette.size() ? art.palette[p[0]] : Bildpunkt{0, 0, 0, 255};
    return {p[0], p[0], p[0], 255};
  } else if constexpr (Tiefe == 16) {
    // Grey files of 16 bits hold grey and alpha, one byte each, as the common writers make them.
    if (art.basis == 3) return {p[0], p[0], p[0], p[1]};
    return Sechzehn(p, art.alpha16);
  } else if constexpr (Tiefe == 15) {
    return Sechzehn(p, false);
  } else if constexpr (Tiefe == 24) {
    return {p[2], p[1], p[0], 255};
  } else {
    return {p[2], p[1], p[0], p[3]};
  }
}

inline void Setze(std::uint8_t* ziel, const Bildpunkt& b) { std::memcpy(ziel, b.data(), 4); }

// Rows in file order; a run-length packet may run on into the next row.
template <int Tiefe>
void Pixel(std::span<const std::uint8_t> bytes, std::uint64_t pos, std::int64_t breite, std::int64_t hoehe, bool rle,
           bool obenZuerst, const Art& art, std::uint8_t* aus) {
  constexpr std::uint64_t n = (Tiefe + 7) / 8;
  const std::uint8_t* d = bytes.data();
  const std::uint64_t groesse = bytes.size();
  // These three live outside the row loop, so a packet cut by a row end goes on in the next row
  // with its count and colour.
  std::uint64_t rest = 0;
  bool lauf = false;
  Bildpunkt wert{};
  for (std::int64_t y = 0; y < hoehe; ++y) {
    // Bottom-up files fill the picture from its last row: with 3 rows, file row 0 goes to row 2.
    std::uint8_t* zeile = aus + static_cast<std::size_t>((obenZuerst ? y : hoehe - 1 - y) * breite * 4);
    if (!rle) {
      // Needs no check here, as Decode has made sure that all uncompressed pixels are present.
      for (std::int64_t x = 0; x < breite; ++x, pos += n) Setze(zeile + x * 4, Lies<Tiefe>(d + pos, art));
      continue;
    }
    std::int64_t x = 0;
    while (x < breite) {
      if (rest == 0) {
        if (pos >= groesse) ZuKurz();
        const std::uint8_t kopf = d[pos++];
        // The low seven bits hold the count less one: 0x83 is a run of 4, 0x03 four separate
        // pixels.
        rest = (kopf & 0x7Fu) + 1;
        lauf = (kopf & 0x80) != 0;
        if (lauf) {
          // pos never exceeds groesse here, so the unsigned difference cannot wrap.
          if (groesse - pos < n) ZuKurz();
          wert = Lies<Tiefe>(d + pos, art);
          pos += n;
        }
      }
      const std::int64_t m = std::min<std::int64_t>(static_cast<std::int64_t>(rest), breite - x);
      std::uint8_t* z = zeile + x * 4;
      if (lauf) {
        for (std::int64_t k = 0; k < m; ++k) Setze(z + k * 4, wert);
      } else {
        // Checks just the pixels that fall in this row; what a last packet holds beyond the
        // picture may be missing.
        if ((groesse - pos) / n < static_cast<std::uint64_t>(m)) ZuKurz();
        for (std::int64_t k = 0; k < m; ++k, pos += n) Setze(z + k * 4, Lies<Tiefe>(d + pos, art));
      }
      x += m;
      rest -= static_cast<std::uint64_t>(m);
    }
  }
}

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t i) {
  return static_cast<std::uint32_t>(b[i] | b[i + 1] << 8);
}

}  // namespace

Bildpunkt ReadPixel(std::span<const std::uint8_t> bytes, std::size_t position, std::int32_t depth,
                    std::int32_t baseType, std::span<const Bildpunkt> palette, std::int32_t attributBits) {
  const Art art{baseType, palette, attributBits != 0};
  const std::uint8_t* p = bytes.data() + position;
  switch (depth) {
    case 8: return Lies<8>(p, art);
    case 15: return Lies<15>(p, art);
    case 16: return Lies<16>(p, art);
    case 24: return Lies<24>(p, art);
    default: return Lies<32>(p, art);
  }
}

RgbaImage Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 18) throw basis::DatenFehler("Kein TGA: die Datei ist kuerzer als der Kopf.");
  const std::uint32_t idLaenge = bytes[0];
  const std::uint32_t kartenTyp = bytes[1];
  const std::uint32_t typ = bytes[2];
  const std::uint32_t ersterEintrag = U16(bytes, 3);
  const std::uint32_t kartenLaenge = U16(bytes, 5);
  const std::uint32_t eintragBits = bytes[7];
  const std::int64_t breite = U16(bytes, 12);
  const std::int64_t hoehe = U16(bytes, 14);
  const std::int32_t tiefe = bytes[16];
  const std::uint32_t beschreibung = bytes[17];
  const std::string masse = std::to_string(breite) + "x" + std::to_string(hoehe);
  if (breite == 0 || hoehe == 0) throw basis::DatenFehler("TGA: unbrauchbare Masse " + masse + ".");
  if (breite * hoehe > PixelCap) throw basis::DatenFehler("TGA: " + masse + " ueberschreitet den Pixel-Deckel.");
  if (typ != 1 && typ != 2 && typ != 3 && typ != 9 && typ != 10 && typ != 11)
    throw basis::DatenFehler("TGA-Bildtyp " + std::to_string(typ) + " wird nicht unterstuetzt.");
  if (tiefe != 8 && tiefe != 15 && tiefe != 16 && tiefe != 24 && tiefe != 32)
    throw basis::NichtUnterstuetztFehler("TGA mit " + std::to_string(tiefe) +
                                         " Bit je Bildpunkt wird nicht unterstuetzt.");
  // Drops the run-length bit: 9, 10 and 11 become 1, 2 and 3.
  const auto basisTyp = static_cast<std::int32_t>(typ & 7);
  const bool rle = typ >= 9;
  // Most 16-bit writers leave bit 15 at 0 and say so with 0 attribute bits.
  const std::int32_t attributBits = static_cast<std::int32_t>(beschreibung & 0x0F);
  std::uint64_t pos = 18 + idLaenge;

  std::vector<Bildpunkt> palette;
  if (kartenTyp == 1) {
    // Sized from index 0, so pixel indices need no offset. With first index 2 and 3 entries there
    // are 5 slots, and those not filled stay transparent black.
    palette.assign(ersterEintrag + kartenLaenge, Bildpunkt{0, 0, 0, 0});
    const std::uint64_t m = (eintragBits + 7) / 8;
    for (std::uint32_t i = 0; m > 0 && i < kartenLaenge; ++i) {
      const std::uint64_t stelle = pos + m * i;
      if (stelle + m > bytes.size()) break;
      const std::uint8_t* p = bytes.data() + stelle;
      Bildpunkt& e = palette[ersterEintrag + i];
      if (eintragBits > 16)
        e = {p[2], p[1], p[0], m >= 4 ? p[3] : std::uint8_t{255}};
      else if (eintragBits >= 15)
        e = Sechzehn(p, eintragBits == 16 && attributBits != 0);
      else
        e = {p[0], p[0], p[0], 255};
    }
    // Moves past the whole promised map even if the file ended inside it, so pos may now lie
    // beyond the end; the check below allows for that.
    pos += m * kartenLaenge;
  }

  // Checked before the picture is allocated: the data that even the best case needs, one packet
  // per 128 pixels when run-length encoded. A shorter file would fail the same way later.
  {
    const std::uint64_t n = (static_cast<std::uint64_t>(tiefe) + 7) / 8;
    const auto anzahl = static_cast<std::uint64_t>(breite * hoehe);
    const std::uint64_t rest = pos > bytes.size() ? 0 : bytes.size() - pos;
    // 300 run-length pixels of 24 bits need at least 3 packets of 4 bytes. This is a lower bound,
    // so Pixel still checks every packet.
    if (rle ? rest / (n + 1) < (anzahl + 127) / 128 : rest / n < anzahl) ZuKurz();
  }
  auto feld = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(breite * hoehe * 4));
  // Views the local palette, which lives until the pixel loop is done.
  const Art art{basisTyp, palette, attributBits != 0};
  const bool oben = (beschreibung & 0x20) != 0;
  std::uint8_t* aus = feld->data();
  switch (tiefe) {
    case 8: Pixel<8>(bytes, pos, breite, hoehe, rle, oben, art, aus); break;
    case 15: Pixel<15>(bytes, pos, breite, hoehe, rle, oben, art, aus); break;
    case 16: Pixel<16>(bytes, pos, breite, hoehe, rle, oben, art, aus); break;
    case 24: Pixel<24>(bytes, pos, breite, hoehe, rle, oben, art, aus); break;
    // Just 32 gets here, as other depths were refused above.
    default: Pixel<32>(bytes, pos, breite, hoehe, rle, oben, art, aus); break;
  }
  return RgbaImage(static_cast<std::int32_t>(breite), static_cast<std::int32_t>(hoehe), std::move(feld));
}

}  // namespace varnek::imaging::TgaDecoder
