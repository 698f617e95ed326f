#pragma once
// Per thread, the substitution and positioning engine of each font, built on first request.
// Keys are held weakly: a font that dies takes its entry with it, and a new font at a dead
// one's address never meets the old engines.
#include <memory>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/GposEngine.h"
#include "text/shaping/GsubEngine.h"

namespace varnek::text {

class MotorSpeicher {
public:
  struct Eintrag {
    std::weak_ptr<const fonts::TrueTypeFont> font;
    std::shared_ptr<GsubEngine> gsub;
    std::shared_ptr<GposEngine> gpos;
    bool gsubGebaut = false;
    bool gposGebaut = false;
  };

  MotorSpeicher() = delete;
  static Eintrag& Hole(const std::shared_ptr<const fonts::TrueTypeFont>& font);
  // Null when the font has no usable table.
  static GsubEngine* Gsub(const std::shared_ptr<const fonts::TrueTypeFont>& font);
  static GposEngine* Gpos(const std::shared_ptr<const fonts::TrueTypeFont>& font);
  // Entries of this thread (dead ones are dropped when new ones are made).
  static std::size_t Eintraege();
};

}  // namespace varnek::text
