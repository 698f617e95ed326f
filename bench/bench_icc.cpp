// vergleich: imaging -llcms2
// Converting a 1920 × 1080 image of doubles between ICC profiles beside lcms2's double
// transform with cmsFLAGS_NOOPTIMIZE (its per-pixel pipeline, as ours): from the built-in
// profile into 'mft2' and 'mft1' output tables, and from a v4 'mAB ' input table into the 'mft2'
// one. The profiles are the linkicc-made ones of imaging/other/testdaten.
#include "basis/Allokationszaehler.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "Vergleich.h"
#include "imaging/other/IccColorConverter.h"
#include "imaging/other/IccStandardProfiles.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace varnek::imaging;
using varnek::basis::allokationen::anforderungen;
using varnek::basis::allokationen::zaehlen;

// Converts one random image through both libraries, for three pairs of source and destination
// profile. main parses the profiles and builds both transforms per case, counts the allocations of
// one Eigen run, then times Eigen and Lcms. Both read bild and overwrite ausgabe, so they must run
// one after the other, and nothing compares their results here.
constexpr std::size_t kPixel = 1920 * 1080;

Bytes Lies(const char* name) {
  // VARNEK_QUELLEN has to be defined as a path at compile time. A file that can't be opened yields
  // an empty vector, not an error.
  const fs::path pfad = fs::path(VARNEK_QUELLEN) / "imaging/other/testdaten" / name;
  std::ifstream f(pfad, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

struct Fall {
  const char* name;
  Bytes quelle, ziel;
  std::optional<IccProfile> q, z;
  std::optional<IccColorConverter> wandler;
  cmsHTRANSFORM lcms = nullptr;
};

// Interleaved RGB: pixel i lies at 3i to 3i + 2, the layout TYPE_RGB_DBL describes to lcms2. Each
// buffer holds 6,220,800 doubles.
std::vector<double> bild(kPixel * 3), ausgabe(kPixel * 3);

// Goes pixel by pixel through the connection space, so each pixel costs two calls and their
// returned arrays.
void Eigen(const Fall& f) {
  const IccColorTransform& hin = f.wandler->SourceTransform();
  const IccBackwardTransform& zurueck = f.wandler->DestinationTransform();
  for (std::size_t i = 0; i < kPixel; ++i) {
    const std::span<const double> px(&bild[3 * i], 3);
    const std::vector<double> y = zurueck.FromConnectionSpace(hin.ToConnectionSpace(px));
    ausgabe[3 * i] = y[0], ausgabe[3 * i + 1] = y[1], ausgabe[3 * i + 2] = y[2];
  }
}

// One call covers the whole image; the size argument counts pixels, not doubles.
void Lcms(const Fall& f) { cmsDoTransform(f.lcms, bild.data(), ausgabe.data(), kPixel); }

}  // namespace

int main(int argc, char** argv) {
  // The fixed seed gives the same image on each run.
  std::mt19937 zufall(7);
  std::uniform_real_distribution<double> w(0, 1);
  for (double& v : bild) v = w(zufall);
  const Bytes eingebaut = IccStandardProfiles::BuildMatrixTrcRgb();
  std::vector<Fall> faelle;
  faelle.push_back({"eingebaut nach mft2", eingebaut, Lies("icc_lab_rgb_mft2.icc"), {}, {}, {}, nullptr});
  faelle.push_back({"eingebaut nach mft1", eingebaut, Lies("icc_lab_rgb_mft1.icc"), {}, {}, {}, nullptr});
  faelle.push_back({"mAB nach mft2", Lies("icc_rgb_lab_mab.icc"), Lies("icc_lab_rgb_mft2.icc"), {}, {}, {}, nullptr});
  for (Fall& f : faelle) {
    f.q = IccProfile::Parse(f.quelle);
    f.z = IccProfile::Parse(f.ziel);
    // Create gets pointers to the profiles inside f. They are parsed only after the last
    // push_back, so no growth of the vector moves them afterwards.
    f.wandler = IccColorConverter::Create(&*f.q, &*f.z, IccRenderingIntent::Perceptual);
    cmsHPROFILE lq = cmsOpenProfileFromMem(f.quelle.data(), static_cast<cmsUInt32Number>(f.quelle.size()));
    cmsHPROFILE lz = cmsOpenProfileFromMem(f.ziel.data(), static_cast<cmsUInt32Number>(f.ziel.size()));
    // Relative: lcms falls back to the A2B0/B2A0 tables without a black-point step.
    f.lcms = cmsCreateTransform(lq, TYPE_RGB_DBL, lz, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    // The finished transform no longer needs the profile handles.
    cmsCloseProfile(lq);
    cmsCloseProfile(lz);
    if (!f.wandler || !f.lcms) {
      std::fprintf(stderr, "%s: kein Wandler\n", f.name);
      return 1;
    }
    // Allocations per pixel: the result array of each conversion, nothing else.
    const long vorher = anforderungen.load();
    // Counting is on just for this one run. The counter isn't reset, hence the difference to
    // vorher: 4,147,200 requests over 2,073,600 pixels print as 2.00.
    zaehlen = true;
    Eigen(f);
    zaehlen = false;
    std::printf("%s: %.2f Allokationen je Pixel\n", f.name, double(anforderungen.load() - vorher) / double(kPixel));
  }
  for (const Fall& f : faelle) {
    benchmark::RegisterBenchmark((std::string("Eigen/") + f.name).c_str(), [&f](benchmark::State& st) {
      for (auto _ : st) Eigen(f);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Lcms/") + f.name).c_str(), [&f](benchmark::State& st) {
      for (auto _ : st) Lcms(f);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Fall& f : faelle)
    vergleich::Paar(
        std::string("ICC 1920x1080: ") + f.name, "lcms2 (NOOPTIMIZE)", [&] { Eigen(f); }, [&] { Lcms(f); });
  // The transforms are used up to the last comparison above, so they are freed only here.
  for (Fall& f : faelle) cmsDeleteTransform(f.lcms);
  return 0;
}
