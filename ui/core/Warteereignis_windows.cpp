#include <windows.h>

#include "basis/Fehler.h"
#include "basis/Windowsgriff.h"
#include "ui/core/Warteereignis.h"

namespace varnek::ui {

struct Warteereignis::Zustand {
  basis::Griff ereignis;
  HANDLE griff = nullptr;  // ereignis.Wert(), read on every wait
};

Warteereignis::Warteereignis(bool manuell) : zustand_(std::make_unique<Zustand>()) {
  zustand_->ereignis = basis::Griff(CreateEventW(nullptr, manuell ? TRUE : FALSE, FALSE, nullptr));
  zustand_->griff = zustand_->ereignis.Wert();
  if (!zustand_->griff)
    throw basis::OperationFehler("Ein Warteereignis ließ sich nicht anlegen (Fehler " + std::to_string(GetLastError()) +
                                 ").");
}

Warteereignis::~Warteereignis() = default;

void Warteereignis::Setze() { SetEvent(zustand_->griff); }
void Warteereignis::Zuruecksetzen() { ResetEvent(zustand_->griff); }
void Warteereignis::Warte() { WaitForSingleObject(zustand_->griff, INFINITE); }

bool Warteereignis::Warte(std::chrono::milliseconds hoechstens) {
  const auto ms = hoechstens.count() < 0 ? 0 : hoechstens.count() >= INFINITE ? INFINITE - 1 : hoechstens.count();
  return WaitForSingleObject(zustand_->griff, static_cast<DWORD>(ms)) == WAIT_OBJECT_0;
}

void* Warteereignis::NativerGriff() const noexcept { return zustand_->griff; }

}  // namespace varnek::ui
