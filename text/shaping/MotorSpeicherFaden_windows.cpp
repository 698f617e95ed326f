/*
 * Keeps the engine map in a fiber-local slot allocated once; the map is created on first access
 * and deleted by the slot's callback.
 */
#include <windows.h>

#include "text/shaping/MotorSpeicherFaden.h"

namespace varnek::text::detail {

namespace {
VOID NTAPI Freigeben(PVOID karte) { delete static_cast<Motorkarte*>(karte); }

DWORD Platz() {
  static const DWORD platz = FlsAlloc(&Freigeben);
  return platz;
}
}  // namespace

Motorkarte& FadenKarte() {
  auto* karte = static_cast<Motorkarte*>(FlsGetValue(Platz()));
  if (!karte) {
    karte = new Motorkarte;
    FlsSetValue(Platz(), karte);
  }
  return *karte;
}

}  // namespace varnek::text::detail
