#pragma once
// Test only: the planes of the first frame of a y4m file, as the reference decoder writes them.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace varnek::imaging::test {

struct Y4m {
  int Breite = 0;
  int Hoehe = 0;
  int TeilX = 1;
  int TeilY = 1;
  bool Mono = false;
  int Tiefe = 8;
  // Y, then Cb and Cr unless monochrome; chroma planes of (side + sub) >> sub samples.
  std::vector<std::vector<int>> Ebenen;

  int EbenenBreite(std::size_t e) const { return e == 0 ? Breite : (Breite + TeilX) >> TeilX; }
  int EbenenHoehe(std::size_t e) const { return e == 0 ? Hoehe : (Hoehe + TeilY) >> TeilY; }
};

inline Y4m LiesY4m(const std::vector<std::uint8_t>& b) {
  Y4m y;
  const auto kopfEnde = std::find(b.begin(), b.end(), '\n');
  if (kopfEnde == b.end()) return y;
  std::istringstream kopf(std::string(b.begin(), kopfEnde));
  std::string farbe = "420";
  for (std::string t; kopf >> t;) {
    if (t[0] == 'W') y.Breite = std::stoi(t.substr(1));
    if (t[0] == 'H') y.Hoehe = std::stoi(t.substr(1));
    if (t[0] == 'C') farbe = t.substr(1);
  }
  // 420p10, mono10, 444p12 …
  if (farbe.find("10") != std::string::npos) y.Tiefe = 10;
  if (farbe.find("12") != std::string::npos) y.Tiefe = 12;
  y.Mono = farbe.rfind("mono", 0) == 0;
  y.TeilX = farbe.rfind("444", 0) == 0 ? 0 : 1;
  y.TeilY = farbe.rfind("420", 0) == 0 ? 1 : 0;
  const auto rahmenEnde = std::find(kopfEnde + 1, b.end(), '\n');
  if (rahmenEnde == b.end()) return y;
  auto pos = static_cast<std::size_t>(rahmenEnde - b.begin()) + 1;
  const std::size_t bytes = y.Tiefe > 8 ? 2 : 1;
  for (std::size_t e = 0; e < (y.Mono ? 1u : 3u); ++e) {
    std::vector<int> ebene(static_cast<std::size_t>(y.EbenenBreite(e)) * static_cast<std::size_t>(y.EbenenHoehe(e)));
    for (int& v : ebene) {
      if (pos + bytes > b.size()) return y;
      v = bytes == 2 ? b[pos] | (b[pos + 1] << 8) : b[pos];
      pos += bytes;
    }
    y.Ebenen.push_back(std::move(ebene));
  }
  return y;
}

}  // namespace varnek::imaging::test
