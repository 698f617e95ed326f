#pragma once
// Test helper: the lines of a UCD data file as code point ranges and fields.
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace varnek::text::ucd {

struct Zeile {
  std::uint32_t von = 0, bis = 0;
  std::vector<std::string> felder;  // after the range, trimmed
};

inline std::string Getrimmt(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

inline std::vector<std::string> Felder(const std::string& daten, char trenner = ';') {
  std::vector<std::string> aus;
  std::size_t a = 0;
  while (true) {
    const auto e = daten.find(trenner, a);
    aus.push_back(Getrimmt(daten.substr(a, e == std::string::npos ? std::string::npos : e - a)));
    if (e == std::string::npos) return aus;
    a = e + 1;
  }
}

inline void Bereich(const std::string& text, std::uint32_t& von, std::uint32_t& bis) {
  const auto p = text.find("..");
  von = static_cast<std::uint32_t>(std::stoul(text.substr(0, p), nullptr, 16));
  bis = p == std::string::npos ? von : static_cast<std::uint32_t>(std::stoul(text.substr(p + 2), nullptr, 16));
}

inline std::string Pfad(const std::string& name) { return std::string(VARNEK_UCD) + "/" + name; }

// Calls `f` for each data line; with `fehlende` also for the "# @missing:" lines, which come first
// in each file's order. Returns false when the file cannot be read.
inline bool Lies(const std::string& pfad, const std::function<void(const Zeile&)>& f, bool fehlende = false) {
  std::ifstream ein(pfad);
  if (!ein) return false;
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    std::string daten;
    if (zeile.rfind("# @missing:", 0) == 0) {
      if (!fehlende) continue;
      daten = zeile.substr(11);
    } else {
      daten = zeile.substr(0, zeile.find('#'));
    }
    if (Getrimmt(daten).empty()) continue;
    auto felder = Felder(daten);
    Zeile z;
    Bereich(felder[0], z.von, z.bis);
    z.felder.assign(felder.begin() + 1, felder.end());
    f(z);
  }
  return true;
}

}  // namespace varnek::text::ucd
