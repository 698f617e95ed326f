#include "installer/Produktstopp.h"

#include <filesystem>
#include <system_error>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "installer/Prozesse.h"
#include "installer/Waechter.h"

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

void Produktstopp::Anhalten(const std::string& programmordner, const basis::Abbruch& abbruch,
                            int versuche, std::chrono::milliseconds pause) {
  abbruch.Pruefe();
  const std::filesystem::path stopp = basis::PfadAus(programmordner) / "stopp";
  StoppdateiWeg weg{stopp};
  basis::ErsetzeDatei(stopp, "");
  abbruch.Pruefe();
  for (int i = 0; i < versuche; ++i) {
    if (!LaeuftNoch(programmordner)) break;
    abbruch.Warte(pause);
  }
  for (std::int32_t id : Prozesse::UnterOrdner(programmordner)) Prozesse::Beende(id);
}

}  // namespace varnek::fristwerk::installer
