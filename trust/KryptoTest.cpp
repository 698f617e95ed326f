/*
 * Checks the hashes against known values, both in one call and fed in pieces, and checks that the
 * random generator fills its buffer.
 */
#include "trust/Krypto.h"

#include <gtest/gtest.h>

#include <string_view>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"

namespace varnek::trust {
namespace {

// A view without a copy, so the text must outlive the span.
std::span<const std::uint8_t> B(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Krypto, Sha2Pruefwerte) {
  struct Fall {
    HashArt art;
    std::string_view eingabe, erwartet;
  };
  const std::string million(1'000'000, 'a');
  const Fall faelle[] = {
      {HashArt::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {HashArt::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {HashArt::Sha256, million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {HashArt::Sha384, "abc",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {HashArt::Sha512, "abc",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
       "454d4423643ce80e2a9ac94fa54ca49f"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(basis::Hex(Hash(f.art, B(f.eingabe))), f.erwartet);
    Hasher h(f.art);
    // The step is no multiple of the hash block size, so pieces cross block borders: the million
    // bytes arrive in 244 pieces, the last of 3943 bytes. The empty input skips the loop and tests
    // Ende() with no data.
    for (std::size_t i = 0; i < f.eingabe.size(); i += 4099) h.Dazu(B(f.eingabe.substr(i, 4099)));
    EXPECT_EQ(basis::Hex(h.Ende()), f.erwartet);
    EXPECT_THROW(h.Ende(), basis::OperationFehler);
  }
}

TEST(Krypto, ZufallFuelltDenPuffer) {
  std::vector<std::uint8_t> a(64), b(64);
  KryptoZufall(a);
  KryptoZufall(b);
  // Two equal draws of 64 bytes are practically impossible by chance.
  EXPECT_NE(a, b);
  EXPECT_NE(a, std::vector<std::uint8_t>(64));
}

}  // namespace
}  // namespace varnek::trust
