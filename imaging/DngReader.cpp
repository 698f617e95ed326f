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

constexpr std::array<double, 9> SrgbNachXyz = {0.4124564, 0.3575761, 0.1804375, 0.2126729, 0.7151522,
                                               0.072175,  0.0193339, 0.119192,  0.9503041};
constexpr std::array<double, 9> Einheit = {1, 0, 0, 0, 1, 0, 0, 0, 1};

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

std::int64_t Aufgerundet(std::int64_t a, std::int64_t b) noexcept { return a / b + (a % b != 0 ? 1 : 0); }

// The lossless-JPEG frame of a block, read before its scan so a frame too large for its tile
// costs nothing; none where the decoder will find the damage itself.
std::optional<LosslessJpegDecoder::Frame> Rahmen(std::span<const std::uint8_t> d) {
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  std::size_t p = 2;
  // The decoder takes the last frame header before the scan.
  std::optional<LosslessJpegDecoder::Frame> rahmen;
  while (p + 3 < d.size()) {
    if (d[p] != 0xFF || d[p + 1] == 0xFF) {
      ++p;
      continue;
    }
    const std::uint8_t m = d[p + 1];
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
      p += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA) return rahmen;
    const std::size_t len = std::size_t(d[p + 2]) << 8 | d[p + 3];
    if (len < 2 || len > d.size() - p - 2) return rahmen;
    if (m == 0xC3 || m == 0xCB) rahmen = LosslessJpegDecoder::ReadFrame(d.subspan(p + 4, len - 2));
    p += 2 + len;
  }
  return rahmen;
}

const char* const Unauffindbar = "DNG: die Rohdaten sind nicht auffindbar.";

}  // namespace

Rohverzeichnis FindRawDirectory(std::span<const std::uint8_t> data, const td::Directory& ifd0, bool bigEndian,
                                bool bigTiff) {
  std::vector<td::Directory> kandidaten{ifd0};
  std::set<std::int64_t> gelesen;
  for (const std::int64_t offset : Werte(data, ifd0, 330, bigEndian)) {
    // Many entries may name one large directory; it is read once.
    if (!gelesen.insert(offset).second) continue;
    try {
      kandidaten.push_back(td::Read(data, offset, bigEndian, bigTiff));
    } catch (const basis::DatenFehler&) {
    }
  }
  Rohverzeichnis bestes;
  std::int64_t flaeche = 0;
  for (td::Directory& k : kandidaten) {
    const auto photometrie = Erster(data, k, 262, bigEndian);
    if (!photometrie || (*photometrie != 32803 && *photometrie != 34892)) continue;
    if (Erster(data, k, 254, bigEndian).value_or(0) & 1) continue;
    const std::int64_t w = Erster(data, k, 256, bigEndian).value_or(0);
    const std::int64_t h = Erster(data, k, 257, bigEndian).value_or(0);
    // Sides clamped so the product cannot overflow; such sizes are refused later anyway.
    constexpr std::int64_t seite = std::int64_t{1} << 31;
    const std::int64_t f = w <= 0 || h <= 0 ? 0 : std::min(w, seite) * std::min(h, seite);
    if (f > flaeche) {
      flaeche = f;
      bestes = {std::move(k), w, h};
    }
  }
  if (flaeche == 0) throw basis::DatenFehler("DNG: kein Rohbild-Verzeichnis gefunden.");
  return bestes;
}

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

void CopyPacked(std::span<const std::uint8_t> block, std::vector<std::uint16_t>& samples, std::int32_t w,
                std::int32_t h, std::int64_t x0, std::int64_t y0, std::int64_t bw, std::int64_t bh, std::int32_t bits,
                bool bigEndian) {
  if (bw <= 0 || bh <= 0 || x0 < 0 || y0 < 0) return;
  // A row wider than any file only ever has its first row inside the block.
  const std::uint64_t zeilenbytes = bw > (std::int64_t{1} << 56) ? std::numeric_limits<std::uint64_t>::max() / 2
                                                                 : (static_cast<std::uint64_t>(bw) * bits + 7) / 8;
  const std::int64_t spalten = std::min<std::int64_t>(bw, w - std::min<std::int64_t>(x0, w));
  std::uint64_t start = 0;
  for (std::int64_t r = 0; r < bh && y0 + r < h; ++r, start += zeilenbytes) {
    if (start >= block.size()) return;
    const std::span<const std::uint8_t> zeile =
        block.subspan(static_cast<std::size_t>(start),
                      static_cast<std::size_t>(std::min<std::uint64_t>(zeilenbytes, block.size() - start)));
    std::uint16_t* ziel =
        samples.data() + static_cast<std::size_t>(y0 + r) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0);
    for (std::int64_t c = 0; c < spalten; ++c) {
      const auto cu = static_cast<std::size_t>(c);
      if (bits == 16) {
        if (start + 2 * cu + 2 > block.size()) return;
        const std::uint8_t a = block[static_cast<std::size_t>(start) + 2 * cu],
                           b = block[static_cast<std::size_t>(start) + 2 * cu + 1];
        ziel[cu] = static_cast<std::uint16_t>(bigEndian ? a << 8 | b : b << 8 | a);
      } else if (bits == 8) {
        if (start + cu >= block.size()) return;
        ziel[cu] = block[static_cast<std::size_t>(start) + cu];
      } else {
        ziel[cu] = static_cast<std::uint16_t>(ReadBitsBigEndian(zeile, cu * static_cast<std::uint64_t>(bits), bits));
      }
    }
  }
}

void CopyLosslessJpeg(std::span<const std::uint8_t> block, std::vector<std::uint16_t>& samples, std::int32_t w,
                      std::int32_t h, std::int64_t x0, std::int64_t y0, std::int64_t bw, std::int64_t bh,
                      std::int64_t& werte) {
  if (const auto f = Rahmen(block)) {
    constexpr std::int64_t seite = std::int64_t{1} << 31;
    const std::int64_t zahl = std::int64_t(f->Width) * f->Height * f->Components;
    if (zahl > std::clamp<std::int64_t>(bw, 0, seite) * std::clamp<std::int64_t>(bh, 0, seite))
      throw basis::DatenFehler(
          "DNG: ein verlustfrei komprimierter Block haelt mehr Werte, als seine Kachel Zellen hat.");
    if (zahl > werte)
      throw basis::DatenFehler(
          "DNG: die verlustfrei komprimierten Bloecke halten weit mehr Werte, als das Rohbild Zellen hat.");
    werte -= zahl;
  }
  const LosslessJpegImage bild = LosslessJpegDecoder::Decode(block);
  const std::int64_t proZeile = std::int64_t(bild.Width) * bild.Components;
  const std::int64_t zeilen = std::min<std::int64_t>(bild.Height, bh);
  const std::int64_t spalten = std::min(std::min(bw, proZeile), w - std::min<std::int64_t>(x0, w));
  for (std::int64_t l = 0; l < zeilen && y0 + l < h; ++l)
    for (std::int64_t j = 0; j < spalten; ++j)
      samples[static_cast<std::size_t>((y0 + l) * w + x0 + j)] =
          (*bild.Samples)[static_cast<std::size_t>(l * proZeile + j)];
}

std::vector<std::uint16_t> ReadSamples(std::span<const std::uint8_t> data, const td::Directory& raw, bool bigEndian,
                                       std::int32_t w, std::int32_t h, std::int32_t bits) {
  if (bits != 8 && bits != 10 && bits != 12 && bits != 14 && bits != 16)
    throw basis::NichtUnterstuetztFehler("DNG: " + std::to_string(bits) + " Bit je Sensorwert werden nicht gelesen.");
  const std::int64_t tw = Erster(data, raw, 322, bigEndian).value_or(0);
  const std::int64_t th = Erster(data, raw, 323, bigEndian).value_or(0);
  const bool kacheln = tw > 0 && th > 0 && raw.contains(324);
  std::int64_t bw = w, bh = h, quer = 1, noetig;
  if (kacheln) {
    bw = tw, bh = th;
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
  const auto ort = [&](std::size_t i) {
    const auto n = static_cast<std::int64_t>(i);
    return kacheln ? std::pair{tw * (n % quer), th * (n / quer)} : std::pair{std::int64_t{0}, bh * n};
  };
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (offsets[i] < 0 || laengen[i] < 0 || static_cast<std::uint64_t>(offsets[i]) > data.size() ||
        static_cast<std::uint64_t>(laengen[i]) > data.size() - static_cast<std::uint64_t>(offsets[i]))
      throw basis::DatenFehler("DNG: ein Datenblock liegt ausserhalb der Datei.");
    if (!gepackt || static_cast<std::int64_t>(i) >= noetig) continue;
    const std::int64_t zeilen = std::min(bh, h - ort(i).second);
    const bool zuBreit = bw > (std::int64_t{1} << 56);
    const std::int64_t zeilenbytes = zuBreit ? 0 : (bw * bits + 7) / 8;
    if (zuBreit || zeilenbytes > laengen[i] / zeilen) throw basis::DatenFehler(Unauffindbar);
  }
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

std::array<std::int32_t, 4> ReadPattern(std::span<const std::uint8_t> data, const td::Directory& raw) {
  const std::vector<std::uint8_t> b = td::ReadBytes(data, raw, 33422);
  if (b.size() < 4) return {0, 1, 1, 2};
  std::array<std::int32_t, 4> p{};
  for (std::size_t i = 0; i < 4; ++i) p[i] = b[i] > 2 ? 1 : b[i];
  return p;
}

std::array<double, 2> ReadLevels(std::span<const std::uint8_t> data, const td::Directory& raw, bool bigEndian,
                                 std::int32_t bits) {
  const std::vector<double> schwarz = Brueche(data, raw, 50714, bigEndian);
  const std::vector<double> weiss = Brueche(data, raw, 50717, bigEndian);
  const double b = schwarz.empty() ? 0.0 : schwarz.front();
  double wl = weiss.empty() ? std::ldexp(1.0, bits) - 1 : weiss.front();
  if (b >= wl) wl = b + 1;
  return {b, wl};
}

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

DngRawImage ReadRaw(std::span<const std::uint8_t> data) {
  td::Header kopf;
  if (!td::TryReadHeader(data, kopf)) throw basis::DatenFehler("DNG: kein TIFF-Kopf.");
  const bool big = kopf.BigEndian;
  const td::Directory ifd0 = td::Read(data, kopf.FirstIfdOffset, big, kopf.BigTiff);
  if (!ifd0.contains(50706)) throw basis::DatenFehler("DNG: die Kennung DNGVersion fehlt.");
  const Rohverzeichnis roh = FindRawDirectory(data, ifd0, big, kopf.BigTiff);
  const std::int64_t w = roh.Width, h = roh.Height;
  if (w <= 0 || h <= 0 || w > Zellendeckel || h > Zellendeckel || w * h > Zellendeckel)
    throw basis::DatenFehler("DNG: unbrauchbare Rohbildmasse " + std::to_string(w) + "x" + std::to_string(h) + ".");
  const std::int64_t bits64 = Erster(data, roh.Directory, 258, big).value_or(16);
  if (const auto spp = Erster(data, roh.Directory, 277, big); spp && *spp != 1)
    throw basis::NichtUnterstuetztFehler(
        "DNG: nur Rohdaten mit einem Wert je Sensorzelle werden gelesen (kein LinearRaw mit drei Kanaelen).");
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

std::array<double, 3> WhiteBalanceGain(const std::optional<std::array<double, 3>>& neutral) {
  if (!neutral || !((*neutral)[0] > 0 && (*neutral)[1] > 0 && (*neutral)[2] > 0)) return {1, 1, 1};
  const auto& n = *neutral;
  return {n[1] / n[0], 1, n[1] / n[2]};
}

std::array<double, 3> Weissabgleich(const DngRawImage& raw) { return WhiteBalanceGain(raw.AsShotNeutral); }

std::optional<std::array<double, 9>> Invert3x3(const std::array<double, 9>& m) {
  const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
  const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  if (!(std::abs(det) >= 1e-9)) return std::nullopt;
  return std::array<double, 9>{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
                               (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
                               (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
}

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

double SrgbCurve(double linear) {
  const double v = Klemme01(linear);
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

std::uint8_t Kodiere8(double linear) {
  // The linear value at which each output byte begins, found once by bisection over doubles on
  // the curve itself; counting the thresholds below a value gives the curve's own rounded byte.
  static const std::array<double, 255> schwellen = [] {
    const auto direkt = [](double v) { return std::clamp(std::nearbyint(SrgbCurve(v) * 255), 0.0, 255.0); };
    std::array<double, 255> t{};
    for (int k = 1; k <= 255; ++k) {
      double lo = 0, hi = 1;
      for (;;) {
        const double mitte = lo + (hi - lo) / 2;
        if (mitte <= lo || mitte >= hi) break;
        (direkt(mitte) >= k ? hi : lo) = mitte;
      }
      t[static_cast<std::size_t>(k - 1)] = hi;
    }
    return t;
  }();
  const double v = Klemme01(linear);
  return static_cast<std::uint8_t>(std::upper_bound(schwellen.begin(), schwellen.end(), v) - schwellen.begin());
}

RgbaImage Develop(const DngRawImage& raw) {
  if (!raw.Samples) throw basis::ArgumentNullFehler("raw");
  const std::int32_t w = raw.Width, h = raw.Height;
  if (w <= 0 || h <= 0 || std::int64_t(w) * h > Zellendeckel ||
      raw.Samples->size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    throw basis::ArgumentFehler("Die Masse passen nicht zur Sensorebene.", "raw");
  const std::array<double, 3> gain = Weissabgleich(raw);
  const std::array<double, 9> m = KameraNachSrgb(raw);
  const double schwarz = raw.BlackLevel, spanne = std::max(1.0, raw.WhiteLevel - raw.BlackLevel);
  const std::span<const std::int32_t> muster(raw.Pattern);
  const auto uw = static_cast<std::size_t>(w);
  // The demosaic reads three rows: a ring of normalised, balanced rows instead of a whole plane.
  std::vector<double> ring(3 * uw);
  const auto zeile = [&](std::int32_t r) { return ring.data() + static_cast<std::size_t>(r % 3) * uw; };
  const auto bereite = [&](std::int32_t r) {
    double* z = zeile(r);
    const std::uint16_t* s = raw.Samples->data() + static_cast<std::size_t>(r) * uw;
    for (std::int32_t x = 0; x < w; ++x) {
      const double v = Klemme01((s[x] - schwarz) / spanne);
      z[x] = Klemme01(v * gain[static_cast<std::size_t>(muster[static_cast<std::size_t>((r & 1) * 2 + (x & 1))])]);
    }
  };
  // Inside the plane every 3 x 3 neighbourhood of one cell parity holds the same cells of a
  // colour: their offsets in the demosaic's own order, so the sums come out the same.
  struct Plan {
    int n = 0;
    int dr[9]{}, dc[9]{};
  };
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
  bereite(0);
  for (std::int32_t y = 0; y < h; ++y) {
    if (y + 1 < h) bereite(y + 1);
    const double* eigene = zeile(y);
    const double* reihen[3] = {y > 0 ? zeile(y - 1) : nullptr, eigene, y + 1 < h ? zeile(y + 1) : nullptr};
    const bool randzeile = y == 0 || y + 1 == h;
    std::uint8_t* ziel = rgba->data() + static_cast<std::size_t>(y) * uw * 4;
    for (std::int32_t x = 0; x < w; ++x) {
      const int paritaet = (y & 1) * 2 + (x & 1);
      const std::int32_t farbe = muster[static_cast<std::size_t>(paritaet)];
      double kamera[3];
      for (std::int32_t k = 0; k < 3; ++k) {
        if (k == farbe) {
          kamera[k] = eigene[x];
        } else if (randzeile || x == 0 || x + 1 == w) {
          kamera[k] = BayerDemosaic::Nachbarn(zeile, w, h, muster, x, y, k);
        } else {
          const Plan& pl = plaene[paritaet][k];
          double summe = 0;
          for (int i = 0; i < pl.n; ++i) summe += reihen[pl.dr[i] + 1][x + pl.dc[i]];
          kamera[k] = pl.n == 0 ? eigene[x] : summe / pl.n;
        }
      }
      for (std::size_t j = 0; j < 3; ++j) {
        const double aus = m[3 * j] * kamera[0] + m[3 * j + 1] * kamera[1] + m[3 * j + 2] * kamera[2];
        ziel[4 * static_cast<std::size_t>(x) + j] = Kodiere8(aus);
      }
      ziel[4 * static_cast<std::size_t>(x) + 3] = 255;
    }
  }
  return RgbaImage(w, h, std::move(rgba));
}

}  // namespace varnek::imaging::DngReader
