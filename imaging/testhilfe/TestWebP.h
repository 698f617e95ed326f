#pragma once
// Test-only: hand-made lossless streams (a bit writer and the smallest prefix codes), lossy key
// frame headers and RIFF containers for the WebP tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace varnek::imaging::test {

using WebPBytes = std::vector<std::uint8_t>;

// Least-significant bit first, as VP8L reads.
struct BitSchreiber {
  WebPBytes bytes;
  std::uint64_t n = 0;
  void Bits(std::uint32_t wert, int anzahl) {
    for (int i = 0; i < anzahl; ++i, ++n) {
      if (n % 8 == 0) bytes.push_back(0);
      bytes.back() = static_cast<std::uint8_t>(bytes.back() | ((wert >> i) & 1) << (n % 8));
    }
  }
  void Kopf(int breite, int hoehe, int alpha = 0, int version = 0) {
    Bits(0x2F, 8);
    Bits(static_cast<std::uint32_t>(breite - 1), 14);
    Bits(static_cast<std::uint32_t>(hoehe - 1), 14);
    Bits(static_cast<std::uint32_t>(alpha), 1);
    Bits(static_cast<std::uint32_t>(version), 3);
  }
  // A simple code of one symbol (below 256): decoded without bits.
  void Einzeln(int symbol) {
    Bits(1, 1);
    Bits(0, 1);
    if (symbol < 2) {
      Bits(0, 1);
      Bits(static_cast<std::uint32_t>(symbol), 1);
    } else {
      Bits(1, 1);
      Bits(static_cast<std::uint32_t>(symbol), 8);
    }
  }
  void Paar(int a, int b) {
    Bits(1, 1);
    Bits(1, 1);
    Bits(1, 1);
    Bits(static_cast<std::uint32_t>(a), 8);
    Bits(static_cast<std::uint32_t>(b), 8);
  }
  // A normal code giving length 1 to the two symbols (any value), through a code-length
  // code of the symbols 0 and 1, one bit per position of the alphabet.
  void Normal2(int alphabet, int a, int b) {
    Bits(0, 1);
    Bits(0, 4);  // four code-length-code lengths: 17, 18, 0, 1
    Bits(0, 3);
    Bits(0, 3);
    Bits(1, 3);
    Bits(1, 3);
    Bits(0, 1);  // no token limit
    for (int s = 0; s < alphabet; ++s) Bits(s == a || s == b ? 1 : 0, 1);
  }
  // A group whose every code has one symbol: each pixel is this colour at no cost.
  void Farbgruppe(std::uint32_t argb) {
    Einzeln(static_cast<int>((argb >> 8) & 0xFF));
    Einzeln(static_cast<int>((argb >> 16) & 0xFF));
    Einzeln(static_cast<int>(argb & 0xFF));
    Einzeln(static_cast<int>(argb >> 24));
    Einzeln(0);
  }
};

// A lossless image of one colour, no transforms, no cache.
inline WebPBytes Vp8lFlaeche(int breite, int hoehe, std::uint32_t argb) {
  BitSchreiber s;
  s.Kopf(breite, hoehe);
  s.Bits(0, 1);  // no transform
  s.Bits(0, 1);  // no cache
  s.Bits(0, 1);  // no meta codes
  s.Farbgruppe(argb);
  return s.bytes;
}

inline void Le(WebPBytes& z, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) z.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline WebPBytes WebPChunk(const std::string& typ, const WebPBytes& daten, std::uint32_t groesse = 0xFFFFFFFF) {
  WebPBytes z(typ.begin(), typ.end());
  Le(z, groesse == 0xFFFFFFFF ? static_cast<std::uint32_t>(daten.size()) : groesse, 4);
  z.insert(z.end(), daten.begin(), daten.end());
  if (daten.size() & 1) z.push_back(0);
  return z;
}

inline WebPBytes Riff(std::initializer_list<WebPBytes> chunks, std::uint32_t riffGroesse = 0) {
  WebPBytes z{'R', 'I', 'F', 'F'};
  Le(z, riffGroesse, 4);
  z.insert(z.end(), {'W', 'E', 'B', 'P'});
  for (const auto& c : chunks) z.insert(z.end(), c.begin(), c.end());
  return z;
}

inline WebPBytes Vp8x(int breite, int hoehe) {
  WebPBytes z{0x10, 0, 0, 0};
  Le(z, static_cast<std::uint32_t>(breite - 1), 3);
  Le(z, static_cast<std::uint32_t>(hoehe - 1), 3);
  return WebPChunk("VP8X", z);
}

inline WebPBytes Anim(int schleifen) {
  WebPBytes z{0, 0, 0, 0};
  Le(z, static_cast<std::uint32_t>(schleifen), 2);
  return WebPChunk("ANIM", z);
}

// flags: bit 1 no blending, bit 0 dispose to background.
inline WebPBytes Anmf(int x, int y, int breite, int hoehe, int dauer, int flags, const WebPBytes& bildChunks) {
  WebPBytes z;
  Le(z, static_cast<std::uint32_t>(x / 2), 3);
  Le(z, static_cast<std::uint32_t>(y / 2), 3);
  Le(z, static_cast<std::uint32_t>(breite - 1), 3);
  Le(z, static_cast<std::uint32_t>(hoehe - 1), 3);
  Le(z, static_cast<std::uint32_t>(dauer), 3);
  z.push_back(static_cast<std::uint8_t>(flags));
  z.insert(z.end(), bildChunks.begin(), bildChunks.end());
  return WebPChunk("ANMF", z);
}

// A key frame header with the given first partition size and nothing else: every bit reads 0.
inline WebPBytes Vp8Kopf(int breite, int hoehe, std::uint32_t erstePartition = 0) {
  const std::uint32_t tag = 0 | 0 << 1 | 1 << 4 | erstePartition << 5;
  WebPBytes z;
  Le(z, tag, 3);
  z.insert(z.end(), {0x9D, 0x01, 0x2A});
  Le(z, static_cast<std::uint32_t>(breite), 2);
  Le(z, static_cast<std::uint32_t>(hoehe), 2);
  return z;
}

// The boolean entropy encoder of VP8, for hand-made first partitions.
struct BoolSchreiber {
  WebPBytes bytes;
  std::uint32_t range = 255, unten = 0;
  int zaehler = 24;
  void Uebertrag() {
    std::size_t i = bytes.size();
    while (bytes[--i] == 255) bytes[i] = 0;
    ++bytes[i];
  }
  void Bit(int wahrscheinlichkeit, int wert) {
    const std::uint32_t split = 1 + (((range - 1) * static_cast<std::uint32_t>(wahrscheinlichkeit)) >> 8);
    if (wert) {
      unten += split;
      range -= split;
    } else {
      range = split;
    }
    while (range < 128) {
      range <<= 1;
      if (unten & 0x80000000u) Uebertrag();
      unten <<= 1;
      if (--zaehler == 0) {
        bytes.push_back(static_cast<std::uint8_t>(unten >> 24));
        unten &= 0xFFFFFF;
        zaehler = 8;
      }
    }
  }
  void Wert(std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) Bit(128, static_cast<int>((v >> i) & 1));
  }
  WebPBytes Ende() {
    int c = zaehler;
    std::uint32_t v = unten;
    if (v & (1u << (32 - c))) Uebertrag();
    v <<= c & 7;
    for (c >>= 3; --c >= 0;) v <<= 8;
    for (int i = 0; i < 4; ++i, v <<= 8) bytes.push_back(static_cast<std::uint8_t>(v >> 24));
    return bytes;
  }
};

}  // namespace varnek::imaging::test
