// Arbitrary code points: script runs cover the text in order without gaps; joining forms are
// one valid form per code point.
#include "text/unicode/ScriptItemizer.h"
#include "text/unicode/fuzz/Fuzzeingabe.h"

using namespace varnek::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const auto text = fuzz::Codepunkte(daten, laenge);
  const auto laeufe = ScriptItemizer::Itemize(text);
  std::int32_t naechster = 0;
  for (const ScriptRun& l : laeufe) {
    fuzz::Pruefe(l.Start == naechster && l.Length > 0 && l.Script <= 174);
    naechster += l.Length;
  }
  fuzz::Pruefe(naechster == static_cast<std::int32_t>(text.size()));
  const auto formen = ArabicJoiner::Join(text);
  fuzz::Pruefe(formen.size() == text.size());
  for (const JoiningForm f : formen) fuzz::Pruefe(static_cast<int>(f) <= 4);
  return 0;
}
