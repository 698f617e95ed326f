// Sizes no fuzz target reaches, each run in a child process of its own: the time it takes,
// the child's peak memory and how it ends (its result or its error). Not a timed test: the
// figures are printed, nothing is asserted.
//   bidi:  100,000 mixed-direction characters under embeddings and isolates nested far
//          beyond the depth limit
//   png:   a 65,535 × 65,535 header with a few bytes of data, through the PNG decoder and
//          through the dispatch of every image kind, and one just inside the pixel cap
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "imaging/Bilddatei.h"
#include "imaging/PngDecoder.h"
#include "text/unicode/BidiAlgorithm.h"

using namespace varnek;

namespace {

// Words of Latin, Hebrew, Arabic and digits inside openers (LRE, RLE, LRO, RLO, LRI, RLI,
// FSI) that nest `tiefe` deep before the closers (PDF, PDI) come, again and again.
std::vector<char32_t> Verschachtelt(std::size_t laenge, int tiefe) {
  static constexpr char32_t oeffner[] = {0x202A, 0x202B, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068};
  std::mt19937 zufall(11);
  std::vector<char32_t> text;
  std::vector<char32_t> offen;
  while (text.size() < laenge) {
    if (static_cast<int>(offen.size()) < tiefe && zufall() % 3 != 0) {
      const char32_t o = oeffner[zufall() % 7];
      text.push_back(o);
      offen.push_back(o >= 0x2066 ? 0x2069 : 0x202C);
    } else if (!offen.empty() && zufall() % 4 == 0) {
      text.push_back(offen.back());
      offen.pop_back();
    }
    const int art = static_cast<int>(zufall() % 4);
    for (std::size_t i = 0; i < 1 + zufall() % 4; ++i)
      text.push_back(art == 0   ? U'a' + zufall() % 26
                     : art == 1 ? 0x5D0 + zufall() % 27
                     : art == 2 ? 0x627 + zufall() % 20
                                : U'0' + zufall() % 10);
    if (static_cast<int>(offen.size()) >= tiefe) {
      while (!offen.empty() && zufall() % 8 != 0) {
        text.push_back(offen.back());
        offen.pop_back();
      }
    }
  }
  text.resize(laenge);
  return text;
}

std::vector<std::uint8_t> Block(const char* typ, const std::vector<std::uint8_t>& daten) {
  std::vector<std::uint8_t> b;
  const auto n = static_cast<std::uint32_t>(daten.size());
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(n >> s));
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(typ[i]));
  b.insert(b.end(), daten.begin(), daten.end());
  b.insert(b.end(), 4, 0);  // the CRC is not checked
  return b;
}

// IHDR of 65,535 × `hoehe`, then an IDAT of one stored deflate block of 16 zero bytes.
std::vector<std::uint8_t> RiesenPng(std::uint8_t farbtyp, std::uint8_t interlace, std::uint16_t hoehe = 65535) {
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const auto h1 = static_cast<std::uint8_t>(hoehe >> 8), h0 = static_cast<std::uint8_t>(hoehe);
  const auto ihdr = Block("IHDR", {0, 0, 0xFF, 0xFF, 0, 0, h1, h0, 8, farbtyp, 0, 0, interlace});
  std::vector<std::uint8_t> zlib{0x78, 0x01, 0x01, 16, 0, 0xEF, 0xFF};
  zlib.insert(zlib.end(), 16, 0);
  zlib.insert(zlib.end(), 4, 0);
  const auto idat = Block("IDAT", zlib);
  const auto iend = Block("IEND", {});
  for (const auto* t : {&ihdr, &idat, &iend}) png.insert(png.end(), t->begin(), t->end());
  return png;
}

struct Fall {
  std::string name;
  std::function<std::string()> lauf;  // what it ended with
};

void Miss(const Fall& f) {
  int rohr[2];
  if (pipe(rohr) != 0) return;
  const auto start = std::chrono::steady_clock::now();
  const pid_t kind = fork();
  if (kind == 0) {
    close(rohr[0]);
    std::string ergebnis;
    try {
      ergebnis = f.lauf();
    } catch (const std::exception& e) {
      ergebnis = std::string("Fehler: ") + e.what();
    }
    [[maybe_unused]] const auto n = write(rohr[1], ergebnis.data(), ergebnis.size());
    _exit(0);
  }
  close(rohr[1]);
  std::string ergebnis;
  char puffer[512];
  for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) > 0;) ergebnis.append(puffer, static_cast<std::size_t>(n));
  close(rohr[0]);
  int status = 0;
  rusage verbrauch{};
  wait4(kind, &status, 0, &verbrauch);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ergebnis = "abgebrochen (Status " + std::to_string(status) + ")";
  std::printf("%-44s %10.1f ms %9.1f MB  %s\n", f.name.c_str(), ms, static_cast<double>(verbrauch.ru_maxrss) / 1024.0,
              ergebnis.c_str());
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::vector<Fall> faelle;
  faelle.push_back({"leerer Lauf (Grundverbrauch)", [] { return std::string("-"); }});
  for (const int tiefe : {16, 125, 500, 5000}) {
    faelle.push_back({"Bidi 100000 Zeichen, Tiefe " + std::to_string(tiefe), [tiefe] {
                        const auto text = Verschachtelt(100'000, tiefe);
                        const auto r = text::BidiAlgorithm::Resolve(text, -1);
                        int hoechste = 0;
                        for (auto l : r.Levels) hoechste = std::max<int>(hoechste, l);
                        return std::to_string(r.Levels.size()) + " Ebenen, höchste " + std::to_string(hoechste);
                      }});
  }
  for (const auto& [farbtyp, interlace, name] :
       {std::tuple<std::uint8_t, std::uint8_t, const char*>{6, 0, "RGBA"}, {6, 1, "RGBA Adam7"}, {0, 0, "Grau"}}) {
    const auto png = RiesenPng(farbtyp, interlace);
    faelle.push_back({std::string("PNG 65535x65535 ") + name + ", PngDecoder", [png] {
                        const auto bild = imaging::PngDecoder::Decode(png);
                        return std::to_string(bild.Width()) + "x" + std::to_string(bild.Height());
                      }});
    faelle.push_back({std::string("PNG 65535x65535 ") + name + ", Bilddatei", [png] {
                        const auto bild = imaging::Bilddatei::Dekodiere(png);
                        return std::string(bild ? "ein Bild" : "kein Bild");
                      }});
  }
  // Just inside the pixel cap (65,535 × 976 < 64,000,000): what the header alone may cost.
  const auto knapp = RiesenPng(6, 0, 976);
  faelle.push_back({"PNG 65535x976 RGBA (unter der Grenze)", [knapp] {
                      const auto bild = imaging::PngDecoder::Decode(knapp);
                      return std::to_string(bild.Width()) + "x" + std::to_string(bild.Height());
                    }});
  std::printf("%-44s %13s %12s  %s\n", "Fall", "Zeit", "Spitze", "Ergebnis");
  for (const auto& f : faelle) Miss(f);
  return 0;
}
