// Random editing commands on the text buffer beside the naive model: same text, selection,
// versions and answers, code units beyond the length zero, anchor and caret aligned, every
// block given back wiped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "ui/controls/editing/testhilfe/PufferModell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge > 4096) return 0;
  const std::string fehler = varnek::ui::test::VergleichePuffer(std::span<const std::uint8_t>(daten, laenge));
  if (!fehler.empty()) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    std::abort();
  }
  return 0;
}
