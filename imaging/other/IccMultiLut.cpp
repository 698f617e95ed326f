/*
 * Parses the table types 'mft1', 'mft2' and 'mAB ' into one common form and evaluates it. A value
 * passes through an optional input matrix, the input curves, the interpolated grid, optional
 * curves after the grid, an optional matrix with offsets and optional output curves, in this
 * order. Parsing checks sizes and channel counts before reading, and evaluation relies on that: it
 * indexes curves and grid without further checks. Grid values are kept as doubles in [0, 1], so
 * evaluation no longer sees the stored width.
 */
#include "imaging/other/IccMultiLut.h"

#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "imaging/other/IccProfile.h"

namespace varnek::imaging {

namespace {

using basis::DatenFehler;

// The negated test sends NaN to 0 as well, which matters because the result later becomes a grid
// index.
double Einheit(double x) {
  if (!(x > 0)) return 0;
  return x > 1 ? 1 : x;
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::int64_t pos) {
  const auto p = static_cast<std::size_t>(pos);
  return static_cast<std::uint16_t>(b[p] << 8 | b[p + 1]);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::int64_t pos) { return IccProfile::ReadUInt32(b, pos); }

// Offsets of 2^31 or more are unusable, like every count and offset of a profile.
std::int64_t Versatz(std::span<const std::uint8_t> b, std::int64_t pos) {
  const std::uint32_t v = U32(b, pos);
  // −1 differs from 0, the mark for an absent element, so a bad offset is not mistaken for a
  // missing one. Passt then refuses it.
  return v >= 0x80000000u ? -1 : std::int64_t(v);
}

// Compares with the bytes left after pos instead of adding pos and laenge, so a huge length cannot
// overflow the sum.
bool Passt(std::span<const std::uint8_t> tag, std::int64_t pos, std::int64_t laenge) {
  return pos >= 0 && laenge >= 0 && pos <= static_cast<std::int64_t>(tag.size()) &&
         laenge <= static_cast<std::int64_t>(tag.size()) - pos;
}

std::string Pfeil(std::int32_t ein, std::int32_t aus) {
  return std::to_string(ein) + "\xE2\x86\x92" + std::to_string(aus);
}

}  // namespace

IccMultiLut IccMultiLut::Parse(std::span<const std::uint8_t> tag) {
  // Twelve bytes cover the signature and the channel counts at offsets 8 and 9.
  if (tag.size() < 12) throw DatenFehler("A2B: der Tag ist zu kurz fuer eine Typ-Signatur.");
  const std::string typ = IccProfile::Ascii(tag, 0, 4);
  if (typ == "mft1") return ParseLut(tag, false);
  if (typ == "mft2") return ParseLut(tag, true);
  if (typ == "mAB ") return ParseLutAtoB(tag);
  throw DatenFehler("A2B: unbekannter Tabellentyp '" + typ + "'.");
}

IccMultiLut IccMultiLut::ParseLut(std::span<const std::uint8_t> tag, bool sechzehnBit) {
  // The 8-bit header ends at 48 already, but each of its curves takes 256 bytes, so this limit
  // turns away no complete 'mft1' table.
  if (tag.size() < 52) throw DatenFehler("lut: der Tag ist zu kurz fuer den Kopf.");
  IccMultiLut l;
  l.inputChannels_ = tag[8];
  l.outputChannels_ = tag[9];
  const std::int32_t gitter = tag[10];
  if (l.inputChannels_ < 1 || l.inputChannels_ > MaxChannels || l.outputChannels_ < 1 ||
      l.outputChannels_ > MaxChannels || gitter < 2)
    throw DatenFehler("lut: unbrauchbare Kanal-/Gitterangaben (" + Pfeil(l.inputChannels_, l.outputChannels_) +
                      ", Gitter " + std::to_string(gitter) + ").");
  if (l.inputChannels_ == 3) {
    std::array<double, 9> m{};
    for (std::size_t i = 0; i < 9; ++i) m[i] = IccProfile::ReadS15Fixed16(tag, 12 + 4 * std::int64_t(i));
    // An identity matrix is left out, which saves a step per colour. Exact comparison works
    // because 0 and 1 have exact fixed-point forms.
    if (m != std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}) l.inputMatrix_ = m;
  }
  const std::int64_t breite = sechzehnBit ? 2 : 1;
  const std::int64_t start = sechzehnBit ? 52 : 48;
  // The 16-bit type states its curve lengths in the header; the 8-bit type has 256 entries
  // throughout.
  const std::int64_t einEintraege = sechzehnBit ? U16(tag, 48) : 256;
  const std::int64_t ausEintraege = sechzehnBit ? U16(tag, 50) : 256;
  // An empty table is damaged data here, not a caller's mistake.
  if (einEintraege == 0 || ausEintraege == 0) throw DatenFehler("lut: eine Tabelle ohne Eintraege.");
  std::int64_t punkte = 1;
  for (std::int32_t i = 0; i < l.inputChannels_; ++i) {
    punkte *= gitter;
    // Checked after each factor, so the product exceeds the limit by one factor of at most 255 and
    // cannot wrap around on the way.
    if (punkte > MaxGridPoints) throw DatenFehler("lut: das Gitter ist unbrauchbar gross.");
  }
  const std::int64_t ein = l.inputChannels_, aus = l.outputChannels_;
  // This single check covers the reads that follow. For 3 → 3 channels, grid 2 and two entries per
  // 16-bit curve it asks for 52 + 2 × (3 × 2 + 3 × (8 + 2)) = 124 bytes.
  if (start + breite * (ein * einEintraege + aus * (punkte + ausEintraege)) > static_cast<std::int64_t>(tag.size()))
    throw DatenFehler("lut: die Tabellen reichen ueber den Tag hinaus.");

  // The lambda below and the grid loop advance this one position, so input curves, grid and output
  // curves must be read in file order.
  std::int64_t pos = start;
  auto wert = [&](std::int64_t p) -> std::uint32_t { return sechzehnBit ? U16(tag, p) : tag[std::size_t(p)]; };
  auto tabellen = [&](std::int64_t anzahl, std::int64_t eintraege) {
    std::vector<IccToneCurve> kurven;
    std::vector<std::uint16_t> tabelle(static_cast<std::size_t>(eintraege));
    for (std::int64_t k = 0; k < anzahl; ++k) {
      for (std::int64_t i = 0; i < eintraege; ++i, pos += breite) {
        const std::uint32_t v = wert(pos);
        // × 257 spreads a byte over 16 bits exactly: 0 stays 0, 0x80 becomes 0x8080 and 255
        // becomes 65535.
        tabelle[std::size_t(i)] = static_cast<std::uint16_t>(sechzehnBit ? v : v * 257);
      }
      kurven.push_back(IccToneCurve::FromTable(tabelle));
    }
    return kurven;
  };
  l.inputCurves_ = tabellen(ein, einEintraege);
  const double max = sechzehnBit ? 65535.0 : 255.0;
  l.clut_.resize(static_cast<std::size_t>(punkte * aus));
  for (double& c : l.clut_) {
    c = wert(pos) / max;
    pos += breite;
  }
  l.clutCurves_ = tabellen(aus, ausEintraege);
  // This type has one grid size for all inputs; it is repeated per channel because interpolation
  // expects one size per dimension.
  l.gridPoints_.assign(static_cast<std::size_t>(ein), gitter);
  return l;
}

IccMultiLut IccMultiLut::ParseLutAtoB(std::span<const std::uint8_t> tag) {
  if (tag.size() < 32) throw DatenFehler("mAB: der Tag ist zu kurz fuer den Kopf.");
  IccMultiLut l;
  l.inputChannels_ = tag[8];
  l.outputChannels_ = tag[9];
  if (l.inputChannels_ < 1 || l.inputChannels_ > MaxChannels || l.outputChannels_ < 1 ||
      l.outputChannels_ > MaxChannels)
    throw DatenFehler("mAB: unbrauchbare Kanalangaben (" + Pfeil(l.inputChannels_, l.outputChannels_) + ").");
  // Offsets count from the start of the tag, and 0 means that the element is absent.
  const std::int64_t b = Versatz(tag, 12), matrix = Versatz(tag, 16), m = Versatz(tag, 20), clut = Versatz(tag, 24),
                     a = Versatz(tag, 28);
  // EvaluateInto uses the input curves and the grid unconditionally, so neither may be missing.
  // The other three elements are optional.
  if (a == 0 || clut == 0) throw DatenFehler("mAB: ohne A-Kurven und CLUT ist der Geraeteweg nicht abbildbar.");
  // The matrix works on the first three outputs; checked here so that Evaluate cannot fail.
  if (matrix != 0 && l.outputChannels_ < 3)
    throw DatenFehler("mAB: die Matrix braucht drei Ausgabekanaele, die Tabelle hat " +
                      std::to_string(l.outputChannels_) + ".");
  l.inputCurves_ = ReadCurves(tag, a, l.inputChannels_);
  // Needs the channel counts set above and appends to gridPoints_, so it may run only once per
  // object.
  l.ReadClutElement(tag, clut);
  if (m != 0) l.clutCurves_ = ReadCurves(tag, m, l.outputChannels_);
  if (matrix != 0) l.matrix_ = ReadMatrix(tag, matrix);
  if (b != 0) l.outputCurves_ = ReadCurves(tag, b, l.outputChannels_);
  return l;
}

// Reads count curves lying one behind another. A curve does not announce its byte length, so it is
// worked out from the type before the data is handed on.
std::vector<IccToneCurve> IccMultiLut::ReadCurves(std::span<const std::uint8_t> tag, std::int64_t offset,
                                                  std::int32_t count) {
  // 12 header bytes plus 4 per parameter: the function types 0 to 4 have 1, 3, 4, 5 and 7
  // parameters.
  static constexpr std::int64_t kParaLaenge[] = {16, 24, 28, 32, 40};
  std::vector<IccToneCurve> kurven;
  std::int64_t pos = offset;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!Passt(tag, pos, 8)) throw DatenFehler("mAB: eine Kurve reicht ueber den Tag hinaus.");
    const std::string typ = IccProfile::Ascii(tag, pos, 4);
    std::int64_t laenge = 0;
    if (typ == "curv") {
      if (!Passt(tag, pos, 12)) throw DatenFehler("mAB: eine Kurve reicht ueber den Tag hinaus.");
      // Computed in 64 bits, so even the largest 32-bit count gives a true length, which the check
      // below then rejects.
      laenge = 12 + 2 * std::int64_t(U32(tag, pos + 8));
    } else if (typ == "para") {
      if (!Passt(tag, pos, 10)) throw DatenFehler("mAB: eine Kurve reicht ueber den Tag hinaus.");
      const std::uint16_t art = U16(tag, pos + 8);
      // Also keeps the index into kParaLaenge in range.
      if (art > 4) throw DatenFehler("mAB: unbekannter para-Funktionstyp " + std::to_string(art) + ".");
      laenge = kParaLaenge[art];
    } else {
      throw DatenFehler("mAB: unbekannter Kurventyp '" + typ + "'.");
    }
    if (!Passt(tag, pos, laenge)) throw DatenFehler("mAB: eine Kurve reicht ueber den Tag hinaus.");
    kurven.push_back(IccToneCurve::Parse(tag.subspan(std::size_t(pos), std::size_t(laenge))));
    // Curves start on 4-byte boundaries. A one-entry 'curv' at 32 is 14 bytes long and ends at 46,
    // so the next one starts at 48.
    pos = (pos + laenge + 3) / 4 * 4;
  }
  return kurven;
}

void IccMultiLut::ReadClutElement(std::span<const std::uint8_t> tag, std::int64_t offset) {
  if (!Passt(tag, offset, 20)) throw DatenFehler("mAB: der CLUT-Kopf reicht ueber den Tag hinaus.");
  std::int64_t punkte = 1;
  for (std::int32_t j = 0; j < inputChannels_; ++j) {
    // Each dimension has its own size here, one byte per input channel at the start of the
    // element.
    const std::int32_t g = tag[std::size_t(offset + j)];
    // Interpolation needs a lower and an upper neighbour in each dimension, hence at least two
    // points.
    if (g < 2) throw DatenFehler("mAB: eine Gitterdimension ist kleiner als 2.");
    punkte *= g;
    if (punkte > MaxGridPoints) throw DatenFehler("mAB: das Gitter ist unbrauchbar gross.");
    gridPoints_.push_back(g);
  }
  // Bytes per stored value, found behind the 16 bytes reserved for grid sizes. The values start at
  // offset 20.
  const std::int32_t praezision = tag[std::size_t(offset + 16)];
  if (praezision != 1 && praezision != 2)
    throw DatenFehler("mAB: unbrauchbare CLUT-Praezision " + std::to_string(praezision) + ".");
  const std::int64_t werte = punkte * outputChannels_;
  if (!Passt(tag, offset + 20, werte * praezision))
    throw DatenFehler("mAB: die CLUT-Daten reichen ueber den Tag hinaus.");
  clut_.resize(static_cast<std::size_t>(werte));
  std::int64_t pos = offset + 20;
  for (double& c : clut_) {
    // Both widths map their largest value to exactly 1.
    c = praezision == 1 ? tag[std::size_t(pos)] / 255.0 : U16(tag, pos) / 65535.0;
    pos += praezision;
  }
}

// Nine matrix values row by row, then the three offsets that EvaluateInto reads as m[9 + z].
std::array<double, 12> IccMultiLut::ReadMatrix(std::span<const std::uint8_t> tag, std::int64_t offset) {
  if (!Passt(tag, offset, 48)) throw DatenFehler("mAB: die Matrix reicht ueber den Tag hinaus.");
  std::array<double, 12> m{};
  for (std::size_t i = 0; i < 12; ++i) m[i] = IccProfile::ReadS15Fixed16(tag, offset + 4 * std::int64_t(i));
  return m;
}

std::vector<double> IccMultiLut::Evaluate(std::span<const double> input) const {
  if (static_cast<std::int64_t>(input.size()) != inputChannels_)
    throw basis::ArgumentFehler("Der Geraetewert braucht " + std::to_string(inputChannels_) +
                                    " Kanaele, geliefert wurden " + std::to_string(input.size()) + ".",
                                "input");
  std::vector<double> ergebnis(static_cast<std::size_t>(outputChannels_));
  EvaluateInto(input, ergebnis);
  return ergebnis;
}

// Works in fixed arrays and writes output at the very end, so a refused call leaves output
// untouched.
void IccMultiLut::EvaluateInto(std::span<const double> input, std::span<double> output) const {
  if (static_cast<std::int64_t>(input.size()) != inputChannels_)
    throw basis::ArgumentFehler("Der Geraetewert braucht " + std::to_string(inputChannels_) +
                                    " Kanaele, geliefert wurden " + std::to_string(input.size()) + ".",
                                "input");
  if (static_cast<std::int64_t>(output.size()) != outputChannels_)
    throw basis::ArgumentFehler("Das Ergebnis braucht " + std::to_string(outputChannels_) + " Kanaele.", "output");
  std::array<double, MaxChannels> x{};
  for (std::int32_t i = 0; i < inputChannels_; ++i) x[std::size_t(i)] = Einheit(input[std::size_t(i)]);
  if (inputMatrix_ && inputChannels_ == 3) {
    const std::array<double, 9>& m = *inputMatrix_;
    // Copies are needed because the loop overwrites x while later rows still use the old values.
    const double r = x[0], g = x[1], b = x[2];
    for (std::size_t z = 0; z < 3; ++z) x[z] = Einheit(m[3 * z] * r + m[3 * z + 1] * g + m[3 * z + 2] * b);
  }
  for (std::int32_t i = 0; i < inputChannels_; ++i)
    x[std::size_t(i)] = inputCurves_[std::size_t(i)].Evaluate(x[std::size_t(i)]);
  std::array<double, MaxChannels> y{};
  InterpolateClut(x.data(), y.data());
  if (clutCurves_)
    for (std::int32_t k = 0; k < outputChannels_; ++k)
      y[std::size_t(k)] = (*clutCurves_)[std::size_t(k)].Evaluate(y[std::size_t(k)]);
  // Changes just the first three outputs; further channels pass through as they are.
  if (matrix_) {
    const std::array<double, 12>& m = *matrix_;
    const double a = y[0], b = y[1], c = y[2];
    for (std::size_t z = 0; z < 3; ++z) y[z] = Einheit(m[3 * z] * a + m[3 * z + 1] * b + m[3 * z + 2] * c + m[9 + z]);
  }
  if (outputCurves_)
    for (std::int32_t k = 0; k < outputChannels_; ++k)
      y[std::size_t(k)] = (*outputCurves_)[std::size_t(k)].Evaluate(y[std::size_t(k)]);
  for (std::int32_t k = 0; k < outputChannels_; ++k) output[std::size_t(k)] = y[std::size_t(k)];
}

// Multilinear interpolation: finds the grid cell around the input, then sums its 2^n corners, each
// weighted by how near the input lies to it. The weights add up to 1.
void IccMultiLut::InterpolateClut(const double* input, double* output) const noexcept {
  const std::int32_t n = inputChannels_;
  const std::size_t aus = static_cast<std::size_t>(outputChannels_);
  // The cell's first corner and, per dimension, the step to its upper neighbour, in values;
  // the first input channel varies slowest.
  std::array<std::size_t, MaxChannels> schritt{};
  std::array<double, MaxChannels> anteil{};
  // A grid point holds its outputs side by side, so the step of the last input is aus. For 3 → 3
  // with grid 2 the steps are 12, 6 and 3.
  std::size_t basis = 0, weite = aus;
  for (std::int32_t j = n - 1; j >= 0; --j) {
    const std::int32_t g = gridPoints_[std::size_t(j)];
    // Clamped once more so that the index stays on the grid whatever the input curve returned.
    const double t = Einheit(input[j]) * (g - 1);
    std::int32_t i = static_cast<std::int32_t>(t);  // t >= 0: truncation is floor
    // The top value belongs to the last cell with fraction 1. With g = 3, input 1 gives t = 2 and
    // i = 1, and without this step the upper neighbour would lie beyond the grid.
    if (i > g - 2) i = g - 2;
    // With g = 3 an input of 0.75 gives t = 1.5, hence i = 1 and a fraction of 0.5.
    anteil[std::size_t(j)] = t - i;
    schritt[std::size_t(j)] = weite;
    basis += std::size_t(i) * weite;
    weite *= std::size_t(g);
  }
  // The corners are added up in output, so it must start at zero.
  for (std::size_t k = 0; k < aus; ++k) output[k] = 0;
  if (n == 3) {
    // The common case unrolled: the same corners, weights and order as below.
    const double f0 = anteil[0], f1 = anteil[1], f2 = anteil[2];
    const double g0[2] = {1 - f0, f0}, g1[2] = {1 - f1, f1}, g2[2] = {1 - f2, f2};
    for (std::uint32_t ecke = 0; ecke < 8; ++ecke) {
      // Bit j of ecke chooses the upper neighbour in dimension j, and g0, g1 and g2 supply the
      // matching weights.
      const std::uint32_t b0 = ecke & 1u, b1 = ecke >> 1 & 1u, b2 = ecke >> 2 & 1u;
      const double gewicht = g0[b0] * g1[b1] * g2[b2];
      // Inputs exactly on a grid plane leave half of the corners or more without weight, and those
      // are skipped.
      if (gewicht == 0) continue;
      const double* wert = clut_.data() + basis + b0 * schritt[0] + b1 * schritt[1] + b2 * schritt[2];
      for (std::size_t k = 0; k < aus; ++k) output[k] += gewicht * wert[k];
    }
    return;
  }
  const std::uint32_t ecken = 1u << n;
  for (std::uint32_t ecke = 0; ecke < ecken; ++ecke) {
    double gewicht = 1;
    std::size_t index = basis;
    // Stops at the first zero factor. The index is then incomplete, but such a corner is skipped
    // below and never read.
    for (std::int32_t j = 0; j < n && gewicht != 0; ++j) {
      const double f = anteil[std::size_t(j)];
      if (ecke >> j & 1u) {
        gewicht *= f;
        index += schritt[std::size_t(j)];
      } else {
        // For two inputs with fractions 0.25 and 0.5, corner 1 takes the upper neighbour in
        // dimension 0 only and weighs 0.25 × (1 − 0.5) = 0.125.
        gewicht *= 1 - f;
      }
    }
    if (gewicht == 0) continue;
    const double* wert = clut_.data() + index;
    for (std::size_t k = 0; k < aus; ++k) output[k] += gewicht * wert[k];
  }
}

}  // namespace varnek::imaging
