#include "installer/Umgebung.h"

namespace varnek::fristwerk::installer {

std::optional<std::string> Umgebung::EigeneFassung() {
  static constexpr std::string_view fassung = FWK_FASSUNG;
  if (fassung.empty()) return std::nullopt;
  return std::string(fassung);
}

// The executables here carry no version resource; the build compiles the value in instead.
std::optional<std::string> Umgebung::FassungDerDatei(const std::string&) { return std::nullopt; }

}  // namespace varnek::fristwerk::installer
