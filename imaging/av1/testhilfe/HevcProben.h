/*
 * Supports encoder tests from picture to parsed fields. A generated y4m picture goes to disk,
 * files come back as bytes, and an Annex-B stream is cut into NAL units from which one parameter
 * set of each kind and one slice are picked. The free functions share no state and are joined by
 * paths and byte vectors. Field values for comparison come from running ffmpeg through the shell
 * and parsing its log.
 */
#pragma once
// Test-only: pictures for the encoder, Annex-B streams split into NAL units, and the oracles'
// command lines (x265, libde265's dec265, ffmpeg's trace_headers).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace varnek::imaging::test {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened yields an empty vector, not an error.
inline Bytes LiesDatei(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// The shell's exit status answers: 0 means the name resolves to a command.
inline bool Werkzeug(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A smooth picture (sines and ramps) or noise, as y4m; csp "420", "422", "444" or "400".
inline void SchreibeY4m(const std::filesystem::path& ziel, int w, int h, const std::string& csp, int bits,
                        bool rauschen = false) {
  std::ofstream f(ziel, std::ios::binary);
  std::string art = csp == "400" ? "mono" : csp;
  if (bits > 8) art += "p" + std::to_string(bits);
  f << "YUV4MPEG2 W" << w << " H" << h << " F25:1 Ip A1:1 C" << art << "\nFRAME\n";
  const int hoechst = (1 << bits) - 1;
  // Formulas are written for 0..255 and scaled up: at 10 bits s = 1023 / 255, so 128 becomes 513.
  const double s = hoechst / 255.0;
  // The fixed seed makes noise repeatable; the state runs on through all planes, so they differ
  // from each other.
  std::uint32_t zufall = 12345;
  const auto ebene = [&](int pw, int ph, auto fn) {
    for (int y = 0; y < ph; ++y) {
      for (int x = 0; x < pw; ++x) {
        // Maps the sample back to luma coordinates: with w = 64 and pw = 32, x = 5 is evaluated at
        // 10.
        int v = static_cast<int>(fn(x * static_cast<double>(w) / pw, y * static_cast<double>(h) / ph));
        if (rauschen) {
          zufall = zufall * 1103515245u + 12345u;
          v = static_cast<int>((zufall >> 8) % static_cast<std::uint32_t>(hoechst + 1));
        }
        // The ramps can push the sine past the range, which would wrap when cut to bytes.
        v = std::max(0, std::min(hoechst, v));
        f.put(static_cast<char>(v & 255));
        // Deeper samples take two bytes, low byte first: 513 is written as 01 02.
        if (bits > 8) f.put(static_cast<char>(v >> 8));
      }
    }
  };
  ebene(w, h, [&](double x, double y) {
    return s * (128 + 90 * std::sin(x / 23.0) * std::cos(y / 31.0) + 0.2 * x - 0.1 * y);
  });
  if (csp == "400") return;
  const int cw = csp == "444" ? w : w / 2, ch = csp == "420" ? h / 2 : h;
  ebene(cw, ch, [&](double x, double y) { return s * (128 + 60 * std::sin((x + y) / 40.0)); });
  ebene(cw, ch, [&](double x, double y) { return s * (128 + 50 * std::cos((x - y) / 33.0)); });
}

// The NAL units of an Annex-B stream, start codes removed.
inline std::vector<Bytes> NalEinheiten(const Bytes& strom) {
  std::vector<Bytes> einheiten;
  std::size_t i = 0, anfang = std::string::npos;
  while (i + 2 < strom.size()) {
    if (strom[i] == 0 && strom[i + 1] == 0 && strom[i + 2] == 1) {
      if (anfang != std::string::npos) {
        // In a four-byte start code the match begins at its second zero, so the first one still
        // hangs on the previous unit. 00 00 01 42 AA 00 00 00 01 44 matches at 0 and 6; trimming
        // moves the end from 6 to 5 and leaves 42 AA.
        std::size_t ende = i;
        while (ende > anfang && strom[ende - 1] == 0) --ende;
        einheiten.emplace_back(strom.begin() + static_cast<std::ptrdiff_t>(anfang),
                               strom.begin() + static_cast<std::ptrdiff_t>(ende));
      }
      i += 3;
      anfang = i;
    } else {
      ++i;
    }
  }
  // The last unit has no following start code and runs to the end of the stream, untrimmed.
  // Without any start code the result is empty.
  if (anfang != std::string::npos)
    einheiten.emplace_back(strom.begin() + static_cast<std::ptrdiff_t>(anfang), strom.end());
  return einheiten;
}

struct HevcStrom {
  Bytes Sps, Pps, Slice;
};

inline HevcStrom Zerlege(const Bytes& strom) {
  HevcStrom s;
  for (auto& n : NalEinheiten(strom)) {
    if (n.size() < 2) continue;
    // The type sits in six bits below the top bit of the first header byte: 0x42 gives 33 (SPS),
    // 0x44 gives 34 (PPS). Types below 32 are slice data. The first of each kind wins, header
    // bytes included.
    const int typ = (n[0] >> 1) & 0x3F;
    if (typ == 33 && s.Sps.empty())
      s.Sps = n;
    else if (typ == 34 && s.Pps.empty())
      s.Pps = n;
    else if (typ < 32 && s.Slice.empty())
      s.Slice = n;
  }
  return s;
}

// ffmpeg's trace_headers: the value of every field, in stream order (a name may repeat).
inline std::multimap<std::string, long long> TraceHeaders(const std::filesystem::path& strom) {
  // ffmpeg logs to stderr, so 2>&1 is needed for the pipe to see the trace.
  const std::string befehl = "ffmpeg -v trace -i '" + strom.string() + "' -c copy -bsf:v trace_headers -f null - 2>&1";
  std::multimap<std::string, long long> felder;
  FILE* p = popen(befehl.c_str(), "r");
  if (!p) return felder;
  char zeile[1024];
  while (std::fgets(zeile, sizeof zeile, p)) {
    const std::string z(zeile);
    if (z.find("trace_headers") == std::string::npos) continue;
    const auto gleich = z.rfind(" = ");
    if (gleich == std::string::npos) continue;
    // "[trace_headers @ 0x…] <bit position> <name> <bits> = <value>"
    const auto klammer = z.find("] ");
    if (klammer == std::string::npos) continue;
    // Steps over the bit position and the blanks around it, so pos lands on the name.
    std::size_t pos = klammer + 2;
    while (pos < z.size() && z[pos] == ' ') ++pos;
    while (pos < z.size() && z[pos] != ' ') ++pos;
    while (pos < z.size() && z[pos] == ' ') ++pos;
    const auto nameEnde = z.find(' ', pos);
    if (nameEnde == std::string::npos) continue;
    // atoll stops at the line break. Equal keys keep their insertion order in a multimap, which
    // preserves the stream order.
    felder.emplace(z.substr(pos, nameEnde - pos), std::atoll(z.c_str() + gleich + 3));
  }
  pclose(p);
  return felder;
}

}  // namespace varnek::imaging::test
