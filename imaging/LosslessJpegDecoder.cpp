/*
 * Decode walks the marker segments, gathering the frame, Huffman tables, arithmetic conditioning
 * and restart interval until the first scan, which it decodes and returns. DecodeScan and
 * DecodeScanArithmetic check the scan header and give Laufe two callbacks, one yielding the next
 * difference and one resynchronising at a restart. Laufe owns the sample order and prediction, so
 * both entropy coders share it, and Bild finally undoes the point transform. Whatever a scan uses
 * must stand before it in the stream. Damaged input ends in DatenFehler, valid but unhandled forms
 * in NichtUnterstuetztFehler.
 */
#include "imaging/LosslessJpegDecoder.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "imaging/JpegArithmeticDecoder.h"

namespace varnek::imaging {

std::string LosslessJpegImage::Text() const {
  return basis::Textform("LosslessJpegImage")
      .Feld("Width", Width)
      .Feld("Height", Height)
      .Feld("Components", Components)
      .Feld("Precision", Precision)
      .Feld("Samples", Samples ? std::to_string(Samples->size()) + " Werte" : std::string("null"))
      .Ende();
}

namespace LosslessJpegDecoder {

namespace {

// Big-endian and without a bounds check: callers make sure that p + 1 lies inside `d`.
std::uint32_t Be16(std::span<const std::uint8_t> d, std::size_t p) { return std::uint32_t(d[p]) << 8 | d[p + 1]; }

// `td` holds one table selector per component in scan order; both scan decoders index their tables
// or models with it.
struct Kopf {
  std::int32_t ps = 0, pt = 0;
  std::vector<std::int32_t> td;
};

// The parts both scan kinds share: Ns, the selectors, Ps and Pt.
Kopf LiesKopf(std::span<const std::uint8_t> p, const Frame& f, const char* leer, const char* nurAlle) {
  if (p.empty()) throw basis::DatenFehler(leer);
  const std::size_t ns = p[0];
  // The header is Ns, two bytes per component, then Ps, one byte skipped here, and Pt in a low
  // nibble. For Ns = 3 that makes 10 bytes: selectors in the high nibbles of bytes 2, 4 and 6, Ps
  // in byte 7, Pt in byte 9.
  if (ns != static_cast<std::size_t>(f.Components) || p.size() < 2 * ns + 4)
    throw basis::NichtUnterstuetztFehler(nurAlle);
  Kopf k;
  for (std::size_t i = 0; i < ns; ++i) k.td.push_back(p[2 + 2 * i] >> 4);
  k.ps = p[2 * ns + 1];
  k.pt = p[2 * ns + 3] & 15;
  return k;
}

// The scan was coded at Precision - pt bits; shifting in place restores the scale, so with pt = 2
// a decoded 5 becomes 20.
LosslessJpegImage Bild(const Frame& f, std::shared_ptr<std::vector<std::uint16_t>> s, std::int32_t pt) {
  if (pt > 0)
    for (std::uint16_t& v : *s) v = static_cast<std::uint16_t>(std::uint32_t(v) << pt);
  return {f.Width, f.Height, f.Components, f.Precision, std::move(s)};
}

// A line at least a line after the last restart with none inside it: Rb at x = 0, then the
// predictor P throughout.
template <std::int32_t P, typename Differenz>
void GanzeZeile(std::uint16_t* z, const std::uint16_t* oben, std::size_t breite, std::size_t nf, Differenz& differenz) {
  // Samples wrap modulo 2^16: unsigned addition followed by the narrowing cast also handles
  // negative differences, so 0 plus -1 gives 65535.
  for (std::size_t c = 0; c < nf; ++c)
    z[c] = static_cast<std::uint16_t>(std::uint32_t(oben[c]) + static_cast<std::uint32_t>(differenz(c, 0)));
  for (std::size_t x = 1; x < breite; ++x)
    for (std::size_t c = 0; c < nf; ++c) {
      // Components are interleaved, so i - nf is the same component one pixel to the left.
      const std::size_t i = x * nf + c;
      const std::int32_t d = differenz(c, x);
      const std::int32_t vorhersage = Predict(P, z[i - nf], oben[i], oben[i - nf]);
      z[i] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(vorhersage) + static_cast<std::uint32_t>(d));
    }
}

// Walks the samples in order and calls `differenz(c, x)` for each; handles restarts and
// prediction. `neustart` runs before every interval-th pixel.
template <typename Differenz, typename Neustart>
std::shared_ptr<std::vector<std::uint16_t>> Laufe(const Frame& f, std::int32_t ps, std::int32_t pt,
                                                  std::int32_t intervall, Differenz&& differenz, Neustart&& neustart) {
  const std::size_t nf = static_cast<std::size_t>(f.Components);
  const std::size_t breite = static_cast<std::size_t>(f.Width);
  auto s = std::make_shared<std::vector<std::uint16_t>>(breite * static_cast<std::size_t>(f.Height) * nf);
  std::uint16_t* z = s->data();
  // Mid-scale of the coded range: 12 bits with pt = 0 give 2048. Callers reject pt >= Precision
  // first, which would make the shift count negative.
  const std::int32_t standard = 1 << (f.Precision - pt - 1);
  // `r` is the index of the pixel at which the current interval began, `u` the number of pixels
  // decoded since then.
  std::int64_t r = 0, u = 0;
  for (std::int32_t y = 0; y < f.Height; ++y) {
    if (y > 0 && std::int64_t(y) * f.Width - r >= f.Width && (intervall <= 0 || u + f.Width - 1 < intervall)) {
      std::uint16_t* zeile = z + static_cast<std::size_t>(y) * breite * nf;
      const std::uint16_t* oben = zeile - breite * nf;
      // Both callers have limited `ps` to 1 to 7, so the default case stands for 7.
      switch (ps) {
        case 1: GanzeZeile<1>(zeile, oben, breite, nf, differenz); break;
        case 2: GanzeZeile<2>(zeile, oben, breite, nf, differenz); break;
        case 3: GanzeZeile<3>(zeile, oben, breite, nf, differenz); break;
        case 4: GanzeZeile<4>(zeile, oben, breite, nf, differenz); break;
        case 5: GanzeZeile<5>(zeile, oben, breite, nf, differenz); break;
        case 6: GanzeZeile<6>(zeile, oben, breite, nf, differenz); break;
        default: GanzeZeile<7>(zeile, oben, breite, nf, differenz); break;
      }
      // The condition above keeps this sum from exceeding a positive interval, so the equality
      // test for the next restart cannot be jumped over.
      u += f.Width;
      continue;
    }
    for (std::int32_t x = 0; x < f.Width; ++x) {
      const std::int64_t hier = std::int64_t(y) * f.Width + x;
      // The test comes before the pixel is decoded, so the restart belongs to this pixel, and
      // moving `r` here makes its distance 0 and its prediction the default.
      if (intervall > 0 && u == intervall) {
        neustart(x);
        u = 0;
        r = hier;
      }
      for (std::size_t c = 0; c < nf; ++c) {
        const std::size_t i = static_cast<std::size_t>(hier) * nf + c;
        // Neighbours outside the image are read as 0 to stay within the buffer;
        // PredictAfterRestart picks a case that does not use them.
        const std::int32_t ra = x > 0 ? z[i - nf] : 0;
        const std::int32_t rb = y > 0 ? z[i - breite * nf] : 0;
        const std::int32_t rc = x > 0 && y > 0 ? z[i - breite * nf - nf] : 0;
        const std::int32_t d = differenz(c, static_cast<std::size_t>(x));
        const std::int32_t vorhersage = PredictAfterRestart(ps, hier - r, x, y, f.Width, ra, rb, rc, standard);
        z[i] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(vorhersage) + static_cast<std::uint32_t>(d));
      }
      ++u;
    }
  }
  return s;
}

}  // namespace

// A null `Ids` prints as an empty list.
std::string Frame::Text() const {
  std::string ids;
  if (Ids)
    for (std::int32_t i : *Ids) ids += (ids.empty() ? "" : ", ") + std::to_string(i);
  return basis::Textform("Frame")
      .Feld("Width", Width)
      .Feld("Height", Height)
      .Feld("Components", Components)
      .Feld("Precision", Precision)
      .Feld("Ids", "[" + ids + "]")
      .Ende();
}

// Tops up the bit buffer, whose valid bits sit at the top with zeros below, as new bytes are
// merged in by OR. Once stopped, it claims 64 bits without adding data, so readers get the
// remaining bits and then zeros instead of an error.
void BitReader::Fill() noexcept {
  if (stopped_) {
    count_ = 64;
    return;
  }
  // Eight bytes without 0xFF at once: no stuffing and no marker among them.
  if (position_ <= data_.size() && data_.size() - position_ >= 8) {
    const std::uint8_t* q = data_.data() + position_;
    std::uint64_t w = 0;
    for (int i = 0; i < 8; ++i) w = w << 8 | q[i];
    const std::uint64_t x = ~w;
    // Finds a zero byte in the complement, which is a 0xFF byte in `w`. Any such byte sends the
    // work to the loop below, which can tell stuffing from a marker.
    if (((x - 0x0101010101010101u) & ~x & 0x8080808080808080u) == 0) {
      // Takes as many whole bytes as fit. With count_ = 13, k is 6: `w` is shifted right by 16 to
      // keep its first six bytes, then left by 3 to put them directly below the 13 valid bits,
      // giving 61.
      const int k = (64 - count_) / 8;
      buffer_ |= (k == 8 ? w : w >> (64 - 8 * k)) << (64 - count_ - 8 * k);
      count_ += 8 * k;
      // Advances by the bytes used, not the eight looked at; the rest are loaded again next time.
      position_ += static_cast<std::size_t>(k);
      return;
    }
  }
  while (count_ <= 56) {
    std::uint64_t b = 0;
    if (position_ < data_.size() && data_[position_] != 0xFF) {
      b = data_[position_++];
    } else if (position_ + 1 < data_.size() && data_[position_ + 1] == 0) {
      // FF 00 stands for one data byte FF, so two input bytes yield eight bits.
      b = 0xFF;
      position_ += 2;
    } else {
      // End of data, a lone final FF or a marker. position_ stays where it is, so that AtMarker
      // and Restart still find the marker.
      stopped_ = true;
      count_ = 64;
      return;
    }
    buffer_ |= b << (56 - count_);
    count_ += 8;
  }
}

// Looks at the next byte not yet loaded; the buffer may still hold unread bits when this is true.
bool BitReader::AtMarker() const noexcept {
  if (position_ >= data_.size()) return true;
  return data_[position_] == 0xFF && !(position_ + 1 < data_.size() && data_[position_ + 1] == 0);
}

void BitReader::Restart() noexcept {
  // Bits left over from the old interval are padding and must go; clearing stopped_ lets Fill load
  // real bytes again.
  buffer_ = 0;
  count_ = 0;
  stopped_ = false;
  // Fill does not pass a marker, so the next one is still ahead however much was buffered. Any of
  // RST0 to RST7 is accepted, whatever its number, and bytes before it are skipped. If none
  // follows, reading resumes at the last byte.
  std::size_t p = position_;
  while (p + 1 < data_.size() && !(data_[p] == 0xFF && data_[p + 1] >= 0xD0 && data_[p + 1] <= 0xD7)) ++p;
  if (p + 1 < data_.size())
    position_ = p + 2;
  else if (!data_.empty())
    position_ = data_.size() - 1;
}

// Assigns codes by length in ascending order, doubling the next free code with each extra bit. Two
// codes of length 2 and one of length 3 give 00, 01 and then (0 + 2) * 2 = 4, that is 100, with
// valPtr_[3] = 2. A length without codes gets maxCode_ -1, which the searches skip.
HuffmanTable HuffmanTable::Build(std::span<const std::uint8_t, 16> counts, std::vector<std::uint8_t> values) {
  HuffmanTable t;
  t.values_ = std::move(values);
  std::int32_t code = 0, anzahl = 0;
  for (std::size_t i = 1; i <= 16; ++i) {
    const std::int32_t n = counts[i - 1];
    t.valPtr_[i] = anzahl;
    t.minCode_[i] = code;
    t.maxCode_[i] = n > 0 ? code + n - 1 : -1;
    code = (code + n) * 2;
    anzahl += n;
  }
  // Each prefix takes the shortest length whose code range holds it, as the bit-wise search does.
  for (std::uint32_t praefix = 0; praefix < t.lookup_.size(); ++praefix)
    for (std::int32_t l = 1; l <= LookupBits; ++l) {
      const auto li = static_cast<std::size_t>(l);
      // The leading l bits of the prefix, the code a reader would have after l single bits.
      const auto c = static_cast<std::int32_t>(praefix >> (LookupBits - l));
      if (t.maxCode_[li] < 0 || t.maxCode_[li] < c || c < t.minCode_[li]) continue;
      // An entry packs the length above the value: length 3 and value 5 give 0x0305. As l starts
      // at 1, a filled entry is nonzero.
      const std::int64_t index = std::int64_t(t.valPtr_[li]) + c - t.minCode_[li];
      // Left to the bit-wise search, which reports the damage.
      if (index < static_cast<std::int64_t>(t.values_.size()))
        t.lookup_[praefix] = static_cast<std::uint16_t>(l << 8 | t.values_[static_cast<std::size_t>(index)]);
      // Leaves even when nothing was stored, so a longer code cannot claim a prefix that
      // DecodeSlow rejects at this length.
      break;
    }
  return t;
}

// Extends the code by one bit at a time and takes the first length whose range holds it. Sixteen
// bits without a match mean an unassigned code.
std::uint8_t HuffmanTable::DecodeSlow(BitReader& bits) const {
  std::int32_t code = 0;
  for (std::size_t i = 1; i <= 16; ++i) {
    code = code * 2 + bits.ReadBit();
    if (maxCode_[i] < 0 || maxCode_[i] < code || code < minCode_[i]) continue;
    const std::int64_t index = std::int64_t(valPtr_[i]) + code - minCode_[i];
    if (index >= static_cast<std::int64_t>(values_.size()))
      throw basis::DatenFehler("Verlustfreies JPEG: Huffman-Code ausserhalb der Tabelle.");
    return values_[static_cast<std::size_t>(index)];
  }
  throw basis::DatenFehler("Verlustfreies JPEG: kein gueltiger Huffman-Code.");
}

Frame ReadFrame(std::span<const std::uint8_t> p) {
  // The fixed part must be there before Be16 reads the height at byte 1 and the width at byte 3.
  if (p.size() < 6) throw basis::DatenFehler("Verlustfreies JPEG: der Rahmen-Kopf ist zu kurz.");
  const std::int32_t precision = p[0];
  const std::int32_t y = static_cast<std::int32_t>(Be16(p, 1)), x = static_cast<std::int32_t>(Be16(p, 3));
  const std::int32_t nf = p[5];
  if (nf == 0 || nf > 4 || precision < 2 || precision > 16 || x == 0 || y == 0)
    throw basis::DatenFehler("Verlustfreies JPEG: unbrauchbarer Rahmen (" + std::to_string(x) + "x" +
                             std::to_string(y) + ", " + std::to_string(nf) + " Komponenten, " +
                             std::to_string(precision) + " Bit).");
  // Computed in 64 bits, as 4 * 65535 * 65535 overflows 32. The limit applies before Laufe
  // allocates the samples.
  if (std::int64_t(nf) * x * y > Probendeckel)
    throw basis::DatenFehler("Verlustfreies JPEG: der Rahmen ueberschreitet den Groessendeckel.");
  if (p.size() < 3 * static_cast<std::size_t>(nf) + 6)
    throw basis::DatenFehler("Verlustfreies JPEG: die Komponentenliste ist abgeschnitten.");
  auto ids = std::make_shared<std::vector<std::int32_t>>();
  for (std::size_t i = 0; i < static_cast<std::size_t>(nf); ++i) {
    ids->push_back(p[6 + 3 * i]);
    // 0x11 is 1x1 sampling. Laufe takes one sample of each component per pixel, so no other layout
    // fits.
    if (p[7 + 3 * i] != 0x11)
      throw basis::NichtUnterstuetztFehler(
          "Verlustfreies JPEG mit Unterabtastung wird nicht unterstuetzt (bei Rohdaten kommt sie nicht vor).");
  }
  return {x, y, nf, precision, std::move(ids)};
}

// One segment may hold several tables, each a class and slot byte, 16 counts and then the values.
// A later table for a slot replaces the earlier one.
void ReadHuffmanTables(std::span<const std::uint8_t> p, Tafeln& slots) {
  std::size_t i = 0;
  while (i < p.size()) {
    const std::size_t th = p[i] & 15;
    const bool dc = p[i] < 16;
    if (th > 3 || p.size() - i < 17) throw basis::DatenFehler("Verlustfreies JPEG: unbrauchbare Huffman-Tabelle.");
    std::array<std::uint8_t, 16> anzahl;
    std::size_t summe = 0;
    for (std::size_t k = 0; k < 16; ++k) summe += anzahl[k] = p[i + 1 + k];
    i += 17;
    if (p.size() - i < summe) throw basis::DatenFehler("Verlustfreies JPEG: die Huffman-Werte sind abgeschnitten.");
    // Tables of other classes are still checked and stepped over, as the next table starts behind
    // their values.
    if (dc)
      slots[th] =
          HuffmanTable::Build(anzahl, std::vector<std::uint8_t>(p.begin() + static_cast<std::ptrdiff_t>(i),
                                                                p.begin() + static_cast<std::ptrdiff_t>(i + summe)));
    i += summe;
  }
}

// Reads pairs of a table byte and a bounds byte: 0x52 sets U = 5 and L = 2. Table bytes above 15
// belong to another class and are skipped, as is an odd last byte.
void ReadConditioning(std::span<const std::uint8_t> p, std::array<std::int32_t, 16>& l,
                      std::array<std::int32_t, 16>& u) {
  for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
    if (p[i] > 15) continue;
    const std::int32_t cu = p[i + 1] >> 4, cl = p[i + 1] & 15;
    if (cu < cl) throw basis::DatenFehler("Verlustfreies arithmetisches JPEG: im DAC-Segment ist L groesser als U.");
    l[p[i]] = cl;
    u[p[i]] = cu;
  }
}

// The Huffman symbol t is the bit count of the difference. For t = 3, raw values 4 to 7 stand for
// themselves and 0 to 3 for -7 to -4, so raw 2 gives 2 - 8 + 1 = -5. Category 16 carries no extra
// bits.
std::int32_t ReadDifference(BitReader& bits, const HuffmanTable& table) {
  const std::int32_t t = table.Decode(bits);
  if (t == 0) return 0;
  if (t == 16) return 32768;
  if (t > 16) throw basis::DatenFehler("Verlustfreies JPEG: ungueltige Differenzkategorie " + std::to_string(t) + ".");
  const std::int32_t v = bits.ReadBits(t);
  return v < (1 << (t - 1)) ? v - (1 << t) + 1 : v;
}

// Works in signed 32 bits, so results may leave the sample range; the caller wraps them after
// adding the difference. The shifts round down: (rb - rc) = -3 contributes -2.
std::int32_t Predict(std::int32_t predictor, std::int32_t ra, std::int32_t rb, std::int32_t rc) noexcept {
  switch (predictor) {
    case 1: return ra;
    case 2: return rb;
    case 3: return rc;
    case 4: return ra + rb - rc;
    case 5: return ra + ((rb - rc) >> 1);
    case 6: return rb + ((ra - rc) >> 1);
    default: return (ra + rb) >> 1;
  }
}

// `e` counts pixels since the last restart, and the order of the tests matters. With width 4 and a
// restart at x = 2, that pixel gets the default, x = 3 takes `ra`, x = 0 of the next line takes
// `rb`, x = 1 (e = 3) takes `ra`, and x = 2 (e = 4) is the first to use the chosen predictor.
std::int32_t PredictAfterRestart(std::int32_t predictor, std::int64_t e, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t ra, std::int32_t rb, std::int32_t rc,
                                 std::int32_t standard) noexcept {
  if (e == 0) return standard;
  if (e < width && x > 0) return ra;
  if (y == 0) return x > 0 ? ra : standard;
  if (x == 0) return rb;
  return Predict(predictor, ra, rb, rc);
}

LosslessJpegImage DecodeScan(std::span<const std::uint8_t> data, std::size_t start,
                             std::span<const std::uint8_t> scanHeader, const Frame& f, const Tafeln& slots,
                             std::int32_t restartInterval) {
  const Kopf k = LiesKopf(scanHeader, f, "Verlustfreies JPEG: der Scan-Kopf ist leer.",
                          "Verlustfreies JPEG: nur ein Scan ueber ALLE Komponenten wird unterstuetzt.");
  // Points into the caller's slots, which must outlive the scan; components may share a table.
  std::vector<const HuffmanTable*> tafeln;
  for (std::int32_t td : k.td) {
    if (!slots[static_cast<std::size_t>(td)])
      throw basis::DatenFehler("Verlustfreies JPEG: Huffman-Tabelle " + std::to_string(td) + " fehlt.");
    tafeln.push_back(&*slots[static_cast<std::size_t>(td)]);
  }
  if (k.ps < 1 || k.ps > 7)
    throw basis::DatenFehler("Verlustfreies JPEG: unbekannte Vorhersage " + std::to_string(k.ps) + ".");
  // The default prediction 2^(P - Pt - 1) has no meaning otherwise.
  if (k.pt >= f.Precision) throw basis::DatenFehler("Verlustfreies JPEG: die Punkttransformation ist zu gross.");
  BitReader bits(data, start);
  // Once the data has run out, a table gives the same difference for every sample: it is read
  // once, so that a few bytes declaring a large frame cost one plain pass over the samples.
  std::vector<std::optional<std::int32_t>> ausNullen(tafeln.size());
  auto s = Laufe(
      f, k.ps, k.pt, restartInterval,
      [&](std::size_t c, std::size_t) {
        // The stored difference is kept per component, since each may use a different table.
        if (!bits.Erschoepft()) return ReadDifference(bits, *tafeln[c]);
        if (!ausNullen[c]) ausNullen[c] = ReadDifference(bits, *tafeln[c]);
        return *ausNullen[c];
      },
      [&](std::int32_t) { bits.Restart(); });
  return Bild(f, std::move(s), k.pt);
}

LosslessJpegImage DecodeScanArithmetic(std::span<const std::uint8_t> data, std::size_t start,
                                       std::span<const std::uint8_t> scanHeader, const Frame& f,
                                       const std::array<std::int32_t, 16>& l, const std::array<std::int32_t, 16>& u,
                                       std::int32_t restartInterval) {
  const Kopf k = LiesKopf(scanHeader, f, "Verlustfreies arithmetisches JPEG: der Scan-Kopf ist leer.",
                          "Verlustfreies arithmetisches JPEG: nur ein Scan ueber ALLE Komponenten wird unterstuetzt.");
  // Components with the same selector share one model and so adapt it together. The array stays in
  // place, which keeps the pointers in proKomponente valid.
  std::array<std::optional<JpegArithmeticLosslessModel>, 16> modelle;
  std::vector<JpegArithmeticLosslessModel*> proKomponente;
  for (std::int32_t td : k.td) {
    auto& m = modelle[static_cast<std::size_t>(td)];
    if (!m) m.emplace(l[static_cast<std::size_t>(td)], u[static_cast<std::size_t>(td)]);
    proKomponente.push_back(&*m);
  }
  if (k.ps < 1 || k.ps > 7)
    throw basis::DatenFehler("Verlustfreies arithmetisches JPEG: unbekannte Vorhersage " + std::to_string(k.ps) + ".");
  if (k.pt >= f.Precision)
    throw basis::DatenFehler("Verlustfreies arithmetisches JPEG: die Punkttransformation ist zu gross.");
  if (start >= data.size()) throw basis::DatenFehler("Verlustfreies arithmetisches JPEG: die Entropiedaten fehlen.");
  // Restarts thus fall at x = 0, where clearing the neighbour differences matches the start of a
  // line.
  if (restartInterval > 0 && restartInterval % f.Width != 0)
    throw basis::NichtUnterstuetztFehler(
        "Verlustfreies arithmetisches JPEG: ein Neustart-Intervall, das keine ganzen Zeilen umfasst, wird nicht "
        "gelesen.");
  JpegArithmeticDecoder d(data, start);
  const std::size_t nf = static_cast<std::size_t>(f.Components);
  // Differences already decoded, used as context for the next: `links` has the left neighbour per
  // component, `oben` the line above for each sample.
  std::vector<std::int32_t> links(nf, 0), oben(static_cast<std::size_t>(f.Width) * nf, 0);
  auto s = Laufe(
      f, k.ps, k.pt, restartInterval,
      [&](std::size_t c, std::size_t x) {
        // A line has no left neighbour at its start. Laufe asks for component 0 first, so this
        // runs once per line, before any use of `links`.
        if (x == 0 && c == 0) std::fill(links.begin(), links.end(), 0);
        const std::int32_t diff = proKomponente[c]->DecodeDiff(d, links[c], oben[x * nf + c]);
        links[c] = diff;
        // Overwritten after DecodeDiff has read the value from the line above; the slot then
        // serves the next line.
        oben[x * nf + c] = diff;
        return diff;
      },
      [&](std::int32_t) {
        // A new interval depends on nothing before it: the coder, the adaptive models and both
        // sets of neighbour differences start afresh.
        d.Restart();
        for (auto& m : modelle)
          if (m) m->Clear();
        std::fill(links.begin(), links.end(), 0);
        std::fill(oben.begin(), oben.end(), 0);
      });
  return Bild(f, std::move(s), k.pt);
}

LosslessJpegImage Decode(std::span<const std::uint8_t> d) {
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8)
    throw basis::DatenFehler("Verlustfreies JPEG: die Startkennung FFD8 fehlt.");
  Tafeln slots;
  std::array<std::int32_t, 16> l{}, u{};
  // With `l` at 0 this gives the bounds L = 0 and U = 1 for tables that no DAC segment sets.
  u.fill(1);
  std::int32_t intervall = 0;
  std::optional<Frame> frame;
  bool arithmetisch = false;
  std::size_t p = 2;
  const char* keinScan = "Verlustfreies JPEG: kein Scan gefunden.";
  for (;;) {
    if (p + 3 >= d.size()) throw basis::DatenFehler(keinScan);
    // Stray bytes between segments are skipped until the next FF.
    if (d[p] != 0xFF) {
      ++p;
      continue;
    }
    const std::uint8_t m = d[p + 1];
    // Repeated FF bytes are fill; stepping by one leaves the last of them to introduce the marker.
    if (m == 0xFF) {
      ++p;
      continue;
    }
    // These markers carry no length field, so reading one would misplace everything after them.
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
      p += 2;
      continue;
    }
    if (m == 0xD9) throw basis::DatenFehler(keinScan);
    if (p + 4 > d.size()) throw basis::DatenFehler(keinScan);
    // The length counts its own two bytes but not the marker. A DRI segment with length 4 has two
    // payload bytes at p + 4, and the next segment starts at p + 6.
    const std::size_t len = Be16(d, p + 2);
    if (len < 2 || p + 2 + len > d.size())
      throw basis::DatenFehler("Verlustfreies JPEG: ein Segment reicht ueber das Ende hinaus.");
    const std::span<const std::uint8_t> payload = d.subspan(p + 4, len - 2);
    const std::size_t e = p + 2 + len;
    if ((m >= 0xC0 && m <= 0xC2) || (m >= 0xC5 && m <= 0xC7) || m == 0xC9 || m == 0xCA || (m >= 0xCD && m <= 0xCF))
      throw basis::NichtUnterstuetztFehler("JPEG-Rahmentyp SOF" + std::to_string(m - 0xC0) +
                                           ": dieser Decoder liest nur die verlustfreien SOF3 und SOF11.");
    switch (m) {
      case 0xC3: frame = ReadFrame(payload); break;
      case 0xCB:
        arithmetisch = true;
        frame = ReadFrame(payload);
        break;
      case 0xC4: ReadHuffmanTables(payload, slots); break;
      case 0xCC: ReadConditioning(payload, l, u); break;
      // A payload shorter than two bytes counts as interval 0, which means no restarts.
      case 0xDD: intervall = len < 4 ? 0 : static_cast<std::int32_t>(Be16(payload, 0)); break;
      case 0xDA:
        // The frame gives the component count and dimensions needed to read the scan. Entropy data
        // begins at `e`, right behind the scan header, and nothing after this first scan is looked
        // at.
        if (!frame) throw basis::DatenFehler("Verlustfreies JPEG: Scan ohne Rahmen-Kopf.");
        return arithmetisch ? DecodeScanArithmetic(d, e, payload, *frame, l, u, intervall)
                            : DecodeScan(d, e, payload, *frame, slots, intervall);
      default: break;
    }
    p = e;
  }
}

}  // namespace LosslessJpegDecoder

}  // namespace varnek::imaging
