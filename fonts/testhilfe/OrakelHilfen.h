#pragma once
// For the oracle tests (linux only): the font files of a folder, a tally of differences and
// the output of a command.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "basis/testhilfe/Befehl.h"

namespace varnek::fonts::test {

inline std::vector<std::filesystem::path> Dateien(const std::filesystem::path& ordner, const std::string& endung) {
  std::vector<std::filesystem::path> alle;
  std::error_code f;
  for (const auto& e : std::filesystem::directory_iterator(ordner, f))
    if (e.path().extension() == endung) alle.push_back(e.path());
  std::sort(alle.begin(), alle.end());
  return alle;
}

// Glyphs compared and the first few differences.
struct Bilanz {
  int glyphen = 0;
  int fehler = 0;
  std::string beispiele;
  void Fehler(const std::string& was) {
    if (++fehler <= 5) beispiele += was + "\n";
  }
};

// What the command writes to stdout and stderr; `rc` takes its exit code.
inline std::string Laufe(const std::string& befehl, int* rc = nullptr) {
  auto [code, aus] = basis::Befehl(befehl + " 2>&1");
  if (rc) *rc = code;
  return aus;
}

}  // namespace varnek::fonts::test
