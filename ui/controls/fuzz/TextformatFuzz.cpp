// Arbitrary UTF-16 composite formats applied to numbers, texts and nothing, in a few cultures:
// no error escapes, and no result is longer than the formatter's limit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/controls/base/Textformat.h"

namespace {

using namespace varnek::ui;

constexpr std::u16string_view kulturen[] = {u"", u"de-DE", u"en-US", u"fr-FR", u"de-CH", u"ru"};

}  // namespace

// Byte 0 chooses the kind of value, byte 1 the culture; the value's bytes follow, and what is left
// becomes the format.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge < 2) return 0;
  const std::uint8_t art = daten[0];
  const Zahlenkultur kultur = Zahlenkultur::Von(kulturen[daten[1] % std::size(kulturen)]);
  std::size_t pos = 2;
  Objekt wert;
  switch (art % 3) {
    case 0: {
      double zahl = 0;
      // Copies raw bits, so NaN and the infinities occur too. With fewer than eight bytes left the
      // number stays 0 and those bytes go to the format.
      if (laenge - pos >= sizeof zahl) {
        std::memcpy(&zahl, daten + pos, sizeof zahl);
        pos += sizeof zahl;
      }
      wert = Objekt(zahl);
      break;
    }
    case 1: {
      // Byte 0 also sets the length: 10 gives 10 % 3 = 1, this case, and 10 / 3 = 3 characters, or
      // fewer if the input ends.
      const std::size_t n = std::min<std::size_t>(laenge - pos, daten[0] / 3);
      std::u16string text;
      for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char16_t>(daten[pos + i]));
      pos += n;
      wert = Objekt(std::move(text));
      break;
    }
    default: break;
  }
  std::u16string format;
  for (; pos + 1 < laenge; pos += 2)
    format.push_back(static_cast<char16_t>(daten[pos] | (static_cast<unsigned>(daten[pos + 1]) << 8)));
  const auto ergebnis = Textformat::Formatiere(format, wert, kultur);
  // An empty result is accepted; only the length of one that exists is checked.
  if (ergebnis && ergebnis->size() > Textformat::HoechsteLaenge) std::abort();
  (void)Textformat::Zusammengesetzt(format);
  return 0;
}
