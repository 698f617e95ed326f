/*
 * Puts creation before protection for both folder kinds: the second step needs an existing folder,
 * and it also covers one that NurFuerMich leaves unchanged.
 */
#include "installer/system/Ordnerschutz.h"

#include <filesystem>

#include "basis/Pfad.h"

namespace varnek::fristwerk::installer {

void Ordnerschutz::Programmordner(const std::string& ordner) {
  NurFuerMich(ordner);
  ZugriffslisteWindows(ordner);
}

void Ordnerschutz::Briefordner(const std::string& ordner) {
  NurFuerMich(ordner);
  ZugriffslisteWindows(ordner);
}

}  // namespace varnek::fristwerk::installer
