#pragma once
// What the face fuzz targets share: a face from mutated bytes (collections at three indices);
// only the loading errors of damaged data may leave, everything after loading answers.
#include <cstdint>
#include <memory>
#include <vector>

#include "basis/Bytespeicher.h"
#include "basis/Fehler.h"
#include "text/Schrift.h"

namespace varnek::text::fuzz {

template <typename F>
void JedeSchrift(const std::uint8_t* daten, std::size_t laenge, F befrage) {
  basis::Bytespeicher bytes(std::vector<std::uint8_t>(daten, daten + laenge));
  for (std::int32_t index : {0, 1, 2}) {
    std::shared_ptr<Schrift> schrift;
    try {
      schrift = Schrift::Laden(bytes, index);
    } catch (const basis::DatenFehler&) {
      continue;
    }
    befrage(*schrift);
  }
}

inline std::int32_t Glyphen(const Schrift& s, std::int32_t hoechstens) {
  return s.Font()->NumGlyphs() < hoechstens ? s.Font()->NumGlyphs() : hoechstens;
}

}  // namespace varnek::text::fuzz
