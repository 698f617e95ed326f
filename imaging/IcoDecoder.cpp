/*
 * Reads an icon or cursor directory and decodes its entries, skipping those it cannot use.
 * DecodeAll checks the header, cuts out an entry's bytes, asks the Budget whether its claimed area
 * may be attempted, and passes it to the PNG or the DIB path. A DIB gets a BMP file header put in
 * front so that BmpDecoder can read it, and its AND mask is applied afterwards. Decode picks the
 * largest picture from the resulting list.
 */
#include "imaging/IcoDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "basis/Fehler.h"
#include "imaging/BmpDecoder.h"
#include "imaging/PngDecoder.h"

namespace varnek::imaging::IcoDecoder {

namespace {

[[noreturn]] void Kaputt(const std::string& nachricht) { throw basis::DatenFehler(nachricht); }

// Little-endian and without a range check, so callers make sure of the size first.
std::uint32_t ReadU32(std::span<const std::uint8_t> d, std::size_t p) {
  return std::uint32_t{d[p]} | std::uint32_t{d[p + 1]} << 8 | std::uint32_t{d[p + 2]} << 16 |
         std::uint32_t{d[p + 3]} << 24;
}

void WriteU32(std::vector<std::uint8_t>& z, std::size_t p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) z[p + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Be32(std::span<const std::uint8_t> d, std::size_t p) {
  return std::uint32_t{d[p]} << 24 | std::uint32_t{d[p + 1]} << 16 | std::uint32_t{d[p + 2]} << 8 | d[p + 3];
}

bool IstPng(std::span<const std::uint8_t> e) {
  return e.size() > 7 && e[0] == 0x89 && e[1] == 'P' && e[2] == 'N' && e[3] == 'G';
}

struct Dib {
  std::int32_t breite = 0, hoehe = 0;  // height without the mask
  std::uint32_t tiefe = 0;
  std::int64_t palette = 0;
};

Dib LiesDib(std::span<const std::uint8_t> e) {
  if (e.size() < 40) Kaputt("ICO: der Bildkopf ist zu kurz.");
  Dib k;
  k.breite = static_cast<std::int32_t>(ReadU32(e, 4));
  // The stored height covers picture and mask, hence the halving; 1 becomes 0 and is refused, as
  // are negative heights.
  k.hoehe = static_cast<std::int32_t>(ReadU32(e, 8)) / 2;
  k.tiefe = static_cast<std::uint32_t>(e[14] | e[15] << 8);
  if (k.breite <= 0 || k.hoehe <= 0)
    Kaputt("ICO: unbrauchbare Masse " + std::to_string(k.breite) + "x" + std::to_string(k.hoehe) + ".");
  if (k.tiefe <= 8) {
    // A count of 0 stands for the full palette, 16 colours at 4 bits.
    const std::uint32_t benutzt = ReadU32(e, 32);
    k.palette = benutzt != 0 ? std::int64_t{benutzt} : std::int64_t{1} << k.tiefe;
  }
  return k;
}

void ApplyAndMask(std::span<const std::uint8_t> e, const Dib& k, RgbaImage& bild) {
  const std::int64_t w = k.breite, h = k.hoehe;
  const std::int64_t maskenzeile = (w + 31) / 32 * 4;
  // The mask follows header, palette and pixel rows: 5 x 3 at 4 bits with 16 colours gives 40 + 64
  // + 12 = 116. A mask cut short is ignored as a whole.
  const std::int64_t ab = 40 + 4 * k.palette + (w * k.tiefe + 31) / 32 * 4 * h;
  if (static_cast<std::int64_t>(e.size()) < ab + maskenzeile * h) return;
  std::uint8_t* rgba = bild.Feld()->data();
  for (std::int64_t y = 0; y < h; ++y) {
    // Mask rows run bottom-up while the picture is top-down.
    const std::uint8_t* m = e.data() + ab + (h - 1 - y) * maskenzeile;
    std::uint8_t* z = rgba + y * w * 4;
    for (std::int64_t x = 0; x < w; ++x)
      if (m[x >> 3] >> (7 - (x & 7)) & 1) z[4 * x + 3] = 0;
  }
}

RgbaImage DecodeDib(std::span<const std::uint8_t> e) {
  const Dib k = LiesDib(e);
  std::vector<std::uint8_t> bmp(14 + e.size());
  bmp[0] = 'B';
  bmp[1] = 'M';
  WriteU32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
  WriteU32(bmp, 10, static_cast<std::uint32_t>(54 + 4 * k.palette));
  std::memcpy(bmp.data() + 14, e.data(), e.size());
  // The height field lies at 14 + 8 = 22. It gets the halved value, or BmpDecoder would be told of
  // twice the rows.
  WriteU32(bmp, 22, static_cast<std::uint32_t>(k.hoehe));
  RgbaImage bild = BmpDecoder::Decode(bmp);
  if (k.tiefe < 32) ApplyAndMask(e, k, bild);
  return bild;
}

RgbaImage DecodeEntry(std::span<const std::uint8_t> e) { return IstPng(e) ? PngDecoder::Decode(e) : DecodeDib(e); }

}  // namespace

bool Budget::Nimm(std::int64_t pixel) noexcept {
  // The first picture passes whatever its size. A refused one is not counted, so a smaller one
  // after it may still fit.
  if (Begonnen && Versucht + pixel > PixelCap) return false;
  Begonnen = true;
  Versucht += pixel;
  return true;
}

std::int64_t Flaeche(std::span<const std::uint8_t> e) noexcept {
  std::int64_t w = 0, h = 0;
  if (IstPng(e)) {
    if (e.size() < 24) return 0;
    // PNG sizes stop at 2^31 - 1, so the product stays in 64 bits.
    w = std::min<std::int64_t>(Be32(e, 16), INT32_MAX);
    h = std::min<std::int64_t>(Be32(e, 20), INT32_MAX);
  } else {
    if (e.size() < 12) return 0;
    w = static_cast<std::int32_t>(ReadU32(e, 4));
    // Halved as in LiesDib, so the budget counts the picture without its mask.
    h = static_cast<std::int32_t>(ReadU32(e, 8)) / 2;
  }
  return w > 0 && h > 0 ? w * h : 0;
}

std::vector<IconImage> DecodeAll(std::span<const std::uint8_t> d, Budget& budget, bool nurErstes) {
  if (d.size() < 6 || d[0] != 0 || d[1] != 0 || d[3] != 0 || (d[2] != 1 && d[2] != 2))
    Kaputt("Kein ICO/CUR: der Dateikopf passt nicht.");
  const std::size_t anzahl = d[4] | d[5] << 8;
  if (anzahl == 0 || d.size() < 6 + 16 * anzahl) Kaputt("ICO: unbrauchbare Anzahl Bilder.");
  const bool zeiger = d[2] == 2;
  std::vector<IconImage> bilder;
  for (std::size_t i = 0; i < anzahl; ++i) {
    const std::size_t p = 6 + 16 * i;
    // Sizes and offsets of 2^31 or more turn negative here and are skipped; the sum below is taken
    // in 64 bits so that it cannot wrap.
    const auto groesse = static_cast<std::int32_t>(ReadU32(d, p + 8));
    const auto ab = static_cast<std::int32_t>(ReadU32(d, p + 12));
    if (groesse <= 0 || ab < 0 || std::int64_t{ab} + groesse > static_cast<std::int64_t>(d.size())) continue;
    const auto eintrag = d.subspan(static_cast<std::size_t>(ab), static_cast<std::size_t>(groesse));
    // Charged before decoding, so an entry that then fails still uses up budget.
    if (!budget.Nimm(Flaeche(eintrag))) continue;
    IconImage b;
    if (zeiger) {
      b.HotspotX = d[p + 4] | d[p + 5] << 8;
      b.HotspotY = d[p + 6] | d[p + 7] << 8;
    }
    try {
      b.Image = std::make_shared<const RgbaImage>(DecodeEntry(eintrag));
    } catch (const basis::DatenFehler&) {
      continue;
    } catch (const basis::NichtUnterstuetztFehler&) {
      continue;
    }
    bilder.push_back(std::move(b));
    if (nurErstes) break;
  }
  if (bilder.empty()) Kaputt("ICO: kein brauchbares Bild enthalten.");
  return bilder;
}

std::vector<IconImage> DecodeAll(std::span<const std::uint8_t> bytes) {
  Budget budget;
  return DecodeAll(bytes, budget, false);
}

RgbaImage Decode(std::span<const std::uint8_t> bytes) {
  const std::vector<IconImage> alle = DecodeAll(bytes);
  // DecodeAll throws rather than return an empty list, so there is a front element.
  const IconImage* best = &alle.front();
  for (const IconImage& b : alle)
    if (std::int64_t{b.Image->Width()} * b.Image->Height() > std::int64_t{best->Image->Width()} * best->Image->Height())
      best = &b;
  return *best->Image;
}

}  // namespace varnek::imaging::IcoDecoder
