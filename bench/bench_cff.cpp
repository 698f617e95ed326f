// vergleich: fonts varnek_freetype
// CFF outlines into a counting sink and CFF glyph boxes, of Cantarell and a Noto CJK member
// (CID-keyed, every 8th of its 65,535 glyphs), beside FreeType's unscaled load with
// FT_Outline_Decompose and FT_Outline_Get_BBox.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Vergleich.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/testhilfe/TestHilfen.h"

namespace {

namespace fs = std::filesystem;
using namespace varnek::fonts;

using test::Zaehler;

// One font of the run: its label in the output, its file, and the stride through its glyph
// indices.
struct Schrift {
  const char* name;
  fs::path pfad;
  // Must be at least 1, or the glyph loops never end. With 8, 65,535 glyphs give indices 0, 8, ...
  // 65,528, which is 8,192 glyphs a pass.
  int schritt;
};

}  // namespace

int main() {
  const Schrift schriften[] = {{"Cantarell", "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf", 1},
                               {"Noto Sans CJK", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 8}};
  FT_Library lib;
  FT_Init_FreeType(&lib);
  // Both sides of each pair add their results here, and printing the sum at the end keeps the
  // compiler from dropping the measured work.
  std::int64_t summe = 0;
  for (const auto& s : schriften) {
    std::ifstream ein(s.pfad, std::ios::binary);
    // A file that can't be opened leaves this empty, and the font is skipped. FreeType reads the
    // bytes in place, so they must outlive the face.
    const std::vector<std::uint8_t> d(std::istreambuf_iterator<char>(ein), {});
    if (d.empty()) {
      std::fprintf(stderr, "%s fehlt\n", s.pfad.c_str());
      continue;
    }
    // Member 0 of a collection matches the face index 0 passed to FreeType below.
    auto font = s.pfad.extension() == ".ttc" ? TrueTypeFont::ParseCollectionMember(d, 0) : TrueTypeFont::Parse(d);
    auto leser = GlyphBoundsReader::Create(font);
    FT_Face face;
    FT_New_Memory_Face(lib, d.data(), static_cast<FT_Long>(d.size()), 0, &face);
    const int n = leser->Font().NumGlyphs();
    // Zeroed shift and delta pass the coordinates on unchanged. Each callback counts one segment,
    // and the comma operator returns 0, since any other value would stop the decomposition.
    FT_Outline_Funcs f{};
    f.move_to = [](const FT_Vector*, void* z) { return ++*static_cast<std::int64_t*>(z), 0; };
    f.line_to = [](const FT_Vector*, void* z) { return ++*static_cast<std::int64_t*>(z), 0; };
    f.conic_to = [](const FT_Vector*, const FT_Vector*, void* z) { return ++*static_cast<std::int64_t*>(z), 0; };
    f.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void* z) {
      return ++*static_cast<std::int64_t*>(z), 0;
    };
    vergleich::Paar(
        std::string("CFF-Umrisse ") + s.name, "freetype",
        [&] {
          Zaehler z;
          for (int g = 0; g < n; g += s.schritt) leser->TryGetOutline(g, z);
          summe += z.n;
        },
        [&] {
          std::int64_t z = 0;
          // Same indices as the other side; NO_SCALE keeps font units, so no size has to be set on
          // the face.
          for (int g = 0; g < n; g += s.schritt)
            if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
              FT_Outline_Decompose(&face->glyph->outline, &f, &z);
          summe += z;
        });
    vergleich::Paar(
        std::string("CFF-Kaesten ") + s.name, "freetype",
        [&] {
          GlyphBox box;
          for (int g = 0; g < n; g += s.schritt)
            if (leser->TryGetBounds(g, box)) summe += box.xMax;
        },
        [&] {
          // FT_Outline_Get_BBox finds the curves' true extrema, not just the box of their control
          // points.
          FT_BBox box;
          for (int g = 0; g < n; g += s.schritt)
            if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
                FT_Outline_Get_BBox(&face->glyph->outline, &box) == 0)
              summe += box.xMax;
        });
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  std::printf("# %lld\n", static_cast<long long>(summe));
  return 0;
}
