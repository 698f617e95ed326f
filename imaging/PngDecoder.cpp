/*
 * Turns PNG bytes into 8-bit samples or RGBA pixels. One walk over the chunks checks the header
 * and gathers the compressed data; a row loop shared by both decoding paths then inflates it,
 * undoes the row filters and passes each restored row to a callback that places it in the output.
 * An interlaced image runs through the same loop in up to seven passes, a plain one as a single
 * pass with steps of 1. Rows must be handled in stream order, since zlib's state and the filters
 * both build on what came before. Decode works on views into its input, while ReadChunks copies
 * the data so that DecodeRaw can run without the file.
 */
#include "imaging/PngDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <new>

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::imaging {

namespace {

constexpr std::array<std::uint8_t, 8> kSignatur = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Big-endian; four bytes must be readable at p. Each byte is widened before its shift, as a
// promoted int would overflow for a first byte of 0x80 or more.
std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool IstTyp(const std::uint8_t* p, const char* typ) { return std::memcmp(p, typ, 4) == 0; }

[[noreturn]] void Kaputt(const std::string& nachricht) { throw basis::DatenFehler(nachricht); }

// What the chunk walk found, with the IDAT chunks left in place.
struct Fund {
  PngChunks kopf;  // without Idat
  // Views into the caller's bytes in file order, valid only as long as those bytes are.
  std::vector<std::span<const std::uint8_t>> idat;
};

// Samples per pixel. A palette pixel counts as one sample, its index; unknown types also give 1,
// so callers must reject them separately.
std::int32_t Proben(std::int32_t farbtyp) {
  switch (farbtyp) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// The default branch takes unknown colour types for 2, 4 or 6, so both callers test the type
// first.
bool TiefeErlaubt(std::int32_t farbtyp, std::int32_t tiefe) {
  switch (farbtyp) {
    case 0: return tiefe == 1 || tiefe == 2 || tiefe == 4 || tiefe == 8 || tiefe == 16;
    case 3: return tiefe == 1 || tiefe == 2 || tiefe == 4 || tiefe == 8;
    default: return tiefe == 8 || tiefe == 16;
  }
}

// Header values are only collected during the walk and judged after it, so a truncated chunk is
// reported before an unsupported format. The order of the later checks decides which error a file
// with several defects gives.
Fund Lies(std::span<const std::uint8_t> bytes) {
  if (!PngDecoder::IsPng(bytes)) Kaputt("Kein PNG (Signatur fehlt).");
  Fund f;
  PngChunks& k = f.kopf;
  bool ihdr = false;
  std::int32_t kompression = 0, filter = 0, interlace = 0;
  std::int64_t idatSumme = 0;
  std::size_t pos = 8;
  // pos cannot pass the end, because each step was checked against the remaining bytes; the
  // unsigned subtraction therefore does not wrap. Fewer than 8 leftover bytes end the walk
  // quietly, and IEND is not required.
  while (bytes.size() - pos >= 8) {
    const std::uint32_t laenge = Be32(&bytes[pos]);
    // The 12 bytes are length, type and CRC around the data. The sum is formed in 64 bits so that
    // a huge length cannot wrap round and pass the test.
    if (laenge >= 0x80000000u || std::uint64_t{laenge} + 12 > bytes.size() - pos) Kaputt("PNG-Chunk abgeschnitten.");
    const std::uint8_t* typ = &bytes[pos + 4];
    const auto daten = bytes.subspan(pos + 8, laenge);
    if (IstTyp(typ, "IHDR")) {
      if (laenge < 13) Kaputt("IHDR zu kurz.");
      ihdr = true;
      // A value of 2^31 or more becomes negative here and is caught by the size check after the
      // loop.
      k.Width = static_cast<std::int32_t>(Be32(&daten[0]));
      k.Height = static_cast<std::int32_t>(Be32(&daten[4]));
      k.BitDepth = daten[8];
      k.ColorType = daten[9];
      kompression = daten[10];
      filter = daten[11];
      interlace = daten[12];
      k.Interlaced = interlace == 1;
    } else if (IstTyp(typ, "PLTE")) {
      // The first PLTE counts, later ones are ignored; tRNS is treated the same way.
      if (!k.Palette) k.Palette.emplace(daten.begin(), daten.end());
    } else if (IstTyp(typ, "tRNS")) {
      if (!k.Transparency) k.Transparency.emplace(daten.begin(), daten.end());
    } else if (IstTyp(typ, "IDAT")) {
      // Counts compressed bytes over all IDAT chunks, so many small chunks meet the same limit as
      // a single large one.
      idatSumme += laenge;
      if (idatSumme > PngDecoder::IdatBudget) Kaputt("PNG-IDAT ueberschreitet das Speicherbudget.");
      f.idat.push_back(daten);
    } else if (IstTyp(typ, "IEND")) {
      // Leaves the chunk loop; whatever follows IEND is not looked at.
      break;
    }
    pos += std::size_t{laenge} + 12;
  }
  // Without an IHDR the loop's zero defaults would pass the method checks below, hence the
  // separate flag.
  if (!ihdr || k.Width <= 0 || k.Height <= 0) Kaputt("PNG ohne gueltigen IHDR.");
  if (kompression != 0)
    throw basis::NichtUnterstuetztFehler("PNG mit Kompressionsverfahren " + std::to_string(kompression) +
                                         " wird nicht unterstuetzt (der Standard kennt nur 0 = Deflate).");
  if (filter != 0)
    throw basis::NichtUnterstuetztFehler("PNG mit Filterverfahren " + std::to_string(filter) +
                                         " wird nicht unterstuetzt (der Standard kennt nur 0).");
  if (interlace > 1)
    throw basis::NichtUnterstuetztFehler("PNG mit Interlace-Verfahren " + std::to_string(interlace) +
                                         " wird nicht unterstuetzt (der Standard kennt nur 0 = keines und 1 = Adam7).");
  // The product of two positive 32-bit values fits in 64 bits, so the comparison sees the true
  // pixel count.
  if (std::int64_t{k.Width} * k.Height > PixelCap)
    Kaputt("PNG ist zu gross: " + std::to_string(k.Width) + "x" + std::to_string(k.Height) +
           " Pixel ueberschreitet die Grenze von " + std::to_string(PixelCap) + " Pixeln.");
  const std::int32_t t = k.ColorType;
  if (t != 0 && t != 2 && t != 3 && t != 4 && t != 6) Kaputt("Unbekannter PNG-Farbtyp " + std::to_string(t) + ".");
  if (!TiefeErlaubt(t, k.BitDepth))
    throw basis::NichtUnterstuetztFehler("PNG mit Farbtyp " + std::to_string(t) + " und " + std::to_string(k.BitDepth) +
                                         " Bit wird nicht unterstuetzt — " +
                                         "diese Kombination ist im PNG-Standard nicht vorgesehen.");
  // Entries are RGB triples, so the length must be a multiple of 3. Decode dereferences the
  // palette for type 3 without testing it and relies on this check.
  if (t == 3 && (!k.Palette || k.Palette->size() < 3 || k.Palette->size() % 3 != 0))
    Kaputt("Indexed-PNG mit fehlender/ungueltiger PLTE.");
  return f;
}

// --- passes --------------------------------------------------------------------------------

struct Durchgang {
  // Pixel j of the pass's row i lies at column x0 + j * dx and line y0 + i * dy of the full image;
  // breite and hoehe are the pass's own size.
  std::int32_t x0, y0, dx, dy, breite, hoehe;
};

// Origins and steps of the seven Adam7 passes, in stream order.
constexpr std::array<std::int32_t, 7> kX0 = {0, 4, 0, 2, 0, 1, 0}, kY0 = {0, 0, 4, 0, 2, 0, 1},
                                      kDx = {8, 8, 4, 4, 2, 2, 1}, kDy = {8, 8, 8, 4, 4, 2, 2};

// Fills d from the front and returns how many entries are valid. Passes without pixels are left
// out because the stream holds nothing for them, not even filter bytes.
int Durchgaenge(const PngChunks& k, std::array<Durchgang, 7>& d) {
  if (!k.Interlaced) {
    d[0] = {0, 0, 1, 1, k.Width, k.Height};
    return 1;
  }
  int n = 0;
  for (int p = 0; p < 7; ++p) {
    // Rounds up the number of columns from the origin on. For the second pass (origin 4, step 8),
    // width 5 gives (5 + 8 - 4 - 1) / 8 = 1 column, width 4 gives 7 / 8 = 0 and the pass is
    // dropped.
    const std::int64_t b = (std::int64_t{k.Width} + kDx[p] - kX0[p] - 1) / kDx[p];
    const std::int64_t h = (std::int64_t{k.Height} + kDy[p] - kY0[p] - 1) / kDy[p];
    if (b > 0 && h > 0)
      d[n++] = {kX0[p], kY0[p], kDx[p], kDy[p], static_cast<std::int32_t>(b), static_cast<std::int32_t>(h)};
  }
  return n;
}

// Bytes of one packed row without its filter byte, the last byte padded: 5 pixels of 1 bit give (5
// + 7) / 8 = 1.
std::int64_t Zeilenlaenge(const PngChunks& k, std::int32_t breite) {
  return (std::int64_t{k.Channels()} * breite * k.BitDepth + 7) / 8;
}

// --- inflate ---------------------------------------------------------------------------------

// Reads the IDAT chunks as one zlib stream, exactly as many bytes as asked for at a time.
// The zlib header is checked here and the rest inflated raw, so the Adler-32 after the
// image data is never read.
class Entpacker {
public:
  // Keeps a reference to the list, which must outlive this object. Zeroed allocator fields make
  // zlib use its own defaults, and the negative window bits select raw deflate with a 32 KB
  // window.
  explicit Entpacker(const std::vector<std::span<const std::uint8_t>>& teile) : teile_(teile) {
    std::memset(&z_, 0, sizeof z_);
    if (inflateInit2(&z_, -15) != Z_OK) throw std::bad_alloc();
  }
  ~Entpacker() { inflateEnd(&z_); }
  // A copy would share zlib's internal state and release it twice.
  Entpacker(const Entpacker&) = delete;
  Entpacker& operator=(const Entpacker&) = delete;

  // Fills ziel completely or throws. The position in the stream carries over from call to call, so
  // the pieces must be requested in order.
  void Lies(std::uint8_t* ziel, std::size_t n) {
    if (!kopfGelesen_) LiesKopf();
    z_.next_out = ziel;
    z_.avail_out = static_cast<uInt>(n);
    while (z_.avail_out > 0) {
      // Reached only while output is still missing: a stream that ends exactly with the last
      // requested byte is fine, one that ends earlier is too short. Testing ende_ first keeps
      // bytes after the deflate end out of inflate.
      if (ende_ || !Fuelle()) Kaputt("PNG-Bilddaten zu kurz.");
      const int r = inflate(&z_, Z_NO_FLUSH);
      if (r == Z_STREAM_END) {
        ende_ = true;
      } else if (r == Z_MEM_ERROR) {
        throw std::bad_alloc();
      } else if (r != Z_OK && r != Z_BUF_ERROR) {
        // Z_BUF_ERROR is not treated as damage: it only means no progress was possible, and the
        // loop then supplies more input.
        Beschaedigt("Deflate: Der Datenstrom ist ungültig.");
      }
    }
  }

private:
  // Loads the next chunk only once the current one is used up. It loops because an IDAT chunk may
  // be empty; false means that no input is left.
  bool Fuelle() {
    while (z_.avail_in == 0) {
      if (teil_ == teile_.size()) return false;
      // zlib declares its input pointer non-const but does not write through it.
      z_.next_in = const_cast<Bytef*>(teile_[teil_].data());
      z_.avail_in = static_cast<uInt>(teile_[teil_].size());
      ++teil_;
    }
    return true;
  }

  // Fetches the bytes one at a time, since the two may lie in different IDAT chunks.
  void LiesKopf() {
    std::uint8_t kopf[2];
    for (auto& b : kopf) {
      if (!Fuelle()) Kaputt("PNG-Bilddaten zu kurz.");
      b = *z_.next_in++;
      --z_.avail_in;
    }
    kopfGelesen_ = true;
    // Requires method 8 (deflate), a window of at most 32 KB and a header divisible by 31. The
    // common header 0x78 0x9C passes: 0x78 * 256 + 0x9C = 30876 = 31 * 996.
    if ((kopf[0] & 0x0F) != 8 || (kopf[0] >> 4) > 7 || (kopf[0] * 256 + kopf[1]) % 31 != 0)
      Beschaedigt("Deflate: Der zlib-Kopf ist ungültig.");
    if (kopf[1] & 0x20) Beschaedigt("Deflate: Der Datenstrom verlangt ein Vorwörterbuch.");
  }

  // Throws the precise reason and catches it at once, so that it becomes the nested cause of the
  // general message callers see.
  [[noreturn]] static void Beschaedigt(const char* grund) {
    try {
      throw basis::DatenFehler(grund);
    } catch (...) {
      std::throw_with_nested(basis::DatenFehler("PNG-Bilddaten (Deflate) sind beschaedigt."));
    }
  }

  const std::vector<std::span<const std::uint8_t>>& teile_;
  // Index of the next chunk to load, one past the chunk zlib is reading.
  std::size_t teil_ = 0;
  bool kopfGelesen_ = false;
  bool ende_ = false;
  z_stream z_;
};

// --- filters ---------------------------------------------------------------------------------

inline std::uint8_t PaethWahl(int a, int b, int c) {
  // Computed in int, as p can run from -255 to 510. With a = 10, b = 20, c = 12, p is 18 and the
  // distances are 8, 2 and 6, so b is chosen.
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // Ties go to a, then b, then c; another order would restore different bytes.
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Restores a row in place; oben must be the restored row above, or zeros for the first row. Going
// left to right matters, because the left neighbour must already be restored. A positive Bpp makes
// the pixel distance a compile-time constant, 0 takes it from bppLaufzeit.
template <int Bpp>
void Entfilter(std::uint8_t art, std::uint8_t* z, const std::uint8_t* oben, std::size_t n, int bppLaufzeit) {
  const std::size_t bpp = Bpp > 0 ? Bpp : static_cast<std::size_t>(bppLaufzeit);
  switch (art) {
    case 0: return;
    // The first pixel has no left neighbour, which counts as zero, so its bytes stay as they are.
    case 1:
      for (std::size_t i = bpp; i < n; ++i) z[i] = static_cast<std::uint8_t>(z[i] + z[i - bpp]);
      return;
    case 2:
      for (std::size_t i = 0; i < n; ++i) z[i] = static_cast<std::uint8_t>(z[i] + oben[i]);
      return;
    case 3: {
      const std::size_t a = std::min(bpp, n);
      for (std::size_t i = 0; i < a; ++i) z[i] = static_cast<std::uint8_t>(z[i] + (oben[i] >> 1));
      // The sum needs nine bits: 200 and 101 average to 301 >> 1 = 150, while an 8-bit sum would
      // wrap to 45 and give 22.
      for (std::size_t i = bpp; i < n; ++i) z[i] = static_cast<std::uint8_t>(z[i] + ((z[i - bpp] + oben[i]) >> 1));
      return;
    }
    case 4: {
      const std::size_t a = std::min(bpp, n);
      // With left and upper left both zero, the Paeth choice always comes out as the byte above.
      for (std::size_t i = 0; i < a; ++i) z[i] = static_cast<std::uint8_t>(z[i] + oben[i]);
      for (std::size_t i = bpp; i < n; ++i)
        z[i] = static_cast<std::uint8_t>(z[i] + PaethWahl(z[i - bpp], oben[i], oben[i - bpp]));
      return;
    }
    default: return;
  }
}

// Picks a fixed-distance version for the listed pixel sizes; 2 bytes, as in 8-bit grey with alpha,
// takes the general one.
void Entfilter(std::uint8_t art, std::uint8_t* z, const std::uint8_t* oben, std::size_t n, int bpp) {
  switch (bpp) {
    case 1: return Entfilter<1>(art, z, oben, n, bpp);
    case 3: return Entfilter<3>(art, z, oben, n, bpp);
    case 4: return Entfilter<4>(art, z, oben, n, bpp);
    case 6: return Entfilter<6>(art, z, oben, n, bpp);
    case 8: return Entfilter<8>(art, z, oben, n, bpp);
    default: return Entfilter<0>(art, z, oben, n, bpp);
  }
}

// Walks every row of every pass: inflates it, undoes its filter and hands the row's bytes to
// the sink. An unknown filter stops the rows but the stream is still read to its expected end,
// so a short or damaged stream is reported before the filter.
template <typename Senke>
void Zeilen(const PngChunks& k, const std::vector<std::span<const std::uint8_t>>& idat, Senke&& senke) {
  std::array<Durchgang, 7> d{};
  const int n = Durchgaenge(k, d);
  std::int64_t gesamt = 0;
  // Every row carries one filter byte in front of its data.
  for (int p = 0; p < n; ++p) gesamt += (Zeilenlaenge(k, d[p].breite) + 1) * d[p].hoehe;
  // The second test limits the unpacked samples, which outnumber the stream bytes at low depths: 8
  // grey pixels of 1 bit take one data byte but become 8 samples.
  if (gesamt > PngDecoder::InflateBudget || std::int64_t{k.Width} * k.Height * k.Channels() > PngDecoder::InflateBudget)
    Kaputt("PNG-Bild ueberschreitet das Speicherbudget.");
  // Filters work on whole bytes, so depths below 8 use the previous byte: 1 * 1 / 8 = 0 becomes 1,
  // while 16-bit RGB gives 6.
  const int bpp = std::max(1, k.Channels() * k.BitDepth / 8);
  Entpacker entpacker(idat);
  std::size_t groessteZeile = 0;
  for (int p = 0; p < n; ++p)
    groessteZeile = std::max(groessteZeile, static_cast<std::size_t>(Zeilenlaenge(k, d[p].breite)) + 1);
  // A window of whole rows, so zlib is called for many rows at once.
  const std::size_t fensterZeilen = std::max<std::size_t>(1, 65536 / groessteZeile);
  // Holds at least one row of the widest pass, even if that row is longer than 64 KB.
  std::vector<std::uint8_t> fenster(fensterZeilen * groessteZeile);
  // Laid out like a row in the window, with an unused first byte in place of the filter.
  std::vector<std::uint8_t> vorige(groessteZeile, 0);
  int falscherFilter = -1;
  for (int p = 0; p < n; ++p) {
    const Durchgang& g = d[p];
    const std::size_t zl = static_cast<std::size_t>(Zeilenlaenge(k, g.breite));
    const std::size_t schritt = zl + 1;
    // Each pass is filtered as an image of its own, so its first row must see zeros above it and
    // not the last row of the previous pass.
    std::fill(vorige.begin(), vorige.end(), std::uint8_t{0});
    const std::uint8_t* oben = vorige.data() + 1;
    // Narrower passes fit more rows: a window of 65000 bytes holds 65 rows of 1000 bytes but 515
    // of 126.
    std::size_t fensterPlatz = fenster.size() / schritt;
    for (std::int32_t y = 0; y < g.hoehe;) {
      const std::size_t zeilen = std::min<std::size_t>(fensterPlatz, static_cast<std::size_t>(g.hoehe - y));
      entpacker.Lies(fenster.data(), zeilen * schritt);
      if (falscherFilter < 0) {
        for (std::size_t r = 0; r < zeilen; ++r) {
          std::uint8_t* z = fenster.data() + r * schritt;
          // Rows before this one have already gone to the sink. Only the first bad filter is kept,
          // for the message at the end.
          if (z[0] > 4) {
            falscherFilter = z[0];
            break;
          }
          // The row must be restored before the sink sees it. The pointer handed over is good only
          // during the call, since the next read overwrites the window.
          Entfilter(z[0], z + 1, oben, zl, bpp);
          senke(g, y + static_cast<std::int32_t>(r), z + 1);
          oben = z + 1;
        }
        if (falscherFilter < 0) {
          // oben still points into the window, which the next read overwrites, so the last
          // restored row is saved for the first row of the next window.
          std::memcpy(vorige.data() + 1, oben, zl);
          oben = vorige.data() + 1;
        }
      }
      y += static_cast<std::int32_t>(zeilen);
    }
  }
  if (falscherFilter >= 0) Kaputt("Unbekannter PNG-Zeilenfilter " + std::to_string(falscherFilter) + ".");
}

// The row's samples as bytes: 16-bit samples by their high byte, sub-byte fields spread out.
// Grey of fewer than 8 bits is scaled to 0..255; palette indices are not.
const std::uint8_t* Proben8(const PngChunks& k, const std::uint8_t* zeile, std::int32_t breite,
                            std::vector<std::uint8_t>& puffer) {
  // The result points either at the row itself or into puffer, which must hold breite times the
  // channel count. Callers size it for the full image width, which covers each pass.
  const std::int32_t tiefe = k.BitDepth;
  if (tiefe == 8) return zeile;
  const std::size_t werte = static_cast<std::size_t>(breite) * k.Channels();
  if (tiefe == 16) {
    // Samples are big-endian, so the high byte comes first.
    for (std::size_t i = 0; i < werte; ++i) puffer[i] = zeile[2 * i];
    return puffer.data();
  }
  const int jeByte = 8 / tiefe;
  const unsigned maske = (1u << tiefe) - 1;
  const bool skaliere = k.ColorType == 0;
  // Divides evenly for 1, 2 and 4 bits, giving 255, 85 and 17; a 2-bit grey of 2 becomes 170.
  const unsigned faktor = 255 / maske;
  for (std::size_t i = 0; i < werte; ++i) {
    // The leftmost pixel sits in the highest bits. At depth 2, sample 5 is in byte 1 with 5 % 4 =
    // 1, so the shift is 8 - 2 * 2 = 4.
    const unsigned verschiebung = static_cast<unsigned>(8 - tiefe * (1 + static_cast<int>(i % jeByte)));
    const unsigned v = (zeile[i / jeByte] >> verschiebung) & maske;
    puffer[i] = static_cast<std::uint8_t>(skaliere ? v * faktor : v);
  }
  return puffer.data();
}

std::uint16_t Be16(const std::vector<std::uint8_t>& v, std::size_t i) {
  return static_cast<std::uint16_t>(v[i] << 8 | v[i + 1]);
}

// i counts bytes, not samples.
std::uint16_t Be16Zeile(const std::uint8_t* z, std::size_t i) {
  return static_cast<std::uint16_t>(z[i] << 8 | z[i + 1]);
}

}  // namespace

std::int32_t PngChunks::Channels() const noexcept { return Proben(ColorType); }

std::string PngChunks::Text() const {
  auto laenge = [](const std::optional<std::vector<std::uint8_t>>& v) {
    // An absent chunk gives an empty text, a present but empty one "0 Bytes".
    return v ? std::to_string(v->size()) + " Bytes" : std::string();
  };
  return basis::Textform("PngChunks")
      .Feld("Width", Width)
      .Feld("Height", Height)
      .Feld("BitDepth", BitDepth)
      .Feld("ColorType", ColorType)
      .Feld("Interlaced", Interlaced)
      .Feld("Palette", laenge(Palette))
      .Feld("Transparency", laenge(Transparency))
      .Feld("Idat", std::to_string(Idat.size()) + " Bytes")
      .Ende();
}

bool PngDecoder::IsPng(std::span<const std::uint8_t> bytes) noexcept {
  // The length test comes first so that the comparison does not run past a short input.
  return bytes.size() >= 8 && std::equal(kSignatur.begin(), kSignatur.end(), bytes.begin());
}

std::uint8_t PngDecoder::Paeth(std::uint8_t links, std::uint8_t oben, std::uint8_t obenLinks) noexcept {
  return PaethWahl(links, oben, obenLinks);
}

// Maps a tRNS key to the scale Proben8 gives grey samples, so the two can be compared: a 4-bit key
// of 5 becomes 5 * 255 / 15 = 85, the same as 5 * 17. Bits above the depth are dropped. tiefe must
// be at least 1, or the division is by zero.
std::uint8_t PngDecoder::ScaleKey(std::uint16_t wert, std::int32_t tiefe) noexcept {
  if (tiefe == 8) return static_cast<std::uint8_t>(wert & 0xFF);
  if (tiefe == 16) return static_cast<std::uint8_t>(wert >> 8);
  const unsigned maske = (1u << tiefe) - 1;
  return static_cast<std::uint8_t>((wert & maske) * 255 / maske);
}

PngChunks PngDecoder::ReadChunks(std::span<const std::uint8_t> bytes) {
  Fund f = Lies(bytes);
  // Adds up the sizes first, so the joined data is allocated once.
  std::size_t summe = 0;
  for (const auto& t : f.idat) summe += t.size();
  f.kopf.Idat.reserve(summe);
  for (const auto& t : f.idat) f.kopf.Idat.insert(f.kopf.Idat.end(), t.begin(), t.end());
  // A member is not moved implicitly on return; without std::move the joined data would be copied.
  return std::move(f.kopf);
}

// Returns interleaved 8-bit samples: palette indices stay indices and tRNS is not applied. The
// header fields are checked again because a caller can fill PngChunks by hand.
std::vector<std::uint8_t> PngDecoder::DecodeRaw(const PngChunks& chunks) {
  const std::int32_t t = chunks.ColorType;
  if (chunks.Width <= 0 || chunks.Height <= 0 || std::int64_t{chunks.Width} * chunks.Height > PixelCap ||
      (t != 0 && t != 2 && t != 3 && t != 4 && t != 6) || !TiefeErlaubt(t, chunks.BitDepth))
    throw basis::ArgumentFehler("Die PNG-Kopfdaten sind ungültig.", "chunks");
  std::vector<std::span<const std::uint8_t>> idat;
  // Empty data gives an empty list, which the row loop reports as too short.
  if (!chunks.Idat.empty()) idat.emplace_back(chunks.Idat);
  const std::size_t spp = static_cast<std::size_t>(chunks.Channels());
  const std::size_t breite = static_cast<std::size_t>(chunks.Width);
  std::vector<std::uint8_t> roh(breite * static_cast<std::size_t>(chunks.Height) * spp);
  std::vector<std::uint8_t> puffer(breite * spp);
  Zeilen(chunks, idat, [&](const Durchgang& g, std::int32_t i, const std::uint8_t* zeile) {
    const std::uint8_t* s = Proben8(chunks, zeile, g.breite, puffer);
    // Start of the pass's row in the full image. In the fourth pass (x0 = 2, dx = 4, dy = 4) at
    // width 8, row 1 starts at pixel 4 * 8 + 2 = 34 and its second pixel goes to 38.
    std::uint8_t* ziel = roh.data() + (static_cast<std::size_t>(g.y0 + i * g.dy) * breite + g.x0) * spp;
    for (std::int32_t j = 0; j < g.breite; ++j)
      std::memcpy(ziel + static_cast<std::size_t>(j) * g.dx * spp, s + static_cast<std::size_t>(j) * spp, spp);
  });
  return roh;
}

RgbaImage PngDecoder::Decode(std::span<const std::uint8_t> bytes) {
  const Fund f = Lies(bytes);
  const PngChunks& k = f.kopf;
  const std::int32_t typ = k.ColorType, tiefe = k.BitDepth;
  const std::size_t breite = static_cast<std::size_t>(k.Width);
  auto rgba = std::make_shared<std::vector<std::uint8_t>>();

  // tRNS counts for grey, RGB and palette images only. 16-bit keys are compared with the
  // whole samples: their high bytes alone would also hide neighbouring values.
  const std::vector<std::uint8_t>* trns =
      (typ == 0 || typ == 2 || typ == 3) && k.Transparency ? &*k.Transparency : nullptr;
  // Stays false if tRNS is too short for its colour type; the image is then fully opaque.
  bool schluessel = false;
  std::array<std::uint16_t, 3> schluessel16{};
  std::array<std::uint8_t, 3> schluessel8{};
  if (trns && typ == 0 && trns->size() >= 2) {
    schluessel = true;
    schluessel16[0] = Be16(*trns, 0);
    schluessel8[0] = ScaleKey(schluessel16[0], tiefe);
  } else if (trns && typ == 2 && trns->size() >= 6) {
    schluessel = true;
    for (int c = 0; c < 3; ++c) {
      schluessel16[c] = Be16(*trns, 2 * static_cast<std::size_t>(c));
      schluessel8[c] = ScaleKey(schluessel16[c], tiefe);
    }
  }
  std::array<std::uint32_t, 256> palette{};
  if (typ == 3) {
    const auto& pal = *k.Palette;
    const std::size_t eintraege = pal.size() / 3;
    for (std::size_t c = 0; c < 256; ++c) {
      // Indices beyond the palette become opaque black. Filling all 256 entries lets the row loop
      // look up any index without a range check.
      std::uint8_t px[4] = {0, 0, 0, 255};
      if (c < eintraege) {
        px[0] = pal[3 * c];
        px[1] = pal[3 * c + 1];
        px[2] = pal[3 * c + 2];
        // tRNS may be shorter than the palette; the remaining entries keep alpha 255.
        if (trns && c < trns->size()) px[3] = (*trns)[c];
      }
      // Copying bytes keeps the order R, G, B, A in memory whatever the machine's byte order.
      std::memcpy(&palette[c], px, 4);
    }
  }

  rgba->resize(breite * static_cast<std::size_t>(k.Height) * 4);
  std::uint8_t* aus = rgba->data();
  std::vector<std::uint8_t> puffer(breite * static_cast<std::size_t>(k.Channels()));
  Zeilen(k, f.idat, [&](const Durchgang& g, std::int32_t i, const std::uint8_t* zeile) {
    const std::uint8_t* s = Proben8(k, zeile, g.breite, puffer);
    std::uint8_t* z = aus + (static_cast<std::size_t>(g.y0 + i * g.dy) * breite + g.x0) * 4;
    const std::size_t schritt = static_cast<std::size_t>(g.dx) * 4;
    const std::size_t n = static_cast<std::size_t>(g.breite);
    switch (typ) {
      case 6:
        // True for plain images and for the last Adam7 pass, whose pixels are adjacent in the
        // output.
        if (g.dx == 1) {
          std::memcpy(z, s, n * 4);
        } else {
          for (std::size_t j = 0; j < n; ++j) std::memcpy(z + j * schritt, s + 4 * j, 4);
        }
        break;
      case 4:
        for (std::size_t j = 0; j < n; ++j, z += schritt) {
          z[0] = z[1] = z[2] = s[2 * j];
          z[3] = s[2 * j + 1];
        }
        break;
      case 3:
        for (std::size_t j = 0; j < n; ++j, z += schritt) std::memcpy(z, &palette[s[j]], 4);
        break;
      case 2:
        for (std::size_t j = 0; j < n; ++j, z += schritt) {
          z[0] = s[3 * j];
          z[1] = s[3 * j + 1];
          z[2] = s[3 * j + 2];
          bool weg = false;
          if (schluessel) {
            // At 16 bits the original row is compared, as s holds only high bytes: a key of 0x1234
            // would otherwise also hide 0x1235. A pixel takes 6 bytes there, hence the offsets 6 *
            // j, + 2 and + 4.
            weg = tiefe == 16
                      ? Be16Zeile(zeile, 6 * j) == schluessel16[0] && Be16Zeile(zeile, 6 * j + 2) == schluessel16[1] &&
                            Be16Zeile(zeile, 6 * j + 4) == schluessel16[2]
                      : z[0] == schluessel8[0] && z[1] == schluessel8[1] && z[2] == schluessel8[2];
          }
          z[3] = weg ? 0 : 255;
        }
        break;
      // Only grey arrives here, since Lies has refused unknown colour types.
      default:
        for (std::size_t j = 0; j < n; ++j, z += schritt) {
          z[0] = z[1] = z[2] = s[j];
          // Below 16 bits, s[j] and the key are both already scaled to 0..255, so equal originals
          // compare equal.
          const bool weg =
              schluessel && (tiefe == 16 ? Be16Zeile(zeile, 2 * j) == schluessel16[0] : s[j] == schluessel8[0]);
          z[3] = weg ? 0 : 255;
        }
        break;
    }
  });
  return RgbaImage(k.Width, k.Height, std::move(rgba));
}

}  // namespace varnek::imaging
