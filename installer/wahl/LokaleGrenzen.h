#pragma once
// The graphics memory a local language model needs for a context length.
#include <cstdint>
#include <string>

#include "installer/wahl/LokaleModellListe.h"

namespace varnek::fristwerk::installer {

struct LokaleGrenzen {
  static constexpr std::int64_t Basiskontext = 4096;
  static constexpr std::int64_t Mindestkontext = 12288;
  static constexpr std::int64_t Empfohlenerkontext = 16384;

  // Bytes per token beyond the base context.
  static std::int64_t JeToken(const ModellAngebot* modell);
  // BereichFehler "kontext" for a context of 0 or less.
  static std::int64_t Grafikspeicher(const ModellAngebot* modell, std::int64_t kontext);
  // "Grafikkarte mit mindestens 11,5 GB, empfohlen 12,2 GB"
  static std::string Bedarf(const ModellAngebot* modell);
};

}  // namespace varnek::fristwerk::installer
