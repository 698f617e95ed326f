/*
 * Gives each thread its own engine map, destroyed at thread exit.
 */
#include "text/shaping/MotorSpeicherFaden.h"

namespace varnek::text::detail {

Motorkarte& FadenKarte() {
  thread_local Motorkarte karte;
  return karte;
}

}  // namespace varnek::text::detail
