#pragma once
// The smooth generated still that the video benches encode: a one-frame Y4M file, 8-bit 4:2:0
// or 10-bit 4:4:4, and the reading of the encoder's output.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace glattbild {

inline std::vector<std::uint8_t> Lies(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// `farbform420` is the colour tag the encoder wants for 4:2:0 ("420", "420jpeg").
inline void Schreibe(const std::filesystem::path& datei, int w, int h, bool zehnBit444, const char* farbform420) {
  const int bits = zehnBit444 ? 10 : 8, hoechst = (1 << bits) - 1;
  std::ofstream f(datei, std::ios::binary);
  f << "YUV4MPEG2 W" << w << " H" << h << " F25:1 Ip A1:1 C" << (zehnBit444 ? "444p10" : farbform420) << "\nFRAME\n";
  const auto ebene = [&](int pw, int ph, double phase) {
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        const double xx = x * static_cast<double>(w) / pw, yy = y * static_cast<double>(h) / ph;
        const double v =
            0.5 + 0.35 * std::sin(xx / 97.0 + phase) * std::cos(yy / 71.0) + 0.1 * std::sin((xx + yy) / 23.0);
        const int q = std::max(0, std::min(hoechst, static_cast<int>(v * hoechst)));
        f.put(static_cast<char>(q & 255));
        if (bits > 8) f.put(static_cast<char>(q >> 8));
      }
  };
  ebene(w, h, 0);
  const int cw = zehnBit444 ? w : w / 2, ch = zehnBit444 ? h : h / 2;
  ebene(cw, ch, 1);
  ebene(cw, ch, 2);
}

}  // namespace glattbild
