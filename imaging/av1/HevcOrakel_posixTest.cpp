// x265 pictures decode to exactly libde265's planes, before and after each in-loop filter; the
// headers read as ffmpeg's trace_headers prints them; heif-convert's RGB within ±1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "basis/testhilfe/Png.h"
#include "imaging/PngDecoder.h"
#include "imaging/av1/HevcConfiguration.h"
#include "imaging/av1/HevcPictureDecoder.h"
#include "imaging/av1/HevcPictureParameterSet.h"
#include "imaging/av1/HevcSequenceParameterSet.h"
#include "imaging/av1/HevcSliceHeader.h"
#include "imaging/av1/testhilfe/HevcProben.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;
using test::Bytes;

// The tests call this first and skip when a tool is not installed, so a machine without the tools
// reports a skip and not a failure.
bool Orakel() { return test::Werkzeug("x265") && test::Werkzeug("libde265-dec265"); }

// The folder is created on every call, which costs nothing when it exists, so a caller can write
// into it at once.
fs::path Ordner() {
  const auto o = basis::test::Ausgabepfad("hevc_orakel");
  fs::create_directories(o);
  return o;
}

// Name serves as file stem and as trace label, so two cases of the same name would overwrite each
// other's files. Format and Bits describe the Y4M input; Argumente must agree with them, as "-D
// 10" does with 10 bits.
struct Fall {
  const char* Name;
  int Breite, Hoehe;
  const char* Format;
  int Bits;
  const char* Argumente;
};

// Encodes the smooth picture of a case; returns the Annex-B stream's path.
fs::path Kodiere(const Fall& f, bool rauschen = false) {
  // The stem has no extension yet; input, stream and reference planes all derive their names from
  // it.
  const auto basis = Ordner() / f.Name;
  test::SchreibeY4m(basis.string() + ".y4m", f.Breite, f.Hoehe, f.Format, f.Bits, rauschen);
  // Paths stand in single quotes because the string goes through the shell; the case's own
  // arguments are appended unquoted so that they split into separate options.
  const std::string befehl = "x265 --input '" + basis.string() + ".y4m' -o '" + basis.string() +
                             ".hevc' --frames 1 --no-info --hash 1 " + f.Argumente + " >/dev/null 2>&1";
  // EXPECT, not ASSERT: gtest's fatal checks need a function returning void. After a failure the
  // path is still returned, and the caller trips over the missing or stale stream.
  EXPECT_EQ(std::system(befehl.c_str()), 0) << befehl;
  return basis.string() + ".hevc";
}

// Samples are widened to 32 bits to compare directly with the decoder's planes. Cb and Cr stay
// empty for monochrome pictures.
struct Ebenen {
  std::vector<std::int32_t> Y, Cb, Cr;
};

// Decodes the stream with libde265 and cuts the raw output into planes, using the sizes of our own
// picture. A wrong size on our side therefore shows up as a shifted or empty reference plane.
Ebenen Referenz(const fs::path& strom, const HevcPictureDecoder::Picture& bild, const std::string& schalter) {
  // The length of the switches tells the output files apart: 34, 13 and 0 for the three filter
  // stages. Two switch strings of equal length would share one file.
  const fs::path yuv = strom.string() + std::to_string(schalter.size()) + ".yuv";
  const std::string befehl =
      "libde265-dec265 -q -o '" + yuv.string() + "' " + schalter + " '" + strom.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(befehl.c_str()), 0) << befehl;
  const Bytes d = test::LiesDatei(yuv);
  // Bytes per sample in the raw file: one at 8 bits, two above that.
  const int tiefe = bild.BitDepth > 8 ? 2 : 1;
  std::size_t pos = 0;
  // Reads the next n samples and advances pos, which all calls share; so the calls must follow the
  // file order Y, Cb, Cr. A file that ends early yields an empty plane, which then differs in
  // length from ours.
  const auto ebene = [&](std::size_t n) {
    std::vector<std::int32_t> e(n);
    for (auto& v : e) {
      if (pos + static_cast<std::size_t>(tiefe) > d.size()) return std::vector<std::int32_t>{};
      // Two-byte samples are little-endian: the bytes FF 03 give 1023.
      v = tiefe == 2 ? d[pos] | (d[pos + 1] << 8) : d[pos];
      pos += static_cast<std::size_t>(tiefe);
    }
    return e;
  };
  Ebenen r;
  r.Y = ebene(static_cast<std::size_t>(bild.Width) * static_cast<std::size_t>(bild.Height));
  // For 4:0:0 nothing after the luma plane is read, so both chroma planes stay empty on either
  // side and compare as equal.
  if (!bild.Cb.empty()) {
    r.Cb = ebene(bild.Cb.size());
    r.Cr = ebene(bild.Cr.size());
  }
  return r;
}

// Counts differing samples. Unequal lengths give -1, so a missing plane cannot pass a check for 0;
// two empty planes give 0.
int Abweichungen(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// HeadersEqualTraceHeaders picks cases from this table by index, so new ones belong at the end.
// 200 × 136 is a multiple of 8 but not of 16: with blocks of 64 the last column is 8 wide (200 = 3
// · 64 + 8) and the last row 8 high. "schmal" has a single block column, where a wavefront row has
// no upper-right block to take contexts from.
const Fall kFaelle[] = {
    {"standard", 200, 136, "420", 8, ""},
    {"ohne_wpp", 200, 136, "420", 8, "--no-wpp"},
    {"ohne_sao", 200, 136, "420", 8, "--no-sao"},
    {"ohne_starke_glaettung", 200, 136, "420", 8, "--no-strong-intra-smoothing"},
    {"ctu16", 200, 136, "420", 8, "--ctu 16 --min-cu-size 8"},
    {"ctu32_tu16", 200, 136, "420", 8, "--ctu 32 --max-tu-size 16 --tu-intra-depth 3"},
    {"qg16_aq", 200, 136, "420", 8, "--qg-size 16 --aq-mode 2"},
    {"qg8_aq", 200, 136, "420", 8, "--qg-size 8 --aq-mode 1 --aq-strength 2"},
    {"chroma_versatz", 200, 136, "420", 8, "--cbqpoffs 3 --crqpoffs -2"},
    {"deblock_versatz", 200, 136, "420", 8, "--deblock 2:-2"},
    {"ohne_deblock", 200, 136, "420", 8, "--no-deblock"},
    {"tskip", 200, 136, "420", 8, "--tskip --qp 20"},
    {"verlustfrei", 128, 64, "420", 8, "--lossless --min-cu-size 16"},
    {"qp_niedrig", 200, 136, "420", 8, "--qp 2"},
    {"qp_hoch", 200, 136, "420", 8, "--qp 48"},
    {"i444", 200, 136, "444", 8, "--input-csp i444"},
    {"i422", 200, 136, "422", 8, "--input-csp i422"},
    {"i400", 200, 136, "400", 8, "--input-csp i400"},
    {"zehn_bit", 200, 136, "420", 10, "-D 10"},
    {"zehn_bit_444", 200, 136, "444", 10, "-D 10 --input-csp i444"},
    {"zehn_bit_422_qp", 200, 136, "422", 10, "-D 10 --input-csp i422 --qp 40"},
    {"fenster_300x200", 300, 200, "420", 8, ""},
    {"schmal", 64, 256, "420", 8, "--ctu 64"},
    {"vui_hrd", 200, 136, "420", 8, "--hrd --vbv-bufsize 5000 --vbv-maxrate 5000"},
    {"bereich_voll", 200, 136, "420", 8, "--range full --colormatrix bt709"},
};

TEST(HevcOrakel, PlanesEqualLibde265BeforeAndAfterEachFilter) {
  if (!Orakel()) GTEST_SKIP() << "x265 oder libde265-dec265 fehlt";
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.Name);
    const auto pfad = Kodiere(f);
    const auto strom = test::Zerlege(test::LiesDatei(pfad));
    // A fatal check ends the whole test, the remaining cases included, since without a slice there
    // is nothing to decode.
    ASSERT_FALSE(strom.Slice.empty());
    struct Stufe {
      HevcPictureDecoder::Stufen Stufen;
      const char* Schalter;
    };
    // The stages build on each other, so the first one that differs names the culprit: prediction
    // and residual in the first, deblocking in the second, SAO in the third. The switches must
    // turn off in libde265 just what the flags turn off here.
    for (const Stufe& s : {Stufe{{false, false}, "--disable-deblocking --disable-sao"},
                           Stufe{{true, false}, "--disable-sao"}, Stufe{{true, true}, ""}}) {
      SCOPED_TRACE(s.Schalter);
      HevcPictureDecoder::Picture bild;
      try {
        bild = HevcPictureDecoder::DecodePicture(strom.Sps, strom.Pps, strom.Slice, s.Stufen);
      } catch (const basis::Fehler& e) {
        // An exception is recorded and the loop goes on, so one refused case does not hide the
        // results of the others.
        ADD_FAILURE() << e.what();
        continue;
      }
      // The size is checked against the case itself because the reference planes below are cut by
      // the decoded picture's own size.
      EXPECT_EQ(bild.Width, f.Breite);
      EXPECT_EQ(bild.Height, f.Hoehe);
      const auto ref = Referenz(pfad, bild, s.Schalter);
      EXPECT_EQ(Abweichungen(bild.Luma, ref.Y), 0);
      EXPECT_EQ(Abweichungen(bild.Cb, ref.Cb), 0);
      EXPECT_EQ(Abweichungen(bild.Cr, ref.Cr), 0);
    }
  }
}

// The streams here are well-formed but use coding tools the decoder turns down. The whole message
// is compared, so changing a text in the decoder means changing it here too.
TEST(HevcOrakel, RefusalsNameTheFeature) {
  if (!Orakel()) GTEST_SKIP() << "x265 oder libde265-dec265 fehlt";
  struct Ablehnung {
    Fall F;
    bool Rauschen;
    const char* Meldung;
  };
  // The noise in the first case matters: the refusal comes up only when the encoder really splits
  // a smallest coding unit into NxN, which a smooth picture need not provoke.
  const Ablehnung faelle[] = {
      {{"nxn_rauschen", 128, 128, "420", 8, "--qp 12 --rd 6"},
       true,
       "HEVC-Intra mit NxN-Aufteilung (part_mode) wird nicht unterstuetzt."},
      {{"zwei_slices", 200, 136, "420", 8, "--slices 2"}, false, "HEVC mit mehreren Slices wird nicht unterstuetzt."},
      {{"skalierungsliste", 200, 136, "420", 8, "--scaling-list default"},
       false,
       "HEVC mit Skalierungslisten (scaling_list) wird nicht unterstuetzt."},
      {{"zwoelf_bit", 200, 136, "420", 12, "-D 12"},
       false,
       "HEVC mit 12/12 Bit wird nicht unterstuetzt (nur 8 oder 10 Bit, Helligkeit und Farbe gleich tief)."},
  };
  for (const auto& a : faelle) {
    SCOPED_TRACE(a.F.Name);
    const auto strom = test::Zerlege(test::LiesDatei(Kodiere(a.F, a.Rauschen)));
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>(
                  [&] { HevcPictureDecoder::DecodePicture(strom.Sps, strom.Pps, strom.Slice); }),
              a.Meldung);
  }
}

TEST(HevcOrakel, HeadersEqualTraceHeaders) {
  if (!test::Werkzeug("x265") || !test::Werkzeug("ffmpeg")) GTEST_SKIP() << "x265 oder ffmpeg fehlt";
  // Cases chosen for the header fields they move: QP offsets, deblocking offsets, lossless coding,
  // 4:4:4, the cropping window, a single block column, HRD and the colour description.
  const Fall faelle[] = {kFaelle[0],  kFaelle[8],  kFaelle[9],  kFaelle[12], kFaelle[15],
                         kFaelle[21], kFaelle[22], kFaelle[23], kFaelle[24]};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    const auto pfad = Kodiere(f);
    const auto strom = test::Zerlege(test::LiesDatei(pfad));
    const auto feld = test::TraceHeaders(pfad);
    // The trace lists just the elements present in the stream. An absent one takes the value the
    // standard infers for it, mostly 0, which is why matrix_coefficients below passes 2.
    const auto wert = [&](const char* name, long long ersatz = 0) {
      const auto it = feld.find(name);
      return it == feld.end() ? ersatz : it->second;
    };
    ASSERT_FALSE(feld.empty());
    const auto sps = HevcSequenceParameterSet::Parse(strom.Sps);
    const auto pps = HevcPictureParameterSet::Parse(strom.Pps);
    const auto kopf = HevcSliceHeader::Parse(strom.Slice, sps, pps);
    EXPECT_EQ(sps.PicWidthInLumaSamples, wert("pic_width_in_luma_samples"));
    EXPECT_EQ(sps.PicHeightInLumaSamples, wert("pic_height_in_luma_samples"));
    EXPECT_EQ(sps.ChromaFormatIdc, wert("chroma_format_idc"));
    // Names ending in minus8, minus3 or minus26 hold the value less that constant, so a traced 0
    // here means 8 bits.
    EXPECT_EQ(sps.BitDepthLuma, wert("bit_depth_luma_minus8") + 8);
    EXPECT_EQ(sps.BitDepthChroma, wert("bit_depth_chroma_minus8") + 8);
    EXPECT_EQ(sps.Log2MinCbSize, wert("log2_min_luma_coding_block_size_minus3") + 3);
    EXPECT_EQ(sps.Log2CtbSize, sps.Log2MinCbSize + wert("log2_diff_max_min_luma_coding_block_size"));
    EXPECT_EQ(sps.Log2MinTbSize, wert("log2_min_luma_transform_block_size_minus2") + 2);
    EXPECT_EQ(sps.Log2MaxTbSize, sps.Log2MinTbSize + wert("log2_diff_max_min_luma_transform_block_size"));
    EXPECT_EQ(sps.MaxTransformHierarchyDepthIntra, wert("max_transform_hierarchy_depth_intra"));
    EXPECT_EQ(sps.SampleAdaptiveOffsetEnabled, wert("sample_adaptive_offset_enabled_flag") != 0);
    EXPECT_EQ(sps.StrongIntraSmoothingEnabled, wert("strong_intra_smoothing_enabled_flag") != 0);
    // The window offsets are coded in chroma units: a width of 300 coded as 304 with 4:2:0 gives
    // an offset of 2, hence 2 · 2 = 4 luma samples.
    EXPECT_EQ(sps.FensterRechts, wert("conf_win_right_offset") * sps.SubWidthC());
    EXPECT_EQ(sps.FensterUnten, wert("conf_win_bottom_offset") * sps.SubHeightC());
    EXPECT_EQ(sps.MatrixCoefficients, wert("matrix_coefficients", 2));
    EXPECT_EQ(sps.VideoFullRange, wert("video_full_range_flag") != 0);
    EXPECT_EQ(pps.InitQp, wert("init_qp_minus26") + 26);
    EXPECT_EQ(pps.SignDataHidingEnabled, wert("sign_data_hiding_enabled_flag") != 0);
    EXPECT_EQ(pps.CuQpDeltaEnabled, wert("cu_qp_delta_enabled_flag") != 0);
    EXPECT_EQ(pps.DiffCuQpDeltaDepth, wert("diff_cu_qp_delta_depth"));
    EXPECT_EQ(pps.CbQpOffset, wert("pps_cb_qp_offset"));
    EXPECT_EQ(pps.CrQpOffset, wert("pps_cr_qp_offset"));
    EXPECT_EQ(pps.TransquantBypassEnabled, wert("transquant_bypass_enabled_flag") != 0);
    EXPECT_EQ(pps.TransformSkipEnabled, wert("transform_skip_enabled_flag") != 0);
    EXPECT_EQ(pps.EntropyCodingSyncEnabled, wert("entropy_coding_sync_enabled_flag") != 0);
    EXPECT_EQ(pps.BetaOffsetDiv2, wert("pps_beta_offset_div2"));
    EXPECT_EQ(pps.TcOffsetDiv2, wert("pps_tc_offset_div2"));
    // The slice QP is a sum across two headers: 26 and init_qp_minus26 from the PPS,
    // slice_qp_delta from the slice.
    EXPECT_EQ(kopf.SliceQpY, pps.InitQp + wert("slice_qp_delta"));
    EXPECT_EQ(kopf.SaoLuma, wert("slice_sao_luma_flag") != 0);
    EXPECT_EQ(kopf.SaoChroma, wert("slice_sao_chroma_flag") != 0);
    // The count is compared first, because an entry missing from the trace would read as 0 in the
    // loop and be taken for an offset of 1.
    ASSERT_EQ(static_cast<long long>(kopf.EntryPointOffsets.size()), wert("num_entry_point_offsets"));
    for (std::size_t i = 0; i < kopf.EntryPointOffsets.size(); ++i)
      EXPECT_EQ(kopf.EntryPointOffsets[i], wert(("entry_point_offset_minus1[" + std::to_string(i) + "]").c_str()) + 1);
  }
}

// Entry point offsets count the bytes of the slice data with the prevention bytes still in it,
// while the decoder works on data from which they were removed. A start that ignores the
// difference would put a wavefront row at the wrong byte.
TEST(HevcOrakel, EntryPointsCountThePreventionBytes) {
  if (!Orakel()) GTEST_SKIP() << "x265 oder libde265-dec265 fehlt";
  // Noise at a low QP fills the wavefront rows with enough bytes for prevention bytes to occur.
  const Fall f{"wpp_rauschen", 512, 512, "420", 8, "--qp 4 --min-cu-size 16"};
  const auto pfad = Kodiere(f, true);
  const auto strom = test::Zerlege(test::LiesDatei(pfad));
  const auto sps = HevcSequenceParameterSet::Parse(strom.Sps);
  const auto pps = HevcPictureParameterSet::Parse(strom.Pps);
  const auto kopf = HevcSliceHeader::Parse(strom.Slice, sps, pps);
  ASSERT_FALSE(kopf.EntryPointOffsets.empty());
  // The start of the CABAC data plus all offsets is where the last substream begins.
  std::int64_t letzter = kopf.CabacDataByteOffset;
  for (const auto v : kopf.EntryPointOffsets) letzter += v;
  ASSERT_FALSE(kopf.EmulationPreventionPositions.empty());
  // With no prevention byte ahead of the last entry point, the test would pass without putting the
  // correction to use.
  EXPECT_LT(kopf.EmulationPreventionPositions.front(), letzter) << "kein Schutzbyte vor einem Einstiegspunkt";
  // A row started at a wrong byte decodes to garbage, so equal planes prove the starts.
  const auto bild = HevcPictureDecoder::DecodePicture(strom.Sps, strom.Pps, strom.Slice);
  const auto ref = Referenz(pfad, bild, "");
  EXPECT_EQ(Abweichungen(bild.Luma, ref.Y), 0);
  EXPECT_EQ(Abweichungen(bild.Cb, ref.Cb), 0);
  EXPECT_EQ(Abweichungen(bild.Cr, ref.Cr), 0);
}

TEST(HevcOrakel, ASecondFrameIsNoIntraPicture) {
  if (!Orakel()) GTEST_SKIP() << "x265 oder libde265-dec265 fehlt";
  // Two frames of the same picture: the second is coded as a P slice.
  const auto basis = Ordner() / "zwei_bilder";
  test::SchreibeY4m(basis.string() + ".y4m", 200, 136, "420", 8);
  {
    // The writer holds one frame; repeat it.
    const auto eins = test::LiesDatei(basis.string() + ".y4m");
    // A Y4M file is one header line followed by frames, so everything after the first newline is
    // the frame to append.
    const auto kopf = std::find(eins.begin(), eins.end(), '\n') - eins.begin() + 1;
    // The braces close the stream, and so flush it, before x265 opens the file.
    std::ofstream aus(basis.string() + ".y4m", std::ios::binary | std::ios::app);
    aus.write(reinterpret_cast<const char*>(eins.data() + kopf), static_cast<std::streamsize>(eins.size()) - kopf);
  }
  // A key frame interval of 10 keeps the second frame from becoming a key frame, and without B
  // frames it is left to be a P picture.
  const std::string befehl = "x265 --input '" + basis.string() + ".y4m' -o '" + basis.string() +
                             ".hevc' --no-info --frames 2 --keyint 10 --bframes 0 >/dev/null 2>&1";
  ASSERT_EQ(std::system(befehl.c_str()), 0);
  const auto daten = test::LiesDatei(basis.string() + ".hevc");
  const auto strom = test::Zerlege(daten);
  Bytes zweiter;
  int gesehen = 0;
  // The NAL unit type sits in bits 1 to 6 of the first byte, and types below 32 are slices: 0x42
  // gives 33, a parameter set, and is passed over. The counter advances for slices alone, since it
  // stands last in the condition.
  for (auto& n : test::NalEinheiten(daten))
    if (n.size() > 2 && ((n[0] >> 1) & 0x3F) < 32 && ++gesehen == 2) zweiter = n;
  ASSERT_FALSE(zweiter.empty());
  EXPECT_EQ(
      ErwarteFehler<basis::DatenFehler>([&] { HevcPictureDecoder::DecodePicture(strom.Sps, strom.Pps, zweiter); }),
      "Nur I-Slices werden unterstuetzt.");
}

// A test-only walk to the hvcC box and the item's NAL units in mdat (heif-enc writes one item).
struct HeifInhalt {
  HevcConfiguration Konfiguration;
  Bytes Slice;
};

// Returns empty fields when a box or slice is not found; the caller asserts on them.
HeifInhalt LiesHeif(const Bytes& d) {
  HeifInhalt h;
  // Looks for the four letters anywhere in the file instead of walking the box tree; the first hit
  // wins. The size field stands before the name, so the box starts at i - 4, and starting at i = 4
  // keeps that from going below zero.
  const auto suche = [&](const char* art) -> std::size_t {
    for (std::size_t i = 4; i + 4 <= d.size(); ++i)
      if (std::equal(art, art + 4, d.begin() + static_cast<std::ptrdiff_t>(i))) return i - 4;
    return std::string::npos;
  };
  // Big-endian 32-bit number: 00 00 01 10 gives 272. Box sizes and NAL unit lengths both use this
  // form.
  const auto gross = [&](std::size_t p) {
    return std::size_t{d[p]} << 24 | std::size_t{d[p + 1]} << 16 | std::size_t{d[p + 2]} << 8 | d[p + 3];
  };
  const auto hvcc = suche("hvcC");
  const auto mdat = suche("mdat");
  if (hvcc == std::string::npos || mdat == std::string::npos) return h;
  // The 8 bytes skipped are the box's size and name, and the size counts them, so the payload is 8
  // shorter.
  h.Konfiguration = HevcConfiguration::Parse(std::span(d).subspan(hvcc + 8, gross(hvcc) - 8));
  std::size_t p = mdat + 8;
  // Each NAL unit in mdat follows its own 4-byte length. The walk takes the first unit with a
  // slice type and stops at a length that runs past the file.
  while (p + 4 <= d.size()) {
    const std::size_t n = gross(p);
    if (p + 4 + n > d.size()) break;
    const int typ = (d[p + 4] >> 1) & 0x3F;
    if (typ < 32) {
      h.Slice.assign(d.begin() + static_cast<std::ptrdiff_t>(p + 4),
                     d.begin() + static_cast<std::ptrdiff_t>(p + 4 + n));
      break;
    }
    p += 4 + n;
  }
  return h;
}

TEST(HevcOrakel, RgbWithinOneOfHeifConvert) {
  if (!test::Werkzeug("heif-enc") || !test::Werkzeug("heif-convert"))
    GTEST_SKIP() << "heif-enc oder heif-convert fehlt";
  // 300 × 200 is coded 304 wide: the window crops it back.
  const int b = 300, h = 200;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(b * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < b; ++x) {
      auto* p = &rgba[static_cast<std::size_t>((y * b + x) * 4)];
      // Slow waves between 28 and 228 in red and green and a diagonal ramp in blue, so each
      // channel changes in its own direction and swapped channels would show.
      p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin(x / 90.0));
      p[1] = static_cast<std::uint8_t>(128 + 100 * std::cos(y / 70.0));
      p[2] = static_cast<std::uint8_t>((x + y) * 255 / (b + h));
      p[3] = 255;
    }
  const auto ein = Ordner() / "heif_eingabe.png";
  basis::test::SchreibePng(ein, rgba, b, h);
  struct Variante {
    const char* Name;
    const char* Argumente;
  };
  // The two variants reach different arithmetic in ToRgba: 8-bit full range with BT.601 takes the
  // fixed-point path, BT.709 in limited range the floating-point one.
  for (const Variante& v : {Variante{"bt601_voll", "--matrix_coefficients 6 --full_range_flag 1"},
                            Variante{"bt709_begrenzt", "--matrix_coefficients 1 --full_range_flag 0"}}) {
    SCOPED_TRACE(v.Name);
    const auto heic = Ordner() / (std::string(v.Name) + ".heic");
    const auto png = Ordner() / (std::string(v.Name) + ".png");
    ASSERT_EQ(std::system(("heif-enc -q 60 -p x265:min-cu-size=16 " + std::string(v.Argumente) + " -o '" +
                           heic.string() + "' '" + ein.string() + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("heif-convert '" + heic.string() + "' '" + png.string() + "' >/dev/null 2>&1").c_str()), 0);
    const auto inhalt = LiesHeif(test::LiesDatei(heic));
    ASSERT_FALSE(inhalt.Konfiguration.SequenceParameterSets.empty());
    ASSERT_FALSE(inhalt.Slice.empty());
    const auto bild = HevcPictureDecoder::DecodePicture(inhalt.Konfiguration.SequenceParameterSets[0],
                                                        inhalt.Konfiguration.PictureParameterSets[0], inhalt.Slice);
    EXPECT_EQ(bild.Width, b);
    EXPECT_EQ(bild.Height, h);
    const auto unser = bild.ToRgba();
    const auto ref = PngDecoder::Decode(test::LiesDatei(png));
    ASSERT_EQ(ref.Width(), unser.Width());
    ASSERT_EQ(ref.Height(), unser.Height());
    // The largest difference over all pixels and all four channels. One step is allowed because
    // the two converters may round differently.
    int groesste = 0;
    for (std::size_t i = 0; i < unser.Rgba().size(); ++i)
      groesste = std::max(groesste, std::abs(unser.Rgba()[i] - ref.Rgba()[i]));
    EXPECT_LE(groesste, 1);
  }
}

// Writes images for the eye; the checks cover the tool calls and the plane size, not the pixels.
TEST(HevcOrakel, PictureSheetOursTheirsAndDifference) {
  if (!Orakel()) GTEST_SKIP() << "x265 oder libde265-dec265 fehlt";
  const Fall f = kFaelle[0];
  const auto pfad = Kodiere(f);
  const auto strom = test::Zerlege(test::LiesDatei(pfad));
  const auto bild = HevcPictureDecoder::DecodePicture(strom.Sps, strom.Pps, strom.Slice);
  const auto ref = Referenz(pfad, bild, "");
  // Guards the loop below, which indexes both planes with the same i.
  ASSERT_EQ(ref.Y.size(), bild.Luma.size());
  // Three panels with two gaps of 4 pixels: 3 · 200 + 8 = 608.
  const int b = bild.Width, h = bild.Height, gesamt = 3 * b + 8;
  // Filling with 255 makes the gaps white and the alpha of every pixel opaque, so the loop sets
  // just the three colours.
  std::vector<std::uint8_t> bogen(static_cast<std::size_t>(gesamt * h * 4), 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < b; ++x) {
      const auto i = static_cast<std::size_t>(y * b + x);
      // Differences are magnified 16 times: an error of 1 shows as 16, and from 16 on the panel is
      // white.
      const int werte[3] = {bild.Luma[i], ref.Y[i], std::min(255, 16 * std::abs(bild.Luma[i] - ref.Y[i]))};
      for (int k = 0; k < 3; ++k) {
        // Panel k starts at column k · (b + 4), which is 0, 204 and 408 for a width of 200.
        auto* p = &bogen[static_cast<std::size_t>((y * gesamt + k * (b + 4) + x) * 4)];
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(werte[k]);
      }
    }
  basis::test::SchreibePng(Ordner() / "bogen_luma.png", bogen, gesamt, h);
  const auto rgb = bild.ToRgba();
  basis::test::SchreibePng(Ordner() / "bild_rgb.png", rgb.Rgba(), rgb.Width(), rgb.Height());
}

}  // namespace
}  // namespace varnek::imaging
