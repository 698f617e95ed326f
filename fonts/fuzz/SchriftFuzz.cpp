// Damaged font files: parsing answers with a font or a data error, never a crash; every
// lookup of a parsed font answers without raising.
#include <cstdint>
#include <cstdlib>

#include "fonts/GlyphBoundsReader.h"

namespace {

using namespace varnek::fonts;

struct Zaehler : IQuadraticGlyphOutlineSink {
  std::size_t n = 0;
  void MoveTo(double, double) override { ++n; }
  void LineTo(double, double) override { ++n; }
  void CubicTo(double, double, double, double, double, double) override { ++n; }
  void QuadraticTo(double, double, double, double) override { ++n; }
  void Close() override {}
};

void Befrage(const TrueTypeFont::Zeiger& font) {
  auto leser = GlyphBoundsReader::Create(font);
  // Runs one id past the valid range on both sides: a font of 10 glyphs is asked for -1 to 10, so
  // the range checks of the lookups are exercised too.
  for (std::int32_t g = -1; g <= font->NumGlyphs(); ++g) {
    Zaehler z;
    GlyphBox box;
    std::int32_t o, l;
    (void)leser->TryGetOutline(g, z);
    (void)leser->TryGetBounds(g, box);
    (void)leser->GlyphPoints(g);
    (void)font->AdvanceWidth(g);
    (void)font->TryGlyphLocation(g, o, l);
  }
  (void)font->FamilyName();
  (void)font->SubfamilyName();
  (void)font->GidForCodepoint(U'A');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  ByteSpan d(daten, laenge);
  try {
    Befrage(TrueTypeFont::Parse(d));
  } catch (const varnek::basis::DatenFehler&) {
  }
  // Tries the same bytes as a collection, whether or not they parsed as a single font. The try
  // block sits inside the loop so that a damaged member 0 doesn't keep member 1 from being tested.
  for (std::int32_t i = 0; i < 2; ++i) {
    try {
      auto member = TrueTypeFont::ParseCollectionMember(d, i);
      Befrage(member);
      auto allein = member->AsStandalone();
      // A member made standalone must keep its number of tables. Aborting, unlike throwing, can't
      // be swallowed by a handler.
      if (allein->Tables().size() != member->Tables().size()) std::abort();
      Befrage(allein);
    } catch (const varnek::basis::DatenFehler&) {
    }
  }
  return 0;
}
