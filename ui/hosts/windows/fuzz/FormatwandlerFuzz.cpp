// The readers of outside clipboard and drop data on arbitrary bytes: CF_HTML, UTF-16 text and
// the drop-folder section. None throws, and what comes out stays within the input.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "ui/hosts/windows/Formatwandler.h"

using namespace varnek::ui;

namespace {
[[noreturn]] void Falsch() { std::abort(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::span<const std::uint8_t> bytes(daten, groesse);
  if (const auto html = Formatwandler::HtmlAusCfHtml(bytes); html && html->size() > groesse) Falsch();
  const std::u16string text = Formatwandler::Utf16(bytes);
  if (text.size() > groesse / 2 || text.find(u'\0') != std::u16string::npos) Falsch();
  if (const auto ziel = Formatwandler::ZielAusAbbildung(bytes)) {
    if (ziel->empty() || ziel->size() > Formatwandler::HoechstePfadlaenge || !Formatwandler::VollQualifiziert(*ziel))
      Falsch();
  }
  if (const auto adresse = Formatwandler::AbsoluteAdresse(text); adresse && adresse->find(u' ') != std::u16string::npos)
    Falsch();
  return 0;
}
