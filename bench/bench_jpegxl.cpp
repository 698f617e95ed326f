// vergleich: imaging -ljxl
// One JPEG XL still to samples beside libjxl on one thread (no parallel runner), to 8-bit RGB.
// The picture is a 1920 x 1080 piece of a desktop photo (gnome-backgrounds' wood, through
// dwebp), coded by cjxl at distance 1 and 0.3, with 4 x 4 resampling (this cjxl refuses
// factor 2), and a JPEG of it (cjpeg) recompressed without loss; the same photo lossless at
// efforts 3 and 7 and as 16-bit grey, and a screenshot-like page of text lossless with patches.
#include <benchmark/benchmark.h>
#include <jxl/decode.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Glattbild.h"
#include "Vergleich.h"
#include "basis/Allokationen.h"
#include "basis/Allokationszaehler.h"
#include "imaging/jpegxl/JpegXlDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

std::size_t senke = 0;

// The words joined by spaces, run by the shell; built by appending only (GCC 12 warns falsely
// on `"…" + std::string&&`).
void Fuehre(std::initializer_list<std::string> woerter) {
  std::string befehl;
  for (const std::string& w : woerter) {
    befehl += w;
    befehl += ' ';
  }
  befehl += ">/dev/null 2>&1";
  if (std::system(befehl.c_str()) != 0) {
    std::fprintf(stderr, "gescheitert: %s\n", befehl.c_str());
    std::exit(1);
  }
}

struct Szene {
  std::string name;
  Bytes strom;
  bool sechzehnBit = false;
};

std::size_t Eigen(const Szene& s) {
  const auto bild = varnek::imaging::JpegXlDecoder::Decode(s.strom, false);
  return bild.Samples ? bild.Samples->size() : 0;
}

std::size_t Libjxl(const Szene& s) {
  JxlDecoder* dec = JxlDecoderCreate(nullptr);
  if (!dec || JxlDecoderSubscribeEvents(dec, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetInput(dec, s.strom.data(), s.strom.size()) != JXL_DEC_SUCCESS)
    std::exit(1);
  JxlDecoderCloseInput(dec);
  // 16-bit sources to 16-bit samples, as the project's decoder keeps them.
  const JxlPixelFormat format{3, s.sechzehnBit ? JXL_TYPE_UINT16 : JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  std::vector<std::uint8_t> pixel;
  std::size_t n = 0;
  for (;;) {
    const JxlDecoderStatus st = JxlDecoderProcessInput(dec);
    if (st == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
      std::size_t groesse = 0;
      if (JxlDecoderImageOutBufferSize(dec, &format, &groesse) != JXL_DEC_SUCCESS) std::exit(1);
      pixel.resize(groesse);
      if (JxlDecoderSetImageOutBuffer(dec, &format, pixel.data(), pixel.size()) != JXL_DEC_SUCCESS) std::exit(1);
    } else if (st == JXL_DEC_FULL_IMAGE) {
      n += pixel.size();
    } else if (st == JXL_DEC_SUCCESS) {
      break;
    } else if (st != JXL_DEC_BASIC_INFO) {
      std::exit(1);
    }
  }
  JxlDecoderDestroy(dec);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path ordner = fs::temp_directory_path() / "varnek-bench-jpegxl";
  fs::create_directories(ordner);
  const auto datei = [&](const char* name) {
    std::string s = "'";
    s += (ordner / name).string();
    s += '\'';
    return s;
  };
  Fuehre({"dwebp /usr/share/backgrounds/gnome/wood-l.webp -crop 0 0 1920 1080 -ppm -o", datei("foto.ppm")});
  Fuehre({"cjxl", datei("foto.ppm"), datei("d1.jxl"), "-d 1"});
  Fuehre({"cjxl", datei("foto.ppm"), datei("d03.jxl"), "-d 0.3"});
  Fuehre({"cjxl", datei("foto.ppm"), datei("r4.jxl"), "-d 1 --resampling=4"});
  Fuehre({"cjpeg -quality 90 -outfile", datei("foto.jpg"), datei("foto.ppm")});
  Fuehre({"cjxl", datei("foto.jpg"), datei("jpeg.jxl")});
  Fuehre({"cjxl", datei("foto.ppm"), datei("l3.jxl"), "-d 0 -e 3"});
  Fuehre({"cjxl", datei("foto.ppm"), datei("l7.jxl"), "-d 0 -e 7"});
  Fuehre({"convert", datei("foto.ppm"), "-colorspace Gray -depth 16", datei("grau16.pgm")});
  Fuehre({"cjxl", datei("grau16.pgm"), datei("grau16.jxl"), "-d 0"});
  // Repeated words on a plain ground, as a window's text is: what patches are for.
  Fuehre({"convert -size 1920x1080 xc:white -fill black -font DejaVu-Sans -pointsize 14",
          "-annotate +20+40 \"$(yes 'Frist bis zum 31. Januar beim Finanzamt einreichen.' | head -n 60)\"",
          datei("seite.png")});
  Fuehre({"cjxl", datei("seite.png"), datei("seite.jxl"), "-d 0 -e 7 --patches=1"});
  std::vector<Szene> szenen = {{"1920x1080 -d 1", glattbild::Lies(ordner / "d1.jxl")},
                               {"1920x1080 -d 0.3", glattbild::Lies(ordner / "d03.jxl")},
                               {"1920x1080 -d 1, Hochrechnung 4", glattbild::Lies(ordner / "r4.jxl")},
                               {"1920x1080 verlustfrei umgepacktes JPEG", glattbild::Lies(ordner / "jpeg.jxl")},
                               {"1920x1080 verlustfrei -e 3", glattbild::Lies(ordner / "l3.jxl")},
                               {"1920x1080 verlustfrei -e 7", glattbild::Lies(ordner / "l7.jxl")},
                               {"1920x1080 verlustfrei 16 Bit grau", glattbild::Lies(ordner / "grau16.jxl"), true},
                               {"1920x1080 Textseite verlustfrei mit Flicken", glattbild::Lies(ordner / "seite.jxl")}};
  for (const Szene& s : szenen) {
    if (Libjxl(s) == 0 || Eigen(s) == 0) {
      std::fprintf(stderr, "%s: kein Bild\n", s.name.c_str());
      return 1;
    }
    const auto z = varnek::basis::allokationen::Zaehle([&] { senke += Eigen(s); });
    std::printf("%s: %ld Allokationen, %.1f MB\n", s.name.c_str(), z.Anforderungen, static_cast<double>(z.Bytes) / 1e6);
  }
  for (const Szene& s : szenen) {
    benchmark::RegisterBenchmark(("Eigen/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Eigen(s);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Libjxl/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Libjxl(s);
    })->Unit(benchmark::kMillisecond);
  }
  const bool gefiltert = vergleich::Gefiltert(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Szene& s : szenen)
    if (!gefiltert)
      vergleich::Paar(
          "JPEG XL zu Abtastwerten: " + s.name, "libjxl", [&] { senke += Eigen(s); }, [&] { senke += Libjxl(s); }, 1);
  fs::remove_all(ordner);
  return senke == 0;
}
