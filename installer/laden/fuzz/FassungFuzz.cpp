// Version texts from arbitrary bytes: the signed digest text (its hash token and "fassung"
// line), version parsing and comparison, and the same bytes as the "FASSUNG" file of an
// installation and of a package folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "basis/Version.h"
#include "installer/laden/Herkunft.h"
#include "installer/produkt/Installiert.h"
#include "installer/schritte/PaketFinden.h"

using namespace varnek;
using namespace varnek::fristwerk::installer;

namespace {

// Each process works in a folder named by its process id, so fuzz processes running side by side
// don't overwrite each other's files. The static initialiser creates it on the first input; later
// inputs reuse it.
const std::filesystem::path& Arbeitsordner() {
  static const std::filesystem::path ordner = [] {
    auto o = std::filesystem::path(FUZZ_ARBEIT) / std::to_string(getpid());
    std::filesystem::create_directories(o);
    return o;
  }();
  return ordner;
}

// Binary mode keeps the fuzzer's bytes as they are, and truncation drops the previous input's
// text. The stream closes on return, so the readers called next find the whole content.
void Schreibe(const std::filesystem::path& datei, std::string_view inhalt) {
  std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
  aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string text(reinterpret_cast<const char*>(daten), laenge);
  const std::string hash = Herkunft::ErwarteterHash(text);
  // An empty hash passes, since an empty string is found in every text.
  if (hash.size() > text.size() || text.find(hash) == std::string::npos) std::abort();
  const auto fassung = Herkunft::SignierteFassung(text);
  if (fassung && (fassung->empty() || fassung->size() > text.size())) std::abort();

  const auto v = basis::Version::Lies(text);
  if (v) {
    if (v->Teile.size() < 2 || v->Teile.size() > 4) std::abort();
    // Parsing the version's own text must give an equal version, even where the input was spelled
    // differently.
    const auto wieder = basis::Version::Lies(v->Text());
    if (!wieder || *wieder != *v || !basis::Version::Gleich(text, v->Text())) std::abort();
  }
  if (!basis::Version::Gleich(text, text)) std::abort();
  const auto minimum = Herkunft::Mindestens({fassung, text});
  // Without a minimum everything suffices; otherwise the version must be present, parse and reach
  // it. The order of the operands guards both dereferences.
  if (Herkunft::Genuegt(fassung, minimum) !=
      (!minimum || (fassung && basis::Version::Lies(*fassung) && *basis::Version::Lies(*fassung) >= *minimum)))
    std::abort();

  const auto& ordner = Arbeitsordner();
  // Installiert::Lies gives nothing unless both files exist.
  Schreibe(ordner / "FASSUNG", text);
  Schreibe(ordner / "einstellungen.env", text);
  const std::string pfad = ordner.string();
  const auto inst = Installiert::Lies(pfad);
  // A blank first line becomes "unbekannt", so an empty version here is an error.
  if (!inst || inst->Fassung.empty() || inst->Fassung.find_first_of("\r\n") != std::string::npos) std::abort();
  const std::string paket = PaketFinden::Fassung(pfad);
  if (paket.find_first_of("\r\n") != std::string::npos || paket.size() > text.size()) std::abort();
  return 0;
}
