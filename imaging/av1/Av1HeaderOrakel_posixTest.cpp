// Headers of the reference encoder's stills equal, field by field, what ffmpeg's header trace
// reads from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "imaging/av1/Av1FrameHeader.h"
#include "imaging/av1/Av1Obu.h"
#include "imaging/av1/Av1SequenceHeader.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// True only when the shell finds both programs. The printed paths are discarded and the exit
// status alone counts.
bool Werkzeuge() { return std::system("command -v aomenc >/dev/null 2>&1 && command -v ffmpeg >/dev/null 2>&1") == 0; }

// A file that cannot be opened gives an empty vector and no error, so a missing file shows up only
// in the caller's checks.
Bytes Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// A smooth 8-bit picture with edges, as y4m.
void SchreibeY4m(const fs::path& pfad, int w, int h, const std::string& format) {
  std::ofstream f(pfad, std::ios::binary);
  f << "YUV4MPEG2 W" << w << " H" << h << " F25:1 Ip A1:1 C" << format << "\nFRAME\n";
  // Chroma is halved with rounding up, and 4:2:2 halves only the width: 96 x 50 has chroma planes
  // of 48 x 50. The plane sizes have to agree with the C tag above, because y4m stores no plane
  // lengths.
  const int cw = format == "444" ? w : (w + 1) / 2;
  const int ch = format == "420jpeg" ? (h + 1) / 2 : h;
  for (int y = 0; y < h; ++y) {
    // The checkerboard of 8 x 8 blocks adds 60 in every other block and so makes the edges: in row
    // 0, x = 7 gives 21 and x = 8 gives 24 + 60 = 84. The mask wraps larger sums into a byte.
    for (int x = 0; x < w; ++x) f.put(static_cast<char>((x * 3 + y * 2 + ((x / 8 + y / 8) % 2) * 60) & 255));
  }
  // Both chroma planes are written for the monochrome variant too, since its y4m tag is still
  // 420jpeg.
  for (int c = 0; c < 2; ++c) {
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < cw; ++x) f.put(static_cast<char>(c == 0 ? (x * 5) & 255 : (128 + y * 3) & 255));
    }
  }
}

// One traced syntax element: the bit it starts at, the number of bits it takes and its decoded
// value.
struct Feld {
  std::int64_t Position;
  std::int64_t Breite;
  std::int64_t Wert;
};

// The fields of the last sequence and frame header the trace shows, and where the frame
// header begins and ends in bits.
struct Spur {
  std::map<std::string, Feld> Sequenz;
  std::map<std::string, Feld> Rahmen;
  std::int64_t RahmenAnfang = -1;
  std::int64_t RahmenEnde = -1;
  // Type and size of each OBU of the packet, in stream order.
  std::vector<std::pair<std::int64_t, std::int64_t>> Obus;
};

// A trace line without its "[trace_headers @ …] " prefix; empty for other lines.
std::string Rest(const std::string& zeile) {
  // rfind with start 0 can match only at the beginning, so this is a prefix test.
  if (zeile.rfind("[trace_headers @ ", 0) != 0) return "";
  const std::size_t ende = zeile.find("] ");
  return ende == std::string::npos ? "" : zeile.substr(ende + 2);
}

bool IstZahl(const std::string& t) { return !t.empty() && t.find_first_not_of("-0123456789") == std::string::npos; }

// Walks the trace as a small state machine. Heading lines choose the map that the following field
// lines go into, and a null target drops them. A name that occurs twice under one header keeps its
// last value.
Spur LiesSpur(const fs::path& pfad) {
  std::ifstream f(pfad);
  Spur s;
  std::map<std::string, Feld>* ziel = nullptr;
  bool imRahmen = false;
  bool imPaket = false;
  std::string text;
  while (std::getline(f, text)) {
    const std::string rest = Rest(text);
    if (rest.empty()) continue;
    // OBUs are listed only from the first packet line on. Headers traced before it still fill the
    // maps but do not lengthen the OBU list.
    if (rest.rfind("Packet:", 0) == 0) imPaket = true;
    // A line of nothing but letters and spaces is a heading; field lines start with a digit and so
    // never match.
    if (rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ") == std::string::npos) {
      imRahmen = rest == "Frame Header";
      if (rest == "Sequence Header") {
        // Clearing on the heading makes the last header win and keeps fields of an earlier one
        // from mixing in.
        s.Sequenz.clear();
        ziel = &s.Sequenz;
      } else if (imRahmen) {
        s.Rahmen.clear();
        s.RahmenAnfang = -1;
        ziel = &s.Rahmen;
      } else {
        ziel = nullptr;
      }
      continue;
    }
    std::istringstream teile(rest);
    std::vector<std::string> w;
    for (std::string t; teile >> t;) w.push_back(t);
    // A field line reads position, name, bit string, "=", value; the bit string may be absent,
    // which leaves four words. Anything else is skipped.
    if (w.size() < 4 || !IstZahl(w[0]) || w[w.size() - 2] != "=" || !IstZahl(w.back())) continue;
    // The width is the length of the printed bit string: "1010" gives 4. Without a bit string the
    // field counts as 0 bits wide.
    const std::int64_t breite = w.size() == 5 ? static_cast<std::int64_t>(w[2].size()) : 0;
    const Feld feld{std::stoll(w[0]), breite, std::stoll(w.back())};
    const std::string& name = w[1];
    // This comes before the target check because OBU fields must be noted even where no map is
    // being filled. The size stays -1 until an obu_size follows.
    if (imPaket && name == "obu_type") s.Obus.push_back({feld.Wert, -1});
    if (imPaket && name == "obu_size" && !s.Obus.empty()) s.Obus.back().second = feld.Wert;
    if (!ziel) continue;
    // Trailing and alignment bits end the header. Dropping the target here keeps them out of
    // RahmenEnde, which is later compared with HeaderBits.
    if (name == "trailing_one_bit" || name == "trailing_zero_bit" || name == "zero_bit") {
      ziel = nullptr;
      continue;
    }
    (*ziel)[name] = feld;
    if (imRahmen) {
      // The first field fixes the start and each later one moves the end: a first field at bit 16
      // and a last one of 2 bits at 120 give 122 - 16 = 106 bits.
      if (s.RahmenAnfang < 0) s.RahmenAnfang = feld.Position;
      s.RahmenEnde = feld.Position + feld.Breite;
    }
  }
  return s;
}

// One encoder run. The name serves both as file stem and as test name, so it must be unique and
// made of letters, digits and underscores.
struct Variante {
  const char* name;
  int breite, hoehe;
  const char* format;
  const char* schalter;
};

class Av1HeaderOrakel : public testing::TestWithParam<Variante> {};

// Writes a picture, lets aomenc encode it and ffmpeg trace it, then parses the same .obu file with
// our classes and compares the two readings.
TEST_P(Av1HeaderOrakel, FieldsEqualTheTrace) {
  if (!Werkzeuge()) GTEST_SKIP() << "aomenc oder ffmpeg fehlt";
  const Variante& v = GetParam();
  const fs::path ordner = basis::test::Ausgabepfad("av1_kopf_orakel");
  fs::create_directories(ordner);
  const fs::path y4m = ordner / (std::string(v.name) + ".y4m");
  const fs::path obu = ordner / (std::string(v.name) + ".obu");
  const fs::path spur = ordner / (std::string(v.name) + ".txt");
  SchreibeY4m(y4m, v.breite, v.hoehe, v.format);
  // The switches stay unquoted so that the shell splits them into separate options; the paths are
  // quoted because they may contain spaces.
  const std::string kodieren = "aomenc --allintra --limit=1 --obu " + std::string(v.schalter) + " -o '" + obu.string() +
                               "' '" + y4m.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(kodieren.c_str()), 0) << kodieren;
  // The trace goes to ffmpeg's log on stderr at level info, hence the log level and the 2>
  // redirection. With -c copy the stream is passed on without being encoded again.
  const std::string spuren = "ffmpeg -hide_banner -loglevel info -f obu -i '" + obu.string() +
                             "' -c copy -bsf:v trace_headers -f null - 2>'" + spur.string() + "'";
  ASSERT_EQ(std::system(spuren.c_str()), 0) << spuren;

  const Bytes datei = Lies(obu);
  const auto obus = Av1Obu::Enumerate(datei);
  Av1ObuInfo sequenzObu;
  ASSERT_TRUE(Av1Obu::TryFind(datei, Av1ObuType::SequenceHeader, sequenzObu));
  Av1ObuInfo rahmenObu;
  // The header sits either at the front of a Frame OBU or, when the tile groups are separate, in a
  // FrameHeader OBU of its own.
  if (!Av1Obu::TryFind(datei, Av1ObuType::Frame, rahmenObu)) {
    ASSERT_TRUE(Av1Obu::TryFind(datei, Av1ObuType::FrameHeader, rahmenObu));
  }
  const std::span<const std::uint8_t> bytes(datei);
  const Av1SequenceHeader s = Av1SequenceHeader::Parse(bytes.subspan(
      static_cast<std::size_t>(sequenzObu.PayloadOffset), static_cast<std::size_t>(sequenzObu.PayloadLength)));
  const Av1FrameHeader h = Av1FrameHeader::Parse(bytes.subspan(static_cast<std::size_t>(rahmenObu.PayloadOffset),
                                                               static_cast<std::size_t>(rahmenObu.PayloadLength)),
                                                 &s);
  const Spur t = LiesSpur(spur);
  // gleich passes over names the trace lacks, so with empty maps nearly all comparisons below
  // would pass without testing anything.
  ASSERT_FALSE(t.Sequenz.empty());
  ASSERT_FALSE(t.Rahmen.empty());

  // A name missing from the trace is no failure, because many fields are coded only under
  // conditions. plus undoes the "minus" coding: max_frame_width_minus_1 is 63 for a picture 64
  // wide, and 63 + 1 is compared.
  const auto gleich = [](const std::map<std::string, Feld>& m, const std::string& name, std::int64_t unser,
                         std::int64_t plus = 0) {
    const auto it = m.find(name);
    if (it == m.end()) return;
    EXPECT_EQ(unser, it->second.Wert + plus) << name;
  };
  const auto& q = t.Sequenz;
  gleich(q, "seq_profile", s.Profile);
  gleich(q, "still_picture", s.StillPicture);
  gleich(q, "reduced_still_picture_header", s.ReducedStillPictureHeader);
  gleich(q, "frame_width_bits_minus_1", s.FrameWidthBits, 1);
  gleich(q, "frame_height_bits_minus_1", s.FrameHeightBits, 1);
  gleich(q, "max_frame_width_minus_1", s.MaxFrameWidth, 1);
  gleich(q, "max_frame_height_minus_1", s.MaxFrameHeight, 1);
  gleich(q, "use_128x128_superblock", s.Use128x128Superblock);
  gleich(q, "enable_filter_intra", s.EnableFilterIntra);
  gleich(q, "enable_intra_edge_filter", s.EnableIntraEdgeFilter);
  gleich(q, "enable_superres", s.EnableSuperres);
  gleich(q, "enable_cdef", s.EnableCdef);
  gleich(q, "enable_restoration", s.EnableRestoration);
  gleich(q, "mono_chrome", s.Monochrome);
  gleich(q, "color_primaries", s.ColorPrimaries);
  gleich(q, "transfer_characteristics", s.TransferCharacteristics);
  gleich(q, "matrix_coefficients", s.MatrixCoefficients);
  gleich(q, "color_range", s.FullRangeColor);
  gleich(q, "subsampling_x", s.SubsamplingX);
  gleich(q, "subsampling_y", s.SubsamplingY);
  gleich(q, "chroma_sample_position", s.ChromaSamplePosition);
  gleich(q, "separate_uv_delta_q", s.SeparateUvDeltaQ);
  gleich(q, "film_grain_params_present", s.FilmGrainParamsPresent);
  // twelve_bit counts only together with high_bitdepth: both set give 12, high_bitdepth alone 10,
  // neither 8.
  const std::int64_t tiefe = q.count("high_bitdepth") && q.at("high_bitdepth").Wert
                                 ? (q.count("twelve_bit") && q.at("twelve_bit").Wert ? 12 : 10)
                                 : 8;
  EXPECT_EQ(s.BitDepth, tiefe);

  const auto& r = t.Rahmen;
  gleich(r, "disable_cdf_update", h.disable_cdf_update);
  gleich(r, "allow_screen_content_tools", h.allow_screen_content_tools);
  gleich(r, "allow_intrabc", h.allow_intrabc);
  // coded_denom is stored less 9, and without superres the denominator is 8, which leaves the
  // width as it is. For width 320 and denominator 13: (2560 + 6) / 13 = 197.
  const std::int64_t nenner = r.count("coded_denom") ? r.at("coded_denom").Wert + 9 : 8;
  EXPECT_EQ(h.FrameWidth, (h.UpscaledWidth * 8 + nenner / 2) / nenner);
  gleich(r, "tile_cols_log2", h.TileColsLog2);
  gleich(r, "tile_rows_log2", h.TileRowsLog2);
  gleich(r, "context_update_tile_id", h.context_update_tile_id);
  gleich(r, "tile_size_bytes_minus1", h.TileSizeBytes, 1);
  gleich(r, "base_q_idx", h.base_q_idx);
  gleich(r, "using_qmatrix", h.using_qmatrix);
  gleich(r, "qm_y", h.qm_y);
  gleich(r, "qm_u", h.qm_u);
  gleich(r, "segmentation_enabled", h.segmentation.segmentation_enabled);
  gleich(r, "delta_q_present", h.delta_q_present);
  gleich(r, "delta_q_res", h.delta_q_res);
  gleich(r, "delta_lf_present", h.delta_lf_present);
  gleich(r, "loop_filter_sharpness", h.loop_filter_sharpness);
  gleich(r, "loop_filter_delta_enabled", h.loop_filter_delta_enabled);
  gleich(r, "cdef_damping_minus_3", h.CdefDamping, 3);
  gleich(r, "cdef_bits", h.cdef_bits);
  gleich(r, "tx_mode", h.TxMode);
  gleich(r, "reduced_tx_set", h.reduced_tx_set);
  gleich(r, "apply_grain", h.apply_grain);
  for (int i = 0; i < 4; ++i) {
    gleich(r, "loop_filter_level[" + std::to_string(i) + "]", h.loop_filter_level[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < 8; ++i) {
    gleich(r, "loop_filter_ref_deltas[" + std::to_string(i) + "]",
           h.loop_filter_ref_deltas[static_cast<std::size_t>(i)]);
  }
  // cdef_bits is the base-2 logarithm of the number of strength entries, so 0 still means one
  // entry.
  for (std::size_t i = 0; i < static_cast<std::size_t>(1 << h.cdef_bits); ++i) {
    const std::string n = "[" + std::to_string(i) + "]";
    gleich(r, "cdef_y_pri_strength" + n, h.cdef_y_pri_strength[i]);
    gleich(r, "cdef_uv_pri_strength" + n, h.cdef_uv_pri_strength[i]);
    // The coded secondary strength 3 stands for 4, while 0 to 2 stand for themselves; gleich
    // cannot express that.
    const auto zweite = [&](const std::string& name, std::int32_t unser) {
      if (!r.count(name)) return;
      EXPECT_EQ(unser, r.at(name).Wert == 3 ? 4 : r.at(name).Wert) << name;
    };
    zweite("cdef_y_sec_strength" + n, h.cdef_y_sec_strength[i]);
    zweite("cdef_uv_sec_strength" + n, h.cdef_uv_sec_strength[i]);
  }
  // Indexed by the coded lr_type, gives the restoration type the header stores: 0 none, 1 becomes
  // 3 (switchable), 2 becomes 1 (Wiener), 3 becomes 2 (self-guided).
  const std::int32_t umordnung[] = {0, 3, 1, 2};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string name = "lr_type[" + std::to_string(i) + "]";
    if (r.count(name)) {
      EXPECT_EQ(h.FrameRestorationType[i], umordnung[r.at(name).Wert]) << name;
    }
  }
  if (r.count("lr_uv_shift")) {
    EXPECT_EQ(h.LoopRestorationSize[1], h.LoopRestorationSize[0] >> r.at("lr_uv_shift").Wert);
  }
  // Has to stop the test on a mismatch, as the loop indexes both lists with the same i.
  ASSERT_EQ(obus.size(), t.Obus.size());
  for (std::size_t i = 0; i < obus.size(); ++i) {
    EXPECT_EQ(static_cast<std::int64_t>(obus[i].Type), t.Obus[i].first) << i;
    EXPECT_EQ(obus[i].PayloadLength, t.Obus[i].second) << i;
  }
  if (r.count("lr_unit_shift")) {
    // The trace shows the shift with the superblock's increment already applied.
    std::int64_t schiebung = r.at("lr_unit_shift").Wert;
    // The sum runs from 0 to 2 and selects units of 64, 128 or 256 samples: shift 1 gives 256 >> 1
    // = 128.
    if (r.count("lr_unit_extra_shift")) schiebung += r.at("lr_unit_extra_shift").Wert;
    EXPECT_EQ(h.LoopRestorationSize[0], 256 >> (2 - schiebung));
  }
  EXPECT_EQ(h.HeaderBits, t.RahmenEnde - t.RahmenAnfang);
  // Superres narrows only the width, so the height and the upscaled width must equal the input
  // picture.
  EXPECT_EQ(h.FrameHeight, v.hoehe);
  EXPECT_EQ(h.UpscaledWidth, v.breite);

  // With two tile groups the exact OBU order is fixed as well. The variant with three groups does
  // not match this text and relies on the comparison with the trace above.
  if (std::string(v.schalter).find("num-tile-groups=2") != std::string::npos) {
    std::vector<Av1ObuType> typen;
    for (const Av1ObuInfo& o : obus) typen.push_back(o.Type);
    EXPECT_EQ(typen, (std::vector<Av1ObuType>{Av1ObuType::TemporalDelimiter, Av1ObuType::SequenceHeader,
                                              Av1ObuType::FrameHeader, Av1ObuType::TileGroup, Av1ObuType::TileGroup}));
  }
}

// Each row steers the encoder into other branches of the header syntax. The y4m input is always 8
// bits deep; the rows with -b raise only the coded depth, which is why they also state the input
// depth.
const Variante varianten[] = {
    {"klein", 64, 48, "420jpeg", "--enable-cdef=0 --enable-restoration=0 --loopfilter-control=0"},
    {"kachelgruppen", 200, 136, "420jpeg", "--sb-size=64 --tile-columns=1 --tile-rows=1 --num-tile-groups=2"},
    {"filter_korn", 300, 200, "420jpeg",
     "-b 10 --input-bit-depth=8 --film-grain-test=1 --sb-size=64 --tile-columns=2 --enable-restoration=1"},
    {"monochrom_verlustfrei", 72, 40, "420jpeg", "--monochrome --lossless=1"},
    {"voll_444", 80, 64, "444", "--profile=1 --enable-restoration=1 --sb-size=128"},
    {"zwoelf_422", 96, 50, "422", "--profile=2 -b 12 --input-bit-depth=8 --min-q=50 --max-q=58"},
    {"matrizen", 64, 64, "420jpeg", "--enable-qm=1 --deltaq-mode=1 --min-q=20 --max-q=30"},
    {"bildschirm", 128, 96, "444", "--profile=1 --tune-content=screen"},
    {"superres", 320, 96, "420jpeg", "--superres-mode=1 --superres-kf-denominator=13 --superres-denominator=13"},
    {"werkzeuge_aus", 100, 70, "420jpeg",
     "--reduced-tx-type-set=1 --enable-filter-intra=0 --enable-intra-edge-filter=0 --enable-tx64=0"},
    {"verlustfrei_444", 48, 40, "444", "--profile=1 --lossless=1"},
    {"viele_kacheln", 520, 300, "420jpeg", "--sb-size=64 --tile-columns=3 --tile-rows=2 --num-tile-groups=3"},
};

// Names the cases after the variant instead of a running number, so a failure points straight to
// its files.
INSTANTIATE_TEST_SUITE_P(Stills, Av1HeaderOrakel, testing::ValuesIn(varianten),
                         [](const testing::TestParamInfo<Variante>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace varnek::imaging
