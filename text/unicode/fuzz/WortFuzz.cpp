// Arbitrary UTF-16: words lie inside the text, in order, never overlap, start and end with a
// word character, and a second walk gives the same words.
#include <string>
#include <vector>

#include "text/unicode/Woerterbuch.h"
#include "text/unicode/fuzz/Fuzzeingabe.h"

using namespace varnek::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::size_t teil = laenge ? daten[0] % 8 : 0;
  std::u16string text;
  for (std::size_t i = 1 + teil; i + 1 < laenge; i += 2)
    text.push_back(static_cast<char16_t>(daten[i] | daten[i + 1] << 8));
  std::u16string extra;
  for (std::size_t i = 1; i + 1 < 1 + teil && i + 1 < laenge; i += 2)
    extra.push_back(static_cast<char16_t>(daten[i] << 8 | daten[i + 1]));
  const auto woerter = Woerterbuch::Zerlege(text, extra);
  std::vector<Wortspanne> erst(woerter.begin(), woerter.end());
  std::int64_t ende = 0;
  for (const auto& [start, n] : erst) {
    fuzz::Pruefe(start >= ende && n > 0 && std::int64_t{start} + n <= static_cast<std::int64_t>(text.size()));
    fuzz::Pruefe(Woerterbuch::Wortzeichen(text[static_cast<std::size_t>(start)], extra));
    fuzz::Pruefe(Woerterbuch::Wortzeichen(text[static_cast<std::size_t>(start + n - 1)], extra));
    ende = start + n;
  }
  fuzz::Pruefe(std::vector<Wortspanne>(woerter.begin(), woerter.end()) == erst);
  return 0;
}
