#pragma once
// hb-shape as an oracle for the posix tests: one level run through the command line tool,
// read back from its JSON output.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "basis/testhilfe/Befehl.h"
#include "text/shaping/ShapedGlyph.h"

namespace varnek::text {
// GoogleTest shows glyphs in their text form.
inline void PrintTo(const ShapedGlyph& g, std::ostream* os) { *os << g.Text(); }
}  // namespace varnek::text

namespace varnek::text::hb {

inline std::vector<std::uint8_t> Lies(const std::filesystem::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

inline bool Vorhanden() { return basis::Befehlsausgabe("hb-shape --version").find("HarfBuzz") != std::string::npos; }

// The JSON of hb-shape for the code points; features: HarfBuzz's defaults to switch off.
inline nlohmann::json Roh(const std::filesystem::path& font, std::span<const char32_t> cps, bool rtl,
                          const std::string& script, const std::string& features, bool namen = false) {
  std::ostringstream befehl;
  befehl << "hb-shape " << (namen ? "" : "--no-glyph-names ")
         << "--output-format=json --direction=" << (rtl ? "rtl" : "ltr") << " --script=" << script
         << " --features=" << features << " --unicodes=";
  for (std::size_t i = 0; i < cps.size(); ++i) {
    char u[16];
    std::snprintf(u, sizeof u, "%sU+%04X", i ? "," : "", static_cast<unsigned>(cps[i]));
    befehl << u;
  }
  befehl << " '" << font.string() << "'";
  return nlohmann::json::parse(basis::Befehlsausgabe(befehl.str()));
}

inline std::vector<ShapedGlyph> Shape(const std::filesystem::path& font, std::span<const char32_t> cps, bool rtl,
                                      const std::string& script, const std::string& features) {
  std::vector<ShapedGlyph> g;
  for (auto& e : Roh(font, cps, rtl, script, features)) g.push_back({e["g"], e["ax"], e["dx"], e["dy"], e["cl"]});
  return g;
}

inline std::string Zeige(const std::vector<ShapedGlyph>& g) {
  std::string s;
  for (auto& x : g) s += x.Text() + "\n";
  return s;
}

}  // namespace varnek::text::hb
