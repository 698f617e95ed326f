/*
 * Turns an animated PNG into full-canvas frames. DecodeAnimation walks the chunks once, collecting
 * frame controls with their compressed data and the chunks that affect colour. For each frame it
 * then writes a small PNG with SchreibeBlock, has PngDecoder decode it, paints it with Male and
 * stores a copy of the canvas. The canvas carries over from frame to frame, so frames must be
 * handled in file order, and disposal comes after the copy.
 */
#include "imaging/ApngImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "archiv/Crc32.h"
#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "imaging/PngDecoder.h"

namespace varnek::imaging {

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Keeps unsigned file values from turning negative: 0xFFFFFFFF becomes 2147483647.
std::int32_t Saettige(std::uint32_t v) { return v >= 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(v); }

bool IstTyp(const std::uint8_t* p, const char* typ) { return std::memcmp(p, typ, 4) == 0; }

void Be32Schreiben(std::vector<std::uint8_t>& z, std::uint32_t v) {
  z.push_back(static_cast<std::uint8_t>(v >> 24));
  z.push_back(static_cast<std::uint8_t>(v >> 16));
  z.push_back(static_cast<std::uint8_t>(v >> 8));
  z.push_back(static_cast<std::uint8_t>(v));
}

constexpr std::array<std::uint8_t, 8> kSignatur = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// daten is a view into the input file, valid only as long as those bytes are.
struct Kopie {
  char typ[5];
  std::span<const std::uint8_t> daten;
};

}  // namespace

std::string ApngAnimation::Text() const {
  return basis::Textform("ApngAnimation")
      .Feld("Width", Width)
      .Feld("Height", Height)
      .Feld("Frames", Frames)
      .Feld("LoopCount", LoopCount)
      .Ende();
}

// Looks no further than the first IDAT, as acTL has to come before it. An acTL of any length
// counts here, while DecodeAnimation wants at least 8 data bytes.
bool ApngImage::IsAnimated(std::span<const std::uint8_t> bytes) noexcept {
  if (!PngDecoder::IsPng(bytes)) return false;
  std::uint64_t pos = 8;
  // The first test keeps the subtraction from wrapping when a block's length has carried pos past
  // the end. pos is 64 bits wide, so adding a length of 0xFFFFFFFF cannot wrap it either.
  while (pos <= bytes.size() && bytes.size() - pos >= 8) {
    const std::uint8_t* typ = &bytes[pos + 4];
    if (IstTyp(typ, "acTL")) return true;
    if (IstTyp(typ, "IDAT") || IstTyp(typ, "IEND")) return false;
    pos += std::uint64_t{Be32(&bytes[pos])} + 12;
  }
  return false;
}

FrameControl ApngImage::LiesFrameControl(std::span<const std::uint8_t> d) {
  if (d.size() < 26) throw basis::DatenFehler("PNG: fcTL zu kurz.");
  FrameControl f;
  f.Width = Saettige(Be32(&d[4]));
  f.Height = Saettige(Be32(&d[8]));
  f.XOffset = Saettige(Be32(&d[12]));
  f.YOffset = Saettige(Be32(&d[16]));
  const unsigned zaehler = static_cast<unsigned>(d[20] << 8 | d[21]);
  unsigned nenner = static_cast<unsigned>(d[22] << 8 | d[23]);
  // A denominator of 0 stands for 100, so 1/0 is a delay of 10 ms.
  if (nenner == 0) nenner = 100;
  // Ties to even: the default rounding mode.
  f.DelayMilliseconds = static_cast<std::int32_t>(std::nearbyint(zaehler * 1000.0 / nenner));
  f.DisposeOp = d[24];
  f.BlendOp = d[25];
  return f;
}

void ApngImage::SchreibeBlock(std::vector<std::uint8_t>& ziel, const char (&typ)[5],
                              std::span<const std::uint8_t> daten) {
  Be32Schreiben(ziel, static_cast<std::uint32_t>(daten.size()));
  // Taken after the length is written, because the CRC covers type and data but not the length.
  const std::size_t start = ziel.size();
  ziel.insert(ziel.end(), typ, typ + 4);
  ziel.insert(ziel.end(), daten.begin(), daten.end());
  Be32Schreiben(ziel, archiv::Crc32::Compute(std::span<const std::uint8_t>(ziel).subspan(start)));
}

void ApngImage::Male(std::vector<std::uint8_t>& leinwand, std::int32_t breite, std::int32_t hoehe,
                     const RgbaImage& bild, std::int32_t x, std::int32_t y, std::uint8_t blendOp) {
  // Clips the picture to the canvas in 64 bits: an offset saturated at 2147483647 plus a width
  // would overflow 32.
  const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + bild.Width(), breite);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + bild.Height(), hoehe);
  if (x0 >= x1 || y0 >= y1) return;
  const auto quelle = bild.Rgba();
  for (std::int64_t py = y0; py < y1; ++py) {
    // Starts at the first visible source pixel: with x = -2, x0 is 0 and the row begins at source
    // column 2.
    const std::uint8_t* s = quelle.data() + ((py - y) * bild.Width() + (x0 - x)) * 4;
    std::uint8_t* z = leinwand.data() + (py * breite + x0) * 4;
    if (blendOp != 1) {
      std::memcpy(z, s, static_cast<std::size_t>(x1 - x0) * 4);
      continue;
    }
    for (std::int64_t px = x0; px < x1; ++px, s += 4, z += 4) {
      const int as = s[3];
      if (as == 255) {
        std::memcpy(z, s, 4);
        continue;
      }
      if (as == 0) {
        // Where both pixels are fully transparent, leftover colour is wiped, so the result is all
        // zero.
        if (z[3] == 0) std::memset(z, 0, 4);
        continue;
      }
      // Straight alpha: the canvas colour counts with its own alpha, so a half-covered
      // transparent canvas does not darken the frame.
      const double es = as / 255.0, ec = z[3] / 255.0;
      // Cannot be 0, as the source alpha is at least 1 here. Red at alpha 128 over blue at alpha
      // 128: es and ec are 0.502, eo is 0.752, red becomes 170 and blue 85. The alpha below is cut
      // off rather than rounded, 191.7 to 191.
      const double eo = es + ec * (1 - es);
      for (int c = 0; c < 3; ++c) {
        const double wert = (s[c] * es + z[c] * ec * (1 - es)) / eo;
        z[c] = static_cast<std::uint8_t>(std::min(255.0, std::nearbyint(wert)));
      }
      z[3] = static_cast<std::uint8_t>(std::min(255.0, z[3] * (1 - es) + as));
    }
  }
}

// Sets the part of the rectangle that lies on the canvas to transparent black, clipped in 64 bits
// as in Male.
void ApngImage::Loesche(std::vector<std::uint8_t>& leinwand, std::int32_t breite, std::int32_t hoehe, std::int32_t x,
                        std::int32_t y, std::int32_t w, std::int32_t h) {
  const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + w, breite);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + h, hoehe);
  if (x0 >= x1 || y0 >= y1) return;
  for (std::int64_t py = y0; py < y1; ++py)
    std::memset(leinwand.data() + (py * breite + x0) * 4, 0, static_cast<std::size_t>(x1 - x0) * 4);
}

ApngAnimation ApngImage::DecodeAnimation(std::span<const std::uint8_t> bytes, std::int64_t budget) {
  if (!PngDecoder::IsPng(bytes)) throw basis::DatenFehler("Kein PNG (Signatur fehlt).");
  std::span<const std::uint8_t> ihdr;
  bool animiert = false, idatGesehen = false;
  std::int32_t schleifen = 0;
  std::vector<Kopie> kopien;
  std::vector<FrameControl> frames;
  std::optional<FrameControl> aktuell;
  std::uint64_t pos = 8;
  // pos never passes the end, since the check below refuses a block that does not fit with its 12
  // bytes of length, type and CRC. The subtraction therefore cannot wrap.
  while (bytes.size() - pos >= 8) {
    const std::int64_t laenge = Saettige(Be32(&bytes[pos]));
    if (static_cast<std::uint64_t>(laenge) + 12 > bytes.size() - pos)
      throw basis::DatenFehler("PNG-Block liegt ausserhalb der Datei.");
    const std::uint8_t* typ = &bytes[pos + 4];
    const auto daten = bytes.subspan(pos + 8, static_cast<std::size_t>(laenge));
    if (IstTyp(typ, "IHDR")) {
      ihdr = daten;
    } else if (IstTyp(typ, "acTL")) {
      if (daten.size() >= 8) {
        animiert = true;
        schleifen = Saettige(Be32(&daten[4]));
      }
    } else if (IstTyp(typ, "fcTL")) {
      if (daten.size() >= 26) {
        // A new fcTL closes the frame before it; the last one is closed after the loop.
        if (aktuell) frames.push_back(std::move(*aktuell));
        aktuell = LiesFrameControl(daten);
      }
    } else if (IstTyp(typ, "IDAT")) {
      idatGesehen = true;
      // The default image is frame one when its fcTL came first, however many IDATs it spans.
      if (aktuell && frames.empty()) aktuell->Data.insert(aktuell->Data.end(), daten.begin(), daten.end());
    } else if (IstTyp(typ, "fdAT")) {
      // The first 4 bytes are the sequence number, which IDAT does not have. It is dropped
      // unchecked, so data joins in file order.
      if (daten.size() >= 4 && aktuell) aktuell->Data.insert(aktuell->Data.end(), daten.begin() + 4, daten.end());
    } else if (IstTyp(typ, "PLTE") || IstTyp(typ, "tRNS") || IstTyp(typ, "sRGB") || IstTyp(typ, "gAMA") ||
               IstTyp(typ, "cHRM")) {
      // These chunks decide how pixel data turns into colour, so every rebuilt frame stream needs
      // them too.
      Kopie k{};
      std::memcpy(k.typ, typ, 4);
      k.daten = daten;
      kopien.push_back(k);
    } else if (IstTyp(typ, "IEND")) {
      break;
    }
    pos += static_cast<std::uint64_t>(laenge) + 12;
  }
  if (aktuell) frames.push_back(std::move(*aktuell));
  if (ihdr.size() <= 12 || !idatGesehen) throw basis::DatenFehler("PNG ohne Kopf oder ohne Bilddaten.");
  const std::int32_t w = Saettige(Be32(&ihdr[0])), h = Saettige(Be32(&ihdr[4]));
  if (w == 0 || h == 0 || std::int64_t{w} * h > PixelCap)
    throw basis::DatenFehler("PNG: unbrauchbare Masse " + std::to_string(w) + "x" + std::to_string(h) + ".");
  // Frames without data go before the check below, so a file that has only an acTL falls back to
  // the still image, with a loop count of 0.
  std::erase_if(frames, [](const FrameControl& f) { return f.Data.empty(); });

  ApngAnimation ergebnis;
  ergebnis.Width = w;
  ergebnis.Height = h;
  if (!animiert || frames.empty()) {
    ergebnis.Frames.push_back({std::make_shared<const RgbaImage>(PngDecoder::Decode(bytes)), 0});
    return ergebnis;
  }
  ergebnis.LoopCount = schleifen;
  const std::size_t flaeche = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::vector<std::uint8_t> leinwand(flaeche * 4, 0);
  std::vector<std::uint8_t> strom;
  // Only the first 8 bytes, width and height, are rewritten per frame; bit depth, colour type and
  // the rest stay those of the file.
  std::vector<std::uint8_t> kopf(ihdr.begin(), ihdr.end());
  for (const FrameControl& f : frames) {
    const auto schon = static_cast<std::int64_t>(ergebnis.Frames.size());
    // Counts whole canvases, however small the frame's own picture is: at 1000x1000 a budget of
    // 32000000 allows 32 frames.
    if (schon > 0 && (schon + 1) * std::int64_t{w} * h > budget) break;
    strom.assign(kSignatur.begin(), kSignatur.end());
    // A size of 0 is raised to 1 so that the frame stream has a usable header.
    const auto fb = static_cast<std::uint32_t>(std::max(f.Width, 1)),
               fh = static_cast<std::uint32_t>(std::max(f.Height, 1));
    for (int i = 0; i < 4; ++i) {
      kopf[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fb >> (24 - 8 * i));
      kopf[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(fh >> (24 - 8 * i));
    }
    SchreibeBlock(strom, "IHDR", kopf);
    for (const Kopie& k : kopien) {
      char typ[5] = {k.typ[0], k.typ[1], k.typ[2], k.typ[3], 0};
      SchreibeBlock(strom, typ, k.daten);
    }
    SchreibeBlock(strom, "IDAT", f.Data);
    SchreibeBlock(strom, "IEND", {});
    const RgbaImage bild = PngDecoder::Decode(strom);
    std::vector<std::uint8_t> vorher;
    // Saved before painting, as dispose 2 brings back the canvas from before this frame.
    if (f.DisposeOp == 2) vorher = leinwand;
    Male(leinwand, w, h, bild, f.XOffset, f.YOffset, f.BlendOp);
    // Each frame gets its own copy of the canvas, which the following frames go on changing.
    ergebnis.Frames.push_back(
        {std::make_shared<const RgbaImage>(w, h, std::make_shared<std::vector<std::uint8_t>>(leinwand)),
         f.DelayMilliseconds});
    // Runs after the copy, so it shows only in the next frame. The decoded size is used, not the
    // one in fcTL, so a width raised from 0 to 1 is cleared as painted.
    if (f.DisposeOp == 1)
      Loesche(leinwand, w, h, f.XOffset, f.YOffset, bild.Width(), bild.Height());
    else if (f.DisposeOp == 2)
      leinwand = std::move(vorher);
  }
  return ergebnis;
}

}  // namespace varnek::imaging
