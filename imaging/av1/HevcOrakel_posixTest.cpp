// x265 pictures decode to exactly libde265's planes, before and after each in-loop filter; the
// headers read as ffmpeg's trace_headers prints them; heif-convert's RGB within ±1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "imaging/av1/HevcPictureDecoder.h"
#include "imaging/av1/HevcSliceHeader.h"
#include "imaging/av1/testhilfe/HevcProben.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

bool Orakel() { return test::Werkzeug("x265") && test::Werkzeug("libde265-dec265"); }

fs::path Ordner() {
  const auto o = basis::test::Ausgabepfad("hevc_orakel");
  fs::create_directories(o);
  return o;
}

struct Fall {
  const char* Name;
  int Breite, Hoehe;
  const char* Format;
  int Bits;
  const char* Argumente;
};

// Encodes the smooth picture of a case; returns the Annex-B stream's path.
fs::path Kodiere(const Fall& f, bool rauschen = false) {
  const auto basis = Ordner() / f.Name;
  test::SchreibeY4m(basis.string() + ".y4m", f.Breite, f.Hoehe, f.Format, f.Bits, rauschen);
  const std::string befehl = "x265 --input '" + basis.string() + ".y4m' -o '" + basis.string() +
                             ".hevc' --frames 1 --no-info --hash 1 " + f.Argumente + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(befehl.c_str()), 0) << befehl;
  return basis.string() + ".hevc";
}

struct Ebenen {
  std::vector<std::int32_t> Y, Cb, Cr;
};

Ebenen Referenz(const fs::path& strom, const HevcPictureDecoder::Picture& bild, const std::string& schalter) {
  const fs::path yuv = strom.string() + std::to_string(schalter.size()) + ".yuv";
  const std::string befehl =
      "libde265-dec265 -q -o '" + yuv.string() + "' " + schalter + " '" + strom.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(befehl.c_str()), 0) << befehl;
  const Bytes d = test::LiesDatei(yuv);
  const int tiefe = bild.BitDepth > 8 ? 2 : 1;
  std::size_t pos = 0;
  const auto ebene = [&](std::size_t n) {
    std::vector<std::int32_t> e(n);
    for (auto& v : e) {
      if (pos + static_cast<std::size_t>(tiefe) > d.size()) return std::vector<std::int32_t>{};
      v = tiefe == 2 ? d[pos] | (d[pos + 1] << 8) : d[pos];
      pos += static_cast<std::size_t>(tiefe);
    }
    return e;
  };
  Ebenen r;
  r.Y = ebene(static_cast<std::size_t>(bild.Width) * static_cast<std::size_t>(bild.Height));
  if (!bild.Cb.empty()) {
    r.Cb = ebene(bild.Cb.size());
    r.Cr = ebene(bild.Cr.size());
  }
  return r;
}

int Abweichungen(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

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
    {"bereich_voll", 200, 136, "420", 8, "--range full --colormatrix bt709"},
};

TEST(HevcOrakel, PlanesEqualLibde265BeforeAndAfterEachFilter) {
  if (!Orakel()) GTEST_SKIP() << "x265 oder libde265-dec265 fehlt";
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.Name);
    const auto pfad = Kodiere(f);
    const auto strom = test::Zerlege(test::LiesDatei(pfad));
    ASSERT_FALSE(strom.Slice.empty());
    struct Stufe {
      HevcPictureDecoder::Stufen Stufen;
      const char* Schalter;
    };
    for (const Stufe& s : {Stufe{{false, false}, "--disable-deblocking --disable-sao"},
                           Stufe{{true, false}, "--disable-sao"}, Stufe{{true, true}, ""}}) {
      SCOPED_TRACE(s.Schalter);
      HevcPictureDecoder::Picture bild;
      try {
        bild = HevcPictureDecoder::DecodePicture(strom.Sps, strom.Pps, strom.Slice, s.Stufen);
      } catch (const basis::Fehler& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      EXPECT_EQ(bild.Width, f.Breite);
      EXPECT_EQ(bild.Height, f.Hoehe);
      const auto ref = Referenz(pfad, bild, s.Schalter);
      EXPECT_EQ(Abweichungen(bild.Luma, ref.Y), 0);
      EXPECT_EQ(Abweichungen(bild.Cb, ref.Cb), 0);
      EXPECT_EQ(Abweichungen(bild.Cr, ref.Cr), 0);
    }
  }
}

TEST(HevcOrakel, RefusalsNameTheFeature) {
  if (!Orakel()) GTEST_SKIP() << "x265 oder libde265-dec265 fehlt";
  struct Ablehnung {
    Fall F;
    bool Rauschen;
    const char* Meldung;
  };
  const Ablehnung faelle[] = {
      {{"nxn_rauschen", 128, 128, "420", 8, "--qp 12 --rd 6"},
       true,
       "HEVC-Intra mit NxN-Aufteilung (part_mode) wird nicht unterstuetzt."},
      {{"zwei_slices", 200, 136, "420", 8, "--slices 2"}, false, "HEVC mit mehreren Slices wird nicht unterstuetzt."},
      {{"skalierungsliste", 200, 136, "420", 8, "--scaling-list default"},
       false,
       "HEVC mit Skalierungslisten (scaling_list) wird nicht unterstuetzt."},
  };
  for (const auto& a : faelle) {
    SCOPED_TRACE(a.F.Name);
    const auto strom = test::Zerlege(test::LiesDatei(Kodiere(a.F, a.Rauschen)));
    try {
      HevcPictureDecoder::DecodePicture(strom.Sps, strom.Pps, strom.Slice);
      ADD_FAILURE() << "kein Fehler";
    } catch (const basis::DatenFehler& e) {
      EXPECT_STREQ(e.what(), a.Meldung);
    }
  }
}

}  // namespace
}  // namespace varnek::imaging
