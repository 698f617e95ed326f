// The entry name → target path function under both path rules: whatever the name, the
// result is skipped ("") or lies inside the root and within the path-length limit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "basis/Fehler.h"
#include "installer/archiv/Archive.h"

using namespace varnek::fristwerk::installer;

namespace {
void Pruefe(std::string_view wurzel, std::string_view name, Pfadregeln regeln, char trenner) {
  std::string pfad;
  try {
    pfad = Archive::Zielpfad(wurzel, name, "Z", regeln);
  } catch (const varnek::basis::DatenFehler&) {
    return;
  }
  if (pfad.empty() || pfad == wurzel) return;
  std::string vorsatz(wurzel);
  if (vorsatz.back() != trenner) vorsatz += trenner;
  if (pfad.compare(0, vorsatz.size(), vorsatz) != 0) std::abort();
  // No segment may climb; "..." is a plain name under POSIX rules.
  const std::string klettern = std::string(1, trenner) + "..";
  for (std::size_t pos = pfad.find(klettern); pos != std::string::npos; pos = pfad.find(klettern, pos + 1))
    if (pos + 3 == pfad.size() || pfad[pos + 3] == trenner) std::abort();
  if (pfad.size() > 4 * Archive::HoechstePfadlaenge(regeln)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string_view name(reinterpret_cast<const char*>(daten), laenge);
  Pruefe("C:\\ziel", name, Pfadregeln::Windows, '\\');
  Pruefe("\\\\server\\frei\\ziel", name, Pfadregeln::Windows, '\\');
  Pruefe("/tmp/ziel", name, Pfadregeln::Posix, '/');
  Pruefe("/", name, Pfadregeln::Posix, '/');
  return 0;
}
