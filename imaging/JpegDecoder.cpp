/*
 * Turns the bytes of a JPEG file into an 8-bit image. Decode first walks the leading segments for
 * a lossless frame; such a file goes through the lossless decoder and is narrowed and
 * colour-converted here, while the rest goes to ParseFrame, the marker loop. The loop collects
 * tables and settings in one JpegTabellen, builds the frame from the SOF header, lets it decode
 * each scan with the tables as they stand at that moment, and finishes it at EOI or at the end of
 * the data. Segment bounds are checked in the loop, so the readers get exact payload spans.
 */
#include "imaging/JpegDecoder.h"

#include <cstring>
#include <string>

#include "basis/Fehler.h"
#include "imaging/LosslessJpegDecoder.h"

namespace varnek::imaging::JpegDecoder {

namespace {

std::string Hex2(std::uint32_t b) {
  static const char ziffern[] = "0123456789ABCDEF";
  return {ziffern[(b >> 4) & 15], ziffern[b & 15]};
}

// No bounds check: the caller guarantees that p and p + 1 lie inside d. The bytes 1F 40 give 8000.
std::uint32_t Be16(std::span<const std::uint8_t> d, std::size_t p) { return std::uint32_t(d[p]) << 8 | d[p + 1]; }

// Reads five bytes unchecked. Both callers first require a segment length of at least 14, hence a
// payload of at least 12, which also covers the transform byte at index 11.
bool IstAdobe(std::span<const std::uint8_t> payload) {
  static const char adobe[] = "Adobe";
  for (std::size_t i = 0; i < 5; ++i)
    if (payload[i] != static_cast<std::uint8_t>(adobe[i])) return false;
  return true;
}

}  // namespace

// Walks the segments after SOI up to the first frame header or scan. Broken structure is not
// reported here: the walk stops with verlustfrei false, and the file is left to ParseFrame, which
// has the error messages.
VerlustfreiBefund VerlustfreierRahmen(std::span<const std::uint8_t> d) {
  VerlustfreiBefund b;
  std::size_t p = 2;
  const std::size_t n = d.size();
  while (p + 3 < n) {
    if (d[p] != 0xFF) break;
    const std::uint8_t m = d[p + 1];
    if (m == 0xFF) {
      ++p;
      continue;
    }
    // The length counts its own two bytes, so anything below 2 would make l - 2 wrap around to a
    // huge payload size.
    const std::size_t l = Be16(d, p + 2);
    if (l < 2 || p + 2 + l > n) break;
    const std::span<const std::uint8_t> payload = d.subspan(p + 4, l - 2);
    if (m == 0xEE && l > 13 && IstAdobe(payload)) b.adobeTransform = payload[11];
    if (m == 0xC3 || m == 0xCB) {
      b.verlustfrei = true;
      const std::size_t anzahl = l < 8 ? 0 : payload[5];
      // Ids whose three-byte entry is cut off stay 0, so the list keeps the announced length
      // without reading past the payload.
      b.ids.assign(anzahl, 0);
      for (std::size_t j = 0; j < anzahl; ++j)
        if (6 + 3 * j + 2 < l - 2) b.ids[j] = payload[6 + 3 * j];
      return b;
    }
    if (m < 0xC0 || (m >= 0xD0 && m != 0xDA) || m == 0xC4 || m == 0xC8 || m == 0xCC) {
      p += 2 + l;
      continue;
    }
    break;
  }
  b.verlustfrei = false;
  return b;
}

DecodedImage VerlustfreiAlsBild(std::span<const std::uint8_t> data, const VerlustfreiBefund& befund) {
  const LosslessJpegImage bild = LosslessJpegDecoder::Decode(data);
  const std::size_t k = static_cast<std::size_t>(bild.Components);
  if (k != 1 && k != 3 && k != 4)
    throw basis::NichtUnterstuetztFehler("Verlustfreies JPEG mit " + std::to_string(k) +
                                         " Komponenten wird als Bild nicht unterstuetzt (1, 3 oder 4 erwartet).");
  const std::vector<std::uint16_t>& s = *bild.Samples;
  auto aus = std::make_shared<std::vector<std::uint8_t>>(s.size());
  // Samples deeper than 8 bits keep their top eight: 16-bit 32768 becomes 128, 12-bit 4095 becomes
  // 255. Shallower ones are not scaled up.
  const std::int32_t schieben = bild.Precision > 8 ? bild.Precision - 8 : 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The lossless samples wrap at 16 bits, so damaged data can give an 8-bit file a sample like
    // 61569; the clamp makes it 255, where plain narrowing would leave 129.
    const std::uint32_t v = std::uint32_t(s[i]) >> schieben;
    (*aus)[i] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
  }
  const std::int32_t t = befund.adobeTransform;
  if (k == 1) return DecodedImage(bild.Width, bild.Height, JpegColorSpace::Gray, std::move(aus));
  if (k == 3) {
    const bool rgbIds = befund.ids.size() == 3 && befund.ids[0] == 'R' && befund.ids[1] == 'G' && befund.ids[2] == 'B';
    // An Adobe transform of 0 means the samples are RGB already, and without an Adobe segment the
    // ids R, G, B say the same. With transform 1 the ids are overruled and the pixels are
    // converted.
    if (!(t == 0 || (t == -1 && rgbIds)))
      for (std::size_t i = 0; i + 2 < aus->size(); i += 3) {
        std::uint8_t* z = aus->data() + i;
        const std::uint32_t rgb = JpegFrame::YCbCrToRgb(z[0], z[1], z[2]);
        z[0] = static_cast<std::uint8_t>(rgb);
        z[1] = static_cast<std::uint8_t>(rgb >> 8);
        z[2] = static_cast<std::uint8_t>(rgb >> 16);
      }
    return DecodedImage(bild.Width, bild.Height, JpegColorSpace::Rgb, std::move(aus));
  }
  // An Adobe segment seen before the frame header means inverted inks here, so 40 becomes 215;
  // without one the values pass unchanged.
  if (t >= 0)
    for (std::uint8_t& v : *aus) v = static_cast<std::uint8_t>(255 - v);
  return DecodedImage(bild.Width, bild.Height, JpegColorSpace::Cmyk, std::move(aus));
}

// Returns the offset of the FF, not of the code after it. Passed over are stuffed FF 00, restart
// markers and fill bytes, so for 01 02 FF 00 FF D3 FF FF D9 the result is 7.
std::size_t FindNextMarker(std::span<const std::uint8_t> d, std::size_t p) noexcept {
  const std::size_t n = d.size();
  while (p + 1 < n) {
    // A marker's FF is at most the last byte but one.
    const void* ff = std::memchr(d.data() + p, 0xFF, n - 1 - p);
    if (!ff) break;
    p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - d.data());
    const std::uint8_t c = d[p + 1];
    if (c != 0 && c != 0xFF && !(c >= 0xD0 && c <= 0xD7)) return p;
    // One step, not two: after FF FF the second FF may itself open the marker.
    ++p;
  }
  return n;
}

namespace {

// Fill bytes and the markers that carry no length are passed over.
bool UeberspringeFuellung(std::span<const std::uint8_t> d, std::size_t& p) noexcept {
  const std::uint8_t m = d[p + 1];
  if (m == 0xFF) {
    ++p;
    return true;
  }
  if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
    p += 2;
    return true;
  }
  return false;
}

}  // namespace

// Mirrors the branches of ParseFrame: a marker that gains an effect on a finished frame there must
// return false here. A quantisation table already counts, because ParseFrame hands the tables to
// Finish at the very end.
bool NurNochDasEnde(std::span<const std::uint8_t> d, std::size_t p) noexcept {
  // The steps of ParseFrame, without reading the segments.
  const std::size_t n = d.size();
  p = FindNextMarker(d, p);
  for (;;) {
    if (p + 1 >= n) return true;
    if (d[p] != 0xFF) return false;
    if (UeberspringeFuellung(d, p)) continue;
    const std::uint8_t m = d[p + 1];
    if (m == 0xD9) return true;
    if (m == 0xDA || m == 0xDB || (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)) return false;
    if (p + 3 >= n) return false;
    const std::size_t l = Be16(d, p + 2);
    if (l < 2 || p + 2 + l > n) return false;
    p += 2 + l;
  }
}

JpegFrame ReadFrameHeader(std::span<const std::uint8_t> p, std::int32_t adobeTransform, bool progressive,
                          bool arithmetic) {
  if (p.size() < 6) throw basis::DatenFehler("SOF-Segment ist zu kurz.");
  const std::int32_t precision = p[0];
  const std::uint32_t y = Be16(p, 1), x = Be16(p, 3);
  const std::size_t nf = p[5];
  if (precision != 8 && precision != 12)
    throw basis::NichtUnterstuetztFehler("Nur 8 und 12 Bit je Komponente werden unterstuetzt, nicht " +
                                         std::to_string(precision) + ".");
  if (x == 0 || y == 0) throw basis::DatenFehler("JPEG mit Breite oder Hoehe 0.");
  if (nf != 1 && nf != 3 && nf != 4)
    throw basis::NichtUnterstuetztFehler("JPEG mit " + std::to_string(nf) +
                                         " Komponenten wird nicht unterstuetzt (1, 3 oder 4 erwartet).");
  if (std::uint64_t(x) * y > static_cast<std::uint64_t>(Pixeldeckel))
    throw basis::DatenFehler("JPEG ist zu gross: " + std::to_string(x) + "x" + std::to_string(y) +
                             " Pixel ueberschreitet die Grenze von " + std::to_string(Pixeldeckel) + " Pixeln.");
  if (p.size() < 3 * nf + 6) throw basis::DatenFehler("SOF-Segment ist zu kurz fuer die angekuendigten Komponenten.");
  std::vector<JpegComponent> komponenten;
  for (std::size_t i = 0; i < nf; ++i) {
    JpegComponent c;
    c.id = p[6 + 3 * i];
    c.h = p[7 + 3 * i] >> 4;
    c.v = p[7 + 3 * i] & 15;
    c.tq = p[8 + 3 * i];
    if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4)
      throw basis::DatenFehler("Ungueltige Abtastfaktoren " + std::to_string(c.h) + "x" + std::to_string(c.v) + ".");
    if (c.tq > 3) throw basis::DatenFehler("Ungueltiger Quantisierungstabellen-Index " + std::to_string(c.tq) + ".");
    komponenten.push_back(std::move(c));
  }
  // Has to wait until all components are read, because the maximum may come from the last one.
  EnsureSupportedSampling(komponenten);
  return JpegFrame(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), precision, std::move(komponenten),
                   adobeTransform, progressive, arithmetic);
}

// Precondition is h and v of at least 1, as they are divisors here. Each factor must divide the
// maximum, so that a plane can be enlarged by a whole number: 4 with 2 and 1 passes, 3 with 2
// leaves 1 and is refused.
void EnsureSupportedSampling(std::span<const JpegComponent> components) {
  std::int32_t hmax = 1, vmax = 1;
  for (const JpegComponent& c : components) hmax = std::max(hmax, c.h), vmax = std::max(vmax, c.v);
  for (const JpegComponent& c : components)
    if (hmax % c.h != 0 || vmax % c.v != 0)
      throw basis::NichtUnterstuetztFehler("Die Abtastfaktoren " + std::to_string(c.h) + "x" + std::to_string(c.v) +
                                           " passen nicht zum Maximum " + std::to_string(hmax) + "x" +
                                           std::to_string(vmax) +
                                           " der Datei. Das Bild muss unveraendert weiterverwendet werden.");
}

// One segment may hold several tables, each with its own id byte. Entries stay in file order, and
// a table replaces an earlier one of the same index once it has been read completely.
void ReadQuantizationTables(std::span<const std::uint8_t> p, JpegTabellen& t) {
  std::size_t i = 0;
  while (i < p.size()) {
    const std::uint32_t pq = p[i] >> 4, tq = p[i] & 15;
    ++i;
    if (tq > 3) throw basis::DatenFehler("Ungueltiger DQT-Index " + std::to_string(tq) + ".");
    const std::size_t noetig = pq == 0 ? 64 : 128;
    if (pq > 1 || p.size() - i < noetig) throw basis::DatenFehler("DQT-Segment ist ungueltig oder abgeschnitten.");
    std::array<std::int32_t, 64> q;
    for (std::size_t k = 0; k < 64; ++k) q[k] = pq == 0 ? p[i + k] : static_cast<std::int32_t>(Be16(p, i + 2 * k));
    t.quant[tq] = q;
    i += noetig;
  }
}

void ReadHuffmanTables(std::span<const std::uint8_t> p, JpegTabellen& t) {
  std::size_t i = 0;
  while (i < p.size()) {
    const std::uint32_t tc = p[i] >> 4, th = p[i] & 15;
    if (p[i] >= 32 || th > 3)
      throw basis::DatenFehler("Ungueltige DHT-Kennung (Klasse " + std::to_string(tc) + ", Index " +
                               std::to_string(th) + ").");
    if (p.size() - i < 17) throw basis::DatenFehler("DHT-Segment ist abgeschnitten.");
    std::array<std::uint8_t, 16> anzahl;
    std::size_t summe = 0;
    for (std::size_t k = 0; k < 16; ++k) summe += anzahl[k] = p[i + 1 + k];
    i += 17;
    if (summe == 0 || p.size() - i < summe) throw basis::DatenFehler("DHT-Wertetabelle ist leer oder abgeschnitten.");
    std::vector<std::uint8_t> werte(p.begin() + static_cast<std::ptrdiff_t>(i),
                                    p.begin() + static_cast<std::ptrdiff_t>(i + summe));
    i += summe;
    (tc == 0 ? t.dc : t.ac)[th].emplace(anzahl, std::move(werte));
  }
}

void ReadArithmeticConditioning(std::span<const std::uint8_t> p, JpegTabellen& t) {
  if (p.size() % 2 != 0) throw basis::DatenFehler("DAC-Segment ist ungueltig oder abgeschnitten.");
  for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
    const std::uint32_t tb = p[i] & 15, cs = p[i + 1];
    if (tb > 3) throw basis::DatenFehler("Ungueltiger DAC-Tabellenindex " + std::to_string(tb) + ".");
    if (p[i] < 16) {
      // 0x32 gives L = 2 and U = 3; 0x23 has them the wrong way round and is refused. An AC entry
      // keeps its whole byte instead.
      const std::int32_t u = static_cast<std::int32_t>(cs >> 4), l = static_cast<std::int32_t>(cs & 15);
      if (u < l) throw basis::DatenFehler("Ungueltige DAC-Bedingungsgrenzen 0x" + Hex2(cs) + " (L > U).");
      t.l[tb] = l;
      t.u[tb] = u;
    } else {
      t.kx[tb] = static_cast<std::int32_t>(cs);
    }
  }
}

JpegFrame ParseFrame(std::span<const std::uint8_t> d, JpegTabellen& t) {
  if (d.size() < 2 || d[0] != 0xFF || d[1] != 0xD8) throw basis::DatenFehler("Kein JPEG (SOI-Marker fehlt).");
  std::optional<JpegFrame> frame;
  std::size_t p = 2;
  const std::size_t n = d.size();
  // Called only with a frame present. Finish gets the tables as they stand at the end, so a
  // quantisation table sent after the scan still takes effect.
  const auto fertig = [&]() -> JpegFrame {
    frame->Finish(t);
    return std::move(*frame);
  };
  for (;;) {
    if (p + 1 >= n) {
      if (frame) return fertig();
      throw basis::DatenFehler("JPEG endet vor dem Bilddaten-Scan (SOS fehlt).");
    }
    if (d[p] != 0xFF) throw basis::DatenFehler("Erwartet wurde ein Markerbyte 0xFF, gefunden 0x" + Hex2(d[p]) + ".");
    if (UeberspringeFuellung(d, p)) continue;
    const std::uint8_t m = d[p + 1];
    if (m == 0xD9) {
      if (frame) return fertig();
      throw basis::DatenFehler("JPEG endet (EOI) ohne Bilddaten-Scan.");
    }
    if (p + 3 >= n) throw basis::DatenFehler("JPEG-Segment ist abgeschnitten.");
    const std::size_t l = Be16(d, p + 2);
    if (l < 2 || p + 2 + l > n) throw basis::DatenFehler("Ungueltige oder abgeschnittene JPEG-Segmentlaenge.");
    const std::size_t e = p + 2 + l;
    const std::span<const std::uint8_t> payload = d.subspan(p + 4, l - 2);
    switch (m) {
      case 0xC0:
      case 0xC1:
      // emplace drops an earlier frame with whatever it decoded. The Adobe transform is handed
      // over here, so an APP14 segment after the frame header no longer changes the colours.
      case 0xC2: frame.emplace(ReadFrameHeader(payload, t.adobeTransform, m == 0xC2, false)); break;
      case 0xC9:
      case 0xCA: frame.emplace(ReadFrameHeader(payload, t.adobeTransform, m == 0xCA, true)); break;
      case 0xC3:
      case 0xC5:
      case 0xC7:
      case 0xCB:
      case 0xCD:
      case 0xCF:
        throw basis::NichtUnterstuetztFehler("JPEG-Frametyp SOF" + std::to_string(m - 0xC0) +
                                             " (verlustfrei/differentiell) wird nicht unterstuetzt.");
      case 0xC6:
      case 0xCE:
        throw basis::NichtUnterstuetztFehler(
            "Differentielle JPEGs (SOF6/SOF14) werden nicht dekodiert. Das Bild muss unveraendert weiterverwendet "
            "werden.");
      case 0xC4: ReadHuffmanTables(payload, t); break;
      case 0xDB: ReadQuantizationTables(payload, t); break;
      case 0xCC: ReadArithmeticConditioning(payload, t); break;
      case 0xDD:
        if (l < 4) throw basis::DatenFehler("DRI-Segment ist zu kurz.");
        t.restartInterval = static_cast<std::int32_t>(Be16(payload, 0));
        break;
      case 0xEE:
        if (l >= 14 && IstAdobe(payload)) t.adobeTransform = payload[11];
        break;
      case 0xDA:
        if (!frame) throw basis::DatenFehler("Bilddaten-Scan (SOS) ohne vorangehenden Frame-Header (SOF).");
        frame->DecodeScan(d, payload, e, t);
        // A scan header says nothing about the length of its entropy-coded data, so the next
        // marker is searched for. If none follows, p becomes n and the next round finishes the
        // frame.
        p = FindNextMarker(d, e);
        continue;
      default: break;
    }
    p = e;
  }
}

DecodedImage Decode(std::span<const std::uint8_t> data) {
  if (data.size() >= 2) {
    const VerlustfreiBefund befund = VerlustfreierRahmen(data);
    if (befund.verlustfrei) return VerlustfreiAlsBild(data, befund);
  }
  JpegTabellen tabellen;
  return ParseFrame(data, tabellen).ToImage();
}

}  // namespace varnek::imaging::JpegDecoder
