// A downloaded text from arbitrary bytes (content type, NUL, body): the charset named by the
// type and the decoded text, which is always valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "basis/Utf.h"
#include "installer/laden/Netz.h"

using namespace varnek;
using namespace varnek::fristwerk::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string_view alles(reinterpret_cast<const char*>(daten), laenge);
  const std::size_t null = alles.find('\0');
  const std::string_view typ = alles.substr(0, null);
  const std::string_view rumpf = null == std::string_view::npos ? alles : alles.substr(null + 1);
  const std::string satz = Netz::Zeichensatz(typ);
  if (satz.size() > typ.size()) std::abort();
  for (const std::string_view s : {std::string_view(satz), std::string_view("utf-16be"), std::string_view("utf-32"),
                                   std::string_view("windows-1252"), std::string_view("us-ascii")}) {
    const std::string text = Netz::Dekodiere(rumpf, s);
    if (!basis::IstUtf8(text)) std::abort();
    // At most three bytes of UTF-8 per byte: the replacement character for one bad byte.
    if (text.size() > 3 * rumpf.size()) std::abort();
  }
  return 0;
}
