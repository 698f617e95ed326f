/*
 * Finds or creates the calling thread's entry for a font and fills its engines on demand. Gsub,
 * Gpos and Marken go through Hole first, then build what is missing and set a flag beside it. The
 * flag, not the pointer, says that the work is done, so a null result is remembered too.
 */
#include "text/shaping/MotorSpeicher.h"

#include <unordered_map>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"

namespace varnek::text {

namespace {
// The calling thread's engines.
struct Motorkarte : std::unordered_map<const fonts::TrueTypeFont*, MotorSpeicher::Eintrag> {};

// owner_before compares the owning control blocks, so a new font at a reused address does not pass
// for the old one.
bool Derselbe(const std::weak_ptr<const fonts::TrueTypeFont>& a, const std::shared_ptr<const fonts::TrueTypeFont>& b) {
  return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

MotorSpeicher::Eintrag& MotorSpeicher::Hole(const std::shared_ptr<const fonts::TrueTypeFont>& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  auto& karte = basis::Fadeneigen<Motorkarte>();
  auto it = karte.find(font.get());
  if (it != karte.end() && Derselbe(it->second.font, font)) return it->second;
  // Dead entries are swept out before a new one is made, which keeps the map from growing with
  // fonts long gone.
  std::erase_if(karte, [](const auto& e) { return e.second.font.expired(); });
  Eintrag& e = karte[font.get()];
  e = Eintrag{};
  e.font = font;
  return e;
}

GsubEngine* MotorSpeicher::Gsub(const std::shared_ptr<const fonts::TrueTypeFont>& font) {
  Eintrag& e = Hole(font);
  if (!e.gsubGebaut) {
    e.gsub = GsubEngine::Build(*font);
    e.gsubGebaut = true;
  }
  return e.gsub.get();
}

GposEngine* MotorSpeicher::Gpos(const std::shared_ptr<const fonts::TrueTypeFont>& font) {
  Eintrag& e = Hole(font);
  if (!e.gposGebaut) {
    e.gpos = GposEngine::Build(*font);
    e.gposGebaut = true;
  }
  return e.gpos.get();
}

std::shared_ptr<const MarkPositioning> MotorSpeicher::Marken(const std::shared_ptr<const fonts::TrueTypeFont>& font) {
  Eintrag& e = Hole(font);
  if (!e.markenGelesen) {
    try {
      e.marken = MarkPositioning::Build(*font);
    } catch (const basis::DatenFehler&) {
      // The error is kept and thrown again below, so a failed read is not repeated.
      e.markenFehler = std::current_exception();
    }
    e.markenGelesen = true;
  }
  if (e.markenFehler) std::rethrow_exception(e.markenFehler);
  return e.marken;
}

std::size_t MotorSpeicher::Eintraege() { return basis::Fadeneigen<Motorkarte>().size(); }

}  // namespace varnek::text
