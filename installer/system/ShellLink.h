#pragma once
// Writer of Windows shortcut files in the Shell Link binary format, without any shell
// interface: a header, a LinkInfo with the local path, the strings, and an
// environment-variable block that carries the target once more.
#include <cstdint>
#include <string>
#include <vector>

#include "installer/system/Verknuepfung.h"

namespace varnek::fristwerk::installer {

class ShellLink {
public:
  ShellLink() = delete;
  // The complete file. Checks run while it is built, so a refused shortcut gives nothing.
  static std::vector<std::uint8_t> Bytes(const Verknuepfung* v);
  // Creates the folder, writes `pfad` + ".neu" and moves it over `pfad`.
  static void Schreibe(const std::string& pfad, const Verknuepfung* v);
  // Appends `wert` little-endian.
  static void Int(std::vector<std::uint8_t>& puffer, std::uint32_t wert);
};

}  // namespace varnek::fristwerk::installer
