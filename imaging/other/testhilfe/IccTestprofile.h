#pragma once
// Tests only: tag and profile bytes built by hand, for the ICC tests.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "imaging/other/IccStandardProfiles.h"

namespace varnek::imaging::testhilfe {

using Bytes = std::vector<std::uint8_t>;
using Tags = std::vector<std::pair<std::string, Bytes>>;

inline void Be32(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Be16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
inline void S15(Bytes& b, double v) {
  Be32(b, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 65536))));
}
inline void Ascii(Bytes& b, std::string_view s) { b.insert(b.end(), s.begin(), s.end()); }
inline void SetzeBe32(Bytes& b, std::size_t pos, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[pos + std::size_t(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
inline void Ausrichten(Bytes& b) {
  while (b.size() % 4) b.push_back(0);
}

// A header of `size` bytes with a tag count of 0 (version 4.3, display RGB, XYZ).
inline Bytes Kopf(std::uint32_t size = 132) {
  Bytes b(size);
  SetzeBe32(b, 0, size);
  b[8] = 4;
  b[9] = 0x30;
  std::copy_n("mntrRGB XYZ ", 12, b.begin() + 12);
  std::copy_n("acsp", 4, b.begin() + 36);
  return b;
}

inline Bytes Profil(std::string_view klasse, std::string_view raum, std::string_view pcs, const Tags& tags,
                    int version = 2) {
  Bytes b = IccStandardProfiles::Assemble(klasse, raum, pcs, tags);
  b[8] = static_cast<std::uint8_t>(version);
  return b;
}

inline Bytes Curv(std::initializer_list<std::uint16_t> werte) {
  Bytes b;
  Ascii(b, "curv");
  Be32(b, 0);
  Be32(b, static_cast<std::uint32_t>(werte.size()));
  for (std::uint16_t w : werte) Be16(b, w);
  return b;
}

inline Bytes Para(std::uint16_t typ, std::initializer_list<double> parameter) {
  Bytes b;
  Ascii(b, "para");
  Be32(b, 0);
  Be16(b, typ);
  Be16(b, 0);
  for (double p : parameter) S15(b, p);
  return b;
}

inline Bytes Xyz(double x, double y, double z) { return IccStandardProfiles::XyzType(x, y, z); }

// An 'mft2' tag: identity matrix, input and output tables of `eintraege` linear entries
// (0 and 1 allowed), the CLUT from `clut` (values 0..65535, outputs per point, first input slowest).
template <typename F>
Bytes Mft2(int ein, int aus, int gitter, F clut, int einEintraege = 2, int ausEintraege = 2) {
  Bytes b;
  Ascii(b, "mft2");
  Be32(b, 0);
  b.push_back(static_cast<std::uint8_t>(ein));
  b.push_back(static_cast<std::uint8_t>(aus));
  b.push_back(static_cast<std::uint8_t>(gitter));
  b.push_back(0);
  for (int i = 0; i < 9; ++i) S15(b, i % 4 == 0 ? 1.0 : 0.0);
  Be16(b, static_cast<std::uint32_t>(einEintraege));
  Be16(b, static_cast<std::uint32_t>(ausEintraege));
  auto tabelle = [&](int n) {
    for (int i = 0; i < n; ++i) Be16(b, n == 1 ? 0 : static_cast<std::uint32_t>(std::lround(65535.0 * i / (n - 1))));
  };
  for (int k = 0; k < ein; ++k) tabelle(einEintraege);
  long punkte = 1;
  for (int k = 0; k < ein; ++k) punkte *= gitter;
  for (long p = 0; p < punkte; ++p)
    for (int k = 0; k < aus; ++k) Be16(b, clut(p, k));
  for (int k = 0; k < aus; ++k) tabelle(ausEintraege);
  return b;
}

// An 'mft1' tag: the matrix identity unless `matrix`, linear 256-entry tables, the CLUT
// from `clut` (values 0..255).
template <typename F>
Bytes Mft1(int ein, int aus, int gitter, F clut, bool matrix = false) {
  Bytes b;
  Ascii(b, "mft1");
  Be32(b, 0);
  b.push_back(static_cast<std::uint8_t>(ein));
  b.push_back(static_cast<std::uint8_t>(aus));
  b.push_back(static_cast<std::uint8_t>(gitter));
  b.push_back(0);
  for (int i = 0; i < 9; ++i) S15(b, i % 4 == 0 ? 1.0 : (matrix ? 0.25 : 0.0));
  for (int k = 0; k < ein; ++k)
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
  long punkte = 1;
  for (int k = 0; k < ein; ++k) punkte *= gitter;
  for (long p = 0; p < punkte; ++p)
    for (int k = 0; k < aus; ++k) b.push_back(static_cast<std::uint8_t>(clut(p, k)));
  for (int k = 0; k < aus; ++k)
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
  return b;
}

// An 'mAB ' tag from its elements; an empty element is absent (offset 0).
inline Bytes Mab(int ein, int aus, const Bytes& b, const Bytes& matrix, const Bytes& m, const Bytes& clut,
                 const Bytes& a) {
  Bytes t;
  Ascii(t, "mAB ");
  Be32(t, 0);
  t.push_back(static_cast<std::uint8_t>(ein));
  t.push_back(static_cast<std::uint8_t>(aus));
  Be16(t, 0);
  t.resize(32);
  const std::size_t felder[] = {12, 16, 20, 24, 28};
  const Bytes* teile[] = {&b, &matrix, &m, &clut, &a};
  for (int i = 0; i < 5; ++i) {
    if (teile[i]->empty()) continue;
    SetzeBe32(t, felder[i], static_cast<std::uint32_t>(t.size()));
    t.insert(t.end(), teile[i]->begin(), teile[i]->end());
    Ausrichten(t);
  }
  return t;
}

// `n` curves one after the other, each padded to 4 bytes.
inline Bytes Kurven(const Bytes& kurve, int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) {
    b.insert(b.end(), kurve.begin(), kurve.end());
    Ausrichten(b);
  }
  return b;
}

// A CLUT element with one grid size for all inputs and 8- or 16-bit values.
template <typename F>
Bytes ClutElement(int ein, int aus, int gitter, int praezision, F wert) {
  Bytes b(20, 0);
  for (int j = 0; j < ein; ++j) b[std::size_t(j)] = static_cast<std::uint8_t>(gitter);
  b[16] = static_cast<std::uint8_t>(praezision);
  long punkte = 1;
  for (int k = 0; k < ein; ++k) punkte *= gitter;
  for (long p = 0; p < punkte; ++p)
    for (int k = 0; k < aus; ++k) {
      const std::uint32_t v = wert(p, k);
      if (praezision == 1)
        b.push_back(static_cast<std::uint8_t>(v));
      else
        Be16(b, v);
    }
  return b;
}

}  // namespace varnek::imaging::testhilfe
