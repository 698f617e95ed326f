#include "archiv/GzipLeser.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::archiv {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Gzip(const Bytes& daten) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  Bytes aus(deflateBound(&z, static_cast<uLong>(daten.size())) + 32);
  z.next_in = const_cast<Bytef*>(daten.data());
  z.avail_in = static_cast<uInt>(daten.size());
  z.next_out = aus.data();
  z.avail_out = static_cast<uInt>(aus.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  aus.resize(z.total_out);
  deflateEnd(&z);
  return aus;
}

// Hands out the data a few bytes at a time, so that a member's trailer is split between reads.
class Tropfen : public Bytequelle {
public:
  Tropfen(const Bytes& d, std::size_t schritt) : d_(d), schritt_(schritt) {}
  std::size_t Lies(std::span<std::uint8_t> ziel) override {
    const std::size_t n = std::min({ziel.size(), schritt_, d_.size() - pos_});
    std::copy_n(d_.begin() + static_cast<std::ptrdiff_t>(pos_), n, ziel.begin());
    pos_ += n;
    return n;
  }

private:
  const Bytes& d_;
  std::size_t schritt_;
  std::size_t pos_ = 0;
};

Bytes Alles(Bytequelle& q) {
  GzipLeser gz(q);
  Bytes aus, puffer(1000);
  while (const std::size_t n = gz.Lies(puffer))
    aus.insert(aus.end(), puffer.begin(), puffer.begin() + static_cast<std::ptrdiff_t>(n));
  return aus;
}

// Two members read in pieces of every small size: the check values of both are verified
// here (zlib's own check is off), also when the trailer straddles two reads; a changed CRC
// or length in either member is refused.
TEST(GzipLeser, PruefwerteJedesMitgliedsAuchUeberLesegrenzen) {
  std::mt19937 zufall(3);
  Bytes a(5000), b(70000);
  for (auto& x : a) x = static_cast<std::uint8_t>(zufall() % 7);
  for (auto& x : b) x = static_cast<std::uint8_t>(zufall());
  const Bytes ga = Gzip(a), gb = Gzip(b);
  Bytes beide = ga;
  beide.insert(beide.end(), gb.begin(), gb.end());
  Bytes erwartet = a;
  erwartet.insert(erwartet.end(), b.begin(), b.end());
  for (std::size_t schritt : {1u, 3u, 7u, 8u, 9u, 65536u}) {
    SCOPED_TRACE(schritt);
    Tropfen q(beide, schritt);
    EXPECT_EQ(Alles(q), erwartet);
  }
  struct Fall {
    const char* name;
    std::size_t stelle;  // byte changed, counted from the end of the first or second member
    bool zweites;
  };
  const Fall faelle[] = {
      {"CRC erstes", 8, false}, {"Länge erstes", 4, false}, {"CRC zweites", 5, true}, {"Länge zweites", 1, true}};
  for (const Fall& f : faelle) {
    for (std::size_t schritt : {1u, 5u, 65536u}) {
      SCOPED_TRACE(::testing::Message() << f.name << ", " << schritt);
      Bytes kaputt = beide;
      kaputt[(f.zweites ? beide.size() : ga.size()) - f.stelle] ^= 0x10;
      Tropfen q(kaputt, schritt);
      EXPECT_THROW(Alles(q), basis::DatenFehler);
    }
  }
}

}  // namespace
}  // namespace varnek::archiv
