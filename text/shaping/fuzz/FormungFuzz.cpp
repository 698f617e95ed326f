// Damaged layout tables: the readers and engines answer, through ShapeVisual too, with the
// font's data error at most, never a crash or a hang.
#include <cstdint>
#include <vector>

#include "text/shaping/GlyphKerning.h"
#include "text/shaping/GlyphSubstitution.h"
#include "text/shaping/MarkPositioning.h"
#include "text/shaping/TextShaper.h"

namespace {

using namespace varnek;

const std::vector<std::vector<char32_t>> kTexte = {
    {U'f', U'f', U'i', U' ', U'A', U'V', U'a', 0x301, 0x300, U'T', U'o'},
    {0x5D0, 0x5B8, 0x5D1, U' ', U'(', U'1', U'2', U')', 0x5D2},
    {0x0391, 0x03AC, 0x0410, 0x0439, U'b', 0x202E, U'c', 0x202C, 0x0323},
    {0x627, 0x644, 0x639, 0x5D0, U'x', 0x0E01, 0x0E49, 0x0915, 0x094D},
    // the complex shapers: Arabic with marks and lam-alef, Devanagari with a reph, split
    // vowel signs, Myanmar's left vowel sign, Thai with SARA AM and stacked marks
    {0x628, 0x64E, 0x651, 0x644, 0x627, 0x645, 0x200D, 0x64E, 0x628},
    {0x930, 0x94D, 0x915, 0x93F, 0x915, 0x94D, 0x937, 0x200D, 0x93F, 0x906, 0x902},
    {0x9B0, 0x9CD, 0x995, 0x9CB, 0xB95, 0xBCC, 0xD15, 0xD4A, 0xC15, 0xC48, 0xC95, 0xCCB},
    {0x1000, 0x1031, 0x101B, 0x1039, 0x1000, 0x1780, 0x17D2, 0x1780, 0x17C1},
    {0xE01, 0xE34, 0xE48, 0xE4C, 0xE19, 0xE49, 0xE33, 0xE0E, 0xE38, 0xE48, 0xE4D},
};

template <typename F>
void Versuche(F f) {
  try {
    f();
  } catch (const basis::DatenFehler&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  std::shared_ptr<const fonts::TrueTypeFont> font;
  try {
    font = fonts::TrueTypeFont::Parse(fonts::ByteSpan(daten, laenge));
  } catch (const basis::DatenFehler&) {
    return 0;
  }
  Versuche([&] {
    if (auto k = text::GlyphKerning::Build(*font)) (void)k->Between(2, 4);
  });
  Versuche([&] {
    if (auto s = text::GlyphSubstitution::Build(*font, {"liga", "rlig"}))
      (void)s->Apply(std::vector<std::int32_t>{8, 8, 9, 1});
  });
  Versuche([&] {
    std::int32_t dx, dy;
    if (auto m = text::MarkPositioning::Build(*font)) (void)m->TryOffset(5, 16, dx, dy);
  });
  for (const auto& t : kTexte)
    for (std::int32_t richtung : {0, 1, -1})
      Versuche([&] { (void)text::TextShaper::ShapeVisual(t, font, richtung, true); });
  return 0;
}
