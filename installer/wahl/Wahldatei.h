#pragma once
// The choice file of a silent install: a JSON document applied key by key to a default.
#include <cstddef>
#include <string_view>

#include "installer/wahl/Installationswahl.h"

namespace varnek::fristwerk::installer {

struct Wahldatei {
  // A choice is a few hundred bytes; anything past this is no choice file.
  static constexpr std::size_t HoechstGroesse = 1 << 20;

  // Raises basis::DatenFehler with a German message naming the offending key.
  static Installationswahl Lies(std::string_view text, const Installationswahl& vorgabe);
};

}  // namespace varnek::fristwerk::installer
