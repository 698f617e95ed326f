// Test-only: PNG files of what a test drew, for a person to look at. Stored deflate blocks,
// so that both builds write them without a compression library.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gpu/vulkan/testhilfe/TestFenster.h"

namespace varnek::gpu::test {

namespace {
void Gross(std::string& s, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}

std::uint32_t Crc(const std::string& s) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void Stueck(std::string& png, const char* art, const std::string& daten) {
  Gross(png, static_cast<std::uint32_t>(daten.size()));
  const std::string mit = std::string(art) + daten;
  png += mit;
  Gross(png, Crc(mit));
}
}  // namespace

void SchreibePng(const std::filesystem::path& datei, const std::vector<std::uint8_t>& bgra, int breite, int hoehe) {
  std::string roh;
  for (int y = 0; y < hoehe; ++y) {
    roh.push_back(0);
    for (int x = 0; x < breite; ++x) {
      const std::uint8_t* p = &bgra[(static_cast<std::size_t>(y) * breite + x) * 4];
      for (int k : {2, 1, 0, 3}) roh.push_back(static_cast<char>(p[k]));
    }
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
  Gross(z, (s2 << 16) | s1);
  std::string kopf;
  Gross(kopf, static_cast<std::uint32_t>(breite));
  Gross(kopf, static_cast<std::uint32_t>(hoehe));
  kopf += std::string("\x08\x06\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1a\n";
  Stueck(png, "IHDR", kopf);
  Stueck(png, "IDAT", z);
  Stueck(png, "IEND", "");
  std::filesystem::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << png;
}

}  // namespace varnek::gpu::test
