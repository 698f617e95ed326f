#pragma once
// Per thread, the substitution and positioning engine of each font, built on first request.
// Keys are held weakly: a font that dies takes its entry with it, and a new font at a dead
// one's address never meets the old engines.
#include <exception>
#include <memory>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/GposEngine.h"
#include "text/shaping/GsubEngine.h"
#include "text/shaping/MarkPositioning.h"

namespace varnek::text {

namespace MotorSpeicher {

struct Eintrag {
  std::weak_ptr<const fonts::TrueTypeFont> font;
  std::shared_ptr<GsubEngine> gsub;
  std::shared_ptr<GposEngine> gpos;
  bool gsubGebaut = false;
  bool gposGebaut = false;
  // What the Arabic and Thai shapers read from the font, read once; a read that failed
  // fails again on every request.
  std::shared_ptr<const MarkPositioning> marken;
  std::shared_ptr<const void> arabisch;
  std::exception_ptr markenFehler, arabischFehler;
  bool markenGelesen = false;
  bool arabischGelesen = false;
};

Eintrag& Hole(const std::shared_ptr<const fonts::TrueTypeFont>& font);
// Null when the font has no usable table.
GsubEngine* Gsub(const std::shared_ptr<const fonts::TrueTypeFont>& font);
GposEngine* Gpos(const std::shared_ptr<const fonts::TrueTypeFont>& font);
// The font's "mark" anchors (MarkPositioning::Build), null when it has none.
std::shared_ptr<const MarkPositioning> Marken(const std::shared_ptr<const fonts::TrueTypeFont>& font);
// Entries of this thread (dead ones are dropped when new ones are made).
std::size_t Eintraege();
}  // namespace MotorSpeicher

}  // namespace varnek::text
