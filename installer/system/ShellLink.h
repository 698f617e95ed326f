#pragma once
// Writer of Windows shortcut files in the Shell Link binary format, without any shell
// interface: a header, a LinkInfo with the local path, the strings, and an
// environment-variable block that carries the target once more.
#include <cstdint>
#include <string>
#include <vector>

#include "installer/system/Verknuepfung.h"

namespace varnek::fristwerk::installer {

namespace ShellLink {

// The complete file. Checks run while it is built, so a refused shortcut gives nothing.
std::vector<std::uint8_t> Bytes(const Verknuepfung* v);
// Creates the folder, writes `pfad` + ".neu" and moves it over `pfad`.
void Schreibe(const std::string& pfad, const Verknuepfung* v);
// Appends `wert` little-endian.
void Int(std::vector<std::uint8_t>& puffer, std::uint32_t wert);

}  // namespace ShellLink

}  // namespace varnek::fristwerk::installer
