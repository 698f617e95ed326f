/*
 * Decodes GIF bytes either to the first image alone (Decode) or to a series of full canvases
 * (DecodeAnimation). Both walk the blocks with one cursor, pos, which the helpers take by
 * reference and leave behind what they consumed. A graphic control is held in a Steuerung until
 * the next image uses it. DecodeImage expands an image to palette indices through Lzw, and JeZeile
 * then maps decoded rows to image rows for colouring. Damage ends in Kaputt, which throws
 * DatenFehler.
 */
#include "imaging/GifDecoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging::GifDecoder {

namespace {

// [[noreturn]] lets functions end in this call without a return value, as Decode does.
[[noreturn]] void Kaputt(const std::string& nachricht) { throw basis::DatenFehler(nachricht); }

// Low byte first: 0x2C 0x01 is 44 + 256 = 300. The caller must have checked that p + 1 is inside
// d.
std::int32_t Le16(std::span<const std::uint8_t> d, std::size_t p) { return d[p] | d[p + 1] << 8; }

// Values of a graphic control extension, for the next image only.
struct Steuerung {
  // -1 stands for no transparent colour and can never equal an index, which is 0 to 255.
  std::int32_t transparent = -1;
  std::int32_t delay = 0;
  std::int32_t disposal = 0;
};

struct Kopf {
  std::int32_t breite = 0, hoehe = 0;
  // Points into the input bytes, which must outlive it.
  std::span<const std::uint8_t> tabelle;  // empty: no global table
  std::size_t pos = 0;
};

std::span<const std::uint8_t> ReadColorTable(std::span<const std::uint8_t> d, std::size_t& pos, std::uint8_t flags) {
  // The low three bits give 2 << n entries of 3 bytes: 0 means 2 entries, 7 means 256 entries or
  // 768 bytes.
  const std::size_t bytes = 3 * (std::size_t{2} << (flags & 7));
  if (d.size() - pos < bytes) Kaputt("GIF-Farbtabelle abgeschnitten.");
  const auto t = d.subspan(pos, bytes);
  pos += bytes;
  return t;
}

Kopf LiesKopf(std::span<const std::uint8_t> d) {
  // 6 bytes of signature and 7 of screen descriptor. The length is tested first because memcmp and
  // the fixed positions below rely on it.
  if (d.size() < 13 || (std::memcmp(d.data(), "GIF87a", 6) != 0 && std::memcmp(d.data(), "GIF89a", 6) != 0))
    Kaputt("Kein GIF (Signatur fehlt).");
  Kopf k;
  k.breite = Le16(d, 6);
  k.hoehe = Le16(d, 8);
  k.pos = 13;
  if (d[10] & 0x80) k.tabelle = ReadColorTable(d, k.pos, d[10]);
  return k;
}

// pos stands on the first size byte; afterwards behind the terminator.
void SkipSubBlocks(std::span<const std::uint8_t> d, std::size_t& pos) {
  for (;;) {
    if (pos >= d.size()) Kaputt("GIF-Sub-Bloecke abgeschnitten.");
    const std::size_t n = d[pos++];
    if (n == 0) return;
    if (d.size() - pos < n) Kaputt("GIF-Sub-Block abgeschnitten.");
    pos += n;
  }
}

Steuerung ReadGraphicControlFull(std::span<const std::uint8_t> d, std::size_t& pos) {
  // Size byte 4, flags, two delay bytes, transparent index and terminator make the 6 bytes.
  if (d.size() - pos < 6 || d[pos] != 4) Kaputt("GIF Graphic Control Extension beschaedigt.");
  Steuerung s;
  const std::uint8_t flags = d[pos + 1];
  // The file counts hundredths of a second; times 10 makes milliseconds, so 7 becomes 70.
  s.delay = Le16(d, pos + 2) * 10;
  if (flags & 1) s.transparent = d[pos + 4];
  // Bits 2 to 4. Flags 0x0D, for example, mean a transparent index (bit 0) and disposal 3.
  s.disposal = (flags >> 2) & 7;
  pos += 6;
  return s;
}

void ReadApplicationExtension(std::span<const std::uint8_t> d, std::size_t& pos, GifAnimation& a) {
  const std::size_t anfang = pos;
  // Run first for two reasons: pos moves on whatever the application is, and the positions read
  // below are then known to exist.
  SkipSubBlocks(d, pos);
  // 17 bytes are 1 + 11 for the name block, 1 + 3 for the loop block and 1 terminator. An
  // extension that does not match is passed over without error.
  if (d[anfang] == 11 && std::memcmp(&d[anfang + 1], "NETSCAPE2.0", 11) == 0 && pos - anfang >= 17 &&
      d[anfang + 12] == 3 && d[anfang + 13] == 1) {
    a.LoopCount = Le16(d, anfang + 14);
    // Tells a stored count of 0 from no extension at all, where LoopCount is 0 as well.
    a.HasLoopExtension = true;
  }
}

// Bytes of the image data sub-blocks one after another, read where they lie.
class Unterbloecke {
public:
  Unterbloecke(std::span<const std::uint8_t> d, std::size_t pos) : d_(d), pos_(pos) {}
  bool Naechstes(std::uint8_t& b) {
    // rest_ counts the bytes left in the current sub-block. The terminator is not consumed, so
    // further calls keep returning false. Within a block there is no bounds check; DecodeImage has
    // walked the sub-blocks beforehand.
    if (rest_ == 0) {
      if (pos_ >= d_.size() || d_[pos_] == 0) return false;
      rest_ = d_[pos_++];
    }
    --rest_;
    b = d_[pos_++];
    return true;
  }

private:
  std::span<const std::uint8_t> d_;
  std::size_t pos_;
  std::size_t rest_ = 0;
};

class Zusammenhaengend {
public:
  // Offers the same Naechstes as Unterbloecke, so that Lzw can also read a stream without
  // sub-blocks.
  explicit Zusammenhaengend(std::span<const std::uint8_t> d) : d_(d) {}
  bool Naechstes(std::uint8_t& b) {
    if (pos_ >= d_.size()) return false;
    b = d_[pos_++];
    return true;
  }

private:
  std::span<const std::uint8_t> d_;
  std::size_t pos_ = 0;
};

template <typename Quelle>
void Lzw(Quelle quelle, std::int32_t m, std::size_t n, std::uint8_t* aus) {
  constexpr std::int32_t kVoll = 4096;
  // An entry is the code of its prefix plus one last byte. Its length and first byte are stored
  // too, so neither needs a walk along the chain.
  std::array<std::uint16_t, kVoll> prefix, laenge;
  std::array<std::uint8_t, kVoll> letztes, erstes;
  // For m = 2 the codes 0 to 3 are roots, 4 is clear, 5 is the end, 6 is the first free one, and
  // reading starts with 3 bits.
  const std::int32_t clear = 1 << m, ende = clear + 1;
  for (std::int32_t i = 0; i < clear; ++i) {
    prefix[i] = 0;
    laenge[i] = 1;
    letztes[i] = erstes[i] = static_cast<std::uint8_t>(i);
  }
  std::int32_t breite = m + 1, frei = clear + 2, vorher = -1;
  std::uint64_t bits = 0;
  std::int32_t bitzahl = 0;
  std::size_t pos = 0;
  // Writes the string of code, cut where the n indices are full.
  const auto schreibe = [&](std::int32_t code) {
    const std::size_t l = laenge[code];
    if (l > kVoll) Kaputt("GIF-LZW: beschaedigte Woerterbuchkette.");
    const std::size_t k = std::min(l, n - pos);
    // The chain runs from the last byte to the first, so output is filled backwards. If 3 places
    // are left for a string of 5, two links are skipped and the first 3 bytes are written.
    for (std::size_t s = k; s < l; ++s) code = prefix[code];
    for (std::size_t j = k; j-- > 0;) {
      aus[pos + j] = letztes[code];
      code = prefix[code];
    }
    pos += k;
  };
  while (pos < n) {
    while (bitzahl < breite) {
      std::uint8_t b;
      if (!quelle.Naechstes(b)) goto zuEnde;
      // Codes are packed from the low bit up, so a new byte goes above the bits still waiting.
      // With m = 2, 0x8C yields 4 (clear), then 1, and leaves two bits for the next code.
      bits |= std::uint64_t{b} << bitzahl;
      bitzahl += 8;
    }
    {
      const auto code = static_cast<std::int32_t>(bits & ((1u << breite) - 1));
      bits >>= breite;
      bitzahl -= breite;
      // Old entries need no wiping: with frei set back they are out of reach until overwritten.
      if (code == clear) {
        breite = m + 1;
        frei = clear + 2;
        vorher = -1;
        continue;
      }
      if (code == ende) break;
      // The first code after a clear has no predecessor, so it must be a root and adds no entry.
      if (vorher < 0) {
        if (code >= clear) Kaputt("GIF-LZW: ungueltiger erster Code.");
        aus[pos++] = static_cast<std::uint8_t>(code);
        vorher = code;
        continue;
      }
      std::uint8_t anfang;
      if (code < frei) {
        schreibe(code);
        anfang = erstes[code];
      } else if (code == frei) {
        // The code names the entry about to be made: the previous string plus its own first byte.
        // With m = 2, clear, 1, 6 gives 1 and then 1 1.
        schreibe(vorher);
        anfang = erstes[vorher];
        if (pos < n) aus[pos++] = anfang;
      } else {
        Kaputt("GIF-LZW: Code ausserhalb des Woerterbuchs.");
      }
      // A full dictionary stays as it is, and codes remain 12 bits wide until the next clear.
      if (frei < kVoll) {
        prefix[frei] = static_cast<std::uint16_t>(vorher);
        letztes[frei] = anfang;
        erstes[frei] = erstes[vorher];
        laenge[frei] = static_cast<std::uint16_t>(laenge[vorher] + 1);
        ++frei;
        // Widens as soon as the next free code needs another bit: when frei reaches 8, from 3 to 4
        // bits.
        if (frei == 1 << breite && breite < 12) ++breite;
      }
      vorher = code;
    }
  }
// The loop ends on the end code, on exhausted data or on full output. Only missing indices are an
// error, so a stream without an end code passes if it filled all n.
zuEnde:
  if (pos < n) Kaputt("GIF-Bilddaten zu kurz (LZW-Strom liefert zu wenige Pixel).");
}

struct Bild {
  std::int32_t links = 0, oben = 0, breite = 0, hoehe = 0;
  bool interlace = false;
  std::span<const std::uint8_t> tabelle;
};

// pos stands behind the separator; afterwards behind the image's last sub-block.
Bild DecodeImage(std::span<const std::uint8_t> d, std::size_t& pos, std::span<const std::uint8_t> global,
                 std::vector<std::uint8_t>& indizes) {
  if (d.size() - pos < 9) Kaputt("GIF Image Descriptor abgeschnitten.");
  Bild b;
  b.links = Le16(d, pos);
  b.oben = Le16(d, pos + 2);
  b.breite = Le16(d, pos + 4);
  b.hoehe = Le16(d, pos + 6);
  const std::uint8_t flags = d[pos + 8];
  pos += 9;
  if (b.breite == 0 || b.hoehe == 0) Kaputt("GIF-Bild mit Groesse 0.");
  // Multiplied in 64 bits, as 65535 x 65535 does not fit in 32. The limit is tested before the
  // index buffer is sized.
  const std::int64_t n = std::int64_t{b.breite} * b.hoehe;
  if (n > PixelCap)
    Kaputt("GIF ist zu gross: " + std::to_string(b.breite) + "x" + std::to_string(b.hoehe) +
           " ueberschreitet die Grenze von " + std::to_string(PixelCap) + " Pixeln.");
  // A local table takes precedence over the global one for this image.
  b.tabelle = flags & 0x80 ? ReadColorTable(d, pos, flags) : global;
  if (b.tabelle.empty())
    throw basis::NichtUnterstuetztFehler("GIF ohne Farbtabelle (weder global noch lokal) wird nicht unterstuetzt.");
  b.interlace = (flags & 0x40) != 0;
  if (pos >= d.size()) Kaputt("GIF-Bilddaten fehlen.");
  const std::int32_t m = d[pos++];
  if (m < 2 || m > 8) Kaputt("Ungueltige GIF-LZW-Mindestcodebreite " + std::to_string(m) + ".");
  // The sub-blocks are checked whole before the stream is read from them in place.
  const std::size_t daten = pos;
  for (;;) {
    if (pos >= d.size()) Kaputt("GIF-Bild-Sub-Bloecke abgeschnitten.");
    const std::size_t l = d[pos++];
    if (l == 0) break;
    if (d.size() - pos < l) Kaputt("GIF-Bild-Sub-Block abgeschnitten.");
    pos += l;
  }
  // The buffer belongs to the caller and is reused from frame to frame; Lzw overwrites all n
  // entries or throws.
  indizes.resize(static_cast<std::size_t>(n));
  Lzw(Unterbloecke(d, daten), m, indizes.size(), indizes.data());
  return b;
}

// The image row that decoded row k fills.
template <typename F>
void JeZeile(const Bild& b, F&& f) {
  if (!b.interlace) {
    for (std::int32_t k = 0; k < b.hoehe; ++k) f(k, k);
    return;
  }
  // For height 10 the passes fill rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9; decoded row 3
  // thus lands in image row 2.
  static constexpr std::int32_t start[] = {0, 4, 2, 1}, schritt[] = {8, 8, 4, 2};
  std::int32_t k = 0;
  for (int p = 0; p < 4; ++p)
    for (std::int32_t y = start[p]; y < b.hoehe; y += schritt[p]) f(k++, y);
}

RgbaImage BuildRgba(const Bild& b, const std::vector<std::uint8_t>& indizes, std::int32_t transparent) {
  const std::size_t w = static_cast<std::size_t>(b.breite);
  auto rgba = std::make_shared<std::vector<std::uint8_t>>(w * static_cast<std::size_t>(b.hoehe) * 4);
  const std::size_t eintraege = b.tabelle.size() / 3;
  JeZeile(b, [&](std::int32_t k, std::int32_t y) {
    const std::uint8_t* q = indizes.data() + std::size_t(k) * w;
    std::uint8_t* z = rgba->data() + std::size_t(y) * w * 4;
    for (std::size_t x = 0; x < w; ++x, z += 4) {
      const std::uint8_t i = q[x];
      // An index past the table stays black, because the buffer starts zeroed; it is opaque unless
      // it is the transparent index.
      if (i < eintraege) std::memcpy(z, &b.tabelle[3 * std::size_t{i}], 3);
      z[3] = i == transparent ? 0 : 255;
    }
  });
  return RgbaImage(b.breite, b.hoehe, std::move(rgba));
}

}  // namespace

std::vector<std::uint8_t> LzwDecode(std::span<const std::uint8_t> data, std::int32_t m, std::int64_t n) {
  // The caller has to supply an m in the 2 to 8 that DecodeImage demands, and an n that is not
  // negative.
  std::vector<std::uint8_t> aus(static_cast<std::size_t>(n));
  Lzw(Zusammenhaengend(data), m, aus.size(), aus.data());
  return aus;
}

RgbaImage Decode(std::span<const std::uint8_t> d) {
  Kopf k = LiesKopf(d);
  std::size_t pos = k.pos;
  Steuerung s;
  std::vector<std::uint8_t> indizes;
  while (pos < d.size()) {
    const std::uint8_t art = d[pos++];
    if (art == 0x21) {
      if (pos >= d.size()) Kaputt("GIF-Erweiterung abgeschnitten.");
      const std::uint8_t label = d[pos++];
      if (label == 0xF9)
        s = ReadGraphicControlFull(d, pos);
      else
        SkipSubBlocks(d, pos);
    } else if (art == 0x2C) {
      const Bild b = DecodeImage(d, pos, k.tabelle, indizes);
      // The result has the image's own size; its position on the logical screen and the later
      // blocks are ignored.
      return BuildRgba(b, indizes, s.transparent);
    } else if (art == 0x3B) {
      Kaputt("GIF endet ohne Bilddaten.");
    } else {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", art);
      Kaputt(std::string("Unbekannter GIF-Blockkennung 0x") + hex + ".");
    }
  }
  Kaputt("GIF ohne Bildrahmen.");
}

GifAnimation DecodeAnimation(std::span<const std::uint8_t> d, std::int64_t budget) {
  Kopf k = LiesKopf(d);
  GifAnimation a;
  std::int32_t sw = k.breite, sh = k.hoehe;
  std::size_t pos = k.pos;
  Steuerung s;
  std::vector<std::uint8_t> indizes, leinwand, gesichert;
  std::int64_t verbraucht = 0;
  while (pos < d.size()) {
    const std::uint8_t art = d[pos++];
    if (art == 0x21) {
      if (pos >= d.size()) Kaputt("GIF-Erweiterung abgeschnitten.");
      const std::uint8_t label = d[pos++];
      if (label == 0xF9)
        s = ReadGraphicControlFull(d, pos);
      else if (label == 0xFF)
        ReadApplicationExtension(d, pos, a);
      else
        SkipSubBlocks(d, pos);
      continue;
    }
    if (art == 0x3B) break;
    if (art != 0x2C) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", art);
      Kaputt(std::string("Unbekannter GIF-Blockkennung 0x") + hex + ".");
    }
    // The first frame is exempt from the budget. When a later one would exceed it, decoding stops
    // without error and returns the frames so far: with 100x100 frames and a budget of 25000, two.
    if (!a.Frames.empty()) {
      // A frame costs its canvas copy and its own decoding, whichever is larger.
      std::int64_t flaeche = std::int64_t{sw} * sh;
      // Peeks at width and height without moving pos; a descriptor cut short is left for
      // DecodeImage to report.
      if (d.size() - pos >= 9) flaeche = std::max(flaeche, std::int64_t{Le16(d, pos + 4)} * Le16(d, pos + 6));
      if (verbraucht + flaeche > budget) break;
    }
    // Damage in a later frame throws too, and the frames already decoded are then not returned.
    const Bild b = DecodeImage(d, pos, k.tabelle, indizes);
    // A screen with a zero side takes its size from the first image.
    if (sw == 0 || sh == 0) {
      sw = b.breite;
      sh = b.hoehe;
    }
    const std::int64_t flaeche = std::int64_t{sw} * sh;
    if (flaeche > PixelCap) Kaputt("GIF-Flaeche ueberschreitet den Pixel-Deckel.");
    if (leinwand.empty()) leinwand.assign(static_cast<std::size_t>(flaeche) * 4, 0);
    // Saved before drawing, since disposal 3 brings back the canvas as it was before this frame.
    if (s.disposal == 3) gesichert = leinwand;
    const std::size_t eintraege = b.tabelle.size() / 3;
    // Columns inside the canvas: width 20 at 90 on a canvas of 100 leaves 10. The inner min keeps
    // an image starting at 120 from going negative.
    const std::int32_t sichtbar = std::min(b.breite, sw - std::min(sw, b.links));
    JeZeile(b, [&](std::int32_t zeile, std::int32_t y) {
      const std::int64_t cy = std::int64_t{b.oben} + y;
      if (cy >= sh || sichtbar <= 0) return;
      const std::uint8_t* q = indizes.data() + std::size_t(zeile) * std::size_t(b.breite);
      std::uint8_t* z = leinwand.data() + (std::size_t(cy) * std::size_t(sw) + std::size_t(b.links)) * 4;
      for (std::int32_t x = 0; x < sichtbar; ++x) {
        const std::uint8_t i = q[x];
        // A transparent pixel lets the earlier frame show through.
        if (i == s.transparent) continue;
        std::uint8_t* p = z + 4 * std::size_t(x);
        if (i < eintraege)
          std::memcpy(p, &b.tabelle[3 * std::size_t{i}], 3);
        else
          p[0] = p[1] = p[2] = 0;
        p[3] = 255;
      }
    });
    // The frame needs its own copy, as later frames go on changing leinwand.
    auto kopie = std::make_shared<std::vector<std::uint8_t>>(leinwand);
    a.Frames.push_back({std::make_shared<const RgbaImage>(sw, sh, std::move(kopie)), s.delay});
    verbraucht += std::max(flaeche, std::int64_t{b.breite} * b.hoehe);
    // Disposal follows the copy, so it affects only what the next frame is drawn on. Disposal 2
    // clears the visible part of the rectangle to transparent.
    if (s.disposal == 2) {
      const std::int32_t y1 = std::min(sh, b.oben + b.hoehe);
      for (std::int32_t y = std::min(b.oben, sh); y < y1; ++y)
        std::fill_n(leinwand.data() + (std::size_t(y) * std::size_t(sw) + std::size_t(std::min(b.links, sw))) * 4,
                    std::size_t(sichtbar) * 4, std::uint8_t{0});
    } else if (s.disposal == 3) {
      leinwand.swap(gesichert);
    }
    // A control applies to one image; without the reset its delay and transparency would carry
    // over.
    s = Steuerung{};
  }
  // Data that ends without the 0x3B trailer is accepted once a frame exists.
  if (a.Frames.empty()) Kaputt("GIF ohne Bildrahmen.");
  a.Width = sw;
  a.Height = sh;
  return a;
}

}  // namespace varnek::imaging::GifDecoder
