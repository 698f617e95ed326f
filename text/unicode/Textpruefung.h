#pragma once
// The spell-check pass over a whole text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/unicode/IRechtschreibpruefer.h"

namespace varnek::text {

struct Rechtschreibfehler {
  std::u16string Wort;
  std::int32_t Start = 0;
  std::int32_t Laenge = 0;

  bool operator==(const Rechtschreibfehler&) const = default;
  std::string Text() const;
};

namespace Textpruefung {

// The misspelt words in text order; words without a letter are never asked. Stops once the
// list holds `maximum` entries.
std::vector<Rechtschreibfehler> PruefeText(IRechtschreibpruefer* pruefer, std::u16string_view text,
                                           std::int32_t maximum);
}  // namespace Textpruefung

}  // namespace varnek::text
