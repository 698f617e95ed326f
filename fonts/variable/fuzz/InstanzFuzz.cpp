// Damaged variable fonts: instancing answers with a font or a data error, never a crash or a
// hang; an instance parses again and its outlines read, or it is damaged data.
#include <cstdint>
#include <vector>

#include "basis/Fehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/variable/VariableFont.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  TrueTypeFont::Zeiger font;
  try {
    font = TrueTypeFont::Parse(ByteSpan(daten, laenge));
  } catch (const varnek::basis::DatenFehler&) {
    return 0;
  }
  try {
    (void)VariableFont::Axes(*font);
  } catch (const varnek::basis::Fehler&) {
  }
  for (const VariableFont::Koordinaten& k :
       {VariableFont::Koordinaten{}, VariableFont::Koordinaten{{"wght", 700}, {"wdth", 80}},
        VariableFont::Koordinaten{{"wght", -1e300}, {"wdth", 1e300}}}) {
    std::vector<std::uint8_t> aus;
    try {
      aus = VariableFont::Instantiate(font, k);
    } catch (const varnek::basis::DatenFehler&) {
      continue;
    }
    // Tables are copied as they are; one that read past its own end in the source (the
    // container bounds some reads by the file only) may be damaged where it now lies.
    try {
      auto instanz = TrueTypeFont::ParseEigene(std::move(aus));
      auto leser = GlyphBoundsReader::Create(instanz);
      for (std::int32_t g = 0; g < instanz->NumGlyphs(); ++g) {
        Zaehler z;
        (void)leser->TryGetOutline(g, z);
      }
    } catch (const varnek::basis::DatenFehler&) {
    }
  }
  return 0;
}
