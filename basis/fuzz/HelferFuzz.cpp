// The UTF, number and path helpers on arbitrary text, with the properties callers rely on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"
#include "basis/Zahlen.h"

using namespace varnek::basis;

namespace {
// Aborts instead of throwing, so that no handler can swallow the failure and the fuzzer records
// the input.
[[noreturn]] void Falsch() { std::abort(); }

void Utf(std::string_view t) {
  const std::u16string u = Utf16(t, Schlecht::Ersetzen);
  const std::string zurueck = Utf8(u, Schlecht::Ersetzen);
  if (!IstUtf8(zurueck) || !IstUtf16(u)) Falsch();
  if (IstUtf8(t)) {
    // Well-formed text must survive the round trip unchanged, and both modes must agree on it.
    if (zurueck != t || Utf16(t, Schlecht::Ablehnen) != u) Falsch();
  } else {
    try {
      Utf16(t, Schlecht::Ablehnen);
      Falsch();
    } catch (const DatenFehler&) {
    }
  }
  std::size_t pos = 0;
  // Each step must move forward and stay within the text, otherwise callers' loops would hang or
  // read past the end.
  while (pos < t.size()) {
    const std::size_t vorher = pos;
    LiesUtf8(t, pos);
    if (pos <= vorher || pos > t.size()) Falsch();
  }
}

void Zahlen(std::string_view t) {
  // What was read is what its own text form reads as.
  if (const auto n = LiesNatuerlich(t); n && LiesNatuerlich(std::to_string(*n)) != n) Falsch();
  if (const auto g = LiesGanzzahl(t); g && LiesGanzzahl(std::to_string(*g)) != g) Falsch();
  // The results are ignored; these calls only have to return normally on arbitrary input.
  LiesZahl(t);
  LiesHex(t);
}

void Pfade(std::string_view t) {
  // Both path styles are exercised, whatever system the fuzzer runs on.
  for (const auto& [voll, aktuell] :
       {std::pair{&VollerPfadWindows, "C:\\aktuell"}, std::pair{&VollerPfadPosix, "/aktuell"}}) {
    std::string v;
    try {
      v = voll(t, aktuell);
    } catch (const ArgumentFehler&) {
      // Refusing a path is a valid outcome. The repeated call below stands outside the try, so
      // refusing its own result would count as a failure.
      continue;
    } catch (const NichtUnterstuetztFehler&) {
      continue;
    }
    // A full form is its own full form.
    if (voll(v, aktuell) != v || !PfadGleich(v, v) || LiegtIn(v, v)) Falsch();
  }
  const std::string gross = Grossbuchstaben(t);
  // Changing case must not break well-formed UTF-8.
  if (IstUtf8(t) && !IstUtf8(gross)) Falsch();
  const std::string_view kurz = Getrimmt(t);
  if (kurz.size() > t.size()) Falsch();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  // The input has no terminating zero, so its length travels with it.
  const std::string_view t(reinterpret_cast<const char*>(daten), laenge);
  Utf(t);
  Zahlen(t);
  Pfade(t);
  return 0;
}
