#pragma once
// Tests only: the one PNG writer for pictures a person looks at. RGBA rows in stored deflate
// blocks, so that every binary of both builds writes them without a compression library.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "basis/testhilfe/Ausgabe.h"

namespace varnek::basis::test {

namespace png {
inline void Gross(std::string& s, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}

inline std::uint32_t Crc(const std::string& s) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

inline void Stueck(std::string& png, const char* art, const std::string& daten) {
  Gross(png, static_cast<std::uint32_t>(daten.size()));
  const std::string mit = std::string(art, 4) + daten;
  png += mit;
  Gross(png, Crc(mit));
}
}  // namespace png

// The file's bytes: `rgba` holds breite × hoehe pixels, R, G, B, A, top row first.
inline std::string PngBytes(std::span<const std::uint8_t> rgba, int breite, int hoehe) {
  std::string roh;
  const auto zeile = static_cast<std::size_t>(breite) * 4;
  roh.reserve((zeile + 1) * static_cast<std::size_t>(hoehe));
  for (int y = 0; y < hoehe; ++y) {
    roh.push_back(0);
    const auto* p = reinterpret_cast<const char*>(rgba.data() + static_cast<std::size_t>(y) * zeile);
    roh.append(p, zeile);
  }
  std::string z = "\x78\x01";
  std::uint32_t s1 = 1, s2 = 0;
  for (unsigned char b : roh) {
    s1 = (s1 + b) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  for (std::size_t i = 0; i < roh.size() || i == 0; i += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, roh.size() - i);
    z.push_back(i + n >= roh.size() ? 1 : 0);
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(roh, i, n);
    if (roh.empty()) break;
  }
  png::Gross(z, (s2 << 16) | s1);
  std::string kopf;
  png::Gross(kopf, static_cast<std::uint32_t>(breite));
  png::Gross(kopf, static_cast<std::uint32_t>(hoehe));
  kopf += std::string("\x08\x06\x00\x00\x00", 5);
  std::string datei = "\x89PNG\r\n\x1a\n";
  png::Stueck(datei, "IHDR", kopf);
  png::Stueck(datei, "IDAT", z);
  png::Stueck(datei, "IEND", "");
  return datei;
}

// Writes the picture; a relative name lands in the test binary's build folder.
inline void SchreibePng(const std::filesystem::path& name, std::span<const std::uint8_t> rgba, int breite, int hoehe) {
  const auto pfad = Ausgabepfad(name);
  if (pfad.has_parent_path()) std::filesystem::create_directories(pfad.parent_path());
  std::ofstream(pfad, std::ios::binary) << PngBytes(rgba, breite, hoehe);
}

}  // namespace varnek::basis::test
