// Planes of the reference encoder's stills equal the reference decoder's sample for sample:
// post filters off, deblocking alone, CDEF alone and after deblocking.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "imaging/av1/Av1Reconstruction.h"
#include "imaging/av1/testhilfe/Y4m.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The shell returns 0 only if it finds both programs on the path. The tests then skip instead of
// failing on a machine without them.
bool Werkzeuge() { return std::system("command -v aomenc >/dev/null 2>&1 && command -v dav1d >/dev/null 2>&1") == 0; }

// A file that cannot be opened gives an empty vector, not an error; the caller notices it when it
// parses the bytes.
Bytes Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Edges, ramps and noise, so that every mode and transform size has work to do.
void SchreibeY4m(const fs::path& pfad, int w, int h, const std::string& format) {
  std::ofstream f(pfad, std::ios::binary);
  // The encoder takes size and chroma layout from this text line, so it must agree with the number
  // of samples written below. One frame follows its own FRAME line.
  f << "YUV4MPEG2 W" << w << " H" << h << " F25:1 Ip A1:1 C" << format << "\nFRAME\n";
  const bool mono = format == "mono";
  // Chroma sides round up, so an odd frame still has a chroma sample for its last column and row:
  // 71 x 45 in 4:2:0 gives 36 x 23. 4:2:2 halves the width alone.
  const int cw = format == "444" ? w : (w + 1) / 2;
  const int ch = format == "420jpeg" ? (h + 1) / 2 : h;
  // The fixed seed gives the same picture on each run, so a mismatch can be reproduced. The
  // unsigned product wraps by definition, and the noise takes the upper bits, in the range 0 to
  // 23.
  std::uint32_t zufall = 12345;
  const auto rauschen = [&zufall]() {
    zufall = zufall * 1103515245 + 12345;
    return static_cast<int>((zufall >> 16) % 24);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A diagonal ramp under a checkerboard of 8 x 8 fields that adds 60 on every other field. In
      // row 0, x = 7 gives 21 and x = 8 gives 24 + 60 = 84. The mask wraps the ramp at 256, which
      // adds further hard edges.
      int v = (x * 3 + y * 2 + ((x / 8 + y / 8) % 2) * 60) & 255;
      // The lower right quarter is noisy: at most 127 from the halved ramp plus 92 from the noise,
      // so 219 at the top and no wrap here.
      if (x > w / 2 && y > h / 2) v = (v / 2 + rauschen() * 4) & 255;
      // A flat disc of radius 8 around the point at a third of both sides gives a curved edge that
      // follows no block grid.
      if ((x - w / 3) * (x - w / 3) + (y - h / 3) * (y - h / 3) < 64) v = 230;
      f.put(static_cast<char>(v));
    }
  if (mono) return;
  // The first chroma plane is a noisy ramp, the second a plain one. Its term can go below zero,
  // and the mask brings it back into a byte: x = 200 in row 0 gives -72, stored as 184.
  for (int c = 0; c < 2; ++c)
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x)
        f.put(static_cast<char>(c == 0 ? (x * 5 + rauschen()) & 255 : (128 + y * 3 - x) & 255));
}

// Each of these sets goes before the case's own switches on the encoder's command line. A filter
// that a set does not name keeps the encoder's default, which is how deblocking stays on in the
// sets without the loopfilter switch.
constexpr const char* filterAus = "--enable-cdef=0 --enable-restoration=0 --loopfilter-control=0";
constexpr const char* nurDeblocking = "--enable-cdef=0 --enable-restoration=0";
constexpr const char* nurCdef = "--enable-cdef=1 --enable-restoration=0 --loopfilter-control=0";
constexpr const char* ohneRestauration = "--enable-cdef=1 --enable-restoration=0";
constexpr const char* nurRestauration = "--enable-cdef=0 --enable-restoration=1 --loopfilter-control=0";
constexpr const char* alleFilter = "--enable-cdef=1 --enable-restoration=1";

// The name becomes part of the file names and of the test name, so it must be unique and hold only
// letters, digits and underscores. The sides are luma samples.
struct Variante {
  const char* name;
  int breite, hoehe;
  const char* format;
  const char* schalter;
  // Table rows with five values keep this default and so compare the bare reconstruction, before
  // post filters.
  const char* filter = filterAus;
};

class Av1PlaneOrakel : public testing::TestWithParam<Variante> {};

// Writes a synthetic picture, encodes it with aomenc and decodes the stream twice, with dav1d and
// with Av1Reconstruction::Decode. Geometry and depth are asserted first, because the sample loops
// below take their bounds from the reference and index our planes with them.
TEST_P(Av1PlaneOrakel, PlanesEqualTheReferenceDecoder) {
  if (!Werkzeuge()) GTEST_SKIP() << "aomenc oder dav1d fehlt";
  const Variante& v = GetParam();
  const fs::path ordner = basis::test::Ausgabepfad("av1_ebenen_orakel");
  fs::create_directories(ordner);
  // All cases share one directory; the name keeps their files apart.
  const fs::path quelle = ordner / (std::string(v.name) + ".y4m");
  const fs::path obu = ordner / (std::string(v.name) + ".obu");
  const fs::path referenz = ordner / (std::string(v.name) + "_dav1d.y4m");
  SchreibeY4m(quelle, v.breite, v.hoehe, v.format);
  // The single quotes keep a path with spaces in one piece. The tools' own output is dropped, so a
  // failed assertion prints the whole command to be run again by hand.
  const std::string kodieren = "aomenc --allintra --limit=1 --obu " + std::string(v.filter) + " " +
                               std::string(v.schalter) + " -o '" + obu.string() + "' '" + quelle.string() +
                               "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(kodieren.c_str()), 0) << kodieren;
  // Grain synthesis is off because our planes are those before grain. One thread and a CPU mask of
  // 0 hold dav1d to its plain code path.
  const std::string dekodieren = "dav1d --threads 1 --cpumask 0 --filmgrain 0 -q -i '" + obu.string() + "' -o '" +
                                 referenz.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(dekodieren.c_str()), 0) << dekodieren;
  const test::Y4m ref = test::LiesY4m(Lies(referenz));
  // Plane 0 of the reference is read without a further check for the picture sheet at the end.
  ASSERT_FALSE(ref.Ebenen.empty());

  const Bytes datei = Lies(obu);
  std::string grund;
  const auto rahmen = Av1Reconstruction::Decode(datei, grund);
  ASSERT_TRUE(rahmen.has_value()) << grund;
  EXPECT_EQ(grund, "");
  ASSERT_EQ(rahmen->Width, ref.Breite);
  ASSERT_EQ(rahmen->Height, ref.Hoehe);
  ASSERT_EQ(rahmen->BitDepth, ref.Tiefe);
  ASSERT_EQ(rahmen->Planes.size(), ref.Ebenen.size());
  for (std::size_t e = 0; e < ref.Ebenen.size(); ++e) {
    const int w = ref.EbenenBreite(e);
    const int h = ref.EbenenHoehe(e);
    int abweichungen = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int erwartet =
            ref.Ebenen[e][static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
        const int unser = rahmen->Planes[e].At(x, y);
        // The counter rises only on a mismatch, because the left operand is tested first. The
        // first five are reported with their position, the rest only counted, so a broken plane
        // does not flood the log.
        if (unser != erwartet && abweichungen++ < 5)
          ADD_FAILURE() << "Ebene " << e << " (" << x << ", " << y << "): " << unser << " statt " << erwartet;
      }
    EXPECT_EQ(abweichungen, 0) << "Ebene " << e;
  }
  // Luma for a person: ours, the reference's, the difference times 16.
  const int w = ref.Breite;
  const int h = ref.Hoehe;
  // Brings deeper samples down to 8 bits for display: at 10 bits the shift is 2, and 1023 becomes
  // 255.
  const int schieben = ref.Tiefe - 8;
  // Three pictures side by side, four bytes per pixel. The fill of 255 stays in the fourth byte as
  // opaque alpha, since the loop writes only the first three.
  std::vector<std::uint8_t> blatt(static_cast<std::size_t>(3 * w) * static_cast<std::size_t>(h) * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int unser = rahmen->Planes[0].At(x, y);
      const int erwartet =
          ref.Ebenen[0][static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      // The difference is taken at full depth, before any shift, so that a deviation of 1 at 12
      // bits still shows, as grey 16. From 16 on it is white.
      const int werte[3] = {unser >> schieben, erwartet >> schieben, std::min(255, std::abs(unser - erwartet) * 16)};
      for (int t = 0; t < 3; ++t) {
        // The picture number t moves the column by whole widths: with w = 64, the first pixel of
        // the second picture starts at byte 256.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(3 * w) + static_cast<std::size_t>(t * w + x)) * 4;
        blatt[i] = blatt[i + 1] = blatt[i + 2] = static_cast<std::uint8_t>(werte[t]);
      }
    }
  // Sample mismatches are non-fatal failures, so the sheet is written for a failed comparison too,
  // where it is needed most.
  basis::test::SchreibePng(ordner / (std::string(v.name) + "_blatt.png"), blatt, 3 * w, h);
}

// Sizes that are odd or no multiple of 8 put blocks across the frame's edge. The source is always
// 8 bits deep; the deeper cases let the encoder widen it, hence the input depth of 8 beside -b.
// The tile switches are log2 values, so --tile-columns=1 asks for two columns. The monochrome
// cases feed an ordinary 4:2:0 picture and have the encoder drop its chroma.
const Variante varianten[] = {
    {"klein", 64, 48, "420jpeg", ""},
    {"mittel", 200, 136, "420jpeg", "--cq-level=25"},
    {"fein", 96, 80, "420jpeg", "--cq-level=3"},
    {"quantisierer_1", 96, 80, "420jpeg", "--cq-level=12"},
    {"grob", 130, 70, "420jpeg", "--cq-level=55"},
    {"sb128", 300, 200, "420jpeg", "--sb-size=128"},
    {"ohne_werkzeuge", 100, 70, "420jpeg",
     "--reduced-tx-type-set=1 --enable-filter-intra=0 --enable-intra-edge-filter=0 --enable-tx64=0"},
    {"verlustfrei", 72, 40, "420jpeg", "--lossless=1"},
    {"voll_444", 80, 64, "444", "--profile=1"},
    {"halb_422", 96, 50, "422", "--profile=2"},
    {"zehn_bit", 120, 72, "420jpeg", "-b 10 --input-bit-depth=8"},
    {"zwoelf_bit", 64, 64, "444", "--profile=2 -b 12 --input-bit-depth=8"},
    {"monochrom", 88, 56, "420jpeg", "--monochrome"},
    {"kacheln", 520, 300, "420jpeg", "--sb-size=64 --tile-columns=2 --tile-rows=1"},
    {"kachelgruppen", 200, 136, "420jpeg", "--sb-size=64 --tile-columns=1 --tile-rows=1 --num-tile-groups=2"},
    {"schmal", 20, 36, "420jpeg", ""},
    {"ungerade", 71, 45, "420jpeg", "--cq-level=20"},
    {"ungerade_444", 37, 29, "444", "--profile=1 --cq-level=10"},
    {"zwoelf_420", 66, 34, "420jpeg", "--profile=2 -b 12 --input-bit-depth=8 --cq-level=15"},
    {"monochrom_zehn", 50, 30, "420jpeg", "--monochrome -b 10 --input-bit-depth=8"},
    // The grain parameters are read past; the planes are those before grain synthesis.
    {"filmkorn", 96, 64, "420jpeg", "--film-grain-test=1"},
    {"kanten_filter_aus", 90, 60, "420jpeg",
     "--enable-intra-edge-filter=0 --enable-filter-intra=0 --enable-cfl-intra=0"},
    // Deblocking alone; the encoder picks the levels by quality.
    {"deblock_klein", 64, 48, "420jpeg", "--cq-level=40", nurDeblocking},
    {"deblock_mittel", 200, 136, "420jpeg", "--cq-level=25", nurDeblocking},
    {"deblock_grob", 130, 70, "420jpeg", "--cq-level=63", nurDeblocking},
    {"deblock_scharf", 96, 80, "420jpeg", "--cq-level=50 --sharpness=7", nurDeblocking},
    {"deblock_444", 80, 64, "444", "--profile=1 --cq-level=45", nurDeblocking},
    {"deblock_422", 96, 50, "422", "--profile=2 --cq-level=45", nurDeblocking},
    {"deblock_zehn", 120, 72, "420jpeg", "-b 10 --input-bit-depth=8 --cq-level=50", nurDeblocking},
    {"deblock_zwoelf", 64, 64, "444", "--profile=2 -b 12 --input-bit-depth=8 --cq-level=50", nurDeblocking},
    {"deblock_zwoelf_420", 66, 34, "420jpeg", "--profile=2 -b 12 --input-bit-depth=8 --cq-level=55", nurDeblocking},
    {"deblock_monochrom", 88, 56, "420jpeg", "--monochrome --cq-level=50", nurDeblocking},
    {"deblock_sb128", 300, 200, "420jpeg", "--sb-size=128 --cq-level=45", nurDeblocking},
    {"deblock_kacheln", 520, 300, "420jpeg", "--sb-size=64 --tile-columns=2 --tile-rows=1 --cq-level=45",
     nurDeblocking},
    {"deblock_ungerade", 71, 45, "420jpeg", "--cq-level=50", nurDeblocking},
    {"deblock_ohne_tx64", 160, 96, "420jpeg", "--enable-tx64=0 --cq-level=58", nurDeblocking},
    // CDEF alone and after deblocking; its taps cross tile boundaries, up to the frame's.
    {"cdef_klein", 64, 48, "420jpeg", "--cq-level=40", nurCdef},
    {"cdef_mittel", 200, 136, "420jpeg", "--cq-level=30", nurCdef},
    {"cdef_grob", 130, 70, "420jpeg", "--cq-level=60", ohneRestauration},
    {"cdef_444", 80, 64, "444", "--profile=1 --cq-level=45", ohneRestauration},
    {"cdef_422", 96, 50, "422", "--profile=2 --cq-level=45", ohneRestauration},
    {"cdef_zehn", 120, 72, "420jpeg", "-b 10 --input-bit-depth=8 --cq-level=50", ohneRestauration},
    {"cdef_zwoelf", 64, 64, "444", "--profile=2 -b 12 --input-bit-depth=8 --cq-level=50", nurCdef},
    {"cdef_zwoelf_420", 66, 34, "420jpeg", "--profile=2 -b 12 --input-bit-depth=8 --cq-level=55", ohneRestauration},
    {"cdef_monochrom", 88, 56, "420jpeg", "--monochrome --cq-level=50", ohneRestauration},
    {"cdef_sb128", 300, 200, "420jpeg", "--sb-size=128 --cq-level=45", ohneRestauration},
    {"cdef_kacheln", 520, 300, "420jpeg", "--sb-size=64 --tile-columns=2 --tile-rows=1 --cq-level=45",
     ohneRestauration},
    {"cdef_kacheln_128", 300, 260, "420jpeg", "--sb-size=128 --tile-columns=1 --tile-rows=1 --cq-level=50", nurCdef},
    {"cdef_ungerade", 71, 45, "420jpeg", "--cq-level=50", ohneRestauration},
    {"cdef_schmal", 20, 36, "420jpeg", "--cq-level=50", ohneRestauration},
    // Loop restoration alone and after both other filters.
    {"lr_klein", 64, 48, "420jpeg", "--cq-level=40", nurRestauration},
    {"lr_mittel", 260, 180, "420jpeg", "--cq-level=40", nurRestauration},
    {"lr_alle", 260, 180, "420jpeg", "--cq-level=40", alleFilter},
    {"lr_grob", 200, 136, "420jpeg", "--cq-level=60", alleFilter},
    {"lr_444", 260, 180, "444", "--profile=1 --sb-size=128 --cq-level=30", alleFilter},
    {"lr_422", 130, 90, "422", "--profile=2 --cq-level=45", alleFilter},
    {"lr_zehn", 260, 180, "420jpeg", "-b 10 --input-bit-depth=8 --sb-size=64 --tile-columns=1 --cq-level=40",
     alleFilter},
    {"lr_zwoelf", 130, 90, "420jpeg", "--profile=2 -b 12 --input-bit-depth=8 --cq-level=50", alleFilter},
    {"lr_monochrom", 130, 90, "420jpeg", "--monochrome --cq-level=50", alleFilter},
    {"lr_kacheln", 520, 300, "420jpeg", "--sb-size=64 --tile-columns=2 --tile-rows=1 --cq-level=45", alleFilter},
    {"lr_ungerade", 71, 45, "420jpeg", "--cq-level=50", alleFilter},
    {"lr_schmal", 20, 100, "420jpeg", "--cq-level=50", alleFilter},
};

// With the post filters on, the filter syntax inside the tiles (CDEF indices, restoration
// units) must be read for the tiles to end where their bytes do.
TEST(Av1PlaneOrakel, FilterSyntaxKeepsTheTilesAligned) {
  if (!Werkzeuge()) GTEST_SKIP() << "aomenc oder dav1d fehlt";
  const fs::path ordner = basis::test::Ausgabepfad("av1_ebenen_orakel");
  fs::create_directories(ordner);
  // No set of filter switches is added here: whatever a row does not name runs as the encoder
  // chooses.
  const struct {
    const char* name;
    const char* format;
    const char* schalter;
  } faelle[] = {
      {"filter_alle", "420jpeg", "--enable-restoration=1 --cq-level=40"},
      {"filter_444", "444", "--profile=1 --enable-restoration=1 --sb-size=128 --cq-level=30"},
      {"filter_zehn", "420jpeg", "-b 10 --input-bit-depth=8 --enable-restoration=1 --sb-size=64 --tile-columns=1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const fs::path quelle = ordner / (std::string(f.name) + ".y4m");
    const fs::path obu = ordner / (std::string(f.name) + ".obu");
    SchreibeY4m(quelle, 260, 180, f.format);
    const std::string kodieren = "aomenc --allintra --limit=1 --obu " + std::string(f.schalter) + " -o '" +
                                 obu.string() + "' '" + quelle.string() + "' >/dev/null 2>&1";
    // A fatal failure leaves the whole test, not just this round, so the later rows do not run
    // after it.
    ASSERT_EQ(std::system(kodieren.c_str()), 0) << kodieren;
    std::string grund;
    // Success alone is the criterion, with no look at the samples; comparing them is the work of
    // the parameterised test above.
    const auto rahmen = Av1Reconstruction::Decode(Lies(obu), grund);
    EXPECT_TRUE(rahmen.has_value()) << grund;
  }
}

// The generator puts the case name in place of a running number, so a single case can be picked by
// a filter. The prefix Stills also keeps this suite's name apart from the plain test above, which
// uses the same suite name with another fixture class.
INSTANTIATE_TEST_SUITE_P(Stills, Av1PlaneOrakel, testing::ValuesIn(varianten),
                         [](const testing::TestParamInfo<Variante>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace varnek::imaging
