#include "installer/ablauf/Kontext.h"

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Zufall.h"
#include "installer/system/Benutzerorte.h"
#include "installer/system/Dateiwerk.h"

namespace varnek::fristwerk::installer {

Kontext::Kontext(Installationswahl wahl, std::shared_ptr<ISystem> system, Protokollierer protokoll,
                 std::shared_ptr<HttpKlient> http, std::shared_ptr<Zeitgeber> zeit)
    : wahl_(std::move(wahl)),
      system_(std::move(system)),
      protokoll_(std::move(protokoll)),
      http_(std::move(http)),
      zeit_(std::move(zeit)),
      temp_(basis::PfadText(basis::PfadAus(Benutzerorte::Temp()) /
                            ("fwk-installer-" + basis::ZufallsKennung().substr(0, 8)))),
      installer_(Benutzerorte::EigenerPfad().value_or("")) {
  if (!protokoll_) protokoll_ = [](const std::string&) {};
}

ISystem& Kontext::System() const {
  if (!system_) throw basis::ArgumentNullFehler("k.System");
  return *system_;
}

Kontext::Tempordner& Kontext::Tempordner::operator=(Tempordner&& o) noexcept {
  if (this != &o) {
    Tempordner weg(std::move(*this));
    pfad = std::move(o.pfad);
    eigen = std::exchange(o.eigen, false);
  }
  return *this;
}

Kontext::Tempordner::~Tempordner() {
  if (!eigen || pfad.empty()) return;
  try {
    Dateiwerk::Loesche(basis::PfadAus(pfad));
  } catch (const std::exception&) {
    // A file still held by another process keeps its part of the folder; the run's outcome
    // stands regardless.
  }
}

}  // namespace varnek::fristwerk::installer
