// Arbitrary UTF-16 as a link target: the reader and the display form never throw, the display
// form is printable ASCII, and a host with user information in front is named first.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/controls/base/Adresse.h"
#include "ui/controls/base/Hyperlink.h"

namespace {

void Pruefe(bool bedingung) {
  if (!bedingung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::ui;
  std::u16string text;
  for (std::size_t i = 0; i + 1 < laenge && text.size() < 70000; i += 2)
    text.push_back(static_cast<char16_t>(daten[i] | (daten[i + 1] << 8)));
  try {
    const auto adresse = Adresse::Lies(text);
    const auto anzeige = Hyperlink::Zieladresse(adresse);
    for (const char16_t c : anzeige) Pruefe((c > 0x20 && c < 0x7F) || c == u' ');
    // Nine characters a unit at most, the host twice.
    Pruefe(anzeige.size() <= 18 * text.size() + 64);
    if (adresse.IstAbsolut() && !adresse.Benutzer().empty() && adresse.Art() != Hostart::Keiner)
      Pruefe(anzeige.starts_with(u"Host "));
    if (adresse.IstAbsolut()) {
      const auto nochmal = Adresse::Lies(adresse.AbsoluteForm());
      Pruefe(nochmal.IstAbsolut());
    }
    if (adresse.Art() == Hostart::Dns) {
      if (const auto host = Hyperlink::InternationalerHost(adresse.Host())) {
        Pruefe(host->size() <= 254);
        for (const char16_t c : *host) Pruefe(c < 0x80);
      }
    }
  } catch (...) {
    std::abort();
  }
  return 0;
}
