// NFC and NFD on their own, over raw UTF-16 (little-endian pairs of bytes, so unpaired
// surrogates arrive): NFC is idempotent and keeps the canonical decomposition, NFD is
// canonically ordered and idempotent, and composing NFD gives NFC.
#include <cstdint>
#include <string>

#include "basis/Utf.h"
#include "text/unicode/Normalform.h"
#include "text/unicode/fuzz/Fuzzeingabe.h"

using namespace varnek;
using namespace varnek::text;
using fuzz::Pruefe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < laenge; i += 2) text.push_back(static_cast<char16_t>(daten[i] | daten[i + 1] << 8));
  const bool gueltig = basis::IstUtf16(text);

  const std::vector<char32_t> nfd = Normalform::Zerlege(text);
  for (std::size_t i = 1; i < nfd.size(); ++i) {
    const int vorher = Normalform::Klasse(nfd[i - 1]), jetzt = Normalform::Klasse(nfd[i]);
    Pruefe(jetzt == 0 || vorher <= jetzt);
  }
  Pruefe(Normalform::Zerlege(Normalform::AlsText(nfd)) == nfd);

  const std::u16string nfc = Normalform::Nfc(text);
  Pruefe(basis::IstUtf16(nfc));
  Pruefe(Normalform::Nfc(nfc) == nfc);
  std::vector<char32_t> gesetzt = nfd;
  Normalform::Setze(gesetzt);
  if (gueltig) {
    Pruefe(Normalform::Zerlege(nfc) == nfd);
    Pruefe(Normalform::AlsText(gesetzt) == nfc);
    if (Normalform::BrauchtNichts(text)) Pruefe(nfc == text);
  }
  return 0;
}
