/*
 * Sets up the state shared by the steps of one run and gives checked access to the system.
 */
#include "installer/ablauf/Kontext.h"

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Zufall.h"
#include "installer/system/Benutzerorte.h"

namespace varnek::fristwerk::installer {

// The random part of the temporary name keeps runs apart; an executable path that cannot be found
// becomes "".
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
  // Replaces an empty function, whose call would throw std::bad_function_call, so callers can log
  // unchecked.
  if (!protokoll_) protokoll_ = [](const std::string&) {};
}

ISystem& Kontext::System() const {
  if (!system_) throw basis::ArgumentNullFehler("k.System");
  return *system_;
}

}  // namespace varnek::fristwerk::installer
