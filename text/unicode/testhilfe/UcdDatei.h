#pragma once
// Test helper: the lines of a UCD data file as code point ranges and fields.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "basis/Texthilfen.h"

namespace varnek::text::ucd {

struct Zeile {
  std::uint32_t von = 0, bis = 0;
  std::vector<std::string> felder;  // after the range, trimmed
};

inline std::string Getrimmt(const std::string& s) { return std::string(basis::GetrimmtAscii(s)); }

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

// Long and short value names of one property → its short name.
inline std::map<std::string, std::string> Aliase(const std::string& ordner, const std::string& eigenschaft) {
  std::map<std::string, std::string> karte;
  std::ifstream ein(ordner + "/PropertyValueAliases.txt");
  std::string zeile;
  while (std::getline(ein, zeile)) {
    auto f = Felder(zeile.substr(0, zeile.find('#')));
    if (f.size() < 3 || f[0] != eigenschaft) continue;
    for (std::size_t i = 1; i < f.size(); ++i) karte[f[i]] = f[1];
  }
  return karte;
}

// The bidirectional class code of every code point by the data folder's DerivedBidiClass.txt,
// defaults of unassigned code points included; empty when the file is missing.
inline std::vector<int> BidiKlassen(const std::string& ordner) {
  static const char* namen[] = {"L",  "R",  "AL",  "EN",  "ES",  "ET",  "AN",  "CS",  "NSM", "BN",  "B",  "S",
                                "WS", "ON", "LRE", "LRO", "RLE", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"};
  const auto kurz = Aliase(ordner, "bc");
  std::vector<int> klassen(0x110000, -1);
  const bool da = Lies(
      ordner + "/extracted/DerivedBidiClass.txt",
      [&](const Zeile& z) {
        const std::string k = kurz.count(z.felder.at(0)) ? kurz.at(z.felder[0]) : z.felder[0];
        const int code = static_cast<int>(std::find(std::begin(namen), std::end(namen), k) - std::begin(namen));
        std::fill(klassen.begin() + z.von, klassen.begin() + z.bis + 1, code < 23 ? code : -1);
      },
      true);
  if (!da) klassen.clear();
  return klassen;
}

}  // namespace varnek::text::ucd
