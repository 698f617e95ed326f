// Arbitrary code points: one class per code point, the last one Pflicht; grapheme clusters
// start at 0 and move strictly forward.
#include "text/unicode/Zeicheneigenschaften.h"
#include "text/unicode/Zeilenumbruch.h"
#include "text/unicode/fuzz/Fuzzeingabe.h"

using namespace varnek::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const auto text = fuzz::Codepunkte(daten, laenge);
  std::vector<Umbruch> nach(text.size(), Umbruch{9});
  Zeilenumbruch::Bestimme(text, nach);
  for (const Umbruch u : nach) fuzz::Pruefe(static_cast<int>(u) <= 2);
  fuzz::Pruefe(text.empty() || nach.back() == Umbruch::Pflicht);
  const auto anfaenge = Graphemgrenzen::Anfaenge(text);
  fuzz::Pruefe(text.empty() == anfaenge.empty());
  for (std::size_t i = 0; i < anfaenge.size(); ++i) {
    fuzz::Pruefe(anfaenge[i] == (i == 0 ? 0 : Graphemgrenzen::Naechste(text, anfaenge[i - 1])));
    fuzz::Pruefe(anfaenge[i] < text.size() && (i == 0 || anfaenge[i] > anfaenge[i - 1]));
  }
  return 0;
}
