#pragma once
// Test helper: the fonts of tools/bibliotheksschriften.py as byte memory and as raw text to
// write into folders, and readable failure output for messages.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Bytespeicher.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"
#include "text/library/Bibliotheksschriften.inc"
#include "text/library/SchriftMeldung.h"

namespace varnek::text {

inline void PrintTo(const SchriftMeldung& m, std::ostream* aus) { *aus << Text(m); }

namespace probe {

template <std::size_t N>
basis::Bytespeicher Bytes(const unsigned char (&daten)[N]) {
  return basis::Bytespeicher(std::vector<std::uint8_t>(daten, daten + N));
}

template <std::size_t N>
std::string_view Roh(const unsigned char (&daten)[N]) {
  return {reinterpret_cast<const char*>(daten), N};
}

inline std::u16string Q(const std::filesystem::path& pfad) {
  return basis::Utf16(basis::PfadText(pfad), basis::Schlecht::Ersetzen);
}

inline constexpr std::u16string_view kUnlesbar = u"Keine lesbare reguläre Datei (Gerät oder leer); übersprungen.";

}  // namespace probe
}  // namespace varnek::text
