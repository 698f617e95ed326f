/*
 * Collects the misspelled words of a text: it is cut into words, those with at least one letter go
 * to the given checker, and each rejected word is returned with its position.
 */
#include "text/unicode/Textpruefung.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "basis/Utf.h"
#include "text/unicode/Woerterbuch.h"
#include "text/unicode/Zeicheneigenschaften.h"

namespace varnek::text {

std::string Rechtschreibfehler::Text() const {
  return basis::Textform("Rechtschreibfehler")
      .Feld("Start", Start)
      .Feld("Laenge", Laenge)
      .Feld("Wort", basis::Utf8(Wort, basis::Schlecht::Ersetzen))
      .Ende();
}

std::vector<Rechtschreibfehler> Textpruefung::PruefeText(IRechtschreibpruefer* pruefer, std::u16string_view text,
                                                         std::int32_t maximum) {
  if (!pruefer) throw basis::ArgumentNullFehler("pruefer");
  std::vector<Rechtschreibfehler> fehler;
  for (const auto& [start, laenge] : Woerterbuch::Zerlege(text, u"")) {
    const std::u16string_view wort = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(laenge));
    bool buchstabe = false;
    // Numbers and other pieces without a letter never reach the checker.
    for (const char16_t e : wort) buchstabe = buchstabe || Zeicheneigenschaften::IstBuchstabe(e);
    // The word is copied because the view is only valid as long as the caller's text.
    if (buchstabe && !pruefer->IstRichtig(wort)) fehler.push_back({std::u16string(wort), start, laenge});
    if (static_cast<std::int64_t>(fehler.size()) >= maximum) break;
  }
  return fehler;
}

}  // namespace varnek::text
