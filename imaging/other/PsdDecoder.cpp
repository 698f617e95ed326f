/*
 * Decodes the merged image of a PSD or PSB file into one RGBA buffer. Decode checks the header,
 * steps over the length-prefixed sections and compares the size of the image data with the least
 * the header allows before it allocates the pixels. Rows then arrive channel by channel, raw,
 * PackBits-coded or from one continuous zlib stream, and Ziel spreads each into its byte of the
 * RGBA pixels. A last pass turns these channel values into colours in the same buffer, so it must
 * run after the rows are in place.
 */
#include "imaging/other/PsdDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::imaging::PsdDecoder {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Reads `breite` bytes as a big-endian number, so 01 02 gives 258. There is no range check here:
// callers make sure beforehand that the bytes exist, and `breite` is at most 8.
std::uint64_t Lies(Bytes b, std::size_t pos, int breite) {
  std::uint64_t v = 0;
  for (int i = 0; i < breite; ++i) v = v << 8 | b[pos + static_cast<std::size_t>(i)];
  return v;
}

// Returns a view into `b`, not a copy, and leaves `pos` at the start of the next section. `pos`
// must not exceed the size on entry, or the subtraction wraps.
Bytes ReadSection(Bytes b, std::size_t& pos, int laengenBreite) {
  if (b.size() - pos < static_cast<std::size_t>(laengenBreite)) throw basis::DatenFehler("PSD: ein Abschnitt fehlt.");
  const std::uint64_t laenge = Lies(b, pos, laengenBreite);
  pos += static_cast<std::size_t>(laengenBreite);
  // Compared with what remains rather than as pos + laenge, because an 8-byte PSB length could
  // overflow that sum.
  if (laenge > b.size() - pos) throw basis::DatenFehler("PSD: ein Abschnitt reicht ueber das Dateiende hinaus.");
  const Bytes teil = b.subspan(pos, static_cast<std::size_t>(laenge));
  pos += static_cast<std::size_t>(laenge);
  return teil;
}

// The channels the composition reads are kept interleaved in the RGBA result itself: channel k
// of pixel i at byte 4 i + k. Further channels are passed over.
struct Ziel {
  std::uint8_t* aus;
  std::int64_t breite;
  std::int32_t tiefe;
  std::size_t zeilenBytes;

  // Spreads one row of a single channel over every fourth byte of the result. `kanal` must be 0 to
  // 3; a higher one would land in the neighbouring pixel.
  void Zeile(std::int64_t kanal, std::int64_t y, const std::uint8_t* z) const {
    std::uint8_t* p = aus + static_cast<std::size_t>(y * breite * 4 + kanal);
    if (tiefe == 8) {
      for (std::int64_t x = 0; x < breite; ++x) p[4 * x] = z[x];
    } else if (tiefe == 16) {
      // Samples are big-endian, so the first byte is the high one: 0xABCD becomes 0xAB, cut and
      // not rounded.
      for (std::int64_t x = 0; x < breite; ++x) p[4 * x] = z[2 * x];
    } else {
      // The highest bit is the leftmost pixel and a set bit is black. Counting pixels, not bytes,
      // leaves out the padding at the end of the row.
      for (std::int64_t x = 0; x < breite; ++x) p[4 * x] = (z[x >> 3] >> (7 - (x & 7)) & 1) != 0 ? 0 : 255;
    }
  }
};

// Each sample was stored as its difference to the one before it in the row.
void UndoPrediction(std::span<std::uint8_t> z, std::int32_t tiefe) {
  // Sums wrap at 256: 250 followed by the difference 10 gives 4. Called once per row, so the first
  // sample of each row stands for itself.
  if (tiefe == 8) {
    for (std::size_t i = 1; i < z.size(); ++i) z[i] = static_cast<std::uint8_t>(z[i] + z[i - 1]);
    return;
  }
  // 16-bit samples are added as whole numbers so that the carry crosses the bytes: 00 FF followed
  // by 00 01 gives 00 FF, 01 00.
  std::uint32_t vorher = 0;
  for (std::size_t i = 0; i + 1 < z.size(); i += 2) {
    vorher = (vorher + static_cast<std::uint32_t>(z[i] << 8 | z[i + 1])) & 0xFFFF;
    z[i] = static_cast<std::uint8_t>(vorher >> 8);
    z[i + 1] = static_cast<std::uint8_t>(vorher);
  }
}

// Keeps the zlib state between calls, so consecutive calls of Lies yield consecutive pieces of one
// stream. It holds only a view of the source, which must outlive it. Copying is disabled because
// two copies would release the same zlib state.
class Inflater {
public:
  explicit Inflater(Bytes quelle) : rest_(quelle) {
    if (inflateInit(&z_) != Z_OK) throw std::bad_alloc();
  }
  ~Inflater() { inflateEnd(&z_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Fills `ziel` as far as the stream reaches; what it does not reach stays as it was.
  void Lies(std::span<std::uint8_t> ziel) {
    z_.next_out = ziel.data();
    z_.avail_out = static_cast<uInt>(ziel.size());
    while (!ende_ && z_.avail_out > 0) {
      if (z_.avail_in == 0) {
        if (rest_.empty()) {
          ende_ = true;  // cut short: the rest stays zero
          break;
        }
        // zlib counts its input in a uInt, so a larger source is handed over in pieces of at most
        // 1 GiB.
        const std::size_t n = std::min<std::size_t>(rest_.size(), 1u << 30);
        z_.next_in = const_cast<Bytef*>(rest_.data());
        z_.avail_in = static_cast<uInt>(n);
        rest_ = rest_.subspan(n);
      }
      const int r = inflate(&z_, Z_NO_FLUSH);
      if (r == Z_STREAM_END) {
        ende_ = true;
      } else if (r == Z_MEM_ERROR) {
        throw std::bad_alloc();
      } else if (r != Z_OK && r != Z_BUF_ERROR) {
        throw basis::DatenFehler("PSD: der ZIP-komprimierte Kanal ist unbrauchbar.");
      }
    }
  }
  // Also true once the source has run out before the stream's proper end.
  bool Ende() const noexcept { return ende_; }

private:
  z_stream z_{};
  Bytes rest_;
  bool ende_ = false;
};

}  // namespace

std::uint64_t MindestBytes(std::uint32_t compression, std::uint64_t rowBytes, std::uint64_t height,
                           std::uint64_t channels, bool psb) noexcept {
  const std::uint64_t zeilen = channels * height;
  switch (compression) {
    case 0: return zeilen * rowBytes;
    // The best PackBits case is two bytes for 128, plus the row's entry in the length table. A row
    // of 300 bytes needs at least three such pairs, so 6 bytes plus 2, or plus 4 in a PSB.
    case 1: return zeilen * 2 * ((rowBytes + 127) / 128) + zeilen * (psb ? 4 : 2);
    case 2:
    // Deflate cannot shrink data by more than about 1032 to 1; the division rounds up.
    case 3: return (zeilen * rowBytes + 1031) / 1032;
    // Zero lets an unknown code pass the size check, so that Decode can report it as unsupported.
    default: return 0;
  }
}

std::size_t UnpackBits(std::span<const std::uint8_t> source, std::span<std::uint8_t> row) noexcept {
  std::size_t s = 0, d = 0;
  while (d < row.size() && s < source.size()) {
    // A code n from 0 to 127 is followed by n + 1 literal bytes; a negative one repeats the next
    // byte 1 - n times, so FE AA gives AA three times. -128 does nothing.
    const auto n = static_cast<std::int8_t>(source[s++]);
    if (n >= 0) {
      // Cut to what both the source and the row still hold, so a damaged count cannot run past
      // either.
      const std::size_t k = std::min({static_cast<std::size_t>(n) + 1, source.size() - s, row.size() - d});
      std::memcpy(row.data() + d, source.data() + s, k);
      s += k;
      d += k;
    } else if (n != -128) {
      if (s >= source.size()) break;
      const std::size_t k = std::min(static_cast<std::size_t>(1 - n), row.size() - d);
      std::memset(row.data() + d, source[s++], k);
      d += k;
    }
  }
  return d;
}

RgbaImage Decode(Bytes bytes) {
  // The size is tested first, as the fixed header reads below rely on these 26 bytes.
  if (bytes.size() < 26 || std::memcmp(bytes.data(), "8BPS", 4) != 0)
    throw basis::DatenFehler("Kein PSD: die Signatur '8BPS' fehlt.");
  const auto version = static_cast<std::uint32_t>(Lies(bytes, 4, 2));
  if (version != 1 && version != 2)
    throw basis::DatenFehler("PSD-Version " + std::to_string(version) + " wird nicht unterstuetzt.");
  const bool psb = version == 2;
  const std::uint64_t kanaele = Lies(bytes, 12, 2);
  const std::uint64_t hoehe = Lies(bytes, 14, 4);
  const std::uint64_t breite = Lies(bytes, 18, 4);
  const auto tiefe = static_cast<std::int32_t>(Lies(bytes, 22, 2));
  const auto modus = static_cast<std::uint32_t>(Lies(bytes, 24, 2));
  const std::string masse = std::to_string(breite) + "x" + std::to_string(hoehe);
  // With both sides below 2^31 their product fits in 64 bits, and the casts to int32 at the end
  // lose nothing.
  if (kanaele < 1 || hoehe < 1 || breite < 1 || hoehe >= 0x80000000u || breite >= 0x80000000u)
    throw basis::DatenFehler("PSD: unbrauchbare Angaben " + masse + ", " + std::to_string(kanaele) + " Kanaele.");
  if (breite * hoehe > static_cast<std::uint64_t>(PixelCap))
    throw basis::DatenFehler("PSD: " + masse + " ueberschreitet den Pixel-Deckel.");
  if (tiefe != 1 && tiefe != 8 && tiefe != 16)
    throw basis::NichtUnterstuetztFehler("PSD mit " + std::to_string(tiefe) + " Bit je Kanal wird nicht unterstuetzt.");

  std::size_t pos = 26;
  const Bytes farbdaten = ReadSection(bytes, pos, 4);
  (void)ReadSection(bytes, pos, 4);
  (void)ReadSection(bytes, pos, psb ? 8 : 4);
  if (bytes.size() - pos < 2) throw basis::DatenFehler("PSD: der Bilddaten-Abschnitt fehlt.");
  const auto kompression = static_cast<std::uint32_t>(Lies(bytes, pos, 2));
  pos += 2;
  const Bytes daten = bytes.subspan(pos);

  const std::uint64_t zeilenBytes = tiefe == 1 ? (breite + 7) / 8 : breite * static_cast<std::uint64_t>(tiefe / 8);
  // Checked before the pixel buffer is allocated, so a tiny file cannot claim a huge image. For
  // raw data the minimum is the exact size, which keeps the row reads below in range.
  const std::uint64_t mindest = MindestBytes(kompression, zeilenBytes, hoehe, kanaele, psb);
  if (daten.size() < mindest)
    throw basis::DatenFehler("PSD: die angegebenen Masse " + masse + " mit " + std::to_string(kanaele) +
                             " Kanaelen brauchen selbst im guenstigsten Fall " + std::to_string(mindest) +
                             " Byte Bilddaten, vorhanden sind " + std::to_string(daten.size()) + ".");
  // Prediction works on 8- and 16-bit samples only.
  if (kompression > 3 || (kompression == 3 && tiefe == 1))
    throw basis::NichtUnterstuetztFehler("PSD-Kompression " + std::to_string(kompression) +
                                         " wird nicht unterstuetzt.");
  const std::uint64_t zeilen = kanaele * hoehe;
  if (zeilen * zeilenBytes > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    throw basis::DatenFehler("PSD: die Bilddaten waeren entpackt groesser als 2147483647 Byte.");

  // Number of leading channels that reach the result: up to four for RGB (mode 3), where the
  // fourth is alpha, four for CMYK (mode 4), otherwise the first alone. It never exceeds
  // `kanaele`.
  std::uint64_t genutzt = 1;
  if (modus == 3 && kanaele >= 3) genutzt = std::min<std::uint64_t>(kanaele, 4);
  if (modus == 4 && kanaele >= 4) genutzt = 4;

  const std::uint64_t pixel = breite * hoehe;
  auto feld = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(pixel * 4));
  const auto zb = static_cast<std::size_t>(zeilenBytes);
  const Ziel ziel{feld->data(), static_cast<std::int64_t>(breite), tiefe, zb};
  const auto h = static_cast<std::int64_t>(hoehe);
  std::vector<std::uint8_t> zeile(zb);

  if (kompression == 0) {
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(genutzt); ++k)
      for (std::int64_t y = 0; y < h; ++y) ziel.Zeile(k, y, daten.data() + (static_cast<std::size_t>(k * h + y)) * zb);
  } else if (kompression == 1) {
    const int eintrag = psb ? 4 : 2;
    const std::uint64_t tabelle = zeilen * static_cast<std::uint64_t>(eintrag);
    if (tabelle > daten.size()) throw basis::DatenFehler("PSD: die Zeilenlaengen-Tabelle ist zu kurz.");
    // Every row, used or not, must lie inside the file.
    std::uint64_t ende = tabelle;
    // The lengths are summed over all channels because the rows lie back to back behind the table.
    // Passing this loop is what allows the unchecked subspan further down.
    for (std::uint64_t r = 0; r < zeilen; ++r) {
      ende += Lies(daten, static_cast<std::size_t>(r) * static_cast<std::size_t>(eintrag), eintrag);
      if (ende > daten.size()) throw basis::DatenFehler("PSD: eine kodierte Zeile liegt ausserhalb der Datei.");
    }
    std::size_t stelle = static_cast<std::size_t>(tabelle);
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(genutzt); ++k)
      for (std::int64_t y = 0; y < h; ++y) {
        const auto laenge = static_cast<std::size_t>(
            Lies(daten, static_cast<std::size_t>(k * h + y) * static_cast<std::size_t>(eintrag), eintrag));
        const std::size_t n = UnpackBits(daten.subspan(stelle, laenge), zeile);
        // `zeile` is reused, so without this a row that decodes too short would end in bytes of
        // the row before.
        std::fill(zeile.begin() + static_cast<std::ptrdiff_t>(n), zeile.end(), std::uint8_t{0});
        ziel.Zeile(k, y, zeile.data());
        // Moves on by the table's length, whatever number of bytes UnpackBits consumed.
        stelle += laenge;
      }
  } else {
    Inflater z(daten);
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(genutzt); ++k)
      for (std::int64_t y = 0; y < h; ++y) {
        // Lies leaves unreached bytes alone, so the row is cleared first. With prediction these
        // zeros act as differences of zero, and a row cut short repeats its last sample.
        std::fill(zeile.begin(), zeile.end(), std::uint8_t{0});
        z.Lies(zeile);
        if (kompression == 3) UndoPrediction(zeile, tiefe);
        ziel.Zeile(k, y, zeile.data());
      }
    // The channels not shown are inflated too, so damage anywhere in the stream is noticed.
    std::uint64_t uebrig = (zeilen - genutzt * hoehe) * zeilenBytes;
    // At most 64 KiB, refilled as often as needed. If nothing is left over it is empty and the
    // loop does not run.
    std::vector<std::uint8_t> abfall(static_cast<std::size_t>(std::min<std::uint64_t>(uebrig, 1 << 16)));
    while (uebrig > 0 && !z.Ende()) {
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(uebrig, abfall.size()));
      z.Lies(std::span(abfall).first(n));
      uebrig -= n;
    }
  }

  // Compose in place.
  std::uint8_t* p = feld->data();
  std::uint8_t* const ende = p + pixel * 4;
  // The palette holds 256 reds, then 256 greens, then 256 blues. Indexed images with less colour
  // data drop to the last branch and show their indices as grey.
  if (modus == 2 && farbdaten.size() >= 768) {
    for (; p != ende; p += 4) {
      // Copied first, since p[0] is overwritten before the green and blue lookups.
      const std::uint8_t n = p[0];
      p[0] = farbdaten[n], p[1] = farbdaten[256u + n], p[2] = farbdaten[512u + n], p[3] = 255;
    }
  } else if (modus == 3 && kanaele >= 3) {
    if (genutzt < 4)
      for (; p != ende; p += 4) p[3] = 255;
  } else if (modus == 4 && kanaele >= 4) {
    for (; p != ende; p += 4) {
      // The stored values are inverted, 255 meaning no ink, so multiplying by black darkens: 200
      // with k = 128 gives 100. k must be read before p[3] becomes the alpha.
      const unsigned k = p[3];
      p[0] = static_cast<std::uint8_t>(p[0] * k / 255);
      p[1] = static_cast<std::uint8_t>(p[1] * k / 255);
      p[2] = static_cast<std::uint8_t>(p[2] * k / 255);
      p[3] = 255;
    }
  } else {
    // Takes the remaining modes, and also RGB or CMYK files with too few channels, as grey from
    // the first channel.
    for (; p != ende; p += 4) p[1] = p[2] = p[0], p[3] = 255;
  }
  return RgbaImage(static_cast<std::int32_t>(breite), static_cast<std::int32_t>(hoehe), std::move(feld));
}

}  // namespace varnek::imaging::PsdDecoder
