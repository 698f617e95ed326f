/*
 * Builds the 17 dequantisation tables, three channels each, from parameters in the stream or from
 * built-in defaults. Read obtains a Kodierung per table, from LiesKodierung or Vorgabe, and
 * Berechne expands it into weights and stores their reciprocals. Default tables can be left open
 * and are then computed by Hole on first use. Table numbers index all the arrays alike, and
 * reading must go in ascending order because the stream holds no table numbers.
 */
#include "imaging/jpegxl/JpegXlQuantMatrices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace {

#include "imaging/jpegxl/JpegXlVarDctTabellen.inc"

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

// Lower limit for weights and bands. The checks are written as !(v >= FastNull) so that NaN is
// rejected too.
constexpr float FastNull = 1e-8f;

// Rows and columns in units of 8 samples, by table number: {1, 2} stands for 8 rows of 16 weights.
constexpr std::array<std::array<std::int32_t, 2>, JpegXlQuantMatrices::Tabellen> Groessen = {{
    {1, 1},
    {1, 1},
    {1, 1},
    {1, 1},
    {2, 2},
    {4, 4},
    {1, 2},
    {1, 4},
    {2, 4},
    {1, 1},
    {1, 1},
    {8, 8},
    {4, 8},
    {16, 16},
    {8, 16},
    {32, 32},
    {16, 32},
}};

// Collects the matching rows per channel in their listed order; a channel without a row stays
// empty.
JpegXlQuantMatrices::Dreifach Vorgabewerte(std::int32_t tabelle, const char* gruppe) {
  JpegXlQuantMatrices::Dreifach d;
  for (const auto& z : QuantVorgaben)
    if (z.Tabelle == tabelle && std::strcmp(z.Gruppe, gruppe) == 0)
      for (std::int32_t i = 0; i < z.Anzahl; ++i)
        d[static_cast<std::size_t>(z.Kanal)].push_back(static_cast<float>(z.Werte[i]));
  return d;
}

}  // namespace

std::array<std::int32_t, 2> JpegXlQuantMatrices::Groesse(std::int32_t t) {
  return Groessen[static_cast<std::size_t>(t)];
}

// Yields the same structure as LiesKodierung, but takes the values as listed, without the factor
// 64 applied there.
JpegXlQuantMatrices::Kodierung JpegXlQuantMatrices::Vorgabe(std::int32_t t) {
  Kodierung k;
  switch (t) {
    case 1:
      k.Modus = 1;
      k.Parameter = Vorgabewerte(t, "param");
      break;
    case 2:
      k.Modus = 2;
      k.Parameter = Vorgabewerte(t, "param");
      break;
    case 3:
      k.Modus = 3;
      k.Parameter = Vorgabewerte(t, "mult");
      k.Baender = Vorgabewerte(t, "baender");
      break;
    case 9:
      k.Modus = 4;
      k.Parameter = Vorgabewerte(t, "mult");
      k.Baender = Vorgabewerte(t, "baender");
      break;
    case 10:
      k.Modus = 5;
      k.Parameter = Vorgabewerte(t, "param");
      // Table 10 mixes 4x8 and 4x4 weights and borrows the bands for them from tables 9 and 3.
      k.Baender = Vorgabewerte(9, "baender");
      k.Baender2 = Vorgabewerte(3, "baender");
      break;
    default: k.Modus = 6; k.Baender = Vorgabewerte(t, "baender");
  }
  k.IstVorgabe = true;
  return k;
}

JpegXlQuantMatrices::Dreifach JpegXlQuantMatrices::LiesF16(JpegXlBitReader& r, std::int32_t n, float faktor) {
  Dreifach d;
  for (auto& kanal : d)
    for (std::int32_t i = 0; i < n; ++i) kanal.push_back(r.ReadF16() * faktor);
  return d;
}

// Reads 1 to 16 bands per channel, the same number for all three. Only the first is an absolute
// value and gets the factor 64; the others are relative steps for Bandwerte.
JpegXlQuantMatrices::Dreifach JpegXlQuantMatrices::LiesBaender(JpegXlBitReader& r) {
  const std::int32_t n = static_cast<std::int32_t>(r.Read(4)) + 1;
  Dreifach d;
  for (auto& kanal : d) {
    for (std::int32_t i = 0; i < n; ++i) kanal.push_back(r.ReadF16());
    if (!(kanal[0] >= FastNull)) Kaputt("das erste Abstandsband ist zu klein.");
    kanal[0] *= 64;
  }
  return d;
}

JpegXlQuantMatrices::Kodierung JpegXlQuantMatrices::LiesKodierung(JpegXlBitReader& r, std::int32_t t,
                                                                  const RohLeser& roh) {
  Kodierung k;
  k.Modus = static_cast<std::int32_t>(r.Read(3));
  // Mode 0 carries no further data and selects the default of this table.
  if (k.Modus == 0) return Vorgabe(t);
  const auto g = Groesse(t);
  // Modes 1 to 5 produce exactly 64 weights, which would not fill a larger table.
  if (k.Modus >= 1 && k.Modus <= 5 && (g[0] != 1 || g[1] != 1)) Kaputt("diese Tabellenform passt nur zu 8x8-Bloecken.");
  auto gewichte = [&](std::int32_t n) {
    k.Parameter = LiesF16(r, n, 1);
    for (auto& kanal : k.Parameter)
      for (auto& v : kanal) {
        // Only the magnitude is checked here; a negative weight is turned away later by Berechne.
        if (!(std::abs(v) >= FastNull)) Kaputt("ein Tabellengewicht ist zu klein.");
        v *= 64;
      }
  };
  switch (k.Modus) {
    case 1: gewichte(3); break;
    case 2: gewichte(6); break;
    case 3:
      k.Parameter = LiesF16(r, 2, 1);
      k.Baender = LiesBaender(r);
      break;
    case 4:
      k.Parameter = LiesF16(r, 1, 1);
      k.Baender = LiesBaender(r);
      break;
    case 5:
      k.Parameter = LiesF16(r, 9, 1);
      // The first six values are weights, the last three are relative steps between AFV bands and
      // must stay unscaled.
      for (auto& kanal : k.Parameter)
        for (std::size_t i = 0; i < 6; ++i) kanal[i] *= 64;
      k.Baender = LiesBaender(r);
      k.Baender2 = LiesBaender(r);
      break;
    case 6: k.Baender = LiesBaender(r); break;
    default: {
      k.Nenner = r.ReadF16();
      if (!(k.Nenner >= FastNull)) Kaputt("der Nenner einer Rohtabelle ist zu klein.");
      k.Roh = roh(8 * g[0], 8 * g[1], t);
      const std::size_t n = static_cast<std::size_t>(64 * g[0] * g[1]);
      for (const auto& kanal : k.Roh) {
        // Berechne indexes the raw table without further checks, so its size has to be exact; {1,
        // 2} needs 128 entries.
        if (kanal.size() != n) Kaputt("eine Rohtabelle hat die falsche Groesse.");
        for (auto v : kanal)
          if (v < 1) Kaputt("eine Rohtabelle enthaelt einen Wert <= 0.");
      }
    }
  }
  return k;
}

// Turns relative steps into absolute values: 100, 0.5, -1 becomes 100, 150, 75, as a positive step
// multiplies by 1 + b and a negative one divides by 1 - b. At least one band is required.
std::vector<float> JpegXlQuantMatrices::Bandwerte(const std::vector<float>& b) {
  std::vector<float> v(b.size());
  v[0] = b[0];
  for (std::size_t i = 1; i < b.size(); ++i) {
    v[i] = v[i - 1] * (b[i] > 0 ? 1 + b[i] : 1 / (1 - b[i]));
    if (!(v[i] >= FastNull)) Kaputt("ein Abstandsband ist zu klein.");
  }
  return v;
}

// Interpolates geometrically between neighbouring bands: halfway from 100 to 25 lies 50, not 62.5.
float JpegXlQuantMatrices::Interpolate(float pos, float max, const std::vector<float>& v) {
  const std::int32_t n = static_cast<std::int32_t>(v.size());
  // A single band has no neighbour, and the clamp below would get an upper limit under its lower
  // one.
  if (n == 1) return v[0];
  const float s = static_cast<float>(n - 1) * pos / max;
  std::int32_t i = 0;
  // Converting NaN to an integer is undefined, so i stays 0. The NaN still reaches the result
  // through the exponent and is rejected in Berechne.
  if (!std::isnan(s)) i = static_cast<std::int32_t>(std::clamp(s, 0.0f, static_cast<float>(n - 2)));
  const auto a = v[static_cast<std::size_t>(i)], b = v[static_cast<std::size_t>(i + 1)];
  return a * std::pow(b / a, s - static_cast<float>(i));
}

// Each weight depends on the distance from the top left corner, with both axes scaled to 0 to 1.
// The maximum lies just above the square root of 2, so the far corner stays within the last band.
std::vector<float> JpegXlQuantMatrices::Gewichte(std::int32_t zeilen, std::int32_t spalten,
                                                 const std::vector<float>& baender) {
  const auto werte = Bandwerte(baender);
  std::vector<float> w(static_cast<std::size_t>(zeilen * spalten));
  for (std::int32_t y = 0; y < zeilen; ++y)
    for (std::int32_t x = 0; x < spalten; ++x) {
      const float dx = static_cast<float>(x) / static_cast<float>(spalten - 1);
      const float dy = static_cast<float>(y) / static_cast<float>(zeilen - 1);
      w[static_cast<std::size_t>(y * spalten + x)] = Interpolate(std::sqrt(dx * dx + dy * dy), 1.4142145f, werte);
    }
  return w;
}

// The weights follow the three rounds of the 2 x 2 transform: in each, the two mixed
// quarters share one weight and the diagonal quarter has its own.
std::vector<float> JpegXlQuantMatrices::Dct2Gewichte(const std::vector<float>& p) {
  std::vector<float> w(64);
  // The corner has no parameter; it needs a nonzero value because Berechne takes the reciprocal.
  w[0] = 1;
  for (std::int32_t stufe = 0; stufe < 3; ++stufe) {
    const std::int32_t h = 1 << stufe;
    for (std::int32_t y = 0; y < 2 * h; ++y)
      for (std::int32_t x = 0; x < 2 * h; ++x) {
        if (y < h && x < h) continue;
        // Round 0 uses p[0] for the positions 1 and 8 and p[1] for 9; round 1 uses p[2] and p[3],
        // round 2 p[4] and p[5].
        w[static_cast<std::size_t>(y * 8 + x)] = p[static_cast<std::size_t>(2 * stufe + (y >= h && x >= h ? 1 : 0))];
      }
  }
  return w;
}

// Interleaves three sets in an 8 x 8 table: odd rows hold the 4x8 weights, even rows the AFV
// weights in even columns and the 4x4 weights in odd ones.
std::vector<float> JpegXlQuantMatrices::AfvGewichte(const std::vector<float>& p, const std::vector<float>& baender,
                                                    const std::vector<float>& baender4) {
  std::vector<float> w(64);
  const auto w48 = Gewichte(4, 8, baender);
  const auto w44 = Gewichte(4, 4, baender4);
  std::vector<float> afv(4);
  afv[0] = p[5];
  for (std::size_t i = 1; i < 4; ++i) {
    afv[i] = afv[i - 1] * (p[5 + i] > 0 ? 1 + p[5 + i] : 1 / (1 - p[5 + i]));
    if (!(afv[i] >= FastNull)) Kaputt("ein AFV-Band ist zu klein.");
  }
  if (!(afv[0] >= FastNull)) Kaputt("ein AFV-Band ist zu klein.");
  constexpr float unten = 0.8517779f, spanne = 12.1198845f;
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 4; ++b) {
      // These four positions, 0, 2, 16 and 18, are filled from single values at the end.
      if (a < 2 && b < 2) continue;
      w[static_cast<std::size_t>(16 * a + 2 * b)] =
          Interpolate(static_cast<float>(AfvFrequenzen[a * 4 + b]) - unten, spanne, afv);
    }
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 8; ++b)
      if (a != 0 || b != 0) w[static_cast<std::size_t>((2 * a + 1) * 8 + b)] = w48[static_cast<std::size_t>(a * 8 + b)];
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 4; ++b)
      if (a != 0 || b != 0) w[static_cast<std::size_t>(16 * a + 2 * b + 1)] = w44[static_cast<std::size_t>(a * 4 + b)];
  // Sets the six positions the loops left out. A remaining 0 would become infinite in Berechne and
  // reject the table.
  w[0] = 1;
  w[8] = p[0];
  w[1] = p[1];
  w[16] = p[2];
  w[2] = p[3];
  w[18] = p[4];
  return w;
}

JpegXlQuantMatrices::Dreifach JpegXlQuantMatrices::Berechne(const Kodierung& k, std::int32_t t) {
  const auto g = Groesse(t);
  const std::int32_t zeilen = 8 * g[0], spalten = 8 * g[1];
  Dreifach m;
  for (std::size_t c = 0; c < 3; ++c) {
    std::vector<float> w;
    const auto& p = k.Parameter[c];
    switch (k.Modus) {
      case 1:
        w.assign(64, p[0]);
        w[1] = w[8] = p[1];
        w[9] = p[2];
        break;
      case 2: w = Dct2Gewichte(p); break;
      case 3: {
        // Every 4x4 weight covers a 2 x 2 square; the three positions next to the corner are then
        // corrected by their own divisors.
        const auto w4 = Gewichte(4, 4, k.Baender[c]);
        w.resize(64);
        for (std::int32_t y = 0; y < 8; ++y)
          for (std::int32_t x = 0; x < 8; ++x)
            w[static_cast<std::size_t>(y * 8 + x)] = w4[static_cast<std::size_t>((y / 2) * 4 + x / 2)];
        w[1] /= p[0];
        w[8] /= p[0];
        w[9] /= p[1];
        break;
      }
      case 4: {
        // Each of the 4 rows is used twice, for example row 1 for the rows 2 and 3.
        const auto w48 = Gewichte(4, 8, k.Baender[c]);
        w.resize(64);
        for (std::int32_t y = 0; y < 8; ++y)
          for (std::int32_t x = 0; x < 8; ++x)
            w[static_cast<std::size_t>(y * 8 + x)] = w48[static_cast<std::size_t>((y / 2) * 8 + x)];
        w[8] /= p[0];
        break;
      }
      case 5: w = AfvGewichte(p, k.Baender[c], k.Baender2[c]); break;
      case 6: w = Gewichte(zeilen, spalten, k.Baender[c]); break;
      default: {
        w.resize(static_cast<std::size_t>(zeilen * spalten));
        const auto& roh = k.Roh[c];
        for (std::int32_t y = 0; y < zeilen; ++y)
          for (std::int32_t x = 0; x < spalten; ++x) {
            // Tables that are not square are stored transposed: with 8 rows and 16 columns, row 1,
            // column 3 comes from entry 3 * 8 + 1 = 25.
            const std::int32_t i = zeilen == spalten ? y * zeilen + x : x * zeilen + y;
            w[static_cast<std::size_t>(y * spalten + x)] =
                1.0f / (k.Nenner * static_cast<float>(roh[static_cast<std::size_t>(i)]));
          }
      }
    }
    for (auto& v : w) {
      // Stored is the reciprocal, so a raw table ends up as Nenner times entry: 0.5 and 4 give 2.
      // Zero, negative and NaN weights all fail the check below.
      v = 1.0f / v;
      if (!(v >= 0) || std::isinf(v)) Kaputt("eine Quantisierungstabelle ist ungueltig.");
    }
    m[c] = std::move(w);
  }
  return m;
}

// The first call for an open table writes Tabelle and Offen, so it is not a plain read. The
// returned reference lives as long as the Matrizen object.
const JpegXlQuantMatrices::Dreifach& JpegXlQuantMatrices::Matrizen::Hole(std::int32_t t) {
  const auto i = static_cast<std::size_t>(t);
  if (Offen[i]) {
    Tabelle[i] = Berechne(Vorgabe(t), t);
    Offen[i] = false;
  }
  return Tabelle[i];
}

JpegXlQuantMatrices::Matrizen JpegXlQuantMatrices::Read(JpegXlBitReader& r, const RohLeser& roh, bool verzoegert) {
  Matrizen m;
  const bool alleVorgaben = r.ReadBool();
  // With all defaults and deferral nothing is computed; the stream has given up just one bit.
  if (alleVorgaben && verzoegert) {
    m.Offen.fill(true);
    return m;
  }
  for (std::int32_t t = 0; t < Tabellen; ++t) {
    const auto k = alleVorgaben ? Vorgabe(t) : LiesKodierung(r, t, roh);
    // Only defaults can wait, since Hole rebuilds them from the table number alone. Tables from
    // the stream are computed at once, as their Kodierung is not kept, and errors in them surface
    // here.
    if (verzoegert && k.IstVorgabe)
      m.Offen[static_cast<std::size_t>(t)] = true;
    else
      m.Tabelle[static_cast<std::size_t>(t)] = Berechne(k, t);
  }
  return m;
}

}  // namespace varnek::imaging
