#include "installer/produkt/Produktstopp.h"

#include <filesystem>
#include <system_error>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "installer/system/Prozesse.h"
#include "installer/system/Waechter.h"

namespace varnek::fristwerk::installer {

namespace {
struct StoppdateiWeg {
  std::filesystem::path datei;
  ~StoppdateiWeg() {
    std::error_code ignoriert;
    std::filesystem::remove(datei, ignoriert);
  }
};

bool LaeuftNoch(const std::string& programmordner) {
  return Waechter::Laeuft(programmordner) || !Prozesse::UnterOrdner(programmordner).empty();
}
}  // namespace

void Produktstopp::Anhalten(const std::string& programmordner, const basis::Abbruch& abbruch, const Zeitgeber& zeit,
                            int versuche, std::chrono::milliseconds pause) {
  abbruch.Pruefe();
  const std::filesystem::path stopp = basis::PfadAus(programmordner) / "stopp";
  StoppdateiWeg weg{stopp};
  basis::ErsetzeDatei(stopp, "");
  abbruch.Pruefe();
  for (int i = 0; i < versuche; ++i) {
    if (!LaeuftNoch(programmordner)) break;
    zeit.Warte(pause, abbruch);
  }
  for (std::int32_t id : Prozesse::UnterOrdner(programmordner)) Prozesse::Beende(id);
}

}  // namespace varnek::fristwerk::installer
