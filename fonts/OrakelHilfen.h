#pragma once
// For the oracle tests (linux only): the font files of a folder, a tally of differences and
// the output of a command.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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
  std::string aus;
  FILE* p = popen((befehl + " 2>&1").c_str(), "r");
  if (!p) return aus;
  char puffer[65536];
  std::size_t n;
  while ((n = fread(puffer, 1, sizeof puffer, p)) > 0) aus.append(puffer, n);
  const int status = pclose(p);
  if (rc) *rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return aus;
}

}  // namespace varnek::fonts::test
