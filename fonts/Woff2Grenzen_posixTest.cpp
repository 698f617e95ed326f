// The WOFF 2.0 size limits, with streams that Brotli's encoder (linux only) makes small.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include "fonts/Woff2Font.h"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using namespace test;

Bytes Brotli(const Bytes& d) {
  Bytes aus(BrotliEncoderMaxCompressedSize(d.size()));
  std::size_t n = aus.size();
  EXPECT_TRUE(BrotliEncoderCompress(1, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, d.size(), d.data(), &n, aus.data()));
  aus.resize(n);
  return aus;
}

std::string FehlerVon(const Bytes& datei) {
  try {
    Woff2Font::Unpack(datei);
  } catch (const basis::DatenFehler& e) {
    return e.what();
  }
  return "kein Fehler";
}

TEST(Woff2Grenzen, DecompressedStreamAndOutput) {
  constexpr std::uint32_t kGrenze = 134217728;
  std::vector<Woff2Tabelle> t = {{63, "aaaa", kGrenze / 2, {}}, {63, "bbbb", kGrenze / 2, {}}};
  {
    Bytes strom(kGrenze + 1, 0);
    auto b = Brotli(strom);
    EXPECT_EQ(FehlerVon(Woff2Datei(1, t, &b)), "WOFF2: dekomprimierte Daten zu gross.");
  }
  {
    // Two tables of 64 MiB - 1 byte: the stream fits, the font with its directory does not.
    t[0].origLength = t[1].origLength = kGrenze / 2 - 1;
    Bytes strom(kGrenze - 2, 0);
    auto b = Brotli(strom);
    EXPECT_EQ(FehlerVon(Woff2Datei(1, t, &b)), "WOFF2: entpackte sfnt-Datei zu gross.");
  }
}

}  // namespace
}  // namespace varnek::fonts
