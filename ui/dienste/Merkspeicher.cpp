#include "ui/dienste/Merkspeicher.h"

#include "basis/Fehler.h"
#include "basis/Utf.h"

namespace varnek::ui {

namespace {

bool Erlaubt(char16_t c, bool erstes) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' ||
         (!erstes && c == u'.');
}

[[noreturn]] void Wirf(std::u16string_view schluessel) {
  throw basis::ArgumentFehler("„" + basis::Utf8(schluessel, basis::Schlecht::Ersetzen) +
                                  "“ ist kein Merkschlüssel (1 bis 64 Zeichen aus A–Z, 0–9, . _ -).",
                              "schluessel");
}

}  // namespace

void Merkspeicher::PruefeSchluessel(const std::u16string* schluessel) {
  if (!schluessel) Wirf(u"");
  PruefeSchluessel(std::u16string_view(*schluessel));
}

void Merkspeicher::PruefeSchluessel(std::u16string_view schluessel) {
  if (schluessel.empty() || schluessel.size() > LaengsterSchluessel) Wirf(schluessel);
  for (std::size_t i = 0; i < schluessel.size(); ++i)
    if (!Erlaubt(schluessel[i], i == 0)) Wirf(schluessel);
}

void Merkspeicher::PruefeWert(const std::optional<std::u16string>& wert) {
  if (wert && wert->size() > LaengsterWert)
    throw basis::ArgumentFehler("Ein gemerkter Wert hat höchstens 65536 Zeichen.", "wert");
}

}  // namespace varnek::ui
