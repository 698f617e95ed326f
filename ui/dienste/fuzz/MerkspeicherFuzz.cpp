// A stored value from arbitrary bytes: the file of one key read back. A value that is read
// is valid UTF-16 within the length limit, and writing it again reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "basis/Utf.h"
#include "ui/dienste/DateiMerkspeicher.h"
#include "ui/dienste/Merkspeicher.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static const ui::DateiMerkspeicher speicher(std::filesystem::path(FUZZ_ARBEIT) / std::to_string(getpid()));
  static const bool angelegt = std::filesystem::create_directories(speicher.Ordner());
  (void)angelegt;
  {
    std::ofstream aus(speicher.Datei(u"wert"), std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(laenge));
  }
  const auto wert = speicher.Lies(u"wert");
  if (!wert) return 0;
  if (!basis::IstUtf16(*wert) || wert->size() > ui::Merkspeicher::LaengsterWert) std::abort();
  speicher.Schreibe(u"zurueck", wert);
  if (speicher.Lies(u"zurueck") != wert) std::abort();
  return 0;
}
